// Print jobs: a job to a file port is one PostScript file that Ghostscript
// renders page for page as the printer's rasters, only the drawn pixels
// written; the printer's device mode through DocumentProperties; aborted
// jobs leave no file.
#include "gdi/dc.h"
#include "gdi/png.h"
#include "gdi/printer.h"

#include <platform/gdi.h>
#include <platform/profile.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Creates the directory when needed, so callers can use the returned path at once.
std::string Scratch(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "print_jobs";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

// Reads in binary to keep the bytes as written; a file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test three printers in the profile's devices section: a raster printer and a
// PostScript printer whose port is the test's own job file, and a raster printer on a port that is
// no file.
class PrintJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    // A null key deletes the whole section, so printers from earlier tests are gone.
    WriteProfileStringA("devices", nullptr, nullptr);
    // The running test's name goes into the file name, so tests do not share a job file. Any file
    // left from an earlier run is removed, as the tests check whether it exists.
    job_ = Scratch(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ps");
    std::filesystem::remove(job_);
    // The value is the driver and the port, split by a comma. Here the port is the path the job is
    // written to.
    WriteProfileStringA("devices", "File Printer", ("qndraster," + job_).c_str());
    WriteProfileStringA("File Printer", "Resolution", "100");
    WriteProfileStringA("devices", "Port Printer", "qndraster,LPT1:");
    WriteProfileStringA("devices", "PS Printer", ("PSCRIPT," + job_).c_str());
    WriteProfileStringA("PS Printer", "Resolution", "100");
  }
  // Has DocumentPropertiesA merge the given settings into the printer's defaults and returns the
  // full result. A value counts only if its flag is in fields: with DM_ORIENTATION alone, a paper
  // of 0 leaves the default Letter.
  static DEVMODEA ModeOf(const char* printer, DWORD fields, short orientation, short paper) {
    DEVMODEA in{};
    in.dmSize = sizeof in;
    in.dmFields = fields;
    in.dmOrientation = orientation;
    in.dmPaperSize = paper;
    DEVMODEA out{};
    EXPECT_EQ(DocumentPropertiesA(0, 0, const_cast<LPSTR>(printer), &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), 1);  // IDOK
    return out;
  }
  // Three pages of coloured bands; each page's raster saved beside the job.
  static void DrawPage(HDC dc, int page) {
    // Indexed by page, which must be 0 to 2.
    const COLORREF colors[] = {RGB(200, 30, 30), RGB(30, 160, 60), RGB(40, 60, 210)};
    HBRUSH brush = CreateSolidBrush(colors[page]);
    // Box and colour depend on the page, so mixed-up pages would not match. Page 1 gets columns 60
    // to 439 and rows 30 to 799.
    const RECT box{20 + page * 40, 30, 400 + page * 40, 900 - page * 100};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
    // Scatters single pixels down the page, with x wrapped at the page width of 850. On page 1 the
    // dot at y = 37 is at x = 259 + 11 = 270.
    for (int y = 0; y < 1400; y += 37) SetPixel(dc, (y * 7 + page * 11) % 850, y, RGB(page * 90, 255 - y % 200, 17));
  }

  std::string job_;
};

