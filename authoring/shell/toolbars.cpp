/*
 * Builds toolbars from constant specs and keeps the lists on them in step with the presentation
 * and the selected text. qndCStandInBar::Create does the common work of window, pictures, buttons,
 * caption and docking; derived bars then lay combo boxes and drop buttons over places in the row,
 * so they call it first. Lists are filled apart from creation, and the methods of the format bar
 * compare before they write, so that repeated calls repaint little. Double clicks on tools go to
 * the owner window as WM_COMMAND. A class pointer and a factory let other code supply the sorter
 * and component bars, with the classes here as the fallback.
 */
#include "shell/toolbars.h"

#include <platform/afx/command_ids.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qndul50/libresources.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "controls/mixed_lists.h"
#include "controls/mixed_state.h"
#include "app/qndapp.h"
#include "resources/quendar_ids.h"
#include "shell/format_bar_lists.h"
#include "shell/main_wnd.h"
#include "shell/qnd_view.h"

namespace {

// The clipboard commands of the Standard bar.
constexpr UINT kCut = 57635;
constexpr UINT kCopy = 57634;
constexpr UINT kPaste = 57637;
// Print without the dialog, and the spelling of the whole presentation.
constexpr UINT kPrintNow = 40011;
constexpr UINT kSpelling = 40702;

// Placeholders: a button whose place a combo box takes.
constexpr UINT kTextButtons[] = {1012,  ID_SEPARATOR, 1013,  ID_SEPARATOR, 1014,  ID_SEPARATOR, 42050,
                                 42051, 42052,        42053,        42054, ID_SEPARATOR, 42055, 42056,
                                 42057, 42058,        ID_SEPARATOR, 42059, ID_SEPARATOR, 42060, 42061};
// 1012 stands first here as in the Text bar: both rows begin with a place for a list of text
// styles, and the two lists share that control id.
constexpr UINT kOutlineButtons[] = {1012,  ID_SEPARATOR, 42090, 42091, 42092,        42093, ID_SEPARATOR,
                                    42094, 42095,        42096, 42097, ID_SEPARATOR, 42098};
// Places are addressed by index with separators counted: 1250 is at 2, 1251 at 4 and 1252 at 6,
// the numbers that bxCSorterStandInBar::Create uses. An entry inserted before them shifts all
// three, and the numbers there must follow.
constexpr UINT kSorterButtons[] = {40301, ID_SEPARATOR, 1250,  ID_SEPARATOR, 1251,         ID_SEPARATOR, 1252,
                                   ID_SEPARATOR, 42100, 40327, ID_SEPARATOR, 42101, 42102};
constexpr UINT kStandardButtons[] = {ID_FILE_NEW, ID_FILE_OPEN,  ID_FILE_SAVE, ID_SEPARATOR, kPrintNow,
                                     kSpelling,   ID_SEPARATOR, kCut,         kCopy,        kPaste,
                                     ID_SEPARATOR, 40101,       40102};

// Limits docking to the horizontal sides. The combo boxes laid over the rows are 40 to 175 wide
// and would not fit into a column of buttons.
constexpr DWORD kTopOrBottom = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;

const qndBarSpec kToolsSpec{101, 50801, 202, kToolsBarButtons.data(), static_cast<int>(kToolsBarButtons.size()),
                            CBRS_ALIGN_ANY};
const qndBarSpec kTextSpec{104, 45005, 219, kTextButtons, static_cast<int>(std::size(kTextButtons)), kTopOrBottom};
const qndBarSpec kOutlineSpec{104, 40009, 205, kOutlineButtons, static_cast<int>(std::size(kOutlineButtons)),
                              kTopOrBottom};
const qndBarSpec kSorterSpec{105, 45125, 272, kSorterButtons, static_cast<int>(std::size(kSorterButtons)),
                             kTopOrBottom};
// With 0 for the pictures and 0 buttons, Create skips both steps and makes an empty bar that can
// dock at any side.
const qndBarSpec kComponentSpec{40295, 50809, 0, nullptr, 0, CBRS_ALIGN_ANY};
const qndBarSpec kStandardSpec{100, 50800, 200, kStandardButtons, static_cast<int>(std::size(kStandardButtons)),
                               kTopOrBottom};

constexpr UINT kTextAttributes = 40500;
constexpr UINT kShapeOptions = 28045;
constexpr UINT kCreateChart = 40601;

// The names of text styles 1 to 10 (item data the number), none selected.
void FillTextStyleNames(CComboBox& combo, qxObject* presentation) {
  // A combo box without a window is left alone, so the call may come before the bar is created.
  // With a null presentation the list is emptied and stays empty.
  if (combo.m_hWnd == 0) return;
  combo.ResetContent();
  for (LONG number = 1; presentation != nullptr && number <= 10; ++number) {
    qxTextStyleAttrs style{};
    style.number = number;
    style.nameState = qxStateValid;
    // A style that cannot be read is skipped, so position and number can drift apart: if style 3
    // fails, the entry at index 2 holds number 4. The number must be taken from the item data.
    if (qxGetTextStyle(presentation, &style) != qxOK) continue;
    combo.SetItemData(combo.AddString(style.name), static_cast<DWORD_PTR>(number));
  }
  combo.SetCurSel(-1);
}

}  // namespace

