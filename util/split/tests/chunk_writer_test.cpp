#include <gtest/gtest.h>

#include "internal/host_path.h"
#include "kernel/tests/scratch_dir.h"

#include <qndul50/split.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes Pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + seed + i / 509);
  return bytes;
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Append(Bytes& out, std::initializer_list<uint8_t> bytes) { out.insert(out.end(), bytes); }
void AppendBig(Bytes& out, uint32_t value) {
  Append(out, {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
}
void AppendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

class ChunkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(disk());
    fs::create_directories(scratch_.path() / "shelf");
  }
  void TearDown() override { qndul::SetChunkFreeSpaceSource(nullptr); }

  fs::path disk() const { return scratch_.path() / "disk"; }
  std::string win(const fs::path& path) const { return platform::WindowsPath(path.string()); }

  chunkContext* Init(const Bytes& source, const Bytes& program, const char* name, LONG pieceSize, BOOL clean = FALSE,
                     BOOL check = FALSE, LONG reserve = 0) {
    WriteBytes(scratch_.path() / "source.bin", source);
    WriteBytes(scratch_.path() / "unpack.bin", program);
    return chunkInit(win(scratch_.path() / "source.bin").c_str(), name, "C:\\work\\My Show.qnd", win(disk()).c_str(),
                     win(scratch_.path() / "unpack.bin").c_str(), reserve, pieceSize, clean, check);
  }

  // Takes the disk out: its files go to the shelf.
  void SwapDisk() {
    for (const auto& entry : fs::directory_iterator(disk())) fs::rename(entry.path(), scratch_.path() / "shelf" / entry.path().filename());
  }

  platform::testing::ScratchDir scratch_;
};

TEST_F(ChunkTest, OnePieceRecordsAreByteExact) {
  Bytes source = Pattern(100 * 1024, 3);
  Bytes program = Pattern(1001, 9);
  chunkContext* context = Init(source, program, "Show", 0);
  ASSERT_NE(context, nullptr);
  LONG progress = 0;
  EXPECT_EQ(chunkDiskInserted(context, &progress), CHUNK_FINISHED);
  EXPECT_EQ(progress, 100 * 1024);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FINISHED) << "kept";
  EXPECT_EQ(chunkCleanup(context), 0);

  Bytes expected = program;
  Append(expected, {0, 0, 0});  // to a multiple of 4
  Append(expected, {0xFE, 0xED, 0xFA, 0xCE, 11});
  AppendText(expected, "_Chunk Fil_");
  uint32_t dataStart = 1004 + 16 + 1060 + 16 + 78;
  AppendBig(expected, 1060);
  Append(expected, {0, 0, 0, 1});
  AppendBig(expected, 0);
  AppendBig(expected, 2147483647u);
  AppendBig(expected, 0);
  AppendBig(expected, 0);
  AppendBig(expected, 0);
  AppendBig(expected, 100 * 1024 + dataStart);
  AppendBig(expected, 1);
  expected.resize(expected.size() + 4 + 4 * 255, 0);
  Append(expected, {0xFE, 0xED, 0xFA, 0xCE, 11});
  AppendText(expected, "_Chunk BOF_");
  AppendBig(expected, 78);
  Append(expected, {4});
  AppendText(expected, "Show");
  expected.resize(expected.size() + 78 - 4 - 1 - 4 - 4, 0);
  Append(expected, {0xFF, 0xFF, 0xFF, 0xFF});
  ASSERT_EQ(expected.size(), dataStart);
  expected.insert(expected.end(), source.begin(), source.end());

  EXPECT_TRUE(fs::exists(disk() / "my show.exe"));
  EXPECT_TRUE(ReadBytes(disk() / "my show.exe") == expected);
}

TEST_F(ChunkTest, FloppiesTakeTwoPiecesThenTheFirstDiskAgain) {
  constexpr uint64_t kFloppy = 1'457'664;
  qndul::SetChunkFreeSpaceSource([&](const std::string&) {
    uint64_t used = 0;
    for (const auto& entry : fs::directory_iterator(disk())) used += entry.file_size();
    return kFloppy - used;
  });
  Bytes source = Pattern(1'500'000, 5);
  chunkContext* context = Init(source, Pattern(2000, 1), "Floppy show", 0, TRUE, TRUE);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_NEXT_DISK);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_OLD_PIECE) << "the same disk again";
  SwapDisk();
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FIRST_DISK_AGAIN);
  SwapDisk();
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FIRST_DISK_AGAIN) << "the first piece is not there";
  fs::rename(scratch_.path() / "shelf" / "my show.exe", disk() / "my show.exe");
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FINISHED);
  chunkCleanup(context);

  Bytes first = ReadBytes(disk() / "my show.exe");
  Bytes second = ReadBytes(scratch_.path() / "shelf" / "my show.002");
  EXPECT_LE(first.size(), kFloppy - 8192);
  std::optional<qndul::ChunkPackage> package = qndul::ReadChunkPackage(first);
  ASSERT_TRUE(package);
  EXPECT_EQ(package->pieces, 2u);
  EXPECT_EQ(package->outputName, "Floppy show");
  EXPECT_EQ(package->totalSize, source.size() + package->dataStart);
  EXPECT_EQ(package->pieceStarts[1], first.size()) << "piece 2 starts where piece 1 ends in the whole stream";
  Bytes joined(first.begin() + package->dataStart, first.end());
  joined.insert(joined.end(), second.begin(), second.end());
  EXPECT_TRUE(joined == source);
}

