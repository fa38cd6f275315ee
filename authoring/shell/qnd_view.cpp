/*
 * Connects a view with the engine's presentation: the view owns a view port and two lists made
 * through it, the selected pages and the selected items of the first selected page. Engine notices
 * arrive as window messages, bring the lists up to date, go out again through the notifier and
 * then reach virtual hooks, which do nothing here. The item list is built from the page list, so
 * the pages are refreshed first. Lists and port must be given up while the presentation still
 * exists. The rest covers activation, focus and scroll bars, which depend on whether the view sits
 * in a tabbed view or in a pane of its own.
 */
#include "shell/qnd_view.h"

#include <platform/afx/exception.h>
#include <platform/afx/ole_client_item.h>
#include <platform/afx/user_exception.h>
#include <platform/afx/win_app.h>
#include <platform/user/classes.h>
#include <qndul50/colorbutton.h>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "frame/tab_view.h"
#include "notify/notifier.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"

namespace {

constexpr char kViewClassName[] = "bxQndView32";
// The Toolbars preference.
constexpr int kToolbarsPreference = 4;
constexpr int kAllControlBars = 127;

// Without a notifier the notice is dropped, so callers need no check of their own.
void Notify(CWnd* sender, LONG code, DWORD_PTR data, UINT flags) {
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Notify(sender, code, data, flags);
}

// Every notice of every view asks this: the answer holds while the main
// window object and the command routes (which window attaching and
// detaching move) stay.
CFrameWnd* MainFrame() {
  struct Seen {
    CWnd* main = nullptr;
    UINT routes = 0;
    CFrameWnd* frame = nullptr;
  };
  thread_local Seen seen;
  CWnd* main = AfxGetMainWnd();
  const UINT routes = AfxGetCommandRouteGeneration();
  // The generation is compared as well as the pointer because a new main window may be allocated
  // at the address of the old one. The cast runs again just when one of the two has changed.
  if (main != seen.main || routes != seen.routes) seen = {main, routes, dynamic_cast<CFrameWnd*>(main)};
  return seen.frame;
}

// The first page of a walk over the presentation, or null.
qxObject* FirstPage(qxObject* presentation, LONG walkKind) {
  qxIterator walk{};
  walk.kind = walkKind;
  qxObject* page = nullptr;
  if (qxGetFirst(presentation, &walk, &page) != qxOK) return nullptr;
  return page;
}

}  // namespace

IMPLEMENT_DYNAMIC(bxCQndView, CView)

UINT bxCQndView::s_nEchoMessage = 0;

