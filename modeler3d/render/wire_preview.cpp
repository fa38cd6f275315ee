/*
 * Draws the object tree as lines, or measures it: the walk combines each object's transform with
 * its parent's and either hands meshes, part grids and symbols to the active display producer or
 * widens the scene box. For a mesh, the bounding box corners are tested first, then its vertices
 * are projected into one shared array in which the outline code looks up polygon corners. Depth
 * limits, colours and mode flags are globals, so the order matters: projection set-up, vertex
 * projection with depth widening, span stretching, drawing.
 */
#include "render/wire_preview.h"

#include <platform/clock.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_store.h"
#include "geometry/part_records.h"
#include "geometry/scalar_math.h"
#include "geometry/scene_state.h"
#include "images/image_producer.h"
#include "render/background.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "scene/display_producer.h"
#include "scene/light_records.h"
#include "scene/light_symbols.h"

// Starts inverted, nearest above farthest, so the first depth that widens the range sets both
// limits.
double PreviewDepthNear = 1e33;
double PreviewDepthFar = -1e33;
double PreviewDepthSpan = 0;
std::uint8_t DepthCueing = 0;
std::uint8_t EraseMode = 0;
std::uint8_t SingleEdgeMode = 0;
int PreviewStyle = 0;
std::uint8_t FastPreview = 0;
std::uint8_t PreviewOverlay = 0;
std::uint32_t LastPreviewPoll = 0;
Vector3 SceneBoxMin{1e30f, 1e30f, 1e30f};
Vector3 SceneBoxMax{-1e30f, -1e30f, -1e30f};

