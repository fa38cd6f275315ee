/*
 * Checks streams laid over memory blocks and over the clipboard through the public open, read,
 * write and close calls. A test opens a stream, moves bytes through it, closes it and then looks
 * at the block or the clipboard left behind. The clipboard tests work on one shared clipboard, so
 * what an earlier Put left there affects later opens within a test, and their fixture makes a
 * closing call after each test.
 */
#include <platform/clipboard.h>
#include <platform/memory.h>

#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include "stream_fixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Global handles are integers here, yet the open call takes a void*; such a value is passed
// without BXF_MEMPTR, which marks a plain pointer.
void* AsBlock(HGLOBAL handle) {
  return reinterpret_cast<void*>(static_cast<UINT_PTR>(handle));
}

TEST(MemoryStream, NullBlockOnlyForWriting) {
  struct Case {
    DWORD flags;
    bool opens;
  };
  const Case cases[] = {{0x0, false}, {0x1, true}, {0x2, true}, {0x1001, true},
                        {0x1001 | BXF_MEMPTR, false}, {0x1001 | BXF_MEMLENGTH, false}};
  for (const Case& c : cases) {
    LONG h = bxOpenMemFileEx(nullptr, c.flags, 0);
    EXPECT_EQ(h != -1, c.opens) << std::hex << c.flags;
    if (h != -1) bxClose(h, nullptr);
  }
}

TEST(MemoryStream, GrowableStreamGrowsAndIsTrimmedAtClose) {
  LONG h = bxOpenMemFileEx(nullptr, 0x1001, 0);
  ASSERT_NE(h, -1);
  std::vector<char> data(70000);
  // The pattern repeats every 251 bytes, so a piece misplaced by a power of two while the block
  // grows cannot compare equal.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i % 251);
  EXPECT_EQ(bxLwrite(h, data.data(), 70000), 70000);
  EXPECT_EQ(bxGetSize(h), 70000);
  HGLOBAL out = 0;
  EXPECT_EQ(bxClose(h, &out), 0);
  ASSERT_NE(out, 0u);
  EXPECT_EQ(GlobalSize(out), 70000u);
  EXPECT_EQ(0, std::memcmp(GlobalLock(out), data.data(), 70000));
  GlobalUnlock(out);

  // The handed-out block reads back as a stream of exactly its bytes.
  LONG back = bxOpenMemFileEx(AsBlock(out), 0, 0);
  ASSERT_NE(back, -1);
  EXPECT_EQ(bxGetSize(back), 70000);
  bxFileDesc desc;
  ASSERT_TRUE(bxFileDescFromHandle(back, &desc));
  // The description gives back the handle itself, not its locked address. Closing the reading
  // stream leaves the block alive, so the test still has to free it.
  EXPECT_EQ(desc.memory, AsBlock(out));
  EXPECT_EQ(desc.flags, 0u);
  EXPECT_STREQ(desc.fileName, "");
  EXPECT_EQ(bxClose(back, nullptr), 0);
  GlobalFree(out);
}

TEST(MemoryStream, ShortStreamKeepsASmallBlock) {
  LONG h = bxOpenMemFileEx(nullptr, 0x2, 100);
  EXPECT_EQ(bxLwrite(h, "twelve bytes", 12), 12);
  HGLOBAL out = 0;
  EXPECT_EQ(bxClose(h, &out), 0);
  ASSERT_NE(out, 0u);
  // The 100 given at the open does not survive the close, which cuts the block to the 12 bytes
  // written.
  EXPECT_EQ(GlobalSize(out), 12u);
  EXPECT_EQ(std::string(static_cast<char*>(GlobalLock(out)), 12), "twelve bytes");
  GlobalUnlock(out);
  GlobalFree(out);
}

TEST(MemoryStream, LengthWordBlocks) {
  struct Case {
    uint32_t word;
    LONG blockSize;
    LONG size;  // -1: the open fails
  };
  // The length word takes 4 bytes of the block, so 200 bytes hold at most 196 of data: 196 opens
  // and 197 does not. A 4-byte block with length 0 is a valid empty stream, while 3 bytes cannot
  // even hold the word.
  const Case cases[] = {{100, 200, 100}, {196, 200, 196}, {197, 200, -1}, {0, 4, 0}, {5, 3, -1}};
  for (const Case& c : cases) {
    auto* block = static_cast<BYTE*>(bxNewPtrN(c.blockSize));
    for (int i = 0; i < 4 && i < c.blockSize; ++i) block[i] = static_cast<BYTE>(c.word >> (8 * i));
    for (LONG i = 4; i < c.blockSize; ++i) block[i] = static_cast<BYTE>(i);
    LONG h = bxOpenMemFileEx(block, BXF_MEMPTR | BXF_MEMLENGTH, 0);
    if (c.size < 0) {
      EXPECT_EQ(h, -1) << c.word;
    } else {
      ASSERT_NE(h, -1) << c.word;
      // Asking for 300 bytes, more than any block has, shows where the stream ends. Since block[i]
      // is i from index 4 on, a first byte of 4 proves that reading starts just past the length
      // word.
      std::vector<BYTE> all(300);
      EXPECT_EQ(bxLread(h, all.data(), 300), c.size);
      if (c.size > 0) {
        EXPECT_EQ(all[0], 4);
      }
      bxFileDesc desc;
      bxFileDescFromHandle(h, &desc);
      EXPECT_EQ(desc.memory, block);
      EXPECT_EQ(desc.flags, static_cast<DWORD>(BXFD_LENGTHWORD | BXFD_PLAINPTR));
      bxClose(h, nullptr);
    }
    bxDisposPtr(block);
  }
}