BEGIN_MESSAGE_MAP(bxCQndView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_MOUSEACTIVATE()
  ON_WM_SETFOCUS()
  ON_WM_DROPFILES()
  ON_MESSAGE(QND_WM_ACTIVATE_IN_FRAME, OnActivateInFrameMessage)
  ON_MESSAGE(QND_WM_VIEW_ACTIVATED, OnActivatedMessage)
  ON_MESSAGE(kMsgObjectsChanged, OnChangeNoticeMessage)
  ON_MESSAGE(kMsgSelectionChanged, OnSelectionNoticeMessage)
  ON_MESSAGE(kMsgObjectUpdated, OnUpdateNoticeMessage)
  ON_MESSAGE(WM_BXNOTIFY, OnNotifierMessage)
  ON_MESSAGE(QND_WM_HUB_QUERY_TARGET, OnHubQueryTarget)
  ON_MESSAGE(QND_WM_HUB_REQUEST_DATA, OnHubRequestData)
  ON_MESSAGE(QND_WM_HUB_DRAG_NOTIFY, OnHubDragNotifyMessage)
  ON_MESSAGE(QND_WM_HUB_DATA_READY, OnHubDataReady)
  ON_MESSAGE(QND_WM_HUB_END_QUERY, OnHubEndQuery)
  ON_MESSAGE(QND_WM_PRESENTATION_CLOSING, OnPresentationClosing)
  ON_REGISTERED_MESSAGE(s_nEchoMessage, OnEchoMessage)
END_MESSAGE_MAP()

bxCQndView::bxCQndView() {
  // The message map refers to this variable and reads it when a message arrives, so it has to hold
  // the registered number before a view's window gets its first message.
  if (s_nEchoMessage == 0) s_nEchoMessage = bxCColorButton::EyedropMessage();
}

bxCQndView::~bxCQndView() {
  // For a view that goes without having had QND_WM_PRESENTATION_CLOSING. After that message both
  // calls find nothing left to release.
  if (m_pViewPort != nullptr) ReleasePort();
  ReleaseSelectionLists();
}

bxCQndDoc* bxCQndView::GetQndDoc() const { return dynamic_cast<bxCQndDoc*>(GetDocument()); }

// The interface's defaults.

BOOL bxCQndView::CreateInFrame(CWnd* parent, CCreateContext* context) {
  if (parent == nullptr) return FALSE;
  RECT client{};
  parent->GetClientRect(&client);
  // The window starts hidden, since WS_VISIBLE is not given, and fills the parent's client area.
  // The null class name is filled in by PreCreateWindow.
  return Create(nullptr, nullptr, WS_CHILD, client, parent, 0, context);
}

void bxCQndView::SetToolBarOwner(CWnd*) {}
void bxCQndView::DrawView(CDC* dc) { OnDraw(dc); }
void bxCQndView::OnDraw(CDC*) {}
LONG bxCQndView::SetZoom(WORD) { return 0; }
// Zoom is in per mille, so 1000 is full size.
WORD bxCQndView::GetFitZoom() { return 1000; }
WORD bxCQndView::GetZoom() { return 1000; }
int bxCQndView::GetPageKind() { return qndPageSlides; }
// A view that keeps this default has the control bars hidden when ShowControlBars runs, because no
// bit is left to show.
int bxCQndView::GetControlBarMask() { return 0; }
BOOL bxCQndView::GetFloatPosKey(int*, LPCSTR*) { return FALSE; }
qndPrintJob* bxCQndView::GetEditTools() { return nullptr; }
LRESULT bxCQndView::OnObjectChanged(qxChangeNotice*) { return 0; }
LRESULT bxCQndView::OnPageChanged(qxSelectionNotice*) { return 0; }
LRESULT bxCQndView::OnSelectionChanged(qxUpdateNotice*) { return 0; }
void bxCQndView::OnHubDragNotify(qxObject*, BOOL) {}
bxCHubClient* bxCQndView::GetHubClient() { return nullptr; }
BOOL bxCQndView::GetPageRect(RECT*) { return FALSE; }

// One active item is enough for FALSE, whether or not its own interface is up. A view without a
// document has no items and is free.
BOOL bxCQndView::IsFreeOfInPlaceItem(int, int) {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return TRUE;
  for (COleClientItem* item : doc->GetClientItems()) {
    const UINT state = item->GetItemState();
    if (state == COleClientItem::activeState || state == COleClientItem::activeUIState) return FALSE;
  }
  return TRUE;
}

void bxCQndView::ShowControlBars() {
  auto* main = qndGetMainWnd();
  bxCQndApp* app = qndGetApp();
  if (main == nullptr || app == nullptr) return;
  // A bar is shown when the user's preference and the view both want it. With preference 7 and
  // view mask 5 the mask is 5, and the second call hides 127 - 5 = 122, the remaining bits. The
  // subtraction works as a complement just while the view's mask stays within 127.
  const int mask = static_cast<int>(app->GetPreference(kToolbarsPreference)) & GetControlBarMask();
  main->ShowControlBarsByMask(mask, TRUE);
  main->ShowControlBarsByMask(kAllControlBars - mask, FALSE);
}

// The result is passed on as the answer to QND_WM_ACTIVATE_IN_FRAME.
BOOL bxCQndView::OnActivateInFrame() {
  if (auto* main = qndGetMainWnd()) main->SaveToolbarState();
  return TRUE;
}

void bxCQndView::OnActivated() {
  ShowControlBars();
  Notify(this, bxNotifyViewActivated, reinterpret_cast<DWORD_PTR>(this), 0);
  Notify(this, bxNotifyActiveView, reinterpret_cast<DWORD_PTR>(this), 0);
}

// Ports and selection lists.

LONG bxCQndView::ReleasePort() {
  if (m_pViewPort == nullptr) return qxOK;
  qxObject* parent = nullptr;
  LONG status = qxGetParent(m_pViewPort, &parent);
  if (status == qxOK) status = qxRemoveObject(parent, m_pViewPort);
  if (status == qxOK) status = qxDisposeObject(m_pViewPort);
  m_pViewPort = nullptr;
  m_pPageSelectionPort = nullptr;
  return status;
}

LONG bxCQndView::EnsurePort(WORD typeCode) {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  if (presentation == nullptr) return qxBadArgument;
  // A port that exists is put into the presentation again and keeps its type; typeCode counts just
  // for a new one.
  if (m_pViewPort != nullptr) return qxInsertObject(presentation, m_pViewPort, nullptr);
  qxObject* port = nullptr;
  const LONG status = qxAddNewObject(presentation, nullptr, typeCode, &port);
  if (status != qxOK) return status;
  // The port is stored before the client data is set, so if that fails the view still owns the
  // port and ReleasePort can dispose of it.
  m_pViewPort = port;
  // The client data is made from a CWnd pointer, so whoever reads it back must take it as a CWnd
  // and cast from there.
  CWnd* self = this;
  return qxSetClientData(port, reinterpret_cast<void* const*>(&self));
}

// Both views need their ports before this call, so EnsurePort has to come first on each side.
LONG bxCQndView::LinkPorts(bxCQndView* other) { return qxLinkViewPort(m_pViewPort, other->m_pViewPort); }
LONG bxCQndView::UnlinkPorts(bxCQndView* other) { return qxUnlinkViewPort(m_pViewPort, other->m_pViewPort); }

LONG bxCQndView::RefreshPageSelection() {
  // The port goes before its presentation does (OnPresentationClosing), so
  // a list kept for the port is a list over the presentation shown.
  const LONG walkMode = GetPageWalkMode();
  // The list is kept while it was made for the same port and the same kind of page. A view without
  // a port never passes this test and builds its list anew on each call.
  if (m_pPageSelection != nullptr && m_pViewPort != nullptr && m_pPageSelectionPort == m_pViewPort &&
      m_nPageSelectionWalk == walkMode)
    return qxOK;
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  if (m_pPageSelection != nullptr) {
    // If disposal fails, the old list and its port stay recorded and the call ends here.
    if (LONG status = qxDisposeObject(m_pPageSelection)) return status;
    m_pPageSelection = nullptr;
  }
  // Forgotten before the new list is made, so a failure below leaves nothing that the test above
  // could take for current.
  m_pPageSelectionPort = nullptr;
  if (presentation == nullptr) return qxBadArgument;
  qxIterator walk{};
  walk.kind = walkMode;
  // The walk is limited to what is selected in this view's port, so two views can hold different
  // lists over one presentation.
  walk.useSelection = 1;
  walk.viewPort = m_pViewPort;
  const LONG status = qxCreateList(presentation, &walk, &m_pPageSelection);
  if (status == qxOK) {
    m_pPageSelectionPort = m_pViewPort;
    m_nPageSelectionWalk = walkMode;
  }
  return status;
}

// Reads the first page of the page list, so RefreshPageSelection must have run before. With
// several pages selected, just the first one's items are listed.
LONG bxCQndView::RefreshItemSelection() {
  qxObject* page = nullptr;
  if (m_pPageSelection != nullptr) {
    bxCIterator walk;
    if (LONG status = FindFirstMember(m_pPageSelection, &walk, &page)) return status;
  }
  if (m_pItemSelection != nullptr) {
    if (LONG status = qxDisposeObject(m_pItemSelection)) return status;
    m_pItemSelection = nullptr;
  }
  // No selected page is a success with no item list, so callers have to test m_pItemSelection for
  // null.
  if (page == nullptr) return qxOK;
  qxIterator walk{};
  walk.kind = qxWalkAllItems;
  walk.useSelection = 1;
  walk.viewPort = m_pViewPort;
  return qxCreateList(page, &walk, &m_pItemSelection);
}

// Goes on to the second list when the first fails, clears both pointers and returns the first
// failure.
LONG bxCQndView::ReleaseSelectionLists() {
  LONG first = qxOK;
  for (qxObject** list : {&m_pPageSelection, &m_pItemSelection}) {
    if (*list == nullptr) continue;
    const LONG status = qxDisposeObject(*list);
    if (first == qxOK) first = status;
    *list = nullptr;
  }
  m_pPageSelectionPort = nullptr;
  return first;
}

qxObject* bxCQndView::GetCurrentPage() {
  if (m_pPageSelection == nullptr) return nullptr;
  bxCIterator walk;
  qxObject* page = nullptr;
  if (FindFirstMember(m_pPageSelection, &walk, &page) != qxOK) return nullptr;
  return page;
}

// GetPageTypeCode below makes the same choice for type codes; a new page kind must be added to
// both, or it is treated as slides.
LONG bxCQndView::GetPageWalkMode() {
  switch (GetPageKind()) {
    case qndPagePrintMasters: return qxWalkPrintMasters;
    case qndPageMasters: return qxWalkMasters;
    default: return qxWalkSlides;
  }
}

DWORD bxCQndView::GetPageTypeCode() {
  switch (GetPageKind()) {
    case qndPagePrintMasters: return qxTypePrintMaster;
    case qndPageMasters: return qxTypeMaster;
    default: return qxTypeSlide;
  }
}

// Counts the pages of this view's kind, or just those selected in its port. Failure also gives 0,
// so 0 does not prove that there are no pages.
LONG bxCQndView::CountPages(BOOL selectedOnly) {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  if (presentation == nullptr) return 0;
  qxIterator walk{};
  walk.kind = GetPageWalkMode();
  if (selectedOnly) {
    walk.useSelection = 1;
    walk.viewPort = m_pViewPort;
  }
  LONG count = 0;
  if (qxCountObjects(presentation, &walk, &count) != qxOK) return 0;
  return count;
}

// FALSE for a view in a floating pane, whose parent is not a tabbed view.
BOOL bxCQndView::IsActiveTab() {
  auto* tabs = dynamic_cast<bxCTabView*>(GetParent());
  return tabs != nullptr && tabs->GetCurrentView() == this;
}

BYTE* bxCQndView::GetPageRecord(qxObject* page) {
  bxCQndDoc* doc = GetQndDoc();
  return doc != nullptr ? doc->GetPageSetTable(page) : nullptr;
}

// The frame's active view, or the shown child of the tabbed view that is.
BOOL bxCQndView::IsFrameActiveView() {
  CFrameWnd* frame = MainFrame();
  CView* active = frame != nullptr ? frame->GetActiveView() : nullptr;
  if (active == nullptr) return FALSE;
  // Covers a view that is itself the active one, such as one in a floating pane. Inside the tabbed
  // view the frame's active view is the parent, which the steps below look at.
  if (active == this) return TRUE;
  // A tabbed view shows only its own children.
  if (active->m_hWnd != ::GetParent(m_hWnd)) return FALSE;
  auto* tabs = dynamic_cast<bxCTabView*>(active);
  return tabs != nullptr && tabs->GetCurrentView() == this;
}

// Just the shown tab selects the first slide, the first master and the first print master; the
// other views leave the selection alone but still build their page list. The base version is not
// called, so no OnUpdate comes from here.
void bxCQndView::OnInitialUpdate() {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  if (presentation != nullptr && IsActiveTab()) {
    qxSelect(m_pViewPort, presentation, FirstPage(presentation, qxWalkSlides), 0);
    for (LONG kind : {qxWalkMasters, qxWalkPrintMasters}) {
      if (qxObject* page = FirstPage(presentation, kind)) qxSelect(m_pViewPort, presentation, page, 0);
    }
  }
  RefreshPageSelection();
}

// Views in the tabbed view have no scroll bars of their own. Handing out the parent's makes the
// window's scroll calls work on those shared bars.
CScrollBar* bxCQndView::GetScrollBarCtrl(int bar) const {
  auto* tabs = dynamic_cast<bxCTabView*>(GetParent());
  if (tabs == nullptr) return CView::GetScrollBarCtrl(bar);
  return dynamic_cast<CScrollBar*>(tabs->GetDlgItem(bar == SB_VERT ? BX_TABVIEW_VSCROLL_ID : BX_TABVIEW_HSCROLL_ID));
}

// Window class and messages.

BOOL bxCQndView::PreCreateWindow(CREATESTRUCT& cs) {
  // The base goes first because it fills in the class that is copied below.
  if (!CView::PreCreateWindow(cs)) return FALSE;
  WNDCLASSA wc{};
  if (!::GetClassInfoA(0, kViewClassName, &wc)) {
    if (!::GetClassInfoA(0, cs.lpszClass, &wc)) AfxThrowResourceException();
    // The view's class is a copy of the base's without the two redraw styles, so a change of size
    // does not invalidate the whole window. The first view registers it and later ones find it by
    // name.
    wc.style &= ~(CS_HREDRAW | CS_VREDRAW);
    wc.lpszClassName = kViewClassName;
    if (::RegisterClassA(&wc) == 0) AfxThrowResourceException();
  }
  cs.lpszClass = kViewClassName;
  return TRUE;
}

// Timer messages are dropped while the application is opening something. A running timer keeps
// ticking, so its work resumes with the first tick after that.
LRESULT bxCQndView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    bxCQndApp* app = qndGetApp();
    if (app != nullptr && app->m_bOpening) return 0;
  }
  return CView::WindowProc(message, wParam, lParam);
}

