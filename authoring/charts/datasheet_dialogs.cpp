/*
 * Runs the two dialogs that work on a presentation's datasheets: one lets a caller pick or create
 * a datasheet and leaves its handle in m_sheet, the other imports, exports, renames, edits and
 * deletes them. Both list the datasheets through the same helper and keep each handle as the row's
 * item data. In the second dialog m_selected is the handle that the buttons act on, 0 for none,
 * and the list's notifications keep it in step with the user's selection. Commands that change the
 * collection refill the list first and then set the buttons, since the fill can choose a new
 * m_selected.
 */
#include "charts/datasheet_dialogs.h"

#include <qnden50/charts.h>
#include <qnden50/files.h>

#include <cstdio>
#include <vector>

#include "app/qndapp.h"
#include "editor/slide_edit_view.h"

namespace {

constexpr int kUsesTabStop = 82;
constexpr LONG kNameLength = 100;
constexpr LONG kListedNameLength = 64;
constexpr UINT kSheetExportFilterString = 50905;
constexpr UINT kSheetImportFilterString = 50906;
constexpr UINT kSheetFolderKeyString = 50904;
constexpr UINT kSheetImportTitleString = 40034;
constexpr UINT kSheetNotLoadedString = 49021;
constexpr UINT kSheetNotSavedString = 50907;


// Collects the handles before anyone uses them, so callers can compare two snapshots or change the
// collection without disturbing the walk. An error or a zero handle ends it; a presentation
// without datasheets gives an empty vector.
std::vector<DWORD> Datasheets(qxObject* presentation) {
  std::vector<DWORD> sheets;
  DWORD sheet = 0;
  for (LONG status = qxGetFirstDatasheet(presentation, &sheet); status == qxOK && sheet != 0;
       status = qxGetNextDatasheet(presentation, sheet, &sheet))
    sheets.push_back(sheet);
  return sheets;
}

}  // namespace

BEGIN_MESSAGE_MAP(bxCSelectDatasheetDlg, bxCDialog)
  ON_BN_CLICKED(kNewId, OnNew)
  ON_CONTROL(LBN_SELCHANGE, kListId, OnSelChange)
END_MESSAGE_MAP()

bxCSelectDatasheetDlg::bxCSelectDatasheetDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pPresentation(presentation) {
  EnableContextHelp(FALSE);
}

// A list that cannot be attached ends the dialog with -1, a result different from both IDOK and
// IDCANCEL.
BOOL bxCSelectDatasheetDlg::OnInitDialog() {
  if (!m_list.Attach(kListId, TRUE)) {
    EndDialog(-1);
    return FALSE;
  }
  bxCDialog::OnInitDialog();
  // Each row is one string, the name and the number of users with a tab between them; the stop
  // lines up the second part. The list box copies the value during the call, so a local is enough.
  int stop = kUsesTabStop;
  m_list.Get()->SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
  FillList();
  if (m_list.Get()->GetCount() == 0) {
    // Nothing to choose from: a new datasheet is chosen at once.
    OnNew();
    return FALSE;
  }
  m_list.Get()->SetCurSel(0);
  // Selecting a row from code sends no LBN_SELCHANGE, so the button is updated by hand.
  OnSelChange();
  return TRUE;
}

void bxCSelectDatasheetDlg::FillList() {
  for (DWORD sheet : Datasheets(m_pPresentation)) {
    char name[kNameLength] = {};
    if (qxGetDatasheetName(sheet, name, kNameLength) != qxOK) std::snprintf(name, sizeof name, "??");
    LONG users = 0;
    if (qxCountDatasheetUsers(m_pPresentation, sheet, &users) != qxOK) continue;
    // The name takes at most 99 characters; the 16 extra bytes leave room for the tab, a sign, ten
    // digits and the terminator.
    char item[kNameLength + 16];
    std::snprintf(item, sizeof item, "%s\t%ld", name, static_cast<long>(users));
    // A negative index means that the list box refused the row, so later ones are not tried.
    if (AddListBoxItem(m_list.Get(), item, sheet) < 0) break;
  }
}

void bxCSelectDatasheetDlg::OnSelChange() {
  if (CWnd* select = GetDlgItem(IDOK)) select->EnableWindow(m_list.Get()->GetCurSel() >= 0);
}

// Without a selection the dialog stays open and m_sheet is unchanged. The handle is read while the
// list still exists, before the base class ends the dialog.
void bxCSelectDatasheetDlg::OnOK() {
  const int selected = m_list.Get() != nullptr ? m_list.Get()->GetCurSel() : -1;
  if (selected < 0) return;
  m_sheet = static_cast<DWORD>(m_list.Get()->GetItemData(selected));
  bxCDialog::OnOK();
}

// Also called from OnInitDialog when the list is empty. The dialog ends with IDOK even if no
// datasheet could be created, so a caller has to check m_sheet for 0.
void bxCSelectDatasheetDlg::OnNew() {
  DWORD sheet = 0;
  m_sheet = qxCreateDatasheet(m_pPresentation, &sheet) == qxOK ? sheet : 0;
  EndDialog(IDOK);
}

