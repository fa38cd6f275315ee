// Storage handles and streams inside compound files through the stream
// functions.
#include <platform/mmio.h>
#include <platform/ole.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>

#include "storage/storage_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

std::string Scratch(const std::string& leaf) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + leaf; }

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Bytes(size_t n, char seed) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(seed + i * 31);
  return out;
}

std::string ReadStreamByName(const std::string& file, const char* stream) {
  bxStorageInfo info{};
  LONG h = bxOpenStream(file.c_str(), stream, 0, &info);
  if (h == -1) return "<status " + std::to_string(info.status) + ">";
  LONG size = bxGetSize(h);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  LONG got = size > 0 ? bxLread(h, out.data(), size) : 0;
  bxClose(h, nullptr);
  return got == size ? out : "<short read>";
}

TEST(StorageStreams, WriteThroughStorageHandleAndReadBackByName) {
  std::string file = Scratch("show.stg");
  bxStorageInfo storage{};
  LONG root = bxOpenStorage(file.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &storage);
  ASSERT_NE(root, -1) << storage.status;
  EXPECT_EQ(storage.status, 0);
  EXPECT_EQ(storage.rootHandle, root);
  EXPECT_EQ(storage.streamHandle, 0);
  EXPECT_EQ(std::string(storage.fileName), file);
  EXPECT_EQ(bxIsStorage(file.c_str()), TRUE);

  const std::string data = Bytes(100000, 'a');
  bxStorageInfo info = storage;
  LONG stream = bxOpenStream(nullptr, "Quendar Data", kWrite, &info);
  ASSERT_NE(stream, -1) << info.status;
  EXPECT_EQ(info.streamHandle, stream);
  EXPECT_EQ(std::string(info.streamName), "Quendar Data");
  EXPECT_TRUE(qndul::StorageHandleBusy(root));
  EXPECT_EQ(bxClose(root, nullptr), -1) << "a storage must not close before its streams";
  EXPECT_EQ(bxLwrite(stream, data.data(), static_cast<LONG>(data.size())), static_cast<LONG>(data.size()));
  EXPECT_EQ(bxGetSize(stream), static_cast<LONG>(data.size()));
  EXPECT_EQ(bxSetPos(stream, 10, 0), 10);
  char two[2] = {};
  EXPECT_EQ(bxLread(stream, two, 2), 2);
  EXPECT_EQ(std::string(two, 2), data.substr(10, 2));
  bxStorageInfo copy{};
  EXPECT_EQ(bxGetStorageInfo(stream, &copy), 1);
  EXPECT_EQ(copy.stream, info.stream);
  EXPECT_STREQ(qndul::StorageStreamName(stream), "Quendar Data");
  EXPECT_EQ(qndul::StorageStreamName(root), nullptr);
  EXPECT_EQ(bxClose(stream, nullptr), 0);
  EXPECT_FALSE(qndul::StorageHandleBusy(root));
  EXPECT_EQ(bxClose(root, nullptr), 0);
  EXPECT_EQ(bxGetStorageInfo(root, &copy), 0);

  EXPECT_EQ(ReadStreamByName(file, "Quendar Data"), data);
}

TEST(StorageStreams, StreamInSubStorageByName) {
  std::string file = Scratch("nested.stg");
  bxStorageInfo info{};
  LONG h = bxOpenStream(file.c_str(), "Media\\Picture", kWrite, &info);
  ASSERT_NE(h, -1) << info.status;
  std::string data = Bytes(300, 'p');
  EXPECT_EQ(bxLwrite(h, data.data(), 300), 300);
  EXPECT_EQ(bxClose(h, nullptr), 0);
  EXPECT_EQ(ReadStreamByName(file, "Media\\Picture"), data);
  EXPECT_EQ(ReadStreamByName(file, "Media\\Missing"), "<status " + std::to_string(STG_E_FILENOTFOUND) + ">");
}

TEST(StorageStreams, ACutStreamEndsWhereItStood) {
  std::string file = Scratch("cut.stg");
  bxStorageInfo info{};
  LONG h = bxOpenStream(file.c_str(), "Quendar Data", kWrite, &info);
  ASSERT_NE(h, -1) << info.status;
  const std::string data = Bytes(70000, 'c');
  ASSERT_EQ(bxLwrite(h, data.data(), static_cast<LONG>(data.size())), static_cast<LONG>(data.size()));
  ASSERT_EQ(bxSetPos(h, 1000, 0), 1000);
  ASSERT_EQ(bxLwrite(h, "END ", 4), 4);
  EXPECT_EQ(mmioTruncate(bxGetMMIOFileHandle(h)), 0u);
  EXPECT_EQ(bxGetSize(h), 1004);
  EXPECT_EQ(bxClose(h, nullptr), 0);
  EXPECT_EQ(ReadStreamByName(file, "Quendar Data"), data.substr(0, 1000) + "END ");
}

