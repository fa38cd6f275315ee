#include "render/shadow_buffers.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "images/crt_random.h"
#include "render/render_state.h"

ShadowSettings ShadowOptions;
ShadowFrame ShadowFrameState;
int ShadowJitterA = 0;
int ShadowJitterB = 0;

namespace {

constexpr std::uint32_t kModelOwnShadowOnly = 0x10;
constexpr std::uint32_t kPolygonContinues = 0x2;
constexpr std::uint32_t kPolygonOwnColour = 0x1;
constexpr int kShadowBuilt = 0;
constexpr int kShadowFailed = 1;
constexpr int kShadowEdgesBroken = 3;
constexpr int kShadowNoMemory = 4;

std::vector<std::unique_ptr<ShadowBuffer>> FrameBuffers;

// What a buffer needs besides its samples: the projection scale e.
struct ShadowProjection {
  double scale = 1.0;
};
std::vector<std::pair<const ShadowBuffer*, ShadowProjection>> Projections;

double ProjectionScaleOf(const ShadowBuffer* buffer) {
  for (const auto& [b, p] : Projections)
    if (b == buffer) return p.scale;
  return 1.0;
}

struct ShadowEdge {
  double x;
  double depth;
  double xStep;
  double depthStep;
  int startRow;
  int remaining;
};

struct LightSpacePoint {
  double x, y, z;
};

// Light-space affine map: q = rotation (p) + offset, then the distant
// light's scale per axis and depth shift.
struct LightFrame {
  double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double offset[3] = {0, 0, 0};

  LightSpacePoint Apply(double x, double y, double z) const {
    const double p[3] = {x, y, z};
    double q[3];
    for (int i = 0; i < 3; ++i)
      q[i] = rotation[i][0] * p[0] + rotation[i][1] * p[1] + rotation[i][2] * p[2] + offset[i];
    return {q[0], q[1], q[2]};
  }
};

void StoreFrame(const LightFrame& frame, LightEntry& light) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) light.lightMatrix[i][j] = static_cast<float>(frame.rotation[i][j]);
    light.lightMatrix[i][3] = static_cast<float>(frame.offset[i]);
  }
  light.lightMatrix[3][0] = light.lightMatrix[3][1] = light.lightMatrix[3][2] = 0;
  light.lightMatrix[3][3] = 1;
}

LightSpacePoint ApplyStored(const LightEntry& light, const float p[3]) {
  double q[3];
  for (int i = 0; i < 3; ++i)
    q[i] = static_cast<double>(light.lightMatrix[i][0]) * p[0] + static_cast<double>(light.lightMatrix[i][1]) * p[1] +
           static_cast<double>(light.lightMatrix[i][2]) * p[2] + light.lightMatrix[i][3];
  return {q[0], q[1], q[2]};
}

// The rotation whose rows are w, u, d for the light's direction d.
void AimFrame(const float direction[3], LightFrame& frame) {
  double d[3] = {direction[0], direction[1], direction[2]};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (length > 1e-8)
    for (double& c : d) c /= length;
  double a[3] = {0, 0, 0};
  if (std::fabs(d[2]) > std::fabs(d[0]))
    a[std::fabs(d[0]) < std::fabs(d[1]) ? 0 : 1] = 1;
  else
    a[std::fabs(d[2]) > std::fabs(d[1]) ? 1 : 2] = 1;
  double u[3] = {a[1] * d[2] - a[2] * d[1], a[2] * d[0] - a[0] * d[2], a[0] * d[1] - a[1] * d[0]};
  const double ul = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  if (ul > 1e-8)
    for (double& c : u) c /= ul;
  const double w[3] = {d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]};
  for (int j = 0; j < 3; ++j) {
    frame.rotation[0][j] = w[j];
    frame.rotation[1][j] = u[j];
    frame.rotation[2][j] = d[j];
  }
}

