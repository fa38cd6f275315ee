// The resources pane's kinds: which media kinds pass each filter, the class
// a kind selects (alone and for several dropped at once), the size column
// and the hub codes of a filter.
#include "media/media_pickers.h"
#include "media/resource_kinds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the functions that translate between media kinds (DWORD), pane filters (WORD) and hub
// codes, mostly by tables of inputs and expected results. A filter's high byte is its class and
// its low byte a narrower choice within it, 0 for the whole class; 0xFFFF stands for all
// resources. So kind 0x21003 passes 0x0800 and 0x0801 but not 0x0802. The tests share no state,
// and Listed turns the zero-ended arrays of GetHubMediaFormats into vectors that can be compared.
TEST(ResourceKinds, FiltersTakeTheirKinds) {
  struct Case {
    WORD filter;
    DWORD kind;
    bool passes;
  };
  const Case cases[] = {
      {0xFFFF, 0x12345678, true},  {0x0800, 0x21003, true},   {0x0801, 0x21003, true},  {0x0802, 0x21003, false},
      {0x0802, 0x22000, true},     {0x1008, 0x40002, true},   {0x1002, 0x40002, false}, {0x1004, 0x40004, true},
      {0x1010, 0x40005, true},     {0x0204, 0x80003, true},   {0x0202, 0x80003, false}, {0x0220, 0x80006, true},
      {0x0400, 0x100000, true},    {0x0100, 0x10000, true},   {0x0100, 0x80000, false},
      // The high nibble is outside every mask.
      {0x1001, 0xF0040001, true},
      // A filter missing from the table passes only kind 0.
      {0x0300, 0, true},           {0x0300, 0x20000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindPassesFilter(c.kind, c.filter), c.passes ? TRUE : FALSE) << std::hex << c.filter << " " << c.kind;
  }
}

TEST(ResourceKinds, AKindSelectsItsClass) {
  EXPECT_EQ(FilterFromMediaKind(0x21000), 0x0800);
  EXPECT_EQ(FilterFromMediaKind(0x22000), 0x0800);
  // The class comes back, not the narrower filter: 0x1000 rather than 0x1004.
  EXPECT_EQ(FilterFromMediaKind(0x40004), 0x1000);
  EXPECT_EQ(FilterFromMediaKind(0x80002), 0x0200);
  EXPECT_EQ(FilterFromMediaKind(0x10000), 0x0100);
  EXPECT_EQ(FilterFromMediaKind(0x100000), 0x0400);
  // Unknown kinds and kind 0 fall back to all resources.
  EXPECT_EQ(FilterFromMediaKind(0x7), 0xFFFF);
  EXPECT_EQ(FilterFromMediaKind(0), 0xFFFF);
}

TEST(ResourceKinds, DroppedResourcesSelectTheClassTheyShare) {
  const std::vector<DWORD> pictureAndSound = {0x21000, 0x40001};
  const std::vector<DWORD> twoPictures = {0x21000, 0x22000};
  // Kind 0 selects 0xFFFF by itself, so it shares no class with the picture.
  const std::vector<DWORD> pictureAndNoKind = {0x21000, 0};
  EXPECT_EQ(CombinedClassFilter(pictureAndSound), 0xFFFF);
  EXPECT_EQ(CombinedClassFilter(twoPictures), 0x0800);
  EXPECT_EQ(CombinedClassFilter(pictureAndNoKind), 0xFFFF);
}

TEST(ResourceKinds, TheTreeHangsEveryKindUnderItsClass) {
  for (const bxResourceKind& row : ResourceKindTree()) {
    // The root is tested first because its low byte is not 0: the last branch would look for it
    // under 0xFF00.
    if (row.filter == 0xFFFF) EXPECT_EQ(row.parent, 0);
    else if ((row.filter & 0xFF) == 0) EXPECT_EQ(row.parent, 0xFFFF) << std::hex << row.filter;
    else EXPECT_EQ(row.parent, row.filter & 0xFF00) << std::hex << row.filter;
  }
  EXPECT_EQ(ResourceKindTree().front().textId, 49000u);
}

TEST(ResourceKinds, SizesRoundToKilobytesAndMegabytes) {
  struct Case {
    DWORD size;
    const char* text;
  };
  // 1536 bytes are 1.5 KB and round up to 2. Megabytes begin at 0x200000, where 0x27FFFF is just
  // under 2.5 MB and 0x280000 exactly that. The largest DWORD must come out as 4096 MB, so the
  // rounding must not wrap in 32 bits.
  const Case cases[] = {{0, "Unavailable"},    {1, "1 KB"},          {1000, "1 KB"},      {1536, "2 KB"},
                        {0x1FFFFF, "2048 KB"}, {0x200000, "2 MB"}, {0x27FFFF, "2 MB"}, {0x280000, "3 MB"},
                        {0xFFFFFFFF, "4096 MB"}};
  for (const Case& c : cases) EXPECT_EQ(ResourceSizeText(c.size, "Unavailable"), c.text) << c.size;
}

TEST(ResourceKinds, NewAndImportFollowTheFilter) {
  EXPECT_TRUE(FilterAllowsNew(0x0220, FALSE));
  EXPECT_FALSE(FilterAllowsImport(0x0220));
  EXPECT_TRUE(FilterAllowsNew(0x0400, FALSE));
  EXPECT_TRUE(FilterAllowsNew(0x1004, FALSE));
  EXPECT_FALSE(FilterAllowsNew(0x1002, FALSE));
  EXPECT_TRUE(FilterAllowsNew(0x1002, TRUE));
  EXPECT_FALSE(FilterAllowsImport(0x1002));
  EXPECT_FALSE(FilterAllowsNew(0xFFFF, TRUE));
  EXPECT_TRUE(FilterAllowsImport(0xFFFF));
  EXPECT_EQ(ReplaceFilterOfType(0x0403), 0x0800);
  EXPECT_EQ(ReplaceFilterOfType(0x0405), 0);
}

// Reads up to the first 0, which is left out; the list must have one.
std::vector<WORD> Listed(const WORD* list) {
  std::vector<WORD> codes;
  while (*list != 0) codes.push_back(*list++);
  return codes;
}

TEST(ResourceKinds, HubCodesOfAFilter) {
  struct Case {
    DWORD filter;
    std::vector<WORD> views, formats;
  };
  const Case cases[] = {
      {0x0200, {1, 2}, {202, 201, 203, 101, 102}},
      {0x0204, {2}, {201}},
      {0x0210, {1}, {102}},
      {0x0802, {32}, {701, 702, 703, 706}},
      {0x1000, {8}, {402, 401, 403}},
      {0x1010, {8}, {403}},
      {0x0100, {4}, {301}},
      {0x10002, {64}, {801, 802, 803}},
      {0x10005, {512}, {1101, 1102}},
      {0x0400, {}, {}},
      {0xFFFF, {}, {301, 202, 201, 203, 101, 102, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 701, 702, 703,
                    706, 1101, 1102, 402, 401, 901, 801, 802, 803, 1001}},
  };
  for (const Case& c : cases) {
    // Left uninitialised, so the ending 0 has to come from the function, even for an empty list.
    // The longest list expected here is 30 formats and its 0.
    WORD views[8], formats[64];
    GetHubMediaFormats(c.filter, views, formats);
    EXPECT_EQ(Listed(views), c.views) << std::hex << c.filter;
    EXPECT_EQ(Listed(formats), c.formats) << std::hex << c.filter;
  }
}

}  // namespace
