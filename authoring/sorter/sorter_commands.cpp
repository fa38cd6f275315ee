// The sorter's commands: clipboard, delete, duplicate, the dialogs it
// opens, the context menus and their drop choices, unlinking the master,
// the information rows and the in-place editing of names and durations.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/exception.h>
#include <platform/clipboard.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>
#include <qndul50/bitmapmenu.h>
#include <qndul50/prompts.h>
#include <qndul50/toolbar.h>

#include <algorithm>
#include <vector>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "notify/notification.h"
#include "objects/object_creation.h"
#include "shell/main_wnd.h"
#include "slidedlg/slide_dialogs.h"
#include "sorter/duration_text.h"
#include "sorter/move_order.h"
#include "sorter/sorter_bar.h"
#include "sorter/sorter_view.h"

namespace {

constexpr LONG kClipboardKind = 4;
constexpr LONG kUndoClear = 1;
constexpr LONG kUndoPageOrder = 6;
constexpr LONG kUndoBackground = 15;
constexpr LONG kUndoTransition = 16;
constexpr UINT kDeleteQuestion = 47007;
constexpr UINT kUnlinkQuestion = 51006;
constexpr UINT kAppTitle = 57344;
constexpr int kClickPopup = 5;
constexpr int kDragPopup = 6;
constexpr int kEditLimit = 30;

}  // namespace

// At least one page must stay: with 3 cells, 1 or 2 selected may go, but all 3 or none may not.
BOOL bxCSorterView::CanDelete() const {
  const int selected = CountSelected();
  return selected > 0 && selected < GetCellCount();
}

// Reads m_hit, which ShowContextMenu stores for a drop, so the handler asks again before it uses
// the cell.
BOOL bxCSorterView::DropCommandApplies() const {
  return CountSelected() == 1 && (m_hit.flags & qndHitOnCell) != 0 && GetCell(m_hit.index) != nullptr;
}

// Clipboard -----------------------------------------------------------------------

void bxCSorterView::OnEditCopy() {
  if (CountSelected() == 0) return;
  qxSaveRequest request{};
  request.targetKind = kClipboardKind;
  request.clipboardFormat = GetSlideClipboardFormat();
  request.operation = m_bShowMasters ? qx_operation::kMaster : qx_operation::kSlides;
  request.object = GetPageSelection();
  request.container = Presentation();
  request.selector = qx_selector::kTarget;
  qxSavePresentation(&request, nullptr);
}

void bxCSorterView::OnUpdateEditCopy(CCmdUI* ui) { ui->Enable(CountSelected() > 0); }

void bxCSorterView::OnEditCut() {
  // Tested before copying, so that a refused cut leaves the clipboard alone. Once past this, the
  // copy is made even when the delete question is then answered No.
  if (!CanDelete()) return;
  OnEditCopy();
  DeleteSelectedPages();
}

void bxCSorterView::OnEditPaste() {
  const UINT format = GetSlideClipboardFormat();
  if (format == 0 || !IsClipboardFormatAvailable(format)) return;
  qxLoadRequest request{};
  request.sourceKind = kClipboardKind;
  request.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(format));
  request.operation = m_bShowMasters ? qx_operation::kMaster : qx_operation::kSlides;
  request.target = Presentation();
  request.selector = qx_selector::kTarget;
  // The pages are in the presentation now; the list naming them is ours.
  if (qxLoadPresentation(&request) == qxOK && request.result != nullptr) qxDisposeObject(request.result);
}

void bxCSorterView::OnUpdateEditPaste(CCmdUI* ui) {
  const UINT format = GetSlideClipboardFormat();
  ui->Enable(format != 0 && IsClipboardFormatAvailable(format));
}

// Delete ------------------------------------------------------------------------------

void bxCSorterView::OnUpdateEditClear(CCmdUI* ui) { ui->Enable(CanDelete()); }

void bxCSorterView::OnEditClear() {
  if (CanDelete()) DeleteSelectedPages();
}

