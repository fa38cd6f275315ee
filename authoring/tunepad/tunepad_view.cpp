/*
 * Hosts a tab dialog of style selectors and pages and keeps it in step with the selection. Showing
 * the window, a change of selection and the start or end of a text edit lead to UpdatePages, which
 * collects the facts, sets the tab states, picks the transition page and the style sub-page, and
 * refreshes the page in front last. Object changes go straight to the pages instead and leave the
 * tabs alone. The item whose text is being edited is shared state: tab states and sub-page choice
 * both depend on it. Tab slots are fixed in the constructor and later looked up by page kind.
 */
#include "tunepad/tunepad_view.h"

#include "tunepad/general_page.h"
#include "tunepad/interaction_page.h"

#include "app/qnddoc.h"
#include "app/qndapp.h"
#include "frame/tab_view.h"
#include "objdlg/style_attrs.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/standin_views.h"
#include "tunepad/style_selectors.h"
#include "tunepad/tunepad_engine.h"
#include "tunepad/transition_pages.h"
#include "tunepad/tunepad_page.h"

#include <platform/afx/exception.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <array>

IMPLEMENT_DYNCREATE(bxCTunepadView, bxCQndView)

BEGIN_MESSAGE_MAP(bxCTunepadView, bxCQndView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

using namespace bxTunepad;

constexpr UINT kFillSubPages = 600;
constexpr int kSlideMode = 0;
// The notifier's codes the Tunepad follows.
constexpr LONG kCodesAlways[] = {bxNotifyTextLayout, bxNotifyTextEditBegin, bxNotifyTextEditEnd,
                                 bxNotifyPageSelectionChanged, bxNotifySetNames};

BOOL EditsInPlace(qxObject* item) {
  const DWORD type = TypeCodeOf(item);
  return type == kTypeTextItem || type == kTypeTextBlock;
}

// The class byte of what a notice names: a list's first member's.
DWORD ClassOfNamed(qxObject* object) {
  // A list is judged by its first member alone; one without members counts as class 0.
  if (TypeCodeOf(object) == qxTypeObjectList) {
    bxCIterator walk;
    qxObject* first = nullptr;
    if (FindFirstMember(object, &walk, &first) != qxOK || first == nullptr) return 0;
    object = first;
  }
  return ClassOfType(TypeCodeOf(object));
}

// The entries a style read asks for, per style kind.
void AskKindEntries(qxStyleAttrs* attrs, int kind) {
  // Marks the entries the engine is to fill in. The default case stands for the shadow:
  // SelectStyleSubPage returns early for a kind without a selector, so just 0, 1 and 2 arrive here
  // and in KindEntryOf.
  switch (kind) {
    case kSlotFill:
      attrs->fillKindState = attrs->fillDataState = qxStateValid;
      break;
    case kSlotBorder:
      attrs->lineKindState = attrs->lineModeState = qxStateValid;
      attrs->lineMeasureStates[0] = qxStateValid;
      attrs->styleSwitch1State = attrs->styleSwitch2State = qxStateValid;
      break;
    default:
      attrs->shadowKindState = attrs->shadowModeState = qxStateValid;
      attrs->shadowOffsetXState = attrs->shadowOffsetYState = qxStateValid;
      break;
  }
}

// State and value travel together because the value counts only when the state says it was given;
// TunepadSubPageForKind ignores it otherwise.
void KindEntryOf(const qxStyleAttrs& attrs, int kind, WORD* state, LONG* value) {
  switch (kind) {
    case kSlotFill: *state = attrs.fillKindState, *value = attrs.fillKind; break;
    case kSlotBorder: *state = attrs.lineKindState, *value = attrs.lineKind; break;
    default: *state = attrs.shadowKindState, *value = attrs.shadowKind; break;
  }
}

}  // namespace

