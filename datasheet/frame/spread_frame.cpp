// The editor window and its commands.
#include "frame/spread_frame.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/file_dialog.h>
#include <platform/afx/msg_map.h>
#include <platform/clipboard.h>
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

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// Runs the editor window: a popup frame with a tool bar, an edit bar, a status bar and split views
// over one sheet. While it is open the host window is disabled. Commands arrive through OnCmdMsg
// and are carried out by RunCommand, which calls the sheet, the editing functions or a dialog and
// then refreshes the cell reference. Keys for the edit box are caught in PreTranslate. The
// m_bEditing flag follows the box's focus and decides whether AcceptEdit and CancelEdit do
// anything, so both clear it before they move the focus.
constexpr char kClassName[] = "bxSpreadFrame";
constexpr UINT kEditBarId = 200;
constexpr UINT kEditBoxId = 201;
constexpr UINT kEditBarBitmap = 206;
constexpr int kEditBoxWidth = 200;
constexpr int kReferenceWidth = 110;
constexpr DWORD kFlatStyle = 0x800;

// Each entry that is not a separator takes the next image of the bar's bitmap, so the order here
// has to match the bitmap.
constexpr UINT kToolButtons[] = {57600, 57601, 57604, ID_SEPARATOR, 57635, 57634, 57637, ID_SEPARATOR,
                                 DSH_ID_ALIGN_LEFT, DSH_ID_ALIGN_CENTER, DSH_ID_ALIGN_RIGHT, ID_SEPARATOR,
                                 DSH_ID_GOTO, ID_SEPARATOR, DSH_ID_CREATE_CHART, DSH_ID_REPLOT_CHARTS,
                                 ID_SEPARATOR, ID_CONTEXT_HELP};
// The first pane takes the messages. The cell reference must stay at index 1, which OnCreate and
// ShowCellReference use as a number.
constexpr UINT kIndicators[] = {ID_SEPARATOR, DSH_ID_CELL_REFERENCE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

void RegisterFrameClass() {
  WNDCLASSA wc{};
  // The class outlives a single frame, so a later frame finds it and skips the registration.
  if (GetClassInfoA(0, kClassName, &wc)) return;
  wc.lpfnWndProc = &AfxWndProc;
  wc.hCursor = LoadCursorA(0, IDC_ARROW);
  // A system colour used as a class brush has to be given as its index plus one.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  RegisterClassA(&wc);
}

// The high bit means that the key is down; the low bit is only its toggle state.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool IsMoveKey(WPARAM key) {
  return key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

}  // namespace

BOOL bxCEditBar::CreateBar(CWnd* frame) {
  // The entry at index 3 is a placeholder: it is widened below to make room for the edit box,
  // which is then laid over it.
  const UINT items[] = {DSH_ID_CANCEL_EDIT, DSH_ID_ACCEPT_EDIT, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
  if (!CreateEx(frame, kFlatStyle, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, kEditBarId) ||
      !LoadBitmap(kEditBarBitmap) || !SetButtons(items, 5))
    return FALSE;
  SetButtonInfo(3, ID_SEPARATOR, TBBS_SEPARATOR, kEditBoxWidth);
  RECT place{};
  GetItemRect(3, &place);
  place.left += 2;
  place.right = place.left + kEditBoxWidth;
  if (!m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, place, this, kEditBoxId)) return FALSE;
  // The limit of 200 matches AcceptEdit's buffer of 201 characters, which leaves one for the
  // terminator.
  m_edit.SendMessage(EM_LIMITTEXT, kDshEditLimit);
  m_edit.m_bTypedStart = 0;
  return TRUE;
}

BOOL bxCEditBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The box reports to its parent, the bar. Its focus messages must be passed on, because the
  // frame's OnCommand starts and ends editing by them.
  if (LOWORD(wParam) == kEditBoxId && lParam) return static_cast<BOOL>(GetParent()->SendMessage(WM_COMMAND, wParam, lParam));
  return CToolBar::OnCommand(wParam, lParam);
}

