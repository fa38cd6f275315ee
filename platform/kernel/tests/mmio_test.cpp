#include <platform/files.h>
#include <platform/memory.h>
#include <platform/mmio.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string TempPath(const char* name) {
  return std::string(std::getenv("QND_TEST_TMP")) + "/" + name;
}

HMMIO OpenWithBuffer(std::string& path, DWORD flags, LONG buffer) {
  MMIOINFO info{};
  info.cchBuffer = buffer;
  return mmioOpenA(path.data(), &info, flags | (buffer ? MMIO_ALLOCBUF : 0));
}

// Random reads, writes and seeks against a model of the file, for buffers
// smaller than, equal to and larger than the pieces moved.
TEST(MmioFile, RandomOperationsMatchAModel) {
  for (LONG buffer : {0, 7, 64, 32768}) {
    std::string path = TempPath("model.bin");
    HMMIO h = OpenWithBuffer(path, MMIO_READWRITE | MMIO_CREATE, buffer);
    ASSERT_NE(h, 0u);
    std::vector<char> model;
    LONG at = 0;
    std::mt19937 rng(buffer + 1);
    for (int step = 0; step < 3000; ++step) {
      int op = rng() % 3;
      LONG n = static_cast<LONG>(rng() % 200);
      if (op == 0) {
        std::vector<char> bytes(n);
        for (auto& b : bytes) b = static_cast<char>(rng());
        ASSERT_EQ(mmioWrite(h, bytes.data(), n), n);
        if (model.size() < static_cast<size_t>(at + n)) model.resize(at + n);
        if (n > 0) std::memcpy(model.data() + at, bytes.data(), n);
        at += n;
      } else if (op == 1) {
        std::vector<char> bytes(n);
        LONG expected = std::max<LONG>(0, std::min<LONG>(n, static_cast<LONG>(model.size()) - at));
        ASSERT_EQ(mmioRead(h, bytes.data(), n), expected) << "buffer " << buffer << " step " << step;
        if (expected > 0) {
          ASSERT_EQ(0, std::memcmp(bytes.data(), model.data() + at, expected));
        }
        at += expected;
      } else {
        LONG target = static_cast<LONG>(rng() % (model.size() + 1));
        int origin = static_cast<int>(rng() % 3);
        LONG offset = origin == SEEK_SET ? target : origin == SEEK_CUR ? target - at : target - static_cast<LONG>(model.size());
        ASSERT_EQ(mmioSeek(h, offset, origin), target);
        at = target;
      }
    }
    EXPECT_EQ(mmioClose(h, 0), 0u);
    // Everything reached the disk.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    std::vector<char> disk(model.size() + 10);
    DWORD got = 0;
    ReadFile(f, disk.data(), static_cast<DWORD>(disk.size()), &got, nullptr);
    CloseHandle(f);
    ASSERT_EQ(got, model.size());
    EXPECT_EQ(0, std::memcmp(disk.data(), model.data(), model.size()));
  }
}

// A cut ends the file where it stands, for disk files of every buffer size
// and for memory files: reads, the end and later writes see the new length.
TEST(MmioFile, TruncateCutsAtThePosition) {
  char block[64] = {};
  for (LONG buffer : {-1, 0, 4, 32768}) {
    std::string path = TempPath("cut.bin");
    HMMIO h = 0;
    if (buffer < 0) {
      MMIOINFO info{};
      info.fccIOProc = FOURCC_MEM;
      info.pchBuffer = block;
      info.cchBuffer = sizeof block;
      h = mmioOpenA(nullptr, &info, MMIO_READWRITE | MMIO_CREATE);
    } else {
      h = OpenWithBuffer(path, MMIO_READWRITE | MMIO_CREATE, buffer);
    }
    ASSERT_NE(h, 0u) << buffer;
    ASSERT_EQ(mmioWrite(h, "0123456789abcdef", 16), 16);
    ASSERT_EQ(mmioSeek(h, 6, SEEK_SET), 6);
    ASSERT_EQ(mmioWrite(h, "xy", 2), 2);
    EXPECT_EQ(mmioTruncate(h), 0u) << buffer;
    EXPECT_EQ(mmioSeek(h, 0, SEEK_END), 8) << buffer;
    ASSERT_EQ(mmioSeek(h, 4, SEEK_SET), 4);
    char got[16] = {};
    EXPECT_EQ(mmioRead(h, got, sizeof got), 4) << buffer;
    EXPECT_EQ(std::string(got, 4), "45xy") << buffer;
    ASSERT_EQ(mmioWrite(h, "Z", 1), 1);
    EXPECT_EQ(mmioClose(h, 0), 0u);
    if (buffer >= 0) {
      HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
      DWORD read = 0;
      ASSERT_TRUE(ReadFile(file, got, sizeof got, &read, nullptr));
      CloseHandle(file);
      EXPECT_EQ(std::string(got, read), "012345xyZ") << buffer;
    }
  }
  std::string path = TempPath("cut.bin");
  HMMIO reader = OpenWithBuffer(path, MMIO_READ, 0);
  ASSERT_NE(reader, 0u);
  EXPECT_EQ(mmioTruncate(reader), static_cast<UINT>(MMIOERR_CANNOTWRITE)) << "a file opened for reading keeps its end";
  mmioClose(reader, 0);
}

