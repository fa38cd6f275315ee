// The style pages' decisions as tables: which kind switch a change carries,
// what the Semi-Transparent box shows, which kind buttons a selection
// allows, which sub-page a background record opens, and how the colour
// page's well holds the scheme and finds a colour.
#include "tunepad/style_models.h"

#include "objdlg/style_attrs.h"

#include <gtest/gtest.h>

namespace {

TEST(TunepadStyleModels, AChangeSwitchesTheKindUnlessTheSelectionHasIt) {
  struct Case {
    WORD kind;
    LONG kindValue;
    WORD readState;
    LONG readValue;
    WORD semiState;
    WORD wantKindState;
    WORD wantSemiState;
  };
  const Case cases[] = {
      {0, 2, 1, 2, 1, 0, 0},  // already solid: nothing to switch
      {0, 2, 1, 3, 1, 1, 0},  // patterned: switch
      {0, 2, 2, 0, 1, 1, 0},  // mixed: switch
      {0, 2, 1, 4, 3, 1, 1},  // no semi-transparency where it cannot apply: made opaque
      {6, 3, 1, 2, 3, 1, 1},  // a background behaves as a fill
      {1, 1, 1, 0, 0, 1, 0},  // a line has no semi-transparency
      {2, 1, 1, 1, 3, 0, 0},
      {2, 1, 1, 0, 3, 1, 1},
  };
  for (const Case& c : cases) {
    bxCStyleAttrs request, change;
    *KindEntryState(&request, c.kind) = c.readState;
    *KindEntryValue(&request, c.kind) = c.readValue;
    if (WORD* semi = SemiTransparentState(&request, c.kind)) *semi = c.semiState;
    *SemiTransparentValue(&change, c.kind == 1 ? 0 : c.kind) = 7;
    PrepareKindSwitch(c.kind, c.kindValue, request, &change);
    EXPECT_EQ(*KindEntryState(&change, c.kind), c.wantKindState) << c.kind << "/" << c.readValue;
    if (c.wantKindState) {
      EXPECT_EQ(*KindEntryValue(&change, c.kind), c.kindValue);
    }
    if (WORD* semi = SemiTransparentState(&change, c.kind)) {
      EXPECT_EQ(*semi, c.wantSemiState) << c.kind << "/" << c.readValue;
      if (c.wantSemiState) {
        EXPECT_EQ(*SemiTransparentValue(&change, c.kind), 0);
      }
    }
  }
}

TEST(TunepadStyleModels, SemiTransparentBoxByKindSubPageAndStyle) {
  struct Case {
    WORD kind;
    int index;
    WORD kindState;
    LONG kindValue;
    WORD semiState;
    LONG semiValue;
    bxSemiTransparentBox want;
  };
  const Case cases[] = {
      {0, 0, 1, 2, 1, 1, {1, 1, TRUE}},  // solid, semi-transparent
      {0, 1, 1, 3, 2, 0, {2, 0, TRUE}},  // mixed: indeterminate
      {0, 0, 1, 4, 1, 1, {3, 0, TRUE}},  // a gradient: never
      {0, 3, 1, 0, 1, 0, {3, 0, TRUE}},  // no fill: never
      {0, 0, 2, 0, 1, 1, {1, 1, TRUE}},  // mixed kinds keep the entry's own state
      {0, 2, 1, 2, 1, 1, {3, 0, TRUE}},  // the Gradient sub-page
      {0, 5, 1, 2, 1, 1, {3, 0, TRUE}},  // the None sub-page
      {6, 2, 1, 2, 1, 1, {3, 0, TRUE}},
      {1, 0, 1, 1, 0, 0, {3, 0, FALSE}},  // lines: hidden
      {1, 3, 1, 1, 0, 0, {3, 0, FALSE}},
      {2, 0, 1, 1, 1, 1, {1, 1, TRUE}},
      {2, 1, 1, 0, 1, 1, {3, 0, TRUE}},  // no shadow
      {2, 3, 1, 1, 1, 1, {3, 0, TRUE}},  // the None sub-page
      {2, 0, 1, 4, 1, 1, {1, 1, TRUE}},  // kind 4 means nothing for shadows
  };
  for (const Case& c : cases) {
    bxSemiTransparentBox box{};
    if (!FixedSemiTransparentBox(c.kind, c.index, &box)) {
      bxCStyleAttrs read;
      *KindEntryState(&read, c.kind) = c.kindState;
      *KindEntryValue(&read, c.kind) = c.kindValue;
      *SemiTransparentState(&read, c.kind) = c.semiState;
      *SemiTransparentValue(&read, c.kind) = c.semiValue;
      box = SemiTransparentBoxFor(c.kind, read);
    }
    EXPECT_EQ(box.state, c.want.state) << c.kind << "/" << c.index << "/" << c.kindValue;
    EXPECT_EQ(box.value, c.want.value) << c.kind << "/" << c.index << "/" << c.kindValue;
    EXPECT_EQ(box.shown, c.want.shown) << c.kind << "/" << c.index;
  }
}

TEST(TunepadStyleModels, KindButtonsFollowEditingSelectionAndCapabilities) {
  struct Case {
    bxStyleCapabilities caps;
    std::array<BOOL, 6> fill;
    BOOL arrow;
  };
  const Case cases[] = {
      {{FALSE, FALSE, 0}, {1, 1, 1, 1, 1, 1}, TRUE},      // nothing selected: everything
      {{TRUE, FALSE, 0}, {1, 0, 0, 0, 0, 0}, TRUE},       // editing text: Solid only
      {{TRUE, TRUE, 0xFF}, {1, 0, 0, 0, 0, 0}, TRUE},
      {{FALSE, TRUE, 0}, {1, 1, 0, 0, 0, 0}, FALSE},      // a selection that supports nothing
      {{FALSE, TRUE, 16}, {1, 1, 1, 1, 1, 0}, FALSE},
      {{FALSE, TRUE, 32}, {1, 1, 0, 0, 0, 1}, FALSE},
      {{FALSE, TRUE, 64 | 8}, {1, 1, 0, 0, 0, 1}, TRUE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillButtonsEnabled(c.caps), c.fill) << c.caps.editing << c.caps.selected << " " << c.caps.supported;
    const auto border = BorderButtonsEnabled(c.caps);
    EXPECT_EQ(border[3], c.arrow) << c.caps.supported;
    EXPECT_TRUE(border[0] && border[1] && border[2] && border[4]);
  }
}

TEST(TunepadStyleModels, ABackgroundRecordOpensTheSubPageOfItsFillKind) {
  const LONG kinds[] = {0, 1, 2, 3, 4, 5, 6, 7};
  const int withNone[] = {5, 5, 0, 1, 2, 3, 4, -1};
  const int withoutNone[] = {-1, -1, 0, 1, 2, 3, 4, -1};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    EXPECT_EQ(BackgroundSubPageFor(kinds[i], TRUE), withNone[i]) << kinds[i];
    EXPECT_EQ(BackgroundSubPageFor(kinds[i], FALSE), withoutNone[i]) << kinds[i];
  }
}

