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

#include <platform/afx/ole_client_item.h>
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

// Posted by the text tool to end its operation (the in-place editor's own
// notices come as the engine's txNoticeMessage).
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
// The Tools bar's Shape button: the corner count of stars and polygons.
#define BX_ID_SHAPE_OPTIONS 28045
// The nodes of the selected path under the context point.
#define BX_ID_DUPLICATE_NODE 42125
#define BX_ID_REMOVE_NODE 42126
// The Component bar's buttons choose the component tool for their entry.
#define BX_ID_COMPONENT_FIRST 100
#define BX_ID_COMPONENT_LAST 200
// Hide the selected items from the slide view, show them, hide all items, show all.
#define BX_ID_HIDE_SELECTED 42142
#define BX_ID_SHOW_SELECTED 42143
#define BX_ID_HIDE_ALL 42144
#define BX_ID_SHOW_ALL 42145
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
  // The slide, master and print-master editors print slides (kind 0).
  qndPrintJob* GetEditTools() override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  // A selection change while this view is active: the document's picked
  // styles take the item selection.
  LRESULT OnSelectionChanged(qxUpdateNotice* notice) override;
  bxCHubClient* GetHubClient() override;
  // The hub asks for the dragged data: the format in the message's first value.
  void OnHubDragNotify(qxObject* objectOrList, BOOL flag) override;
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
  // The tabbed view's rulers take the zoom and the page's edges, while
  // this view is the shown one.
  void UpdateRulers();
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
  // Checks the current tool's command and greys the tools that do not apply here.
  void OnUpdateToolCommand(CCmdUI* ui);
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
  // The component tool for the Component bar's entry at the index: the
  // placement tool drags out its area.
  void SelectComponentTool(int index);
  int GetComponentIndex() const { return m_nComponentIndex; }
  // The placement tool's area (left, top, width, height) and the insert of
  // the kept component there (FALSE when none was chosen or none was made).
  void SetComponentRect(const qxMeasure area[4]);
  const qxMeasure* GetComponentRect() const { return m_componentRect; }
  BOOL InsertComponentAtRect();
  // Shape options: the corner count of the Shape button's star or regular
  // polygon through the N-gon dialog, kept as the next shape's.
  void OnShapeOptions();
  // Duplicate Node and Remove Node on the vertex under the context point.
  void OnNodeCommand(UINT id);
  void OnUpdateNodeCommand(CCmdUI* ui);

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
  // Hide in the editor: asked for their popup, the update handler keeps the
  // mask of what can be hidden and shown and enables the popup by it; the
  // four items follow the mask.
  void OnHideInEditor(UINT id);
  void OnUpdateHideInEditor(CCmdUI* ui);
  LONG GetHideMask() const { return m_nHideMask; }
  // Where the context menu was last asked for (client pixels); the node
  // commands press there.
  void SetContextPoint(POINT point) { m_contextPoint = point; }
  CPoint GetContextPoint() const { return m_contextPoint; }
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

  // Copies the selection beside its items, selects the copies alone and,
  // with an offset (screen pixels at the view's zoom, or a measure each way),
  // moves them by it. 1 when done; 0 when the engine failed, the copies made
  // so far staying selected.
  LONG DuplicateSelection(const POINT* offset);
  // Whether the 3D program is there, asked once.
  BOOL Is3DTextAvailable();

  // Commands on the current page, its charts and its image maps.
  // A chart of 3 by 3 inches at (0.5, 0.5) over the datasheet (asked for
  // when 0), edited on a holder page, given the template item's
  // interaction, transitions, name and timing; 1 when a chart was made.
  LONG NewChart(DWORD sheet, CWnd* parent, qxObject* templateItem);
  // Moves a chart's working copy from the page onto a new holder page, or
  // back in front of the edited chart (last without one) deleting the
  // holder; the engine's status.
  static LONG PlaceChartCopy(qxObject* presentation, qxObject* page, qxObject** holder, qxObject* copy,
                             qxObject* edited, BOOL toHolder);
  // Edits the internet component, or inserts a new one through the gallery
  // or the insert dialog; with an index other than -1 the component bar's
  // entry at the index is made with the creation values. TRUE when a
  // component was inserted or edited.
  BOOL InsertInternetComponent(qxObject* component, BOOL gallery, int index, const void* values);
  // The selected picture or image map through the Image Map dialog; 1 when
  // an image map (or, cancelled, the picture) stands in its place.
  LONG CreateImageMap();
  LONG DuplicateSelection(const qxMeasure* dx, const qxMeasure* dy);

  // The clipboard commands (slide_edit_clipboard.cpp). Text mode: a text
  // item is being edited in place, and the commands work on its text.
  BOOL IsTextMode() const;
  static BOOL IsItemFormatAvailable();
  static BOOL IsTextFormatAvailable();
  static BOOL IsDataObjectAvailable();
  static BOOL IsMediaFormatAvailable();
  void OnEditCopy();
  void OnEditCut();
  void OnEditClear();
  void OnEditPaste();
  void OnEditPasteSpecial();
  void OnEditDuplicate();
  void OnEditSelectAll();
  void OnUpdateEditCopy(CCmdUI* ui);
  void OnUpdateEditCut(CCmdUI* ui);
  void OnUpdateEditClear(CCmdUI* ui);
  void OnUpdateEditPaste(CCmdUI* ui);
  void OnUpdateEditPasteSpecial(CCmdUI* ui);
  void OnUpdateEditDuplicate(CCmdUI* ui);
  void OnUpdateEditSelectAll(CCmdUI* ui);
  // An OLE item made from the data (the clipboard when null), embedded or
  // linked, else a static picture; placed at the drop point (client pixels)
  // when one is given. The new container item, or null, no engine item being
  // left without one.
  COleClientItem* PasteOleObject(BOOL link, COleDataObject* data, const POINT* point);
  // An OLE object item on the current page at the place of new OLE items,
  // with a container item of the document; FALSE on failure (an engine item
  // already made is then the caller's to delete).
  BOOL CreateOleItem(COleClientItem** container, qxObject** item);
  // Insert Object: an OLE item of a picture file chosen in the dialog (no
  // servers make new objects here); message 51 when it cannot be made.
  void OnInsertObject();
  // Hands the container item to the engine item, sizes the item to the
  // picture, records the insertion for undo and selects it alone.
  LONG FinishOleItem(COleClientItem* container, qxObject* item);

  // While a command changes many items at once, their change notices only
  // mark the view, which repaints once when the last batch ends.
  void BeginRedrawBatch() { ++m_nRedrawBatch; }
  void EndRedrawBatch();

  // Drag and drop (slide_edit_drop.cpp), through the view's drop target.
  DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point) override;
  DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
  void OnDragLeave() override;
  BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) override;
  // Highlights the item of the kind under the point that a dropped medium
  // would fill (none while erasing or with keypad minus held).
  void UpdateDropHighlight(POINT point, qxObject** highlighted, DWORD itemType, BOOL eraseOnly, BOOL dragImage);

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
  afx_msg LRESULT On3DTextReturned(WPARAM, LPARAM);
  // The slide menu, or the item menu with the entries of the selection's kind.
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
  // The 3D text tool's worker reports through commands 4024 and 4025.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPlaceholder(UINT id);
  afx_msg void OnUpdatePlaceholder(CCmdUI* cmdUI);
  afx_msg void OnUnlinkMaster();
  afx_msg void OnUpdateUnlinkMaster(CCmdUI* cmdUI);
  afx_msg void OnSlidePlayNext();
  afx_msg void OnUpdateSlidePlayNext(CCmdUI* cmdUI);
  afx_msg void OnSoundAcrossSlides();
  afx_msg void OnPlayThisSlide();
  afx_msg void OnSlideDuplicate();
  afx_msg void OnSlideDelete();
  afx_msg void OnUpdateSlideDelete(CCmdUI* cmdUI);
  afx_msg void OnChartProperties();
  afx_msg void OnChartGallery();
  afx_msg void OnChartNew();
  afx_msg void OnChartDatasheet();
  afx_msg void OnCreatePictograph();
  afx_msg void OnUpdateCreatePictograph(CCmdUI* cmdUI);
  afx_msg void OnEditPictograph();
  afx_msg void OnUpdateEditPictograph(CCmdUI* cmdUI);
  afx_msg void OnUpdateChartEdit(CCmdUI* cmdUI);
  afx_msg void OnUpdateChartNew(CCmdUI* cmdUI);
  afx_msg void OnObjectProperties();
  afx_msg void OnObjectTransition();
  afx_msg void OnObjectInteraction();
  afx_msg void OnUpdateObjectProperties(CCmdUI* cmdUI);
  afx_msg void OnUpdateObjectTransition(CCmdUI* cmdUI);
  afx_msg void OnUpdateObjectInteraction(CCmdUI* cmdUI);
  afx_msg void OnTextFormatDialog(UINT id);
  afx_msg void OnTextAnchor(UINT id);
  afx_msg void OnUpdateTextAnchor(CCmdUI* cmdUI);
  afx_msg void OnTextFormats();
  afx_msg void OnRemoveFormatOverrides();
  afx_msg void OnUpdateRemoveFormatOverrides(CCmdUI* cmdUI);
  afx_msg void OnComponentGallery();
  afx_msg void OnComponentTool(UINT id);
  afx_msg void OnAddInternetComponent();
  afx_msg void OnUpdateAddInternetComponent(CCmdUI* cmdUI);
  afx_msg void OnCreateImageMap();
  afx_msg void OnUpdateCreateImageMap(CCmdUI* cmdUI);
  afx_msg void OnApplyStyles();
  afx_msg void OnUpdateApplyStyles(CCmdUI* cmdUI);
  afx_msg void OnPickUpStyles(UINT id);
  afx_msg void OnUpdatePickUpStyles(CCmdUI* cmdUI);
  DECLARE_MESSAGE_MAP()

  // Chart Properties or, with gallery, the chart gallery on a working copy
  // of the selected chart.
  void EditChart(BOOL gallery);

  // The button handlers' common path; `other` is the button that must be up.
  void ButtonDown(UINT flags, CPoint point, UINT other);
  // The default processing of the current message when the host is idle.
  void DefaultWhenIdle();
  // The document's OLE item that is active in place, or null.
  COleClientItem* GetInPlaceItem();
  // Closes the document's OLE item that is active in place; FALSE when none is.
  BOOL CloseInPlaceItem();
  // The engine's in-place editor follows the zoom of the edited object.
  void FollowEditedObject();

  // The shape kind becomes the one the Tools bar's shape button shows.
  void FollowShapeButton();
  // The path kind becomes the one the Tools bar's path button shows: a
  // polygon takes a point per click, a freehand line one at every move.
  void FollowPathButton();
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
  // A list of the selected items, or of every item of the current page with
  // the hidden ones; null without a page. The caller disposes it.
  qxObject* CreateHideList(BOOL selectedOnly);
  // Bits 1 and 2: the selected items can be hidden, shown; 4 and 8 all items.
  LONG ComputeHideMask();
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
  // 0 not yet asked, 1 not available, 2 available.
  LONG m_n3DTextAvailability = 0;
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
  int m_nRedrawBatch = 0;
  BOOL m_bBatchChanged = FALSE;
  // The drag over the view: the mouse buttons at entry, whether its record
  // was examined, the item kind it may fill and the item highlighted.
  DWORD m_dwDragButtons = 0;
  BOOL m_bDragExamined = FALSE;
  BOOL m_bDragHighlight = FALSE;
  DWORD m_dwDragItemType = 0;
  BOOL m_bDragMedia = FALSE;
  qxObject* m_pDropHighlight = nullptr;
  // Set when the image conversion acts on one bitmap picture.
  BOOL m_bImageConversion = FALSE;
  // What the hide-in-editor commands can do, as their popup last found it.
  LONG m_nHideMask = 0;
  // Where the last context menu was asked for, in client pixels.
  CPoint m_contextPoint{0, 0};
  qxMeasure m_componentRect[4]{};
  // The Component bar's entry the component tool was chosen for; -1 none.
  int m_nComponentIndex = -1;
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