// ---- Datasheets ----

BEGIN_MESSAGE_MAP(bxCDatasheetsDlg, bxCDialog)
  ON_BN_CLICKED(kImportId, OnImport)
  ON_BN_CLICKED(kExportId, OnExport)
  ON_BN_CLICKED(kEditId, OnEdit)
  ON_BN_CLICKED(kDeleteId, OnDelete)
END_MESSAGE_MAP()

bxCDatasheetsDlg::bxCDatasheetsDlg(qxObject* presentation, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pPresentation(presentation) {}

BOOL bxCDatasheetsDlg::OnInitDialog() {
  bxCDialog::OnInitDialog();
  if (m_pPresentation == nullptr || !m_list.Attach(kListId, FALSE)) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CListCtrl* list = m_list.Get();
  // The new edge changes the size of the frame; SWP_FRAMECHANGED makes Windows recalculate it
  // before the client width is measured below.
  list->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  RECT client{};
  list->GetClientRect(&client);
  const int width = client.right - client.left;
  CString name;
  CString usage;
  GetDlgItemText(kNameTitleId, name);
  GetDlgItemText(kUsageTitleId, usage);
  // The second column takes the remainder, not a rounded fifth, so the two fill the list exactly:
  // a width of 303 gives 242 and 61.
  if (list->InsertColumn(0, name, LVCFMT_LEFT, width * 4 / 5) < 0 ||
      list->InsertColumn(1, usage, LVCFMT_CENTER, width - width * 4 / 5) < 0) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  FillList();
  UpdateButtons();
  return TRUE;
}

// Gives -1 when there is no datasheet or the count fails. Deleting requires exactly 0, so an
// unknown count keeps a datasheet from being deleted.
LONG bxCDatasheetsDlg::Users(DWORD sheet) const {
  LONG users = -1;
  if (sheet == 0 || qxCountDatasheetUsers(m_pPresentation, sheet, &users) != qxOK) return -1;
  return users;
}

// Rebuilds all rows, then selects the one whose handle equals m_selected, or the first row when
// m_selected is 0. A failed query ends the fill and keeps the rows added so far.
void bxCDatasheetsDlg::FillList() {
  CListCtrl* list = m_list.Get();
  // Drawing is off while the rows change; turning it on again repaints nothing by itself, hence
  // the Invalidate.
  list->SetRedraw(FALSE);
  list->DeleteAllItems();
  for (DWORD sheet : Datasheets(m_pPresentation)) {
    char name[kListedNameLength] = {};
    LONG users = 0;
    if (qxGetDatasheetName(sheet, name, kListedNameLength) != qxOK ||
        qxCountDatasheetUsers(m_pPresentation, sheet, &users) != qxOK)
      break;
    // The handle travels as the row's lParam; selection, renaming and the search below all read it
    // back from there.
    const int index = list->InsertItem(LVIF_TEXT | LVIF_PARAM, list->GetItemCount(), name, 0, 0, 0, sheet);
    char count[16];
    std::snprintf(count, sizeof count, "%ld", static_cast<long>(users));
    list->SetItemText(index, 1, count);
  }
  list->SetRedraw(TRUE);
  list->Invalidate();
  for (int i = list->GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list->GetNextItem(i, LVNI_SELECTED))
    list->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (m_selected == 0 && list->GetItemCount() > 0) m_selected = static_cast<DWORD>(list->GetItemData(0));
  // Setting the state raises LVN_ITEMCHANGED, so OnNotify runs from inside this loop and reads
  // m_selected from the selected row.
  for (int i = 0; i < list->GetItemCount(); ++i)
    if (static_cast<DWORD>(list->GetItemData(i)) == m_selected)
      list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Delete is offered only for a datasheet with no users; the count is asked for again on each call.
void bxCDatasheetsDlg::UpdateButtons() {
  const BOOL selected = m_selected != 0;
  GetDlgItem(kExportId)->EnableWindow(selected);
  GetDlgItem(kEditId)->EnableWindow(selected);
  GetDlgItem(kDeleteId)->EnableWindow(selected && Users(m_selected) == 0);
}

// Handles the list's selection and label editing; notifications from other controls go to the base
// class.
BOOL bxCDatasheetsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr || header->idFrom != kListId) return bxCDialog::OnNotify(wParam, lParam, result);
  CListCtrl* list = m_list.Get();
  if (header->code == LVN_ITEMCHANGED) {
    // The selection is read from the list, not from the notification, because one change can raise
    // separate messages for the row that loses the selection and the row that gains it.
    const int first = list->GetNextItem(-1, LVNI_SELECTED);
    m_selected = first >= 0 ? static_cast<DWORD>(list->GetItemData(first)) : 0;
    UpdateButtons();
  } else if (header->code == LVN_BEGINLABELEDIT) {
    // The keys go to the label's edit, not to the program's accelerators.
    g_qndPreTranslate = FALSE;
    *result = 0;
  } else if (header->code == LVN_ENDLABELEDIT) {
    // The list sends this message for a cancelled edit too, so the accelerators come back either
    // way.
    g_qndPreTranslate = TRUE;
    const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(lParam);
    // An empty text keeps the old name.
    const bool named = info->item.pszText != nullptr && info->item.pszText[0] != '\0' && info->item.iItem >= 0;
    if (named) {
      const auto sheet = static_cast<DWORD>(list->GetItemData(info->item.iItem));
      // The zero result tells the list to discard the typed text. The row therefore shows the new
      // name only when the datasheet has accepted it.
      if (qxSetDatasheetName(sheet, info->item.pszText) == qxOK) list->SetItemText(info->item.iItem, 0, info->item.pszText);
    }
    *result = 0;
  }
  return TRUE;
}

