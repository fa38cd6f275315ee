/*
 * Looks up resources and strings, first in the tables built into the test program and then in
 * tables registered while it runs. A lookup gives a resource handle, which is loaded and locked to
 * reach the bytes, while the size is asked of the resource handle itself. The last two tests share
 * the program's module with the others, so they unregister their tables before they end. Each
 * table is registered and removed by the address of its array.
 */
#include <platform/modules.h>
#include <platform/resources.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The table compiled from tests/data/test_resources.rc belongs to this program.
TEST(Resources, FindLoadLockAndSize) {
  struct Case {
    LPCSTR name;
    LPCSTR type;
  };
  // Four spellings reach two resources: an id may be written as "#200", and names and types ignore
  // case. Both resources hold the same 14 bytes.
  const Case cases[] = {
      {MAKEINTRESOURCE(200), RT_RCDATA},
      {"#200", RT_RCDATA},
      {"Default", "QSTYLE"},
      {"default", "qstyle"},
  };
  for (const Case& c : cases) {
    HRSRC found = FindResourceA(0, c.name, c.type);
    ASSERT_NE(found, 0u);
    // Module 0 and the program's own handle must lead to the same resource.
    EXPECT_EQ(FindResourceA(GetModuleHandleA(nullptr), c.name, c.type), found);
    HGLOBAL loaded = LoadResource(0, found);
    ASSERT_NE(loaded, 0u);
    auto* bytes = static_cast<const char*>(LockResource(loaded));
    ASSERT_EQ(SizeofResource(0, found), 14u);
    // The content is 8 letters, a NUL and 5 letters. The explicit 14 makes the comparison go past
    // the NUL.
    EXPECT_EQ(std::string(bytes, 14), std::string("resource\0bytes", 14));
    FreeResource(loaded);
  }
}

TEST(Resources, MissingResourcesAndBadHandles) {
  EXPECT_EQ(FindResourceA(0, MAKEINTRESOURCE(201), RT_RCDATA), 0u);
  // The id exists, but under another type. The next check does the same with a name.
  EXPECT_EQ(FindResourceA(0, MAKEINTRESOURCE(200), RT_HTML), 0u);
  EXPECT_EQ(FindResourceA(0, "Default", RT_RCDATA), 0u);
  // One stray character after the digits keeps "#200x" from being taken as id 200.
  EXPECT_EQ(FindResourceA(0, "#200x", RT_RCDATA), 0u);
  EXPECT_EQ(FindResourceA(0x7777, MAKEINTRESOURCE(200), RT_RCDATA), 0u);
  EXPECT_EQ(LoadResource(0, 0x1234), 0u);
  EXPECT_EQ(LockResource(0x1234), nullptr);
  EXPECT_EQ(SizeofResource(0, 0x1234), 0u);
}

TEST(Resources, StringTables) {
  char text[64];
  EXPECT_EQ(LoadStringA(0, 1, text, sizeof text), 12);
  EXPECT_STREQ(text, "First string");
  // Id 17 is string 1 of block 2, as (17 >> 4) + 1 = 2. The result counts characters without the
  // closing NUL: 9 + 1 + 8 = 18.
  EXPECT_EQ(LoadStringA(0, 17, text, sizeof text), 18);
  EXPECT_STREQ(text, "Seventeen \x93quoted\x94");
  // Room for 6 gives 5 characters and the NUL, so the text is cut rather than refused.
  EXPECT_EQ(LoadStringA(0, 1, text, 6), 5);
  EXPECT_STREQ(text, "First");
  EXPECT_EQ(LoadStringA(0, 40, text, sizeof text), 0);
  // Id 2 lies between strings 1 and 3 of a block that exists, so an unused place in a block gives
  // 0 just as an absent block does.
  EXPECT_EQ(LoadStringA(0, 2, text, sizeof text), 0);
  EXPECT_EQ(LoadStringA(0, 999, text, sizeof text), 0);
  // The buffer last held "First", so a failed load must have emptied it.
  EXPECT_STREQ(text, "");
}

