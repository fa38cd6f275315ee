// Window placements in the settings (their checks, and a restart of the
// program), index walks filling lists from string tables, loaded and
// composed strings, placeholder controls taken over.
#include <qndul50/dlgutils.h>
#include <qndul50/settings.h>

#include <platform/afx/controls.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>

extern char** environ;

namespace {

// The settings folder a child run reads the placement from.
constexpr char kReaderFlag[] = "QND_PLACEMENT_READER";

WINDOWPLACEMENT Sample() {
  WINDOWPLACEMENT p{};
  p.length = 44;
  p.flags = 2;
  p.showCmd = SW_SHOWMAXIMIZED;
  p.ptMinPosition = POINT{-1, -1};
  p.ptMaxPosition = POINT{-8, -8};
  p.rcNormalPosition = RECT{10, 20, 630, 470};
  return p;
}

bool Same(const WINDOWPLACEMENT& a, const WINDOWPLACEMENT& b) {
  return a.length == b.length && a.flags == b.flags && a.showCmd == b.showCmd &&
         a.ptMinPosition.x == b.ptMinPosition.x && a.ptMinPosition.y == b.ptMinPosition.y &&
         a.ptMaxPosition.x == b.ptMaxPosition.x && a.ptMaxPosition.y == b.ptMaxPosition.y &&
         EqualRect(&a.rcNormalPosition, &b.rcNormalPosition);
}

// Runs only as the child of PlacementSurvivesARestart.
TEST(WindowSettingsTest, Reader) {
  const char* folder = std::getenv(kReaderFlag);
  if (!folder) GTEST_SKIP() << "runs only as the child of PlacementSurvivesARestart";
  // The settings of the run that saved the placement.
  setenv("QND_CONFIG_DIR", folder, 1);
  WINDOWPLACEMENT read{};
  ASSERT_TRUE(bxLoadWindowSettings("MainWindowPos", &read));
  EXPECT_TRUE(Same(read, Sample()));
}

TEST(WindowSettingsTest, PlacementSurvivesARestart) {
  const WINDOWPLACEMENT saved = Sample();
  ASSERT_TRUE(bxSaveWindowSettings("MainWindowPos", &saved));
  std::vector<std::string> env;
  // The child runs the reader whole, whatever shard this run is.
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("GTEST_", 0) != 0) env.emplace_back(*e);
  env.push_back(std::string(kReaderFlag) + "=" + std::getenv("QND_CONFIG_DIR"));
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=WindowSettingsTest.Reader";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next run did not read the placement";
}

TEST(WindowSettingsTest, OnlyWholeRecordsOfLength44AreRestored) {
  bxCUserRegSettings settings;
  std::vector<std::uint8_t> bytes(44, 0);
  bytes[0] = 44;
  bytes[8] = SW_SHOWNORMAL;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> value;
    bool restored;
  };
  std::vector<std::uint8_t> shortRecord(bytes.begin(), bytes.begin() + 40);
  std::vector<std::uint8_t> wrongLength = bytes;
  wrongLength[0] = 40;
  for (const Case& c : {Case{"Whole", bytes, true}, Case{"Short", shortRecord, false},
                        Case{"WrongLength", wrongLength, false}}) {
    ASSERT_TRUE(settings.WriteBinary("Settings", c.name, c.value.data(), static_cast<UINT>(c.value.size())));
    WINDOWPLACEMENT out{};
    out.showCmd = 99;
    EXPECT_EQ(bxLoadWindowSettings(c.name, &out) != FALSE, c.restored) << c.name;
    EXPECT_EQ(out.showCmd, c.restored ? static_cast<UINT>(SW_SHOWNORMAL) : 99u) << c.name;
  }
  WINDOWPLACEMENT untouched{};
  EXPECT_FALSE(bxLoadWindowSettings("Missing", &untouched));
}

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("UiUtilsHost"); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0); }
  ~Host() override { DestroyWindow(); }
};

TEST(DialogUtilsTest, TableFillStopsAtAMissingString) {
  Host host;
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, RECT{0, 0, 100, 100}, &host, 1));
  const bxStringTableEntry table[] = {{500, 7}, {502, 8}, {503, 9}};
  EXPECT_FALSE(bxForEachIndex(static_cast<LONG_PTR>(combo.m_hWnd), &bxFillControlCallback,
                              reinterpret_cast<LONG_PTR>(table), 3));
  ASSERT_EQ(combo.GetCount(), 1);
  CString text;
  combo.GetLBText(0, text);
  EXPECT_STREQ(text, "Fade");
  EXPECT_EQ(combo.GetItemData(0), 7u);

  CListBox list;
  ASSERT_TRUE(list.Create(WS_CHILD, RECT{0, 0, 100, 100}, &host, 2));
  const bxStringTableEntry whole[] = {{500, 1}, {501, 2}, {503, 3}};
  EXPECT_TRUE(bxForEachIndex(static_cast<LONG_PTR>(list.m_hWnd), &bxFillListCallback,
                             reinterpret_cast<LONG_PTR>(whole), 3));
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetItemData(2), 3u);
}

