// The drawing renderer's in-memory model: objects with their style block and
// attribute nodes, object lists, pages and layers, the colour list and the
// handle table through which connection points name their connectors.
#pragma once

#include <platform/types.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

// Geometry is in drawing units (signed 32-bit); rectangles keep the drawing
// model's order top, left, bottom, right.
struct drwPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const drwPoint&) const = default;
};

struct drwRect {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  bool operator==(const drwRect&) const = default;
};

// Kind 0 CMYK (cyan lowest byte, black highest), 1 and 2 a tint (low 16
// bits, 8.8 percent) of a colour-table index (high 16 bits), 3 a black tint,
// 4 no colour.
struct drwColorSpec {
  uint8_t kind = 0;
  uint8_t spare = 0;
  uint32_t value = 0;
  uint16_t tint() const { return static_cast<uint16_t>(value & 0xFFFF); }
  uint16_t index() const { return static_cast<uint16_t>(value >> 16); }
};

struct drwStyle {
  uint8_t lineStyle = 0;
  uint16_t lineWidth = 0;  // bit 0: the outline is drawn; width = word x 256
  uint8_t fillKind = 0;
  drwColorSpec line;
  drwColorSpec fill;
  bool lineDrawn() const { return (lineWidth & 1) != 0; }
  int32_t lineUnits() const { return static_cast<int32_t>(lineWidth) * 256; }
};

// Centre, the frame's x axis (y then x component) and y axis (y then x), all
// 16.16, and the half sizes.
struct drwFrame {
  int32_t cx = 0;
  int32_t cy = 0;
  int32_t xAxisY = 0;
  int32_t xAxisX = 0x10000;
  int32_t yAxisY = 0x10000;
  int32_t yAxisX = 0;
  int32_t halfWidth = 0;
  int32_t halfHeight = 0;
  std::array<drwPoint, 4> corners() const;
};

// A path point: `extra` is a Bezier anchor's kind byte or a connector
// point's direction word.
struct drwPathPoint {
  int32_t x = 0;
  int32_t y = 0;
  int16_t extra = 0;
};

struct drwGradientStop {
  drwColorSpec color;
  int32_t position = 0;  // 16.16 fraction
};

// Kinds 2 (radial: a = circle A's centre, b = circle B's) and 3 (linear:
// a = start, b = end).
struct drwGradient {
  uint16_t stepWord = 0;
  uint8_t interpolation = 0;
  drwPoint a;
  drwPoint b;
  int32_t radiusA = 0;
  int32_t radiusB = 0;
  std::vector<drwGradientStop> stops;
};

struct drwDashPattern {
  uint8_t flags = 0;
  std::vector<int32_t> lengths;
};

struct drwLineEnd {
  uint8_t placement = 0;  // low nibble 0 start, 1 middle, 2 end; 0x10 doubled
  int16_t style = 0;
  int32_t length = 0;
  int32_t width = 0;
};

struct drwLineEnds {
  uint8_t flags = 0;  // bit 0 every segment, bit 1 scale with the line width
  std::vector<drwLineEnd> entries;
};

enum : int16_t {
  kNodeRadial = 2,
  kNodeLinear = 3,
  kNodeDash = 5,
  kNodeLineEnds = 8,
  kNodeOutline = 9,
  kNodeBoundsPoints = 10,
};

// An attribute node; only the member of its kind is filled, other kinds
// keep their bytes.
struct drwNode {
  int16_t kind = 0;
  drwGradient gradient;
  drwDashPattern dash;
  drwLineEnds ends;
  std::vector<std::vector<std::vector<drwPoint>>> outline;  // groups of subpaths
  std::vector<drwPoint> points;
  std::vector<uint8_t> data;
};

enum : uint8_t {
  kObjRectangle = 1,
  kObjLine = 2,
  kObjEllipse = 3,
  kObjPolyline = 4,
  kObjArc = 5,
  kObjBezier = 6,
  kObjConnectionPoint = 8,
  kObjConnector = 9,
  kObjGroup = 10,
  kObjText = 12,
  kObjRoundRect = 15,
  kObjCompound = 16,
};

enum : uint16_t {
  kFlagHidden = 0x0002,
  kFlagSkip = 0x0040,
  kFlagFreeing = 0x0080,
  kFlagOutlinePaths = 0x0100,
  kFlagBoundsPoints = 0x0200,
  kFlagDirty = 0x2000,
  kFlagDrawn = 0x8000,
};

struct drwObject;

struct drwList {
  std::list<std::unique_ptr<drwObject>> objects;
  bool empty() const { return objects.empty(); }
};

struct drwConnectorSettings {
  uint16_t handle = 0;
  uint8_t frameKind = 0;
  uint8_t style = 0;   // 0 line, 1 pipe, 2 pipe with shadow
  uint8_t corner = 0;  // 0 square, 1 inner and outer radii, 2 one radius
  uint8_t endFlags = 0;
  int32_t width = 0;   // W
  int32_t radius = 0;  // R
  int32_t extend = 0;  // X
  int32_t cap = 0;     // Y
  std::array<uint8_t, 8> spare{};
};

