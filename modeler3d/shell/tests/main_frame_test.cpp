// The main frame inside the running program: where its bars dock on the
// first run and after, the floating catalog, the layout stored at once,
// the bar toggles, the size kept while a long operation runs, and the
// creation tools off while a render draws into the shaded view.
#include "shell/document/main_frame.h"

#include <platform/display.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "torvex_app_fixture.h"
#include "images/scene_context.h"
#include "views/model_view.h"
#include "tools/text_tool.h"
#include "views/view_requests.h"

namespace {

using torvextest::TorvexAppTest;
namespace fs = std::filesystem;

class TorvexFrame : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    ForgetLayout();
  }
  void TearDown() override {
    TorvexAppTest::TearDown();
    ForgetLayout();
  }
  static void ForgetLayout() {
    for (const std::string& section : {std::string("Toolbar Settings-Summary"), std::string("Main Window")})
      RegDeleteKeyA(HKEY_CURRENT_USER, (std::string(torvextest::kProgramKey) + "\\" + section).c_str());
    for (int i = 0; i < 16; ++i)
      RegDeleteKeyA(HKEY_CURRENT_USER,
                    (std::string(torvextest::kProgramKey) + "\\Toolbar Settings-Bar" + std::to_string(i)).c_str());
  }
  CMainFrame& Frame() { return *dynamic_cast<CMainFrame*>(app_->m_pMainWnd); }
  CRect Place(CWnd& bar) {
    CRect r;
    bar.GetWindowRect(&r);
    Frame().ScreenToClient(&r);
    return r;
  }
  void CopyCatalog() {
    fs::copy(fs::path(QND_TORVEX_INSTALL) / "CATALOG", fs::current_path() / "CATALOG", fs::copy_options::recursive);
  }
};

TEST_F(TorvexFrame, TheBarsDockOnTheirSidesAndTheJustificationBarSitsRightOfTheRibbon) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  EXPECT_EQ(frame.GetToolPalette().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
  EXPECT_EQ(Place(frame.GetToolPalette()).left, 0);
  EXPECT_EQ(frame.GetToolPalette().GetDlgCtrlID(), 43);
  // Selection, Stretch, Rotate, Text, the seven shape tools and two lights.
  EXPECT_EQ(frame.GetToolPalette().GetCount(), 13);
  EXPECT_EQ(frame.GetToolPalette().GetColumns(), 1);
  const CRect ribbon = Place(frame.GetTextRibbon());
  const CRect justification = Place(frame.GetJustificationBar());
  EXPECT_EQ(frame.GetJustificationBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
  EXPECT_EQ(justification.top, ribbon.top) << "in the ribbon's row";
  EXPECT_GE(justification.left, ribbon.right) << "right of the ribbon";
  EXPECT_LT(justification.left, ribbon.right + 8);
  EXPECT_LT(Place(frame.GetMainToolBar()).top, ribbon.top);
  EXPECT_FALSE(frame.GetCatalogBar().IsVisible()) << "no catalog: the bar is hidden";
  EXPECT_EQ(AfxGetProfileInt("Toolbar Settings-Summary", "Bars", 0), 6u) << "the first layout is stored at once";
  EXPECT_EQ(frame.GetToolButtonScreenRect(112), [&] {
    CRect r;
    frame.GetToolPalette().GetItemRect(1, &r);
    frame.GetToolPalette().ClientToScreen(&r);
    return r;
  }());
  // The Sphere tool's is the eleventh button; a tool without a button has no rectangle.
  EXPECT_EQ(frame.GetToolButtonScreenRect(134), [&] {
    CRect r;
    frame.GetToolPalette().GetItemRect(10, &r);
    frame.GetToolPalette().ClientToScreen(&r);
    return r;
  }());
  CRect none = frame.GetToolButtonScreenRect(188);
  EXPECT_TRUE(none.IsRectEmpty()) << "a tool that is not on the palette";
}

TEST_F(TorvexFrame, TheFirstRunFloatsTheCatalogAndLaterRunsKeepWhereTheUserPutIt) {
  CopyCatalog();
  ASSERT_TRUE(Start());
  CatalogBar& catalog = Frame().GetCatalogBar();
  ASSERT_TRUE(catalog.HasEntries());
  ASSERT_TRUE(catalog.IsFloating());
  CPoint origin(0, 0);
  ::ClientToScreen(::GetParent(catalog.m_hWnd), &origin);
  EXPECT_EQ(origin, CPoint(167, 284));
  EXPECT_EQ(AfxGetProfileInt("Toolbar Settings-Summary", "Bars", 0), 6u) << "all six bars, the float among them";
  // The user docks it at the bottom and closes the window; the next run
  // finds it there.
  Frame().DockControlBar(&catalog, AFX_IDW_DOCKBAR_BOTTOM);
  app_->m_pMainWnd->SendMessage(WM_CLOSE);
  EXPECT_EQ(Stop(), 0);
  ASSERT_TRUE(Start());
  EXPECT_FALSE(Frame().GetCatalogBar().IsFloating());
  EXPECT_TRUE(Frame().GetCatalogBar().IsVisible());
  EXPECT_EQ(Frame().GetCatalogBar().GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
}

TEST_F(TorvexFrame, TheBarCommandsShowAndHideTheirBars) {
  ASSERT_TRUE(Start());
  const std::pair<UINT, CControlBar*> toggles[] = {{40013, &Frame().GetTextRibbon()},
                                                   {40014, &Frame().GetToolPalette()},
                                                   {40015, &Frame().GetJustificationBar()}};
  for (const auto& [id, bar] : toggles) {
    ASSERT_TRUE(bar->IsVisible()) << id;
    Command(id);
    EXPECT_FALSE(bar->IsVisible()) << id;
    Command(id);
    EXPECT_TRUE(bar->IsVisible()) << id;
  }
}

TEST_F(TorvexFrame, WhileBusyTheFrameKeepsItsSizeAndTheToolCommandsAreOff) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  CRect before;
  frame.GetWindowRect(&before);
  Context().rendererFlag = 1;
  MINMAXINFO info{};
  frame.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, before.Width());
  EXPECT_EQ(info.ptMaxTrackSize.x, before.Width());
  EXPECT_EQ(info.ptMinTrackSize.y, before.Height());
  EXPECT_EQ(info.ptMaxTrackSize.y, before.Height());
  EXPECT_EQ(info.ptMaxSize.x, before.Width());
  for (UINT id : {110u, 40014u, 40050u}) EXPECT_EQ(torvextest::UpdatedEnable(frame, id), 0) << id;
  Context().rendererFlag = 0;
  info = {};
  frame.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_NE(info.ptMaxTrackSize.x, before.Width());
}

