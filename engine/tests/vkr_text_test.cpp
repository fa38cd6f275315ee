// Glyph text of drawings and the renderer's PostScript: glyphs mapped into
// their quadrilaterals against golden pictures, the glyph cache, clip paths
// and the prolog on a capturing PostScript printer, run through Ghostscript.
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/profile.h>
#include <qndtest/outside_tools.h>
#include <qndul50/streams.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vkr_assembler.h"
#include "vkrender/drw_fonts.h"
#include "vkrender/drw_handler.h"
#include "vkrender/drw_paint.h"
#include "vkrender/drw_postscript.h"
#include "vkrender/drw_text.h"

namespace {

std::string TextTempPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  std::string output;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  return output;
}

class GlyphText : public ::testing::Test {
 protected:
  void SetUp() override {
    drwFontList list;
    drwStrInit(list.keys, kStrIndexHash);
    drwStrInit(list.names, kStrIndexHash);
    list.technologies.push_back({"TrueType", "ttfont.dll", "", "", 0});
    drwStrAdd(list.names, "TrueType", 0, nullptr);
    drwAddFontVariant(list, "Liberation Sans", "Regular", "Liberation Sans", "Liberation Sans", 1);
    drwFinishFontList(list);
    block_ = drwWriteFontList(list);
    ASSERT_EQ(drwLoadFontListOp(block_), 1);
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 200, -100, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, 200, 100};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // One unit per pixel.
    drwRender() = drwRenderState{};
    ASSERT_TRUE(drwSetMapping({0, 0, 199, 99}, {0, 0, 99, 199}));
    style_.style.fillKind = 1;
    style_.style.fill = {0, 0, 0xFF000000u};
  }
  void TearDown() override {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    drwUnloadFontListOp();
    GlobalFree(block_);
  }
  int Painted() {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) n += (GetPixel(dc_, x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }
  void Glyph(int code, std::array<drwPoint, 4> quad) {
    drwPaintGlyph(dc_, drwGetGlyphSet(code, 0, 0), code, quad, style_);
  }
  // Saves the picture and compares it with its golden copy (QND_UPDATE_GOLDEN=1
  // rewrites the copy).
  void ExpectGolden(const std::string& name) {
    QND_REQUIRE_PROGRAMS("compare");
    const std::string ours = TextTempPath(name);
    ASSERT_TRUE(QndSaveDCPng(dc_, ours.c_str()));
    const std::string golden = std::string(QND_ENGINE_TEST_DATA) + "/vkrender/" + name;
    EXPECT_EQ(qndtest::GoldenDifference(ours, golden), "0") << name;
  }

  HGLOBAL block_ = 0;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  drwObject style_;
};

TEST_F(GlyphText, ParallelogramShearsTheGlyph) {
  // P0 bottom-left, P1 top-left, P2 top-right, P3 bottom-right.
  Glyph('H', {drwPoint{20, 90}, {60, 10}, {120, 10}, {80, 90}});
  ExpectGolden("glyph_sheared.png");
}

TEST_F(GlyphText, TrapezoidTapersTheGlyph) {
  Glyph('H', {drwPoint{10, 90}, {70, 10}, {110, 10}, {170, 90}});
  ExpectGolden("glyph_tapered.png");
}

TEST_F(GlyphText, SpaceDrawsNothing) {
  Glyph(' ', {drwPoint{0, 99}, {0, 0}, {199, 0}, {199, 99}});
  EXPECT_EQ(Painted(), 0);
  Glyph('H', {drwPoint{0, 99}, {0, 0}, {199, 0}, {199, 99}});
  EXPECT_GT(Painted(), 1000);
}

