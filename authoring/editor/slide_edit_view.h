// bxCSlideEditView: the view in which one page of the presentation shows at
// a chosen magnification on its pasteboard and its items are edited with
// the mouse and the keyboard. The view keeps the canvas geometry (page size
// in pixels, page origin, scroll offsets, zoom), paints the pasteboard, the
// page frame, its shadow and the grid (the engine paints the page through
// the view port), scrolls, scrolls by itself while a drag leaves the
// window, and hands every mouse, key, cursor and scroll event to its tool
// host, which runs the editing tools.
#pragma once

#include "shell/qnd_view.h"

#include <platform/afx/ole_data.h>
#include <qnden50/views.h>

#include <array>
#include <memory>

class bxCToolHost;

// Deletes the view's tool host where its class is known.
struct bxToolHostDeleter {
  void operator()(bxCToolHost* host) const;
};

// The page kinds of the editor: slides, print masters, master slides.
#define BX_EDIT_SLIDES 0
#define BX_EDIT_PRINT_MASTERS 1
#define BX_EDIT_MASTERS 2

// Zoom limits, per mille.
#define BX_ZOOM_MIN 100
#define BX_ZOOM_MAX 10000

// The automatic-scroll timer and its period.
#define BX_AUTOSCROLL_TIMER 47806
#define BX_AUTOSCROLL_PERIOD 500

// Bits of the automatic-scroll state.
#define BX_AUTOSCROLL_CAPTURED 0x01
#define BX_AUTOSCROLL_LEFT 0x02
#define BX_AUTOSCROLL_RIGHT 0x04
#define BX_AUTOSCROLL_ABOVE 0x08
#define BX_AUTOSCROLL_BELOW 0x10

// Private messages: from the in-place text editor to its parent, and
// posted by the text tool to end its operation.
#define BX_WM_TEXT_EDITOR 0x150D
#define BX_WM_TEXT_TOOL_DONE 0x0D00
// Sent as WM_COMMAND by the 3D text tool's worker: a new and an edited 3D text.
#define BX_ID_3DTEXT_NEW 4024
#define BX_ID_3DTEXT_EDITED 4025
// The first tool command (41000 + tool number).
#define BX_ID_TOOL_FIRST 41000

// The arrange and image commands.
#define BX_ID_CONVERT_TO_IMAGE 40404
#define BX_ID_BRING_TO_FRONT 40406
#define BX_ID_SEND_TO_BACK 40407
#define BX_ID_UP_ONE_LAYER 40408
#define BX_ID_DOWN_ONE_LAYER 40409
#define BX_ID_ALIGN_LEFT 40410
#define BX_ID_ALIGN_RIGHT 40411
#define BX_ID_ALIGN_TOP 40412
#define BX_ID_ALIGN_BOTTOM 40413
#define BX_ID_ALIGN_HORIZONTAL_AXIS 40414
#define BX_ID_ALIGN_VERTICAL_AXIS 40415
#define BX_ID_ALIGN_BOTH_AXES 40416
#define BX_ID_CENTER_ALL 40417
#define BX_ID_CENTER_VERTICALLY 40418
#define BX_ID_CENTER_HORIZONTALLY 40419
#define BX_ID_GROUP 40420
#define BX_ID_UNGROUP 40421
#define BX_ID_IMAGE_PROCESSING 40580
// The Escape key's accelerator.
#define BX_ID_ESCAPE 32768
#define BX_ID_MATTE 42099
#define BX_ID_ROTATE_CLOCKWISE 42105
#define BX_ID_ROTATE_COUNTER_CLOCKWISE 42106
#define BX_ID_FLIP_HORIZONTAL 42107
#define BX_ID_FLIP_VERTICAL 42108
// Their texts and messages.
#define BX_IDS_MATTE 52028
#define BX_IDS_REMOVE_MATTE 52029
#define BX_IDS_CONVERT_TO_IMAGE 61446
#define BX_IDS_MODIFY_IMAGE 61447
#define BX_IDS_MATTE_FAILED 61451
#define BX_IDS_CONVERT_WARNING 62842

