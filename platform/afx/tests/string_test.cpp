/*
 * Checks CString from construction, comparison and searching to in-place edits, formatting, direct
 * buffer access and loading from string tables. The first tests work on local strings alone. The
 * last one builds a string block in memory, registers it as a program resource and loads from it,
 * both directly and through the module chain. It changes the shared resource handle and module
 * list, so its closing calls must undo both.
 */
#include <platform/afx.h>
#include <platform/core.h>
#include <platform/modules.h>
#include <platform/resources.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CStringTest, BuildsComparesAndConcatenates) {
  CString a("Hello");
  CString b = a + ", " + CString("World") + '!';
  EXPECT_STREQ(b, "Hello, World!");
  EXPECT_EQ(b.GetLength(), 13);
  EXPECT_TRUE(a == "Hello");
  EXPECT_TRUE("Hello" == a);
  EXPECT_TRUE(a != "hello");
  EXPECT_EQ(a.CompareNoCase("HELLO"), 0);
  EXPECT_LT(a.Compare("Help"), 0);
  EXPECT_TRUE(CString("abc") < CString("abd"));
  // The cast picks the string pointer constructor; a null pointer gives an empty string.
  CString empty(static_cast<LPCSTR>(nullptr));
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(CString('x', 3), "xxx");
  EXPECT_EQ(CString("abcdef", 3), "abc");
}

TEST(CStringTest, ExtractsAndSearches) {
  CString s("C:\\dir\\file.txt");
  EXPECT_EQ(s.Left(2), "C:");
  EXPECT_EQ(s.Right(3), "txt");
  EXPECT_EQ(s.Mid(3, 3), "dir");
  EXPECT_EQ(s.Mid(100), "");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Find('\\'), 2);
  // The search starts at index 3, past the backslash at 2, but the result still counts from the
  // start of the string.
  EXPECT_EQ(s.Find('\\', 3), 6);
  EXPECT_EQ(s.Find("file"), 7);
  EXPECT_EQ(s.Find("nope"), -1);
  EXPECT_EQ(s.ReverseFind('\\'), 6);
  // Finds the earliest character from the set, not the first one listed: ':' at 1 comes before '.'
  // at 11.
  EXPECT_EQ(s.FindOneOf(".:"), 1);
  EXPECT_EQ(s.GetAt(0), 'C');
  EXPECT_EQ(s[100], '\0');
}

TEST(CStringTest, ChangesInPlace) {
  CString s("  Mixed Case \t");
  s.TrimLeft();
  s.TrimRight();
  EXPECT_EQ(s, "Mixed Case");
  s.MakeUpper();
  EXPECT_EQ(s, "MIXED CASE");
  s.MakeLower();
  EXPECT_EQ(s, "mixed case");
  s.SetAt(0, 'M');
  EXPECT_EQ(s, "Mixed case");
  EXPECT_EQ(s.Replace("case", "CASE"), 1);
  EXPECT_EQ(s, "Mixed CASE");
  s += " and more";
  EXPECT_EQ(s, "Mixed CASE and more");
  CString dots("..x..");
  dots.TrimLeft('.');
  dots.TrimRight('.');
  EXPECT_EQ(dots, "x");
}

TEST(CStringTest, FormatsWithThePlatformSizes) {
  CString s;
  LONG value = -5;
  DWORD hex = 0xBEEF;
  // The l sizes go with LONG and DWORD, 32 bits each, while I64 takes a 64-bit value: 1 << 40
  // prints as 1099511627776.
  s.Format("%ld|%lu|%04lX|%s|%c|%.2f|%I64d", value, static_cast<DWORD>(7), hex, "txt", 'z', 1.5, 1LL << 40);
  EXPECT_EQ(s, "-5|7|BEEF|txt|z|1.50|1099511627776");
  std::string longText(3000, 'a');
  s.Format("%s!", longText.c_str());
  EXPECT_EQ(s.GetLength(), 3001);
}

TEST(CStringTest, BufferAccess) {
  CString s("abc");
  char* p = s.GetBuffer(10);
  lstrcpyA(p, "longer");
  // Without an argument the length is found from the terminator, 6 for "longer". ReleaseBuffer(3)
  // below is told the length instead.
  s.ReleaseBuffer();
  EXPECT_EQ(s, "longer");
  p = s.GetBufferSetLength(3);
  p[0] = 'L';
  s.ReleaseBuffer(3);
  EXPECT_EQ(s, "Lon");
}

// A string table block of the program: ids 32 to 47, with 33 = "Thirty-three".
std::vector<BYTE> stringBlock() {
  // Each entry is a two-byte length, low byte first, then the text without a terminator. Fifteen
  // empty entries and one of 12 characters make 44 bytes.
  std::vector<BYTE> block;
  for (int i = 0; i < 16; ++i) {
    std::string text = i == 1 ? "Thirty-three" : "";
    block.push_back(static_cast<BYTE>(text.size()));
    block.push_back(0);
    block.insert(block.end(), text.begin(), text.end());
  }
  return block;
}

TEST(CStringTest, LoadsStringsThroughTheResourceChain) {
  // Static because the registered entry points into these bytes. The block's number is id / 16 +
  // 1, so 33 is in block 3 at position 1.
  static const std::vector<BYTE> block = stringBlock();
  static const platform::ResourceEntry entries[] = {
      {nullptr, 6, nullptr, 3, block.data(), static_cast<DWORD>(block.size())}};
  platform::RegisterModuleResources(&entries, entries, 1);
  CString s;
  EXPECT_TRUE(s.LoadString(33));
  EXPECT_EQ(s, "Thirty-three");
  // Id 34 has a place in the block but no text, which counts as not found and empties the string.
  EXPECT_FALSE(s.LoadString(34));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(CString(MAKEINTRESOURCE(33)), "Thirty-three");

  // A resource handle without the string falls back to the chain.
  HMODULE program = GetModuleHandleA(nullptr);
  AfxSetResourceHandle(0x7777);
  AfxAddResourceModule(program);
  EXPECT_TRUE(s.LoadString(33));
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(3), RT_STRING), program);
  // When no module has the block, the current resource handle comes back.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(99), RT_STRING), 0x7777u);
  AfxRemoveResourceModule(program);
  EXPECT_FALSE(s.LoadString(33));
  AfxSetResourceHandle(0);
  platform::UnregisterModuleResources(&entries);
}

}  // namespace
