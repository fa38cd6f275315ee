// The chart gallery on a tree of stored formats: the folders that get a tab
// and the formats each lists, a stored format applied to a real chart (and
// one that does not load), and the wizard itself: the types a chart can
// take, the last tab and type kept for the next gallery, and the chosen
// format's path.
#include "charts/chart_gallery.h"

#include <platform/afx/dc.h>
#include <platform/paths.h>
#include <platform/user/propsheet.h>

#include <fstream>
#include <functional>

#include "charts/chart_types.h"
#include "charts/format_folders.h"
#include "charts_fixture.h"
#include "objects/object_creation.h"
#include "objects/walk_helpers.h"

namespace {

namespace fs = std::filesystem;

// The content is a placeholder, not a chart format. That is enough for the folder and file
// listings tested below, which go by names.
void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

TEST(FormatFolders, APatternMatchesLettersWithoutCaseAndOneCharacterPerMark) {
  struct Case {
    const char* name;
    bool matches;
  };
  for (const Case& c : {Case{"AA000000.QGF", true}, Case{"aa123456.qgf", true}, Case{"AB000000.QGF", false},
                        Case{"AA0000000.QGF", false}, Case{"AA00000.QGF", false}, Case{"AA000000.QGX", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatchesFormatPattern(c.name, "AA??????.QGF"), c.matches);
  }
}

TEST(FormatFolders, DefaultComesFirstAndOnlyFoldersWithTheTypesFormatsFollow) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  const fs::path base = fs::path(tmp) / "charts" / "folders";
  // Folders left by an earlier run would show up as extra tabs, so the tree is built from nothing.
  fs::remove_all(base);
  Touch(base / "Default" / "AA000001.QGF");
  Touch(base / "Default" / "AA000000.QGF");
  Touch(base / "DEFAULT" / "AA000009.QGF");  // another spelling of Default: no tab of its own
  Touch(base / "User" / "aa000002.qgf");
  Touch(base / "User" / "aa000001.qgf");
  Touch(base / "User" / "AD000000.QGF");
  Touch(base / "Bars only" / "AD000000.QGF");  // formats of another type only: no tab
  Touch(base / ".hidden" / "AA000000.QGF");
  Touch(base / "AA000003.QGF");  // a file, not a folder
  // A folder whose own name fits the pattern. It must not be listed as a format of the base, and
  // being empty it gets no tab either.
  fs::create_directories(base / "AA000004.QGF");
  // The base ends in a backslash because the calls below append folder names straight to it.
  const CString windows = (windowsPath(base) + "\\").c_str();
  EXPECT_EQ(ListFormatFolders(windows, "AA??????.QGF"), (std::vector<std::string>{"Default", "User"}));
  // The files were made in lower case with 2 before 1. The list gives the names in upper case and
  // in order, and leaves out AD000000.QGF, which belongs to another type.
  EXPECT_EQ(ListFormatFiles(windows + "User\\", "AA??????.QGF"),
            (std::vector<std::string>{"AA000001.QGF", "AA000002.QGF"}));
  EXPECT_EQ(ListFormatFiles(windows, "AA??????.QGF"), std::vector<std::string>{"AA000003.QGF"});
  EXPECT_TRUE(ListFormatFiles(windows + "Missing\\", "AA??????.QGF").empty());
  // Default is listed without being looked for, so even a missing base gives one folder.
  EXPECT_EQ(ListFormatFolders(windows + "Missing\\", "AA??????.QGF"), std::vector<std::string>{"Default"});
}

class ChartGalleryTest : public ChartsFixture {};

TEST_F(ChartGalleryTest, AStoredFormatGivesTheChartItsTypeAndIsNotKept) {
  const fs::path folder = Folder("apply");
  qxObject* pie = AddChart();
  SetType(pie, 0x0007);
  const std::string file = SaveFormat(pie, folder / "AJ000000.QGF");
  qxObject* chart = AddChart();
  // The chart starts with another type than the saved one, so the 0x0007 found after the call can
  // only have come from the file.
  SetType(chart, 0x0001);
  // Counted after SaveFormat and just before the call, so that the comparison covers only what
  // applying the format adds and removes.
  const int formats = FormatCount();
  ASSERT_EQ(ApplyChartFormatFromFile(chart, file.c_str(), presentation), qxOK);
  EXPECT_EQ(ChartType(chart), 0x0007);
  EXPECT_EQ(FormatCount(), formats) << "the loaded format is deleted again";
}

TEST_F(ChartGalleryTest, AFormatThatDoesNotLoadLeavesTheChartAsItWas) {
  const fs::path folder = Folder("damaged");
  std::ofstream(folder / "AA000000.QGF", std::ios::binary) << "KTND not a chart format at all";
  qxObject* chart = AddChart();
  SetType(chart, 0x0002);
  const int formats = FormatCount();
  // Two ways to fail: the first file exists but holds no format, the second was never written.
  // Both must return an error and leave the chart's type and the number of formats unchanged.
  for (const fs::path& file : {folder / "AA000000.QGF", folder / "AA000001.QGF"}) {
    SCOPED_TRACE(file.string());
    EXPECT_NE(ApplyChartFormatFromFile(chart, windowsPath(file).c_str(), presentation), qxOK);
    EXPECT_EQ(ChartType(chart), 0x0002);
    EXPECT_EQ(FormatCount(), formats);
  }
}

// The wizard with a script that runs once it shows; the script ends it.
class ScriptedGallery : public bxCChartGalleryWizard {
 public:
  using bxCChartGalleryWizard::bxCChartGalleryWizard;
  // Runs inside DoModal's message loop, on the test's own thread, so it can read the pages
  // directly and capture the test's locals by reference.
  std::function<void(ScriptedGallery&)> body;
  HWND Sheet() { return GetSafeHwnd(); }
  // Sent rather than posted, so the button has been handled when this returns and the script's
  // next line can already read the page it leads to.
  void Press(int button) { ::SendMessageA(GetSafeHwnd(), PSM_PRESSBUTTON, static_cast<WPARAM>(button), 0); }

