/*
 * Checks the material, bevel and motion libraries item by item against tables of expected values.
 * Records are mostly filled with leftovers before the call, to show which fields a library
 * overwrites and which it leaves alone. Item numbers just outside the gallery are tried too, and
 * the libraries answer them differently. One test applies the materials to a real object, since
 * the change mask matters only there. The bevel sizes depend on the global ModelScale, which their
 * fixture resets after each test.
 */
#include <gtest/gtest.h>
#include <platform/afx.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "galleries/bevel_library.h"
#include "galleries/material_library.h"
#include "galleries/motion_library.h"
#include "geometry/object_store.h"
#include "geometry/selection_manager.h"
#include "geometry/units.h"
#include "model_builder.h"
#include "recording_services.h"

namespace {

// The change bits an item starts from. The lowest three belong to the colour, and items that keep
// an object's own colour leave them out.
constexpr std::uint32_t kShared = 0xFF;

TEST(MaterialLibraryTest, GoldIsAMetalWithAReflection) {
  ObjectTextSettings gold;
  ASSERT_EQ(TheMaterialLibrary.Get(11, &gold), 1);
  EXPECT_EQ(gold.red, 255);
  EXPECT_EQ(gold.green, 188);
  EXPECT_EQ(gold.blue, 86);
  EXPECT_EQ(gold.highlightIntensity, 1.0f);
  EXPECT_EQ(gold.highlightWidth, 0.6f);
  EXPECT_EQ(gold.surfaceMode, 3);
  EXPECT_EQ(gold.smoothingMode, 2);
  EXPECT_STREQ(gold.pictureMapName.GetText(), "reflect1.tga");
  EXPECT_TRUE(gold.surfaceMapName.IsEmpty());
  // The reflection adds 0x2000 and 0x800, giving 0x28FF. Bit 0x100 stays clear because gold has no
  // texture.
  EXPECT_EQ(gold.changeMask, kShared | 0x2000u | 0x800u);
}

// Every item: which colour bits are applied, its texture and reflection.
TEST(MaterialLibraryTest, EachItemKeepsOrSetsTheColourAndNamesItsMaps) {
  struct Case {
    int item;
    bool colour;
    const char* texture;
    const char* reflection;
    int shading;
    int transparency;
  };
  const Case cases[] = {
      {0, false, "", "", 2, 0},         {1, true, "Marbgry4.tga", "", 2, 0}, {2, true, "Marbgrn1.tga", "", 2, 0},
      {3, true, "Marbred2.tga", "", 2, 0}, {4, false, "", "", 4, 0},      {5, true, "Woodoak1.tga", "", 2, 0},
      {6, false, "", "Reflexa.tga", 2, 114}, {7, true, "Woodpin2.tga", "", 2, 0}, {8, true, "", "reflect1.tga", 3, 0},
      {9, true, "", "reflect1.tga", 3, 0}, {10, true, "", "reflect1.tga", 3, 0}, {11, true, "", "reflect1.tga", 3, 0},
  };
  for (const Case& c : cases) {
    ObjectTextSettings m;
    m.red = 9;  // left over from an earlier use of the record
    // All bits are set beforehand, so the mask must be assigned afresh. If bits were merely added,
    // those of an earlier item would survive.
    m.changeMask = 0xFFFFFFFFu;
    ASSERT_EQ(TheMaterialLibrary.Get(c.item, &m), 1) << c.item;
    // Item 1 has a colour and a texture: 0xFF + 0x100 = 0x1FF. Item 6 has only a reflection: 0xF8
    // + 0x2800 = 0x28F8.
    std::uint32_t expected = c.colour ? kShared : kShared & ~0x7u;
    if (*c.texture != 0) expected |= 0x100;
    if (*c.reflection != 0) expected |= 0x2000 | 0x800;
    EXPECT_EQ(m.changeMask, expected) << c.item;
    EXPECT_STREQ(m.surfaceMapName.GetText(), c.texture) << c.item;
    EXPECT_STREQ(m.pictureMapName.GetText(), c.reflection) << c.item;
    EXPECT_EQ(m.surfaceMode, c.shading) << c.item;
    EXPECT_EQ(m.transparency, c.transparency) << c.item;
    if (!c.colour) {
      // A colour that is not applied is still cleared, so the old 9 does not stay in the record.
      EXPECT_EQ(m.red, 0) << c.item;
    }
    EXPECT_EQ(m.surfaceMapOptions[0], 0) << c.item;
    EXPECT_EQ(m.surfaceMapOptions[1], 2) << c.item;
  }
  ObjectTextSettings grey;
  TheMaterialLibrary.Get(1, &grey);
  EXPECT_EQ(grey.red, 215);
  EXPECT_EQ(grey.highlightWidth, 0.65f);
}

TEST(MaterialLibraryTest, AnItemOutsideTheGalleryGetsOnlyTheSharedValues) {
  // 12 is the first number past the gallery. Get returns 0 but still resets the record, so nothing
  // of its earlier use remains. The mask keeps the colour bits, unlike that of item 0, so only the
  // return value tells that there was no such item.
  for (const int item : {12, -1}) {
    ObjectTextSettings m;
    m.surfaceMapName.Assign("old.tga");
    m.highlightIntensity = 0.7f;
    m.surfaceMode = 4;
    m.changeMask = 0x10000;
    EXPECT_EQ(TheMaterialLibrary.Get(item, &m), 0);
    EXPECT_EQ(m.changeMask, kShared);
    EXPECT_TRUE(m.surfaceMapName.IsEmpty());
    EXPECT_EQ(m.highlightIntensity, 0.0f);
    EXPECT_EQ(m.surfaceMode, 2);
    EXPECT_EQ(m.smoothingMode, 2);
    EXPECT_EQ(m.surfaceMapValueB, 1);
    EXPECT_EQ(m.surfaceMapOptions[0], 0);
    EXPECT_EQ(m.surfaceMapOptions[1], 2);
  }
}

class MaterialApplyTest : public GeometryFixture {};

// Applied to an orange square: the colourless materials leave its colour.
TEST_F(MaterialApplyTest, DefaultConstantSurfaceAndFrostedGlassKeepTheObjectsColour) {
  const std::int16_t square = BuildModel({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2, 3}}).object;
  ASSERT_GE(square, 0);
  // The square is the only object selected when the settings are applied.
  TheSelectionManager().Reset();
  TheSelectionManager().Select(square, 1);
  for (int item = 0; item < kGalleryItemCount; ++item) {
    // The colour is set again for each item. Otherwise item 4 would find the colour item 3 had
    // just applied, and keeping it would prove nothing.
    ASSERT_EQ(SetObjectColour(square, 250, 120, 10), 0);
    ObjectTextSettings material;
    ASSERT_EQ(TheMaterialLibrary.Get(item, &material), 1);
    ApplyObjectSettingsToAll(material, 0, 0);
    std::uint8_t rgb[3] = {};
    ASSERT_EQ(GetObjectColour(square, &rgb[0], &rgb[1], &rgb[2]), 0);
    // These are the items whose mask lacks the three colour bits, so their record's colour must
    // not reach the object.
    const bool keeps = item == 0 || item == 4 || item == 6;
    if (keeps) {
      EXPECT_EQ(rgb[0], 250) << item;
      EXPECT_EQ(rgb[1], 120) << item;
      EXPECT_EQ(rgb[2], 10) << item;
    } else {
      EXPECT_EQ(rgb[0], material.red) << item;
      EXPECT_EQ(rgb[1], material.green) << item;
      EXPECT_EQ(rgb[2], material.blue) << item;
    }
  }
  // Gold is checked once more against literal values, because the loop compares the object only
  // with the library's own record.
  ObjectTextSettings gold;
  TheMaterialLibrary.Get(11, &gold);
  ApplyObjectSettingsToAll(gold, 0, 0);
  std::uint8_t rgb[3] = {};
  GetObjectColour(square, &rgb[0], &rgb[1], &rgb[2]);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 188);
  EXPECT_EQ(rgb[2], 86);
}

