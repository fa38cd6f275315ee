// The document's slide, show and edit commands: undo and redo with their
// menu texts, Hide During Slideshow, New Slide, Slide Properties, Switch Master, Play and
// the named object sets of pages.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/document.h>
#include <qnden50/editing.h>
#include <qnden50/links.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <cstring>

#include "doc_views.h"
#include "notify/notification.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "resources/quendar_ids.h"

namespace {

// Carries out the slide, show and edit commands on the active view. A command reads a snapshot of
// that view, checks the objects it needs, changes them through the engine and then has the views
// or the notifier refresh. Undo and redo share one function, since the engine's state says which
// of the two comes next. The set name functions work on the presentation's own table, where an
// item refers to its set by entry number, so entries must keep their places.
constexpr int kSetNameCount = 64;
// Bytes per entry, closing zero included, so a name holds up to 30 characters. Entry 2 starts at
// byte 62.
constexpr int kSetNameLength = 31;
// The entries a new set may take: the last one stays free.
constexpr int kSetNameFreeSearch = 63;

// Page kinds of the views.
constexpr int kPageSlides = 0;
constexpr int kPagePrintMasters = 1;
constexpr int kPageMasters = 2;

// Placements of the insert request.
constexpr LONG kPlaceAtEnd = 2;
constexpr LONG kPlaceBehind = 3;
constexpr LONG kPlaceInFront = 4;

constexpr LONG kGoToSlide = 6;

// The preference "NarrationFormat".
constexpr int kNarrationFormatPreference = 11;

// The page's hidden-in-show entry: its state and value.
struct HiddenEntry {
  BOOL read = FALSE;
  WORD state = qxStateNotApplicable;
  LONG value = 0;
};

// Setting the state to valid asks for the field, and the read puts there what it found. With
// several pages the low byte tells a common value from a mixed one. Null pages give an entry with
// `read` FALSE.
HiddenEntry ReadHidden(qxObject* pages) {
  HiddenEntry entry;
  if (pages == nullptr) return entry;
  qxPageProps props{};
  props.hiddenState = qxStateValid;
  entry.read = qxGetObjectProperties(pages, &props) == qxOK;
  if (entry.read) {
    entry.state = props.hiddenState & 0xFF;
    entry.value = props.hidden;
  }
  return entry;
}

// The current page plays in a show: a slide that is not hidden.
BOOL IsPlayableSlide(qxObject* page) {
  if (page == nullptr || TypeCodeOf(page) != qxTypeSlide) return FALSE;
  const HiddenEntry hidden = ReadHidden(page);
  return !hidden.read || hidden.value == 0;
}

void QueueSetNamesChanged() {
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Notify(nullptr, bxNotifySetNames, 0, 0);
}

// The set an item belongs to, -1 when it cannot be read.
LONG ItemSet(qxObject* item) {
  qxStyleAttrs style{};
  style.layerState = qxStateValid;
  // -1 never equals the number of a removable set, so RemoveSetName passes over items it cannot
  // read.
  if (qxGetObjectStyle(item, &style) != qxOK || (style.layerState & 0xFF) != qxStateValid) return -1;
  return style.layer;
}

}  // namespace

// The kind picks the format string by its offset from the first one, so the strings must be
// numbered in the order of the kinds. The word for undo or redo is then filled in.
CString bxCQndDoc::UndoMenuText(LONG kind, BOOL undone) {
  CString format = qndLoadString(IDS_UNDO_KIND_FIRST + static_cast<UINT>(kind));
  CString text;
  text.Format(format, static_cast<LPCSTR>(undone ? m_strRedoWord : m_strUndoWord));
  return text;
}

BOOL bxCQndDoc::ReadUndoState(LONG* kind, LONG* undone) {
  *kind = 0;
  *undone = 0;
  return m_pPresentation != nullptr && qxGetUndoState(m_pPresentation, kind, undone) == qxOK;
}

