/*
 * Leads the user from a chart type to one stored format file and keeps that file's path for the
 * caller. The type page tests and lists a tab's types and on Next hands the chosen type code to
 * the format page, which turns it into a name and finds folders and files by it. Type tests and
 * format drawing both change the wizard's own chart object as they go. Each tab's selection lives
 * in GalleryTabs(), outside the pages; the test results are dropped with the wizard, whose
 * destructor also deletes unused pictographs found after the last one its constructor noted.
 */
#include "charts/chart_gallery.h"

#include <platform/afx/dc.h>
#include <platform/paths.h>
#include <qnden50/charts.h>
#include <qnden50/editing.h>
#include <qnden50/drawing.h>
#include <qnden50/files.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <memory>
#include <new>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "charts/chart_page.h"
#include "charts/chart_types.h"
#include "charts/format_folders.h"
#include "controls/dlg_item.h"
#include "controls/preview_ctrl.h"

namespace {

// Pixel size of one thumbnail in a strip; a strip 300 pixels wide holds 300 / 60 = 5 of them.
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 50;
// Formatting style and animation; the colours (group 4) stay the chart's.
constexpr LONG kCopiedFormatGroups = 3;
constexpr UINT kPromptString = 50514;
constexpr UINT kDefaultTabString = 50513;
constexpr int kTabTextLimit = 80;
constexpr UINT kGalleryCaption = 50520;
constexpr UINT kUnreadableString = 50521;
// Availability of each type of a tab, tested once per gallery.
std::vector<int> gAvailability[kGalleryTabCount];

LONG SetChartType(qxObject* chart, int type) {
  // Slot 0 holds the type. The other states stay 0, so the type is the one attribute marked for
  // setting.
  qxChartAttrs attrs{};
  attrs.states[0] = qxStateValid;
  attrs.values[0] = type;
  return qxSetChartAttrs(chart, &attrs);
}

// The presentation's first pictograph of a walk with the bar switch set,
// else clear; null when it has none.
qxObject* FirstPictograph(qxObject* presentation, bxCIterator& walk) {
  // The setting that finds something stays in the walk, so a later qxGetNext with the same walk
  // goes on under it.
  for (LONG bar : {1, 0}) {
    walk.Reset();
    walk.pictographFilter = bar;
    walk.kind = qxWalkPictographs;
    walk.container = presentation;
    qxObject* first = nullptr;
    if (qxGetFirst(presentation, &walk, &first) == qxOK && first != nullptr) return first;
  }
  return nullptr;
}

// A pictograph tells whether a chart uses it (it keeps no count of users).
void DeleteIfUnused(qxObject* presentation, qxObject* pictograph) {
  qxUsageAttrs usage{};
  usage.inUseState = qxStateValid;
  // A failed usage query keeps the pictograph; deletion needs a definite answer of no use.
  if (qxGetResourceUsage(pictograph, &usage) == qxOK && usage.inUse == 0) qxDeleteObject(presentation, pictograph);
}

// The list in the place (and the tab order) of the page's placeholder.
BOOL PutListInPlace(CWnd* page, bxCListWnd& list, UINT id) {
  CWnd* placeholder = page->GetDlgItem(static_cast<int>(id));
  if (placeholder == nullptr) return FALSE;
  RECT rect{};
  placeholder->GetWindowRect(&rect);
  page->ScreenToClient(&rect);
  if (!list.Create(WS_VISIBLE | WS_TABSTOP | WS_BORDER, rect, page, id)) return FALSE;
  // Placing the list directly behind the placeholder gives it the same spot in the tab order, so
  // the placeholder may go only after this call. The list carries the same id, and GetDlgItem
  // finds it from then on.
  list.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  placeholder->DestroyWindow();
  return TRUE;
}

}  // namespace

qxObject* ChartPresentation(qxObject* chart) {
  qxObject* page = nullptr;
  qxObject* presentation = nullptr;
  // Two steps up: the chart's parent is its page, the page's parent the presentation. If a step
  // fails or the second parent is of another type, the active document's presentation is used.
  if (chart != nullptr && qxGetParent(chart, &page) == qxOK && page != nullptr &&
      qxGetParent(page, &presentation) == qxOK && TypeCodeOf(presentation) == qxTypePresentation)
    return presentation;
  return ActivePresentation();
}

qxObject* ActivePresentation() {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr;
  return doc != nullptr ? doc->GetPresentation() : nullptr;
}

