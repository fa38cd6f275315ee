#include "pov_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/model_records.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "render/smooth_pass.h"
#include "scene/light_records.h"

namespace {

// Objects lit by nothing show their own colour.
constexpr std::uint32_t kObjectUnlit = 0x20000000;

struct Triple {
  double x = 0;
  double y = 0;
  double z = 0;
};

std::ostream& operator<<(std::ostream& out, const Triple& t) { return out << '<' << t.x << ", " << t.y << ", " << t.z << '>'; }

Triple ToCamera(const Matrix4& m, const Vector3& v) {
  Vector3 out{};
  m.TransformPoint(out, v);
  return {out.x, out.y, out.z};
}

Triple Cross(const Triple& a, const Triple& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Triple Minus(const Triple& a, const Triple& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Triple Unit(const Triple& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Triple{v.x / length, v.y / length, v.z / length} : Triple{0, 0, 1};
}

Matrix4 ObjectToCamera(std::int16_t handle) {
  Matrix4 ancestors{}, world{}, out{};
  ComputeObjectWorldMatrix(handle, 0, &ancestors);
  GetObjectRecord(handle)->transform.MultiplyInto(world, ancestors);
  world.MultiplyInto(out, RenderCameraMatrix);
  return out;
}

// Whether the model carries an environment map that is not glass, or a mirror.
bool Reflects(std::int16_t model) {
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return false;
  for (int k = 0; k < record.linkCount; ++k) {
    std::uint16_t number = 0;
    if (GetModelLinkIndex(model, k, &number) != 0) continue;
    const LinkRecord* link = GetLinkRecord(number);
    const std::uint32_t kind = link ? (link->flags >> 8) & 3 : 0;
    if (kind == 2 || ((kind == 1 || kind == 3) && !(link->flags & 0x80000000u))) return true;
  }
  return false;
}

// One mesh object: its polygons fanned into triangles, the vertex normals
// the mean of the unit normals of the triangles that meet there.
void WriteMesh(std::ofstream& out, std::int16_t handle, const ObjectRecord& object) {
  ModelRecord model{};
  if (GetModelRecordCopy(object.dataIndex, &model) != 0 || model.polygonCount == 0) return;
  const Matrix4 toCamera = ObjectToCamera(handle);
  std::vector<Triple> vertices(model.vertexCount);
  for (std::uint32_t i = 0; i < model.vertexCount; ++i) {
    Vector3 v{};
    GetModelVertexCopy(object.dataIndex, static_cast<std::int32_t>(i), &v);
    vertices[i] = ToCamera(toCamera, v);
  }
  std::vector<std::array<std::uint32_t, 3>> triangles;
  std::int32_t edge = 0;
  for (std::int32_t p = 0; p < model.polygonCount; ++p) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(object.dataIndex, p, &polygon) != 0) break;
    std::vector<std::uint32_t> corners;
    for (int k = 0; k < polygon.sideCount; ++k) {
      ModelEdge e{};
      if (GetModelEdgeCopy(object.dataIndex, edge + k, &e) == 0) corners.push_back(e.vertex);
    }
    edge += polygon.sideCount;
    for (std::size_t k = 2; k < corners.size(); ++k) triangles.push_back({corners[0], corners[k - 1], corners[k]});
  }
  std::vector<Triple> normals(vertices.size());
  for (const auto& t : triangles) {
    const Triple n = Unit(Cross(Minus(vertices[t[1]], vertices[t[0]]), Minus(vertices[t[2]], vertices[t[0]])));
    for (const std::uint32_t v : t) normals[v] = {normals[v].x + n.x, normals[v].y + n.y, normals[v].z + n.z};
  }
  out << "mesh2 {\n  vertex_vectors { " << vertices.size();
  for (const Triple& v : vertices) out << ",\n    " << v;
  out << " }\n  normal_vectors { " << normals.size();
  for (const Triple& n : normals) out << ",\n    " << Unit(n);
  out << " }\n  face_indices { " << triangles.size();
  for (const auto& t : triangles) out << ",\n    <" << t[0] << ", " << t[1] << ", " << t[2] << '>';
  out << " }\n";
  const auto c = [&](int i) { return object.color[i] / 255.0; };
  out << "  texture {\n    pigment { rgbt <" << c(0) << ", " << c(1) << ", " << c(2) << ", " << c(3) << "> }\n";
  if (object.flags & kObjectUnlit)
    out << "    finish { emission 1 ambient 0 diffuse 0 }\n";
  else
    out << "    finish { ambient 1 diffuse 1 specular " << object.surfaceLevel << " roughness "
        << 1 / std::max(1.0, 10.0 * object.surfaceSpread) << (Reflects(object.dataIndex) ? " reflection 1" : "")
        << " }\n";
  out << "  }\n";
  // Glass: a refracting map on the model gives the object its index.
  double refraction = 0;
  if (FindRefractingLayer(object.dataIndex, &refraction) && refraction > 0)
    out << "  interior { ior " << refraction << " }\n";
  out << "}\n";
}

void WriteLight(std::ofstream& out, const ObjectRecord& object) {
  LightRecord light{};
  if (object.dataIndex < 0 || GetLightRecordCopy(static_cast<std::uint16_t>(object.dataIndex), &light) != 0) return;
  const Triple position = ToCamera(RenderCameraMatrix, light.worldPosition);
  const Triple target = ToCamera(RenderCameraMatrix, light.worldTarget);
  const auto c = [&](int i) { return object.color[i] / 255.0; };
  out << "light_source {\n  " << position << "\n  color rgb <" << c(0) << ", " << c(1) << ", " << c(2) << ">\n";
  if (light.kind == kLightDistant) out << "  parallel\n  point_at " << target << '\n';
  if (light.kind == kLightSpot) {
    const double degrees = light.coneAngle * 57.29577951308232;
    out << "  spotlight\n  point_at " << target << "\n  radius " << degrees * light.hotSpotRatio << "\n  falloff "
        << degrees << '\n';
  }
  if (!(light.flags & kLightCastsShadows)) out << "  shadowless\n";
  out << "}\n";
}

}  // namespace

