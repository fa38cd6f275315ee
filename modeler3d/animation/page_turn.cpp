#include "animation/page_turn.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "animation/anim_scene.h"
#include "animation/face_cut.h"
#include "animation/scratch_edit.h"
#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/matrix4.h"
#include "geometry/model_store.h"
#include "geometry/object_matrices.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/scratch_model.h"
#include "geometry/vector_records.h"
#include "scene/current_object.h"

namespace {

constexpr int kModelVectorCount = 116;
constexpr std::uint32_t kPolygonFlag203 = 0x20;

struct Strip {
  std::int32_t first;
  std::int32_t last;
};

std::int32_t ModelCount(int code) {
  std::int32_t n = 0;
  GetModelAttr(kScratchIndex, code, &n);
  return n;
}

// Applies f to every scratch vertex; false on an access failure.
template <typename F>
bool EachVertex(F f) {
  const std::int32_t count = ModelCount(106);
  for (std::int32_t i = 0; i < count; ++i) {
    ModelVertex v;
    if (GetModelVertexCopy(kScratchIndex, i, &v) != 0) return false;
    f(v);
    if (SetModelVertex(kScratchIndex, i, &v) != 0) return false;
  }
  return true;
}

bool Transform(const float* m) {
  return EachVertex([m](ModelVertex& v) { Mat4TransformPoint(m, &v); });
}

bool Rotation(int axis, double degrees) {
  Matrix4 m;
  m.SetIdentity();
  if (axis == 0) {
    RotateMatrixX(m.m, degrees);
  } else {
    RotateMatrixZ(m.m, degrees);
  }
  return Transform(m.m);
}

bool Move(const Vector3& by) {
  return EachVertex([by](ModelVertex& v) {
    v.x += by.x;
    v.y += by.y;
    v.z += by.z;
  });
}

class PageTurn {
 public:
  PageTurn(std::int16_t handle, PageEffectParameters* parameters, double t, std::int32_t steps)
      : handle_(handle), p_(parameters), t_(t), steps_(steps) {}
  int Run();

 private:
  bool FacePage(std::int16_t model);
  bool CopyPage(std::int16_t model);
  bool Orient(std::int16_t model);
  bool CutPageStrips(float x);
  bool Turn(double angle, float x) { return RotateMarkedVertices(kScratchIndex, static_cast<float>(angle), marks_, x) != 0; }
  bool Aborted() { return AnimSceneOps().PollAbort() != 0; }
  bool Curl(float x0, double d, double rpi, float dtheta);
  bool Roll(float x0, double d);
  bool PutBack();
  int Finish(std::int16_t model);
  int Fail();
  void RestoreCamera();

  std::int16_t handle_;
  PageEffectParameters* p_;
  double t_;
  std::int32_t steps_;
  Matrix4 cameraTransform_{};
  Vector3 cameraTarget_{}, cameraPosition_{};
  Matrix4 edit_{}, editInverse_{};
  float depth0_ = 0.0f;
  Vector3 centre_{};
  float rot_ = 0.0f;
  bool facing_ = true;
  std::vector<bool> marks_;
  std::vector<Strip> strips_;
  bool aborted_ = false;
};

void PageTurn::RestoreCamera() {
  SetCameraTransform(&cameraTransform_);
  SetCameraLookAt(cameraTarget_, cameraPosition_);
  UpdateCurrentObjectViewMatrix();
}

int PageTurn::Fail() {
  EndScratchModel();
  RestoreCamera();
  return 0;
}

// The edit frame: the view frame turned by the least rotation that makes
// polygon 0 face the camera, so the page lies in a plane of constant z.
bool PageTurn::FacePage(std::int16_t model) {
  Vector3 n{}, origin{0.0f, 0.0f, 0.0f};
  if (GetPolygonNormal(model, 0, &n) == 0) return false;
  Mat4TransformPoint(ViewMatrix.m, &n);
  Mat4TransformPoint(ViewMatrix.m, &origin);
  double v[3] = {n.x - origin.x, n.y - origin.y, n.z - origin.z};
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length == 0.0) return false;
  for (double& c : v) c /= length;
  const double towards = v[2] >= 0.0 ? 1.0 : -1.0;
  // Rodrigues' rotation of v onto (0, 0, towards): axis v x t, cosine v . t.
  double axis[3] = {v[1] * towards, -v[0] * towards, 0.0};
  const double sine = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1]);
  const double cosine = v[2] * towards;
  double r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  if (sine > 1e-12) {
    for (double& c : axis) c /= sine;
    const double k[3][3] = {{0, -axis[2], axis[1]}, {axis[2], 0, -axis[0]}, {-axis[1], axis[0], 0}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        double kk = 0.0;
        for (int m = 0; m < 3; ++m) kk += k[i][m] * k[m][j];
        r[i][j] += sine * k[i][j] + (1.0 - cosine) * kk;
      }
  }
  edit_ = ViewMatrix;
  for (int i = 0; i < 3; ++i)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int m = 0; m < 3; ++m) sum += r[i][m] * ViewMatrix.m[4 * m + c];
      edit_.m[4 * i + c] = static_cast<float>(sum);
    }
  Matrix4 copy = edit_;
  return Mat4Invert(copy.m, editInverse_.m) == 0;
}