LONG ApplyChartFormatFromFile(qxObject* chart, LPCSTR path, qxObject* presentation) {
  // The request takes the address of the path pointer, so this local must live until the load has
  // returned.
  LPCSTR source = path;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kGraphicStyles;
  load.target = presentation;
  load.callerReports = 1;
  if (LONG status = qxLoadPresentation(&load)) return status;
  qxObject* format = load.result;
  // The loaded format is a temporary object inside the presentation. It is deleted below whether
  // or not the copy succeeds, and the chart is refreshed only after a successful copy.
  LONG result = qxCopyChartFormat(chart, format, kCopiedFormatGroups, 0);
  if (result == qxOK) result = qxRefreshObject(chart);
  qxDeleteObject(presentation, format);
  return result;
}

// ---- type list ----

bxCChartTypeGallery::bxCChartTypeGallery() {
  m_nColumns = 5;
  m_nVisibleRows = 2;
}

BOOL bxCChartTypeGallery::LoadStrip(UINT bitmapId, int* cells) {
  // The new strip is loaded and measured in a local bitmap first, so a failure leaves the present
  // strip and its items untouched.
  CBitmap strip;
  BITMAP info{};
  if (!strip.LoadBitmap(bitmapId) || strip.GetBitmap(&info) == 0 || info.bmHeight != kCellHeight ||
      info.bmWidth < kCellWidth)
    return FALSE;
  m_strip.DeleteObject();
  m_strip.Attach(strip.Detach());
  // Items refer to cells of the strip by number, so the old ones must go along with the old strip.
  ResetContent();
  *cells = info.bmWidth / kCellWidth;
  return TRUE;
}

BOOL bxCChartTypeGallery::DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) {
  bxCListWnd::DrawItem(dc, index, cell, picture, text);
  // The item's value is the cell number within the strip, as BuildList stores it, not the chart
  // type code.
  LONG type = 0;
  if (m_strip.m_hObject == 0 || !GetItem(index, nullptr, &type)) return TRUE;
  CDC source;
  source.CreateCompatibleDC(dc);
  CBitmap* old = source.SelectObject(&m_strip);
  // Centred: a narrower place shows the middle of the thumbnail.
  const int width = picture.right - picture.left;
  const int height = picture.bottom - picture.top;
  // With a picture 40 wide, 40 pixels are copied, starting (60 - 40) / 2 = 10 pixels into the
  // cell, so cell 2 is read from x = 130. With a picture 80 wide, all 60 are copied, 10 pixels in
  // from its left edge.
  const int shownWidth = std::min(width, kCellWidth);
  const int shownHeight = std::min(height, kCellHeight);
  dc->BitBlt(picture.left + (width - shownWidth) / 2, picture.top + (height - shownHeight) / 2, shownWidth,
             shownHeight, &source, static_cast<int>(type) * kCellWidth + (kCellWidth - shownWidth) / 2,
             (kCellHeight - shownHeight) / 2, SRCCOPY);
  // The strip must leave the temporary context before that is destroyed; a bitmap can be selected
  // into only one context at a time.
  source.SelectObject(old);
  return TRUE;
}

// ---- format list ----

BOOL bxCChartFormatGallery::IsUnreadable(int index) const {
  CString name;
  return GetItem(index, &name, nullptr) && m_unreadable.count(static_cast<const char*>(name)) != 0;
}

bxCChartFormatGallery::bxCChartFormatGallery() {
  m_nColumns = 2;
  m_nVisibleRows = 1;
}

// Each cell loads its file, applies it to the shared chart and draws the chart at once, before
// another cell can restyle it. The chart is therefore left in the format of the last cell drawn
// that loaded.
BOOL bxCChartFormatGallery::DrawItem(CDC* dc, int index, const RECT& cell, const RECT& picture, const RECT& text) {
  WaitCursorGuard wait;
  bxCListWnd::DrawItem(dc, index, cell, picture, text);
  CString name;
  if (m_pChart == nullptr || !GetItem(index, &name, nullptr)) return TRUE;
  // A file that does not load is shown as unreadable; the gallery goes on.
  if (ApplyChartFormatFromFile(m_pChart, m_folder + name, m_pPresentation) != qxOK) {
    // The mark is no bar to another try: each repaint loads the file again, and a success takes
    // the name off the set.
    m_unreadable.insert(static_cast<const char*>(name));
    CString notice;
    notice.LoadString(kUnreadableString);
    RECT area = picture;
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(notice, &area, DT_CENTER | DT_VCENTER | DT_WORDBREAK);
    return TRUE;
  }
  m_unreadable.erase(static_cast<const char*>(name));
  // The chart in its own proportions, centred in the cell.
  RECT fitted = picture;
  FitRectToObjectAspect(m_pChart, &fitted, 1);
  qxContext context{qxTypeContext, 0, dc->GetSafeHdc()};
  qxDrawRequest request{};
  request.context = &context;
  request.left = fitted.left;
  request.top = fitted.top;
  request.right = fitted.right;
  request.bottom = fitted.bottom;
  qxDrawObject(m_pChart, &request);
  return TRUE;
}

