// bxCQndView: the base of every view of the authoring program. A view owns
// one engine view port registered with the presentation, keeps two live
// selection lists over it (the selected pages of its page kind, the
// selected items of the current page), turns the engine's notices into its
// own virtual operations and the program's notifications, and takes files,
// memory blocks, clipboard data and hub drops into the presentation.
#pragma once

#include "panes/floating_view.h"
#include "shell/hub_client.h"

#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/shell.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/views.h>
#include <qndul50/filekinds.h>

class bxCQndDoc;
class bxCTabView;
class CDC;
// A print job of the print kind a view shows (the publishing subsystem's).
class qndPrintJob;

// The program's private messages to a view.
#define QND_WM_ACTIVATE_IN_FRAME 0x0510  // OnActivateInFrame
#define QND_WM_VIEW_ACTIVATED 0x0511     // OnActivated
// The hub library's messages, relayed by the view's hub client.
#define QND_WM_HUB_QUERY_TARGET 0x6050  // wParam the render format
#define QND_WM_HUB_REQUEST_DATA 0x6051  // lParam the client point (x low, y high)
#define QND_WM_HUB_DRAG_NOTIFY 0x6052   // wParam object or list, lParam 0x8000 flag
#define QND_WM_HUB_DATA_READY 0x6053
#define QND_WM_HUB_END_QUERY 0x6058

// Page kinds of GetPageKind.
enum qndPageKind : int {
  qndPageSlides = 0,
  qndPagePrintMasters = 1,
  qndPageMasters = 2,
};

// Result codes of the insert operations besides the engine's statuses.
enum qndInsertResult : LONG {
  qndInsertDone = 0,
  qndInsertNothing = 1,        // nothing created, or an exception
  qndInsertNoName = 2,
  qndInsertCannotOpen = 9,
  qndInsertNotApplicable = 10,
  qndInsertOpenFailed = 11,    // opening as the document failed
  qndInsertNoPage = 13,
  qndInsertWrongSource = 14,
  qndInsertNotHere = 22,
};

// A drop query older than this many milliseconds counts as gone.
constexpr DWORD kQndDropQueryLifetime = 60000;

// The geometry a new object gets: left, top, width and height.
struct qxCreateOptions {
  qxMeasure left{qxUnitInches, 0};
  qxMeasure top{qxUnitInches, 0};
  qxMeasure width{qxUnitInches, 0};
  qxMeasure height{qxUnitInches, 0};
};
static_assert(sizeof(qxCreateOptions) == 32);

class bxCQndView : public CView, public bxCFloatingView {
  DECLARE_DYNAMIC(bxCQndView)
 public:
  bxCQndView();
  // Releases the port, then the selection lists.
  ~bxCQndView() override;

  // The operations every view answers, in the order of its interface.
  BOOL CreateInFrame(CWnd* parent, CCreateContext* context) override;
  void SetToolBarOwner(CWnd* mainWnd) override;
  virtual void DrawView(CDC* dc);
  virtual LONG SetZoom(WORD perMille);
  virtual WORD GetFitZoom();
  virtual WORD GetZoom();
  virtual int GetPageKind();
  // Of the main window's control bars (1 Slide, 2 Tools, 4 Text, 8 Outline,
  // 16 Slide Sorter, 32 Component, 64 Standard) those the view uses.
  virtual int GetControlBarMask();
  // Shows the used bars the Toolbars preference keeps on and hides the rest.
  virtual void ShowControlBars();
  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  // TRUE when no OLE item of the document is in-place active.
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  // A new print job for what the view shows, the caller's; none here.
  virtual qndPrintJob* GetEditTools();
  // Handles a selection notice of the other view's port as if this view's
  // had sent it, so that a floating view follows the view now shown.
  virtual LRESULT OnPresentationNotice(bxCQndView* other);
  // The inserts answer a qndInsertResult or the engine's status. A place
  // flag puts media at the point (view pixels) or at the page's corner.
  virtual LONG InsertObject(qxLoadRequest* request, bxFileProperties* properties, BOOL placeAtPoint,
                            const POINT* point);
  virtual LONG InsertFile(LPCSTR name, BOOL placeAtPoint, const POINT* point, LONG operation);
  virtual LONG InsertMemoryFile(HGLOBAL block, BOOL placeAtPoint, const POINT* point, BOOL memoryFlag);
  virtual LONG InsertClipboardData(BOOL placeAtPoint, WORD format);
  virtual BOOL OnActivateInFrame();
  virtual void OnActivated();
  virtual LRESULT OnObjectChanged(qxChangeNotice* notice);
  virtual LRESULT OnPageChanged(qxSelectionNotice* notice);
  virtual LRESULT OnSelectionChanged(qxUpdateNotice* notice);
  virtual void OnHubDragNotify(qxObject* objectOrList, BOOL flag);
  virtual BOOL QueryDropTarget(UINT format, LPARAM value);
  virtual void EndDropQuery();
  virtual void RequestDropData(POINT point);
  virtual void ReceiveDropData(WPARAM wParam, LPARAM lParam);
  virtual bxCHubClient* GetHubClient();

