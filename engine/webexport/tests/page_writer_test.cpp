/*
 * Writes two complete pages to disk and compares them with the expected HTML, then checks the
 * clean-up and the list of exported files. The fixture prepares an empty output folder, the
 * settings and the object that tracks output files. Pictures must be tracked before the pages are
 * written, since a page's use of a picture decides whether it survives the clean-up. The list is
 * written after that clean-up, so it can be compared with what is really in the folder. A second
 * test tries a page name that leads out of the folder.
 */
#include "webexport/page_writer.h"
#include "web_test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using web_test::Read;
using web_test::Win;

// Two slides, "Intro" and "Sales": a picture with a description and a
// rectangle map on the first, a text item on the second, word navigation
// at the bottom and each page refreshing to the next, the last to the first.
class TwoSlidePages : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("pages_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    settings_->navigationBottom = 1;
    // The list name is set before expOutputFiles is made from these settings, and it lies in the
    // same folder as the pages.
    std::strcpy(settings_->fileListName, Win(root_ / "out" / "files.txt").c_str());
    files_ = std::make_unique<expOutputFiles>(*settings_, Win(root_ / "out"));
    files_->openLog("Intro", "");
  }

  fs::path root_;
  std::unique_ptr<expExportSettings> settings_;
  // Members are destroyed in reverse order, so files_ goes before the settings it was made from.
  std::unique_ptr<expOutputFiles> files_;
};

