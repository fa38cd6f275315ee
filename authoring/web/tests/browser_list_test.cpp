// The preview browser list: its stored form, its menu entries and the
// starting of a browser, against a recording program.
#include "web/browser_list.h"
#include "web/web_ids.h"

#include "recording_browser.h"

#include <platform/afx/menu.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qndul50/settings.h>
#include <qndul50/strclass.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qndtest_web::Lines;

constexpr char kSection[] = "Preview Browser";
// The store the tests keep their browsers in, as the program keeps them in its key.
constexpr char kKey[] = "Software\\QndTest\\Browsers";

// Gives each test a folder named after it, an emptied settings section and a program that records
// the arguments it is started with. QND_TEST_TMP must be set.
class BrowserListTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run of the same test left, so that old recordings are not read as new
    // ones.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    store_ = std::make_unique<bxCRegSettings>(HKEY_CURRENT_USER, kKey);
    // Also done in TearDown; doing it here covers a run that stopped before it got that far.
    store_->DeleteSection(kSection);
    browser_ = std::make_unique<qndtest_web::RecordingBrowser>(folder_);
  }
  void TearDown() override {
    store_->DeleteSection(kSection);
    store_.reset();
    // Only the first test writes this key, but it is removed after each one, so the class
    // registration does not reach the next test.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command");
  }
  // Ten seconds is the limit for a start that should happen; the tests that expect none pass 300
  // milliseconds.
  Lines Recorded(std::chrono::milliseconds limit = std::chrono::seconds(10)) const { return browser_->Recorded(limit); }
  std::string Recorder() const { return platform::WindowsPath(browser_->Program().string()); }

  fs::path folder_;
  std::unique_ptr<qndtest_web::RecordingBrowser> browser_;
  std::unique_ptr<bxCRegSettings> store_;
};

// The menu's items as "id text", "-" for a separator, "*" before a checked one.
Lines Items(CMenu& menu) {
  Lines items;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    // Everything is asked by position, and separators are handled first because they have no text
    // to list.
    const UINT state = menu.GetMenuState(i, MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      items.push_back("-");
      continue;
    }
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    items.push_back(std::string(state & MF_CHECKED ? "*" : "") + std::to_string(menu.GetMenuItemID(static_cast<int>(i))) +
                    " " + static_cast<LPCSTR>(text));
  }
  return items;
}

TEST_F(BrowserListTest, TheUsersBrowsersAndChoicesComeBackAfterASave) {
  // Registers a known command for http, so the entry for the system's browser can be compared
  // exactly.
  ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, "http\\shell\\open\\command", REG_SZ, "opener \"%1\"", 0), ERROR_SUCCESS);
  bxCBrowserList list;
  ASSERT_TRUE(LoadPreviewBrowsers(list, *store_));
  ASSERT_EQ(list.GetPairCount(), 1) << "nothing stored: the system's browser alone";
  EXPECT_EQ(list.m_nCurrent, 0);
  bxCBrowserPair pair;
  ASSERT_TRUE(list.GetCurrent(pair));
  EXPECT_EQ(pair.m_strName, "System Default Browser");
  EXPECT_EQ(pair.m_strCommand, "opener \"%1\"");

  ASSERT_TRUE(list.AddPair({"Lynx", "lynx -url %1"}));
  ASSERT_TRUE(list.AddPair({"Recorder", "\"/opt/my tools/rec\""}));
  // Counts the system's browser as 0, so 2 is Recorder.
  list.m_nCurrent = 2;
  list.m_nPreviewType = 2;
  list.m_nPlayerType = 1;
  ASSERT_TRUE(SavePreviewBrowsers(list, *store_));
  CString stored;
  // Stored numbers start after the system's browser: Lynx is 1 in the list but Name0 in the store,
  // and Recorder, 2 in the list, has its command in Exec1.
  EXPECT_TRUE(store_->GetString(kSection, "Name0", "", stored));
  EXPECT_EQ(stored, "Lynx") << "the system's browser is not stored";
  EXPECT_TRUE(store_->GetString(kSection, "Exec1", "", stored));
  EXPECT_EQ(stored, "\"/opt/my tools/rec\"");

  bxCBrowserList again;
  ASSERT_TRUE(LoadPreviewBrowsers(again, *store_));
  ASSERT_EQ(again.GetPairCount(), 3);
  int cursor = 0;
  Lines names;
  // GetNext moves the cursor on and answers false after the last pair, which ends the loop.
  for (bxCBrowserPair next; again.GetNext(cursor, next);)
    names.push_back(std::string(next.m_strName) + "|" + static_cast<LPCSTR>(next.m_strCommand));
  EXPECT_EQ(names, (Lines{"System Default Browser|opener \"%1\"", "Lynx|lynx -url %1", "Recorder|\"/opt/my tools/rec\""}));
  EXPECT_EQ(again.m_nCurrent, 2);
  EXPECT_EQ(again.m_nPreviewType, 2);
  EXPECT_EQ(again.m_nPlayerType, 1);

  // A second save leaves no browser of the first behind.
  again.RemovePair(1);
  ASSERT_TRUE(SavePreviewBrowsers(again, *store_));
  // Recorder has moved up to Name0. A Name1 left over from the first save would come back as a
  // third browser on the next load.
  EXPECT_FALSE(store_->GetString(kSection, "Name1", "", stored));
  bxCBrowserList third;
  LoadPreviewBrowsers(third, *store_);
  EXPECT_EQ(third.GetPairCount(), 2);
  EXPECT_EQ(third.m_nCurrent, 1) << "the current browser moved down with the removal";
}

