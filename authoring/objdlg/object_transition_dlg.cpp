/*
 * Edits the entry transition, the exit transition and the timing of one object or a list, with one
 * set of controls that shows one side at a time. The constructor reads the three records into
 * members; DoDataExchange moves the active side and the timing between them and the controls, so a
 * change of tab saves the old side before it loads the new one. The catalogue's rows decide which
 * effects are listed, which option page appears and which controls are enabled. Apply writes the
 * records to the item; Preview does so too, after keeping each member's own values for EndPreview
 * to put back.
 */
#include "objdlg/object_transition_dlg.h"

#include <platform/afx/controls.h>
#include <platform/afx/message_box.h>
#include <platform/user.h>
#include <qnden50/undo.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <array>

#include "controls/dlg_item.h"
#include "controls/preview_ctrl.h"
#include "controls/transitions.h"
#include "objdlg/fade_color_page.h"
#include "objdlg/text_effect_fields.h"
#include "objdlg/transition_speed.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"

namespace {

// Controls of template 623.
constexpr UINT kTabs = 185;
constexpr UINT kList = 1111;
constexpr UINT kListLabel = 1137;
constexpr UINT kOptionArea = 1530;
constexpr UINT kDirection = 1548;
constexpr UINT kDirectionLabel = 1136;
constexpr UINT kGroup = 2080;
constexpr UINT kSeparationList = 2592, kOriginList = 2593, kBounceList = 2594;
constexpr UINT kPauseBetween = 1561;
constexpr UINT kColour = 1015;
constexpr UINT kNoneRadio = 1587, kDimRadio = 1588, kHighlightRadio = 1589;
constexpr UINT kModeButton = 1549;
constexpr UINT kSpeedLabel = 1545, kSlider = 1112, kSlow = 1575, kMedium = 1576, kFast = 1577;
constexpr UINT kBarLabel = 1563, kBarArea = 1562;
constexpr UINT kPreview = 1033, kPreviewButton = 1547;
// Strings.
constexpr UINT kEntryTitle = 49137, kExitTitle = 49138;
constexpr UINT kEntrySpeed = 49441, kExitSpeed = 49442;
constexpr UINT kApplyFailed = 49183;
// Undo kind of a transition change.
constexpr LONG kUndoTransition = 8;
constexpr LONG kTextEffect = 1;
constexpr LONG kChartDefault = 11;
constexpr LONG kDrawnShapes = 9;
constexpr DWORD kTextItem = 0x0108;
constexpr DWORD kChartItem = 0x0122;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// A local static is made on first use, so a factory can be registered during another module's
// start-up. While it is null the dialog runs without a time bar.
bxTimeBarFactory& Factory() {
  static bxTimeBarFactory factory = nullptr;
  return factory;
}

// Every member of a list (the object itself otherwise), TRUE while `test` holds.
template <typename Test>
BOOL AllMembers(qxObject* item, Test test) {
  // Null and an empty list give FALSE, so that a selection with nothing in it does not pass as
  // text, chart or shapes.
  if (!item) return FALSE;
  if (TypeCodeOf(item) != qxTypeObjectList) return test(item) ? TRUE : FALSE;
  if (HasNoMembers(item)) return FALSE;
  qxIterator walk{};
  walk.kind = qxWalkList;
  qxObject* member = nullptr;
  for (LONG status = qxGetFirst(item, &walk, &member); status == qxOK && member; status = qxGetNext(&walk, &member))
    if (!test(member)) return FALSE;
  return TRUE;
}

// A single object comes back as a list of one, so callers need no case of their own for it. The
// walk is over before the caller touches a member.
std::vector<qxObject*> MembersOf(qxObject* item) {
  std::vector<qxObject*> members;
  if (!item) return members;
  if (TypeCodeOf(item) != qxTypeObjectList) return {item};
  qxIterator walk{};
  walk.kind = qxWalkList;
  qxObject* member = nullptr;
  for (LONG status = qxGetFirst(item, &walk, &member); status == qxOK && member; status = qxGetNext(&walk, &member))
    members.push_back(member);
  return members;
}

// An index missing from the catalogue gets row 0, so such an effect borrows the first row's
// capabilities.
const bxTransitionRow& RowOfIndex(LONG index) { return ObjectTransitionRows()[static_cast<size_t>(FindCatalogueRow(index))]; }

void ReadTransition(qxObject* item, LONG exit, qxTransitionAttrs* record) {
  *record = qxTransitionAttrs{};
  // Both switches are set before the call: `exit` tells the engine which of the two transitions to
  // read.
  record->all = 1;
  record->exit = exit;
  if (!item || qxGetTransition(item, record) != qxOK) {
    *record = qxTransitionAttrs{};
    // A failed read may have left the record half filled, so it is emptied, but it must still name
    // its side.
    record->exit = exit;
  }
}

}  // namespace

