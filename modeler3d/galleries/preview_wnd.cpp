/*
 * Shows scene objects in small child windows, drawn live by an OpenGL device or rendered into a
 * picture, as the window's flags say. A preview works on the program's shared scene: PrepareScene
 * saves the view state, takes in the selected objects, frames them, uploads or renders them, and
 * may start a motion that OnTimer plays. ReleaseScene undoes this and has to run before the next
 * scene, because sceneReady_ makes a second PrepareScene return at once. Bevel and material
 * previews first make copies of their own.
 */
#include "galleries/preview_wnd.h"

#include <platform/afx/dc.h>
#include <platform/user.h>

#include <algorithm>
#include <iterator>

#include "animation/anim_state.h"
#include "animation/housekeeping.h"
#include "animation/posing.h"
#include "animation/timing.h"
#include "animation/upkeep.h"
#include "galleries/gallery_host.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/object_hierarchy.h"
#include "geometry/object_store.h"
#include "geometry/object_transforms.h"
#include "geometry/scene_state.h"
#include "geometry/selection_deletion.h"
#include "geometry/selection_manager.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"
#include "render/background.h"
#include "render/devices/gl_render_device.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "scene/current_object.h"
#include "scene/object_duplication.h"
#include "scene/screen_rects.h"
#include "scene/selection_filters.h"