TEST(MmioFile, OpenFailuresReportTheirCause) {
  struct Case {
    const char* name;
    DWORD flags;
    UINT error;
  };
  const Case cases[] = {
      {"missing.bin", MMIO_READ, MMIOERR_FILENOTFOUND},
      {"no/such/folder/a.bin", MMIO_READWRITE | MMIO_CREATE, MMIOERR_PATHNOTFOUND},
  };
  for (const Case& c : cases) {
    std::string path = TempPath(c.name);
    MMIOINFO info{};
    EXPECT_EQ(mmioOpenA(path.data(), &info, c.flags), 0u) << c.name;
    EXPECT_EQ(info.wErrorRet, c.error) << c.name;
  }
}

TEST(MmioMemory, FixedBufferNeverGrows) {
  char block[16] = "abcdefghijklmno";
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = block;
  info.cchBuffer = sizeof block;
  HMMIO h = mmioOpenA(nullptr, &info, MMIO_READWRITE);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_END), 16);
  EXPECT_EQ(mmioSeek(h, 17, SEEK_SET), -1);
  EXPECT_EQ(mmioSeek(h, 10, SEEK_SET), 10);
  EXPECT_EQ(mmioWrite(h, "0123456789", 10), 6);
  EXPECT_EQ(mmioWrite(h, "x", 1), -1);
  EXPECT_EQ(std::string(block, 16), std::string("abcdefghij012345"));
  EXPECT_EQ(mmioClose(h, 0), 0u);
}

TEST(MmioMemory, ReadOnlyFilesRefuseWrites) {
  char block[4] = {'a', 'b', 'c', 'd'};
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = block;
  info.cchBuffer = sizeof block;
  HMMIO h = mmioOpenA(nullptr, &info, MMIO_READ);
  EXPECT_EQ(mmioWrite(h, "x", 1), -1);
  EXPECT_EQ(block[0], 'a');
  mmioClose(h, 0);
}

TEST(MmioMemory, CreateStartsEmpty) {
  char block[8] = {};
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = block;
  info.cchBuffer = sizeof block;
  HMMIO h = mmioOpenA(nullptr, &info, MMIO_READWRITE | MMIO_CREATE);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_END), 0);
  char c;
  EXPECT_EQ(mmioRead(h, &c, 1), 0);
  EXPECT_EQ(mmioWrite(h, "abc", 3), 3);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_END), 3);
  mmioClose(h, 0);
}

TEST(MmioMemory, GrowsTheCallersGlobalBlock) {
  HGLOBAL block = GlobalAlloc(GHND, 10);
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = static_cast<char*>(GlobalLock(block));
  info.cchBuffer = 10;
  info.adwInfo[0] = 100;
  HMMIO h = mmioOpenA(nullptr, &info, MMIO_READWRITE | MMIO_CREATE);
  ASSERT_NE(h, 0u);
  std::string text(250, 'q');
  EXPECT_EQ(mmioWrite(h, text.data(), 250), 250);
  MMIOINFO now{};
  mmioGetInfo(h, &now, 0);
  EXPECT_EQ(now.cchBuffer, 310);
  EXPECT_EQ(GlobalHandle(now.pchBuffer), block);
  EXPECT_EQ(GlobalSize(block), 310u);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_END), 250);
  EXPECT_EQ(mmioClose(h, 0), 0u);
  EXPECT_EQ(std::string(static_cast<char*>(GlobalLock(block)), 250), text);
  GlobalUnlock(block);
  GlobalUnlock(block);
  GlobalFree(block);
}

