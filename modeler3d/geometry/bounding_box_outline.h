// The selection outline: a thinned world-space wireframe of the selected
// objects with bounding cubes and mid-plane rectangles, held under budgets
// calibrated to the machine, projected through ViewMatrix and drawn in XOR
// so that it can follow the mouse; and the centre of the selection's boxes.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/model_records.h"
#include "geometry/selection_manager.h"
#include "geometry/vector3.h"

class ImageBase;

struct OutlinePoint {
  int x;
  int y;
};

// Entry counts per polygon (2 for a single segment), vertex indexes per
// entry, and per entry whether the segment ending at it is drawn.
extern std::vector<int> OutlinePolygons;
extern std::vector<int> OutlineEntries;
extern std::vector<int> OutlineEdgeFlags;
extern std::vector<Vector3> OutlineVertices;
extern int OutlinePolygonCount, OutlineEntryCount, OutlineVertexCount;
extern int OutlinePolygonCapacity, OutlineEntryCapacity, OutlineVertexCapacity;
extern int OutlinePolyBudget, OutlineEdgeBudget, OutlineVertexBudget;
// The current and the previous projection of the vertices.
extern std::vector<OutlinePoint> OutlineScreenPoints, OutlinePreviousPoints;
// Set by a build and by the views after a redraw: nothing of the outline is
// on the surface. Set by the views to have the outline hidden.
extern int OutlineRebuilt;
extern int OutlineHideRequest;
// The selection's world centre seen through the active camera's transform.
extern Vector3 SelectionCenterPoint;

// The centre of the boxes of the selected, drawn, non-group objects; world 0
// takes a single selected object in its own frame. Objects without a box
// (kinds other than mesh, light and camera) are left out.
void ComputeSelectionCenter(Vector3* out, int world);
// The 8 corners of the model's stored box, mapped by m when transform is set:
// 0 (x0,y0,z0), 1 (x0,y1,z0), 2 (x1,y1,z0), 3 (x1,y0,z0), then 4-7 the same at z1.
void BuildBoxCorners(const ModelRecord* record, const Matrix4& m, Vector3 corners[8], int transform);
// Builds the outline of the selected objects that the filter accepts.
void BuildBoundingBoxes(ObjectFilter filter);
// Projects the outline and redraws it in XOR when the view has changed, a
// build happened or a hide was asked for.
void ProjectBoundingBoxes(ImageBase* surface);
void EraseOutline(ImageBase* surface, int height);
void DrawOutline(ImageBase* surface, int height);
// Times empty calls on the platform clock and sets the three budgets.
void CalibrateOutlineBudgets();
void FreeOutlineArrays();
