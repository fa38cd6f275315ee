/*
 * Checks how paths are taken apart and put together: tables of paths and flags run through
 * chrGetFilePart, and further tests cover the related path helpers and the freeing of texts the
 * library allocates. The tests on CodePage932 use a two-byte character whose second byte equals a
 * backslash. The current directory is shared by the whole process, so the test that changes it
 * puts it back.
 */
#include <platform/paths.h>
#include <qndul50/strings.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code_page.h"

namespace {

struct PartCase {
  const char* path;
  UINT flags;
  const char* expected;
};

// Fills the buffer with other text first, so a call that writes nothing shows up as "garbage", and
// checks that the result is the caller's own buffer.
std::string part(const char* path, UINT flags, INT size = MAX_PATH) {
  char out[MAX_PATH] = "garbage";
  const char* result = chrGetFilePart(path, flags, out, size);
  EXPECT_EQ(result, out);
  return result ? out : "<null>";
}

class FilePart : public testing::TestWithParam<PartCase> {};

TEST_P(FilePart, SelectsTheParts) {
  const PartCase& c = GetParam();
  EXPECT_EQ(part(c.path, c.flags), c.expected) << c.path << " flags 0x" << std::hex << c.flags;
}

// The flags add up: 0x10 drive, 0x20 its colon, 0x40 directory, 0x80 its closing separator, 0x100
// name, 0x200 dot, 0x400 extension. So 0x3F0 gives everything up to the dot, and 0x7F0 the whole
// path. A comma, semicolon or closing quote ends the path.
INSTANTIATE_TEST_SUITE_P(
    Drive, FilePart,
    testing::Values(PartCase{"C:\\dir\\sub\\name.ext", 0x30, "C:"}, PartCase{"C:\\dir\\sub\\name.ext", 0x10, "C"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0xC0, "\\dir\\sub\\"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x40, "\\dir\\sub"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x100, "name"}, PartCase{"C:\\dir\\sub\\name.ext", 0x400, "ext"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x600, ".ext"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0xF0, "C:\\dir\\sub\\"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x70, "C:\\dir\\sub"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x3F0, "C:\\dir\\sub\\name."},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x700, "name.ext"},
                    PartCase{"C:\\dir\\sub\\name.ext", 0x7F0, "C:\\dir\\sub\\name.ext"},
                    PartCase{"C:/dir/name.ext", 0xC0, "/dir/"}, PartCase{"C:name.ext", 0x130, "C:name"},
                    PartCase{"C:\\name", 0x70, "C:"}, PartCase{"\"C:\\a b\\c.txt\"", 0x7F0, "C:\\a b\\c.txt"},
                    PartCase{"C:\\a\\b.txt,C:\\other", 0x700, "b.txt"}, PartCase{"C:\\a\\b.txt;x", 0x400, "txt"},
                    PartCase{"", 0x7F0, ""}, PartCase{nullptr, 0x7F0, ""}));

// The root of "\\server\share\dir\file.txt" is its first 14 bytes, up to the fourth separator. It
// has no colon to cut, so 0x10 and 0x30 give the same text, and a dot in the server's name starts
// no extension.
INSTANTIATE_TEST_SUITE_P(
    Network, FilePart,
    testing::Values(PartCase{"\\\\server\\share\\dir\\file.txt", 0x10, "\\\\server\\share"},
                    PartCase{"\\\\server\\share\\dir\\file.txt", 0x30, "\\\\server\\share"},
                    PartCase{"\\\\server\\share\\dir\\file.txt", 0xC0, "\\dir\\"},
                    PartCase{"\\\\server\\share\\dir\\file.txt", 0xF0, "\\\\server\\share\\dir\\"},
                    PartCase{"\\\\server\\share\\dir\\file.txt", 0x700, "file.txt"},
                    PartCase{"//server/share/file.txt", 0x10, "//server/share"},
                    // With three separators the root runs to the end.
                    PartCase{"\\\\server\\share", 0x10, "\\\\server\\share"}, PartCase{"\\\\server\\share", 0x100, ""},
                    PartCase{"\\\\server\\share", 0xF0, "\\\\server\\share\\"},
                    PartCase{"\\\\server.dom\\share", 0x400, ""}));

