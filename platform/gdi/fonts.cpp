// Logical fonts and what the DC's font reports: creation, metrics, face
// name, character widths and the enumeration of the families the suite
// knows.
#include "gdi/font_match.h"
#include "gdi/objects.h"
#include "gdi/text_run.h"

#include <platform/core.h>
#include <platform/gdi/text.h>

#include <strings.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

// The character a code of the width calls stands for: a byte, or a lead
// and trail byte pair of a double-byte code page.
char32_t DecodeCode(UINT code) {
  // A double-byte code goes lead byte first, as in text: 0x82A0 becomes the bytes 0x82, 0xA0 with
  // length 2, while 0x41 stays a single byte.
  char bytes[2];
  int length = 0;
  if (code > 0xFF) bytes[length++] = static_cast<char>(code >> 8);
  bytes[length++] = static_cast<char>(code & 0xFF);
  const auto chars = DecodeAnsi(std::string_view(bytes, static_cast<size_t>(length)));
  // Bytes that decode to nothing give character 0; when they decode to several, only the first
  // counts.
  return chars.empty() ? 0 : chars.front().code;
}

// The same, single bytes from a table made once for each ANSI code page a
// thread meets: the width calls ask for whole ranges of them, and decoding
// each on its own converts it through the code page again.
char32_t CharOfCode(UINT code) {
  // The table holds single bytes only, so pairs are decoded on each call; this test also keeps the
  // index below within 256.
  if (code > 0xFF) return DecodeCode(code);
  thread_local UINT page = 0;
  thread_local bool made = false;
  thread_local std::array<char32_t, 256> chars{};
  // The flag covers the first call on a thread, the page comparison a code page that has changed
  // since; either refills all 256 entries. Being thread_local, the table needs no lock.
  if (!made || page != GetACP()) {
    page = GetACP();
    for (UINT c = 0; c < chars.size(); ++c) chars[c] = DecodeCode(c);
    made = true;
  }
  return chars[code];
}

// The width calls accept a range of at most a double-byte page.
bool ValidRange(UINT first, UINT last, const void* buffer) { return buffer && first <= last && last <= 0xFFFF; }

// Clears the whole field, then copies at most size - 1 bytes, so a long name is cut and the result
// stays terminated. A size of 0 would wrap around, so dest must have room for at least one byte.
void CopyName(BYTE* dest, size_t size, const char* name) {
  std::memset(dest, 0, size);
  std::memcpy(dest, name, std::min(size - 1, std::strlen(name)));
}

// A family as the enumeration reports it.
struct EnumeratedFamily {
  std::string name;
  BYTE pitch_and_family;
  DWORD font_type;
  BYTE charset;
};

}  // namespace

extern "C" {

HFONT CreateFontIndirectA(const LOGFONTA* logfont) {
  if (!logfont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto font = std::make_unique<Font>();
  font->logfont = *logfont;
  // The caller's array may be filled to the last byte; ending it here lets later readers treat the
  // name as a C string.
  font->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
  return AddObject(std::move(font));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA logfont{};
  logfont.lfHeight = height;
  logfont.lfWidth = width;
  logfont.lfEscapement = escapement;
  logfont.lfOrientation = orientation;
  logfont.lfWeight = weight;
  // Any non-zero flag becomes 1. A plain cast to BYTE would lose a value such as 0x100.
  logfont.lfItalic = static_cast<BYTE>(italic ? 1 : 0);
  logfont.lfUnderline = static_cast<BYTE>(underline ? 1 : 0);
  logfont.lfStrikeOut = static_cast<BYTE>(strikeOut ? 1 : 0);
  logfont.lfCharSet = static_cast<BYTE>(charSet);
  logfont.lfOutPrecision = static_cast<BYTE>(outPrecision);
  logfont.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  logfont.lfQuality = static_cast<BYTE>(quality);
  logfont.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure starts zeroed and the last byte is left alone, so a longer name is cut but still
  // terminated; a null name stays empty.
  if (faceName) std::strncpy(logfont.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logfont);
}

BOOL GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !metrics) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Works on a copy: the realised font's own metrics stay in device pixels, and only the caller's
  // result is converted to logical units, heights by the vertical scale and widths by the
  // horizontal.
  TEXTMETRICA tm = DcFont(*dc)->metrics();
  for (LONG* v : {&tm.tmHeight, &tm.tmAscent, &tm.tmDescent, &tm.tmInternalLeading, &tm.tmExternalLeading})
    *v = LogicalY(*dc, *v);
  for (LONG* v : {&tm.tmAveCharWidth, &tm.tmMaxCharWidth, &tm.tmOverhang}) *v = LogicalX(*dc, *v);
  *metrics = tm;
  return TRUE;
}