// Asks first, then gathers the pages by pointer before DeselectAll, because the loop reads the
// selection flags.
void bxCSorterView::DeleteSelectedPages() {
  qxObject* presentation = Presentation();
  if (presentation == nullptr) return;
  if (bxCConfirmDlg::bxShowConfirmation(this, "SorterSlideDelete", qndLoadString(kDeleteQuestion), qndLoadString(kAppTitle),
                                        MB_YESNO, IDYES) != IDYES)
    return;
  try {
    std::vector<qxObject*> pages;
    for (int i = 0; i < GetCellCount(); ++i) {
      if (GetCell(i)->m_bSelected != 0) pages.push_back(GetCell(i)->m_pPage);
    }
    DeselectAll();
    // Last page first, so the pages still to be deleted keep their positions: of 1, 3 and 5, page
    // 5 goes first.
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) qxDeleteObject(presentation, *page);
    // The cells of deleted pages still point at them, so the rebuild comes before layout,
    // scrolling or selecting.
    RebuildCells();
    LayoutCells();
    ScrollToCell(m_nCurrent);
    SelectCell(m_nCurrent, TRUE, FALSE);
  } catch (CException* e) {
    e->Delete();
  }
}

// Duplicate, copy and move ----------------------------------------------------------

void bxCSorterView::OnDuplicate() {
  if (CountSelected() == 0) return;
  m_bIgnoreNotices = TRUE;
  CopySelectedPages(TRUE, TRUE);
  m_bIgnoreNotices = FALSE;
  RebuildCells();
  LayoutCells();
}

// Copies the selected pages in cell order. With A and C selected in A B C and B current,
// afterCurrent gives A B A' C' C; without it each copy follows its own page, A A' B C C'. A
// failure ends the loop, but copies already inserted stay and can still be selected.
void bxCSorterView::CopySelectedPages(BOOL afterCurrent, BOOL selectCopies) {
  qxObject* presentation = Presentation();
  bxCSorterCell* currentCell = GetCell(m_nCurrent);
  if (presentation == nullptr || currentCell == nullptr) return;
  m_lock.Lock();
  std::vector<qxObject*> copies;
  qxObject* reference = currentCell->m_pPage;
  try {
    for (int i = 0; i < GetCellCount(); ++i) {
      bxCSorterCell* cell = GetCell(i);
      if (cell->m_bSelected == 0) continue;
      qxObject* copy = nullptr;
      if (qxCopyObject(cell->m_pPage, &copy) != qxOK || copy == nullptr) break;
      if (!afterCurrent) reference = cell->m_pPage;
      if (InsertObjectAt(presentation, copy, qxPlaceAtAnchor, reference) != qxOK) {
        // Not yet part of the presentation, so this copy is still ours to free.
        qxDisposeObject(copy);
        break;
      }
      copies.push_back(copy);
      // After the current page the copies follow one another.
      if (afterCurrent) reference = copy;
    }
  } catch (CException* e) {
    e->Delete();
  }
  if (selectCopies) {
    // A new copy has no cell until the rebuild, so the lookups below depend on it.
    RebuildCells();
    qndSorterSelection model = SelectionModel();
    std::fill(model.selected.begin(), model.selected.end(), false);
    for (qxObject* copy : copies) {
      const int index = FindObArrayItemByObject(m_cells, copy);
      if (index >= 0) model.selected[index] = true;
    }
    ApplySelection(model);
    if (!copies.empty()) {
      const int first = FindObArrayItemByObject(m_cells, copies.front());
      SetCurrentCell(first, TRUE);
      ScrollToCell(first);
    }
    NotifySorterBar();
  }
  m_lock.Unlock();
}

// Applies the plan twice, to the cells on screen and to the presentation, so that both keep the
// same order. The lock is held until scrolling is done and released before the notice goes out.
void bxCSorterView::MoveSelectedTo(const qndSorterHit& drop) {
  qxObject* presentation = Presentation();
  if (presentation == nullptr || GetCellCount() == 0) return;
  m_lock.Lock();
  std::vector<bool> selected;
  for (int i = 0; i < GetCellCount(); ++i) selected.push_back(GetCell(i)->m_bSelected != 0);
  const qndSorterMove plan = PlanSorterMove(selected, drop.index, (drop.flags & qndHitBefore) != 0);
  if (!plan.moved.empty()) {
    CObArray before;
    // plan.order holds old positions, and SetAt overwrites them as it goes, so it reads from a
    // copy: an order of 1, 2, 0 puts old cell 1 first.
    before.Copy(m_cells);
    for (int i = 0; i < static_cast<int>(plan.order.size()); ++i) m_cells.SetAt(i, before.GetAt(plan.order[i]));
    if (plan.changes) {
      qxRecordUndo(presentation, nullptr, kUndoPageOrder, &m_bShowMasters);
      qxObject* previous = nullptr;
      // The first moved page goes to plan.anchor and each later one to the page moved before it,
      // which keeps their order: moving A and B with anchor C turns A B C D into C A B D. With no
      // anchor the first goes to the front.
      for (const int index : plan.moved) {
        qxObject* page = static_cast<bxCSorterCell*>(before.GetAt(index))->m_pPage;
        qxObject* anchor = previous != nullptr    ? previous
                           : plan.anchor >= 0     ? static_cast<bxCSorterCell*>(before.GetAt(plan.anchor))->m_pPage
                                                  : nullptr;
        const qxPlacement placement{anchor != nullptr ? qxPlaceAtAnchor : qxPlaceFirst, anchor, 0, 0, nullptr};
        if (qxMoveObject(page, &placement) != qxOK) break;
        previous = page;
      }
    }
    // The old number may now name another cell, so it is dropped before the new one is set.
    m_nCurrent = -1;
    SetCurrentCell(plan.insertAt, TRUE);
    ScrollToCell(plan.insertAt);
  }
  m_lock.Unlock();
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(this, bxNotifyActiveView, 0, 0);
  Invalidate(FALSE);
}

