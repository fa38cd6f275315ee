/*
 * Tells a file's kind from its name's extension and from bytes already read, without touching a
 * stream or keeping state. The three byte tests return on their first match, so the order of the
 * lines is part of the rules. They go from fixed signatures through looser patterns to plain text,
 * and kind 0 passes the question on to the caller's next step.
 */
#include "signatures.h"

#include <platform/core.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace qndul::filekinds {

namespace {

// The length check makes short input a plain mismatch. A literal with zero bytes inside must come
// with its length, or the view would end at the first zero.
bool startsWith(std::span<const BYTE> b, std::string_view s, size_t at = 0) {
  return b.size() >= at + s.size() && std::memcmp(b.data() + at, s.data(), s.size()) == 0;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  if (!out.empty()) CharLowerBuffA(out.data(), static_cast<DWORD>(out.size()));
  return out;
}

bool containsNoCase(std::span<const BYTE> b, size_t limit, std::string_view needle) {
  std::string hay = lowered(std::string_view(reinterpret_cast<const char*>(b.data()), std::min(limit, b.size())));
  return hay.find(lowered(needle)) != std::string::npos;
}

// The caller must make sure that four bytes exist at `at`.
DWORD big32(std::span<const BYTE> b, size_t at) {
  return (DWORD(b[at]) << 24) | (DWORD(b[at + 1]) << 16) | (DWORD(b[at + 2]) << 8) | b[at + 3];
}

// Returns 0 for no match, 1 for the version bytes alone, 2 when the extension or the word "PICT"
// in the first 512 bytes supports them. The last byte looked at is 525, hence the size test.
int pictStrength(std::span<const BYTE> b, DWORD extensionKind) {
  if (b.size() <= 525) return 0;
  bool v2 = b[522] == 0x00 && b[523] == 0x11 && b[524] == 0x02 && b[525] == 0xFF;
  bool v1 = b[522] == 0x11 && b[523] == 0x01;
  if (!v1 && !v2) return 0;
  return extensionKind == 40 || containsNoCase(b, 512, "PICT") ? 2 : 1;
}

// Both positive results need the .cgm extension; the name "CGM" in the first 300 bytes raises 1 to
// 2.
int cgmStrength(std::span<const BYTE> b, DWORD extensionKind) {
  if (b.size() <= 3 || b[0] != 0) return 0;
  bool named = containsNoCase(b, 300, "CGM");
  if (named) return extensionKind == 39 ? 2 : 0;
  return extensionKind == 39 ? 1 : 0;
}

bool mpegScan(std::span<const BYTE> b, DWORD extensionKind) {
  if (b.size() < 4096) return false;
  static constexpr std::array<BYTE, 11> kCodes = {0x00, 0x01, 0xAF, 0xB2, 0xB3, 0xB5, 0xB7, 0xB8, 0xBA, 0xBB, 0xBE};
  // The .mpg extension lowers the number of start codes wanted from 4 to 3. Stepping by two counts
  // only codes at even offsets.
  int needed = extensionKind == 21 ? 3 : 4, found = 0;
  for (size_t at = 0; at + 3 < b.size(); at += 2)
    if (b[at] == 0 && b[at + 1] == 0 && b[at + 2] == 1 &&
        std::find(kCodes.begin(), kCodes.end(), b[at + 3]) != kCodes.end() && ++found >= needed)
      return true;
  return false;
}

}  // namespace

DWORD ExtensionKind(std::string_view fileName) {
  size_t slash = fileName.find_last_of("\\/");
  std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  // Matching is by prefix, so "xls" and "xlsx" both fall under "xl" and "wk1" under "wk".
  std::string ext = lowered(name.substr(dot + 1).substr(0, 6));
  struct Entry {
    const char* text;
    DWORD kind;
  };
  static constexpr std::array<Entry, 21> kTable = {{{"gif", 2},  {"jpg", 7},  {"jpeg", 7}, {"png", 8},  {"pcd", 5},
                                                    {"tga", 6},  {"pcx", 3},  {"tif", 4},  {"tiff", 4}, {"bmp", 1},
                                                    {"dib", 1},  {"cgm", 39}, {"pct", 40}, {"wmf", 41}, {"wk", 36},
                                                    {"xl", 36},  {"ram", 25}, {"rpm", 25}, {"mpg", 21}, {"mpeg", 21},
                                                    {"qst", 29}}};
  for (const Entry& e : kTable)
    if (ext.starts_with(e.text)) return e.kind;
  return 0;
}