LightSpacePoint Reorient(const LightSpacePoint& p, int face) {
  switch (face) {
    case 1: return {p.x, p.y, -p.z};
    case 2: return {p.x, p.z, p.y};
    case 3: return {p.x, p.z, -p.y};
    case 4: return {p.z, p.y, p.x};
    case 5: return {p.z, p.y, -p.x};
    default: return p;
  }
}

// One polygon clipped to the face pyramid (and the far distance).
std::vector<LightSpacePoint> ClipToFace(std::vector<LightSpacePoint> points, double k, bool farClip, double far) {
  const auto distance = [&](const LightSpacePoint& p, int plane) {
    switch (plane) {
      case 0: return p.x + k * p.z;
      case 1: return k * p.z - p.y;
      case 2: return k * p.z - p.x;
      case 3: return p.y + k * p.z;
      default: return far - p.z;
    }
  };
  for (int plane = 0; plane < (farClip ? 5 : 4) && !points.empty(); ++plane) {
    std::vector<LightSpacePoint> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const LightSpacePoint& a = points[i];
      const LightSpacePoint& b = points[(i + 1) % points.size()];
      const double da = distance(a, plane), db = distance(b, plane);
      if (da >= 0) out.push_back(a);
      if ((da >= 0) != (db >= 0)) {
        const double t = da / (da - db);
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
      }
    }
    points = std::move(out);
  }
  return points;
}

// Draws the edges of one face's polygon group into its two buffers.
class FaceFill {
 public:
  FaceFill(ShadowBuffer& nearest, ShadowBuffer& kept, int face, bool distant, double scale, double depthScale)
      : nearest_(nearest), kept_(kept), face_(face), distant_(distant), scale_(scale), depthScale_(depthScale) {}

  void AddPolygon(const std::vector<LightSpacePoint>& points) {
    const double h = static_cast<double>(1 << (ShadowFrameState.exponent - 1));
    std::vector<LightSpacePoint> projected;
    for (const LightSpacePoint& p : points) {
      if (distant_) {
        projected.push_back({p.x * scale_ + h, p.y * scale_ + h, p.z});
      } else {
        const double w = p.z <= 0.0001 ? 10000.0 : 1.0 / p.z;
        projected.push_back({p.x * w * scale_ + h, p.y * w * scale_ + h, w});
      }
    }
    for (std::size_t i = 0; i < projected.size(); ++i)
      InsertShadowEdge(projected[i], projected[(i + 1) % projected.size()]);
  }

  // 0, kShadowEdgesBroken for an odd count on a row, kShadowNoMemory off the buffer.
  int Fill() {
    std::sort(pending_.begin(), pending_.end(),
              [](const ShadowEdge& a, const ShadowEdge& b) { return a.startRow < b.startRow; });
    std::vector<ShadowEdge> active;
    std::size_t next = 0;
    int row = pending_.empty() ? 0 : pending_.front().startRow;
    const int side = 1 << ShadowFrameState.exponent;
    int result = 0;
    while (result == 0 && (next < pending_.size() || !active.empty())) {
      if (PollRenderAbort(-1) != 0) return kShadowFailed;
      while (next < pending_.size() && pending_[next].startRow == row) active.push_back(pending_[next++]);
      std::stable_sort(active.begin(), active.end(), [](const ShadowEdge& a, const ShadowEdge& b) { return a.x < b.x; });
      if (active.size() % 2 != 0) return kShadowEdgesBroken;
      for (std::size_t i = 0; i + 1 < active.size() && result == 0; i += 2) {
        const ShadowEdge& l = active[i];
        const ShadowEdge& r = active[i + 1];
        const double slope = r.x == l.x ? 0.0 : (r.depth - l.depth) / (r.x - l.x);
        double depth = l.depth;
        for (int column = static_cast<int>(l.x + 0.5); column <= static_cast<int>(r.x - 0.5); ++column) {
          if (row < 0 || row >= side || column < 0 || column >= side) {
            result = kShadowNoMemory;
            break;
          }
          const double value = std::min(distant_ ? depthScale_ * depth : depthScale_ / depth, 1.0);
          Keep(column, row, static_cast<std::uint16_t>(static_cast<int>(value * 65535)));
          depth += slope;
        }
      }
      std::vector<ShadowEdge> stepped;
      for (ShadowEdge& e : active) {
        if (e.remaining < 2) continue;
        e.x += e.xStep;
        e.depth += e.depthStep;
        --e.remaining;
        stepped.push_back(e);
      }
      active = std::move(stepped);
      ++row;
    }
    pending_.clear();
    return result;
  }