// Builds the page objects and their tab order; the dialog's window is created later, in OnCreate.
// The tab dialog is made before the try block, so the handler below never leaves the view without
// one.
bxCTunepadView::bxCTunepadView() : m_pTabDialog(std::make_unique<bxCTabDialog>(kTabTemplate, this)) {
  bxCTabDialog* tabs = m_pTabDialog.get();
  try {
    m_pFill = std::make_unique<bxCTunepadFillSelector>(this, kFillSubPages, TRUE);
    m_pBorder = std::make_unique<bxCTunepadBorderSelector>(this, tabs);
    m_pShadow = std::make_unique<bxCTunepadShadowSelector>(this, tabs);
    m_pGeneral = std::make_unique<bxCTunepadGeneralPage>(this, tabs);
    m_pTransition = std::make_unique<bxCTunepadTransitionPage>(this, tabs);
    m_pTextTransition = std::make_unique<bxCTunepadTextTransitionPage>(this, tabs);
    m_pInteraction = std::make_unique<bxCTunepadInteractionPage>(this, tabs);
  } catch (CException* e) {
    // Out of memory: the window goes on without any page.
    e->Delete();
    // Pages built before the failure are dropped too, so the set is either complete or empty. The
    // rest of the class therefore tests page pointers for null before calling through them.
    m_pFill.reset();
    m_pBorder.reset();
    m_pShadow.reset();
    m_pGeneral.reset();
    m_pTransition.reset();
    m_pTextTransition.reset();
    m_pInteraction.reset();
  }
  // The order must match the TunepadSlot values, since the loop below uses the array index as the
  // page kind. The Text Transition page is absent because it shares the transition slot.
  const std::array<bxCTabPage*, kSlotCount> pages{m_pFill.get(),    m_pBorder.get(),     m_pShadow.get(),
                                                  m_pGeneral.get(), m_pTransition.get(), m_pInteraction.get()};
  for (bxCTabPage* page : pages)
    if (page != nullptr) tabs->AddPage(page);
  // Slots are looked up after all pages are added. A missing page leaves -1, which later code
  // takes as no tab to touch.
  for (int kind = 0; kind < kSlotCount; ++kind) m_slots[kind] = pages[kind] ? tabs->FindPageSlot(pages[kind]) : -1;
  // Given the transition page's slot instead of a new one; UpdatePages decides which of the two
  // pages the slot holds.
  if (m_slots[kSlotTransition] >= 0) tabs->AddPage(m_pTextTransition.get(), m_slots[kSlotTransition]);
}

// OnCreate registers the raw pointer of this view with the notifier, so the registration must not
// outlive the object.
bxCTunepadView::~bxCTunepadView() {
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, -1);
}

BOOL bxCTunepadView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize) *restoreSize = 0;
  if (key) *key = "TunepadPos";
  return TRUE;
}

BOOL bxCTunepadView::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == kSlideMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

bxCTunepadStyleSelector* bxCTunepadView::GetStyleSelector(int kind) const {
  switch (kind) {
    case kSlotFill: return m_pFill.get();
    case kSlotBorder: return m_pBorder.get();
    case kSlotShadow: return m_pShadow.get();
    default: return nullptr;
  }
}

int bxCTunepadView::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 from here makes the window creation fail. Both such returns come before the
  // registration below.
  if (bxCQndView::OnCreate(cs) == -1) return -1;
  if (!m_pTabDialog->Create(this)) return -1;
  RECT client{};
  m_pTabDialog->GetClientRect(&client);
  SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame's client area takes exactly the tab dialog's size.
  if (CWnd* frame = GetParent()) {
    RECT outer{}, inner{};
    frame->GetWindowRect(&outer);
    frame->GetClientRect(&inner);
    // Adds the frame's border and caption to the wanted client size: for a client width of 200, an
    // outer width of 210 and an inner width of 204, the frame becomes 200 + 210 - 204 = 206 wide.
    frame->SetWindowPos(nullptr, 0, 0, client.right + (outer.right - outer.left) - inner.right,
                        client.bottom + (outer.bottom - outer.top) - inner.bottom,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (int kind = kSlotFill; kind <= kSlotShadow; ++kind)
    if (bxCTunepadStyleSelector* selector = GetStyleSelector(kind)) m_pTabDialog->UpdatePageTitle(selector);
  // bxNotifyTextChanged is not among these codes; OnUpdate registers for it just for the length of
  // a text edit.
  if (bxCNotifier* notifier = qndGetNotifier())
    for (LONG code : kCodesAlways) notifier->Register(this, code);
  return 0;
}

void bxCTunepadView::OnDestroy() {
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, -1);
  bxCQndView::OnDestroy();
}

