/*
 * Carries a presentation through its life: made or loaded by the engine, held in m_pPresentation,
 * written back on request or by timer, and disposed when the document is emptied or destroyed. A
 * load goes into local variables first and replaces the old contents only after it succeeded.
 * SaveFile does the bookkeeping around a write and leaves the engine request to Save; SaveFileAs
 * puts a file dialog in front, and AutoSaveCheck uses both. m_nFileFlags links these paths: a load
 * sets it, a save of the document's own kind clears it, and in between it marks the title and
 * holds auto-save back.
 */
#include "qnddoc.h"

#include <platform/afx/message_box.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/ole_client_item.h>
#include <platform/afx/win_app.h>
#include <platform/files.h>
#include <platform/paths.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <cstdlib>
#include <vector>

#include "active_view.h"
#include "doc_views.h"
#include "view_services.h"
#include "objects/text_formats.h"
#include "qndapp.h"
#include "resources/file_command_ids.h"
#include "resources/quendar_ids.h"
#include "spell_dictionary.h"

// A RANGE entry covers every id between its two ends and passes the id to the handler, so the
// numbers in between must belong to the same command group. Undo and redo ids share OnEditUndo;
// only their update handlers differ.
IMPLEMENT_DYNCREATE(bxCQndDoc, COleDocument)
BEGIN_MESSAGE_MAP(bxCQndDoc, COleDocument)
  // The file commands.
  ON_COMMAND(ID_FILE_SAVE, OnSaveCommand)
  ON_COMMAND(ID_FILE_CLOSE, OnCloseCommand)
  ON_COMMAND(ID_FILE_SAVE_AS, OnSaveAsCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateSaveAs)
  ON_COMMAND(ID_FILE_REVERT, OnRevert)
  ON_UPDATE_COMMAND_UI(ID_FILE_REVERT, OnUpdateRevert)
  ON_COMMAND(ID_FILE_TEMPLATES, OnTemplates)
  ON_COMMAND(ID_FILE_PROPERTIES, OnPropertiesCommand)
  ON_UPDATE_COMMAND_UI(ID_FILE_TEMPLATES, OnUpdateTemplates)
  ON_COMMAND_RANGE(ID_IMPORT_PRESENTATION, ID_IMPORT_DATASHEET, OnImport)
  ON_UPDATE_COMMAND_UI(ID_IMPORT_TEXT, OnUpdateImportText)
  ON_COMMAND_RANGE(ID_EXPORT_ALL_BITMAPS, ID_EXPORT_OBJECT_BITMAPS, OnExport)
  ON_UPDATE_COMMAND_UI_RANGE(ID_EXPORT_ALL_BITMAPS, ID_EXPORT_OBJECT_BITMAPS, OnUpdateExport)
  ON_COMMAND(ID_FILE_PRINT_DIALOG, OnPrintCommand)
  ON_COMMAND(ID_FILE_PRINT_NOW, OnPrintNowCommand)
  ON_COMMAND(ID_OPTIMIZER, OnOptimizer)
  ON_COMMAND(ID_PURGE_RESOURCES, OnPurgeCommand)
  ON_UPDATE_COMMAND_UI(ID_PURGE_RESOURCES, OnUpdatePurge)
  ON_COMMAND(ID_PALETTE_WIZARD, OnPaletteWizard)
  ON_COMMAND(ID_DISTRIBUTION_WIZARD, OnDistributionWizard)
  ON_UPDATE_COMMAND_UI(ID_DISTRIBUTION_WIZARD, OnUpdateDistributionWizard)
  ON_COMMAND(ID_SLIDE_BACKGROUND, OnSlideBackground)
  ON_COMMAND(ID_COLOR_SCHEME, OnColorScheme)
  ON_COMMAND(ID_BUTTON_STYLE, OnButtonStyle)
  ON_COMMAND(ID_ANIMATION_WIZARD, OnAnimationWizard)
  ON_COMMAND_RANGE(ID_TEXT_FIND, ID_TEXT_REPLACE, OnFind)
  ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_FIND, ID_TEXT_REPLACE, OnUpdateTextCommand)
  ON_COMMAND_RANGE(ID_SPELL_SELECTION, ID_SPELL_PRESENTATION, OnSpelling)
  ON_UPDATE_COMMAND_UI_RANGE(ID_SPELL_SELECTION, ID_SPELL_PRESENTATION, OnUpdateTextCommand)
  // Slide, show and edit commands.
  ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
  ON_COMMAND(ID_EDIT_UNDO_ACTION, OnEditUndo)
  ON_COMMAND(ID_EDIT_REDO_ACTION, OnEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
  ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO_ACTION, OnUpdateUndoAction)
  ON_UPDATE_COMMAND_UI(ID_EDIT_REDO_ACTION, OnUpdateRedoAction)
  ON_COMMAND(ID_SLIDE_HIDE_IN_SHOW, OnHideDuringShow)
  ON_UPDATE_COMMAND_UI(ID_SLIDE_HIDE_IN_SHOW, OnUpdateHideDuringShow)
  ON_COMMAND(ID_SLIDE_NEW, OnNewSlide)
  ON_COMMAND(ID_SLIDE_PROPERTIES, OnSlideProperties)
  ON_COMMAND(ID_SLIDE_TRANSITION, OnSlideTransition)
  ON_UPDATE_COMMAND_UI(ID_SLIDE_TRANSITION, OnUpdateSlideTransition)
  ON_COMMAND(ID_SLIDE_SETUP, OnSlideSetup)
  ON_COMMAND(ID_SWITCH_MASTER, OnSwitchMaster)
  ON_UPDATE_COMMAND_UI(ID_SWITCH_MASTER, OnUpdateSwitchMaster)
  ON_COMMAND(ID_DATASHEETS, OnDatasheets)
  ON_COMMAND_RANGE(ID_PLAY_PRESENTATION, ID_PLAY_FROM_CURRENT, OnPlay)
  ON_UPDATE_COMMAND_UI(ID_PLAY_CURRENT_SLIDE, OnUpdatePlayCurrent)
  ON_UPDATE_COMMAND_UI(ID_PLAY_FROM_CURRENT, OnUpdatePlayCurrent)
  ON_COMMAND_RANGE(ID_PREVIEW_PRESENTATION, ID_PREVIEW_CURRENT_SLIDE, OnPreview)
  ON_UPDATE_COMMAND_UI(ID_PREVIEW_CURRENT_SLIDE, OnUpdatePreviewCurrent)