 private:
  void InsertShadowEdge(const LightSpacePoint& a, const LightSpacePoint& b) {
    if (static_cast<int>(a.y) == static_cast<int>(b.y)) return;
    const LightSpacePoint& upper = a.y < b.y ? a : b;
    const LightSpacePoint& lower = a.y < b.y ? b : a;
    const double dy = lower.y - upper.y;
    pending_.push_back({upper.x, upper.z, (lower.x - upper.x) / dy, (lower.z - upper.z) / dy,
                        static_cast<int>(upper.y), static_cast<int>(lower.y) - static_cast<int>(upper.y)});
  }

  void Keep(int x, int y, std::uint16_t e) {
    const std::uint16_t n = nearest_.Sample(face_, x, y);
    if (n == kShadowEmpty) {
      nearest_.SetSample(face_, x, y, e);
    } else if (e + 4 < n) {
      kept_.SetSample(face_, x, y, n);
      nearest_.SetSample(face_, x, y, e);
    } else if (e < n) {
      nearest_.SetSample(face_, x, y, e);
    } else if (e < kept_.Sample(face_, x, y)) {
      kept_.SetSample(face_, x, y, e);
    }
  }

  ShadowBuffer& nearest_;
  ShadowBuffer& kept_;
  int face_;
  bool distant_;
  double scale_;
  double depthScale_;
  std::vector<ShadowEdge> pending_;
};

struct Caster {
  std::int16_t model;
  Matrix4 modelToCamera;
  bool ownShadowOnly;
  std::uint8_t transparency;
};

// Visible meshes of the tree, parents before their children; false when an
// object cannot be read or the user stops (first object, then every 17th).
bool CountShadowCasters(std::vector<Caster>& casters) {
  int countdown = 0;
  std::vector<std::int16_t> stack;
  if (FirstRootObject >= 0) stack.push_back(FirstRootObject);
  while (!stack.empty()) {
    const std::int16_t handle = stack.back();
    stack.pop_back();
    if (--countdown < 0) {
      if (PollRenderAbort(-1) != 0) return false;
      countdown = 16;
    }
    ObjectRecord object{};
    if (GetObjectRecordCopy(handle, &object) != 0) return false;
    if (object.nextSibling >= 0) stack.push_back(object.nextSibling);
    if (object.firstChild >= 0) stack.push_back(object.firstChild);
    const std::uint32_t kind = (object.flags & kObjectKindMask) >> kObjectKindShift;
    if (kind != kKindMesh || !(object.flags & kObjectDrawn)) continue;
    ModelRecord model{};
    if (GetModelRecordCopy(object.dataIndex, &model) != 0) return false;
    Matrix4 ancestors{}, world{}, camera{};
    ComputeObjectWorldMatrix(handle, 0, &ancestors);
    object.transform.MultiplyInto(world, ancestors);
    world.MultiplyInto(camera, RenderCameraMatrix);
    casters.push_back({object.dataIndex, camera, (model.flags & kModelOwnShadowOnly) != 0, object.color[3]});
  }
  return true;
}

std::vector<LightSpacePoint> CasterVertices(const Caster& c, const LightFrame& frame) {
  ModelRecord model{};
  GetModelRecordCopy(c.model, &model);
  std::vector<LightSpacePoint> points;
  points.reserve(model.vertexCount);
  for (int i = 0; i < model.vertexCount; ++i) {
    Vector3 p{};
    GetModelVertexCopy(c.model, i, &p);
    c.modelToCamera.TransformPoint(p, p);
    points.push_back(frame.Apply(p.x, p.y, p.z));
  }
  return points;
}

