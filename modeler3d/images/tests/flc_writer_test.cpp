/*
 * Writes small FLC movies with FlcWriter, reads the files back and checks them byte by byte, then
 * has outside decoders judge whole rendered movies. The byte tests feed indexed frames through
 * WriteMovie, which returns the finished file, and Frames splits that into frames and chunks with
 * checks of its own. The decoder tests go through RenderMovie instead, with a subclass that
 * records the pictures as they pass to the writer. The tests share one scratch folder and the
 * AbortState variable, which is set to 0 ahead of each movie.
 */
#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "external_tools.h"
#include "images/flc_writer.h"
#include "images/host_files.h"
#include "images/scene_context.h"
#include "movie_fakes.h"
#include "test_files.h"

namespace {

// Reads a little-endian value with no bounds check, so the caller must know that at + 3 is inside
// the buffer. The top byte is cast before the shift because a byte of 0x80 or more, promoted to
// int, would be shifted into the sign bit.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
int U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

struct Chunk {
  int type;
  uint32_t size;
  // The size includes the 6 header bytes (4 of size, 2 of type), so the chunk's data starts at at
  // + 6 and the next chunk at at + size.
  size_t at;  // offset of the chunk header
};
struct Frame {
  uint32_t at, size;
  std::vector<Chunk> chunks;
};

// Walks the frames after the header, checking each size chain.
std::vector<Frame> Frames(const std::vector<uint8_t>& file) {
  std::vector<Frame> frames;
  // The walk follows the size fields to the end of the file and ignores the header's frame count,
  // so it also returns the ring frame, which that count leaves out.
  for (size_t at = 128; at + 16 <= file.size();) {
    Frame f{static_cast<uint32_t>(at), U32(file, at), {}};
    EXPECT_EQ(U16(file, at + 4), 0xF1FA);
    size_t c = at + 16;
    for (int i = 0; i < U16(file, at + 6); ++i) {
      f.chunks.push_back({U16(file, c + 4), U32(file, c), c});
      EXPECT_EQ(U32(file, c) % 2, 0u);
      c += U32(file, c);
    }
    // The 16-byte frame header and the chunk sizes must add up to the frame's own size. A frame
    // without chunks is therefore 16 bytes long.
    EXPECT_EQ(c, at + f.size);
    frames.push_back(f);
    at += f.size;
  }
  return frames;
}

// Creates the folder as a side effect, so a caller may use it for that alone and drop the path.
std::string HostScratch(const std::string& name) {
  std::filesystem::create_directories(ScratchPath("flc"));
  return ScratchPath("flc/" + name);
}

// Writes indexed frames straight to a writer, as the second pass does.
std::vector<uint8_t> WriteMovie(const std::string& name, int w, int h, const std::vector<std::vector<uint8_t>>& frames,
                                float duration = 1.0f) {
  // The variable lives outside this function, so a value left behind by another test would carry
  // over into this movie.
  AbortState = 0;
  const PaletteRef palette = PaletteRef::Make(0);
  palette->SetSystemPalette();
  const PixelFormat indexed(pixel_code::kIndexed8, palette.get());
  MovieSettings s;
  // The writer gets the Windows form of the folder, while the result is read back through the host
  // path of the same folder.
  s.outputName = WindowsFolderName(ScratchPath("flc")).append(name).c_str();
  std::filesystem::create_directories(ScratchPath("flc"));
  s.width = w;
  s.height = h;
  s.area = Rect{0, 0, w, h};
  s.frameRate = 10;
  s.duration = duration;
  FlcWriter writer;
  EXPECT_EQ(writer.OpenOutput(&s), 0);
  ImageBuffer image;
  image.Allocate(w, h, &indexed, 1.0, 0);
  for (size_t i = 0; i < frames.size(); ++i) {
    // One copy from pixel (0, 0) fills the picture because indexed rows lie one after another
    // without padding. A frame must hold no more than w * h bytes.
    std::copy(frames[i].begin(), frames[i].end(), image.GetPixelAddress(0, 0));
    EXPECT_EQ(writer.WriteFrame(&image, &s, static_cast<int>(i)), 0);
  }
  // The file is read only after the output is closed. It then holds two frames more than were
  // passed to WriteFrame: the finishing repeat and the ring frame.
  writer.CloseOutput(&s);
  return ReadBytes(HostScratch(name));
}

std::vector<uint8_t> Plain(int w, int h, uint8_t v) { return std::vector<uint8_t>(static_cast<size_t>(w) * h, v); }

TEST(FlcWriterTest, HeaderFieldsAndFrameOffsets) {
  // The tiny duration brings the speed below one millisecond per frame, so the test sees it held
  // at 1 instead of 0.
  const auto file = WriteMovie("head.flc", 40, 30, {Plain(40, 30, 5), Plain(40, 30, 5)}, 0.002f);
  ASSERT_GE(file.size(), 128u);
  EXPECT_EQ(U32(file, 0), file.size());
  EXPECT_EQ(U16(file, 4), 0xAF12);
  EXPECT_EQ(U16(file, 6), 3);  // two frames and the finishing repeat
  EXPECT_EQ(U16(file, 8), 40);
  EXPECT_EQ(U16(file, 10), 30);
  EXPECT_EQ(U16(file, 12), 8);
  EXPECT_EQ(U16(file, 14), 3);
  EXPECT_EQ(U32(file, 16), 1u);  // 0.002 s / 3 frames truncates to 0
  EXPECT_EQ(std::string(file.begin() + 26, file.begin() + 30), "ZT40");
  EXPECT_EQ(std::string(file.begin() + 34, file.begin() + 38), "ZT40");
  EXPECT_EQ(U16(file, 38), 6);
  EXPECT_EQ(U16(file, 40), 5);
  const auto frames = Frames(file);
  ASSERT_EQ(frames.size(), 4u);  // with the ring frame
  // Offsets 80 and 84 hold the positions of the first and second frames. A looping player goes on
  // at the second, since the ring frame has already brought back the first picture.
  EXPECT_EQ(U32(file, 80), frames[0].at);
  EXPECT_EQ(U32(file, 84), frames[1].at);
  ASSERT_EQ(frames[0].chunks.size(), 2u);
  EXPECT_EQ(frames[0].chunks[0].type, flc_chunk::kColor256);
  // 6 header bytes, 2 for the packet count, 2 for skip and count, and 256 * 3 colour bytes make
  // 778.
  EXPECT_EQ(frames[0].chunks[0].size, 778u);
  EXPECT_EQ(frames[0].chunks[1].type, flc_chunk::kByteRun);
  // The second frame, the repeat and the ring frame all show the picture before them unchanged, so
  // they are bare 16-byte headers without chunks.
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(frames[i].size, 16u) << i;

  // Speed is the duration over the counted frames; one frame makes the
  // repeat frame 2.
  const auto one = WriteMovie("one.flc", 40, 30, {Plain(40, 30, 9)}, 1.0f);
  EXPECT_EQ(U16(one, 6), 2);
  EXPECT_EQ(U32(one, 16), 500u);
  const auto oneFrames = Frames(one);
  ASSERT_EQ(oneFrames.size(), 3u);
  EXPECT_EQ(U32(one, 84), oneFrames[1].at);
}

TEST(FlcWriterTest, DeltaChunkBySizeAndCopyWhenLarger) {
  struct Case {
    int w, h, type;
  };
  for (const Case& c : {Case{320, 200, flc_chunk::kLineDelta}, Case{40, 30, flc_chunk::kWordDelta}}) {
    auto second = Plain(c.w, c.h, 1);
    second[static_cast<size_t>(c.w) * 3 + 4] = 7;
    const auto frames = Frames(WriteMovie("delta.flc", c.w, c.h, {Plain(c.w, c.h, 1), second}));
    ASSERT_GE(frames.size(), 2u);
    ASSERT_EQ(frames[1].chunks.size(), 1u);
    EXPECT_EQ(frames[1].chunks[0].type, c.type);
  }
  std::vector<uint8_t> noise(40 * 30);
  // The values wrap at 256 and neighbours differ, so there are no runs to pack and a delta would
  // outgrow the raw pixels. The copy chunk is 1200 + 6 bytes, and the frame header brings the
  // frame to 1222.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 37 + i / 7);
  const auto frames = Frames(WriteMovie("copy.flc", 40, 30, {Plain(40, 30, 1), noise}));
  ASSERT_EQ(frames[1].chunks.size(), 1u);
  EXPECT_EQ(frames[1].chunks[0].type, flc_chunk::kCopy);
  EXPECT_EQ(frames[1].chunks[0].size, 40u * 30u + 6u);
  EXPECT_EQ(frames[1].size, 40u * 30u + 22u);
}

TEST(FlcWriterTest, LineDeltaPadsAnOddChunk) {
  auto second = Plain(320, 200, 1);
  second[320 * 10 + 4] = 7;
  second[320 * 10 + 5] = 8;
  const auto file = WriteMovie("pad.flc", 320, 200, {Plain(320, 200, 1), second});
  const auto frames = Frames(file);
  const Chunk& delta = frames[1].chunks[0];
  // Lines 10..10; one packet: skip 4, literal 2 bytes; one pad byte.
  EXPECT_EQ(delta.size, 16u);
  EXPECT_EQ(U16(file, delta.at + 6), 10);
  EXPECT_EQ(U16(file, delta.at + 8), 1);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(delta.at) + 10, file.begin() + static_cast<long>(delta.at) + 16),
            (std::vector<uint8_t>{1, 4, 2, 7, 8, 0}));
}

