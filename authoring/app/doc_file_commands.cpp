// The document's commands for the file as a whole: Save, Save As, Revert,
// Templates, import and export, Print, the presentation optimizer and the
// purge of unused resources. Loads and saves run with the main window's
// status-bar progress; Escape stops an export once the user confirms.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/message_box.h>
#include <platform/afx/document.h>
#include <platform/paths.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/undo.h>
#include <qnden50/views.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "active_view.h"
#include "optimization_host.h"
#include "print_dialog.h"
#include "print_job.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "resources/file_command_ids.h"
#include "resources/quendar_ids.h"
#include "template_file_dialog.h"

namespace {

// Runs the menu commands that act on the whole file. Import and export look up their command in a
// constant table, ask for a path and pass the work on to the views or the engine; the other
// commands work on the presentation directly or hand it to a dialog. Import, export and print get
// their view from CommandView and go no further without one. The application's last command result
// carries an outcome from one command to another: Save sets it to 1 or 2, and the optimizer goes
// on only after a 1.
struct ImportRow {
  UINT id;
  UINT filter;
  UINT folderKey;
  UINT title;
  LONG operation;
  LONG fileKind;
};

// One row per import command; OnImport finds it by id, and an id without a row does nothing. The
// datasheet row has filter 0 because OnImport joins its filter from two strings.
constexpr ImportRow kImports[] = {
    {ID_IMPORT_PRESENTATION, IDS_FILTER_PRESENTATION, IDS_OPENDOC, IDS_TITLE_IMPORT_PRESENTATION, 1100, 0x10004},
    {ID_IMPORT_SLIDES, IDS_FILTER_SLIDES, IDS_KEY_SLIDES, IDS_TITLE_IMPORT_SLIDE, 1101, 0x10001},
    {ID_IMPORT_PRINT_MASTERS, IDS_FILTER_PRINT_MASTERS, IDS_KEY_PRINT_MASTERS, IDS_TITLE_IMPORT_PRINT_MASTER, 1112,
     0x10003},
    {ID_IMPORT_MASTERS, IDS_FILTER_MASTERS, IDS_KEY_MASTERS, IDS_TITLE_IMPORT_MASTER, 1104, 0x10002},
    {ID_IMPORT_OBJECTS, IDS_FILTER_OBJECTS, IDS_KEY_OBJECTS, IDS_TITLE_IMPORT_OBJECTS, 1102, 0x10000},
    {ID_IMPORT_TEXT, IDS_FILTER_TEXT, IDS_KEY_TEXT, IDS_TITLE_IMPORT_TEXT, 1106, 0x10005},
    {ID_IMPORT_DATASHEET, 0, IDS_KEY_DATASHEET, IDS_TITLE_IMPORT_DATASHEET, 1110, 0},
};

// Sources of an export.
enum class ExportSource { kAllSlides, kPageSelection, kItemSelection };

// What one export command writes and how its file dialog looks. `source` decides which objects are
// saved and what they are saved from, while `bitmap` and `extension` go only to the dialog.
struct ExportRow {
  UINT id;
  LONG operation;
  ExportSource source;
  BOOL bitmap;
  UINT filter;
  UINT folderKey;
  UINT title;
  const char* extension;
};

constexpr ExportRow kExports[] = {
    {ID_EXPORT_ALL_BITMAPS, 6101, ExportSource::kAllSlides, TRUE, IDS_FILTER_BITMAP, IDS_OPENDOC,
     IDS_TITLE_EXPORT_IMAGES, "bmp"},
    {ID_EXPORT_SLIDE_BITMAPS, 6101, ExportSource::kPageSelection, TRUE, IDS_FILTER_BITMAP, IDS_KEY_SLIDES,
     IDS_TITLE_EXPORT_IMAGES, "bmp"},
    // Current Slide(s): the row of the tab view's layer below.
    {ID_EXPORT_SLIDES, 3101, ExportSource::kPageSelection, FALSE, IDS_FILTER_SLIDES, IDS_KEY_SLIDES,
     IDS_TITLE_EXPORT_SLIDE, "qsv"},
    {ID_EXPORT_OBJECTS, 3102, ExportSource::kItemSelection, FALSE, IDS_FILTER_OBJECTS, IDS_KEY_OBJECTS,
     IDS_TITLE_EXPORT_OBJECTS, "qso"},
    {ID_EXPORT_OBJECT_BITMAPS, 6102, ExportSource::kItemSelection, TRUE, IDS_FILTER_BITMAP, IDS_KEY_OBJECTS,
     IDS_TITLE_EXPORT_OBJECT_BITMAPS, "bmp"},
};

// Current Slide(s) on the Template and Print Masters layers.
constexpr ExportRow kExportMasters = {ID_EXPORT_SLIDES, 3104, ExportSource::kPageSelection, FALSE, IDS_FILTER_MASTERS,
                                      IDS_KEY_MASTERS, IDS_TITLE_EXPORT_MASTER, "qsm"};
constexpr ExportRow kExportPrintMasters = {ID_EXPORT_SLIDES, 3112, ExportSource::kPageSelection, FALSE,
                                           IDS_FILTER_PRINT_MASTERS, IDS_KEY_PRINT_MASTERS,
                                           IDS_TITLE_EXPORT_PRINT_MASTER, "qsp"};

constexpr int kLayerTemplate = 1;
constexpr int kLayerPrintMasters = 2;
constexpr int kModeSlide = 0;
constexpr int kModeOutline = 1;

// Counts by walking the list. Null counts as 0, and a walk that stops on an error gives the number
// reached so far.
LONG CountMembers(qxObject* list) {
  if (list == nullptr) return 0;
  qxIterator walk{};
  walk.kind = qxWalkList;
  LONG count = 0;
  qxObject* member = nullptr;
  for (LONG status = qxGetFirst(list, &walk, &member); status == qxOK && member != nullptr;
       status = qxGetNext(&walk, &member))
    ++count;
  return count;
}

qxObject* FirstOfWalk(qxObject* presentation, LONG kind) {
  qxIterator walk{};
  walk.kind = kind;
  qxObject* first = nullptr;
  return qxGetFirst(presentation, &walk, &first) == qxOK ? first : nullptr;
}

// The optimization wizard's operations on a document.
class DocumentOptimizer final : public qndOptimizationHost {
 public:
  // Keeps both pointers without owning them, so the host must not outlive the OnOptimizer call
  // that creates it.
  DocumentOptimizer(bxCQndApp* app, qxObject* presentation) : m_pApp(app), m_pPresentation(presentation) {}
  LONG Apply(qxOptimizeRecord* record, BOOL selectedSlides) override {
    // Drops the undo history before the change, which may remove objects it refers to;
    // OnPurgeCommand and OnDatasheets do the same.
    qxRecordUndo(m_pPresentation, nullptr, 1, nullptr);
    const LONG status = qxApplyOptimization(Target(selectedSlides), record);
    if (CView* view = m_pApp->GetActiveView()) m_pApp->m_neighbours.views->RestoreCurrentTool(view);
    return status;
  }
  LONG Analyse(qxOptimizeRecord* record, BOOL selectedSlides) override {
    return qxAnalyzeOptimization(Target(selectedSlides), record);
  }
  // The page selection is read anew at each call, so Apply and Analyse follow the selection as it
  // stands then.
  qxObject* Target(BOOL selectedSlides) override {
    return selectedSlides ? GetActivePageSelection() : m_pPresentation;
  }

