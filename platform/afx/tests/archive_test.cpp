/*
 * Pins down the bytes an archive writes and reads, using a memory file in place of a disk file.
 * The storing tests compare the raw bytes first and then load them again, so an error made the
 * same way in both directions still shows. The loading tests start from bytes written by hand,
 * among them texts cut short or with a false length.
 */
#include <platform/afx.h>
#include <platform/core.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> stored(const CString& text) {
  CMemFile file;
  {
    // The inner scope ends the archive before Data() is read, so nothing is left in its buffer.
    CArchive archive(&file, CArchive::store);
    archive << text;
  }
  return file.Data();
}

struct PrefixCase {
  int length;
  std::vector<BYTE> prefix;
};

class StringPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(StringPrefix, LengthPrefixEscapes) {
  CString text('q', GetParam().length);
  std::vector<BYTE> bytes = stored(text);
  const std::vector<BYTE>& prefix = GetParam().prefix;
  ASSERT_EQ(bytes.size(), prefix.size() + static_cast<size_t>(GetParam().length));
  EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(prefix.size())), prefix);

  CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive archive(&in, CArchive::load);
  CString back;
  archive >> back;
  EXPECT_EQ(back, text);
}

// The lengths sit on both sides of each step: 254 is the last to fit in one byte and 0xFFFD the
// last to fit in two. 0xFFFE already takes the four-byte form, because as a two-byte value it
// marks a wide text, as ReadsWideTexts shows. 70000 is 0x11170, stored low byte first.
INSTANTIATE_TEST_SUITE_P(Lengths, StringPrefix,
                         testing::Values(PrefixCase{0, {0x00}}, PrefixCase{254, {0xFE}},
                                         PrefixCase{255, {0xFF, 0xFF, 0x00}}, PrefixCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                         PrefixCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                         PrefixCase{70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}));

TEST(CArchiveTest, NumbersAreLittleEndianFieldByField) {
  CMemFile file;
  {
    CArchive archive(&file, CArchive::store);
    // The sizes add up to 1 + 2 + 4 + 4 + 8 + 2 = 21 bytes, with no padding between the fields.
    archive << BYTE(0x12) << WORD(0x3456) << DWORD(0x789ABCDE) << LONG(-2) << 1.0 << SHORT(-1);
  }
  const std::vector<BYTE> expected = {0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFF, 0xFF,
                                      0,    0,    0,    0,    0,    0,    0xF0, 0x3F, 0xFF, 0xFF};
  EXPECT_EQ(file.Data(), expected);

  file.SeekToBegin();
  CArchive archive(&file, CArchive::load);
  BYTE b;
  WORD w;
  DWORD d;
  LONG l;
  double f;
  SHORT s;
  archive >> b >> w >> d >> l >> f >> s;
  EXPECT_EQ(b, 0x12);
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(d, 0x789ABCDEu);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(f, 1.0);
  EXPECT_EQ(s, -1);
}

TEST(CArchiveTest, ReadsWideTexts) {
  // The length 2 counts characters, not bytes: four bytes follow, and each pair becomes one
  // character.
  const BYTE bytes[] = {0xFF, 0xFE, 0xFF, 0x02, 'h', 0, 0xE9, 0};
  CMemFile file(bytes, sizeof bytes);
  CArchive archive(&file, CArchive::load);
  CString text;
  archive >> text;
  EXPECT_EQ(text, "h\xE9");
}

TEST(CArchiveTest, EndOfFileAndWrongDirectionThrow) {
  // Promises five characters but holds two.
  const BYTE bytes[] = {0x05, 'a', 'b'};
  CMemFile file(bytes, sizeof bytes);
  CArchive archive(&file, CArchive::load);
  CString text;
  try {
    archive >> text;
    FAIL() << "no exception";
  } catch (CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
  }
  // An archive opened for loading refuses to store.
  EXPECT_THROW(archive << BYTE(1), CArchiveException);
}

TEST(CArchiveTest, HugeLengthOfADamagedTextFailsCleanly) {
  // The length claims nearly 2 GB while a single byte follows; loading must end in an archive
  // exception.
  const BYTE bytes[] = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'x'};
  CMemFile file(bytes, sizeof bytes);
  CArchive archive(&file, CArchive::load);
  CString text;
  EXPECT_THROW(archive >> text, CArchiveException);
}

}  // namespace
