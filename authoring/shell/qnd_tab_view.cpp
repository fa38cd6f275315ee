// The tabbed view: its child views and their ports, the availability of
// view modes and layers, switching between them, and the notices that
// rebuild them.
#include "shell/qnd_tab_view.h"

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "objects/walk_helpers.h"
#include "shell/button_bar.h"
#include "shell/main_wnd.h"
#include "shell/qnd_view.h"
#include "shell/standin_views.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>
#include <qndul50/drawutils.h>
#include <qndul50/libresources.h>

IMPLEMENT_DYNCREATE(bxCQndTabView, bxCTabView)

BEGIN_MESSAGE_MAP(bxCQndTabView, bxCTabView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONDBLCLK()
  ON_MESSAGE(BX_TABM_FOCUSCHILD, OnFocusChild)
  ON_MESSAGE(BX_TABM_SELECT, OnLayerTab)
  ON_MESSAGE(WM_BXNOTIFY, OnNotifier)
  ON_COMMAND_RANGE(BX_ID_VIEW_MODE_FIRST, BX_ID_VIEW_MODE_FIRST + 2, OnViewMode)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_VIEW_MODE_FIRST, BX_ID_VIEW_MODE_FIRST + 2, OnUpdateViewMode)
  ON_COMMAND_RANGE(BX_ID_VIEW_LAYER_FIRST, BX_ID_VIEW_LAYER_FIRST + 2, OnLayer)
  ON_UPDATE_COMMAND_UI_RANGE(BX_ID_VIEW_LAYER_FIRST, BX_ID_VIEW_LAYER_FIRST + 2, OnUpdateLayer)
  ON_COMMAND(BX_ID_VIEW_RULER, OnRuler)
  ON_UPDATE_COMMAND_UI(BX_ID_VIEW_RULER, OnUpdateRuler)
  ON_COMMAND_RANGE(BX_ID_PREVIOUS_SLIDE, BX_ID_NEXT_SLIDE, OnNavigate)
  ON_COMMAND_RANGE(BX_ID_UNITS_FIRST, BX_ID_UNITS_FIRST + 2, OnUnits)
END_MESSAGE_MAP()

namespace {

// The engine view-port type of each child view.
constexpr WORD kPortTypes[BX_VIEW_COUNT] = {0xFE02, 0xFE04, 0xFE03, 0xFE06, 0xFE07, 0xFE00, 0xFE05,
                                            0xFE00, 0xFE00, 0xFE02, 0xFE02, 0xFE02, 0xFE00};
// Ports are made in this order, which must name each view index exactly once; an index left out
// would get no port.
constexpr int kPortOrder[BX_VIEW_COUNT] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The added views linked with each other and with the fixed views; the
// Slide Links view (10) follows no other view.
constexpr int kLinkedAdded[] = {5, 6, 7, 8, 9, 12, 11};

// The Units preference's number.
constexpr int kPrefUnits = 0;
// Strings of the layer tabs.
constexpr UINT kLayerTabStrings[3] = {45008, 45009, 45010};

bxTabRulerFactory& RulerFactory() {
  // Built at first use, so a factory can be set even during static initialization. It has to be
  // set before CreateBars runs, or the view gets no rulers.
  static bxTabRulerFactory factory;
  return factory;
}

}  // namespace

bxCQndTabView::bxCQndTabView() {
  // A cell of -1 means that no view serves that mode and layer.
  for (auto& row : m_available) row.fill(-1);
}

bxCQndTabView::~bxCQndTabView() = default;

void bxCQndTabView::SetRulerFactory(bxTabRulerFactory factory) { RulerFactory() = std::move(factory); }

// Indices below BX_FIXED_VIEW_COUNT are the tabbed view's own children and those after it the
// panes' views, so index 5 is the first added view. Null comes back for an index out of range and
// for a pane that has no view.
CView* bxCQndTabView::GetViewAt(int index) const {
  if (index < 0) return nullptr;
  if (index < static_cast<int>(m_views.size()) && index < BX_FIXED_VIEW_COUNT) return m_views[static_cast<size_t>(index)];
  const size_t added = static_cast<size_t>(index - BX_FIXED_VIEW_COUNT);
  if (index < BX_FIXED_VIEW_COUNT || added >= m_addedViews.size()) return nullptr;
  return m_addedViews[added];
}