namespace {

// Stored in a point's ix when it cannot be drawn; iy then holds the clip bits instead of a row.
constexpr std::int16_t kMarked = static_cast<std::int16_t>(0x8000);
constexpr std::uint32_t kPolygonOwnColour = 0x1;
constexpr std::uint32_t kPolygonContour = 0x2;
constexpr std::uint32_t kPolygonOpen = 0x100;
// The part point array holds at most this many points.
constexpr std::uint32_t kPartPointCapacity = 65535;

// Scratch of the one mesh being drawn, emptied after it: projected is indexed by model vertex,
// drawnPairs is a bit matrix of vertex pairs.
std::vector<ProjectedPoint> projected;
std::vector<std::uint8_t> drawnPairs;
std::uint16_t nearColour[4];

// Flips rows on their way to the producer: with height 480, row 0 goes out as 479. The height is
// read once at construction, so a pen must not be kept across a change of producer.
struct Pen {
  int height = DisplayProducerHeight();
  void Colour(const std::uint16_t c[4]) const {
    if (ActiveDisplayProducer) ActiveDisplayProducer->SetColor(c[0], c[1], c[2], c[3]);
  }
  void Move(int x, int y) const {
    if (ActiveDisplayProducer) ActiveDisplayProducer->MoveTo(x, height - y - 1);
  }
  void Line(int x, int y) const {
    if (ActiveDisplayProducer) ActiveDisplayProducer->LineTo(x, height - y - 1);
  }
  void Segment(const ProjectedPoint& a, const ProjectedPoint& b) const {
    if (!ActiveDisplayProducer) return;
    IntPair style;
    style.pixel = (nearColour[2] >> 8) | (nearColour[1] & 0xFF00) | ((nearColour[0] >> 8) << 16);
    ActiveDisplayProducer->DrawLine(a.ix, height - a.iy - 1, b.ix, height - b.iy - 1, style);
  }
};

bool Drawable(const ProjectedPoint& p) { return p.ix != kMarked; }

// Keeps the copy Segment packs, the global line colour and the producer's pen in step. Callers
// that change the colour for single lines must put the old one back.
void SetLine(const std::uint16_t colour[4], const Pen& pen) {
  std::copy(colour, colour + 4, nearColour);
  std::copy(colour, colour + 4, LineColor16);
  pen.Colour(colour);
}

// The background as a far colour, black with full fourth value over a picture.
void FarColour(std::uint16_t out[4]) {
  if (BackgroundPictureShown) {
    out[0] = out[1] = out[2] = 0;
    out[3] = 0xFFFF;
    return;
  }
  GetBackgroundValues(&out[0], &out[1], &out[2], &out[3]);
}

bool PollDue() {
  const std::uint32_t now = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x300 it gives
  // 1024, which is due. The last poll time is shared, so the interval runs on across meshes.
  if (now - LastPreviewPoll <= 999) return false;
  LastPreviewPoll = now;
  return true;
}

void Widen(double z) {
  PreviewDepthNear = std::min(PreviewDepthNear, z);
  PreviewDepthFar = std::max(PreviewDepthFar, z);
}

// Moves the far limit out by a third of the span; true when cueing applies.
bool StretchSpan() {
  // With near 100 and far 400 the far limit becomes 500 and the span 400, so even the farthest
  // line keeps a quarter of its colour. A flat or still inverted range answers false, which keeps
  // the blend from dividing by zero.
  const double span = PreviewDepthFar - PreviewDepthNear;
  PreviewDepthFar += span / 3;
  PreviewDepthSpan = PreviewDepthFar - PreviewDepthNear;
  return PreviewDepthSpan >= 0.00001;
}

void CornersOf(const Vector3& lo, const Vector3& hi, ProjectedPoint corners[8]) {
  for (int i = 0; i < 8; ++i)
    corners[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 0, 0};
}

// The polygon's corner positions in the projected vertex array, its edges
// starting at firstEdge.
bool PolygonCorners(std::int16_t model, int polygon, std::int16_t firstEdge, ModelPolygon* face,
                    std::vector<std::uint16_t>* corners) {
  if (GetModelPolygonCopy(model, polygon, face) != 0) return false;
  corners->clear();
  for (int k = 0; k < face->sideCount; ++k) {
    ModelEdge edge{};
    if (GetModelEdgeCopy(model, firstEdge + k, &edge) != 0) return false;
    corners->push_back(edge.vertex);
  }
  return true;
}

// Draws the outlines with a colour per segment from the colour callback.
template <typename ColourOf>
int Outlines(std::int16_t model, int polygonCount, bool pollEvery, ColourOf colourOf) {
  const Pen pen;
  std::uint16_t line[4];
  std::copy(LineColor16, LineColor16 + 4, line);
  const std::uint16_t kept[4] = {line[0], line[1], line[2], line[3]};
  bool ownColour = false;
  std::vector<std::uint16_t> corners;
  // A polygon's edges follow the previous polygon's: the first edges are
  // counted along instead of looked up for each polygon.
  std::int16_t firstEdge = 0;
  if (polygonCount > 0 && GetPolygonFirstEdge(model, 0, &firstEdge) != 0) return 1;
  for (int p = 0; p < polygonCount; ++p) {
    ModelPolygon face{};
    if (!PolygonCorners(model, p, firstEdge, &face, &corners)) return 1;
    firstEdge = static_cast<std::int16_t>(firstEdge + face.sideCount);
    if (face.flags & kPolygonOwnColour) {
      ownColour = true;
      // The lowest byte is red, and each byte goes to the high half of its channel: 0x00204080
      // gives red 0x8000, green 0x4000, blue 0x2000.
      const auto bytes = static_cast<std::uint32_t>(face.value);
      line[0] = static_cast<std::uint16_t>((bytes & 0xFF) << 8);
      line[1] = static_cast<std::uint16_t>(((bytes >> 8) & 0xFF) << 8);
      line[2] = static_cast<std::uint16_t>(((bytes >> 16) & 0xFF) << 8);
      line[3] = static_cast<std::uint16_t>(((bytes >> 24) & 0xFF) << 8);
    } else if (!(face.flags & kPolygonContour) && ownColour) {
      // A contour polygon without its own colour skips this and goes on in the colour of the
      // polygon before it.
      ownColour = false;
      std::copy(kept, kept + 4, line);
    }
    const std::size_t n = corners.size();
    // Four corners give four segments when closed and three when open. The (n > 0) term keeps an
    // empty open polygon at zero instead of wrapping to a huge count.
    const std::size_t segments = (face.flags & kPolygonOpen) ? n - (n > 0) : n;
    bool penDown = false;
    for (std::size_t k = 0; k < segments; ++k) {
      const std::uint16_t ia = corners[k], ib = corners[(k + 1) % n];
      if (ia >= projected.size() || ib >= projected.size()) return 1;
      const ProjectedPoint &a = projected[ia], &b = projected[ib];
      if (!Drawable(a) || !Drawable(b)) {
        // The segment is dropped whole, not clipped, and the pen is lifted so that the next
        // drawable one starts with a move instead of a line across the gap.
        penDown = false;
        continue;
      }
      std::uint16_t colour[4];
      colourOf(line, a, b, colour);
      SetLine(colour, pen);
      // Neighbouring polygons share edges; here each vertex pair is drawn once, as a separate
      // styled line, so the pen position plays no part.
      if (SingleEdgeMode) {
        if (TestAndMarkPair(ia, ib) == 0) pen.Segment(a, b);
        continue;
      }
      if (!penDown) pen.Move(a.ix, a.iy);
      pen.Line(b.ix, b.iy);
      penDown = true;
    }
    // Without pollEvery only polygons 9, 19, 29 and so on look at the clock. PollDue comes first,
    // so the abort poll waits for it.
    if ((pollEvery || p % 10 == 9) && PollDue() && PollRenderAbort(0)) {
      SetLine(kept, pen);
      return 1;
    }
  }
  SetLine(kept, pen);
  return 0;
}

}  // namespace