IMPLEMENT_DYNCREATE(bxCSpreadFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(bxCSpreadFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
  ON_WM_DROPFILES()
  ON_UPDATE_COMMAND_UI(DSH_ID_ACCEPT_EDIT, OnUpdateEditing)
  ON_UPDATE_COMMAND_UI(DSH_ID_CANCEL_EDIT, OnUpdateEditing)
  ON_UPDATE_COMMAND_UI(DSH_ID_CELL_REFERENCE, OnUpdateReference)
  ON_UPDATE_COMMAND_UI(57637, OnUpdatePaste)
  ON_UPDATE_COMMAND_UI_RANGE(DSH_ID_ALIGN_LEFT, DSH_ID_ALIGN_CENTER, OnUpdateAlignment)
END_MESSAGE_MAP()

// The window goes while the whole frame object is still there.
bxCSpreadFrame::~bxCSpreadFrame() {
  m_bAutoDelete = FALSE;
  DestroyWindow();
}

BOOL bxCSpreadFrame::CreateFrame(bxCSpreadsheetDoc& sheet, HWND host) {
  // Host and sheet are set first because LoadFrame runs PreCreateWindow and OnCreate before it
  // returns, and both use them.
  m_host = host;
  m_sheet = &sheet;
  CCreateContext context;
  context.m_pNewViewClass = RUNTIME_CLASS(bxCSpreadView);
  context.m_pCurrentDoc = &sheet;
  bxCSheetModuleState state;
  if (!LoadFrame(DSH_IDR_EDITOR, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return FALSE;
  InitialUpdateFrame(&sheet, TRUE);
  sheet.SetTitle(sheet.m_strSheetTitle.c_str());
  return TRUE;
}

// A sizing popup with caption and system menu over the host, at the saved
// place or over the middle half of the screen.
BOOL bxCSpreadFrame::PreCreateWindow(CREATESTRUCT& cs) {
  RegisterFrameClass();
  // A frame that was not made through CreateFrame has no host yet and takes the application's.
  if (!m_host) m_host = dshApp().m_hostWindow;
  cs.lpszClass = kClassName;
  cs.style = (cs.style & ~(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD)) | WS_POPUP | WS_CAPTION | WS_SYSMENU |
             WS_THICKFRAME | FWS_ADDTOTITLE;
  bxCUserRegSettings settings;
  const RECT rect = dshEditorRect(dshReadEditorPos(settings), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  cs.x = rect.left;
  cs.y = rect.top;
  // The saved rectangle holds edges, while the window wants a size: 200 to 600 gives a width of
  // 400.
  cs.cx = rect.right - rect.left;
  cs.cy = rect.bottom - rect.top;
  cs.hwndParent = m_host;
  return CFrameWnd::PreCreateWindow(cs);
}

int bxCSpreadFrame::OnCreate(LPCREATESTRUCT cs) {
  m_bEditing = 0;
  // A frame created by the framework gets its sheet from the creation context. Without a sheet the
  // creation is refused, since the handlers rely on one.
  if (auto* context = static_cast<CCreateContext*>(cs->lpCreateParams); context && !m_sheet)
    m_sheet = dynamic_cast<bxCSpreadsheetDoc*>(context->m_pCurrentDoc);
  if (!m_sheet || CFrameWnd::OnCreate(cs) == -1) return -1;
  // Tool tips and fly-by prompts come with the bar.
  if (!m_toolBar.CreateEx(this, kFlatStyle,
                          WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY) ||
      !m_toolBar.LoadBitmap(DSH_IDR_EDITOR) ||
      !m_toolBar.SetButtons(kToolButtons, static_cast<int>(std::size(kToolButtons))))
    return -1;
  if (!m_editBar.CreateBar(this)) return -1;
  if (!m_statusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP) ||
      !m_statusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
    return -1;
  m_statusBar.SetPaneInfo(1, DSH_ID_CELL_REFERENCE, SBPS_NORMAL, kReferenceWidth);
  m_statusBar.SetPaneText(1, "");
  SetMessageText(static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
  // The check style is set by index, so the buttons must already be in the bar.
  for (UINT id : {DSH_ID_ALIGN_LEFT, DSH_ID_ALIGN_CENTER, DSH_ID_ALIGN_RIGHT})
    m_toolBar.SetButtonStyle(m_toolBar.CommandToIndex(id), TBBS_CHECKBOX);
  DragAcceptFiles(m_hWnd, TRUE);
  SetFocus();
  // The host is disabled only after every early return of this function, so a bar that fails to
  // build does not lock it. OnClose and OnDestroy enable it again.
  if (m_host) ::EnableWindow(m_host, FALSE);
  return 0;
}

BOOL bxCSpreadFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  // The splitter grows to at most two by two panes, and the context supplies the view class for
  // each pane.
  return m_splitter.Create(this, 2, 2, CSize(10, 10), context);
}

bxCSpreadView& bxCSpreadFrame::View() {
  // The active view can be missing or of another class; the top left pane then stands in, which
  // needs the splitter to exist.
  if (auto* view = dynamic_cast<bxCSpreadView*>(GetActiveView())) return *view;
  return *static_cast<bxCSpreadView*>(m_splitter.GetPane(0, 0));
}

BOOL bxCSpreadFrame::PreTranslateMessage(MSG* msg) { return msg && PreTranslate(*msg); }

// The window place is kept; the host gets its window back before the
// frame goes with the sheet's views.
void bxCSpreadFrame::OnClose() {
  RECT rect{};
  ::GetWindowRect(m_hWnd, &rect);
  bxCUserRegSettings settings;
  dshWriteEditorPos(settings, rect);
  if (m_host) {
    ::EnableWindow(m_host, TRUE);
    // The host is enabled before the frame hides, since Windows passes over a disabled window and
    // could bring another program to the front.
    ShowWindow(SW_HIDE);
    ::SetFocus(m_host);
  }
  // Closing the sheet destroys this frame, which may delete itself.
  const HWND self = m_hWnd;
  if (m_sheet) m_sheet->OnCloseDocument();
  if (::IsWindow(self)) ::DestroyWindow(self);
}

void bxCSpreadFrame::OnDestroy() {
  // This repeats OnClose's hand-back for a window destroyed without a close message; otherwise the
  // host would stay disabled.
  if (m_host) {
    ::EnableWindow(m_host, TRUE);
    ::SetForegroundWindow(m_host);
    ::SetFocus(m_host);
    ::BringWindowToTop(m_host);
  }
  CFrameWnd::OnDestroy();
}

void bxCSpreadFrame::OnUpdateEditing(CCmdUI* ui) { ui->Enable(m_bEditing); }

void bxCSpreadFrame::OnUpdateReference(CCmdUI* ui) { ui->Enable(TRUE); }

// Paste offers itself for the library's own blocks and for text; Biff3 and
// Wk1, though pasted, do not enable it.
void bxCSpreadFrame::OnUpdatePaste(CCmdUI* ui) {
  ui->Enable(IsClipboardFormatAvailable(dshApp().m_cfDatasheet) || IsClipboardFormatAvailable(CF_TEXT));
}

// Checked when the whole selection has the alignment, indeterminate when
// it is mixed with others.
void bxCSpreadFrame::OnUpdateAlignment(CCmdUI* ui) {
  ui->Enable(TRUE);
  if (!m_sheet) return;
  const int32_t mask = m_sheet->m_layout.GetAlignmentMask(m_sheet->m_rcSelection);
  // These bits match the layout's mask: left 1, right 2, centre 4. A mask of 5 makes left and
  // centre indeterminate and leaves right unchecked.
  const int32_t bit = ui->m_nID == DSH_ID_ALIGN_LEFT ? 1 : ui->m_nID == DSH_ID_ALIGN_RIGHT ? 2 : 4;
  ui->SetCheck((mask & bit) == 0 ? 0 : mask == bit ? 1 : 2);
}

// A dropped file is opened into the sheet, as Import opens a chosen one.
void bxCSpreadFrame::OnDropFiles(HANDLE drop) {
  const HDROP files = static_cast<HDROP>(drop);
  // The index 0xFFFFFFFF asks for the number of files; of several dropped files only the first is
  // opened.
  if (DragQueryFileA(files, 0xFFFFFFFFu, nullptr, 0) > 0) {
    std::string path(DragQueryFileA(files, 0, nullptr, 0), '\0');
    // The reported length leaves out the terminator, so the call is given one more, which lands on
    // the string's own final zero.
    DragQueryFileA(files, 0, path.data(), static_cast<UINT>(path.size() + 1));
    ::SetForegroundWindow(m_hWnd);
    // An open edit is dropped before loading; accepting it later would put old text into the new
    // sheet.
    CancelEdit();
    if (m_sheet->OnOpenDocument(path.c_str())) m_sheet->UpdateAllViews(nullptr, kDshHintRedrawAll);
  }
  DragFinish(files);
}

void bxCSpreadFrame::StartEdit(const std::string* text) {
  if (text) {
    EditBox().SetWindowText(text->c_str());
    EditBox().SetFocus();
    // The caret goes behind the given text, so the next typed character continues it.
    EditBox().SetSel(static_cast<int>(text->size()), static_cast<int>(text->size()));
    // Taking the focus makes OnCommand reset this flag, so it can be set only after SetFocus.
    m_editBar.m_edit.m_bTypedStart = 1;
  } else {
    EditBox().SetFocus();
    // The whole text is selected, so typing replaces it, while an arrow key moves the caret within
    // it.
    EditBox().SetSel(0, -1);
    m_editBar.m_edit.m_bTypedStart = 0;
  }
}

void bxCSpreadFrame::ShowCellReference(const std::string& reference) {
  // Views may report a reference while the bars are still being built, so missing windows are
  // passed over.
  if (!m_statusBar.m_hWnd || !EditBox().m_hWnd) return;
  m_statusBar.SetPaneText(1, reference.c_str());
  // During an edit only the pane changes; refreshing the box would overwrite what is being typed.
  if (!m_bEditing) ShowActiveText();
}

void bxCSpreadFrame::ShowActiveText() {
  const bxCellRect& s = m_sheet->m_rcSelection;
  // Only a single selected cell has a text to show; a larger block empties the box. The cancel
  // function is used here purely as a read.
  EditBox().SetWindowText(s.left == s.right && s.top == s.bottom ? dshCancelCellEdit(*m_sheet).c_str() : "");
}

void bxCSpreadFrame::ShowContextMenu(HMENU menu, POINT screen) {
  // The frame owns the menu, so the chosen command comes back through its normal command routing.
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
}

void bxCSpreadFrame::AcceptEdit() {
  if (!m_bEditing) return;
  char text[kDshEditLimit + 1] = {};
  ::GetWindowTextA(EditBox().m_hWnd, text, sizeof text);
  // The flag is cleared before the focus moves: the box's focus loss calls AcceptEdit, which would
  // otherwise store the text a second time.
  m_bEditing = 0;
  EditBox().SetWindowText(dshAcceptCellEdit(*m_sheet, text).c_str());
  View().SetFocus();
}

void bxCSpreadFrame::CancelEdit() {
  if (!m_bEditing) return;
  // If the flag were still set when the focus moves, the focus loss would accept an edit that is
  // being cancelled.
  m_bEditing = 0;
  EditBox().SetWindowText(dshCancelCellEdit(*m_sheet).c_str());
  View().SetFocus();
}

bool bxCSpreadFrame::PreTranslate(MSG& msg) {
  // A click first ends states such as an open drop-down list. The message itself still goes on to
  // its window.
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) AfxCancelModes(msg.hwnd);
  if (msg.hwnd == EditBox().m_hWnd) {
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    // After an edit begun by typing, a movement key stores the text and moves on in the sheet.
    // After one begun by F2 or a click, the key stays with the box and moves its caret.
    if (msg.message == WM_KEYDOWN && IsMoveKey(msg.wParam) && !ctrl && m_editBar.m_edit.m_bTypedStart) {
      AcceptEdit();
      View().SendMessage(WM_KEYDOWN, msg.wParam, msg.lParam);
      return true;
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2 && !ctrl && !shift) {
      AcceptEdit();
      return true;
    }
    // The characters of Tab, Enter and Escape are swallowed, as a single-line box would only beep
    // at them. Their action waits for the key release below.
    if (msg.message == WM_CHAR && (msg.wParam == '\t' || msg.wParam == '\r' || msg.wParam == 0x1B)) return true;
    if (msg.message == WM_KEYUP && msg.wParam == VK_TAB && !ctrl) {
      AcceptEdit();
      // The view acts on key-down messages, so the release is passed to it as one. Shift is not
      // ruled out, so Shift+Tab comes this way too.
      View().SendMessage(WM_KEYDOWN, VK_TAB, 0);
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
  if (m_bEditing || !m_hAccelTable) return false;
  return TranslateAcceleratorA(m_hWnd, m_hAccelTable, &msg) != 0;
}

BOOL bxCSpreadFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A nonzero lParam marks a message from a control; menu items and accelerators carry zero.
  if (id == kEditBoxId && lParam != 0) {
    if (code == EN_SETFOCUS) {
      m_bEditing = 1;
      m_editBar.m_edit.m_bTypedStart = 0;
    } else if (code == EN_KILLFOCUS && m_bEditing) {
      // Leaving the box by any other route, such as a click in the sheet, stores the edit too.
      AcceptEdit();
    }
    return TRUE;
  }
  return CFrameWnd::OnCommand(wParam, lParam);
}

// The editor's own commands first, then the framework's routing.
BOOL bxCSpreadFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (nCode == CN_COMMAND && IsEditorCommand(nID)) {
    // With handler information passed in, the framework is only asking whether a handler exists,
    // for instance to enable a menu item. The command must not run then, so only the target is
    // filled in.
    if (!pHandlerInfo) return RunCommand(nID);
    auto* info = static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo);
    info->pTarget = this;
    info->pfnDispatch = nullptr;
    return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// This list and the switch in RunCommand have to agree: an id missing here goes to the framework
// instead, and one missing there returns false.
bool bxCSpreadFrame::IsEditorCommand(UINT id) {
  switch (id) {
    case DSH_ID_ACCEPT_EDIT: case DSH_ID_CANCEL_EDIT: case DSH_ID_CREATE_CHART: case DSH_ID_REPLOT_CHARTS:
    case 57602: case 57600: case 57601: case 57604: case DSH_ID_SET_DATA_RANGE: case DSH_ID_AUTOMATIC_RANGE: case 57642: case 57634:
    case 57635: case 57637: case 57632: case DSH_ID_DELETE_ROW: case DSH_ID_DELETE_COLUMN: case DSH_ID_INSERT_ROW:
    case DSH_ID_INSERT_COLUMN: case DSH_ID_ALIGN_LEFT: case DSH_ID_ALIGN_RIGHT: case DSH_ID_ALIGN_CENTER:
    case DSH_ID_GOTO: case DSH_ID_CELL_PROPERTIES: case DSH_ID_OPTIONS:
      return true;
    default:
      return false;
  }
}

bool bxCSpreadFrame::RunCommand(UINT id) {
  if (!IsEditorCommand(id) || !m_sheet) return false;
  bxCSpreadsheetDoc& sheet = *m_sheet;
  switch (id) {
    case DSH_ID_ACCEPT_EDIT: AcceptEdit(); break;
    case DSH_ID_CANCEL_EDIT: CancelEdit(); break;
    case DSH_ID_CREATE_CHART: CreateChart(); break;
    case DSH_ID_REPLOT_CHARTS:
      AcceptEdit();
      // With a chart attached, cancelling the layout dialog keeps the editor open; with none, the
      // dialog is skipped and the editor closes.
      if (sheet.m_bChartAttached && !AskLayout()) break;
      // The close is posted, not sent, so the window and its views still exist when this function
      // refreshes the reference at its end.
      PostMessage(WM_CLOSE);
      break;
    case 57602: PostMessage(WM_CLOSE); break;
    case 57600: ClearAll(); break;
    case 57601: Import(); break;
    case 57604: Export(); break;
    case DSH_ID_SET_DATA_RANGE: sheet.OnSetDataRange(); break;
    case DSH_ID_AUTOMATIC_RANGE: sheet.OnAutomaticRange(); break;
    case 57642: sheet.OnSelectAll(); break;
    case 57634:
    case 57635:
    case 57637: Clipboard(id); break;
    case 57632: {
      bxCClearDlg dialog(this);
      // The dialog's number is used directly as the enum value, so its choices must keep the order
      // contents, formats, all.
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
      // A size of -1 tells the dialog that the selected columns or rows differ.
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
    default: return false;
  }
  // This also runs after a cancelled dialog, because those cases leave the switch by break.
  if (m_hWnd) View().ShowReference();
  return true;
}

// The plot range from the data or the selection, then the layout dialog;
// true when it closed with OK and its answers are stored.
bool bxCSpreadFrame::AskLayout() {
  bxCSpreadsheetDoc& sheet = *m_sheet;
  const bxCellRect& s = sheet.m_rcSelection;
  // An automatic range is taken from the data again each time. Otherwise a block of several cells
  // becomes the range, and a single selected cell leaves the former range as it is.
  if (sheet.m_bAutoRange) sheet.PlotRangeFromData();
  else if (s.left != s.right || s.top != s.bottom) sheet.OnSetDataRange();
  bxCRowColumnLayoutDlg dialog(this);
  dialog.m_pSheet = &sheet;
  // The dialog starts with series in rows each time, whatever the sheet holds; the sheet's three
  // layout flags change only on OK.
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
  // The answer is recorded before the close is posted; cancelling the layout leaves both undone
  // and the editor open.
  dshApp().m_createChartAnswer = 1;
  PostMessage(WM_CLOSE);
}

// The clipboard is open only around the transfer itself.
void bxCSpreadFrame::Clipboard(UINT id) {
  // Opening fails while another program holds the clipboard, and the command then does nothing.
  if (!OpenClipboard(m_hWnd)) return;
  bxCSpreadsheetDoc& sheet = *m_sheet;
  if (id == 57634) {
    CopyRange(sheet);
  } else if (id == 57635) {
    CutRange(sheet);
    // Cutting repaints the selection, and pasting redraws everything with the pasted block as the
    // hint. Copying changes no cell, so the views are not told.
    bxCRectHint hint(sheet.m_rcSelection);
    sheet.UpdateAllViews(nullptr, kDshHintRedrawRange, &hint);
  } else if (bxCellRect pasted; PasteFromClipboard(sheet, pasted)) {
    bxCRectHint hint(pasted);
    sheet.UpdateAllViews(nullptr, kDshHintRedrawAll, &hint);
  }
  CloseClipboard();
}

namespace {

std::string LibraryString(UINT id) {
  // The buffer starts zeroed, so a string that cannot be loaded comes back empty; a longer one is
  // cut to 511 characters.
  char text[512] = {};
  LoadStringA(dshLibraryInstance(), id, text, sizeof text);
  return text;
}

}  // namespace

std::string dshFilterExtension(std::string_view filter) {
  const size_t at = filter.find("*.");
  if (at == std::string_view::npos) return {};
  const std::string_view rest = filter.substr(at + 2);
  // At most three characters are kept, ending earlier at a bar or semicolon: "Text (*.txt)|*.txt|"
  // gives "txt" and "*.c|" gives "c". The limit also covers a filter with no such mark after the
  // pattern.
  return std::string(rest.substr(0, std::min<size_t>(rest.find_first_of("|;"), 3)));
}

bool bxCSpreadFrame::ConfirmClear() {
  // A sheet without rows has nothing to lose, so no question is asked.
  if (m_sheet->m_cells.RowCount() == 0) return true;
  const std::string text = LibraryString(DSH_IDS_CLEAR_ALL_QUESTION);
  const std::string caption = LibraryString(DSH_IDS_APP_TITLE);
  return ::MessageBoxA(m_hWnd, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONSTOP) == IDYES;
}

void bxCSpreadFrame::ClearAll() {
  if (!ConfirmClear()) return;
  m_sheet->DeleteContents();
  m_sheet->SetPathName("");
  // Setting the path may change the document's title, so the sheet title is put back after it,
  // here and in the import and export.
  m_sheet->SetTitle(m_sheet->m_strSheetTitle.c_str());
  m_sheet->UpdateAllViews(nullptr, kDshHintRedrawAll);
}

void bxCSpreadFrame::Import() {
  if (!ConfirmClear()) return;
  const std::string filter = LibraryString(DSH_IDS_IMPORT_FILTER);
  const std::string extension = dshFilterExtension(filter);
  const std::string title = LibraryString(DSH_IDS_IMPORT_TITLE);
  CFileDialog dialog(TRUE, extension.c_str(), nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str(), this);
  // The dialog structure keeps only the pointer, so the title string has to live until DoModal
  // returns.
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (dialog.DoModal() != IDOK) return;
  CancelEdit();
  if (m_sheet->OnOpenDocument(dialog.GetPathName())) {
    // The emptied path keeps the sheet from being tied to the imported file.
    m_sheet->SetPathName("");
    m_sheet->SetTitle(m_sheet->m_strSheetTitle.c_str());
  }
  // The views are redrawn even if the load failed, since the contents may have changed by then.
  m_sheet->UpdateAllViews(nullptr, kDshHintRedrawAll);
}

void bxCSpreadFrame::Export() {
  const std::string filter = LibraryString(DSH_IDS_EXPORT_FILTER);
  const std::string extension = dshFilterExtension(filter);
  const std::string title = LibraryString(DSH_IDS_EXPORT_TITLE);
  CFileDialog dialog(FALSE, extension.c_str(), nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter.c_str(), this);
  dialog.m_ofn.lpstrTitle = title.c_str();
  if (dialog.DoModal() != IDOK) return;
  // An edit still in the box is stored first, so that the exported file includes it.
  AcceptEdit();
  const HCURSOR previous = ::SetCursor(::LoadCursorA(0, IDC_WAIT));
  m_sheet->OnSaveDocument(dialog.GetPathName());
  ::SetCursor(previous);
  m_sheet->SetPathName("");
  m_sheet->SetTitle(m_sheet->m_strSheetTitle.c_str());
}

void bxCSpreadFrame::GoTo() {
  bxCGoToCellDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  // The rectangle takes the column before the row, so column 2 and row 9 become {2, 9, 2, 9}, a
  // selection of one cell.
  const bxCellRect cell{dialog.m_nColumn, dialog.m_nRow, dialog.m_nColumn, dialog.m_nRow};
  m_sheet->SetSelection(&cell);
  View().MakeCellVisible(dialog.m_nColumn, dialog.m_nRow);
}