 private:
  bxCQndApp* m_pApp;
  qxObject* m_pPresentation;
};

}  // namespace

// Number of name and pattern pairs in a filter, which OnImport passes to its file dialog as the
// filter index. Two pairs have 3 bars, or 4 with a closing one: (3 + 1) / 2 and (4 + 1) / 2 both
// give 2. Null gives 0.
int qndFilterIndex(LPCSTR filter) {
  const int bars = filter != nullptr ? static_cast<int>(std::count(filter, filter + lstrlenA(filter), '|')) : 0;
  return (bars + 1) / 2;
}

// Null without an app or an active view; otherwise the view services map the active view to the
// one that takes the command.
CView* bxCQndDoc::CommandView() const {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return nullptr;
  CView* active = app->GetActiveView();
  return active != nullptr ? app->m_neighbours.views->GetCommandView(active) : nullptr;
}

void bxCQndDoc::OnSaveCommand() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // Any file flag rules out writing straight back to the same path, so the command becomes Save
  // As.
  if (m_nFileFlags != 0) {
    OnSaveAsCommand();
    return;
  }
  app->m_nLastCommandResult = 1;
  const BOOL templateMode = m_bTemplateLayer;
  const CString target = templateMode ? m_strTemplatePath : m_strPathName;
  // SaveFile returns non-zero on success. An empty path and a failed save both fall through to
  // Save As, and only a failure there sets the result to 2.
  if (!target.IsEmpty() && SaveFile(target, templateMode, FALSE, FALSE) != 0) return;
  if (!SaveFileAs(target, templateMode, TRUE)) app->m_nLastCommandResult = 2;
}