TEST(DialogUtilsTest, IndexWalkResults) {
  struct Case {
    int count;
    int stopAt;  // the index whose answer is `answer`
    int answer;
    BOOL result;
    int calls;
  };
  for (const Case& c : {Case{5, 0, 0, TRUE, 1}, Case{5, 2, -1, FALSE, 3}, Case{-1, 3, -1, TRUE, 4},
                        Case{4, 99, 0, TRUE, 4}, Case{0, 0, 0, TRUE, 0}}) {
    struct Walk {
      int stopAt;
      int answer;
      int calls = 0;
    } walk{c.stopAt, c.answer};
    auto callback = [](LONG_PTR*, int index, int, LONG_PTR, LONG_PTR user) -> int {
      auto* w = reinterpret_cast<Walk*>(user);
      ++w->calls;
      return index == w->stopAt ? w->answer : 1;
    };
    EXPECT_EQ(bxForEachIndex(0, callback, reinterpret_cast<LONG_PTR>(&walk), c.count), c.result) << c.count;
    EXPECT_EQ(walk.calls, c.calls) << c.count;
  }
  const bxStringTableEntry table[] = {{501, 4}};
  CString text;
  DWORD data = 0;
  EXPECT_EQ(bxGetTableString(0, 1, 1, table, &text, &data), 0);
  EXPECT_EQ(bxGetTableString(0, 0, 1, table, &text, &data), 1);
  EXPECT_STREQ(text, "Wipe");
  EXPECT_EQ(data, 4u);
}

TEST(DialogUtilsTest, LoadedAndComposedStrings) {
  CString a, b;
  const UINT ids[] = {500, 503, 0};
  EXPECT_TRUE(bxLoadStrings(ids, &a, &b));
  EXPECT_STREQ(a, "Fade");
  EXPECT_STREQ(b, "Dissolve");
  const UINT missing[] = {502, 0};
  EXPECT_FALSE(bxLoadStrings(missing, &a));

  CString out;
  EXPECT_TRUE(bxFormatResString(&out, "%s then %z: 100%%", 500u, "slow"));
  EXPECT_STREQ(out, "Fade then slow: 100%");
  EXPECT_FALSE(bxFormatResString(&out, "%d", 5));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(bxFormatResString(&out, "x%s", 502u));
  EXPECT_STREQ(bxDefaultTransitionName(), "Venetian Blinds");
  EXPECT_TRUE(bxIsPathSeparator('\\'));
  EXPECT_FALSE(bxIsPathSeparator('/'));
  EXPECT_TRUE(bxStartsWithSeparator("\\shows"));
  EXPECT_FALSE(bxStartsWithSeparator(""));
  EXPECT_FALSE(bxStartsWithSeparator(nullptr));
}

TEST(DialogUtilsTest, ControlClassesRegisterForTemplates) {
  ASSERT_TRUE(bxRegisterControlClasses());
  ASSERT_TRUE(bxRegisterControlClasses()) << "a second registration finds them there";
  Host host;
  for (const char* name : {"CLRWELL", "bxCDragBox", "bxCColorButton", "bxCCheckListBox", "bxCMultiSlider"}) {
    const HWND control = ::CreateWindowExA(0, name, "", WS_CHILD, 0, 0, 50, 20, host.m_hWnd, 0, 0, nullptr);
    EXPECT_TRUE(control) << name;
    ::DestroyWindow(control);
  }
}

TEST(DialogUtilsTest, PlaceholdersGiveWayToTheirControls) {
  Host host;
  CStatic placeholder;
  ASSERT_TRUE(placeholder.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 20, 110, 70}, &host, 5));
  RECT taken{};
  ASSERT_TRUE(bxTakeControlRect(&host, 5, &taken));
  const RECT expected{10, 20, 110, 70};
  EXPECT_TRUE(EqualRect(&taken, &expected));
  EXPECT_FALSE(::IsWindow(::GetDlgItem(host.m_hWnd, 5)));
  EXPECT_FALSE(bxTakeControlRect(&host, 5, &taken));

  Host other;
  CStatic second;
  ASSERT_TRUE(second.Create("", WS_CHILD | WS_VISIBLE, RECT{30, 40, 90, 60}, &host, 6));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, &other, 7));
  ASSERT_TRUE(bxReplaceWithControl(&second, &edit));
  EXPECT_EQ(::GetParent(edit.m_hWnd), host.m_hWnd);
  RECT placed{};
  edit.GetWindowRect(&placed);
  ::MapWindowPoints(0, host.m_hWnd, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, 40);
  EXPECT_EQ(placed.right, 90);
  EXPECT_EQ(placed.bottom, 60);
  EXPECT_FALSE(::IsWindow(second.m_hWnd));
}

}  // namespace

