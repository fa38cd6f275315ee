// Drawing the edit outline of the current object by kind, with or without
// its descendants.
#pragma once

#include <cstdint>

// Draws one object with ViewMatrix by kind; a group draws each child made
// current in turn. Nothing for -1, a hidden object or an unknown kind.
void DrawObjectOutline(std::int16_t object);
void DrawCurrentObjectOutline();
// Selects the current object alone and draws it.
void ReselectCurrentObject();
// The current object and, while the hierarchy switch is on, its
// descendants; 1 when something was drawn.
int DrawCurrentObjectTree();
// Ends a kept scratch model, or draws the current object; clears the keep flag.
void RedrawAfterPolygonEdit();
// Deselects the object and its descendants; 1.
int DeselectObjectTree(std::int16_t object);