// The last dot counts, provided it stands in the name. A dot asked for without the extension is
// added even to "file", while 0x700 leaves "file" as it is.
INSTANTIATE_TEST_SUITE_P(
    Dots, FilePart,
    testing::Values(PartCase{"C:\\my.dir\\file", 0x400, ""}, PartCase{"C:\\my.dir\\file", 0x100, "file"},
                    PartCase{"C:\\my.dir\\file", 0x700, "file"}, PartCase{"C:\\my.dir\\file", 0x600, ""},
                    PartCase{"C:\\my.dir\\file", 0x3F0, "C:\\my.dir\\file."}, PartCase{"a.b.c", 0x100, "a.b"},
                    PartCase{"a.b.c", 0x400, "c"}, PartCase{"name.", 0x700, "name."}, PartCase{"name.", 0x100, "name"},
                    PartCase{"a..b", 0x100, "a"}));

TEST(FilePart, DestinationSizeCutsTheText) {
  // Size 5 leaves 4 bytes beside the zero, which cuts "C:\dir\" to "C:\d".
  EXPECT_EQ(part("C:\\dir\\name.ext", 0xF0, 5), "C:\\d");
  EXPECT_EQ(part("C:\\dir\\name.ext", 0x30, 2), "C");
  EXPECT_EQ(part("C:\\dir\\name.ext", 0xF0, 1), "");
  // Size 0 copies without a limit.
  EXPECT_EQ(part("C:\\dir\\name.ext", 0x7F0, 0), "C:\\dir\\name.ext");
}

TEST(FilePart, NewBlockIsFreedByFreeFilePart) {
  char* made = chrGetFilePart("C:\\dir\\name.ext", 0x700, nullptr, 0);
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made, "name.ext");
  EXPECT_EQ(std::string(made - 4, 4), "PART");
  EXPECT_EQ(chrFreeFilePart(made), nullptr);

  // Other addresses are left alone.
  char own[] = "PARTtext";
  // The marker before this text looks right, but its address was not handed out by the library, so
  // it comes back unchanged.
  EXPECT_EQ(chrFreeFilePart(own + 4), own + 4);
  EXPECT_EQ(chrFreeFilePart(reinterpret_cast<LPSTR>(4)), reinterpret_cast<LPSTR>(4));
  EXPECT_EQ(chrFreeFilePart(nullptr), nullptr);
}

class FilePart932 : public CodePage932 {};

TEST_F(FilePart932, TrailByte5CIsNeverASeparator) {
  const char* path = "C:\\dir" DB_5C "\\na" DB_5C ".ext";
  EXPECT_EQ(part(path, 0xC0), "\\dir" DB_5C "\\");
  EXPECT_EQ(part(path, 0x100), "na" DB_5C);
  EXPECT_EQ(part(path, 0x700), "na" DB_5C ".ext");
  // A name that ends in the double-byte character keeps it.
  EXPECT_EQ(part("C:\\dir\\" DB_5C, 0x100), DB_5C);
  // The one separator here is the one after the colon; taking the character's second byte for
  // another would leave an empty name.
  EXPECT_EQ(part("C:\\dir" DB_5C, 0x100), "dir" DB_5C);
  // Only the real separator is taken off the directory.
  EXPECT_EQ(part("C:\\dir" DB_5C "\\x", 0x40), "\\dir" DB_5C);
  // A cut never splits the double-byte character.
  EXPECT_EQ(part("C:\\" DB_5C "\\x", 0xF0, 5), "C:\\");
}

TEST_F(FilePart932, SplitPathAndAppendSlash) {
  char drive[3], dir[256], name[256], ext[256];
  chrSplitPath("C:\\a" DB_5C "\\b" DB_5C ".t", drive, dir, name, ext);
  EXPECT_STREQ(drive, "C:");
  EXPECT_STREQ(dir, "\\a" DB_5C "\\");
  EXPECT_STREQ(name, "b" DB_5C);
  EXPECT_STREQ(ext, ".t");

  char path[32] = "C:\\dir" DB_5C;
  // Six bytes and one two-byte character make 8, and the added separator makes 9. A test of the
  // last byte alone would add nothing and return 8.
  EXPECT_EQ(bxAppendSlash(path), 9);
  EXPECT_STREQ(path, "C:\\dir" DB_5C "\\");
}

