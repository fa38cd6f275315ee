// Outline faces through FreeType: one FT_Face per file and size shared by
// every realised font that uses it, metrics taken from the face's OS/2 and
// hhea tables the way the suite's platform reports them.
#include "gdi/font_sources.h"

#include <platform/gdi/paths.h>
#include <platform/gdi/text.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace platform::gdi {

namespace {

// The FreeType library instance, kept alive by every face opened in it so
// that faces cached elsewhere may outlive the library's registry.
struct Library {
  // A failed start leaves a null handle, which Open checks before each use and the destructor
  // skips.
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (handle) FT_Done_FreeType(handle);
  }
  FT_Library handle = nullptr;
};

// One face at one size; FreeType faces are not thread-safe, so every use
// holds the face's lock.
class SizedFace {
 public:
  // Takes over the face, which must already be set to ppem pixels and must have been opened in
  // this library.
  SizedFace(std::shared_ptr<Library> library, FT_Face face, int ppem)
      : library_(std::move(library)), face_(face), ppem_(ppem) {}
  SizedFace(const SizedFace&) = delete;
  SizedFace& operator=(const SizedFace&) = delete;
  // The face is closed in the destructor's body, before the library_ member lets go of its
  // reference. FT_Done_FreeType would otherwise destroy the face first, and this call would free
  // it twice.
  ~SizedFace() { FT_Done_Face(face_); }
  FT_Face face() const { return face_; }
  int ppem() const { return ppem_; }
  // To be held around any use of face(): loading a glyph overwrites the face's single glyph slot,
  // and size and transform are shared too.
  std::mutex& mutex() { return mutex_; }

 private:
  std::shared_ptr<Library> library_;
  FT_Face face_;
  int ppem_;
  std::mutex mutex_;
};

// The one registry of open faces. mutex_ guards both maps and is taken in Open alone; NaturalPpem
// relies on its caller holding it.
class FreeTypeLibrary {
 public:
  static FreeTypeLibrary& Get() {
    static FreeTypeLibrary library;
    return library;
  }

  // The face of a file opened at a pixel size, shared while anyone holds it.
  std::shared_ptr<SizedFace> Open(const FontFile& file, LONG height) {
    std::lock_guard lock(mutex_);
    if (!library_->handle) return nullptr;
    auto natural = NaturalPpem(file, height);
    if (!natural) return nullptr;
    // Keyed by the resulting pixel size and not the requested height, so a cell height and a
    // character height that come to the same em share one face.
    const auto key = std::make_tuple(file.path, file.index, *natural);
    // The map holds weak references, so an entry may have expired; the face is then opened again
    // and the entry overwritten below.
    if (auto it = faces_.find(key); it != faces_.end())
      if (auto face = it->second.lock()) return face;
    FT_Face face = nullptr;
    if (FT_New_Face(library_->handle, file.path.c_str(), file.index, &face) != 0) return nullptr;
    // A width of 0 means the same as the height. On failure the face has no owner yet and must be
    // closed by hand.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(*natural)) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    auto sized = std::make_shared<SizedFace>(library_, face, *natural);
    faces_[key] = sized;
    return sized;
  }

 private:
  FreeTypeLibrary() : library_(std::make_shared<Library>()) {}

  // Pixels per em for a logical height; a positive height needs the face's
  // cell in font units, read once per file.
  std::optional<int> NaturalPpem(const FontFile& file, LONG height) {
    const auto key = std::make_pair(file.path, file.index);
    auto it = cells_.find(key);
    // A file that fails to open leaves no entry, so the next request tries it again.
    if (it == cells_.end()) {
      FT_Face face = nullptr;
      if (FT_New_Face(library_->handle, file.path.c_str(), file.index, &face) != 0) return std::nullopt;
      int ascent = face->ascender;
      int descent = -face->descender;
      // The Windows ascent and descent win over the face's own when there is an OS/2 table;
      // FreeType marks a missing one with version 0xFFFF. The constructor of FreeTypeFont makes
      // the same choice, and the two must agree for a requested cell height to match the reported
      // tmHeight.
      if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        ascent = os2->usWinAscent;
        descent = os2->usWinDescent;
      }
      it = cells_.emplace(key, std::make_pair(static_cast<int>(face->units_per_EM), ascent + descent)).first;
      FT_Done_Face(face);
    }
    return PixelsPerEm(height, it->second.first, it->second.second);
  }

  // Shared with every SizedFace, so the FreeType instance ends with its last user.
  std::shared_ptr<Library> library_;
  std::mutex mutex_;
  std::map<std::tuple<std::string, int, int>, std::weak_ptr<SizedFace>> faces_;
  // Units per em and cell height in font units, by file path and face index.
  std::map<std::pair<std::string, int>, std::pair<int, int>> cells_;
};