void bxCQndDoc::OnSaveAsCommand() {
  if ((m_nFileFlags & kQndFileOlderVersion) != 0) AfxMessageBox(IDS_OLDER_VERSION_HINT, MB_ICONINFORMATION);
  SaveFileAs(m_bTemplateLayer ? m_strTemplatePath : m_strPathName, m_bTemplateLayer, TRUE);
}

void bxCQndDoc::OnUpdateSaveAs(CCmdUI* ui) {
  ui->SetText(qndLoadString(m_bTemplateLayer ? IDS_SAVE_TEMPLATE_TITLE : IDS_SAVE_AS_MENU));
}

// The program holds one document: closing it closes the program, through the
// main window's close, which asks to save, stores the window and bars and
// lets the message loop end. The framework's own close would destroy the
// window without that, leaving the program running with no window.
void bxCQndDoc::OnCloseCommand() {
  if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->GetSafeHwnd() != 0) {
    main->SendMessage(WM_CLOSE);
    return;
  }
  CDocument::OnFileClose();
}

void bxCQndDoc::OnRevert() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || m_bNeverSaved) return;
  if (AfxMessageBox(IDS_REVERT_QUESTION, MB_ICONWARNING | MB_YESNO) != IDYES) return;
  const CString path = m_strPathName;
  // An empty path makes the open read the file again instead of finding
  // this document already open.
  m_strPathName.Empty();
  // The flag is cleared before the open, as the user has already agreed to lose the changes, and
  // set again when the open fails. The path is put back in either case.
  SetModifiedFlag(FALSE);
  if (app->OpenDocumentFile(path) == nullptr) SetModifiedFlag(TRUE);
  m_strPathName = path;
}

void bxCQndDoc::OnUpdateRevert(CCmdUI* ui) { ui->Enable(!m_bNeverSaved && IsModified() && !m_strPathName.IsEmpty()); }

void bxCQndDoc::OnPropertiesCommand() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // A changed summary is the document's change: closing offers to save it.
  bxCPropertySection* section = GetSummaryInfoSection();
  // Properties 2 to 7 are read as text before and after the sheet, and a difference marks the
  // document as changed. An edit put back to its old value therefore does not count. Without a
  // section both lists stay empty and equal.
  std::vector<std::string> before;
  for (DWORD id = 2; section != nullptr && id <= 7; ++id) before.push_back(section->GetPropertyText(id));
  app->m_nLastCommandResult = static_cast<LONG>(RunPropertiesSheet(m_strPathName));
  std::vector<std::string> after;
  for (DWORD id = 2; section != nullptr && id <= 7; ++id) after.push_back(section->GetPropertyText(id));
  if (after != before) SetModifiedFlag(TRUE);
}