END_MESSAGE_MAP()

bxCQndDoc::bxCQndDoc() {
  m_strUndoWord = qndLoadString(IDS_UNDO_WORD);
  m_strRedoWord = qndLoadString(IDS_REDO_WORD);
  ResetSummaryInfo();
  // No presentation exists yet, so this only leaves an empty style without a scheme colour.
  ResetCurrentStyle();
}

bxCQndDoc::~bxCQndDoc() {
  // The base class destructor can no longer reach this class's DeleteContents, so the presentation
  // is disposed here, while the members ClosePresentation uses still exist.
  ClosePresentation();
  NewPreviewOutput(nullptr);
}

// May be called repeatedly: the pointer is cleared at the end, and a second call returns at once.
void bxCQndDoc::ClosePresentation() {
  if (m_pPresentation == nullptr) return;
  // The loop runs over a local list, so a view that detaches itself while handling the message
  // does not disturb it.
  const std::vector<CView*> views = GetViews();
  for (CView* view : views) {
    // SendMessage returns only after the view has handled the message, so each view is done with
    // the presentation before it is disposed below. A view without a window is skipped.
    if (view->m_hWnd != 0) view->SendMessage(QND_WM_PRESENTATION_CLOSING, 0, reinterpret_cast<LPARAM>(m_pPresentation));
  }
  // The views' selections and the picked item go with the presentation.
  m_pickedStyles.PickUp(nullptr);
  qxDisposeObject(m_pPresentation);
  m_pPresentation = nullptr;
}

namespace {

// Writes the document into the presentation as its owner: the engine tells
// it through its framework base when the presentation changes.
LONG SetOwner(qxObject* presentation, bxCQndDoc* doc) {
  qxPresentationProps props{};
  // The record starts zeroed, and only the owner is marked valid; a property to be written needs
  // its own state field set as well.
  props.ownerState = qxStateValid;
  props.owner = static_cast<CDocument*>(doc);
  return qxSetObjectProperties(presentation, &props);
}

// Ignores case but compares the text only: a relative or short form of the same file's path does
// not match.
bool PathsEqual(LPCSTR a, LPCSTR b) { return lstrcmpiA(a, b) == 0; }

}  // namespace

