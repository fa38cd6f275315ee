// The model view's life: construction with its OpenGL device, the settings
// record, the first update, resizing, the busy state, the hidden tool
// feedback, freezing the display around dialogs and starting OpenGL.
#include "views/model_view.h"

#include <platform/afx/frame_wnd.h>
#include <platform/gdi.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/selection_manager.h"
#include "images/message_records.h"
#include "images/scene_context.h"
#include "images/view_messages.h"
#include "render/background.h"
#include "render/devices/gl_render_device.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/render_services.h"
#include "solids/apply_bevel.h"
#include "tools/tool.h"
#include "views/render_frame.h"
#include "views/view_resource_ids.h"
#include "views/view_requests.h"

int DisplayMode = 1;

namespace {

// The device's render flags: frame and grid overlays, light glyphs and the
// bit 0x2; bounds testing (0x1) unless switched off.
constexpr int kDeviceOptions = 0x1E;
constexpr int kBoundsTest = 0x1;
// The whole scene for the device's memory check.
constexpr int kWholeScene = 0xFFFF;
// The device's answer when the user stopped its start.
constexpr int kStartStopped = 12;
constexpr UINT kNotEnoughMemory = 32897;
// The background layouts of the settings record.
constexpr int kScaledLayout = 1;
constexpr int kTiledLayout = 3;
constexpr WPARAM kLargeIcon = 1;

RenderDevice* deviceOverride = nullptr;
// The view whose device the devices' callers reach.
ZTModelView* publishedView = nullptr;

views::ViewRequests& Requests() { return views::CurrentViewRequests(); }

// The settings record: ten little-endian 4-byte fields.
struct ViewSettings {
  float gridX;
  float gridY;
  std::int32_t gridVisible;
  std::int32_t snap;
  std::int32_t tiled;
  std::int32_t displayFlags;
  std::int32_t animatedTextures;
  std::int32_t shaded;
  std::int32_t fit;
  float zoom;
};
// The record is stored and read back as raw bytes, so field order and sizes are the format;
// changing them would misread existing records.
static_assert(sizeof(ViewSettings) == kViewSettingsBytes);

// The wait cursor's levels, shared by every view.
int waitLevel = 0;

// A desktop of 8 or fewer bits per pixel shows OpenGL through a palette.
bool PaletteDesktop() {
  HDC screen = GetDC(0);
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(0, screen);
  return bits <= 8;
}

void ShowWaitCursor() { SetCursor(LoadCursorA(0, IDC_WAIT)); }

// An override wins, then the published view's device, else null. GetRenderDevice depends on
// m_shaded, so a change of m_shaded reaches ActiveRenderDevice when this runs again.
void PublishDevice() {
  ActiveRenderDevice = deviceOverride ? deviceOverride : publishedView ? publishedView->GetRenderDevice() : nullptr;
}

}  // namespace

void SetRenderDeviceOverride(RenderDevice* device) {
  deviceOverride = device;
  PublishDevice();
}

IMPLEMENT_DYNCREATE(ZTModelView, ZTDDBView)

ZTModelView::ZTModelView() { Construct(); }

ZTModelView::ZTModelView(views::SurfaceGdi& gdi) : ZTDDBView(gdi) { Construct(); }

void ZTModelView::Construct() {
  m_outsideColor.flags &= ~1u;
  m_frameColor.flags &= ~1u;
  DisplayMode = 1;
  SetOverlayCallback(this, &ZTModelView::PaintGridOverlay);
  // With OpenGL disabled or no device created the view goes on without one, so code that uses
  // m_renderDevice must test it first.
  if (!Requests().OpenGLDisabled()) m_renderDevice.reset(CreateRenderDevice(1));
  if (!m_renderDevice) return;
  m_shaded = 1;
  int options = kDeviceOptions;
  if (!Requests().BoundsTestDisabled()) options |= kBoundsTest;
  m_renderDevice->SetOptions(&options);
}

ZTModelView::~ZTModelView() {
  // A view destroyed before OnDestroy ran would leave the shared device and view pointers
  // dangling, so both are withdrawn here as well.
  if (publishedView == this) {
    publishedView = nullptr;
    PublishDevice();
  }
  if (&CurrentView() == &seam_) ::SetActiveView(nullptr);
  if (m_renderDevice) m_renderDevice->ReleaseAll();
}

GLRenderDevice* ZTModelView::GL() const { return dynamic_cast<GLRenderDevice*>(m_renderDevice.get()); }