int GetTextFaceA(HDC hdc, int count, LPSTR faceName) {
  DeviceContext* dc = DcOf(hdc);
  // A null buffer asks for the size needed, so count matters only when there is a buffer.
  if (!dc || (faceName && count <= 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string& name = DcFont(*dc)->face_name();
  if (!faceName) return static_cast<int>(name.size()) + 1;
  // count is at least 1 here, so the subtraction can't wrap. "Arial" with a count of 4 is stored
  // as "Ari" and returns 4, the terminator included.
  const size_t copied = std::min(name.size(), static_cast<size_t>(count) - 1);
  std::memcpy(faceName, name.data(), copied);
  faceName[copied] = '\0';
  return static_cast<int>(copied) + 1;
}

// The buffer must hold last - first + 1 entries. ValidRange caps last at 0xFFFF, so the loop's
// counter can step past it and end instead of wrapping.
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !ValidRange(first, last, widths)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto font = DcFont(*dc);
  for (UINT code = first; code <= last; ++code) *widths++ = LogicalX(*dc, font->advance(CharOfCode(code)));
  return TRUE;
}

BOOL GetCharWidthA(HDC hdc, UINT first, UINT last, LPINT widths) { return GetCharWidth32A(hdc, first, last, widths); }

BOOL GetCharABCWidthsA(HDC hdc, UINT first, UINT last, LPABC widths) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !ValidRange(first, last, widths)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto font = DcFont(*dc);
  for (UINT code = first; code <= last; ++code) {
    // The three widths are worked out in device pixels so that they add up to the advance: x 1,
    // width 7 and advance 10 give A 1, B 7, C 2.
    const Glyph& glyph = font->glyph(CharOfCode(code));
    // A blank glyph is all advance.
    const int a = glyph.width > 0 ? glyph.x : 0;
    const int b = glyph.width;
    // A and C may be negative where a glyph overhangs its cell. LogicalX is given the magnitude
    // and the sign is put back, so -2 is scaled just as 2 is.
    widths->abcA = a < 0 ? -LogicalX(*dc, -a) : LogicalX(*dc, a);
    widths->abcB = static_cast<UINT>(LogicalX(*dc, b));
    const int c = glyph.advance - a - b;
    widths->abcC = c < 0 ? -LogicalX(*dc, -c) : LogicalX(*dc, c);
    ++widths;
  }
  return TRUE;
}

