// The Object Interaction dialog (template 688): the pause, triggers and
// mouse-over behaviour above four tabs, Sound, Action, Flow and Visual
// Response; the first three hold radio dialogs whose pages the radios
// choose. Every control of every page is served by one interaction editor.
// Built over an item (or selection) or over a free-standing record.
#pragma once

#include "tunepad/interaction_editor.h"

#include <qndul50/pagedialog.h>

#include <memory>
#include <vector>

class bxCObjectInteractionDlg : public bxCTabDialog {
 public:
  static constexpr UINT kTemplate = 688;
  static constexpr UINT kClear = 2120;

  // Reads the item's interaction; an item whose interaction cannot be read
  // is dropped and the dialog edits an empty record.
  bxCObjectInteractionDlg(qxObject* item, qxObject* page, CWnd* parent);
  // Edits a copy of the record; there is no item.
  bxCObjectInteractionDlg(const qxActionProps& record, qxObject* page, CWnd* parent);
  ~bxCObjectInteractionDlg() override;

  // FALSE when building failed: DoModal then answers -1 and shows nothing.
  BOOL IsBuilt() const { return m_bBuilt; }
  qxActionProps& GetActionProps() { return m_record; }
  qxObject* GetItem() const { return m_pItem; }
  bxCInteractionEditor& GetEditor() { return m_editor; }
  // The tab shown at opening; it lasts for the program's run.
  static int& RememberedTab();

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Clear: the item loses its interaction; a record is emptied.
  void OnClear();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Build();

  qxActionProps m_record{};
  qxObject* m_pPage;
  qxObject* m_pItem;
  bxInteractionEnvironment m_environment;
  bxCInteractionEditor m_editor;
  // The tab pages, radio dialogs and their pages, in the order made.
  std::vector<std::unique_ptr<CWnd>> m_windows;
  BOOL m_bBuilt = FALSE;
};