// One step serves both directions: qxUndo takes back the last change, or repeats it when it is
// already undone. The kind is read first because the refreshes afterwards depend on what was
// changed. Kinds 0 and 1 stand for nothing to undo.
void bxCQndDoc::UndoRedo() {
  LONG kind = 0, undone = 0;
  if (!ReadUndoState(&kind, &undone) || kind == 0 || kind == 1) return;
  qxUndo(m_pPresentation);
  qndDocViews& views = qndGetDocViews();
  const qndCommandView active = views.ActiveChild();
  if (active.slideEditor) views.RefreshSelectionTools(active);
  switch (kind) {
    case 7: case 8: case 9: case 24: case 31:
      views.RefreshTunepad();
      break;
    default:
      break;
  }
  if ((kind >= 38 && kind <= 44) || (kind >= 61 && kind <= 63)) {
    if (bxCNotifier* notifier = qndGetNotifier()) notifier->Notify(nullptr, bxNotifyTextChanged, 0, bxNotifyAtOnce);
  }
  views.RestoreNotesFocus();
}

void bxCQndDoc::OnEditUndo() { UndoRedo(); }

void bxCQndDoc::OnUpdateEditUndo(CCmdUI* ui) {
  LONG kind = 0, undone = 0;
  const BOOL read = ReadUndoState(&kind, &undone);
  ui->Enable(read && kind != 0 && kind != 1);
  if (read) qndSetCommandText(ui, UndoMenuText(kind, undone));
}

void bxCQndDoc::OnUpdateUndoAction(CCmdUI* ui) {
  LONG kind = 0, undone = 0;
  ui->Enable(ReadUndoState(&kind, &undone) && kind != 0 && kind != 1 && undone == 0);
}

void bxCQndDoc::OnUpdateRedoAction(CCmdUI* ui) {
  LONG kind = 0, undone = 0;
  ui->Enable(ReadUndoState(&kind, &undone) && kind != 0 && kind != 1 && undone != 0);
}

void bxCQndDoc::OnHideDuringShow() {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  qxObject* pages = active.pageSelection;
  if (pages == nullptr || m_pPresentation == nullptr) return;
  const HiddenEntry current = ReadHidden(pages);
  // Hidden pages are shown and shown ones hidden. A mixed or unreadable selection is hidden as a
  // whole, so using the command again shows all of it.
  const LONG hide = (!current.read || current.state != qxStateValid) ? 1 : (current.value != 0 ? 0 : 1);
  qxRecordUndo(m_pPresentation, pages, hide != 0 ? 18 : 19, nullptr);
  qxPageProps props{};
  props.hiddenState = qxStateValid;
  props.hidden = hide;
  qxSetObjectProperties(pages, &props);
  qndGetDocViews().InvalidateSlideBar();
}

void bxCQndDoc::OnUpdateHideDuringShow(CCmdUI* ui) {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  ui->Enable(active.pageSelection != nullptr);
  const HiddenEntry current = ReadHidden(active.pageSelection);
  // 2 is the undecided check mark, used for a mixed selection and also when nothing could be read,
  // as with no selection.
  if (!current.read) ui->SetCheck(2);
  else if (current.state == qxStateMixed) ui->SetCheck(2);
  else ui->SetCheck(current.value != 0 ? 1 : 0);
}

void bxCQndDoc::OnNewSlide() {
  if (m_pPresentation == nullptr) return;
  qndDocViews& views = qndGetDocViews();
  const qndCommandView active = views.ActiveChild();
  qxObject* selection = active.itemSelection;
  qndNewSlideChoice choice;
  if (views.RunCreateNewSlide(m_pPresentation, active.pageKind, selection, choice) != IDOK) return;
  CreateNewPage(active, choice);
}