// ---- type page ----

bxCGalleryTypePage::bxCGalleryTypePage(qxObject* chart, bxCGalleryFormatPage* formats)
    : bxCWizardPage(kTemplateId), m_pChart(chart), m_pFormats(formats) {}

BOOL bxCGalleryTypePage::OnInitDialog() {
  bxCWizardPage::OnInitDialog();
  // The list window must exist before BuildList fills it. Tabs are inserted in table order, so a
  // tab's index is also its index in GalleryTabs() and gAvailability.
  PutListInPlace(this, m_list, kListId);
  m_tabs.Attach(kTabsId, FALSE);
  if (CTabCtrl* tabs = Tabs()) {
    for (int t = 0; t < kGalleryTabCount; ++t) {
      CString caption;
      caption.LoadString(GalleryTabs()[t].captionId);
      tabs->InsertItem(t, caption);
    }
    tabs->SetCurSel(CurrentGalleryTab());
  }
  BuildList(CurrentGalleryTab());
  SetButtons();
  return TRUE;
}

// Next is offered only while a type is selected.
void bxCGalleryTypePage::SetButtons() { SetWizardButtons(m_list.GetFirstSel() >= 0 ? PSWIZB_NEXT : 0); }

BOOL bxCGalleryTypePage::BuildList(int t) {
  if (t < 0 || t >= kGalleryTabCount) return FALSE;
  GalleryTab& tab = GalleryTabs()[t];
  int cells = 0;
  if (!m_list.LoadStrip(tab.stripId, &cells)) return FALSE;
  // A type needs both a thumbnail and a table entry: a strip of 8 cells with 7 types lists 7.
  cells = std::min(cells, static_cast<int>(tab.types.size()));
  try {
    std::vector<int>& available = gAvailability[t];
    // An empty table means the tab has not been tested for this wizard; otherwise the stored
    // answers are used and the chart is not touched.
    const bool testing = available.empty();
    if (testing) available.assign(tab.types.size(), 0);
    WaitCursorGuard wait;
    int noted = -1;
    for (int i = 0; i < cells; ++i) {
      CString name;
      if (!name.LoadString(tab.types[i].nameId)) return FALSE;
      if (testing) {
        if (SetChartType(m_pChart, tab.types[i].type) != qxOK) return FALSE;
        // A type that can be set but not refreshed is merely left out of the list, whereas a
        // failure to set the type ends the whole build.
        available[i] = qxRefreshObject(m_pChart) == qxOK;
      }
      if (!available[i]) continue;
      if (!m_list.InsertItem(-1, MiddleLines(name), i)) return FALSE;
      // List positions and type indexes part ways once a type is left out: with type 1
      // unavailable, type 3 stands at position 2. The remembered type is therefore looked up
      // again.
      if (i == tab.selectedType) noted = m_list.GetCount() - 1;
    }
    if (noted >= 0) tab.listPosition = noted;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  if (m_list.GetCount() > 0) {
    // A position outside the new list falls back to the first item.
    if (tab.listPosition < 0 || tab.listPosition >= m_list.GetCount()) tab.listPosition = 0;
    m_list.SetSel(tab.listPosition, 0);
    LONG type = 0;
    // The type is read back from the item, since the fallback may have landed on another type than
    // the remembered one.
    m_list.GetItem(tab.listPosition, nullptr, &type);
    tab.selectedType = static_cast<int>(type);
  } else {
    tab.listPosition = -1;
  }
  SendMessage(WM_COMMAND, MAKELONG(kListId, BX_LWN_SELCHANGE), static_cast<LPARAM>(m_list.GetSafeHwnd()));
  return TRUE;
}

void bxCGalleryTypePage::OnSelChange() {
  GalleryTab& tab = GalleryTabs()[CurrentGalleryTab()];
  const int selected = m_list.GetFirstSel();
  // The list may not stay without a selection, so the remembered item is selected again.
  if (selected < 0) {
    if (tab.listPosition >= 0) m_list.SetSel(tab.listPosition, 0);
    return;
  }
  LONG type = 0;
  m_list.GetItem(selected, nullptr, &type);
  tab.listPosition = selected;
  tab.selectedType = static_cast<int>(type);
}

void bxCGalleryTypePage::OnDoubleClick() {
  const GalleryTab& tab = GalleryTabs()[CurrentGalleryTab()];
  const int selected = m_list.GetFirstSel();
  // Only a double click on the remembered item turns the page; on another item it puts the
  // selection back. The button press is posted, so this handler returns before the sheet acts on
  // it.
  if (selected < 0 || selected == tab.listPosition) {
    if (CWnd* sheet = GetParent()) sheet->PostMessage(PSM_PRESSBUTTON, PSBTN_NEXT);
  } else {
    m_list.SetSel(tab.listPosition, 0);
  }
}

BOOL bxCGalleryTypePage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kListId) {
    if (HIWORD(wParam) == BX_LWN_SELCHANGE) OnSelChange();
    else if (HIWORD(wParam) == BX_LWN_DBLCLK) OnDoubleClick();
    return TRUE;
  }
  return bxCWizardPage::OnCommand(wParam, lParam);
}