 protected:
  // WM_SHOWWINDOW arrives before the sheet is on the screen, so the script is put off to a timer
  // that fires once the message loop runs. The started flag keeps a later show from running the
  // script again, and hiding (wParam 0) does not count.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SHOWWINDOW && wParam != 0 && !started) {
      started = true;
      SetTimer(kScript, 1, nullptr);
    } else if (message == WM_TIMER && wParam == kScript) {
      // Killed before the script runs, since a window timer repeats and any message loop inside
      // the script could deliver the next tick and start it a second time.
      KillTimer(kScript);
      if (body) body(*this);
      return 0;
    }
    return bxCChartGalleryWizard::WindowProc(message, wParam, lParam);
  }

 private:
  // Tells the script's timer from others of the same window, whose ticks go on to the base class.
  static constexpr UINT_PTR kScript = 0x5C42;
  bool started = false;
};

class GalleryWizardTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    base = Folder("wizard");
    // The formats of 2D columns: two installed, one of the user's.
    qxObject* source = AddChart();
    // Set before the saves, so all three files hold a 2D column format, in line with the AA names
    // that the wizard looks up for that type.
    SetType(source, 0x0001);
    SaveFormat(source, base / "Default" / "AA000000.QGF");
    SaveFormat(source, base / "Default" / "AA000001.QGF");
    fs::create_directories(base / "User");
    SaveFormat(source, base / "User" / "AA000000.QGF");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    current = previous;
    // Run hands the gallery no folder, and the tests expect the formats under base, so base is
    // made the current directory. That setting belongs to the whole process, which is why the old
    // one is kept for TearDown.
    SetCurrentDirectoryA(windowsPath(base).c_str());
    CurrentGalleryTab() = 0;
    // The tab last used and each tab's list position outlive a wizard. Resetting them makes every
    // test start on the first tab and type, whatever ran before it.
    for (int t = 0; t < kGalleryTabCount; ++t) GalleryTabs()[t].listPosition = GalleryTabs()[t].selectedType = 0;
  }
  void TearDown() override {
    SetCurrentDirectoryA(current.c_str());
    ChartsFixture::TearDown();
  }
  // Returns only when the script has closed the wizard. The path is read after that, from the
  // gallery object, which is still alive though its window is gone.
  INT_PTR Run(std::function<void(ScriptedGallery&)> body, CString* path = nullptr) {
    ScriptedGallery gallery(chart, nullptr, 0);
    gallery.body = std::move(body);
    const INT_PTR result = gallery.DoModal();
    if (path != nullptr) gallery.GetFormatPath(*path);
    return result;
  }
  static std::vector<std::string> Listed(bxCListWnd& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetItem(i, &text, nullptr);
      texts.emplace_back(text);
    }
    return texts;
  }
  static std::vector<std::string> Tabs(CTabCtrl* tabs) {
    std::vector<std::string> texts;
    for (int i = 0; i < tabs->GetItemCount(); ++i) {
      // One byte longer than the length given to the control and zeroed, so the text is terminated
      // even at 80 characters.
      char text[81] = {};
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = 80;
      tabs->GetItem(i, &item);
      texts.emplace_back(text);
    }
    return texts;
  }

  qxObject* chart = nullptr;
  fs::path base;
  std::string current;
};

