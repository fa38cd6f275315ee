/*
 * Checks the PostScript output path by printing into a file and comparing the text that arrives
 * there. The fixture registers two printers in the profile, one on a PostScript driver and one on
 * a raster driver, and a test opens the first with its port set to a fresh capture file. Drawing
 * calls then append to that file, and ReadFile returns its contents for comparison with text
 * written by hand or built from a Bezier chain. The ellipse test also passes its capture to
 * Ghostscript, to see that a real interpreter accepts it.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/profile.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "render/bezier.h"
#include "render/draw_state.h"
#include "render/postscript.h"
#include "tests/fakes.h"

namespace {

// QND_TEST_TMP must be set, because a string cannot be built from the null pointer getenv returns
// otherwise.
std::string TempPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Point(const POINT& p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// What a chain becomes as a PostScript path, written out by hand.
std::string PathOf(const std::vector<POINT>& chain) {
  std::string text = Point(chain[0]) + " moveto\n";
  // A chain holds one start point and three more per curve, so 13 points give curves at i = 1, 4,
  // 7 and 10.
  for (size_t i = 1; i + 2 < chain.size(); i += 3) {
    text += Point(chain[i]) + " " + Point(chain[i + 1]) + " " + Point(chain[i + 2]) + " curveto\n";
  }
  return text;
}

class PostScriptTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WriteProfileStringA("devices", "PS Capture", "PSCRIPT,FILE:");
    WriteProfileStringA("PS Capture", "Resolution", "72");
    WriteProfileStringA("devices", "Page Printer", "qndraster,LPT1:");
    WriteProfileStringA("Page Printer", "Resolution", "72");
  }
  void TearDown() override {
    gfxIsPostScriptDC(0);
    if (dc_ != 0) DeleteDC(dc_);
    EngineTest::TearDown();
  }
  // A PostScript printer printing into a fresh file.
  void OpenCapture(const std::string& name) {
    path_ = TempPath(name);
    // Removes what an earlier run left, so the comparison sees only this test's output.
    std::remove(path_.c_str());
    dc_ = CreateDCA(nullptr, "PS Capture", path_.c_str(), nullptr);
    ASSERT_NE(dc_, 0u);
  }
  HDC dc_ = 0;
  std::string path_;
};

}  // namespace

TEST_F(PostScriptTest, OnlyPostScriptPrintersAreAskedForPaths) {
  OpenCapture("ask.ps");
  EXPECT_TRUE(gfxIsPostScriptDC(dc_));
  HDC page = CreateDCA(nullptr, "Page Printer", nullptr, nullptr);
  EXPECT_FALSE(gfxIsPostScriptDC(page));
  HDC memory = CreateCompatibleDC(0);
  EXPECT_FALSE(gfxIsPostScriptDC(memory));
  // Asked again after two other contexts, so an answer kept from the latest one would show up
  // here.
  EXPECT_TRUE(gfxIsPostScriptDC(dc_));
  DeleteDC(page);
  DeleteDC(memory);
}

TEST_F(PostScriptTest, PathsAreClosedOnlyWhenOpen) {
  OpenCapture("paths.ps");
  // This chain ends at 20 20, away from its start, and so gains a closing "0 0 lineto"; the next
  // one returns to 0 0 and gains none.
  const std::vector<POINT> open{{0, 0}, {10, 0}, {20, 10}, {20, 20}};
  const std::vector<POINT> closed{{0, 0}, {10, 0}, {20, 10}, {0, 0}};
  const std::vector<POINT> triangle{{0, 0}, {30, 0}, {0, 40}};
  EXPECT_TRUE(psBezierPath(dc_, open.data(), 4));
  EXPECT_TRUE(psBezierPath(dc_, closed.data(), 4));
  EXPECT_TRUE(psPolygonPath(dc_, triangle.data(), 3));
  // One curve needs four points and a polygon more than one. The expected text below also proves
  // that these refused calls wrote nothing.
  EXPECT_FALSE(psBezierPath(dc_, open.data(), 3));
  EXPECT_FALSE(psPolygonPath(dc_, triangle.data(), 1));
  EXPECT_TRUE(psClipPath(dc_, FALSE, FALSE, 0, 0));  // only ends the path: nothing to send
  EXPECT_EQ(ReadFile(path_),
            "0 0 moveto\n10 0 20 10 20 20 curveto\n0 0 lineto\n"
            "0 0 moveto\n10 0 20 10 0 0 curveto\n"
            "0 0 moveto\n30 0 lineto\n0 40 lineto\n0 0 lineto\n");
  // Nothing goes to a printer without PostScript.
  HDC page = CreateDCA(nullptr, "Page Printer", nullptr, nullptr);
  EXPECT_FALSE(psGSave(page));
  DeleteDC(page);
}

TEST_F(PostScriptTest, EllipseFillIsClippedByItsPath) {
  OpenCapture("ellipse.ps");
  const HDC previous = gfxSetCurrentDC(dc_);
  const RECT rect{100, 100, 301, 201};
  EXPECT_TRUE(gfxDrawBezierShape(kBezierEllipse, kBezierFill, nullptr, rect, 0, 0, nullptr));
  gfxSetCurrentDC(previous);
  const std::vector<POINT> chain = gfxEllipseChain(rect);
  ASSERT_EQ(chain.size(), 13u);
  const std::string text = ReadFile(path_);
  EXPECT_EQ(text, "gsave\nnewpath\n" + PathOf(chain) + "eoclip\ngrestore\n");
  EXPECT_EQ(text.find("lineto"), std::string::npos);

  QND_REQUIRE_PROGRAMS("gs");
  const std::string page = TempPath("ellipse-page.ps");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // page before gs opens it.
  std::ofstream(page) << "%!PS\n" << text << "showpage\n";
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + page + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  // release() gives up ownership first, so the smart pointer does not close the same pipe a second
  // time.
  EXPECT_EQ(pclose(pipe.release()), 0) << output;
  EXPECT_EQ(output, "");
}