void DrawScenePreview(int mode) {
  ComputeActiveCameraMatrix();
  Matrix4 camera = RenderCameraMatrix;
  // Measuring shifts the camera matrix by the target, with z negated, and empties the box first;
  // drawing leaves the last measured box as it was.
  if (mode != kPreviewDraw) {
    Vector3 target{}, position{};
    GetCameraTarget(&target, &position);
    camera.Translate(target.x, target.y, -target.z);
    SceneBoxMin = {1e30f, 1e30f, 1e30f};
    SceneBoxMax = {-1e30f, -1e30f, -1e30f};
  }
  WalkPreviewTree(camera, FirstRootObject, mode, IsMarkedPass() ? 1 : 0, 0);
}

// Visits siblings in a loop and children by recursion, children before their parent. inherited is
// 1 below a selected object, and selectedOnly limits the work to objects whose value is 1. A 1
// returned from below ends the whole walk.
int WalkPreviewTree(const Matrix4& parent, std::int16_t first, int mode, int selectedOnly, int inherited) {
  for (std::int16_t handle = first; handle != -1;) {
    if (PollRenderAbort(0)) return 1;
    ObjectRecord object{};
    if (GetObjectRecordCopy(handle, &object) != 0) return 1;
    Matrix4 world{};
    object.transform.MultiplyInto(world, parent);
    const std::uint32_t kind = ObjectKind(object);
    // Cameras do not turn the value on by being selected themselves; they keep what they
    // inherited.
    const bool keeps = !(object.flags & kObjectSelected) || kind == kKindCamera || kind == kKindSystemCamera;
    const int value = keeps ? inherited : 1;
    // In single edge mode with the overlay on, only groups pass selection down; a selected mesh
    // keeps it for itself.
    const int childValue = SingleEdgeMode && kind != kKindGroup && PreviewOverlay ? 0 : value;
    if (object.firstChild != -1 && WalkPreviewTree(world, object.firstChild, mode, selectedOnly, childValue) != 0)
      return 1;
    if ((object.flags & kObjectDrawn) && ObjectInUse(object) && (!selectedOnly || value == 1)) {
      if (mode == kPreviewDraw) {
        if (kind == kKindMesh) {
          if (PreviewStyle != kPreviewNoOutlines && DrawObjectWire(object, world) != 0) return 1;
          if (PreviewStyle != kPreviewNoPartGrids && object.partIndex >= 0) {
            PartRecord part{};
            if (GetPartRecordCopy(object.partIndex, &part) == 0 && (part.flags & 0x20) && (part.flags & 0x40))
              DrawPartGrid(handle, world);
          }
        } else if (kind == kKindLight && LightsVisible) {
          const SymbolRoute route;
          DrawLightSymbol(handle, world, 0);
        } else if (kind == kKindCamera) {
          const SymbolRoute route;
          DrawCameraSymbol(handle, world, 0);
        }
      } else if (kind == kKindMesh || (kind == kKindLight && LightsVisible) || kind == kKindCamera) {
        ModelRecord model{};
        if (kind == kKindMesh && GetModelRecordCopy(object.dataIndex, &model) == 0) {
          for (const Vector3& corner : {model.minCorner, model.maxCorner}) {
            Vector3 p = corner;
            world.TransformPoint(p, p);
            SceneBoxMin = {std::min(SceneBoxMin.x, p.x), std::min(SceneBoxMin.y, p.y), std::min(SceneBoxMin.z, p.z)};
            SceneBoxMax = {std::max(SceneBoxMax.x, p.x), std::max(SceneBoxMax.y, p.y), std::max(SceneBoxMax.z, p.z)};
          }
        }
      }
    }
    handle = object.nextSibling;
  }
  return 0;
}

