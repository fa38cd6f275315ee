/*
 * Builds packed container files by hand, opens them from disk with BXF_PACKED, and checks that a
 * well-formed one reads back as its contents while damaged ones give -1. Container gets its block
 * by writing through a compressed memory file and reading the result back; OpenPacked stores the
 * bytes in the test directory and opens them. Apart from the empty one, the damaged cases all
 * start from one good container.
 */
#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// QND_TEST_TMP has to be set: std::string cannot be built from the null that getenv returns
// otherwise.
std::string Path(const char* name) {
  return std::string(std::getenv("QND_TEST_TMP")) + "/" + name;
}

// Lowest byte first: 5000, or 0x1388, is stored as 88 13 00 00.
void Put(std::vector<BYTE>& out, uint32_t word) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(word >> (8 * i)));
}

// A container as the reader accepts it: {C, N} and one implode block of the
// length-prefixed contents.
std::vector<BYTE> Container(const std::string& contents) {
  std::vector<BYTE> plain;
  Put(plain, static_cast<uint32_t>(contents.size()));
  plain.insert(plain.end(), contents.begin(), contents.end());
  LONG h = bxOpenMemFileEx(nullptr, 0x1002, 0);
  bxFileCompressed(h, 1);
  bxHwrite(h, plain.data(), static_cast<LONG>(plain.size()));
  LONG blockSize = bxGetSize(h);
  std::vector<BYTE> block(blockSize);
  bxSetPos(h, 0, 0);
  bxLread(h, block.data(), blockSize);
  bxClose(h, nullptr);
  std::vector<BYTE> file;
  Put(file, static_cast<uint32_t>(block.size()));
  Put(file, static_cast<uint32_t>(plain.size()));
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

LONG OpenPacked(const char* name, const std::vector<BYTE>& bytes) {
  std::string path = Path(name);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  char buffer[260] = {};
  // Copies at most 259 characters into a zeroed buffer, so the name stays terminated.
  path.copy(buffer, 259);
  return bxOpenEx(buffer, BXF_PACKED);
}

TEST(PackedContainer, OpensAsAMemoryStreamOfItsContents) {
  std::string contents = "packed presentation contents, packed presentation contents";
  LONG h = OpenPacked("good.qsd", Container(contents));
  ASSERT_NE(h, -1);
  EXPECT_EQ(bxGetSize(h), static_cast<LONG>(contents.size()));
  std::string back(contents.size(), '\0');
  EXPECT_EQ(bxLread(h, back.data(), static_cast<LONG>(back.size())), static_cast<LONG>(contents.size()));
  EXPECT_EQ(back, contents);
  bxFileDesc desc;
  bxFileDescFromHandle(h, &desc);
  EXPECT_EQ(std::string(desc.fileName), Path("good.qsd"));
  EXPECT_EQ(desc.flags, static_cast<DWORD>(BXFD_LENGTHWORD | BXFD_PLAINPTR));
  EXPECT_EQ(bxClose(h, nullptr), 0);
}

TEST(PackedContainer, DamagedContainersDoNotOpen) {
  std::string contents;
  // The values run 0, 138, 25 and so on, and none returns within 251 steps, so implode finds
  // little to shorten.
  for (int i = 0; i < 400; ++i) contents += static_cast<char>((i * 7919) % 251);
  std::vector<BYTE> good = Container(contents);
  // One case below stores the size less 108 as N. Above 108 that is at least 1, so it neither
  // wraps nor turns into the "N of 0" case.
  ASSERT_GT(good.size(), 108u);
  // Works on a copy, so each case has a single changed word: N is at 4, the block's packed size at
  // 8 and its plain size at 12.
  auto withWord = [&](size_t at, uint32_t word) {
    std::vector<BYTE> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(word >> (8 * i));
    return b;
  };
  std::vector<BYTE> longer = good;
  longer.push_back(0);
  std::vector<BYTE> truncated(good.begin(), good.end() - 3);
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"size is not C + 8", longer},
      {"cut short", truncated},
      {"C not below N + 100", withWord(4, static_cast<uint32_t>(good.size() - 8 - 100))},
      {"N of 0", withWord(4, 0)},
      {"huge N", withWord(4, 0x7FFFFFF0)},
      {"block plain size above N", withWord(12, 1000)},
      {"block packed size beyond the data", withWord(8, 5000)},
  };
  for (const Case& c : cases) EXPECT_EQ(OpenPacked("bad.qsd", c.bytes), -1) << c.what;
}

}  // namespace
