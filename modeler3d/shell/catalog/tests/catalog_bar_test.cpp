// The catalog bar in a host window: its folder from the stored setting, its
// tabs and their categories, the layout, the folder browser of "Locate..."
// (driven through its messages from a timer inside its modal loop) and the
// folder stored when the bar goes.
#include <gtest/gtest.h>

#include <platform/display.h>
#include <platform/shell.h>
#include <platform/user.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include "catalog_fixture.h"
#include "images/host_files.h"
#include "shell/catalog/catalog_bar.h"
#include "shell/catalog/catalog_ids.h"

namespace catalogtest {
namespace {

// A visible 640 by 400 popup that serves as the bar's parent, since the bar is a child window and
// cannot be created without one.
class BarHost : public CWnd {
 public:
  BarHost() {
    CreateEx(0, qndtest::FrameworkWindowClass("CatalogBarHost"), "frame", WS_POPUP | WS_VISIBLE, 0, 0, 640, 400, 0, 0);
  }
  ~BarHost() override { DestroyWindow(); }
};

// What runs inside the browser's modal loop, with the browser window.
std::function<void(HWND)>& BrowserScript() {
  // A timer callback carries no user data, so the test's script reaches it through this one shared
  // object. Setting a new script replaces the last.
  static std::function<void(HWND)> script;
  return script;
}

void CALLBACK RunBrowserScript(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND browser = ::GetActiveWindow();
  // The timer keeps ticking until the active window has an OK button, which is how the callback
  // waits for the browser to open. The timer is then killed before the script runs, so messages
  // handled during the script cannot start it a second time.
  if (!browser || !::GetDlgItem(browser, IDOK)) return;
  ::KillTimer(0, timer);
  BrowserScript()(browser);
}

bool OkEnabled(HWND browser) { return ::IsWindowEnabled(::GetDlgItem(browser, IDOK)) != 0; }

void Choose(HWND browser, const std::string& folder) {
  std::string path = folder;
  // The browser is given "C:\Cat" for "C:\Cat\", while a drive root such as "C:\", three
  // characters long, keeps its backslash. The TRUE in the message below marks the selection as a
  // string and not an item list.
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(path.c_str()));
}

class CatalogBarTest : public CatalogFixture {
 protected:
  void SetUp() override {
    CatalogFixture::SetUp();
    object = GroupBytes(1);
  }
  void TearDown() override {
    // Must happen while target is alive, because the bar's OnDestroy writes its folder there.
    // Tests that destroyed the bar themselves have no window left to destroy.
    if (bar.m_hWnd) bar.DestroyWindow();
    // A handler may refer to a test's local variables, so it must not stay installed after the
    // test.
    platform::user::SetMessageBoxHandler(nullptr);
    CatalogFixture::TearDown();
  }
  void StoreFolder(const std::string& folder) {
    // Has the size and zero filling the bar expects of its setting. The folder may be at most 255
    // characters long, or no terminator would remain.
    std::vector<std::uint8_t> stored(256, 0);
    std::memcpy(stored.data(), folder.data(), folder.size());
    target.settings[IDD_CATALOG_BAR] = stored;
  }
  Folder MakeCatalog(const std::string& name, const std::vector<std::pair<std::string, int>>& categories) {
    const Folder root = MakeFolder(name);
    for (const auto& [category, entries] : categories) {
      std::filesystem::create_directories(root.Host(category));
      // A count of 0 leaves an empty subfolder: it still becomes a tab, but does not make the
      // folder acceptable to the browser.
      for (int i = 0; i < entries; ++i)
        WriteHostFile(root.Host(category + "/Entry" + std::to_string(i) + ".cco"), CatalogFileBytes(Thumbnail(i), object));
    }
    return root;
  }
  // The bar reads its setting on the first WM_SIZE, so StoreFolder has to come before this. The
  // explicit size also gives the layout known dimensions, 600 by 180.
  void Open() {
    ASSERT_TRUE(bar.Create(&host, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP));
    ::SetWindowPos(bar.m_hWnd, 0, 0, 200, 600, 180, SWP_NOZORDER);
  }
  HWND Tabs() const { return ::GetDlgItem(bar.m_hWnd, IDC_CATALOG_TABS); }
  int TabCount() const { return static_cast<int>(::SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0)); }
  void ClickTab(int index) {
    ::SendMessageA(Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    // Selecting a tab by message sends no notification, so the click the bar listens for is sent
    // by hand.
    NMHDR header{Tabs(), IDC_CATALOG_TABS, static_cast<UINT>(NM_CLICK)};
    bar.SendMessage(WM_NOTIFY, IDC_CATALOG_TABS, reinterpret_cast<LPARAM>(&header));
  }

  std::vector<std::uint8_t> object;
  RecordingTarget target;
  // Members are destroyed in reverse order, so the bar goes before its host and before the target
  // it refers to.
  BarHost host;
  CatalogBar bar{target};
};

TEST_F(CatalogBarTest, TheStoredFolderGivesATabPerCategoryAndTheFirstIsLoaded) {
  // Three subfolders are made but two tabs expected, because names beginning with a dot are not
  // categories.
  const Folder root = MakeCatalog("Stored", {{"Chairs", 2}, {"Lamps", 1}, {".svn", 1}});
  StoreFolder(root.windows);
  Open();
  EXPECT_EQ(TabCount(), 2);
  EXPECT_TRUE(bar.HasEntries());
  EXPECT_EQ(bar.List().GetCount(), 2);
  EXPECT_EQ(bar.List().GetDlgCtrlID(), IDC_CATALOG_LIST);
  char caption[64] = {};
  ::GetWindowTextA(bar.m_hWnd, caption, sizeof caption);
  EXPECT_STREQ(caption, "Object Catalog");
  // The second tab is "Lamps" with its single entry, so a count of 1 shows that the list was
  // emptied and not added to.
  ClickTab(1);
  EXPECT_EQ(bar.List().GetCount(), 1);

  // The list fills the bar below the tabs, 10 pixels in from its edges.
  RECT list{}, client{};
  bar.List().GetWindowRect(&list);
  bar.ScreenToClient(&list);
  bar.GetClientRect(&client);
  EXPECT_EQ(list.right, client.right - 10);
  EXPECT_EQ(list.bottom, client.bottom - 10);

  // Destroying the window is what stores the folder, so the setting is examined afterwards.
  bar.DestroyWindow();
  ASSERT_EQ(target.settings[IDD_CATALOG_BAR].size(), 256u);
  EXPECT_STREQ(reinterpret_cast<const char*>(target.settings[IDD_CATALOG_BAR].data()), root.windows.c_str());
}

// Unlike ClickTab, this sends real mouse input, so the tab control itself must change the
// selection and notify the bar.
TEST_F(CatalogBarTest, AMouseClickOnATabLoadsItsCategory) {
  const Folder root = MakeCatalog("Clicked", {{"Letters", 2}, {"Shapes", 1}});
  StoreFolder(root.windows);
  Open();
  ASSERT_EQ(TabCount(), 2);
  ASSERT_EQ(bar.List().GetCount(), 2);
  RECT tab{};
  ASSERT_TRUE(::SendMessageA(Tabs(), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab)));
  // The item's rectangle is in the tab control's client coordinates, while mouse input takes
  // screen pixels, hence the conversion of its centre.
  POINT at{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
  ::ClientToScreen(Tabs(), &at);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(at.x, at.y, platform::display::Button::Left, false);
  // The injected button press and release are handled here; before this the list still shows the
  // first tab.
  qndtest::PumpMessages();
  EXPECT_EQ(::SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(bar.List().GetCount(), 1) << "the second tab shows the first tab's entries";
}

TEST(CatalogResources, TheDropCursorIsTheProgramsOwn) {
  HCURSOR drop = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_CATALOG_DROP));
  ASSERT_NE(drop, static_cast<HCURSOR>(0));
  // A valid handle alone would not show that the program's own cursor was loaded, so the system
  // arrow is ruled out.
  EXPECT_NE(drop, ::LoadCursorA(0, IDC_ARROW));
}

