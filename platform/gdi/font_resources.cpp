// Outline metrics and font file bytes of the selected font, and fonts this
// process adds for itself (fontconfig application fonts), by file name.
#include "gdi/font_cache.h"
#include "gdi/font_match.h"
#include "gdi/objects.h"
#include "gdi/text_run.h"

#include <platform/core.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/text.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

// First line of the resource files this layer writes; the next lines hold
// the hidden flag and the font file's full path.
constexpr std::string_view kResourceMagic = "QNDFONTRES";

// Owns a FreeType library together with one face opened from it. Construction does not report
// failure: the face is then null, and callers have to test it before use. Copying is disabled
// because two owners would release the same handles.
struct FreeTypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FreeTypeFace(const std::string& path, int index) {
    if (FT_Init_FreeType(&library) != 0) {
      library = nullptr;
      return;
    }
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) face = nullptr;
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    // The face goes first, because FT_Done_FreeType also destroys the faces still open in its
    // library.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// The face that glyph outlines were last read from on this thread, kept open
// while its file stays the same: text builders ask for one character after
// another of the same font.
FreeTypeFace& OutlineFace(const std::string& path, int index) {
  // Size and write time are part of the key so that a file replaced under the same path is opened
  // again.
  struct Key {
    std::string path;
    int index = -1;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool operator==(const Key&) const = default;
  };
  // Kept per thread, so no lock is needed around the face. The reference returned holds until this
  // thread asks for another file or index.
  thread_local std::unique_ptr<FreeTypeFace> face;
  thread_local Key kept;
  std::error_code error;
  // The error_code overloads do not throw. A file that cannot be read gives the same key again, so
  // a failed open is remembered until the file's size or time changes.
  Key key{path, index, std::filesystem::file_size(path, error), std::filesystem::last_write_time(path, error)};
  if (!face || !(key == kept)) {
    face.reset();
    face = std::make_unique<FreeTypeFace>(path, index);
    kept = std::move(key);
  }
  return *face;
}

// The whole font file from `offset` on: its length, and up to `size` of its
// bytes into `buffer` when there is one. The length comes from the folder,
// so asking it reads nothing.
DWORD FontFileData(const std::string& path, DWORD offset, LPVOID buffer, DWORD size) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path, error);
  // A length has to stay below GDI_ERROR (0xFFFFFFFF), or it could not be told from a failure. An
  // offset equal to the length is accepted and leaves 0 bytes.
  if (error || length >= GDI_ERROR || offset > length) return GDI_ERROR;
  const DWORD available = static_cast<DWORD>(length - offset);
  if (!buffer) return available;
  // A request past the end is shortened: for a 1000-byte file, offset 900 and size 400 give 100
  // bytes.
  const DWORD wanted = std::min(available, size);
  std::ifstream in(path, std::ios::binary);
  if (!in.seekg(offset) || !in.read(static_cast<char*>(buffer), wanted)) return GDI_ERROR;
  return wanted;
}

// The font file a name given to AddFontResource stands for.
std::optional<std::string> FontFileOf(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::string magic;
  std::getline(in, magic);
  // Without the marker line the name is taken to be the font file itself; whether it really is one
  // shows when the caller opens it.
  if (magic != kResourceMagic) return name;
  std::string hidden;
  std::string path;
  // The hidden flag is read only to step past it to the path on the third line.
  if (!std::getline(in, hidden) || !std::getline(in, path) || path.empty()) return std::nullopt;
  return path;
}

// The lock is held across the fontconfig calls as well as the map changes, so that the two stay in
// step.
struct AddedFonts {
  std::mutex mutex;
  std::map<std::string, std::string> files;  // name added under -> font file
};

AddedFonts& Added() {
  static AddedFonts added;
  return added;
}

// Lookups are dropped before realised fonts. The other way round, a font realised between the two
// calls could be built from an old lookup and then stay cached.
void FontsChanged() {
  ForgetFontLookups();
  ForgetRealizedFonts();
}


// Em size in logical units of a logical font height: negative heights are
// the em itself, positive ones the cell (ascender to descender).
double EmOf(const LOGFONTA& logfont, FT_Face face) {
  // The result is not rounded, as it feeds a scale factor.
  if (logfont.lfHeight < 0) return -logfont.lfHeight;
  if (logfont.lfHeight == 0) return 16;
  // FreeType's descender is normally negative, so this adds the two parts. With ascender 1900,
  // descender -500 and 2048 units per em, a height of 24 gives 24 * 2048 / 2400 = 20.48.
  double cell = face->ascender - face->descender;
  return cell > 0 ? logfont.lfHeight * double(face->units_per_EM) / cell : logfont.lfHeight;
}