  // The slide editor's page rectangle in client pixels; FALSE here.
  virtual BOOL GetPageRect(RECT* rect);

  // The view port and the selection lists.
  LONG ReleasePort();
  LONG EnsurePort(WORD typeCode);
  LONG LinkPorts(bxCQndView* other);
  LONG UnlinkPorts(bxCQndView* other);
  LONG RefreshPageSelection();
  LONG RefreshItemSelection();
  LONG ReleaseSelectionLists();
  // The first selected page; null without one.
  qxObject* GetCurrentPage();
  // Walk kind 7, 9 or 8 of the page kind.
  LONG GetPageWalkMode();
  // 0x0300, 0x0303 or 0x0301 of the page kind.
  DWORD GetPageTypeCode();
  // The pages of the view's kind, or only those selected; 0 when unknown.
  LONG CountPages(BOOL selectedOnly);
  BOOL IsActiveTab();
  // The document's set table of the page, or null.
  BYTE* GetPageRecord(qxObject* page);
  // A query past its lifetime is forgotten first.
  BOOL IsDropQueryActive();
  // The object in the container; its style when a style value asks for
  // one, the options as frame and bounds, then the document's style for
  // new objects. 1 when nothing was made.
  LONG CreateNewObject(qxObject* container, DWORD type, LONG placement, qxObject* reference, qxObject** out,
                       const qxCreateOptions* options, LONG style1, LONG style2, LONG style3);
  // The object's natural size when it lies within 3..2000 pixels both
  // ways, else 2 by 2 inches.
  void GetDefaultMediaSize(qxObject* object, qxMeasure* width, qxMeasure* height);

  qxObject* GetPort() const { return m_pViewPort; }
  qxObject* GetPageSelection() const { return m_pPageSelection; }
  qxObject* GetItemSelection() const { return m_pItemSelection; }
  bxCQndDoc* GetQndDoc() const;
  POINT GetDropPoint() const { return m_ptDrop; }

  void OnInitialUpdate() override;
  // A view inside the tabbed view uses its parent's bars.
  CScrollBar* GetScrollBarCtrl(int bar) const override;

  // The registered message a view answers with its lParam; set at start-up.
  static UINT s_nEchoMessage;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDraw(CDC* dc) override;

  // The selection notice before OnPageChanged: the lists rebuilt and the
  // notifications sent; FALSE (no lists left) when a rebuild failed.
  BOOL OnPresentationChanged(qxSelectionNotice* notice);
  // The engine's load of an insert (qxLoadPresentation).
  virtual LONG LoadPresentation(qxLoadRequest* request);
  // The media path of InsertObject.
  LONG InsertMedia(qxLoadRequest* request, BOOL placeAtPoint, const POINT* point);
  // The engine load of InsertObject and what follows it.
  LONG LoadIntoPresentation(qxLoadRequest* request, LONG fileKind, const POINT* point, qxObject* createdText);
  // Reads the stream's properties and closes it.
  static void ReadProperties(LONG stream, bxFileProperties* properties);
  // This view is the main window's active view, or the tabbed view's shown child while that is.
  BOOL IsFrameActiveView();
  // The tabbed view this view lives in, else the one showing its document.
  bxCTabView* FindTabView();

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg int OnMouseActivate(CWnd* topParent, UINT hitTest, UINT message);
  // A child of the frame's active view (the tabbed view) leaves that one active.
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnDropFiles(HANDLE drop);
  afx_msg LRESULT OnActivateInFrameMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnActivatedMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnChangeNoticeMessage(WPARAM, LPARAM notice);
  afx_msg LRESULT OnSelectionNoticeMessage(WPARAM, LPARAM notice);
  afx_msg LRESULT OnUpdateNoticeMessage(WPARAM, LPARAM notice);
  afx_msg LRESULT OnNotifierMessage(WPARAM code, LPARAM record);
  afx_msg LRESULT OnHubQueryTarget(WPARAM format, LPARAM);
  afx_msg LRESULT OnHubRequestData(WPARAM, LPARAM point);
  afx_msg LRESULT OnHubDragNotifyMessage(WPARAM object, LPARAM flag);
  afx_msg LRESULT OnHubDataReady(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHubEndQuery(WPARAM, LPARAM);
  afx_msg LRESULT OnEchoMessage(WPARAM, LPARAM lParam);
  // The document's presentation goes: the lists and the port go first, so
  // that the next initial update makes fresh ones in the next presentation.
  afx_msg LRESULT OnPresentationClosing(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

  qxObject* m_pViewPort = nullptr;
  qxObject* m_pPageSelection = nullptr;
  qxObject* m_pItemSelection = nullptr;
  // What the page-selection list was made over: a live list of one port's
  // pages of one walk shows that port's selection for as long as the port
  // lives, so a rebuild over the same two keeps it.
  qxObject* m_pPageSelectionPort = nullptr;
  LONG m_nPageSelectionWalk = 0;
  POINT m_ptDrop{0, 0};
  DWORD m_dwDropQueryTime = 0;
};