namespace {

constexpr int kSpinFamily = 5;
// The model types whose material swatch frames the first object only: the
// 3D text's glyphs (17), bevelled models (12) and their kin (11).
constexpr std::uint8_t kFramedFirstModelTypes[] = {11, 12, 17};
// A device preview draws its objects without the bounds test or overlays.
constexpr int kPreviewDeviceOptions = 0;
// A moving preview is framed to hold its objects at this many even steps
// of their motion, so that a turn about a pivot off their middle or a path
// stays inside the swatch.
constexpr int kMotionFramingSteps = 8;

bool MakePicture(DibImage& picture, CDC* reference, const SIZE& size, std::uint32_t colour) {
  SIZE s = size;
  return picture.Create(reference, &s, colour);
}

// One maker serves every preview and is handed out by reference so that SetPictureMaker can swap
// it. It is never null, because a null argument there puts MakePicture back, so OnCreate calls it
// without a test.
ZTPreviewWnd::PictureMaker& Maker() {
  static ZTPreviewWnd::PictureMaker maker = &MakePicture;
  return maker;
}

// The wait cursor while a preview builds its scene; the cursor before it
// comes back at the end.
class WaitCursor {
 public:
  WaitCursor() : before_(SetCursor(LoadCursorA(0, IDC_WAIT))) {}
  ~WaitCursor() { SetCursor(before_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR before_;
};

// The framework's window class of the previews, with the arrow cursor and
// no background brush (a preview paints all of itself).
LPCSTR PreviewClass() {
  static const char name[] = "TorvexPreview";
  WNDCLASSA wc{};
  // Registers on the first use only; later calls find the class by name. AfxWndProc lets the
  // framework route the messages to the CWnd object.
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}

ObjectRecord* InUseRecord(std::int16_t handle) {
  // The negative test comes first because the cast would turn -1 into 4294967295. Callers may
  // therefore pass a negative handle that stands for no object and get null.
  if (handle < 0 || static_cast<std::uint32_t>(handle) >= ObjectTable.count) return nullptr;
  ObjectRecord* record = GetObjectRecord(handle);
  return record && ObjectInUse(*record) ? record : nullptr;
}

bool FramesFirstObjectOnly(std::int16_t handle) {
  const ObjectRecord* record = InUseRecord(handle);
  const ModelRecord* model = record && ObjectKind(*record) == kKindMesh ? GetModelRecord(record->dataIndex) : nullptr;
  return model && std::ranges::find(kFramedFirstModelTypes, model->byteValue) != std::end(kFramedFirstModelTypes);
}

// A material swatch renders without the renderer's map pass A and the
// mirror maps that need it; the option comes back after the swatch.
class SwatchRenderOptions {
 public:
  // Only this one bit is saved and put back, so other options changed while a swatch renders keep
  // their new values.
  SwatchRenderOptions() : mapPassA_(RenderOptions & kOptionMapPassA) { RenderOptions &= ~kOptionMapPassA; }
  ~SwatchRenderOptions() { RenderOptions = (RenderOptions & ~kOptionMapPassA) | mapPassA_; }
  SwatchRenderOptions(const SwatchRenderOptions&) = delete;
  SwatchRenderOptions& operator=(const SwatchRenderOptions&) = delete;

 private:
  std::uint32_t mapPassA_;
};

PreviewFrame Union(const PreviewFrame& a, const PreviewFrame& b) {
  return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

// The object's rectangle in the viewport, as fractions of it with y upwards.
bool NormalisedBounds(std::int16_t handle, PreviewFrame& out) {
  ObjectRecord* record = InUseRecord(handle);
  if (!record) return false;
  // A posed group's members have moved too.
  TheSelectionManager().InvalidateScreenRect(handle);
  Matrix4 matrix;
  ComputeObjectViewMatrix(&matrix, record);
  ComputeScreenRectByKind(matrix, record);
  const std::int32_t* r = record->screenRect;
  // An all-zero rectangle counts as no bounds, which keeps such an object from stretching a joined
  // frame to the corner.
  if (r[0] == 0 && r[1] == 0 && r[2] == 0 && r[3] == 0) return false;
  // At least 1 each, so that an empty viewport does not lead to a division by zero.
  const double w = std::max(1, Viewport.right - Viewport.left), h = std::max(1, Viewport.bottom - Viewport.top);
  out = {(r[0] - Viewport.left) / w, (r[2] - Viewport.left) / w, r[1] / h, r[3] / h};
  return true;
}

// The window-sized part of a larger virtual picture that a region pass
// renders: its spans arrive in the virtual picture's coordinates.
class RegionPicture : public ImageBuffer {
 public:
  RegionPicture(int left, int top) : left_(left), top_(top) {}
  // Moves a span into the window's coordinates. With left_ at 100, a span from 90 to 210 becomes
  // -10 to 110; its first 10 pixels lie outside, so the row pointer skips them (40 bytes at 4
  // bytes a pixel) and the span starts at 0. A span wholly to the left ends up empty and is
  // dropped.
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override {
    if (!rect || !row || !format) return;
    Rect shifted{rect->left - left_, rect->top - top_, rect->right - left_, rect->bottom - top_};
    if (shifted.left < 0) {
      row += static_cast<std::size_t>(-shifted.left) * format->BytesPerPixel();
      shifted.left = 0;
    }
    if (shifted.right > shifted.left) ImageBuffer::PutRowSpan(&shifted, row, format);
  }

 private:
  int left_;
  int top_;
};

}  // namespace

// ZTPreviewWnd

BEGIN_MESSAGE_MAP(ZTPreviewWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

ZTPreviewWnd::ZTPreviewWnd(int flags) : flags_(flags) {}

ZTPreviewWnd::~ZTPreviewWnd() = default;

void ZTPreviewWnd::SetPictureMaker(PictureMaker maker) { Maker() = maker ? maker : &MakePicture; }

// Puts the preview where a placeholder control of the dialog stands. GetWindowRect answers in
// screen coordinates, while a child window is placed in its parent's client coordinates, hence the
// conversion. The control stays in the dialog, hidden. FALSE without a parent or such a control.
BOOL ZTPreviewWnd::CreateOverControl(CWnd* parent, int controlId) {
  CWnd* control = parent ? parent->GetDlgItem(controlId) : nullptr;
  if (!control) return FALSE;
  RECT rect;
  control->GetWindowRect(&rect);
  control->ShowWindow(SW_HIDE);
  parent->ScreenToClient(&rect);
  return CreateInRect(parent, rect);
}

BOOL ZTPreviewWnd::CreateInRect(CWnd* parent, const RECT& rect) {
  // No class name is passed, which is what makes PreCreateWindow fill in the preview class.
  return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, kPreviewWindowId);
}

BOOL ZTPreviewWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = PreviewClass();
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CWnd::PreCreateWindow(cs);
}

// Only a window that was made deletes itself: a failed creation leaves the
// object to its owner, who must not keep a pointer to a window that never was.
void ZTPreviewWnd::PostNcDestroy() {
  // The object has to come from new, and nothing may touch it once its window is gone.
  if (created_) delete this;
}

SIZE ZTPreviewWnd::ClientSize() const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  return {client.right - client.left, client.bottom - client.top};
}

COLORREF ZTPreviewWnd::BackgroundColour() {
  std::uint16_t r = 0, g = 0, b = 0;
  GetBackgroundColor(&r, &g, &b);
  // The channels have 16 bits and RGB takes 8, so the high byte is used: 65535 gives 255 and 32768
  // gives 128.
  return RGB(r >> 8, g >> 8, b >> 8);
}

int ZTPreviewWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  if (!(flags_ & kPreviewUsesRenderDevice)) {
    CClientDC dc(this);
    const COLORREF c = BackgroundColour();
    // COLORREF holds red in its low byte, while the maker is given red in bits 16 to 23. Red 255,
    // green 128 and blue 0 make 0xFF8000.
    const std::uint32_t colour = std::uint32_t{GetRValue(c)} << 16 | std::uint32_t{GetGValue(c)} << 8 | GetBValue(c);
    if (!Maker()(picture_, &dc, ClientSize(), colour)) return -1;
  } else if (!(g_sceneContext && g_sceneContext->OpenGLDisabled())) {
    // With OpenGL disabled this branch is skipped and the window is made without a device, which
    // is why later code tests device_ as well as the flag. A device that cannot attach makes the
    // creation fail instead.
    device_.reset(CreateRenderDevice(1));
    auto* gl = dynamic_cast<GLRenderDevice*>(device_.get());
    if (!gl || gl->AttachToWindow(m_hWnd, 0) != kDeviceOk) {
      device_.reset();
      return -1;
    }
    int displayFlags = TheGalleryHost().DisplayFlags();
    device_->SetRenderFlags(&displayFlags);
    int options = kPreviewDeviceOptions;
    device_->SetOptions(&options);
  }
  // Set last, so that the failing returns above leave it unset and PostNcDestroy does not delete
  // the object.
  created_ = true;
  return 0;
}