// A render drawing into the shaded view holds the view's render object: the
// tools that make objects are off and a current one gives way to the
// Selection tool; before and after it the Text tool works over the shaded
// display.
TEST_F(TorvexFrame, WhileARenderDrawsIntoTheShadedViewTheCreationToolsAreOff) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  ZTModelView* view = frame.GetActiveModelView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->IsShaded(), 1);
  const auto textToolEnabled = [&] { return torvextest::UpdatedEnable(frame, 117) == 1; };
  frame.SelectTool(117);
  EXPECT_TRUE(textToolEnabled());
  EXPECT_EQ(frame.CurrentToolId(), 117u);
  view->BeginRenderProgress(480, 32930);
  EXPECT_FALSE(textToolEnabled());
  EXPECT_EQ(frame.CurrentToolId(), 110u);
  view->EndRenderProgress();
  EXPECT_TRUE(textToolEnabled());
}

// The Text tool's caret as the frame asks for it.
class CaretRequests : public views::ViewRequests {
 public:
  void HideTextCaret() override { calls.push_back("Hide"); }
  void ShowTextCaret() override { calls.push_back("Show"); }
  std::vector<std::string> calls;
};

// A close asked for while a render runs (inside the render's own message
// loop) stops the render and closes only once it has ended, so the
// document is not taken from under it.
TEST_F(TorvexFrame, ACloseDuringARenderStopsItAndClosesOnceItHasEnded) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  const HWND window = frame.m_hWnd;
  CDocument* document = frame.GetActiveDocument();
  ASSERT_NE(document, nullptr);
  AbortState = 0;
  Context().rendererFlag = 1;
  frame.SendMessage(WM_CLOSE);
  EXPECT_EQ(AbortState, 1) << "the render is told to stop";
  for (int i = 0; i < 10; ++i) Pump();
  ASSERT_TRUE(IsWindow(window)) << "nothing closes while the render runs";
  EXPECT_EQ(frame.GetActiveDocument(), document);
  // The render ends.
  Context().rendererFlag = 0;
  AbortState = 0;
  for (int i = 0; i < 200 && IsWindow(window); ++i) {
    Sleep(10);
    Pump();
  }
  EXPECT_FALSE(IsWindow(window)) << "the close goes on once the render is over";
}

