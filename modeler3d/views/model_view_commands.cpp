// The model view's commands beyond its input: the dialogs of the working
// area, background, zoom and preview options, the perspective switch and
// the wireframe and shaded displays, Copy Screen, the animation preview on
// timer 1001 and files dropped on the view. While the preview runs every
// command but Preview Animation is disabled.
#include <platform/afx/cmd_ui.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "animation/rotoscope_sources.h"
#include "animation/timing.h"
#include "animation/upkeep.h"
#include "animation/frame_rate.h"
#include "geometry/camera_view.h"
#include "geometry/object_rotation.h"
#include "geometry/scene_state.h"
#include "geometry/selection_manager.h"
#include "render/background.h"
#include "render/devices/render_device.h"
#include "render/offscreen_buffer.h"
#include "scene/selection_filters.h"
#include "shell/context/modeler_context.h"
#include "shell/services/movie_services.h"
#include "tools/tool.h"
#include "views/background_swatch.h"
#include "views/clipboard_dib.h"
#include "views/model_view.h"
#include "views/model_view_undo.h"
#include "views/preview_options.h"
#include "views/view_requests.h"

namespace {

// In milliseconds: 1000 / 67 gives at most about 15 preview steps a second, fewer when drawing a
// frame takes longer.
constexpr UINT kPreviewPeriod = 67;
constexpr UINT kPreviewStatus = 6065;
// The context's message filter while the preview polls (clicks and key
// releases dispatched) and after it.
constexpr int kPreviewFilter = 2;
constexpr int kEditingFilter = 3;
// The frame the animated textures rest at once the preview ends.
constexpr int kRestingTextureFrame = 30;
constexpr float kUnanimatedPreviewLength = 200.0f;

// Set for the length of one preview step: drawing a frame pumps messages,
// which can bring the next timer message in.
int previewStepRunning = 0;

views::ViewRequests& ViewAsks() { return views::CurrentViewRequests(); }

// Null when there is no context or it is of another type, so callers test the result before using
// it.
ModelerContext* Context() { return dynamic_cast<ModelerContext*>(g_sceneContext); }

int IsSelectedNonLight(const ObjectRecord* record) { return IsSelectedNonLightObject(record); }

// Returns the extension in capitals without its dot, or an empty string when the last name has
// none: "a.b\mesh.mdl" gives "MDL", "a.b\mesh" gives nothing because that dot lies before the last
// separator.
std::string UpperExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  // The cast to unsigned char matters for accented letters: toupper is undefined for negative
  // values other than EOF.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return extension;
}

// The engine's clock counts tenths of a frame.
constexpr int kClockSteps = 10;

// The scene posed as the movie pass poses it, through the program's answers
// to the movie frame loop.
ProgramMovieServices& Posing() {
  // One object serves every call, so the playback state set up when the preview starts is the one
  // its steps use and its end frees.
  static ProgramMovieServices services;
  return services;
}

// Converts frames to clock steps, so frame 12 of 30 is passed as 120 of 300. Does nothing while
// animation mode is off.
void PoseAt(int frame, float length, int frames) {
  if (AnimationModeFlag) Posing().AnimEvaluateAt(frame * kClockSteps, length, frames * kClockSteps);
}

}  // namespace

void ZTModelView::OnUpdateNotPreviewing(CCmdUI* item) { item->Enable(!PreviewRuns()); }

void ZTModelView::OnWorkingArea() { ViewAsks().RunWorkingAreaDialog(); }

void ZTModelView::OnSetBackground() { ViewAsks().RunSetBackgroundDialog(); }

void ZTModelView::OnUpdateSetBackground(CCmdUI* item) {
  item->Enable(!PreviewRuns());
  std::uint16_t red = 0, green = 0, blue = 0;
  GetBackgroundColor(&red, &green, &blue);
  const BackgroundSwatch swatch = BackgroundSwatchFor(GetBackgroundMode(), red, green, blue);
  ViewAsks().ShowBackgroundSwatch(swatch.colour, swatch.picture);
}

void ZTModelView::OnZoomDialog() { ViewAsks().RunZoomDialog(); }

void ZTModelView::OnPerspective() {
  m_perspective = m_perspective ? 0 : 1;
  PerspectiveOn = m_perspective;
  m_fullRedrawPending = 1;
  HideHandles();
  // Screen rectangles worked out under the previous projection no longer match what is drawn, so
  // they are dropped before the scene is redrawn.
  TheSelectionManager().InvalidateAllScreenRects();
  InvalidateScene();
}

void ZTModelView::OnUpdatePerspective(CCmdUI* item) {
  item->Enable(!PreviewRuns());
  item->SetCheck(m_perspective ? 1 : 0);
}

void ZTModelView::OnUpdateBevelsGallery(CCmdUI* item) {
  item->Enable(!PreviewRuns() && TheSelectionManager().Count(IsSelectedNonLight) > 0);
}