int EnumFontFamiliesExA(HDC hdc, LOGFONTA* logfont, FONTENUMPROCA proc, LPARAM lParam, DWORD) {
  if (!DcOf(hdc) || !logfont || !proc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The name may lack a terminator, so its length is bounded by the array.
  const std::string_view wanted(logfont->lfFaceName, strnlen(logfont->lfFaceName, LF_FACESIZE));
  const BYTE charset = logfont->lfCharSet;
  // DEFAULT_CHARSET lists both groups below, ANSI_CHARSET only the text families and
  // SYMBOL_CHARSET only the symbol ones. Any other set matches nothing, which counts as a finished
  // enumeration rather than an error.
  if (charset != DEFAULT_CHARSET && charset != ANSI_CHARSET && charset != SYMBOL_CHARSET) return 1;
  std::vector<EnumeratedFamily> families;
  if (charset != SYMBOL_CHARSET)
    for (const ListedFamily& family : ListedFamilies())
      families.push_back({family.name, family.pitch_and_family, family.font_type, ANSI_CHARSET});
  if (charset != ANSI_CHARSET)
    for (const std::string& name : SymbolFamilies())
      families.push_back({name, VARIABLE_PITCH | FF_DECORATIVE, TRUETYPE_FONTTYPE, SYMBOL_CHARSET});
  int result = 1;
  for (const EnumeratedFamily& family : families) {
    // An empty name takes every family. Otherwise the lengths must agree first, since strncasecmp
    // over the wanted length alone would let "Arial" match "Arial Black".
    if (!wanted.empty() && (family.name.size() != wanted.size() ||
                            strncasecmp(family.name.c_str(), wanted.data(), wanted.size()) != 0))
      continue;
    LOGFONTA request{};
    // Each family is measured at one fixed size, a 16-pixel cell, and the callback gets the
    // metrics that come out of it.
    request.lfHeight = 16;
    request.lfWeight = FW_NORMAL;
    request.lfPitchAndFamily = family.pitch_and_family;
    std::strncpy(request.lfFaceName, family.name.c_str(), LF_FACESIZE - 1);
    // Copied by value, because the pointer RealizeFont returns is a temporary that is gone after
    // this statement.
    const TEXTMETRICA tm = RealizeFont(request).get()->metrics();

    ENUMLOGFONTEXA elf{};
    elf.elfLogFont = request;
    elf.elfLogFont.lfHeight = tm.tmHeight;
    elf.elfLogFont.lfWidth = tm.tmAveCharWidth;
    elf.elfLogFont.lfCharSet = family.charset;
    elf.elfLogFont.lfOutPrecision = family.font_type == TRUETYPE_FONTTYPE ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    elf.elfLogFont.lfClipPrecision = CLIP_STROKE_PRECIS;
    elf.elfLogFont.lfQuality = DRAFT_QUALITY;
    CopyName(elf.elfFullName, sizeof elf.elfFullName, family.name.c_str());
    CopyName(elf.elfStyle, sizeof elf.elfStyle, "Regular");
    CopyName(elf.elfScript, sizeof elf.elfScript, family.charset == SYMBOL_CHARSET ? "Symbol" : "Western");

    NEWTEXTMETRICEXA ntm{};
    // The two metric structures have the same layout up to and including tmCharSet, a single byte,
    // hence the + 1. The copy must stop there, as the ntm fields come next in the target.
    std::memcpy(&ntm.ntmTm, &tm, offsetof(TEXTMETRICA, tmCharSet) + 1);
    ntm.ntmTm.tmCharSet = family.charset;
    ntm.ntmTm.ntmFlags = 0x40;  // regular style
    // The em is the cell without its internal leading: a height of 16 with a leading of 2 gives
    // 14.
    ntm.ntmTm.ntmSizeEM = static_cast<UINT>(tm.tmHeight - tm.tmInternalLeading);
    ntm.ntmTm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
    ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
    ntm.ntmFontSig.fsCsb[0] = family.charset == SYMBOL_CHARSET ? 0x80000000U : 1U;  // the symbol set, or Latin 1

    // Both wide structures begin with the plain ones the callback type names, so a callback can
    // cast back to read the rest. Its return value becomes the function's result, and 0 ends the
    // enumeration at once.
    result = proc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&ntm), family.font_type, lParam);
    if (result == 0) break;
  }
  return result;
}

// A null family leaves the name empty and so lists everything; DEFAULT_CHARSET keeps the symbol
// families in.
int EnumFontFamiliesA(HDC hdc, LPCSTR family, FONTENUMPROCA proc, LPARAM lParam) {
  LOGFONTA logfont{};
  logfont.lfCharSet = DEFAULT_CHARSET;
  if (family) std::strncpy(logfont.lfFaceName, family, LF_FACESIZE - 1);
  return EnumFontFamiliesExA(hdc, &logfont, proc, lParam, 0);
}

}  // extern "C"