TEST_F(PrintJobs, AThreePageJobIsOnePostScriptFileGhostscriptRendersAsItsRasters) {
  QND_REQUIRE_PROGRAMS("gs", "compare", "identify");
  const DEVMODEA mode = ModeOf("File Printer", DM_PAPERSIZE, DMORIENT_PORTRAIT, DMPAPER_LEGAL);
  HDC dc = CreateDCA(nullptr, "File Printer", nullptr, &mode);
  ASSERT_NE(dc, 0u);
  DOCINFOA info{sizeof info, "Three (pages)", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  // A second job on the same DC is refused while the first is open, and the first goes on
  // unharmed.
  EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);
  for (int page = 0; page < 3; ++page) {
    ASSERT_EQ(StartPage(dc), 1);
    DrawPage(dc, page);
    // Saved while the page is still open, as the reference for what Ghostscript renders later.
    ASSERT_TRUE(platform::gdi::SavePng(platform::gdi::DcOf(dc)->printer->page, Scratch("raster-" + std::to_string(page + 1) + ".png")));
    ASSERT_EQ(EndPage(dc), 1);
    EXPECT_FALSE(std::filesystem::exists(job_)) << "named before the job ends";
  }
  ASSERT_EQ(EndDoc(dc), 1);
  DeleteDC(dc);

  const std::string text = ReadAll(job_);
  // Searching backwards from position 0 can match only at the very start of the file.
  EXPECT_EQ(text.rfind("%!PS-Adobe-3.0\n", 0), 0u);
  // The parentheses of the document name do not reach the title.
  EXPECT_NE(text.find("%%Title: Three pages\n"), std::string::npos);
  EXPECT_NE(text.find("%%Pages: 3\n"), std::string::npos);
  EXPECT_NE(text.find("%%Page: 3 3\n"), std::string::npos);
  EXPECT_NE(text.find("%%EOF"), std::string::npos);

  // Page 4 is removed too, so that its absence after the run proves the job has just three pages.
  for (int page = 1; page <= 4; ++page) std::filesystem::remove(Scratch("gs-" + std::to_string(page) + ".png"));
  // The resolution equals the printer's, so both pictures have the same pixel grid. Ghostscript
  // puts the page number in place of %d.
  qndtest::CommandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r100 -sOutputFile='" + Scratch("gs-%d.png") +
                         "' '" + job_ + "'");
  EXPECT_FALSE(std::filesystem::exists(Scratch("gs-4.png")));
  for (int page = 1; page <= 3; ++page) {
    const std::string rendered = Scratch("gs-" + std::to_string(page) + ".png");
    const std::string raster = Scratch("raster-" + std::to_string(page) + ".png");
    ASSERT_TRUE(std::filesystem::exists(rendered)) << page;
    // Legal paper at 100 dots per inch.
    EXPECT_EQ(qndtest::CommandOutput("identify -format '%wx%h' '" + rendered + "'"), "850x1400");
    // The AE metric counts differing pixels. It is printed on standard error, hence the
    // redirection, and the fuzz lets tiny colour differences pass.
    EXPECT_EQ(qndtest::CommandOutput("compare -metric AE -fuzz 1% '" + raster + "' '" + rendered + "' null: 2>&1"), "0")
        << page;
  }
}