TEST_F(TwoSlidePages, GoldenPagesAndFileList) {
  // The picture the picture phase wrote for the first slide's item.
  std::ofstream(root_ / "out" / "1Item1st.gif", std::ios::binary) << "GIF89a-picture";
  std::ofstream(root_ / "out" / "1Item2st.gif", std::ios::binary) << "GIF89a-unused";
  std::string picture = Win(root_ / "out" / "1Item1st.gif");
  // The sizes match the bytes just written, 14 and 13, and the last two numbers are the picture's
  // width and height. Both files are tracked in the same way; what sets them apart is that no
  // placed item names the second one.
  files_->expTrackFile(picture, "", 14, true, false, true, 100, 50);
  files_->expTrackFile(Win(root_ / "out" / "1Item2st.gif"), "", 13, true, false, true, 10, 10);

  std::vector<expPlacedItem> placed(2);
  placed[0].rect = {20, 10, 120, 60};
  placed[0].pictureNumber = 1;
  placed[0].hasPicture = true;
  placed[0].pictureName = picture;
  placed[0].altText = "Logo";
  // Both descriptions are set on purpose: the page must use this one for ALT instead of altText,
  // with its quotes escaped.
  placed[0].interactionText = "Our \"logo\"";
  placed[0].regions.resize(1);
  placed[0].regions[0].rect = {0, 0, 50, 25};
  // The quotes in the address come out as single quotes in the map's HREF.
  placed[0].regions[0].href = expAddressHref("http://example.com/?q=\"x\"");
  placed[1].rect = {0, 0, 200, 40};
  placed[1].pictureNumber = 3;
  // The text belongs to the second slide, whose position counts from 0 while the page numbers
  // below count from 1.
  placed[1].slidePosition = 1;
  expTextItem text;
  text.text = "Hi";
  expTextLine line;
  line.top = 0;
  line.bottom = 20;
  expTextRun run;
  run.text = "Hi & bye";
  run.face = "Arial";
  // Point sizes are held in sixteenths, so this is 12 points, which the page writes as font size
  // 3.
  run.pointSize16 = 12 * 16;
  line.runs = {run};
  text.lines = {line};
  placed[1].text = text;

  const std::string names[2] = {"Intro.html", "Sales.html"};
  for (int page = 1; page <= 2; ++page) {
    expPageSpec spec;
    spec.fileName = names[page - 1];
    spec.head.title = page == 1 ? "Intro" : "Sales";
    spec.head.refreshSeconds = expRefreshSeconds(1000);
    // The remainder picks the following page and wraps round: page 1 gives index 1, Sales.html,
    // and page 2 gives index 0, Intro.html.
    spec.head.refreshPage = names[page % 2];
    spec.navigation.page = page;
    spec.navigation.pageCount = 2;
    spec.navigation.pageWidth = 200;
    spec.navigation.pageFile = [&](int n) { return names[n - 1]; };
    spec.width = 200;
    spec.height = 100;
    // The entry is an index into placed, so page 1 takes the picture and page 2 the text.
    spec.onSlide = {static_cast<size_t>(page - 1)};
    ASSERT_EQ(expWritePage(*files_, *settings_, "", placed, spec), 0);
  }
  // The picture at 20,10 to 120,60 gives column boundaries 0, 20, 120, 199 and rows 0, 10, 60, 99.
  // The strip above it spans three columns. The free blocks at its sides span two rows, 50 and 39
  // high, hence their height of 89. The map keeps its coordinates because the picture is shown at
  // its full size, and it comes before the IMG that refers to it by name.
  EXPECT_EQ(Read(root_ / "out" / "Intro.html"),
            "<HTML>\r\n"
            "<!-- Static pages written by the Quendar web export: one table per slide -->\r\n"
            "<HEAD>\r\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
            "<TITLE>Intro</TITLE>\r\n"
            "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; URL=Sales.html\">\r\n"
            "</HEAD>\r\n"
            "<BODY  BGCOLOR=\"#ffffff\" TEXT=\"#000000\" LEFTMARGIN=\"10\" TOPMARGIN=\"14\">\r\n"
            "<TABLE WIDTH=\"200\" HEIGHT=\"100\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"20\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"100\" HEIGHT=\"0\"></TD>\r\n"
            "<TD WIDTH=\"79\" HEIGHT=\"0\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"10\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"3\" WIDTH=\"199\" HEIGHT=\"10\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"50\"></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"1\" WIDTH=\"20\" HEIGHT=\"89\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"100\" HEIGHT=\"50\">\r\n"
            "<MAP NAME=\"1Item1st.gifMAP\">\r\n"
            "<AREA SHAPE=\"RECT\" COORDS=\"0,0,50,25\" HREF=\"http://example.com/?q='x'\">\r\n"
            "</MAP>\r\n"
            "<IMG SRC=\"1Item1st.gif\" WIDTH=\"100\" HEIGHT=\"50\" BORDER=\"0\" ALT=\"Our &quot;logo&quot;\" "
            "USEMAP=\"#1Item1st.gifMAP\"></TD>\r\n"
            "<TD ROWSPAN=\"2\" COLSPAN=\"1\" WIDTH=\"79\" HEIGHT=\"89\"></TD>\r\n"
            "</TR>\r\n"
            "<TR>\r\n"
            "<TD WIDTH=\"0\" HEIGHT=\"39\"></TD>\r\n"
            "<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"100\" HEIGHT=\"39\"></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "<HR><B>\r\n"
            "<TABLE WIDTH=\"328\" HEIGHT=\"38\" BORDER=\"4\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"
            "<TR ALIGN=\"CENTER\" VALIGN=\"MIDDLE\">\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\">First</TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\">Prev</TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Sales.html\">Next</A></TD>\r\n"
            "<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Sales.html\">Last</A></TD>\r\n"
            "</TR>\r\n"
            "</TABLE>\r\n"
            "</B>\r\n"
            "</BODY>\r\n"
            "</HTML>\r\n");
  // For the second page just the parts that differ are searched for: the refresh back to the first
  // page, the text block and the link to First.
  std::string sales = Read(root_ / "out" / "Sales.html");
  EXPECT_NE(sales.find("<META HTTP-EQUIV=\"Refresh\" CONTENT=\"1; URL=Intro.html\">\r\n"), std::string::npos);
  // The text reaches the slide's right edge, which the grid puts at width - 1.
  EXPECT_NE(sales.find("<TD ROWSPAN=\"1\" COLSPAN=\"1\" WIDTH=\"199\" HEIGHT=\"40\">\r\n"
                       "<TABLE WIDTH=\"199\" HEIGHT=\"40\" BORDER=\"0\" CELLSPACING=\"0\" CELLPADDING=\"0\">\r\n"),
            std::string::npos)
      << sales;
  EXPECT_NE(sales.find("<FONT FACE=\"Arial\" SIZE=\"3\" COLOR=\"#000000\">Hi &amp; bye</FONT>"), std::string::npos);
  EXPECT_NE(sales.find("<TD WIDTH=\"80\" HEIGHT=\"30\"><A HREF=\"Intro.html\">First</A></TD>\r\n"), std::string::npos);

  // The unused picture and the log go; the list names exactly what is left.
  files_->expFinishOutput();
  ASSERT_EQ(files_->expWriteFileList(false), 0);
  files_->expCloseConverter();
  std::set<std::string> listed;
  std::istringstream lines(Read(root_ / "out" / "files.txt"));
  for (std::string entry; std::getline(lines, entry);) {
    // An entry is tested for being empty before its last character is read. Lines end in CR LF and
    // getline removes the LF, so the CR has to be there and is then dropped to leave the bare
    // path.
    ASSERT_FALSE(entry.empty());
    ASSERT_EQ(entry.back(), '\r');
    entry.pop_back();
    listed.insert(entry);
  }
  std::set<std::string> present;
  // The list does not name itself, so it is left out of the comparison.
  for (const auto& file : fs::directory_iterator(root_ / "out"))
    if (file.path().filename() != "files.txt") present.insert(Win(file.path()));
  EXPECT_EQ(listed, present);
  // Two pages and the one picture in use are left. The count also catches the case where the list
  // and the folder agree but both still hold the unused picture.
  EXPECT_EQ(present.size(), 3u);
}

// The name climbs one folder up from out, so a page written there would land directly in root_.
// The call has to report the failure and also leave no file behind.
TEST_F(TwoSlidePages, PageNameOutsideTheFolderIsRefused) {
  std::vector<expPlacedItem> placed;
  expPageSpec spec;
  spec.fileName = "..\\escape.html";
  spec.width = 10;
  spec.height = 10;
  EXPECT_EQ(expWritePage(*files_, *settings_, "", placed, spec), expCreateFailed);
  EXPECT_FALSE(fs::exists(root_ / "escape.html"));
}

}  // namespace