RenderDevice* ZTModelView::GetRenderDevice() { return m_shaded ? m_renderDevice.get() : nullptr; }

bool ZTModelView::PreviewRuns() {
  return g_sceneContext && g_sceneContext->rendererFlag != 0;
}

BOOL ZTModelView::PreCreateWindow(CREATESTRUCT& cs) {
  // Windows requires both styles of a window that OpenGL draws into.
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return ZTDDBView::PreCreateWindow(cs);
}

int ZTModelView::OnCreate(LPCREATESTRUCT cs) {
  if (ZTDDBView::OnCreate(cs) == -1) return -1;
  DefaultDisplayBuffer().AddConsumer(this, 0);
  DragAcceptFiles(m_hWnd, TRUE);
  // Settings come before publishing because they decide m_shaded, and with it whether this view
  // offers its device at all.
  RestoreSettings();
  publishedView = this;
  PublishDevice();
  ::SetActiveView(&seam_);
  return 0;
}

void ZTModelView::RestoreSettings() {
  ViewSettings stored{};
  if (!Requests().GetBinarySetting(kViewSettingsId, &stored, kViewSettingsBytes)) {
    SetGridSpacing(m_gridSpacingX, m_gridSpacingY);
    SetSnapToGrid(m_snapToGrid);
    SetGridVisible(m_gridVisible);
    return;
  }
  SetGridSpacing(stored.gridX, stored.gridY);
  SetSnapToGrid(stored.snap);
  SetGridVisible(stored.gridVisible);
  m_fitToWindow = stored.fit;
  SetViewZoom(stored.zoom);
  SetBackgroundLayout(stored.tiled ? kTiledLayout : kScaledLayout);
  m_animatedTextures = stored.animatedTextures;
  // A stored shaded state means nothing without a device, so shading is turned off whatever the
  // record says.
  if (!m_renderDevice) {
    m_shaded = 0;
    return;
  }
  m_shaded = stored.shaded;
  int flags = stored.displayFlags;
  m_renderDevice->SetRenderFlags(&flags);
  m_renderDevice->SetEnabled(stored.shaded);
}

void ZTModelView::SaveSettings() {
  if (!m_renderDevice) return;
  int flags = 0;
  m_renderDevice->GetRenderFlags(&flags);
  // Positional initialisers: their order has to match ViewSettings field by field, as
  // RestoreSettings reads the same layout back.
  const ViewSettings record{m_gridSpacingX,
                            m_gridSpacingY,
                            m_gridVisible,
                            m_snapToGrid,
                            GetBackgroundLayout() == kTiledLayout ? 1 : 0,
                            flags,
                            m_animatedTextures,
                            m_shaded,
                            m_fitToWindow,
                            static_cast<float>(GetViewZoom())};
  Requests().SetBinarySetting(kViewSettingsId, &record, kViewSettingsBytes);
}

void ZTModelView::OnInitialUpdate() {
  ZTDDBView::OnInitialUpdate();
  SetScrollSizes(MM_TEXT, ClientSize());
  Requests().SelectTool(kFirstToolId);
  // With a class cursor Windows would put it back at mouse moves over the view, replacing the
  // tool's or the wait cursor. The setting holds for every window of the class.
  SetClassLongPtrA(m_hWnd, GCLP_HCURSOR, 0);
  m_outsideColor = ColorRecord::From(OutsideColourFor(GetSysColor(COLOR_APPWORKSPACE)));
  m_frameColor = ColorRecord::From(RGB(0, 0, 0));
  if (m_renderDevice) {
    if (GLRenderDevice* gl = GL()) {
      gl->SetFrameOverlay(m_gridVisible, m_gridSpacingX, m_gridSpacingY, m_outsideColor.Ref(), m_frameColor.Ref());
      gl->AttachToWindow(m_hWnd, 1);
    }
    ViewSettings stored{};
    const bool haveRecord = Requests().GetBinarySetting(kViewSettingsId, &stored, kViewSettingsBytes);
    m_renderDevice->GetRenderFlags(&m_displayFlags);
    // Flags are derived at a first start without a record, or when the stored acceleration bit
    // differs from what the device reports now. Otherwise the device's flags stand.
    if ((!haveRecord && !m_initialised) ||
        (haveRecord && (stored.displayFlags & kDisplayAccelerated) != (m_displayFlags & kDisplayAccelerated)))
      DeriveDisplayFlags();
    AbortState = 0;
  }
  m_initialised = 1;
  PublishDevice();
}

