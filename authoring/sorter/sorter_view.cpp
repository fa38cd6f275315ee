// The sorter's life, layout, painting, scrolling, change notices and
// deferred updates.
#include "sorter/sorter_view.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/msg_map.h>
#include <platform/clipboard.h>
#include <platform/gdi/palettes.h>
#include <platform/user.h>
#include <qndul50/halftone.h>
#include <qndul50/toolbar.h>

#include <algorithm>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "notify/notification.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"
#include "sorter/sorter_bar.h"

IMPLEMENT_DYNCREATE(bxCSorterView, bxCQndView)

namespace {

// The framework's help hit test and the sorter's help context.
constexpr UINT kHelpHitTest = 0x0366;
constexpr LRESULT kSorterHelpContext = 0x00160001;
constexpr UINT kIconBitmap = 206;
// Data classes and formats the sorter registers with the hub.
constexpr WORD kHubClasses[] = {256, 64, 0};
constexpr WORD kHubFormats[] = {1001, 1002, 801, 802, 803, 0};

// Stays 0 until the first sorter view has run OnInitialUpdate.
UINT g_slideFormat = 0;

}  // namespace

bxCSorterView::bxCSorterView() {
  CClientDC screen(nullptr);
  // A negative height asks for the character height without internal leading: 8 points at 96 dots
  // an inch give -11.
  const int height = -MulDiv(8, GetDeviceCaps(screen.GetSafeHdc(), LOGPIXELSY), 72);
  if (!m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"))
    AfxThrowResourceException();
  CFont* old = screen.SelectObject(&m_font);
  TEXTMETRIC metrics{};
  screen.GetTextMetrics(&metrics);
  screen.SelectObject(old);
  // The text height is shared by all cells and used to place their rows, so it is measured here,
  // before any cell is laid out.
  bxCSorterCell::s_nTextHeight = metrics.tmHeight;
  if (!m_icons.Create(kIconBitmap, 16, 4, RGB(192, 192, 192))) AfxThrowResourceException();
  m_grid.cellWidth = SorterCellWidth(m_nZoom);
  m_grid.cellHeight = SorterCellHeight(m_grid.cellWidth, m_bShowInfo);
}

// The view owns its cells; the array holds bare pointers, so each is deleted before the array is
// emptied.
bxCSorterView::~bxCSorterView() {
  m_lock.Lock();
  for (int i = 0; i < GetCellCount(); ++i) delete GetCell(i);
  m_cells.RemoveAll();
  m_lock.Unlock();
}

// Some commands share an update handler: Cut is enabled by the one for Clear, and both Duplicate
// commands by the one for Copy. A change to one of these handlers therefore reaches the others.
BEGIN_MESSAGE_MAP(bxCSorterView, bxCQndView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_VSCROLL()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_CONTEXTMENU()
  ON_EN_KILLFOCUS(kSorterEditId, OnEditKillFocus)
  ON_MESSAGE(kDestroyEditMessage, OnDestroyEdit)
  ON_MESSAGE(kHelpHitTest, OnHelpHitTest)
  ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
  ON_COMMAND(40304, OnEditClear)
  ON_UPDATE_COMMAND_UI(40304, OnUpdateEditClear)
  ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
  ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
  ON_COMMAND(ID_EDIT_CUT, OnEditCut)
  ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditClear)
  ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
  ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
  ON_COMMAND(40100, OnDuplicate)
  ON_UPDATE_COMMAND_UI(40100, OnUpdateEditCopy)
  ON_COMMAND(40303, OnDuplicate)
  ON_UPDATE_COMMAND_UI(40303, OnUpdateEditCopy)
  ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
  ON_COMMAND(42100, OnSoundAcrossSlides)
  ON_COMMAND(42102, OnShowInformation)
  ON_UPDATE_COMMAND_UI(42102, OnUpdateShowInformation)
  ON_COMMAND(42104, OnSlidePlayNext)
  ON_UPDATE_COMMAND_UI(42104, OnUpdateSlidePlayNext)
  ON_COMMAND(40330, OnUnlinkMaster)
  ON_UPDATE_COMMAND_UI(40330, OnUpdateUnlinkMaster)
  ON_COMMAND(42110, OnMoveHere)
  ON_UPDATE_COMMAND_UI(42110, OnUpdateAnySelected)
  ON_COMMAND(42111, OnCopyHere)
  ON_UPDATE_COMMAND_UI(42111, OnUpdateAnySelected)
  ON_COMMAND_RANGE(42112, 42115, OnDropPageCommand)
  ON_UPDATE_COMMAND_UI_RANGE(42112, 42115, OnUpdateDropPageCommand)
  ON_UPDATE_COMMAND_UI(40603, OnUpdateNever)
  ON_UPDATE_COMMAND_UI_RANGE(40024, 40027, OnUpdateNever)
  ON_CBN_SELCHANGE(1250, OnTransitionChosen)
  ON_COMMAND_RANGE(2048, 2057, OnDirectionChosen)
  ON_CBN_SELCHANGE(1252, OnNextSlideChosen)
END_MESSAGE_MAP()

void bxUseSorterView() { bxSetFixedViewClass(BX_VIEW_SORTER, RUNTIME_CLASS(bxCSorterView)); }

UINT bxCSorterView::GetSlideClipboardFormat() { return g_slideFormat; }

qxObject* bxCSorterView::Presentation() const {
  bxCQndDoc* doc = GetQndDoc();
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

// Null for an index out of range is relied on by callers, which pass in the result of a failed
// search or a stored hit without testing it first.
bxCSorterCell* bxCSorterView::GetCell(int index) const {
  if (index < 0 || index >= GetCellCount()) return nullptr;
  return static_cast<bxCSorterCell*>(m_cells.GetAt(index));
}

int bxCSorterView::CountSelected() const {
  int count = 0;
  for (int i = 0; i < GetCellCount(); ++i) count += GetCell(i)->m_bSelected != 0 ? 1 : 0;
  return count;
}

BOOL bxCSorterView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!bxCQndView::PreCreateWindow(cs)) return FALSE;
  // Painting the cells must not run over child windows such as the edit field.
  cs.style |= WS_CLIPCHILDREN;
  return TRUE;
}

