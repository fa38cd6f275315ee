// Contact sheets of transitions part-way (old picture black, new picture a
// light pattern so moved pixels show where they came from), compared by
// ImageMagick with reviewed golden images. Each row is one variant at
// progress 2500, 5000 and 7500. QND_UPDATE_GOLDEN=1 writes the golden
// images from the current drawing.
#include <qndtest/outside_tools.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/transitions_fixture.h"

namespace {

// With these sizes a sheet is 3 * 100 + 4 = 304 pixels wide and 68 pixels a row plus 4 high.
// Changing any of them moves every cell, so all golden images must then be rewritten.
constexpr int kCellWide = 96, kCellHigh = 64, kGap = 4;
// ExpectSheet counts on three entries here, in its column loop and in the sheet's width. They must
// be above 1, where the stepping starts.
constexpr LONG kProgresses[] = {2500, 5000, 7500};

using qndtest::CommandOutput;

// The new picture: a white field with a grid of grey lines and a red
// diagonal, so that moved and mirrored parts can be told apart. Drawn once
// and copied into every cell before each step.
void PaintNew(Canvas& c) {
  // The picture is built at the first call and kept in the static, so later cells cost one copy
  // instead of thousands of SetPixel calls.
  static const auto drawn = [] {
    auto picture = std::make_unique<Canvas>(kCellWide, kCellHigh, kWhite);
    for (int y = 0; y < kCellHigh; ++y)
      for (int x = 0; x < kCellWide; ++x) {
        if (x % 16 == 0 || y % 16 == 0) SetPixel(picture->dc(), x, y, RGB(128, 128, 128));
        // Set after the grey, so the diagonal wins where it meets the grid: (16, 16) is red. It
        // ends at (63, 63), the cell's last row.
        if (x == y) SetPixel(picture->dc(), x, y, RGB(220, 0, 0));
      }
    return picture;
  }();
  // The copy covers the whole cell, so nothing a step did to the canvas is left for the next one.
  BitBlt(c.dc(), 0, 0, kCellWide, kCellHigh, drawn->dc(), 0, 0, SRCCOPY);
}

bool WritePpm(const Canvas& c, int width, int height, const std::string& path) {
  // Binary mode matters, since a pixel byte equal to a line feed must not be translated on the way
  // out.
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  std::string rgb;
  // Each pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the low byte. The casts to
  // char drop whatever lies above the byte wanted.
  for (const uint32_t v : c.Rows(0, height))
    rgb += {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
  out.write(rgb.data(), static_cast<std::streamsize>(rgb.size()));
  // If the file could not be opened, the stream stays in its failed state through the writes above
  // and this returns false.
  return static_cast<bool>(out);
}

// One row of a sheet. The setup runs again for each of the three columns, on a new instance that
// already has its kind, buildIn and mask DC, and before kPrepare, so it may override those.
struct Variant {
  LONG kind;
  std::function<void(trnInstance&)> setup;
};

class TransitionGoldenTest : public TransitionTest {
 protected:
  // Plays every variant from the start for each column, lays the results out on one sheet and
  // compares that with the golden image. The name becomes part of two file names and of a quoted
  // shell command, so it must not contain a quote or a slash.
  void ExpectSheet(const std::string& name, const std::vector<Variant>& variants) {
    QND_REQUIRE_PROGRAMS("compare", "convert");
    const int width = 3 * (kCellWide + kGap) + kGap, height = static_cast<int>(variants.size()) * (kCellHigh + kGap) + kGap;
    Canvas sheet(width, height, RGB(0, 0, 160));
    for (size_t row = 0; row < variants.size(); ++row) {
      for (size_t column = 0; column < 3; ++column) {
        Canvas old(kCellWide, kCellHigh, kBlack), fresh(kCellWide, kCellHigh, kWhite);
        HDC maskDC = CreateCompatibleDC(0);
        // A one-bit mask of the cell's size, lent to the transition through scratchDC. It is new
        // for each cell, so no cell depends on the one before.
        HBITMAP maskBitmap = CreateBitmap(kCellWide, kCellHigh, 1, 1, nullptr);
        HGDIOBJ oldMask = SelectObject(maskDC, maskBitmap);
        PaintNew(fresh);
        trnInstance t;
        t.kind = variants[row].kind;
        t.buildIn = 1;
        t.scratchDC = maskDC;
        variants[row].setup(t);
        ASSERT_EQ(Op(trn::kPrepare, &t, old, fresh), 1) << name << " row " << row;
        // Continuing from 1 in the runner's untimed steps up to the frame's progress.
        // The new picture is drawn afresh before every step, as the item
        // caller does for Pixelate, which shrinks it.
        for (LONG p = 1; p < kProgresses[column]; p = trn::NextUntimedProgress(t.kind, p)) {
          PaintNew(fresh);
          Op(kContinuing, &t, old, fresh, 0, p);
        }
        // The loop stops short of the wanted progress, whatever the kind's step size, so one more
        // step lands exactly on it.
        PaintNew(fresh);
        Op(kContinuing, &t, old, fresh, 0, kProgresses[column]);
        Op(trn::kEnd, &t, old, fresh);
        // Copied after kEnd, so anything that operation draws is on the sheet too. Row 2, column 1
        // goes to x = 4 + 100 = 104 and y = 4 + 2 * 68 = 140.
        BitBlt(sheet.dc(), kGap + static_cast<int>(column) * (kCellWide + kGap),
               kGap + static_cast<int>(row) * (kCellHigh + kGap), kCellWide, kCellHigh, old.dc(), 0, 0, SRCCOPY);
        // The mask has to be out of the DC before it is deleted, because GDI does not delete a
        // bitmap that is still selected.
        SelectObject(maskDC, oldMask);
        DeleteObject(maskBitmap);
        DeleteDC(maskDC);
      }
    }
    const char* tmp = std::getenv("QND_TEST_TMP");
    const std::string scratch = tmp != nullptr ? tmp : std::filesystem::temp_directory_path().string();
    const std::string snapshot = scratch + "/" + name + ".ppm";
    const std::string golden = std::string(TRANSITION_GOLDEN_DIR) + "/" + name + ".png";
    ASSERT_TRUE(WritePpm(sheet, width, height, snapshot));
    // In this mode nothing is compared: the sheet just drawn becomes the golden image, and the
    // test passes if convert prints nothing.
    if (std::getenv("QND_UPDATE_GOLDEN") != nullptr) {
      EXPECT_EQ(CommandOutput("convert '" + snapshot + "' '" + golden + "'"), "");
      return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    // The AE metric is the number of differing pixels, so a single changed pixel fails the test.
    // The null: output discards the difference picture.
    EXPECT_EQ(CommandOutput("compare -metric AE '" + snapshot + "' '" + golden + "' null:"), "0")
        << name << ": set QND_UPDATE_GOLDEN=1 to rewrite the golden image after a deliberate change of look";
  }
};

}  // namespace

TEST_F(TransitionGoldenTest, BlockAndDissolve) {
  std::vector<Variant> v;
  v.push_back({trn::kBlock, [](trnInstance& t) {
                 t.block.cellWidth = t.block.cellHeight = 8;
                 t.block.columns = t.block.rows = 4;
               }});
  v.push_back({trn::kBlock, [](trnInstance& t) {
                 t.block.cellWidth = t.block.cellHeight = 1;
                 t.block.columns = t.block.rows = 50;
               }});
  // The pattern is captured by value because the setup runs in ExpectSheet, after the loop
  // variable is gone.
  for (LONG pattern : {0L, 2L, 3L, 5L, 13L, 16L})
    v.push_back({trn::kDissolve, [pattern](trnInstance& t) { t.dissolve.pattern = pattern; }});
  ExpectSheet("block_dissolve", v);
}

TEST_F(TransitionGoldenTest, WipeCoverUncoverAndBlinds) {
  std::vector<Variant> v;
  for (LONG direction : {0L, 1L, 3L, 6L, 8L})
    v.push_back({trn::kWipe, [direction](trnInstance& t) { t.wipe.direction = direction; }});
  // The first element names the pair type and the braced ones after it take that type. The init
  // captures below copy both values into the closure.
  for (auto [direction, style] : {std::pair{2L, 2L}, {4L, 2L}, {7L, 3L}, {0L, 0x00030008L}, {0L, 0x00040004L}})
    v.push_back({trn::kWipe, [d = direction, s = style](trnInstance& t) {
                   t.wipe.direction = d;
                   t.wipe.style = s;
                 }});
  ExpectSheet("wipe", v);
}

TEST_F(TransitionGoldenTest, Shapes) {
  std::vector<Variant> v;
  // Rows 0 to 14 show shapes 1 to 15, so the row in a failure message is one less than the shape.
  for (LONG shape = 1; shape <= 15; ++shape)
    v.push_back({trn::kShape, [shape](trnInstance& t) {
                   t.shape.shape = shape;
                   t.shape.across = 2;
                   t.shape.down = 1;
                   t.shape.initialCode = shape == 12 ? 2 : 9;
                   t.shape.softEdges = shape == 2 || shape == 4 ? 1 : 0;
                 }});
  // Shape 2 again, this time with moving set, one across and down, and softEdges left at its
  // default.
  v.push_back({trn::kShape, [](trnInstance& t) {
                 t.shape.shape = 2;
                 t.shape.across = t.shape.down = 1;
                 t.shape.moving = 1;
                 t.shape.initialCode = 0x0006;
               }});
  ExpectSheet("shapes", v);
}

TEST_F(TransitionGoldenTest, RollDownSnakeInAndSlider) {
  std::vector<Variant> v;
  v.push_back({trn::kRollDown, [](trnInstance&) {}});
  for (LONG mode = 0; mode < 5; ++mode)
    v.push_back({trn::kSlider, [mode](trnInstance& t) {
                   t.slider.mode = mode;
                   t.slider.code = mode == 3 ? 0x108 : 2;
                   // The slider's picture comes from this callback, not from the new canvas. The
                   // diagonal across the yellow shows where each rectangle lies and how large it
                   // is, even when part of it is clipped.
                   t.callback = [](HDC dc, void*, const RECT* r) {
                     HBRUSH brush = CreateSolidBrush(RGB(255, 200, 0));
                     FillRect(dc, r, brush);
                     DeleteObject(brush);
                     MoveToEx(dc, r->left, r->top, nullptr);
                     LineTo(dc, r->right - 1, r->bottom - 1);
                   };
                 }});
  ExpectSheet("roll_slider", v);
}
