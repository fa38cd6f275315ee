// qndCNetLinkView: a tree of linked things (a presentation, its slides and
// what each slide links to) in a child window with an optional splitter,
// filled from a data source it asks node by node. Its operations answer a
// status, S_OK or E_FAIL, so that it is driven like a component.
#pragma once

#include <platform/afx/cmd_target.h>
#include <platform/afx/image_list.h>
#include <platform/afx/string.h>
#include <platform/afx/tree_ctrl.h>
#include <platform/afx/wnd.h>
#include <platform/ole.h>

#include <memory>

class LinkEnum;

// A node of the tree; released by deleting it.
class LinkNode {
 public:
  virtual ~LinkNode() = default;
  // 1 when the node has no children, a negative status on failure, S_OK with
  // an enumerator.
  virtual HRESULT EnumChildren(std::unique_ptr<LinkEnum>& children) = 0;
  virtual HRESULT GetId(DWORD_PTR& id) = 0;
  virtual HRESULT GetName(CString& name) = 0;
  // 0 to 3, the picture of the tree's image list.
  virtual HRESULT GetImage(int& image) = 0;
  // A popup menu for the node, or NULL; the caller destroys it.
  virtual HRESULT GetMenu(HMENU& menu) = 0;
  // The node's default action.
  virtual HRESULT Activate() = 0;
  virtual HRESULT DoCommand(UINT command) = 0;
};

class LinkEnum {
 public:
  virtual ~LinkEnum() = default;
  // S_OK with the next node (`count` is 1), 1 at the end.
  virtual HRESULT Next(ULONG count, std::unique_ptr<LinkNode>& node, ULONG* fetched) = 0;
};

class LinkSource {
 public:
  virtual ~LinkSource() = default;
  virtual HRESULT GetRoot(std::unique_ptr<LinkNode>& root) = 0;
  virtual HRESULT GetNode(DWORD_PTR id, std::unique_ptr<LinkNode>& node) = 0;
};

class qndCNetLinkView;

// The component's window: the tree control (id 100) and the splitter bar.
class qndCNetLinkWnd : public CWnd {
 public:
  static constexpr UINT kTreeId = 100;
  static constexpr int kBarWidth = 6;

  explicit qndCNetLinkWnd(qndCNetLinkView* owner) : m_pOwner(owner) {}
  ~qndCNetLinkWnd() override;

  using CWnd::Create;
  BOOL Create(CWnd* parent, UINT id, const RECT& rect, DWORD style);
  CTreeCtrl& Tree() { return m_tree; }
  // Where the splitter bar starts; -1 until it is first laid out.
  int SplitterPosition() const { return m_nSplitter; }
  void Layout();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL OnCreate();
  void OnSize(int cx, int cy);
  void OnPaint();
  BOOL OnSetCursor();
  void OnButtonDown(POINT at);
  void OnMouseMove(POINT at);
  void OnButtonUp();
  LRESULT OnTreeNotify(const NMHDR& header);
  void OnContextMenu();
  void OnMenuCommand(UINT command);
  BOOL InBar(POINT at) const;
  void InvertDragBar();
  std::unique_ptr<LinkNode> CaretNode();

  qndCNetLinkView* m_pOwner;
  CTreeCtrl m_tree;
  CImageList m_images;
  int m_nSplitter = -1;
  int m_lastCx = -1;
  int m_lastCy = -1;
  int m_dragOffset = 0;
  int m_dragPos = 0;
  BOOL m_bDragging = FALSE;
};

class qndCNetLinkView : public CCmdTarget {
  DECLARE_DYNCREATE(qndCNetLinkView)
 public:
  // Update flags.
  static constexpr DWORD kRefill = 0x8000;
  static constexpr DWORD kWholeTree = 0x1000;

  qndCNetLinkView();
  // Forgets the source (the caller's) and destroys the window.
  ~qndCNetLinkView() override;

  HRESULT GetWindow(HWND& window);
  // The source stays its caller's: a new one replaces the old, destroying
  // neither.
  HRESULT SetSource(LinkSource* source);
  HRESULT Create(HWND parent, UINT id, const RECT& rect);
  HRESULT SetSplitter(BOOL splitter);
  HRESULT GetSplitter(BOOL& splitter);
  HRESULT Show(BOOL shown);
  HRESULT IsShown(BOOL& shown);
  HRESULT Enable(BOOL enabled);
  HRESULT IsEnabled(BOOL& enabled);
  // 0 expands every item, 1 collapses every item, 2 expands the selected one.
  HRESULT Expand(int mode);
  HRESULT SetPosition(const RECT& rect, UINT flags);
  HRESULT GetPosition(RECT& rect);
  HRESULT Update(DWORD_PTR id, DWORD flags);

  LinkSource* Source() const { return m_pSource; }
  BOOL IsUpdating() const { return m_bUpdating; }
  BOOL HasSplitter() const { return m_bSplitter; }

 private:
  HRESULT Fill();
  HRESULT InsertChildren(HTREEITEM item, LinkNode& node);
  BOOL AncestorCarries(HTREEITEM item, DWORD_PTR id);
  void DeleteChildren(HTREEITEM item);
  HRESULT UpdateItems(HTREEITEM first, DWORD_PTR id, DWORD flags, int mode);
  void Refresh(HTREEITEM item, int mode);
  void RefreshTree(HTREEITEM first, int mode);
  void ExpandAll(HTREEITEM first, UINT code);

  qndCNetLinkWnd m_wnd;
  LinkSource* m_pSource = nullptr;
  BOOL m_bUpdating = FALSE;
  BOOL m_bSplitter = TRUE;
  BOOL m_bShown = TRUE;
  BOOL m_bEnabled = TRUE;
};