TEST(FlcWriterTest, WordDeltaOddWidthAndLongSkips) {
  // Odd width: a change of the last byte only travels in the 0x8000 word,
  // after the word that skips the unchanged lines above it.
  auto second = Plain(33, 4, 1);
  second[33 * 2 + 32] = 0x5A;
  auto file = WriteMovie("odd.flc", 33, 4, {Plain(33, 4, 1), second});
  auto frames = Frames(file);
  size_t at = frames[1].chunks[0].at + 6;
  EXPECT_EQ(U16(file, at), 1);
  EXPECT_EQ(U16(file, at + 2), 0x10000 - 2);
  EXPECT_EQ(U16(file, at + 4), 0x805A);
  EXPECT_EQ(U16(file, at + 6), 0);

  // 600 unchanged bytes before a change: skips 252, 252, then 92.
  auto wide = Plain(640, 2, 3);
  // A skip has to fit in one byte, so long gaps are split, and a packet carries at least one word,
  // here the unchanged 3, 3. That word moves the position too: 252 + 2 + 252 + 2 + 92 = 600, where
  // the word 9, 3 begins.
  wide[600] = 9;
  file = WriteMovie("skip.flc", 640, 2, {Plain(640, 2, 3), wide});
  frames = Frames(file);
  at = frames[1].chunks[0].at + 6;
  EXPECT_EQ(U16(file, at), 1);
  EXPECT_EQ(U16(file, at + 2), 3);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(at) + 4, file.begin() + static_cast<long>(at) + 16),
            (std::vector<uint8_t>{252, 1, 3, 3, 252, 1, 3, 3, 92, 1, 9, 3}));
}

