/*
 * Builds the sorter's toolbar and keeps its two lists and direction button in step with the
 * selected pages. A page-selection notice does not refill the controls directly: it asks the
 * active sorter for a toolbar update, and UpdateFromSelection does the filling from the sorter's
 * port. In the other direction, the GetChosen methods and IsMarkerChosen only read the controls,
 * through the item data stored while filling.
 */
#include "sorter/sorter_bar.h"

#include <platform/afx/gdi_objects.h>
#include <platform/user.h>
#include <qnden50/editing.h>

#include <iterator>

#include "app/qndapp.h"
#include "notify/notification.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "sorter/sorter_bar_rules.h"
#include "sorter/sorter_view.h"

IMPLEMENT_DYNCREATE(bxCSorterBar, qndCStandInBar)

namespace {

// Create addresses these entries by position: 2, 4 and 6 are the places of the three controls, 11
// and 12 the last two buttons. Inserting an entry means adjusting those numbers.
constexpr UINT kButtons[] = {40301, ID_SEPARATOR, kTransitionListId, ID_SEPARATOR, kDirectionButtonId,
                             ID_SEPARATOR, kNextSlideListId, ID_SEPARATOR, 42100, 40327, ID_SEPARATOR,
                             42101, 42102};
const qndBarSpec kSpec{kSorterBarId, 45125, 272, kButtons, static_cast<int>(std::size(kButtons)),
                       CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM};
constexpr LONG kMasterTransition = 12;
// The direction the button shows when none applies.
constexpr LONG kRestingDirection = 4;

}  // namespace

bxCSorterBar::bxCSorterBar() : qndCStandInBar(kSpec) {}

void bxUseSorterBar() { bxSetSorterBarClass(RUNTIME_CLASS(bxCSorterBar)); }

bxCSorterBar* FindSorterBar() {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return frame != nullptr ? dynamic_cast<bxCSorterBar*>(frame->GetControlBar(kSorterBarId)) : nullptr;
}

bxCSorterView* FindActiveSorter() {
  auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
  // A tab view only wraps the view being shown, so the search goes one level deeper.
  if (auto* tabs = dynamic_cast<bxCTabView*>(view)) view = tabs->GetCurrentView();
  return dynamic_cast<bxCSorterView*>(view);
}

BOOL bxCSorterBar::PlaceList(CComboBox& list, int index, int width, UINT id) {
  SetButtonInfo(index, id, TBBS_SEPARATOR, width);
  CRect place;
  GetItemRect(index, &place);
  // A drop-down list's height at creation includes its opened part; without the extra 150 there
  // would be hardly any room for the entries.
  place.bottom += 150;
  if (!list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS, place, this, id))
    return FALSE;
  list.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  return TRUE;
}

BOOL bxCSorterBar::Create(CWnd* frame) {
  if (!qndCStandInBar::Create(frame)) return FALSE;
  if (!PlaceList(m_transitions, 2, 175, kTransitionListId)) return FALSE;
  SetButtonInfo(4, kDirectionButtonId, TBBS_SEPARATOR, 50);
  CRect button;
  // Asked for after the width was set, so the rectangle already has the 50 pixels.
  GetItemRect(4, &button);
  if (!m_direction.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, button, this, kDirectionButtonId)) return FALSE;
  m_direction.Fill();
  if (!PlaceList(m_nextSlides, 6, 110, kNextSlideListId)) return FALSE;
  SetButtonStyle(11, (GetButtonStyle(11) | TBBS_GROUP) & ~TBBS_CHECKBOX);
  SetButtonStyle(12, (GetButtonStyle(12) | TBBS_CHECKBOX) & ~TBBS_GROUP);
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Register(this, bxNotifyPageSelection);
  return TRUE;
}

LRESULT bxCSorterBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_BXNOTIFY) {
    if (wParam == 0) {
      bxCSorterView* sorter = FindActiveSorter();
      if (sorter != nullptr && sorter->IsFollowingPageNotices()) sorter->RequestUpdate(qndSorterToolbar);
    }
    return 0;
  }
  // A wParam of 0 means the item to be measured belongs to a menu, not to a control; the direction
  // button answers for it.
  if (message == WM_MEASUREITEM && wParam == 0 && lParam != 0) {
    m_direction.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return 1;
  }
  if (message == WM_DESTROY) {
    // Ends the registration made in Create, so that no notice is sent to a bar whose window is
    // gone.
    if (bxCQndApp* app = qndGetApp()) app->m_notifier.Unregister(this, -1);
  }
  return qndCStandInBar::WindowProc(message, wParam, lParam);
}