void bxCTunepadView::OnDraw(CDC*) {}

int bxCTunepadView::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

LRESULT bxCTunepadView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW: {
      const LRESULT result = bxCQndView::WindowProc(message, wParam, lParam);
      // Most notices are dropped while the window is hidden, so the pages catch up here.
      // WM_SHOWWINDOW arrives before the window turns visible, which is no obstacle because
      // UpdatePages does not ask IsShown.
      if (wParam) UpdatePages();
      return result;
    }
    case WM_ERASEBKGND:
      if (m_pTabDialog->m_hWnd && !m_pTabDialog->IsWindowVisible()) m_pTabDialog->ShowWindow(SW_SHOWNA);
      // Reports the background as erased without painting it: OnCreate gave the view the size of
      // the tab dialog, which covers it.
      return TRUE;
    default:
      return bxCQndView::WindowProc(message, wParam, lParam);
  }
}

void bxCTunepadView::OnInitialUpdate() {
  bxCQndView::OnInitialUpdate();
  // Destroys the window but keeps the page object, which is why direct calls on m_pInteraction
  // test m_hWnd first.
  if (m_pInteraction && m_pInteraction->m_hWnd) m_pInteraction->DestroyWindow();
  SelectStyleSubPageFor(nullptr);
}

BOOL bxCTunepadView::IsShown() const { return m_hWnd != 0 && ::IsWindowVisible(m_hWnd); }

// Gives null both for no page and for a page of another class, so callers need a single test.
bxCTunepadPage* bxCTunepadView::AsTunepadPage(bxCTabPage* page) { return dynamic_cast<bxCTunepadPage*>(page); }

void bxCTunepadView::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) {
  const auto* notice = dynamic_cast<const bxCNotification*>(hintObject);
  // The data is taken as an item before the code is known; just the two text edit cases below use
  // it, since other codes may carry something else.
  qxObject* item = notice != nullptr ? reinterpret_cast<qxObject*>(notice->m_data) : nullptr;
  switch (hint) {
    case bxNotifyTextChanged:
      if (IsShown()) {
        bxCTabPage* active = m_pTabDialog->GetActivePage();
        // These are the two tabs that can stay enabled during a text edit, and this code is
        // registered only while one runs.
        if (active != nullptr && (active == m_pFill.get() || active == m_pInteraction.get())) RefreshActivePage();
      }
      break;
    case bxNotifyTextLayout:
      if (IsShown()) SelectStyleSubPageFor(nullptr);
      break;
    case bxNotifyTextEditBegin:
      if (EditsInPlace(item)) {
        // Registers only when no edit is being followed, so a second begin without an end between
        // them replaces the item without registering twice.
        if (bxCNotifier* notifier = qndGetNotifier(); notifier != nullptr && m_pTextEditObject == nullptr)
          notifier->Register(this, bxNotifyTextChanged);
        // Set before UpdatePages, which reads it through IsTextEditing to switch off the tabs that
        // do not fit.
        m_pTextEditObject = item;
        UpdatePages();
      }
      break;
    case bxNotifyTextEditEnd:
      // An end that names another item than the one followed is ignored, so a late end of an
      // earlier edit cannot close the present one.
      if (EditsInPlace(item) && item == m_pTextEditObject) {
        if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, bxNotifyTextChanged);
        // Cleared before UpdatePages, so that the tabs are worked out for the selection as a whole
        // again.
        m_pTextEditObject = nullptr;
        UpdatePages();
      }
      break;
    case bxNotifySetNames:
    case bxNotifyPageSelectionChanged:
      // The general page is refreshed even when another tab is in front, provided it has a window.
      if (m_pGeneral && m_pGeneral->m_hWnd) m_pGeneral->OnRefresh();
      break;
    default:
      break;
  }
  CView::OnUpdate(sender, hint, hintObject);
}