int bxCQndView::OnCreate(LPCREATESTRUCT cs) {
  ::DragAcceptFiles(m_hWnd, TRUE);
  return CView::OnCreate(cs);
}

void bxCQndView::OnDestroy() {
  // The view leaves the notifier while its window still exists, so no later notice is sent to a
  // destroyed window.
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, -1);
  CView::OnDestroy();
}

int bxCQndView::OnMouseActivate(CWnd*, UINT, UINT) {
  CFrameWnd* frame = MainFrame();
  CView* active = frame != nullptr ? frame->GetActiveView() : nullptr;
  CWnd* parent = GetParent();
  // The click goes through normally when the parent is the active view already.
  if (frame == nullptr || active == nullptr || active == parent) return MA_ACTIVATE;
  // A view in a floating pane has no view above it: it becomes the active view itself.
  auto* parentView = dynamic_cast<CView*>(parent);
  frame->SetActiveView(parentView != nullptr ? parentView : this, TRUE);
  SetFocus();
  // The click that changes the active view is used up by it and does not also select or edit
  // something under the mouse.
  return MA_ACTIVATEANDEAT;
}

void bxCQndView::OnSetFocus(CWnd* oldWnd) {
  CFrameWnd* frame = GetParentFrame();
  // Inside the tabbed view the parent remains the frame's active view, so just the plain window
  // handling runs.
  if (frame != nullptr && frame->GetActiveView() != nullptr && frame->GetActiveView() == GetParent()) {
    CWnd::OnSetFocus(oldWnd);
    return;
  }
  CView::OnSetFocus(oldWnd);
}