int bxCSorterView::OnCreate(LPCREATESTRUCT cs) {
  if (bxCQndView::OnCreate(cs) == -1) return -1;
  if (!m_tips.Create(this)) return -1;
  // This one timer drives both the deferred updates and the thumbnails; without it neither would
  // happen.
  if (m_nTickTimer == 0) m_nTickTimer = SetTimer(kSorterTickTimer, kSorterTickPeriod, nullptr);
  return 0;
}

// The timers and the hub registration belong to the window, so they go before the base class
// handles its end.
void bxCSorterView::OnDestroy() {
  if (m_nTickTimer != 0) KillTimer(kSorterTickTimer);
  m_nTickTimer = 0;
  if (m_nScrollTimer != 0) KillTimer(kSorterScrollTimer);
  m_nScrollTimer = 0;
  m_hub.Unregister();
  bxCQndView::OnDestroy();
}

void bxCSorterView::OnInitialUpdate() {
  m_hub.Register(m_hWnd, TRUE, kHubClasses, kHubFormats);
  // The layer is taken from the document before the cells are built, because GetPageKind answers
  // from m_bShowMasters.
  if (bxCQndDoc* doc = GetQndDoc()) m_bShowMasters = doc->m_bTemplateLayer;
  bxCQndView::OnInitialUpdate();
  g_slideFormat = RegisterClipboardFormatA("Quendar 4.0 Slide");
  RebuildCells();
  LayoutCells();
}

BOOL bxCSorterView::PreTranslateMessage(MSG* message) {
  // The tooltip control has to see the mouse messages before they are dispatched, or it would not
  // know when to show a tip.
  if (m_tips.m_hWnd != 0) m_tips.RelayEvent(message);
  return bxCQndView::PreTranslateMessage(message);
}

LRESULT bxCSorterView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return bxCQndView::WindowProc(message, wParam, lParam);
}