// How far the casters reach in light space: the largest |x| and |y|, and
// the largest |z| (bulbs and spots) or the nearest and farthest z (distant).
struct ShadowExtent {
  double x = 0, y = 0, z = 0;
  double nearest = 1e20, farthest = -1e20;
};

ShadowExtent MeasureShadowScene(const std::vector<Caster>& casters, const LightFrame& frame, bool distant) {
  ShadowExtent extent;
  for (const Caster& c : casters)
    for (const LightSpacePoint& p : CasterVertices(c, frame)) {
      extent.x = std::max(extent.x, std::fabs(p.x));
      extent.y = std::max(extent.y, std::fabs(p.y));
      if (distant) {
        extent.nearest = std::min(extent.nearest, p.z);
        extent.farthest = std::max(extent.farthest, p.z);
      } else {
        extent.z = std::max(extent.z, std::fabs(p.z));
      }
    }
  return extent;
}

// What the casters of one light are drawn into, and how.
struct ShadowTarget {
  ShadowBuffer& nearest;
  ShadowBuffer& kept;
  const LightFrame& frame;
  int faces;
  bool distant;
  double scale;
  double faceSlope;
  double depthScale;
  bool farClip;
  double far;
};

// One caster's polygons, an outline group at a time, on every face; groups
// more than half transparent cast nothing. kShadowBuilt, kShadowFailed or
// kShadowNoMemory.
int RenderObjectShadow(const Caster& c, const ShadowTarget& target) {
  const std::vector<LightSpacePoint> vertices = CasterVertices(c, target.frame);
  ModelRecord model{};
  GetModelRecordCopy(c.model, &model);
  int result = kShadowBuilt;
  std::int32_t edge = 0;
  std::vector<std::vector<LightSpacePoint>> group;
  bool casts = true;
  const auto flush = [&]() {
    for (int face = 0; face < target.faces && result == kShadowBuilt && casts; ++face) {
      FaceFill fill(target.nearest, target.kept, face, target.distant, target.scale, target.depthScale);
      for (const auto& polygon : group) {
        std::vector<LightSpacePoint> oriented;
        for (const LightSpacePoint& p : polygon) oriented.push_back(Reorient(p, face));
        if (!target.distant) oriented = ClipToFace(oriented, target.faceSlope, target.farClip, target.far);
        if (oriented.size() >= 3) fill.AddPolygon(oriented);
      }
      const int filled = fill.Fill();
      if (filled != 0) result = filled == kShadowNoMemory ? kShadowNoMemory : kShadowFailed;
    }
    group.clear();
  };
  for (int i = 0; i < model.polygonCount && result == kShadowBuilt; ++i) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(c.model, i, &polygon) != 0) return kShadowFailed;
    if (!(polygon.flags & kPolygonContinues)) {
      flush();
      const std::uint8_t transparency =
          (polygon.flags & kPolygonOwnColour) ? static_cast<std::uint8_t>(polygon.value >> 24) : c.transparency;
      casts = transparency <= 128;
    }
    std::vector<LightSpacePoint> corners;
    for (int s = 0; s < polygon.sideCount; ++s) {
      ModelEdge me{};
      if (GetModelEdgeCopy(c.model, edge + s, &me) != 0 || me.vertex >= vertices.size()) return kShadowFailed;
      corners.push_back(vertices[me.vertex]);
    }
    if (corners.size() >= 3) group.push_back(std::move(corners));
    edge += polygon.sideCount;
  }
  if (result == kShadowBuilt) flush();
  return result;
}

// The casters of one pass: the second pass draws only the objects that
// shadow themselves alone, and the first notes that such objects exist.
int RenderShadowScene(const std::vector<Caster>& casters, const ShadowTarget& target, int second, bool* needSecond) {
  for (const Caster& c : casters) {
    if (second && !c.ownShadowOnly) continue;
    if (!second && c.ownShadowOnly && needSecond) *needSecond = true;
    if (const int result = RenderObjectShadow(c, target); result != kShadowBuilt) return result;
  }
  return kShadowBuilt;
}

}  // namespace

