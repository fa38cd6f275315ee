// The layers pane's content (template 3015): a check list of the page's
// object sets (a check shows the set's items), a toolbar to insert, remove
// and rename sets, and the page's current set, which new items join.
#pragma once

#include "layers/layer_source.h"

#include <platform/afx/controls.h>
#include <platform/afx/toolbar_ctrl.h>
#include <qndul50/checklist.h>
#include <qndul50/uidialog.h>

class qndCLayerDlg : public bxCDialog {
 public:
  static constexpr UINT kTemplate = 3015;
  static constexpr UINT kToolBarId = 999;
  static constexpr UINT kSetList = 3116;
  static constexpr UINT kToolBarPlace = 2775;
  static constexpr UINT kCurrentLabel = 3117;
  static constexpr UINT kCurrentSet = 2768;
  static constexpr UINT kInsertSet = 2001;
  static constexpr UINT kRemoveSet = 2002;
  static constexpr UINT kRenameSet = 2003;

  // `source` outlives the dialog.
  qndCLayerDlg(CWnd* owner, qndCLayerSource* source);

  // Shows the sets of the page; a page without a names table leaves the
  // pane as it was.
  void Refresh(qxObject* page);
  void OnInsertSet();
  void OnRemoveSet();
  void OnRenameSet();
  void OnCurrentSetChosen();
  void OnCheckChanged();
  void UpdateButtons();

  // The template's check list of sets (null before the window exists).
  bxCCheckListBox* GetSetList() const;
  CToolBarCtrl& GetToolBar() { return m_toolBar; }

  BOOL OnInitDialog() override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void AddSet(LONG index, LPCSTR name, BOOL checked, BOOL choose);
  // The selected entry's set index; -1 when none is selected.
  LONG SelectedSet() const;
  int FindSetEntry(LONG index) const;
  int FindComboEntry(LONG index) const;
  void ApplyCurrentSet();
  // Keeps the controls attached to the edges as the dialog is sized.
  void OnSized(int width, int height);
  BOOL AnswerToolTip(NMHDR* header);

  qndCLayerSource* m_pSource;
  CToolBarCtrl m_toolBar;
  SIZE m_lastSize{0, 0};
};
