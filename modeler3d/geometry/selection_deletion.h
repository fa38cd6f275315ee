// Deleting the selected objects with their descendants, the current object,
// and polygons of the current model; what goes is marked and the store
// compaction removes it.
#pragma once

#include <cstdint>

// The deletion pass, then an empty selection; with notify the render device
// first forgets the selected objects.
void DeleteSelection(int undo, int notify, int group);
// Marks every selected object and descendant not shielded from deletion (and
// their models, parts and light records) and compacts the store.
void DeleteSelectedObjects(int undo, int notify, int group);
void DeleteSelectionWithUndo();
void DeleteCurrentObject();
// Deletes the current polygon range; the whole model with its object when
// the range covers every polygon.
void DeleteCurrentPolygonRange();
// Deletes the polygons flagged 0x80 among the first n of the current model; 1,
// or 0 when the model is not the current one.
int DeleteMarkedPolygons(std::int16_t model, std::int32_t n, std::int32_t* removed, int redraw);
// marks: a word per polygon of the current model (non-zero: it goes), then a
// working word per vertex. Unreferenced vertices go too; a model left empty
// is deleted.
void DeletePolygons(std::uint16_t* marks, int redraw);
// Clears ObjectFlags bits 16 and 18 of the current object when none of its
// coloured polygons differs from the object's colour, or its fourth byte.
void UpdateObjectColourFlags();