namespace {

TEST(DialogUtilsTest, SliderRangeWithTicksOrPosition) {
  Host host;
  bxCSliderCtrl slider;
  ASSERT_TRUE(slider.Create(TBS_AUTOTICKS | WS_VISIBLE, RECT{0, 0, 200, 30}, &host, 3));
  struct Case {
    int minimum, maximum, intervals, tics;
  };
  // The ends always count; no interval, or more intervals than units,
  // leaves only them. A range wider than an int still divides evenly.
  for (const Case& c : {Case{0, 100, 4, 5}, Case{10, 20, 3, 5}, Case{0, 100, 0, 2}, Case{0, 100, -2, 2},
                        Case{0, 5, 10, 2}, Case{-2000000000, 2000000000, 2, 3}}) {
    slider.SetRangeAndTicks(c.minimum, c.maximum, c.intervals);
    EXPECT_EQ(slider.GetRangeMin(), c.minimum);
    EXPECT_EQ(slider.GetRangeMax(), c.maximum);
    EXPECT_EQ(slider.GetNumTics(), c.tics) << c.minimum << ".." << c.maximum << " in " << c.intervals;
  }
  slider.SetRangeAndPos(-50, 50, 30);
  EXPECT_EQ(slider.GetRangeMin(), -50);
  EXPECT_EQ(slider.GetRangeMax(), 50);
  EXPECT_EQ(slider.GetPos(), 30);
  slider.SetRangeAndPos(0, 10, 99);
  EXPECT_EQ(slider.GetPos(), 10);
}

// A table of two buttons around a separator whose image and command are
// ignored, then a last button; only the low byte of a style counts.
const bxToolButtonEntry kTools[] = {{0, 0, 100}, {TBSTYLE_SEP, 7, 999}, {0x100, 1, 101}, {0, 2, 102}};

TEST(DialogUtilsTest, ToolbarControlFromATableWithSeparators) {
  Host host;
  struct Case {
    LPCSTR bitmap;
  };
  for (const Case& c : {Case{MAKEINTRESOURCEA(610)}, Case{"IDB_TEST_TOOLS"}}) {
    bxCToolBarCtrl bar;
    RECT rect{5, 5, 295, 60};
    ASSERT_TRUE(bar.CreateWithButtons(&rect, &host, 40, kTools, 4, c.bitmap, 3, SIZE{16, 15}, SIZE{24, 22},
                                      WS_CHILD | WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE));
    ASSERT_EQ(bar.GetButtonCount(), 4);
    struct Expected {
      int image, command;
      BYTE style;
    };
    const Expected expected[] = {{0, 100, 0}, {0, 0, TBSTYLE_SEP}, {1, 101, 0}, {2, 102, 0}};
    for (int i = 0; i < 4; ++i) {
      TBBUTTON button{};
      ASSERT_TRUE(bar.GetButton(i, &button));
      EXPECT_EQ(button.iBitmap, expected[i].image) << i;
      EXPECT_EQ(button.idCommand, expected[i].command) << i;
      EXPECT_EQ(button.fsStyle, expected[i].style) << i;
      EXPECT_EQ(button.fsState, TBSTATE_ENABLED) << i;
    }
    // One row: the bounds written back are the buttons' own.
    RECT first{}, last{};
    bar.SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    bar.SendMessage(TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&last));
    EXPECT_EQ(rect.left, first.left);
    EXPECT_EQ(rect.right, last.right);
    EXPECT_EQ(last.top, first.top);
    EXPECT_EQ(rect.bottom - rect.top, 22);
    EXPECT_EQ(last.right - last.left, 24);
    const HIMAGELIST images = static_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    EXPECT_EQ(ImageList_GetImageCount(images), 3) << c.bitmap;
    bar.DestroyWindow();
  }
  bxCToolBarCtrl missing;
  RECT rect{0, 0, 100, 30};
  EXPECT_FALSE(missing.CreateWithButtons(&rect, &host, 41, kTools, 4, "NO_SUCH_TOOLS", 3, SIZE{}, SIZE{},
                                         WS_CHILD));
  missing.DestroyWindow();
  bxCToolBarCtrl lost;
  EXPECT_FALSE(lost.CreateWithButtons(&rect, &host, 42, nullptr, 4, MAKEINTRESOURCEA(610), 3, SIZE{}, SIZE{}, WS_CHILD));
  EXPECT_EQ(lost.m_hWnd, HWND{0});
}

}  // namespace