// Help contexts of WM_HELPHITTEST.
#define BX_HELP_SLIDE_EDITOR 0x00130001
#define BX_HELP_MASTER_EDITOR 0x00140001
#define BX_HELP_PRINT_MASTER_EDITOR 0x00150001

class bxCSlideEditView : public bxCQndView {
  DECLARE_DYNCREATE(bxCSlideEditView)
 public:
  bxCSlideEditView();
  ~bxCSlideEditView() override;

  // bxCQndView's operations.
  LONG SetZoom(WORD perMille) override;
  WORD GetFitZoom() override;
  WORD GetZoom() override { return m_nZoom; }
  int GetPageKind() override { return m_nPageKind; }
  // Slide, Tools, Text, Component and Standard bars.
  int GetControlBarMask() override { return 103; }
  // The base view's insert, always placed at the point.
  LONG InsertObject(qxLoadRequest* request, bxFileProperties* properties, BOOL placeAtPoint,
                    const POINT* point) override;
  BOOL OnActivateInFrame() override;
  void OnActivated() override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  bxCHubClient* GetHubClient() override;
  // The page in client pixels: (origin + scroll, page width and height).
  BOOL GetPageRect(RECT* rect) override;

  // CView's.
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void OnDraw(CDC* dc) override;

  // Geometry and zoom.
  // The current page's width and height; FALSE without one or on an engine error.
  BOOL GetPageSize(qxMeasure* width, qxMeasure* height);
  // The page's size in pixels at the zoom: the current page, else the first
  // page of the view's walk. With widen at zoom 1000 the width grows by
  // twice the farthest sound or MCI item's horizontal position.
  BOOL GetPageExtent(LONG* width, LONG* height, WORD zoom, BOOL widen);
  // Mode 0 stores the zoom as the setting, mode 1 does not, mode 2 does
  // nothing; 0 fits. 1 when done, 0 when the page size cannot be read.
  LONG SetZoomEx(DWORD zoom, int mode, BOOL force);
  LONG FitToWindow();
  // TRUE when the page fits horizontally.
  BOOL CenterPage();
  void CenterScroll(BOOL horizontal, BOOL vertical);
  void SetScrollX(LONG offset);
  void SetScrollY(LONG offset);
  // Axis 0 horizontal, 1 vertical: a page position to a client pixel and back.
  void PageToClient(int axis, LONG* pixel, const qxMeasure* measure);
  void ClientToPage(int axis, LONG pixel, qxMeasure* measure);
  WORD GetZoomSetting() const { return m_nZoomSetting; }
  LONG GetScrollX() const { return m_nScrollX; }
  LONG GetScrollY() const { return m_nScrollY; }
  LONG GetPageWidth() const { return m_nPageWidth; }
  LONG GetPageHeight() const { return m_nPageHeight; }
  POINT GetPageOrigin() const { return {m_nOriginX, m_nOriginY}; }
  // Canvas: the page with half a page of pasteboard on each side.
  LONG GetCanvasWidth() const { return m_nPageWidth + 2 * (m_nPageWidth / 2); }
  LONG GetCanvasHeight() const { return m_nPageHeight + 2 * (m_nPageHeight / 2); }

  // Painting.
  // Repaints one object through the view port: its area of the window is
  // invalidated (erased with erase). The engine's status.
  LONG RedrawObject(qxObject* object, BOOL erase);
  void DrawGrid(CDC* dc);
  // The feedback callback of the tools' tracking: invalidates a rectangle
  // of the window given as the host value.
  static void CALLBACK InvalidateCallback(void* hostWindow, const RECT* rect, LONG erase);

  // Scrolling: bar 0 horizontal, 1 vertical.
  void UpdateScrollBars(BOOL keep);
  void UpdateScrollBar(int bar, BOOL keep);
  // Per axis a scroll code (-1 none), its thumb position and the bar.
  void ScrollAxes(const int codes[2], const int positions[2], CScrollBar* const bars[2]);
  // Automatic scrolling while the mouse is captured: the point is pulled
  // onto the client's edge and the state's bits set.
  void CheckAutoScroll(POINT* point);
  void SetAutoScroll(DWORD state);
  DWORD GetAutoScrollState() const { return m_dwAutoScroll; }

