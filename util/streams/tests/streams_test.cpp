/*
 * Exercises file streams from end to end: opening with its flags, hook and sharing rules, reading,
 * writing and seeking, then progress reports, mapping, whole-file helpers and descriptions. Tests
 * mostly write a scratch file, open it through a NameBuffer, check return values and close the
 * stream. The open hook, the global close notification and the clock source are process-wide, so a
 * test that sets one must put it back before it ends or later tests would run with it.
 */
#include <platform/clock.h>
#include <platform/files.h>

#include <qndul50/compress.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include "stream_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <memory>
#include <vector>

namespace {

using qndtest::NameBuffer;
using qndtest::ScratchPath;
using qndtest::WriteScratch;

TEST(StreamOpen, TestAndDeleteFlags) {
  std::string file = WriteScratch("plain.txt", "x");
  std::string readOnly = WriteScratch("readonly.txt", "x");
  chmod(readOnly.c_str(), 0444);
  std::string folder = ScratchPath("");
  struct Case {
    std::string name;
    DWORD flags;
    LONG result;
  };
  // 0x4000 only tests whether the file can be opened and returns 1 or -1, not a handle; with
  // 0x4001 the test is for writing, which the read-only file fails. 0x200 deletes and also returns
  // 1 for a missing file. Row order matters, since the last row removes the file that earlier rows
  // need.
  const Case cases[] = {
      {folder, 0x4000, -1},
      {file, 0x4000, 1},
      {file, 0x4001, 1},
      {readOnly, 0x4000, 1},
      {readOnly, 0x4001, -1},
      {ScratchPath("missing.txt"), 0x4000, -1},
      {ScratchPath("missing.txt"), 0x200, 1},
      {file, 0x200, 1},
  };
  for (const Case& c : cases) {
    NameBuffer name(c.name);
    EXPECT_EQ(bxOpenEx(name.text, c.flags), c.result) << c.name << " flags " << std::hex << c.flags;
  }
  NameBuffer gone(file);
  EXPECT_EQ(bxOpenEx(gone.text, 0x4000), -1);
  EXPECT_EQ(bxOpenEx(nullptr, 0), -1);
}

TEST(StreamOpen, CallersFlagCombinations) {
  std::string path = ScratchPath("combined.bin");
  struct Case {
    DWORD flags;
    const char* write;
    LONG size;
  };
  // The rows work on one file in turn. "created" makes 7 bytes, "W" overwrites the first and keeps
  // the length at 7, the read-only row changes nothing, and 0x1002 starts the file afresh, leaving
  // the 3 bytes of "new". A null write marks the row whose stream must refuse writing.
  const Case cases[] = {
      {0x9040, "created", 7},  // create for writing, share deny none
      {0x8041, "W", 7},        // write, share deny none
      {0x8040, nullptr, 7},    // read, share deny none
      {0x1002, "new", 3},      // read and write, create
  };
  for (const Case& c : cases) {
    NameBuffer name(path);
    LONG h = bxOpenEx(name.text, c.flags);
    ASSERT_NE(h, -1) << std::hex << c.flags;
    if (c.write) {
      EXPECT_EQ(bxLwrite(h, c.write, static_cast<LONG>(strlen(c.write))), static_cast<LONG>(strlen(c.write)));
    } else {
      EXPECT_EQ(bxLwrite(h, "x", 1), -1);
    }
    EXPECT_EQ(bxGetSize(h), c.size) << std::hex << c.flags;
    EXPECT_EQ(bxClose(h, nullptr), 0);
  }
  EXPECT_EQ(qndtest::ReadScratch(path), "new");
}

TEST(StreamOpen, ResolveFlagFollowsShortcutsAndMakesFullPaths) {
  std::string target = WriteScratch("target.txt", "target");
  std::string link = ScratchPath("shortcut.lnk");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  NameBuffer name(link);
  LONG h = bxOpenEx(name.text, 0x08000000);
  ASSERT_NE(h, -1);
  char text[8] = {};
  EXPECT_EQ(bxLread(h, text, 8), 6);
  EXPECT_STREQ(text, "target");
  bxClose(h, nullptr);
  // The open writes the resolved name back into the caller's buffer: the link's name has become
  // its target's, and the characters after the drive letter show a full path.
  std::string resolved = name.text;
  EXPECT_EQ(resolved.substr(resolved.size() - 10), "target.txt");
  EXPECT_EQ(resolved.substr(1, 2), ":\\");

  NameBuffer plain(target);
  h = bxOpenEx(plain.text, 0x08000000);
  ASSERT_NE(h, -1);
  bxClose(h, nullptr);
  EXPECT_EQ(std::string(plain.text).substr(1, 2), ":\\");
}

// A busy file is retried with looser sharing; a file nobody may write stays shut to writers.
TEST(StreamOpen, SharingRetries) {
  std::string path = WriteScratch("shared.bin", "shared");
  HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  NameBuffer name(path);
  LONG h = bxOpenEx(name.text, BXF_READ | BXF_EXCLUSIVE);
  EXPECT_NE(h, -1);
  bxClose(h, nullptr);
  // The reader granted others only FILE_SHARE_READ, so no sharing mode the writer picks can get it
  // in until that handle is closed.
  EXPECT_EQ(bxOpenEx(name.text, BXF_WRITE | BXF_EXCLUSIVE), -1);
  CloseHandle(reader);
  h = bxOpenEx(name.text, BXF_WRITE | BXF_EXCLUSIVE);
  EXPECT_NE(h, -1);
  bxClose(h, nullptr);
}

// The hook is a plain function pointer without a user value, so its answer and what it saw travel
// through these globals.
LONG g_hookResult = 0;
std::string g_hookSaw;
DWORD g_hookFlags = 0;
LONG Hook(char* area, DWORD flags) {
  g_hookSaw = area;
  g_hookFlags = flags;
  std::string redirected = g_hookSaw + ".redirected";
  // copy writes no terminator, hence the next line; the name with its suffix must stay below 260
  // characters to fit the area.
  redirected.copy(area, 259);
  area[redirected.size()] = '\0';
  return g_hookResult;
}

TEST(StreamOpen, OpenHookSeesRewritesAndAnswers) {
  std::string path = WriteScratch("hooked.bin", "abc");
  ASSERT_EQ(bxFileUserData(0, BXUD_OPENHOOK, reinterpret_cast<LONG_PTR>(Hook)), 0);

  // 0 lets the open go on with the caller's own name.
  g_hookResult = 0;
  NameBuffer name(path);
  LONG h = bxOpenEx(name.text, 0);
  EXPECT_NE(h, -1);
  EXPECT_EQ(g_hookSaw, path);
  // The hook has rewritten its area by now, yet the caller's name is unchanged: the hook works on
  // a copy, and its result decides whether that copy goes back.
  EXPECT_EQ(std::string(name.text), path);
  bxClose(h, nullptr);

  // -1 fails the open, leaving the name alone.
  g_hookResult = -1;
  EXPECT_EQ(bxOpenEx(name.text, 0), -1);
  EXPECT_EQ(std::string(name.text), path);

  // Another value is the handle, and the rewritten name goes back.
  g_hookResult = 12345;
  // The hook's number comes back as it is, with no stream behind it, so there is nothing to close.
  EXPECT_EQ(bxOpenEx(name.text, 0x1002), 12345);
  EXPECT_EQ(g_hookFlags, 0x1002u);
  EXPECT_EQ(std::string(name.text), path + ".redirected");

  // 0x400 keeps the hook out.
  g_hookSaw.clear();
  NameBuffer again(path);
  h = bxOpenEx(again.text, 0x400);
  EXPECT_NE(h, -1);
  EXPECT_TRUE(g_hookSaw.empty());
  bxClose(h, nullptr);

  // Setting 0 removes the hook and returns the previous one. Without this, later opens in the
  // process would still go through Hook.
  EXPECT_EQ(bxFileUserData(0, BXUD_OPENHOOK, 0), reinterpret_cast<LONG_PTR>(Hook));
}

TEST(StreamIo, WriteReadSeekAndSize) {
  NameBuffer name(ScratchPath("io.bin"));
  LONG h = bxOpenEx(name.text, 0x1002);
  ASSERT_NE(h, -1);
  std::vector<char> data(100000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  EXPECT_EQ(bxLwrite(h, data.data(), 100000), 100000);
  // Zero bytes from a null pointer return 1, but zero bytes from a real buffer return 0.
  EXPECT_EQ(bxLwrite(h, nullptr, 0), 1);
  EXPECT_EQ(bxLwrite(h, data.data(), 0), 0);
  EXPECT_EQ(bxGetSize(h), 100000);
  EXPECT_EQ(bxGetPos(h), 100000);
  EXPECT_EQ(bxSetPos(h, -8, 2), 99992);
  char tail[8];
  EXPECT_EQ(bxLread(h, tail, 8), 8);
  EXPECT_EQ(0, memcmp(tail, data.data() + 99992, 8));
  EXPECT_EQ(bxLread(h, tail, 8), 0);
  EXPECT_EQ(bxSetPos(h, 10, 0), 10);
  EXPECT_EQ(bxSetPos(h, 5, 1), 15);
  EXPECT_EQ(bxSetPos(h, 0, 2), 100000);
  EXPECT_EQ(bxClose(h, nullptr), 0);
  EXPECT_EQ(qndtest::ReadScratch(name.text), std::string(data.begin(), data.end()));
  // The handle is dead after its first close: a second close and a read both return -1, as does a
  // number that was never a handle.
  EXPECT_EQ(bxClose(h, nullptr), -1);
  EXPECT_EQ(bxLread(h, tail, 1), -1);
  EXPECT_EQ(bxGetSize(0x12345678), -1);
}

TEST(StreamIo, ReadsInPlaceWhatTheBufferCanHold) {
  std::string bytes(40000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  NameBuffer name(WriteScratch("inplace.bin", bytes));
  LONG h = bxOpenEx(name.text, 0);
  ASSERT_NE(h, -1);
  std::vector<char> head(32000);
  // Since 32769 bytes count as larger than the buffer below, the 1000 bytes from 32000 to 33000
  // cannot lie wholly in a buffer filled from 0.
  ASSERT_EQ(bxLread(h, head.data(), 32000), 32000);
  // Past the buffered bytes: the buffer is refilled from the position.
  const auto* view = static_cast<const char*>(bxLreadInPlace(h, 1000));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 1000), bytes.substr(32000, 1000));
  EXPECT_EQ(bxGetPos(h), 33000);
  char next = 0;
  ASSERT_EQ(bxLread(h, &next, 1), 1);
  EXPECT_EQ(next, bytes[33000]);

  // Nothing is read when the bytes cannot all be held.
  struct Case {
    const char* what;
    LONG at;
    LONG count;
    LONG mode;
  };
  // The first row asks for 39990 + 20 = 40010 bytes of a 40000-byte file. Each refusal must return
  // null and leave the position where it was, so a caller can fall back to bxLread.
  const Case refused[] = {{"beyond the end", 39990, 20, 0},
                          {"larger than the buffer", 0, 32769, 0},
                          {"in a compression mode", 0, 10, 1},
                          {"no bytes", 0, 0, 0}};
  for (const Case& c : refused) {
    ASSERT_EQ(bxSetPos(h, c.at, 0), c.at);
    bxFileCompressed(h, c.mode);
    EXPECT_EQ(bxLreadInPlace(h, c.count), nullptr) << c.what;
    EXPECT_EQ(bxGetPos(h), c.at) << c.what;
  }
  bxClose(h, nullptr);
  EXPECT_EQ(bxLreadInPlace(h, 1), nullptr);

  // A memory stream hands out its own bytes.
  LONG memory = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  ASSERT_NE(memory, -1);
  ASSERT_EQ(bxSetPos(memory, 100, 0), 100);
  // The buffer's limit does not apply to memory: 39900 bytes from 100 end exactly at 40000, so one
  // more byte is refused. The view points into bytes, which must outlive its use.
  view = static_cast<const char*>(bxLreadInPlace(memory, 39900));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 39900), bytes.substr(100));
  EXPECT_EQ(bxLreadInPlace(memory, 1), nullptr);
  bxClose(memory, nullptr);
}