BOOL bxCQndDoc::OnNewDocument() {
  // The framework's OnNewDocument calls DeleteContents, which disposes the previous presentation,
  // so m_pPresentation is free to be assigned below.
  if (!COleDocument::OnNewDocument()) return FALSE;
  qxObject* presentation = nullptr;
  if (qxCreateObject(qxTypePresentation, &presentation, nullptr) != qxOK) return FALSE;
  // Stored before the owner is set: if that step fails, the document still holds the object and
  // ClosePresentation disposes it later.
  m_pPresentation = presentation;
  if (SetOwner(presentation, this) != qxOK) return FALSE;
  ResetSummaryInfo();
  m_bIsTemplate = FALSE;
  // Has to come after the base class call, because DeleteContents sets the flag to FALSE.
  m_bNeverSaved = TRUE;
  return TRUE;
}

LONG bxCQndDoc::Load(LPCSTR path, qxObject** presentation, LONG* kind, LONG* flags) {
  qxLoadRequest request{};
  request.sourceKind = qx_source::kPath;
  // The engine gets the address of the parameter, which is valid only until this function returns.
  request.source = &path;
  request.operation = qx_operation::kPresentationOrTemplate;
  request.selector = qx_selector::kNoTarget;
  request.propertiesValue = reinterpret_cast<LONG_PTR>(this);
  // A file that cannot be read gets the document's one message, which names it.
  request.callerReports = 1;
  // Without a main window the progress field stays null, as it was initialised.
  if (bxCQndApp* app = qndGetApp(); app != nullptr && app->m_pMainWnd != nullptr)
    request.progress = app->m_pProgressSink;
  // The three results are copied out whatever the status is, so a caller must check the status
  // before using them.
  const LONG status = qxLoadPresentation(&request);
  *presentation = request.result;
  *kind = request.resultKind;
  *flags = request.resultFlags;
  return status;
}

BOOL bxCQndDoc::OnOpenDocument(LPCSTR pathName) {
  if (pathName == nullptr) {
    AfxMessageBox("No Windows Object support yet!", MB_OK);
    return FALSE;
  }
  // Cleared before the load and tested after it: if nothing has set it by then, the file brought
  // no summary information and the defaults are put back.
  m_bSummaryRead = FALSE;
  qxObject* loaded = nullptr;
  LONG kind = 0;
  LONG flags = 0;
  // Loading into locals keeps the current presentation intact when the file cannot be read.
  const LONG status = Load(pathName, &loaded, &kind, &flags);
  bxCQndApp* app = qndGetApp();
  if (status != qxOK) {
    // A missing file is dropped from the recent lists without a message and status 25 does
    // neither; every other failure shows the message and drops the entry.
    if (status != qxFileMissing && status != 25) {
      // The box names the file: a damaged one chosen among several is known by it.
      AfxMessageBox(CString(platform::DisplayPath(pathName).c_str()) + "\n\n" + qndLoadString(IDS_CANNOT_READ_PRESENTATION),
                    MB_ICONERROR);
      RemoveFromRecentFileSection(pathName);
    } else if (status == qxFileMissing) {
      RemoveFromRecentFileSection(pathName);
    }
    return FALSE;
  }
  // A file this program may not write back is opened as one to save elsewhere.
  const DWORD attributes = GetFileAttributesA(pathName);
  // The attribute adds to the flags the engine returned: an older-version file (2) that is also
  // read-only (1) ends with 3.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) flags |= kQndFileReadOnly;
  // Must stand between the load and the assignment of m_pPresentation. Any later and it would
  // dispose the presentation just loaded.
  DeleteContents();
  // A file with any flag set starts out as modified, although nothing has been edited.
  SetModifiedFlag(flags != 0);
  m_nFileFlags = flags;
  m_pPresentation = loaded;
  SetOwner(loaded, this);
  m_bIsTemplate = FALSE;
  // Only a template that contains at least one master counts as a template document. When files
  // are opened as untitled the flag stays FALSE.
  if ((app == nullptr || !app->m_bOpenAsUntitled) &&
      (kind == qx_operation::kTemplate || kind == qx_operation::kLoadedTemplate)) {
    qxIterator walk{};
    walk.kind = qxWalkMasters;
    qxObject* first = nullptr;
    m_bIsTemplate = qxGetFirst(loaded, &walk, &first) == qxOK && first != nullptr;
  }
  if (!m_bSummaryRead) ResetSummaryInfo();
  m_bNeverSaved = FALSE;
  return TRUE;
}