void ZTModelView::SetWireframeMode() {
  if (m_renderDevice) {
    m_renderDevice->SetEnabled(0);
    // Cleared before the publish, because the view offers its device only while it is shaded.
    m_shaded = 0;
    PublishActiveDevice();
  }
  m_fullRedrawPending = 1;
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void ZTModelView::SetShadedMode() {
  // An enabled device is not activated a second time. Without a device the call only redraws, and
  // the view stays in wireframe.
  if (m_renderDevice && !m_renderDevice->IsEnabled()) {
    m_renderDevice->SetEnabled(1);
    ActivateRenderDevice();
  }
  InvalidateScene();
}

void ZTModelView::OnPreviewOptions() {
  // The flags are read back from the device first, so the dialog opens on its present state;
  // without a device it starts from 0.
  if (m_renderDevice) m_renderDevice->GetRenderFlags(&m_displayFlags);
  const int flags = m_renderDevice ? m_displayFlags : 0;
  PreviewOptions options = PreviewOptionsFrom(flags, m_shaded, m_animatedTextures, m_renderDevice != nullptr);
  if (!ViewAsks().EditPreviewOptions(options)) return;
  const AppliedPreviewOptions applied = ApplyPreviewOptions(options, flags);
  m_displayFlags = applied.displayFlags;
  m_animatedTextures = applied.animatedTextures;
  if (m_renderDevice) {
    // The result tells whether the device has to be activated again for the new flags. That is
    // done here only if the view is shaded and stays so; a switch to shading activates it in
    // SetShadedMode below.
    const int rebuild = m_renderDevice->SetRenderFlags(&m_displayFlags);
    if (rebuild && options.shaded == 1 && m_shaded) ActivateRenderDevice();
  }
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  // The mode changes last, so a device being switched on already holds the new flags.
  if (options.shaded == 0 && m_shaded)
    SetWireframeMode();
  else if (options.shaded == 1 && !m_shaded)
    SetShadedMode();
}

void ZTModelView::OnCopyScreen() {
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  if (!ViewAsks().RenderCaptured(pixels, width, height)) return;
  // The captured render is the working area's output rectangle.
  ExportViewImage(pixels.data(), width, height, RECT{0, 0, width, height});
}

bool ZTModelView::ExportViewImage(const std::uint8_t* pixels, int width, int height, const RECT& crop) {
  if (!pixels) return false;
  BeginBusy();
  const std::vector<std::uint8_t> dib = ClipboardDib(pixels, width, height, crop);
  bool placed = false;
  if (!dib.empty()) {
    // The clipboard takes only movable global memory, hence a handle that is locked for the copy
    // and unlocked before it is handed over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, dib.size());
    void* at = block ? GlobalLock(block) : nullptr;
    if (at) {
      std::memcpy(at, dib.data(), dib.size());
      GlobalUnlock(block);
      if (OpenClipboard(m_hWnd)) {
        EmptyClipboard();
        // On success the system owns the block, and it must not be freed or written to here
        // afterwards.
        placed = SetClipboardData(CF_DIB, block) != 0;
        CloseClipboard();
      }
    }
    // Reached with an unplaced block when locking, opening the clipboard or handing over the data
    // failed; the block is then still ours to free.
    if (block && !placed) GlobalFree(block);
  }
  EndBusy();
  return placed;
}

void ZTModelView::OnPreviewAnimation() {
  // While the preview runs, the command only requests the stop. The next timer message carries it
  // out, so the preview is not torn down in the middle of a step.
  if (m_previewTimer) {
    AbortState = 1;
    return;
  }
  if (StartAnimationPreview()) ViewAsks().ShowPreviewButton(true);
}

void ZTModelView::OnUpdatePreviewAnimation(CCmdUI* item) {
  item->SetCheck(m_previewTimer ? 1 : 0);
  // Stays enabled during the preview, since the same command ends it. Otherwise there must be
  // something that moves: animation mode or a rotoscope picture in use.
  item->Enable(m_previewTimer || AnimationModeFlag != 0 || RotoscopeSources.HasUsedPicture());
}

int ZTModelView::StartAnimationPreview() {
  // Only the wireframe preview replaces the background. The restore on ending tests m_shaded
  // again, so the display mode must not change while the preview runs.
  if (!m_shaded) {
    SaveBackground();
    if (GetBackgroundMode() != kBackgroundColour) SetBackgroundPicture(ImageHandle{});
  }
  TheSelectionManager().Reset();
  HideHandles();
  // Kept before the first pose below, which may mark the scene as changed.
  m_sceneChangedBeforePreview = SceneChangedFlag;
  AnimRecomputeTiming(1.0f);
  float length = 0;
  std::int32_t frames = 0;
  // A result of 1 selects the fallback: a fixed length of 200 and as many frames as one second
  // holds, so 30 frames at 30 frames per second.
  if (AnimGetSceneLength(&length, &frames) == 1) {
    frames = GetFramesPerSecond();
    length = kUnanimatedPreviewLength;
  }
  m_previewLength = length;
  m_previewLastFrame = frames;
  if (AnimationModeFlag) {
    // Played from the last frame back, as a reversed movie is.
    PoseAt(m_previewLastFrame, m_previewLength, m_previewLastFrame);
    if (Posing().AnimPrepareBackward()) Posing().AnimSetupBackward(kClockSteps);
  }
  m_previewTimer = SetTimer(kPreviewTimerId, kPreviewPeriod, nullptr);
  if (!m_previewTimer) {
    if (!m_shaded) RestoreBackground();
    return 0;
  }
  if (ModelerContext* context = Context()) context->SetMessageFilter(kPreviewFilter);
  if (g_sceneContext) g_sceneContext->rendererFlag = 1;
  m_previewFrame = m_previewLastFrame;
  CString status;
  status.LoadString(kPreviewStatus);
  SetStatusText(status);
  return 1;
}

void ZTModelView::OnTimer(UINT_PTR id) {
  // A timer message already queued when the timer was killed finds m_previewTimer 0 and goes to
  // the base class, as other timers do.
  if (id != kPreviewTimerId || !m_previewTimer || id != m_previewTimer) {
    ZTDDBView::OnTimer(id);
    return;
  }
  // A message arriving during a step is dropped, not queued, so slow drawing slows the playback
  // instead of nesting steps.
  if (previewStepRunning) return;
  previewStepRunning = 1;
  if (AbortState)
    StopAnimationPreview();
  else
    PreviewStep();
  previewStepRunning = 0;
}

void ZTModelView::PreviewStep() {
  PoseAt(m_previewFrame, m_previewLength, m_previewLastFrame);
  // The preview loops: with a last frame of 30 the poses run 30, 29 down to 0, then 30 again, 31
  // in a cycle.
  if (--m_previewFrame < 0) m_previewFrame = m_previewLastFrame;
  if (m_shaded && m_animatedTextures) RotoscopeSources.UpdateFrame(m_previewFrame, 0);
  if (m_shaded && m_renderDevice) {
    // The device applies each object's pose and material as it paints: only
    // texture pictures that move with the frame need the objects built again.
    if (m_animatedTextures && RotoscopeSources.HasUsedPicture())
      RedrawEveryObject(*m_renderDevice);
    else
      m_renderDevice->RedrawWindow();
    return;
  }
  OffscreenBuffer buffer;
  buffer.Setup(0, 0, 256);
  // In wireframe each step is a render of its own, with this view receiving the rows through its
  // ImageBase methods.
  buffer.AddConsumer(this, 0);
  buffer.Render();
  // Set again after the render, so that it is 1 between steps whatever the render left in it.
  if (g_sceneContext) g_sceneContext->rendererFlag = 1;
}

// Ends the preview and returns the scene to frame 0. The order counts: the timer goes first, the
// last pose comes before the changed state is put back and before the playback pools are freed.
void ZTModelView::StopAnimationPreview() {
  ViewAsks().ShowPreviewButton(false);
  if (!m_shaded) RestoreBackground();
  if (m_previewTimer) KillTimer(m_previewTimer);
  m_previewTimer = 0;
  PoseAt(0, m_previewLength, m_previewLastFrame);
  SceneChangedFlag = m_sceneChangedBeforePreview;
  if (AnimationModeFlag) Posing().AnimFreePlaybackPools();
  if (g_sceneContext) g_sceneContext->rendererFlag = 0;
  // Left set, this would end the next preview at its first timer message.
  AbortState = 0;
  if (m_shaded && m_animatedTextures) RotoscopeSources.UpdateFrame(kRestingTextureFrame, 0);
  if (ModelerContext* context = Context()) context->SetMessageFilter(kEditingFilter);
  // The status bar shows the tool's prompt again, as before the preview.
  CString prompt;
  if (CurrentTool && prompt.LoadString(CurrentTool->GetPromptId())) SetStatusText(prompt);
  InvalidateScene();
}

void ZTModelView::OnDropFiles(HANDLE drop) {
  if (!PreviewRuns() && !m_busy) {
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    bool documentOpened = false, pictureShown = false;
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileA(drop, i, nullptr, 0);
      if (length == 0) continue;
      // The reported length leaves out the terminating null, which the call writes as well; the
      // extra character is cut off again afterwards.
      std::string name(length + 1, '\0');
      DragQueryFileA(drop, i, name.data(), length + 1);
      name.resize(length);
      const std::string extension = UpperExtension(name);
      using Kind = views::ViewRequests::DroppedFile;
      // Only the first document of a drop is opened, while every group and artwork file is.
      // Dropping A.MDL, B.MDL, C.GRP and D.GRP opens A, C and D.
      if (extension == "MDL" || extension == "SCR" || extension == "3DT" || extension == "ANI") {
        if (!documentOpened) ViewAsks().OpenDroppedFile(Kind::Document, name.c_str());
        documentOpened = true;
      } else if (extension == "GRP") {
        ViewAsks().OpenDroppedFile(Kind::Group, name.c_str());
      } else if (extension == "AI" || extension == "CDR") {
        ViewAsks().OpenDroppedFile(Kind::Artwork, name.c_str());
      } else {
        // Any other extension, or none, counts as a picture, and only the first of these is passed
        // on.
        if (!pictureShown) ViewAsks().OpenDroppedFile(Kind::Picture, name.c_str());
        pictureShown = true;
      }
    }
  }
  ZTDDBView::OnDropFiles(drop);
}
