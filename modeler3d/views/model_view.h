// The editing view of the 3D program: the scene as a wireframe or as an
// OpenGL-shaded picture, the window the modelling tools work in and a full
// render is drawn into. It interprets no input itself: every mouse, key,
// context-menu and cursor message goes to the current tool. It owns the
// display state around the tools (full and partial redraw, busy state,
// hidden tool feedback, zoom and fitting the working area), the OpenGL
// device, the view settings kept in the profile, and the grid, selection
// handles and working-area markers drawn on its window.
#pragma once

#include <platform/afx.h>

#include <cstdint>
#include <memory>

#include "shell/context/active_view.h"
#include "views/ddb_view.h"

struct WindowRect;

class GLRenderDevice;
class RenderDevice;

// The profile record of the view settings and its size.
inline constexpr int kViewSettingsId = 6054;
inline constexpr int kViewSettingsBytes = 40;

// The message the render output window sends the view when it closes.
inline constexpr UINT kRenderOutputClosed = WM_USER + 1;
// Redraw (F2, the main and context menus): the scene drawn afresh.
inline constexpr UINT kRedrawCommand = 32835;
// Clear (Edit and context menus): the selection deleted as the Delete key does.
inline constexpr UINT kClearCommand = 57632;
// Change grid settings: the Grid dialog (View menu).
inline constexpr UINT kGridSettingsCommand = 32865;
// The commands of model_view_commands.cpp.
inline constexpr UINT kWorkingAreaDialogCommand = 40053;
inline constexpr UINT kSetBackgroundCommand = 40030;
inline constexpr UINT kFrameSettingsCommand = 40008;
inline constexpr UINT kCopyScreenCommand = 57634;
inline constexpr UINT kPerspectiveCommand = 32864;
inline constexpr UINT kZoomDialogCommand = 40093;
inline constexpr UINT kPreviewOptionsCommand = 40029;
inline constexpr UINT kPreviewAnimationCommand = 40054;
inline constexpr UINT kBevelsGalleryCommand = 32828;
// The animation preview's window timer.
inline constexpr UINT_PTR kPreviewTimerId = 1001;
// The tool the view selects at its first update: the Selection tool.
inline constexpr UINT kFirstToolId = 110;

// Handle and marker bits: where on a rectangle the square's centre lies.
inline constexpr int kHandleTopRight = 0x01;
inline constexpr int kHandleTopLeft = 0x02;
inline constexpr int kHandleBottomRight = 0x04;
inline constexpr int kHandleBottomLeft = 0x08;
inline constexpr int kHandleTopMiddle = 0x10;
inline constexpr int kHandleBottomMiddle = 0x20;
inline constexpr int kHandleLeftMiddle = 0x40;
inline constexpr int kHandleRightMiddle = 0x80;
inline constexpr int kCornerHandles = 0x10F;
// The working-area markers' colour.
inline constexpr COLORREF kMarkerColour = RGB(0, 0, 128);

// Display flag bits of the device word the view keeps.
inline constexpr int kDisplayAccelerated = 0x1;
inline constexpr int kDisplayShadeWhileDragging = 0x200;
inline constexpr int kDisplayHardwareChoice = 0x800;
inline constexpr int kDisplayHardwareChosen = 0x1000;

// Four bytes blue, green, red and a spare one (a 32-bit pixel's bytes), then
// a word whose bit 0 the constructor clears.
struct ColorRecord {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t spare = 0;
  std::uint32_t flags = 0;
  COLORREF Ref() const { return RGB(red, green, blue); }
  static ColorRecord From(COLORREF colour) {
    return {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0, 0};
  }
};

// The outside colour from the workspace colour: a grey within 19 of mid-grey
// on every channel moves each channel away from it (at most 128 to 108,
// above to 148) so that the frame stands out.
COLORREF OutsideColourFor(COLORREF workspace);

// Marks the working area in a row of 32-bit pixels that covers
// [left, right) of line y: outside the output rectangle `output` the
// outside colour, its frame line the frame colour, the picture untouched.
void MarkWorkingAreaRow(std::uint8_t* pixels, int left, int right, int y, const Rect& output,
                        const ColorRecord& frame, const ColorRecord& outside);

// The grid's pixel spacing of a spacing in scene units at a pixels-per-unit
// factor: its integer part as a 16-bit unsigned value, 1 for 0.
int GridPixelSpacing(float spacing, double factor);
// The grid line nearest to v on an axis whose lines pass through `centre`
// every `spacing` pixels; half-way stays on the line nearer the centre.
int SnapToGridLine(int v, int centre, int spacing);
// A handle's centre on a rectangle (bits as above).
POINT HandleCentre(const CRect& rect, int bit);

