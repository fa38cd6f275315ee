#include "pov_scene.h"

#include <algorithm>
#include <array>
#include <bit>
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
#include "scene/light_records.h"

namespace {

// Objects lit by nothing show their own colour.
constexpr std::uint32_t kObjectUnlit = 0x20000000;
// A polygon none of whose edges is smooth: the renderer shades it flat.
constexpr std::uint32_t kPolygonFaceted = 0x20;
constexpr std::uint32_t kPolygonContour = 0x2;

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

// What the model's maps make of its surface: a mirror (an environment map
// that is not glass, or a flat mirror) or glass of a refraction index (the
// first refracting environment map), read from the link records, which
// stay while the frame's compiled tables come and go.
struct MapFinish {
  bool mirror = false;
  double refraction = 0;
};

MapFinish FinishOfMaps(std::int16_t model) {
  MapFinish finish;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return finish;
  for (int k = 0; k < record.linkCount; ++k) {
    std::uint16_t number = 0;
    if (GetModelLinkIndex(model, k, &number) != 0) continue;
    const LinkRecord* link = GetLinkRecord(number);
    if (!link) continue;
    const std::uint32_t kind = (link->flags >> 8) & 3;
    const bool refracting = (kind == 1 || kind == 3) && (link->flags & 0x80000000u);
    if (kind == 2 || ((kind == 1 || kind == 3) && !refracting)) finish.mirror = true;
    if (refracting && finish.refraction == 0) finish.refraction = std::bit_cast<float>(link->tail);
  }
  return finish;
}

// Whether every corner of a polygon turns the same way about its normal
// (straight corners turn neither way).
bool IsConvex(const std::vector<std::uint32_t>& corners, const std::vector<Triple>& vertices, const Triple& normal) {
  const std::size_t n = corners.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Triple& a = vertices[corners[k]];
    const Triple& b = vertices[corners[(k + 1) % n]];
    const Triple& c = vertices[corners[(k + 2) % n]];
    const Triple u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - b.x, c.y - b.y, c.z - b.z};
    const double turn = (u.y * v.z - u.z * v.y) * normal.x + (u.z * v.x - u.x * v.z) * normal.y +
                        (u.x * v.y - u.y * v.x) * normal.z;
    const double scale = std::sqrt((u.x * u.x + u.y * u.y + u.z * u.z) * (v.x * v.x + v.y * v.y + v.z * v.z));
    if (turn < -1e-9 * scale) return false;
  }
  return true;
}

