/*
 * Ties an OpenGL context to a window or to an in-memory bitmap and drives building and painting of
 * the scene on it. Attaching creates the palette, context and tessellator, and Detach takes them
 * down. OpenGL calls that build models run between MakeCurrent and ReleaseCurrent. Window repaints
 * go through Paint, which draws the scene and then the overlays, while RenderToImage draws into
 * the bitmap and copies its rows to the target image. RebuildAll builds every model again with
 * painting switched off, and can be stopped through RenderStatus.
 */
#include "render/devices/gl_render_device.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/memory_status.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "images/view_messages.h"
#include "render/background.h"
#include "render/devices/device_textures.h"
#include "render/devices/model_tessellation.h"
#include "render/offscreen_buffer.h"
#include "render/render_services.h"
#include "render/render_state.h"

namespace {

// Scene polygons above which a rebuild reports its progress.
constexpr std::int32_t kProgressPolygonThreshold = 75;

int ObjectCount() { return static_cast<int>(ObjectTable.count); }

// Answers null for a missing record as well as for a slot that is not in use, so callers need one
// test.
ObjectRecord* InUse(std::int16_t handle) {
  ObjectRecord* object = GetObjectRecordRaw(handle);
  return object && ObjectInUse(*object) ? object : nullptr;
}

bool IsMeshOrGroup(const ObjectRecord& object) {
  const std::uint32_t kind = ObjectKind(object);
  return kind == kKindMesh || kind == kKindGroup;
}

// A group counts the polygons of its whole tree. The child list ends at a negative handle, or at a
// child whose record is missing.
int PolygonsOf(std::int16_t handle) {
  const ObjectRecord* object = InUse(handle);
  if (!object) return 0;
  if (ObjectKind(*object) == kKindMesh) {
    const ModelRecord* model = object->dataIndex >= 0 ? GetModelRecordRaw(object->dataIndex) : nullptr;
    return model ? model->polygonCount : 0;
  }
  if (ObjectKind(*object) != kKindGroup) return 0;
  int total = 0;
  for (std::int16_t child = object->firstChild; child >= 0;) {
    total += PolygonsOf(child);
    const ObjectRecord* c = GetObjectRecordRaw(child);
    child = c ? c->nextSibling : -1;
  }
  return total;
}

bool Meets(const RECT& a, const RECT& b) {
  RECT overlap;
  return IntersectRect(&overlap, &a, &b) != 0;
}

}  // namespace

// The index holds red in bits 0-2, green in bits 3-5 and blue in bits 6-7: index 173 (binary
// 10101101) gives red level 5, green level 5 and blue level 2. Green shares red's table because
// both have eight levels.
void GLRenderDevice::PaletteEntry332(int i, std::uint8_t rgb[3]) {
  rgb[0] = kPaletteRed3[i & 7];
  rgb[1] = kPaletteRed3[(i >> 3) & 7];
  rgb[2] = kPaletteBlue2[(i >> 6) & 3];
}

GLRenderDevice::GLRenderDevice() = default;

GLRenderDevice::~GLRenderDevice() = default;