void bxCSorterBar::UpdateFromSelection(qxObject* presentation, bxCSorterView* sorter) {
  if (presentation == nullptr || sorter == nullptr || m_hWnd == 0) return;
  bxCIterator walk;
  walk.useSelection = 1;
  walk.viewPort = sorter->GetPort();
  qxObject* list = nullptr;
  // Once this has succeeded, the list is disposed on each way out below.
  if (CreateWalkList(presentation, sorter->GetPageWalkMode(), &walk, &list) != qxOK || list == nullptr) return;
  bxCIterator members;
  qxObject* first = nullptr;
  if (FindFirstMember(list, &members, &first) != qxOK || first == nullptr) {
    qxDisposeObject(list);
    return;
  }
  // Null stands for two or more pages; both fill functions take it in that sense.
  qxObject* single = CountMembers(list) < 2 ? first : nullptr;
  FillNextSlideList(presentation, sorter, single);
  FillTransitionList(single);
  qxTransitionAttrs transition{};
  transition.all = 1;
  const BOOL read = qxGetTransition(list, &transition) == qxOK;
  const BOOL valid = read && StateOf(transition, bxTransition::kKind) == qxStateValid;
  LONG index = valid ? GetTransitionIndex(&transition) : 0;
  qxObject* master = nullptr;
  const BOOL commonMaster = qxGetLinkedObject(list, kSorterMasterRelation, &master) == qxOK && master != nullptr;
  const BOOL mixed = StateOf(transition, bxTransition::kDirection) == qxStateMixed;
  const int choice = SorterTransitionChoice(read != FALSE, valid != FALSE, static_cast<int>(index), mixed != FALSE,
                                            commonMaster != FALSE);
  int entry = -1;
  // Searches by item data, since list positions and transition indexes can differ. A negative
  // choice skips the loop and leaves entry at -1, which clears the selection.
  for (int i = m_transitions.GetCount() - 1; choice >= 0 && i >= 0 && entry < 0; --i) {
    if (static_cast<int>(m_transitions.GetItemData(i)) == choice) entry = i;
  }
  m_transitions.SetCurSel(entry);
  BOOL directions = FALSE;
  // The direction button is live only when a transition other than 0 is shown, the pages'
  // direction is valid and the transition's row supports directions. Otherwise it rests, disabled.
  if (entry >= 0 && choice != 0 && StateOf(transition, bxTransition::kDirection) == qxStateValid) {
    for (const bxTransitionRow& row : SlideTransitionRows()) {
      if (row.index != choice || (row.caps & (bxCapDirection | bxCapNoCenter)) == 0) continue;
      m_direction.EnableChoice(bxDirCenter, (row.caps & bxCapNoCenter) == 0);
      m_direction.SetChoice(GetTransitionDirectionItem(&transition));
      directions = TRUE;
    }
  }
  InvalidateButtons(42101);
  if (!directions) m_direction.SetChoice(kRestingDirection);
  m_direction.EnableWindow(directions);
  qxDisposeObject(list);
}

void bxCSorterBar::FillNextSlideList(qxObject* presentation, bxCSorterView* sorter, qxObject* single) {
  if (m_nextSlides.m_hWnd == 0) return;
  // Drawing is off while the list is refilled; both branches must reach the SetRedraw(TRUE) at the
  // end, or the list would stay frozen.
  m_nextSlides.SetRedraw(FALSE);
  m_nextSlides.ResetContent();
  // The count is only told apart as one or several, so 2 stands for any larger number.
  if (!NextSlideListApplies(single != nullptr ? 1 : 2, sorter->GetShowMasters() != FALSE)) {
    m_nextSlides.AddString("[Not Applicable]");
    m_nextSlides.SetCurSel(0);
    m_nextSlides.EnableWindow(FALSE);
  } else {
    m_nextSlides.EnableWindow(TRUE);
    m_nextSlides.AddString("[Default]");
    m_nextSlides.AddString("[Marker]");
    qxPageProps props{};
    props.nextSlideState = props.nextMarkerState = qxStateValid;
    const BOOL read = qxGetObjectProperties(single, &props) == qxOK;
    int chosen = -1;
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    walk.viewPort = sorter->GetPort();
    qxObject* slide = nullptr;
    for (LONG status = qxGetFirst(presentation, &walk, &slide); status == qxOK && slide != nullptr;
         status = qxGetNext(&walk, &slide)) {
      const int entry = m_nextSlides.AddString(ObjectNameOf(slide));
      m_nextSlides.SetItemData(entry, reinterpret_cast<DWORD_PTR>(slide));
      // Slides follow the two fixed entries, so a match is at index 2 or later.
      if (read && props.nextSlide == reinterpret_cast<LONG_PTR>(slide)) chosen = entry;
    }
    // A marker takes precedence over a next slide found above. With neither, the choice falls back
    // to "[Default]" at 0.
    if (read && props.nextMarker != 0) chosen = 1;
    m_nextSlides.SetCurSel(chosen >= 0 ? chosen : 0);
  }
  m_nextSlides.SetRedraw(TRUE);
  m_nextSlides.Invalidate();
}

void bxCSorterBar::FillTransitionList(qxObject* single) {
  if (m_transitions.m_hWnd == 0) return;
  m_transitions.ResetContent();
  qxObject* master = nullptr;
  // Several pages count as having a master here, without asking for it.
  const BOOL hasMaster = single == nullptr ||
                         (qxGetLinkedObject(single, kSorterMasterRelation, &master) == qxOK && master != nullptr);
  for (const bxTransitionRow& row : SlideTransitionRows()) {
    if (row.index == kMasterTransition && !hasMaster) continue;
    CString name;
    if (!LoadTransitionName(row.index, name)) continue;
    // The row's index is stored with the entry, because rows skipped above shift the positions
    // after them.
    m_transitions.SetItemData(m_transitions.AddString(name), static_cast<DWORD_PTR>(row.index));
  }
}

BOOL bxCSorterBar::GetChosenTransition(qxTransitionAttrs& attrs) {
  const int chosen = m_transitions.GetCurSel();
  if (chosen < 0) return FALSE;
  SetTransitionAttributes(static_cast<LONG>(m_transitions.GetItemData(chosen)), &attrs);
  // Set last, so the button's direction is the one that stands.
  SetField(attrs, bxTransition::kDirection, m_direction.GetChoice());
  return TRUE;
}

qxObject* bxCSorterBar::GetChosenNextSlide() {
  const int chosen = m_nextSlides.GetCurSel();
  // Covers no choice (-1) and the two fixed entries, none of which has a slide in its item data.
  if (chosen <= 1) return nullptr;
  return reinterpret_cast<qxObject*>(m_nextSlides.GetItemData(chosen));
}

BOOL bxCSorterBar::IsMarkerChosen() { return m_nextSlides.IsWindowEnabled() && m_nextSlides.GetCurSel() == 1; }