void bxCQndDoc::OnTemplates() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || m_pPresentation == nullptr) return;
  bxCTemplateFileDialog chooser(qndLoadString(IDS_TEMPLATE_FILTER), 1);
  if (chooser.DoModal() == IDOK) {
    const CString path = chooser.GetPathName();
    // The request takes the address of a string pointer, so `name` and the `path` it points into
    // must live until the load returns.
    LPCSTR name = path;
    qxLoadRequest request{};
    request.sourceKind = qx_source::kPath;
    request.source = &name;
    request.operation = qx_operation::kPresentationOrTemplate;
    request.target = m_pPresentation;
    request.selector = qx_selector::kTarget;
    request.progress = app->m_pProgressSink;
    qxLoadPresentation(&request);
  }
  // Runs after a cancelled chooser too: the first master and the first print master are selected,
  // then the notifications are sent.
  if (qxObject* port = GetActiveViewPort()) {
    if (qxObject* master = FirstOfWalk(m_pPresentation, qxWalkMasters)) qxSelect(port, m_pPresentation, master, 0);
    if (qxObject* printMaster = FirstOfWalk(m_pPresentation, qxWalkPrintMasters))
      qxSelect(port, m_pPresentation, printMaster, 0);
  }
  app->m_notifier.Notify(nullptr, bxNotifyPresentationReplaced, 0, 0);
  app->m_notifier.Notify(app->GetActiveView(), bxNotifyActiveView, 0, bxNotifyAtOnce);
  if (app->m_pMainWnd != nullptr) app->m_pMainWnd->Invalidate();
}

void bxCQndDoc::OnUpdateTemplates(CCmdUI* ui) { ui->Enable(!m_bIsTemplate); }

void bxCQndDoc::OnImport(UINT id) {
  bxCQndApp* app = qndGetApp();
  CView* view = CommandView();
  if (app == nullptr || view == nullptr) return;
  const ImportRow* row = std::find_if(std::begin(kImports), std::end(kImports), [id](const ImportRow& r) { return r.id == id; });
  if (row == std::end(kImports)) return;
  CString filter;
  // Datasheets accept two groups of files. The first filter loses its last character before the
  // second is added, so that the two read as one filter string.
  if (row->id == ID_IMPORT_DATASHEET) {
    filter = qndLoadString(IDS_FILTER_DATASHEETS);
    filter = filter.Left(filter.GetLength() - 1) + qndLoadString(IDS_FILTER_SPREADSHEETS);
  } else {
    filter = qndLoadString(row->filter);
  }
  UINT title = row->title;
  if (row->id == ID_IMPORT_TEXT && app->m_neighbours.views->GetViewMode(view) == kModeOutline)
    title = IDS_TITLE_IMPORT_OUTLINE;
  CString path;
  if (app->m_neighbours.pickers->RunImportFileDialog(row->fileKind, filter, qndFilterIndex(filter), qndLoadString(title),
                                                     qndLoadString(row->folderKey), path) != IDOK)
    return;
  if (app->m_neighbours.views->InsertFile(view, path, row->operation) != 0) {
    CString text;
    text.Format(qndLoadString(IDS_IMPORT_FAILED), platform::DisplayPath(std::string_view(path)).c_str());
    if (app->m_pMainWnd != nullptr)
      app->m_pMainWnd->MessageBox(text, nullptr, MB_ICONERROR);
    else
      AfxMessageBox(text, MB_ICONERROR);
  }
}

void bxCQndDoc::OnUpdateImportText(CCmdUI* ui) {
  bxCQndApp* app = qndGetApp();
  CView* view = CommandView();
  const BOOL outline = app != nullptr && view != nullptr && app->m_neighbours.views->GetViewMode(view) == kModeOutline;
  ui->SetText(qndLoadString(outline ? IDS_MENU_IMPORT_OUTLINE : IDS_MENU_IMPORT_TEXT));
}