LRESULT bxCSorterView::OnHelpHitTest(WPARAM, LPARAM) { return kSorterHelpContext; }

// Zoom and kinds ---------------------------------------------------------------

LONG bxCSorterView::SetZoom(WORD perMille) {
  // The argument is per mille and m_nZoom percent: 1500 becomes 150, and GetZoom gives 1500 back.
  // An argument of 0 stands for 100 percent.
  const int percent = SorterZoomPercent(perMille);
  if (percent != m_nZoom) {
    m_lock.Lock();
    m_nZoom = percent;
    // The size -1 makes the next OnDraw measure the thumbnail area again and keeps
    // RenderNextThumbnail idle until then. The template has the old cell size, so it goes too.
    m_nThumbWidth = m_nThumbHeight = -1;
    MarkAllStale(qndStaleThumbnail);
    DropTemplate();
    m_lock.Unlock();
    LayoutCells();
  }
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(this, bxNotifyViewActivated, reinterpret_cast<DWORD_PTR>(this), 0);
  return 0;
}

WORD bxCSorterView::GetZoom() { return static_cast<WORD>(m_nZoom * 10); }

int bxCSorterView::GetPageKind() { return m_bShowMasters ? qndPageMasters : qndPageSlides; }

int bxCSorterView::GetControlBarMask() { return 81; }

void bxCSorterView::SetShowMasters(BOOL show) {
  m_bShowMasters = show ? TRUE : FALSE;
  // The page selection is refreshed first, because RebuildCells reads each cell's selected flag
  // from the engine.
  RefreshPageSelection();
  RebuildCells();
  LayoutCells();
  if (bxCQndApp* app = qndGetApp()) app->m_notifier.Notify(this, bxNotifyActiveView, reinterpret_cast<DWORD_PTR>(this), 0);
}

// Activation ---------------------------------------------------------------------

BOOL bxCSorterView::OnActivateInFrame() {
  if (!bxCQndView::OnActivateInFrame()) return FALSE;
  // The scroll bars are left alone from here until OnActivated, which turns them on again and
  // brings them up to date.
  m_bScrollBarsLive = FALSE;
  // Selecting a cell makes the engine send notices back to this view; with the flag off
  // OnPageChanged ignores them.
  m_bFollowPageNotices = FALSE;
  SelectCell(m_nCurrent, TRUE, FALSE);
  m_bFollowPageNotices = TRUE;
  NotifySorterBar();
  return TRUE;
}

void bxCSorterView::OnActivated() {
  m_bScrollBarsLive = TRUE;
  UpdateScrollBars();
  if (auto* tabs = dynamic_cast<bxCQndTabView*>(GetParent())) tabs->ShowRulers(3, FALSE);
  // Another view may have changed the current page in the meantime, so the sorter goes to that
  // page's cell. If the page has no cell, the selection stays as it was.
  if (qxObject* page = GetCurrentPage()) {
    const int index = FindObArrayItemByObject(m_cells, page);
    if (index >= 0) {
      m_bFollowPageNotices = FALSE;
      SelectCell(index, TRUE, FALSE);
      SetCurrentCell(index, TRUE);
      ScrollToCell(index);
      m_bFollowPageNotices = TRUE;
      NotifySorterBar();
    }
  }
  if (bxCMainWnd* main = qndGetMainWnd()) main->RepaintBarButtons(QND_BAR_SORTER);
  RebuildTips();
  bxCQndView::OnActivated();
}

void bxCSorterView::NotifySorterBar() {
  bxCSorterBar* bar = FindSorterBar();
  if (bar != nullptr && bar->m_hWnd != 0) bar->SendMessage(WM_BXNOTIFY, 0, 0);
}

// Cells --------------------------------------------------------------------------