// Makes the page, fills it in from the choice, selects it and records the undo step last, since
// that step refers to the new page and needs it to exist. Null means that no page was made; then
// nothing is linked, selected or recorded.
qxObject* bxCQndDoc::CreateNewPage(const qndCommandView& active, const qndNewSlideChoice& choice) {
  qxObject* current = active.currentPage;
  qxObject* page = nullptr;
  // On the master layer a chosen master is copied and the copy placed in front of the current
  // page. Other cases go through AddNewPage: behind the current page, or at the end when there is
  // none.
  if (active.pageKind == kPageMasters && choice.master != nullptr) {
    if (qxDuplicateObject(m_pPresentation, choice.master, &page, nullptr) != qxOK) page = nullptr;
    if (page != nullptr && current != nullptr) MoveObjectPlacement(page, kPlaceInFront, current);
  } else {
    const LONG walk = active.view != nullptr ? active.walkKind : kPageKindSlide;
    if (AddNewPage(m_pPresentation, walk, current != nullptr ? kPlaceBehind : kPlaceAtEnd, current, &page,
                   choice.name) != qxOK)
      page = nullptr;
  }
  if (page == nullptr) return nullptr;
  if (active.pageKind == kPageSlides) {
    if (choice.master != nullptr) {
      qxSetLinkedObject(page, choice.master, active.port);
      qxTimingAttrs timing{};
      // The new slide takes its duration from the master. The state is set before the read to ask
      // for the value and again after it, because the read may put another state there.
      timing.durationState = qxStateValid;
      if (qxGetObjectTiming(choice.master, &timing) == qxOK) {
        timing.durationState = qxStateValid;
        qxSetObjectTiming(page, &timing);
      }
    }
    // The item selected when the command began becomes a link to the new page; `valueA` carries
    // the page pointer itself.
    if (choice.link && active.itemSelection != nullptr) {
      qxActionProps action{};
      action.flowState = action.valueAState = qxStateValid;
      action.flow = kGoToSlide;
      action.valueA = reinterpret_cast<LONG_PTR>(page);
      qxSetInteraction(active.itemSelection, &action);
    }
  } else if (active.pageKind == kPagePrintMasters && choice.printMasterStyle != 100) {
    qxPageProps props{};
    props.printLayoutState = qxStateValid;
    props.printLayout = choice.printMasterStyle;
    qxSetObjectProperties(page, &props);
  }
  if (active.port != nullptr) qxSelect(active.port, m_pPresentation, page, 0);
  qxRecordUndo(m_pPresentation, page, 20, nullptr);
  return page;
}

void bxCQndDoc::OnSlideProperties() {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  if (active.pageSelection == nullptr || m_pPresentation == nullptr) return;
  if (qndGetDocViews().RunSlideProperties(m_pPresentation, active.pageSelection) == IDOK) {
    if (bxCNotifier* notifier = qndGetNotifier()) {
      notifier->Notify(active.view, bxNotifyActiveView, 0, bxNotifyAtOnce);
    }
  }
}

void bxCQndDoc::OnSlideTransition() {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  if (active.pageSelection == nullptr || m_pPresentation == nullptr) return;
  qndGetDocViews().RunSlideTransition(m_pPresentation, active.pageSelection, active.port);
}

// Internet components take no transition: the command is off while they
// are all the view selects.
void bxCQndDoc::OnUpdateSlideTransition(CCmdUI* ui) {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  // Ends true only if the walk finds components and nothing else. The first other item stops it: a
  // component followed by a text gives true, then false. An empty list leaves it false, so the
  // command stays on.
  bool onlyComponents = false;
  if (active.itemSelection != nullptr) {
    qxIterator walk{};
    walk.kind = qxWalkList;
    qxObject* item = nullptr;
    for (LONG status = qxGetFirst(active.itemSelection, &walk, &item); status == qxOK && item != nullptr;
         status = qxGetNext(&walk, &item)) {
      onlyComponents = TypeCodeOf(item) == qxItemType(qxKindInternetComponent);
      if (!onlyComponents) break;
    }
  }
  ui->Enable(!onlyComponents);
}