ShadowBuffer::ShadowBuffer(int faces, int tilesPerSide) : tilesPerSide_(tilesPerSide) {
  faces_.resize(faces);
  for (auto& table : faces_) table.resize(static_cast<std::size_t>(tilesPerSide) * tilesPerSide);
}

const ShadowTile* ShadowBuffer::Tile(int face, int tx, int ty) const {
  if (face < 0 || face >= Faces() || tx < 0 || ty < 0 || tx >= tilesPerSide_ || ty >= tilesPerSide_) return nullptr;
  return faces_[face][static_cast<std::size_t>(ty) * tilesPerSide_ + tx].get();
}

ShadowTile* ShadowBuffer::MutableTile(int face, int tx, int ty) {
  return Tile(face, tx, ty) ? faces_[face][static_cast<std::size_t>(ty) * tilesPerSide_ + tx].get() : nullptr;
}

ShadowTile* ShadowBuffer::TakeTile(int face, int tx, int ty) {
  if (face < 0 || face >= Faces() || tx < 0 || ty < 0 || tx >= tilesPerSide_ || ty >= tilesPerSide_) return nullptr;
  auto& slot = faces_[face][static_cast<std::size_t>(ty) * tilesPerSide_ + tx];
  if (!slot) {
    slot = std::make_unique<ShadowTile>();
    slot->fill(kShadowEmpty);
  }
  return slot.get();
}

void ShadowBuffer::DropTile(int face, int tx, int ty) {
  if (Tile(face, tx, ty)) faces_[face][static_cast<std::size_t>(ty) * tilesPerSide_ + tx].reset();
}

std::uint16_t ShadowBuffer::Sample(int face, int x, int y) const {
  const ShadowTile* tile = Tile(face, x / kShadowTileSide, y / kShadowTileSide);
  return tile ? (*tile)[(y % kShadowTileSide) * kShadowTileSide + x % kShadowTileSide] : kShadowEmpty;
}

void ShadowBuffer::SetSample(int face, int x, int y, std::uint16_t value) {
  if (x < 0 || y < 0) return;
  if (ShadowTile* tile = TakeTile(face, x / kShadowTileSide, y / kShadowTileSide))
    (*tile)[(y % kShadowTileSide) * kShadowTileSide + x % kShadowTileSide] = value;
}

const std::array<std::uint32_t, 1024>& ShadowJitterTable() {
  // A generator of its own, so the image code's random sequence stays put.
  static const std::array<std::uint32_t, 1024> table = [] {
    std::array<std::uint32_t, 1024> t{};
    crt::RandomSequence random(123345679);
    for (std::uint32_t& entry : t) {
      const std::uint32_t r1 = static_cast<std::uint32_t>(random.Next());
      const std::uint32_t r2 = static_cast<std::uint32_t>(random.Next());
      entry = ((r1 % 16384) << 10) | (r2 % 16384);
    }
    return t;
  }();
  return table;
}

int PrepareShadowFrame(int width, int height) {
  if (!ShadowsOn || !SubPixelMode) return 0;
  const int shift = ShadowOptions.sizeExponent - 9;
  const int larger = std::max(width, height);
  const int m = shift >= 0 ? larger << shift : larger >> -shift;
  const int n = m < 768 ? 9 : m < 1536 ? 10 : 11;
  ShadowFrameState = {n, (1 << n) - 1, n - 6, 2 * n - 12, static_cast<int>(ShadowOptions.biasDistance * 4.0)};
  ShadowJitterTable();
  return 0;
}

ShadowBuffer* NewFrameShadowBuffer(int faces) {
  FrameBuffers.push_back(std::make_unique<ShadowBuffer>(faces, 1 << ShadowFrameState.tileBits));
  return FrameBuffers.back().get();
}

void ReleaseShadowBuffers() {
  FrameBuffers.clear();
  Projections.clear();
}