TEST(MemoryStream, FixedBlockTakesNoMoreThanItHolds) {
  char block[8] = {};
  LONG h = bxOpenMemFileEx(block, BXF_MEMPTR | 0x2, 8);
  ASSERT_NE(h, -1);
  // A caller's block cannot grow, so the write reports a short count of 8 rather than failing.
  EXPECT_EQ(bxLwrite(h, "0123456789", 10), 8);
  EXPECT_EQ(std::string(block, 8), "01234567");
  bxClose(h, nullptr);
}

class ClipboardStream : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(bxOpenClipboardFile(0, 512), 1); }
  // Adds one format without emptying the clipboard, so formats from earlier calls remain. After
  // SetClipboardData the system owns the block, which is why it is not freed here.
  static void Put(UINT format, const std::string& bytes) {
    HGLOBAL h = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    ASSERT_TRUE(OpenClipboard(0));
    SetClipboardData(format, h);
    CloseClipboard();
  }
  static std::string ReadAll(LONG h) {
    std::string out(1000, '\0');
    LONG n = bxLread(h, out.data(), 1000);
    out.resize(n > 0 ? n : 0);
    return out;
  }
};

TEST_F(ClipboardStream, ReadsTheFirstUsableFormat) {
  ASSERT_EQ(bxOpenClipboardFile(0, 512), 1);
  Put(CF_TEXT, "clipboard text");
  LONG h = bxOpenClipboardFile(0, 0);
  ASSERT_NE(h, -1);
  EXPECT_EQ(ReadAll(h), "clipboard text");
  // The clipboard stays open while the stream is.
  EXPECT_FALSE(OpenClipboard(99));
  EXPECT_EQ(bxClose(h, nullptr), 0);
  EXPECT_TRUE(OpenClipboard(99));
  CloseClipboard();
  EXPECT_EQ(bxOpenClipboardFile(CF_DIB, 0), -1);

  Put(CF_DIB, "dib bits");
  h = bxOpenClipboardFile(CF_BITMAP, 0);
  ASSERT_NE(h, -1);
  // A request for CF_BITMAP is served from the CF_DIB data.
  EXPECT_EQ(ReadAll(h), "dib bits");
  bxClose(h, nullptr);
  h = bxOpenClipboardFile(0, 0);
  // The text from the first Put is still there, but with format 0 the bitmap data now comes first.
  EXPECT_EQ(ReadAll(h), "dib bits");
  bxClose(h, nullptr);
}

TEST_F(ClipboardStream, WritingStreamLandsOnTheClipboardAtClose) {
  UINT format = RegisterClipboardFormatA("Quendar 4.0 Item");
  // Writing needs a definite format, so 0 is refused. With one, the bytes reach the clipboard only
  // at bxClose, as the two availability checks around it show.
  EXPECT_EQ(bxOpenClipboardFile(0, 0x1001), -1);
  LONG h = bxOpenClipboardFile(format, 0x1001);
  ASSERT_NE(h, -1);
  EXPECT_EQ(bxLwrite(h, "item record", 11), 11);
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
  EXPECT_EQ(bxClose(h, nullptr), 0);
  ASSERT_TRUE(IsClipboardFormatAvailable(format));
  h = bxOpenClipboardFile(format, 0);
  ASSERT_NE(h, -1);
  EXPECT_EQ(bxGetSize(h), 11);
  EXPECT_EQ(ReadAll(h), "item record");
  bxClose(h, nullptr);
}

TEST_F(ClipboardStream, FileNameFormatOpensTheFile) {
  std::string path = qndtest::WriteScratch("clip.txt", "file on the clipboard");
  // The terminator is added by hand because Put stores just the bytes it is given. With format 0
  // the named file wins over the text, which CF_TEXT still reaches.
  Put(RegisterClipboardFormatA("FileName"), path + std::string(1, '\0'));
  Put(CF_TEXT, "text too");
  LONG h = bxOpenClipboardFile(0, 0);
  ASSERT_NE(h, -1);
  bxFileDesc desc;
  bxFileDescFromHandle(h, &desc);
  EXPECT_EQ(std::string(desc.fileName), path);
  EXPECT_EQ(ReadAll(h), "file on the clipboard");
  bxClose(h, nullptr);
  h = bxOpenClipboardFile(CF_TEXT, 0);
  EXPECT_EQ(ReadAll(h), "text too");
  bxClose(h, nullptr);
}

}  // namespace