// The main window imports the files; the drop is finished here, whether it
// was passed on or not.
void bxCQndView::OnDropFiles(HANDLE handle) {
  auto drop = static_cast<HDROP>(handle);
  auto* main = qndGetMainWnd();
  // The catch below keeps a failed import from leaving this method, so the drop handle is released
  // on that path too.
  if (!IsDropQueryActive() && main != nullptr) {
    try {
      POINT point{};
      ::DragQueryPoint(drop, &point);
      main->ImportDroppedFiles(drop, &point);
    } catch (const CException&) {
    }
  }
  ::DragFinish(drop);
}

LRESULT bxCQndView::OnActivateInFrameMessage(WPARAM, LPARAM) { return OnActivateInFrame(); }

LRESULT bxCQndView::OnActivatedMessage(WPARAM, LPARAM) {
  OnActivated();
  return 0;
}

// Pages added, removed or moved in the presentation itself lead to notices; changes deeper down go
// straight to OnObjectChanged. If a master is added while an inactive master view listens, that
// view reports the presentation as replaced but does not announce itself as the active view.
LRESULT bxCQndView::OnChangeNoticeMessage(WPARAM, LPARAM lParam) {
  auto* notice = reinterpret_cast<qxChangeNotice*>(lParam);
  if (TypeCodeOf(notice->container) == qxTypePresentation &&
      (notice->added != 0 || notice->removed != 0 || notice->moved != 0)) {
    const BOOL active = IsFrameActiveView();
    if (active || GetPageKind() != qndPageSlides) {
      if (TypeCodeOf(notice->target) == qxTypeMaster) Notify(this, bxNotifyPresentationReplaced, 0, bxNotifyAtOnce);
      if (active) Notify(this, bxNotifyActiveView, reinterpret_cast<DWORD_PTR>(this), bxNotifyAtOnce);
    }
  }
  return OnObjectChanged(notice);
}