void ZTPreviewWnd::OnPaint() {
  CPaintDC dc(this);
  if (!(flags_ & kPreviewUsesRenderDevice)) {
    picture_.Blt(&dc, 0, 0);
    return;
  }
  if (sceneReady_) {
    if (auto* gl = dynamic_cast<GLRenderDevice*>(device_.get())) gl->Paint(dc.GetSafeHdc(), nullptr);
    return;
  }
  const SIZE size = ClientSize();
  dc.FillSolidRect(0, 0, size.cx, size.cy, BackgroundColour());
}

void ZTPreviewWnd::OnDestroy() {
  // The device goes while the window handle it was attached to still exists, before the base
  // handler runs.
  if (device_) {
    device_->Detach();
    device_->ReleaseAll();
    device_.reset();
  }
  CWnd::OnDestroy();
}

void ZTPreviewWnd::SaveViewState() {
  // A nonzero savedViewport_ means the state is already saved; without this test a second call
  // would store the preview's own viewport and zoom over the program's. RestoreViewState zeroes
  // the rectangle again, which allows the next save.
  if (savedViewport_.left || savedViewport_.top || savedViewport_.right || savedViewport_.bottom) return;
  if (!(flags_ & kPreviewKeepsBackgroundPicture)) {
    savedBackgroundMode_ = GetBackgroundMode();
    if (savedBackgroundMode_ == kBackgroundPicture) SetBackgroundMode(kBackgroundColour);
  }
  int l = 0, t = 0, r = 0, b = 0;
  GetViewport(&l, &t, &r, &b);
  savedViewport_ = {l, t, r, b};
  savedTurnedView_ = ViewTurnedFlag;
  ViewTurnedFlag = 0;
  savedZoom_ = GetViewZoom();
  SetViewZoom(1.0);
  savedDisplayMode_ = TheGalleryHost().ExchangeDisplayMode(0);
  const SIZE size = ClientSize();
  // The edges are inclusive: a client area 120 pixels wide gives a right edge of 119.
  SetViewport(0, 0, size.cx - 1, size.cy - 1);
}