void FillTextEffectList(CWnd* dialog, UINT id, UINT firstName, const LONG* values, size_t count) {
  bxCDlgItem<CComboBox> item(dialog, id, FALSE);
  CComboBox* list = item.Get();
  if (!list) return;
  list->ResetContent();
  for (size_t i = 0; i < count; ++i) {
    // Names are consecutive string ids in the order of `values`: the third value takes firstName +
    // 2. AddString returns the real position, which differs from i in a sorted list, so the value
    // is attached there.
    const int at = list->AddString(LoadText(firstName + static_cast<UINT>(i)));
    list->SetItemData(at, static_cast<DWORD_PTR>(values[i]));
  }
}

// Set this before a dialog opens: OnInitDialog asks for the factory once and does not look again.
void bxSetTimeBarFactory(bxTimeBarFactory factory) { Factory() = factory; }

BOOL IsTextEffectItem(qxObject* item) {
  return AllMembers(item, [](qxObject* o) { return TypeCodeOf(o) == kTextItem; }) &&
         SupportsAll(item, 4, 32);
}

BOOL IsChartItem(qxObject* item) {
  return AllMembers(item, [](qxObject* o) { return TypeCodeOf(o) == kChartItem; });
}

BOOL AreDrawnShapes(qxObject* item) {
  // The gaps between the ranges matter. Text (0x0108) falls between 0x0106 and 0x010A and a chart
  // (0x0122) between 0x011F and 0x0123, so neither counts as a drawn shape; FillList asks about
  // charts separately.
  return AllMembers(item, [](qxObject* o) {
    const DWORD t = TypeCodeOf(o);
    return (t >= 0x0101 && t <= 0x0106) || (t >= 0x010A && t <= 0x010D) || (t >= 0x0115 && t <= 0x011F) ||
           (t >= 0x0123 && t <= 0x012F) || t == 0x017F;
  });
}

int FindCatalogueRow(LONG index) {
  const auto rows = ObjectTransitionRows();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].index == index) return static_cast<int>(i);
  return 0;
}

bxCObjectTransitionDlg::bxCObjectTransitionDlg(qxObject* item, CWnd* parent) : bxCDialog(623, parent), m_pItem(item) {
  ReadTransition(item, 0, &m_entry);
  ReadTransition(item, 1, &m_exit);
  m_timing = qxTimingAttrs{};
  m_timing.entryStartState = m_timing.entryEndState = m_timing.exitStartState = m_timing.exitEndState = qxStateValid;
  // After a failed read the preset states are cleared as well, so that ExchangeTiming does not
  // show times that were not read.
  if (!item || qxGetObjectTiming(item, &m_timing) != qxOK) m_timing = qxTimingAttrs{};
  // An entry without length gets a quarter of the earlier exit time: with entry 0 to 0 and exit 80
  // to 100, entryEnd becomes 80 / 4 = 20.
  if (m_timing.entryEnd <= m_timing.entryStart)
    m_timing.entryEnd = static_cast<SHORT>(std::min(m_timing.exitEnd, m_timing.exitStart) / 4);
  // The default effect goes only into the dialog's copy; the item is unchanged until Apply.
  if (GetTransitionIndex(&m_entry) == kTransitionNone) {
    if (IsTextEffectItem(item)) SetTransitionAttributes(kTextEffect, &m_entry);
    else if (IsChartItem(item)) SetTransitionAttributes(kChartDefault, &m_entry);
  }
}

bxCObjectTransitionDlg::~bxCObjectTransitionDlg() = default;