IMPLEMENT_DYNAMIC(qndCStandInBar, bxCToolBar)

BOOL qndCStandInBar::Create(CWnd* frame) {
  // The window, the pictures and the buttons are required, and a failure in any of them answers
  // FALSE. They come in this order because the later steps work on the window made here.
  if (!bxCToolBar::Create(frame, QND_BAR_STYLE, m_spec.id)) return FALSE;
  if (m_spec.bitmap != 0) {
    // The object has a name so that it lives to the end of this block: the bitmap is loaded while
    // it exists, the caption below after it is gone.
    const bxCLibraryResources library;
    if (!LoadBitmap(m_spec.bitmap)) return FALSE;
  }
  if (m_spec.count > 0 && !SetButtons(m_spec.buttons, m_spec.count)) return FALSE;
  CString caption;
  caption.LoadString(m_spec.caption);
  SetWindowText(caption);
  EnableDocking(m_spec.dockSides);
  return TRUE;
}

BOOL qndCStandInBar::PlaceCombo(CComboBox& combo, int index, int width, UINT id, DWORD style, int dropHeight) {
  // The button at the index becomes a separator of the wanted width, which leaves a gap for the
  // combo box. The rectangle is read afterwards, because the new width decides it.
  SetButtonInfo(index, id, TBBS_SEPARATOR, width);
  CRect place;
  GetItemRect(index, &place);
  place.left += 1;
  // A drop-down combo box takes the height of its rectangle as the height with the list open, so
  // the bottom comes from dropHeight and not from the button.
  place.bottom = place.top + dropHeight;
  if (!combo.Create(style | WS_CHILD | WS_VISIBLE | WS_VSCROLL, place, this, id)) return FALSE;
  combo.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
  return TRUE;
}

// The Slide bar for a view ---------------------------------------------------

void UpdateSlideList(bxCSlideBar& bar, qxObject* presentation, CView* view) {
  // A null view or one of another class gives null here, and the list is still filled, with the
  // slides' walk and no current page. ShowViewZoom leaves the bar's zoom unchanged in that case.
  auto* qndView = dynamic_cast<bxCQndView*>(view);
  bar.FillPageList(presentation, qndView != nullptr ? qndView->GetPageWalkMode() : qxWalkSlides,
                   qndView != nullptr ? qndView->GetCurrentPage() : nullptr);
}

void ShowViewZoom(bxCSlideBar& bar, CView* view) {
  if (auto* qndView = dynamic_cast<bxCQndView*>(view)) bar.ShowZoom(qndView->GetZoom());
}