// The paper is white: a page's file holds images of its drawn pixels only,
// which Ghostscript still renders as the whole raster.
TEST_F(PrintJobs, OnlyThePixelsThatAreNotWhiteAreWritten) {
  QND_REQUIRE_PROGRAMS("gs", "compare");
  struct Mark {
    RECT box;
    COLORREF color;
  };
  // The width and rows are what the image sizes in the page's PostScript must add up to. The block
  // from (100, 120) to (110, 140) needs 10 by 20 pixels, while marks at columns 0 and 849 of one
  // row need a single row 850 wide. The pixel with blue 254 must still count as drawn.
  const struct {
    const char* name;
    std::vector<Mark> marks;
    int width;  // of every image of the page
    int rows;   // of all its images
  } kCases[] = {
      {"blank", {}, 0, 0},
      {"a block", {{{100, 120, 110, 140}, RGB(200, 30, 30)}}, 10, 20},
      {"the first pixel", {{{0, 0, 1, 1}, RGB(0, 0, 0)}}, 1, 1},
      {"the last pixel, nearly white", {{{849, 1099, 850, 1100}, RGB(255, 255, 254)}}, 1, 1},
      {"both ends of a row", {{{0, 300, 1, 301}, RGB(0, 90, 0)}, {{849, 300, 850, 301}, RGB(0, 0, 90)}}, 850, 1},
  };
  HDC dc = CreateDCA(nullptr, "File Printer", nullptr, nullptr);
  ASSERT_NE(dc, 0u);
  DOCINFOA info{sizeof info, "Marks", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  int page = 0;
  for (const auto& c : kCases) {
    ASSERT_EQ(StartPage(dc), 1);
    for (const Mark& mark : c.marks) {
      HBRUSH brush = CreateSolidBrush(mark.color);
      FillRect(dc, &mark.box, brush);
      DeleteObject(brush);
    }
    ASSERT_TRUE(platform::gdi::SavePng(platform::gdi::DcOf(dc)->printer->page,
                                       Scratch("marks-raster-" + std::to_string(++page) + ".png")));
    ASSERT_EQ(EndPage(dc), 1);
  }
  ASSERT_EQ(EndDoc(dc), 1);
  DeleteDC(dc);

  const std::string text = ReadAll(job_);
  const std::regex size("/Width ([0-9]+) /Height ([0-9]+)");
  page = 0;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ++page;
    // The space after the number keeps page 1 from matching page 10.
    const size_t start = text.find("%%Page: " + std::to_string(page) + " ");
    const size_t end = text.find("showpage", start);
    // If the page comment is not found, start is npos and this search fails as well, so one check
    // covers both.
    ASSERT_NE(end, std::string::npos);
    const std::string body = text.substr(start, end - start);
    int rows = 0;
    // A page may be split into several images, so their heights are added up. A blank page has
    // none and leaves the sum at 0.
    for (auto at = std::sregex_iterator(body.begin(), body.end(), size); at != std::sregex_iterator(); ++at) {
      EXPECT_EQ(std::stoi((*at)[1]), c.width);
      rows += std::stoi((*at)[2]);
    }
    EXPECT_EQ(rows, c.rows);
    const std::string rendered = Scratch("marks-gs-" + std::to_string(page) + ".png");
    std::filesystem::remove(rendered);
    // Renders just this page into one file.
    qndtest::CommandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r100 -dFirstPage=" +
                           std::to_string(page) + " -dLastPage=" + std::to_string(page) + " -sOutputFile='" +
                           rendered + "' '" + job_ + "'");
    // Without fuzz, so even the nearly white pixel has to come out exactly.
    EXPECT_EQ(qndtest::CommandOutput("compare -metric AE '" + Scratch("marks-raster-" + std::to_string(page) + ".png") +
                                     "' '" + rendered + "' null: 2>&1"),
              "0");
  }
}

