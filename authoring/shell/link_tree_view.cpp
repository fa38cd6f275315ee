// The component's operations and the filling and updating of its tree.
#include "shell/link_tree_view.h"

IMPLEMENT_DYNCREATE(qndCNetLinkView, CCmdTarget)

namespace {

// Refresh modes: bit 0 re-reads the image, bit 1 the name.
constexpr int kImageMode = 1;
constexpr int kNameMode = 2;
// Image indexes run from 0 to 3; InsertChildren refuses a node outside that range.
constexpr int kLastImage = 3;

// Sets the flag for as long as it lives, so that the tree's notices about
// items the component deletes are ignored.
class Updating {
 public:
  explicit Updating(BOOL& flag) : flag_(flag) { flag_ = TRUE; }
  // Clears the flag rather than restoring its old value, so two of these on the same flag must not
  // nest.
  ~Updating() { flag_ = FALSE; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

 private:
  BOOL& flag_;
};

}  // namespace

qndCNetLinkView::qndCNetLinkView() : m_wnd(this) {}

// The source is cleared before the window goes, so Fill and Refresh would return at once if they
// were reached during destruction.
qndCNetLinkView::~qndCNetLinkView() {
  m_pSource = nullptr;
  if (m_wnd.m_hWnd) m_wnd.DestroyWindow();
}

HRESULT qndCNetLinkView::GetWindow(HWND& window) {
  window = m_wnd.m_hWnd;
  return S_OK;
}

// Stores the pointer without touching the tree; the old items stay until Fill or Update runs.
HRESULT qndCNetLinkView::SetSource(LinkSource* source) {
  m_pSource = source;
  return S_OK;
}

// Show and Enable may be called before this; their stored flags become window styles here. S_OK
// means that the window exists, since Fill's result is not passed on.
HRESULT qndCNetLinkView::Create(HWND parent, UINT id, const RECT& rect) {
  DWORD style = WS_CHILD | WS_CLIPCHILDREN;
  if (m_bShown) style |= WS_VISIBLE;
  if (!m_bEnabled) style |= WS_DISABLED;
  if (!m_wnd.Create(CWnd::FromHandle(parent), id, rect, style)) return E_FAIL;
  Fill();
  return S_OK;
}

HRESULT qndCNetLinkView::SetSplitter(BOOL splitter) {
  m_bSplitter = splitter;
  return S_OK;
}

HRESULT qndCNetLinkView::GetSplitter(BOOL& splitter) {
  splitter = m_bSplitter;
  return S_OK;
}

HRESULT qndCNetLinkView::Show(BOOL shown) {
  // Any nonzero value becomes TRUE, so that Show(5) on a view already shown compares equal and
  // returns early.
  shown = shown != FALSE;
  if (shown == m_bShown) return S_OK;
  m_bShown = shown;
  if (m_wnd.m_hWnd) m_wnd.ShowWindow(shown ? SW_SHOW : SW_HIDE);
  return S_OK;
}

HRESULT qndCNetLinkView::IsShown(BOOL& shown) {
  shown = m_bShown;
  return S_OK;
}

HRESULT qndCNetLinkView::Enable(BOOL enabled) {
  enabled = enabled != FALSE;
  if (enabled == m_bEnabled) return S_OK;
  m_bEnabled = enabled;
  if (m_wnd.m_hWnd) m_wnd.EnableWindow(enabled);
  return S_OK;
}

HRESULT qndCNetLinkView::IsEnabled(BOOL& enabled) {
  enabled = m_bEnabled;
  return S_OK;
}

// Mode 0 opens the whole tree, 1 closes it and 2 opens just the selected item; other values do
// nothing.
HRESULT qndCNetLinkView::Expand(int mode) {
  if (!m_wnd.m_hWnd) return S_OK;
  CTreeCtrl& tree = m_wnd.Tree();
  if (mode == 0 || mode == 1) {
    ExpandAll(tree.GetRootItem(), mode == 0 ? TVE_EXPAND : TVE_COLLAPSE);
  } else if (mode == 2) {
    if (HTREEITEM selected = tree.GetSelectedItem()) tree.Expand(selected, TVE_EXPAND);
  }
  return S_OK;
}

void qndCNetLinkView::ExpandAll(HTREEITEM first, UINT code) {
  CTreeCtrl& tree = m_wnd.Tree();
  for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
    if (HTREEITEM child = tree.GetChildItem(item)) {
      tree.Expand(item, code);
      ExpandAll(child, code);
    }
  }
}

HRESULT qndCNetLinkView::SetPosition(const RECT& rect, UINT flags) {
  if (!m_wnd.m_hWnd) return E_FAIL;
  m_wnd.SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     flags | SWP_NOACTIVATE | SWP_NOZORDER);
  return S_OK;
}

// Gives the tree control's rectangle in m_wnd's client coordinates, not the rectangle passed to
// SetPosition.
HRESULT qndCNetLinkView::GetPosition(RECT& rect) {
  if (!m_wnd.m_hWnd || !m_wnd.Tree().m_hWnd) return E_FAIL;
  m_wnd.Tree().GetWindowRect(&rect);
  m_wnd.ScreenToClient(&rect);
  return S_OK;
}

// Filling.

HRESULT qndCNetLinkView::Fill() {
  if (!m_pSource || !m_wnd.m_hWnd) return S_OK;
  CTreeCtrl& tree = m_wnd.Tree();
  {
    // The scope ends the guard before the root is inserted, so just the deletion runs with the
    // flag set.
    Updating updating(m_bUpdating);
    tree.DeleteAllItems();
  }
  std::unique_ptr<LinkNode> root;
  DWORD_PTR id = 0;
  CString name;
  // The tree is already empty here, so a failing source leaves it empty. The order of the tests
  // keeps a null root from being used.
  if (FAILED(m_pSource->GetRoot(root)) || !root || FAILED(root->GetId(id)) || FAILED(root->GetName(name)))
    return E_FAIL;
  HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE, name, 0,
                                   0, TVIS_BOLD, TVIS_BOLD, static_cast<LPARAM>(id), TVI_ROOT, TVI_LAST);
  if (!item) return E_FAIL;
  return InsertChildren(item, *root);
}

