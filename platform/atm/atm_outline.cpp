#include <platform/atm.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

#include <platform/core.h>
#include <platform/gdi.h>

#define ATM_EXPORT [[gnu::visibility("default")]]

namespace {

struct Library {
  std::mutex mutex;
  FT_Library ft = nullptr;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

// The selected font's file, opened from its bytes; empty when the context has
// no font file.
class SelectedFace {
 public:
  SelectedFace(FT_Library ft, HDC dc) {
    const DWORD size = GetFontData(dc, 0, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0) return;
    bytes_.resize(size);
    if (GetFontData(dc, 0, 0, bytes_.data(), size) != size) return;
    if (FT_New_Memory_Face(ft, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face) != 0) face = nullptr;
  }
  SelectedFace(const SelectedFace&) = delete;
  SelectedFace& operator=(const SelectedFace&) = delete;
  ~SelectedFace() {
    if (face) FT_Done_Face(face);
  }
  // Type 1 and CFF outlines are this library's; TrueType faces are not.
  bool IsOurs() const {
    if (!face || !FT_IS_SCALABLE(face)) return false;
    const std::string_view format = FT_Get_Font_Format(face);
    return format == "Type 1" || format == "CFF" || format == "CID Type 1";
  }

  FT_Face face = nullptr;

 private:
  std::vector<FT_Byte> bytes_;
};

std::int32_t Multiply(std::int32_t fixed, std::int64_t value) {
  return static_cast<std::int32_t>((std::int64_t{fixed} * value) >> 16);
}

struct Walk {
  const ATMFixedMatrix* matrix;
  ATMMoveToProc moveTo;
  ATMLineToProc lineTo;
  ATMCurveToProc curveTo;
  ATMClosePathProc closePath;
  void* user;
  bool open = false;
  bool stopped = false;
  FT_Vector last{};

  // A 26.6 outline point in 16.16, through the matrix.
  ATMFixedPoint Map(const FT_Vector& v) const {
    const std::int64_t x = std::int64_t{v.x} * 1024, y = std::int64_t{v.y} * 1024;
    return {Multiply(matrix->a, x) + Multiply(matrix->c, y) + matrix->tx,
            Multiply(matrix->b, x) + Multiply(matrix->d, y) + matrix->ty};
  }
  int Check(int result) {
    if (result == 0) stopped = true;
    return result == 0 ? 1 : 0;
  }
};

int MoveTo(const FT_Vector* to, void* user) {
  auto* w = static_cast<Walk*>(user);
  if (w->open && w->Check(w->closePath(w->user))) return 1;
  const ATMFixedPoint p = w->Map(*to);
  w->open = true;
  w->last = *to;
  return w->Check(w->moveTo(&p, w->user));
}

int LineTo(const FT_Vector* to, void* user) {
  auto* w = static_cast<Walk*>(user);
  const ATMFixedPoint p = w->Map(*to);
  w->last = *to;
  return w->Check(w->lineTo(&p, w->user));
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* w = static_cast<Walk*>(user);
  const ATMFixedPoint p1 = w->Map(*c1), p2 = w->Map(*c2), p3 = w->Map(*to);
  w->last = *to;
  return w->Check(w->curveTo(&p1, &p2, &p3, w->user));
}

// A quadratic piece (CFF faces have none, but FreeType may hand one) is raised to a cubic.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* w = static_cast<Walk*>(user);
  const FT_Vector c1{w->last.x + 2 * (control->x - w->last.x) / 3, w->last.y + 2 * (control->y - w->last.y) / 3};
  const FT_Vector c2{to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
  return CubicTo(&c1, &c2, to, user);
}

// The character's Unicode value from its ANSI code.
FT_ULong UnicodeOf(int character) {
  const char byte = static_cast<char>(character & 0xFF);
  WCHAR wide = 0;
  if (MultiByteToWideChar(1252, 0, &byte, 1, &wide, 1) != 1) return static_cast<FT_ULong>(character & 0xFF);
  return wide;
}

}  // namespace

extern "C" {

ATM_EXPORT int ATMProperlyLoaded() {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (!library.ft && FT_Init_FreeType(&library.ft) != 0) library.ft = nullptr;
  return library.ft ? 1 : 0;
}

ATM_EXPORT void ATMFinish() {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (library.ft) FT_Done_FreeType(library.ft);
  library.ft = nullptr;
}

ATM_EXPORT int ATMFontSelected(HDC dc) {
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (!library.ft) return 0;
  return SelectedFace(library.ft, dc).IsOurs() ? 1 : 0;
}

ATM_EXPORT int ATMGetOutlineA(HDC dc, int character, const ATMFixedMatrix* matrix, ATMMoveToProc moveTo,
                              ATMLineToProc lineTo, ATMCurveToProc curveTo, ATMClosePathProc closePath, void* user) {
  if (!matrix || !moveTo || !lineTo || !curveTo || !closePath) return kATMBadParameter;
  Library& library = TheLibrary();
  std::lock_guard lock(library.mutex);
  if (!library.ft) return kATMNotSelected;
  SelectedFace selected(library.ft, dc);
  if (!selected.IsOurs()) return kATMNotSelected;
  TEXTMETRICA tm{};
  if (!GetTextMetricsA(dc, &tm)) return kATMNotSelected;
  const LONG em = tm.tmHeight - tm.tmInternalLeading;
  if (em <= 0 || FT_Set_Pixel_Sizes(selected.face, 0, static_cast<FT_UInt>(em)) != 0) return kATMBadParameter;
  if (FT_Select_Charmap(selected.face, FT_ENCODING_UNICODE) != 0 && selected.face->num_charmaps > 0)
    FT_Set_Charmap(selected.face, selected.face->charmaps[0]);
  const FT_UInt glyph = FT_Get_Char_Index(selected.face, UnicodeOf(character));
  if (glyph == 0) return kATMNoChar;
  if (FT_Load_Glyph(selected.face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      selected.face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return kATMNoChar;
  Walk walk{matrix, moveTo, lineTo, curveTo, closePath, user};
  const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  FT_Outline_Decompose(&selected.face->glyph->outline, &funcs, &walk);
  if (walk.stopped) return kATMCancelled;
  if (walk.open) closePath(user);
  return kATMNoErr;
}

}  // extern "C"