void ZTPreviewWnd::RestoreViewState() {
  if (savedViewport_.right <= savedViewport_.left || savedViewport_.bottom <= savedViewport_.top) return;
  SetViewZoom(savedZoom_);
  TheGalleryHost().ExchangeDisplayMode(savedDisplayMode_);
  SetViewport(savedViewport_.left, savedViewport_.top, savedViewport_.right, savedViewport_.bottom);
  ViewTurnedFlag = savedTurnedView_;
  if (!(flags_ & kPreviewKeepsBackgroundPicture) && savedBackgroundMode_ == kBackgroundPicture)
    SetBackgroundMode(kBackgroundPicture);
  savedViewport_ = {0, 0, 0, 0};
}

// ZTScenePreviewWnd

BEGIN_MESSAGE_MAP(ZTScenePreviewWnd, ZTPreviewWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

ZTScenePreviewWnd::ZTScenePreviewWnd(int flags, int forward) : ZTPreviewWnd(flags), forward_(forward) {}

// Takes care of objects still held when the window goes without ReleaseScene. After a release
// handles_ is empty and this does nothing.
ZTScenePreviewWnd::~ZTScenePreviewWnd() { ReleaseObjects(); }

int ZTScenePreviewWnd::OnCreate(LPCREATESTRUCT cs) {
  if (ZTPreviewWnd::OnCreate(cs) == -1) return -1;
  if (device_) {
    // Object 0 and the lights in use are sent once, at creation. PrepareScene sends only the
    // selected objects, so it relies on this step for the lights.
    device_->UpdateObject(0);
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* record = InUseRecord(static_cast<std::int16_t>(h));
      if (record && ObjectKind(*record) == kKindLight) device_->UpdateObject(static_cast<std::int16_t>(h));
    }
  }
  return 0;
}

bool ZTScenePreviewWnd::GetObjectFrame(PreviewFrame& frame) const {
  PreviewFrame bounds;
  if (!GetObjectBounds(bounds)) return false;
  frame = GrowAndSquareFrame(bounds);
  return true;
}

// Gives the bounds before growing and squaring, so that FitDeviceToMotion can join several poses
// first. The all-objects flag wins over the first-object flag. With neither set, or with no object
// that has bounds, the answer is false; the device then keeps its output window, and a picture
// shows the whole view.
bool ZTScenePreviewWnd::GetObjectBounds(PreviewFrame& bounds) const {
  if (handles_.empty()) return false;
  if (flags_ & kPreviewFramesAllObjects) {
    bool any = false;
    for (const std::int16_t h : handles_) {
      PreviewFrame one;
      if (!NormalisedBounds(h, one)) continue;
      bounds = any ? Union(bounds, one) : one;
      any = true;
    }
    return any;
  }
  if (flags_ & kPreviewFramesFirstObject) {
    std::int16_t first = handles_.front();
    // Goes down the first children until it meets an object that is not a group, or a group
    // without children.
    for (const ObjectRecord* r = InUseRecord(first); r && ObjectKind(*r) == kKindGroup && r->firstChild >= 0;
         r = InUseRecord(first))
      first = r->firstChild;
    return NormalisedBounds(first, bounds);
  }
  return false;
}

void ZTScenePreviewWnd::FitDeviceToObjects() {
  PreviewFrame frame;
  if (!(flags_ & kPreviewUsesRenderDevice) || !device_ || !GetObjectFrame(frame)) return;
  device_->SetOutputWindow(frame.x0, frame.x1, frame.y0, frame.y1);
}

void ZTScenePreviewWnd::FitDeviceToMotion() {
  if (!(flags_ & kPreviewUsesRenderDevice) || !device_ || frameCount_ < 1) return;
  PreviewFrame all;
  bool any = false;
  for (int step = 0; step <= kMotionFramingSteps; ++step) {
    // Nine poses with both ends included: 60 frames give 0, 7, 15, 22, 30, 37, 45, 52 and 60. A
    // motion of fewer than 8 frames repeats some of them.
    SetFrame(frameCount_ * step / kMotionFramingSteps);
    PreviewFrame one;
    if (!GetObjectBounds(one)) continue;
    all = any ? Union(all, one) : one;
    any = true;
  }
  // Sampling leaves the objects at the last frame, so they are posed at the current one again,
  // even when no bounds were found.
  SetFrame(frame_);
  if (!any) return;
  const PreviewFrame frame = GrowAndSquareFrame(all);
  device_->SetOutputWindow(frame.x0, frame.x1, frame.y0, frame.y1);
}