// The bars ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(bxCToolsBar, qndCStandInBar)

bxCToolsBar::bxCToolsBar() : qndCStandInBar(kToolsSpec) {}

BOOL bxCToolsBar::Create(CWnd* frame) {
  if (!qndCStandInBar::Create(frame)) return FALSE;
  // The buttons are found by command among those the base Create has just set, so the tables of
  // tools need no positions and stay right when the row is rearranged.
  for (const UINT tool : kToolsWithDoubleClick) AddButtonStyle(CommandToIndex(tool), BX_TBS_DBLCLK);
  for (const UINT tool : kToolsWithDropDown) AddButtonStyle(CommandToIndex(tool), BX_TBS_HOLD);
  const bxCLibraryResources library;
  const std::pair<bxCDropButton*, const bxDropButtonSpec*> drops[] = {
      {&m_shape, &kShapeButton}, {&m_path, &kPathButton}, {&m_printMaster, &kPrintMasterButton}};
  // The index also picks the entry of m_pictures, so that array must have a place for each drop
  // button listed above.
  for (size_t i = 0; i < std::size(drops); ++i) {
    auto [drop, spec] = drops[i];
    // Init takes the commands and the picture indexes as two arrays. They are filled together, so
    // entry k of one belongs to entry k of the other.
    std::vector<UINT> values;
    std::vector<int> images;
    for (const bxToolChoice& choice : spec->choices) {
      values.push_back(choice.value);
      images.push_back(choice.image);
    }
    // A button without its pictures still works; its menu cannot show.
    CBitmap* pictures = bxCDropButton::LoadBitmap(m_pictures[i], MAKEINTRESOURCE(spec->bitmap)) ? &m_pictures[i] : nullptr;
    drop->Init(spec->command, pictures, values.data(), images.data(), static_cast<int>(values.size()));
    if (spec->columns != 0) drop->SetMenuStyle(spec->columns);
    drop->SetToolBar(this);
    // The first choice becomes the current one, after Init has given the button its choices, so
    // there is a current command before anyone opens the menu.
    drop->SelectIndex(0);
  }
  return TRUE;
}

void bxCToolsBar::SelectShape(UINT kind) {
  m_shape.SelectCommand(kind);
  Invalidate();
}

void bxCToolsBar::SelectPath(UINT kind) {
  m_path.SelectCommand(kind);
  Invalidate();
}

void bxCToolsBar::OnButtonHold(int index) {
  switch (GetItemID(index)) {
    case BX_TOOL_SHAPE:
      m_shape.ShowMenu();
      break;
    case BX_TOOL_PATH:
      m_path.ShowMenu();
      break;
    case BX_TOOL_PRINT_MASTER: {
      // A FALSE from the menu ends the case before the page is looked up, so the page keeps the
      // layout it had.
      if (!m_printMaster.ShowMenu()) break;
      bxCMainWnd* main = dynamic_cast<bxCMainWnd*>(GetOwner());
      // Each step may come to nothing: the owner may not be the main window, no view may be
      // active, or the view may have no current page. The null is passed along, and one check at
      // the end covers all three.
      bxCQndView* view = main != nullptr ? main->ActiveQndView() : nullptr;
      qxObject* page = view != nullptr ? view->GetCurrentPage() : nullptr;
      if (page == nullptr) break;
      // The struct starts with all fields zero and only the print layout is marked valid, so it is
      // the one property offered to the page.
      qxPageProps layout{};
      layout.printLayoutState = qxStateValid;
      layout.printLayout = static_cast<LONG>(m_printMaster.GetCurCommand());
      qxSetObjectProperties(page, &layout);
      break;
    }
    default:
      break;
  }
}

LRESULT bxCToolsBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The base class handles the message first. After a change of the system colours each drop
  // button then selects its current index again, which renews the button without changing the
  // choice.
  const LRESULT result = qndCStandInBar::WindowProc(message, wParam, lParam);
  if (message == WM_SYSCOLORCHANGE)
    for (bxCDropButton* drop : {&m_shape, &m_path, &m_printMaster}) drop->SelectIndex(drop->GetCurSel());
  return result;
}

