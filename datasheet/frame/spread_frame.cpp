// The editor window and its commands.
#include "frame/spread_frame.h"

#include <platform/afx/msg_map.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <qndsh50/dshstrings.h>
#include <qndul50/settings.h>

#include "clipboard/clip_transfer.h"
#include "dialogs/cell_dialogs.h"
#include "dialogs/row_column_layout.h"
#include "frame/cell_edit.h"
#include "frame/edit_commands.h"
#include "frame/frame_placement.h"
#include "library/spread_app.h"

namespace {

constexpr char kClassName[] = "bxSpreadFrame";
constexpr UINT kEditBoxId = 201;
// The first pane of the frame.
constexpr UINT kPaneId = 0xE900;
constexpr int kBarHeight = 26;
constexpr int kStatusHeight = 20;
constexpr int kReferenceWidth = 110;

void RegisterFrameClass() {
  WNDCLASSA wc{};
  if (GetClassInfoA(0, kClassName, &wc)) return;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
}

bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsMoveKey(WPARAM key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCSpreadFrame, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_SETFOCUS()
  ON_WM_DROPFILES()
END_MESSAGE_MAP()

bxCSpreadFrame::~bxCSpreadFrame() {
  if (m_accelerators) DestroyAcceleratorTable(m_accelerators);
}

BOOL bxCSpreadFrame::CreateFrame(bxCSpreadsheetDoc& sheet, HWND host) {
  RegisterFrameClass();
  m_sheet = &sheet;
  m_host = host;
  bxCUserRegSettings settings;
  const RECT rect = dshEditorRect(dshReadEditorPos(settings), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const HMENU menu = LoadMenuA(dshLibraryInstance(), MAKEINTRESOURCE(DSH_IDR_EDITOR));
  const std::string title = sheet.m_strSheetTitle.empty() ? std::string("Datasheet") : sheet.m_strSheetTitle;
  if (!CreateEx(0, kClassName, title.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, host, menu)) {
    if (menu) DestroyMenu(menu);
    return FALSE;
  }
  m_accelerators = LoadAcceleratorsA(dshLibraryInstance(), MAKEINTRESOURCE(DSH_IDR_EDITOR));
  const RECT none{0, 0, 10, 10};
  if (!m_cancel.Create("X", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, DSH_ID_CANCEL_EDIT) ||
      !m_accept.Create("V", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, none, this, DSH_ID_ACCEPT_EDIT) ||
      !m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, none, this, kEditBoxId) ||
      !m_reference.Create("", WS_CHILD | WS_VISIBLE, none, this) ||
      !m_view.CreateGrid(this, none, kPaneId, &sheet, this)) {
    DestroyWindow();
    return FALSE;
  }
  m_edit.SendMessage(EM_LIMITTEXT, kDshEditLimit);
  m_view.SetPanePlace(1, 1, 0, 0);
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  Layout(client.right, client.bottom);
  DragAcceptFiles(m_hWnd, TRUE);
  ShowWindow(SW_SHOW);
  m_view.SetFocus();
  m_view.ShowReference();
  if (m_host) ::EnableWindow(m_host, FALSE);
  return TRUE;
}

void bxCSpreadFrame::Layout(int cx, int cy) {
  if (!m_view.m_hWnd) return;
  m_cancel.MoveWindow(2, 2, 22, kBarHeight - 4);
  m_accept.MoveWindow(26, 2, 22, kBarHeight - 4);
  m_edit.MoveWindow(52, 2, 200, kBarHeight - 4);
  m_view.MoveWindow(0, kBarHeight, cx, std::max(cy - kBarHeight - kStatusHeight, 0));
  m_reference.MoveWindow(std::max(cx - kReferenceWidth, 0), cy - kStatusHeight, kReferenceWidth, kStatusHeight);
}

void bxCSpreadFrame::OnSize(UINT, int cx, int cy) { Layout(cx, cy); }

void bxCSpreadFrame::OnSetFocus(CWnd*) {
  if (m_view.m_hWnd) m_view.SetFocus();
}

void bxCSpreadFrame::OnClose() {
  RECT rect{};
  ::GetWindowRect(m_hWnd, &rect);
  bxCUserRegSettings settings;
  dshWriteEditorPos(settings, rect);
  if (m_host) {
    ::EnableWindow(m_host, TRUE);
    ::SetFocus(m_host);
  }
  DestroyWindow();
}

void bxCSpreadFrame::OnDestroy() {
  if (m_host) {
    ::EnableWindow(m_host, TRUE);
    ::SetForegroundWindow(m_host);
  }
  if (m_view.m_hWnd) m_view.DestroyWindow();
  CWnd::OnDestroy();
}

// A dropped file is opened into the sheet, as Import opens a chosen one.
void bxCSpreadFrame::OnDropFiles(HANDLE drop) {
  const HDROP files = static_cast<HDROP>(drop);
  if (DragQueryFileA(files, 0xFFFFFFFFu, nullptr, 0) > 0) {
    std::string path(DragQueryFileA(files, 0, nullptr, 0), '\0');
    DragQueryFileA(files, 0, path.data(), static_cast<UINT>(path.size() + 1));
    ::SetForegroundWindow(m_hWnd);
    CancelEdit();
    if (m_sheet->OnOpenDocument(path.c_str())) m_sheet->UpdateAllViews(nullptr, kDshHintRedrawAll);
  }
  DragFinish(files);
}

void bxCSpreadFrame::StartEdit(const std::string* text) {
  if (text) {
    m_edit.SetWindowText(text->c_str());
    m_edit.SetFocus();
    m_edit.SetSel(static_cast<int>(text->size()), static_cast<int>(text->size()));
    m_bTypedStart = 1;
  } else {
    m_edit.SetFocus();
    m_edit.SetSel(0, -1);
    m_bTypedStart = 0;
  }
}

void bxCSpreadFrame::ShowCellReference(const std::string& reference) {
  m_reference.SetWindowText(reference.c_str());
  if (!m_bEditing) ShowActiveText();
}

void bxCSpreadFrame::ShowActiveText() {
  const bxCellRect& s = m_sheet->m_rcSelection;
  m_edit.SetWindowText(s.left == s.right && s.top == s.bottom ? dshCancelCellEdit(*m_sheet).c_str() : "");
}

void bxCSpreadFrame::ShowContextMenu(HMENU menu, POINT screen) {
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
}

void bxCSpreadFrame::AcceptEdit() {
  if (!m_bEditing) return;
  char text[kDshEditLimit + 1] = {};
  ::GetWindowTextA(m_edit.m_hWnd, text, sizeof text);
  m_bEditing = 0;
  m_edit.SetWindowText(dshAcceptCellEdit(*m_sheet, text).c_str());
  m_view.SetFocus();
}

void bxCSpreadFrame::CancelEdit() {
  if (!m_bEditing) return;
  m_bEditing = 0;
  m_edit.SetWindowText(dshCancelCellEdit(*m_sheet).c_str());
  m_view.SetFocus();
}

bool bxCSpreadFrame::PreTranslate(MSG& msg) {
  if (msg.hwnd == m_edit.m_hWnd) {
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    if (msg.message == WM_KEYDOWN && IsMoveKey(msg.wParam) && !ctrl && m_bTypedStart) {
      AcceptEdit();
      m_view.SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
      return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2 && !ctrl && !shift) {
      AcceptEdit();
      return true;
    }
    if (msg.message == WM_CHAR && (msg.wParam == '\t' || msg.wParam == '\r' || msg.wParam == 0x1B)) return true;
    if (msg.message == WM_KEYUP && msg.wParam == VK_TAB && !ctrl) {
      AcceptEdit();
      m_view.SendMessage(WM_KEYDOWN, VK_TAB, 0);
      return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == VK_RETURN && !ctrl && !shift) {
      AcceptEdit();
      return true;
    }
    if (msg.message == WM_KEYUP && msg.wParam == VK_ESCAPE && !ctrl && !shift) {
      CancelEdit();
      return true;
    }
  }
  // While the box is edited its keys stay its own.
  if (m_bEditing || !m_accelerators) return false;
  return TranslateAcceleratorA(m_hWnd, m_accelerators, &msg) != 0;
}

BOOL bxCSpreadFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kEditBoxId && lParam != 0) {
    if (code == EN_SETFOCUS) {
      m_bEditing = 1;
      m_bTypedStart = 0;
    } else if (code == EN_KILLFOCUS && m_bEditing) {
      AcceptEdit();
    }
    return TRUE;
  }
  RunCommand(id);
  return TRUE;
}