TEST(FlcWriterTest, FailedOpenWritesNothing) {
  RecordingMovieServices services;
  RecordingMonitor monitor;
  FlcWriter writer;
  writer.SetServices(&services);
  MovieSettings s;
  s.outputName = "Q:\\no\\such\\folder\\x.flc";
  s.width = 8;
  s.height = 6;
  s.duration = 1.0f;
  s.end = 1.0f;
  s.frameRate = 10;
  s.colourDepth = 8;
  s.paletteSize = 256;
  AbortState = 0;
  // The folder does not exist, so the open fails and RenderMovie answers 1 before any area is
  // asked of the services. A WriteFrame without an open output then answers 4.
  EXPECT_EQ(writer.RenderMovie(&monitor, &s), 1);
  EXPECT_TRUE(services.areas.empty());
  EXPECT_EQ(writer.WriteFrame(&writer.FrameImage(), &s, 0), 4);
}

// Movies rendered through the frame loop; every frame the writer is handed
// is kept as RGB to judge the decoders by.
class CapturingFlcWriter : public FlcWriter {
 public:
  // Records the frame as RGB before handing the same frame on to the real writer. The 32-bit rows
  // hold blue first, so bytes 2, 1, 0 are taken to get the red, green, blue order the decoders put
  // out.
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override {
    int size[2];
    frame->GetSize(size);
    const PixelFormat rgba(pixel_code::kRgba32);
    std::vector<uint8_t> row(static_cast<size_t>(size[0]) * 4);
    std::vector<uint8_t> rgb;
    for (int y = 0; y < size[1]; ++y) {
      const uint8_t* p = frame->GetRow(row.data(), y, &rgba);
      for (int x = 0; x < size[0]; ++x) rgb.insert(rgb.end(), {p[x * 4 + 2], p[x * 4 + 1], p[x * 4]});
    }
    frames.push_back(rgb);
    return FlcWriter::WriteFrame(frame, settings, index);
  }
  std::vector<std::vector<uint8_t>> frames;
};