void bxCQndDoc::OnSlideSetup() {
  if (m_pPresentation != nullptr) qndGetDocViews().RunSlideSetup(m_pPresentation, qndGetNotifier());
}

// The slides of the page selection take the master chosen; nothing chosen
// leaves each with its own.
void bxCQndDoc::OnSwitchMaster() {
  bxCQndApp* app = qndGetApp();
  qndDocViews& views = qndGetDocViews();
  const qndCommandView active = views.ActiveChild();
  if (app == nullptr || m_pPresentation == nullptr || active.pageSelection == nullptr) return;
  qxObject* master = nullptr;
  if (qxGetLinkedObject(active.pageSelection, qxTypeMaster, &master) != qxOK) master = nullptr;
  if (app->m_neighbours.textFormatting->RunSwitchMasterDialog(app->m_pMainWnd, m_pPresentation, &master) != IDOK ||
      master == nullptr)
    return;
  qxSetLinkedObject(active.pageSelection, master, active.port);
  views.RefreshTunepad();
}

void bxCQndDoc::OnUpdateSwitchMaster(CCmdUI* ui) {
  const qndCommandView active = qndGetDocViews().ActiveChild();
  ui->Enable(m_pPresentation != nullptr && active.view != nullptr && active.pageKind == kPageSlides &&
             active.currentPage != nullptr && HasAtLeastObjects(m_pPresentation, qxWalkMasters, 1));
}

// The Chart menu's Datasheets: the undo history goes first, since the
// dialog may delete what it refers to.
void bxCQndDoc::OnDatasheets() {
  bxCQndApp* app = qndGetApp();
  if (m_pPresentation == nullptr || app == nullptr || app->m_neighbours.chartEditing == nullptr) return;
  qxRecordUndo(m_pPresentation, nullptr, 1, nullptr);
  app->m_neighbours.chartEditing->RunDatasheetsDialog(nullptr, m_pPresentation);
}

// Puts a name in the first free entry and returns what qxAddSetName gives. -2 means the name was
// met before that entry, ignoring case; -1 means there is no table or entries 0 to 62 are taken. A
// null name is made from the entry number, such as 3 when entry 3 is free.
LONG bxCQndDoc::AddSetName(qxObject* presentation, LPCSTR name) {
  LPSTR table = qxGetSetNames(presentation);
  if (table == nullptr) return -1;
  for (int i = 0; i < kSetNameFreeSearch; ++i) {
    LPCSTR entry = table + i * kSetNameLength;
    if (*entry == '\0') {
      // Declared outside the inner block because `name` may point into it until qxAddSetName
      // returns.
      CString made;
      if (name == nullptr) {
        made.Format(qndLoadString(IDS_SET_NAME_FORMAT), i);
        name = made;
      }
      const LONG index = qxAddSetName(presentation, name);
      QueueSetNamesChanged();
      return index;
    }
    if (name != nullptr && lstrcmpiA(entry, name) == 0) return -2;
  }
  return -1;
}

BOOL bxCQndDoc::RemoveSetName(qxObject* presentation, LPCSTR name) {
  LPSTR table = qxGetSetNames(presentation);
  if (table == nullptr || name == nullptr) return FALSE;
  int found = -1;
  for (int i = 0; i < kSetNameCount && found < 0; ++i)
    if (lstrcmpiA(table + i * kSetNameLength, name) == 0) found = i;
  // Entry 0, "[Default]", holds every item of no set: it is never removed.
  if (found <= 0) return FALSE;
  // Zeroing the entry frees it without moving the others, whose numbers their items still hold.
  // For entry 2 this clears bytes 62 to 92 of the table.
  std::memset(table + found * kSetNameLength, 0, kSetNameLength);
  // Each walk stops at the first member of the removed set; the walk starts
  // over after each deletion.
  for (BOOL deleted = TRUE; deleted;) {
    // A failed deletion leaves this FALSE and ends the loop, which would otherwise meet the same
    // item again and again.
    deleted = FALSE;
    qxIterator walk{};
    walk.kind = qxWalkAllItems;
    qxObject* item = nullptr;
    for (LONG s = qxGetFirst(presentation, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item)) {
      if (ItemSet(item) != found) continue;
      qxObject* container = nullptr;
      if (qxGetParent(item, &container) == qxOK && qxDeleteObject(container, item) == qxOK) deleted = TRUE;
      break;
    }
  }
  QueueSetNamesChanged();
  return TRUE;
}

