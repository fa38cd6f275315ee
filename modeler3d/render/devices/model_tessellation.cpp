/*
 * Walks a model's polygon records in order and feeds them to GLU, whose callbacks pass the
 * resulting primitives to the device being built. BuildModelThroughDevice drives this: it gathers
 * normals, opens the model on the device, then sets texture, colour, normals and map coordinates
 * polygon by polygon. The callbacks find their device through one file-level pointer, so only one
 * build can run at a time. A tessellator error is held apart from the build's result until
 * TakeTessellatorError collects it. The link searches at the end also serve callers that only need
 * to know how a model is textured.
 */
#include "render/devices/model_tessellation.h"

#include <platform/display.h>
#include <platform/user.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/memory_status.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/vector_records.h"
#include "render/devices/gl_render_device.h"
#include "render/normal_groups.h"

namespace {

// Set only while BuildModelThroughDevice runs. The begin, edge flag and end callbacks receive no
// user pointer, so they depend on it, and they do nothing while it is null.
GLRenderDevice* Building = nullptr;
// Keeps the first error until it is taken. A new build does not clear it, so an untaken error
// outlives the model that caused it.
GLenum FirstError = 0;

// What the tessellator hands back for one model vertex.
struct TessVertexData {
  // Borrowed from the model store, so the model's vertices must stay in place until the polygon
  // has been emitted.
  const ModelVertex* position = nullptr;
  Vector3 normal{};
  bool hasMap = false;
  std::uint32_t map[2] = {0, 0};
};

constexpr std::uint32_t kMapKindBits = 0x3;
constexpr std::uint32_t kLinkTiles = 0x4000;
// Compared with bits 10 to 13 of the link flags: 0x1800 >> 10 gives 6 and matches.
constexpr std::uint32_t kFullBrightKind = 6;

void CALLBACK OnBegin(GLenum type) {
  if (Building) Building->TessBegin(static_cast<int>(type));
}

void CALLBACK OnEdgeFlag(GLboolean flag) {
  if (Building) Building->TessEdgeFlag(flag);
}

// The polygon pointer is a number, not an address: 0 flips the normal, and the 2 passed for a
// kObjectReversed object keeps it. The flip is made on a copy because several triangles may share
// the vertex data.
void CALLBACK OnVertex(void* vertex, void* polygon) {
  if (!Building || !vertex) return;
  const auto* data = static_cast<const TessVertexData*>(vertex);
  Vector3 normal = data->normal;
  if (reinterpret_cast<std::intptr_t>(polygon) == 0) normal = {-normal.x, -normal.y, -normal.z};
  Building->TessVertex(data->position, &normal, data->hasMap ? data->map : nullptr);
}

// The heaviest of the candidates stands for the new vertex; ties go to the
// later one.
void CALLBACK OnCombine(GLdouble[3], void* candidates[4], GLfloat weights[4], void** out, void*) {
  // Reusing a candidate means nothing is allocated, and the new vertex takes that model vertex's
  // position too. Weights 0.5, 0.5, 0, 0 with two null candidates choose index 1.
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (candidates[i] && weights[i] >= weights[best]) best = i;
  *out = candidates[best];
}

void CALLBACK OnEnd() {
  if (Building) Building->TessEnd();
}

void CALLBACK OnError(GLenum error) {
  if (!FirstError) FirstError = error;
}

LinkRecord* ModelLink(std::int16_t model, int position) {
  std::uint16_t entry = 0xFFFF;
  if (GetModelLinkIndex(model, position, &entry) != 0 || entry == 0xFFFF) return nullptr;
  return GetLinkRecord(entry);
}

// Positions without a usable record are skipped rather than ending the search. A count of 0 gives
// null.
template <class Test>
LinkRecord* FindLink(std::int16_t model, int firstLink, int count, Test test) {
  for (int i = firstLink; i < firstLink + count; ++i)
    if (LinkRecord* link = ModelLink(model, i); link && test(*link)) return link;
  return nullptr;
}

bool TexturesOn(GLRenderDevice* device) { return device && (device->Flags() & kRenderTextures); }

bool IsHard(std::int16_t model, std::int32_t edge) {
  const ModelEdge* e = GetModelEdge(model, edge);
  return e && (e->value & kTessHardEdge);
}

// The groups are only a view. BuildModelThroughDevice calls ReleaseNormalGroups on its way out
// when smoothing is set, and the view must not be used after that.
struct NormalSources {
  std::vector<Vector3> polygonNormals;
  std::vector<Vector3> vertexNormals;
  std::span<NormalGroup> groups;
  bool smoothing = false;
};

// The normal of each corner of polygon i, whose edges start at cursor.
void CornerNormals(std::int16_t model, const NormalSources& sources, std::int32_t lead, std::int32_t polygon,
                   std::int32_t cursor, int sides, std::vector<Vector3>* out) {
  out->assign(static_cast<std::size_t>(sides), Vector3{0, 0, 1});
  const ModelPolygon* p = GetModelPolygon(model, polygon);
  // A hole has its own polygon record but takes its flat normal from lead, the outline it belongs
  // to, so both are shaded alike.
  const Vector3 leadNormal = static_cast<std::size_t>(lead) < sources.polygonNormals.size()
                                 ? sources.polygonNormals[static_cast<std::size_t>(lead)]
                                 : Vector3{0, 0, 1};
  // Edge j starts at corner j, so corner j lies between edges j - 1 and j. For corner 0 of a
  // four-sided polygon those are edges 3 and 0.
  auto vertexOf = [&](int j) -> int {
    const ModelEdge* e = GetModelEdge(model, cursor + j);
    return e ? e->vertex : 0;
  };
  auto vertexNormal = [&](int j) {
    const auto v = static_cast<std::size_t>(vertexOf(j));
    return v < sources.vertexNormals.size() ? sources.vertexNormals[v] : Vector3{0, 0, 1};
  };
  // Whether corner j lies between two hard edges.
  auto between = [&](int j) { return IsHard(model, cursor + (j + sides - 1) % sides) && IsHard(model, cursor + j); };
  for (int j = 0; j < sides; ++j) {
    Vector3& n = (*out)[static_cast<std::size_t>(j)];
    // Smoothing groups win over the flat flag. The lookup's result is not checked, so a corner it
    // leaves untouched keeps the default (0, 0, 1).
    if (sources.smoothing) {
      FindGroupNormal(sources.groups, polygon, vertexOf(j), &n);
    } else if (p->flags & kTessFlat) {
      n = leadNormal;
    } else if (between(j)) {
      // Looks both ways round the polygon for the nearest corner not between hard edges. With four
      // sides and edges 0 and 1 hard, corner 1 takes the average of corners 0 and 2. If all edges
      // are hard there is no such corner, and the flat normal is used.
      int before = -1, after = -1;
      for (int k = 1; k < sides && before < 0; ++k)
        if (!between((j - k + sides) % sides)) before = (j - k + sides) % sides;
      for (int k = 1; k < sides && after < 0; ++k)
        if (!between((j + k) % sides)) after = (j + k) % sides;
      if (before < 0 || after < 0) {
        n = leadNormal;
      } else {
        const Vector3 a = vertexNormal(before), b = vertexNormal(after);
        n = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
      }
    } else {
      n = vertexNormal(j);
    }
  }
}

}  // namespace