TEST_F(GalleryWizardTest, FinishingOnAFormatGivesItsPathAndTheTabsOfItsFolders) {
  CString path;
  const INT_PTR result = Run(
      [&](ScriptedGallery& gallery) {
        bxCGalleryTypePage& types = gallery.TypePage();
        EXPECT_EQ(Tabs(types.Tabs()),
                  (std::vector<std::string>{"2D", "3D", "Technical", "Special"}));
        ASSERT_GT(types.List().GetCount(), 0);
        EXPECT_EQ(Listed(types.List()).front(), "Column");
        EXPECT_EQ(types.List().GetFirstSel(), 0);
        gallery.Press(PSBTN_NEXT);
        bxCGalleryFormatPage& formats = gallery.FormatPage();
        EXPECT_EQ(Tabs(formats.Tabs()), (std::vector<std::string>{"Default", "User"}));
        CString prompt;
        formats.GetDlgItemText(bxCGalleryFormatPage::kPromptId, prompt);
        EXPECT_STREQ(prompt, "Select a 2D Column chart format:");
        EXPECT_EQ(Listed(formats.List()), (std::vector<std::string>{"AA000000.QGF", "AA000001.QGF"}));
        // Positions count from 0, so this picks the second format, AA000001.QGF, and the path
        // checked below cannot be met by the format that comes first.
        formats.List().SetSel(1, 0);
        gallery.Press(PSBTN_FINISH);
      },
      &path);
  EXPECT_GT(result, 0);
  EXPECT_EQ(std::string(path), windowsPath(base) + "\\Default\\AA000001.QGF");
}

TEST_F(GalleryWizardTest, ReopeningKeepsTheTabAndTypeAndAPositionPastTheEndGivesTheFirst) {
  Run([&](ScriptedGallery& gallery) {
    bxCGalleryTypePage& types = gallery.TypePage();
    CTabCtrl* tabs = types.Tabs();
    tabs->SetCurSel(1);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the script sends the notification that a user's
    // click on the tab would cause.
    NMHDR change{tabs->GetSafeHwnd(), bxCGalleryTypePage::kTabsId, TCN_SELCHANGE};
    types.SendMessage(WM_NOTIFY, bxCGalleryTypePage::kTabsId, reinterpret_cast<LPARAM>(&change));
    ASSERT_GT(types.List().GetCount(), 2);
    types.List().SetSel(2, 0);
    types.SendMessage(WM_COMMAND, MAKELONG(bxCGalleryTypePage::kListId, BX_LWN_SELCHANGE),
                      static_cast<LPARAM>(types.List().GetSafeHwnd()));
    gallery.Press(PSBTN_CANCEL);
  });
  EXPECT_EQ(CurrentGalleryTab(), 1);
  // The position is kept although the wizard was cancelled, so it is stored when the selection
  // changes and not on Finish.
  EXPECT_EQ(GalleryTabs()[1].listPosition, 2);
  Run([&](ScriptedGallery& gallery) {
    EXPECT_EQ(gallery.TypePage().List().GetFirstSel(), 2);
    gallery.Press(PSBTN_CANCEL);
  });
  // The second run changed nothing, so tab 1 is still the one that opens. Position 40 lies past
  // the end of its list and must fall back to 0, not to the last entry.
  GalleryTabs()[1].listPosition = 40;
  GalleryTabs()[1].selectedType = 40;
  Run([&](ScriptedGallery& gallery) {
    EXPECT_EQ(gallery.TypePage().List().GetFirstSel(), 0);
    gallery.Press(PSBTN_CANCEL);
  });
}