void ZTScenePreviewWnd::RenderToPicture() {
  OffscreenBuffer buffer;
  PreviewFrame frame;
  if (!GetObjectFrame(frame)) {
    buffer.Setup(2, kPassMarkSelected, 256);
    buffer.AddConsumer(&picture_, 0);
    buffer.Render();
    return;
  }
  const SIZE size = ClientSize();
  const PreviewPass pass = PreviewPassFor(ClampFrame(frame, size.cx, size.cy), size.cx, size.cy);
  const PixelFormat format(pixel_code::kRgba32);
  // The part is rendered into a buffer of its own, since its spans need shifting. The rows reach
  // picture_ only after a render that neither failed nor was aborted; otherwise picture_ keeps
  // what it held.
  RegionPicture region(pass.part.left, pass.part.top);
  if (region.Allocate(size.cx, size.cy, &format, 1.0, 0) != 0) return;
  const Rect part{pass.part.left, pass.part.top, pass.part.right, pass.part.bottom};
  buffer.SetupPass(2, kPassMarkSelected, part, pass.virtualWidth, pass.virtualHeight);
  // A region pass renders the lines of RenderRegion, inclusive and counted
  // from the bottom row up.
  RenderRegion = {part.left, pass.virtualHeight - part.bottom, part.right - 1, pass.virtualHeight - part.top - 1};
  buffer.AddConsumer(&region, 0);
  if (buffer.Render() != 0 || AbortState != 0) return;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(size.cx) * 4);
  for (int y = 0; y < size.cy; ++y)
    if (const std::uint8_t* pixels = region.GetRow(row.data(), y, &format)) picture_.PutRow(y, pixels, &format);
}

// The kind and words equal item 3 of the motion library's table: 1, 1 and 5 in words 0, 11 and 12,
// and 0 in the rest.
void ZTScenePreviewWnd::ApplyDefaultMotion() {
  MotionOptions spin{};
  spin.words[0] = 1;   // the first field
  spin.words[11] = 1;  // the spin type
  spin.words[12] = 5;  // the variant
  TheGalleryHost().ApplyMotionPreset(kSpinFamily, spin, 0, 0);
}

void ZTScenePreviewWnd::SetFrame(int frame) {
  for (const std::int16_t h : handles_) SetObjectFrame(frame, h);
}

// Poses one object and then, with the group flag, its children down the whole tree, each parent
// before its children. sceneLength_ and frameCount_ go into every pose, so they have to be read
// before the first call. A handle no longer in use is passed over.
void ZTScenePreviewWnd::SetObjectFrame(int frame, std::int16_t handle) {
  const ObjectRecord* record = InUseRecord(handle);
  if (!record) return;
  {
    // Posing runs with the animation switch off and the links fixed, as
    // the animation engine's own evaluation does.
    const std::uint8_t mode = AnimationModeFlag;
    AnimationModeFlag = 0;
    {
      const FixedHierarchyScope fixedLinks;
      AnimPoseObjectAtFrame(handle, frame, sceneLength_, frameCount_);
    }
    AnimationModeFlag = mode;
  }
  if ((flags_ & kPreviewDescendsIntoGroups) && ObjectKind(*record) == kKindGroup)
    for (std::int16_t child = record->firstChild; child >= 0; child = GetObjectRecord(child)->nextSibling)
      SetObjectFrame(frame, child);
}

// A playing preview poses the objects at frame_ and only then moves on, so the start frame is
// shown too; while a render is under way it holds still. A picture preview asks for a repaint at
// each tick, and the first tick that finds no render running also stops the timer.
void ZTScenePreviewWnd::StepFrame() {
  const bool rendering = g_sceneContext && g_sceneContext->rendererFlag != 0;
  if ((flags_ & kPreviewAnimated) && AnimationModeFlag) {
    if (rendering) return;
    SetFrame(frame_);
    frame_ = NextPreviewFrame(frame_, frameCount_, forward_ != 0);
    return;
  }
  if (flags_ & kPreviewRendersToPicture) {
    Invalidate(TRUE);
    if (!rendering) StopTimer();
  }
}