// 26.6 fixed point to whole pixels, to nearest with halves upwards: 95 (about 1.48) gives 1, 96
// (1.5) gives 2 and -32 (-0.5) gives 0.
LONG Round26(FT_Pos value) { return static_cast<LONG>((value + 32) >> 6); }

// "Mono" is tested first, so a name with both words counts as FF_MODERN. The search is
// case-sensitive.
BYTE FamilyOf(const std::string& family) {
  if (family.find("Mono") != std::string::npos) return FF_MODERN;
  if (family.find("Serif") != std::string::npos) return FF_ROMAN;
  return FF_SWISS;
}

// One logical font over a shared face. The face carries only file and size; smoothing, emboldening
// and slant are kept here and applied to each glyph after loading, so fonts of different style can
// use the same SizedFace.
class FreeTypeFont : public FontInstance {
 public:
  FreeTypeFont(const LOGFONTA& logfont, const FaceChoice& choice, const FontFile& file,
               std::shared_ptr<SizedFace> face)
      : face_(std::move(face)) {
    face_name_ = choice.reported;
    file_path_ = file.path;
    file_index_ = file.index;
    mono_ = logfont.lfQuality == NONANTIALIASED_QUALITY;
    // Bold and slant are imitated only when the file found lacks them; a weight of 700 on a bold
    // file is left as it is, to avoid thickening it twice.
    embolden_ = logfont.lfWeight >= FW_SEMIBOLD && !file.bold;
    slant_ = logfont.lfItalic && !file.italic;

    // Held to the end of the constructor, including the LoadAdvance call, which therefore must not
    // lock: the mutex is not recursive.
    std::lock_guard lock(face_->mutex());
    FT_Face ft = face_->face();
    const FT_Fixed scale = ft->size->metrics.y_scale;
    int ascent = ft->ascender;
    int descent = -ft->descender;
    // FreeType's height is the distance between baselines, so what exceeds ascent plus descent is
    // the gap.
    int line_gap = ft->height - (ft->ascender - ft->descender);
    int average = 0;
    int strike_position = ft->units_per_EM / 4;
    int strike_size = ft->underline_thickness;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) {
      // Keeps the baseline distance while the cell changes to the Windows one: ascender 1900,
      // descender -500 and a gap of 50 make 2450, and a Windows cell of 2300 leaves 150. This must
      // come before ascent and descent are replaced only in meaning, as it reads the face's own
      // values.
      line_gap = (ft->ascender - ft->descender + line_gap) - (os2->usWinAscent + os2->usWinDescent);
      ascent = os2->usWinAscent;
      descent = os2->usWinDescent;
      average = os2->xAvgCharWidth;
      strike_position = os2->yStrikeoutPosition;
      strike_size = os2->yStrikeoutSize;
    }
    TEXTMETRICA& tm = metrics_;
    tm.tmAscent = Round26(FT_MulFix(ascent, scale));
    tm.tmDescent = Round26(FT_MulFix(descent, scale));
    // Summed from the rounded parts, so height is exactly ascent plus descent.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the em, held at 0 for faces whose cell is smaller than the em.
    tm.tmInternalLeading = tm.tmHeight > face_->ppem() ? tm.tmHeight - face_->ppem() : 0;
    tm.tmExternalLeading = line_gap > 0 ? Round26(FT_MulFix(line_gap, scale)) : 0;
    tm.tmAveCharWidth = average > 0 ? Round26(FT_MulFix(average, ft->size->metrics.x_scale)) : 0;
    tm.tmMaxCharWidth = Round26(FT_MulFix(ft->max_advance_width, ft->size->metrics.x_scale));
    tm.tmWeight = logfont.lfWeight >= FW_SEMIBOLD || file.bold ? FW_BOLD : FW_NORMAL;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = logfont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logfont.lfUnderline;
    tm.tmStruckOut = logfont.lfStrikeOut;
    // TMPF_FIXED_PITCH means the reverse of its name in Windows: the bit is set for variable-pitch
    // fonts, hence the swapped choice.
    tm.tmPitchAndFamily = static_cast<BYTE>(FamilyOf(choice.family) | TMPF_TRUETYPE | TMPF_VECTOR |
                                            (FT_IS_FIXED_WIDTH(ft) ? 0 : TMPF_FIXED_PITCH));
    tm.tmCharSet = logfont.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : logfont.lfCharSet;