int DrawObjectWireByHandle(std::int16_t handle, const Matrix4& world) {
  ObjectRecord object{};
  if (GetObjectRecordCopy(handle, &object) != 0) return -1;
  return DrawObjectWire(object, world);
}

// Returns 1 when the model cannot be read or the outlines fail or are aborted; an empty or fully
// hidden mesh counts as success.
int DrawObjectWire(const ObjectRecord& object, const Matrix4& world) {
  SetupPointProjection(world);
  ModelRecord model{};
  if (GetModelRecordCopy(object.dataIndex, &model) != 0) return 1;
  if (model.polygonCount == 0 || model.vertexCount == 0) return 0;
  // The threshold is exclusive: a cube of 6 polygons is still outlined, while a mesh of 7 can
  // become a box.
  const bool box = FastPreview && model.polygonCount > kBoxPolygonThreshold && !RoundAtConversion;
  if (ActiveDisplayProducer) ActiveDisplayProducer->BeginDrawing();
  const std::uint16_t colour[4] = {static_cast<std::uint16_t>(object.color[0] * 256),
                                   static_cast<std::uint16_t>(object.color[1] * 256),
                                   static_cast<std::uint16_t>(object.color[2] * 256),
                                   static_cast<std::uint16_t>(object.color[3] * 256)};
  SetLine(colour, Pen{});
  // The box is worked out only when the flag is missing; the record is then read again because the
  // local copy does not see the new corners.
  if (!(model.flags & kModelBoundingBoxMarked)) {
    ComputeModelBoundingBox(object.dataIndex);
    GetModelRecordCopy(object.dataIndex, &model);
  }
  ProjectedPoint corners[8];
  CornersOf(model.minCorner, model.maxCorner, corners);
  // ANDs the clip codes of the eight corners: a bit left over means they all lie beyond the same
  // limit. Codes 1 and 3 leave 1 and skip the mesh; 1 and 2 leave 0.
  int shared = 0xFF;
  for (ProjectedPoint& c : corners) shared &= ProjectPoint(&c, kProjectCodes);
  int result = 0;
  if (shared == 0) {
    if (box) {
      DrawBox(model.minCorner, model.maxCorner);
    } else {
      const double keptNear = PreviewDepthNear, keptFar = PreviewDepthFar;
      if (ProjectModelVertices(object.dataIndex, model.vertexCount) != 0) {
        result = 1;
      } else {
        if (SingleEdgeMode) ClearDrawnPairs(model.vertexCount);
        // StretchSpan stands last because it changes the far limit and must run only when cueing
        // is otherwise wanted. It needs the depths just gathered by ProjectModelVertices.
        const bool cued = DepthCueing && (!EraseMode || SingleEdgeMode) && StretchSpan();
        result = cued ? DrawPolygonOutlinesCued(object.dataIndex, model.polygonCount)
                      : DrawPolygonOutlines(object.dataIndex, model.polygonCount);
      }
      drawnPairs.clear();
      projected.clear();
      if (SingleEdgeMode) {
        // Puts the limits back so that this mesh's depths do not influence the next one; in other
        // modes they go on gathering.
        PreviewDepthNear = keptNear;
        PreviewDepthFar = keptFar;
      }
    }
  }
  if (ActiveDisplayProducer) ActiveDisplayProducer->EndDrawing();
  return result;
}