BOOL bxCQndDoc::OnSaveDocument(LPCSTR pathName) { return SaveFile(pathName, FALSE, FALSE, FALSE) > 0; }

void bxCQndDoc::DeleteContents() {
  ClosePresentation();
  // Both maps use page pointers as keys. Those pages went with the presentation, and a later page
  // could be given the same address and inherit an old entry.
  m_setTables.clear();
  m_currentSets.clear();
  m_bNeverSaved = FALSE;
  m_strPathName.Empty();
  SetTitle(qndLoadString(AFX_IDS_UNTITLED));
  // The entries go; the bullet text and the trailing values stay.
  static_cast<qxTextFormatFields&>(m_currentTextFormat) = qxTextFormatFields{};
  COleDocument::DeleteContents();
}

void bxCQndDoc::SetPathName(LPCSTR pathName, BOOL addToMRU) {
  bxCQndApp* app = qndGetApp();
  // In untitled mode the base class is not called: the path stays empty, so the source file is
  // neither remembered nor a target for auto-save.
  if (app != nullptr && app->m_bOpenAsUntitled) {
    SetTitle(qndLoadString(AFX_IDS_UNTITLED));
    m_strPathName.Empty();
    return;
  }
  COleDocument::SetPathName(pathName, addToMRU);
  // Relies on m_nFileFlags being current: OnOpenDocument sets it before the framework sets the
  // path, and SaveFileAs gets here after SaveFile has cleared it, so the suffix disappears.
  if (m_nFileFlags != 0)
    SetTitle(CString(platform::DisplayPath(std::string_view(m_strPathName)).c_str()) + qndLoadString(IDS_READ_ONLY_SUFFIX));
}