void bxCToolsBar::OnButtonDblClk(int index) {
  CWnd* owner = GetOwner();
  if (owner == nullptr) return;
  switch (GetItemID(index)) {
    case BX_TOOL_SELECT:
      owner->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
      break;
    case BX_TOOL_SHAPE:
      owner->SendMessage(WM_COMMAND, kShapeOptions, 0);
      break;
    case BX_TOOL_CHART:
      owner->SendMessage(WM_COMMAND, kCreateChart, 0);
      // The selection tool is taken up again whatever the chart command did. The text and button
      // tools below look at the result first.
      owner->SendMessage(WM_COMMAND, BX_TOOL_SELECT, 0);
      break;
    case BX_TOOL_TEXT:
    case BX_TOOL_BUTTON: {
      // The tool stays only when its settings dialog ran and answered OK: a
      // command nobody ran leaves the result at not OK.
      bxCQndApp* app = qndGetApp();
      // The result is cleared before the command, or an OK left by an earlier dialog would count
      // for this one. SendMessage returns only after the command has run, so the result can be
      // read right after it.
      if (app != nullptr) app->m_nLastCommandResult = 0;
      owner->SendMessage(WM_COMMAND, GetItemID(index) == BX_TOOL_TEXT ? kTextAttributes : ID_BUTTON_STYLE, 0);
      // Without an application object there is no result to read, and the tool is given up as
      // after a cancelled dialog.
      if (app == nullptr || app->GetToolResult() != IDOK) owner->SendMessage(WM_COMMAND, BX_TOOL_SELECT, 0);
      break;
    }
    default:
      break;
  }
}

IMPLEMENT_DYNAMIC(bxCFormatBar, qndCStandInBar)

bxCFormatBar::bxCFormatBar() : qndCStandInBar(kTextSpec) {}

// The lists go first: the point size, the font face, the style list.
bxCFormatBar::~bxCFormatBar() {
  // Each list is tested for a window, so a bar whose Create stopped halfway or never ran can be
  // destroyed as well.
  if (m_size.m_hWnd != 0) m_size.DestroyWindow();
  if (m_font.m_hWnd != 0) m_font.DestroyWindow();
  if (m_format.m_hWnd != 0) m_format.DestroyWindow();
}

BOOL bxCFormatBar::Create(CWnd* frame) {
  if (!qndCStandInBar::Create(frame)) return FALSE;
  // Narrower lists leave room for the buttons on a small screen.
  const bool small = ::GetSystemMetrics(SM_CXFULLSCREEN) <= 640;
  // Widens the place like PlaceCombo but adds the drop height below the button instead of counting
  // it from the top. For a button from 2 to 24 and a drop height of 160, the rectangle ends at
  // 184, where PlaceCombo would end it at 162.
  const auto place = [this](int index, UINT id, int width, int dropHeight) {
    SetButtonInfo(index, id, TBBS_SEPARATOR, width);
    CRect rect;
    GetItemRect(index, &rect);
    rect.OffsetRect(1, 0);
    rect.bottom += dropHeight;
    return rect;
  };
  constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_VSCROLL;
  // The lists are made from left to right. Widening one place moves those after it, so each
  // rectangle is read only after the places to its left have their final width.
  if (!m_format.Create(CBS_DROPDOWNLIST | kList, place(0, 1012, small ? 130 : 140, 160), this, 1012, 0))
    return FALSE;
  if (!m_font.Create(CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | kList,
                     place(2, 1013, small ? 130 : 150, 300), this, 1013, 0))
    return FALSE;
  if (!m_size.Create(CBS_DROPDOWN | kList, place(4, 1014, 40, 160), this, 1014, 0)) return FALSE;
  const auto guiFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  for (CComboBox* list : {static_cast<CComboBox*>(&m_format), static_cast<CComboBox*>(&m_font),
                          static_cast<CComboBox*>(&m_size)})
    list->SetFont(guiFont);
  // Index -1 means the edit field and not the rows of the list. An owner-drawn list does not take
  // this height from its font, so it is copied from the size list, after SetFont has settled it
  // there.
  m_font.SetItemHeight(-1, m_size.GetItemHeight(-1));
  return TRUE;
}