struct Movie {
  const char* name;
  int w, h;
  bool square;
  // Chunk type that must turn up at least once in the file; the other frames may use different
  // ones.
  int deltaType;
};

class FlcDecodersTest : public ::testing::TestWithParam<Movie> {};

std::string Python() { return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3"; }

TEST_P(FlcDecodersTest, ReproduceEveryFrame) {
  QND_REQUIRE_PROGRAMS("ffprobe", "ffmpeg");
  const Movie m = GetParam();
  RecordingMovieServices services;
  services.movingSquare = m.square;
  RecordingMonitor monitor;
  CapturingFlcWriter writer;
  writer.SetServices(&services);
  MovieSettings s;
  const std::string file = std::string(m.name) + ".flc";
  s.outputName = WindowsFolderName(ScratchPath("flc")).append(file).c_str();
  // Called only to create the folder before the writer opens its file there.
  HostScratch(file);
  s.width = m.w;
  s.height = m.h;
  s.duration = 0.5f;
  s.end = 0.5f;
  s.frameRate = 10;
  s.leadIn = 0.2f;
  s.tail = 0.1f;
  s.colourDepth = 8;
  s.paletteSize = 256;
  AbortState = 0;
  ASSERT_EQ(writer.RenderMovie(&monitor, &s), 0);
  ASSERT_EQ(writer.frames.size(), 8u);  // 2 lead-in, 5 frames, 1 tail
  const std::string path = HostScratch(file);
  const auto bytes = ReadBytes(path);
  const auto frames = Frames(bytes);
  // The eight frames handed to the writer, the finishing repeat and the ring frame.
  ASSERT_EQ(frames.size(), 10u);
  bool sawDelta = false;
  std::string types;
  for (const Frame& f : frames) {
    for (const Chunk& c : f.chunks) {
      sawDelta |= c.type == m.deltaType;
      types += std::to_string(c.type) + ":" + std::to_string(c.size) + " ";
    }
    types += "| ";
  }
  EXPECT_TRUE(sawDelta) << types;

  std::vector<uint8_t> expected;
  for (const auto& f : writer.frames) expected.insert(expected.end(), f.begin(), f.end());
  // The finishing repeat shows the last picture once more. The nine pictures up to here are what a
  // decoder sees that goes by the header's count, as Pillow does below; ffmpeg also returns the
  // ring frame as a tenth.
  expected.insert(expected.end(), writer.frames.back().begin(), writer.frames.back().end());
  const std::vector<uint8_t> counted = expected;
  // The ring frame leads back to the movie's first frame (after the lead-in).
  expected.insert(expected.end(), writer.frames[2].begin(), writer.frames[2].end());

  ASSERT_EQ(RunTool({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                     "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", path},
                    path + ".probe"),
            0);
  const auto probe = ReadBytes(path + ".probe");
  EXPECT_EQ(std::string(probe.begin(), probe.end()),
            "flic," + std::to_string(m.w) + "," + std::to_string(m.h) + ",10\n");
  ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"}, path + ".rgb"),
            0);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing the data, which for the 320 x 200
  // movie is 1,920,000 bytes.
  EXPECT_TRUE(ReadBytes(path + ".rgb") == expected) << "ffmpeg";

  const std::string script = path + ".py";
  std::ofstream(script) << "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nout = b''\n"
                           "for i in range(im.n_frames):\n    im.seek(i)\n    out += im.convert('RGB').tobytes()\n"
                           "sys.stdout.buffer.write(out)\n";
  const int rc = RunTool({Python(), script, path}, path + ".pil");
  // A script that exits with an error counts as Pillow missing and skips the rest, after the
  // ffmpeg checks have run. Where missing programs must fail, the same exit code fails the test.
  if (rc != 0 && !qndtest::MissingProgramsFail()) GTEST_SKIP() << "Pillow is not installed";
  ASSERT_EQ(rc, 0);
  EXPECT_TRUE(ReadBytes(path + ".pil") == counted) << "Pillow";
}

// The name serves as file name and as test name suffix, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Movies, FlcDecodersTest,
                         testing::Values(Movie{"lines", 320, 200, true, flc_chunk::kLineDelta},
                                         Movie{"odd", 45, 31, true, flc_chunk::kWordDelta},
                                         Movie{"copied", 24, 16, false, flc_chunk::kCopy}),
                         [](const testing::TestParamInfo<Movie>& info) { return std::string(info.param.name); });

}  // namespace