Detected FromSignatures(std::span<const BYTE> b, DWORD extensionKind, std::string_view fileName) {
  if (b.size() < 4) return {};
  if (startsWith(b, "\x0B\xAD\xDE\xED") || startsWith(b, "\xED\xDE\xAD\x0B")) return {45, 0};
  DWORD first = big32(b, 0);
  // The form name stands at byte 8, behind "RIFF" and a four-byte size.
  auto riff = [&](std::string_view form) { return startsWith(b, "RIFF") && startsWith(b, form, 8); };
  if (first == 0xD7CDC69A || first == 0x01000900 || (first == 0x01000000 && startsWith(b, " EMF", 40)))
    return {41, 0x201};
  if (first == 0x00001800 && startsWith(b, std::string_view("Brixmoore Datasheet\0", 20), 4)) return {36, 0x80000};
  if (first == 0x49492A00) return {4, 0x20041};
  if (startsWith(b, "GSD1")) return {52, 0x400600};
  if (startsWith(b, "GIF8") && b.size() >= 6 && (b[4] == '7' || b[4] == '9') && b[5] == 'a') return {2, 0x20041};
  if (riff("DIB ")) return {1, 0x40041};
  if (riff("AVI ")) return {18, 0x405C2};
  if (riff("RMID")) return {23, 0x88};
  if (riff("WAVE")) return {24, 0x40088};
  if (startsWith(b, ".RMF")) return {25, 0x1C8};
  if (startsWith(b, "\x89PNG\r\n\x1A\n")) return {8, 0x20041};
  if (startsWith(b, "ACTR")) return {14, 0x4C4};
  if (startsWith(b, "IVDV")) return {20, 0x5C2};
  if (startsWith(b, "BXKT")) return {13, 0x4C4};
  if (startsWith(b, "MThd")) return {23, 0x88};
  if (startsWith(b, ".snd")) return {26, 0x88};
  // One magic serves two kinds; a name containing "000.qsz" makes it 44, other names 30.
  if (first == 0x91B605AD) return {lowered(fileName).find("000.qsz") != std::string::npos ? 44u : 30u, 0x10};
  if (startsWith(b, std::string_view("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10))) return {7, 0x20041};
  if (startsWith(b, ".ra\xFD")) return {25, 0x88};
  if (startsWith(b, "BM")) return {1, 0x41};
  if (startsWith(b, "moov", 4)) return {19, 0x5C2};
  // A file-type box naming QuickTime as its major brand.
  if (startsWith(b, "ftyp", 4) && startsWith(b, "qt  ", 8)) return {19, 0x5C2};
  if (startsWith(b, "mdat", 4)) {
    // The media data may come before the movie atom. Its length leads to the next atom, whose type
    // sits four bytes in: length 0x100 means "moov" at 0x104. The 64-bit sum cannot wrap.
    uint64_t next = big32(b, 0);
    if (next + 8 <= b.size() && startsWith(b, "moov", static_cast<size_t>(next) + 4)) return {19, 0x5C2};
  }
  // 2056 is the marker's offset 2048 plus 8. The .pcd extension replaces the marker but not the
  // size.
  if (b.size() >= 2056 && (extensionKind == 5 || startsWith(b, "PCD_IPI", 2048))) return {5, 0x24041};
  return {};
}

Detected FromWeakTests(std::span<const BYTE> b, DWORD extensionKind) {
  int pict = pictStrength(b, extensionKind), cgm = cgmStrength(b, extensionKind);
  // On equal strength CGM wins; PICT needs 2 against 1.
  if (cgm && cgm >= pict) return {39, 0x80201};
  if (pict) return {40, 0x80201};
  if (b.size() > 18 && b[0] == 0 && b[1] == 1 && b[18] == 4) return {46, 0x80000};
  if (mpegScan(b, extensionKind)) return {21, 0x84002};
  return {};
}

Detected FromText(std::span<const BYTE> b, DWORD extensionKind) {
  size_t n = std::min<size_t>(b.size(), 4095);
  // Only the part before the first zero byte is judged, so a leading zero leaves nothing and means
  // no text.
  n = std::find(b.begin(), b.begin() + static_cast<long>(n), 0) - b.begin();
  std::span<const BYTE> text = b.first(n);
  // Control characters other than tab and line ends rule text out; bytes from 128 up pass.
  for (BYTE c : text)
    if (c < 32 && c != '\t' && c != '\n' && c != '\r') return {};
  if (text.empty()) return {};
  // A playlist needs an address in it. ".ra" is tried first and also matches ".ram".
  if (extensionKind == 25 && containsNoCase(text, n, "://")) {
    if (containsNoCase(text, n, ".ra")) return {25, 0x88};
    if (containsNoCase(text, n, ".rm")) return {25, 0x1C8};
  }
  std::string head = lowered(std::string_view(reinterpret_cast<const char*>(text.data()), n));
  if (head.starts_with("<html>") || head.starts_with("<?xml")) return {56, 0};
  if (head.starts_with("[reference]") && head.find(".asf") != std::string::npos) return {22, 0x1C2};
  return {49, 0};
}

}  // namespace qndul::filekinds