void bxCSpreadFrame::RunCommand(UINT id) {
  bxCSpreadsheetDoc& sheet = *m_sheet;
  switch (id) {
    case DSH_ID_ACCEPT_EDIT: AcceptEdit(); break;
    case DSH_ID_CANCEL_EDIT: CancelEdit(); break;
    case DSH_ID_CREATE_CHART: CreateChart(); break;
    case DSH_ID_REPLOT_CHARTS:
      AcceptEdit();
      if (sheet.m_bChartAttached && !AskLayout()) break;
      PostMessage(WM_CLOSE);
      break;
    case 57602: PostMessage(WM_CLOSE); break;
    case 57600: ClearAll(); break;
    case DSH_ID_SET_DATA_RANGE: sheet.OnSetDataRange(); break;
    case DSH_ID_AUTOMATIC_RANGE: sheet.OnAutomaticRange(); break;
    case 57642: sheet.OnSelectAll(); break;
    case 57634:
    case 57635:
    case 57637: Clipboard(id); break;
    case 57632: {
      bxCClearDlg dialog(this);
      if (dialog.DoModal() == IDOK) dshClearSelection(sheet, static_cast<bxClearKind>(dialog.m_nClear));
      break;
    }
    case DSH_ID_DELETE_ROW: dshDeleteRows(sheet); break;
    case DSH_ID_DELETE_COLUMN: dshDeleteColumns(sheet); break;
    case DSH_ID_INSERT_ROW: dshInsertRows(sheet); break;
    case DSH_ID_INSERT_COLUMN: dshInsertColumns(sheet); break;
    case DSH_ID_ALIGN_LEFT: dshAlignSelection(sheet, kDshAlignLeft); break;
    case DSH_ID_ALIGN_RIGHT: dshAlignSelection(sheet, kDshAlignRight); break;
    case DSH_ID_ALIGN_CENTER: dshAlignSelection(sheet, kDshAlignCenter); break;
    case DSH_ID_GOTO: GoTo(); break;
    case DSH_ID_CELL_PROPERTIES: {
      const bxCellProperties before = dshCellPropertiesOf(sheet);
      bxCCellPropertiesDlg dialog(this);
      dialog.m_nColumnWidth = before.columnWidth;
      dialog.m_nRowHeight = before.rowHeight;
      if (dialog.DoModal() != IDOK) break;
      bxCellProperties answers;
      answers.columnWidth = dialog.m_nColumnWidth;
      answers.rowHeight = dialog.m_nRowHeight;
      answers.alignment = dialog.m_nAlignment;
      answers.applyAlignment = dialog.m_bApplyAlignment;
      answers.rowHeightDefault = dialog.m_bRowHeightDefault;
      answers.columnWidthDefault = dialog.m_bColumnWidthDefault;
      answers.applyRowHeight = dialog.m_bApplyRowHeight;
      answers.applyColumnWidth = dialog.m_bApplyColumnWidth;
      dshApplyCellProperties(sheet, answers);
      break;
    }
    case DSH_ID_OPTIONS: {
      bxCCellOptionsDlg dialog(this);
      dialog.m_nHeight = sheet.m_layout.m_nDefRowHeight;
      dialog.m_nWidth = sheet.m_layout.m_nDefColWidth;
      if (dialog.DoModal() == IDOK) dshApplyOptions(sheet, dialog.m_nHeight, dialog.m_nWidth);
      break;
    }
    default: return;
  }
  m_view.ShowReference();
}