void GLRenderDevice::CreatePaletteFor(HDC on) {
  // Only 8-bit displays need a palette; on others nothing is made and BeginPaint has nothing to
  // select.
  if (GetDeviceCaps(on, BITSPIXEL) != 8) return;
  std::vector<std::uint8_t> block(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
  auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = 256;
  for (int i = 0; i < 256; ++i) {
    std::uint8_t rgb[3];
    PaletteEntry332(i, rgb);
    logical->palPalEntry[i] = PALETTEENTRY{rgb[0], rgb[1], rgb[2], 0};
  }
  if (palette) DeleteObject(palette);
  palette = CreatePalette(logical);
}

bool GLRenderDevice::CreateContext(HDC on, DWORD flags, BYTE colourBits) {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = flags;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = colourBits;
  pfd.cDepthBits = 32;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(on, &pfd);
  if (!format) return false;
  // The DC must have its pixel format before wglCreateContext, which fails without one.
  SetPixelFormat(on, format, &pfd);
  PIXELFORMATDESCRIPTOR described{};
  DescribePixelFormat(on, format, sizeof described, &described);
  // PFD_GENERIC_FORMAT marks GDI's own software implementation; its absence means that a driver
  // supplies the format.
  if (!(described.dwFlags & PFD_GENERIC_FORMAT)) renderFlags |= kRenderAccelerated;
  context = wglCreateContext(on);
  return context != 0;
}

bool GLRenderDevice::CreateTessellator() {
  // Attaching again keeps the existing tessellator; Detach is what deletes it.
  if (!tessellator) tessellator = CreateModelTessellator();
  return tessellator != nullptr;
}

int GLRenderDevice::AttachToWindow(HWND target, int main) {
  if (!target) return kDeviceNoTarget;
  // A device counts once as a texture user however often it is attached.
  if (!window && !image && (renderFlags & kRenderTextures)) AddTextureUser();
  window = target;
  mainView = main;
  // This DC serves only the setup. The context outlives it, and MakeCurrent fetches a fresh DC of
  // the window for each use.
  HDC setup = GetDC(window);
  CreatePaletteFor(setup);
  if (context) {
    wglDeleteContext(context);
    context = 0;
  }
  const bool made = CreateContext(setup, PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 24);
  ReleaseDC(window, setup);
  if (!made) return kDeviceFailed;
  return CreateTessellator() ? kDeviceOk : kDeviceOutOfMemory;
}

// A target of the same size as the current bitmap only replaces the image pointer; bitmap and
// context stay, and the answer is kDeviceSameImage rather than kDeviceOk. Any other size rebuilds
// everything.
int GLRenderDevice::AttachToImage(ImageBase* target) {
  if (!target) return kDeviceNoTarget;
  int size[2] = {0, 0};
  target->GetSize(size);
  if (dibSection && size[0] == imageWidth && size[1] == imageHeight) {
    image = target;
    return kDeviceSameImage;
  }
  if (!image && !window && (renderFlags & kRenderTextures)) AddTextureUser();
  image = target;
  if (dc) {
    // The bitmap must leave the DC before it can be deleted, so the original bitmap is selected
    // back first.
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    dc = 0;
  }
  if (dibSection) {
    DeleteObject(dibSection);
    dibSection = 0;
    dibBits = nullptr;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size[0];
  // A positive height makes a bottom-up bitmap, which is why RenderToImage reads its rows in
  // reverse.
  info.bmiHeader.biHeight = size[1];
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dc = CreateCompatibleDC(0);
  dibSection = dc ? CreateDIBSection(dc, &info, DIB_RGB_COLORS, &dibBits, 0, 0) : 0;
  if (!dibSection) {
    dibBits = nullptr;
    return kDeviceFailed;
  }
  // The size is stored only once the bitmap exists, since the test for the same size relies on
  // both together.
  imageWidth = size[0];
  imageHeight = size[1];
  previousBitmap = SelectObject(dc, dibSection);
  CreatePaletteFor(dc);
  if (context) {
    wglDeleteContext(context);
    context = 0;
  }
  if (!CreateContext(dc, PFD_DRAW_TO_BITMAP | PFD_SUPPORT_OPENGL, 32)) return kDeviceFailed;
  renderFlags &= ~kRenderShadeWhileDragging;
  return CreateTessellator() ? kDeviceOk : kDeviceOutOfMemory;
}

int GLRenderDevice::Detach() {
  // Noted first because window and image are cleared long before the texture count is lowered at
  // the end.
  const bool attached = window || image;
  if (image && dc) {
    SelectObject(dc, previousBitmap);
    DeleteDC(dc);
    dc = 0;
    previousBitmap = 0;
  }
  window = 0;
  if (dibSection) DeleteObject(dibSection);
  dibSection = 0;
  dibBits = nullptr;
  imageWidth = imageHeight = 0;
  image = nullptr;
  if (palette) DeleteObject(palette);
  palette = 0;
  // Runs while the context still exists, because OpenGL resources belong to their context.
  ReleaseAll();
  if (tessellator) gluDeleteTess(tessellator);
  tessellator = nullptr;
  if (context) wglDeleteContext(context);
  context = 0;
  // The count stays balanced only if kRenderTextures is the same here as it was when the device
  // was attached.
  if (attached && (renderFlags & kRenderTextures)) RemoveTextureUser();
  return 0;
}

// For a window this takes a DC that ReleaseCurrent gives back, so the two must be paired, even
// after an answer of false. For an image the DC is the lasting one made by AttachToImage.
bool GLRenderDevice::MakeCurrent() {
  if (window) dc = GetDC(window);
  if (!dc || !context) return false;
  return wglMakeCurrent(dc, context) != 0;
}

void GLRenderDevice::ReleaseCurrent() {
  if (!dc) return;
  // The context is unbound before the window's DC is returned.
  wglMakeCurrent(dc, 0);
  if (window) {
    ReleaseDC(window, dc);
    dc = 0;
  }
}

bool GLRenderDevice::BeginPaint(HDC on, const RECT*) {
  if (palette) {
    // The palette replaced here is remembered so that EndPaint can put it back into the same DC.
    previousPalette = SelectPalette(on, palette, FALSE);
    RealizePalette(on);
  }
  return true;
}

bool GLRenderDevice::EndPaint(HDC on, const RECT*) {
  if (previousPalette) {
    SelectPalette(on, previousPalette, FALSE);
    previousPalette = 0;
  }
  return true;
}

int GLRenderDevice::Paint(HDC on, const RECT* clip) {
  if (!window || !on) return kDeviceNoTarget;
  // RebuildAll clears enabled, so a paint arriving during a rebuild answers 0 and draws nothing of
  // the half-built scene.
  if (!enabled) return 0;
  SelectClipRgn(on, 0);
  if (BeginPaint(on, clip)) {
    GetClientRect(window, &clientRect);
    // A clip equal to the whole client area would exclude nothing, so the test of each object is
    // left off then.
    if ((options & kDeviceBoundsTest) && clip && !EqualRect(clip, &clientRect)) {
      clipRect = *clip;
      clipActive = 1;
    } else {
      clipActive = 0;
    }
    int saved[4];
    GetViewport(&saved[0], &saved[1], &saved[2], &saved[3]);
    const int width = ClientWidth();
    const int height = ClientHeight();
    // Viewport corners are inclusive: a client 640 wide runs from 0 to 639. If the viewport
    // differs it is changed for this paint only and put back afterwards.
    const bool changed = saved[2] - saved[0] != width - 1 || saved[3] - saved[1] != height - 1;
    if (changed) SetViewport(0, 0, width - 1, height - 1);
    DrawScene(&clientRect, (options & kDeviceBoundsTest) ? clip : nullptr);
    DrawOverlays();
    if (changed) SetViewport(saved[0], saved[1], saved[2], saved[3]);
  }
  EndPaint(on, clip);
  return 0;
}

int GLRenderDevice::PaintWindow(HDC on) {
  if (!window) return kDeviceNoTarget;
  drawn = 1;
  RECT box{};
  // Only a simple region is described exactly by its box; for a complex or empty region, or an
  // error, the whole client area is painted.
  if (GetClipBox(on, &box) != SIMPLEREGION) GetClientRect(window, &box);
  return Paint(on, &box);
}

int GLRenderDevice::RedrawRect(const RECT* rect) {
  if (!window) return kDeviceNoTarget;
  drawn = 1;
  HDC on = GetDC(window);
  const int result = Paint(on, rect);
  ReleaseDC(window, on);
  return result;
}

int GLRenderDevice::RedrawWindow() {
  if (!window) return kDeviceNoTarget;
  RECT client{};
  GetClientRect(window, &client);
  return RedrawRect(&client);
}

int GLRenderDevice::DrawToImage(const RECT* rect) {
  if (!dc || !rect) return kDeviceNoTarget;
  if (BeginPaint(dc, rect)) {
    clientRect = *rect;
    // Clipping is switched off because a clip left from an earlier window paint would hide objects
    // from the image.
    clipActive = 0;
    DrawScene(rect, nullptr);
  }
  EndPaint(dc, rect);
  return 0;
}

int GLRenderDevice::RenderToImage() {
  if (!dibSection || !dc || !image) return kDeviceFailed;
  const RECT whole{0, 0, imageWidth, imageHeight};
  DrawToImage(&whole);
  // The DIB keeps its bottom row first; the image counts rows from the top.
  const PixelFormat format(pixel_code::kRgba32);
  const auto* bits = static_cast<const std::uint8_t*>(dibBits);
  // At four bytes a pixel the rows meet the bitmap's 4-byte alignment without padding.
  const std::size_t stride = static_cast<std::size_t>(imageWidth) * 4;
  for (int y = 0; y < imageHeight; ++y)
    image->PutRow(y, bits + static_cast<std::size_t>(imageHeight - 1 - y) * stride, &format);
  return 0;
}

// Draws in two passes. The first draws the opaque meshes and notes whether any mesh must wait; the
// second runs with blending on, after the solid surfaces behind the transparent ones are in place.
// Motion paths are drawn in the first pass, also for groups and for meshes outside the clip.
void GLRenderDevice::DrawScene(const RECT* client, const RECT* clip) {
  InitState();
  SetupView(client, clip);
  SetBlending(0);
  ClearBackground();
  SetupLights();
  bool deferred = false;
  const bool transparentPass = (renderFlags & kRenderTransparentPass) != 0;
  for (int h = 0; h < ObjectCount(); ++h) {
    const auto handle = static_cast<std::int16_t>(h);
    ObjectRecord* object = InUse(handle);
    if (!object || !IsMeshOrGroup(*object)) continue;
    if (ObjectKind(*object) == kKindGroup || !IsObjectInClip(handle)) {
      DrawMotionPath(handle);
      continue;
    }
    const std::uint8_t transparency = object->color[3];
    // With the transparent pass on, a mesh waits only if it has some transparency, lacks the
    // shading variant flag, and is either untextured or at 129 or more. A textured mesh at 100 is
    // thus drawn at once, and one at 200 waits.
    if (!transparentPass || transparency == 0 || (object->flags & kObjectShadingVariant) ||
        (HasTextureMap(this, object) && transparency < 129)) {
      ApplyObjectTexture(this, object);
      DrawModel(object, 0);
      DrawMotionPath(handle);
    } else {
      deferred = true;
    }
  }
  if (transparentPass && deferred) {
    SetBlending(1);
    for (int h = 0; h < ObjectCount(); ++h) {
      const auto handle = static_cast<std::int16_t>(h);
      ObjectRecord* object = InUse(handle);
      if (object && ObjectKind(*object) == kKindMesh && object->color[3] != 0 && IsObjectInClip(handle))
        DrawModel(object, 1);
    }
    SetBlending(0);
  }
  Flush();
}

bool GLRenderDevice::IsObjectInClip(std::int16_t handle) {
  // Without an active clip everything counts as inside, and so does handle -1.
  if (!clipActive || handle == -1) return true;
  const WindowRect r = TheSelectionManager().GetObjectScreenRect(handle, 0);
  const RECT screen{r.left, r.top, r.right, r.bottom};
  RECT overlap;
  return IntersectRect(&overlap, &screen, &clipRect) && overlap.right - overlap.left >= 1 &&
         overlap.bottom - overlap.top >= 1;
}

int GLRenderDevice::UpdateObject(std::int16_t handle) {
  if (!window) return kDeviceNoTarget;
  ObjectRecord* object = InUse(handle);
  if (!object) return kDeviceNoTarget;
  // Device textures are brought up to date before the model is built.
  if ((renderFlags & kRenderTextures) && ObjectKind(*object) == kKindMesh) LoadPictureIntoRenderDevice();
  MakeCurrent();
  const int result = BuildObject(object, 1);
  ReleaseCurrent();
  return result;
}

// Builds one mesh, or with recurse a group's whole tree; the first error ends the walk and is
// returned. RebuildAll passes 0 because it visits every object in the table itself and would
// otherwise build the children of groups again.
int GLRenderDevice::BuildObject(ObjectRecord* object, int recurse) {
  if (!object) return kDeviceNoTarget;
  if (!ObjectInUse(*object)) return 0;
  if (ObjectKind(*object) == kKindMesh) return BuildModel(object);
  if (ObjectKind(*object) != kKindGroup || !recurse) return 0;
  for (std::int16_t child = object->firstChild; child >= 0;) {
    ObjectRecord* c = GetObjectRecordRaw(child);
    if (!c) break;
    if (const int result = BuildObject(c, 1)) return result;
    child = c->nextSibling;
  }
  return 0;
}

int GLRenderDevice::BuildModel(ObjectRecord* object) { return BuildModelThroughDevice(this, object); }

// Must be called while the object is still in use; afterwards InUse answers null and its models
// would not be forgotten.
int GLRenderDevice::ObjectRemoved(std::int16_t handle) {
  ObjectRecord* object = InUse(handle);
  if (!object) return kDeviceNoTarget;
  RemoveMotionPath(handle);
  if (IsMeshOrGroup(*object)) ForgetObjectTree(handle);
  return 0;
}

int GLRenderDevice::ObjectsRemoved(const std::uint16_t* handles, int count) {
  if (!handles) return 0;
  for (int i = 0; i < count; ++i) {
    const auto handle = static_cast<std::int16_t>(handles[i]);
    const ObjectRecord* object = InUse(handle);
    if (object && IsMeshOrGroup(*object)) ForgetObjectTree(handle);
  }
  return 0;
}

// Reads the raw records without asking whether they are in use, so children already released are
// still visited.
int GLRenderDevice::ForgetObjectTree(std::int16_t handle) {
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  if (!object) return 0;
  if (ObjectKind(*object) == kKindGroup) {
    for (std::int16_t child = object->firstChild; child >= 0 && static_cast<std::uint16_t>(child) != 0xFFFF;) {
      ForgetObjectTree(child);
      const ObjectRecord* c = GetObjectRecordRaw(child);
      child = c ? c->nextSibling : -1;
    }
  } else if (ObjectKind(*object) == kKindMesh) {
    ForgetModel(handle);
  }
  return 0;
}

// The old path goes first, so passing null or fewer than two points is the way to remove one. The
// points are copied and the caller keeps its array.
int GLRenderDevice::SetMotionPath(std::int16_t handle, const Vector3* points, int count) {
  RemoveMotionPath(handle);
  if (!points || count < 2) return 0;
  auto path = std::unique_ptr<MotionPath>(new (std::nothrow) MotionPath);
  if (!path) return kDeviceOutOfMemory;
  path->points.assign(points, points + count);
  motionPaths[handle] = std::move(path);
  return 0;
}

// Answers 1 only if a line was drawn, which needs the object's flag, the general switch and a
// stored path of two points or more.
int GLRenderDevice::DrawMotionPath(std::int16_t handle) {
  const ObjectRecord* object = GetObjectRecordRaw(handle);
  const MotionPath* path = FindMotionPath(handle);
  if (!object || !(object->flags & kObjectAnimState27) || !MotionPathsShown() || !path || path->points.size() < 2)
    return 0;
  // The colour is packed as 0xRRGGBB: 255, 128, 0 gives 0xFF8000.
  const std::uint32_t colour = (std::uint32_t{object->color[0]} << 16) | (std::uint32_t{object->color[1]} << 8) |
                               object->color[2];
  DrawPolyline3D(path->points.data(), static_cast<int>(path->points.size()), colour, 0);
  return 1;
}

// Everything is released before building, and again if the rebuild is stopped or fails, so the
// device never keeps a partly built scene.
int GLRenderDevice::RebuildAll() {
  ReleaseAll();
  if (renderFlags & kRenderTextures) LoadPictureIntoRenderDevice();
  const std::uint32_t wasEnabled = enabled;
  enabled = 0;
  progressActive = 1;
  polygonsDone = 0;
  lastPercent = 0;
  MakeCurrent();
  int result = 0;
  for (int h = 0; h < ObjectCount() && result == 0 && RenderStatus == 0; ++h)
    result = BuildObject(GetObjectRecordRaw(static_cast<std::int16_t>(h)), 0);
  ReleaseCurrent();
  EndProgress();
  // The stop request is read and then cleared; left set, it would end the next rebuild before its
  // first object.
  const bool stopped = RenderStatus != 0;
  RenderStatus = 0;
  if (stopped || result != 0) ReleaseAll();
  enabled = wasEnabled;
  return stopped ? kDeviceStopped : result;
}

// False means the user declined. Agreement is remembered and ends the questions, while a refusal
// is not, so the next call can ask again.
bool GLRenderDevice::CheckMemory(std::int16_t handle) {
  if (memoryAnswered) return true;
  int polygons = 0;
  if (handle == -1) {
    for (int h = 0; h < ObjectCount(); ++h) {
      const ObjectRecord* object = InUse(static_cast<std::int16_t>(h));
      // Only meshes are added up; groups would count their children a second time.
      if (object && ObjectKind(*object) == kKindMesh) polygons += PolygonsOf(static_cast<std::int16_t>(h));
    }
  } else {
    polygons = PolygonsOf(handle);
  }
  std::uint32_t available = 0;
  GetAvailableMemory(&available);
  ImageBase* surface = Renderer().GetActiveViewSurface();
  if (!IsMemoryShort(polygons, available) || !surface) return true;
  PointerArray2 question(kViewMessageModelTooComplex, 0);
  if (surface->AskUser(&question) == 0) return false;
  memoryAnswered = 1;
  return true;
}

// At this level memory is never short, so CheckMemory asks nothing unless a derived device answers
// otherwise.
bool GLRenderDevice::IsMemoryShort(int, unsigned) { return false; }

// Sends a message only when the whole percentage changes: 10000 polygons lead to 100 messages, the
// first at the hundredth polygon. Small scenes send none.
void GLRenderDevice::ReportPolygonProgress() {
  if (!progressActive) return;
  const auto total = static_cast<std::int64_t>(PolygonTable.count);
  if (total <= kProgressPolygonThreshold) return;
  ++polygonsDone;
  // The product is taken in 64 bits so that multiplying by 100 cannot overflow an int.
  const int percent = static_cast<int>(polygonsDone * std::int64_t{100} / total);
  if (percent == lastPercent) return;
  lastPercent = percent;
  if (ImageBase* surface = Renderer().GetActiveViewSurface()) {
    PointerArray3 progress(1, 1);
    progress.SetAt(0, percent);
    surface->ShowProgress(&progress);
  }
}

void GLRenderDevice::EndProgress() {
  if (ImageBase* surface = Renderer().GetActiveViewSurface()) {
    PointerArray3 progress(0, 0);
    surface->ShowProgress(&progress);
  }
  progressActive = 0;
}

void GLRenderDevice::SetFrameOverlay(int grid, float spacingX, float spacingY, std::uint32_t shade,
                                     std::uint32_t lines) {
  gridOn = grid;
  gridSpacing[0] = spacingX;
  gridSpacing[1] = spacingY;
  outsideShade = shade;
  frameLines = lines;
  // A stale layout is left alone, because DrawOverlays will compute it with the client area of
  // that paint.
  if (!overlayStale) ComputeOverlay();
}

void GLRenderDevice::ComputeOverlay() {
  Rect output{};
  ComputeOutputRect(&output);
  outputRect = RECT{output.left, output.top, output.right, output.bottom};

  gridPoints.clear();
  float scaleX = 1, scaleY = 1;
  GetProjectionScales(&scaleX, &scaleY);
  // A step of at least one pixel keeps the remainder and the divisions below from dividing by zero
  // when the spacing is tiny.
  const int stepX = std::max(1, static_cast<int>(gridSpacing[0] * scaleX));
  const int stepY = std::max(1, static_cast<int>(gridSpacing[1] * scaleY));
  const RECT& c = clientRect;
  const int centreX = (c.left + c.right) / 2;
  const int centreY = (c.top + c.bottom) / 2;
  // The first line at or past the edge a whole number of steps from the
  // centre, moved outside when it lies more than half a step in.
  auto first = [](int edge, int centre, int step) {
    // With edge 0 and step 50, a centre of 320 leaves 20 and the first line is at 20; a centre of
    // 330 leaves 30, more than half a step, and the line moves to -20. A remainder can be negative
    // in C++, hence the correction that follows.
    int offset = (centre - edge) % step;
    if (offset < 0) offset += step;
    int at = edge + offset;
    if (at - edge > step / 2) at -= step;
    return at;
  };
  const int x0 = first(c.left, centreX, stepX);
  const int y0 = first(c.top, centreY, stepY);
  // A width of 640 with step 50 gives 13 columns; starting at 20, the last one is at 620.
  const int columns = (c.right - c.left) / stepX + 1;
  const int rows = (c.bottom - c.top) / stepY + 1;
  gridPoints.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) gridPoints.push_back(POINT{x0 + i * stepX, y0 + j * stepY});
}

// Only the main view has overlays. Their layout is kept and computed again only when one of the
// values it depends on differs from the last paint; the grid spacing is not among them because
// SetFrameOverlay recomputes by itself.
void GLRenderDevice::DrawOverlays() {
  if (!mainView) return;
  const OverlayCache now{clientRect, GetViewZoom(), OutputWidth, OutputHeight, StandardViewFlag, PerspectiveOn,
                         ReducedZoomActive};
  const OverlayCache& was = overlayCache;
  if (overlayStale || !EqualRect(&now.client, &was.client) || now.zoom != was.zoom ||
      now.outputWidth != was.outputWidth || now.outputHeight != was.outputHeight ||
      now.standardView != was.standardView || now.perspective != was.perspective ||
      now.reducedZoom != was.reducedZoom) {
    overlayCache = now;
    overlayStale = 0;
    ComputeOverlay();
  }
  if ((options & kDeviceFrameOverlay) && !StandardViewFlag) DrawOutputFrame();
  if ((options & kDeviceGridOverlay) && gridOn) DrawGrid();
}

void GLRenderDevice::DrawOutputFrame() {
  const RECT& o = outputRect;
  const RECT& c = clientRect;
  const RECT lines[4] = {{o.right - 1, o.top, o.right, o.bottom},
                         {o.left, o.top, o.left + 1, o.bottom},
                         {o.left, o.bottom - 1, o.right, o.bottom},
                         {o.left, o.top, o.right, o.top + 1}};
  for (const RECT& line : lines) DrawRect2D(&line, frameLines);
  // The left and right bands take the full height, and the upper and lower ones only the width
  // between them, so the bands do not overlap and a blended shade is not applied twice at the
  // corners.
  const RECT bands[4] = {{c.left, c.top, o.left, c.bottom},
                         {o.right, c.top, c.right, c.bottom},
                         {o.left, c.top, o.right, o.top},
                         {o.left, o.bottom, o.right, c.bottom}};
  for (int i = 0; i < 4; ++i) {
    const RECT& band = bands[i];
    const int w = band.right - band.left;
    const int h = band.bottom - band.top;
    // The side bands are dropped when empty, the upper and lower ones already at a height of one
    // pixel.
    if (i < 2 ? (w <= 0 || h <= 0) : h <= 1) continue;
    if (clipActive && !Meets(band, clipRect)) continue;
    DrawRect2D(&band, outsideShade);
  }
}

void GLRenderDevice::DrawGrid() {
  if (gridPoints.empty()) return;
  std::uint8_t contrast[3];
  GetBackgroundContrastColor(contrast);
  const std::uint32_t colour = (std::uint32_t{contrast[0]} << 16) | (std::uint32_t{contrast[1]} << 8) | contrast[2];
  DrawPoints2D(gridPoints.data(), static_cast<int>(gridPoints.size()), colour);
}

// Must be called before the selection changes, so that RedrawSelectionRect can also repaint the
// place it left.
void GLRenderDevice::RememberSelectionRect() {
  const WindowRect r = TheSelectionManager().GetBoundsRect(1);
  selectionRect = RECT{r.left, r.top, r.right, r.bottom};
}

int GLRenderDevice::RedrawSelectionRect() {
  const int lights = TheSelectionManager().Count([](const ObjectRecord* o) {
    return o && ObjectKind(*o) == kKindLight ? 1 : 0;
  });
  // A selected light can change the shading anywhere, and motion paths can reach beyond the
  // selection's rectangle, so these cases repaint the whole window, as does an empty remembered
  // rectangle.
  if (IsRectEmpty(&selectionRect) || lights != 0 || MotionPathsShown()) return RedrawWindow();
  const WindowRect r = TheSelectionManager().GetBoundsRect(1);
  const RECT now{r.left, r.top, r.right, r.bottom};
  RECT both;
  // The union covers both the old and the new place in a single paint.
  UnionRect(&both, &now, &selectionRect);
  return RedrawRect(&both);
}

// The drawing primitives from here on do nothing at this level, so the frame, grid and motion
// paths show only on a device that supplies its own versions.
void GLRenderDevice::DrawPoints2D(const POINT*, int, std::uint32_t) {}

void GLRenderDevice::DrawPolyline2D(const POINT*, int, std::uint32_t, int) {}

void GLRenderDevice::DrawPolyline3D(const Vector3*, int, std::uint32_t, int) {}

void GLRenderDevice::DrawRect2D(const RECT*, std::uint32_t) {}

void GLRenderDevice::DrawPolygon3D(const Vector3*, int, std::uint32_t) {}
