/*
 * Runs compound files and OLE 1 conversion over lock bytes held in global memory. The first test
 * pins down plain reads, writes and sizes; the second writes a compound file into memory, reads it
 * back through the storage interfaces and then has python3's olefile read a disk copy. For OLE 1,
 * the byte-building helpers make an object, Convert feeds it through a stream callback into a new
 * storage, and the last test compares the result code and how far the input was read.
 */
#include <platform/memory.h>
#include <platform/ole.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

const WCHAR* Wide(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }

// Copies the block out between lock and unlock, so the result stays valid after the memory
// changes. The handle still belongs to the caller. An empty block skips the copy, as its base
// address may be null.
std::vector<uint8_t> BytesOf(HGLOBAL global) {
  std::vector<uint8_t> out(GlobalSize(global));
  const void* base = GlobalLock(global);
  if (!out.empty()) std::memcpy(out.data(), base, out.size());
  GlobalUnlock(global);
  return out;
}

// A compound file in the lock bytes with one stream of `text`.
void WriteStream(ILockBytes* lockBytes, const char* text) {
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfileOnILockBytes(lockBytes, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &root),
            S_OK);
  IStream* stream = nullptr;
  ASSERT_EQ(root->CreateStream(Wide(u"Contents"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write(text, static_cast<ULONG>(std::strlen(text)), &written), S_OK);
  // Stream first, then root: a stream still held when its root goes away is reverted.
  stream->Release();
  root->Release();
}

}  // namespace

TEST(LockBytes, GlobalMemoryGrowsReadsAndShrinks) {
  ILockBytes* bytes = nullptr;
  ASSERT_EQ(CreateILockBytesOnHGlobal(0, TRUE, &bytes), S_OK);
  ULARGE_INTEGER at{};
  // Writing at 4 into empty memory extends it over the gap, so three bytes there give a size of 4
  // + 3 = 7.
  at.QuadPart = 4;
  ULONG n = 0;
  ASSERT_EQ(bytes->WriteAt(at, "abc", 3, &n), S_OK);
  EXPECT_EQ(n, 3u);
  STATSTG stat{};
  ASSERT_EQ(bytes->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.cbSize.QuadPart, 7u);
  char out[8] = {};
  // Asks for 8 bytes at offset 5 of 7 and gets the last two. The zeroed buffer ends the text after
  // them.
  at.QuadPart = 5;
  ASSERT_EQ(bytes->ReadAt(at, out, 8, &n), S_OK);
  EXPECT_EQ(n, 2u);
  EXPECT_STREQ(out, "bc");
  at.QuadPart = 9;
  ASSERT_EQ(bytes->ReadAt(at, out, 8, &n), S_OK);
  EXPECT_EQ(n, 0u) << "reading past the end reads nothing";
  ULARGE_INTEGER size{};
  size.QuadPart = 2;
  ASSERT_EQ(bytes->SetSize(size), S_OK);
  HGLOBAL global = 0;
  // Must come before the Release below, because TRUE at creation ties the memory's life to the
  // lock bytes.
  ASSERT_EQ(GetHGlobalFromILockBytes(bytes, &global), S_OK);
  EXPECT_EQ(GlobalSize(global), 2u);
  EXPECT_EQ(bytes->Release(), 0u);
}

TEST(LockBytes, CompoundFileRoundTripsThroughGlobalMemory) {
  HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, 0);
  ILockBytes* bytes = nullptr;
  ASSERT_EQ(CreateILockBytesOnHGlobal(global, FALSE, &bytes), S_OK);
  WriteStream(bytes, "kept in memory");
  // Fetched again because the memory grew during the write, and growing a global block may change
  // its handle.
  ASSERT_EQ(GetHGlobalFromILockBytes(bytes, &global), S_OK);
  const std::vector<uint8_t> file = BytesOf(global);
  ASSERT_GE(file.size(), 512u);
  EXPECT_EQ(std::memcmp(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), 0);

  IStorage* root = nullptr;
  ASSERT_EQ(StgOpenStorageOnILockBytes(bytes, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root), S_OK);
  IStream* stream = nullptr;
  ASSERT_EQ(root->OpenStream(Wide(u"Contents"), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream), S_OK);
  char text[32] = {};
  ULONG n = 0;
  ASSERT_EQ(stream->Read(text, sizeof text, &n), S_OK);
  EXPECT_STREQ(text, "kept in memory");
  stream->Release();

  // No object servers: loading any object answers "class not registered".
  void* object = &object;
  EXPECT_EQ(OleLoad(root, IID_IUnknown, nullptr, &object), REGDB_E_CLASSNOTREG);
  // The pointer started out non-null, so this proves that the failed load clears it.
  EXPECT_EQ(object, nullptr);
  root->Release();
  // FALSE at creation leaves the memory with the test, so it can still be compared after this
  // release and is freed at the end.
  bytes->Release();
  EXPECT_EQ(BytesOf(global), file) << "a read-only open leaves the bytes alone";

  // Bytes that are not a compound file are refused.
  ILockBytes* junk = nullptr;
  ASSERT_EQ(CreateILockBytesOnHGlobal(0, TRUE, &junk), S_OK);
  ASSERT_EQ(junk->WriteAt(ULARGE_INTEGER{}, "not a compound file", 19, &n), S_OK);
  EXPECT_EQ(StgOpenStorageOnILockBytes(junk, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
            STG_E_FILEALREADYEXISTS);
  // root still held the address of the storage released above, so null here shows that a refused
  // open clears its output.
  EXPECT_EQ(root, nullptr);
  junk->Release();

  QND_REQUIRE_PROGRAMS("python3");
  const std::string copy = ::testing::TempDir() + "lock_bytes.stg";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // python3 opens it.
  std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
  const std::string command = "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
                              "print(f.openstream('Contents').read().decode())\" '" + copy + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[64] = {};
  // The result is kept until after pclose, so a failed assertion can't leave the pipe open.
  const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  ASSERT_TRUE(got);
  EXPECT_STREQ(line, "kept in memory\n");
  std::remove(copy.c_str());
  GlobalFree(global);
}