TunepadSelectionFacts bxCTunepadView::SelectionFacts() {
  TunepadSelectionFacts facts;
  qxObject* selection = GetItemSelection();
  // One walk of the members finds whether there is any and their kind.
  qxObject* first = nullptr;
  // `first` stays null without a selection as well as without members, so it alone decides whether
  // the selection is empty.
  const DWORD common = selection != nullptr ? IsSameKindMembers(selection, &first) : 0;
  facts.empty = first == nullptr;
  facts.editingText = IsTextEditing();
  // The low byte of the common code tells a shared type from a mere shared class: 0x0108 is kept
  // as the kind, while 0x0100 becomes 0, the value for mixed.
  if (!facts.empty) {
    // A shared class alone is no shared kind.
    facts.kind = (common & 0xFF) != 0 ? static_cast<WORD>(common) : 0;
    // The slots ask a few bits of two query kinds: the engine is asked once
    // a kind, for all of its bits (it answers each bit for every member).
    constexpr DWORD styleBits = kStyleFill | kStyleLine | kStyleShadow;
    constexpr DWORD behaviourBits = kBehaviourTransition | kBehaviourInteraction | kBehaviourTextTransition;
    const DWORD style = QueryCapabilities(selection, kQueryStyle, styleBits);
    const DWORD behaviour = QueryCapabilities(selection, kQueryBehaviour, behaviourBits);
    // Answers from the two stored words where they cover the mask, and asks the engine for other
    // bits. With behaviour 33 (1 and 32), mask 4 gives 0 and so false, while mask 32 gives true.
    // The lambda holds the raw selection pointer, so the facts must not be kept beyond the
    // selection's life.
    facts.supportsAll = [selection, style, behaviour](std::uint32_t query, std::uint32_t mask) {
      if (query == kQueryStyle && (mask & ~styleBits) == 0) return (style & mask) == mask;
      if (query == kQueryBehaviour && (mask & ~behaviourBits) == 0) return (behaviour & mask) == mask;
      return SupportsAll(selection, static_cast<LONG>(query), mask) != FALSE;
    };
  }
  return facts;
}

// The order matters: the tab states decide which tab comes to the front, that tab decides how the
// transition page is placed and which sub-page is sought, and the refresh has to reach the page
// that ends up visible.
void bxCTunepadView::UpdatePages() {
  const TunepadSelectionFacts facts = SelectionFacts();
  m_nSelectionKind = facts.kind;
  bxCTabDialog* tabs = m_pTabDialog.get();
  if (tabs->m_hWnd && !tabs->IsWindowVisible()) tabs->ShowWindow(SW_SHOWNA);

  const TunepadSlotStates enabled = TunepadEnabledSlots(facts);
  for (int kind = 0; kind < kSlotCount; ++kind) {
    const int slot = m_slots[kind];
    // The tab control repaints a tab whose state is set: only changes are.
    if (slot >= 0 && (tabs->IsPageEnabled(slot) != FALSE) != enabled[kind]) tabs->SetPageEnabled(slot, enabled[kind]);
  }
  // Runs after the loop so that it works from the new states.
  tabs->ActivateFirstEnabledPage();

  if (const int slot = m_slots[kSlotTransition]; slot >= 0) {
    bxCTabPage* chosen = TunepadWantsTextTransition(facts) ? m_pTextTransition.get() : m_pTransition.get();
    // A transition slot in front has its page exchanged on screen; otherwise the page is just put
    // in its slot and the tab in front stays.
    if (slot == tabs->m_nCurrent) tabs->SetActivePage(slot, chosen, TRUE);
    else tabs->PutPageInSlot(slot, chosen);
  }
  SelectStyleSubPageFor(nullptr);
  // Tests the selection object itself, not its members: a selection that exists but is empty still
  // refreshes the page.
  if (GetItemSelection() != nullptr) RefreshActivePage();
}