TEST_F(CatalogBarTest, DockedAtAPlaceTheBarStillSpansTheFramesWidth) {
  const Folder root = MakeCatalog("Docked", {{"Chairs", 1}});
  StoreFolder(root.windows);
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 700, 500}));
  frame.EnableDocking(CBRS_ALIGN_ANY);
  // A bar of its own, separate from the fixture's, because docking needs a frame window as parent.
  CatalogBar docked(target);
  ASSERT_TRUE(docked.Create(&frame, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP));
  docked.EnableDocking(CBRS_ALIGN_BOTTOM);
  RECT client{};
  frame.GetClientRect(&client);
  POINT place{120, client.bottom - 40};
  frame.ClientToScreen(&place);
  // Asks for a place 120 pixels in from the left and 200 wide, so the checks below pass only if
  // OnMove has pulled the bar to the left edge and widened it.
  const RECT at{place.x, place.y, place.x + 200, place.y + 40};
  frame.DockControlBar(&docked, AFX_IDW_DOCKBAR_BOTTOM, &at);
  RECT placed{};
  docked.GetWindowRect(&placed);
  frame.ScreenToClient(&placed);
  EXPECT_EQ(placed.left, 0);
  EXPECT_EQ(placed.right, client.right);
  EXPECT_EQ(placed.bottom, client.bottom);
  // The bar goes first, while its parent frame and the dock site inside it still exist.
  docked.DestroyWindow();
  frame.DestroyWindow();
}