// ---- Pages ------------------------------------------------------------------

BOOL bxCObjectTransitionDlg::Host::CreatePages() {
  // The area is kept in client coordinates, the ones child windows are placed in.
  if (CWnd* area = m_pDialog->GetDlgItem(kOptionArea)) {
    area->GetWindowRect(&m_rcHost);
    m_pDialog->ScreenToClient(&m_rcHost);
  }
  const auto rows = ObjectTransitionRows();
  for (size_t i = 0; i < rows.size() && i < m_pages.size(); ++i) {
    m_pages[i] = CreateTransitionPage(rows[i].pageTemplate, m_pDialog);
    if (!m_pages[i]) return FALSE;
    m_pages[i]->SetData(&m_pDialog->ActiveRecord());
    // Pages are stored by row position but registered under the effect's index, which is what
    // SelectEntry passes to ShowPage.
    AddPage(rows[i].index, m_pages[i].get());
  }
  return TRUE;
}

// Only the windows go; the page objects stay in m_pages. The IsWindow test skips pages whose
// window was not made or is already gone.
void bxCObjectTransitionDlg::Host::DestroyPages() {
  for (auto& page : m_pages)
    if (page && ::IsWindow(page->m_hWnd)) page->DestroyWindow();
}

void bxCObjectTransitionDlg::Host::UpdateDirection(LONG index) {
  const DWORD caps = RowOfIndex(index).caps;
  // This capability is a negative one: the centre choice is offered unless the bit is set, while
  // the direction control as a whole needs its bit.
  m_pDialog->m_direction.EnableChoice(bxDirCenter, (caps & bxCapNoCenter) == 0);
  const BOOL direction = (caps & bxCapDirection) != 0;
  m_pDialog->m_direction.EnableWindow(direction);
  if (CWnd* label = m_pDialog->GetDlgItem(kDirectionLabel)) label->EnableWindow(direction);
}

void bxCObjectTransitionDlg::Host::SelectEntry(LONG index) {
  bxCObjectTransitionDlg& d = *m_pDialog;
  // The broad switch has to come first. The steps below set single controls and would be overruled
  // if it ran after them.
  EnableAll(&d, index != kTransitionNone);
  // Without an effect the options go; the tabs, the timeline mode and the
  // preview stay.
  if (index == kTransitionNone)
    for (UINT id : {kListLabel, kTabs, kModeButton, kPreviewButton})
      if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(TRUE);
  ShowPage(index);
  UpdateDirection(index);
  // The speed can be chosen for effects that have one.
  const BOOL speed = (RowOfIndex(index).caps & bxCapSpeed) != 0;
  for (UINT id : {kSlider, kSpeedLabel, kSlow, kMedium, kFast, kBarLabel})
    if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(speed);
  if (d.m_pBar && d.m_pBar->Window()->m_hWnd) d.m_pBar->Window()->EnableWindow(speed);
}

void bxCObjectTransitionDlg::FillList() {
  bxCDlgItem<CComboBox> item(this, kList, FALSE);
  CComboBox* list = item.Get();
  if (!list) return;
  list->ResetContent();
  // Asked once before the loop, since each answer walks every member of a list.
  const BOOL text = IsTextEffectItem(m_pItem), chart = IsChartItem(m_pItem), shapes = AreDrawnShapes(m_pItem);
  for (const bxTransitionRow& row : ObjectTransitionRows()) {
    // The text and chart defaults are listed only for their own kind, and the drawn-shapes effect
    // also for charts. A mixed selection of text and shapes gets none of the three.
    if ((row.index == kTextEffect && !text) || (row.index == kChartDefault && !chart) ||
        (row.index == kDrawnShapes && !shapes && !chart))
      continue;
    CString name;
    if (!LoadTransitionName(row.index, name)) continue;
    const int at = list->AddString(name);
    list->SetItemData(at, static_cast<DWORD_PTR>(row.index));
  }
  // The list is filled in any case but disabled when there is nothing to apply an effect to: no
  // item, a type without a class, or an empty list.
  const BOOL usable = m_pItem && ClassOfType(TypeCodeOf(m_pItem)) != 0 &&
                      (TypeCodeOf(m_pItem) != qxTypeObjectList || !HasNoMembers(m_pItem));
  list->EnableWindow(usable);
}