TEST(MmioMemory, LayerAllocatedBlockGrowsAndIsFreed) {
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.cchBuffer = 4;
  info.adwInfo[0] = 4;
  HMMIO h = mmioOpenA(nullptr, &info, MMIO_READWRITE | MMIO_CREATE);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mmioWrite(h, "0123456789", 10), 10);
  EXPECT_EQ(mmioSeek(h, 2, SEEK_SET), 2);
  char out[9] = {};
  EXPECT_EQ(mmioRead(h, out, 8), 8);
  EXPECT_STREQ(out, "23456789");
  EXPECT_EQ(mmioClose(h, 0), 0u);
}

// An I/O procedure over a string, installed under its own code.
std::string g_store;
int g_closes = 0;
bool g_failWrites = false;

LRESULT CALLBACK StringProc(LPSTR mmioinfo, UINT message, LPARAM p1, LPARAM p2) {
  auto* info = reinterpret_cast<MMIOINFO*>(mmioinfo);
  switch (message) {
    case MMIOM_OPEN: info->lDiskOffset = 0; return 0;
    case MMIOM_CLOSE: ++g_closes; return 0;
    case MMIOM_READ: {
      LONG n = std::max<LONG>(0, std::min<LONG>(static_cast<LONG>(p2), static_cast<LONG>(g_store.size()) - info->lDiskOffset));
      std::memcpy(reinterpret_cast<char*>(p1), g_store.data() + info->lDiskOffset, n);
      info->lDiskOffset += n;
      return n;
    }
    case MMIOM_WRITE:
    case MMIOM_WRITEFLUSH: {
      if (g_failWrites) return -1;
      size_t end = info->lDiskOffset + p2;
      if (g_store.size() < end) g_store.resize(end);
      std::memcpy(g_store.data() + info->lDiskOffset, reinterpret_cast<const char*>(p1), p2);
      info->lDiskOffset += static_cast<LONG>(p2);
      return p2;
    }
    case MMIOM_SEEK: {
      LONG base = p2 == SEEK_SET ? 0 : p2 == SEEK_CUR ? info->lDiskOffset : static_cast<LONG>(g_store.size());
      info->lDiskOffset = base + static_cast<LONG>(p1);
      return info->lDiskOffset;
    }
    case MMIOM_USER: return 42;
    default: return 0;
  }
}

TEST(MmioProc, InstalledProcedureCarriesTheFile) {
  FOURCC code = mmioStringToFOURCCA("str", MMIO_TOUPPER);
  EXPECT_EQ(code, mmioFOURCC('S', 'T', 'R', ' '));
  ASSERT_EQ(mmioInstallIOProcA(code, StringProc, MMIO_INSTALLPROC), StringProc);
  EXPECT_EQ(mmioInstallIOProcA(code, nullptr, MMIO_FINDPROC), StringProc);
  g_store.clear();
  g_closes = 0;
  MMIOINFO info{};
  info.fccIOProc = code;
  info.cchBuffer = 16;
  HMMIO h = mmioOpenA(const_cast<char*>("x"), &info, MMIO_READWRITE | MMIO_CREATE);
  ASSERT_NE(h, 0u);
  std::string text = "The buffered file flushes in pieces of sixteen.";
  EXPECT_EQ(mmioWrite(h, text.data(), static_cast<LONG>(text.size())), static_cast<LONG>(text.size()));
  EXPECT_EQ(mmioSendMessage(h, MMIOM_USER, 0, 0), 42);
  EXPECT_EQ(mmioSeek(h, 4, SEEK_SET), 4);
  char out[8] = {};
  EXPECT_EQ(mmioRead(h, out, 7), 7);
  EXPECT_STREQ(out, "buffere");
  EXPECT_EQ(mmioClose(h, 0), 0u);
  EXPECT_EQ(g_store, text);
  EXPECT_EQ(g_closes, 1);
  EXPECT_EQ(mmioInstallIOProcA(code, nullptr, MMIO_REMOVEPROC), StringProc);
  EXPECT_EQ(mmioInstallIOProcA(code, nullptr, MMIO_FINDPROC), nullptr);
}