TEST_F(GlyphText, CodesWithoutGlyphsShowCrossedBoxes) {
  drwPaintGlyph(dc_, drwGetGlyphSet('A', 0, 0), 300, {drwPoint{10, 90}, {10, 10}, {90, 10}, {90, 90}}, style_);
  for (int i = 12; i < 88; i += 7) {
    EXPECT_NE(GetPixel(dc_, i, i) & 0xFFFFFF, 0xFFFFFFu) << i;
    EXPECT_NE(GetPixel(dc_, i, 100 - i) & 0xFFFFFF, 0xFFFFFFu) << i;
    EXPECT_NE(GetPixel(dc_, 10, i) & 0xFFFFFF, 0xFFFFFFu) << i;
  }
  EXPECT_EQ(GetPixel(dc_, 50, 30) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(GlyphText, RepeatedWordHitsTheCache) {
  const std::string word = "Word";
  auto draw = [&](int x0) {
    for (size_t i = 0; i < word.size(); ++i) {
      int x = x0 + static_cast<int>(i) * 20;
      Glyph(word[i], {drwPoint{x, 40}, {x, 10}, {x + 18, 10}, {x + 18, 40}});
    }
  };
  draw(5);
  drwGlyphCacheCounts() = {};
  draw(105);
  EXPECT_EQ(drwGlyphCacheCounts().hits, 4);
  EXPECT_EQ(drwGlyphCacheCounts().misses, 0);
  // A different shape on screen is flattened again.
  Glyph('W', {drwPoint{5, 95}, {5, 50}, {40, 50}, {40, 95}});
  EXPECT_EQ(drwGlyphCacheCounts().misses, 1);
}

TEST_F(GlyphText, UnloadingDropsGlyphSetsAndTheirCache) {
  drwGlyphSet* set = drwGetGlyphSet('A', 0, 0);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->first, 65);
  EXPECT_NE(set->glyphs['A'].offset, 0u);
  Glyph('A', {drwPoint{10, 90}, {10, 10}, {90, 10}, {90, 90}});
  drwUnloadFontListOp();
  ASSERT_EQ(drwLoadFontListOp(block_), 1);
  drwGlyphCacheCounts() = {};
  Glyph('A', {drwPoint{10, 90}, {10, 10}, {90, 10}, {90, 90}});
  EXPECT_EQ(drwGlyphCacheCounts().hits, 0);
}

class DrawingPostScript : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProfileStringA("devices", "PS Capture", "PSCRIPT,FILE:");
    WriteProfileStringA("PS Capture", "Resolution", "72");
    path_ = TextTempPath("drawing.ps");
    std::remove(path_.c_str());
    dc_ = CreateDCA(nullptr, "PS Capture", path_.c_str(), nullptr);
    ASSERT_NE(dc_, 0u);
  }
  void TearDown() override { DeleteDC(dc_); }
  std::string Text() { return ReadText(path_); }
  HDC dc_ = 0;
  std::string path_;
};

// The batch sizes of the repeated linetos, and the points in path order.
std::vector<int> Batches(const std::string& text, std::vector<int>* xs) {
  std::vector<int> sizes;
  std::vector<int> pending;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    if (token == "{lineto}") {
      int size = pending.back();
      pending.pop_back();
      sizes.push_back(size);
      // Pushed last point first: pairs come off the stack in path order.
      std::vector<int> batch(pending.end() - 2 * size, pending.end());
      for (int i = size - 1; i >= 0; --i) xs->push_back(batch[2 * i]);
      pending.clear();
    } else if (token == "moveto") {
      xs->push_back(pending[pending.size() - 2]);
      pending.clear();
    } else if (!token.empty() && (std::isdigit(static_cast<unsigned char>(token[0])) || token[0] == '-')) {
      pending.push_back(std::stoi(token));
    }
  }
  return sizes;
}