// Fills projected in vertex order, so polygon corners can index it directly. Answers -1 on a
// failed vertex read, which DrawObjectWire turns into 1.
int ProjectModelVertices(std::int16_t model, int vertexCount) {
  projected.assign(static_cast<std::size_t>(vertexCount), ProjectedPoint{});
  const Matrix4& m = NormalisedViewMatrix;
  const bool widen = !EraseMode || SingleEdgeMode;
  for (int i = 0; i < vertexCount; ++i) {
    Vector3 v{};
    if (GetModelVertexCopy(model, i, &v) != 0) return -1;
    const double x = double{m.m[0]} * v.x + double{m.m[1]} * v.y + double{m.m[2]} * v.z + m.m[3];
    const double y = double{m.m[4]} * v.x + double{m.m[5]} * v.y + double{m.m[6]} * v.z + m.m[7];
    double z = double{m.m[8]} * v.x + double{m.m[9]} * v.y + double{m.m[10]} * v.z + m.m[11];
    ProjectedPoint& p = projected[static_cast<std::size_t>(i)];
    int mark = 0;
    std::int32_t sx, sy;
    if (PerspectiveOn) {
      // The mark is set before z is moved off zero: the division stays finite with z at 1e-10, yet
      // the point still counts as behind the eye.
      if (z <= 0) mark = kClipBehindEye;
      if (std::abs(z) <= 1e-10) z = std::signbit(z) ? -1e-10 : 1e-10;
      sx = TruncToShort(ProjectionScale[0] / z * x + ProjectionCentre[0]);
      sy = TruncToShort(ProjectionScale[1] / z * y + ProjectionCentre[1]);
    } else {
      sx = TruncToShort(ProjectionScale[0] * x + ProjectionCentre[0]);
      sy = TruncToShort(ProjectionScale[1] * y + ProjectionCentre[1]);
    }
    if (sx == kScreenOverflow || sy == kScreenOverflow) mark |= kClipOverflow;
    p.z = static_cast<float>(z);
    p.ix = mark ? kMarked : static_cast<std::int16_t>(sx);
    p.iy = mark ? static_cast<std::int16_t>(static_cast<std::int8_t>(mark)) : static_cast<std::int16_t>(sy);
    if (widen) Widen(z);
  }
  return 0;
}

int DrawPolygonOutlines(std::int16_t model, int polygonCount) {
  std::uint16_t erase[4];
  const bool erasing = EraseMode && !SingleEdgeMode;
  if (erasing) FarColour(erase);
  return Outlines(model, polygonCount, false,
                  [&](const std::uint16_t line[4], const ProjectedPoint&, const ProjectedPoint&, std::uint16_t out[4]) {
                    std::copy(erasing ? erase : line, (erasing ? erase : line) + 4, out);
                  });
}

int DrawPolygonOutlinesCued(std::int16_t model, int polygonCount) {
  std::uint16_t far[4];
  FarColour(far);
  return Outlines(model, polygonCount, true,
                  [&](const std::uint16_t line[4], const ProjectedPoint& a, const ProjectedPoint& b,
                      std::uint16_t out[4]) {
                    if (SingleEdgeMode) {
                      out[0] = out[1] = out[2] = out[3] = 0xFFFF;
                      return;
                    }
                    // Maps the mean depth of the two ends to 1..256, with 256 at the near limit.
                    // With near 100, far 500 and a mean of 400, m is 63 and j 64: a line value of
                    // 0x8000 over 0 becomes 0x2000.
                    const int m = static_cast<int>((((double{a.z} + b.z) * -0.5) + PreviewDepthFar) /
                                                   PreviewDepthSpan * 255);
                    const int j = m + 1;
                    for (int i = 0; i < 4; ++i)
                      out[i] = j == 256 ? line[i]
                                        : static_cast<std::uint16_t>((j * line[i] + (256 - j) * far[i]) >> 8);
                  });
}