// Answers 1 when the scene is ready and 0 when the device's memory check refuses the first object.
// The view state is saved before framing, because bounds are measured in the viewport that
// SaveViewState sets to the preview's size.
int ZTScenePreviewWnd::PrepareScene() {
  if (sceneReady_) return 1;
  SaveViewState();
  SelectionManager& selection = TheSelectionManager();
  const int count = selection.Count(IsObjectSelected);
  // An empty selection still counts as ready, so that ReleaseScene later puts the view state back.
  if (count == 0) {
    Invalidate(TRUE);
    sceneReady_ = 1;
    return 1;
  }
  const std::unique_ptr<std::int16_t[]> list = selection.List(IsObjectSelected);
  // The handles are copied, so the preview keeps its objects after a caller such as ShowBevel pops
  // the selection.
  handles_.assign(list.get(), list.get() + count);
  if (flags_ & kPreviewCentresAtOrigin) {
    Vector3 moved;
    CenterSelectionAtOrigin(&moved, 0);
  }
  if (flags_ & (kPreviewFramesAllObjects | kPreviewFramesFirstObject)) FitDeviceToObjects();
  if ((flags_ & kPreviewUsesRenderDevice) && device_) {
    if (!device_->CheckMemory(handles_.front())) return 0;
    for (const std::int16_t h : handles_) device_->UpdateObject(h);
  } else if (flags_ & kPreviewRendersToPicture) {
    // RenderToPicture does not repaint the window; the timer started here does that through
    // StepFrame.
    StartTimer();
    RenderToPicture();
  }
  if (flags_ & kPreviewAnimated) {
    // Saved before the motion is applied, so that ReleaseScene can put back the value from before
    // the preview.
    savedAnimationMode_ = AnimationModeFlag;
    ApplyDefaultMotion();
    if (AbortState == 0 && AnimationModeFlag) {
      AnimRecomputeTiming(2.0f);
      std::int32_t frames = 0;
      // Length and count are read after the motion is applied and timed, since the start frame,
      // the framing and every pose depend on them. FitDeviceToMotion then replaces the still frame
      // set earlier.
      AnimGetSceneLength(&sceneLength_, &frames);
      frameCount_ = frames;
      frame_ = FirstPreviewFrame(frameCount_, forward_ != 0);
      if (flags_ & (kPreviewFramesAllObjects | kPreviewFramesFirstObject)) FitDeviceToMotion();
      StartTimer();
    } else {
      Invalidate(TRUE);
    }
  }
  sceneReady_ = 1;
  return 1;
}

int ZTScenePreviewWnd::PrepareSceneBusy() {
  busy_ = 1;
  int ready = 0;
  {
    const WaitCursor wait;
    // The qualified name is needed: the overrides of PrepareScene call this method, and a virtual
    // call would come back here without end.
    ready = ZTScenePreviewWnd::PrepareScene();
  }
  busy_ = 0;
  return ready;
}

// The order matters: the timer stops first so that no tick poses objects on their way out, the
// device is told of the handles before ReleaseObjects clears them, and the objects return to frame
// 0 while they still exist. Without a ready scene only the timer is stopped.
void ZTScenePreviewWnd::ReleaseScene() {
  StopTimer();
  if (sceneReady_) {
    RestoreViewState();
    if (device_ && !handles_.empty()) {
      std::vector<std::uint16_t> removed(handles_.begin(), handles_.end());
      device_->ObjectsRemoved(removed.data(), static_cast<int>(removed.size()));
    }
    if ((flags_ & kPreviewAnimated) && frameCount_ > 0) {
      SetFrame(0);
      AnimationModeFlag = static_cast<std::uint8_t>(savedAnimationMode_);
      Animation.currentFrame = 1;
    }
    ReleaseObjects();
    if (m_hWnd) Invalidate(TRUE);
  }
  sceneReady_ = 0;
}

