/*
 * Manages a presentation's chart formats through one combo box whose entries carry the format
 * objects as their data. Creating, importing and removing change the presentation first, then
 * refill the box from it and refresh the buttons, so the presentation remains the source of the
 * list. OK copies the ticked groups of the selected format to the chart. Export and the gallery
 * share one saving step and differ in how the path is found. The rename dialog names a newly
 * created format before it is listed.
 */
#include "charts/quick_format_dlg.h"

#include <platform/files.h>
#include <qnden50/charts.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <cstdio>

#include "app/qndapp.h"
#include "charts/chart_sample.h"
#include "charts/chart_types.h"
#include "charts/format_folders.h"

namespace {

constexpr UINT kFilterString = 50903;
constexpr UINT kFolderKeyString = 50902;
constexpr UINT kUserFolderString = 50516;
constexpr UINT kNotLoadedString = 49021;
constexpr UINT kGalleryFailedString = 61452;
constexpr UINT kNotSavedString = 50517;
constexpr UINT kNotAppliedString = 50518;
constexpr UINT kNotRenamedString = 50519;
// The groups are separate bits, added together for the copy: style and colors give 1 + 4 = 5.
constexpr LONG kStyleGroup = 1;
constexpr LONG kAnimationGroup = 2;
constexpr LONG kColorGroup = 4;
// Keeps the counter within the six digits of the file name, the last one tried being 999999.
constexpr int kGalleryCounterLimit = 1000000;

// A folder of that name counts too, so its name is treated as taken.
bool FileExists(const CString& path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const CString& path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}


// Asks for field 0 alone and keeps its low 16 bits, so 0x00020011 would give 0x0011. A failed read
// gives -1, which no masked value can equal.
int ChartTypeOf(qxObject* format) {
  qxChartAttrs attrs{};
  attrs.states[0] = qxStateValid;
  return qxGetChartAttrs(format, &attrs) == qxOK ? static_cast<int>(attrs.values[0] & 0xFFFF) : -1;
}

}  // namespace

// The last line of the type's name serves as the pattern; its first two and last three characters
// are kept and the middle is replaced by the counter. With "AA000000.QGF" and "AA000001.QGF"
// present, the result is "AA000002.QGF". An empty result also means that every number is taken.
CString NextGalleryFileName(const CString& folder, int type) {
  CString name;
  if (!LoadChartTypeName(name, type)) return CString();
  const CString pattern = LastLine(name);
  // Five characters are the least that keep the two letters and the extension from overlapping.
  if (pattern.GetLength() < 5) return CString();
  const CString letters = pattern.Left(2);
  const CString extension = pattern.Right(3);
  for (int counter = 0; counter < kGalleryCounterLimit; ++counter) {
    char file[32];
    std::snprintf(file, sizeof file, "%s%06d.%s", static_cast<LPCSTR>(letters), counter,
                  static_cast<LPCSTR>(extension));
    if (!FileExists(folder + file)) return CString(file);
  }
  return CString();
}

// ---- QuickFormat ----

BEGIN_MESSAGE_MAP(bxCQuickFormatDlg, bxCDialog)
  ON_CONTROL(CBN_SELCHANGE, kFormatsId, OnSelChange)
  ON_BN_CLICKED(kCreateId, OnCreate)
  ON_BN_CLICKED(kImportId, OnImport)
  ON_BN_CLICKED(kExportId, OnExport)
  ON_BN_CLICKED(kGalleryId, OnAddToGallery)
  ON_BN_CLICKED(kRemoveId, OnRemove)
END_MESSAGE_MAP()