bool WritePovScene(const std::string& path, const PovView& view) {
  std::ofstream out(path);
  out.precision(9);
  const ObjectRecord* ambient = GetObjectRecord(0);
  const double level[3] = {ambient && (ambient->flags & kObjectDrawn) ? ambient->color[0] / 255.0 : 0.0,
                           ambient && (ambient->flags & kObjectDrawn) ? ambient->color[1] / 255.0 : 0.0,
                           ambient && (ambient->flags & kObjectDrawn) ? ambient->color[2] / 255.0 : 0.0};
  out << "#version 3.7;\nglobal_settings { assumed_gamma 1.0 ambient_light rgb <" << level[0] << ", " << level[1]
      << ", " << level[2] << "> }\n";
  out << "background { color rgb <" << view.background[0] << ", " << view.background[1] << ", "
      << view.background[2] << "> }\n";
  if (!view.environment.empty())
    out << "sky_sphere { pigment { image_map { ppm \"" << view.environment << "\" map_type 1 interpolate 2 } } }\n";
  out << "camera {\n  " << (view.perspective ? "perspective" : "orthographic") << "\n  location <0, 0, 0>\n"
      << "  direction <0, 0, " << (view.perspective ? view.distance : 1.0) << ">\n  right <" << 2 * view.halfWidth
      << ", 0, 0>\n  up <0, " << 2 * view.halfHeight << ", 0>\n}\n";
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    const ObjectRecord* object = GetObjectRecordRaw(handle);
    if (!object || !ObjectInUse(*object) || !(object->flags & kObjectDrawn)) continue;
    if (ObjectKind(*object) == kKindMesh) WriteMesh(out, handle, *object);
    if (ObjectKind(*object) == kKindLight) WriteLight(out, *object);
  }
  return static_cast<bool>(out);
}