  // Tools.
  bxCToolHost* GetToolHost() const { return m_pToolHost.get(); }
  // Selects the current tool again unless an object is being edited.
  void RestoreTool();
  int GetCurrentTool() const { return m_nCurrentTool; }
  // The kinds shown on the Tools bar's shape button (the type code the
  // Shape tool draws) and path button (the Path tool's Polygon or Freehand).
  DWORD GetShapeKind() const { return m_dwShapeKind; }
  void SetShapeKind(DWORD type) { m_dwShapeKind = type; }
  DWORD GetPathKind() const { return m_dwPathKind; }
  void SetPathKind(DWORD type) { m_dwPathKind = type; }
  void SetCurrentTool(int tool) { m_nCurrentTool = tool; }
  // The tool commands 41000-41015.
  void OnToolCommand(UINT id);
  // Cursors 500-549 from the program's resources, others the system's;
  // kept as the one-shot cursor, and set at once with set.
  void SetCursorById(UINT id, BOOL set);
  // 1 while the keypad's plus key is down, 2 while its minus key is, else 0; kept.
  int GetKeypadMode();
  int GetLastKeypadMode() const { return m_nKeypadMode; }
  // Runs the verb of an OLE object item's container item: open with Ctrl,
  // else the primary verb. The verb's result (non-zero when it ran), 1 for
  // a static object (no verb), 0 without an OLE record or a container item
  // of the document.
  LONG ActivateOleItem(qxObject* item);
  // The placement tool's area (left, top, width, height) and the insert of
  // the component the view asked for there; until the component commands
  // come, the insert makes nothing (FALSE).
  void SetComponentRect(const qxMeasure area[4]);
  const qxMeasure* GetComponentRect() const { return m_componentRect; }
  BOOL InsertComponentAtRect();

  // The arrange and image commands on the selection.
  void OnAlign(UINT id);
  void OnUpdateAlign(CCmdUI* ui);
  void OnCenterOnSlide(UINT id);
  void OnUpdateCenterOnSlide(CCmdUI* ui);
  void OnStackingOrder(UINT id);
  void OnUpdateStackingOrder(CCmdUI* ui);
  void OnGroup();
  void OnUpdateGroup(CCmdUI* ui);
  void OnUngroup();
  void OnUpdateUngroup(CCmdUI* ui);
  void OnRotate(UINT id);
  void OnUpdateRotate(CCmdUI* ui);
  void OnFlip(UINT id);
  void OnUpdateFlip(CCmdUI* ui);
  void OnMatte();
  void OnUpdateMatte(CCmdUI* ui);
  void OnConvertToImage();
  void OnUpdateConvertToImage(CCmdUI* ui);
  BOOL GetImageConversion() const { return m_bImageConversion; }
  // Escape: an OLE item active in place closes; else a tool other than
  // the selection tool gives way to it; else the selection is cleared.
  void OnEscape();
  void OnImageProcessing();
  void OnUpdateImageProcessing(CCmdUI* ui);

  // Copies the selection, selects the copies and moves them by the offset;
  // until the clipboard commands come, a stand-in that changes nothing (1).
  LONG DuplicateSelection(const POINT* offset);

  // Capture helpers of the tool operations.
  // Gives the view the keyboard focus with the focus-being-set flag raised.
  void SetFocusQuietly();
  BOOL IsFocusBeingSet() const { return m_bSettingFocus; }
  BOOL HasMouseCapture() const;
  void CaptureMouse();
  void ReleaseMouse();

 protected:
  // The subclasses set their page kind.
  explicit bxCSlideEditView(int pageKind);