void bxCQndDoc::OnExport(UINT id) {
  bxCQndApp* app = qndGetApp();
  CView* view = CommandView();
  if (app == nullptr || view == nullptr || m_pPresentation == nullptr) return;
  const ExportRow* found = std::find_if(std::begin(kExports), std::end(kExports), [id](const ExportRow& r) { return r.id == id; });
  if (found == std::end(kExports)) return;
  const ExportRow* row = found;
  qndViewServices* views = app->m_neighbours.views.get();
  // Only this command depends on the layer: on the template and print master layers the same menu
  // item saves masters, with their own operation, filter and extension.
  if (id == ID_EXPORT_SLIDES) {
    const int layer = views->GetLayer(view);
    if (layer == kLayerTemplate) row = &kExportMasters;
    if (layer == kLayerPrintMasters) row = &kExportPrintMasters;
  }
  // The list of all slides is the export's own.
  std::unique_ptr<qxObject, LONG (*)(qxObject*)> ownList(nullptr, qxDisposeObject);
  // `source` is only borrowed here: a selection is not disposed of, while the list of all slides
  // is freed by ownList on every way out.
  qxObject* source = nullptr;
  qxObject* container = m_pPresentation;
  LONG selector = qx_selector::kTarget;
  switch (row->source) {
    case ExportSource::kAllSlides: {
      qxIterator walk{};
      walk.kind = qxWalkSlides;
      qxObject* list = nullptr;
      if (qxCreateList(m_pPresentation, &walk, &list) != qxOK || list == nullptr) return;
      ownList.reset(list);
      source = list;
      break;
    }
    case ExportSource::kPageSelection:
      source = GetActivePageSelection();
      break;
    case ExportSource::kItemSelection:
      source = GetActiveItemSelection();
      // Objects are saved out of their current page, so that page is the container and the
      // selector changes with it; slides are saved out of the presentation.
      container = GetActiveCurrentPage();
      selector = qx_selector::kParent;
      break;
  }
  if (source == nullptr || container == nullptr) return;
  if (row->operation == qx_operation::kSlidesAsPictures && CountMembers(source) >= 2)
    AfxMessageBox(IDS_MULTIPLE_BITMAPS_HINT, MB_ICONINFORMATION);
  CString path;
  const LONG exportOption = row->source == ExportSource::kItemSelection ? 2 : 1;
  if (app->m_neighbours.pickers->RunExportFileDialog(row->bitmap, exportOption, row->extension,
                                                     qndLoadString(row->filter), qndLoadString(row->title),
                                                     qndLoadString(row->folderKey), path) != IDOK)
    return;
  qxSaveRequest request{};
  request.targetKind = qx_target::kPath;
  request.name = &path;
  request.operation = row->operation;
  request.object = source;
  request.container = container;
  request.selector = selector;
  request.progress = app->m_pProgressSink;
  // Escape during the save asks whether to stop; a stopped export leaves
  // no file behind (the engine writes a working file and renames it last).
  qxSavePresentation(&request, nullptr);
}

void bxCQndDoc::OnUpdateExport(CCmdUI* ui) {
  bxCQndApp* app = qndGetApp();
  CView* view = CommandView();
  // Outline mode and a missing view switch off every export command, including the one for all
  // slides that the default case would enable.
  if (app == nullptr || view == nullptr || app->m_neighbours.views->GetViewMode(view) == kModeOutline) {
    ui->Enable(FALSE);
    return;
  }
  qndViewServices* views = app->m_neighbours.views.get();
  const BOOL pages = CountMembers(GetActivePageSelection()) > 0;
  switch (ui->m_nID) {
    case ID_EXPORT_SLIDE_BITMAPS:
    case ID_EXPORT_SLIDES:
      ui->Enable(pages);
      break;
    case ID_EXPORT_OBJECTS:
    case ID_EXPORT_OBJECT_BITMAPS:
      // Objects need three things at once: a selected page, a selected item and slide mode.
      ui->Enable(pages && CountMembers(GetActiveItemSelection()) > 0 && views->GetViewMode(view) == kModeSlide);
      break;
    default:
      ui->Enable(TRUE);
      break;
  }
}