void bxCFormatBar::FillLists(qxObject* presentation) {
  FillStyles(presentation, 3, TRUE);
  // No text is known at this point, so a null format fills the list without selecting a font.
  FillFonts(presentation, nullptr);
  if (m_size.m_hWnd == 0) return;
  m_size.ResetContent();
  for (const int size : bxPointSizes())
    m_size.SetItemData(m_size.AddString(bxPointSizeText(size).c_str()), static_cast<DWORD_PTR>(size));
}

void bxCFormatBar::FillStyles(qxObject* presentation, LONG kind, BOOL select) {
  if (m_format.m_hWnd == 0) return;
  // Nothing is done when this kind is listed already and an entry is selected. If the kind is the
  // same but nothing is selected, the names stay and only the default is selected again below.
  if (kind == m_nStyleKind && m_format.GetCurSel() >= 0) return;
  const bxStyleSet set = bxStyleSetOf(kind);
  if (kind != m_nStyleKind) {
    m_nStyleKind = kind;
    m_format.ResetContent();
    for (const LONG number : set.styles) {
      qxTextStyleAttrs style{};
      style.number = number;
      style.nameState = qxStateValid;
      // A name that cannot be read leaves its entry blank.
      if (presentation == nullptr || qxGetTextStyle(presentation, &style) != qxOK) style.name.Empty();
      // The entry is added even when its name is blank, so positions keep matching set.styles.
      // FillTextStyleNames differs here, as it leaves such styles out.
      m_format.SetItemData(m_format.AddString(style.name), static_cast<DWORD_PTR>(number));
    }
  }
  // A default style of 0 means that the set has none. The list is then put into the mixed state
  // instead of being asked for a style numbered 0.
  if (select) SetComboState(this, 1012, set.defaultStyle != 0 ? qxStateValid : qxStateMixed, static_cast<DWORD>(set.defaultStyle));
}