namespace {

// Deriving from OLESTREAM lets the converter take a pointer to this, and GetBytes cast it back to
// reach the bytes and the read position.
struct BufferStream : OLESTREAM {
  std::vector<uint8_t> bytes;
  size_t at = 0;
};

DWORD GetBytes(OLESTREAM* stream, void* buffer, DWORD count) {
  auto* s = static_cast<BufferStream*>(stream);
  // Clamped to what is left, so at never passes the end. A short count is how the converter learns
  // that the input ran out.
  const DWORD n = static_cast<DWORD>(std::min<size_t>(count, s->bytes.size() - s->at));
  std::memcpy(buffer, s->bytes.data() + s->at, n);
  s->at += n;
  return n;
}

// The second callback stays null because the conversion here just reads from the stream.
OLESTREAMVTBL kBufferCalls = {GetBytes, nullptr};

// Lowest byte first: 0x0501 becomes 01 05 00 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The length counts the closing zero, so METAFILEPICT is written as 13, its 12 letters and a 0.
void PutText(std::vector<uint8_t>& out, const std::string& text) {
  Put32(out, static_cast<uint32_t>(text.size() + 1));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// An embedded OLE 1 object with native data and a metafile presentation.
std::vector<uint8_t> Ole1Object(uint32_t format) {
  std::vector<uint8_t> out;
  Put32(out, 0x0501);
  Put32(out, format);
  PutText(out, "Paint.Picture");
  PutText(out, "");
  PutText(out, "");
  // This count must match the bytes that follow; so must the 3 before the presentation bytes.
  Put32(out, 5);
  out.insert(out.end(), {'n', 'a', 't', 'i', 'v'});
  Put32(out, 0x0501);
  Put32(out, 5);
  PutText(out, "METAFILEPICT");
  Put32(out, 100);
  Put32(out, 50);
  Put32(out, 3);
  out.insert(out.end(), {1, 2, 3});
  return out;
}

HRESULT Convert(std::vector<uint8_t> bytes, ILockBytes* target, size_t* consumed) {
  BufferStream in;
  in.lpstbl = &kBufferCalls;
  in.bytes = std::move(bytes);
  IStorage* root = nullptr;
  // EXPECT, because gtest's ASSERT does a bare return and this function returns a value.
  EXPECT_EQ(StgCreateDocfileOnILockBytes(target, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &root), S_OK);
  const HRESULT hr = OleConvertOLESTREAMToIStorage(&in, root, nullptr);
  // Released before returning, so no storage is open on target when the caller reads its memory.
  root->Release();
  *consumed = in.at;
  return hr;
}

}  // namespace

TEST(Ole1Objects, EmbeddedObjectBecomesAStorage) {
  struct Case {
    uint32_t format;
    size_t cut;
    HRESULT expected;
  };
  const size_t whole = Ole1Object(2).size();
  // Cutting 2 bytes leaves one of the three presentation bytes. Cutting 20 removes those three,
  // the 12 bytes of numbers before them and the last 5 of the format name, so the input ends after
  // METAFILE. Both must fail as read errors, while format 1 in an uncut object is a format error.
  for (const Case& c : {Case{2, 0, S_OK}, Case{1, 0, CONVERT10_E_OLESTREAM_FMT},
                        Case{2, 2, CONVERT10_E_OLESTREAM_GET}, Case{2, 20, CONVERT10_E_OLESTREAM_GET}}) {
    std::vector<uint8_t> bytes = Ole1Object(c.format);
    bytes.resize(bytes.size() - c.cut);
    ILockBytes* target = nullptr;
    ASSERT_EQ(CreateILockBytesOnHGlobal(0, TRUE, &target), S_OK);
    size_t consumed = 0;
    EXPECT_EQ(Convert(bytes, target, &consumed), c.expected) << c.format << " " << c.cut;
    if (c.expected == S_OK) {
      EXPECT_EQ(consumed, whole) << "the presentation is read through";
      HGLOBAL global = 0;
      ASSERT_EQ(GetHGlobalFromILockBytes(target, &global), S_OK);
      const std::vector<uint8_t> file = BytesOf(global);
      QND_REQUIRE_PROGRAMS("python3");
      const std::string copy = ::testing::TempDir() + "ole1.stg";
      std::ofstream(copy, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                  static_cast<std::streamsize>(file.size()));
      // The doubled backslashes reach Python as \x01, the control character that starts both
      // stream names. The slice drops the four bytes stored ahead of the native data.
      const std::string command =
          "/usr/bin/python3 -c \"import olefile,sys; f=olefile.OleFileIO(sys.argv[1]); "
          "print(f.openstream('\\x01Ole10Native').read()[4:].decode(), f.exists('\\x01CompObj'))\" '" + copy + "'";
      FILE* pipe = popen(command.c_str(), "r");
      ASSERT_NE(pipe, nullptr);
      char line[64] = {};
      const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
      pclose(pipe);
      ASSERT_TRUE(got);
      EXPECT_STREQ(line, "nativ True\n");
      std::remove(copy.c_str());
    }
    target->Release();
  }
}
