// Cut Polygon: designated cutting polygons punch their outline, pushed along
// the line of sight, through the polygons of the selected objects. What is
// left of a target polygon is rebuilt as new polygons of its own model with
// its holes, facing and colour; the replaced polygons are deleted.
#pragma once

#include <cstdint>

// Records the selected objects as the cutting set; the designated count.
int DesignateCuttingPolygons();
int CountCuttingPolygons();
// Makes the designated objects the selection.
void SelectCuttingObjects();
// Moves every object selected at designation time.
void MoveDesignatedObjects(float dx, float dy, float dz);
// The selected non-group objects become the cut targets.
void CaptureCutTargets();
void ReselectCutTargets();
void RefreshCutTargetsBefore();
void RefreshCutTargetsAfter();
// Cuts the selected objects with every designated object's polygon groups;
// 0 when animation is assigned, else 1.
int CutWithCuttingPolygons();
// Drops the cutting set; 0.
int FreeBooleanWorkArrays();