    underline_thickness_ = std::max<LONG>(1, Round26(FT_MulFix(ft->underline_thickness, scale)));
    // Offsets count downwards from the baseline, while FreeType's position is the middle of the
    // stroke with y up. It is negated and half the thickness taken off; the minimum of 1 keeps the
    // line below the baseline at small sizes.
    underline_top_ = std::max<LONG>(1, Round26(FT_MulFix(-ft->underline_position, scale)) - underline_thickness_ / 2);
    strikeout_thickness_ = std::max<LONG>(1, Round26(FT_MulFix(strike_size, scale)));
    // Negative, as the stroke lies above the baseline: a position of 530 in a 2048-unit em at 16
    // pixels is 4.14, giving -4.
    strikeout_top_ = -Round26(FT_MulFix(strike_position, scale));
    // Without a usable average in the OS/2 table, the advance of "x" stands in.
    if (tm.tmAveCharWidth == 0) tm.tmAveCharWidth = LoadAdvance(U'x');
  }

 protected:
  Glyph Render(char32_t c, int angle) override {
    std::lock_guard lock(face_->mutex());
    FT_Face ft = face_->face();
    FT_Matrix matrix;
    if (angle != 0) {
      // The angle is in tenths of a degree, and the matrix is 16.16 fixed point with y up. 900
      // gives xx 0, xy -65536 and yx 65536, a quarter turn counter-clockwise.
      const double radians = angle * M_PI / 1800.0;
      matrix.xx = static_cast<FT_Fixed>(std::lround(std::cos(radians) * 65536.0));
      matrix.xy = static_cast<FT_Fixed>(std::lround(-std::sin(radians) * 65536.0));
      matrix.yx = -matrix.xy;
      matrix.yy = matrix.xx;
    }
    FT_Set_Transform(ft, angle != 0 ? &matrix : nullptr, nullptr);
    Glyph glyph;
    if (FT_Load_Char(ft, c, LoadFlags()) == 0) {
      FT_GlyphSlot slot = ft->glyph;
      if (embolden_) FT_GlyphSlot_Embolden(slot);
      if (slant_) FT_GlyphSlot_Oblique(slot);
      // The transform turns the advance vector as well, so its x is the advance only for upright
      // text.
      if (angle == 0) glyph.advance = static_cast<int>(Round26(slot->advance.x));
      if (FT_Render_Glyph(slot, mono_ ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) Copy(slot, glyph);
    }
    // The face is shared, and a rotation left on it would reach LoadAdvance and other fonts'
    // glyphs.
    FT_Set_Transform(ft, nullptr, nullptr);
    return glyph;
  }

  bool Outline(char32_t c, const OutlineSink& sink) override {
    std::lock_guard lock(face_->mutex());
    FT_Face ft = face_->face();
    FT_Set_Transform(ft, nullptr, nullptr);
    // Embedded bitmaps are refused because they have no contours to walk.
    if (FT_Load_Char(ft, c, LoadFlags() | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    if (embolden_) FT_GlyphSlot_Embolden(slot);
    if (slant_) FT_GlyphSlot_Oblique(slot);
    struct Walk {
      const OutlineSink* sink;
      FT_Vector last{};
      bool open = false;
      // From 26.6 units with y up to pixels with y down, relative to the glyph's origin.
      void Emit(int type, const FT_Vector& p) { (*sink)(type, p.x / 64.0, -p.y / 64.0); }
      // FreeType doesn't announce the end of a contour, so a figure is closed when the next one
      // starts and once more after the walk. The flag prevents a close before the first contour or
      // for an empty outline.
      void Close() {
        if (open) (*sink)(PT_CLOSEFIGURE, 0, 0);
        open = false;
      }
    } walk{&sink};
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user) {
      auto* w = static_cast<Walk*>(user);
      w->Close();
      w->Emit(PT_MOVETO, *to);
      w->last = *to;
      w->open = true;
      return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
      auto* w = static_cast<Walk*>(user);
      w->Emit(PT_LINETO, *to);
      w->last = *to;
      return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
      auto* w = static_cast<Walk*>(user);
      // A quadratic as the cubic with the same curve.
      const FT_Vector c1{w->last.x + 2 * (control->x - w->last.x) / 3, w->last.y + 2 * (control->y - w->last.y) / 3};
      const FT_Vector c2{to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
      w->Emit(PT_BEZIERTO, c1);
      w->Emit(PT_BEZIERTO, c2);
      w->Emit(PT_BEZIERTO, *to);
      w->last = *to;
      return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
      auto* w = static_cast<Walk*>(user);
      w->Emit(PT_BEZIERTO, *c1);
      w->Emit(PT_BEZIERTO, *c2);
      w->Emit(PT_BEZIERTO, *to);
      w->last = *to;
      return 0;
    };
    const bool ok = FT_Outline_Decompose(&slot->outline, &funcs, &walk) == 0;
    walk.Close();
    return ok;
  }

 private:
  FT_Int32 LoadFlags() const { return FT_LOAD_DEFAULT | (mono_ ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL); }

  // The caller must hold the face's lock. A character that can't be loaded counts as width 0.
  int LoadAdvance(char32_t c) {
    FT_Face ft = face_->face();
    if (FT_Load_Char(ft, c, LoadFlags()) != 0) return 0;
    return static_cast<int>(Round26(ft->glyph->advance.x));
  }

  static void Copy(FT_GlyphSlot slot, Glyph& glyph) {
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.x = slot->bitmap_left;
    // bitmap_top is the height of the top row above the baseline; negated, it fits coordinates
    // that grow downwards, so 12 becomes -12.
    glyph.y = -slot->bitmap_top;
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
    for (int row = 0; row < glyph.height; ++row) {
      // Rows are pitch bytes apart, which may include padding, whereas coverage is packed at one
      // byte a pixel.
      const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      uint8_t* dst = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
      for (int col = 0; col < glyph.width; ++col) {
        if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
          dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
        else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
          dst[col] = src[col];
      }
    }
  }

  std::shared_ptr<SizedFace> face_;
  bool mono_ = false;
  bool embolden_ = false;
  bool slant_ = false;
};

}  // namespace

std::shared_ptr<FontInstance> MakeFreeTypeFont(const LOGFONTA& logfont, const FaceChoice& choice) {
  const bool bold = logfont.lfWeight >= FW_SEMIBOLD;
  const bool italic = logfont.lfItalic != 0;
  // Uses the same weight threshold as the font's constructor, which then imitates whatever style
  // the file found does not have.
  auto file = LocateFont(choice.family, bold, italic);
  if (!file) return nullptr;
  auto face = FreeTypeLibrary::Get().Open(*file, logfont.lfHeight);
  if (!face) return nullptr;
  return std::make_shared<FreeTypeFont>(logfont, choice, *file, std::move(face));
}

}  // namespace platform::gdi