// What the working display is: 1 while the model view shows the scene, 2
// while a render goes to disk or a movie, 0 while preview swatches draw.
// The handles, markers and zoom act only at 1.
extern int DisplayMode;

// A floating window over the model view that follows the scene's changes.
class ViewOverlay {
 public:
  virtual ~ViewOverlay() = default;
  virtual void ChangeBegins() = 0;
  virtual void ChangeEnded() = 0;
  virtual void Show(bool shown) = 0;
};

class ZTModelView : public ZTDDBView {
  DECLARE_DYNCREATE(ZTModelView)
 public:
  ZTModelView();
  explicit ZTModelView(views::SurfaceGdi& gdi);
  ~ZTModelView() override;

  // The device while the view is shaded, else null.
  RenderDevice* GetRenderDevice();
  // The device whatever the mode, null without OpenGL.
  RenderDevice* Device() const { return m_renderDevice.get(); }
  int* GetDisplayFlagsWord() { return &m_displayFlags; }

  void BeginBusy();
  void EndBusy();
  void ResumeBusy();
  void SuspendToolFeedback();
  void ResumeToolFeedback(int redrawGrid);
  void InvalidateScene();
  // A gallery dialog runs: the overlay is put away until it ends.
  void BeginModalGallery();
  void EndModalGallery();
  // The floating overlay, null when there is none (the view makes none yet).
  ViewOverlay* GetOverlayWindow() const { return overlay_; }
  void FreezeDisplay(int releaseDevice);
  void ThawDisplay();
  int ActivateRenderDevice();
  int CheckDeviceMemory(int objectIndex);

  void SetZoom(double zoom, int keepFit);
  void ZoomToFit();
  // `before` is the client size before the change.
  void Relayout(int keepZoom, SIZE before);
  void SetWorkingArea(int width, int height);
  // The scene point under a window pixel at depth 0.
  void ScreenToWorld(int x, int y, float out[3]);
  // The scene point under a view point (client pixels) at depth 0.
  void ViewPointToWorld(int x, int y, float out[3]) { ScreenToWorld(x, y, out); }
  // The floating overlay's offer of an object just brought in: the view
  // makes no overlay yet, so every offer is taken and there is none to close.
  bool OfferObjectToOverlay(std::int16_t) { return true; }
  void CloseOverlay() {}
  // The part of the scene under a rectangle of the selection manager's
  // window coordinates drawn again.
  void RepaintRect(const WindowRect& rect);

  // Before a render shown in the view: the tools' feedback is hidden until
  // the next full redraw, the picture starts black, the status text and a
  // progress bar that follows the rows come up.
  void BeginRenderProgress(int rows, UINT statusId);
  // After it, finished or stopped: the bar goes; the picture stays in the
  // view until the next left-button release or full redraw. A resize that
  // came meanwhile takes effect now.
  void EndRenderProgress();
  // A render draws into the surface at the size it began with, so the
  // window's resizes wait while one runs; once none runs, the view takes
  // the window's size (when it differs from the surface's) and redraws.
  void ApplyDeferredSize();

  // The render output window of a kind (render_frame.h) for a picture of
  // that size, centred on the main window; the previous one closes first.
  // Null when the kind has none or the window cannot be made.
  CWnd* OpenRenderOutputWindow(int width, int height, int kind);
  CWnd* GetRenderOutputWindow() const { return m_renderOutputWindow; }
  // Closes the render output window as its own close does (a movie there
  // stops, and the file is kept or dropped as closing decides); false when
  // the window stays open because keeping its file failed.
  bool CloseRenderOutputWindow();

  // The grid.
  void SetGridVisible(int visible);
  void SetSnapToGrid(int snap);
  void SetGridSpacing(float x, float y);
  // The Grid dialog on the view's grid; OK records undo, names the change
  // and redraws with the new grid.
  void ChangeGridSettings();
  // The grid point nearest to `in` when snapping is on or `force` is set,
  // else `in` unchanged; `out` may be `in`.
  POINT* SnapPoint(POINT* out, const POINT* in, int force);
  // The grid's pixel spacing at the current projection.
  SIZE GridPixels() const;
  void DrawGridInRect(CDC* dc, const CRect& rect);
  void DrawGrid(CDC* dc);
  void DrawGridInWindow();
  static void PaintGridOverlay(void* view, HDC window, int left, int top, int right, int bottom);