// One mesh object: its polygons fanned into triangles. As the renderer
// shades them, a faceted polygon's corners take its plane normal, the others
// at a vertex the mean of the unit normals of the polygons that meet there.
void WriteMesh(std::ofstream& out, std::int16_t handle, const ObjectRecord& object, double diffuse) {
  ModelRecord model{};
  if (GetModelRecordCopy(object.dataIndex, &model) != 0 || model.polygonCount == 0) return;
  const Matrix4 toCamera = ObjectToCamera(handle);
  std::vector<Triple> vertices(model.vertexCount);
  for (std::uint32_t i = 0; i < model.vertexCount; ++i) {
    Vector3 v{};
    GetModelVertexCopy(object.dataIndex, static_cast<std::int32_t>(i), &v);
    vertices[i] = ToCamera(toCamera, v);
  }
  struct Face {
    std::vector<std::uint32_t> corners;
    Triple normal;
    bool faceted = false;
    bool contour = false;  // a hole of the polygon before it
  };
  std::vector<Face> faces;
  std::vector<Triple> normals(vertices.size());
  std::int32_t edge = 0;
  for (std::int32_t p = 0; p < model.polygonCount; ++p) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(object.dataIndex, p, &polygon) != 0) break;
    Face face;
    for (int k = 0; k < polygon.sideCount; ++k) {
      ModelEdge e{};
      if (GetModelEdgeCopy(object.dataIndex, edge + k, &e) == 0 && e.vertex < vertices.size())
        face.corners.push_back(e.vertex);
    }
    edge += polygon.sideCount;
    if (face.corners.size() < 3) continue;
    // Newell's normal, for polygons that are not quite plane.
    Triple sum;
    for (std::size_t k = 0; k < face.corners.size(); ++k) {
      const Triple& a = vertices[face.corners[k]];
      const Triple& b = vertices[face.corners[(k + 1) % face.corners.size()]];
      sum = {sum.x + (a.y - b.y) * (a.z + b.z), sum.y + (a.z - b.z) * (a.x + b.x), sum.z + (a.x - b.x) * (a.y + b.y)};
    }
    face.normal = Unit(sum);
    face.faceted = (polygon.flags & kPolygonFaceted) != 0;
    face.contour = (polygon.flags & kPolygonContour) != 0;
    for (const std::uint32_t v : face.corners)
      normals[v] = {normals[v].x + face.normal.x, normals[v].y + face.normal.y, normals[v].z + face.normal.z};
    faces.push_back(std::move(face));
  }
  // A plane polygon with holes, or one that is not convex (a letter's cap,
  // which a fan of triangles would spill over), goes to POV-Ray as a
  // polygon object, whose rings fill by the even-odd rule; the rest as
  // triangles of one mesh.
  std::vector<bool> holed(faces.size(), false);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (faces[i].contour) continue;
    const bool withHoles = i + 1 < faces.size() && faces[i + 1].contour;
    if (!withHoles && IsConvex(faces[i].corners, vertices, faces[i].normal)) continue;
    for (std::size_t k = i; k < faces.size() && (k == i || faces[k].contour); ++k) holed[k] = true;
  }
  const bool anyHoled = std::find(holed.begin(), holed.end(), true) != holed.end();
  // The vertices' own normals first, then one for each faceted polygon.
  std::vector<std::array<std::uint32_t, 3>> triangles, corners;
  for (Triple& n : normals) n = Unit(n);
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const Face& face = faces[f];
    if (holed[f]) continue;
    const auto own = static_cast<std::uint32_t>(normals.size());
    if (face.faceted) normals.push_back(face.normal);
    const auto normal = [&](std::uint32_t v) { return face.faceted ? own : v; };
    for (std::size_t k = 2; k < face.corners.size(); ++k) {
      const std::uint32_t a = face.corners[0], b = face.corners[k - 1], c = face.corners[k];
      triangles.push_back({a, b, c});
      corners.push_back({normal(a), normal(b), normal(c)});
    }
  }
  if (anyHoled) out << "union {\n";
  if (!anyHoled || !triangles.empty()) {
    out << "mesh2 {\n  vertex_vectors { " << vertices.size();
    for (const Triple& v : vertices) out << ",\n    " << v;
    out << " }\n  normal_vectors { " << normals.size();
    for (const Triple& n : normals) out << ",\n    " << n;
    out << " }\n  face_indices { " << triangles.size();
    for (const auto& t : triangles) out << ",\n    <" << t[0] << ", " << t[1] << ", " << t[2] << '>';
    out << " }\n  normal_indices { " << corners.size();
    for (const auto& t : corners) out << ",\n    <" << t[0] << ", " << t[1] << ", " << t[2] << '>';
    out << " }\n";
    if (anyHoled) out << "}\n";
  }
  for (std::size_t f = 0; f < faces.size(); ++f) {
    if (!holed[f] || faces[f].contour) continue;
    std::size_t points = 0, end = f + 1;
    for (; end < faces.size() && faces[end].contour; ++end) {}
    for (std::size_t k = f; k < end; ++k) points += faces[k].corners.size() + 1;
    // In the polygon's own plane, which POV-Ray would take from its first
    // three points (close together on a curve), then moved onto it.
    const Triple n = faces[f].normal;
    const Triple a = std::fabs(n.x) < 0.9 ? Triple{1, 0, 0} : Triple{0, 1, 0};
    const Triple u = Unit({a.y * n.z - a.z * n.y, a.z * n.x - a.x * n.z, a.x * n.y - a.y * n.x});
    const Triple v{n.y * u.z - n.z * u.y, n.z * u.x - n.x * u.z, n.x * u.y - n.y * u.x};
    const auto dot = [](const Triple& p, const Triple& q) { return p.x * q.x + p.y * q.y + p.z * q.z; };
    const double offset = dot(n, vertices[faces[f].corners[0]]);
    out << "polygon { " << points;
    for (std::size_t k = f; k < end; ++k) {
      for (const std::uint32_t c : faces[k].corners) out << ",\n  <" << dot(vertices[c], u) << ", " << dot(vertices[c], v) << '>';
      const Triple& first = vertices[faces[k].corners[0]];
      out << ",\n  <" << dot(first, u) << ", " << dot(first, v) << '>';
    }
    out << "\n  matrix <" << u.x << ", " << u.y << ", " << u.z << ", " << v.x << ", " << v.y << ", " << v.z << ", " << n.x
        << ", " << n.y << ", " << n.z << ", " << n.x * offset << ", " << n.y * offset << ", " << n.z * offset << "> }\n";
  }
  // POV-Ray tells a ray inside glass from one outside only in a mesh with an
  // inside vector.
  const MapFinish maps = FinishOfMaps(object.dataIndex);
  if (maps.refraction > 0 && !anyHoled) out << "  inside_vector <0, 0, 1>\n";
  const auto c = [&](int i) { return object.color[i] / 255.0; };
  // Glass lets through t x (1 - colour x (1 - t)) of what lies behind each
  // of its surfaces (t its transparency) and shows its own lit colour
  // weighed by 1 - t; POV-Ray's transmitted share is the transmit value and
  // its own colour weighs by 1 - transmit, so glass gets both converted.
  double transmit = c(3);
  double pigment[3] = {c(0), c(1), c(2)};
  if (maps.refraction > 0) {
    const double t = c(3), mean = (c(0) + c(1) + c(2)) / 3;
    transmit = t * (1 - mean * (1 - t));
    for (double& p : pigment) p = transmit < 1 ? p * (1 - t) / (1 - transmit) : 0;
  }
  out << "  texture {\n    pigment { rgbt <" << pigment[0] << ", " << pigment[1] << ", " << pigment[2] << ", " << transmit
      << "> }\n";
  if (object.flags & kObjectUnlit)
    out << "    finish { emission 1 ambient 0 diffuse 0" << (maps.mirror ? " reflection 1" : "") << " }\n";
  else
    out << "    finish { ambient 1 diffuse " << diffuse << " specular " << object.surfaceLevel << " roughness "
        << 1 / std::max(1.0, 10.0 * object.surfaceSpread) << (maps.mirror ? " reflection 1" : "")
        << " }\n";
  out << "  }\n";
  // Glass: a refracting map on the model gives the closed mesh its index.
  if (maps.refraction > 0) out << "  interior { ior " << maps.refraction << " }\n";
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
  // The renderer pulls a lit colour from what the ambient light gave toward
  // the full colour, so a light adds its share of what is left: POV-Ray's
  // diffuse, added to the ambient, is weighed by that remainder.
  const double diffuse = 1 - (level[0] + level[1] + level[2]) / 3;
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
    if (ObjectKind(*object) == kKindMesh) WriteMesh(out, handle, *object, diffuse);
    if (ObjectKind(*object) == kKindLight) WriteLight(out, *object);
  }
  return static_cast<bool>(out);
}

PovView ActiveCameraPovView(int width, int height) {
  SetViewport(0, 0, width - 1, height - 1);
  ComputeActiveCameraMatrix();
  PovView view;
  view.halfWidth = ViewXMax;
  view.halfHeight = ViewYMax;
  view.perspective = true;
  view.distance = CameraDistance;
  return view;
}
