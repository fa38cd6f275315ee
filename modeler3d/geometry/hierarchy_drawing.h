// Wireframe drawing of the current object with everything below it.
#pragma once

// Draws the current mesh, light or group (its meshes and lights at any depth)
// through each object's edit matrix; the current object stays current.
void DrawCurrentObjectHierarchy();
