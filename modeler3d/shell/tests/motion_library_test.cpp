// The motion libraries' family names and entry formulas, and the checked
// reading of a library's header and tables.
#include "shell/document/motion_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace motion_library_tests {

// An empty entry means that the category and choice name no entry at all, which differs from
// naming entry 0.
struct EntryCase {
  int category;
  std::vector<std::pair<int, std::int32_t>> values;  // c index, value
  std::optional<std::int32_t> entry;
};

// Values that are not listed stay 0, so a case needs to give only those that matter to its
// formula.
MotionChoice Choice(const std::vector<std::pair<int, std::int32_t>>& values) {
  MotionChoice c{};
  for (const auto& [index, value] : values) c[static_cast<size_t>(index)] = value;
  return c;
}

// The formulas are pinned by single results, and a larger value need not give a larger entry: for
// category 13 with c14 = 1, c3 = 5 names entry 84 but c3 = 2 names 120.
TEST(MotionLibrary, EachFamilyNamesItsEntryByItsFormula) {
  const EntryCase cases[] = {
      {1, {{0, 1}, {6, 1}, {10, 2}, {2, 3}}, 25},
      {2, {{1, 2}, {2, 1}}, 9},
      {3, {{1, 1}, {2, 2}, {15, 0}}, 38},
      {3, {{1, 1}, {2, 2}, {15, 1}}, 6},
      {7, {{1, 1}, {2, 2}, {15, 0}}, 38},
      {4, {{18, 1}, {5, 2}}, 5},
      {5, {{0, 2}, {11, 1}, {12, 7}}, 161},
      {5, {{0, 1}, {11, 1}, {12, 3}}, 83},
      {5, {{7, 1}, {11, 2}, {12, 5}}, 23},
      {5, {{0, 1}, {11, 3}, {12, 2}}, 152},
      {5, {{11, 0}}, std::nullopt},
      {5, {{11, 4}}, std::nullopt},
      {6, {{0, 1}, {1, 2}, {2, 3}}, 43},
      {8, {{20, 1}, {0, 2}, {12, 1}}, 19},
      {8, {{20, 0}, {0, 5}}, 2},
      {9, {{3, 2}, {2, 1}}, 9},
      {10, {{1, 3}, {2, 1}}, 7},
      {11, {{9, 2}, {2, 3}}, 11},
      {12, {{19, 0}, {16, 2}, {2, 1}}, 9},
      {12, {{19, 1}, {0, 1}, {16, 1}, {2, 1}}, 25},
      {13, {{4, 1}, {3, 2}, {2, 1}}, 29},
      {13, {{14, 1}, {3, 5}}, 84},
      {13, {{14, 1}, {3, 2}}, 120},
      {14, {{1, 1}, {2, 1}}, 5},
      {15, {{0, 1}, {1, 1}, {2, 1}}, 37},
      {16, {{0, 1}, {21, 1}, {6, 1}, {2, 1}}, 37},
      {17, {}, std::nullopt},
      {-1, {}, std::nullopt},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "category " << c.category << " entry " << c.entry.value_or(-1));
    // Compares two optionals, so a missing entry equals only another missing one. The -1 in the
    // trace is there for display alone.
    EXPECT_EQ(MotionEntryNumber(c.category, Choice(c.values)), c.entry);
  }
}

TEST(MotionLibrary, TheSixteenFamiliesReadTheirOwnFilesAndTheSlidesShareOne) {
  const char* names[] = {"orbit",   "arc",   "slide",  "fade", "spin", "spiral",   "slide", "stretch",
                         "swing",   "bounce", "misc",  "zoom", "pendulum", "skid", "slid&spn", "rotate"};
  // Categories count from 1 and the array from 0, hence the subtraction. On either side, 0 and 17
  // have no name and give a null pointer.
  for (int category = 1; category <= 16; ++category)
    EXPECT_STREQ(MotionFamilyName(category), names[category - 1]) << category;
  EXPECT_EQ(MotionFamilyName(0), nullptr);
  EXPECT_EQ(MotionFamilyName(17), nullptr);
}