LONG bxCQndDoc::Save(LPCSTR path, LONG operation) {
  CString name(path);
  qxSaveRequest request{};
  request.targetKind = qx_target::kPath;
  request.name = &name;
  request.operation = operation;
  request.object = m_pPresentation;
  // Object and container are the same, because the whole presentation is written and not a part of
  // it.
  request.container = m_pPresentation;
  request.selector = qx_selector::kTarget;
  request.propertiesValue = reinterpret_cast<LONG_PTR>(this);
  if (bxCQndApp* app = qndGetApp(); app != nullptr && app->m_pMainWnd != nullptr)
    request.progress = app->m_pProgressSink;
  const LONG status = qxSavePresentation(&request, nullptr);
  // A target that may not be replaced is refused before the engine writes
  // anything, without a message of its own.
  if (status == qxReadOnlyDirectory) ReportSaveLoadException(path, nullptr, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
  return status;
}

LONG bxCQndDoc::SaveFile(LPCSTR path, BOOL asTemplate, BOOL olderFormat, BOOL skipPrompts) {
  // An empty path or a missing presentation counts as a failure (0), which leads AutoSaveCheck to
  // ask for a file name.
  if (path == nullptr || *path == '\0' || m_pPresentation == nullptr) return 0;
  bxCQndApp* app = qndGetApp();
  if (asTemplate) {
    if (Save(path, olderFormat ? 3103 : 2103) != qxOK) return 0;
    // Only a template saved as a template is up to date afterwards. Writing a presentation out as
    // a template leaves its own flags alone, since its own file was not written.
    if (asTemplate == m_bIsTemplate) {
      m_bNeverSaved = FALSE;
      m_nFileFlags = 0;
    }
  } else {
    qxPresentationSettings settings{};
    // Auto-save passes skipPrompts, so the settings are not even read and -1 cannot be returned.
    if (!skipPrompts && qxGetPresentationSettings(m_pPresentation, &settings) == qxOK && app != nullptr) {
      // The purge dialog of the file commands is not part of this program
      // yet: a save it should precede is cancelled as it would be.
      if (settings.purgeUnused != 0 || (settings.promptProperties != 0 && !EditPropertiesBeforeSave(path))) {
        app->m_nLastCommandResult = 0;
        // Nonzero but not positive: OnSaveDocument and SaveFileAs test for > 0 and so treat a
        // cancelled save as not saved.
        return -1;
      }
    }
    // Runs after the prompts and before the write, so a cancelled save leaves the summary
    // unstamped and a completed one carries the stamp in the file.
    StampSummaryInfoForSave();
    if (Save(path, olderFormat ? 3100 : 2100) != qxOK) return 0;
    m_bNeverSaved = FALSE;
    m_nFileFlags = 0;
  }
  if (app != nullptr) {
    // Reached only after a successful write, for templates and presentations alike.
    app->AddToRecentDocs(path);
    app->WriteRecentFileList();
  }
  return 1;
}

BOOL bxCQndDoc::SaveFileAs(LPCSTR suggested, BOOL asTemplate, BOOL rememberPath) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return FALSE;
  qndFileChoice choice;
  // The record works both ways: it takes the suggested path into the dialog and brings back the
  // chosen path and format.
  choice.path = suggested != nullptr ? suggested : "";
  if (asTemplate) {
    if (app->m_neighbours.pickers->RunSaveFileDialog(TRUE, ".QST", qndLoadString(IDS_TEMPLATE_SAVE_FILTER),
                                                     qndLoadString(IDS_SAVE_TEMPLATE_TITLE),
                                                     qndLoadString(IDS_TEMPLATES_FOLDER_KEY), choice) != IDOK)
      return FALSE;
    if (SaveFile(choice.path, TRUE, choice.olderFormat, FALSE) <= 0) return FALSE;
    // The template path is kept apart from the document path, so saving a template changes neither
    // the title nor m_strPathName.
    if (rememberPath) m_strTemplatePath = choice.path;
    return TRUE;
  }
  if (app->m_neighbours.pickers->RunSaveFileDialog(FALSE, ".QSD", qndLoadString(IDS_PRESENTATION_SAVE_FILTER),
                                                   nullptr, nullptr, choice) != IDOK)
    return FALSE;
  if (SaveFile(choice.path, FALSE, choice.olderFormat, FALSE) <= 0) return FALSE;
  // Without rememberPath the file is written, but the document keeps its previous path and title.
  if (rememberPath) {
    SetPathName(choice.path, TRUE);
    // SaveFile has already written the list, but SetPathName may have changed it since, so it is
    // written again.
    app->WriteRecentFileList();
  }
  return TRUE;
}

// Called from the idle pass while no show runs. It saves when the interval has passed and the
// presentation changed after the last check that reset the clock.
void bxCQndDoc::AutoSaveCheck() {
  if (m_pPresentation == nullptr) return;
  qxPresentationSettings settings{};
  // Any file flag turns auto-save off, so a read-only or older-version file is not overwritten by
  // the timer.
  if (qxGetPresentationSettings(m_pPresentation, &settings) != qxOK || settings.timedSave == 0 || m_nFileFlags != 0)
    return;
  const DWORD now = timeGetTime();
  // Zero means that the clock has not started: the first check only notes the time, and a full
  // interval passes before anything is saved.
  if (m_dwLastAutoSave == 0) {
    m_dwLastAutoSave = now;
    return;
  }
  qxPresentationProps props{};
  props.modifiedState = qxStateValid;
  if (qxGetObjectProperties(m_pPresentation, &props) != qxOK) return;
  // The clock counts milliseconds: with 10 minutes set and a last time of 5000000, nothing happens
  // before 5600000.
  if (now < m_dwLastAutoSave + static_cast<DWORD>(settings.timedSaveMinutes) * 60000u) return;
  // No change since the last time: the interval starts again without a save. In the example, a
  // change at 4900000 is already covered, while one at 5200000 leads to a save.
  if (static_cast<DWORD>(props.modified) <= m_dwLastAutoSave) {
    m_dwLastAutoSave = now;
    return;
  }
  bxCQndApp* app = qndGetApp();
  if (app != nullptr) app->m_nLastCommandResult = 1;
  const CString target = m_bTemplateLayer ? m_strTemplatePath : m_strPathName;
  LONG saved = target.IsEmpty() ? 0 : SaveFile(target, m_bTemplateLayer, FALSE, TRUE);
  // Reached when there is no path yet or the direct save failed; the user is then asked for a file
  // name.
  if (saved == 0) saved = SaveFileAs(target, m_bTemplateLayer, TRUE) ? 1 : 0;
  if (saved == 0) {
    // No further attempt until the next change.
    qxPresentationProps forget{};
    // The state is valid and the value zero, so the stored modification time becomes 0 and the
    // comparison above finds nothing new until the engine records another change.
    forget.modifiedState = qxStateValid;
    qxSetObjectProperties(m_pPresentation, &forget);
  }
  m_dwLastAutoSave = now;
}