void bxCSorterView::RebuildCells() {
  // Brings the cells in line with the presentation's pages. A cell whose page is still there is
  // taken over as it is, so its thumbnail need not be rendered again. The lock keeps the renderer
  // away while the array is incomplete.
  m_lock.Lock();
  const int anchor = m_nAnchor;
  const int current = m_nCurrent;
  m_nAnchor = -1;
  m_nCurrent = 0;
  CObArray scratch;
  scratch.Copy(m_cells);
  m_cells.RemoveAll();
  qxObject* presentation = Presentation();
  if (presentation != nullptr) {
    qxIterator walk{};
    walk.kind = GetPageWalkMode();
    walk.viewPort = m_pViewPort;
    qxObject* page = nullptr;
    for (LONG status = qxGetFirst(presentation, &walk, &page); status == qxOK && page != nullptr;
         status = qxGetNext(&walk, &page)) {
      bxCSorterCell* cell = nullptr;
      const int found = FindObArrayItemByObject(scratch, page);
      if (found >= 0) {
        cell = static_cast<bxCSorterCell*>(scratch.GetAt(found));
        // A cell taken over is blanked in the scratch list, so what remains there at the end are
        // the cells of pages no longer walked.
        scratch.SetAt(found, nullptr);
      } else {
        cell = new bxCSorterCell(page);
      }
      cell->ReadInfo();
      // The engine's selection decides, not the flag a cell had before.
      cell->m_bSelected = qxIsSelected(m_pViewPort, presentation, page) == qxOK ? 1 : 0;
      m_cells.Add(cell);
    }
  }
  // An anchor past the end is dropped, while the current cell moves to the last one: with 5 cells
  // left, anchor 7 becomes -1 and current 7 becomes 4. With no cells the current index is 0.
  m_nAnchor = anchor >= 0 && anchor < GetCellCount() ? anchor : -1;
  m_nCurrent = std::clamp(current, 0, std::max(0, GetCellCount() - 1));
  DeleteAllThumbnails(scratch);
  m_lock.Unlock();
}

// The old rectangles are forgotten because they no longer fit the new grid. OnDraw gives painted
// cells new ones; until then HitTest works from the grid, and RedrawCell skips the cell.
void bxCSorterView::LayoutCells() {
  for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->ForgetRects();
  CRect client;
  GetClientRect(&client);
  const int width = SorterCellWidth(m_nZoom);
  // The old first visible cell goes in and comes back rounded down to a row of the new grid, so a
  // resize keeps roughly the same slides in view.
  m_grid = LayoutSorterGrid(client.Width(), client.Height(), width, SorterCellHeight(width, m_bShowInfo),
                            GetCellCount(), m_grid.firstVisible);
  UpdateScrollBars();
  // No erase is asked for, since OnDraw covers the whole area itself.
  if (m_hWnd != 0) Invalidate(FALSE);
}

void bxCSorterView::UpdateScrollBars() {
  if (!m_bScrollBarsLive) return;
  if (CScrollBar* horizontal = GetScrollBarCtrl(SB_HORZ)) {
    // An empty range with SIF_DISABLENOSCROLL keeps the horizontal bar in place but disabled
    // instead of hiding it.
    SCROLLINFO none{};
    none.cbSize = sizeof none;
    none.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    horizontal->SetScrollInfo(&none, TRUE);
    horizontal->EnableScrollBar(ESB_DISABLE_BOTH);
  }
  if (CScrollBar* vertical = GetScrollBarCtrl(SB_VERT)) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = m_grid.scrollMaximum;
    // Positions count rows, not pixels. With a page of 1 the thumb can reach nMax itself: a
    // maximum of 4 gives the positions 0 to 4.
    info.nPage = 1;
    info.nPos = m_grid.ScrollPosition();
    vertical->SetScrollInfo(&info, TRUE);
    vertical->EnableScrollBar(m_grid.scrollMaximum > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
  }
}

void bxCSorterView::OnSize(UINT type, int cx, int cy) {
  bxCQndView::OnSize(type, cx, cy);
  LayoutCells();
}

// The flag tells whether the bitmap exists; OnDraw makes a new one when it is false.
void bxCSorterView::DropTemplate() {
  if (m_bTemplate) m_template.DeleteObject();
  m_bTemplate = false;
}

void bxCSorterView::MarkAllStale(DWORD bits) {
  for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->m_dwStale |= bits;
}

