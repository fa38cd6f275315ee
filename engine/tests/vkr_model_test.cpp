// The drawing model, the string table and the font list block.
#include <gtest/gtest.h>
#include <platform/memory.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vkrender/drw_connector.h"
#include "vkrender/drw_fonts.h"
#include "vkrender/drw_model.h"
#include "vkrender/drw_settings.h"
#include "vkrender/strtable.h"

namespace {

// Checks the model by calling its functions on objects built in memory, with no drawing file
// involved. The fixture tests share the global state behind drwState(), which SetUp clears, and
// they build their objects with the small helpers here. The string tests work on tables of their
// own. The font tests turn one sample list into a block and back; they also share the globally
// loaded list and one cache file on disk. So a test that loads a list unloads it again, and a
// cache test first puts the file into the state it needs.
std::unique_ptr<drwObject> Rect(int32_t cx, int32_t cy, int32_t half) {
  auto o = std::make_unique<drwObject>();
  o->type = kObjRectangle;
  o->frame.cx = cx;
  o->frame.cy = cy;
  o->frame.halfWidth = o->frame.halfHeight = half;
  return o;
}

// Gives each test a fresh set of default pages, so pages[0].layers[0] can be used without a check.
// The raw pointers that the helpers return belong to those pages and end with them in TearDown.
class DrawingModel : public ::testing::Test {
 protected:
  void SetUp() override {
    drwFreePages();
    // Handle numbers start again at 1, which the handle table test counts on.
    drwResetHandles();
    drwCreateDefaultPages();
  }
  void TearDown() override { drwFreePages(); }
};

TEST_F(DrawingModel, EmptyLayerReachesTheOrigin) {
  drwPage& page = drwState().pages[0];
  EXPECT_EQ(drwDrawingExtent(), (drwRect{}));
  drwAppend(page.layers[0].list, Rect(1000, 1000, 10));
  // The rectangle spans 1000 - 10 = 990 to 1000 + 10 = 1010 both ways, and the extent is read only
  // after this pass.
  drwComputeBounds(page.layers[0].list);
  EXPECT_EQ(drwDrawingExtent(), (drwRect{990, 990, 1010, 1010}));
  // A layer without objects still takes part, as the box {0, 0, 0, 0}: the low sides fall from 990
  // to 0 while the high sides stay at 1010.
  page.layers.emplace_back();
  EXPECT_EQ(drwDrawingExtent(), (drwRect{0, 0, 1010, 1010}));
}

TEST_F(DrawingModel, HiddenObjectsAndConnectionPointsInLayerBounds) {
  drwList& list = drwState().pages[0].layers[0].list;
  auto hidden = Rect(5000, 5000, 10);
  // The hidden rectangle around 5000 must leave no trace in the layer's bounds checked below.
  hidden->flags = kFlagHidden;
  drwAppend(list, std::move(hidden));
  auto cp = std::make_unique<drwObject>();
  cp->type = kObjConnectionPoint;
  cp->start = {100, 200};
  drwAppend(list, std::move(cp));
  drwState().unitsPerPixel = 3;
  drwComputeBounds(list);
  // The point gets a margin of 21 units, which is 7 pixels at 3 units each: 200 - 21 = 179 and 200
  // + 21 = 221, then 100 - 21 = 79 and 100 + 21 = 121. drwRect holds the range of the second
  // coordinate before that of the first.
  EXPECT_EQ(drwLayerBounds(list), (drwRect{179, 79, 221, 121}));
  // The scale is shared state and SetUp does not assign it, so the test puts it back itself.
  drwState().unitsPerPixel = 1;
}

// With no members there is nothing to join, so the pass keeps the box already stored instead of
// resetting it to zeros.
TEST_F(DrawingModel, EmptyGroupKeepsItsBox) {
  drwList& list = drwState().pages[0].layers[0].list;
  auto group = std::make_unique<drwObject>();
  group->type = kObjGroup;
  group->members = std::make_unique<drwList>();
  group->bounds = {1, 2, 3, 4};
  drwAppend(list, std::move(group));
  drwComputeBounds(list);
  EXPECT_EQ(list.objects.front()->bounds, (drwRect{1, 2, 3, 4}));
}

// Appends a two-point connector that already has a handle. The list owns the object; the returned
// pointer only observes it.
drwObject* AddConnector(drwList& list, drwPoint from, drwPoint to) {
  auto c = std::make_unique<drwObject>();
  c->type = kObjConnector;
  c->points = {{from.x, from.y, 1}, {to.x, to.y, 1}};
  // The handle may be taken before the move below, because moving a unique_ptr hands over
  // ownership and leaves the object at its address.
  c->connector.handle = drwAllocHandle(c.get());
  drwObject* raw = c.get();
  drwAppend(list, std::move(c));
  return raw;
}

// Appends a connection point, which gets no handle here. The flags let a test mark it for
// drwFreeObjectList, which picks objects by a flag mask.
drwObject* AddPoint(drwList& list, drwPoint at, uint16_t flags = 0) {
  auto cp = std::make_unique<drwObject>();
  cp->type = kObjConnectionPoint;
  cp->start = at;
  cp->flags = flags;
  drwObject* raw = cp.get();
  drwAppend(list, std::move(cp));
  return raw;
}

TEST_F(DrawingModel, FreeingAConnectionPointLeavesNullEnds) {
  drwList& list = drwState().pages[0].layers[0].list;
  drwObject* cp = AddPoint(list, {0, 0}, 0x0004);
  drwObject* a = AddConnector(list, {0, 0}, {500, 0});
  // This end lies at (3, 2), not exactly on the point at (0, 0), and must attach all the same.
  drwObject* b = AddConnector(list, {500, 500}, {3, 2});
  drwAttachConnectors(list);
  ASSERT_EQ(a->startPoint, cp);
  ASSERT_EQ(b->endPoint, cp);
  ASSERT_EQ(cp->attached.size(), 2u);
  // Only the point carries bit 0x0004, so both connectors stay in the list. Their pointers to the
  // freed point have to be cleared, or they would dangle.
  drwFreeObjectList(list, 0x0004);
  EXPECT_EQ(list.objects.size(), 2u);
  EXPECT_EQ(a->startPoint, nullptr);
  EXPECT_EQ(b->endPoint, nullptr);
}

TEST_F(DrawingModel, FreeingAConnectorLeavesThePointsListWithoutIt) {
  drwList& list = drwState().pages[0].layers[0].list;
  drwObject* cp = AddPoint(list, {0, 0});
  drwObject* a = AddConnector(list, {0, 0}, {0, 0});
  a->flags = 0x0004;
  // Adds the third attachment: the first connector gives two, one for each end, and this one only
  // its start, as (900, 900) is far from the point.
  AddConnector(list, {0, 0}, {900, 900});
  drwAttachConnectors(list);
  // Both ends of the first connector sit on the same point.
  ASSERT_EQ(cp->attached.size(), 3u);
  drwFreeObjectList(list, 0x0004);
  // Both entries of the freed connector must go, not just the first one found.
  ASSERT_EQ(cp->attached.size(), 1u);
  // The point's entries store handles, not pointers. The one left must lead to the connector that
  // ends at 900.
  EXPECT_EQ(drwObjectFromHandle(cp->attached[0].handle)->points[1].x, 900);
}

TEST_F(DrawingModel, HandleTableGrowsPastTwentyConnectors) {
  drwList& list = drwState().pages[0].layers[0].list;
  std::vector<drwObject*> connectors;
  for (int i = 0; i < 35; ++i) connectors.push_back(AddConnector(list, {i, 0}, {i, 100}));
  // 35 handles sit in a table of 40 slots, so the table grows by several slots at a time.
  EXPECT_EQ(drwState().handles.size(), 40u);
  for (int i = 0; i < 35; ++i) {
    // Handles count from 1, which leaves 0 free to mean no object.
    EXPECT_EQ(connectors[i]->connector.handle, i + 1);
    EXPECT_EQ(drwObjectFromHandle(static_cast<uint16_t>(i + 1)), connectors[i]);
    // Asking again for an object that has a handle returns the same number and uses no second
    // slot.
    EXPECT_EQ(drwAllocHandle(connectors[i]), i + 1);
  }
  drwFreeHandle(3);
  EXPECT_EQ(drwObjectFromHandle(3), nullptr);
  EXPECT_EQ(drwObjectFromHandle(0), nullptr);
  // 41 is one past the 40 slots and gives null instead of reading beyond the table.
  EXPECT_EQ(drwObjectFromHandle(41), nullptr);
  auto extra = Rect(0, 0, 1);
  // The freed slot 3 is reused before the unused slots from 36 on.
  EXPECT_EQ(drwAllocHandle(extra.get()), 3);
  // The rectangle dies at the end of this test body, before TearDown runs, so its slot is cleared
  // while the pointer is still valid.
  drwFreeHandle(3);
}

TEST_F(DrawingModel, ColourSpecsResolveAtDrawingTime) {
  drwResetColorList();
  drwRegisterColor("Spot", 0x11223344u);
  // Names match without regard to case and the first registration wins: the call returns the old
  // colour and adds no entry.
  EXPECT_EQ(drwRegisterColor("SPOT", 0x55555555u), 0x11223344u);
  EXPECT_EQ(drwState().colors.size(), 6u);
  // The upper 16 bits of the value select the entry: 0x0005 is the last of the six, "Spot".
  EXPECT_EQ(drwResolveColor({1, 0, 0x00056400}), 0x11223344u);
  // 0x0063 is 99, past the end of the list, and gives the last entry instead of failing.
  EXPECT_EQ(drwResolveColor({2, 0, 0x00636400}), 0x11223344u);
  EXPECT_EQ(drwResolveColor({1, 0, 0x80016400}), 0xFF000000u);
  EXPECT_EQ(drwResolveColor({3, 0, 0x6400}), 0xFF000000u);
  EXPECT_EQ(drwResolveColor({4, 0, 0x12345678}), 0u);
}

// Runs the same checks with and without the hash index, since both must give the same numbers. The
// lookups start only after all 300 additions, so an entry lost while the table grew would show up.
TEST(DrawingStrings, FindsEveryStringPastTheRebuilds) {
  for (uint8_t kind : {kStrIndexNone, kStrIndexHash}) {
    drwStringTable table;
    drwStrInit(table, kind);
    for (int i = 0; i < 300; ++i) {
      int number = -1;
      std::string s = "Face " + std::to_string(i);
      // A length of 0 takes the string up to its NUL. Numbers are handed out in the order of
      // adding, from 0.
      ASSERT_EQ(drwStrAdd(table, s.c_str(), 0, &number), 1);
      ASSERT_EQ(number, i);
    }
    for (int i = 0; i < 300; ++i) {
      std::string s = "Face " + std::to_string(i);
      EXPECT_EQ(drwStrFind(table, s.c_str(), 0), i) << s;
      EXPECT_STREQ(drwStrGet(table, i), s.c_str());
    }
    EXPECT_EQ(drwStrFind(table, "Face 300", 0), -1);
    EXPECT_EQ(drwStrGet(table, -1), nullptr);
    EXPECT_EQ(drwStrGet(table, 300), nullptr);
  }
}

TEST(DrawingStrings, SequentialLookupIgnoresCaseAndLength) {
  drwStringTable table;
  drwStrInit(table, kStrIndexNone);
  int number;
  drwStrAdd(table, "Arial", 0, &number);
  // The length 5 cuts the text, so only "Times" is stored.
  drwStrAdd(table, "Times New Roman", 5, &number);
  EXPECT_STREQ(drwStrGet(table, 1), "Times");
  EXPECT_EQ(drwStrFind(table, "ARIAL", 0), 0);
  // Only the first five characters are compared, so "arial black" matches "Arial".
  EXPECT_EQ(drwStrFind(table, "arial black", 5), 0);
  // Finding an existing string counts as success: the result is 1, the number is the old one and
  // the count stays at 2.
  EXPECT_EQ(drwStrAddUnique(table, "arial", 0, &number), 1);
  EXPECT_EQ(number, 0);
  EXPECT_EQ(table.count, 2);
}

TEST(DrawingStrings, RefusesStringsPastTheBufferLimit) {
  drwStringTable table;
  drwStrInit(table, kStrIndexNone);
  std::string big(30000, 'x');
  EXPECT_EQ(drwStrAdd(table, big.c_str(), 0, nullptr), 1);
  EXPECT_EQ(drwStrAdd(table, big.c_str(), 0, nullptr), 1);
  // Two strings take about 60,000 bytes; a third would bring the text to about 90,000, more than a
  // 16-bit size can express. The refusal leaves the count unchanged.
  EXPECT_EQ(drwStrAdd(table, big.c_str(), 0, nullptr), 0);
  EXPECT_EQ(table.count, 2);
}

// Adds the variants out of order, with a repeated "Bold" and a style " Book" that starts with a
// blank, to give the ordering and naming rules something to do. Serif becomes family 0 and Mono
// family 1.
drwFontList SampleList() {
  drwFontList list;
  drwStrInit(list.keys, kStrIndexHash);
  drwStrInit(list.names, kStrIndexHash);
  list.technologies.push_back({"TrueType", "ttfont.dll", "", "", 0});
  drwStrAdd(list.names, "TrueType", 0, nullptr);
  drwAddFontVariant(list, "Serif", "Bold", "Serif Bold", "Serif Bold", 1);
  drwAddFontVariant(list, "Serif", "Regular", "Serif", "Serif", 1);
  drwAddFontVariant(list, "Serif", "Italic", "Serif Italic", "Serif Italic", 1);
  drwAddFontVariant(list, "Serif", "Bold", "Serif Bold 2", "Serif Bold 2", 1);
  drwAddFontVariant(list, "Mono", " Book", "Mono", "Mono", 1);
  drwFinishFontList(list);
  return list;
}

// Copies the block while it is locked, so the result stays valid after the caller frees the block.
std::vector<uint8_t> Bytes(HGLOBAL block) {
  auto* data = static_cast<const uint8_t*>(GlobalLock(block));
  std::vector<uint8_t> out(data, data + GlobalSize(block));
  GlobalUnlock(block);
  return out;
}

TEST(DrawingFonts, VariantsListRegularFirst) {
  drwFontList list = SampleList();
  ASSERT_EQ(list.families.size(), 2u);
  std::vector<std::string> styles;
  for (const drwFontVariant& v : list.families[0].variants) styles.push_back(drwStrGet(list.names, v.styleName));
  // Added as Bold, Regular, Italic, Bold: Regular moves to the front and the second Bold is not
  // kept.
  EXPECT_EQ(styles, (std::vector<std::string>{"Regular", "Bold", "Italic"}));
  EXPECT_STREQ(drwStrGet(list.names, list.families[1].variants[0].styleName), "Regular");
  EXPECT_STREQ(drwStrGet(list.keys, list.families[0].key), "Serif");
}

TEST(DrawingFonts, BlockRoundTripsByteForByte) {
  drwFontList list = SampleList();
  HGLOBAL block = drwWriteFontList(list);
  ASSERT_NE(block, 0u);
  std::vector<uint8_t> first = Bytes(block);
  // memcmp is used because the header contains NUL bytes: four letters, then the number 2 in four
  // little-endian bytes.
  EXPECT_EQ(std::memcmp(first.data(), "GSFL\x02\0\0\0", 8), 0);
  ASSERT_EQ(drwLoadFontList(block), 1);
  // Writing the loaded list again must give identical bytes, so nothing is lost or reordered by
  // loading.
  HGLOBAL again = drwWriteFontList(*drwLoadedFontList());
  EXPECT_EQ(Bytes(again), first);
  // Face lookups of the font map.
  uint8_t font = 9, style = 9;
  drwFindFontVariant("serif italic", 1, &font, &style);
  EXPECT_EQ(font, 0);
  // Faces match in any case. Serif's variants are Regular 0, Bold 1 and Italic 2.
  EXPECT_EQ(style, 2);
  drwFindFontVariant("Mono", 1, &font, &style);
  EXPECT_EQ(font, 1);
  EXPECT_EQ(style, 0);
  // Mono was added with 1 as its last argument. Asked for with 0 it is not found, and the font
  // falls back to 0.
  drwFindFontVariant("Mono", 0, &font, &style);
  EXPECT_EQ(font, 0);
  drwFindFontVariant("Nothing", 1, &font, &style);
  EXPECT_EQ(style, 0);
  drwFontVariant* variant = nullptr;
  // Variant 15 does not exist in the family, so the first one, Regular, is returned.
  ASSERT_NE(drwFontFamilyOf(0, 0x0F, &variant), nullptr);
  EXPECT_STREQ(drwStrGet(drwLoadedFontList()->names, variant->styleName), "Regular");
  EXPECT_EQ(drwFontFamilyOf(2, 0, &variant), nullptr);
  drwUnloadFontList();
  EXPECT_EQ(drwLoadedFontList(), nullptr);
  GlobalFree(block);
  GlobalFree(again);
}

TEST(DrawingFonts, DamagedBlocksLoadNothing) {
  drwFontList list = SampleList();
  std::vector<uint8_t> good = Bytes(drwWriteFontList(list));
  drwFontList out;
  // The cuts fall at nothing, inside the 8-byte header, inside the first table's own header, in
  // the middle and one byte before the end.
  for (size_t cut : {size_t{0}, size_t{7}, size_t{12}, good.size() / 2, good.size() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_FALSE(drwParseFontList(good.data(), cut, out));
  }
  EXPECT_TRUE(drwParseFontList(good.data(), good.size(), out));
  // The technology count sits after the two tables.
  size_t keys = 8 + 10 + (good[10] | (good[11] << 8)) + 2 * (good[12] | (good[13] << 8));
  size_t names = keys + 10 + (good[keys + 2] | (good[keys + 3] << 8)) + 2 * (good[keys + 4] | (good[keys + 5] << 8));
  std::vector<uint8_t> many = good;
  // Only the count changes, from the sample's 1 to 11, so the refusal comes from the count and not
  // from the length.
  many[names] = 11;
  EXPECT_FALSE(drwParseFontList(many.data(), many.size(), out));
}

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The block a cache file gives: its length, then its bytes.
std::vector<uint8_t> CachedBlock(const std::vector<uint8_t>& file) {
  // The length is little-endian: 300 bytes give 2C 01 00 00. The top byte is fixed at 0, which
  // holds for files below 16 MiB.
  std::vector<uint8_t> block{static_cast<uint8_t>(file.size()), static_cast<uint8_t>(file.size() >> 8),
                             static_cast<uint8_t>(file.size() >> 16), 0};
  block.insert(block.end(), file.begin(), file.end());
  return block;
}

// The sample list as a cache file holds it: the block without its signature.
std::vector<uint8_t> SampleCacheFile() {
  HGLOBAL written = drwWriteFontList(SampleList());
  std::vector<uint8_t> block = Bytes(written);
  GlobalFree(written);
  return {block.begin() + 4, block.end()};
}

// The test run's settings folder holds the cache.
std::filesystem::path CacheFile() { return std::filesystem::path(std::getenv("QND_CONFIG_DIR")) / "FONTS.VKI"; }

TEST(DrawingFonts, BuildingWritesTheCacheAndTheNextBuildReadsIt) {
  const std::filesystem::path cache = CacheFile();
  // Without a file the first build has to collect the fonts itself.
  std::filesystem::remove(cache);
  EXPECT_TRUE(drwFontCachePath().ends_with("\\FONTS.VKI")) << drwFontCachePath();
  HGLOBAL built = 0;
  ASSERT_EQ(drwBuildFontList(&built), 1);
  // The file is the block without its signature: 4 bytes, then the tables.
  std::vector<uint8_t> block = Bytes(built);
  ASSERT_TRUE(std::filesystem::exists(cache));
  EXPECT_EQ(FileBytes(cache), std::vector<uint8_t>(block.begin() + 4, block.end()));

  // The next build takes the file as it is: a planted list shows it is read.
  std::vector<uint8_t> planted = SampleCacheFile();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // build reads it.
  std::ofstream(cache, std::ios::binary).write(reinterpret_cast<const char*>(planted.data()), planted.size());
  HGLOBAL read = 0;
  ASSERT_EQ(drwBuildFontList(&read), 1);
  // A block read from the cache has the file's length where a built one has its signature, and
  // loading accepts that too.
  EXPECT_EQ(Bytes(read), CachedBlock(planted));
  ASSERT_EQ(drwLoadFontList(read), 1);
  drwUnloadFontList();
  GlobalFree(built);
  GlobalFree(read);
}

TEST(DrawingFonts, DamagedCacheIsRebuilt) {
  const std::filesystem::path cache = CacheFile();
  std::vector<uint8_t> cut = SampleCacheFile();
  // Sixteen bytes hold the 4-byte version, the first table's 10-byte header and 2 bytes of its
  // text.
  cut.resize(16);
  std::ofstream(cache, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), cut.size());
  HGLOBAL built = 0;
  ASSERT_EQ(drwBuildFontList(&built), 1);
  std::vector<uint8_t> block = Bytes(built);
  // The letters show that the block was built afresh, since one read from the cache would start
  // with a length.
  EXPECT_EQ(std::string(block.begin(), block.begin() + 4), "GSFL");
  EXPECT_EQ(FileBytes(cache), std::vector<uint8_t>(block.begin() + 4, block.end()));
  GlobalFree(built);
}

TEST(DrawingFonts, CacheFileOlderThanTheEngineIsIgnoredAndRewritten) {
  const std::filesystem::path cache = CacheFile();
  std::vector<uint8_t> file = SampleCacheFile();
  std::ofstream(cache, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
  const auto now = std::filesystem::file_time_type::clock::now();
  // The time is set after writing, because writing itself stamps the file with the current time.
  std::filesystem::last_write_time(cache, now - std::chrono::hours(24 * 365 * 20));
  const std::vector<uint8_t> expected = CachedBlock(file);

  HGLOBAL built = 0;
  ASSERT_EQ(drwBuildFontList(&built), 1);
  // The old file is intact, so only its age can keep the build from returning exactly this block.
  EXPECT_NE(Bytes(built), expected);
  std::vector<uint8_t> rebuilt = Bytes(built);
  EXPECT_EQ(FileBytes(cache), std::vector<uint8_t>(rebuilt.begin() + 4, rebuilt.end()));
  EXPECT_GT(std::filesystem::last_write_time(cache), now - std::chrono::hours(1));
  // Built from the installed fonts under the names the system's drawings
  // use: Arial lists its Regular first.
  ASSERT_EQ(drwLoadFontList(built), 1);
  drwFontList* list = drwLoadedFontList();
  uint8_t font = 0, style = 0;
  drwFindFontVariant("Arial", 1, &font, &style);
  drwFontVariant* variant = nullptr;
  ASSERT_NE(drwFontFamilyOf(font, style, &variant), nullptr);
  EXPECT_STREQ(drwStrGet(list->names, variant->styleName), "Regular");
  // Its variants come Regular first, the others by style name.
  drwFontFamily* family = drwFontFamilyOf(font, static_cast<uint8_t>(style & 0xF0), &variant);
  std::vector<std::string> styles;
  for (const drwFontVariant& v : family->variants) styles.push_back(drwStrGet(list->names, v.styleName));
  EXPECT_EQ(styles, (std::vector<std::string>{"Regular", "Bold", "Bold Italic", "Italic"}));
  drwFindFontVariant("Arial Bold", 1, &font, &style);
  EXPECT_EQ(style & 0x0F, 1);
  drwUnloadFontList();
  GlobalFree(built);
}

}  // namespace
