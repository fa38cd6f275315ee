/*
 * Compiles each mesh model into an OpenGL display list and each picture into a texture list, so
 * that a paint mostly sets transforms and materials and replays lists. A build runs from
 * BeginModel through the polygon and Tess calls to EndModel, and DrawModel later calls the
 * finished list. modelLists is indexed by an object's dataIndex: a positive value is a list name,
 * 0 means nothing to draw, and -1 marks a slot to be squeezed out. List work needs this device's
 * context to be current, so methods that can run outside a paint or build make it current and
 * release it again.
 */
#include "render/devices/gl_scene_device.h"

#include <algorithm>
#include <cmath>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/services.h"
#include "render/devices/device_textures.h"
#include "render/devices/model_tessellation.h"
#include "render/render_state.h"

namespace {

constexpr std::uint32_t kCullingBits = kRenderCullSolids | kRenderCullAll;
// A change in these flags makes SetRenderFlags return nonzero. Culling belongs here because
// BeginModel records it inside the model lists, where a later glEnable at paint time would be
// overridden.
constexpr std::uint32_t kRebuildBits = kRenderTextures | kCullingBits;
constexpr float kFullBlack[4] = {0, 0, 0, 1};

bool IsCulledKind(std::uint8_t kind) { return kind == 7 || kind == 8 || kind == 11 || kind == 12; }

ObjectRecord* InUse(std::int16_t handle) {
  ObjectRecord* object = GetObjectRecordRaw(handle);
  return object && ObjectInUse(*object) ? object : nullptr;
}

// A fixed-point map word as a texture coordinate.
float MapValue(std::uint32_t word) {
  // Words from 0x40000000 up stand for negative values, counted back from 0x7FFFFFFF. So 65535
  // gives 1.0, 0x7FFFFFFF gives 0 and 0x7FFF0000 gives -1.0.
  const double v = word < 0x40000000u ? double(word) : double(word) - double(0x7FFFFFFF);
  return static_cast<float>(v * (1.0 / 65535.0));
}

}  // namespace

// Scales to nine tenths and truncates: 255 becomes 229 and 128 becomes 115. Since the blend weight
// of an object is one minus this share, even a fully transparent object keeps about a tenth of its
// colour in the main view.
int MainViewTransparency(int transparency) { return static_cast<int>(transparency * 9 * 0.1); }

float GLSceneDevice::Shininess(float gloss) {
  const float s = gloss * ((1.0f - 0.04f * gloss) * 90.0f + 10.0f);
  return std::clamp(s, 0.0f, 128.0f);
}

GLSceneDevice::GLSceneDevice() { renderFlags = kRenderDefaultFlags; }

// Detach has to run here, while this class's lists and quadric still exist; the base destructor
// can no longer reach this override.
GLSceneDevice::~GLSceneDevice() {
  if (window || image) GLSceneDevice::Detach();
}

// Returns nonzero when a texture or culling flag really changed. The comparison reads renderFlags
// after the base call, so it sees what was stored rather than what was asked for.
int GLSceneDevice::SetRenderFlags(const int* flags) {
  const std::uint32_t before = renderFlags;
  const auto wanted = static_cast<std::uint32_t>(*flags);
  // Texture users are counted per attached device; attaching counts it then.
  if (window || image) {
    // Only a transition counts a user: asking for textures twice in a row adds one, which keeps
    // additions and removals paired.
    if ((wanted & kRenderTextures) && !(before & kRenderTextures)) AddTextureUser();
    if (!(wanted & kRenderTextures) && (before & kRenderTextures)) RemoveTextureUser();
  }
  RenderDevice::SetRenderFlags(flags);
  return ((before ^ renderFlags) & kRebuildBits) != 0;
}

// Applies the flags and the texture user count like the scene device, but reports 0 whatever
// changed.
int GLEmptyDevice::SetRenderFlags(const int* flags) {
  GLSceneDevice::SetRenderFlags(flags);
  return 0;
}

int* GLSceneDevice::GetRenderFlags(int* out) {
  // The capability bits are stored in renderFlags itself, not just in the copy handed out, so
  // later calls see them too.
  renderFlags |= kRenderCapabilities;
  return RenderDevice::GetRenderFlags(out);
}