TEST(StreamIo, SeeksAndSizeQueriesEndTheCompressionMode) {
  NameBuffer name(WriteScratch("modes.bin", std::string(64, 'm')));
  LONG h = bxOpenEx(name.text, 0);
  ASSERT_NE(h, -1);
  struct Case {
    const char* what;
    LONG (*call)(LONG);
    LONG modeAfter;
  };
  // What ends the mode is the kind of call, not movement: bxSetPos(0, 1) keeps it, while
  // bxSetPos(0, 0) ends it even though the stream already stands at 0. Each pass sets mode 1 anew,
  // and the call with 3 reports the mode still in force.
  const Case cases[] = {
      {"bxGetPos", [](LONG s) { return bxGetPos(s); }, 1},
      {"bxSetPos(0, 1)", [](LONG s) { return bxSetPos(s, 0, 1); }, 1},
      {"bxSetPos(0, 0)", [](LONG s) { return bxSetPos(s, 0, 0); }, 0},
      {"bxSetPos(-8, 2)", [](LONG s) { return bxSetPos(s, -8, 2); }, 0},
      {"bxSetPos(4, 1)", [](LONG s) { return bxSetPos(s, 4, 1); }, 0},
      {"bxGetSize", [](LONG s) { return bxGetSize(s); }, 0},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(bxFileCompressed(h, 1), 1);
    EXPECT_NE(c.call(h), -1) << c.what;
    EXPECT_EQ(bxFileCompressed(h, 3), c.modeAfter) << c.what;
  }
  bxClose(h, nullptr);
}