TEST(BevelLibraryTest, ProfilesAreChamfersRoundedEdgesOrStraightSides) {
  // Runs one past the gallery at each end. Both outside numbers still return 1 and get the single
  // straight side.
  for (int item = -1; item <= 12; ++item) {
    BevelSettings bevel{};
    bevel.partMode = 3;
    bevel.bothSides = 1;
    bevel.reserved = 5;
    bevel.depth = 7.0f;
    ASSERT_EQ(TheBevelLibrary.GetProfile(item, &bevel), 1);
    EXPECT_EQ(bevel.partMode, 1);
    EXPECT_EQ(bevel.bothSides, 0);
    EXPECT_EQ(bevel.reserved, 0);
    // GetProfile leaves the depth alone; sizes come from GetSize, so a caller needs both calls for
    // a complete bevel.
    EXPECT_EQ(bevel.depth, 7.0f) << "the size is not part of the profile";
    // The first step is always the vertical one the bevel geometry looks for.
    EXPECT_EQ(bevel.bevel_outlinePt[0].angle, -1.5708f);
    // What is in neither group, items 4 and 6 and the two outside numbers, is a straight side.
    const bool chamfer = item == 0 || item == 1 || item == 2 || item == 3 || item == 5;
    const bool rounded = item >= 7 && item <= 11;
    if (chamfer) {
      ASSERT_EQ(bevel.bevel_numLayers, 2) << item;
      EXPECT_EQ(bevel.bevel_outlinePt[0].distance, 4.0f);
      EXPECT_NEAR(bevel.bevel_outlinePt[1].angle, -std::numbers::pi / 4, 1e-6);
      EXPECT_EQ(bevel.bevel_outlinePt[1].distance, 2.0f);
    } else if (rounded) {
      ASSERT_EQ(bevel.bevel_numLayers, 10) << item;
      EXPECT_EQ(bevel.bevel_outlinePt[0].distance, 4.0f);
      for (int i = 1; i < 10; ++i) {
        // Nine equal steps turn by 10 degrees each, from -85 at i = 1 to -5 at i = 9, as chords of
        // a quarter circle. A chord of 10 degrees is 2 * r * sin(5°), so 0.32683 means a radius of
        // about 1.875.
        const double degrees = -85.0 + 10.0 * (i - 1);
        EXPECT_NEAR(bevel.bevel_outlinePt[i].angle, degrees * std::numbers::pi / 180.0, 1e-4) << i;
        EXPECT_NEAR(bevel.bevel_outlinePt[i].distance, 0.32683, 1e-5) << i;
      }
    } else {
      ASSERT_EQ(bevel.bevel_numLayers, 1) << item;
      EXPECT_EQ(bevel.bevel_outlinePt[0].distance, 6.0f);
    }
  }
}