bool PageTurn::CopyPage(std::int16_t model) {
  const ModelRecord* source = GetModelRecord(model);
  if (source == nullptr || source->polygonCount == 0) return false;
  const std::int32_t links = source->linkCount;
  std::int32_t corner = 0;
  for (std::int32_t i = 0; i < source->polygonCount; ++i) {
    ModelPolygon polygon;
    if (GetModelPolygonCopy(model, i, &polygon) != 0) return false;
    if (i > 0 && (polygon.flags & kPolygonHole) == 0) return false;
    std::int32_t q = 0;
    if (AppendScratchPolygon(&q) == 0) return false;
    ModelPolygon copy = polygon;
    copy.sideCount = 0;
    if (SetModelPolygon(kScratchIndex, q, &copy) != 0) return false;
    for (std::int32_t c = 0; c < polygon.sideCount; ++c, ++corner) {
      ModelEdge edge;
      ModelVertex v;
      if (GetModelEdgeCopy(model, corner, &edge) != 0 || GetModelVertexCopy(model, edge.vertex, &v) != 0) return false;
      Mat4TransformPoint(edit_.m, &v);
      if (i == 0 && c == 0) depth0_ = v.z;
      std::int32_t vertex = 0, at = 0;
      if (AppendScratchVertex(&vertex, v.x, v.y, 0.0f) == 0 ||
          AppendPolygonCorner(q, &at, static_cast<std::uint16_t>(vertex)) == 0)
        return false;
      ModelEdge stored = edge;
      stored.vertex = static_cast<std::uint16_t>(vertex);
      if ((polygon.flags & kPolygonCornerVectors) != 0 && links > 0) {
        const std::int32_t base = ModelCount(kModelVectorCount);
        for (std::int32_t k = 0; k < links; ++k) {
          ModelNormal n;
          if (GetModelNormalCopy(model, edge.vectorIndex + k, &n) != 0 || SetModelNormal(kScratchIndex, base + k, &n) != 0)
            return false;
        }
        const std::int32_t grown = base + links;
        if (SetModelAttr(kScratchIndex, kModelVectorCount, &grown) != 0) return false;
        stored.vectorIndex = base;
      }
      if (SetModelEdge(kScratchIndex, at, &stored) != 0) return false;
    }
  }
  for (std::int32_t i = 0; i < links; ++i) {
    std::uint16_t entry = 0;
    if (GetModelLinkIndex(model, i, &entry) != 0 || SetModelLinkIndex(kScratchIndex, i, &entry) != 0) return false;
  }
  strips_ = {{0, ModelCount(104) - 1}};
  return true;
}

bool PageTurn::Orient(std::int16_t model) {
  Vector3 n{}, origin{0.0f, 0.0f, 0.0f};
  if (GetPolygonNormal(model, 0, &n) == 0) return false;
  Mat4TransformPoint(edit_.m, &n);
  Mat4TransformPoint(edit_.m, &origin);
  const float nz = n.z - origin.z;
  facing_ = (nz > 0.0f && p_->aSide == 1) || (nz < 0.0f && p_->aSide == -1);
  if (!facing_ && !Rotation(0, 180.0)) return false;
  const double angle0 = t_ * p_->endAngle + p_->beginAngle;
  if (GetPolygonBoxCenter(kScratchIndex, 0, &centre_) == 0) return false;
  if (!Move({-centre_.x, -centre_.y, -centre_.z})) return false;
  ModelVertex first;
  if (GetModelVertexCopy(kScratchIndex, 0, &first) != 0) return false;
  float d[3] = {first.x, first.y, first.z};
  NormalizeVector3(d);
  const double x = d[0] < -1.0f ? -1.0 : d[0] > 1.0f ? 1.0 : d[0];
  double phi = std::acos(x);
  if (std::signbit(d[1]) && d[1] != 0.0f) phi = -phi;
  rot_ = static_cast<float>((phi + angle0) * 57.29577950560105);
  return Rotation(2, -rot_);
}