// Without the application or its file pickers the answer is IDCANCEL, which OnImport treats like a
// user who changed their mind.
INT_PTR bxCDatasheetsDlg::AskImportPath(CString& path) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || app->m_neighbours.pickers == nullptr) return IDCANCEL;
  CString filter = qndLoadString(kSheetExportFilterString);
  // Joins two filter strings into one list: the last character of the export filter is dropped and
  // the import filter follows.
  filter = filter.Left(filter.GetLength() - 1) + qndLoadString(kSheetImportFilterString);
  return app->m_neighbours.pickers->RunImportFileDialog(0, filter, 1, qndLoadString(kSheetImportTitleString),
                                                        qndLoadString(kSheetFolderKeyString), path);
}

INT_PTR bxCDatasheetsDlg::AskExportPath(CString& path) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || app->m_neighbours.pickers == nullptr) return IDCANCEL;
  return app->m_neighbours.pickers->RunExportFileDialog(FALSE, 0, "qds", qndLoadString(kSheetExportFilterString), nullptr,
                                                        qndLoadString(kSheetFolderKeyString), path);
}

void bxCDatasheetsDlg::OnImport() {
  CString path;
  if (AskImportPath(path) != IDOK) return;
  // The load request returns no handle for what it created, so the handles are noted before the
  // call and compared afterwards.
  const std::vector<DWORD> before = Datasheets(m_pPresentation);
  // The request takes the address of this pointer, so both it and path must live until the load
  // returns.
  LPCSTR source = path;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kChartData;
  load.target = m_pPresentation;
  load.callerReports = 1;
  // On failure the message names the file, and the list and the selection stay as they were.
  if (qxLoadPresentation(&load) != qxOK) {
    CString text = qndLoadString(kSheetNotLoadedString);
    text.Replace("%s", path);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return;
  }
  // The imported datasheet is the one that was not there before.
  for (DWORD sheet : Datasheets(m_pPresentation))
    if (std::find(before.begin(), before.end(), sheet) == before.end()) m_selected = sheet;
  FillList();
  UpdateButtons();
}

void bxCDatasheetsDlg::OnExport() {
  if (m_selected == 0) return;
  CString path;
  if (AskExportPath(path) != IDOK) return;
  CString target(path);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &target;
  save.operation = qx_operation::kChartData;
  // The request's object field carries the datasheet's handle here, not a pointer; it is widened
  // to pointer size before the cast.
  save.object = reinterpret_cast<qxObject*>(static_cast<UINT_PTR>(m_selected));
  save.container = m_pPresentation;
  if (qxSavePresentation(&save, nullptr) != qxOK) {
    CString text = qndLoadString(kSheetNotSavedString);
    text.Replace("%s", path);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
}

// Starts a new chart on the datasheet in the slide editor. The view is the main frame's active one
// unless the application's view service names another; if it is not a slide editor, or no chart
// results, the answer is FALSE.
BOOL bxCDatasheetsDlg::NewChartInEditor(DWORD sheet) {
  CWnd* main = AfxGetMainWnd();
  auto* frame = dynamic_cast<CFrameWnd*>(main);
  bxCQndApp* app = qndGetApp();
  CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
  if (app != nullptr && app->m_neighbours.views != nullptr) view = app->m_neighbours.views->GetCommandView(view);
  auto* editor = dynamic_cast<bxCSlideEditView*>(view);
  return editor != nullptr && editor->NewChart(sheet, this, nullptr) != 0;
}

void bxCDatasheetsDlg::OnEdit() {
  if (m_selected == 0) return;
  // With a slide editor at hand, editing means placing a chart on this datasheet, and the dialog
  // closes. Otherwise the datasheet is opened alone, with no chart, and the list is refilled
  // afterwards.
  if (NewChartInEditor(m_selected)) {
    EndDialog(IDOK);
    return;
  }
  LONG changed = 0;
  qxEditDatasheet(m_pPresentation, nullptr, m_selected, this, 1, &changed);
  FillList();
  UpdateButtons();
}

void bxCDatasheetsDlg::OnDelete() {
  // A datasheet that a chart plots stays.
  if (m_selected == 0 || Users(m_selected) != 0) return;
  qxDeleteDatasheet(m_pPresentation, m_selected);
  // The handle is no longer valid, and 0 makes FillList choose the first remaining row. With none
  // left it stays 0 and UpdateButtons disables all three buttons.
  m_selected = 0;
  FillList();
  UpdateButtons();
}