TEST(StreamIo, UserDataAndCloseNotifications) {
  // The vectors are static because the callbacks must be lambdas without captures to convert to
  // function pointers.
  static std::vector<std::pair<LONG, LONG_PTR>> own, global;
  own.clear();
  global.clear();
  NameBuffer name(WriteScratch("notify.bin", "n"));
  LONG h = bxOpenEx(name.text, 0);
  EXPECT_EQ(bxFileUserData(h, BXUD_SET, 77), 0);
  EXPECT_EQ(bxFileUserData(h, BXUD_GET, 0), 77);
  // An unknown selector hands back the value passed in.
  EXPECT_EQ(bxFileUserData(h, 999, 5), 5);
  bxCloseNotify ownNotify = [](LONG s, LONG_PTR v) { own.emplace_back(s, v); };
  bxCloseNotify globalNotify = [](LONG s, LONG_PTR v) { global.emplace_back(s, v); };
  EXPECT_EQ(bxFileUserData(h, BXUD_CLOSENOTIFY, reinterpret_cast<LONG_PTR>(ownNotify)), 0);
  EXPECT_EQ(bxFileUserData(h, BXUD_CLOSEVALUE, 9), 0);
  bxFileUserData(0, BXUD_CLOSENOTIFY, reinterpret_cast<LONG_PTR>(globalNotify));
  EXPECT_EQ(bxClose(h, nullptr), 0);
  bxFileUserData(0, BXUD_CLOSENOTIFY, 0);
  using Calls = std::vector<std::pair<LONG, LONG_PTR>>;
  // Each callback runs twice per close, first with the handle and then with 0. The global one also
  // receives the stream's own close value, 9.
  EXPECT_EQ(own, (Calls{{h, 9}, {0, 9}}));
  EXPECT_EQ(global, (Calls{{h, 9}, {0, 9}}));
  EXPECT_EQ(bxFileUserData(h, BXUD_GET, 0), -1);
}

