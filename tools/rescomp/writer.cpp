#include "writer.h"

namespace rescomp {
namespace {

// Code page 1252 differs from Latin-1 only in 0x80..0x9F; the five bytes it
// leaves undefined keep their value.
constexpr uint16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

void Writer::text(const std::string& ansi) {
  for (unsigned char c : ansi) word(c >= 0x80 && c < 0xA0 ? kHigh1252[c - 0x80] : c);
  word(0);
}

void Writer::nameOrId(const Key& key) {
  if (const uint16_t* id = std::get_if<uint16_t>(&key)) {
    word(0xFFFF);
    word(*id);
  } else {
    text(std::get<std::string>(key));
  }
}

}  // namespace rescomp