int GLSceneDevice::AttachToWindow(HWND target, int main) {
  // A fresh context has its lights disabled, so the record of enabled lights restarts at zero. The
  // quadric is made once and kept until Detach.
  enabledLights = 0;
  if (!quadric) quadric = gluNewQuadric();
  return GLRenderDevice::AttachToWindow(target, main);
}

int GLSceneDevice::AttachToImage(ImageBase* target) {
  enabledLights = 0;
  if (!quadric) quadric = gluNewQuadric();
  const int result = GLRenderDevice::AttachToImage(target);
  // Attaching the image that is already attached is reported as plain success.
  return result == kDeviceSameImage ? 0 : result;
}

// The lists go first, because deleting them needs the context and its target, which must still be
// in place before the base class detaches.
int GLSceneDevice::Detach() {
  DeleteModelLists();
  DeleteTextureLists();
  if (quadric) gluDeleteQuadric(quadric);
  quadric = nullptr;
  return GLRenderDevice::Detach();
}

// Works for window targets only; a device attached to an image gets kDeviceNoTarget, as does a
// handle whose object is not in use.
int GLSceneDevice::UpdateObject(std::int16_t handle) {
  if (!window) return kDeviceNoTarget;
  const ObjectRecord* object = InUse(handle);
  if (!object) return kDeviceNoTarget;
  if (ObjectKind(*object) == kKindMesh && (renderFlags & kRenderTextures)) SyncTextureLists();
  const int result = GLRenderDevice::UpdateObject(handle);
  ReportTessellatorError(TakeTessellatorError());
  return result;
}

int GLSceneDevice::ObjectRemoved(std::int16_t handle) {
  const int result = GLRenderDevice::ObjectRemoved(handle);
  // Compaction waits for a successful removal, so a failed call leaves the existing slot positions
  // alone.
  if (result == 0) CompactModelListTable();
  return result;
}

int GLSceneDevice::ObjectsRemoved(const std::uint16_t* handles, int count) {
  const int result = GLRenderDevice::ObjectsRemoved(handles, count);
  if (result == 0) CompactModelListTable();
  return result;
}

int GLSceneDevice::RebuildAll() {
  // CreateTextureList opens a display list of its own, and OpenGL does not allow one list to be
  // compiled inside another. The picture lists are therefore brought up to date before any model
  // list is begun.
  if (renderFlags & kRenderTextures) SyncTextureLists();
  const int result = GLRenderDevice::RebuildAll();
  ReportTessellatorError(TakeTessellatorError());
  return result;
}

// Drops both kinds of list but keeps the target, context and quadric, so the device stays attached
// and needs a rebuild before it can draw models again.
int GLSceneDevice::ReleaseAll() {
  DeleteModelLists();
  DeleteTextureLists();
  return 0;
}

int GLSceneDevice::ForgetModel(std::int16_t handle) {
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  if (!object || ObjectKind(*object) != kKindMesh || object->dataIndex < 0) return 0;
  const auto index = static_cast<std::size_t>(object->dataIndex);
  if (index >= modelLists.size() || modelLists[index] <= 0) return 0;
  // When the context is already current, the caller is in the middle of its own work; releasing it
  // here would leave that caller's next OpenGL calls without a context.
  const bool own = wglGetCurrentContext() != context;
  if (own) MakeCurrent();
  glDeleteLists(static_cast<GLuint>(modelLists[index]), 1);
  if (own) ReleaseCurrent();
  // -1 rather than 0, because CompactModelListTable removes slots holding -1 but keeps a 0 as a
  // model without a list.
  modelLists[index] = -1;
  return 0;
}

bool GLSceneDevice::IsMemoryShort(int polygons, unsigned available) {
  // The product is taken in 64 bits: at 4000 bytes each, 2,000,000 polygons need 8,000,000,000
  // bytes, which would wrap in 32. A negative count is treated as zero and is never short.
  return static_cast<std::uint64_t>(available) < static_cast<std::uint64_t>(std::max(polygons, 0)) * kBytesPerPolygon;
}