int BuildLightShadowBuffer(LightEntry& light, int second, bool* needSecond) {
  if (!SubPixelMode || !ShadowsOn) return kShadowBuilt;
  const int n = ShadowFrameState.exponent;
  const bool distant = light.kind == kLightDistant;
  const bool point = light.kind == kLightBulb;
  LightFrame frame;
  if (!distant)
    for (int i = 0; i < 3; ++i) frame.offset[i] = -light.position[i];
  double t = 1.0;
  if (!point) {
    AimFrame(light.direction, frame);
    const double o[3] = {frame.offset[0], frame.offset[1], frame.offset[2]};
    for (int i = 0; i < 3; ++i)
      frame.offset[i] = frame.rotation[i][0] * o[0] + frame.rotation[i][1] * o[1] + frame.rotation[i][2] * o[2];
    if (light.kind == kLightSpot) {
      const double c = light.outerCosine;
      t = c > 0 ? std::sqrt(1 - c * c) / c : 1.0;
    }
  }
  const int faces = point ? 6 : 1;
  const double e =
      ((static_cast<double>(1 << n) - 1) * 0.5 - (std::ldexp(1.0, ShadowOptions.spreadExponent + n - 3) / 256 + 1)) / t;
  const double k = (static_cast<double>(1 << n) - 1) * 0.5 / e;
  ShadowBuffer nearest(faces, 1 << ShadowFrameState.tileBits);
  ShadowBuffer* kept = NewFrameShadowBuffer(faces);
  (second ? light.secondShadowBuffer : light.shadowBuffer) = kept;
  Projections.emplace_back(kept, ShadowProjection{e});

  std::vector<Caster> casters;
  if (!CountShadowCasters(casters)) return kShadowFailed;
  const ShadowExtent extent = MeasureShadowScene(casters, frame, distant);
  double depthScale;
  if (distant) {
    const double span = casters.empty() ? 0.0 : extent.farthest - extent.nearest;
    const double largest = std::max({extent.x, extent.y, span});
    depthScale = largest == 0 ? 1.0 : 1 / (1.3 * largest);
    for (int j = 0; j < 3; ++j) {
      frame.rotation[0][j] /= extent.x + 1;
      frame.rotation[1][j] /= extent.y + 1;
    }
    frame.offset[0] /= extent.x + 1;
    frame.offset[1] /= extent.y + 1;
    frame.offset[2] += 1 - (casters.empty() ? 0.0 : extent.nearest);
  } else {
    const double largest = std::max({extent.x, extent.y, extent.z});
    depthScale = largest == 0 ? 1.0 : 1 / (1.3 * largest);
  }
  StoreFrame(frame, light);
  light.shadowDepthScale = depthScale;

  // An attenuated light reaches no farther than its range (with a margin).
  const bool farClip = light.attenuated && !distant && light.range > 0;
  const double far = light.range * 1.1;

  const ShadowTarget target{nearest, *kept, frame, faces, distant, e, k, depthScale, farClip, far};
  const int result = RenderShadowScene(casters, target, second, needSecond);
  if (result == kShadowNoMemory) return kShadowNoMemory;

  const int tiles = kept->TilesPerSide();
  for (int face = 0; face < faces; ++face)
    for (int ty = 0; ty < tiles; ++ty)
      for (int tx = 0; tx < tiles; ++tx) {
        ShadowTile* tile = kept->MutableTile(face, tx, ty);
        if (!tile) continue;
        const ShadowTile* near = nearest.Tile(face, tx, ty);
        bool empty = true;
        for (std::size_t s = 0; s < tile->size(); ++s) {
          if ((*tile)[s] == kShadowEmpty) continue;
          (*tile)[s] = static_cast<std::uint16_t>(((*tile)[s] + (near ? (*near)[s] : kShadowEmpty)) >> 1);
          empty = false;
        }
        if (empty) kept->DropTile(face, tx, ty);
      }
  return result == kShadowBuilt ? kShadowBuilt : kShadowFailed;
}