TEST_F(BrowserListTest, StoredChoicesAreReadWithinTheirRanges) {
  struct Case {
    LONG previewType, current;
    int wantPreview, wantCurrent;
  };
  // Preview types 0 and 2 are kept, while 3 and 5 become 1. The list holds two browsers, so a
  // current of 1 is kept, and -1 and 7 fall back to 0.
  for (const Case& c : {Case{0, -1, 0, 0}, Case{2, 1, 2, 1}, Case{5, 0, 1, 0}, Case{3, 7, 1, 0}}) {
    // Each case starts from an empty section, so no value of the case before it remains.
    store_->DeleteSection(kSection);
    store_->WriteString(kSection, "Name0", "Lynx");
    store_->WriteString(kSection, "Exec0", "lynx");
    // An empty name ends the list: the entry after it is never read.
    store_->WriteString(kSection, "Name1", "");
    store_->WriteString(kSection, "Name2", "Hidden");
    store_->WriteInt(kSection, "CurrentPreviewType", c.previewType);
    store_->WriteInt(kSection, "Current", c.current);
    bxCBrowserList list;
    LoadPreviewBrowsers(list, *store_);
    // The two are the system's browser, which is added although it is not stored, and Lynx.
    EXPECT_EQ(list.GetPairCount(), 2) << c.previewType;
    EXPECT_EQ(list.m_nPreviewType, c.wantPreview) << c.previewType;
    EXPECT_EQ(list.m_nCurrent, c.wantCurrent) << c.current;
  }
}

TEST_F(BrowserListTest, RemovingTheCurrentBrowserMakesTheOneBeforeItCurrent) {
  bxCBrowserList list;
  // The commands are empty because only the positions matter here.
  for (const char* name : {"System Default Browser", "A", "B", "C"}) list.AddPair({name, ""});
  list.m_nCurrent = 2;
  // Removes B, the current one, so A at 1 takes over. The list is then the system's browser, A and
  // C, and the second removal takes C.
  list.RemovePair(2);
  EXPECT_EQ(list.m_nCurrent, 1);
  list.RemovePair(2);
  EXPECT_EQ(list.m_nCurrent, 1) << "a removal after the current one leaves it";
  bxCBrowserPair pair;
  ASSERT_TRUE(list.GetCurrent(pair));
  EXPECT_EQ(pair.m_strName, "A");
}