TEST_F(PrintJobs, PassThroughTextIsDrawnOverItsPagesRaster) {
  QND_REQUIRE_PROGRAMS("gs", "convert");
  HDC dc = CreateDCA("PSCRIPT", "PS Printer", nullptr, nullptr);
  ASSERT_NE(dc, 0u);
  DOCINFOA info{sizeof info, "Marks", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  const RECT all{0, 0, 850, 1100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::string escape(2, '\0');
  // PostScript counts in 1/72 inch from the bottom left corner. The square is therefore 100 pixels
  // wide at this resolution and covers rows 1000 to 1099 of the 1100.
  const std::string ps = "0 0 1 setrgbcolor 0 0 72 72 rectfill";
  // The data starts with a 16-bit byte count, low byte first. The text has 36 characters, so the
  // high byte stays 0, and the call returns 36 without the two count bytes.
  escape[0] = static_cast<char>(ps.size());
  escape += ps;
  EXPECT_EQ(Escape(dc, PASSTHROUGH, static_cast<int>(escape.size()), escape.data(), nullptr),
            static_cast<int>(ps.size()));
  EndPage(dc);
  ASSERT_EQ(EndDoc(dc), 1);
  DeleteDC(dc);
  const std::string out = Scratch("marks.png");
  qndtest::CommandOutput("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=png16m -r100 -sOutputFile='" + out + "' '" + job_ + "'");
  // The inch square at the bottom left is blue over the black page.
  EXPECT_EQ(qndtest::CommandOutput("convert '" + out + "' -format '%[pixel:p{20,1080}] %[pixel:p{400,500}]' info:"),
            "srgb(0,0,255) srgb(0,0,0)");
}

TEST_F(PrintJobs, AbortedJobsLeaveNoFile) {
  for (const bool byProcedure : {false, true}) {
    HDC dc = CreateDCA(nullptr, "File Printer", nullptr, nullptr);
    ASSERT_NE(dc, 0u);
    // A procedure that returns FALSE asks for the job to be cancelled. EndPage then reports the
    // abort and ends the job, which leaves EndDoc no job to finish.
    if (byProcedure) SetAbortProc(dc, [](HDC, int) -> BOOL { return FALSE; });
    DOCINFOA info{sizeof info, "Gone", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    if (byProcedure) {
      EXPECT_EQ(EndPage(dc), SP_APPABORT);
      EXPECT_EQ(EndDoc(dc), SP_ERROR);
    } else {
      EXPECT_EQ(EndPage(dc), 1);
      EXPECT_EQ(AbortDoc(dc), 1);
    }
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(job_)) << byProcedure;
    // Neither the finished name nor a partial file beside it may remain.
    EXPECT_FALSE(std::filesystem::exists(job_ + ".part")) << byProcedure;
  }
}

TEST_F(PrintJobs, TheDocumentsOutputNameWinsOverThePortAndPngNamesKeepPngPages) {
  const std::string named = Scratch("named.ps");
  const std::string pages = Scratch("pages.png");
  std::filesystem::remove(named);
  std::filesystem::remove(pages);
  HDC dc = CreateDCA(nullptr, "File Printer", nullptr, nullptr);
  // The output name given here must win over the port, which is job_.
  DOCINFOA info{sizeof info, "Named", named.c_str(), nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  EndPage(dc);
  EndDoc(dc);
  EXPECT_TRUE(std::filesystem::exists(named));
  EXPECT_FALSE(std::filesystem::exists(job_));
  // A port that is no file, and an output named as a picture: PNG pages.
  DeleteDC(dc);
  dc = CreateDCA(nullptr, "Port Printer", nullptr, nullptr);
  // The same DOCINFOA is used again with only the output changed.
  info.lpszOutput = pages.c_str();
  ASSERT_GT(StartDocA(dc, &info), 0);
  StartPage(dc);
  EXPECT_EQ(EndPage(dc), 1);
  EndDoc(dc);
  DeleteDC(dc);
  // The first byte of a PNG signature is not a letter; the name follows it.
  EXPECT_EQ(ReadAll(pages).substr(1, 3), "PNG");
}

TEST_F(PrintJobs, DocumentPropertiesFollowThePrintersOfWinIni) {
  char printer[] = "File Printer";
  // With no buffers and no flags the call returns the size a caller must allocate.
  EXPECT_EQ(DocumentPropertiesA(0, 0, printer, nullptr, nullptr, 0), static_cast<LONG>(sizeof(DEVMODEA)));
  DEVMODEA defaults{};
  ASSERT_EQ(DocumentPropertiesA(0, 0, printer, &defaults, nullptr, DM_OUT_BUFFER), 1);  // IDOK
  EXPECT_STREQ(reinterpret_cast<const char*>(defaults.dmDeviceName), "File Printer");
  EXPECT_EQ(defaults.dmOrientation, DMORIENT_PORTRAIT);
  EXPECT_EQ(defaults.dmPaperSize, DMPAPER_LETTER);
  // Comes from the Resolution entry that SetUp wrote.
  EXPECT_EQ(defaults.dmYResolution, 100);

  // Landscape goes in, comes back out, and the printer's DC takes it.
  const DEVMODEA landscape = ModeOf("File Printer", DM_ORIENTATION, DMORIENT_LANDSCAPE, 0);
  EXPECT_EQ(landscape.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(landscape.dmPaperSize, DMPAPER_LETTER);
  HDC dc = CreateDCA(nullptr, "File Printer", nullptr, &landscape);
  ASSERT_NE(dc, 0u);
  // Letter at 100 dots per inch is 850 by 1100, and landscape swaps the two.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1100);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 850);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 100);
  DeleteDC(dc);

  DEVMODEA bad{};
  bad.dmSize = sizeof bad;
  bad.dmFields = DM_ORIENTATION;
  // Neither portrait (1) nor landscape (2).
  bad.dmOrientation = 7;
  DEVMODEA out{};
  EXPECT_EQ(DocumentPropertiesA(0, 0, printer, &out, &bad, DM_IN_BUFFER | DM_OUT_BUFFER), -1);
  char unknown[] = "No Such Printer";
  EXPECT_EQ(DocumentPropertiesA(0, 0, unknown, &out, nullptr, DM_OUT_BUFFER), -1);
}

}  // namespace