void bxCFormatBar::FillFonts(qxObject* presentation, const qxTextFormat* format) {
  std::vector<std::string> names;
  std::vector<bool> used;
  qxFontInfo info{};
  info.nameState = qxStateValid;
  info.useCountState = qxStateValid;
  // Font numbers start at 1, and the first one the engine refuses ends the table: with three
  // fonts, 1 to 3 are read and 4 stops the loop. The entry at index i of both vectors therefore
  // describes font i + 1.
  for (info.font = 1; presentation != nullptr && qxGetFontInfo(presentation, &info) == qxOK; ++info.font) {
    names.emplace_back(static_cast<LPCSTR>(info.name));
    used.push_back(info.useCount > 0);
  }
  // The cache is shared by the process and is refreshed before the list's window is tested, so it
  // follows the presentation even when this bar has no list.
  bxCFontCache& cache = bxCFontCache::Process();
  cache.Refresh(std::move(names));
  if (m_font.m_hWnd == 0) return;
  // The whole table is listed again only when the list does not show the
  // cache as it stands.
  const bool rebuilt = m_nListedFonts != cache.GetGeneration();
  // Stored after the comparison: the other way round, rebuilt could never be true.
  m_nListedFonts = cache.GetGeneration();
  // The fonts in use, in name order, with their table numbers.
  std::vector<std::pair<const std::string*, DWORD>> inUse;
  // The order holds table indexes from 0, while the list stores font numbers from 1. If the table
  // reads Symbol, Arial, the order is 1, 0 and the stored values are 2, 1. The pairs point at
  // names inside the cache, so it must not be refreshed again before the list is filled.
  for (const int index : cache.GetOrder())
    if (!cache.GetNames()[index].empty() && used[index])
      inUse.emplace_back(&cache.GetNames()[index], static_cast<DWORD>(index + 1));
  // Switching between texts of one presentation mostly finds the same
  // fonts in use: the section is then left as it is.
  bool same = !rebuilt && m_font.GetSectionItemCount(0) == static_cast<int>(inUse.size());
  // Name and number are both compared, because the same name can have another number in another
  // table. The counts were found equal first, so no entry beyond the section is read.
  for (int item = 0; same && item < static_cast<int>(inUse.size()); ++item) {
    CString shown;
    m_font.GetLBText(item, 0, shown);
    same = m_font.GetItemValue(item, 0) == inUse[item].second && *inUse[item].first == static_cast<LPCSTR>(shown);
  }
  if (same) {
    // The entries can be the same while the text uses another of them, so the selection is still
    // brought up to date.
    SelectFont(format);
    return;
  }
  m_font.SetRedraw(FALSE);
  if (rebuilt) {
    m_font.ResetContent();
    // Section 0 holds the fonts in use and section 1 the whole table, so a font in use is listed
    // in both. Without a rebuild only section 0 is emptied and filled again.
    m_font.SetSectionCount(2);
    // The whole table goes in at once: the list makes room for it first.
    m_font.InitStorage(static_cast<int>(inUse.size() + cache.GetNames().size()), 0);
  } else {
    while (m_font.GetSectionItemCount(0) > 0) m_font.DeleteString(0, 0);
  }
  for (const auto& [name, value] : inUse) m_font.AddString(0, name->c_str(), value);
  if (rebuilt)
    for (const int index : cache.GetOrder())
      if (!cache.GetNames()[index].empty())
        m_font.AddString(1, cache.GetNames()[index].c_str(), static_cast<DWORD>(index + 1));
  // Turning redraw on again does not paint what changed in the meantime, so the list is
  // invalidated as well.
  m_font.SetRedraw(TRUE);
  m_font.Invalidate();
  SelectFont(format);
}

void bxCFormatBar::SelectFont(const qxTextFormat* format) {
  // Without a format, or with a font that is not valid for the whole text, the list keeps what it
  // shows. ShowFontControls differs: it passes the state on whatever it is.
  if (format != nullptr && format->states[qxTfFont] == qxStateValid)
    SetSectionComboState(&m_font, qxStateValid, static_cast<DWORD>(format->font));
}

void bxCFormatBar::ShowFontControls(const qxTextFormat& format) {
  if (m_format.m_hWnd != 0) {
    const int current = m_format.GetCurSel();
    const bool valid = format.states[qxTfStyle] == qxStateValid;
    // The entry shown already is kept when it is the format's style.
    const bool kept = valid && current >= 0 && static_cast<LONG>(m_format.GetItemData(current)) == format.style;
    // There are three outcomes: the entry shown now, another entry with the format's style, or -1
    // when the style is not valid or not listed, which leaves the box blank.
    int shown = kept ? current : -1;
    for (int i = 0; valid && !kept && i < m_format.GetCount(); ++i)
      if (static_cast<LONG>(m_format.GetItemData(i)) == format.style) shown = i;
    if (current != shown) m_format.SetCurSel(shown);
  }
  // A selection moving between texts of one format leaves the lists as they
  // are: each change repaints them.
  if (m_font.m_hWnd != 0) SetSectionComboState(&m_font, format.states[qxTfFont], static_cast<DWORD>(format.font));
  ShowSize(format);
  InvalidateButtons(0, 0);
}