LONG bxCObjectTransitionDlg::ChosenIndex() const {
  const DWORD_PTR data = const_cast<bxCObjectTransitionDlg*>(this)->GetComboSelData(kList);
  // No selection counts as no effect, so that callers need not know CB_ERR.
  return data == static_cast<DWORD_PTR>(CB_ERR) ? kTransitionNone : static_cast<LONG>(data);
}

// ---- Initialisation -----------------------------------------------------------

void bxCObjectTransitionDlg::RemoveTextEffectsGroup() {
  CWnd* group = GetDlgItem(kGroup);
  if (!group) return;
  CRect box;
  group->GetWindowRect(&box);
  // Ten vertical dialog units, turned into pixels for the dialog's font. A group 120 pixels high
  // with a gap of 16 gives a shift of 136.
  RECT gap{0, 0, 0, 10};
  MapDialogRect(&gap);
  const int shift = box.Height() + gap.bottom;
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    CRect r;
    child->GetWindowRect(&r);
    // Children are sorted by their top left corner, in screen coordinates: inside the group they
    // are hidden, below it they move up, and the others stay. SWP_NOZORDER keeps the sibling order
    // that this loop is walking.
    if (child == group || box.PtInRect(r.TopLeft())) {
      child->ShowWindow(SW_HIDE);
    } else if (r.top >= box.bottom) {
      ScreenToClient(&r);
      child->SetWindowPos(nullptr, r.left, r.top - shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (CWnd* tabs = GetDlgItem(kTabs)) {
    CRect r;
    tabs->GetWindowRect(&r);
    tabs->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CRect own;
  GetWindowRect(&own);
  // The dialog loses the height its lower controls moved up by, so the margin under them stays the
  // same.
  SetWindowPos(nullptr, 0, 0, own.Width(), own.Height() - shift, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL bxCObjectTransitionDlg::OnInitDialog() {
  // Without its pages the dialog cannot show any options, so it closes as cancelled.
  if (!m_host.CreatePages()) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  if (IsTextEffectItem(m_pItem)) {
    m_bTextEffects = TRUE;
    FillTextEffectList(this, kSeparationList, bxTextEffect::kSeparationNames, bxTextEffect::kSeparations.data(), bxTextEffect::kSeparations.size());
    FillTextEffectList(this, kOriginList, bxTextEffect::kOriginNames, bxTextEffect::kOrigins.data(), bxTextEffect::kOrigins.size());
    FillTextEffectList(this, kBounceList, bxTextEffect::kBounceNames, bxTextEffect::kBounces.data(), bxTextEffect::kBounces.size());
  } else {
    RemoveTextEffectsGroup();
  }
  // The time bar takes the placeholder's place at the slider's corner.
  CRect slider, placeholder;
  // Measured only now, because RemoveTextEffectsGroup may have moved the slider up.
  if (CWnd* w = GetDlgItem(kSlider)) {
    w->GetWindowRect(&slider);
    ScreenToClient(&slider);
  }
  if (CWnd* holder = GetDlgItem(kBarArea)) {
    holder->GetWindowRect(&placeholder);
    // Only the placeholder's size is needed. Destroying it frees its id, which the time bar takes
    // over below.
    holder->DestroyWindow();
  }
  if (Factory()) m_pBar = Factory()(m_pItem);
  if (m_pBar) {
    const RECT at{slider.left, slider.top, slider.left + placeholder.Width(), slider.top + placeholder.Height()};
    // A bar that cannot be made is dropped; the dialog goes on without it and SetTimelineMode
    // refuses the bar view.
    if (!m_pBar->Create(this, at, kBarArea)) m_pBar.reset();
  }
  if (CWnd* label = GetDlgItem(kBarLabel); label && GetDlgItem(kSpeedLabel)) {
    CRect speed;
    GetDlgItem(kSpeedLabel)->GetWindowRect(&speed);
    ScreenToClient(&speed);
    // The two labels may share a place because SetTimelineMode shows one and hides the other.
    label->SetWindowPos(nullptr, speed.left, speed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendDlgItemMessage(kSlider, TBM_SETRANGE, TRUE, MAKELONG(0, 9));
  FillList();
  m_direction.SubclassDlgItem(kDirection, this);
  m_direction.Fill();
  if (CWnd* tabs = GetDlgItem(kTabs)) {
    // Each tab is appended at the current count, so entry becomes tab 0 and exit tab 1, the values
    // m_nPage takes.
    for (UINT title : {kEntryTitle, kExitTitle}) {
      CString text = LoadText(title);
      TCITEMA tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
      tabs->SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(tabs->SendMessage(TCM_GETITEMCOUNT)),
                        reinterpret_cast<LPARAM>(&tab));
    }
  }
  SetTimelineMode(m_bOpenInTimelineMode);
  // Runs last, when pages, lists, tabs and time bar are in place for whatever the base does with
  // the controls.
  bxCDialog::OnInitDialog();
  return TRUE;
}

void bxCObjectTransitionDlg::SetTimelineMode(BOOL bar) {
  if (bar && !m_pBar) return;
  m_bTimelineMode = bar;
  for (UINT id : {kSpeedLabel, kSlider, kSlow, kMedium, kFast})
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(bar ? SW_HIDE : SW_SHOW);
  if (CWnd* label = GetDlgItem(kBarLabel)) label->ShowWindow(bar ? SW_SHOW : SW_HIDE);
  if (m_pBar) m_pBar->Window()->ShowWindow(bar ? SW_SHOW : SW_HIDE);
  // The focus moves to the control that has just appeared, since the one holding it may have been
  // hidden. While the dialog is still invisible, as during its set-up, the focus is left alone.
  if (CWnd* focus = bar ? (m_pBar ? m_pBar->Window() : nullptr) : GetDlgItem(kSlider); focus && ::IsWindowVisible(m_hWnd))
    focus->SetFocus();
}

// ---- Data exchange ----------------------------------------------------------------

void bxCObjectTransitionDlg::ExchangePage(BOOL saving) {
  qxTransitionAttrs& record = ActiveRecord();
  // The pages work through a pointer to the record, which changes with the tab, so they are all
  // pointed at the active one before any exchange.
  for (auto& page : m_host.m_pages)
    if (page) page->SetData(&record);
  bxCDlgItem<CComboBox> item(this, kList, FALSE);
  CComboBox* list = item.Get();
  if (saving) {
    const LONG index = ChosenIndex();
    record.states[qxTsDirection - 1] = list && list->GetCurSel() < 0 ? 3 : qxStateValid;
    // The effect's own values go in first; the direction and the option page follow, so that what
    // the user set there has the last word.
    SetTransitionAttributes(index, &record);
    if (index != kTransitionBlinks) StateOf(record, bxTransition::kBlinksCount) = 3;
    // A disabled direction control may still show the choice of an earlier effect, which must not
    // be stored for this one.
    if (m_direction.m_hWnd && m_direction.IsWindowEnabled())
      SetField(record, bxTransition::kDirection, m_direction.GetChoice());
    if (bxCEffectOptionPage* page = m_host.GetCurrentPage(); page && page->m_hWnd) page->UpdateData(TRUE);
    return;
  }
  const LONG index = StateOf(record, bxTransition::kKind) == qxStateValid ? GetTransitionIndex(&record) : kTransitionNone;
  if (list) {
    // Cleared first, so that a record without a valid kind leaves the list blank instead of
    // showing the other side's effect.
    list->SetCurSel(-1);
    if (StateOf(record, bxTransition::kKind) == qxStateValid) SelectComboItemData(kList, static_cast<DWORD>(index));
  }
  if (m_direction.m_hWnd && StateOf(record, bxTransition::kDirection) == qxStateValid)
    m_direction.SetChoice(ValueOf(record, bxTransition::kDirection));
  // Switching pages may write into the record through the pages' pointer, so it is copied
  // beforehand and put back before the new page loads from it.
  const qxTransitionAttrs kept = record;
  m_host.SelectEntry(index);
  record = kept;
  if (bxCEffectOptionPage* page = m_host.GetCurrentPage(); page && page->m_hWnd) page->UpdateData(FALSE);
}

void bxCObjectTransitionDlg::ExchangeTextEffects(BOOL saving) {
  if (!m_bTextEffects) return;
  qxTransitionAttrs& r = ActiveRecord();
  // The record is packed: its fields are reached by offset.
  const std::pair<UINT, bxTransitionField> lists[] = {{kSeparationList, bxTextEffect::kSeparation}, {kOriginList, bxTextEffect::kOrigin}, {kBounceList, bxTextEffect::kBounce}};
  for (const auto& [id, field] : lists) {
    if (saving) {
      const DWORD_PTR data = GetComboSelData(id);
      // A list without a selection leaves the field and its state as they were, so a value shown
      // as blank is not overwritten.
      if (data != static_cast<DWORD_PTR>(CB_ERR)) SetField(r, field, static_cast<LONG>(data));
    } else {
      SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1));
      if (StateOf(r, field) == qxStateValid) SelectComboItemData(id, static_cast<DWORD>(ValueOf(r, field)));
    }
  }
  if (saving) {
    // The radio buttons become two flags: with the None button checked both dim and highlight are
    // stored as 0.
    SetField(r, bxTextEffect::kPause, IsDlgButtonChecked(kPauseBetween) == BST_CHECKED);
    SetField(r, bxTextEffect::kDim, IsDlgButtonChecked(kDimRadio) == BST_CHECKED);
    SetField(r, bxTextEffect::kHighlight, IsDlgButtonChecked(kHighlightRadio) == BST_CHECKED);
    return;
  }
  auto on = [&](const bxTransitionField& f) { return StateOf(r, f) == qxStateValid && ValueOf(r, f) != 0; };
  CheckDlgButton(kPauseBetween, on(bxTextEffect::kPause) ? BST_CHECKED : BST_UNCHECKED);
  // Highlight wins if a record has both flags set, as only one button can be checked.
  CheckRadioButton(kNoneRadio, kHighlightRadio, on(bxTextEffect::kHighlight) ? kHighlightRadio : on(bxTextEffect::kDim) ? kDimRadio : kNoneRadio);
  EnableTextEffects();
}

void bxCObjectTransitionDlg::EnableTextEffects() {
  if (!m_bTextEffects) return;
  CWnd* none = GetDlgItem(kNoneRadio);
  // The colour applies to dim and highlight only. The radio button's own state is asked too, so
  // that the colour stays disabled when SelectEntry has disabled everything.
  if (CWnd* colour = GetDlgItem(kColour))
    colour->EnableWindow(IsDlgButtonChecked(kNoneRadio) != BST_CHECKED && none && none->IsWindowEnabled());
  CWnd* origin = GetDlgItem(kOriginList);
  const DWORD_PTR from = GetComboSelData(kOriginList);
  // Text that appears in place has no path to bounce on. With no origin selected the data is
  // CB_ERR, which differs from that value, so the bounce list stays enabled.
  if (CWnd* bounce = GetDlgItem(kBounceList))
    bounce->EnableWindow(from != static_cast<DWORD_PTR>(bxTextEffect::kAppearsInPlace) && origin && origin->IsWindowEnabled());
}

void bxCObjectTransitionDlg::ExchangeTiming(BOOL saving) {
  SHORT& start = m_timing.entryStart;
  SHORT& end = m_timing.exitEnd;
  if (saving) {
    // Without a bar window m_timing stays as it is.
    if (!m_pBar || !m_pBar->Window()->m_hWnd) return;
    SHORT units[4];
    m_pBar->GetUnits(units);
    m_timing.entryStart = units[0];
    m_timing.entryEnd = units[1];
    m_timing.exitStart = units[2];
    m_timing.exitEnd = units[3];
    m_timing.entryStartState = m_timing.entryEndState = m_timing.exitStartState = m_timing.exitEndState = qxStateValid;
    return;
  }
  // An exit without length gets the last quarter of the time: with an end of 100, exitStart
  // becomes 100 - 25 = 75.
  if (m_nPage == 1 && m_timing.exitStart >= end) m_timing.exitStart = static_cast<SHORT>(end - end / 4);
  // Back on the entry side, an exit that still has no effect gives that time up again. This
  // matters only once the exit tab has been shown, as the line above acts only there.
  if (m_nPage == 0 && GetTransitionIndex(&m_exit) == kTransitionNone && m_bExitShown) m_timing.exitStart = end;
  const WORD s = m_timing.entryStartState;
  const BOOL same = s == m_timing.entryEndState && s == m_timing.exitStartState && s == m_timing.exitEndState;
  // The times are shown only when all four states agree on one of these two values; otherwise bar
  // and slider keep what they show.
  if (!same || (s != 1 && s != 2)) return;
  const SHORT units[4] = {start, m_timing.entryEnd, m_timing.exitStart, end};
  if (m_pBar && m_pBar->Window()->m_hWnd) m_pBar->SetUnits(units);
  // The slider shows the active side's share. For units 0, 20, 75, 100 that is 20 on the entry tab
  // and 100 - 75 = 25 on the exit tab.
  const LONG length = m_nPage == 0 ? m_timing.entryEnd - start : end - m_timing.exitStart;
  SendDlgItemMessage(kSlider, TBM_SETPOS, TRUE, DialogSpeedOfLength(start, end, length));
}

void bxCObjectTransitionDlg::DoDataExchange(CDataExchange* dx) {
  const BOOL saving = dx->m_bSaveAndValidate;
  // Has to precede the text effects when loading: SelectEntry enables or disables everything, and
  // EnableTextEffects then reads those states to settle the colour and bounce controls.
  ExchangePage(saving);
  SetDlgItemText(kSpeedLabel, LoadText(m_nPage == 0 ? kEntrySpeed : kExitSpeed));
  ExchangeTextEffects(saving);
  ExchangeTiming(saving);
}

void bxCObjectTransitionDlg::OnSpeedMoved() {
  if (!m_pBar) return;
  const int position = static_cast<int>(SendDlgItemMessage(kSlider, TBM_GETPOS));
  const LONG length = DialogLengthOfSpeed(position, m_timing.entryStart, m_timing.exitEnd);
  // The outer ends stay fixed: an entry changes where it stops and an exit where it begins.
  if (m_nPage == 0) m_timing.entryEnd = static_cast<SHORT>(m_timing.entryStart + length);
  else m_timing.exitStart = static_cast<SHORT>(m_timing.exitEnd - length);
  const SHORT units[4] = {m_timing.entryStart, m_timing.entryEnd, m_timing.exitStart, m_timing.exitEnd};
  // The bar must follow the slider even while hidden, because the next save copies the bar's units
  // back over m_timing.
  m_pBar->SetUnits(units);
}

void bxCObjectTransitionDlg::ShowPage(int page) {
  if (page == m_nPage) return;
  // The save must come while m_nPage still names the old side, or its controls would be written
  // into the other record.
  UpdateData(TRUE);
  m_nPage = page;
  if (page == 1) m_bExitShown = TRUE;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so OnNotify does not repeat the exchange.
  if (CWnd* tabs = GetDlgItem(kTabs)) tabs->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(page));
  UpdateData(FALSE);
}

// ---- Commands ---------------------------------------------------------------------

BOOL bxCObjectTransitionDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->idFrom == kTabs && header->code == TCN_SELCHANGE) {
    const int chosen = static_cast<int>(GetDlgItem(kTabs)->SendMessage(TCM_GETCURSEL));
    const int previous = m_nPage;
    // The tab control has moved already: save into the page that was shown.
    if (chosen != previous) {
      UpdateData(TRUE);
      m_nPage = chosen;
      if (chosen == 1) m_bExitShown = TRUE;
      UpdateData(FALSE);
    }
    *result = 0;
    return TRUE;
  }
  return bxCDialog::OnNotify(wParam, lParam, result);
}

BOOL bxCObjectTransitionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kList && code == CBN_SELCHANGE) {
    // Only the option page and the enabling change here; the record takes the new effect at the
    // next save.
    m_host.SelectEntry(ChosenIndex());
    return TRUE;
  }
  if ((id == kNoneRadio || id == kDimRadio || id == kHighlightRadio) && code == BN_CLICKED) {
    EnableTextEffects();
    return TRUE;
  }
  if (id == kOriginList && code == CBN_SELCHANGE) {
    EnableTextEffects();
    return TRUE;
  }
  if (id == kModeButton && code == BN_CLICKED) {
    if (m_bTimelineMode) {
      // Leaving the bar needs a full round: the save takes its units into m_timing and the load
      // sets the slider from them. The other way needs none, since OnSpeedMoved has kept the bar
      // up to date.
      UpdateData(TRUE);
      SetTimelineMode(FALSE);
      UpdateData(FALSE);
    } else {
      SetTimelineMode(TRUE);
    }
    return TRUE;
  }
  if (id == kPreviewButton && code == BN_CLICKED) {
    Preview();
    return TRUE;
  }
  if (id == kPreview && code == BX_PVN_STOPPED) {
    // The trial values stay in the item until the preview control reports that it has stopped.
    EndPreview();
    return TRUE;
  }
  return bxCDialog::OnCommand(wParam, lParam);
}