GLUtesselator* CreateModelTessellator() {
  GLUtesselator* tess = gluNewTess();
  if (!tess) return nullptr;
  using Callback = void(CALLBACK*)();
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<Callback>(OnBegin));
  // Registering an edge flag callback also makes GLU emit separate triangles only, with no fans or
  // strips.
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<Callback>(OnEdgeFlag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(OnVertex));
  // Without a combine callback GLU cannot handle contours that cross and reports an error instead.
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(OnCombine));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<Callback>(OnEnd));
  gluTessCallback(tess, GLU_TESS_ERROR, reinterpret_cast<Callback>(OnError));
  return tess;
}

GLenum TakeTessellatorError() {
  const GLenum error = FirstError;
  FirstError = 0;
  return error;
}

void ReportTessellatorError(GLenum error) {
  if (!error) return;
  const auto* text = reinterpret_cast<const char*>(gluErrorString(error));
  // A headless run has nobody to dismiss a message box, so the text goes to stderr.
  if (std::strcmp(platform::display::Current().name(), "headless") == 0) {
    std::fprintf(stderr, "tessellator: %s\n", text ? text : "error");
    return;
  }
  MessageBoxA(0, text ? text : "", "OpenGL", MB_OK | MB_ICONEXCLAMATION);
}

int BuildModelThroughDevice(GLRenderDevice* device, ObjectRecord* object) {
  GLUtesselator* tess = device->Tessellator();
  if (object->dataIndex == -1 || !tess) return kDeviceNoTarget;
  std::uint32_t available = 0;
  GetAvailableMemory(&available);
  if (available < kTessMinimumMemory) return kDeviceOutOfMemory;
  const std::int16_t modelIndex = object->dataIndex;
  ModelRecord* model = GetModelRecord(modelIndex);
  Building = device;
  NormalSources sources;
  // Both conditions are needed: the object asks for smoothing, and its groups have been computed.
  sources.smoothing = (object->flags & kObjectRenderOptionMask) == 0x20 && (object->state & kStateSmoothingComputed);
  // The two helpers report success differently: 1 here, 0 from BuildNormalGroupsUnmirrored.
  bool prepared = GetModelNormalArrays(modelIndex, &sources.polygonNormals, &sources.vertexNormals) == 1;
  if (prepared && sources.smoothing &&
      BuildNormalGroupsUnmirrored(modelIndex, kGroupsNoProjected, sources.polygonNormals, &sources.groups) != 0) {
    prepared = false;
  }
  // From here on, an exit has to call this and reset Building, or the groups stay held and later
  // callbacks reach an old device.
  auto release = [&] {
    if (sources.smoothing) ReleaseNormalGroups();
  };
  if (!prepared) {
    release();
    Building = nullptr;
    return kDeviceOutOfMemory;
  }
  if (!device->BeginModel(object)) {
    release();
    Building = nullptr;
    return kDeviceFailed;
  }
  const bool perPolygonTextures = (object->flags & kObjectRenderSwitch) != 0;
  const bool perPolygonColours = (object->flags & kObjectMixedColors) != 0;
  // Packs color[0] into the lowest byte: 0x10, 0x20, 0x30, 0 becomes 0x00302010.
  const auto objectColour = [&] {
    std::uint32_t c = 0;
    for (int i = 0; i < 4; ++i) c |= std::uint32_t{object->color[i]} << (8 * i);
    return c;
  }();
  ImageHandle texture;
  if (!perPolygonTextures) {
    texture = FindModelTexture(device, object);
    device->SetPolygonTexture(texture);
  }
  if (!perPolygonColours) device->SetModelMaterial(object, model, objectColour);
  bool hasMaps = HasTextureLinks(device, modelIndex, 0, model->linkCount);
  // Sized once and never grown, because GLU holds pointers to these elements until the polygon
  // ends.
  std::vector<TessVertexData> vertices(model->vertexCount);

  bool open = false;
  std::int32_t cursor = 0;
  std::int32_t lead = 0;
  std::vector<Vector3> normals;
  for (std::int32_t i = 0; i < model->polygonCount; ++i) {
    const ModelPolygon* polygon = GetModelPolygon(modelIndex, i);
    const int sides = polygon->sideCount;
    if (!(polygon->flags & kTessContour)) lead = i;
    CornerNormals(modelIndex, sources, lead, i, cursor, sides, &normals);
    // The previous polygon is finished before any state changes for the next. GLU may emit its
    // vertices only at gluTessEndPolygon, so a later call would draw them with the new texture and
    // colour, and with vertex slots already overwritten by the next polygon.
    if (open && !(polygon->flags & kTessContour)) {
      gluTessEndPolygon(tess);
      device->EndPolygon();
      open = false;
    }
    if (perPolygonTextures) {
      // The polygon's own links start at linkSlot and number vectorsPerSide. Only a change of
      // picture is passed to the device.
      const ImageHandle own = FindLinkTexture(device, object, polygon->linkSlot, polygon->vectorsPerSide);
      if (!(own == texture)) {
        device->SetPolygonTexture(own);
        texture = own;
      }
      hasMaps = own.GetEntry() != nullptr;
    }
    if (perPolygonColours) {
      const auto value = static_cast<std::uint32_t>(polygon->value);
      // A colour whose low 24 bits are zero means none of its own, so 0xFF000000 falls back to the
      // object's colour.
      device->SetModelMaterial(object, model, (value & 0xFFFFFF) ? value : objectColour);
    }
    if (!(polygon->flags & kTessContour)) {
      const std::intptr_t orientation = (object->flags & kObjectReversed) ? 2 : 0;
      // No GLU polygon is open at this point, so a refusal needs only EndModel(1) to abandon the
      // model.
      if (!device->BeginPolygon(object, i)) {
        device->EndModel(1);
        release();
        Building = nullptr;
        return kDeviceFailed;
      }
      gluTessBeginPolygon(tess, reinterpret_cast<void*>(orientation));
      open = true;
    }
    gluTessBeginContour(tess);
    for (int j = 0; j < sides; ++j) {
      const ModelEdge* edge = GetModelEdge(modelIndex, cursor + j);
      // A corner with a missing edge or an out-of-range vertex is left out, and the contour closes
      // over the gap.
      if (!edge || edge->vertex >= vertices.size()) continue;
      TessVertexData& data = vertices[edge->vertex];
      data.position = GetModelVertex(modelIndex, edge->vertex);
      // The slot belongs to the vertex, not the corner, so polygons sharing a vertex rewrite it in
      // turn.
      data.normal = normals[static_cast<std::size_t>(j)];
      data.hasMap = hasMaps;
      if (hasMaps) {
        const ModelNormal* record = GetModelNormal(modelIndex, edge->vectorIndex);
        // The map coordinates are the first eight bytes of the record at vectorIndex, copied as
        // raw bits and passed on undecoded.
        std::memcpy(data.map, record, sizeof data.map);
      }
      GLdouble coords[3] = {data.position->x, data.position->y, data.position->z};
      gluTessVertex(tess, coords, &data);
    }
    gluTessEndContour(tess);
    // Edges of successive records are contiguous, holes included: sides of 4, 3 and 5 start at
    // edges 0, 4 and 7.
    cursor += sides;
    device->ReportPolygonProgress();
  }
  // The last polygon has no successor to close it.
  if (open) {
    gluTessEndPolygon(tess);
    device->EndPolygon();
  }
  release();
  device->EndModel(0);
  Building = nullptr;
  return 0;
}

