/*
 * Hosts the link tree under a toolbar and keeps it in step with the active presentation. Engine
 * notices and link commands do not touch the tree directly: they call RequestRefresh, which merges
 * the requests and posts a message, and FlushRefreshes applies what has gathered. The tree window
 * is made when the view is first shown and released on WM_DESTROY, so code that uses m_pTree has
 * to allow for null. The presentation is looked up anew at each use, because the active document
 * can change.
 */
#include "web/page_link_view.h"

#include <platform/afx/msg_map.h>
#include <platform/afx/win_app.h>
#include <platform/user.h>
#include <qnden50/views.h>
#include <qndul50/rollup.h>

#include <algorithm>
#include <iterator>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/standin_views.h"
#include "web/link_check.h"
#include "web/page_link.h"
#include "web/web_ids.h"

namespace {

constexpr UINT kTreeId = 100;
constexpr UINT kToolBarId = 104;
constexpr UINT kButtons[] = {ID_LINKS_EXPAND_ALL, ID_LINKS_COLLAPSE_ALL, ID_SEPARATOR, ID_LINKS_CHECK_ALL};
constexpr DWORD kRefill = qndCNetLinkView::kRefill;
constexpr DWORD kStates = 0x1004;
constexpr DWORD kLabels = 1;
// Of an update notice's flag words: an item added, its interaction changed.
constexpr int kAddedFlag = 2;
// These two are indexes into the notice's `flags` array, not bit masks.
constexpr int kInteractionFlag = 3;

bool IsPage(qxObject* object) { return object != nullptr && ClassOfType(TypeCodeOf(object)) == qxTypeSlide; }
bool IsItem(qxObject* object) { return object != nullptr && ClassOfType(TypeCodeOf(object)) == qxClassItem; }

}  // namespace

IMPLEMENT_DYNCREATE(bxCPageLinkView, bxCQndView)

BEGIN_MESSAGE_MAP(bxCPageLinkView, bxCQndView)
  ON_WM_CREATE()
  ON_COMMAND(ID_LINKS_EXPAND_ALL, OnExpandAll)
  ON_COMMAND(ID_LINKS_COLLAPSE_ALL, OnCollapseAll)
  ON_COMMAND(ID_LINKS_CHECK_ALL, OnCheckAll)
END_MESSAGE_MAP()

bxCPageLinkView::bxCPageLinkView() = default;
bxCPageLinkView::~bxCPageLinkView() = default;

// Only the class is registered here; IMPLEMENT_DYNCREATE is what lets a view be made from it.
void bxUsePageLinkView() { bxSetPaneViewClass(QND_PANE_LINKS, RUNTIME_CLASS(bxCPageLinkView)); }

// Null when there is no application object or no active document, so callers that go on to use the
// result test it first.
qxObject* bxCPageLinkView::ActivePresentation() {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr;
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

BOOL bxCPageLinkView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize != nullptr) *restoreSize = 1;
  if (key != nullptr) *key = "PageLinkPos";
  return TRUE;
}

BOOL bxCPageLinkView::IsFreeOfInPlaceItem(int viewMode, int layer) {
  // In a view mode other than 0 the answer is FALSE without asking the base class.
  return viewMode == 0 && bxCQndView::IsFreeOfInPlaceItem(0, layer);
}

void bxCPageLinkView::SetToolBarOwner(CWnd* owner) {
  if (m_toolBar.m_hWnd != 0 && owner != nullptr) m_toolBar.SetOwner(owner);
}

HRESULT bxCPageLinkView::GetRoot(std::unique_ptr<LinkNode>& root) {
  qxObject* presentation = ActivePresentation();
  return bxCreatePageLinkNode(this, presentation, presentation, root);
}

HRESULT bxCPageLinkView::GetNode(DWORD_PTR id, std::unique_ptr<LinkNode>& node) {
  // The id is cast straight back to an object and its type is read from it, so an id kept beyond
  // the object's life must not come here.
  return bxCreatePageLinkNode(this, ActivePresentation(), reinterpret_cast<qxObject*>(id), node);
}

// The toolbar and the tree are child windows that paint themselves, so nothing is left to draw
// here.
void bxCPageLinkView::OnDraw(CDC*) {}