TEST_F(CatalogBarTest, WithoutCatalogsTheBarHasNoTabsAndNoEntries) {
  // The folder exists but has no subfolders, so FillTabs returns false and LoadTab is never
  // called.
  const Folder root = MakeFolder("Nothing");
  StoreFolder(root.windows);
  Open();
  EXPECT_EQ(TabCount(), 0);
  EXPECT_FALSE(bar.HasEntries());
  EXPECT_EQ(bar.List().GetCount(), 0);
}

TEST_F(CatalogBarTest, LocateTakesOnlyAFolderWhoseCategoriesHoldCatalogFiles) {
  const Folder first = MakeCatalog("First", {{"Chairs", 2}});
  const Folder plain = MakeCatalog("Plain", {{"Empty", 0}});
  const Folder second = MakeCatalog("Second", {{"Cars", 1}, {"Trees", 3}});
  StoreFolder(first.windows);
  Open();
  // The script is stored and the timer started before OnLocate, which does not return until the
  // browser closes. Capturing locals by reference works because the script runs inside that call.
  BrowserScript() = [&](HWND browser) {
    Choose(browser, plain.windows);
    // "Plain" has a subfolder, so it would give a tab; the browser asks for more, a catalog file
    // inside one.
    EXPECT_FALSE(OkEnabled(browser)) << "no category of it holds a catalog file";
    Choose(browser, second.windows);
    EXPECT_TRUE(OkEnabled(browser));
    ::PostMessageA(browser, WM_COMMAND, IDOK, 0);
  };
  ::SetTimer(0, 0, 10, &RunBrowserScript);
  bar.OnLocate();
  EXPECT_EQ(std::string(bar.Folder().GetText()), second.windows);
  EXPECT_EQ(TabCount(), 2);
  // One entry is that of "Cars", the first category of the new folder; the old folder's two are
  // gone.
  EXPECT_EQ(bar.List().GetCount(), 1);
}

TEST_F(CatalogBarTest, ALocatedFolderWithoutCategoriesKeepsTheOldOneAndSaysSo) {
  const Folder first = MakeCatalog("Kept", {{"Chairs", 2}});
  const Folder bare = MakeFolder("Bare");
  StoreFolder(first.windows);
  Open();
  std::vector<std::string> boxes;
  // Answers the message box at once and keeps its text; a real box would wait for a user.
  platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& box) {
    boxes.push_back(box.text);
    return IDOK;
  });
  BrowserScript() = [&](HWND browser) {
    Choose(browser, bare.windows);
    // OK is disabled for this folder, yet the IDOK command posted below goes straight to the
    // dialog and closes it. That takes OnLocate to its own test for categories, the one that
    // restores the old folder.
    EXPECT_FALSE(OkEnabled(browser));
    ::PostMessageA(browser, WM_COMMAND, IDOK, 0);
  };
  ::SetTimer(0, 0, 10, &RunBrowserScript);
  bar.OnLocate();
  EXPECT_EQ(boxes, (std::vector<std::string>{"No catalogs were found at this new location."}));
  EXPECT_EQ(std::string(bar.Folder().GetText()), first.windows);
  // One tab, not two, shows that the old tabs were cleared before they were filled in again.
  EXPECT_EQ(TabCount(), 1);
  EXPECT_EQ(bar.List().GetCount(), 2);
}

TEST_F(CatalogBarTest, TheSampleCatalogLooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  StoreFolder(WindowsFolderName(QND_TORVEX_CATALOG));
  Open();
  ClickTab(1);
  ::UpdateWindow(bar.m_hWnd);
  // Lets pending messages finish before the window is captured, so the picture does not show a
  // half-drawn bar.
  qndtest::PumpMessages();
  // QND_TEST_TMP must be set, since getenv otherwise gives null, from which no std::string can be
  // built.
  const std::string picture = std::string(std::getenv("QND_TEST_TMP")) + "/catalog_bar.png";
  ASSERT_TRUE(platform::display::SaveWindowPng(bar.m_hWnd, picture));
  EXPECT_EQ(qndtest::GoldenDifference(picture, std::string(CATALOG_GOLDEN_DIR) + "/catalog_bar.png"), "0");
}

}  // namespace
}  // namespace catalogtest