void bxCFormatBar::ShowSize(const qxTextFormat& format) {
  if (m_size.m_hWnd == 0) return;
  // Every selection asks: the digits are compared with what the list shows
  // in one read, and written only when they differ. The read takes one
  // character more than any size has, so a longer text never matches.
  const std::string text = format.states[qxTfSize] == qxStateValid ? bxPointSizeText(format.size) : std::string();
  char shown[24];
  m_size.GetWindowText(shown, static_cast<int>(sizeof shown));
  // A size that is not valid gives an empty text, so a selection with mixed sizes clears the box.
  if (text != shown) m_size.SetWindowText(text.c_str());
}

IMPLEMENT_DYNAMIC(bxCOutlineBar, qndCStandInBar)

bxCOutlineBar::bxCOutlineBar() : qndCStandInBar(kOutlineSpec) {}

BOOL bxCOutlineBar::Create(CWnd* frame) {
  // The list is placed only when the base bar was made, because its place is one of the buttons
  // set there.
  return qndCStandInBar::Create(frame) && PlaceCombo(m_styles, 0, 140, 1012, CBS_DROPDOWNLIST, 160);
}

void bxCOutlineBar::FillStyleList(qxObject* presentation) { FillTextStyleNames(m_styles, presentation); }

// The only bar here that can be created from its runtime class alone. It has to be, since
// bxGetSorterBarClass hands out a class and not an object.
IMPLEMENT_DYNCREATE(bxCSorterStandInBar, qndCStandInBar)

bxCSorterStandInBar::bxCSorterStandInBar() : qndCStandInBar(kSorterSpec) {}

LRESULT bxCSorterStandInBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A wParam of 0 means that a menu and not a control asks for its item size, so the request goes
  // to the menu button. Requests from controls carry their id and go to the base class.
  if (message == WM_MEASUREITEM && wParam == 0 && lParam != 0) {
    m_menu.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    return 1;
  }
  return qndCStandInBar::WindowProc(message, wParam, lParam);
}

BOOL bxCSorterStandInBar::Create(CWnd* frame) {
  if (!qndCStandInBar::Create(frame)) return FALSE;
  if (!PlaceCombo(m_first, 2, 175, 1250, CBS_DROPDOWNLIST, 200)) return FALSE;
  // This place takes an owner-drawn button, so PlaceCombo does not apply. The rectangle keeps the
  // height of the toolbar button, as no list has to fit into it. It is widened before the last
  // combo box reads its own place.
  SetButtonInfo(4, 1251, TBBS_SEPARATOR, 50);
  CRect menu;
  GetItemRect(4, &menu);
  menu.left += 1;
  if (!m_menu.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, menu, this, 1251)) return FALSE;
  return PlaceCombo(m_second, 6, 110, 1252, CBS_DROPDOWNLIST, 200);
}

IMPLEMENT_DYNAMIC(bxCComponentBar, qndCStandInBar)

bxCComponentBar::bxCComponentBar() : qndCStandInBar(kComponentSpec) {}

IMPLEMENT_DYNAMIC(bxCStandardToolBar, qndCStandInBar)

bxCStandardToolBar::bxCStandardToolBar() : qndCStandInBar(kStandardSpec) {}

namespace {

const CRuntimeClass* g_sorterBarClass = nullptr;

}  // namespace

const CRuntimeClass* bxGetSorterBarClass() {
  return g_sorterBarClass != nullptr ? g_sorterBarClass : RUNTIME_CLASS(bxCSorterStandInBar);
}

void bxSetSorterBarClass(const CRuntimeClass* barClass) { g_sorterBarClass = barClass; }

namespace {

qndComponentBarFactory g_componentBarFactory = nullptr;

}  // namespace

std::unique_ptr<bxCComponentBar> bxMakeComponentBar() {
  // The caller owns the bar in both cases. A factory's result is passed on as it is, and the plain
  // bar is made only when no factory is set.
  return g_componentBarFactory != nullptr ? g_componentBarFactory() : std::make_unique<bxCComponentBar>();
}

// Null takes the factory away again, and the next call of bxMakeComponentBar makes the plain bar.
void bxSetComponentBarFactory(qndComponentBarFactory factory) { g_componentBarFactory = factory; }