void bxCSorterView::OnMoveHere() {
  if (CountSelected() > 0) MoveSelectedTo(m_hit);
}

// Copies beside the originals, then moves the copies, which CopySelectedPages has left selected in
// place of the originals, to the drop point.
void bxCSorterView::OnCopyHere() {
  bxCSorterCell* dropCell = GetCell(m_hit.index);
  if (CountSelected() == 0 || dropCell == nullptr) return;
  // The page is kept rather than its index, since copies shift it: with A selected in A B C, the
  // drop cell C goes from index 2 to 3.
  qxObject* dropPage = dropCell->m_pPage;
  m_bIgnoreNotices = TRUE;
  CopySelectedPages(FALSE, TRUE);
  m_bIgnoreNotices = FALSE;
  RebuildCells();
  qndSorterHit drop = m_hit;
  drop.index = FindObArrayItemByObject(m_cells, dropPage);
  MoveSelectedTo(drop);
  LayoutCells();
}

void bxCSorterView::OnUpdateAnySelected(CCmdUI* ui) { ui->Enable(CountSelected() > 0); }

void bxCSorterView::OnUpdateNever(CCmdUI* ui) { ui->Enable(FALSE); }

// Drop menu page commands ----------------------------------------------------------

void bxCSorterView::OnUpdateDropPageCommand(CCmdUI* ui) { ui->Enable(DropCommandApplies()); }

// Acts between the current page and the page under the drop. 42112 changes the current page; the
// other commands change the drop page, with values taken from the current one.
void bxCSorterView::OnDropPageCommand(UINT id) {
  qxObject* presentation = Presentation();
  qxObject* current = GetCurrentPage();
  if (!DropCommandApplies() || presentation == nullptr || current == nullptr) return;
  qxObject* dropPage = GetCell(m_hit.index)->m_pPage;
  try {
    switch (id) {
      case 42112: {
        qxPageProps props{};
        props.nextSlideState = qxStateValid;
        // The property holds a page pointer as a number here; nextSlideState marks it as the one
        // to set.
        props.nextSlide = reinterpret_cast<LONG_PTR>(dropPage);
        qxSetObjectProperties(current, &props);
        break;
      }
      case 42113: {
        qxObject* master = nullptr;
        if (qxGetLinkedObject(current, kSorterMasterRelation, &master) == qxOK && master != nullptr)
          qxSetLinkedObject(dropPage, master, m_pViewPort);
        break;
      }
      case 42114: {
        qxStyleAttrs style{};
        style.all = 1;
        style.announce = m_pViewPort;
        if (qxGetObjectStyle(current, &style) != qxOK) break;
        // Recorded only after the read succeeded and just before the change, so a failed read
        // leaves no undo step.
        qxRecordUndo(presentation, dropPage, kUndoBackground, nullptr);
        qxSetObjectStyle(dropPage, &style);
        break;
      }
      case 42115: {
        qxTransitionAttrs transition{};
        transition.all = 1;
        if (qxGetTransition(current, &transition) != qxOK) break;
        qxRecordUndo(presentation, dropPage, kUndoTransition, nullptr);
        qxSetTransition(dropPage, &transition);
        break;
      }
      default: break;
    }
  } catch (CException* e) {
    e->Delete();
  }
}

// Dialogs, Select All, information rows, master -------------------------------------

void bxCSorterView::OnSelectAll() {
  DeselectAll();
  SelectRange(0, GetCellCount() - 1, TRUE, TRUE);
  NotifySorterBar();
}

void bxCSorterView::OnSoundAcrossSlides() {
  RunSoundAcrossSlidesDialog(this, Presentation(), m_pViewPort, m_bShowMasters);
}