  // Selection handles and working-area markers.
  void DrawHandlesAt(CDC* dc, const CRect& rect);
  void ShowHandlesAt(const CRect& rect);
  void PaintHandles(CDC* dc);
  void RedrawHandles();
  void HideHandles();
  int HitTestHandle(POINT point);
  void DrawWorkingAreaMarkers(CDC* dc);
  void EraseWorkingAreaMarkers();
  CRect GetMarkerRect(int bit) const;
  int HitTestWorkingAreaMarker(POINT point);

  // Read by the tools, the commands and the tests.
  int IsInitialised() const { return m_initialised; }
  int IsFullRedrawPending() const { return m_fullRedrawPending; }
  int IsResizePending() const { return m_resizePending; }
  int IsSizeDeferred() const { return m_sizeDeferred; }
  int IsBusy() const { return m_busy; }
  int IsShaded() const { return m_shaded; }
  // A render drawing its rows into the shaded view: its render object, while
  // which the tools that make objects stand aside.
  bool HoldsRenderObject() const { return m_shaded && renderRows_ > 0; }
  int IsDisplayFrozen() const { return m_displayFrozen; }
  int FitsToWindow() const { return m_fitToWindow; }
  int GridVisible() const { return m_gridVisible; }
  int SnapsToGrid() const { return m_snapToGrid; }
  float GridSpacingX() const { return m_gridSpacingX; }
  float GridSpacingY() const { return m_gridSpacingY; }
  int AnimatedTextures() const { return m_animatedTextures; }
  const CRect& HandlesRect() const { return m_handlesRect; }
  const CRect& MarkerRect() const { return m_markerRect; }
  int HandleMask() const { return m_handleMask; }
  void SetHandleMask(int mask) { m_handleMask = mask; }
  int HandleHalfSize() const { return m_handleHalfSize; }
  const ColorRecord& OutsideColor() const { return m_outsideColor; }
  const ColorRecord& FrameColor() const { return m_frameColor; }
  UINT_PTR& NudgeTimer() { return m_nudgeTimer; }
  UINT_PTR PreviewTimer() const { return m_previewTimer; }
  // Whether a render or the animation preview runs: input is ignored then.
  static bool PreviewRuns();
  int IsPerspective() const { return m_perspective; }
  int PreviewFrame() const { return m_previewFrame; }
  int PreviewLastFrame() const { return m_previewLastFrame; }

  // The display switched to the renderer's wireframe (the device disabled)
  // or to the OpenGL device's shading (when it is not already enabled).
  void SetWireframeMode();
  void SetShadedMode();
  // The part `crop` of a picture (rows from the top, 32-bit blue, green,
  // red, spare) put on the clipboard as a 32-bit CF_DIB; false when nothing
  // was put there.
  bool ExportViewImage(const std::uint8_t* pixels, int width, int height, const RECT& crop);
  // The preview poses the scene frame by frame from the last back to 0 on
  // timer 1001 until AbortFlag is found set; 0 when the timer cannot start.
  int StartAnimationPreview();
  void StopAnimationPreview();

  // CView
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;
  // ZTDDBView
  void PaintBackground(CDC* dc, const CRect& rect, COLORREF background) override;