bool GLSceneDevice::EnsureModelListTable() {
  const std::size_t count = ModelTable.count;
  if (modelLists.size() >= count) return true;
  try {
    // Grows with 100 spare slots, so a run of added models does not resize each time: a count of
    // 250 gives 350 slots. New slots hold 0, which DrawModel skips.
    modelLists.resize(count + 100, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// Moves the surviving entries down in order and fills the freed end with zeros: 5, -1, 7, 0
// becomes 5, 7, 0, 0. Entries match by dataIndex, so this is right only if the model table closes
// the same gaps in the same order.
void GLSceneDevice::CompactModelListTable() {
  const std::size_t count = std::min<std::size_t>(ModelTable.count, modelLists.size());
  std::size_t to = 0;
  for (std::size_t from = 0; from < count; ++from)
    if (modelLists[from] != -1) modelLists[to++] = modelLists[from];
  for (; to < count; ++to) modelLists[to] = 0;
}

void GLSceneDevice::DeleteModelLists() {
  if (modelLists.empty()) return;
  const bool own = wglGetCurrentContext() != context;
  const bool current = own ? MakeCurrent() : true;
  if (current)
    for (GLint list : modelLists)
      if (list > 0) glDeleteLists(static_cast<GLuint>(list), 1);
  if (own && current) ReleaseCurrent();
  // The table is emptied even if the context could not be made current, so no old list name can be
  // drawn afterwards.
  modelLists.clear();
}

bool GLSceneDevice::BeginModel(ObjectRecord* object) {
  if (!EnsureModelListTable() || object->dataIndex < 0) return false;
  const auto index = static_cast<std::size_t>(object->dataIndex);
  if (index >= modelLists.size()) return false;
  if (modelLists[index] > 0) glDeleteLists(static_cast<GLuint>(modelLists[index]), 1);
  // Cleared before the new name is requested, so that if glGenLists fails the slot does not keep
  // the name just deleted.
  modelLists[index] = 0;
  const GLuint list = glGenLists(1);
  if (list == 0) return false;
  modelLists[index] = static_cast<GLint>(list);
  // From here until EndModel, listable OpenGL commands are recorded and not executed.
  glNewList(list, GL_COMPILE);
  // A list starts from what every paint leaves: counter-clockwise fronts and
  // edges shown.
  glFrontFace(GL_CCW);
  // listFrontFace and listEdgeFlag mirror the last state recorded in this list. They let
  // BeginPolygon and TessEdgeFlag leave out commands that would change nothing, so they must be
  // reset together with the commands at each list start.
  listFrontFace = GL_CCW;
  glEdgeFlag(GL_TRUE);
  listEdgeFlag = GL_TRUE;
  const std::uint32_t cull = renderFlags & kCullingBits;
  const ModelRecord* model = GetModelRecord(object->dataIndex);
  if (cull == kRenderCullAll || (cull && IsCulledKind(model->byteValue)))
    glEnable(GL_CULL_FACE);
  else
    glDisable(GL_CULL_FACE);
  return true;
}

bool GLSceneDevice::SetModelMaterial(ObjectRecord* object, ModelRecord* model, std::uint32_t colour) {
  // Only mixed-colour objects get materials inside the list. Others take theirs from DrawModel at
  // paint time, so changing their colour needs no rebuild.
  if (object->flags & kObjectMixedColors) ApplyObjectMaterial(object, model, colour);
  return true;
}

bool GLSceneDevice::SetPolygonTexture(const ImageHandle&) { return true; }

// Sets the winding before the polygon's primitives start, since glFrontFace is not allowed between
// glBegin and glEnd. Contour polygons leave the winding as it is.
bool GLSceneDevice::BeginPolygon(ObjectRecord* object, std::int32_t polygon) {
  const ModelPolygon* p = GetModelPolygon(object->dataIndex, polygon);
  if (p->flags & kTessContour) return true;
  const bool reversed = (object->flags & kObjectReversed) != 0;
  const bool polygonReversed = (p->flags & kTessReversed) != 0;
  // Two reversals cancel out: a reversed polygon in a reversed object is counter-clockwise again,
  // and only one of the two makes it clockwise.
  const GLenum front = reversed != polygonReversed ? GL_CW : GL_CCW;
  // Only a change goes into the list: equal neighbours then draw as one.
  if (front != listFrontFace) glFrontFace(front);
  listFrontFace = front;
  return true;
}

void GLSceneDevice::TessBegin(int primitive) { glBegin(static_cast<GLenum>(primitive)); }

void GLSceneDevice::TessEdgeFlag(int flag) {
  if (flag != listEdgeFlag) glEdgeFlag(static_cast<GLboolean>(flag));
  listEdgeFlag = flag;
}

// The position goes last because glVertex captures the normal and texture coordinate current at
// that moment. A null argument leaves the previous value in force. The vertical coordinate is
// flipped, so a map value of 0.25 is sent as 0.75.
void GLSceneDevice::TessVertex(const Vector3* point, const Vector3* normal, const std::uint32_t* mapCoord) {
  if (normal) glNormal3f(normal->x, normal->y, normal->z);
  if (mapCoord) glTexCoord2f(MapValue(mapCoord[0]), 1.0f - MapValue(mapCoord[1]));
  if (point) glVertex3f(point->x, point->y, point->z);
}

void GLSceneDevice::TessEnd() { glEnd(); }

void GLSceneDevice::EndPolygon() {}

// The list is closed whether or not the build failed; left open, it would go on swallowing later
// commands.
void GLSceneDevice::EndModel(int) { glEndList(); }

bool GLSceneDevice::UseTexture(const ImageHandle& picture) {
  GLuint list = 0;
  FindTextureList(picture, &list);
  if (!list) {
    list = CreateTextureList(picture);
    if (list) AddTextureList(picture, list);
  }
  if (list) glCallList(list);
  return true;
}

// Yields 0 both for an unknown picture and for an outdated entry, which it deletes on the way, so
// the caller can simply create a new list. The context must be current for that deletion.
void GLSceneDevice::FindTextureList(const ImageHandle& picture, GLuint* list) {
  *list = 0;
  auto it = std::find_if(textureLists.begin(), textureLists.end(),
                         [&](const auto& e) { return e->picture.GetEntry() == picture.GetEntry(); });
  if (it == textureLists.end()) return;
  const ImageSource* source = picture.GetImage();
  const char* name = source ? source->GetFileName() : nullptr;
  // An unnamed picture is matched by version alone; a named one must also have kept its file name.
  const bool valid = source && (!name || (*it)->name == name) && (*it)->version == source->version;
  if (valid) {
    *list = (*it)->list;
    return;
  }
  glDeleteLists((*it)->list, 1);
  textureLists.erase(it);
}

GLuint GLSceneDevice::CreateTextureList(const ImageHandle& picture) {
  DeviceTexture* texture = FindDeviceTexture(picture);
  // A picture not yet known to the device is loaded and looked up once more; if it still has no
  // data, the result is 0.
  if (!texture) {
    LoadPictureIntoRenderDevice();
    texture = FindDeviceTexture(picture);
  }
  if (!texture || !texture->GetData()) return 0;
  const GLuint list = glGenLists(1);
  if (!list) return 0;
  glNewList(list, GL_COMPILE);
  glPixelTransferi(GL_MAP_COLOR, GL_FALSE);
  // OpenGL copies the pixels while compiling, so the list does not depend on the texture's buffer
  // afterwards. Calling the list uploads the picture into the currently bound texture. Three
  // colour components are kept, so the source alpha is dropped.
  glTexImage2D(GL_TEXTURE_2D, 0, 3, texture->GetWidth(), texture->GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->GetData());
  glEndList();
  return list;
}

bool GLSceneDevice::AddTextureList(const ImageHandle& picture, GLuint list) {
  auto entry = std::unique_ptr<TextureListEntry>(new (std::nothrow) TextureListEntry);
  if (!entry) return false;
  const ImageSource* source = picture.GetImage();
  const char* name = source ? source->GetFileName() : nullptr;
  entry->picture = picture;
  entry->name = name ? name : "";
  // Name and version are the snapshot FindTextureList compares against later to notice a changed
  // picture.
  entry->version = source ? source->version : 0;
  entry->list = list;
  textureLists.push_back(std::move(entry));
  return true;
}

// First drops lists whose picture has no device texture any more, then creates the missing or
// outdated ones from the shared registry.
void GLSceneDevice::SyncTextureLists() {
  const bool own = wglGetCurrentContext() != context;
  if (own && !MakeCurrent()) return;
  for (auto it = textureLists.begin(); it != textureLists.end();) {
    if (!FindDeviceTexture((*it)->picture)) {
      glDeleteLists((*it)->list, 1);
      it = textureLists.erase(it);
    } else {
      ++it;
    }
  }
  if (ImageRegistry* shared = Services().PictureRegistry()) {
    // The handles are gathered first so that the registry walk is finished before
    // CreateTextureList may load pictures.
    std::vector<ImageHandle> pictures;
    ImageHandle handle;
    for (ImageSource* image = shared->GetFirst(&handle); image; image = shared->GetNext(&handle))
      pictures.push_back(handle);
    for (const ImageHandle& picture : pictures) {
      GLuint list = 0;
      FindTextureList(picture, &list);
      if (list) continue;
      if ((list = CreateTextureList(picture))) AddTextureList(picture, list);
    }
  }
  if (own) ReleaseCurrent();
}

void GLSceneDevice::DeleteTextureLists() {
  if (textureLists.empty()) return;
  const bool own = wglGetCurrentContext() != context;
  const bool current = own ? MakeCurrent() : true;
  if (current)
    for (const auto& entry : textureLists) glDeleteLists(entry->list, 1);
  if (own && current) ReleaseCurrent();
  textureLists.clear();
}

bool GLSceneDevice::BeginPaint(HDC on, const RECT* clip) {
  GLRenderDevice::BeginPaint(on, clip);
  if (!context) return false;
  return wglMakeCurrent(on, context) != 0;
}

bool GLSceneDevice::EndPaint(HDC on, const RECT* clip) {
  if (!GLRenderDevice::EndPaint(on, clip)) return false;
  if (window) {
    SwapBuffers(on);
    // glCopyPixels sends its pixels through blending and texturing, so both are turned off to copy
    // the colours unchanged.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    if (mainView && (renderFlags & kRenderAccelerated)) {
      // The back buffer's content is undefined after a swap. Copying the shown picture back gives
      // a later partial repaint a complete image to start from.
      glReadBuffer(GL_FRONT);
      glDrawBuffer(GL_BACK);
      glCopyPixels(0, 0, ClientWidth(), ClientHeight(), GL_COLOR);
    }
  }
  wglMakeCurrent(on, 0);
  return true;
}

bool GLSceneDevice::InitState() {
  glShadeModel((renderFlags & kRenderSmooth) ? GL_SMOOTH : GL_FLAT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Object transforms may scale the normals; without renormalising, scaled objects would be lit
  // too bright or too dark.
  glEnable(GL_NORMALIZE);
  if (renderFlags & kRenderPolygonSmooth) {
    glEnable(GL_POLYGON_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glEnable(GL_LIGHTING);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  // The minifying filter must be set as well: OpenGL's default expects mipmaps, and with just
  // level 0 uploaded the texture would count as incomplete and not be applied.
  const GLint filter = (renderFlags & kRenderLinearFilter) ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  return true;
}

void GLSceneDevice::SetupView(const RECT* client, const RECT* clip) {
  double left, right, bottom, top;
  GetProjectionFactors(&left, &right, &bottom, &top);
  double x0 = outputWindow[0], x1 = outputWindow[1], y0 = outputWindow[2], y1 = outputWindow[3];
  if (client) {
    const int width = client->right - client->left;
    const int height = client->bottom - client->top;
    if (clip)
      glViewport(clip->left, height - clip->bottom, clip->right - clip->left, clip->bottom - clip->top);
    else
      glViewport(0, 0, width, height);
    if (clipActive && clip && width > 0 && height > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(clip->left, height - clip->bottom, clip->right - clip->left, clip->bottom - clip->top);
      // The projection is narrowed to the same part of the view as the viewport, so the scale
      // stays the same. Window y runs down and OpenGL's runs up: in a height of 400, a clip from
      // 100 to 200 gives a viewport starting at 200 and the fractions 0.5 to 0.75.
      x0 = double(clip->left) / width;
      x1 = double(clip->right) / width;
      y0 = 1.0 - double(clip->bottom) / height;
      y1 = 1.0 - double(clip->top) / height;
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double l = left + (right - left) * x0, r = left + (right - left) * x1;
  const double b = bottom + (top - bottom) * y0, t = bottom + (top - bottom) * y1;
  const double distance = CameraDistance;
  // The bounds are measured at the camera distance, while glFrustum wants them at the near plane,
  // a quarter of the way; hence the factor 0.25. At distance 100 a bound of 40 becomes 10 at depth
  // 25. The far factor of 8.01 just includes the rectangles DrawRect2D places at 8 distances.
  if (PerspectiveOn)
    glFrustum(l * 0.25, r * 0.25, b * 0.25, t * 0.25, distance * 0.25, distance * 8.01);
  else
    glOrtho(l, r, b, t, distance * 0.25, distance * 8.01);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, static_cast<float>(-distance));
}

void GLSceneDevice::SetBlending(int on) {
  if (on) {
    glEnable(GL_BLEND);
    // Alpha holds transparency here, not opacity: 0.25 mixes 75 percent of the object with 25
    // percent of what lies behind it. This is the reverse of the weights in InitState.
    glBlendFunc(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

bool GLSceneDevice::DrawModel(ObjectRecord* object, int) {
  if (object->dataIndex < 0) return false;
  const auto index = static_cast<std::size_t>(object->dataIndex);
  if (index >= modelLists.size() || modelLists[index] <= 0) return false;
  glPushMatrix();
  ApplyObjectTransform(object);
  std::uint32_t colour = 0;
  for (int i = 0; i < 4; ++i) colour |= std::uint32_t{object->color[i]} << (8 * i);
  // Applied before the list is called, so materials recorded inside a mixed-colour model's list
  // take over from this one.
  ApplyObjectMaterial(object, GetModelRecord(object->dataIndex), colour);
  glCallList(static_cast<GLuint>(modelLists[index]));
  glPopMatrix();
  return true;
}

void GLSceneDevice::Flush() { glFlush(); }

void GLSceneDevice::ApplyObjectTransform(const ObjectRecord* object) {
  Matrix4 m;
  GetObjectViewMatrix(&m, object);
  GLfloat columns[16];
  // Transposes into OpenGL's column order: the element at row 0, column 3 moves from index 3 to
  // index 12, the place of the x translation.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) columns[c * 4 + r] = m.m[r * 4 + c];
  // These calls act on points after the object matrix, turning them half a circle about the x axis
  // at the pivot height. With a pivot of 10, a y of 14 becomes 6 and z changes sign.
  if (StandardViewFlag) {
    glTranslatef(0, StandardViewPivotHeight, 0);
    glRotatef(180, 1, 0, 0);
    glTranslatef(0, -StandardViewPivotHeight, 0);
  }
  glMultMatrixf(columns);
}

bool GLSceneDevice::ApplyObjectMaterial(const ObjectRecord* object, const ModelRecord* model, std::uint32_t colour) {
  const float red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = (colour >> 16) & 0xFF;
  int t = static_cast<int>(colour >> 24);
  // Scaled before the texture test below, so in the main view a stored 143 becomes 128 and still
  // shows its texture, while 144 becomes 129 and does not.
  if (mainView) t = MainViewTransparency(t);
  const std::int16_t modelIndex = object->dataIndex;
  const int links = model ? model->linkCount : 0;
  float k = (object->flags & kObjectShadingMask) == 6 ? 0.3f : 1.0f;
  if (HasFullBrightLinks(modelIndex, 0, links)) k = 1.0f;
  float ambient[4] = {red * k / 255, green * k / 255, blue * k / 255, t * k / 255};
  // The factor makes diffuse about two thirds of ambient: a full channel of 255 gives 0.67 when k
  // is 1.
  float diffuse[4] = {red * k * 0.002617801f, green * k * 0.002617801f, blue * k * 0.002617801f, ambient[3]};
  const float s = object->surfaceLevel;
  float specular[4] = {s, s, s, ambient[3]};
  const bool selfLit = (object->flags & kObjectShadingVariant) != 0;
  const bool textured = HasTextureLinks(this, modelIndex, 0, links) && t <= 128;
  if (textured) {
    const GLint wrap = HasRepeatLinks(modelIndex, 0, links) ? GL_REPEAT : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // With a three-component texture, GL_DECAL replaces the lit colour, so self-lit objects show
    // the picture as it is; GL_MODULATE multiplies it by the lighting.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, selfLit ? GL_DECAL : GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    // The object's own colour gives way to an even grey so that it does not tint the picture. With
    // t at 51 and k at 1 the level is 0.8.
    const float plain = (255.0f - t) / 255.0f * k;
    std::fill(ambient, ambient + 4, plain);
    std::fill(diffuse, diffuse + 4, plain);
    specular[3] = k;
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  if (selfLit && !textured) {
    // Emission carries the whole colour and the other terms are black, so the scene's lights have
    // no effect on it.
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kFullBlack);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kFullBlack);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kFullBlack);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  } else {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kFullBlack);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, Shininess(object->surfaceSpread));
  }
  return textured;
}

// Draws an exact colour while lighting stays enabled, by using emission alone. Red is in bits 16
// to 23 and blue in the lowest byte here, the other way round from the colour ApplyObjectMaterial
// takes.
void GLSceneDevice::BeginFlatColour(std::uint32_t colour) {
  const float emission[4] = {((colour >> 16) & 0xFF) / 256.0f, ((colour >> 8) & 0xFF) / 256.0f,
                             (colour & 0xFF) / 256.0f, ((colour >> 24) & 0xFF) / 256.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, emission);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kFullBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kFullBlack);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kFullBlack);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
  glDisable(GL_TEXTURE_2D);
}

void GLSceneDevice::EndFlatColour() { glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kFullBlack); }

// The overlay primitives are not flushed one by one: each flush would start
// the rasteriser over, and the paint's end presents them all.
void GLSceneDevice::DrawPoints2D(const POINT* points, int count, std::uint32_t colour) {
  BeginFlatColour(colour);
  // The points are placed on the plane z = 0, so without this nearer models would hide them.
  glDisable(GL_DEPTH_TEST);
  glBegin(GL_POINTS);
  for (int i = 0; i < count; ++i) {
    double x, y;
    ScreenToViewPlane(points[i].x, points[i].y, &x, &y);
    glVertex2f(static_cast<float>(x), static_cast<float>(y));
  }
  glEnd();
  EndFlatColour();
}

void GLSceneDevice::DrawPolyline3D(const Vector3* points, int count, std::uint32_t colour, int closed) {
  BeginFlatColour(colour);
  glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
  for (int i = 0; i < count; ++i) glVertex3f(points[i].x, points[i].y, points[i].z);
  glEnd();
  EndFlatColour();
}

void GLSceneDevice::DrawPolyline2D(const POINT* points, int count, std::uint32_t colour, int closed) {
  std::vector<Vector3> world(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    double x, y;
    ScreenToViewPlane(points[i].x, points[i].y, &x, &y);
    world[static_cast<std::size_t>(i)] = {static_cast<float>(x), static_cast<float>(y), 0};
  }
  glDisable(GL_DEPTH_TEST);
  DrawPolyline3D(world.data(), count, colour, closed);
  glEnable(GL_DEPTH_TEST);
}

void GLSceneDevice::DrawPolygon3D(const Vector3* points, int count, std::uint32_t colour) {
  BeginFlatColour(colour);
  // The corners may come in either winding, and culling left on by a model list could otherwise
  // remove the polygon.
  glDisable(GL_CULL_FACE);
  glBegin(GL_POLYGON);
  for (int i = 0; i < count; ++i) glVertex3f(points[i].x, points[i].y, points[i].z);
  glEnd();
  EndFlatColour();
}

void GLSceneDevice::DrawRect2D(const RECT* rect, std::uint32_t colour) {
  const POINT corners[4] = {{rect->left, rect->top},
                            {rect->left, rect->bottom},
                            {rect->right, rect->bottom},
                            {rect->right, rect->top}};
  const double distance = CameraDistance;
  Vector3 world[4];
  for (int i = 0; i < 4; ++i) {
    const int flipped = clientRect.bottom - corners[i].y - clientRect.top;
    double x, y;
    ScreenToViewPlane(corners[i].x, flipped, &x, &y);
    // The rectangle lies at z = -7 distances, 8 from the camera. In perspective it must be 8 times
    // larger to cover the same pixels: at distance 100, an x of 5 becomes 40 at depth 800. A
    // parallel view needs no scaling.
    if (PerspectiveOn) {
      x *= 8;
      y *= 8;
    }
    world[i] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(-7 * distance)};
  }
  DrawPolygon3D(world, 4, colour);
}

int GLSceneDevice::DrawMotionPath(std::int16_t handle) {
  if (!StandardViewFlag) return GLRenderDevice::DrawMotionPath(handle);
  // In the standard view the path is turned a quarter circle about the x axis at the pivot height.
  // The matrix is pushed and popped so that the turn does not reach whatever is drawn next.
  glPushMatrix();
  glTranslatef(0, StandardViewPivotHeight, 0);
  glRotatef(90, 1, 0, 0);
  glTranslatef(0, -StandardViewPivotHeight, 0);
  const int drawn = GLRenderDevice::DrawMotionPath(handle);
  glPopMatrix();
  return drawn;
}