class BevelSizeTest : public ::testing::Test {
 protected:
  // TearDown runs even when an ASSERT has ended the test early, so the scale is reset in any case.
  void TearDown() override { ModelScale = 0.3f; }
};

TEST_F(BevelSizeTest, PresetSizesAreDividedByTheModelScale) {
  struct Case {
    int item;
    float depth;
    float width;
  };
  // Sizes before division by 40 times the scale. Item 0 at scale 0.3 gives 0.5 / 12 = 0.0417 deep,
  // and at 0.6 half of that. Straight sides have width 0, and numbers outside the gallery get a
  // depth of 6.
  const Case cases[] = {{0, 0.5f, 0.25f}, {8, 0.5f, 0.25f}, {1, 1, 0.5f}, {9, 1, 0.5f}, {2, 2, 1}, {10, 2, 1},
                        {3, 4, 2},        {11, 4, 2},       {4, 1, 0},    {5, 8, 4},    {7, 8, 4}, {6, 4, 0},
                        {12, 6, 0},       {-1, 6, 0}};
  EXPECT_EQ(ModelScale, 0.3f);
  for (const float scale : {0.3f, 0.6f}) {
    ModelScale = scale;
    for (const Case& c : cases) {
      // Filled with nines to show that all four values are written, including the two that are
      // always 0.
      float size[4] = {9, 9, 9, 9};
      ASSERT_EQ(TheBevelLibrary.GetSize(c.item, size), 1);
      EXPECT_FLOAT_EQ(size[0], c.depth / (scale * 40)) << c.item;
      EXPECT_FLOAT_EQ(size[1], c.width / (scale * 40)) << c.item;
      EXPECT_EQ(size[2], 0.0f);
      EXPECT_EQ(size[3], 0.0f);
    }
  }
  ModelScale = 0.3f;
  float six[4];
  TheBevelLibrary.GetSize(6, six);
  EXPECT_FLOAT_EQ(six[0], 4.0f / 12.0f);
  EXPECT_EQ(six[1], 0.0f);
}