int bxCPageLinkView::OnCreate(LPCREATESTRUCT cs) {
  // A result of -1 makes the window creation fail, here and for the toolbar below. The tree is not
  // made yet; it waits for the first WM_SHOWWINDOW.
  if (bxCQndView::OnCreate(cs) == -1) return -1;
  if (!m_toolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY,
                        kToolBarId) ||
      !m_toolBar.LoadBitmap(IDB_PAGE_LINK_TOOLBAR) ||
      !m_toolBar.SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
    return -1;
  // Posted, not sent, so the buttons' first enabling runs from the message loop after creation is
  // over.
  m_toolBar.PostMessage(WM_IDLEUPDATECMDUI, TRUE);
  m_toolBar.InvalidateButtons();
  return 0;
}

int bxCPageLinkView::ToolBarHeight() {
  return m_toolBar.m_hWnd != 0 ? static_cast<int>(m_toolBar.CalcFixedLayout(FALSE, TRUE).cy) : 0;
}

void bxCPageLinkView::Layout(int width, int height) {
  const int bar = ToolBarHeight();
  if (m_toolBar.m_hWnd != 0) m_toolBar.SetWindowPos(nullptr, 0, 0, width, bar, SWP_NOZORDER | SWP_NOACTIVATE);
  // The bottom edge never lies above the top. With a bar of 26 and a client height of 10, the tree
  // gets an empty strip at 26 instead of a negative height.
  if (m_pTree != nullptr) m_pTree->SetPosition(RECT{0, bar, width, std::max(height, bar)}, SWP_NOZORDER);
}

// The source and the splitter option are set before the tree's window is created. m_pTree takes
// the tree over only at the end, so after a failed Create it stays null and the next showing tries
// again.
void bxCPageLinkView::CreateTree() {
  auto tree = std::make_unique<qndCNetLinkView>();
  tree->SetSource(this);
  // Option value 0: the tree alone, without the splitter's second pane.
  tree->SetSplitter(FALSE);
  RECT client{};
  GetClientRect(&client);
  client.top = std::min(static_cast<LONG>(ToolBarHeight()), client.bottom);
  if (FAILED(tree->Create(m_hWnd, kTreeId, client))) return;
  HWND window = 0;
  if (SUCCEEDED(tree->GetWindow(window)) && window != 0)
    ::SetWindowLongPtrA(window, GWL_EXSTYLE, ::GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  m_pTree = std::move(tree);
}

void bxCPageLinkView::OnInitialUpdate() {
  bxCQndView::OnInitialUpdate();
  RequestRefresh(nullptr, 0);
}

LRESULT bxCPageLinkView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kPageLinkRefreshMessage: {
      MSG waiting;
      // Several requests may each have posted a message. The loop takes the remaining ones out of
      // the queue, for this window and this message alone, so a single flush serves them together;
      // its empty body is intended.
      while (::PeekMessageA(&waiting, m_hWnd, kPageLinkRefreshMessage, kPageLinkRefreshMessage, PM_REMOVE)) {
      }
      FlushRefreshes();
      return 0;
    }
    case WM_SHOWWINDOW:
      if (wParam != 0) {
        // Later showings find the tree in place and keep it.
        if (m_pTree == nullptr) CreateTree();
        if (m_toolBar.m_hWnd != 0) m_toolBar.InvalidateButtons();
      }
      break;
    case WM_SIZE:
      Layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case BX_ROLLM_MINSIZE:
      // The floating window's size record: room for the toolbar as well.
      if (auto* size = reinterpret_cast<SIZE*>(lParam)) size->cy += ToolBarHeight();
      return 1;
    case WM_DESTROY:
      // The tree goes while this window still exists; notices that come afterwards see null and
      // return early.
      m_pTree.reset();
      break;
    default: break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}

void bxCPageLinkView::OnExpandAll() {
  if (m_pTree != nullptr) m_pTree->Expand(0);
}

void bxCPageLinkView::OnCollapseAll() {
  if (m_pTree != nullptr) m_pTree->Expand(1);
}

void bxCPageLinkView::OnCheckAll() { CheckLinks(nullptr, nullptr); }