  // ImageBase: the renderer hands its rows over from the bottom row up; a
  // render pass starts; rendered rows; the view's questions; the display
  // zoom.
  void StartRows(int flags, const Rect* bounds) override;
  int BeginFrame(int mode) override;
  void PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) override;
  int AskUser(PointerArray2* question) override;
  double GetZoom() override;

  // The message templates of code below the views (model_view_messages.cpp):
  // shows the template's message or dialog and answers what it asks.
  int ReportMessage(PointerArray2* message);
  // A map picture that was not found (missing 1) or could not be read
  // (missing 0): 1 when the path now names a usable file, 0 when the user
  // gave up. `flags`, when given, gets bit 1 for an animated replacement.
  int FindMissingImage(FilePath* path, std::int32_t* flags, int missing);
  // 1 when the path's file is in the folder; the path then points there.
  static int ProbeImageFolder(FilePath* path, const char* folder);
  // 0 when a ".BEG" file was chosen (its full path in the buffer), 1 when cancelled.
  int ChooseBegFile(char* buffer, int size);

 protected:
  // The progress bar follows every band shown during a render.
  void BandShown() override;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnChar(UINT character, UINT repeat, UINT flags);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
  afx_msg void OnContextMenu(CWnd* window, CPoint point);
  afx_msg LRESULT OnRenderOutputClosed(WPARAM, LPARAM);
  // Undo (57643, model_view_undo.cpp).
  afx_msg void OnEditUndo();
  afx_msg void OnUpdateEditUndo(CCmdUI* item);
  // Clear (57632): the Delete key of the current tool.
  afx_msg void OnEditClear();
  afx_msg void OnUpdateEditClear(CCmdUI* item);
  // model_view_commands.cpp.
  afx_msg void OnUpdateNotPreviewing(CCmdUI* item);
  afx_msg void OnWorkingArea();
  afx_msg void OnSetBackground();
  // Also shows the background in the main toolbar's swatch.
  afx_msg void OnUpdateSetBackground(CCmdUI* item);
  afx_msg void OnZoomDialog();
  afx_msg void OnPerspective();
  afx_msg void OnUpdatePerspective(CCmdUI* item);
  afx_msg void OnUpdateBevelsGallery(CCmdUI* item);
  afx_msg void OnPreviewOptions();
  afx_msg void OnCopyScreen();
  afx_msg void OnPreviewAnimation();
  afx_msg void OnUpdatePreviewAnimation(CCmdUI* item);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDropFiles(HANDLE drop);
  DECLARE_MESSAGE_MAP()

 private:
  // What the program's services ask of the active view, answered by this one.
  class Seam : public ActiveView {
   public:
    explicit Seam(ZTModelView& view) : view_(view) {}
    ImageBase* Surface() override;
    HWND Window() override { return view_.m_hWnd; }
    void InvalidateObject(std::int16_t handle) override;
    void SetUpdates(int on) override;
    void PostStatus(int code, const char* name) override;
    int Ask(int code, const char* name) override;
    int AskForMapPicture(FilePath* path, int firstTime) override;
    void Request(int code) override;
    void Report(int code) override;

   private:
    ZTModelView& view_;
  };

  void Construct();
  // The device as the OpenGL device it is, null without one.
  GLRenderDevice* GL() const;
  void RestoreSettings();
  void SaveSettings();
  void FullRedraw(CDC* dc);
  void PartialRedraw(CDC* dc);
  // The outside of the working area within `update`, in its colour.
  void PaintOutside(CDC* dc, const CRect& update);
  // The device's flags derived afresh from its acceleration bit.
  void DeriveDisplayFlags();
  // The output rectangle of the working area in the window.
  static CRect OutputRect();
  SIZE ClientSize() const;
  void InvalidateColourSwatch();
  // The device the program's services reach, after a mode change.
  void PublishActiveDevice();
  void PreviewStep();

  Seam seam_{*this};
  ViewOverlay* overlay_ = nullptr;
  bool overlayPutAway_ = false;
  int updatesHeld_ = 0;
  int renderRows_ = 0;
  int rowsDone_ = 0;

 protected:
  // The view's state; its commands and the preview share it.
  int m_initialised = 0;
  int m_fullRedrawPending = 0;
  int m_renderShown = 0;
  int m_resizePending = 0;
  int m_sizeDeferred = 0;
  int m_busy = 0;
  int m_displayFrozen = 0;
  int m_fitToWindow = 1;
  CRect m_handlesRect{0, 0, 0, 0};
  CRect m_markerRect{0, 0, 0, 0};
  int m_handleMask = kCornerHandles;
  int m_handleHalfSize = 2;
  int m_gridVisible = 0;
  int m_snapToGrid = 0;
  float m_gridSpacingX = 12.0f;
  float m_gridSpacingY = 12.0f;
  int m_perspective = 1;
  ColorRecord m_outsideColor;
  ColorRecord m_frameColor;
  std::unique_ptr<RenderDevice> m_renderDevice;
  int m_displayFlags = 0;
  int m_shaded = 0;
  int m_animatedTextures = 1;
  UINT_PTR m_previewTimer = 0;
  int m_previewFrame = 0;
  int m_previewLastFrame = 0;
  float m_previewLength = 0.0f;
  // Playing the motions poses the objects: the scene's changed state from
  // before the preview comes back after it.
  int m_sceneChangedBeforePreview = 0;
  CWnd* m_renderOutputWindow = nullptr;
  UINT_PTR m_nudgeTimer = 0;
};

// A device that GetActiveRenderDevice answers instead of the active model
// view's; null removes it.
void SetRenderDeviceOverride(RenderDevice* device);