// The instance supplies the font file, while the logical font supplies the height in logical
// units, which the instance does not expose.
struct OutlineFont {
  std::shared_ptr<FontInstance> font;
  LOGFONTA logfont{};
};

// An unknown device context sets the last error. A font without an outline file, such as the
// built-in face, just gives an empty result.
std::optional<OutlineFont> SelectedOutlineFont(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  OutlineFont out;
  out.font = DcFont(*dc);
  if (out.font->file_path().empty()) return std::nullopt;
  if (GetObjectA(GetCurrentObject(hdc, OBJ_FONT), sizeof out.logfont, &out.logfont) == 0) return std::nullopt;
  return out;
}

// Only the low byte of the character is used, decoded as ANSI text. Index 0, the missing-glyph
// entry, is returned when nothing decodes or the face lacks the character.
FT_UInt GlyphIndexOf(FT_Face face, UINT character) {
  const char byte = static_cast<char>(character & 0xFF);
  auto chars = DecodeAnsi(std::string_view(&byte, 1));
  return chars.empty() ? 0 : FT_Get_Char_Index(face, chars[0].code);
}

// GGO_NATIVE contours of a glyph loaded in font units.
class NativeWriter {
 public:
  using Point = std::pair<double, double>;
  NativeWriter(double scale, const MAT2& m) : scale_(scale), m_(m) {}
  std::vector<uint8_t> bytes;

  // Appends one contour, from first to last inclusive, as a header and its curve records. Points
  // gather in runs: for on A, control B, on C, on D, the header holds A, then come a spline of B
  // and C and a line to D, in 16 + 20 + 12 = 48 bytes. The closing edge back to A is not written,
  // as the format implies it.
  void Contour(const FT_Outline& outline, int first, int last) {
    const int n = last - first + 1;
    if (n < 2) return;
    // Indices wrap round the contour, since the walk may start at a point other than the first.
    auto tag = [&](int i) { return FT_CURVE_TAG(outline.tags[first + i % n]); };
    auto pt = [&](int i) {
      const FT_Vector& v = outline.points[first + i % n];
      return Point(v.x, v.y);
    };
    // Start on a point on the curve, or halfway between two control points.
    int start = 0;
    while (start < n && tag(start) != FT_CURVE_TAG_ON) ++start;
    Point origin;
    int steps;
    if (start == n) {
      // With no point on the curve, TrueType implies one midway between neighbouring controls. The
      // walk starts between the last and the first, and has all n points still to visit.
      origin = {(pt(0).first + pt(n - 1).first) / 2, (pt(0).second + pt(n - 1).second) / 2};
      start = 0;
      steps = n;
    } else {
      origin = pt(start);
      start += 1;
      // The starting point is already in the header, so one step fewer remains.
      steps = n - 1;
    }
    const size_t header = bytes.size();
    // Space is reserved now, but the byte count is filled in at the end, once the curves are
    // known.
    bytes.resize(header + sizeof(TTPOLYGONHEADER));
    Store(header + 8, origin);
    current_ = origin;
    std::vector<Point> lines, controls;
    for (int k = 0; k < steps; ++k) {
      const int i = start + k;
      if (tag(i) == FT_CURVE_TAG_ON) {
        if (controls.empty()) {
          lines.push_back(pt(i));
          current_ = pt(i);
        } else {
          // An on-curve point ends the pending spline. Controls in a row are stored without their
          // midpoints, which a spline record implies.
          controls.push_back(pt(i));
          Curve(TT_PRIM_QSPLINE, controls);
        }
      } else if (tag(i) == FT_CURVE_TAG_CONIC) {
        // Pending line points are written first, or the records would come out of drawing order.
        Curve(TT_PRIM_LINE, lines);
        controls.push_back(pt(i));
      } else {
        // A cubic segment becomes one quadratic: its control point is where
        // the two cubic controls' tangents balance.
        Curve(TT_PRIM_LINE, lines);
        const Point c1 = pt(i), c2 = pt(i + 1);
        // When the cubic is the last segment, its end is the starting point, which the walk does
        // not visit again.
        const Point end = k + 2 < steps ? pt(i + 2) : origin;
        // Exact when the cubic came from a quadratic: start 0, controls 2 and 4 and end 6 give (3
        // * 6 - 0 - 6) / 4 = 3, the original control.
        controls.push_back({(3 * (c1.first + c2.first) - current_.first - end.first) / 4,
                            (3 * (c1.second + c2.second) - current_.second - end.second) / 4});
        controls.push_back(end);
        Curve(TT_PRIM_QSPLINE, controls);
        // The segment used three points; the loop's own increment accounts for the third.
        k += 2;
      }
    }
    // At most one of the two lists still holds points here, so the order of these last writes
    // cannot mix up the outline.
    Curve(TT_PRIM_LINE, lines);
    if (!controls.empty()) {
      // The contour ended on a control point, so the last spline has to run back to the start.
      controls.push_back(origin);
      Curve(TT_PRIM_QSPLINE, controls);
    }
    const DWORD cb = static_cast<DWORD>(bytes.size() - header);
    const DWORD type = TT_POLYGON_TYPE;
    std::memcpy(bytes.data() + header, &cb, 4);
    std::memcpy(bytes.data() + header + 4, &type, 4);
  }