bxCQndView* bxCQndTabView::GetQndViewAt(int index) const { return dynamic_cast<bxCQndView*>(GetViewAt(index)); }

bxCMainWnd* bxCQndTabView::GetMainWnd() const {
  // Before the window exists there is no parent frame to ask, so the application's main window is
  // used.
  if (auto* main = m_hWnd ? dynamic_cast<bxCMainWnd*>(GetParentFrame()) : nullptr) return main;
  return qndGetMainWnd();
}

bxCTabRuler* bxCQndTabView::GetRuler(int orientation) const {
  return orientation == 0 ? m_pHorzRuler.get() : m_pVertRuler.get();
}

CWnd* bxCQndTabView::GetScrollBar(UINT id) const { return m_hWnd ? GetDlgItem(static_cast<int>(id)) : nullptr; }

int bxCQndTabView::GetAvailableView(int mode, int layer) const {
  // A mode or layer of -1, as before the first switch, also gives -1 here.
  if (mode < 0 || mode > 2 || layer < 0 || layer > 2) return -1;
  return m_available[static_cast<size_t>(mode)][static_cast<size_t>(layer)];
}

// ---- Creation ----------------------------------------------------------

int bxCQndTabView::OnCreate(LPCREATESTRUCT cs) {
  if (bxCTabView::OnCreate(cs) == -1) return -1;
  // Returning -1 makes the window creation fail, so a missing child view or notice registration
  // leaves no half-built view behind.
  if (m_views.empty() && !CreateChildViews(static_cast<CCreateContext*>(cs->lpCreateParams))) return -1;
  if (bxCQndApp* app = qndGetApp()) {
    if (app->m_notifier.Register(this, bxNotifyPresentationReplaced) < 0) return -1;
    m_bRegistered = TRUE;
  }
  return 0;
}

BOOL bxCQndTabView::CreateChildViews(CCreateContext* context) {
  if (!SetViewIds(WS_HSCROLL | WS_VSCROLL, AFX_IDW_PANE_FIRST)) return FALSE;
  for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) {
    // The fixed views are added in index order, because GetViewAt takes the position in m_views as
    // the view index.
    if (!AddView(bxGetFixedViewClass(i), context)) return FALSE;
  }
  // The panes are looked up once, here, so they must exist by now; one that does not stays null.
  m_addedViews = FindPaneViews();
  bxCTabBeam* strip = GetTabBeam();
  for (UINT id : kLayerTabStrings) {
    // The tabs are added in layer order, since OnLayerTab takes the tab number as the layer.
    if (strip->AddTab(qndLoadString(id)) < 0) return FALSE;
  }
  const int stripWidth = strip->FitWidth();
  SetStripWidth(GetReservedWidth() + stripWidth);
  return TRUE;
}

// Missing panes are kept as null entries, because the position in the list decides the view index.
std::vector<bxCQndView*> bxCQndTabView::FindPaneViews() {
  std::vector<bxCQndView*> views;
  bxCMainWnd* main = GetMainWnd();
  auto viewOf = [](bxCQndPopupView* pane) { return pane ? dynamic_cast<bxCQndView*>(pane->GetView()) : nullptr; };
  // By the tabbed view's indices 5 to 12.
  const int panes[] = {QND_PANE_RESOURCES, QND_PANE_TIMELINE, QND_PANE_TUNEPAD, QND_PANE_NOTES,
                       QND_PANE_PREVIEW,   QND_PANE_LINKS};
  for (int pane : panes) views.push_back(main ? viewOf(main->GetFloatingWindow(pane)) : nullptr);
  views.push_back(main ? viewOf(main->GetSetsWindow()) : nullptr);
  views.push_back(main ? viewOf(main->GetFloatingWindow(QND_PANE_ASSISTANT)) : nullptr);
  return views;
}

BOOL bxCQndTabView::CreateBars(DWORD style) {
  if (!bxCTabView::CreateBars(style)) return FALSE;
  // Without a factory the view goes on with no rulers; with one, both rulers must be made or
  // creation fails.
  if (const bxTabRulerFactory& factory = RulerFactory()) {
    m_pHorzRuler = factory(this, 0);
    m_pVertRuler = factory(this, 1);
    if (!m_pHorzRuler || !m_pVertRuler) return FALSE;
    const LONG units = qndGetApp() ? static_cast<LONG>(qndGetApp()->GetPreference(kPrefUnits)) : 1;
    m_pHorzRuler->SetUnits(units);
    m_pVertRuler->SetUnits(units);
  }
  {
    bxCLibraryResources fromLibrary;
    if (!m_cornerBitmap.LoadBitmap(MAKEINTRESOURCEA(BX_IDB_TAB_MARKERS))) return FALSE;
  }
  return CreateSwitchButtons() && CreateNavigateButtons();
}