// Clears the three dependent bits, then sets two again when acceleration is on;
// kDisplayHardwareChosen ends up off either way. The caller must have a device.
void ZTModelView::DeriveDisplayFlags() {
  const bool accelerated = (m_displayFlags & kDisplayAccelerated) != 0;
  m_displayFlags &= ~(kDisplayShadeWhileDragging | kDisplayHardwareChoice | kDisplayHardwareChosen);
  if (accelerated) m_displayFlags |= kDisplayShadeWhileDragging | kDisplayHardwareChoice;
  m_renderDevice->SetRenderFlags(&m_displayFlags);
}

void ZTModelView::OnUpdate(CView*, LPARAM, CObject*) { SetScrollSizes(MM_TEXT, ClientSize()); }

SIZE ZTModelView::ClientSize() const {
  int size[2] = {0, 0};
  const_cast<ZTModelView*>(this)->GetSize(size);
  return {size[0], size[1]};
}

void ZTModelView::OnSize(UINT type, int cx, int cy) {
  // A resize would replace the bitmap while the preview is running, so it is noted and
  // ApplyDeferredSize makes up for it.
  if (PreviewRuns()) {
    m_sizeDeferred = 1;
    return;
  }
  m_sizeDeferred = 0;
  // Taken before the new bitmap exists, since Relayout is given the old size.
  const SIZE before = BitmapSize();
  SetScrollSizes(MM_TEXT, SIZE{cx, cy});
  // A minimised window reports 0 x 0; no new bitmap is made then.
  if (cx > 0 && cy > 0) CreateOffscreenBitmap(cx, cy);
  ZTDDBView::OnSize(type, cx, cy);
  TheSelectionManager().SetViewRect(WindowRect{0, 0, cx, cy});
  m_fullRedrawPending = 1;
  if (m_initialised) Relayout(0, before);
  DefaultDisplayBuffer().SendTo(this);
  m_resizePending = 1;
}