void bxCSorterView::OnSysColorChange() {
  m_lock.Lock();
  m_icons.DeleteImageList();
  m_icons.Create(kIconBitmap, 16, 4, RGB(192, 192, 192));
  // The template was drawn in the old colours, and OnDraw would go on copying it under every cell.
  DropTemplate();
  MarkAllStale(qndStaleAll);
  m_lock.Unlock();
}

// Selection ------------------------------------------------------------------------

void bxCSorterView::SelectCell(int index, BOOL select, BOOL keepOthers) { SelectRange(index, index, select, keepOthers); }

// The ends may come in any order and are cut to the existing cells. The change goes through the
// model, so that the cells and the engine are updated in one place.
void bxCSorterView::SelectRange(int first, int last, BOOL select, BOOL keepOthers) {
  qndSorterSelection model = SelectionModel();
  if (!keepOthers) std::fill(model.selected.begin(), model.selected.end(), false);
  for (int i = std::max(0, std::min(first, last)); i <= std::min(GetCellCount() - 1, std::max(first, last)); ++i)
    model.selected[i] = select != FALSE;
  ApplySelection(model);
}

void bxCSorterView::DeselectAll() {
  // The anchor goes first because the model copies it and ApplySelection writes it back. With no
  // cells the range is 0 to -1 and the loop does nothing.
  m_nAnchor = -1;
  SelectRange(0, GetCellCount() - 1, FALSE, TRUE);
}

// The model is a copy: changes to it have no effect until it is handed to ApplySelection.
qndSorterSelection bxCSorterView::SelectionModel() const {
  qndSorterSelection model;
  for (int i = 0; i < GetCellCount(); ++i) model.selected.push_back(GetCell(i)->m_bSelected != 0);
  model.current = m_nCurrent;
  model.anchor = m_nAnchor;
  return model;
}

void bxCSorterView::ApplySelection(const qndSorterSelection& model) {
  qxObject* presentation = Presentation();
  // The engine's notices of these changes come back at once; the sorter made them.
  const BOOL following = m_bFollowPageNotices;
  // The earlier value is put back afterwards rather than TRUE, because callers such as
  // OnPageChanged have already turned the flag off and still need it off.
  m_bFollowPageNotices = FALSE;
  for (int i = 0; i < GetCellCount() && i < model.Count(); ++i) {
    bxCSorterCell* cell = GetCell(i);
    const bool wanted = model.selected[i];
    const bool inPort = presentation != nullptr && qxIsSelected(m_pViewPort, presentation, cell->m_pPage) == qxOK;
    // A cell is skipped only if its own flag and the engine both agree with the model; if either
    // differs, both are set. Unchanged cells are not redrawn, which avoids flicker.
    if ((cell->m_bSelected != 0) == wanted && inPort == wanted) continue;
    cell->SetSelected(m_pViewPort, presentation, wanted);
    RedrawCell(i, qndCellSelection);
  }
  m_bFollowPageNotices = following;
  // The anchor is not reset here, since the model's own anchor is stored next.
  if (model.current != m_nCurrent) SetCurrentCell(model.current, FALSE);
  m_nAnchor = model.anchor;
}

void bxCSorterView::SetCurrentCell(int index, BOOL resetAnchor) {
  if (index == m_nCurrent) return;
  if (resetAnchor) m_nAnchor = -1;
  const int old = m_nCurrent;
  // The new index is stored before the redraws, because RedrawCell compares with m_nCurrent to
  // decide which cell gets the focus mark.
  m_nCurrent = index;
  RedrawCell(old, qndCellFocus);
  RedrawCell(index, qndCellFocus);
}

// Draws straight to the window without waiting for a paint message, and only the parts asked for.
// A cell without rectangles is left for OnDraw.
void bxCSorterView::RedrawCell(int index, UINT parts) {
  bxCSorterCell* cell = GetCell(index);
  if (cell == nullptr || m_hWnd == 0 || !IsKnownRect(cell->m_rects.cell)) return;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(&m_font);
  cell->Draw(&dc, cell->m_rects.cell, &m_icons, parts, index == m_nCurrent, m_bShowInfo != FALSE);
  dc.SelectObject(old);
}