// Gives an empty handle when textures are off, the object is not a mesh or no link maps a picture.
// Otherwise the first mapping link in the range decides.
ImageHandle FindLinkTexture(GLRenderDevice* device, const ObjectRecord* object, int firstLink, int count) {
  if (!TexturesOn(device) || ObjectKind(*object) != kKindMesh || object->dataIndex < 0) return ImageHandle();
  const LinkRecord* link =
      FindLink(object->dataIndex, firstLink, count, [](const LinkRecord& l) { return (l.flags & kMapKindBits) != 0; });
  return link ? ImageHandle(link->picture) : ImageHandle();
}

ImageHandle FindModelTexture(GLRenderDevice* device, const ObjectRecord* object) {
  if (object->dataIndex < 0) return ImageHandle();
  const ModelRecord* model = GetModelRecord(object->dataIndex);
  return FindLinkTexture(device, object, 0, model->linkCount);
}

// On false the device's current texture has not been touched.
bool ApplyObjectTexture(GLRenderDevice* device, const ObjectRecord* object) {
  const ImageHandle picture = FindModelTexture(device, object);
  if (!picture.GetEntry()) return false;
  device->UseTexture(picture);
  return true;
}

// Tests the link flags only, not whether the link's picture can be found.
bool HasTextureLinks(GLRenderDevice* device, std::int16_t model, int firstLink, int count) {
  if (!TexturesOn(device)) return false;
  return FindLink(model, firstLink, count, [](const LinkRecord& l) { return (l.flags & kMapKindBits) != 0; });
}