bxCQuickFormatDlg::bxCQuickFormatDlg(qxObject* presentation, qxObject* chart, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pPresentation(presentation), m_pChart(chart) {}

// The formats box is attached here because the other methods use it without a check. A missing
// object or box ends the dialog with -1, distinct from OK and Cancel.
BOOL bxCQuickFormatDlg::OnInitDialog() {
  if (m_pPresentation == nullptr || m_pChart == nullptr || !m_formats.Attach(kFormatsId, FALSE)) {
    EndDialog(-1);
    return FALSE;
  }
  FillList();
  UpdateControls();
  return bxCDialog::OnInitDialog();
}

// The selection is kept by position, not by object. After removing entry 2 of 0 to 4, the
// following format moves up and is selected; after removing entry 4, that position is gone and
// entry 0 is taken. The first fill starts from -1 and also ends at 0.
void bxCQuickFormatDlg::FillList() {
  CComboBox* list = m_formats.Get();
  const int selected = list->GetCurSel();
  list->ResetContent();
  qxIterator walk{};
  walk.kind = qxWalkCharts;
  qxObject* format = nullptr;
  for (LONG status = qxGetFirst(m_pPresentation, &walk, &format); status == qxOK && format != nullptr;
       status = qxGetNext(&walk, &format)) {
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    // A format whose name cannot be read is left out of the box but stays in the presentation.
    if (qxGetObjectName(format, &name) != qxOK) continue;
    // The data is set at the index AddString returns, as a sorted box may insert the entry
    // anywhere.
    const int index = list->AddString(name.name);
    if (index >= 0) list->SetItemData(index, reinterpret_cast<DWORD_PTR>(format));
  }
  if (list->SetCurSel(selected) < 0) list->SetCurSel(0);
}

qxObject* bxCQuickFormatDlg::GetSelectedFormat() {
  CComboBox* list = m_formats.Get();
  const int selected = list != nullptr ? list->GetCurSel() : -1;
  return selected < 0 ? nullptr : reinterpret_cast<qxObject*>(list->GetItemData(selected));
}

// Compares objects rather than names, so formats sharing a name are told apart. A format that is
// not listed leaves the selection as it is.
void bxCQuickFormatDlg::SelectFormat(qxObject* format) {
  CComboBox* list = m_formats.Get();
  for (int i = 0; i < list->GetCount(); ++i)
    if (reinterpret_cast<qxObject*>(list->GetItemData(i)) == format) list->SetCurSel(i);
}

void bxCQuickFormatDlg::UpdateControls() {
  if (m_formats.Get()->GetCurSel() < 0) m_formats.Get()->SetCurSel(0);
  const BOOL selected = GetSelectedFormat() != nullptr;
  EnableControlRun(kStyleId, 3, selected);
  EnableControlRun(kGalleryId, 4, selected);
}

void bxCQuickFormatDlg::OnSelChange() { UpdateControls(); }

// The path takes the place of "%s" in the message; with a null path the text is shown as loaded.
void bxCQuickFormatDlg::Report(UINT messageId, LPCSTR path) {
  CString text = qndLoadString(messageId);
  if (path != nullptr) text.Replace("%s", path);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

void bxCQuickFormatDlg::OnOK() {
  qxObject* format = GetSelectedFormat();
  if (format == nullptr) return;
  // A disabled box counts as unticked, whatever its check mark.
  const auto ticked = [this](UINT id) {
    CWnd* box = GetDlgItem(static_cast<int>(id));
    return box != nullptr && box->IsWindowEnabled() && IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
  };
  LONG groups = 0;
  if (ticked(kAnimationId)) groups += kAnimationGroup;
  if (ticked(kStyleId)) groups += kStyleGroup;
  if (ticked(kColorsId)) groups += kColorGroup;
  // A refused copy is reported and the dialog stays as it was.
  if (groups != 0 && qxCopyChartFormat(m_pChart, format, groups, 0) != qxOK) {
    Report(kNotAppliedString, nullptr);
    return;
  }
  m_bApplied = TRUE;
  EndDialog(IDOK);
}

INT_PTR bxCQuickFormatDlg::RunRename(qxObject* format) {
  bxCRenameFormatDlg rename(format, this);
  return rename.DoModal();
}

void bxCQuickFormatDlg::OnCreate() {
  qxObject* format = nullptr;
  if (qxDuplicateChartData(m_pChart, &format) != qxOK || format == nullptr) return;
  // A cancelled name keeps the format under the engine's name.
  if (RunRename(format) != IDOK) return;
  // Filled after the renaming because FillList reads the names; done earlier, the box would show
  // the engine's name.
  FillList();
  SelectFormat(format);
  UpdateControls();
}

INT_PTR bxCQuickFormatDlg::AskImportPath(CString& path) {
  bxCQndApp* app = qndGetApp();
  // Without the application or its pickers this looks like a cancelled dialog, so the caller stops
  // without a message.
  if (app == nullptr || app->m_neighbours.pickers == nullptr) return IDCANCEL;
  return app->m_neighbours.pickers->RunImportFileDialog(0, qndLoadString(kFilterString), 1, nullptr,
                                                        qndLoadString(kFolderKeyString), path);
}

INT_PTR bxCQuickFormatDlg::AskExportPath(CString& path) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || app->m_neighbours.pickers == nullptr) return IDCANCEL;
  return app->m_neighbours.pickers->RunExportFileDialog(FALSE, 0, "qsg", qndLoadString(kFilterString), nullptr,
                                                        qndLoadString(kFolderKeyString), path);
}