// Painting -------------------------------------------------------------------------

BOOL bxCSorterView::OnEraseBkgnd(CDC*) { return TRUE; }

// Each cell is put together in a memory bitmap and copied to the window in one step, so it does
// not flicker. Along the way the cells get the rectangles that hit tests, partial redraws and tips
// depend on.
void bxCSorterView::OnDraw(CDC* dc) {
  if (m_grid.firstVisible >= GetCellCount()) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    RebuildTips();
    return;
  }
  const int width = m_grid.cellWidth;
  const int height = m_grid.cellHeight;
  HPALETTE palette = bxCreateHalftonePalette();
  CBitmap work;
  CDC workDC;
  CDC templateDC;
  if (palette == 0 || !work.CreateCompatibleBitmap(dc, width, height) || !workDC.CreateCompatibleDC(dc) ||
      !templateDC.CreateCompatibleDC(dc)) {
    if (palette != 0) DeleteObject(palette);
    RebuildTips();
    return;
  }
  const RECT origin{0, 0, width, height};
  // The parts common to all cells are drawn once and kept, then copied under each cell. If the
  // bitmap cannot be made, a plain background takes its place below.
  if (!m_bTemplate) {
    m_bTemplate = m_template.CreateCompatibleBitmap(dc, width, height) != FALSE;
    if (m_bTemplate) {
      CBitmap* old = templateDC.SelectObject(&m_template);
      CFont* oldFont = templateDC.SelectObject(&m_font);
      GetCell(m_grid.firstVisible)->DrawTemplate(&templateDC, origin, m_bShowInfo != FALSE);
      templateDC.SelectObject(oldFont);
      templateDC.SelectObject(old);
    }
  }
  // A negative width means not measured since the last zoom. The first visible cell serves as the
  // sample, as all cells have the same size; an area of 100 by 75 gives 88 by 63.
  if (m_nThumbWidth < 0) {
    bxCSorterCell* first = GetCell(m_grid.firstVisible);
    first->Place(origin, m_bShowInfo != FALSE);
    m_nThumbWidth = first->m_rects.thumbnail.right - first->m_rects.thumbnail.left - 12;
    m_nThumbHeight = first->m_rects.thumbnail.bottom - first->m_rects.thumbnail.top - 12;
  }
  CBitmap* oldWork = workDC.SelectObject(&work);
  CBitmap* oldTemplate = m_bTemplate ? templateDC.SelectObject(&m_template) : nullptr;
  HPALETTE oldPalette = SelectPalette(workDC.GetSafeHdc(), palette, FALSE);
  RealizePalette(workDC.GetSafeHdc());
  CFont* oldFont = workDC.SelectObject(&m_font);
  CRect client;
  GetClientRect(&client);
  for (int index = m_grid.firstVisible; index < GetCellCount(); ++index) {
    const RECT place = m_grid.CellRect(index);
    // Rows run downwards, so the first cell below the client area ends the loop.
    if (place.top > client.bottom) break;
    // Cells outside the region to be painted keep the rectangles they have; after ScrollRows that
    // is true of the rows that were only moved.
    if (!dc->RectVisible(&place)) continue;
    bxCSorterCell* cell = GetCell(index);
    if (m_bTemplate) {
      workDC.BitBlt(0, 0, width, height, &templateDC, 0, 0, SRCCOPY);
    } else {
      workDC.FillSolidRect(&origin, GetSysColor(COLOR_BTNFACE));
    }
    cell->Draw(&workDC, origin, &m_icons, qndCellAll, index == m_nCurrent, m_bShowInfo != FALSE);
    dc->BitBlt(place.left, place.top, width, height, &workDC, 0, 0, SRCCOPY);
    // The cell was drawn at the corner of the bitmap, so its rectangles are shifted to its place
    // in the window.
    cell->MoveRects(place.left, place.top);
    // Taking the cell out of the clip region lets the fill after the loop paint just the gaps and
    // margins.
    dc->ExcludeClipRect(&place);
  }
  workDC.SelectObject(oldFont);
  // A palette or bitmap must not be selected in a device context when it is deleted, so the old
  // objects go back first.
  SelectPalette(workDC.GetSafeHdc(), oldPalette, FALSE);
  if (oldTemplate != nullptr) templateDC.SelectObject(oldTemplate);
  workDC.SelectObject(oldWork);
  DeleteObject(palette);
  dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  // The tips come last because they are built from the rectangles set in the loop.
  RebuildTips();
}