TEST(StreamProgress, ReportsByBytesAndByTimeNeverNested) {
  // Time moves only when the test advances this clock, so a slow run cannot set off the 400 ms
  // rule by chance.
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  NameBuffer name(WriteScratch("progress.bin", std::string(102400, 'p')));
  LONG h = bxOpenEx(name.text, 0);
  static std::vector<LONG> reports;
  static LONG stream;
  reports.clear();
  stream = h;
  ASSERT_EQ(bxFileProgress(h, [](bxProgressInfo* info) {
              EXPECT_EQ(info->userValue, 33);
              reports.push_back(info->bytesRead);
              char c;
              bxLread(stream, &c, 1);
            }, 33), 1);
  char piece[1024];
  // Threshold 102400 / 200 = 512: the first piece already passes it. The
  // callback's own read of one byte reports nothing.
  EXPECT_EQ(bxLread(h, piece, 1024), 1024);
  EXPECT_EQ(reports, std::vector<LONG>{1024});
  // The first report leaves 1025 bytes read, counting the callback's own byte. Sixteen more pieces
  // add exactly 16384, which is not yet more than 16 KB; the next piece brings the total to 18433
  // and the report.
  for (int i = 0; i < 16; ++i) bxLread(h, piece, 1024);
  EXPECT_EQ(reports.size(), 1u);
  // The next report comes once more than 16 KB follow the last one...
  bxLread(h, piece, 1024);
  EXPECT_EQ(reports, (std::vector<LONG>{1024, 18433}));
  bxLread(h, piece, 1024);
  EXPECT_EQ(reports.size(), 2u);
  // ...or once 400 ms have passed.
  clock->advance(401);
  bxLread(h, piece, 1024);
  EXPECT_EQ(reports, (std::vector<LONG>{1024, 18433, 20482}));
  EXPECT_EQ(bxFileProgress(-5, nullptr, 0), 0);
  bxClose(h, nullptr);
  platform::SetClockSource(nullptr);
}

