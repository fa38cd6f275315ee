/*
 * Checks FileStream on real scratch files: writing, seeking, reading, closing and what is answered
 * when something goes wrong. Most calls answer 0 for success and 1 for failure, while GetError and
 * the closing calls report -1 after an error. The files are reached by their Windows-form name
 * through the stream and by ScratchPath when the test prepares or inspects them directly. Later
 * tests cover streams without a file, the release of handles, and the streams SceneContext makes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <platform/files.h>

#include "images/file_stream.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "test_files.h"

namespace {

// The Windows-form name of a scratch file.
std::string StreamScratchName(const std::string& name) { return WindowsFolderName(ScratchPath("")) + name; }

TEST(FileStreamTest, WritesSeeksAndReadsBack) {
  const std::string name = StreamScratchName("stream.bin");
  FileStream out;
  ASSERT_EQ(out.Create(name.c_str()), 0);
  const std::array<std::uint8_t, 6> bytes = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(out.Write(bytes.data(), bytes.size()), 0);
  EXPECT_EQ(out.TellWrite(), 6);
  // Going back overwrites; the length keeps the furthest byte written.
  EXPECT_EQ(out.SeekWrite(-4, 1), 0);
  // Position 6 less 4 is 2, so the patch replaces the third byte, 3. Closing at position 3 must
  // not shorten the file to three bytes.
  const std::uint8_t patch = 0xAA;
  EXPECT_EQ(out.Write(&patch, 1), 0);
  EXPECT_EQ(out.GetError(), 0);
  EXPECT_EQ(out.FlushClose(), 0);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_EQ(ReadBytes(ScratchPath("stream.bin")), (std::vector<std::uint8_t>{1, 2, 0xAA, 4, 5, 6}));

  FileStream in;
  ASSERT_EQ(in.Open(name.c_str(), 1), 0);
  EXPECT_EQ(in.ComplementFlag(), 1);
  EXPECT_EQ(in.Length(), 6);
  // Origin 0 counts from the start: offset 3 holds 4 and 5, and the read ends at 5. The later seek
  // with origin 2 counts from the end, 6 - 4 = 2, and finds the patched byte.
  EXPECT_EQ(in.SeekRead(3, 0), 0);
  std::array<std::uint8_t, 2> two{};
  EXPECT_EQ(in.Read(two.data(), two.size()), 0);
  EXPECT_EQ(two, (std::array<std::uint8_t, 2>{4, 5}));
  EXPECT_EQ(in.TellRead(), 5);
  EXPECT_EQ(in.SeekRead(-4, 2), 0);
  EXPECT_EQ(in.Read(two.data(), two.size()), 0);
  EXPECT_EQ(two, (std::array<std::uint8_t, 2>{0xAA, 4}));
  EXPECT_EQ(in.Close(), 0);
}

TEST(FileStreamTest, ReadingPastTheEndGivesZerosUntilASeekFromTheStart) {
  const std::string name = StreamScratchName("short.bin");
  WriteBytes(ScratchPath("short.bin"), {7, 8, 9});
  FileStream in;
  ASSERT_EQ(in.Open(name.c_str(), 0), 0);
  // Filling with 0xFF proves that the zero in the fourth place was written by Read. Three bytes
  // are delivered although the call answers 1.
  std::array<std::uint8_t, 4> four = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(in.Read(four.data(), four.size()), 1);
  EXPECT_EQ(four, (std::array<std::uint8_t, 4>{7, 8, 9, 0}));
  EXPECT_EQ(in.GetError(), -1);
  // The error stays through a relative seek and clears on one from the start.
  EXPECT_EQ(in.SeekRead(-1, 1), 0);
  EXPECT_EQ(in.GetError(), -1);
  // Besides clearing the error, this seek sets the place, so the next byte is the one at index 1,
  // the 8.
  EXPECT_EQ(in.SeekRead(1, 0), 0);
  EXPECT_EQ(in.GetError(), 0);
  std::uint8_t byte = 0;
  EXPECT_EQ(in.Read(&byte, 1), 0);
  EXPECT_EQ(byte, 8);
  // A stream opened for reading refuses writes.
  EXPECT_EQ(in.Write(&byte, 1), 1);
  EXPECT_EQ(in.GetError(), -1);
  // The refused write left an error behind, and Close reports it; compare the plain close in the
  // first test, which answers 0.
  EXPECT_EQ(in.Close(), -1);
}

TEST(FileStreamTest, RefusesBadSeeks) {
  const std::string name = StreamScratchName("seek.bin");
  WriteBytes(ScratchPath("seek.bin"), {1, 2});
  FileStream in;
  ASSERT_EQ(in.Open(name.c_str(), 0), 0);
  // Only the origins 0, 1 and 2 exist. A target before the start is refused as well, and after all
  // these refusals the read position is still 0.
  EXPECT_EQ(in.SeekRead(0, 3), 1);
  EXPECT_EQ(in.SeekWrite(0, -1), 1);
  EXPECT_EQ(in.SeekRead(-1, 0), 1);
  EXPECT_EQ(in.TellRead(), 0);
}

TEST(FileStreamTest, FailedOpensLeaveTheStreamClosed) {
  FileStream stream;
  EXPECT_EQ(stream.Open(StreamScratchName("missing.bin").c_str(), 1), 1);
  EXPECT_FALSE(stream.IsOpen());
  // The open asked for flag 1, but a failed open does not keep it.
  EXPECT_EQ(stream.ComplementFlag(), 0);
  EXPECT_EQ(stream.Open(nullptr, 0), 1);
  EXPECT_EQ(stream.Create(nullptr), 1);
  // A missing folder is not created on the way; the call simply fails.
  EXPECT_EQ(stream.Create(StreamScratchName("no such folder\\x.bin").c_str()), 1);
  EXPECT_FALSE(stream.IsOpen());
}

// Every operation of a stream without a file fails, however it got there.
TEST(FileStreamTest, AClosedStreamFailsEveryOperation) {
  const std::string name = StreamScratchName("closed.bin");
  WriteBytes(ScratchPath("closed.bin"), {1, 2, 3});
  // Each entry brings a new stream into the closed state by another route, and the loop then puts
  // all of them through the same checks. An ASSERT that fails inside a lambda leaves only the
  // lambda, so the checks still run.
  const std::vector<std::pair<const char*, std::function<void(FileStream&)>>> cases = {
      {"never opened", [](FileStream&) {}},
      {"closed after reading",
       [&](FileStream& s) {
         ASSERT_EQ(s.Open(name.c_str(), 0), 0);
         ASSERT_EQ(s.Close(), 0);
       }},
      {"closed after writing",
       [&](FileStream& s) {
         ASSERT_EQ(s.Create(StreamScratchName("closed_out.bin").c_str()), 0);
         ASSERT_EQ(s.FlushClose(), 0);
       }},
      {"failed open", [&](FileStream& s) { ASSERT_EQ(s.Open(StreamScratchName("absent.bin").c_str(), 0), 1); }},
  };
  for (const auto& [label, prepare] : cases) {
    SCOPED_TRACE(label);
    FileStream stream;
    prepare(stream);
    std::array<std::uint8_t, 3> buffer = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(stream.Read(buffer.data(), buffer.size()), 1);
    // Even without a file, Read clears the caller's buffer, so nobody works on with stale bytes.
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 3>{}));
    EXPECT_EQ(stream.Write(buffer.data(), buffer.size()), 1);
    EXPECT_EQ(stream.SeekRead(0, 0), 1);
    EXPECT_EQ(stream.SeekWrite(0, 0), 1);
    EXPECT_EQ(stream.TellRead(), -1);
    EXPECT_EQ(stream.TellWrite(), -1);
    EXPECT_EQ(stream.Length(), -1);
    EXPECT_NE(stream.GetError(), 0);
    // Closing a stream that holds no file is itself an error, whereas the first close of a healthy
    // stream answers 0.
    EXPECT_EQ(stream.Close(), -1);
    EXPECT_EQ(stream.FlushClose(), -1);
  }
}

// An exclusive open succeeds only while no other handle holds the file.
bool OpensExclusively(const std::string& name) {
  // Share mode 0 makes the open fail while another handle is open. A missing file gives false too,
  // so the name must be that of an existing file. The probe's own handle is closed again, or it
  // would block the next probe.
  const HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

TEST(FileStreamTest, DestroyingAnOpenStreamClosesIt) {
  const std::string name = StreamScratchName("dropped.bin");
  {
    FileStream out;
    ASSERT_EQ(out.Create(name.c_str()), 0);
    // This shows that the probe does notice an open stream; without it the check after the block
    // would prove little.
    EXPECT_FALSE(OpensExclusively(name));
  }
  EXPECT_TRUE(OpensExclusively(name));
  // Opening again on an open stream lets go of the first file.
  FileStream in;
  ASSERT_EQ(in.Open(name.c_str(), 0), 0);
  const std::string other = StreamScratchName("dropped2.bin");
  WriteBytes(ScratchPath("dropped2.bin"), {1});
  // The stream is not closed in between: opening must release the first handle itself, or the
  // probe of the first file would fail.
  ASSERT_EQ(in.Open(other.c_str(), 0), 0);
  EXPECT_TRUE(OpensExclusively(name));
  EXPECT_FALSE(OpensExclusively(other));
}

TEST(FileStreamTest, SceneContextMakesFreshClosedStreams) {
  SceneContext context;
  using Factory = std::unique_ptr<FileStream> (SceneContext::*)(int);
  // Member pointers let both factory methods go through the same checks.
  const std::array<Factory, 2> factories = {&SceneContext::CreateStream, &SceneContext::CreateFileStream};
  std::vector<std::unique_ptr<FileStream>> made;
  for (const Factory factory : factories) {
    std::unique_ptr<FileStream> stream = (context.*factory)(7);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->IsOpen());
    EXPECT_EQ(stream->ComplementFlag(), 0);
    // The earlier streams are still held in made, so an equal address could only mean the same
    // object and not memory used again.
    for (const auto& other : made) EXPECT_NE(other.get(), stream.get());
    made.push_back(std::move(stream));
  }
  // Any of them opens a file like a stream built directly.
  WriteBytes(ScratchPath("made.bin"), {5});
  // The stream is now used through ByteStream, so these calls also check that the base type
  // reaches the file operations.
  std::unique_ptr<ByteStream> stream = std::move(made.front());
  ASSERT_EQ(stream->Open(StreamScratchName("made.bin").c_str(), 0), 0);
  std::uint8_t byte = 0;
  EXPECT_EQ(stream->Read(&byte, 1), 0);
  EXPECT_EQ(byte, 5);
  EXPECT_EQ(stream->Close(), 0);
}

}  // namespace