bxCTabPage* bxCTunepadView::GetActiveTunepadPage() {
  bxCTabPage* active = m_pTabDialog->GetActivePage();
  // A selector is a tab page that holds sub-pages of its own, so for the style tabs the page that
  // does the work lies one level deeper.
  for (int kind = kSlotFill; kind <= kSlotShadow; ++kind)
    if (bxCTunepadStyleSelector* selector = GetStyleSelector(kind); selector != nullptr && active == selector)
      return selector->GetActivePage();
  return active;
}

void bxCTunepadView::RefreshActivePage() {
  bxCTunepadPage* page = AsTunepadPage(GetActiveTunepadPage());
  // A page without a window has no controls to fill and is passed over.
  if (page != nullptr && page->m_hWnd) page->Refresh();
}

void bxCTunepadView::SelectStyleSubPageFor(bxCTabPage* page) {
  if (page == nullptr) page = m_pTabDialog->GetActivePage();
  // During a text edit any tab but interaction leads to the fill tab, whichever page was passed
  // in.
  if (IsTextEditing() && page != m_pInteraction.get()) page = m_pFill.get();
  for (int kind = kSlotFill; kind <= kSlotShadow; ++kind) {
    // The null test matters when the pages could not be built: a missing page would otherwise
    // equal a missing selector. A page that is no style selector matches nothing and leaves the
    // tabs as they are.
    if (page != nullptr && page == GetStyleSelector(kind)) {
      SelectStyleSubPage(kind, -1);
      return;
    }
  }
}

void bxCTunepadView::SelectStyleSubPage(int kind, int index) {
  bxCTunepadStyleSelector* selector = GetStyleSelector(kind);
  if (selector == nullptr) return;
  // Text edited in place takes a colour only.
  if (kind == kSlotFill && IsTextEditing()) index = 0;
  if (index == -1) {
    bxCStyleAttrs read;
    AskKindEntries(&read, kind);
    qxObject* selection = GetSelectionList();
    LONG status = qxOK;
    // GetSelectionList gives null for an empty selection too; the document's default style then
    // stands in for the selection's.
    if (selection == nullptr) {
      if (const qxStyleAttrs* defaults = GetDefaultStyle()) CopyStyleAttrs(&read, defaults);
      else status = qxBadArgument;
    } else {
      status = TunepadEngine().getStyle(selection, &read);
    }
    // A failed read leaves index at -1. After a good one, a fill kind of 4 gives sub-page 2, mixed
    // kinds give 0 and an unknown kind gives -1.
    if (status == qxOK) {
      WORD state = 0;
      LONG value = 0;
      KindEntryOf(read, kind, &state, &value);
      index = TunepadSubPageForKind(kind, state, value);
    }
  }
  const int slot = m_slots[kind];
  // The tab comes to the front even if no sub-page was found. Tab and sub-page are each activated
  // only when they differ from the current one.
  if (slot >= 0 && slot != m_pTabDialog->m_nCurrent) m_pTabDialog->SetActivePage(slot, nullptr, TRUE);
  if (index >= 0 && index != selector->m_nCurrent) selector->SetActivePage(index, nullptr, TRUE);
}

LRESULT bxCTunepadView::OnObjectChanged(qxChangeNotice* notice) {
  // Passes a notice whose argument1 is zero and that has argument2 or argument1Again set. The mask
  // is taken from argument2 alone, so the pages can receive a mask of 0.
  if (notice == nullptr || notice->argument1 != 0 || (notice->argument2 == 0 && notice->argument1Again == 0))
    return FALSE;
  const DWORD mask = static_cast<DWORD>(notice->argument2);
  bxCTunepadPage* page = AsTunepadPage(GetActiveTunepadPage());
  switch (ClassOfNamed(notice->target)) {
    case qxTypeSlide:
      if (page) page->OnPageNotice(mask);
      break;
    case qxClassItem:
      if (page) page->OnItemNotice(mask);
      break;
    case qxClassResource:
      if (page) page->OnResourceNotice(mask);
      // The interaction page hears of resource changes behind another tab as well; the comparison
      // keeps it from being told twice when it is in front.
      if (m_pInteraction && m_pInteraction->m_hWnd && page != m_pInteraction.get())
        m_pInteraction->OnResourceNotice(mask);
      break;
    default:
      break;
  }
  return TRUE;
}