  // The help context of WM_HELPHITTEST.
  virtual DWORD GetHelpContext() const { return BX_HELP_SLIDE_EDITOR; }
  // The page frame's colour: black for slides, navy for masters.
  COLORREF GetFrameColor() const;

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnRButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg LRESULT OnTextEditorMessage(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnTextToolDone(WPARAM, LPARAM);
  afx_msg LRESULT OnHelpHitTest(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  // The button handlers' common path; `other` is the button that must be up.
  void ButtonDown(UINT flags, CPoint point, UINT other);
  // The default processing of the current message when the host is idle.
  void DefaultWhenIdle();
  // Closes the document's OLE item that is active in place; FALSE when none is.
  BOOL CloseInPlaceItem();
  // The engine's in-place editor follows the zoom of the edited object.
  void FollowEditedObject();

  // The shape kind becomes the one the Tools bar's shape button shows.
  void FollowShapeButton();
  // What the Matte command would do: apply the shape's outline to the
  // picture, or remove the one picture's matte.
  struct bxMatteCandidate {
    enum Kind { kNone, kApply, kRemove } kind = kNone;
    qxObject* picture = nullptr;
    qxObject* shape = nullptr;
  };
  bxMatteCandidate FindMatteCandidate();
  // The picture takes the shape's frame and outline; the shape goes. FALSE when any step fails.
  BOOL ApplyMatte(qxObject* picture, qxObject* shape);
  // The one selected picture (or, unless pictureOnly, an image map's base
  // picture) of a format image processing takes; null when none.
  qxObject* FindProcessedPicture(BOOL pictureOnly);
  // TRUE when exactly one bitmap picture is selected.
  BOOL IsOneBitmapPicture();
  qxObject* ArrangePresentation();
  void RecordArrangeUndo(qxObject* target, LONG kind);
  // Moves the item's bounds to the left and top given (16.16 inches; none
  // for an axis that stays), its frame by the same offset.
  LONG MoveItemBounds(qxObject* item, const LONG* left, const LONG* top);

  int m_nPageKind = BX_EDIT_SLIDES;
  WORD m_nZoom = 1000;
  WORD m_nZoomSetting = 1000;
  LONG m_nScrollX = 0;
  LONG m_nScrollY = 0;
  LONG m_nPageWidth = 0;
  LONG m_nPageHeight = 0;
  LONG m_nOriginX = 0;
  LONG m_nOriginY = 0;
  std::unique_ptr<bxCToolHost, bxToolHostDeleter> m_pToolHost;
  COleDropTarget m_dropTarget;
  int m_nCurrentTool = 0;
  DWORD m_dwAutoScroll = 0;
  BOOL m_bTimerRunning = FALSE;
  // The page shown was fitted and the user has neither zoomed nor scrolled since.
  BOOL m_bFitUntouched = FALSE;
  BOOL m_bSettingFocus = FALSE;
  // The one-shot cursor of SetCursorById, the program's cursors as they are
  // loaded, and the keypad mode.
  HCURSOR m_hCursor = 0;
  std::array<HCURSOR, 50> m_ownCursors{};
  int m_nKeypadMode = 0;
  // Set when the image conversion acts on one bitmap picture.
  BOOL m_bImageConversion = FALSE;
  qxMeasure m_componentRect[4]{};
  DWORD m_dwShapeKind = qxItemType(qxKindRectangle);
  DWORD m_dwPathKind = qxItemType(qxKindPolygon);
};

// The master-slide editor.
class bxCMasterEditView : public bxCSlideEditView {
  DECLARE_DYNCREATE(bxCMasterEditView)
 public:
  bxCMasterEditView();

 protected:
  DWORD GetHelpContext() const override { return BX_HELP_MASTER_EDITOR; }
};

// The print-master editor: makes sure the presentation has a print master
// when it is activated.
class bxCPrintMasterEditView : public bxCSlideEditView {
  DECLARE_DYNCREATE(bxCPrintMasterEditView)
 public:
  bxCPrintMasterEditView();
  void OnActivated() override;

 protected:
  DWORD GetHelpContext() const override { return BX_HELP_PRINT_MASTER_EDITOR; }
};

// Restores the tool of the frame's active view when it is a slide editor; 0.
LONG RestoreActiveSlideEditTool();

// Makes the tabbed view's slide, master-slide and print-master views these
// editors in place of their stand-ins.
void bxUseSlideEditViews();
// The document's slide commands see the views through the editors.
void bxUseEditorDocViews();
