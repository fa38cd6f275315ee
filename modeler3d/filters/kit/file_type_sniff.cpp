#include "file_type_sniff.h"

#include <cstring>
#include <string_view>

namespace {

bool Starts(std::span<const uint8_t> bytes, std::string_view magic) {
  return bytes.size() >= magic.size() && std::memcmp(bytes.data(), magic.data(), magic.size()) == 0;
}

uint16_t Word(std::span<const uint8_t> bytes, size_t at, bool bigEndian = false) {
  if (bytes.size() < at + 2) return 0;
  return bigEndian ? static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1])
                   : static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// PostScript and encapsulated PostScript, also with the binary preview
// header of DOS EPS files, and Illustrator artwork, which is PostScript.
bool IsPostScript(std::span<const uint8_t> head) {
  return Starts(head, "%!") || Starts(head, "\xC5\xD0\xD3\xC6") ||
         Starts(head, "%%Creator: Adobe Illustrator");
}

// Binary CGM starts with BEGIN METAFILE: class 0, element 1.
bool IsCgm(std::span<const uint8_t> head) {
  const uint16_t first = Word(head, 0, true);
  return head.size() >= 2 && (first & 0xFFE0) == 0x0020;
}

// Placeable metafiles carry their key; plain ones a header of 9 words,
// version 1 or 3, in memory (1) or on disk (2).
bool IsWmf(std::span<const uint8_t> head) {
  if (Starts(head, "\xD7\xCD\xC6\x9A")) return true;
  const uint16_t kind = Word(head, 0), words = Word(head, 2), version = Word(head, 4);
  return head.size() >= 18 && (kind == 1 || kind == 2) && words == 9 && (version == 0x0300 || version == 0x0100);
}

// A PCX header: manufacturer 10, a known version, run-length coding, and
// 1, 2, 4 or 8 bits per pixel.
bool IsPcx(std::span<const uint8_t> head) {
  if (head.size() < 4 || head[0] != 0x0A || head[2] != 1) return false;
  const uint8_t version = head[1], bits = head[3];
  return (version == 0 || version == 2 || version == 3 || version == 4 || version == 5) &&
         (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

// Targa files have no magic: a version 2 footer, else a header whose
// fields hold values a Targa picture can have.
bool IsTga(std::span<const uint8_t> head, std::span<const uint8_t> tail) {
  if (tail.size() >= 18 && std::memcmp(tail.data() + tail.size() - 18, "TRUEVISION-XFILE.\0", 18) == 0) return true;
  if (head.size() < 18) return false;
  const uint8_t mapType = head[1], imageType = head[2], depth = head[16];
  const bool typeKnown = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 || imageType == 10 ||
                         imageType == 11;
  const bool mapped = imageType == 1 || imageType == 9;
  const bool depthKnown = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
  return typeKnown && (mapType == 0 || mapType == 1) && (mapType == 1) == mapped && depthKnown &&
         Word(head, 12) > 0 && Word(head, 14) > 0 && (head[17] & 0xC0) == 0;
}

}  // namespace

uint32_t SniffFileType(std::span<const uint8_t> head, std::span<const uint8_t> tail) {
  if (Starts(head, "\x89PNG\r\n\x1A\n")) return file_type::kPng;
  if (Starts(head, "GIF8")) return file_type::kGif;
  if (Starts(head, "\xFF\xD8\xFF")) return file_type::kJpeg;
  if (Starts(head, std::string_view("II*\0", 4)) || Starts(head, std::string_view("MM\0*", 4))) return file_type::kTiff;
  if (Starts(head, "BM") && head.size() >= 14) return file_type::kBmp;
  if (IsPostScript(head)) return file_type::kPostScript;
  if (IsWmf(head)) return file_type::kWmf;
  if (IsPcx(head)) return file_type::kPcx;
  if (IsCgm(head)) return file_type::kCgm;
  if (IsTga(head, tail)) return file_type::kTga;
  return file_type::kNone;
}