BOOL bxCGalleryTypePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header != nullptr && header->idFrom == kTabsId && header->code == TCN_SELCHANGE) {
    CTabCtrl* tabs = Tabs();
    const int chosen = tabs != nullptr ? tabs->GetCurSel() : -1;
    // A failed build sets the control back to the stored tab. Setting the selection from code
    // sends no TCN_SELCHANGE, so this does not run again.
    if (chosen >= 0 && chosen < kGalleryTabCount && BuildList(chosen)) {
      CurrentGalleryTab() = chosen;
      SetButtons();
    } else if (tabs != nullptr) {
      // The change is refused.
      tabs->SetCurSel(CurrentGalleryTab());
    }
    *result = 0;
    return TRUE;
  }
  return bxCWizardPage::OnNotify(wParam, lParam, result);
}

BOOL bxCGalleryTypePage::OnSetActive() {
  bxCWizardPage::OnSetActive();
  // The buttons belong to the sheet and the format page sets them its own way, so they are set
  // anew on each return.
  SetButtons();
  return TRUE;
}

BOOL bxCGalleryTypePage::OnWizardNext() {
  const GalleryTab& tab = GalleryTabs()[CurrentGalleryTab()];
  // The stored selection is an index into the tab's types and is translated to the type code here.
  // Outside the range, the format page keeps the type it had.
  if (tab.selectedType >= 0 && tab.selectedType < static_cast<int>(tab.types.size()))
    m_pFormats->SetChartType(tab.types[tab.selectedType].type);
  return bxCWizardPage::OnWizardNext();
}

// ---- format page ----

bxCGalleryFormatPage::bxCGalleryFormatPage(qxObject* chart, qxObject* presentation)
    : bxCWizardPage(kTemplateId) {
  m_list.m_pChart = chart;
  m_list.m_pPresentation = presentation;
}

void bxCGalleryFormatPage::SetChartType(int type) {
  CString name;
  // Types are compared by name. The same name keeps the tabs with their remembered positions; a
  // new one empties them, which OnSetActive takes as the sign to rebuild.
  if (!LoadChartTypeName(name, type) || name == m_typeName) return;
  m_typeName = name;
  if (GetSafeHwnd() == 0 || Tabs() == nullptr) return;
  Tabs()->DeleteAllItems();
  if (IsWindowVisible()) RebuildTabs();
}

BOOL bxCGalleryFormatPage::OnInitDialog() {
  bxCWizardPage::OnInitDialog();
  PutListInPlace(this, m_list, kListId);
  m_tabs.Attach(kTabsId, FALSE);
  char folder[MAX_PATH + 1] = {};
  // The working folder is noted once, so that every later lookup starts from the same one even if
  // the process changes it.
  GetCurrentDirectoryA(MAX_PATH, folder);
  m_currentFolder = folder;
  return TRUE;
}

void bxCGalleryFormatPage::SetButtons() {
  SetWizardButtons(m_nFormats > 0 ? PSWIZB_BACK | PSWIZB_FINISH : PSWIZB_BACK | PSWIZB_DISABLEDFINISH);
}