TEST_F(TorvexFrame, ActivationShowsAndHidesTheTextToolsCaretAndPaletteChangesReachTheModelView) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  ZTModelView* view = frame.GetActiveModelView();
  ASSERT_NE(view, nullptr);
  CaretRequests caret;
  views::ViewRequests& program = views::CurrentViewRequests();
  views::SetViewRequests(&caret);
  // The Selection tool current: the caret is not the frame's business.
  frame.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  frame.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(caret.calls.empty());
  Command(117);
  ASSERT_EQ(frame.CurrentToolId(), 117u);
  frame.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  frame.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(caret.calls, (std::vector<std::string>{"Hide", "Show"}));
  views::SetViewRequests(&program);

  // WM_PALETTECHANGED is posted on to the model view with the changing window.
  MSG waiting{};
  while (PeekMessageA(&waiting, view->m_hWnd, WM_PALETTECHANGED, WM_PALETTECHANGED, PM_REMOVE)) {
  }
  frame.SendMessage(WM_PALETTECHANGED, static_cast<WPARAM>(frame.m_hWnd), 0);
  ASSERT_TRUE(PeekMessageA(&waiting, view->m_hWnd, WM_PALETTECHANGED, WM_PALETTECHANGED, PM_REMOVE));
  EXPECT_EQ(waiting.wParam, static_cast<WPARAM>(frame.m_hWnd));
}

TEST_F(TorvexFrame, AToolCommandMakesItsToolCurrentAndThePalettesReachTheFrame) {
  ASSERT_TRUE(Start());
  // The model view's first update chose the Selection tool.
  EXPECT_EQ(Frame().CurrentToolId(), 110u);
  Command(113);
  EXPECT_EQ(Frame().CurrentToolId(), 113u);
  ASSERT_NE(InstalledPaletteFrame(), nullptr);
  EXPECT_TRUE(InstalledPaletteFrame()->SelectTool(110));
  EXPECT_EQ(Frame().CurrentToolId(), 110u);
  EXPECT_EQ(Stop(), 0);
  EXPECT_EQ(InstalledPaletteFrame(), nullptr) << "the frame is gone";
}

TEST_F(TorvexFrame, TheRibbonDrivesTheTextToolAndTheViewTypesWithIt) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  CComboBox& faces = frame.GetTextRibbon().GetFaceList();
  ASSERT_GT(faces.GetCount(), 0);
  CString face;
  faces.GetLBText(faces.GetCurSel(), face);
  EXPECT_STREQ(face, "Arial");
  CString size;
  frame.GetTextRibbon().GetSizeBox().GetWindowText(size);
  EXPECT_STREQ(size, "140");

  // The text button: the launcher makes the Text tool current.
  Command(40077);
  ASSERT_EQ(frame.CurrentToolId(), 117u);
  EXPECT_EQ(CurrentTool, &TheTextTool());
  // Bold off through the ribbon's button restyles the tool's font.
  Command(6038);
  EXPECT_EQ(TheTextTool().Settings().bold, 0);
  ASSERT_NE(TheTextTool().Font(), nullptr);
  EXPECT_EQ(TheTextTool().Font()->weight, 400);
  Command(6038);
  EXPECT_EQ(TheTextTool().Font()->weight, 700);

  // A click and three keys through the view's own messages.
  ZTModelView* view = frame.GetActiveModelView();
  ASSERT_NE(view, nullptr);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, (200 << 16) | 120);
  view->SendMessage(WM_LBUTTONUP, 0, (200 << 16) | 120);
  for (const char c : std::string("Hi!")) view->SendMessage(WM_CHAR, static_cast<unsigned char>(c), 0);
  EXPECT_EQ(TheTextTool().Font()->EntryCount(), 3);
  EXPECT_GE(TheTextTool().Font()->GetGroupObject(), 0);
  EXPECT_EQ(Stop(), 0);
}

// A face picked with the mouse from the ribbon's dropped list stays picked:
// the Text tool takes it, and the view takes the keys once the list is up.
TEST_F(TorvexFrame, AFacePickedFromTheDroppedListStaysAndTheViewTakesTheKeysAfterwards) {
  ASSERT_TRUE(Start());
  CMainFrame& frame = Frame();
  CComboBox& faces = frame.GetTextRibbon().GetFaceList();
  const int times = faces.FindStringExact(-1, "Times New Roman");
  ASSERT_GE(times, 0);
  ASSERT_NE(faces.GetCurSel(), times);
  const auto click = [](POINT at) {
    platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
    platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
    Pump();
  };
  CRect box;
  faces.GetWindowRect(&box);
  click(POINT{box.right - 4, box.CenterPoint().y});
  ASSERT_TRUE(faces.GetDroppedState()) << "the click on the box drops its list";
  const HWND list = ::FindWindowA("ComboLBox", nullptr);
  ASSERT_NE(list, static_cast<HWND>(0));
  RECT row{};
  ASSERT_NE(::SendMessageA(list, LB_GETITEMRECT, times, reinterpret_cast<LPARAM>(&row)), LB_ERR);
  POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
  ::ClientToScreen(list, &at);
  click(at);

  EXPECT_FALSE(faces.GetDroppedState());
  EXPECT_EQ(faces.GetCurSel(), times) << "the pick is kept";
  EXPECT_STREQ(TheTextTool().Settings().faceName, "Times New Roman");
  ZTModelView* view = frame.GetActiveModelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(::GetFocus(), view->m_hWnd);
  EXPECT_EQ(Stop(), 0);
}

