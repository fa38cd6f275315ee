// Pages of the static export as a real browser shows them: headless
// Chromium on file:// only, with a fresh profile and a time limit per run.
#include "webexport/export_pictures.h"
#include "webexport/image_map.h"
#include "webexport/page_writer.h"

#include "web_test_files.h"

#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

bool HaveChromium() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

// The DOM Chromium ends with after `budgetMs` of virtual time.
std::string DumpDom(const fs::path& page, const fs::path& profile, int budgetMs) {
  return web_test::Chromium(profile, "--virtual-time-budget=" + std::to_string(budgetMs) + " --dump-dom 'file://" +
                                         page.string() + "'");
}

class BrowserPages : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveChromium()) {
      if (const char* ci = std::getenv("CI"); ci && std::string(ci) == "true") FAIL() << "chromium is missing";
      GTEST_SKIP() << "chromium is missing";
    }
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(std::getenv("QND_TEST_TMP")) / ("browser_" + std::string(info->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "out");
    settings_ = std::make_unique<expExportSettings>();
    std::memset(settings_.get(), 0, sizeof *settings_);
    files_ = std::make_unique<expOutputFiles>(*settings_, web_test::Win(root_ / "out"));
  }
  void TearDown() override { fs::remove_all(root_); }

  void WritePages(const std::string (&titles)[2], const std::string (&names)[2]) {
    std::vector<expPlacedItem> placed(2);
    for (int i = 0; i < 2; ++i) {
      placed[static_cast<size_t>(i)].rect = {10, 10, 100, 40};
      expTextItem text;
      text.text = titles[i];
      expTextLine line;
      line.top = 0;
      line.bottom = 20;
      expTextRun run;
      run.text = titles[i];
      run.pointSize16 = 12 * 16;
      line.runs = {run};
      text.lines = {line};
      placed[static_cast<size_t>(i)].text = text;
    }
    for (int page = 1; page <= 2; ++page) {
      expPageSpec spec;
      spec.fileName = names[page - 1];
      spec.head.title = titles[page - 1];
      // The second slide does not advance, so the browser settles there.
      if (page == 1) {
        spec.head.refreshSeconds = expRefreshSeconds(1000);
        spec.head.refreshPage = names[1];
      }
      spec.navigation.page = page;
      spec.navigation.pageCount = 2;
      spec.width = 320;
      spec.height = 240;
      spec.onSlide = {static_cast<size_t>(page - 1)};
      ASSERT_EQ(expWritePage(*files_, *settings_, "", placed, spec), 0);
    }
  }

  fs::path root_;
  std::unique_ptr<expExportSettings> settings_;
  std::unique_ptr<expOutputFiles> files_;
};

TEST_F(BrowserPages, OneSecondSlidesRefreshToTheNextPage) {
  WritePages({"First slide", "Second slide"}, {"First.html", "Second.html"});
  std::string before = DumpDom(root_ / "out" / "First.html", root_ / "profile1", 200);
  EXPECT_NE(before.find("First slide"), std::string::npos) << before;
  std::string after = DumpDom(root_ / "out" / "First.html", root_ / "profile2", 1800);
  EXPECT_NE(after.find("Second slide"), std::string::npos) << after;
}

TEST_F(BrowserPages, HostileNamesShowAsText) {
  const std::string hostile = "<script>document.title='owned'</script>\"quoted\" & 'single'";
  std::strcpy(settings_->text, "<script>x()</script>");
  settings_->textLine = 1;
  WritePages({hostile, "Plain"}, {"Hostile.html", "Plain.html"});
  std::string dom = DumpDom(root_ / "out" / "Hostile.html", root_ / "profile", 200);
  ASSERT_FALSE(dom.empty());
  EXPECT_EQ(dom.find("<script"), std::string::npos) << dom;
  EXPECT_EQ(dom.find("owned"), dom.find("document.title='owned'") + std::strlen("document.title='")) << dom;
  EXPECT_NE(dom.find("&lt;script&gt;document.title='owned'&lt;/script&gt;\"quoted\" &amp; 'single'"), std::string::npos)
      << dom;
  EXPECT_NE(dom.find("&lt;script&gt;x()&lt;/script&gt;"), std::string::npos) << dom;
}

// The map of a picture shown 1.5 times its item's size: Chromium's hit test
// at probe points lands on the scaled rectangle, circle and polygon, and
// points that only the unscaled shapes would cover hit nothing.
TEST_F(BrowserPages, ScaledMapAreasHitTheScaledShapes) {
  bxPackedDib dib = bxCreateDib(24, 300, 150);
  ASSERT_NE(dib, nullptr);
  std::string picture = web_test::Win(root_ / "out" / "shapes.bmp");
  LONG stream = bxOpenEx(picture.data(), BXF_WRITE | BXF_CREATE);
  ASSERT_NE(stream, -1);
  EXPECT_EQ(expWriteDibPicture(stream, dib, expKindBitmap), 0);
  bxClose(stream, nullptr);
  bxFreeDibBlock(dib);

  expClickRegion rect, circle, polygon;
  rect.rect = {0, 0, 60, 100};
  rect.href = "HREF=\"rect.html\"";
  circle.kind = 2;
  circle.rect = {80, 20, 140, 80};
  circle.href = "HREF=\"circle.html\"";
  polygon.kind = 1;
  polygon.points = {{150, 10}, {195, 10}, {195, 90}};
  polygon.href = "HREF=\"poly.html\"";
  expHtmlWriter out;
  ASSERT_EQ(out.expWriteRaw("<HTML><BODY STYLE=\"margin:0\">"), 0);
  ASSERT_EQ(expWriteImageMap(out, "shapesMAP", {rect, circle, polygon}, 300, 150, 200, 100), 0);
  ASSERT_EQ(out.expWriteRaw("<IMG SRC=\"shapes.bmp\" WIDTH=\"300\" HEIGHT=\"150\" BORDER=\"0\" USEMAP=\"#shapesMAP\" "
                            "STYLE=\"position:absolute;left:0;top:0\">"),
            0);
  // Each probe is (x, y) in picture pixels; the page reports the link hit there.
  struct Probe {
    int x, y;
    const char* hit;
  } probes[] = {{45, 75, "rect.html"},  {20, 140, "rect.html"},   {165, 75, "circle.html"}, {165, 35, "circle.html"},
                {100, 50, "none"},      {280, 100, "poly.html"},  {240, 120, "none"},      {190, 20, "none"}};
  std::string script = "<SCRIPT>window.onload=function(){var r=[];";
  for (const Probe& p : probes)
    script += "var e=document.elementFromPoint(" + std::to_string(p.x) + "," + std::to_string(p.y) +
              ");r.push(e&&e.tagName=='AREA'?e.getAttribute('href'):'none');";
  script += "var d=document.createElement('PRE');d.id='hits';d.textContent='HITS:'+r.join(',');"
            "document.body.appendChild(d);};</SCRIPT></BODY></HTML>";
  ASSERT_EQ(out.expWriteRaw(script), 0);
  std::ofstream(root_ / "out" / "map.html", std::ios::binary) << out.text();

  const std::string dom = DumpDom(root_ / "out" / "map.html", root_ / "profile", 500);
  std::string expected = "HITS:";
  for (const Probe& p : probes) expected += std::string(p.hit) + (&p == &probes[std::size(probes) - 1] ? "" : ",");
  EXPECT_NE(dom.find(expected), std::string::npos) << expected << "\n" << dom;
}

}  // namespace