// FALSE for a null page or one that already has a table; an existing table is never replaced. A
// new one starts with 256 zero bytes.
BOOL bxCQndDoc::CreatePageSetTable(qxObject* page) {
  if (page == nullptr || m_setTables.contains(page)) return FALSE;
  m_setTables[page] = std::make_unique<std::array<BYTE, 256>>();
  return TRUE;
}

// The table stays owned by the document: the pointer must not be freed and is invalid after
// DeleteContents. Null means that the page has no table.
BYTE* bxCQndDoc::GetPageSetTable(qxObject* page) {
  const auto it = m_setTables.find(page);
  return it == m_setTables.end() ? nullptr : it->second->data();
}

void bxCQndDoc::SetCurrentSet(qxObject* page, LONG set) {
  m_currentSets[page] = set;
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(nullptr, bxNotifyPageSet, 0, 0);
}

LONG bxCQndDoc::GetCurrentSet(qxObject* page) {
  const auto it = m_currentSets.find(page);
  if (it != m_currentSets.end()) return it->second;
  // Asking for an unknown page is not a pure read: it records set 0 for the page and sends the
  // page-set notification.
  SetCurrentSet(page, 0);
  return 0;
}

void bxCQndDoc::RemoveFromRecentFileSection(LPCSTR path) {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  // The application's own list goes first: its next write would bring the
  // entry back into the store.
  app->ForgetRecentFile(path);
  bxCSettings* store = app->GetUserStore();
  if (store == nullptr) return;
  CString section;
  // The section name is built from two string resources. The cast is needed because Format takes
  // variable arguments and expects a plain string pointer there.
  section.Format(qndLoadString(IDS_FILE_DIALOG_SECTION), static_cast<LPCSTR>(qndLoadString(IDS_OPENDOC)));
  int found = -1;
  // Entries are named "0" to "10", eleven slots. Empty ones are passed over, and the search ends
  // at the first match.
  for (int i = 0; i <= 10 && found < 0; ++i) {
    CString name, value;
    name.Format("%d", i);
    if (store->GetString(section, name, "", value) && !value.IsEmpty() && PathsEqual(value, path)) found = i;
  }
  if (found < 0) return;
  CString name;
  name.Format("%d", found);
  store->DeleteValue(section, name);
  // Closes the gap by moving later entries down one place until the first empty slot. With entries
  // 0 to 4 and 2 removed, 3 becomes 2, 4 becomes 3, and the loop stops at the missing 5.
  for (int n = found; n < 10; ++n) {
    CString next, value;
    next.Format("%d", n + 1);
    if (!store->GetString(section, next, "", value) || value.IsEmpty()) break;
    name.Format("%d", n);
    if (!store->WriteString(section, name, value)) {
      // If an entry cannot be written back, the whole section is dropped and not left with a gap
      // in its numbering.
      store->DeleteSection(section);
      return;
    }
    store->DeleteValue(section, next);
  }
}

void bxCQndDoc::SendMailAs(LPCSTR fileName) {
  const CString path = m_strPathName;
  const BOOL modified = m_bModified;
  // The fields are set directly and not through SetPathName, so the title and the recent file list
  // do not change while the mail is sent.
  m_strPathName = fileName != nullptr ? fileName : "";
  m_bModified = FALSE;
  OnFileSendMail();
  m_strPathName = path;
  m_bModified = modified;
}

void bxCQndDoc::CloseAllItems() {
  for (COleClientItem* item : GetClientItems()) RemoveItem(item);
}

void bxCQndDoc::OnPaletteWizard() {
  if (bxCQndApp* app = qndGetApp()) app->m_neighbours.web->RunPaletteWizard();
}