TEST(MmioProc, FailedFlushIsTheCloseResult) {
  g_store.clear();
  g_failWrites = true;
  MMIOINFO info{};
  info.pIOProc = StringProc;
  info.cchBuffer = 64;
  HMMIO h = mmioOpenA(const_cast<char*>("x"), &info, MMIO_WRITE | MMIO_CREATE);
  ASSERT_NE(h, 0u);
  EXPECT_EQ(mmioWrite(h, "abc", 3), 3);
  EXPECT_EQ(mmioClose(h, 0), static_cast<UINT>(MMIOERR_CANNOTWRITE));
  g_failWrites = false;
  EXPECT_EQ(mmioClose(h, 0), static_cast<UINT>(MMIOERR_INVALIDFILE));
}

TEST(MmioBuffer, CallerWorksInTheBufferDirectly) {
  g_store.clear();
  MMIOINFO open{};
  open.pIOProc = StringProc;
  open.cchBuffer = 8;
  HMMIO h = mmioOpenA(const_cast<char*>("x"), &open, MMIO_READWRITE | MMIO_CREATE);
  ASSERT_NE(h, 0u);
  MMIOINFO info{};
  ASSERT_EQ(mmioGetInfo(h, &info, 0), 0u);
  for (char c = 'a'; c <= 't'; ++c) {
    if (info.pchNext == info.pchEndWrite) {
      ASSERT_EQ(mmioAdvance(h, &info, MMIO_WRITE), 0u);
    }
    *info.pchNext++ = c;
    info.dwFlags |= MMIO_DIRTY;
  }
  ASSERT_EQ(mmioSetInfo(h, &info, 0), 0u);
  EXPECT_EQ(mmioSeek(h, 0, SEEK_SET), 0);
  ASSERT_EQ(mmioGetInfo(h, &info, 0), 0u);
  std::string back;
  while (true) {
    if (info.pchNext == info.pchEndRead) {
      ASSERT_EQ(mmioAdvance(h, &info, MMIO_READ), 0u);
      if (info.pchNext == info.pchEndRead) break;
    }
    back += *info.pchNext++;
  }
  mmioSetInfo(h, &info, 0);
  EXPECT_EQ(back, "abcdefghijklmnopqrst");
  mmioClose(h, 0);
  EXPECT_EQ(g_store, "abcdefghijklmnopqrst");
}

}  // namespace

namespace {

HMMIO MemoryFile(std::vector<char>& bytes, DWORD flags) {
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = bytes.data();
  info.cchBuffer = static_cast<LONG>(bytes.size());
  return mmioOpenA(nullptr, &info, flags);
}

}  // namespace

TEST(MmioChunks, WrittenChunksAreFoundAgain) {
  std::string path = TempPath("chunks.wav");
  HMMIO h = mmioOpenA(path.data(), nullptr, MMIO_READWRITE | MMIO_CREATE);
  ASSERT_NE(h, 0u);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioCreateChunk(h, &riff, MMIO_CREATERIFF), 0u);
  MMCKINFO junk{mmioFOURCC('j', 'u', 'n', 'k'), 0, 0, 0, 0};
  ASSERT_EQ(mmioCreateChunk(h, &junk, 0), 0u);
  ASSERT_EQ(mmioWrite(h, "abc", 3), 3);
  ASSERT_EQ(mmioAscend(h, &junk, 0), 0u);
  EXPECT_EQ(junk.cksize, 3u);
  MMCKINFO data{mmioFOURCC('d', 'a', 't', 'a'), 0, 0, 0, 0};
  ASSERT_EQ(mmioCreateChunk(h, &data, 0), 0u);
  ASSERT_EQ(mmioWrite(h, "0123", 4), 4);
  ASSERT_EQ(mmioAscend(h, &data, 0), 0u);
  ASSERT_EQ(mmioAscend(h, &riff, 0), 0u);
  EXPECT_EQ(riff.cksize, 4u + 8 + 3 + 1 + 8 + 4);
  ASSERT_EQ(mmioSeek(h, 0, SEEK_SET), 0);

  MMCKINFO found{};
  found.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &found, nullptr, MMIO_FINDRIFF), 0u);
  EXPECT_EQ(found.dwDataOffset, 8u);
  MMCKINFO chunk{mmioFOURCC('d', 'a', 't', 'a'), 0, 0, 0, 0};
  ASSERT_EQ(mmioDescend(h, &chunk, &found, MMIO_FINDCHUNK), 0u);
  EXPECT_EQ(chunk.cksize, 4u);
  char bytes[4];
  ASSERT_EQ(mmioRead(h, bytes, 4), 4);
  EXPECT_EQ(std::string(bytes, 4), "0123");
  ASSERT_EQ(mmioAscend(h, &chunk, 0), 0u);
  MMCKINFO missing{mmioFOURCC('f', 'm', 't', ' '), 0, 0, 0, 0};
  EXPECT_EQ(mmioDescend(h, &missing, &found, MMIO_FINDCHUNK), static_cast<UINT>(MMIOERR_CHUNKNOTFOUND));
  mmioClose(h, 0);
}