// Returns 1 after the rename, 0 when an argument or the table is null or the old name is not
// listed, and -1 when the new name is in the table already. The loop does not stop at the old
// name, so a clash further on is still found.
LONG bxCQndDoc::RenameSetName(qxObject* presentation, LPCSTR oldName, LPCSTR newName) {
  LPSTR table = qxGetSetNames(presentation);
  if (table == nullptr || oldName == nullptr || newName == nullptr) return 0;
  int found = -1;
  for (int i = 0; i < kSetNameCount; ++i) {
    LPCSTR entry = table + i * kSetNameLength;
    if (lstrcmpiA(entry, newName) == 0) return -1;
    if (lstrcmpiA(entry, oldName) == 0) found = i;
  }
  if (found < 0) return 0;
  lstrcpynA(table + found * kSetNameLength, newName, kSetNameLength);
  QueueSetNamesChanged();
  return 1;
}

// Starts from an all-zero record, so a field not set here is 0. `singleSlide` needs a start page:
// without one it stays 0, whatever `singlePage` says. Narration turns on `rehearse` and passes the
// format preference along.
void bxCQndDoc::FillPlayRequest(qxPlayRecord& play, qxObject* startPage, BOOL singlePage, BOOL narration,
                                HWND controller) {
  std::memset(&play, 0, sizeof play);
  bxCQndApp* app = qndGetApp();
  play.mode = 1;
  play.owner = app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->m_hWnd : 0;
  play.adopted = controller;
  play.startPage = startPage;
  play.singleSlide = startPage != nullptr && singlePage ? 1 : 0;
  if (narration) {
    play.rehearse = 1;
    if (app != nullptr) play.hostValue = static_cast<LONG>(app->GetPreference(kNarrationFormatPreference));
  }
}

BOOL bxCQndDoc::PlayShow(qxObject* startPage, BOOL singlePage, BOOL narration) {
  if (m_pPresentation == nullptr) return FALSE;
  qndDocViews& views = qndGetDocViews();
  const qndCommandView active = views.ActiveChild();
  if (active.slideEditor) views.EndTextEditing(active);
  qndShowState& show = qndRunningShow();
  // The shared show state is filled in before qxPlay, so it already describes this show when
  // playing begins. Without a controller the record gets window 0.
  show.controller = views.CreateShowController(m_pPresentation);
  qxPlayRecord play{};
  FillPlayRequest(play, startPage, singlePage, narration,
                  show.controller != nullptr ? show.controller->PanelWindow() : 0);
  show.presentation = m_pPresentation;
  show.steps = 0;
  views.CloseHelp();
  return qxPlay(m_pPresentation, &play) == qxOK;
}

void bxCQndDoc::OnPlay(UINT id) {
  if (id == ID_PLAY_PRESENTATION) {
    PlayShow(nullptr, FALSE, FALSE);
    return;
  }
  qxObject* current = qndGetDocViews().ActiveChild().currentPage;
  if (current == nullptr) return;
  PlayShow(current, id == ID_PLAY_CURRENT_SLIDE, FALSE);
}

// OnUpdatePreviewCurrent calls this too, so a change to the rule also reaches the browser preview
// of the current slide.
void bxCQndDoc::OnUpdatePlayCurrent(CCmdUI* ui) {
  ui->Enable(IsPlayableSlide(qndGetDocViews().ActiveChild().currentPage));
}