namespace {

constexpr DWORD kButtonBarStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;

}  // namespace

BOOL bxCQndTabView::CreateSwitchButtons() {
  const int strip = GetStripHeight();
  {
    bxCLibraryResources fromLibrary;
    const UINT id = strip > 16 ? BX_IDB_VIEW_SWITCH_HIGH : BX_IDB_VIEW_SWITCH;
    if (!m_switchBitmap.LoadBitmap(MAKEINTRESOURCEA(id))) return FALSE;
  }
  BITMAP info{};
  m_switchBitmap.GetBitmap(&info);
  // The bitmap holds three pictures side by side, one for each view mode.
  const SIZE image{info.bmWidth / 3, info.bmHeight};
  // A button takes the larger of the picture plus 4 and the strip height less 1. With a strip of
  // 20 and a picture 16 wide, the width is the larger of 20 and 19.
  const SIZE button{std::max<LONG>(image.cx + 4, strip - 1), std::max<LONG>(image.cy + 4, strip - 1)};
  const UINT commands[3] = {BX_ID_VIEW_MODE_FIRST, BX_ID_VIEW_MODE_FIRST + 1, BX_ID_VIEW_MODE_FIRST + 2};
  return bxMakeButtonBar(m_switchButtons, this, BX_TABVIEW_SWITCH_ID, kButtonBarStyle,
                         static_cast<HBITMAP>(m_switchBitmap.m_hObject), image, button, commands, 3);
}

BOOL bxCQndTabView::CreateNavigateButtons() {
  const int strip = GetStripHeight();
  // The lower bounds keep the pictures and buttons usable on a very low strip. A strip of 16 gives
  // pictures of 8 by 9 and buttons of 14.
  const SIZE image{std::max(strip - 8, 4), std::max(strip - 7, 5)};
  const int side = std::max(strip - 2, 10);
  // Two pictures of two stacked arrows: up for the previous slide, down
  // for the next, on the button face the bar leaves transparent.
  CClientDC screen(this);
  CDC dc;
  if (!dc.CreateCompatibleDC(&screen) || !m_navigateBitmap.CreateCompatibleBitmap(&screen, 2 * image.cx, image.cy))
    return FALSE;
  CBitmap* old = dc.SelectObject(&m_navigateBitmap);
  const RECT all{0, 0, 2 * image.cx, image.cy};
  const HBRUSH face = ::CreateSolidBrush(RGB(192, 192, 192));
  ::FillRect(dc.m_hDC, &all, face);
  ::DeleteObject(face);
  for (int picture = 0; picture < 2; ++picture) {
    const int left = picture * image.cx;
    // Each arrow gets half the height, rounded down. At height 9 the upper one has rows 0 to 3 and
    // the lower one rows 5 to 8, leaving row 4 empty.
    const int half = image.cy / 2;
    const RECT upper{left, 0, left + image.cx, half};
    const RECT lower{left, image.cy - half, left + image.cx, image.cy};
    const int direction = picture == 0 ? BXARROW_UP : BXARROW_DOWN;
    bxDrawArrow(dc.m_hDC, &upper, direction, RGB(0, 0, 0));
    bxDrawArrow(dc.m_hDC, &lower, direction, RGB(0, 0, 0));
  }
  // The bitmap must leave the device context before the button bar draws with it, as a bitmap can
  // be selected into only one context at a time.
  dc.SelectObject(old);
  const UINT commands[2] = {BX_ID_PREVIOUS_SLIDE, BX_ID_NEXT_SLIDE};
  if (!bxMakeButtonBar(m_navigateButtons, this, BX_TABVIEW_NAVIGATE_ID, kButtonBarStyle,
                       static_cast<HBITMAP>(m_navigateBitmap.m_hObject), image, SIZE{side, side}, commands, 2))
    return FALSE;
  RECT rows{};
  // Two rows put the next-slide button below the previous-slide one.
  m_navigateButtons.SendMessage(TB_SETROWS, MAKELONG(2, FALSE), reinterpret_cast<LPARAM>(&rows));
  return TRUE;
}

