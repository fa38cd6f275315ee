/*
 * Pins down how the small text, name, value-list, message-record and path classes treat null,
 * empty, out-of-range and self-referring input. The tests work on short literals and their own
 * objects, except for the name table, which is reached through free functions. Some results are
 * easy to misjudge, such as a setter that answers its value without storing it, so read the
 * expected values before changing these classes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "images/directory_path.h"
#include "images/file_path.h"
#include "images/message_records.h"
#include "images/name_table.h"
#include "images/simple_string.h"
#include "images/value_list.h"

TEST(SimpleStringTest, ShorterTextReusesBlockLongerTextReallocates) {
  SimpleString s("abcde");
  // Kept to compare addresses only; once the text has moved to another block this pointer must not
  // be read.
  const char* block = s.GetText();
  s.Assign("abc");
  EXPECT_EQ(s.GetText(), block);
  EXPECT_STREQ(s.GetText(), "abc");
  // The current length (3) rules, not the old block's size.
  s.Assign("abcd");
  EXPECT_NE(s.GetText(), block);
  EXPECT_STREQ(s.GetText(), "abcd");
}

TEST(SimpleStringTest, AppendAndAssignFromOwnText) {
  SimpleString s("ab");
  // Source and target are one object, so the old text has to be copied before its block is given
  // up.
  s.Append(s);
  EXPECT_STREQ(s.GetText(), "abab");
  s.AppendChar('x');
  // The argument points into the string's own block. "ababx" shrinks from 5 to 3 characters, so
  // the block is reused and source and target overlap.
  s.Assign(s.GetText() + 2);
  EXPECT_STREQ(s.GetText(), "abx");
}

struct EqualityCase {
  const char* held;
  const char* other;
  bool equal;
};

TEST(SimpleStringTest, EqualityWithNullAndEmpty) {
  // Letter case is ignored, and a null pointer equals the empty string but no other text.
  const EqualityCase cases[] = {
      {"", nullptr, true}, {"", "", true},   {"A", "a", true},   {"A", nullptr, false},
      {"A", "", false},    {"", "a", false}, {"ab", "a", false}, {"Hello", "hELLO", true},
  };
  for (const EqualityCase& c : cases) {
    const SimpleString s(c.held);
    // A null pointer must not be streamed as text, so the message prints a word for it.
    EXPECT_EQ(s == c.other, c.equal) << '"' << c.held << "\" vs " << (c.other ? c.other : "NULL");
    EXPECT_EQ(s != c.other, !c.equal);
  }
}

TEST(SimpleStringTest, FindOnEmptyAndPresent) {
  // Positions count from zero and -1 means not found; the dots of "a.b.c" are at 1 and 3.
  EXPECT_EQ(SimpleString().Find('a'), -1);
  EXPECT_EQ(SimpleString("a.b.c").Find('.'), 1);
  EXPECT_EQ(SimpleString("a.b.c").ReverseFind('.'), 3);
  EXPECT_EQ(SimpleString("abc").ReverseFind('x'), -1);
}

TEST(NameTableTest, SameNameKeepsItsIndex) {
  const int16_t first = AddName("Helvetica-Test");
  const int16_t again = AddName("Helvetica-Test");
  EXPECT_EQ(first, again);
  EXPECT_STREQ(GetName(first), "Helvetica-Test");
  EXPECT_NE(AddName("helvetica-test"), first);  // case-sensitive
}

TEST(ValueListTest, AddItemsStopsAtSixteen) {
  ValueList list;
  list.AddItems(10);
  // 10 + 10 would pass the limit of 16, so the whole request is refused and the count stays 10; it
  // is not filled up to 16. The later 6 fits exactly.
  list.AddItems(10);
  EXPECT_EQ(list.GetCount(), 10);
  list.AddItems(6);
  EXPECT_EQ(list.GetCount(), 16);
  EXPECT_EQ(list.GetItem(16), nullptr);
  list.SetFloat(2, 1.5f);
  EXPECT_DOUBLE_EQ(list.GetFloat(2), 1.5);
  list.SetInt(3, -7);
  EXPECT_EQ(list.GetInt(3), -7);
  char text[32];
  list.GetText(40, text);
  // An index outside the list writes a question mark into the caller's buffer.
  EXPECT_STREQ(text, "?");
}

TEST(MessageRecordTest, IndexAtCountAnswersMinusOne) {
  PointerArray message(5, 3);
  EXPECT_EQ(message.code, 5);
  EXPECT_EQ(message.GetAt(0), 0);
  // Index 3 is one past the three entries. SetAt still answers the value it was given, so its
  // result does not tell whether anything was stored; the next read shows that nothing was.
  EXPECT_EQ(message.SetAt(3, 9), 9);
  EXPECT_EQ(message.GetAt(3), -1);
  PointerArray3 empty(1, 0);
  EXPECT_EQ(empty.GetAt(0), -1);
}

TEST(MessageRecordTest, PointerEntriesStayInRange) {
  PointerArray message(14, 2);
  int answer = 0;
  EXPECT_EQ(message.GetPointerAt(1), nullptr);
  message.SetPointerAt(1, &answer);
  // With two entries, index 2 is ignored when writing and reads as null, as does -1.
  message.SetPointerAt(2, &answer);
  EXPECT_EQ(message.GetPointerAt(1), &answer);
  EXPECT_EQ(message.GetPointerAt(2), nullptr);
  EXPECT_EQ(message.GetPointerAt(-1), nullptr);
  PointerArray empty(14, 0);
  empty.SetPointerAt(0, &answer);
  EXPECT_EQ(empty.GetPointerAt(0), nullptr);
}

TEST(DirectoryPathTest, ConstructorKeepsDirectory) {
  EXPECT_STREQ(DirectoryPath("C:\\data\\pictures\\sky.tga").GetText(), "C:\\data\\pictures\\");
  // Without a separator there is no directory to cut at, so the whole text is kept.
  EXPECT_STREQ(DirectoryPath("sky.tga").GetText(), "sky.tga");
}

TEST(DirectoryPathTest, DottedDirectoryExtensionRules) {
  DirectoryPath dir("C:\\out\\");
  FilePath path;
  // Here the extension starts at the dot even though it lies in the directory part, and is cut to
  // four characters: "x\file" becomes "x\fi". MakeFilePathFromName2 looks for the dot only in the
  // last component.
  dir.MakeFilePathFromName(&path, "dir.x\\file");
  EXPECT_STREQ(path.extension, "x\\fi");
  dir.MakeFilePathFromName2(&path, "dir.x\\file");
  EXPECT_STREQ(path.extension, "");
  EXPECT_STREQ(path.name, "file");
  // Drive and directory come from the DirectoryPath; the "dir.x" part of the given name is
  // dropped.
  EXPECT_EQ(path.drive, 'C');
  EXPECT_STREQ(path.directory, "\\out\\");
}

TEST(DirectoryPathTest, StripOperations) {
  DirectoryPath dir;
  SimpleString s("C:\\a\\b.tga");
  dir.StripDirectory(s);
  EXPECT_STREQ(s.GetText(), "b.tga");
  dir.StripExtension(s);
  EXPECT_STREQ(s.GetText(), "b");
}

TEST(DirectoryPathTest, ResolveNeedsExistingDirectory) {
  DirectoryPath dir("C:\\tmp\\");
  // A bare file name has no directory to check, so it succeeds and changes nothing. An unknown
  // folder answers 0 and also leaves the old directory in place.
  EXPECT_EQ(dir.Resolve("plain.tga"), 1);
  EXPECT_EQ(dir.Resolve("C:\\no-such-folder-xyz\\a.tga"), 0);
  EXPECT_STREQ(dir.GetText(), "C:\\tmp\\");
}

TEST(FilePathTest, SetSplitsAndRefusesNameless) {
  FilePath path;
  // The surrounding quotes are removed and the letter case of the extension is kept.
  ASSERT_NE(path.Set("\"C:\\dir\\pic.Png\""), nullptr);
  EXPECT_STREQ(path.extension, "Png");
  EXPECT_STREQ(path.name, "pic");
  EXPECT_EQ(path.Set("C:\\dir\\"), nullptr);
}