TEST(SplitPath, FillsTheBuffersGiven) {
  char drive[3], dir[256], name[256], ext[256];
  chrSplitPath("C:\\dir\\sub\\name.ext", drive, dir, name, ext);
  EXPECT_STREQ(drive, "C:");
  EXPECT_STREQ(dir, "\\dir\\sub\\");
  EXPECT_STREQ(name, "name");
  EXPECT_STREQ(ext, ".ext");

  // Unlike chrGetFilePart, which counts the root as the drive, chrSplitPath puts it in front of
  // the directory.
  chrSplitPath("\\\\server\\share\\dir\\file", drive, dir, name, ext);
  EXPECT_STREQ(drive, "");
  EXPECT_STREQ(dir, "\\\\server\\share\\dir\\");
  EXPECT_STREQ(name, "file");
  EXPECT_STREQ(ext, "");

  chrSplitPath("name.ext", nullptr, nullptr, name, nullptr);
  EXPECT_STREQ(name, "name");
}

struct SlashCase {
  const char* before;
  INT length;
  const char* after;
};

class AppendSlash : public testing::TestWithParam<SlashCase> {};

TEST_P(AppendSlash, AddsOneSeparator) {
  char path[32];
  std::strcpy(path, GetParam().before);
  EXPECT_EQ(bxAppendSlash(path), GetParam().length);
  EXPECT_STREQ(path, GetParam().after);
}

// Either kind of separator at the end is accepted as it stands.
INSTANTIATE_TEST_SUITE_P(Cases, AppendSlash,
                         testing::Values(SlashCase{"C:\\dir", 7, "C:\\dir\\"}, SlashCase{"C:\\dir/", 7, "C:\\dir/"},
                                         SlashCase{"C:\\dir\\", 7, "C:\\dir\\"}, SlashCase{"", 1, "\\"}));

TEST(AppendSlash, NullIsMinusOne) { EXPECT_EQ(bxAppendSlash(nullptr), -1); }

TEST(CurrentDirectory, TakenAsSourceAndSet) {
  char current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
  // 0x4000 takes the current directory as the source, so the null path is not looked at.
  EXPECT_EQ(part(nullptr, 0x4000 | 0x7F0), current);

  // 0x2000 makes the result the current directory.
  char parent[MAX_PATH];
  // 0x70 leaves out the name and the closing separator, so "C:\a\b" would give "C:\a".
  ASSERT_NE(chrGetFilePart(current, 0x2000 | 0x70, parent, MAX_PATH), nullptr);
  char now[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, now), 0u);
  EXPECT_STREQ(now, parent);
  // Later tests in this process would otherwise start from the parent folder.
  ASSERT_TRUE(SetCurrentDirectoryA(current));

  char missing[MAX_PATH];
  // The text is composed, but making it the current directory fails, and that failure is what the
  // null reports.
  EXPECT_EQ(chrGetFilePart("C:\\no\\such\\folder\\x", 0x1000 | 0x70, missing, MAX_PATH), nullptr);
}

TEST(FullPath, ResolvesAgainstTheCurrentDirectory) {
  char full[MAX_PATH];
  ASSERT_EQ(chrFullPath(full, "a.txt", MAX_PATH), full);
  char current[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
  char expected[MAX_PATH];
  std::strcpy(expected, current);
  // Adds nothing when the current directory already ends in a separator, as a drive's root does.
  bxAppendSlash(expected);
  std::strcat(expected, "a.txt");
  EXPECT_STREQ(full, expected);
  // A size below MAX_PATH is refused before the path is resolved.
  EXPECT_EQ(chrFullPath(full, "a.txt", 100), nullptr);
  EXPECT_EQ(chrFullPath(nullptr, "a.txt", MAX_PATH), nullptr);
  EXPECT_EQ(chrFullPath(full, nullptr, MAX_PATH), nullptr);
}

}  // namespace
