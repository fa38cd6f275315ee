#include "core/charset.h"

#include "core/code_page.h"

#include <platform/core.h>

#include <iconv.h>

#include <map>
#include <mutex>
#include <string>

namespace platform {

namespace {

// 0x80..0x9F of 1252; the rest of the page is Latin-1. The five unassigned
// bytes map to the C1 controls of the same value, so every byte round-trips.
constexpr std::array<WCHAR, 32> kWestern80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

class IconvHandle {
 public:
  explicit IconvHandle(const std::string& from) : cd_(iconv_open("UTF-16LE", from.c_str())) {}
  ~IconvHandle() {
    if (valid()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // The single UTF-16 unit the bytes convert to, or kNoUnit.
  WCHAR convert(std::string_view bytes) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 2> in{};
    bytes.copy(in.data(), in.size());
    std::array<unsigned char, 8> out{};
    char* inPtr = in.data();
    auto* outPtr = reinterpret_cast<char*>(out.data());
    size_t inLeft = bytes.size();
    size_t outLeft = out.size();
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        out.size() - outLeft != 2) {
      return Charset::kNoUnit;
    }
    return static_cast<WCHAR>(out[0] | out[1] << 8);
  }

 private:
  iconv_t cd_;
};

}  // namespace

const Charset* Charset::Get(UINT codePage) {
  codePage = ResolveCodePage(codePage);
  static std::mutex mutex;
  static std::map<UINT, std::unique_ptr<Charset>> built;
  std::lock_guard lock(mutex);
  auto found = built.find(codePage);
  if (found == built.end()) {
    // Unknown pages are remembered as null so the host is asked only once.
    std::unique_ptr<Charset> charset =
        codePage == CP_1252 ? Western() : FromHost(codePage, FindCodePage(codePage));
    found = built.emplace(codePage, std::move(charset)).first;
  }
  return found->second.get();
}

Charset::Decoded Charset::decode(std::string_view bytes) const {
  auto b = static_cast<uint8_t>(bytes[0]);
  if (!lead_[b]) return {single_[b], 1};
  if (bytes.size() < 2 || bytes[1] == '\0') return {kNoUnit, 1};
  return {double_[b << 8 | static_cast<uint8_t>(bytes[1])], 2};
}

std::unique_ptr<Charset> Charset::Western() {
  std::unique_ptr<Charset> charset(new Charset);
  for (int b = 0; b < 256; ++b) {
    charset->single_[b] = b >= 0x80 && b < 0xA0 ? kWestern80[b - 0x80] : static_cast<WCHAR>(b);
  }
  charset->buildReverse();
  return charset;
}

std::unique_ptr<Charset> Charset::FromHost(UINT codePage, const CodePage* table) {
  IconvHandle host("CP" + std::to_string(codePage));
  if (!host.valid()) return nullptr;
  std::unique_ptr<Charset> charset(new Charset);
  if (codePage == CP_932) charset->invalidUnit_ = 0x30FB;  // katakana middle dot
  for (int b = 0; b < 256; ++b) {
    charset->lead_[b] = table && table->isLeadByte(static_cast<uint8_t>(b));
    char byte = static_cast<char>(b);
    charset->single_[b] = charset->lead_[b] ? kNoUnit : host.convert({&byte, 1});
  }
  if (table && table->isDbcs()) {
    charset->double_.assign(0x10000, kNoUnit);
    for (int lead = 0; lead < 256; ++lead) {
      if (!charset->lead_[lead]) continue;
      for (int trail = 1; trail < 256; ++trail) {
        std::array<char, 2> pair = {static_cast<char>(lead), static_cast<char>(trail)};
        charset->double_[lead << 8 | trail] = host.convert({pair.data(), pair.size()});
      }
    }
  }
  charset->buildReverse();
  return charset;
}

// Where two codes map to the same unit, the single byte wins, then the
// lowest double-byte code.
void Charset::buildReverse() {
  reverse_.assign(0x10000, kNoCode);
  for (int b = 0; b < 256; ++b) {
    WCHAR unit = single_[b];
    if (!lead_[b] && unit != kNoUnit && reverse_[unit] == kNoCode) reverse_[unit] = static_cast<uint16_t>(b);
  }
  for (size_t code = 0; code < double_.size(); ++code) {
    WCHAR unit = double_[code];
    if (unit != kNoUnit && reverse_[unit] == kNoCode) reverse_[unit] = static_cast<uint16_t>(code);
  }
}

}  // namespace platform
