/*
 * Turns a logical font into a shared font instance and hands out its glyphs, keeping what has been
 * rendered. RealizeFont looks up the record's bytes under one process-wide lock; on a miss it maps
 * the face name, tries FreeType and falls back to the fixed face. Glyph requests then use the
 * instance's own lock, which upright characters below 256 bypass once their pointer is published.
 */
#include "gdi/font_cache.h"

#include "gdi/font_sources.h"

#include <cstring>
#include <deque>
#include <string_view>

namespace platform::gdi {

namespace {

// Realised fonts are kept for the most recent logical fonts; a font in use
// by a caller stays alive through its shared pointer.
constexpr size_t kKeptFonts = 64;

std::string KeyOf(const LOGFONTA& logfont) {
  LOGFONTA key = logfont;
  // Bytes after the face name's terminator do not make another font.
  const size_t length = strnlen(key.lfFaceName, LF_FACESIZE - 1);
  // The length is at most 31, so at least one byte is cleared and the key's name is terminated.
  std::memset(key.lfFaceName + length, 0, LF_FACESIZE - length);
  return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

}  // namespace

// A positive height is a cell height, scaled to the em with rounding: height 24 with 1000 units
// per em and a 1200-unit cell gives (24000 + 600) / 1200 = 20. Clamping comes before negating or
// multiplying, which keeps extreme heights from overflowing.
int PixelsPerEm(LONG height, int units_per_em, int cell_units) {
  constexpr LONG kLargest = 2048;
  LONG ppem;
  if (height < 0) {
    ppem = height < -kLargest ? kLargest : -height;
  } else {
    const LONG cell = height == 0 ? 16 : (height > kLargest ? kLargest : height);
    ppem = cell_units > 0 ? (cell * units_per_em + cell_units / 2) / cell_units : cell;
  }
  return static_cast<int>(ppem < 1 ? 1 : (ppem > kLargest ? kLargest : ppem));
}

Glyph RotateQuarter(const Glyph& glyph) {
  Glyph turned;
  turned.width = glyph.height;
  turned.height = glyph.width;
  turned.x = glyph.y;
  // The right edge becomes the top: a glyph with x 1 and width 5 spans 1 to 6 and turns to span -6
  // to -1.
  turned.y = -glyph.x - glyph.width;
  turned.advance = glyph.advance;
  turned.coverage.resize(glyph.coverage.size());
  for (int row = 0; row < glyph.height; ++row)
    for (int col = 0; col < glyph.width; ++col)
      turned.coverage[static_cast<size_t>(glyph.width - 1 - col) * turned.width + row] =
          glyph.coverage[static_cast<size_t>(row) * glyph.width + col];
  return turned;
}

const Glyph& FontInstance::glyph(char32_t c, int angle) {
  const bool upright = angle == 0 && c < upright_.size();
  if (upright)
    if (const Glyph* known = upright_[c].load(std::memory_order_acquire)) return *known;
  std::lock_guard lock(mutex_);
  angle %= 3600;
  if (angle < 0) angle += 3600;
  const Glyph& found = GlyphLocked(c, RenderableAngle(angle));
  // Pairs with the acquire load above, so a reader without the lock sees a finished glyph.
  if (upright) upright_[c].store(&found, std::memory_order_release);
  return found;
}

const Glyph& FontInstance::GlyphLocked(char32_t c, int angle) {
  const auto key = std::make_pair(c, angle);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Quarter turns recurse down to the upright glyph: 2700 is made from 1800, that from 900, that
  // from 0, and each step is cached.
  Glyph made = angle % 900 == 0 && angle != 0 ? RotateQuarter(GlyphLocked(c, angle - 900)) : Render(c, angle);
  return glyphs_.emplace(key, std::move(made)).first->second;
}

namespace {

struct RealizedFonts {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<FontInstance>> fonts;
  std::deque<std::string> order;
};

RealizedFonts& Realized() {
  static RealizedFonts realized;
  return realized;
}

}  // namespace

void ForgetRealizedFonts() {
  RealizedFonts& r = Realized();
  std::lock_guard lock(r.mutex);
  r.fonts.clear();
  r.order.clear();
}

std::shared_ptr<FontInstance> RealizeFont(const LOGFONTA& logfont) {
  RealizedFonts& r = Realized();
  auto& fonts = r.fonts;
  auto& order = r.order;
  const std::string key = KeyOf(logfont);
  std::lock_guard lock(r.mutex);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;

  const std::string_view face(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
  const FaceChoice choice = MapFace(face, logfont.lfPitchAndFamily);
  std::shared_ptr<FontInstance> font;
  if (!choice.builtin) font = MakeFreeTypeFont(logfont, choice);
  if (!font) font = MakeFixedFont(logfont);

  // The two containers hold the same keys. The one realised earliest goes first; a hit does not
  // move its key back.
  if (order.size() >= kKeptFonts) {
    fonts.erase(order.front());
    order.pop_front();
  }
  order.push_back(key);
  fonts.emplace(key, font);
  return font;
}

}  // namespace platform::gdi