TEST_F(ChunkTest, PiecesOfAChosenSizeInOneFolder) {
  Bytes source = Pattern(2'000'000, 8);
  chunkContext* context = Init(source, Pattern(100, 2), "Sized", 600'000);
  int code = CHUNK_NEXT_DISK;
  int calls = 0;
  while (code == CHUNK_NEXT_DISK && calls++ < 10) code = chunkDiskInserted(context, nullptr);
  EXPECT_EQ(code, CHUNK_FIRST_DISK_AGAIN);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FINISHED);
  chunkCleanup(context);
  for (const char* name : {"my show.exe", "my show.002", "my show.003", "my show.004"}) {
    ASSERT_TRUE(fs::exists(disk() / name)) << name;
    EXPECT_LE(fs::file_size(disk() / name), 600'000u);
  }
  auto package = qndul::ReadChunkPackage(ReadBytes(disk() / "my show.exe"));
  ASSERT_TRUE(package);
  EXPECT_EQ(package->pieces, 4u);
  EXPECT_EQ(package->pieceLimit, 600'000u);
}

TEST_F(ChunkTest, TooLongANameIsKept) {
  chunkContext* context = Init(Pattern(10, 1), Pattern(10, 1), "A name of thirty-one characters", 0);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_BAD_ARGUMENTS);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_BAD_ARGUMENTS);
  chunkCleanup(context);
  EXPECT_TRUE(fs::is_empty(disk()));
  EXPECT_EQ(chunkInit("x", "n", "", "C:\\", "y", 0, 0, FALSE, FALSE), nullptr) << "no title";
}

TEST_F(ChunkTest, AFullDiskAsksAgain) {
  uint64_t free = 100'000;
  qndul::SetChunkFreeSpaceSource([&](const std::string&) { return free; });
  chunkContext* context = Init(Pattern(300'000, 1), Pattern(10, 1), "Show", 0);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_NO_SPACE);
  EXPECT_TRUE(fs::is_empty(disk()));
  free = 10'000'000;
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FINISHED);
  chunkCleanup(context);
}

TEST_F(ChunkTest, CleanDiskDeletesOnlyThePiecesOfThisOutput) {
  std::ofstream(disk() / "letter.txt") << "keep me";
  std::ofstream(disk() / "my show.002") << "stale piece";
  chunkContext* context = Init(Pattern(1000, 1), Pattern(10, 1), "Show", 0, TRUE, TRUE);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FINISHED);
  chunkCleanup(context);
  EXPECT_TRUE(fs::exists(disk() / "letter.txt"));
  EXPECT_FALSE(fs::exists(disk() / "my show.002"));
  EXPECT_TRUE(fs::exists(disk() / "my show.exe"));
}

TEST_F(ChunkTest, TheReserveFileIsMadeAndGoesAtCleanup) {
  chunkContext* context = Init(Pattern(1000, 1), Pattern(10, 1), "Show", 0, FALSE, FALSE, 50'000);
  EXPECT_EQ(chunkDiskInserted(context, nullptr), CHUNK_FINISHED);
  size_t files = 0;
  uintmax_t reserved = 0;
  for (const auto& entry : fs::directory_iterator(disk()))
    if (entry.path().filename() != "my show.exe") {
      ++files;
      reserved = entry.file_size();
    }
  EXPECT_EQ(files, 1u);
  EXPECT_EQ(reserved, 50'000u);
  chunkCleanup(context);
  EXPECT_EQ(std::distance(fs::directory_iterator(disk()), {}), 1);
  EXPECT_EQ(qndul::ReadChunkPackage(ReadBytes(disk() / "my show.exe"))->reserveSize, 50'000u);
}

TEST(ChunkPackage, DamagedRecordsAreRefused) {
  EXPECT_FALSE(qndul::ReadChunkPackage({}));
  Bytes bytes = {0xFE, 0xED, 0xFA, 0xCE, 11};
  AppendText(bytes, "_Chunk Fil_");
  bytes.resize(bytes.size() + 1060);
  EXPECT_FALSE(qndul::ReadChunkPackage(bytes)) << "header size and name record missing";
}

}  // namespace