BOOL bxCGalleryFormatPage::OnSetActive() {
  bxCWizardPage::OnSetActive();
  CString prompt;
  if (prompt.LoadString(kPromptString)) {
    prompt.Replace("%1", FirstLine(m_typeName));
    SetDlgItemText(kPromptId, prompt);
  }
  CTabCtrl* tabs = Tabs();
  // Tabs still present belong to the current type and keep their selection.
  if (tabs != nullptr && tabs->GetItemCount() == 0) RebuildTabs();
  // Needed when the tabs were kept, since ListFormats, which also sets the buttons, did not run.
  SetButtons();
  return TRUE;
}

void bxCGalleryFormatPage::RebuildTabs() {
  CTabCtrl* tabs = Tabs();
  if (tabs == nullptr) return;
  tabs->DeleteAllItems();
  const CString base = FormatBaseFolder(m_currentFolder);
  std::vector<std::string> folders = ListFormatFolders(base, static_cast<const char*>(LastLine(m_typeName)));
  CString defaultName;
  // The first entry takes the default caption from the resources; front() needs the list to hold
  // at least one entry. Captions double as folder names, which ListFormats reads back.
  if (defaultName.LoadString(kDefaultTabString)) folders.front() = static_cast<const char*>(defaultName);
  for (size_t i = 0; i < folders.size(); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = folders[i].data();
    // The tab's own data remembers the selected format's position in its list, starting at the
    // first.
    item.lParam = 0;
    tabs->InsertItem(static_cast<int>(i), &item);
  }
  tabs->SetCurSel(0);
  // Selecting a tab from code sends no notification, so the list is filled by hand.
  ListFormats();
}

int bxCGalleryFormatPage::TabPosition(int tab) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  return Tabs() != nullptr && Tabs()->GetItem(tab, &item) ? static_cast<int>(item.lParam) : 0;
}

void bxCGalleryFormatPage::StoreTabPosition(int position) {
  CTabCtrl* tabs = Tabs();
  if (tabs == nullptr) return;
  TCITEMA item{};
  // With only this bit in the mask the caption stays as it is.
  item.mask = TCIF_PARAM;
  item.lParam = position;
  tabs->SetItem(tabs->GetCurSel(), &item);
}

void bxCGalleryFormatPage::ListFormats() {
  CTabCtrl* tabs = Tabs();
  if (tabs == nullptr) return;
  const int tab = tabs->GetCurSel();
  char text[kTabTextLimit + 1] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = kTabTextLimit;
  tabs->GetItem(tab, &item);
  const int position = TabPosition(tab);
  // The folder must be set before items are added, because drawing a cell joins it with the item's
  // name to get the file path.
  m_list.m_folder = FormatBaseFolder(m_currentFolder) + text + "\\";
  m_list.ResetContent();
  for (const std::string& name : ListFormatFiles(m_list.m_folder, static_cast<const char*>(LastLine(m_typeName))))
    m_list.InsertItem(-1, name.c_str(), 0);
  m_nFormats = m_list.GetCount();
  if (m_nFormats > 0) {
    // The folder may hold fewer files than before: a remembered position 6 among 4 files becomes
    // 0.
    const int shown = position < m_nFormats ? position : 0;
    m_list.SetSel(shown, 0);
    // Scrolls to the selected row, with two cells to a row: position 5 lies in row 5 / 2 = 2.
    m_list.SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, shown / 2));
  }
  SetButtons();
}

void bxCGalleryFormatPage::Refresh() {
  // Emptying the tabs makes OnSetActive read the folders again. The remembered positions go with
  // them, and the first tab is selected.
  if (CTabCtrl* tabs = Tabs()) tabs->DeleteAllItems();
  OnSetActive();
}

BOOL bxCGalleryFormatPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != kListId) return bxCWizardPage::OnCommand(wParam, lParam);
  const int selected = m_list.GetFirstSel();
  CTabCtrl* tabs = Tabs();
  const int stored = tabs != nullptr ? TabPosition(tabs->GetCurSel()) : 0;
  if (HIWORD(wParam) == BX_LWN_SELCHANGE) {
    if (selected < 0) m_list.SetSel(stored, 0);
    else StoreTabPosition(selected);
  } else if (HIWORD(wParam) == BX_LWN_DBLCLK) {
    // As on the type page, only a double click on the remembered item presses the button, here
    // Finish.
    if (selected == stored) {
      if (CWnd* sheet = GetParent()) sheet->PostMessage(PSM_PRESSBUTTON, PSBTN_FINISH);
    } else {
      m_list.SetSel(stored, 0);
    }
  }
  return TRUE;
}

BOOL bxCGalleryFormatPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header != nullptr && header->idFrom == kTabsId && header->code == TCN_SELCHANGE) {
    ListFormats();
    *result = 0;
    return TRUE;
  }
  return bxCWizardPage::OnNotify(wParam, lParam, result);
}

