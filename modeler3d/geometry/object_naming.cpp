#include "geometry/object_naming.h"

#include <cctype>
#include <cstring>
#include <string>

#include "geometry/bit_set.h"
#include "geometry/object_store.h"

namespace {

constexpr std::size_t kNameLength = 32;
constexpr std::size_t kShortNameLength = 8;

std::string defaultObjectName = "Object";

std::string NameBase() {
  std::string base;
  for (char c : defaultObjectName) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) base += c;
    if (base.size() == kShortNameLength) break;
  }
  for (std::size_t i = 0; i < base.size(); ++i) {
    const auto c = static_cast<unsigned char>(base[i]);
    base[i] = static_cast<char>(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return base;
}

// Marks n when the name is a digit-free prefix of the base followed by the digits of n.
void MarkNumber(const char* name, const std::string& base, BitSet& used) {
  const std::size_t length = strnlen(name, kNameLength);
  std::size_t digits = length;
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) --digits;
  if (digits == length || digits > base.size()) return;
  for (std::size_t i = 0; i < digits; ++i)
    if (std::isdigit(static_cast<unsigned char>(name[i])) != 0 || name[i] != base[i]) return;
  std::uint64_t n = 0;
  for (std::size_t i = digits; i < length && n < 0x100000000ull; ++i) n = n * 10 + static_cast<unsigned>(name[i] - '0');
  if (n < used.BitCount()) used.Set(static_cast<std::uint32_t>(n));
}

}  // namespace

int SetNewObjectName(const char* text) {
  defaultObjectName = std::string(text, strnlen(text, kNameLength - 1));
  return static_cast<int>(defaultObjectName.size()) + 1;
}

int GetDefaultObjectName(char* out) {
  std::memcpy(out, defaultObjectName.c_str(), defaultObjectName.size() + 1);
  return static_cast<int>(defaultObjectName.size()) + 1;
}

void GenerateObjectName(char* out) {
  const std::string base = NameBase();
  BitSet used(static_cast<std::int32_t>(ObjectTable.count));
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *TableElement<ObjectRecord>(ObjectTable, h);
    if (ObjectInUse(record)) MarkNumber(record.name, base, used);
  }
  std::uint32_t k = 1;
  while (k < ObjectTable.count && used.Test(k)) ++k;
  const std::string number = std::to_string(k);
  const std::size_t keep = std::min(base.size(), kShortNameLength - std::min(number.size(), kShortNameLength));
  const std::string name = base.substr(0, keep) + number;
  std::memset(out, 0, kNameLength);
  std::memcpy(out, name.c_str(), std::min(name.size(), kNameLength - 1));
}