// Only previews with kPreviewOwnsObjectMotions delete their objects; the others forget the handles
// and the objects stay in the scene. What an owning preview holds is whatever was selected at
// PrepareScene, so copies have to be selected by then, or the originals would be deleted here.
void ZTScenePreviewWnd::ReleaseObjects() {
  if ((flags_ & kPreviewOwnsObjectMotions) && !handles_.empty()) {
    SelectionManager& selection = TheSelectionManager();
    // Deletion works on the selection, so the current one is pushed, replaced by the held objects
    // and popped afterwards.
    selection.PushState(0);
    selection.Reset();
    for (const std::int16_t h : handles_) {
      if (!InUseRecord(h)) continue;
      SetCurrentObject(h);
      AnimRebuildCurrentObject(0);
      selection.Select(h, 0);
    }
    DeleteSelectedObjects(0, 0, 0);
    selection.PopState();
  }
  handles_.clear();
}

void ZTScenePreviewWnd::StartTimer() {
  // An interval of 0 means no timer. A repeated call replaces the running timer, as the id is the
  // same.
  if (const int interval = PreviewTimerInterval(flags_)) SetTimer(kSwatchTimerId, static_cast<UINT>(interval), nullptr);
}

void ZTScenePreviewWnd::StopTimer() {
  if (m_hWnd) KillTimer(kSwatchTimerId);
}

void ZTScenePreviewWnd::OnTimer(UINT_PTR id) {
  if (id != kSwatchTimerId) {
    CWnd::OnTimer(id);
    return;
  }
  StepFrame();
  // StepFrame changes only the poses; the window has to be redrawn for them to show.
  if ((flags_ & kPreviewUsesRenderDevice) && AnimationModeFlag && device_) device_->RedrawWindow();
}

// ZTBevelPreviewWnd

ZTBevelPreviewWnd::ZTBevelPreviewWnd()
    : ZTScenePreviewWnd(kPreviewUsesRenderDevice | kPreviewAnimated | kPreviewCentresAtOrigin |
                            kPreviewFramesAllObjects | kPreviewOwnsObjectMotions,
                        1) {}

// Duplicates one object in place, with a zero offset, and bevels the duplicate. Bevel and deletion
// both act on the selection, so they rely on the copy being selected after the duplication. The
// selection is overwritten here, and the caller has to save and restore it.
bool ZTBevelPreviewWnd::CopyFirstObjectWithBevel(std::int16_t handle, const BevelSettings& bevel) {
  SelectionManager& selection = TheSelectionManager();
  selection.Reset();
  selection.Select(handle, 1);
  const float none[3] = {0, 0, 0};
  DuplicateSelectedObjects(none, 0, 0);
  ApplyBevelToSelection(bevel, 0, 0);
  if (AbortState != 0) DeleteSelectedObjects(0, 0, 0);
  return AbortState == 0;
}

int ZTBevelPreviewWnd::ShowBevel(const BevelSettings& bevel) {
  // A scene already shown has to be released first; until then a new bevel is refused with 0 and
  // nothing changes.
  if (!device_ || sceneReady_) return 0;
  busy_ = 1;
  int shown = 0;
  {
    const WaitCursor wait;
    SelectionManager& selection = TheSelectionManager();
    selection.PushState(0);
    const std::int16_t first = selection.At(0, IsNotGroupObject);
    if (first >= 0 && CopyFirstObjectWithBevel(first, bevel)) shown = PrepareScene();
    selection.PopState();
  }
  busy_ = 0;
  return shown;
}

// ZTMotionPreviewWnd

ZTMotionPreviewWnd::ZTMotionPreviewWnd()
    : ZTScenePreviewWnd(kPreviewUsesRenderDevice | kPreviewAnimated | kPreviewDescendsIntoGroups |
                            kPreviewFramesAllObjects | kPreviewOwnsObjectMotions,
                        0) {}

int ZTMotionPreviewWnd::PrepareScene() { return PrepareSceneBusy(); }

void ZTMotionPreviewWnd::StartTimer() {
  // Fewer than 2 frames or a length of 0 means no usable timing has been read yet, so it is read
  // here. The start frame follows from the new count: this preview plays backward, so 60 frames
  // start at 60.
  if ((frameCount_ < 2 || sceneLength_ == 0) && AnimationModeFlag) {
    AnimRecomputeTiming(2.0f);
    std::int32_t frames = 0;
    AnimGetSceneLength(&sceneLength_, &frames);
    frameCount_ = frames;
  }
  frame_ = FirstPreviewFrame(frameCount_, forward_ != 0);
  ZTScenePreviewWnd::StartTimer();
}