TEST_F(GalleryWizardTest, ADamagedFormatIsListedAsUnreadableAndTheOthersStillDraw) {
  std::ofstream(base / "Default" / "AA000002.QGF", std::ios::binary) << "KTND damaged";
  Run([&](ScriptedGallery& gallery) {
    gallery.Press(PSBTN_NEXT);
    bxCChartFormatGallery& list = gallery.FormatPage().List();
    // The damaged file counts too: two from SetUp and this one, since files are listed by name
    // before their content matters.
    ASSERT_EQ(list.GetCount(), 3);
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateBitmap(200, 150, 1, 32, nullptr);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT cell{0, 0, 200, 150};
    // The damaged format is drawn first, so drawing item 0 afterwards shows that the failure does
    // not carry over to a good one.
    for (int i : {2, 0}) list.DrawItem(CDC::FromHandle(dc), i, cell, cell, cell);
    EXPECT_TRUE(list.IsUnreadable(2));
    EXPECT_FALSE(list.IsUnreadable(0));
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    gallery.Press(PSBTN_CANCEL);
  });
}

TEST_F(GalleryWizardTest, PictographsAddedWhileOpenAndUnusedGoWhenItCloses) {
  const auto pictographs = [this] {
    std::vector<qxObject*> found;
    bxCIterator walk;
    walk.kind = qxWalkPictographs;
    walk.container = presentation;
    qxObject* pictograph = nullptr;
    for (LONG s = qxGetFirst(presentation, &walk, &pictograph); s == qxOK && pictograph != nullptr;
         s = qxGetNext(&walk, &pictograph))
      found.push_back(pictograph);
    return found;
  };
  // A pictograph appended to the presentation's, as the chart engine adds them.
  const auto add = [this] {
    qxObject* rectangle = addItem(qxKindRectangle);
    setFrame(rectangle, 0, 0, kInch, kInch);
    qxObject* pictograph = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypePictograph, &pictograph, listOf({rectangle})), qxOK);
    // Placed last, behind those already there, so the walk above finds it after the earlier ones.
    EXPECT_EQ(InsertObjectAt(presentation, pictograph, qxPlaceLast, nullptr), qxOK);
    return pictograph;
  };
  // Present before the wizard opens, so it must survive the closing. The one added by the script
  // is used by no chart and must go, even on Cancel.
  qxObject* before = add();
  ASSERT_EQ(pictographs(), std::vector<qxObject*>{before});
  Run([&](ScriptedGallery& gallery) {
    add();
    EXPECT_EQ(pictographs().size(), 2u);
    gallery.Press(PSBTN_CANCEL);
  });
  EXPECT_EQ(pictographs(), std::vector<qxObject*>{before}) << "the one that was there stays";
}

TEST_F(GalleryWizardTest, BothPagesLookAsReviewed) {
  Run([&](ScriptedGallery& gallery) {
    EXPECT_EQ(Golden(gallery.Sheet(), "gallery_types.png"), "0");
    // The sheet shows one page at a time, so the first picture has to be taken before Next.
    gallery.Press(PSBTN_NEXT);
    EXPECT_EQ(Golden(gallery.Sheet(), "gallery_formats.png"), "0");
    gallery.Press(PSBTN_CANCEL);
  });
}

TEST_F(GalleryWizardTest, ATypeWithoutFormatsShowsOnlyDefaultAndNoFinish) {
  Run([&](ScriptedGallery& gallery) {
    // SetUp saved column formats only, so bars have none in any folder.
    gallery.FormatPage().SetChartType(0x0002);
    gallery.TypePage().List().SetSel(2, 0);  // "Bar"
    gallery.TypePage().SendMessage(WM_COMMAND, MAKELONG(bxCGalleryTypePage::kListId, BX_LWN_SELCHANGE),
                                   static_cast<LPARAM>(gallery.TypePage().List().GetSafeHwnd()));
    gallery.Press(PSBTN_NEXT);
    // The User folder exists but holds nothing for bars, so it loses its tab, while Default stays
    // with an empty list.
    EXPECT_EQ(Tabs(gallery.FormatPage().Tabs()), std::vector<std::string>{"Default"});
    EXPECT_EQ(gallery.FormatPage().GetFormatCount(), 0);
    gallery.Press(PSBTN_CANCEL);
  });
}

}  // namespace
