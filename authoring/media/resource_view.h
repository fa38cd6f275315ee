// The Resources pane's view: a tree of resource kinds filtering a list of
// the presentation's media resources, shown as 60-pixel thumbnails (Large
// Icons), as a table of name, size, type and original file (Details), or
// as a list beside a preview that can play the selection (Preview List).
// Its toolbar offers New, Import, Edit, Replace, Remove, the three modes,
// Play and Stop; items are renamed in place and follow the engine's
// change notices.
#pragma once

#include <platform/afx/image_list.h>
#include <platform/afx/ole_data.h>
#include <platform/afx/list_ctrl.h>
#include <platform/afx/tree_ctrl.h>
#include <qndul50/toolbar.h>

#include <vector>

#include "shell/hub_client.h"
#include "shell/qnd_view.h"

class bxCPreviewCtrl;
class bxCStatusBar;

constexpr UINT kResourceTreeId = 1301;
constexpr UINT kResourceListId = 1304;
constexpr UINT kResourcePreviewId = 1;
constexpr UINT kResourceToolBarId = 102;
constexpr UINT ID_RESOURCE_NEW = 41050;
constexpr UINT ID_RESOURCE_IMPORT = 41051;
constexpr UINT ID_RESOURCE_REPLACE = 41052;
constexpr UINT ID_RESOURCE_EDIT = 41053;
constexpr UINT ID_RESOURCE_REMOVE = 41054;
constexpr UINT ID_RESOURCE_LARGE_ICONS = 41055;
constexpr UINT ID_RESOURCE_DETAILS = 41056;
constexpr UINT ID_RESOURCE_PREVIEW_LIST = 41057;
constexpr UINT ID_RESOURCE_PLAY = 41100;
constexpr UINT ID_RESOURCE_STOP = 41101;

class bxCResourceView : public bxCQndView {
  DECLARE_DYNCREATE(bxCResourceView)
 public:
  bxCResourceView();
  ~bxCResourceView() override;

  BOOL GetFloatPosKey(int* restoreSize, LPCSTR* key) override;
  BOOL IsFreeOfInPlaceItem(int viewMode, int layer) override;
  int GetControlBarMask() override { return 0; }
  void SetToolBarOwner(CWnd* owner) override;
  void OnInitialUpdate() override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  void OnHubDragNotify(qxObject* objectOrList, BOOL flag) override;
  bxCHubClient* GetHubClient() override { return &m_hub; }

  bxCToolBar& GetToolBar() { return m_toolBar; }
  CControlBar* GetPaneToolBar() override { return &m_toolBar; }
  CTreeCtrl& Tree() { return m_tree; }
  CListCtrl& List() { return m_list; }
  bxCPreviewCtrl* Preview() const { return m_pPreview; }
  WORD GetFilter() const { return m_wFilter; }
  int GetViewMode() const { return m_nViewMode; }

  // 1 Large Icons, 2 Details, 3 Preview List; with `refill` the list is
  // made anew first.
  void SetViewMode(int mode, BOOL refill);
  // Selects the tree's kind of the filter, which refills the list.
  void SelectKind(WORD filter);
  void RefillList();
  // The one selected resource; null unless exactly one is selected.
  qxObject* GetSelectedResource() const;
  // Selects the resources alone, the first focused and in view.
  void SelectResources(const std::vector<qxObject*>& resources);
  // What the toolbar's button of the command shows now.
  BOOL IsCommandEnabled(UINT id) const;
  // Drags the resource out of the pane as the in-process record, allowing
  // copy and move, the hub watching the same drag for the media catalogue;
  // what the drop target answered.
  DROPEFFECT DragResource(qxObject* resource);

 protected:
  void OnDraw(CDC* dc) override;
  afx_msg void OnResourceCommand(UINT id);
  afx_msg void OnUpdateResourceCommand(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int OnCreateView();
  void Layout(int width, int height);
  void ShowPreviewPane(BOOL show);
  BOOL AddResourceItem(qxObject* resource, int index);
  void FillDisplayInfo(NMLVDISPINFOA* info);
  void RefreshToolBar();
  void RestartPreview();
  void OnNew();
  void OnImport();
  void OnReplace();
  void OnEdit();
  void OnRemove();
  void OnPlay();
  void OnStop();
  // Files from the shell, each imported as a resource of its own kind;
  // Escape between two asks whether to stop.
  void OnDroppedFiles(HDROP drop);
  void OnEndLabelEdit(NMLVDISPINFOA* info);
  int FindItemOf(qxObject* resource) const;
  qxObject* ViewPresentation();

  bxCToolBar m_toolBar;
  CTreeCtrl m_tree;
  CListCtrl m_list;
  WORD m_wFilter = 0xFFFF;
  int m_nViewMode = 1;
  BOOL m_bBusy = FALSE;
  int m_nThumbnailSize = 60;
  bxCPreviewCtrl* m_pPreview = nullptr;
  CImageList m_smallImages;
  CImageList m_thumbnails;
  BOOL m_bPreviewShown = FALSE;
  bxCHubClient m_hub;
  // The main window's status bar, which shows the pane's long work.
  bxCStatusBar* m_pStatus = nullptr;
};

// Makes the Resources pane show this view.
void bxUseResourceView();
