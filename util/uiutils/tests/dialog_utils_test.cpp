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

LPCSTR HostClass() {
  static const char name[] = "UiUtilsHost";
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
  return name;
}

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