bool PageTurn::CutPageStrips(float x) {
  std::vector<Strip> kept;
  std::int32_t w = 0;
  for (const Strip& strip : strips_) {
    const std::int32_t p = strip.first + w, e = strip.last + w;
    std::int16_t a = 0, b = 0, c = 0, d = 0;
    if (CutFaceGroup(kScratchIndex, static_cast<std::int16_t>(p), static_cast<std::int16_t>(e), x, &a, &b, &c, &d) == 0)
      return false;
    const std::int32_t lefts = a == kEmptyPolygonRange ? 0 : b - a + 1;
    const std::int32_t rights = c == kEmptyPolygonRange ? 0 : d - c + 1;
    w += lefts + rights - (e - p + 1);
    if (lefts > 0) kept.push_back({a, b});
    for (std::int32_t q = c; rights > 0 && q <= d; ++q) {
      std::int32_t from = 0, count = 0;
      if (!PolygonCorners(kScratchIndex, q, &from, &count)) return false;
      for (std::int32_t i = 0; i < count; ++i) {
        ModelEdge edge;
        if (GetModelEdgeCopy(kScratchIndex, from + i, &edge) != 0) return false;
        if (edge.vertex >= marks_.size()) return false;
        marks_[edge.vertex] = true;
      }
    }
  }
  strips_ = kept;
  return true;
}

bool PageTurn::Curl(float x0, double d, double rpi, float dtheta) {
  const float half = dtheta * 0.5f;
  double x = x0 - (d - rpi);
  const double step = rpi / steps_;
  if (t_ != 1.0 && !CutPageStrips(static_cast<float>(x + step))) return false;
  if (!CutPageStrips(static_cast<float>(x)) || !Turn(half, static_cast<float>(x))) return false;
  for (std::int32_t k = 0; k < steps_; ++k) {
    if (Aborted()) {
      aborted_ = true;
      return false;
    }
    x -= step;
    if (!CutPageStrips(static_cast<float>(x)) || !Turn(dtheta, static_cast<float>(x))) return false;
  }
  return Turn(-half, static_cast<float>(x)) && CutPageStrips(static_cast<float>(x - step));
}

bool PageTurn::Roll(float x0, double d) {
  const float r0 = p_->beginRadius;
  const float r1 = r0 + (p_->endRadius - r0) * static_cast<float>(t_);
  const float q = r1 / r0 - 1.0f;
  const float avg = q * 0.5f + 1.0f;
  const float turns = static_cast<float>(d / ((r1 + r0) * 3.141592654));
  const double v = static_cast<double>(steps_) * turns * 2.0;
  if (!(v >= 0.0)) return true;
  const double capped = std::fmax(1.0, v);
  const std::int32_t m = capped >= 1.0e6 ? 1000000 : static_cast<std::int32_t>(capped);
  const double segment = m > 1 ? d / (m * avg) : d;
  const float dth = turns / static_cast<float>(m) * -6.2831855f;
  double x = x0;
  for (std::int32_t k = 0; k < m; ++k) {
    if (Aborted()) {
      aborted_ = true;
      return false;
    }
    const double s = m == 1 ? 1.0 : static_cast<double>(k) / (m - 1) * q + 1.0;
    x -= segment * s;
    if (!CutPageStrips(static_cast<float>(x)) || !Turn(dth, static_cast<float>(x))) return false;
  }
  return CutPageStrips(static_cast<float>(x - segment));
}

bool PageTurn::PutBack() {
  if (!Rotation(2, rot_) || !Move(centre_)) return false;
  if (!facing_ && !Rotation(0, -180.0)) return false;
  const float depth = depth0_;
  const Matrix4 inverse = editInverse_;
  return EachVertex([depth, &inverse](ModelVertex& v) {
    v.z += depth;
    Mat4TransformPoint(inverse.m, &v);
  });
}

int PageTurn::Finish(std::int16_t model) {
  if (UpdateScratchBounds() == 0) {
    RestoreCamera();
    return 0;
  }
  const std::int32_t one = 1;
  SetObjectAttr(handle_, 35, &one);
  std::int32_t shading = 0;
  if (GetObjectAttr(handle_, 15, &shading) == 0 && shading == 0) SetObjectAttr(handle_, 15, &one);
  for (std::int32_t i = 0; i < ModelCount(104); ++i) {
    ModelPolygon polygon;
    if (GetModelPolygonCopy(kScratchIndex, i, &polygon) != 0) return Fail();
    polygon.flags &= ~kPolygonFlag203;
    if (SetModelPolygon(kScratchIndex, i, &polygon) != 0) return Fail();
  }
  if (ReplaceModelGeometry(kScratchIndex, model) != 0) return Fail();
  RestoreCamera();
  const float zero[3] = {0.0f, 0.0f, 0.0f};
  SetObjectAttr(CurrentObjectHandle, 29, zero);
  EndScratchModel();
  return 1;
}

