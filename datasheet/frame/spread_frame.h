// bxCSpreadFrame: the editor's top-level window over one sheet: an edit
// bar (Cancel, Accept and a one-line edit box), the grid and a status
// line with the cell reference. The host stays disabled while it lives.
#pragma once

#include <platform/afx/controls.h>
#include <platform/afx/wnd.h>

#include "document/spread_doc.h"
#include "view/spread_view.h"

#include <string>

class bxCSpreadFrame : public CWnd, public bxCEditorSink {
 public:
  bxCSpreadFrame() = default;
  ~bxCSpreadFrame() override;

  // Opens the frame over the host window at the saved or default place.
  BOOL CreateFrame(bxCSpreadsheetDoc& sheet, HWND host);
  // The editor's own translation of a message before dispatch: the edit
  // box's keys, and the accelerators unless the box is being edited.
  bool PreTranslate(MSG& msg);

  void StartEdit(const std::string* text) override;
  void ShowCellReference(const std::string& reference) override;
  void ShowContextMenu(HMENU menu, POINT screen) override;

  void AcceptEdit();
  void CancelEdit();
  // Runs a menu or toolbar command.
  void RunCommand(UINT id);

  bxCSpreadView& View() { return m_view; }
  CEdit& EditBox() { return m_edit; }
  int32_t m_bEditing = 0;
  int32_t m_bTypedStart = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnDropFiles(HANDLE drop);

  DECLARE_MESSAGE_MAP()

 private:
  void Layout(int cx, int cy);
  bool AskLayout();
  void CreateChart();
  void GoTo();
  void ClearAll();
  void Clipboard(UINT id);
  void ShowActiveText();

  bxCSpreadsheetDoc* m_sheet = nullptr;
  HWND m_host = 0;
  HACCEL m_accelerators = 0;
  CButton m_cancel;
  CButton m_accept;
  CEdit m_edit;
  CStatic m_reference;
  bxCSpreadView m_view;
};
