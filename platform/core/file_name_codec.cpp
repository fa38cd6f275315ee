// The one conversion of file names at the host's edge: the page's own
// characters as the page spells them, every other byte escaped so that it
// survives the trip through the suite's ANSI strings.
#include "internal/text_codec.h"

#include "core/charset.h"
#include "core/code_page.h"
#include "core/utf.h"

#include <optional>

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The first byte above ASCII that is no lead byte and no character of the
// page's own (unassigned, or a C1 control kept only for the round trip).
std::optional<uint8_t> EscapeByte(const Charset& charset) {
  for (int b = 0x80; b < 0x100; ++b) {
    if (charset.isLeadByte(static_cast<uint8_t>(b))) continue;
    const char byte = static_cast<char>(b);
    const WCHAR unit = charset.decode({&byte, 1}).unit;
    if (unit == Charset::kNoUnit || (unit >= 0x80 && unit <= 0x9F)) return static_cast<uint8_t>(b);
  }
  return std::nullopt;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// How many bytes the UTF-8 sequence starting with `lead` claims.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

struct NameCodec {
  const Charset* charset = nullptr;  // null: the page is UTF-8, names pass as they are
  std::optional<uint8_t> escape;
};

std::optional<NameCodec> CodecOf(UINT codePage) {
  if (ResolveCodePage(codePage) == CP_UTF8) return NameCodec{};
  const Charset* charset = Charset::Get(codePage);
  if (!charset) charset = Charset::Get(CP_ACP);
  if (!charset) return std::nullopt;
  return NameCodec{charset, EscapeByte(*charset)};
}

}  // namespace

std::string AnsiFileName(std::string_view host, UINT codePage) {
  const std::optional<NameCodec> codec = CodecOf(codePage);
  if (!codec || !codec->escape) return codec && !codec->charset ? std::string(host) : Utf8ToAnsi(host, codePage);
  const uint8_t escape = *codec->escape;
  std::string ansi;
  for (size_t pos = 0; pos < host.size();) {
    const std::string_view sequence = host.substr(pos, SequenceLength(static_cast<uint8_t>(host[pos])));
    std::u16string units;
    const bool valid = Utf8ToUtf16(sequence, units);
    const uint16_t code = valid && units.size() == 1 ? codec->charset->encode(units.front()) : Charset::kNoCode;
    // A malformed sequence is passed over one byte at a time.
    const size_t taken = valid ? sequence.size() : 1;
    if (code == Charset::kNoCode || code == escape) {
      for (char byte : host.substr(pos, taken)) {
        ansi += static_cast<char>(escape);
        ansi += kHexDigits[static_cast<uint8_t>(byte) >> 4];
        ansi += kHexDigits[static_cast<uint8_t>(byte) & 0xF];
      }
    } else if (code > 0xFF) {
      ansi += static_cast<char>(code >> 8);
      ansi += static_cast<char>(code & 0xFF);
    } else {
      ansi += static_cast<char>(code);
    }
    pos += taken;
  }
  return ansi;
}

std::string HostFileName(std::string_view ansi, UINT codePage) {
  const std::optional<NameCodec> codec = CodecOf(codePage);
  if (!codec || !codec->escape) return codec && !codec->charset ? std::string(ansi) : AnsiToUtf8(ansi, codePage);
  const char escape = static_cast<char>(*codec->escape);
  std::string host;
  size_t plain = 0;  // where the text not yet converted starts
  for (size_t pos = 0; pos < ansi.size();) {
    if (ansi[pos] == escape && pos + 2 < ansi.size() && HexValue(ansi[pos + 1]) >= 0 && HexValue(ansi[pos + 2]) >= 0) {
      host += AnsiToUtf8(ansi.substr(plain, pos - plain), codePage);
      host += static_cast<char>(HexValue(ansi[pos + 1]) << 4 | HexValue(ansi[pos + 2]));
      pos += 3;
      plain = pos;
    } else {
      // A trail byte may have the escape's value: a pair is stepped over whole.
      pos += codec->charset->isLeadByte(static_cast<uint8_t>(ansi[pos])) && pos + 1 < ansi.size() ? 2 : 1;
    }
  }
  host += AnsiToUtf8(ansi.substr(plain), codePage);
  return host;
}

}  // namespace platform