// Scrolling ------------------------------------------------------------------------

void bxCSorterView::OnVScroll(UINT code, UINT position, CScrollBar*) {
  // All positions here are rows; a page is the number of rows the grid shows. Codes not listed,
  // such as those sent while the thumb is dragged, do nothing until it is let go.
  const int row = m_grid.ScrollPosition();
  switch (code) {
    case SB_LINEUP: ScrollRows(-1); break;
    case SB_LINEDOWN: ScrollRows(1); break;
    case SB_PAGEUP: SetScrollPosition(row - m_grid.rows); break;
    case SB_PAGEDOWN: SetScrollPosition(row + m_grid.rows); break;
    case SB_THUMBPOSITION: SetScrollPosition(static_cast<int>(position)); break;
    case SB_TOP: SetScrollPosition(0); break;
    case SB_BOTTOM: SetScrollPosition(m_grid.scrollMaximum); break;
    default: break;
  }
}

void bxCSorterView::SetScrollPosition(int row) {
  row = std::clamp(row, 0, m_grid.scrollMaximum);
  if (row == m_grid.ScrollPosition()) return;
  // The first visible cell must start a row: row 2 with 4 columns gives cell 8.
  m_grid.firstVisible = row * m_grid.columns;
  LayoutCells();
}

void bxCSorterView::ScrollRows(int rows) {
  const int row = m_grid.ScrollPosition() + rows;
  // A step past either end is refused, not shortened, so auto-scroll simply stops there.
  if (row < 0 || row > m_grid.scrollMaximum) return;
  m_grid.firstVisible = row * m_grid.columns;
  // The contents move by whole rows; only the uncovered row is painted.
  const int dy = -rows * m_grid.RowPitch();
  // With cells 165 high the pitch is 171, so scrolling one row down moves the rectangles by -171.
  // They must move with the pixels, since LayoutCells is not called here and hit tests go on using
  // them.
  for (int i = 0; i < GetCellCount(); ++i) GetCell(i)->MoveRects(0, dy);
  if (!::ScrollWindow(m_hWnd, 0, dy, nullptr, nullptr)) Invalidate(FALSE);
  UpdateScrollBars();
}

void bxCSorterView::ScrollToCell(int index) {
  if (index < 0 || index >= GetCellCount()) return;
  const int first = SorterFirstVisibleFor(m_grid, GetCellCount(), index);
  // Both values are multiples of the column count, so the division is exact: with 4 columns, going
  // from cell 0 to cell 12 is 3 steps. One step moves the picture; more lay the grid out afresh.
  const int steps = (first - m_grid.firstVisible) / m_grid.columns;
  if (steps == 0) return;
  if (steps == 1 || steps == -1) {
    ScrollRows(steps);
  } else {
    m_grid.firstVisible = first;
    LayoutCells();
  }
}

// Notices and deferred updates -------------------------------------------------------

LRESULT bxCSorterView::OnObjectChanged(qxChangeNotice* notice) {
  if (m_bIgnoreNotices || notice == nullptr || notice->argument1 != 0) return 1;
  m_lock.Lock();
  qxObject* target = nullptr;
  const bool structural = notice->added != 0 || notice->removed != 0 || notice->moved != 0;
  // The changed object may be a page or something directly on one, so the container is tried when
  // the target has no cell.
  if (FindObArrayItemByObject(m_cells, notice->target) >= 0) {
    target = notice->target;
  } else if (FindObArrayItemByObject(m_cells, notice->container) >= 0) {
    target = notice->container;
  }
  if (target != nullptr) {
    // The mark outlasts the rebuild, because RebuildCells takes over the cell of a page that is
    // still there.
    if (bxCSorterCell* cell = GetCell(FindObArrayItemByObject(m_cells, target))) cell->m_dwStale = qndStaleAll;
  }
  m_lock.Unlock();
  // The rebuild waits for the next tick, so a burst of notices costs one rebuild.
  if (structural || target != nullptr || notice->container == Presentation()) RequestUpdate(qndSorterRebuild);
  return 1;
}