BOOL bxCQndView::OnPresentationChanged(qxSelectionNotice* notice) {
  // After a failure both lists are dropped rather than left half renewed, and FALSE keeps
  // OnSelectionNoticeMessage from calling OnPageChanged.
  if (RefreshPageSelection() != qxOK) {
    ReleaseSelectionLists();
    return FALSE;
  }
  const DWORD containerType = TypeCodeOf(notice->container);
  if (ClassOfType(containerType) == qxTypePresentation) {
    if (RefreshItemSelection() != qxOK) {
      ReleaseSelectionLists();
      return FALSE;
    }
    // Several views may get the same notice, but just the active one publishes its lists, so
    // listeners do not get the selection of a view in the background.
    if (IsFrameActiveView()) {
      Notify(this, bxNotifyPageSelection, reinterpret_cast<DWORD_PTR>(m_pPageSelection), bxNotifyAtOnce);
      if (m_pItemSelection != nullptr)
        Notify(this, bxNotifyItemSelection, reinterpret_cast<DWORD_PTR>(m_pItemSelection), bxNotifyAtOnce);
    }
    // The current page gets its page set table here if it has none, in inactive views as well.
    if (qxObject* page = GetCurrentPage(); page != nullptr) {
      bxCQndDoc* doc = GetQndDoc();
      if (doc != nullptr && doc->GetPageSetTable(page) == nullptr) doc->CreatePageSetTable(page);
    }
    Notify(this, bxNotifyPageSelectionChanged, 0, 0);
  } else if (ClassOfType(containerType) == qxTypeSlide && containerType == GetPageTypeCode() &&
             IsFrameActiveView()) {
    // The container is a page of this view's own type, so the page selection stands and the item
    // list is sent on without being rebuilt.
    Notify(this, bxNotifyItemSelection, reinterpret_cast<DWORD_PTR>(m_pItemSelection), bxNotifyAtOnce);
  }
  return TRUE;
}