TEST_F(DrawingPostScript, ClipPathsGoInBatchesOfFifty) {
  struct Case {
    int points;
    std::vector<int> batches;
  } cases[] = {{51, {50}}, {52, {50, 1}}, {120, {50, 50, 19}}, {2, {1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    TearDown();
    SetUp();
    std::vector<POINT> points;
    for (int i = 0; i < c.points; ++i) points.push_back({i, 1000 + i});
    drwClipPolygon(dc_, points.data(), c.points, POINT{5, 7});
    drwEndClip(dc_);
    std::string text = Text();
    std::vector<int> xs;
    EXPECT_EQ(Batches(text, &xs), c.batches);
    ASSERT_EQ(xs.size(), static_cast<size_t>(c.points));
    for (int i = 0; i < c.points; ++i) EXPECT_EQ(xs[i], i + 5);
    EXPECT_EQ(text.rfind("gsave newpath\r", 0), 0u);
    EXPECT_NE(text.find("safeeoclip newpath\rgrestore\r"), std::string::npos);
  }
}

TEST_F(DrawingPostScript, OnePointGivesOnlyTheMoveto) {
  POINT p{3, 4};
  drwClipPolygon(dc_, &p, 1, POINT{0, 0});
  EXPECT_EQ(Text(), "gsave newpath\r3 4 moveto\rsafeeoclip newpath\r");
}

TEST_F(DrawingPostScript, PrologGoesInsideTheBlock) {
  const std::string header =
      "%%Begin Quendar Draw Objects\rsave\r%%BeginProlog\r%Quendar Draw PostScript Prolog, Rev 1.0\r";
  for (size_t size : {size_t{128}, size_t{300}, size_t{0}}) {
    SCOPED_TRACE(size);
    TearDown();
    SetUp();
    std::string prolog(size, 'p');
    const std::string file = TextTempPath("prolog.vkp");
    std::ofstream(file, std::ios::binary) << prolog;
    EXPECT_EQ(drwBeginPostScriptFrom(dc_, file.c_str()), 1);
    drwEndPostScript(dc_);
    EXPECT_EQ(Text(), header + prolog + "%%EndProlog\rrestore\r%%End Quendar Draw Objects\r");
  }
  TearDown();
  SetUp();
  EXPECT_EQ(drwBeginPostScriptFrom(dc_, TextTempPath("missing.vkp").c_str()), 0);
  drwEndPostScript(dc_);
  EXPECT_EQ(Text(), "");
}

TEST_F(DrawingPostScript, CapturedDrawingRunsInGhostscript) {
  std::vector<uint8_t> bytes = vkrAssemble(
      "gsd1 14 op nodes u16 40 u16 3 u16 0 u8 2 u8 0 pt 0 0 pt 20000 0 "
      "u8 0 u8 0 i32 0 i32 0 u8 0 u8 0 i32 0xFF000000 i32 0x10000 u16 0 "
      "op rect u16 0 style 0 0 2 0 0 0 0 frame 10000 10000 9000 9000 "
      "op compound u16 0 u16 2 style 0 0 1 0 0 0 0x00FF00FF "
      "u16 1 u16 4 bpt 1 0 0 pt 20000 0 pt 20000 20000 bpt 1 0 20000 "
      "u16 1 u16 4 bpt 1 5000 5000 pt 15000 5000 pt 15000 15000 bpt 1 5000 15000 op end");
  LONG stream = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  RECT all{0, 0, 199, 199};
  ASSERT_EQ(drwDrawDrawing(dc_, &all, &all, stream, FALSE, 2), 0);
  bxClose(stream, nullptr);
  std::string text = Text();
  EXPECT_EQ(text.rfind("%%Begin Quendar Draw Objects\r", 0), 0u);
  EXPECT_NE(text.find("/safeeoclip"), std::string::npos);
  EXPECT_EQ(text.find("%%EndProlog\r") < text.find("gsave newpath\r"), true);
  EXPECT_NE(text.find("restore\r%%End Quendar Draw Objects\r"), std::string::npos);

  QND_REQUIRE_PROGRAMS("gs");
  const std::string page = TextTempPath("drawing-page.ps");
  std::ofstream(page, std::ios::binary) << "%!PS\n" << text << "\nshowpage\n";
  std::string output = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + page + "'");
  EXPECT_EQ(output, "");
}

}  // namespace