// `url` decides what is checked, `object` only which entries are reread afterwards. Check All
// passes null for both.
void bxCPageLinkView::CheckLinks(qxObject* object, LPCSTR url) {
  qxObject* presentation = ActivePresentation();
  if (presentation == nullptr) return;
  bxRunLinkCheck(this, presentation, url);
  if (m_pTree != nullptr) RequestRefresh(object, kStates);
}

// Merges requests by weight. A pending full rebuild swallows later ones, though a null object
// still widens its target to the whole tree. Once a refill is queued, requests for labels or
// states are no longer taken. Example: labels for A, then a refill for B, leave both in the map
// with m_bStructural set, and the flush updates B alone.
void bxCPageLinkView::RequestRefresh(qxObject* object, DWORD flags) {
  if (m_bFullPending) {
    if (object == nullptr) m_pFullTarget = nullptr;
    return;
  }
  // The states or labels of every entry are read anew in place: a rebuild would fold the tree up.
  if (object == nullptr && flags != 0 && flags != kRefill) {
    // The null key stands for the entries of the whole tree and reaches the tree as id 0.
    if (!m_bStructural) m_refreshes[nullptr] = flags;
  } else if (object != nullptr && object == ActivePresentation()) {
    // For the presentation itself the flags do not matter: it is rebuilt in full.
    m_bFullPending = TRUE;
    m_pFullTarget = object;
  } else if (object != nullptr) {
    if (flags == kRefill) {
      m_bStructural = TRUE;
      m_refreshes[object] = kRefill;
    } else if (!m_bStructural) {
      m_refreshes[object] = flags;
    }
  } else {
    m_bFullPending = TRUE;
    m_pFullTarget = nullptr;
  }
  // Before the window exists the request just stays queued; a request made later posts the message
  // that flushes it.
  if (m_hWnd != 0) PostMessage(kPageLinkRefreshMessage);
}

void bxCPageLinkView::FlushRefreshes() {
  if (m_pTree != nullptr) {
    if (m_bFullPending) {
      m_pTree->Update(reinterpret_cast<DWORD_PTR>(m_pFullTarget), kRefill);
    } else {
      for (const auto& [object, flags] : m_refreshes)
        if (!m_bStructural || flags == kRefill) m_pTree->Update(reinterpret_cast<DWORD_PTR>(object), flags);
    }
  }
  // The queue is emptied even without a tree, so requests made before the first showing are
  // dropped and not replayed.
  m_refreshes.clear();
  m_bFullPending = FALSE;
  m_pFullTarget = nullptr;
  m_bStructural = FALSE;
}

LRESULT bxCPageLinkView::OnObjectChanged(qxChangeNotice* notice) {
  if (m_pTree == nullptr || notice == nullptr) return 1;
  if (notice->added == 0 && notice->removed == 0 && notice->moved == 0) return 1;
  // A change directly in the presentation alters its list of slides and rebuilds the tree; a
  // change on a page refills that page's entry alone. Other containers are passed over.
  if (notice->container != nullptr && notice->container == ActivePresentation())
    RequestRefresh(notice->container, 0);
  else if (IsPage(notice->container))
    RequestRefresh(notice->container, kRefill);
  return 1;
}

// A change of page leaves the tree as it is; the result only tells whether the pane is visible.
LRESULT bxCPageLinkView::OnPageChanged(qxSelectionNotice*) { return IsWindowVisible(); }

LRESULT bxCPageLinkView::OnSelectionChanged(qxUpdateNotice* notice) {
  if (m_pTree == nullptr || notice == nullptr) return 1;
  if (IsPage(notice->object)) {
    // A page gets one request per notice, and the first flag word is looked at before the second.
    if (notice->flags[0] != 0) RequestRefresh(notice->object, kLabels);
    else if (notice->flags[1] != 0) RequestRefresh(notice->object, kRefill);
  } else if (IsItem(notice->object) && IsPage(notice->owner) &&
             (notice->flags[kAddedFlag] != 0 || notice->flags[kInteractionFlag] != 0)) {
    // An item added, or given another interaction: its page may lead elsewhere now.
    RequestRefresh(notice->owner, kRefill);
  }
  return 1;
}