void bxCSorterView::OnShowInformation() {
  m_bShowInfo = !m_bShowInfo;
  if (bxCMainWnd* main = qndGetMainWnd()) main->RepaintBarButtons(QND_BAR_SORTER);
  // The template was drawn for the other layout, and the picture sizes and thumbnails are
  // invalidated too, all before LayoutCells runs.
  DropTemplate();
  m_nThumbWidth = m_nThumbHeight = -1;
  MarkAllStale(qndStaleThumbnail);
  LayoutCells();
}

void bxCSorterView::OnUpdateShowInformation(CCmdUI* ui) {
  ui->Enable(TRUE);
  ui->SetRadio(m_bShowInfo);
}

void bxCSorterView::OnUpdateSlidePlayNext(CCmdUI* ui) { ui->Enable(CountSelected() > 0 && !m_bShowMasters); }

void bxCSorterView::OnSlidePlayNext() {
  if (CountSelected() == 0 || m_bShowMasters) return;
  RunSlidePlayNextDialog(this, Presentation(), nullptr, GetPageSelection(), FALSE);
}

void bxCSorterView::OnUpdateUnlinkMaster(CCmdUI* ui) {
  BOOL any = FALSE;
  // Stops at the first selected page that has a master; in the masters view the loop never starts
  // and the command stays disabled.
  for (int i = 0; !m_bShowMasters && !any && i < GetCellCount(); ++i) {
    qxObject* master = nullptr;
    any = GetCell(i)->m_bSelected != 0 && qxGetLinkedObject(GetCell(i)->m_pPage, kSorterMasterRelation, &master) == qxOK &&
          master != nullptr;
  }
  ui->Enable(any);
}

void bxCSorterView::OnUnlinkMaster() {
  qxObject* presentation = Presentation();
  if (m_bShowMasters || presentation == nullptr || GetPageSelection() == nullptr) return;
  // Asked before anything is recorded, so No leaves undo and pages untouched.
  if (AfxMessageBox(kUnlinkQuestion, MB_YESNO | MB_ICONHAND) != IDYES) return;
  qxRecordUndo(presentation, nullptr, kUndoClear, nullptr);
  qxReapplyMaster(GetPageSelection());
  RequestUpdate(qndSorterToolbar);
}

// Context menus ------------------------------------------------------------------------

void bxCSorterView::ShowContextMenu(POINT screenPoint, int mouseMode, const qndSorterHit& hit) {
  if (mouseMode != 4) return;
  bxCBitmapMenu menu;
  const int popup = m_bMoved ? kDragPopup : kClickPopup;
  if (!menu.LoadSubMenu(IDR_DROP_MENU, popup)) return;
  // The menu's command handlers read m_hit, so a drop stores its target before the menu opens; a
  // click keeps the earlier hit.
  if (popup == kDragPopup) m_hit = hit;
  CWnd* owner = AfxGetMainWnd();
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, owner != nullptr ? owner : this);
}

void bxCSorterView::OnContextMenu(CWnd*, CPoint point) {
  CPoint client = point;
  ScreenToClient(&client);
  // Tested on a copy, so m_hit changes only if ShowContextMenu takes the hit for a drop.
  qndSorterHit hit = m_hit;
  HitTest(client, hit);
  ShowContextMenu(point, m_nMouseMode, hit);
}

// In-place editing -----------------------------------------------------------------------

CEdit* bxCSorterView::GetEditBox() { return m_bEditing && m_pEdit && m_pEdit->m_hWnd != 0 ? m_pEdit.get() : nullptr; }

// Runs from the message EndEdit posts. If a new edit has opened meanwhile, m_bEditing is set and
// its box is spared.
LRESULT bxCSorterView::OnDestroyEdit(WPARAM, LPARAM) {
  if (!m_bEditing && m_pEdit && m_pEdit->m_hWnd != 0) m_pEdit->DestroyWindow();
  return 0;
}