int PointLightFace(const float direction[3], float* u, float* v, float* depth) {
  const float ax = std::fabs(direction[0]), ay = std::fabs(direction[1]), az = std::fabs(direction[2]);
  int face;
  float dominant;
  if (az >= ax && az >= ay) {
    face = direction[2] < 0 ? 1 : 0;
    dominant = az;
    *u = direction[0] / az;
    *v = direction[1] / az;
  } else if (ay >= ax && ay > az) {
    face = direction[1] < 0 ? 3 : 2;
    dominant = ay;
    *u = direction[0] / ay;
    *v = direction[2] / ay;
  } else {
    face = direction[0] < 0 ? 5 : 4;
    dominant = ax;
    *u = direction[2] / ax;
    *v = direction[1] / ax;
  }
  if (!(dominant > 1e-30f)) return -1;
  *depth = dominant;
  return face;
}

int LookUpShadow(const LightEntry& light, const float point[3], int second) {
  const auto* buffer = static_cast<const ShadowBuffer*>(second ? light.secondShadowBuffer : light.shadowBuffer);
  if (!buffer) return 255;
  double u, v, depth;
  int face = 0;
  if (light.kind == kLightBulb) {
    const float d[3] = {point[0] - light.position[0], point[1] - light.position[1], point[2] - light.position[2]};
    float fu, fv, dominant;
    face = PointLightFace(d, &fu, &fv, &dominant);
    if (face < 0) return 255;
    u = fu, v = fv;
    depth = light.shadowDepthScale * dominant;
  } else {
    const LightSpacePoint q = ApplyStored(light, point);
    if (light.kind == kLightSpot) {
      if (!(q.z > 1e-30 && q.z * q.z * light.outerTangentSquared >= q.x * q.x + q.y * q.y)) return 255;
      u = q.x / q.z, v = q.y / q.z;
    } else {
      u = q.x, v = q.y;
    }
    depth = q.z * light.shadowDepthScale;
  }
  const int n = ShadowFrameState.exponent;
  const int s = ShadowOptions.spreadExponent;
  const int sv = ShadowOptions.sampleExponent;
  const double e = ProjectionScaleOf(buffer);
  const double half = static_cast<double>(1 << (n - 1));
  const int centreU = static_cast<int>((half + e * u) * 256);
  const int centreV = static_cast<int>((half + e * v) * 256);
  const int g = 1 << (n + s - 3);
  const int q = 1 << (n + s - sv - 1);
  const int limit = (1 << n) - 1;
  const auto& jitter = ShadowJitterTable();
  std::size_t rowJitter = static_cast<std::size_t>((ShadowJitterA * 220 + ShadowJitterB * 628) & 0x7FC) / 4;
  std::size_t columnJitter = 256 + static_cast<std::size_t>((ShadowJitterB * 172 + ShadowJitterA * 652) & 0x7FC) / 4;
  const int threshold = static_cast<int>(depth * 65535) - ShadowFrameState.depthBias;
  int lit = 0;
  for (int sampleV = centreV - g + q / 2; sampleV < centreV + g; sampleV += q)
    for (int sampleU = centreU - g + q / 2; sampleU < centreU + g; sampleU += q) {
      int x = (sampleU + static_cast<int>(jitter[columnJitter++ % jitter.size()] & static_cast<std::uint32_t>(q - 1))) >> 8;
      int y = (sampleV + static_cast<int>(jitter[rowJitter++ % jitter.size()] & static_cast<std::uint32_t>(q - 1))) >> 8;
      if (x < 0 || x > limit) x = limit;
      if (y < 0 || y > limit) y = limit;
      const ShadowTile* tile = buffer->Tile(face, x / kShadowTileSide, y / kShadowTileSide);
      if (!tile || (*tile)[(y % kShadowTileSide) * kShadowTileSide + x % kShadowTileSide] >= threshold) ++lit;
    }
  int result = lit * 255 >> (2 * (sv - 1));
  if (light.secondShadowBuffer && !second && result != 255) result = result - LookUpShadow(light, point, 1) + 255;
  return result;
}