void bxCQuickFormatDlg::OnImport() {
  CString path;
  if (AskImportPath(path) != IDOK) return;
  // The request holds the address of this pointer, so both it and the path must outlive the load.
  LPCSTR source = path;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kGraphicStyles;
  load.target = m_pPresentation;
  load.callerReports = 1;
  if (qxLoadPresentation(&load) != qxOK || load.result == nullptr) {
    Report(kNotLoadedString, path);
    return;
  }
  FillList();
  // Must follow FillList, which resets the box and restores the old position instead of the new
  // format.
  SelectFormat(load.result);
  UpdateControls();
}

void bxCQuickFormatDlg::SaveSelected(const CString& path) {
  qxObject* format = GetSelectedFormat();
  if (format == nullptr) return;
  if (SaveChartFormatFile(m_pPresentation, format, path) != qxOK) Report(kNotSavedString, path);
}

void bxCQuickFormatDlg::OnExport() {
  if (GetSelectedFormat() == nullptr) return;
  CString path;
  if (AskExportPath(path) == IDOK) SaveSelected(path);
}

// A format without a readable type or type name, or an empty folder string, ends this quietly;
// trouble with the folder or with finding a free name is reported.
void bxCQuickFormatDlg::OnAddToGallery() {
  qxObject* format = GetSelectedFormat();
  if (format == nullptr) return;
  const int type = ChartTypeOf(format);
  CString name;
  const CString user = qndLoadString(kUserFolderString);
  if (type < 0 || !LoadChartTypeName(name, type) || user.IsEmpty()) return;
  char current[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  const CString base = FormatBaseFolder(current);
  if (base.IsEmpty()) return;
  // Joined without a separator, so the base folder has to bring its own; the result has none at
  // its end, hence the backslash added below.
  const CString folder = base + user;
  // The result is ignored because creation also fails for a folder that already exists; IsFolder
  // below settles both cases.
  CreateDirectoryA(folder, nullptr);
  const CString file = IsFolder(folder) ? NextGalleryFileName(folder + "\\", type) : CString();
  if (file.IsEmpty()) {
    Report(kGalleryFailedString, nullptr);
    return;
  }
  SaveSelected(folder + "\\" + file);
}

void bxCQuickFormatDlg::OnRemove() {
  qxObject* format = GetSelectedFormat();
  if (format == nullptr) return;
  qxDeleteObject(m_pPresentation, format);
  // Until this refill the box still carries the deleted object as an entry's data, so nothing may
  // use the selection in between.
  FillList();
  UpdateControls();
}

// ---- Rename Format ----

BEGIN_MESSAGE_MAP(bxCRenameFormatDlg, bxCDialog)
  ON_CONTROL(EN_UPDATE, kNameId, OnNameUpdate)
END_MESSAGE_MAP()

bxCRenameFormatDlg::bxCRenameFormatDlg(qxObject* format, CWnd* parent)
    : bxCDialog(kTemplateId, parent), m_pFormat(format) {}

BOOL bxCRenameFormatDlg::OnInitDialog() {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  if (m_pFormat == nullptr || qxGetObjectName(m_pFormat, &name) != qxOK) {
    EndDialog(-1);
    return FALSE;
  }
  SetDlgItemText(kNameId, name.name);
  return bxCDialog::OnInitDialog();
}

// Runs on each change of the text and keeps OK disabled while the name is empty; OnOK checks again
// for itself.
void bxCRenameFormatDlg::OnNameUpdate() {
  CString text;
  GetDlgItemText(kNameId, text);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!text.IsEmpty());
}

void bxCRenameFormatDlg::OnOK() {
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  GetDlgItemText(kNameId, name.name);
  if (name.name.IsEmpty()) return;
  // A refused name is reported and the dialog stays open.
  if (qxSetObjectName(m_pFormat, &name) != qxOK) {
    AfxMessageBox(qndLoadString(kNotRenamedString), MB_OK | MB_ICONERROR);
    return;
  }
  // Reached only after the engine took the name, so IDOK tells OnCreate that the format was
  // renamed.
  bxCDialog::OnOK();
}