TEST(StreamProgress, SmallStreamsWaitPastTheMinimum) {
  NameBuffer name(WriteScratch("small.bin", std::string(1000, 's')));
  LONG h = bxOpenEx(name.text, 0);
  static int calls;
  calls = 0;
  bxFileProgress(h, [](bxProgressInfo*) { ++calls; }, 0);
  char piece[82];
  bxLread(h, piece, 82);
  // 1000 / 200 would give a threshold of 5, but 82 bytes still report nothing and the 83rd does,
  // so a small stream is held to a minimum instead.
  EXPECT_EQ(calls, 0);
  bxLread(h, piece, 1);
  EXPECT_EQ(calls, 1);
  bxClose(h, nullptr);
}

TEST(StreamMapping, MappedFileRefusesReadsUntilReleased) {
  NameBuffer name(WriteScratch("mapped.bin", "mapped contents"));
  LONG h = bxOpenEx(name.text, 0);
  auto* view = static_cast<const char*>(bxFileMapping(h, 0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(std::string(view, 15), "mapped contents");
  // Mapping again returns the same view and counts as a second use, so the stream stays closed to
  // reading after one release and opens again after two.
  EXPECT_EQ(bxFileMapping(h, 0), view);
  char c;
  EXPECT_EQ(bxLread(h, &c, 1), -1);
  EXPECT_EQ(bxGetSize(h), -1);
  EXPECT_EQ(bxSetPos(h, 0, 0), -1);
  bxFileMapping(h, 1);
  EXPECT_EQ(bxLread(h, &c, 1), -1);
  bxFileMapping(h, 1);
  EXPECT_EQ(bxLread(h, &c, 1), 1);
  EXPECT_EQ(c, 'm');
  EXPECT_NE(bxFileMapping(h, 0), nullptr);
  // Mode 2 also releases the mapping, and reading works again afterwards.
  EXPECT_EQ(bxFileMapping(h, 2), nullptr);
  EXPECT_EQ(bxLread(h, &c, 1), 1);
  EXPECT_EQ(bxFileMapping(h, 7), nullptr);
  EXPECT_EQ(bxClose(h, nullptr), 0);
}

TEST(StreamWholeFile, ReadAndCreate) {
  std::string path = ScratchPath("whole.bin");
  EXPECT_TRUE(bxCreateFileFromPtr(path.c_str(), "whole file", 10));
  LONG size = -1;
  void* block = bxGetFileToPtr(path.c_str(), &size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, 10);
  EXPECT_EQ(std::string(static_cast<char*>(block), 10), "whole file");
  bxDisposPtr(block);

  std::string empty = WriteScratch("empty.bin", "");
  size = -1;
  // An empty file gives null just as a failure does; only the size, changed here from -1 to 0,
  // tells the caller that the file was there.
  EXPECT_EQ(bxGetFileToPtr(empty.c_str(), &size), nullptr);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(bxGetFileToPtr(ScratchPath("nope").c_str(), &size), nullptr);
  EXPECT_FALSE(bxCreateFileFromPtr(ScratchPath("no/folder/x").c_str(), "x", 1));
  EXPECT_EQ(bxGetSegments(), -1);
}

TEST(StreamDesc, DescribesFileStreams) {
  NameBuffer name(WriteScratch("desc.bin", "d"));
  LONG h = bxOpenEx(name.text, 0);
  bxFileDesc desc;
  EXPECT_EQ(bxFileDescFromHandle(h, &desc), 1);
  EXPECT_STREQ(desc.fileName, name.text);
  EXPECT_STREQ(desc.streamName, "");
  // A file stream has no memory block to report, and after the close both queries return 0.
  EXPECT_EQ(desc.memory, nullptr);
  EXPECT_EQ(bxFileDescFromHandle(h, nullptr), 0);
  EXPECT_NE(bxGetMMIOFileHandle(h), 0u);
  bxClose(h, nullptr);
  EXPECT_EQ(bxFileDescFromHandle(h, &desc), 0);
  EXPECT_EQ(bxGetMMIOFileHandle(h), 0u);
}

}  // namespace