// Takes its colour from LineColor16, so SetLine must come first. The corners widen the depth range
// here because no vertices were projected to do it.
void DrawBox(const Vector3& minimum, const Vector3& maximum) {
  ProjectedPoint corners[8];
  CornersOf(minimum, maximum, corners);
  for (ProjectedPoint& c : corners) ProjectPoint(&c, kProjectScreen);
  bool cued = false;
  if (DepthCueing && !EraseMode) {
    for (const ProjectedPoint& c : corners) Widen(c.z);
    cued = StretchSpan();
  }
  DrawBoxEdges(cued, corners);
}

void DrawBoxEdges(int cued, const ProjectedPoint corners[8]) {
  const Pen pen;
  std::uint16_t line[4], far[4];
  std::copy(LineColor16, LineColor16 + 4, line);
  FarColour(far);
  static constexpr int kPath[] = {0, 1, 2, 3, 0, 4, 5, 6, 7, 4};
  static constexpr int kRisers[3][2] = {{1, 5}, {2, 6}, {3, 7}};
  auto edge = [&](int from, int to, bool move) {
    const ProjectedPoint &a = corners[from], &b = corners[to];
    // Uses the same blend as the cued outlines but sets only the producer's colour; LineColor16
    // keeps the plain one, which the pen gets back after the last edge.
    if (cued) {
      const int j = static_cast<int>(((double{a.z} + b.z) * -0.5 + PreviewDepthFar) / PreviewDepthSpan * 255) + 1;
      std::uint16_t colour[4];
      for (int i = 0; i < 4; ++i)
        colour[i] = j == 256 ? line[i] : static_cast<std::uint16_t>((j * line[i] + (256 - j) * far[i]) >> 8);
      pen.Colour(colour);
    }
    if (move) pen.Move(a.ix, a.iy);
    pen.Line(b.ix, b.iy);
  };
  pen.Move(corners[0].ix, corners[0].iy);
  for (int i = 1; i < 10; ++i) edge(kPath[i - 1], kPath[i], false);
  for (const auto& riser : kRisers) edge(riser[0], riser[1], true);
  if (cued) pen.Colour(line);
}

void DrawPartGrid(std::int16_t handle, const Matrix4& world) {
  if (RenderStatus == 1 || PreviewOverlay) return;
  // Starts a new depth range for this part's points alone, which also forgets the range of meshes
  // drawn before.
  PreviewDepthNear = 1e33;
  PreviewDepthFar = -1e33;
  ObjectRecord object{};
  PartRecord part{};
  if (GetObjectRecordCopy(handle, &object) != 0 || GetPartRecordCopy(object.partIndex, &part) != 0) return;
  SetupPointProjection(world);
  ProjectedPoint corners[8];
  CornersOf(part.boxMin, part.boxMax, corners);
  int shared = 0xFF;
  for (ProjectedPoint& c : corners) shared &= ProjectPoint(&c, kProjectCodes);
  if (shared != 0 || part.pointsPerRow <= 0) return;
  if (part.entryCount > kPartPointCapacity) {
    Renderer().ReportError(ShadowsOn ? 21 : 22);
    return;
  }
  std::vector<ProjectedPoint> points;
  points.reserve(part.entryCount);
  for (std::uint32_t i = 0; i < part.entryCount; ++i) {
    PartEntry entry{};
    if (GetPartEntryCopy(object.partIndex, i, &entry) != 0) return;
    ProjectedPoint p{entry.x, entry.y, entry.z, 0, 0};
    ProjectPoint(&p, kProjectScreen);
    Widen(p.z);
    points.push_back(p);
  }
  std::uint16_t colour[4] = {0x8000, 0x8000, 0x8000, 0};
  if (EraseMode) FarColour(colour);
  if (ActiveDisplayProducer) ActiveDisplayProducer->BeginDrawing();
  SetLine(colour, Pen{});
  DrawPointGrid(points, part.pointsPerRow, part.flags);
  if (ActiveDisplayProducer) ActiveDisplayProducer->EndDrawing();
}

