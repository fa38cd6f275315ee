// The built-in bitmap face as a realised font: designs scaled by a whole
// factor picked from the requested height, with bold and italic made from
// the upright design.
#include "gdi/fixed_face.h"
#include "gdi/font_sources.h"

#include <platform/gdi/text.h>

namespace platform::gdi {

namespace {

// The constructor settles scale, weight and slant once and derives all metrics from them; Render
// then only reads these, so metrics and glyphs stay in step.
class FixedFont : public FontInstance {
 public:
  explicit FixedFont(const LOGFONTA& logfont) {
    // The sign is dropped, so a character height and a cell height of the same size pick the same
    // scale.
    const LONG height = logfont.lfHeight < 0 ? -logfont.lfHeight : logfont.lfHeight;
    // Rounds to the nearest multiple of 16: 23 gives 31 / 16 = 1, 24 gives 32 / 16 = 2. Heights
    // under 8 give 0 and are raised to 1 below.
    scale_ = height == 0 ? 1 : static_cast<int>((height + fixed_face::kCellHeight / 2) / fixed_face::kCellHeight);
    if (scale_ < 1) scale_ = 1;
    if (scale_ > 64) scale_ = 64;
    bold_ = logfont.lfWeight >= FW_SEMIBOLD;
    italic_ = logfont.lfItalic != 0;
    face_name_ = fixed_face::kFaceName;

    TEXTMETRICA& tm = metrics_;
    tm.tmHeight = fixed_face::kCellHeight * scale_;
    tm.tmAscent = fixed_face::kAscent * scale_;
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmAveCharWidth = fixed_face::kCellWidth * scale_;
    tm.tmMaxCharWidth = tm.tmAveCharWidth;
    tm.tmWeight = bold_ ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x7F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = italic_;
    tm.tmUnderlined = logfont.lfUnderline;
    tm.tmStruckOut = logfont.lfStrikeOut;
    // TMPF_FIXED_PITCH is left out on purpose of its meaning: when set, that bit says the pitch is
    // variable.
    tm.tmPitchAndFamily = FF_MODERN;  // fixed pitch, raster
    tm.tmCharSet = ANSI_CHARSET;
    underline_top_ = scale_;
    underline_thickness_ = scale_;
    // Offsets count down from the baseline, so negative is above it. The letter body spans -7 to 0
    // dots, which puts -4 on its middle row.
    strikeout_top_ = -4 * scale_;
    strikeout_thickness_ = scale_;
  }

 protected:
  Glyph Render(char32_t c, int) override {
    // The design with room for the bold column and the italic slant.
    const auto design = fixed_face::Design(c);
    constexpr int kSlant = 2;
    // Bold and italic together take 5 + 1 + 2 = 8 columns. Starting one column in, they reach one
    // dot past the cell, as the advance stays at 8.
    const int dots_wide = fixed_face::kDesignWidth + (bold_ ? 1 : 0) + (italic_ ? kSlant : 0);
    Glyph glyph;
    glyph.advance = fixed_face::kCellWidth * scale_;
    // A space still moves the pen but has no size and no coverage.
    if (c == U' ') return glyph;
    glyph.width = dots_wide * scale_;
    glyph.height = fixed_face::kDesignHeight * scale_;
    glyph.x = fixed_face::kDesignLeft * scale_;
    glyph.y = (fixed_face::kDesignTop - fixed_face::kAscent) * scale_;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    for (int row = 0; row < fixed_face::kDesignHeight; ++row) {
      // Rows above the baseline lean right, those below it left.
      const int shift = italic_ ? (kSlant * (8 - row)) / 8 : 0;
      for (int col = 0; col < fixed_face::kDesignWidth; ++col) {
        if (!(design[row] & (0x10 >> col))) continue;
        // Bold repeats each dot one column to the right. The largest column is 4 + 1 + 2 = 7,
        // within the 8 reserved above, so Dot can write without a bounds check.
        for (int extra = 0; extra <= (bold_ ? 1 : 0); ++extra) Dot(glyph, col + extra + shift, row);
      }
    }
    return glyph;
  }

  // Rounds to a quarter turn in tenths of a degree: 440 gives 0, 450 gives 900, and 3200 gives
  // 3650 / 900 = 4, which wraps to 0.
  int RenderableAngle(int angle) const override { return ((angle + 450) / 900 % 4) * 900; }

 private:
  void Dot(Glyph& glyph, int col, int row) const {
    for (int y = row * scale_; y < (row + 1) * scale_; ++y)
      for (int x = col * scale_; x < (col + 1) * scale_; ++x)
        glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = 255;
  }

  int scale_ = 1;
  bool bold_ = false;
  bool italic_ = false;
};

}  // namespace

std::shared_ptr<FontInstance> MakeFixedFont(const LOGFONTA& logfont) { return std::make_shared<FixedFont>(logfont); }

}  // namespace platform::gdi