TEST(StorageStreams, StatusWords) {
  bxStorageInfo info{};
  info.status = 1234;
  EXPECT_EQ(bxOpenStream(Scratch("x.stg").c_str(), nullptr, 0, &info), -1);
  EXPECT_EQ(info.status, BXSTG_NOSTREAMNAME);

  bxStorageInfo forged{};
  forged.rootHandle = 12345;
  EXPECT_EQ(bxOpenStream(nullptr, "S", 0, &forged), -1);
  EXPECT_EQ(forged.status, BXSTG_NOTSTORAGE);

  // A record that names a live storage but differs from it is refused too.
  bxStorageInfo storage{};
  LONG root = bxOpenStorage(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &storage);
  ASSERT_NE(root, -1);
  bxStorageInfo altered = storage;
  altered.fileName[0] ^= 1;
  EXPECT_EQ(bxOpenStream(nullptr, "S", kWrite, &altered), -1);
  EXPECT_EQ(altered.status, BXSTG_NOTSTORAGE);
  bxStorageInfo missing = storage;
  EXPECT_EQ(bxOpenStream(nullptr, "Absent", 0, &missing), -1);
  EXPECT_EQ(missing.status, STG_E_FILENOTFOUND);
  EXPECT_EQ(bxClose(root, nullptr), 0);
  EXPECT_EQ(bxIsStorage(nullptr), -1);
}

TEST(StorageStreams, FileThatIsNotACompoundFileIsLeftAlone) {
  std::string file = Scratch("notes.txt");
  const std::string original = "plain text, not a compound file\n";
  std::ofstream(file, std::ios::binary) << original;
  EXPECT_EQ(bxIsStorage(file.c_str()), FALSE);
  bxStorageInfo info{};
  EXPECT_EQ(bxOpenStorage(file.c_str(), STGM_READWRITE, &info), -1);
  EXPECT_EQ(info.status, STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(bxOpenStream(file.c_str(), "S", kWrite, &info), -1);
  EXPECT_EQ(info.status, STG_E_FILEALREADYEXISTS);
  EXPECT_EQ(ReadAll(file), original);
}

TEST(StorageStreams, FurtherStreamFromHandles) {
  std::string file = Scratch("two.stg");
  bxStorageInfo info{};
  LONG root = bxOpenStorage(file.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &info);
  ASSERT_NE(root, -1);
  for (const char* name : {"One", "Two"}) {
    bxStorageInfo s = info;
    LONG h = bxOpenStream(nullptr, name, kWrite, &s);
    ASSERT_NE(h, -1) << s.status;
    EXPECT_EQ(bxLwrite(h, name, 3), 3);
    EXPECT_EQ(bxClose(h, nullptr), 0);
  }
  LONG first = bxOpenStreamFromHandle(root, "One");
  ASSERT_NE(first, -1);
  EXPECT_TRUE(qndul::StorageHandleBusy(root));
  char got[3] = {};
  EXPECT_EQ(bxLread(first, got, 3), 3);
  EXPECT_EQ(std::string(got, 3), "One");
  EXPECT_EQ(bxOpenStreamFromHandle(first, "Two"), -1);
  EXPECT_EQ(bxClose(first, nullptr), 0);
  EXPECT_FALSE(qndul::StorageHandleBusy(root));
  EXPECT_EQ(bxClose(root, nullptr), 0);
  EXPECT_EQ(bxGetSize(root), -1);

  // A disk-file stream on a compound file reaches into it by the file's name.
  char name[260] = {};
  file.copy(name, sizeof name - 1);
  LONG disk = bxOpenEx(name, 0);
  ASSERT_NE(disk, -1);
  LONG two = bxOpenStreamFromHandle(disk, "Two");
  ASSERT_NE(two, -1);
  EXPECT_EQ(bxGetSize(two), 3);
  EXPECT_EQ(bxClose(two, nullptr), 0);
  EXPECT_EQ(bxClose(disk, nullptr), 0);
}

}  // namespace