BOOL bxCGalleryFormatPage::OnWizardFinish() {
  const int selected = m_list.GetFirstSel();
  CString name;
  // Without a selection the wizard's result stays as it was, and an empty one makes GetFormatPath
  // return FALSE.
  if (selected >= 0 && m_list.GetItem(selected, &name, nullptr)) {
    if (auto* wizard = dynamic_cast<bxCChartGalleryWizard*>(CWnd::FromHandlePermanent(::GetParent(GetSafeHwnd()))))
      wizard->SetFormatPath(m_list.m_folder + name);
  }
  return bxCWizardPage::OnWizardFinish();
}

// ---- wizard ----

bxCChartGalleryWizard::bxCChartGalleryWizard(qxObject* chart, CWnd* parent, UINT startPage)
    : bxCWizard(kGalleryCaption, parent, startPage),
      m_pPresentation(ChartPresentation(chart)),
      m_formatPage(chart, m_pPresentation),
      m_typePage(chart, &m_formatPage) {
  // The member order in the class matters to the initialisers above: the presentation is needed by
  // the format page, and the format page's address by the type page.
  AddPage(&m_typePage);
  AddPage(&m_formatPage);
  if (m_pPresentation == nullptr) return;
  // The walk steps on from the object it is given.
  qxObject* pictograph = FirstPictograph(m_pPresentation, m_pictographWalk);
  // Ends with the last pictograph present before the type page runs its tests, which marks where
  // later additions begin.
  while (pictograph != nullptr) {
    m_pLastPictograph = pictograph;
    if (qxGetNext(&m_pictographWalk, &pictograph) != qxOK) break;
  }
}

bxCChartGalleryWizard::~bxCChartGalleryWizard() {
  // The pages are members and are destroyed before the base class, so the sheet must let go of
  // them first.
  RemovePage(&m_typePage);
  RemovePage(&m_formatPage);
  // The answers hold for this chart only; the next wizard has to test again.
  for (std::vector<int>& table : gAvailability) table.clear();
  DeleteUnusedPictographs();
}

// Pictographs the type test made the engine add go when no chart uses them.
void bxCChartGalleryWizard::DeleteUnusedPictographs() {
  if (m_pPresentation == nullptr) return;
  qxObject* start = m_pLastPictograph;
  // Without a pictograph at the start, the first one found now is itself an addition and must be
  // checked too.
  const bool testStart = start == nullptr;
  if (testStart) start = FirstPictograph(m_pPresentation, m_pictographWalk);
  if (start == nullptr) return;
  // The walk is taken up again at the starting point, with its settings.
  std::vector<qxObject*> later;
  // Collected first and deleted afterwards, so the walk never steps on from a deleted object. If B
  // was last and C and D came later, this gathers C and D; if there were none before, it gathers
  // D, and C is handled as the start.
  for (qxObject* next = start; qxGetNext(&m_pictographWalk, &next) == qxOK && next != nullptr;) later.push_back(next);
  for (qxObject* pictograph : later) DeleteIfUnused(m_pPresentation, pictograph);
  if (testStart) DeleteIfUnused(m_pPresentation, start);
}

BOOL bxCChartGalleryWizard::GetFormatPath(CString& out) const {
  out = m_result;
  return !m_result.IsEmpty();
}

BOOL bxCChartGalleryWizard::SetFormatPath(LPCSTR path) {
  try {
    m_result = path;
  } catch (const std::bad_alloc&) {
    // A failed copy leaves no earlier path behind that could pass for the result.
    m_result.Empty();
    return FALSE;
  }
  return TRUE;
}

LRESULT bxCChartGalleryWizard::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Centred only the first time it is shown, so a place the user has moved it to is kept.
  if (message == WM_SHOWWINDOW && wParam != 0 && !m_bCentered) {
    CenterWindow();
    m_bCentered = TRUE;
  } else if (message == WM_ACTIVATEAPP && wParam != 0) {
    // Files may have changed while another program was active, so the formats are listed again,
    // but only if the format page exists and is showing.
    CWnd* tabs = m_formatPage.GetSafeHwnd() != 0 ? m_formatPage.GetDlgItem(bxCGalleryFormatPage::kTabsId) : nullptr;
    if (tabs != nullptr && tabs->IsWindowVisible()) m_formatPage.Refresh();
  }
  return bxCWizard::WindowProc(message, wParam, lParam);
}