int PageTurn::Run() {
  if (Aborted()) return 1;
  GetCameraTransform(&cameraTransform_);
  GetCameraTarget(&cameraTarget_, &cameraPosition_);
  const ObjectRecord* object = GetObjectRecord(handle_);
  if (object == nullptr || ObjectKind(*object) != kKindMesh || object->dataIndex < 0) return 0;
  const std::int16_t model = object->dataIndex;
  if (OpenScratchCopy(model) == 0) return 0;
  ::SetCurrentObject(handle_);
  UpdateCurrentObjectViewMatrix();
  if (!FacePage(model)) return Fail();
  // One mark for every vertex the scratch model can hold.
  marks_.assign(ScratchVertexCapacity, false);
  if (!CopyPage(model) || !Orient(model)) return Fail();
  if (UpdateScratchBounds() == 0) {
    RestoreCamera();
    return 0;
  }
  std::fill(marks_.begin(), marks_.end(), false);
  Vector3 low{}, high{};
  GetModelAttr(kScratchIndex, 108, &low);
  GetModelAttr(kScratchIndex, 109, &high);
  const float r = p_->beginRadius + (p_->endRadius - p_->beginRadius) * static_cast<float>(t_);
  const double rpi = r * 3.141592654;
  const double d = (rpi - low.x + high.x) * t_;
  const float dtheta = (1.0f - 1.0f / static_cast<float>(steps_)) * 1.5707964f * 2.0f - 3.1415927f;
  if (p_->effectNumber != 0 && p_->effectNumber != 1) p_->effectNumber = 0;
  const bool ok = p_->effectNumber == 0 ? Curl(high.x, d, rpi, dtheta) : Roll(high.x, d);
  if (!ok) {
    if (aborted_) {
      EndScratchModel();
      RestoreCamera();
      return 1;
    }
    return Fail();
  }
  if (!PutBack()) return Fail();
  return Finish(model);
}

}  // namespace

extern "C" {

int UpdateScratchBounds() {
  const std::int32_t count = ModelCount(106);
  Vector3 low{}, high{};
  for (std::int32_t i = 0; i < count; ++i) {
    ModelVertex v;
    if (GetModelVertexCopy(kScratchIndex, i, &v) != 0) {
      EndScratchModel();
      return 0;
    }
    if (i == 0) {
      low = high = v;
      continue;
    }
    low = {std::fmin(low.x, v.x), std::fmin(low.y, v.y), std::fmin(low.z, v.z)};
    high = {std::fmax(high.x, v.x), std::fmax(high.y, v.y), std::fmax(high.z, v.z)};
  }
  if (SetModelAttr(kScratchIndex, 108, &low) != 0 || SetModelAttr(kScratchIndex, 109, &high) != 0) {
    EndScratchModel();
    return 0;
  }
  return 1;
}

int RotateMarkedVertices(std::int16_t model, float angle, const std::vector<bool>& marks, float x) {
  std::int32_t count = 0;
  GetModelAttr(model, 106, &count);
  const long double c = std::cos(static_cast<long double>(angle)), s = std::sin(static_cast<long double>(angle));
  for (std::int32_t i = 0; i < count && static_cast<std::size_t>(i) < marks.size(); ++i) {
    if (!marks[static_cast<std::size_t>(i)]) continue;
    ModelVertex v;
    if (GetModelVertexCopy(model, i, &v) != 0) {
      EndScratchModel();
      return 0;
    }
    const long double dx = static_cast<long double>(v.x) - x;
    v.x = static_cast<float>(x + c * dx - s * v.z);
    v.z = static_cast<float>(c * v.z + s * dx);
    if (SetModelVertex(model, i, &v) != 0) {
      EndScratchModel();
      return 0;
    }
  }
  return 1;
}

int ApplyPageTurn(std::int16_t handle, PageEffectParameters* parameters, double t, std::int32_t steps) {
  if (parameters == nullptr || steps < 1) return 0;
  PageTurn turn(handle, parameters, t, steps);
  return turn.Run();
}

}  // extern "C"