TEST(MotionLibraryTest, OrbitLeftSetsItsWordsAndZeroesTheRest) {
  MotionOptions options;
  // A value no item uses, so a word that Get left untouched would show.
  for (std::int32_t& word : options.words) word = -7;
  int kind = -1;
  ASSERT_EQ(TheMotionLibrary.Get(6, &kind, &options), 1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(TheMotionLibrary.GetKind(6), 1);
  for (int i = 0; i < MotionOptions::kWords; ++i) {
    const int expected = i == 0 ? 1 : i == 10 ? 2 : 0;
    EXPECT_EQ(options.words[i], expected) << i;
  }
}

TEST(MotionLibraryTest, KindsAndWordsOfEveryItem) {
  struct Case {
    int item;
    int kind;
    // Only the words that differ from 0 are listed; the rest are expected to be 0. Item 6 is
    // missing from the table because the test above covers it.
    std::vector<std::pair<int, int>> words;  // the non-zero ones
  };
  const Case cases[] = {
      {0, 0, {{11, 1}, {12, 5}}},          {1, 5, {{11, 1}, {12, 4}, {6, 1}}},
      {2, 5, {{0, 1}, {11, 1}, {12, 4}, {6, 1}}}, {3, 5, {{0, 1}, {11, 1}, {12, 5}}},
      {4, 1, {{10, 2}}},                   {5, 3, {{1, 3}, {2, 2}, {15, 1}}},
      {7, 3, {{2, 2}, {15, 1}}},           {8, 2, {{1, 4}, {2, 2}}},
      {9, 2, {{1, 6}, {2, 2}}},            {10, 2, {{1, 5}, {2, 2}}},
      {11, 2, {{1, 7}, {2, 2}}},
      // Outside the gallery: item 0.
      {12, 0, {{11, 1}, {12, 5}}},         {-3, 0, {{11, 1}, {12, 5}}},
  };
  for (const Case& c : cases) {
    MotionOptions options;
    for (std::int32_t& word : options.words) word = 99;
    int kind = -1;
    // Numbers outside the gallery also return 1 and get item 0's motion, where the material
    // library returns 0.
    ASSERT_EQ(TheMotionLibrary.Get(c.item, &kind, &options), 1);
    EXPECT_EQ(kind, c.kind) << c.item;
    EXPECT_EQ(TheMotionLibrary.GetKind(c.item), c.kind) << c.item;
    // Starts as all zeros, so each word the case does not name is checked too.
    std::int32_t expected[MotionOptions::kWords] = {};
    for (const auto& [word, value] : c.words) expected[word] = value;
    for (int i = 0; i < MotionOptions::kWords; ++i) EXPECT_EQ(options.words[i], expected[i]) << c.item << ":" << i;
  }
}

TEST(GalleryLibrariesTest, LibrariesKeepTheirPathsAndTheCellsTheirCaptions) {
  // Local libraries are used, so the paths of the program's shared ones stay as they are.
  MaterialLibrary materials;
  materials.SetPaths("C:\\Torvex\\Material.ini", "C:\\Torvex\\Material.def");
  EXPECT_STREQ(materials.LibraryPath().GetText(), "C:\\Torvex\\Material.ini");
  EXPECT_STREQ(materials.DefaultsPath().GetText(), "C:\\Torvex\\Material.def");
  BevelLibrary bevels;
  bevels.SetPath("C:\\Torvex\\Bevels.ini");
  EXPECT_STREQ(bevels.Path().GetText(), "C:\\Torvex\\Bevels.ini");
  MotionLibrary motions;
  motions.SetPath("C:\\Torvex\\Motions.ini");
  EXPECT_STREQ(motions.Path().GetText(), "C:\\Torvex\\Motions.ini");

  CString text;
  // A caption's id is a base plus the item number: 9100 for materials, 9200 for motions. Item 11
  // is gold in the library as well, so reordering the items without the strings would put the
  // wrong name on a cell.
  ASSERT_TRUE(text.LoadString(9100 + 11));
  EXPECT_STREQ(text, "Gold");
  ASSERT_TRUE(text.LoadString(9100 + 6));
  EXPECT_STREQ(text, "Frosted Glass");
  ASSERT_TRUE(text.LoadString(9200 + 5));
  EXPECT_STREQ(text, "Slide From Right");
  ASSERT_TRUE(text.LoadString(9200 + 11));
  EXPECT_STREQ(text, "Arc Right Bottom");
}

}  // namespace