LRESULT bxCQndView::OnSelectionNoticeMessage(WPARAM, LPARAM lParam) {
  auto* notice = reinterpret_cast<qxSelectionNotice*>(lParam);
  if (!OnPresentationChanged(notice)) return 0;
  return OnPageChanged(notice);
}

// Builds the notice that the engine would send for the other view's port and takes the same path
// with it. The notice lives on the stack, which works because the handler is called directly and
// not posted to.
LRESULT bxCQndView::OnPresentationNotice(bxCQndView* other) {
  bxCQndDoc* doc = GetQndDoc();
  qxSelectionNotice notice{other->GetPort(), doc != nullptr ? doc->GetPresentation() : nullptr,
                           other->GetPageTypeCode()};
  return OnSelectionNoticeMessage(0, reinterpret_cast<LPARAM>(&notice));
}

// Mind the names: the update notice ends in OnSelectionChanged, while the selection notice ends in
// OnPageChanged.
LRESULT bxCQndView::OnUpdateNoticeMessage(WPARAM, LPARAM lParam) {
  return OnSelectionChanged(reinterpret_cast<qxUpdateNotice*>(lParam));
}

LRESULT bxCQndView::OnNotifierMessage(WPARAM code, LPARAM record) {
  // The notice code becomes the hint and the record the hint object. The record is cast unchecked,
  // so an OnUpdate override must go by the code before it uses the pointer.
  OnUpdate(nullptr, static_cast<LPARAM>(code), reinterpret_cast<CObject*>(record));
  return 0;
}

// Returning lParam lets the sender tell a view from a window that does not know the message and
// answers 0.
LRESULT bxCQndView::OnEchoMessage(WPARAM, LPARAM lParam) { return lParam; }

// The lists were made through the port, so they go before it. This must run while the presentation
// is still there, because ReleasePort takes the port out of its parent.
LRESULT bxCQndView::OnPresentationClosing(WPARAM, LPARAM) {
  ReleaseSelectionLists();
  ReleasePort();
  return 0;
}