 private:
  // Writes one TTPOLYCURVE of the points (nothing for none) and empties them.
  void Curve(WORD type, std::vector<Point>& points) {
    // A record takes 4 bytes plus 8 per point, so three points need 28.
    if (points.empty()) return;
    const size_t at = bytes.size();
    bytes.resize(at + 4 + points.size() * sizeof(POINTFX));
    const WORD count = static_cast<WORD>(points.size());
    std::memcpy(bytes.data() + at, &type, 2);
    std::memcpy(bytes.data() + at + 2, &count, 2);
    for (size_t i = 0; i < points.size(); ++i) Store(at + 4 + i * sizeof(POINTFX), points[i]);
    // Kept in font units, before scale and matrix, because the cubic conversion works on unscaled
    // points.
    current_ = points.back();
    points.clear();
  }

  // The fraction is always added to the signed whole part: value -1 with fract 32768 is -0.5.
  static double Value(const FIXED& f) { return f.value + f.fract / 65536.0; }

  // Writes over space the caller has already reserved; it does not grow the buffer. The scale is
  // applied first, then the matrix.
  void Store(size_t at, Point p) {
    const double x = p.first * scale_, y = p.second * scale_;
    for (double v : {Value(m_.eM11) * x + Value(m_.eM21) * y, Value(m_.eM12) * x + Value(m_.eM22) * y}) {
      // A 16.16 number has the same layout as FIXED on a little-endian machine: 1.5 becomes
      // 0x18000, which reads back as value 1 and fract 0x8000.
      const int32_t raw = static_cast<int32_t>(std::lround(v * 65536));
      std::memcpy(bytes.data() + at, &raw, 4);
      at += 4;
    }
  }

  double scale_;
  MAT2 m_;
  Point current_{};
};

}  // namespace

extern "C" {

// A null buffer asks for the size needed. The result is 0 for a font without an outline file, and
// in that case the last error is not set.
UINT GetOutlineTextMetricsA(HDC hdc, UINT size, LPOUTLINETEXTMETRICA metrics) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto font = DcFont(*dc);
  if (font->file_path().empty()) return 0;
  if (!metrics) return sizeof(OUTLINETEXTMETRICA);
  if (size < sizeof(OUTLINETEXTMETRICA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  FreeTypeFace ft(font->file_path(), font->file_index());
  if (!ft.face) return 0;
  // Built in a local record, so a failure before the end leaves the caller's buffer untouched.
  OUTLINETEXTMETRICA otm{};
  otm.otmSize = sizeof(OUTLINETEXTMETRICA);
  GetTextMetricsA(hdc, &otm.otmTextMetrics);
  otm.otmEMSquare = ft.face->units_per_EM;
  otm.otmAscent = otm.otmTextMetrics.tmAscent;
  // The text metrics count the descent as a positive distance, while this field is negative below
  // the baseline.
  otm.otmDescent = -otm.otmTextMetrics.tmDescent;
  otm.otmrcFontBox = {static_cast<LONG>(ft.face->bbox.xMin), static_cast<LONG>(ft.face->bbox.yMax),
                      static_cast<LONG>(ft.face->bbox.xMax), static_cast<LONG>(ft.face->bbox.yMin)};
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft.face, FT_SFNT_OS2))) {
    // Restricted licence: no embedding (bit 0); preview and print: read-only (bit 1).
    otm.otmfsType = (os2->fsType & 0x000F) == 0x0002 ? 0x1u : (os2->fsType & 0x0004) ? 0x2u : 0u;
    otm.otmfsSelection = os2->fsSelection;
    std::memcpy(&otm.otmPanoseNumber, os2->panose, sizeof(otm.otmPanoseNumber));
  }
  *metrics = otm;
  return sizeof(OUTLINETEXTMETRICA);
}