void DrawPointGrid(std::span<const ProjectedPoint> points, int rowLength, std::uint32_t partFlags) {
  if (rowLength <= 0) return;
  const Pen pen;
  // An incomplete last row is dropped: 11 points in rows of 4 make 2 rows.
  const int rows = static_cast<int>(points.size()) / rowLength;
  auto polyline = [&](int count, bool closed, auto at) {
    if (count == 0) return;
    // A closed line starts at its last point, so its first stroke is the closing one; an open line
    // starts at the first point.
    const ProjectedPoint& start = closed ? at(count - 1) : at(0);
    pen.Move(start.ix, start.iy);
    for (int i = closed ? 0 : 1; i < count; ++i) pen.Line(at(i).ix, at(i).iy);
  };
  for (int r = 0; r < rows; ++r)
    polyline(rowLength, (partFlags & 0x200) != 0,
             [&](int i) -> const ProjectedPoint& { return points[static_cast<std::size_t>(r * rowLength + i)]; });
  if (rows < 2) return;
  for (int c = 0; c < rowLength; ++c)
    polyline(rows, (partFlags & 0x400) != 0,
             [&](int i) -> const ProjectedPoint& { return points[static_cast<std::size_t>(i * rowLength + c)]; });
}

// The pairs form the lower triangle of a bit matrix in blocks of eight rows. Each row of block b
// takes b + 1 bytes, so k blocks need 4 * k * (k + 1) bytes: 20 vertices give k = 3 and 48 bytes.
void ClearDrawnPairs(int vertexCount) {
  const int k = vertexCount > 1 ? (vertexCount - 1 + 7) / 8 : 0;
  drawnPairs.assign(static_cast<std::size_t>(4 * k * (k + 1)), 0);
}

int TestAndMarkPair(int a, int b) {
  if (a == b) return 1;
  if (a < b) std::swap(a, b);
  // The larger index picks the row, so 3-10 and 10-3 are the same edge. There block 1 starts at
  // byte 8 and its second row adds 2, giving bit 0x10 of byte 10.
  const std::size_t block = static_cast<std::size_t>((a - 1) / 8);
  const std::size_t index = block * (block + 1) * 4 + static_cast<std::size_t>((a - 1) % 8) * (block + 1) +
                            static_cast<std::size_t>(b / 8);
  if (index >= drawnPairs.size()) return 1;
  const auto bit = static_cast<std::uint8_t>(0x80u >> (b % 8));
  if (drawnPairs[index] & bit) return 1;
  drawnPairs[index] |= bit;
  return 0;
}

SymbolRoute::SymbolRoute() {
  ImageProducer* target = ActiveDisplayProducer;
  ImageProducer& overlay = TheDisplayProducer();
  // Without a producer, or with one that is the overlay itself or the default buffer, nothing is
  // changed and the destructor does nothing.
  if (!target || target == &overlay || target == &DefaultDisplayBuffer()) return;
  routed_ = true;
  height_ = DisplayHeight;
  for (int i = 0; i < overlay.GetConsumerCount(); ++i)
    saved_.emplace_back(overlay.GetConsumer(static_cast<unsigned>(i)), overlay.GetCookie(static_cast<unsigned>(i)).value);
  overlay.Reset();
  // Consumers are told the producer's hints when added: the buffer's own.
  flags_ = overlay.GetProductionFlags();
  overlay.SetProductionFlags(target->GetProductionFlags());
  for (int i = 0; i < target->GetConsumerCount(); ++i)
    overlay.AddConsumer(target->GetConsumer(static_cast<unsigned>(i)), target->GetCookie(static_cast<unsigned>(i)));
  DisplayHeight = DisplayProducerHeight();
}

SymbolRoute::~SymbolRoute() {
  if (!routed_) return;
  ImageProducer& overlay = TheDisplayProducer();
  overlay.Reset();
  overlay.SetProductionFlags(flags_);
  for (const auto& [consumer, cookie] : saved_) overlay.AddConsumer(consumer, cookie);
  DisplayHeight = height_;
}

void ResetWirePreview() {
  PreviewDepthNear = 1e33;
  PreviewDepthFar = -1e33;
  PreviewDepthSpan = 0;
  DepthCueing = EraseMode = SingleEdgeMode = FastPreview = PreviewOverlay = 0;
  PreviewStyle = 0;
  LastPreviewPoll = 0;
  SceneBoxMin = {1e30f, 1e30f, 1e30f};
  SceneBoxMax = {-1e30f, -1e30f, -1e30f};
  projected.clear();
  drawnPairs.clear();
}