// Several sizes put off during a preview end in one call, because the client is measured now and
// not remembered. If it equals the bitmap, nothing is done.
void ZTModelView::ApplyDeferredSize() {
  if (!m_sizeDeferred || PreviewRuns() || !m_hWnd) return;
  m_sizeDeferred = 0;
  const SIZE size = ClientSize();
  const SIZE surface = BitmapSize();
  if (size.cx == surface.cx && size.cy == surface.cy) return;
  OnSize(SIZE_RESTORED, size.cx, size.cy);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ZTModelView::OnDestroy() {
  // Saved first, while the device can still give its flags.
  SaveSettings();
  OffscreenBuffer& display = DefaultDisplayBuffer();
  const int consumers = display.GetConsumerCount();
  // Just the last consumer can be taken off, so the check keeps another consumer from being
  // removed in this view's place.
  if (consumers > 0 && display.GetConsumer(static_cast<unsigned>(consumers - 1)) == this) display.RemoveLastConsumer();
  if (publishedView == this) {
    publishedView = nullptr;
    PublishDevice();
  }
  if (&CurrentView() == &seam_) ::SetActiveView(nullptr);
  ZTDDBView::OnDestroy();
}

void ZTModelView::BeginBusy() {
  m_busy = 1;
  ++waitLevel;
  ShowWaitCursor();
}

// Calls nest across views: at level 2 the first end leaves 1 and the wait cursor stays, the second
// reaches 0 and restores the normal one. An extra call cannot push the level below 0.
void ZTModelView::EndBusy() {
  m_busy = 0;
  if (waitLevel > 0 && --waitLevel > 0) return;
  POINT at{};
  GetCursorPos(&at);
  SetCursor(CurrentTool && ::WindowFromPoint(at) == m_hWnd ? CurrentTool->GetCursor() : LoadCursorA(0, IDC_ARROW));
}

// Unlike BeginBusy this leaves waitLevel alone, so it needs no EndBusy of its own.
void ZTModelView::ResumeBusy() {
  m_busy = 1;
  ShowWaitCursor();
}

void ZTModelView::SuspendToolFeedback() {
  if (!OverlaySuppressed() && CurrentTool) CurrentTool->HideFeedback();
  SetOverlaySuppressed(true);
}

// Without a suspension in force there is nothing to bring back, so neither feedback nor grid is
// drawn a second time.
void ZTModelView::ResumeToolFeedback(int redrawGrid) {
  if (OverlaySuppressed()) {
    if (CurrentTool) CurrentTool->ShowFeedback();
    if (redrawGrid && m_gridVisible) DrawGridInWindow();
  }
  SetOverlaySuppressed(false);
}

// Held updates still record the pending redraw; Seam::SetUpdates invalidates the window when it
// releases them.
void ZTModelView::InvalidateScene() {
  if (PreviewRuns()) return;
  m_fullRedrawPending = 1;
  if (m_hWnd && !updatesHeld_) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  AbortState = 0;
}

void ZTModelView::RepaintRect(const WindowRect& rect) {
  if (PreviewRuns()) return;
  m_fullRedrawPending = 1;
  const RECT area{rect.left, rect.top, rect.right, rect.bottom};
  if (m_hWnd && !updatesHeld_) ::InvalidateRect(m_hWnd, &area, FALSE);
}

void ZTModelView::BeginModalGallery() {
  ViewOverlay* overlay = GetOverlayWindow();
  if (!overlay) return;
  overlay->Show(false);
  overlayPutAway_ = true;
}

// overlayPutAway_ tells that BeginModalGallery hid the overlay, so an end without a begin shows
// nothing.
void ZTModelView::EndModalGallery() {
  ViewOverlay* overlay = GetOverlayWindow();
  if (overlay && overlayPutAway_) overlay->Show(true);
  overlayPutAway_ = false;
}

// Copies the window into the bitmap, so that the last picture is kept outside the device; with
// releaseDevice the device is also switched off until ThawDisplay. With 0 nothing but the bitmap
// changes.
void ZTModelView::FreezeDisplay(int releaseDevice) {
  if (m_displayFrozen || !m_shaded || !m_renderDevice || PaletteDesktop()) return;
  CRect outer;
  GetWindowRect(&outer);
  if (outer.Width() >= 1 && outer.Height() >= 1 && OffscreenBitmap()) {
    // The window's own picture, from just inside its border.
    HDC window = ::GetWindowDC(m_hWnd);
    HDC memory = CreateCompatibleDC(window);
    if (memory) {
      HGDIOBJ old = SelectObject(memory, OffscreenBitmap());
      BitBlt(memory, 0, 0, outer.Width(), outer.Height(), window, 2, 2, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    ::ReleaseDC(m_hWnd, window);
  }
  if (!releaseDevice) return;
  m_renderDevice->SetEnabled(0);
  m_shaded = 0;
  m_displayFrozen = 1;
  PublishDevice();
}

void ZTModelView::PublishActiveDevice() { PublishDevice(); }

// Works just on a freeze that released the device and while shading is still off; a plain copy by
// FreezeDisplay needs no thaw.
void ZTModelView::ThawDisplay() {
  if (!m_displayFrozen || m_shaded || !m_renderDevice) return;
  m_renderDevice->SetEnabled(1);
  m_shaded = 1;
  m_displayFrozen = 0;
  PublishDevice();
}

// No enabled device counts as enough memory. The index is cut to 16 bits, so kWholeScene, 0xFFFF,
// arrives as -1.
int ZTModelView::CheckDeviceMemory(int objectIndex) {
  if (!m_renderDevice || !m_renderDevice->IsEnabled()) return 1;
  return m_renderDevice->CheckMemory(static_cast<std::int16_t>(objectIndex)) ? 1 : 0;
}

// A disabled or absent device is left as it is. Too little memory or a failed rebuild switches
// shading off, and the result is 1 when a device exists and m_shaded is still set.
int ZTModelView::ActivateRenderDevice() {
  if (m_renderDevice && m_renderDevice->IsEnabled()) {
    if (CheckDeviceMemory(kWholeScene) == 0) {
      m_renderDevice->SetEnabled(0);
      m_shaded = 0;
    } else {
      BeginBusy();
      const int code = m_renderDevice->RebuildAll();
      EndBusy();
      m_shaded = 1;
      // Published early for the drawing below; the publish at the end can withdraw the device
      // again if the rebuild failed.
      PublishDevice();
      if (MotionPathsShown()) Renderer().AnimDrawMotionPaths();
      if (code != 0) {
        // A start the user stopped is no lack of memory, so it brings no message.
        if (code != kStartStopped) {
          CString text;
          text.LoadString(kNotEnoughMemory);
          ::MessageBoxA(m_hWnd, text, AfxGetAppName(), MB_OK);
        }
        m_renderDevice->SetEnabled(0);
        m_shaded = 0;
      } else {
        m_renderDevice->SetEnabled(1);
      }
    }
  }
  PublishDevice();
  return m_renderDevice && m_shaded ? 1 : 0;
}

CWnd* ZTModelView::OpenRenderOutputWindow(int width, int height, int kind) {
  if (m_renderOutputWindow && m_renderOutputWindow->m_hWnd) m_renderOutputWindow->SendMessage(WM_CLOSE);
  m_renderOutputWindow = nullptr;
  ZTRenderFrame* frame = CreateRenderFrame(kind);
  if (!frame) return nullptr;
  CRect around(0, 0, 640, 480);
  if (CWnd* main = AfxGetMainWnd()) main->GetWindowRect(&around);
  // Centred over the main window, but not beyond the top or left of the screen: a main window
  // starting at 100, 800 wide, and a width of 640 give 100 + 80 = 180.
  const int left = std::max(0, around.left + (around.Width() - width) / 2);
  const int top = std::max(0, around.top + (around.Height() - height) / 2);
  if (!frame->Create(CRect(left, top, left + width, top + height), this)) {
    delete frame;
    return nullptr;
  }
  frame->ActivateFrame(SW_SHOW);
  if (CWinApp* app = AfxGetApp())
    frame->SendMessage(WM_SETICON, kLargeIcon, static_cast<LPARAM>(app->LoadIcon(IDI_RENDER_OUTPUT)));
  m_renderOutputWindow = frame;
  return frame;
}

bool ZTModelView::CloseRenderOutputWindow() {
  if (!m_renderOutputWindow || !m_renderOutputWindow->m_hWnd) return true;
  // A window that closes tells the view (WM_USER + 1), which forgets it.
  m_renderOutputWindow->SendMessage(WM_CLOSE);
  // SendMessage returns after the window has dealt with the close, so a pointer that is still set
  // means it stayed open.
  return m_renderOutputWindow == nullptr;
}

LRESULT ZTModelView::OnRenderOutputClosed(WPARAM, LPARAM) {
  m_renderOutputWindow = nullptr;
  return 0;
}

int ZTModelView::AskUser(PointerArray2* question) { return ReportMessage(question); }

// The seam of the program's services.

ImageBase* ZTModelView::Seam::Surface() {
  // Pictures go to the output window's view while one is open; without it, or when its active view
  // is of another kind, the model view takes them.
  if (CWnd* output = view_.m_renderOutputWindow) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(output))
      if (auto* shown = dynamic_cast<ZTDDBView*>(frame->GetActiveView())) return shown;
  }
  return &view_;
}

// The index is ignored: a change to one object redraws the whole scene.
void ZTModelView::Seam::InvalidateObject(std::int16_t) { view_.InvalidateScene(); }

void ZTModelView::Seam::SetUpdates(int on) {
  view_.updatesHeld_ = on ? 0 : 1;
  // Redraws asked for while updates were held come out here as one invalidation.
  if (on && view_.m_fullRedrawPending && view_.m_hWnd) ::InvalidateRect(view_.m_hWnd, nullptr, FALSE);
}

void ZTModelView::Seam::PostStatus(int code, const char* name) {
  CString text(BevelMessageFormat(code));
  text.Replace("%1", name ? name : "");
  view_.SetStatusText(text);
}

int ZTModelView::Seam::Ask(int code, const char* name) {
  // The bevel questions, kViewMessageSelfIntersecting to kViewMessageBevelQuiet.
  PointerArray2 message(code, 1);
  message.SetPointerAt(0, const_cast<char*>(name ? name : ""));
  return view_.ReportMessage(&message);
}

int ZTModelView::Seam::AskForMapPicture(FilePath* path, int) {
  if (!path) return 0;
  PointerArray2 message(kViewMessageFindPicture, 2);
  message.SetPointerAt(0, path);
  // The second value tells the question whether the file is missing: 0 when it exists, 1 when not.
  message.SetAt(1, path->Exists() ? 0 : 1);
  return view_.ReportMessage(&message);
}

void ZTModelView::Seam::Request(int code) {
  PointerArray message(code, 0);
  view_.HandleMessage(&message);
}

void ZTModelView::Seam::Report(int code) {
  PointerArray2 message(code, 0);
  // The answer is dropped; a report expects none.
  view_.AskUser(&message);
}