// The plot range from the data or the selection, then the layout dialog;
// true when it closed with OK and its answers are stored.
bool bxCSpreadFrame::AskLayout() {
  bxCSpreadsheetDoc& sheet = *m_sheet;
  const bxCellRect& s = sheet.m_rcSelection;
  if (sheet.m_bAutoRange) sheet.PlotRangeFromData();
  else if (s.left != s.right || s.top != s.bottom) sheet.OnSetDataRange();
  bxCRowColumnLayoutDlg dialog(this);
  dialog.m_pSheet = &sheet;
  dialog.m_bSeriesInRows = 1;
  if (dialog.DoModal() != IDOK) return false;
  sheet.m_bFirstRowLabels = dialog.m_bFirstRowLabels;
  sheet.m_bFirstColLabels = dialog.m_bFirstColumnLabels;
  sheet.m_bSeriesInRows = dialog.m_bSeriesInRows;
  return true;
}

void bxCSpreadFrame::CreateChart() {
  AcceptEdit();
  if (!AskLayout()) return;
  dshApp().m_createChartAnswer = 1;
  PostMessage(WM_CLOSE);
}

// The clipboard is open only around the transfer itself.
void bxCSpreadFrame::Clipboard(UINT id) {
  if (!OpenClipboard(m_hWnd)) return;
  bxCSpreadsheetDoc& sheet = *m_sheet;
  if (id == 57634) {
    CopyRange(sheet);
  } else if (id == 57635) {
    CutRange(sheet);
    bxCRectHint hint(sheet.m_rcSelection);
    sheet.UpdateAllViews(nullptr, kDshHintRedrawRange, &hint);
  } else if (bxCellRect pasted; PasteFromClipboard(sheet, pasted)) {
    bxCRectHint hint(pasted);
    sheet.UpdateAllViews(nullptr, kDshHintRedrawAll, &hint);
  }
  CloseClipboard();
}

void bxCSpreadFrame::ClearAll() {
  if (m_sheet->m_cells.RowCount() > 0) {
    char text[256] = {};
    char caption[64] = {};
    LoadStringA(dshLibraryInstance(), DSH_IDS_CLEAR_ALL_QUESTION, text, sizeof text);
    LoadStringA(dshLibraryInstance(), DSH_IDS_APP_TITLE, caption, sizeof caption);
    if (::MessageBoxA(m_hWnd, text, caption, MB_YESNO | MB_ICONSTOP) != IDYES) return;
  }
  m_sheet->DeleteContents();
  m_sheet->UpdateAllViews(nullptr, kDshHintRedrawAll);
}

void bxCSpreadFrame::GoTo() {
  bxCGoToCellDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  const bxCellRect cell{dialog.m_nColumn, dialog.m_nRow, dialog.m_nColumn, dialog.m_nRow};
  m_sheet->SetSelection(&cell);
  m_view.MakeCellVisible(dialog.m_nColumn, dialog.m_nRow);
}