// Inserts depth first, following each child's own children before the next sibling. A status of 1
// means no children, or no more of them. A failure stops the whole fill and keeps the items
// inserted so far.
HRESULT qndCNetLinkView::InsertChildren(HTREEITEM item, LinkNode& node) {
  std::unique_ptr<LinkEnum> children;
  const HRESULT listed = node.EnumChildren(children);
  if (listed == 1) return S_OK;
  if (FAILED(listed) || !children) return E_FAIL;
  CTreeCtrl& tree = m_wnd.Tree();
  for (;;) {
    std::unique_ptr<LinkNode> child;
    const HRESULT next = children->Next(1, child, nullptr);
    if (next == 1) return S_OK;
    if (next != S_OK || !child) return E_FAIL;
    DWORD_PTR id = 0;
    int image = 0;
    CString name;
    if (FAILED(child->GetId(id)) || FAILED(child->GetImage(image)) || image < 0 || image > kLastImage ||
        FAILED(child->GetName(name)))
      return E_FAIL;
    HTREEITEM inserted = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, name, image,
                                         image, 0, 0, static_cast<LPARAM>(id), item, TVI_LAST);
    if (!inserted) return E_FAIL;
    // A node met again on its own path is shown without children, which
    // keeps links that cycle back finite.
    if (!AncestorCarries(inserted, id) && FAILED(InsertChildren(inserted, *child))) return E_FAIL;
  }
}

// Starts at the parent, so the item must already be in the tree and does not match itself. For A,
// B, A on one path the second A finds the first and stays childless.
BOOL qndCNetLinkView::AncestorCarries(HTREEITEM item, DWORD_PTR id) {
  CTreeCtrl& tree = m_wnd.Tree();
  for (HTREEITEM up = tree.GetParentItem(item); up; up = tree.GetParentItem(up))
    if (tree.GetItemData(up) == id) return TRUE;
  return FALSE;
}

void qndCNetLinkView::DeleteChildren(HTREEITEM item) {
  CTreeCtrl& tree = m_wnd.Tree();
  Updating updating(m_bUpdating);
  while (HTREEITEM child = tree.GetChildItem(item)) tree.DeleteItem(child);
}

// Updating.

HRESULT qndCNetLinkView::Update(DWORD_PTR id, DWORD flags) {
  if (!m_wnd.m_hWnd) return S_OK;
  // Flag 1 selects the name and 4 the image; with both set (5) just the name is re-read.
  const int mode = (flags & 1) ? kNameMode : (flags & 4) ? kImageMode : 0;
  CTreeCtrl& tree = m_wnd.Tree();
  // An id of 0 addresses the tree from its root instead of searching for a node.
  if (id == 0) {
    if (flags & kRefill) return Fill();
    if (!mode) return S_OK;
    if (flags & kWholeTree) {
      RefreshTree(tree.GetRootItem(), mode);
    } else if (HTREEITEM first = tree.GetRootItem()) {
      Refresh(first, mode);
    }
    return S_OK;
  }
  return UpdateItems(tree.GetRootItem(), id, flags, mode);
}

// The walk goes on after a match, since the same node can appear under several parents.
HRESULT qndCNetLinkView::UpdateItems(HTREEITEM first, DWORD_PTR id, DWORD flags, int mode) {
  CTreeCtrl& tree = m_wnd.Tree();
  std::unique_ptr<LinkNode> node;  // fetched once for every item of the id
  for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
    if (tree.GetItemData(item) == id) {
      if (flags & kRefill) {
        if (!node && (FAILED(m_pSource->GetNode(id, node)) || !node)) return E_FAIL;
        CString name;
        if (FAILED(node->GetName(name))) return E_FAIL;
        tree.SetItemText(item, name);
        DeleteChildren(item);
        // The cycle test is repeated here because the match may itself be a second occurrence on
        // its path, which must stay childless.
        if (!AncestorCarries(item, id) && FAILED(InsertChildren(item, *node))) return E_FAIL;
        continue;  // its children are new
      }
      if (mode) Refresh(item, mode);
    }
    if (HTREEITEM child = tree.GetChildItem(item))
      if (FAILED(UpdateItems(child, id, flags, mode))) return E_FAIL;
  }
  return S_OK;
}

void qndCNetLinkView::RefreshTree(HTREEITEM first, int mode) {
  CTreeCtrl& tree = m_wnd.Tree();
  for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
    Refresh(item, mode);
    if (HTREEITEM child = tree.GetChildItem(item)) RefreshTree(child, mode);
  }
}

// Looks the node up again by the id kept in the item's data. Where the lookup or a getter fails,
// the old text or image stays.
void qndCNetLinkView::Refresh(HTREEITEM item, int mode) {
  if (!m_pSource) return;
  CTreeCtrl& tree = m_wnd.Tree();
  std::unique_ptr<LinkNode> node;
  if (FAILED(m_pSource->GetNode(tree.GetItemData(item), node)) || !node) return;
  CString name;
  if ((mode & kNameMode) && SUCCEEDED(node->GetName(name))) tree.SetItemText(item, name);
  int image = 0;
  if ((mode & kImageMode) && SUCCEEDED(node->GetImage(image))) tree.SetItemImage(item, image, image);
}
