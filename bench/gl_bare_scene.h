// What the bare OSMesa sides of the 3D benchmarks draw: each object's
// triangles as the tessellator hands them to a device, and the scene
// device's state for a paint of the whole frame set by hand.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "render/devices/gl_scene_device.h"
#include "render/devices/model_tessellation.h"

namespace gl_bare_scene {

// Both sides of a comparison draw with one driver, in the calling thread,
// without a display.
[[maybe_unused]] inline const bool kPinned = [] {
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  setenv("LP_NUM_THREADS", "0", 1);
  setenv("QND_DISPLAY", "headless", 1);
  return true;
}();

// One object's triangles as the tessellator hands them to a device.
struct Mesh {
  ObjectRecord* object = nullptr;
  std::vector<float> positions;
  std::vector<float> normals;
  // Runs of triangles of one winding: first vertex and front face.
  std::vector<std::pair<GLint, GLenum>> windings;
  bool culled = false;
};

// Draws nothing and needs no context: it keeps what the tessellator gives.
class TriangleRecorder final : public GLEmptyDevice {
 public:
  TriangleRecorder() { tessellator = CreateModelTessellator(); }
  ~TriangleRecorder() override {
    if (tessellator) gluDeleteTess(tessellator);
    tessellator = nullptr;
  }
  // Back faces are culled as the scene device's list does it.
  bool BeginModel(ObjectRecord* object) override {
    const std::uint32_t cull = renderFlags & (kRenderCullSolids | kRenderCullAll);
    const std::uint8_t kind = GetModelRecord(object->dataIndex)->byteValue;
    const bool solid = kind == 7 || kind == 8 || kind == 11 || kind == 12;
    meshes.push_back({object, {}, {}, {}, cull == kRenderCullAll || (cull != 0 && solid)});
    return true;
  }
  bool BeginPolygon(ObjectRecord* object, std::int32_t polygon) override {
    const ModelPolygon* p = GetModelPolygon(object->dataIndex, polygon);
    if (p->flags & kTessContour) return true;
    const bool reversed = ((object->flags & kObjectReversed) != 0) != ((p->flags & kTessReversed) != 0);
    const GLenum front = reversed ? GL_CW : GL_CCW;
    Mesh& mesh = meshes.back();
    if (mesh.windings.empty() || mesh.windings.back().second != front)
      mesh.windings.emplace_back(static_cast<GLint>(mesh.positions.size() / 3), front);
    return true;
  }
  void TessVertex(const Vector3* p, const Vector3* n, const std::uint32_t*) override {
    meshes.back().positions.insert(meshes.back().positions.end(), {p->x, p->y, p->z});
    meshes.back().normals.insert(meshes.back().normals.end(), {n->x, n->y, n->z});
  }

  std::vector<Mesh> meshes;
};

// The scene device's state for a paint of the whole frame, set by hand.
inline void BareState(GLSceneDevice& materials, int width, int height) {
  glViewport(0, 0, width, height);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_NORMALIZE);
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  double l, r, b, t;
  GetProjectionFactors(&l, &r, &b, &t);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(l * 0.25, r * 0.25, b * 0.25, t * 0.25, CameraDistance * 0.25, CameraDistance * 8.01);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, static_cast<float>(-CameraDistance));
  int light = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (!object || !ObjectInUse(*object) || !(object->flags & kObjectDrawn)) continue;
    if (ObjectKind(*object) != kKindLight && h != 0) continue;
    glEnable(static_cast<GLenum>(GL_LIGHT0 + light));
    glPushMatrix();
    materials.ApplyObjectTransform(object);
    materials.SetupGLLight(static_cast<GLenum>(GL_LIGHT0 + light), object, static_cast<std::int16_t>(h));
    glPopMatrix();
    ++light;
  }
}

// The meshes drawn from vertex arrays, each under its object's transform and
// material as the scene device applies them.
inline void DrawMeshes(GLSceneDevice& device, const std::vector<Mesh>& meshes) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  for (const Mesh& mesh : meshes) {
    glPushMatrix();
    device.ApplyObjectTransform(mesh.object);
    std::uint32_t colour = 0;
    for (int i = 0; i < 4; ++i) colour |= std::uint32_t{mesh.object->color[i]} << (8 * i);
    device.ApplyObjectMaterial(mesh.object, nullptr, colour);
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    if (mesh.culled)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    const auto total = static_cast<GLint>(mesh.positions.size() / 3);
    for (std::size_t w = 0; w < mesh.windings.size(); ++w) {
      const GLint first = mesh.windings[w].first;
      const GLint end = w + 1 < mesh.windings.size() ? mesh.windings[w + 1].first : total;
      glFrontFace(mesh.windings[w].second);
      glDrawArrays(GL_TRIANGLES, first, end - first);
    }
    glPopMatrix();
  }
}

}  // namespace gl_bare_scene
