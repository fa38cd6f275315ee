// Presentation-file bytes to the indented text of the assembler.
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "families.h"
#include "qsd_text.h"

namespace qsd {
namespace {

using Span = std::span<const uint8_t>;

// Decodes big-endian records into text by recursive descent. A record's first two tag characters
// choose the payload form, and a length-prefixed payload is tried as one of several known layouts,
// then as nested records at a deeper indent, then shown as hex. The readers return the number of
// bytes they took, with 0 for "not whole", so callers advance by that result and have one signal
// for falling back. Position travels in the subspans passed down, so a nested reader sees just its
// parent's bytes and the class keeps no state between calls.
uint64_t Big(Span s, size_t at, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | s[at + i];
  return v;
}

// Builds the value from the last byte down, so 2C 01 00 00 gives 300. Block headers, TM payloads
// and unpacked points use this order; the other numbers go through Big.
uint64_t Little(Span s, size_t at, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | s[at + i];
  return v;
}

// Moves the value's own sign bit up to bit 63, then shifts back as a signed number so the sign
// fills the top. For two bytes 0xFFFE the shift is 48 and the result is -2. bytes must be 1 to 8,
// since a shift by 64 is undefined.
std::string Signed(uint64_t value, int bytes) {
  const int shift = 64 - 8 * bytes;
  return std::to_string(static_cast<int64_t>(value << shift) >> shift);
}

std::string Hex(Span s) {
  std::string out = "<";
  // Room for the longest piece, a space and two digits, plus the terminating zero.
  char digits[4];
  for (size_t i = 0; i < s.size(); ++i) {
    std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", s[i]);
    out += digits;
  }
  return out + ">";
}

// Finds the shortest text that reads back as the same double: 0.1 stops at one digit, and 100
// becomes 1e+02. Seventeen digits are enough for every finite double. A NaN equals nothing, so its
// loop runs out and the last text stands.
std::string Real(double value) {
  char text[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    // strtod, unlike stod, reads the tiny values that pairs of small integers make too.
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

// Bytes outside printable ASCII become two-digit \xHH escapes, except newline, which has its own.
// The result is therefore plain ASCII on one line whatever the bytes were.
std::string Quoted(Span s) {
  std::string out = "\"";
  char escape[8];
  for (uint8_t c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    }
  }
  return out + "\"";
}

bool IsTagByte(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' '; }

// The plain bytes of the implode blocks that fill s exactly; nothing when they do not.
std::optional<std::vector<std::vector<uint8_t>>> Unpack(Span s) {
  std::vector<std::vector<uint8_t>> blocks;
  // The memory stream is opened on this copy, so the vector must stay alive and unresized until
  // bxClose.
  std::vector<uint8_t> copy(s.begin(), s.end());
  const LONG stream = bxOpenMemFileEx(copy.data(), BXF_MEMPTR, static_cast<LONG>(copy.size()));
  if (stream == -1) return std::nullopt;
  bool ok = true;
  for (size_t at = 0; ok && at < s.size();) {
    // A block starts with two little-endian 32-bit sizes, packed then plain, so fewer than 8
    // remaining bytes cannot be one.
    ok = s.size() - at >= 8;
    const uint64_t packed = ok ? Little(s, at, 4) : 0;
    const uint64_t plain = ok ? Little(s, at + 4, 4) : 0;
    // Both sizes come from the data and are checked before use. The packed bytes must fit in what
    // is left after the header, and plain may be at most 256 times packed, so 10 packed bytes can
    // ask for a buffer of 2560 at most. The leading ok keeps the subtraction from wrapping when
    // fewer than 8 bytes remain.
    ok = ok && packed > 0 && packed <= s.size() - at - 8 && plain > 0 && plain <= packed * 256;
    if (!ok) break;
    std::vector<uint8_t> out(plain);
    // The position passed is that of the block's header, not of the packed bytes after it. Seeking
    // for each block makes the start independent of where the previous read stopped.
    bxSetPos(stream, static_cast<LONG>(at), 0);
    bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
    ok = bxHread(stream, out.data(), static_cast<LONG>(plain)) == static_cast<LONG>(plain);
    blocks.push_back(std::move(out));
    at += 8 + packed;
  }
  bxClose(stream, nullptr);
  // One bad block discards the earlier ones too, so a caller gets the full list or nothing.
  if (!ok) return std::nullopt;
  return blocks;
}

class Dumper {
 public:
  // Records of s, one line each at the indent; false when s does not hold whole records.
  bool records(Span s, int indent, std::string& out, bool* endedWithEnd) {
    size_t at = 0;
    bool ended = false;
    while (at < s.size()) {
      // Reset for each record, so that after the loop the flag describes the last one.
      ended = false;
      std::string line;
      const size_t used = record(s.subspan(at), indent, line);
      // Lines already added to out stay there on failure; counted passes a scratch string and
      // drops it.
      if (used == 0) return false;
      ended = s.size() - at >= 4 && std::string_view(reinterpret_cast<const char*>(&s[at]), 4) == "END ";
      // An end record that closes the span is left out of the text and reported through
      // endedWithEnd, if the caller gave one. An END with more records after it still gets its
      // line.
      if (!(ended && endedWithEnd != nullptr && at + used == s.size())) out += std::string(indent, ' ') + line + "\n";
      at += used;
    }
    if (endedWithEnd != nullptr) *endedWithEnd = ended;
    return true;
  }

  // The first record of s as a line; the bytes it took, 0 when it is not whole.
  size_t first(Span s, std::string& line) { return record(s, 0, line); }

  std::string file(Span s) {
    std::string out;
    size_t at = 0;
    while (at < s.size()) {
      std::string line;
      const size_t used = record(s.subspan(at), 0, line);
      // Unlike records, this keeps the lines read so far and shows the whole remainder as one hex
      // item.
      if (used == 0) return out + Hex(s.subspan(at)) + "\n";
      out += line + "\n";
      at += used;
    }
    return out;
  }

 private:
  // One record at the start of s as a line (children on lines of their own);
  // the bytes it took, 0 when it is not a whole record.
  size_t record(Span s, int indent, std::string& line) {
    // The size test must come first, as the others index the four bytes.
    if (s.size() < 4 || !IsTagByte(s[0]) || !IsTagByte(s[1]) || !IsTagByte(s[2]) || !IsTagByte(s[3])) return 0;
    const std::string tag(reinterpret_cast<const char*>(s.data()), 4);
    // The end record is its tag alone, with no length or payload after it.
    if (tag == "END ") {
      line = "END";
      return 4;
    }
    const size_t used = payload(s.subspan(4), tag.substr(0, 2), tag, indent, line);
    if (used == 0) return 0;
    line = tag + " " + line;
    return 4 + used;
  }

  // A bare payload of the family at the start of s; the bytes it took, 0 when short.
  size_t payload(Span s, const std::string& family, const std::string& tag, int indent, std::string& text) {
    // Reads count numbers of the same width and joins them with spaces. Every use asks for at
    // least one byte, so a 0 result can only mean that s is too short.
    auto numbers = [&](int count, int bytes, bool isSigned) -> size_t {
      if (s.size() < static_cast<size_t>(count * bytes)) return 0;
      text.clear();
      for (int i = 0; i < count; ++i) {
        const uint64_t v = Big(s, static_cast<size_t>(i * bytes), bytes);
        text += (i ? " " : "") + (isSigned ? Signed(v, bytes) : std::to_string(v));
      }
      return static_cast<size_t>(count * bytes);
    };
    switch (PayloadOf(family)) {
      case Payload::Byte: return numbers(1, 1, false);
      // The bytes FF FF print as -1 for NC and 65535 for SH.
      case Payload::Short: return numbers(1, 2, family == "NC");
      case Payload::Long: return numbers(1, 4, true);
      case Payload::Point16: return numbers(2, 2, true);
      case Payload::Point32: return numbers(2, 4, true);
      case Payload::Rect16: return numbers(4, 2, true);
      case Payload::Rect32: return numbers(4, 4, true);
      case Payload::Double:
        if (s.size() < 8) return 0;
        text = Real(std::bit_cast<double>(Big(s, 0, 8)));
        return 8;
      case Payload::Color: {
        if (s.size() < 6) return 0;
        char words[32];
        std::snprintf(words, sizeof words, "0x%04X 0x%04X 0x%04X", static_cast<unsigned>(Big(s, 0, 2)),
                      static_cast<unsigned>(Big(s, 2, 2)), static_cast<unsigned>(Big(s, 4, 2)));
        text = words;
        return 6;
      }
      case Payload::Bytes22:
      case Payload::TimeStamp: {
        // "TS" is 10 bytes after a header record and 16 without; the dumper shows 10.
        const size_t n = PayloadOf(family) == Payload::Bytes22 ? 22 : 10;
        if (s.size() < n) return 0;
        text = Hex(s.first(n));
        return n;
      }
      case Payload::Points8: {
        if (s.size() < 2) return 0;
        // The count is in units of 8 bytes: 00 02 announces 16 data bytes, and 18 are taken in
        // all.
        const size_t n = Big(s, 0, 2) * 8;
        if (s.size() < 2 + n) return 0;
        text = Hex(s.subspan(2, n));
        return 2 + n;
      }
      case Payload::Pairs10: {
        if (s.size() < 2) return 0;
        const size_t n = Big(s, 0, 2);
        // Checked once for all pairs, so the loop can read without further tests. Each pair is a
        // 2-byte integer and an 8-byte double; a count of 0 gives "[]" and takes 2 bytes.
        if (s.size() < 2 + n * 10) return 0;
        text = "[";
        for (size_t i = 0; i < n; ++i) {
          const size_t at = 2 + i * 10;
          text += (i ? " " : "") + std::to_string(Big(s, at, 2)) + " " + Real(std::bit_cast<double>(Big(s, at + 2, 8)));
        }
        text += "]";
        return 2 + n * 10;
      }
      case Payload::String8:
      case Payload::String32: {
        const size_t width = PayloadOf(family) == Payload::String8 ? 1 : 4;
        if (s.size() < width) return 0;
        const size_t n = Big(s, 0, static_cast<int>(width));
        // Subtracting the width, already known to fit, keeps a huge count from wrapping an
        // addition.
        if (s.size() - width < n) return 0;
        text = Quoted(s.subspan(width, n));
        return width + n;
      }
      case Payload::Counted: {
        if (s.size() < 4) return 0;
        const size_t n = Big(s, 0, 4);
        if (s.size() - 4 < n) return 0;
        text = counted(s.subspan(4, n), family, tag, indent);
        return 4 + n;
      }
    }
    return 0;
  }

  // Bare payloads one after another that fill s exactly, on one line.
  std::optional<std::string> fields(Span s, std::initializer_list<const char*> layout, const char* repeat) {
    std::string out;
    size_t at = 0;
    // The family also stands in for the tag, since a bare payload has none.
    auto one = [&](const std::string& family) {
      std::string text;
      const size_t used = payload(s.subspan(at), family, family, 0, text);
      if (used == 0) return false;
      out += (out.empty() ? "" : " ") + family + " " + text;
      at += used;
      return true;
    };
    for (const char* family : layout) {
      if (!one(family)) return std::nullopt;
    }
    // Ends because each successful step takes at least one byte.
    while (repeat != nullptr && at < s.size()) {
      if (!one(repeat)) return std::nullopt;
    }
    // Matters when there is no repeat: leftover bytes mean that the layout does not describe this
    // payload.
    if (at != s.size()) return std::nullopt;
    return out;
  }

  std::string points(Span s) {
    // Each point is two little-endian 32-bit numbers, hence the le32 labels in place of a family
    // name.
    if (s.size() % 8 != 0) return Hex(s);
    std::string out;
    for (size_t at = 0; at < s.size(); at += 8)
      out += (at ? " " : "") + std::string("le32 ") + Signed(Little(s, at, 4), 4) + " le32 " + Signed(Little(s, at + 4, 4), 4);
    return out;
  }

  // The bracket style carries meaning: braces around records imply a closing END, square brackets
  // say there is none, and angle brackets hold raw bytes. An attempt that fails leaves special
  // unset and falls through to the next form.
  std::string counted(Span s, const std::string& family, const std::string& tag, int indent) {
    if (s.empty()) return "{}";
    std::optional<std::string> special;
    if (family == "PG") special = fields(s, {"SH", "RE"}, "PT");
    // Byte 18 is the BY field, after 2 bytes of SH and 16 of re. With 0 the points follow as plain
    // pt payloads; with 1 they sit in a single implode block from byte 19.
    if (family == "pg" && s.size() >= 19 && s[18] == 0) special = fields(s, {"SH", "re", "BY"}, "pt");
    if (family == "pg" && s.size() > 19 && s[18] == 1) {
      if (auto head = fields(s.first(19), {"SH", "re", "BY"}, nullptr); head) {
        if (auto blocks = Unpack(s.subspan(19)); blocks && blocks->size() == 1)
          special = *head + " z[" + points(blocks->front()) + "]";
      }
    }
    if (family == "2A") special = fields(s, {}, "PT");
    if (family == "2a") special = fields(s, {}, "pt");
    if (tag == "HACL") special = fields(s, {}, "CL");
    if (tag == "HACA") special = colorsWithValues(s);
    if (family == "KT" && s.size() == 4) special = fields(s, {"LO"}, nullptr);
    if (family == "TM" && s.size() == 6)
      special = "le32 " + std::to_string(Little(s, 0, 4)) + " le16 " + std::to_string(Little(s, 4, 2));
    if (family == "AR") {
      if (auto array = arrayRecord(s); array) return "{" + *array + "}";
    }
    if (IsCompressedFamily(family)) {
      if (auto blocks = Unpack(s); blocks) {
        std::string out;
        for (const auto& block : *blocks) out += (out.empty() ? "" : " ") + std::string("z[") + Hex(block) + "]";
        return "{" + out + "}";
      }
      return Hex(s);
    }
    if (special) return "{" + *special + "}";
    // HACL and HACA payloads that fit their layouts have already returned above; other HA payloads
    // end here as hex.
    if (family == "DB" || family == "DJ" || family == "PR" || family == "HA") return Hex(s);
    std::string children;
    bool ended = false;
    // A single unreadable child turns the whole payload into hex, so no half-parsed tree is shown.
    if (!records(s, indent + 2, children, &ended)) return Hex(s);
    // A lone END needs its own form, because "{}" already stands for an empty payload.
    if (ended && children.empty()) return "[END]";
    if (ended) return "{\n" + children + std::string(indent, ' ') + "}";
    return "[\n" + children + std::string(indent, ' ') + "]";
  }

  std::optional<std::string> colorsWithValues(Span s) {
    // An entry is a 6-byte CL and two 4-byte LO values, so 28 bytes make two entries.
    if (s.size() % 14 != 0) return std::nullopt;
    std::string out;
    for (size_t at = 0; at < s.size(); at += 14) {
      auto entry = fields(s.subspan(at, 14), {"CL", "LO", "LO"}, nullptr);
      if (!entry) return std::nullopt;
      out += (out.empty() ? "" : " ") + *entry;
    }
    return out;
  }

  // "SHSH n" or "SHLO n", the n elements, "END ".
  std::optional<std::string> arrayRecord(Span s) {
    // The smallest array has no elements: 4 bytes of tag, 2 of count and 4 of END.
    if (s.size() < 10) return std::nullopt;
    const std::string count(reinterpret_cast<const char*>(s.data()), 4);
    if (count != "SHSH" && count != "SHLO") return std::nullopt;
    const size_t n = Big(s, 4, 2);
    const size_t width = count == "SHSH" ? 2 : 4;
    // The size must match exactly, which also makes the index of the END bytes valid. SHSH with 3
    // elements needs 6 + 6 + 4 = 16 bytes.
    if (s.size() != 6 + n * width + 4 || std::string_view(reinterpret_cast<const char*>(&s[6 + n * width]), 4) != "END ")
      return std::nullopt;
    std::string out = count + " " + std::to_string(n);
    for (size_t i = 0; i < n; ++i)
      out += (width == 2 ? " SH " + std::to_string(Big(s, 6 + i * 2, 2)) : " LO " + Signed(Big(s, 6 + i * 4, 4), 4));
    return out;
  }
};

}  // namespace

std::string Dump(std::span<const uint8_t> bytes) { return Dumper().file(bytes); }

bool IsPresentation(std::span<const uint8_t> bytes) {
  static constexpr std::string_view kTopLevel[] = {"KT", "DC", "SL", "IT", "SN", "AH", "QH", "SS", "PH", "MC",
                                                   "GH", "GF", "CU", "GM", "GR", "CS", "DT", "LO", "DI", "PM"};
  if (bytes.size() < 4) return false;
  const std::string_view family(reinterpret_cast<const char*>(bytes.data()), 2);
  bool known = false;
  for (std::string_view top : kTopLevel) known = known || family == top;
  std::string line;
  // Only the first record is tried, and only for a listed family. A length-prefixed record passes
  // when its announced bytes are present, even if they can be shown only as hex.
  return known && Dumper().first(bytes, line) != 0;
}

}  // namespace qsd