TEST(MmioChunks, ChunkRunningPastItsParentIsNotFound) {
  // A RIFF of 16 bytes holding a chunk that claims 100 bytes.
  std::vector<char> bytes = {'R', 'I', 'F', 'F', 16, 0, 0, 0, 'W', 'A', 'V', 'E',
                             'd', 'a', 't', 'a', 100, 0, 0, 0, 1, 2, 3, 4};
  HMMIO h = MemoryFile(bytes, MMIO_READ);
  ASSERT_NE(h, 0u);
  MMCKINFO riff{};
  riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  ASSERT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), 0u);
  MMCKINFO data{mmioFOURCC('d', 'a', 't', 'a'), 0, 0, 0, 0};
  EXPECT_EQ(mmioDescend(h, &data, &riff, MMIO_FINDCHUNK), static_cast<UINT>(MMIOERR_CHUNKNOTFOUND));
  mmioClose(h, 0);
  // A truncated head at the end of the file.
  std::vector<char> shortFile = {'R', 'I', 'F'};
  h = MemoryFile(shortFile, MMIO_READ);
  EXPECT_EQ(mmioDescend(h, &riff, nullptr, MMIO_FINDRIFF), static_cast<UINT>(MMIOERR_CHUNKNOTFOUND));
  mmioClose(h, 0);
}

namespace {

std::string ReadWhole(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "<missing>";
  std::string text;
  char buffer[256];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

void WriteWhole(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

TEST(MmioRename, DiskProcedureReplacesInOneStep) {
  std::string from = TempPath("rename-new.bin"), to = TempPath("rename-old.bin");
  WriteWhole(from, "new");
  WriteWhole(to, "old");
  EXPECT_EQ(mmioRenameA(from.c_str(), to.c_str(), nullptr, 0), 0u);
  EXPECT_EQ(ReadWhole(to), "new");
  EXPECT_EQ(ReadWhole(from), "<missing>");
  EXPECT_EQ(mmioRenameA(from.c_str(), to.c_str(), nullptr, 0), static_cast<UINT>(MMIOERR_FILENOTFOUND));
  EXPECT_EQ(ReadWhole(to), "new");
  EXPECT_EQ(mmioRenameA(to.c_str(), TempPath("no-such-folder/x.bin").c_str(), nullptr, 0),
            static_cast<UINT>(MMIOERR_CANNOTWRITE));
}

std::vector<std::string> g_renames;
LRESULT CALLBACK RecordingProc(LPSTR, UINT message, LPARAM param1, LPARAM param2) {
  if (message != MMIOM_RENAME) return MMIOERR_CANNOTOPEN;
  g_renames.push_back(std::string(reinterpret_cast<LPCSTR>(param1)) + ">" + reinterpret_cast<LPCSTR>(param2));
  return 0;
}

TEST(MmioRename, GoesToTheInfosProcedure) {
  FOURCC code = mmioFOURCC('R', 'E', 'N', ' ');
  ASSERT_NE(mmioInstallIOProcA(code, RecordingProc, MMIO_INSTALLPROC), nullptr);
  MMIOINFO info{};
  info.fccIOProc = code;
  g_renames.clear();
  EXPECT_EQ(mmioRenameA("a", "b", &info, 0), 0u);
  EXPECT_EQ(g_renames, std::vector<std::string>{"a>b"});
  mmioInstallIOProcA(code, nullptr, MMIO_REMOVEPROC);
  EXPECT_EQ(mmioRenameA("a", "b", &info, 0), static_cast<UINT>(MMIOERR_INVALIDFILE));
}

}  // namespace