// Neighbouring buttons share a one-pixel edge: three buttons 20 wide take 3 * 19 + 1 = 58. Until
// the bar exists the width is 0.
int bxCQndTabView::GetReservedWidth() const {
  if (!m_switchButtons.m_hWnd) return 0;
  const int count = m_switchButtons.GetButtonCount();
  const LRESULT size = m_switchButtons.SendMessage(TB_GETBUTTONSIZE);
  return count * (LOWORD(size) - 1) + 1;
}

void bxCQndTabView::OnDestroy() {
  // Unregistered while the window still exists, and only if OnCreate got as far as registering.
  if (bxCQndApp* app = qndGetApp(); app && m_bRegistered) app->m_notifier.Unregister(this, -1);
  m_bRegistered = FALSE;
  m_cornerBitmap.DeleteObject();
  bxCTabView::OnDestroy();
}

// ---- Ports and linking -------------------------------------------------

LONG bxCQndTabView::EnsureViewPort(bxCQndView* view, int index) {
  // The index picks the port type and is not checked, so it must lie within the view count.
  return view->EnsurePort(kPortTypes[static_cast<size_t>(index)]);
}

// Absent views are left out, so a position in this list is not a view index.
std::vector<bxCQndView*> bxCQndTabView::LinkedAddedViews() const {
  std::vector<bxCQndView*> views;
  for (int index : kLinkedAdded) {
    if (bxCQndView* view = GetQndViewAt(index)) views.push_back(view);
  }
  return views;
}

namespace {

// Both ways; a pair already linked (or already apart) counts as done.
BOOL LinkBoth(bxCQndView* a, bxCQndView* b, BOOL link) {
  auto one = [link](bxCQndView* from, bxCQndView* to) {
    const LONG status = link ? from->LinkPorts(to) : from->UnlinkPorts(to);
    return status == qxOK || status == (link ? qxAlreadyLinked : qxNotLinked);
  };
  const bool first = one(a, b);
  // Both directions are tried before the results are joined, so a failure one way does not skip
  // the other.
  const bool second = one(b, a);
  return first && second;
}

}  // namespace

BOOL bxCQndTabView::LinkFixedWithAdded(BOOL link) {
  BOOL all = TRUE;
  const std::vector<bxCQndView*> added = LinkedAddedViews();
  for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) {
    bxCQndView* fixed = GetQndViewAt(i);
    if (!fixed) continue;
    // The call stands before `&& all` so that the remaining pairs are still handled after one has
    // failed.
    for (bxCQndView* view : added) all = LinkBoth(fixed, view, link) && all;
  }
  return all;
}

// Sets the views up in a fixed order: ports for all, then the links, then the selections, then
// each view's initial update, and last the notice that chooses the first view. Linking needs the
// ports, and the selections are refreshed once the links are complete.
void bxCQndTabView::OnInitialUpdate() {
  bxCTabView::OnInitialUpdate();
  m_bPortsReady = FALSE;
  for (int index : kPortOrder) {
    bxCQndView* view = GetQndViewAt(index);
    // One failed port stops the set-up. m_bPortsReady stays FALSE, and OnActivateView then leaves
    // the links alone.
    if (view && EnsureViewPort(view, index) != qxOK) return;
  }
  m_bPortsReady = TRUE;

  for (int i = 0; i < BX_FIXED_VIEW_COUNT; ++i) {
    // Starting at i + 1 visits each pair once, which is enough because LinkBoth works both ways.
    for (int j = i + 1; j < BX_FIXED_VIEW_COUNT; ++j) {
      if (GetQndViewAt(i) && GetQndViewAt(j)) LinkBoth(GetQndViewAt(i), GetQndViewAt(j), TRUE);
    }
  }
  const std::vector<bxCQndView*> added = LinkedAddedViews();
  for (size_t i = 0; i < added.size(); ++i) {
    for (size_t j = i + 1; j < added.size(); ++j) LinkBoth(added[i], added[j], TRUE);
  }
  m_bFixedAddedLinked = LinkFixedWithAdded(TRUE);

  std::vector<bxCQndView*> all;
  for (int i = 0; i < BX_VIEW_COUNT; ++i) {
    if (bxCQndView* view = GetQndViewAt(i)) all.push_back(view);
  }
  for (bxCQndView* view : all) {
    view->RefreshPageSelection();
    view->RefreshItemSelection();
  }
  CView* current = GetCurrentView();
  // The view on screen is updated first; the loop below skips it so that it is not updated twice.
  if (current) current->SendMessage(WM_INITIALUPDATE);
  for (bxCQndView* view : all) {
    if (view != current) view->SendMessage(WM_INITIALUPDATE);
  }

  // With no mode or layer known, the switch set off by the notice below is not taken for one
  // already made.
  m_nViewMode = -1;
  m_nLayer = -1;
  // The data of 1 reaches OnPresentationReplaced as `startOver`, which switches to the slide view.
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(nullptr, bxNotifyPresentationReplaced, 1, bxNotifyAtOnce);
}