bool HasTextureMap(GLRenderDevice* device, const ObjectRecord* object) {
  if (object->dataIndex < 0) return false;
  return HasTextureLinks(device, object->dataIndex, 0, GetModelRecord(object->dataIndex)->linkCount);
}

// Unlike the texture queries, this ignores the device's texture flag.
bool HasRepeatLinks(std::int16_t model, int firstLink, int count) {
  return FindLink(model, firstLink, count, [](const LinkRecord& l) { return (l.flags & kLinkTiles) != 0; });
}

bool HasFullBrightLinks(std::int16_t model, int firstLink, int count) {
  return FindLink(model, firstLink, count,
                  [](const LinkRecord& l) { return ((l.flags >> 10) & 0xF) == kFullBrightKind; });
}

void GetObjectViewMatrix(Matrix4* out, const ObjectRecord* object) {
  Matrix4 m = object->transform;
  // Applies the object's own transform, then its parents' from nearest to outermost, and the
  // camera's last. A negative handle or missing record ends the climb, so the parent chain must
  // not loop.
  for (std::int16_t parent = GetParentHandle(object); parent >= 0;) {
    const ObjectRecord* p = GetObjectRecordRaw(parent);
    if (!p) break;
    m.Concatenate(p->transform);
    parent = GetParentHandle(p);
  }
  Matrix4 camera;
  camera.SetIdentity();
  GetCameraTransform(&camera);
  m.MultiplyInto(*out, camera);
}
