// Polygons drawn point by point in a view: the drawing lives in the scratch
// model until it is committed as a new model with its object or appended to
// the current model. Also the sphere built the same way, the polar
// conversions of the tools and the redraw hooks they call around each step.
#pragma once

#include <cstdint>

#include "geometry/model_records.h"
#include "geometry/object_record.h"
#include "geometry/vector3.h"

struct PolygonDrawingState {
  std::int32_t drawnVertices = 0;
  std::int32_t drawnEdges = 0;
  std::int32_t polygonIndex = 0;
  std::uint16_t baseVertexCount = 0;
  std::int32_t vertexCapacity = 0;
  std::int32_t edgeCapacity = 0;
  std::int32_t polygonCapacity = 0;
  std::uint8_t overflow = 0;
  int newModelMode = 1;
  int drawingActive = 1;
  std::uint8_t keepScratch = 0;
  int drawingFailed = 0;
};

extern PolygonDrawingState DrawingState;
// Set by the views while clicked points snap to the modelling grid.
extern int GridSnapOn;

// Each add answers 0, 1 when the scratch model cannot be opened or grow, or
// the reached capacity - 1 once the drawing overflowed.
int AddScratchPolygonEdge(std::int32_t vertex);
int AddScratchPoint(const Vector3* point);
int CloseScratchPolygon();
// Sets the low seven flag bits of the last closed polygon from the argument.
ModelPolygon* SetScratchPolygonFlags(int flags);
// Takes back the last edge; the vertex it named (reference -1 when that
// vertex was drawn last and went too). 1, or 0 when no edge was drawn.
int RemoveLastScratchEdge(float* x, float* y, float* z, std::int32_t* vertex);
// The position of the vertex that drawn edge n - 1 names; 0 when n is 0.
int GetScratchEdgePoint(float* x, float* y, float* z, std::int32_t n);
void ResetScratchDrawing();
void EnterNewModelMode();
// Stores the drawing; 0, or -1 when it was discarded.
int CommitDrawnPolygons(std::uint32_t creationFlags, int redraw);
// The point to draw under a screen point: an existing vertex of the current
// model within 3 pixels (appending), else the point in the edit space at
// depth 0, its screen position written back; vertex -1 for a new point.
void ScreenToDrawPoint(std::int16_t* x, std::int16_t* y, float* px, float* py, float* pz, std::int32_t* vertex);
void ScreenToDrawPoint32(std::int32_t* x, std::int32_t* y, float* px, float* py, float* pz, std::int32_t* vertex);
// Length and angle in [0, 2 pi) from the first point to the second; 1.
int PolarFromPoints(double x0, double y0, double x1, double y1, float* length, float* angle);
int PolarFromScreenPoints(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, float* length,
                          float* angle);
void RefreshEditMatrices();
int RedrawEdit();
void EditNoop();
int UpdateEditDisplay(int redraw, std::uint32_t creationFlags);
// Sets ObjectFlags bits 15, 14 and 30 of the records first .. end - 1 to the
// low bit of their argument (-1 leaves one alone); the last record changed,
// or null when all three are -1.
ObjectRecord* SetObjectFlagBitsRange(std::int16_t first, std::int16_t end, int b15, int b14, int b30);
// A UV sphere of drawn polygons: caps of four edges from each pole and
// segments / 2 - 2 bands of quadrilaterals; segments below 4 build nothing.
void BuildDrawnSphere(double cx, double cy, double cz, double radius, double startAngle, int segments);