// m_nEditCell must be set by the caller, since EndEdit writes the text to that cell. A failed
// Create leaves the editing state as it was.
void bxCSorterView::OpenEdit(const RECT& rect, const CString& text, int kind) {
  if (m_bEditing) return;
  const RECT box{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
  // An ended edit's hidden box may still await its posted message, so it is destroyed here.
  if (m_pEdit && m_pEdit->m_hWnd != 0) m_pEdit->DestroyWindow();
  m_pEdit = std::make_unique<bxCInPlaceEdit>();
  const DWORD style = WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL | (kind == qndEditDuration ? ES_RIGHT : 0);
  if (!m_pEdit->Create(style, box, this, kSorterEditId)) {
    m_pEdit.reset();
    return;
  }
  m_pEdit->SetFont(static_cast<HFONT>(m_font.GetSafeHandle()));
  m_pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
  m_pEdit->LimitText(kEditLimit);
  m_pEdit->SetWindowText(text);
  m_pEdit->SetFocus();
  m_pEdit->SetSel(0, -1);
  // While captured, clicks on other windows of this thread reach the box too; EndEdit releases it.
  m_pEdit->SetCapture();
  g_qndPreTranslate = FALSE;
  // Set last, so a focus change during setup makes EndEdit return at once.
  m_bEditing = TRUE;
  m_nEditKind = kind;
}

void bxCSorterView::OnEditKillFocus() { EndEdit(); }

void bxCSorterView::EndEdit() {
  if (!m_bEditing) return;
  // Cleared first: hiding the box can take its focus, which calls EndEdit again, and that call
  // must return.
  m_bEditing = FALSE;
  bxCSorterCell* cell = GetCell(m_nEditCell);
  // The text counts only when the box reports 0; otherwise the cell and page keep their values.
  if (m_pEdit && m_pEdit->m_hWnd != 0 && m_pEdit->GetResult() == 0 && cell != nullptr) {
    CString text;
    m_pEdit->GetWindowText(text);
    DWORD milliseconds = 0;
    if (text.IsEmpty()) {
      MessageBeep(static_cast<UINT>(-1));
    } else if (m_nEditKind == qndEditName) {
      cell->m_name = text;
      qxNameAttrs name{};
      name.nameState = qxStateValid;
      name.name = text;
      qxSetObjectName(cell->m_pPage, &name);
    } else if (ParseSorterDuration(static_cast<LPCSTR>(text), milliseconds)) {
      cell->m_dwDuration = milliseconds;
      qxTimingAttrs timing{};
      timing.durationState = qxStateValid;
      timing.duration = static_cast<LONG>(milliseconds);
      qxSetObjectTiming(cell->m_pPage, &timing);
    } else {
      // Neither a word nor a negative number makes a duration.
      MessageBeep(static_cast<UINT>(-1));
    }
    // Also after refused text, so the kept value is painted again.
    RedrawCell(m_nEditCell, qndCellInformation);
  }
  if (m_pEdit && m_pEdit->m_hWnd != 0) {
    if (GetCapture() == m_pEdit.get()) ReleaseCapture();
    // The box may be inside its own message handling: it goes once that is done.
    m_pEdit->ShowWindow(SW_HIDE);
    PostMessage(kDestroyEditMessage, 0, 0);
  }
  g_qndPreTranslate = TRUE;
}

// The sorter bar's lists ------------------------------------------------------------------

namespace {

bxCSorterBar* SorterBar() { return FindSorterBar(); }

}  // namespace

// Serves both the transition and the direction list. The undo step is recorded for the same page
// list that is then changed, and nothing is recorded when the bar has no choice to give.
void bxCSorterView::ApplyChosenTransition() {
  bxCSorterBar* bar = SorterBar();
  qxObject* presentation = Presentation();
  qxTransitionAttrs transition{};
  if (bar == nullptr || presentation == nullptr || !bar->GetChosenTransition(transition)) return;
  qxObject* pages = GetPageSelection();
  if (pages == nullptr) return;
  qxRecordUndo(presentation, pages, kUndoTransition, nullptr);
  qxSetTransition(pages, &transition);
}

void bxCSorterView::OnTransitionChosen() { ApplyChosenTransition(); }

void bxCSorterView::OnDirectionChosen(UINT) { ApplyChosenTransition(); }

void bxCSorterView::OnNextSlideChosen() { ApplyChosenNextSlide(); }

void bxCSorterView::ApplyChosenNextSlide() {
  bxCSorterBar* bar = SorterBar();
  qxObject* pages = GetPageSelection();
  qxObject* current = GetCurrentPage();
  if (bar == nullptr || pages == nullptr || current == nullptr) return;
  // The marker entry sets nothing by itself: it opens the dialog for the single current page, and
  // with several pages or masters it does nothing.
  if (bar->IsMarkerChosen()) {
    if (CountSelected() == 1 && !m_bShowMasters) RunSlidePlayNextDialog(this, Presentation(), current, nullptr, FALSE);
    return;
  }
  qxPageProps props{};
  props.nextSlideState = qxStateValid;
  props.nextSlide = reinterpret_cast<LONG_PTR>(bar->GetChosenNextSlide());
  qxSetObjectProperties(pages, &props);
}