void bxCQndTabView::OnActivateView(BOOL activate, CView* activated, CView* deactivated) {
  bxCTabView::OnActivateView(activate, activated, deactivated);
  // The same view on both sides means that the frame's activation changed, not the view, so the
  // links stay as they are.
  if (!activated || activated == deactivated || !m_bPortsReady) return;
  // The panes follow this tabbed view only while it is active: the links are made on activation
  // and removed on deactivation.
  m_bFixedAddedLinked = LinkFixedWithAdded(activate);
}

// ---- Availability and switching ---------------------------------------

BOOL bxCQndTabView::RebuildAvailability() {
  auto* doc = dynamic_cast<bxCQndDoc*>(GetDocument());
  const BOOL isTemplate = doc && doc->IsTemplate();
  BOOL masters = FALSE;
  if (qxObject* presentation = doc ? doc->GetPresentation() : nullptr) {
    bxCIterator walk;
    qxObject* first = nullptr;
    masters = FindFirstObject(presentation, qxWalkMasters, &walk, &first) == qxOK && first;
  }
  const int presentationCell[3] = {BX_VIEW_SLIDE, BX_VIEW_OUTLINE, BX_VIEW_SORTER};
  // A template has no presentation layer, so that layer is closed in all three modes.
  for (int mode = 0; mode < 3; ++mode) m_available[static_cast<size_t>(mode)][0] = isTemplate ? -1 : presentationCell[mode];
  m_available[0][1] = masters ? BX_VIEW_MASTER : -1;
  m_available[0][2] = BX_VIEW_PRINT_MASTER;
  m_available[1][1] = -1;
  m_available[1][2] = -1;
  // The sorter serves two cells, the slides here at layer 0 and the masters at layer 1, so
  // switching between them keeps the same view.
  m_available[2][1] = masters ? BX_VIEW_SORTER : -1;
  m_available[2][2] = -1;
  // Compared before the members below take the new values.
  const BOOL changed = !m_bAvailabilityKnown || isTemplate != m_bTemplate || masters != m_bMasters;
  m_bTemplate = isTemplate;
  m_bMasters = masters;
  m_bAvailabilityKnown = TRUE;
  return changed;
}

void bxCQndTabView::EnableLayerTabs() {
  bxCTabBeam* strip = GetTabBeam();
  // Which tabs are open depends on the mode, so there is nothing to set until one has been chosen.
  if (!strip || m_nViewMode < 0) return;
  for (int layer = 0; layer < 3; ++layer) strip->SetTabEnabled(layer, GetAvailableView(m_nViewMode, layer) >= 0);
}

void bxCQndTabView::OnPresentationReplaced(BOOL startOver) {
  // The table is rebuilt before any switch, because SwitchView reads it.
  if (RebuildAvailability()) EnableLayerTabs();
  if (startOver) SwitchView(BX_MODE_SLIDE, BX_LAYER_PRESENTATION);
  // The shown cell may have gone, as when the last master is removed. The same mode's presentation
  // layer is tried first, and the slide mode's template layer is used if that is closed too.
  if (m_nViewMode < 0 || GetAvailableView(m_nViewMode, m_nLayer) >= 0) return;
  if (GetAvailableView(m_nViewMode, BX_LAYER_PRESENTATION) < 0) SwitchView(BX_MODE_SLIDE, BX_LAYER_TEMPLATE);
  else SwitchView(m_nViewMode, BX_LAYER_PRESENTATION);
}