// Handles GGO_METRICS and GGO_NATIVE; other formats fail, as does a null matrix. The metrics are
// filled in before any buffer check, so a call that just asks for the size receives them too.
DWORD GetGlyphOutlineA(HDC hdc, UINT character, UINT format, LPGLYPHMETRICS metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
  auto selected = SelectedOutlineFont(hdc);
  if (!selected || (format != GGO_NATIVE && format != GGO_METRICS) || !matrix) return GDI_ERROR;
  FreeTypeFace& ft = OutlineFace(selected->font->file_path(), selected->font->file_index());
  if (!ft.face || !FT_IS_SCALABLE(ft.face)) return GDI_ERROR;
  // A character the face lacks gets its missing-glyph outline.
  FT_UInt index = GlyphIndexOf(ft.face, character);
  // Loaded unscaled, so the points are whole font units and rounding happens once, after scaling.
  if (FT_Load_Glyph(ft.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
      ft.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return GDI_ERROR;
  // Logical units per font unit: an em of 20.48 over 2048 units gives 0.01, so an advance of 1200
  // becomes 12.
  const double scale = EmOf(selected->logfont, ft.face) / ft.face->units_per_EM;
  const FT_Outline& outline = ft.face->glyph->outline;
  if (metrics) {
    FT_BBox box;
    FT_Outline_Get_CBox(&outline, &box);
    GLYPHMETRICS gm{};
    gm.gmBlackBoxX = static_cast<UINT>(std::lround((box.xMax - box.xMin) * scale));
    gm.gmBlackBoxY = static_cast<UINT>(std::lround((box.yMax - box.yMin) * scale));
    // Outline coordinates grow upwards, so the top of the black box is the largest y.
    gm.gmptGlyphOrigin = {static_cast<LONG>(std::lround(box.xMin * scale)), static_cast<LONG>(std::lround(box.yMax * scale))};
    gm.gmCellIncX = static_cast<short>(std::lround(ft.face->glyph->metrics.horiAdvance * scale));
    *metrics = gm;
  }
  if (format == GGO_METRICS) return 0;
  NativeWriter writer(scale, *matrix);
  int first = 0;
  for (int c = 0; c < outline.n_contours; ++c) {
    writer.Contour(outline, first, outline.contours[c]);
    // FreeType stores the index of a contour's last point, so the next contour starts one after
    // it.
    first = outline.contours[c] + 1;
  }
  const DWORD needed = static_cast<DWORD>(writer.bytes.size());
  if (!buffer || size == 0) return needed;
  // A buffer that is too small gets nothing, not a cut-off outline.
  if (size < needed) return GDI_ERROR;
  std::memcpy(buffer, writer.bytes.data(), needed);
  return needed;
}

// Tries every ordered pair of the codes 32 to 255 and gives the amounts in logical units. A null
// array asks for the number of pairs.
DWORD GetKerningPairsA(HDC hdc, DWORD count, LPKERNINGPAIR pairs) {
  auto selected = SelectedOutlineFont(hdc);
  if (!selected) return 0;
  FreeTypeFace ft(selected->font->file_path(), selected->font->file_index());
  if (!ft.face || !FT_HAS_KERNING(ft.face)) return 0;
  const double scale = EmOf(selected->logfont, ft.face) / ft.face->units_per_EM;
  std::vector<KERNINGPAIR> found;
  std::vector<FT_UInt> glyphs(256);
  // Looked up once here, because the loops below visit up to 224 * 224 = 50176 pairs.
  for (UINT c = 32; c < 256; ++c) glyphs[c] = GlyphIndexOf(ft.face, c);
  for (UINT a = 32; a < 256; ++a) {
    // Codes the face lacks would share the missing glyph's index, so they are left out on both
    // sides.
    if (glyphs[a] == 0) continue;
    for (UINT b = 32; b < 256; ++b) {
      FT_Vector kern;
      // The kerning is read in font units, and pairs with no adjustment are dropped. The test
      // comes before rounding, so a very small adjustment can be listed as 0.
      if (glyphs[b] == 0 || FT_Get_Kerning(ft.face, glyphs[a], glyphs[b], FT_KERNING_UNSCALED, &kern) != 0 || kern.x == 0)
        continue;
      found.push_back({static_cast<WORD>(a), static_cast<WORD>(b), static_cast<int>(std::lround(kern.x * scale))});
    }
  }
  if (!pairs) return static_cast<DWORD>(found.size());
  const DWORD copied = std::min<DWORD>(count, static_cast<DWORD>(found.size()));
  std::copy_n(found.begin(), copied, pairs);
  return copied;
}

DWORD GetFontData(HDC hdc, DWORD table, DWORD offset, LPVOID buffer, DWORD size) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return GDI_ERROR;
  }
  auto font = DcFont(*dc);
  if (font->file_path().empty()) return GDI_ERROR;
  // Table 0 means the whole file, which is read directly and not through FreeType.
  if (table == 0) return FontFileData(font->file_path(), offset, buffer, size);
  // The tag arrives with its first letter in the low byte.
  const FT_ULong tag = ((table & 0xFF) << 24) | ((table & 0xFF00) << 8) | ((table >> 8) & 0xFF00) | (table >> 24);
  FreeTypeFace ft(font->file_path(), font->file_index());
  FT_ULong length = 0;
  // A length of 0 makes FreeType report the table's size without copying anything.
  if (!ft.face || FT_Load_Sfnt_Table(ft.face, tag, 0, nullptr, &length) != 0) return GDI_ERROR;
  std::vector<char> bytes(length);
  // Skipped for an empty table, as a length of 0 would just ask for the size again.
  if (length && FT_Load_Sfnt_Table(ft.face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0)
    return GDI_ERROR;
  // An offset equal to the size passes and gives 0 bytes; beyond it, the subtraction below would
  // wrap.
  if (offset > bytes.size()) return GDI_ERROR;
  const DWORD available = static_cast<DWORD>(bytes.size() - offset);
  if (!buffer) return available;
  const DWORD copied = std::min(available, size);
  std::memcpy(buffer, bytes.data() + offset, copied);
  return copied;
}

// The name may be a font file or a resource file that points to one. Opening it with FreeType
// first turns away files that are not fonts and gives the face count to return: 4 for a collection
// of four.
int AddFontResourceA(LPCSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto file = FontFileOf(fileName);
  if (!file) return 0;
  FreeTypeFace ft(*file, 0);
  if (!ft.face) return 0;
  const int faces = static_cast<int>(ft.face->num_faces);
  {
    AddedFonts& added = Added();
    std::lock_guard lock(added.mutex);
    // The name is recorded only after fontconfig accepts the file, so the map does not list a font
    // that failed to load.
    if (!AddAppFontFile(*file)) return 0;
    added.files[fileName] = *file;
  }
  // The caches are dropped once the fonts have changed and the lock above is released; until then
  // lookups may still give earlier answers.
  FontsChanged();
  return faces;
}

// The name has to be spelled as it was when added, since it is the map's key. Removing a resource
// file's name therefore does not require that file to exist still.
BOOL RemoveFontResourceA(LPCSTR fileName) {
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  {
    AddedFonts& added = Added();
    std::lock_guard lock(added.mutex);
    if (added.files.erase(fileName) == 0) return FALSE;
    std::vector<std::string> keep;
    // A font file added under two names stays loaded until both are removed, because the other
    // entry still lists it here.
    for (const auto& [name, file] : added.files) keep.push_back(file);
    ResetAppFonts(keep);
  }
  FontsChanged();
  return TRUE;
}

BOOL CreateScalableFontResourceA(DWORD hidden, LPCSTR fontResource, LPCSTR fontFile, LPCSTR currentPath) {
  if (!fontResource || !*fontResource || !fontFile || !*fontFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::filesystem::path font(fontFile);
  // A relative font name is joined to the given folder: "a.ttf" with "/fonts" becomes
  // "/fonts/a.ttf". Without a folder it is resolved against the working directory below.
  if (font.is_relative() && currentPath && *currentPath) font = std::filesystem::path(currentPath) / font;
  std::error_code error;
  font = std::filesystem::absolute(font, error);
  if (error) return FALSE;
  FreeTypeFace ft(font.string(), 0);
  // An existing file is not overwritten. A font that cannot be opened reports the same error code.
  if (!ft.face || std::filesystem::exists(fontResource, error)) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  std::ofstream out(fontResource, std::ios::binary);
  // FontFileOf reads these three lines back in this order, so the two have to change together. The
  // path is stored in full so that it does not depend on the working directory later.
  out << kResourceMagic << '\n' << (hidden ? 1 : 0) << '\n' << font.string() << '\n';
  return out.good() ? TRUE : FALSE;
}

}  // extern "C"
