// bxCSpreadFrame: the editor's top-level window over one sheet: a toolbar,
// the edit bar (Cancel, Accept and a one-line edit box), a splitter of up
// to two by two grid views and a status bar with the cell reference. The
// host stays disabled while it lives.
#pragma once

#include <platform/afx/control_bars.h>
#include <platform/afx/controls.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/splitter_wnd.h>
#include <platform/afx/status_bar.h>

#include "document/spread_doc.h"
#include "view/spread_view.h"

#include <string>
#include <string_view>

// The default extension of a file filter: after its first "*.", up to the
// end of that pattern, at most three characters.
std::string dshFilterExtension(std::string_view filter);

// The edit bar's box: 1 in the flag while the current edit began by typing
// in the grid, 0 when it began with F2 or a click into the box.
class bxCCellEdit : public CEdit {
 public:
  int32_t m_bTypedStart = 0;
};

// The toolbar holding the edit box.
class bxCEditBar : public CToolBar {
 public:
  // A toolbar child of the frame with the Cancel and Accept buttons and the
  // edit box in its fourth item; FALSE when any part fails.
  BOOL CreateBar(CWnd* frame);
  bxCCellEdit m_edit;

 protected:
  // The box's notifications go on to the frame.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class bxCSpreadFrame : public CFrameWnd, public bxCEditorSink {
  DECLARE_DYNCREATE(bxCSpreadFrame)
 public:
  bxCSpreadFrame() = default;
  ~bxCSpreadFrame() override;

  // Opens the frame with its views over the host window at the saved or
  // default place, as the document template does.
  BOOL CreateFrame(bxCSpreadsheetDoc& sheet, HWND host);
  // The editor's own translation of a message before dispatch: the edit
  // box's keys, and the accelerators unless the box is being edited.
  bool PreTranslate(MSG& msg);

  void StartEdit(const std::string* text) override;
  void ShowCellReference(const std::string& reference) override;
  void ShowContextMenu(HMENU menu, POINT screen) override;
  // The framework's loop asks the frame first: PreTranslate.
  BOOL PreTranslateMessage(MSG* msg) override;

  void AcceptEdit();
  void CancelEdit();
  // Runs a menu or toolbar command of the editor's own; false for others.
  bool RunCommand(UINT id);
  static bool IsEditorCommand(UINT id);

  // The active grid pane.
  bxCSpreadView& View();
  CEdit& EditBox() { return m_editBar.m_edit; }
  CSplitterWnd& Splitter() { return m_splitter; }
  CStatusBar& StatusBar() { return m_statusBar; }
  CToolBar& ToolBar() { return m_toolBar; }

  CSplitterWnd m_splitter;
  CStatusBar m_statusBar;
  CToolBar m_toolBar;
  bxCEditBar m_editBar;
  int32_t m_bEditing = 0;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnDestroy();
  afx_msg void OnDropFiles(HANDLE drop);
  afx_msg void OnUpdateEditing(CCmdUI* ui);
  afx_msg void OnUpdateReference(CCmdUI* ui);
  afx_msg void OnUpdatePaste(CCmdUI* ui);
  afx_msg void OnUpdateAlignment(CCmdUI* ui);

  DECLARE_MESSAGE_MAP()

 private:
  bool AskLayout();
  void CreateChart();
  void GoTo();
  // The clear-all question, asked only when the sheet holds rows; true to
  // go on.
  bool ConfirmClear();
  void ClearAll();
  void Import();
  void Export();
  void Clipboard(UINT id);
  void ShowActiveText();

  bxCSpreadsheetDoc* m_sheet = nullptr;
  HWND m_host = 0;
};