// Shows the view for a mode and layer, where -1 keeps the current one. The members change only
// after the view has been activated, so a failed switch leaves the old mode and layer recorded.
BOOL bxCQndTabView::SwitchView(int mode, int layer) {
  if ((mode == -1 || mode == m_nViewMode) && (layer == -1 || layer == m_nLayer)) return TRUE;
  const BOOL modeChanges = mode != -1 && mode != m_nViewMode;
  if (mode == -1) mode = m_nViewMode;
  if (layer == -1) layer = m_nLayer;
  if (GetAvailableView(mode, layer) < 0) {
    int found = -1;
    for (int other = 0; other < 3 && found < 0; ++other) {
      // What the caller asked to change is kept and the other part gives way. Going from mode 0,
      // layer 1 to mode 1 finds that cell closed and ends at layer 0, the outline.
      if ((modeChanges ? GetAvailableView(mode, other) : GetAvailableView(other, layer)) >= 0) found = other;
    }
    if (found < 0) return FALSE;
    (modeChanges ? layer : mode) = found;
  }
  bxCMainWnd* main = GetMainWnd();
  // Told before the activation, while this view still records the old mode and layer.
  if (main) main->NotifyViewModeChange(mode, layer);
  CView* view = GetViewAt(GetAvailableView(mode, layer));
  // A view that is current already (the first one from its creation, the
  // sorter between layers) is activated all the same: it now shows a new
  // cell and must set up the bars and notices for it.
  const BOOL wasCurrent = view && view == GetCurrentView();
  if (!ActivateView(view)) return FALSE;
  if (wasCurrent) view->SendMessage(BX_TABM_SELECT, 0, 0);

  // Taken before m_nViewMode is overwritten; the mode buttons and the layer tabs need work only
  // when the mode differs.
  const BOOL modeChanged = mode != m_nViewMode;
  m_nViewMode = mode;
  m_nLayer = layer;
  if (auto* doc = dynamic_cast<bxCQndDoc*>(GetDocument())) doc->m_bTemplateLayer = layer == BX_LAYER_TEMPLATE;
  if (bxCTabBeam* strip = GetTabBeam()) strip->SetCurrentTab(layer);
  if (modeChanged) {
    for (int m = 0; m < 3; ++m) m_switchButtons.CheckButton(static_cast<int>(BX_ID_VIEW_MODE_FIRST) + m, m == mode);
    EnableLayerTabs();
  }
  if (mode == BX_MODE_SORTER) {
    // Both sorter layers use one view, so it must be told whether to show masters or slides.
    if (auto* sorter = dynamic_cast<bxCSorterSwitch*>(view)) sorter->SetShowMasters(layer == BX_LAYER_TEMPLATE);
  }
  if (main) main->RepaintBarButtons(QND_BAR_STANDARD);
  auto* shown = dynamic_cast<bxCQndView*>(view);
  for (bxCQndView* added : m_addedViews) {
    // The pane views are told which view is now shown; absent panes are null entries and are
    // skipped.
    if (added && shown) added->OnPresentationNotice(shown);
  }
  return TRUE;
}

LRESULT bxCQndTabView::OnLayerTab(WPARAM layer, LPARAM) {
  SwitchView(-1, static_cast<int>(layer));
  return 0;
}

LRESULT bxCQndTabView::OnNotifier(WPARAM code, LPARAM record) {
  if (static_cast<LONG>(code) != bxNotifyPresentationReplaced) return 0;
  const auto* notification = reinterpret_cast<const bxCNotification*>(record);
  // Nonzero data asks to start over in the slide view; otherwise the current view stays if its
  // cell is still open.
  OnPresentationReplaced(notification && notification->m_data != 0);
  return 0;
}

// ---- Page extent -------------------------------------------------------

BOOL bxCQndTabView::GetPageExtent(qxMeasure* width, qxMeasure* height) {
  CView* current = GetCurrentView();
  if (!current || !width || !height) return FALSE;
  if (current != GetViewAt(BX_VIEW_SLIDE) && current != GetViewAt(BX_VIEW_MASTER) &&
      current != GetViewAt(BX_VIEW_PRINT_MASTER))
    return FALSE;
  auto* view = dynamic_cast<bxCQndView*>(current);
  qxObject* page = view ? view->GetCurrentPage() : nullptr;
  if (!page) return FALSE;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(page, &geometry) != qxOK) return FALSE;
  *width = geometry.frame[2];
  *height = geometry.frame[3];
  return TRUE;
}