// ZTMaterialPreviewWnd

ZTMaterialPreviewWnd::ZTMaterialPreviewWnd()
    : ZTScenePreviewWnd(kPreviewRendersToPicture | kPreviewCentresAtOrigin | kPreviewFramesAllObjects |
                            kPreviewOwnsObjectMotions,
                        1) {}

// The last swatch has to be released before this call: with sceneReady_ still set, PrepareScene
// returns 1 at once and does not take in the new copies. Answers 0 for an empty selection and for
// an aborted swatch.
int ZTMaterialPreviewWnd::ApplyMaterial(const ObjectTextSettings& material) {
  SelectionManager& selection = TheSelectionManager();
  if (selection.Count(IsObjectSelected) == 0) return 0;
  busy_ = 1;
  int ready = 0;
  {
    const WaitCursor wait;
    selection.PushState(0);
    // Text and bevelled models show their first object large (a word its
    // first letter); the switch stays for the later picks.
    if (FramesFirstObjectOnly(selection.At(0, IsNotGroupObject)))
      flags_ = (flags_ & ~kPreviewFramesAllObjects) | kPreviewFramesFirstObject;
    const float none[3] = {0, 0, 0};
    DuplicateSelectedObjects(none, 0, 0);
    ApplyObjectSettingsToAll(material, 0, 0);
    // The copies' maps may be pictures new to the scene, of which the render
    // device has no textures yet.
    if (g_sceneContext) g_sceneContext->RefreshPictures();
    if (AbortState == 0) {
      const SwatchRenderOptions options;
      ready = PrepareScene();
    }
    // An interrupted swatch leaves neither its copies nor a scene marked
    // ready, which would keep the next pick from being shown.
    if (AbortState != 0) {
      // In a ready scene handles_ holds the copies, and ReleaseScene deletes them and restores the
      // view. Before that point they are known only as the selection.
      if (sceneReady_) {
        ReleaseScene();
      } else {
        DeleteSelectedObjects(0, 0, 0);
      }
      ready = 0;
    }
    selection.PopState();
  }
  busy_ = 0;
  return ready;
}

// ZTWizardPreviewWnd

BEGIN_MESSAGE_MAP(ZTWizardPreviewWnd, ZTScenePreviewWnd)
  ON_WM_SETCURSOR()
END_MESSAGE_MAP()

ZTWizardPreviewWnd::ZTWizardPreviewWnd()
    : ZTScenePreviewWnd(kPreviewUsesRenderDevice | kPreviewKeepsBackgroundPicture | kPreviewAnimated |
                            kPreviewDescendsIntoGroups,
                        0) {}

// Without kPreviewOwnsObjectMotions the selected objects themselves are shown, and they outlive
// ReleaseScene.
int ZTWizardPreviewWnd::PrepareScene() { return PrepareSceneBusy(); }

void ZTWizardPreviewWnd::StartTimer() {
  // Takes the frame count as it stands and goes back to the start, which is the last frame for
  // this backward preview.
  frame_ = FirstPreviewFrame(frameCount_, forward_ != 0);
  ZTScenePreviewWnd::StartTimer();
}

// Pairs with EndBusy and does not nest: a second call would store the wait cursor as the one to
// bring back.
void ZTWizardPreviewWnd::BeginBusy() {
  wizardBusy_ = 1;
  before_ = SetCursor(LoadCursorA(0, IDC_WAIT));
}

void ZTWizardPreviewWnd::EndBusy() {
  SetCursor(before_);
  wizardBusy_ = 0;
}

// Windows asks for the cursor as the mouse moves, and the default answer would bring back the
// arrow of the window class. Setting the wait cursor and returning TRUE keeps it until EndBusy.
BOOL ZTWizardPreviewWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (!wizardBusy_) return ZTScenePreviewWnd::OnSetCursor(window, hitTest, message);
  SetCursor(LoadCursorA(0, IDC_WAIT));
  return TRUE;
}
