// The numbers of the creation tools' named fields, in the order each tool
// makes them: the tools and their palettes read and write a field by its
// number.
#pragma once

namespace tool_field {

// The point a shape or light is placed at (centre or corner), in view
// coordinates.
inline constexpr int kX = 0;
inline constexpr int kY = 1;
inline constexpr int kZ = 2;

// Sphere: "Radius", "Sphere Divisions".
inline constexpr int kSphereRadius = 3;
inline constexpr int kSphereDivisions = 4;

// Rectangle: "Height", "Width".
inline constexpr int kRectangleHeight = 3;
inline constexpr int kRectangleWidth = 4;

// Ellipse: "X Radius", "Y Radius", "Ellipse Divisions".
inline constexpr int kEllipseRadiusX = 3;
inline constexpr int kEllipseRadiusY = 4;
inline constexpr int kEllipseDivisions = 5;

// Cube: "Side Angle" (degrees), "Side Length".
inline constexpr int kCubeSideAngle = 3;
inline constexpr int kCubeSideLength = 4;

// Regular polygon: "Angle" of the first corner, "Radius", "Sides".
inline constexpr int kPolygonAngle = 3;
inline constexpr int kPolygonRadius = 4;
inline constexpr int kPolygonSides = 5;

// Star: "Angle" of the first point, "Radius 1" (outer), "Radius 2"
// (inner), "Points".
inline constexpr int kStarAngle = 3;
inline constexpr int kStarOuterRadius = 4;
inline constexpr int kStarInnerRadius = 5;
inline constexpr int kStarPoints = 6;

// Spot and distant lights: the aim point ("X Direction" to "Z
// Direction"), then the spot's "Cone Angle" (the half-angle in radians).
inline constexpr int kAimX = 3;
inline constexpr int kSpotConeAngle = 6;

// Freeform polygon: "Polygon Type" (the segment kind), the start point
// ("X Start" to "Z Start"), and the segment being drawn: "Angle" and
// "Length" (an arc's turn and radius).
inline constexpr int kSegmentType = 0;
inline constexpr int kStartX = 1;
inline constexpr int kStartY = 2;
inline constexpr int kStartZ = 3;
inline constexpr int kSegmentAngle = 4;
inline constexpr int kSegmentLength = 5;

}  // namespace tool_field
