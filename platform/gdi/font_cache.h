// Logical fonts made real at one device size: the metrics the measuring
// calls report and the glyphs the drawing calls paint, each rendered once.
// FreeType faces are opened once per file and size and shared.
#pragma once

#include <platform/gdi/records.h>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::gdi {

// A glyph's coverage (0 none to 255 full), placed relative to the pen on the
// baseline in device pixels (y grows downwards).
struct Glyph {
  int width = 0;
  int height = 0;
  int x = 0;  // bitmap's left column minus the pen's x
  int y = 0;  // bitmap's top row minus the pen's y
  int advance = 0;
  std::vector<uint8_t> coverage;
};

class FontInstance {
 public:
  virtual ~FontInstance() = default;
  const TEXTMETRICA& metrics() const { return metrics_; }
  // The face name GetTextFace reports.
  const std::string& face_name() const { return face_name_; }
  // The outline font file behind the font; empty for the built-in face.
  const std::string& file_path() const { return file_path_; }
  int file_index() const { return file_index_; }
  // Bars under and through the text: top row relative to the baseline
  // (positive below it) and thickness, in pixels.
  int underline_top() const { return underline_top_; }
  int underline_thickness() const { return underline_thickness_; }
  int strikeout_top() const { return strikeout_top_; }
  int strikeout_thickness() const { return strikeout_thickness_; }

  // The glyph of a character turned counter-clockwise by an angle in tenths
  // of a degree (0 to 3599). The reference stays valid while the font lives.
  const Glyph& glyph(char32_t c, int angle = 0);
  int advance(char32_t c) { return glyph(c).advance; }

  // Receives a glyph outline upright, in device pixels from the pen with y
  // downwards: PT_MOVETO, PT_LINETO and (three at a time) PT_BEZIERTO
  // points, and PT_CLOSEFIGURE at the end of each contour.
  using OutlineSink = std::function<void(int type, double u, double v)>;
  // False for a face without outlines.
  virtual bool Outline(char32_t, const OutlineSink&) { return false; }

 protected:
  // Renders a glyph upright, or turned by an angle that is not a multiple
  // of 90 degrees (quarter turns are made from the upright glyph).
  virtual Glyph Render(char32_t c, int angle) = 0;
  // Angle a face can render: the bitmap face keeps to quarter turns.
  virtual int RenderableAngle(int angle) const { return angle; }

  TEXTMETRICA metrics_{};
  std::string face_name_;
  std::string file_path_;
  int file_index_ = 0;
  int underline_top_ = 1;
  int underline_thickness_ = 1;
  int strikeout_top_ = 0;
  int strikeout_thickness_ = 1;

 private:
  const Glyph& GlyphLocked(char32_t c, int angle);
  std::mutex mutex_;
  std::map<std::pair<char32_t, int>, Glyph> glyphs_;
  // The upright glyphs of the first 256 characters, found without the lock
  // once rendered: they point into glyphs_, whose entries never move.
  std::array<std::atomic<const Glyph*>, 256> upright_{};
};

// The font for a logical font whose height is already in device pixels.
// Never null: when no font file can be found the built-in face is used.
std::shared_ptr<FontInstance> RealizeFont(const LOGFONTA& logfont);
// Drops the realised fonts, as the fonts a face name stands for changed.
void ForgetRealizedFonts();

// A glyph turned a quarter turn counter-clockwise.
Glyph RotateQuarter(const Glyph& glyph);

}  // namespace platform::gdi