// Two scripts of one program may each hold strings of the same block.
TEST(Resources, StringsOfOneBlockFromTwoScripts) {
  char text[64];
  // Ids 1 and 3 share block 1, and ids 17 and 18 share block 2. Finding a block without the wanted
  // string must not end the search.
  EXPECT_EQ(LoadStringA(0, 3, text, sizeof text), 22);
  EXPECT_STREQ(text, "From the second script");
  EXPECT_EQ(LoadStringA(0, 18, text, sizeof text), 8);
  EXPECT_EQ(LoadStringA(0, 17, text, sizeof text), 18);
  EXPECT_EQ(LoadStringA(0, 1, text, sizeof text), 12);
}

// A table that comes after strings were looked up is searched from then on,
// and no longer once it went.
TEST(Resources, StringsOfATableThatCameAndWent) {
  constexpr UINT kId = 0x7F03;  // string 3 of block 0x7F1, which no script holds
  // Strings in a block follow one another, each after a two-byte length, low byte first. Three
  // zero lengths skip strings 0 to 2, then 4 introduces "Late".
  static const BYTE block[] = {0, 0, 0, 0, 0, 0, 4, 0, 'L', 'a', 't', 'e'};
  // Type 6 is a string table, named by its block number: (0x7F03 >> 4) + 1 = 0x7F1.
  static const platform::ResourceEntry entries[] = {
      {nullptr, 6, nullptr, static_cast<WORD>((kId >> 4) + 1), block, sizeof block}};
  char text[16];
  // Looking before the table is registered matters: a miss remembered from here must not hide the
  // string later.
  EXPECT_EQ(LoadStringA(0, kId, text, sizeof text), 0);
  platform::RegisterModuleResources(&entries, entries, 1);
  EXPECT_EQ(LoadStringA(0, kId, text, sizeof text), 4);
  EXPECT_STREQ(text, "Late");
  EXPECT_EQ(LoadStringA(0, 1, text, sizeof text), 12) << "the program's own strings stay";
  platform::UnregisterModuleResources(&entries);
  EXPECT_EQ(LoadStringA(0, kId, text, sizeof text), 0);
}

// Two tables of one module, each with a group naming its picture 1: each
// group's picture is its own table's, whichever table came first.
TEST(Resources, AGroupsPicturesAreThoseOfItsOwnTable) {
  static const BYTE first[] = {'A'}, second[] = {'B'}, group[] = {0};
  constexpr WORD kFirstGroup = 0x7E01, kSecondGroup = 0x7E02, kPicture = 0x7E03;
  // Type 14 is an icon group and type 3 a single icon. Both tables use the same picture id, so a
  // search by id alone could not tell the pictures apart.
  static const platform::ResourceEntry one[] = {{nullptr, 14, nullptr, kFirstGroup, group, sizeof group},
                                                {nullptr, 3, nullptr, kPicture, first, sizeof first}};
  static const platform::ResourceEntry two[] = {{nullptr, 14, nullptr, kSecondGroup, group, sizeof group},
                                                {nullptr, 3, nullptr, kPicture, second, sizeof second}};
  platform::RegisterModuleResources(&one, one, 2);
  platform::RegisterModuleResources(&two, two, 2);
  // Finds the group across the whole module, then its picture in the table that holds the group.
  // Gives 0 when there is no picture.
  const auto pictureOf = [](WORD groupId) {
    HRSRC found = FindResourceA(0, MAKEINTRESOURCE(groupId), RT_GROUP_ICON);
    HRSRC picture = platform::FindResourceBeside(found, MAKEINTRESOURCE(kPicture), RT_ICON);
    return picture ? *static_cast<const BYTE*>(LockResource(LoadResource(0, picture))) : 0;
  };
  EXPECT_EQ(pictureOf(kFirstGroup), 'A');
  EXPECT_EQ(pictureOf(kSecondGroup), 'B') << "not the first table's picture of that id";
  EXPECT_FALSE(platform::FindResourceBeside(0, MAKEINTRESOURCE(kPicture), RT_ICON)) << "nothing beside no resource";
  platform::UnregisterModuleResources(&two);
  platform::UnregisterModuleResources(&one);
}

}  // namespace
