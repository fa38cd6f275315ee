// The shape tools: a rubber-band drag in the model view makes a sphere,
// rectangle, ellipse, cube, regular polygon or star. While the mouse moves
// the tool keeps the shape in its named fields (view coordinates of the
// drawing plane; the cube's in the edit frame) and shows its outline in
// XOR; the release builds the object through the polygon drawing, records
// it for undo and selects it.
#pragma once

#include <array>
#include <vector>

#include "geometry/vector3.h"
#include "shell/palettes/palette_links.h"
#include "tools/creation_support.h"
#include "tools/drag_tool.h"
#include "tools/two_stage_drag_tool.h"

class SidesPalette;

// The counts (sphere and ellipse divisions, polygon sides, star points)
// that the next object uses: the last count each tool drew or built with.
struct ShapeCountDefaults {
  int sphereDivisions = 30;
  int ellipseDivisions = 50;
  int polygonSides = 5;
  int starPoints = 5;
};
extern ShapeCountDefaults ShapeCounts;

// A typed or stored count held to what one drawn polygon can take: at least
// 3, at most the corners one scratch polygon holds.
int ClampShapeCount(double count);
// The largest count ClampShapeCount lets through.
int MaxShapeCount();

// What every tool that draws a new object shares: the drawing-plane mapping
// of the drag's points, the XOR pen and the common steps that turn the
// drawn polygons into the selected new object.
class ShapeDrawing {
 public:
  virtual ~ShapeDrawing() = default;

 protected:
  // The client point on the view's surface (y from the bottom), through the
  // drawing plane into view coordinates. The point may snap to a vertex or
  // the grid.
  static Vector3 DrawingPlanePoint(ZTModelView* view, CPoint point);
  // A view point on the client area (y from the top).
  static CPoint ViewToClient(ZTModelView* view, const Vector3& p);
  // A view point into the world, through the edit matrix's inverse.
  static Vector3 ViewToWorld(const Vector3& p);
  // The closed outline through the client points, white in R2_NOT.
  static void DrawClosedOutline(CDC* dc, const std::vector<CPoint>& points);
  // The client points of a circle or ellipse of n segments about c.
  static std::vector<CPoint> RoundOutline(CPoint c, double rx, double ry, int n);

  // The steps after the geometry: the object stored, undo recorded, the
  // model marked with its kind, the object selected alone and shown.
  // Answers the new object, or -1 when nothing was stored.
  static std::int16_t FinishShape(Tool& tool, int lastCommandId, int modelKind, bool solid, bool overlay);
};

// A status text while dragging: its format and the fields it shows.
struct ShapeStatus {
  UINT format = 0;
  std::vector<int> fields;
  // The fields' sizes whatever their sign.
  bool magnitudes = false;
};

// What sets one shape tool apart in the handlers the shape tools share.
struct ShapeToolTable {
  UINT cursor = 0;
  // Before the press, while dragging, in the second stage.
  std::array<UINT, 3> prompts{};
  // While dragging, in the second stage.
  std::array<ShapeStatus, 2> status;
  std::vector<const char*> fields;
  // The field that holds the count, or -1.
  int countField = -1;
  // The fields a press that starts the shape sets to 0.
  std::vector<int> pressZeroes;
  // After the press: the edit matrices taken afresh, the edit layer redrawn.
  bool pressRefreshes = false;
  bool pressRedraws = true;
  // The new object's base name.
  UINT name = 0;
  int lastCommandId = 0;
  int modelKind = 0;
  bool solid = false;
  // The drawn outline stays on the view until the object is shown.
  bool overlay = false;
};

// A shape tool over its drag (one or two stages): the press starts the
// shape from nothing and the release applies the fields, which build the shape and finish it; cursor, prompt and status
// text come from the tool's table.
template <class Drag>
class ShapeToolBase : public Drag, public ShapeDrawing {
 public:
  int OnLButtonDown(CPoint* point) override;
  int OnLButtonUp(CPoint* point) override;
  void ApplyFields() override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;