LRESULT bxCObjectTransitionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // lParam holds the window that sent the scroll, so scrolling from other controls goes on to the
  // base class.
  if (message == WM_HSCROLL && static_cast<HWND>(lParam) == ::GetDlgItem(m_hWnd, kSlider)) {
    OnSpeedMoved();
    return 0;
  }
  if (message == WM_DESTROY) {
    // A parent gets WM_DESTROY before its children are destroyed, so the preview control can still
    // be stopped here.
    if (auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(kPreview)); preview && preview->IsPlaying()) preview->Stop();
    m_host.DestroyPages();
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

// ---- Preview and Apply -----------------------------------------------------------

BOOL bxCObjectTransitionDlg::Preview() {
  auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(kPreview));
  // Stopped before the members are read, as they hold trial values while a preview plays.
  if (preview && preview->IsPlaying()) preview->Stop();
  // Each member's transitions and timing, so that the preview's writes go.
  for (qxObject* member : MembersOf(m_pItem)) {
    Saved saved{member, {}, {}, {}};
    ReadTransition(member, 0, &saved.entry);
    ReadTransition(member, 1, &saved.exit);
    saved.timing.all = 1;
    if (qxGetObjectTiming(member, &saved.timing) != qxOK) continue;
    // The `all` switch serves the read only. It is cleared with the states of the duration and the
    // counts, so that EndPreview does not present those as values to set.
    saved.timing.all = 0;
    saved.timing.durationState = 0;
    saved.timing.entryCountState = saved.timing.exitCountState = 0;
    m_saved.push_back(saved);
  }
  UpdateData(TRUE);
  // A trial write leaves no undo record, as EndPreview takes it back.
  const BOOL written = Apply(nullptr, FALSE);
  if (!written) AfxMessageBox(kApplyFailed, MB_ICONERROR);
  if (preview && written) preview->Play(m_pItem);
  else EndPreview();
  return written;
}