LRESULT bxCSorterView::OnPageChanged(qxSelectionNotice* notice) {
  // Only changes made through this view's own port and presentation count, and not those the
  // sorter is making itself.
  if (notice == nullptr || notice->sourcePort != m_pViewPort || notice->container != Presentation() ||
      !m_bFollowPageNotices)
    return 0;
  const int index = FindObArrayItemByObject(m_cells, GetCurrentPage());
  if (index < 0) return 0;
  m_bFollowPageNotices = FALSE;
  SelectCell(index, TRUE, FALSE);
  SetCurrentCell(index, TRUE);
  ScrollToCell(index);
  m_bFollowPageNotices = TRUE;
  return 0;
}

LRESULT bxCSorterView::OnSelectionChanged(qxUpdateNotice* notice) {
  if (notice == nullptr || FindObArrayItemByObject(m_cells, notice->object) < 0) {
    RequestUpdate(qndSorterToolbar);
    return 0;
  }
  // A visible sorter reads just the changed cell again. A hidden one asks for a full rebuild,
  // which stays pending until it is shown.
  if (IsWindowVisible()) {
    m_lock.Lock();
    GetCell(FindObArrayItemByObject(m_cells, notice->object))->m_dwStale |= qndStaleInfo;
    m_lock.Unlock();
    RequestUpdate(qndSorterInfo | qndSorterTips);
  } else {
    RequestUpdate(qndSorterRebuild);
  }
  RequestUpdate(qndSorterToolbar);
  return 0;
}

void bxCSorterView::OnHubDragNotify(qxObject* objectOrList, BOOL flag) {
  m_hub.SendSelection(static_cast<WORD>(reinterpret_cast<LONG_PTR>(objectOrList)), flag);
}

bxCHubClient* bxCSorterView::GetHubClient() { return &m_hub; }

// A mask other than 0 only records work; the call with 0 from OnTimer carries it out. While the
// window is hidden the bits add up and are kept.
void bxCSorterView::RequestUpdate(DWORD mask) {
  m_dwPending |= mask;
  if (mask != 0 || m_hWnd == 0 || !IsWindowVisible()) return;
  const DWORD pending = m_dwPending;
  // The bits are cleared before the work starts, so a request made during it is kept for the next
  // tick.
  m_dwPending = 0;
  // The rebuild runs first, so that the bar, the information rows and the tips below work on the
  // new cells.
  if ((pending & qndSorterRebuild) != 0) {
    RebuildCells();
    LayoutCells();
    RebuildTips();
  }
  if ((pending & qndSorterToolbar) != 0) {
    if (bxCSorterBar* bar = FindSorterBar()) bar->UpdateFromSelection(Presentation(), this);
  }
  if ((pending & qndSorterInfo) != 0) {
    m_lock.Lock();
    for (int i = 0; i < GetCellCount(); ++i) {
      bxCSorterCell* cell = GetCell(i);
      if ((cell->m_dwStale & qndStaleInfo) == 0) continue;
      cell->m_dwStale &= ~static_cast<DWORD>(qndStaleInfo);
      cell->ReadInfo();
      RedrawCell(i, qndCellInformation);
    }
    m_lock.Unlock();
  }
  if ((pending & qndSorterTips) != 0) RebuildTips();
}

void bxCSorterView::OnTimer(UINT_PTR id) {
  // Pending updates run before the thumbnail, so the renderer chooses from a list of cells that is
  // up to date.
  if (id == kSorterTickTimer || id == kSorterScrollTimer) RequestUpdate(0);
  if (id == kSorterTickTimer) RenderNextThumbnail();
  if (id == kSorterScrollTimer) AutoScrollStep();
  bxCQndView::OnTimer(id);
}
