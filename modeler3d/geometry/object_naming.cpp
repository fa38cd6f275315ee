/*
 * Holds the default object name and makes numbered names from it or from another object's name.
 * GenerateObjectName marks the numbers already taken in a BitSet and picks the lowest one left,
 * while DeriveObjectName continues a lettered series and falls back to a letter and a number. Both
 * scan the whole object table on each call and count only records in use.
 */
#include "geometry/object_naming.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "geometry/bit_set.h"
#include "geometry/object_store.h"

namespace {

constexpr std::size_t kNameLength = 32;
constexpr std::size_t kShortNameLength = 8;

std::string defaultObjectName = "Object";

// An eight-character base in which only the first letter is a capital: "my New Object" becomes
// "Mynewobj".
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
  // Names without a number at the end are passed over. A shorter prefix counts because
  // GenerateObjectName cuts the base to make room: with base "Object", "Obj12" marks 12.
  if (digits == length || digits > base.size()) return;
  for (std::size_t i = 0; i < digits; ++i)
    if (std::isdigit(static_cast<unsigned char>(name[i])) != 0 || name[i] != base[i]) return;
  std::uint64_t n = 0;
  // Stopping at 2^32 keeps a long run of digits from wrapping round to a small number.
  for (std::size_t i = digits; i < length && n < 0x100000000ull; ++i) n = n * 10 + static_cast<unsigned>(name[i] - '0');
  if (n < used.BitCount()) used.Set(static_cast<std::uint32_t>(n));
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number of a name that is the prefix, the letter and decimal digits up
// to its end; -1 for any other name.
std::int64_t SeriesNumber(std::string_view name, std::string_view prefix, char letter) {
  // The name needs room for the letter and at least one digit: for prefix "Box2" and letter D,
  // "Box2D7" gives 7 and "Box2D" gives -1.
  if (name.size() < prefix.size() + 2 || name.substr(0, prefix.size()) != prefix || name[prefix.size()] != letter)
    return -1;
  std::int64_t n = 0;
  for (char c : name.substr(prefix.size() + 1)) {
    if (!IsDigit(c)) return -1;
    n = std::min<std::int64_t>(n * 10 + (c - '0'), std::numeric_limits<std::int32_t>::max());
  }
  return n;
}

bool NameInUse(std::string_view name) {
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *TableElement<ObjectRecord>(ObjectTable, h);
    if (ObjectInUse(record) && std::string_view(record.name, strnlen(record.name, kNameLength)) == name) return true;
  }
  return false;
}

}  // namespace

int SetNewObjectName(const char* text) {
  // At most 31 characters are kept, so that GetDefaultObjectName never writes more than 32 bytes.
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
  // Starting at 1 means that 0 is not handed out; the count is compared first to keep Test within
  // the set.
  std::uint32_t k = 1;
  while (k < ObjectTable.count && used.Test(k)) ++k;
  const std::string number = std::to_string(k);
  // The number is kept whole and the base gives way: "Mynewobj" with 12 keeps 6 characters and
  // becomes "Mynewo12".
  const std::size_t keep = std::min(base.size(), kShortNameLength - std::min(number.size(), kShortNameLength));
  const std::string name = base.substr(0, keep) + number;
  std::memset(out, 0, kNameLength);
  std::memcpy(out, name.c_str(), std::min(name.size(), kNameLength - 1));
}

int DeriveObjectName(std::int16_t source, std::int16_t target, int kind) {
  static constexpr char kLetters[] = {'D', 'M', 'S'};
  char stored[kNameLength];
  ObjectRecord targetRecord;
  // The kind is tested first, as it indexes kLetters below; the target's copy serves only to show
  // that the object exists.
  if (kind < 0 || kind > 2 || GetObjectAttr(source, 2, stored) != 0 || GetObjectRecordCopy(target, &targetRecord) != 0)
    return -1;
  const char letter = kLetters[kind];
  const std::string sourceName(stored, strnlen(stored, kNameLength - 1));
  // Without a digit the search gives npos, which min turns into the length: the whole name is then
  // leading and number is empty.
  const std::size_t firstDigit = std::min(sourceName.find_first_of("0123456789"), sourceName.size());
  std::size_t digitsEnd = firstDigit;
  while (digitsEnd < sourceName.size() && IsDigit(sourceName[digitsEnd])) ++digitsEnd;
  const std::string leading = sourceName.substr(0, firstDigit);
  const std::string number = sourceName.substr(firstDigit, digitsEnd - firstDigit);

  // Starting from 0 hides the -1 of names outside the series, so a new series begins at 1.
  std::int64_t highest = 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord& record = *TableElement<ObjectRecord>(ObjectTable, h);
    if (ObjectInUse(record))
      highest = std::max(highest, SeriesNumber({record.name, strnlen(record.name, kNameLength)}, leading + number, letter));
  }
  const std::string series = letter + std::to_string(highest + 1);
  std::string name = sourceName + series;
  // "Object12" with kind 0 first gives "Object12D1", ten characters; the tail "12D1" is kept and
  // leading is cut to four, making "Obje12D1". Text after the first run of digits is dropped in
  // this case.
  if (name.size() > kShortNameLength) {
    const std::string tail = number + series;
    name = leading.substr(0, kShortNameLength - std::min(tail.size(), kShortNameLength)) + tail;
  }
  name.resize(std::min(name.size(), kNameLength - 1));
  // A shortened name such as "Obje12D1" does not match the prefix "Object12", so a later call can
  // arrive at it again; the loop then tries D0, D1 and so on.
  for (int free = 0; NameInUse(name); ++free) name = letter + std::to_string(free);

  char derived[kNameLength] = {};
  std::memcpy(derived, name.data(), name.size());
  return SetObjectAttr(target, 2, derived);
}