TEST_F(BrowserListTest, ARebuiltMenuDropsTheOldEntriesAndTheSeparatorTheyDoubled) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 40093, "&Entire Presentation");
  menu.AppendMenu(MF_STRING, 40094, "&Current Slide");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, 42154, "&Define Browsers...");
  bxCBrowserList list;
  for (const char* name : {"System Default Browser", "Lynx", "Recorder"}) list.AddPair({name, ""});
  list.m_nCurrent = 1;
  // The browsers go in before item 42154, with ids counted from 210, and a second separator
  // follows them. A rebuild has to take out that separator along with the old entries.
  list.BuildMenu(&menu, 42154, TRUE);
  EXPECT_EQ(Items(menu), (Lines{"40093 &Entire Presentation", "40094 &Current Slide", "-", "210 System Default Browser",
                                "*211 Lynx", "212 Recorder", "-", "42154 &Define Browsers..."}));

  // The id less 210 is the position in the list, so 212 picks the third browser. The two refused
  // ids after it leave the choice at 2.
  EXPECT_TRUE(list.SelectCurrent(&menu, 212));
  EXPECT_FALSE(list.SelectCurrent(&menu, 213)) << "no fourth browser";
  EXPECT_FALSE(list.SelectCurrent(&menu, 40093));
  EXPECT_EQ(list.m_nCurrent, 2);
  // Removing Lynx moves the current browser from 2 to 1, so the check mark must follow Recorder to
  // id 211.
  list.RemovePair(1);
  list.BuildMenu(&menu, 42154, TRUE);
  const Lines rebuilt{"40093 &Entire Presentation", "40094 &Current Slide", "-", "210 System Default Browser",
                      "*211 Recorder", "-", "42154 &Define Browsers..."};
  EXPECT_EQ(Items(menu), rebuilt);
  list.BuildMenu(&menu, 42154, TRUE);
  EXPECT_EQ(Items(menu), rebuilt) << "a rebuild with the same browsers changes nothing";
}

TEST_F(BrowserListTest, TheAddressReachesTheBrowserAsOneArgument) {
  // Holds blanks, both kinds of quotation mark and a semicolon, which a shell would split or
  // interpret; the browser must get them unchanged in one argument.
  const std::string hostile = "file:///tmp/my pages/a \"quoted\" 'page';rm -rf x.html";
  struct Case {
    std::string command;
    Lines want;
  };
  const std::string program = "\"" + Recorder() + "\"";
  // The three forms a command can take: %1 in quotation marks of its own, no %1 at all, where the
  // address is added as the last argument, and %1 as part of a longer argument.
  for (const Case& c : {Case{program + " -url \"%1\"", {"-url", hostile}},
                        Case{program + " --new-window", {"--new-window", hostile}},
                        Case{program + " --page=%1", {"--page=" + hostile}}}) {
    // Drops the recording of the case before, so each comparison sees one start only.
    browser_->Forget();
    const bxCBrowserPair pair("Recorder", c.command.c_str());
    ASSERT_TRUE(pair.Launch(hostile.c_str())) << c.command;
    EXPECT_EQ(Recorded(), c.want) << c.command;
  }
  EXPECT_FALSE(fs::exists(folder_ / "x.html"));
}

TEST_F(BrowserListTest, AFileAddressOfTheLayerReachesTheBrowserInTheHostsForm) {
  const bxCBrowserPair pair("Recorder", ("\"" + Recorder() + "\"").c_str());
  // The address is built with the Windows form of the path, and the recording must show the host's
  // own form, with the blank in the file name kept.
  const std::string page = platform::WindowsPath((folder_ / "Slide 1.html").string());
  ASSERT_TRUE(pair.Launch(("file:///" + page).c_str()));
  EXPECT_EQ(Recorded(), Lines{"file://" + (folder_ / "Slide 1.html").string()});
}

TEST_F(BrowserListTest, AnAddressThatIsNoWebOrFileAddressStartsNothing) {
  const bxCBrowserPair pair("Recorder", ("\"" + Recorder() + "\" %1").c_str());
  // Script and data addresses, one that looks like a command line switch, and an empty one: Launch
  // must answer false for each.
  for (const char* address : {"javascript:alert(document.cookie)", "vbscript:msgbox", "--remote-debugging-port=9",
                              "data:text/html,x", ""}) {
    EXPECT_FALSE(pair.Launch(address)) << address;
  }
  // A false answer alone does not show that nothing ran, so the recorder gets 300 milliseconds in
  // which a started program could still report.
  EXPECT_TRUE(Recorded(std::chrono::milliseconds(300)).empty());
  // The system's browser with a refused address starts neither the opener nor the command.
  const bxCBrowserPair system(bxCString(IDS_SYSTEM_DEFAULT_BROWSER), ("\"" + Recorder() + "\"").c_str());
  // The pair named as the system's browser gets its own check, with the recorder as its command to
  // show whether that was run.
  EXPECT_FALSE(system.Launch("javascript:alert(1)"));
  EXPECT_TRUE(Recorded(std::chrono::milliseconds(300)).empty());
}

}  // namespace