void bxCQndDoc::OnDistributionWizard() {
  if (bxCQndApp* app = qndGetApp()) app->m_neighbours.web->RunDistributionWizard(m_pPresentation);
}

// Only while the tab view shows the Presentation layer.
void bxCQndDoc::OnUpdateDistributionWizard(CCmdUI* ui) {
  bxCQndApp* app = qndGetApp();
  const qndCommandView active = qndGetDocViews().ActiveChild();
  // The order of the tests matters: the application pointer is checked before its view services
  // are used.
  ui->Enable(app != nullptr && m_pPresentation != nullptr && app->m_neighbours.views->GetLayer(active.view) == 0);
}

void bxCQndDoc::OnSlideBackground() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr) return;
  app->m_neighbours.objectProperties->RunSlideBackgroundDialog(app->GetActiveView(), app->m_pMainWnd);
}

void bxCQndDoc::OnColorScheme() {
  bxCQndApp* app = qndGetApp();
  // The dialog needs a page to work on, so the command does nothing without an active page
  // selection.
  if (app == nullptr || GetActivePageSelection() == nullptr) return;
  app->m_neighbours.objectProperties->RunColorSchemeDialog(app->GetActiveView(), app->m_pMainWnd);
}

// The Tools bar reads the answer as the tool-settings result.
void bxCQndDoc::OnButtonStyle() {
  if (bxCQndApp* app = qndGetApp())
    app->m_nLastCommandResult =
        static_cast<LONG>(app->m_neighbours.objectProperties->RunButtonStyleDialog(app->m_pMainWnd));
}

void bxCQndDoc::OnAnimationWizard() {
  bxCQndApp* app = qndGetApp();
  if (app == nullptr || m_pPresentation == nullptr) return;
  // Only IDOK marks the document as modified; any other result leaves the flag as it was.
  if (app->m_neighbours.objectProperties->RunAnimationWizard(app->m_pMainWnd, m_pPresentation) == IDOK)
    SetModifiedFlag();
}

// Always answers 1. Without a readable scheme the style is still reset and simply has no fill
// colour.
LONG bxCQndDoc::ResetCurrentStyle() {
  m_currentStyle = qxStyleAttrs{};
  if (m_pPresentation == nullptr) return 1;
  qxSchemeAttrs scheme{};
  scheme.all = 1;
  // Only the low byte of the state field is compared; the higher bits are ignored.
  if (qxGetColorScheme(m_pPresentation, &scheme) == qxOK && (scheme.colorsState & 0xFF) == qxStateValid &&
      scheme.colors != nullptr) {
    // The scheme's first colour, marked as a scheme colour (link byte 9).
    m_currentStyle.fillColor1State = qxStateValid;
    // The top byte is replaced and the colour kept: 0x02336699 becomes 0x09336699.
    m_currentStyle.fillColor1 = (scheme.colors[0] & 0x00FFFFFFu) | 0x09000000u;
  }
  // The colour array belongs to the caller and is freed even when the test above failed; a null
  // pointer is allowed here.
  std::free(scheme.colors);
  return 1;
}

void bxCQndDoc::LoadCurrentTextFormat(qxObject* object) {
  // Read into a local record, so a null object or a failed read leaves the current format as it
  // was.
  qxTextFormat format{};
  format.all = 1;
  if (object != nullptr && qxGetTextFormat(object, &format) == qxOK) m_currentTextFormat = format;
}

void bxCQndDoc::MergeCurrentTextFormat(const qxTextFormat& format) { MergeTextFormat(m_currentTextFormat, format); }

LONG bxCQndDoc::LoadTextStyle(LONG number) {
  if (number == -1) {
    // Only the states change; the values behind them remain in the record.
    for (WORD& state : m_currentTextFormat.states) state = qxStateNotApplicable;
    return 3;
  }
  // Only the format: the style's name is not needed here.
  qxTextStyleAttrs style{};
  style.formatState = qxStateValid;
  style.number = number;
  // If the style cannot be read the current format stays, and the answer is 0 all the same, so the
  // caller cannot tell the two cases apart.
  if (m_pPresentation != nullptr && qxGetTextStyle(m_pPresentation, &style) == qxOK) m_currentTextFormat = style.format;
  return 0;
}