 protected:
  template <class... DragArguments>
  explicit ShapeToolBase(const ShapeToolTable& table, int count, DragArguments... arguments);
  // The shape's polygons drawn from the fields.
  virtual void BuildShape() = 0;

 private:
  const ShapeToolTable& table_;
};

template <class Drag>
template <class... DragArguments>
ShapeToolBase<Drag>::ShapeToolBase(const ShapeToolTable& table, int count, DragArguments... arguments)
    : Drag(arguments...), table_(table) {
  MakeToolFields(*this, table.fields, table.countField, count);
}

extern template class ShapeToolBase<DragTool>;
extern template class ShapeToolBase<TwoStageDragTool>;

class SphereTool : public ShapeToolBase<DragTool> {
 public:
  SphereTool();
  void DrawFeedback(CDC* dc) override;
  void UpdateDrag() override;

 protected:
  void BuildShape() override;
};

class RectangleTool : public ShapeToolBase<DragTool> {
 public:
  RectangleTool();
  void DrawFeedback(CDC* dc) override;
  void UpdateDrag() override;
  // The four corners in the order they are drawn: one turning sense
  // whatever the drag's direction.
  std::vector<Vector3> Corners() const;

 protected:
  void BuildShape() override;
};

class EllipseTool : public ShapeToolBase<DragTool> {
 public:
  EllipseTool();
  void DrawFeedback(CDC* dc) override;
  void UpdateDrag() override;

 protected:
  void BuildShape() override;
};

class CubeTool : public ShapeToolBase<DragTool> {
 public:
  CubeTool();
  void DrawFeedback(CDC* dc) override;
  void UpdateDrag() override;
  // The eight corners from the fields: the base square, then the top
  // raised by the side in z.
  std::vector<Vector3> Corners() const;

 protected:
  void BuildShape() override;
};

// The base corners P0, P1, P2, P3 of the square with diagonal P0-P2 in the
// plane z = P0.z, then the top corners raised by the side.
std::vector<Vector3> CubeCorners(const Vector3& p0, const Vector3& p2);

// The regular polygon and the star own a palette of their count.
class CountPaletteTool : public PaletteTool {
 public:
  ~CountPaletteTool() override;
  double GetFloat(int field) override;
  void SetFloat(int field, double value) override;
  void SetInt(int field, int value) override;
  void DeleteLastSegment() override {}
  void SaveToDisk() override {}
  void SaveToClipboard() override {}
  void ForgetPalette() override { palette = nullptr; }

  SidesPalette* palette = nullptr;

 protected:
  explicit CountPaletteTool(Tool& owner) : owner_(owner) {}
  // Made on the first activation with a view, then shown.
  void ShowPalette(bool star);
  void HidePalette();

 private:
  Tool& owner_;
};

class RegularPolygonTool : public ShapeToolBase<DragTool>, public CountPaletteTool {
 public:
  RegularPolygonTool();
  void DrawFeedback(CDC* dc) override;
  void UpdateDrag() override;
  void Deactivate() override;
  void ActivateHosted(ZTModelView* view, int blink) override;
  // The corners from the fields, in view coordinates; the count becomes the default.
  std::vector<Vector3> Vertices();

 protected:
  void BuildShape() override;
};

class StarTool : public ShapeToolBase<TwoStageDragTool>, public CountPaletteTool {
 public:
  StarTool();
  void DrawFeedback(CDC* dc) override;
  void UpdateDrag() override;
  void Deactivate() override;
  void ActivateHosted(ZTModelView* view, int blink) override;
  // The 2N corners, outer and inner by turns; the count becomes the default.
  std::vector<Vector3> Vertices();

 protected:
  void BuildShape() override;
};

// The program's shape tools.
SphereTool& TheSphereTool();
RectangleTool& TheRectangleTool();
EllipseTool& TheEllipseTool();
CubeTool& TheCubeTool();
RegularPolygonTool& TheRegularPolygonTool();
StarTool& TheStarTool();