// Shared by Print and Print Now, which differ only in the dialog. The view supplies the job; a
// view without one, or no view at all, leads to the message that printing is not possible.
void bxCQndDoc::RunPrint(BOOL withDialog) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  CView* view = CommandView();
  std::unique_ptr<qndPrintJob> job = view != nullptr ? app->m_neighbours.views->GetPrintJob(view) : nullptr;
  if (!job) {
    AfxMessageBox(IDS_CANNOT_PRINT, MB_ICONERROR);
    return;
  }
  if (withDialog) {
    // The dialog owns the job while it runs and gives it back through TakeJob. If
    // FinishPrintDialog returns false, the job goes with the dialog and nothing is printed.
    bxCPrintDialog dialog(std::move(job), app->m_pMainWnd);
    if (!dialog.FinishPrintDialog(dialog.DoModal())) return;
    job = dialog.TakeJob();
    if (!job) return;
  }
  CString printer;
  // Printing to a file needs its path before the job runs. Cancelling this dialog drops the whole
  // print, with no fallback to the printer.
  if (job->GetText(qndPrintPrinter, printer) && job->GetSetting(qndPrintToFile, 0) != 0) {
    CString path;
    if (app->m_neighbours.pickers->RunExportFileDialog(FALSE, 0, "prn", qndLoadString(IDS_PRINT_FILE_FILTER),
                                                       qndLoadString(IDS_PRINT_FILE_TITLE),
                                                       qndLoadString(IDS_PRINT_FILE_KEY), path) != IDOK)
      return;
    job->SetText(qndPrintFilePath, path);
  }
  if (app->m_pMainWnd != nullptr) app->m_pMainWnd->UpdateWindow();
  app->m_neighbours.web->RunPrintJob(job.get(), app->m_pMainWnd);
  job.reset();
  if (app->m_pMainWnd != nullptr) app->m_pMainWnd->Invalidate();
}

void bxCQndDoc::OnPrintCommand() { RunPrint(TRUE); }
void bxCQndDoc::OnPrintNowCommand() { RunPrint(FALSE); }

void bxCQndDoc::OnOptimizer() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || m_pPresentation == nullptr) return;
  // Yes goes on only after a save with result 1, No goes on with the changes unsaved, and any
  // other answer leaves the command.
  if (IsModified()) {
    switch (AfxMessageBox(IDS_OPTIMIZER_SAVE_QUESTION, MB_ICONWARNING | MB_YESNOCANCEL)) {
      case IDYES:
        OnSaveCommand();
        if (app->m_nLastCommandResult != 1) return;
        break;
      case IDNO:
        break;
      default:
        return;
    }
  }
  DocumentOptimizer host(app, m_pPresentation);
  app->m_neighbours.web->RunOptimizationWizard(&host);
}

// Master pages cannot be purged from the master view that shows them.
DWORD bxCQndDoc::PurgeKinds() const {
  bxCQndApp* app = qndGetApp();
  CView* view = CommandView();
  // 0xDF is 0xFF without bit 0x20, the bit for master pages; OnPurgeCommand passes that same bit
  // to the dialog as the kind left out.
  return app != nullptr && view != nullptr && app->m_neighbours.views->GetPageKind(view) == 2 ? 0xDF : 0xFF;
}

void bxCQndDoc::OnPurgeCommand() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || m_pPresentation == nullptr) return;
  DWORD chosen = 0;
  const DWORD leftOut = PurgeKinds() == 0xDF ? 0x20 : 0;
  const INT_PTR result =
      app->m_neighbours.web->RunPurgeResourcesDialog(app->m_pMainWnd, m_pPresentation, leftOut, &chosen);
  // OK with no kind chosen changes nothing and leaves the undo history alone.
  if (result == IDOK && chosen != 0) {
    qxRecordUndo(m_pPresentation, nullptr, 1, nullptr);
    qxPurgeUnusedResources(m_pPresentation, chosen);
  }
  app->m_nLastCommandResult = static_cast<LONG>(result);
}

void bxCQndDoc::OnUpdatePurge(CCmdUI* ui) {
  DWORD mask = 0;
  // Enabled only when the query succeeds and finds something among the kinds allowed in this view;
  // a failed query counts as nothing to purge.
  ui->Enable(m_pPresentation != nullptr && qxQueryUnusedResources(m_pPresentation, PurgeKinds(), &mask) == qxOK &&
             mask != 0);
}