TEST(TunepadStyleModels, TheWellNamesSchemeEntriesAndFindsColours) {
  DWORD scheme[16];
  for (DWORD i = 0; i < 16; ++i) scheme[i] = 0x00102030u + i;
  scheme[9] = 0xE0A0B0C0u;  // a colour with its own top bits
  const bxWellCells cells = WellCellsFromScheme(scheme);
  const int schemeOf[16] = {0, 1, 2, -1, 4, 5, -1, -1, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int cell = 0; cell < 16; ++cell) {
    const int index = schemeOf[cell];
    if (index < 0) {
      EXPECT_EQ(cells[cell], 0xFFFFFFFFu) << cell;
      continue;
    }
    EXPECT_EQ(cells[cell] & 0x00FFFFFFu, scheme[index] & 0x00FFFFFFu) << cell;
    EXPECT_EQ((cells[cell] >> 24) & 0x1Fu, static_cast<DWORD>(index + 1)) << cell;
  }
  EXPECT_EQ(cells[9] >> 24, 0xE0u | 10u);

  BOOL custom = TRUE;
  EXPECT_EQ(CellForColor(cells, cells[10], FALSE, &custom), 10);
  EXPECT_FALSE(custom);
  // The same red, green and blue without the scheme's name is a custom colour.
  EXPECT_EQ(CellForColor(cells, cells[10] & 0x00FFFFFFu, FALSE, &custom), -1);
  EXPECT_TRUE(custom);
  EXPECT_EQ(CellForColor(cells, cells[10], TRUE, &custom), -1);
  EXPECT_FALSE(custom);
  // An empty cell never matches.
  EXPECT_EQ(CellForColor(cells, 0xFFFFFFFFu, FALSE, &custom), -1);
  EXPECT_TRUE(custom);
}

}  // namespace