// A library of the given header bytes 0 and 1, count and positions; its
// tables hold `stored` entries whatever the count says.
std::string Library(char first, char second, std::int32_t count, int stored) {
  std::string bytes(kMotionLibraryHeaderSize, '\0');
  bytes[0] = first;
  bytes[1] = second;
  std::memcpy(bytes.data() + 188, &count, 4);
  for (int i = 0; i < stored; ++i) {
    // The positions are 1000, 1100, 1200 and so on, with no entry bytes behind the tables, so a
    // reader can report them but not follow them.
    const std::int32_t position = 1000 + i * 100;
    bytes.append(reinterpret_cast<const char*>(&position), 4);
  }
  bytes.append(static_cast<size_t>(stored) * 4, '\0');
  return bytes;
}

// The position counts only where the status is Found; the other cases leave it 0 and it is not
// compared.
struct TableCase {
  const char* what;
  std::string bytes;
  std::int32_t entry;
  MotionLibraryEntry::Status status;
  std::int32_t position;
};

// A C in either of the first two bytes is enough, but a small c is not. Entry 2 is found at 1000 +
// 2 * 100 = 1200, and entry 3 of 3 is the first outside. Three entries need 24 bytes of tables: a
// count of 4 would need 32, and a cut after 20 leaves the second table short. The largest count
// times 8 no longer fits in 32 bits and must still be refused.
TEST(MotionLibrary, TheTablesAreCheckedBeforeAnEntryIsTaken) {
  const TableCase cases[] = {
      {"C first", Library('C', 'x', 3, 3), 2, MotionLibraryEntry::Found, 1200},
      {"C second", Library('x', 'C', 3, 3), 0, MotionLibraryEntry::Found, 1000},
      {"no C", Library('c', 'x', 3, 3), 0, MotionLibraryEntry::BadHeader, 0},
      {"short header", Library('C', 'C', 3, 3).substr(0, 100), 0, MotionLibraryEntry::BadHeader, 0},
      {"count 0", Library('C', 'C', 0, 3), 0, MotionLibraryEntry::BadCount, 0},
      {"count -5", Library('C', 'C', -5, 3), 0, MotionLibraryEntry::BadCount, 0},
      {"count beyond the file", Library('C', 'C', 4, 3), 0, MotionLibraryEntry::BadCount, 0},
      {"second table cut", Library('C', 'C', 3, 3).substr(0, kMotionLibraryHeaderSize + 20), 0,
       MotionLibraryEntry::BadCount, 0},
      {"huge count", Library('C', 'C', 0x7FFFFFFF, 3), 0, MotionLibraryEntry::BadCount, 0},
      {"entry N", Library('C', 'C', 3, 3), 3, MotionLibraryEntry::EntryBeyondCount, 0},
      {"entry -1", Library('C', 'C', 3, 3), -1, MotionLibraryEntry::EntryBeyondCount, 0},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.what);
    // fmemopen wants a buffer that is not const and reads from it in place, so this copy has to
    // live until the file is closed.
    std::string bytes = c.bytes;
    std::FILE* file = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(file, nullptr);
    const MotionLibraryEntry found = ReadMotionLibraryEntryPosition(file, c.entry);
    EXPECT_EQ(found.status, c.status);
    if (c.status == MotionLibraryEntry::Found) {
      EXPECT_EQ(found.position, c.position);
      EXPECT_EQ(found.count, 3);
      // The file position may reach the end of the two tables, 24 bytes past the header, but no
      // further.
      EXPECT_LE(std::ftell(file), kMotionLibraryHeaderSize + 8 * 3) << "nothing past the tables";
    }
    // The checks after opening do not leave the loop when they fail, so each file is closed.
    std::fclose(file);
  }
}

}  // namespace motion_library_tests
