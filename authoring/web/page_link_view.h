// The Slide Links pane's view: the link tree of the active document's
// presentation (qndCNetLinkView over bxCPageLink nodes), kept up to date by
// the engine's notices through a refresh queue that one posted message
// flushes, with its commands Expand All, Collapse All and Check All Links
// on a toolbar above the tree.
#pragma once

#include <qndul50/toolbar.h>

#include <platform/afx/string.h>

#include <memory>
#include <unordered_map>

#include "shell/link_tree_view.h"
#include "shell/qnd_view.h"

// The message that flushes the refresh queue.
constexpr UINT kPageLinkRefreshMessage = 0x1358;

// The view's toolbar: its buttons' commands go to its owner.
class bxCPageLinkToolBar : public bxCToolBar {};

class bxCPageLinkView : public bxCQndView, public LinkSource {
  DECLARE_DYNCREATE(bxCPageLinkView)
 public:
  bxCPageLinkView();
  ~bxCPageLinkView() override;

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  void SetToolBarOwner(CWnd* owner) override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  LRESULT OnSelectionChanged(qxUpdateNotice* notice) override;
  void OnInitialUpdate() override;

  // The node of the active document's presentation; of a presentation,
  // page or link (E_FAIL for anything else).
  HRESULT GetRoot(std::unique_ptr<LinkNode>& root) override;
  HRESULT GetNode(DWORD_PTR id, std::unique_ptr<LinkNode>& node) override;

  // Checks `url` (null: every address) with the progress window, then
  // shows the states anew for `object` (null: the whole tree).
  void CheckLinks(qxObject* object, LPCSTR url);
  // Queues a refresh of the object's entries with the tree's flags; the
  // presentation, or null without flags, rebuilds the whole tree, null with
  // flags rereads every entry. One message flushes the queue.
  void RequestRefresh(qxObject* object, DWORD flags);

  // The link tree, null until the view was first shown.
  qndCNetLinkView* Tree() const { return m_pTree.get(); }
  bxCPageLinkToolBar& ToolBar() { return m_toolBar; }
  // The active document's presentation.
  static qxObject* ActivePresentation();

 protected:
  void OnDraw(CDC* dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnExpandAll();
  afx_msg void OnCollapseAll();
  afx_msg void OnCheckAll();
  DECLARE_MESSAGE_MAP()

 private:
  void CreateTree();
  // The toolbar's fixed height, 0 before it is made.
  int ToolBarHeight();
  // The toolbar across the top, the tree below it.
  void Layout(int width, int height);
  void FlushRefreshes();

  bxCPageLinkToolBar m_toolBar;
  std::unique_ptr<qndCNetLinkView> m_pTree;
  BOOL m_bFullPending = FALSE;
  qxObject* m_pFullTarget = nullptr;
  BOOL m_bStructural = FALSE;
  std::unordered_map<qxObject*, DWORD> m_refreshes;
};

// Puts the page-link view into the Slide Links pane.
void bxUsePageLinkView();