void bxCObjectTransitionDlg::EndPreview() {
  for (Saved& saved : m_saved) {
    // Each record carries the `exit` switch set by ReadTransition, so the two calls restore
    // different sides.
    qxSetTransition(saved.member, &saved.entry);
    qxSetTransition(saved.member, &saved.exit);
    qxSetObjectTiming(saved.member, &saved.timing);
  }
  // Emptied so that a second call, for instance from a late stop message, writes nothing.
  m_saved.clear();
}

BOOL bxCObjectTransitionDlg::Apply(qxObject* presentation, BOOL undo) {
  if (!m_pItem) return FALSE;
  // Recorded before the first write, while the item still has its old values.
  if (undo && presentation) qxRecordUndo(presentation, m_pItem, kUndoTransition, nullptr);
  qxTransitionAttrs entry = m_entry, exit = m_exit;
  // The switch decides which transition is written, so it is set afresh on copies, whatever the
  // edited records hold.
  entry.exit = 0;
  exit.exit = 1;
  const BOOL transitions = qxSetTransition(m_pItem, &entry) == qxOK && qxSetTransition(m_pItem, &exit) == qxOK;
  // Writing ends at the first failure and earlier writes stay: if a transition is refused, the
  // timing is not touched.
  return transitions && qxSetObjectTiming(m_pItem, &m_timing) == qxOK;
}