struct drwAttachment {
  uint16_t handle = 0;
  uint16_t pointIndex = 0;
  bool operator==(const drwAttachment&) const = default;
};

// One character of a text object (60 bytes on file).
struct drwCharRecord {
  uint8_t font = 0;
  uint8_t style = 0;
  uint8_t spare = 0;
  uint8_t flags = 0;  // bit 0 not drawn; bits 0 and 2 out of the bounds
  std::array<uint8_t, 4> rest1{};
  std::array<drwPoint, 4> quad;  // P0 bottom-left, P1 top-left, P2 top-right, P3 bottom-right
  std::array<uint8_t, 16> rest2{};
};

// An object record image carried by a text object; its stored bounds count
// in the text's bounds.
struct drwEmbedded {
  std::vector<uint8_t> image;
  drwRect bounds;
};

struct drwText {
  uint16_t count = 0;
  std::array<uint8_t, 6> header{};
  uint16_t textFlags = 0;
  std::vector<uint8_t> codes;
  std::unique_ptr<drwEmbedded> embedded[2];
  std::vector<drwCharRecord> chars;
  std::array<drwPoint, 4> quad;
};

struct drwSubpath {
  uint16_t flags = 0;
  std::vector<drwPathPoint> points;
};

struct drwObject {
  std::vector<drwNode> nodes;  // front first
  drwRect bounds;
  uint16_t flags = 0;
  uint8_t type = 0;
  drwStyle style;
  drwFrame frame;  // rectangle, ellipse, arc, rounded rectangle
  drwPoint start;  // line; connection point position
  drwPoint end;
  uint16_t pathFlags = 0;               // polyline, Bezier; arc flags for arcs
  std::vector<drwPathPoint> points;     // polyline, Bezier, connector
  int32_t angleA = 0;
  int32_t angleB = 0;
  int32_t radius = 0;                   // rounded rectangle
  int32_t word = 0;                     // connection point
  std::vector<drwAttachment> attached;  // connection point
  drwConnectorSettings connector;
  drwObject* startPoint = nullptr;  // connector ends: connection points, not owned
  drwObject* endPoint = nullptr;
  std::unique_ptr<drwList> members;  // group
  std::unique_ptr<drwText> text;
  std::vector<drwSubpath> subpaths;  // compound path

  const drwNode* drwFindNode(int16_t kind) const;
  drwNode* drwFindNode(int16_t kind);
};

struct drwLayer {
  drwList list;
  std::array<uint8_t, 36> record{};
};

struct drwPage {
  uint16_t word1 = 1;
  uint16_t word2 = 1;
  uint16_t currentLayer = 0;
  int32_t long1 = 0;
  int32_t long2 = 0;
  std::vector<drwLayer> layers;
};

struct drwColorEntry {
  uint32_t cmyk = 0;
  uint16_t spare = 0;
  std::string name;
};

// Page table, colour list and handle table: one drawing at a time.
struct drwDocumentState {
  std::vector<drwPage> pages;
  uint16_t currentPage = 0;
  std::vector<drwColorEntry> colors;
  struct Handle {
    drwObject* object = nullptr;
    bool used = false;
  };
  std::vector<Handle> handles;
  int32_t unitsPerPixel = 1;  // h of the mapping in force
};

drwDocumentState& drwState();

// Lists and pages.
void drwCreateDefaultPages();
void drwFreePages();
void drwFreeObjectList(drwList& list, uint16_t mask);
drwList* drwCurrentList();
void drwAppend(drwList& list, std::unique_ptr<drwObject> object);
std::unique_ptr<drwObject> drwUnlink(drwList& list, const drwObject* object);

// Colours.
void drwResetColorList();
uint32_t drwRegisterColor(const std::string& name, uint32_t cmyk);
uint32_t drwTint(uint32_t cmyk, uint16_t tint);
uint32_t drwResolveColor(const drwColorSpec& spec);

// Bounds.
void drwComputeBounds(drwList& list);
void drwObjectBounds(drwObject& object);
drwRect drwLayerBounds(const drwList& list);
drwRect drwUnion(const drwRect& a, const drwRect& b);
drwRect drwDrawingExtent();

// Handles: an entry index plus one; 0 is no handle.
uint16_t drwAllocHandle(drwObject* object);
drwObject* drwObjectFromHandle(uint16_t handle);
void drwFreeHandle(uint16_t handle);
void drwResetHandles();

// Connectors (drw_connector.cpp).
void drwAttach(drwObject& connector, uint16_t pointIndex, drwObject& connectionPoint);
void drwDetach(drwObject& connector, uint16_t pointIndex, drwObject& connectionPoint);
void drwAttachConnectors(drwList& list);
void drwLinkConnectionPoints(drwList& list);
drwRect drwConnectorBounds(const drwObject& connector, bool withLine);