// The keys a user reads in the menus: each item's text with its mnemonic
// and shortcut, and no two items of one menu on the same key but Motions
// Gallery and Make Movie, whose names both begin with M.
TEST_F(TorvexFrame, TheMenuItemsCarryTheirMnemonicsAndShortcuts) {
  ASSERT_TRUE(Start());
  const HMENU bar = ::GetMenu(Frame().m_hWnd);
  ASSERT_TRUE(bar);
  const auto text = [&](UINT id) {
    char buffer[128] = {};
    ::GetMenuStringA(bar, id, buffer, sizeof buffer, MF_BYCOMMAND);
    return std::string(buffer);
  };
  const std::pair<UINT, const char*> items[] = {
      {57600, "&New\tCtrl+N"},          {57601, "&Open...\tCtrl+O"},
      {57603, "&Save\tCtrl+S"},         {57604, "Save &As..."},
      {32854, "&Import 2D Object..."},  {40004, "Show I&mage..."},
      {32839, "Sa&ve Image..."},        {57643, "Und&o\tCtrl+Z"},
      {32829, "Remove Ro&tation..."},   {57632, "&Clear\tDel"},
      {57634, "Co&py Screen\tCtrl+C"},  {32852, "&Duplicate\tCtrl+D"},
      {32853, "Mi&rror\tCtrl+R"},       {32773, "&Group\tCtrl+G"},
      {32774, "U&ngroup\tCtrl+U"},      {40005, "Select &All\tCtrl+A"},
      {32835, "R&edraw\tF2"},           {40029, "Preview &Options..."},
      {40093, "Zoom..."},               {32828, "&Bevels Gallery...\tCtrl+B"},
      {32862, "&Materials Gallery...\tCtrl+M"}, {102, "Assign C&olor..."},
      {40031, "Object &Properties..."}, {32837, "&Render\tF4"},
      {40053, "&Working Area...\tCtrl+Y"}, {40030, "&Set Background...\tCtrl+F"},
      {32857, "&Motions Gallery...\tCtrl+L"}, {32858, "&Delete Motion"},
      {32849, "Delete A&nimation"},     {40054, "&Preview Animation"},
      {32859, "&Make Movie...\tCtrl+K"},
  };
  for (const auto& [id, expected] : items) EXPECT_EQ(text(id), expected) << "item " << id;

  const auto key = [](const std::string& label) {
    const std::size_t at = label.find('&');
    return at == std::string::npos || at + 1 >= label.size() ? '\0'
                                                             : static_cast<char>(std::toupper(label[at + 1]));
  };
  const std::function<void(HMENU)> distinct = [&](HMENU menu) {
    std::map<char, UINT> taken;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
      char buffer[128] = {};
      ::GetMenuStringA(menu, static_cast<UINT>(i), buffer, sizeof buffer, MF_BYPOSITION);
      if (const HMENU sub = ::GetSubMenu(menu, i)) distinct(sub);
      const char letter = key(buffer);
      if (!letter) continue;
      const UINT id = ::GetMenuItemID(menu, i);
      const auto [other, fresh] = taken.emplace(letter, id);
      if (!fresh && !(other->second == 32857 && id == 32859))
        ADD_FAILURE() << "\"" << buffer << "\" shares " << letter << " with item " << other->second;
    }
  };
  for (int i = 0; i < ::GetMenuItemCount(bar); ++i) distinct(::GetSubMenu(bar, i));
}

TEST_F(TorvexFrame, AboutShowsTheCreditsAndOkClosesIt) {
  ASSERT_TRUE(Start());
  CString credits;
  CString jpeg;
  CString caption;
  DriveDialogs({[&](HWND dialog) {
    char text[256] = {};
    ::GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
      ::GetWindowTextA(child, text, sizeof text);
      if (std::string(text).find("filter kit") != std::string::npos) credits = text;
      if (std::string(text).find("JPEG") != std::string::npos) jpeg = text;
    }
    ::SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  }});
  Command(57664);
  EXPECT_EQ(caption, "About Zeltran 3D TORVEX!");
  EXPECT_FALSE(credits.IsEmpty());
  EXPECT_EQ(jpeg, "JPEG code courtesy of the Independent JPEG Group.");
  EXPECT_FALSE(AfxGetProfileString("About Dialog", "Location").IsEmpty()) << "it reopens where it was";
}

}  // namespace