LRESULT bxCTunepadView::OnPageChanged(qxSelectionNotice* notice) {
  // Nothing is lost by skipping this while hidden, since showing the window runs UpdatePages.
  if (!IsShown() || notice == nullptr) return FALSE;
  // A cleared selection names no kind of object.
  const DWORD kind = ClassOfType(notice->type);
  if (kind == 0 || kind == qxClassItem || kind == qxTypeSlide) UpdatePages();
  return TRUE;
}

LRESULT bxCTunepadView::OnSelectionChanged(qxUpdateNotice* notice) {
  // Notices that come from this view's own port are skipped, so a change made here does not
  // refresh the page that made it.
  if (notice == nullptr || notice->sourcePort == GetPort() || !IsShown() || ClassOfNamed(notice->object) != qxClassItem)
    return FALSE;
  // The general, transition and interaction pages name their own flag
  // words; any flag brings the page the notice concerns up to date.
  BOOL flagged = FALSE;
  for (LONG flag : notice->flags) flagged = flagged || flag != 0;
  // Compares at the level of tabs, so the style selectors never match and their sub-pages are not
  // refreshed from here.
  bxCTabPage* active = m_pTabDialog->GetActivePage();
  if (flagged && active != nullptr &&
      (active == m_pGeneral.get() || active == m_pTransition.get() || active == m_pTextTransition.get() ||
       active == m_pInteraction.get()))
    RefreshActivePage();
  return TRUE;
}

qxObject* bxCTunepadView::GetPresentation() {
  bxCQndDoc* doc = GetQndDoc();
  // A view without a document of its own falls back on the application's active one, and
  // GetDefaultStyle does the same.
  if (doc == nullptr)
    if (bxCQndApp* app = qndGetApp()) doc = app->GetActiveQndDoc();
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

qxObject* bxCTunepadView::GetSelectionList() {
  qxObject* selection = GetItemSelection();
  // Folds a missing selection and one without members into null, so callers have one case to test.
  return selection != nullptr && !HasNoMembers(selection) ? selection : nullptr;
}

qxStyleAttrs* bxCTunepadView::GetDefaultStyle() {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr)
    if (bxCQndApp* app = qndGetApp()) doc = app->GetActiveQndDoc();
  // Hands out the address of the document's own record, not a copy, so writing through it changes
  // that document's style.
  return doc != nullptr ? &doc->CurrentStyle() : nullptr;
}

void bxCTunepadView::NotifyStyleChanged(qxObject* selection) {
  if (bxCNotifier* notifier = qndGetNotifier())
    notifier->Notify(this, bxNotifyItemSelection, reinterpret_cast<DWORD_PTR>(selection), bxNotifyAtOnce);
}

void bxCTunepadView::ReturnFocusToSlide() {
  bxCMainWnd* main = qndGetMainWnd();
  if (main == nullptr) return;
  // The main window takes the focus first and the slide view after it, so the focus has left the
  // Tunepad even when no view can take it.
  main->SetFocusQuiet();
  CView* active = main->GetActiveView();
  // A tab view is only the container; the view it currently shows is the one to receive the
  // keyboard.
  if (auto* tabs = dynamic_cast<bxCTabView*>(active); tabs != nullptr && tabs->GetCurrentView() != nullptr)
    active = tabs->GetCurrentView();
  if (active != nullptr && active->m_hWnd) active->SetFocus();
}

void bxUseTunepadView() { bxSetPaneViewClass(QND_PANE_TUNEPAD, RUNTIME_CLASS(bxCTunepadView)); }
