/*
 * Checks, without a real movie file, the codec that shows a movie's first frame as a picture and
 * the producer that weaves two fields into one. Codec tests swap the factory for one that hands
 * out stub frames: each creation and each decode is logged in g_log, and the expectations read
 * that log afterwards. The fixture clears the log and installs the stub before each test, then
 * puts the former factory back. The interleaver tests need no fixture; their pictures carry row
 * numbers, and a recording consumer shows which source each row came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "codec_test_support.h"
#include "images/avi_frame_codec.h"

using namespace pixel_code;

namespace {

// Sources of known frames: frame f has pixel (x, y) = x, y, f, 7.
struct SourceLog {
  // One entry per factory call, so a name refused before the factory is reached leaves no trace
  // here.
  std::vector<std::pair<std::string, int>> created;
  std::vector<int> decoded;
  // Makes GetSizeAndFormat answer 0, its failure value, so a source that exists but can't be read
  // can be tested.
  bool failSize = false;
};
SourceLog g_log;

class KnownFrames : public RotoscopeSource {
 public:
  int GetSizeAndFormat(int, int size[2], PixelFormat* format) override {
    if (g_log.failSize) return 0;
    size[0] = 6;
    size[1] = 4;
    *format = PixelFormat(kRgba32);
    return 1;
  }
  // The frame is logged before the allocation, so the log counts attempts. The two conventions are
  // opposite: Allocate answers 0 on success, this method 0 on failure.
  int DecodeFrame(int frame, ImageBuffer* buffer) override {
    g_log.decoded.push_back(frame);
    const PixelFormat rgba(kRgba32);
    if (buffer->Allocate(6, 4, &rgba, 1.0, 0) != 0) return 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x) {
        uint8_t* p = buffer->GetPixelAddress(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(frame), p[3] = 7;
      }
    return 1;
  }
};

std::unique_ptr<RotoscopeSource> MakeKnownFrames(const char* name, int kind) {
  g_log.created.emplace_back(name, kind);
  return std::make_unique<KnownFrames>();
}

class AviFrameCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = SourceLog{};
    // The setter returns the factory it replaces; TearDown needs it, or the stub would stay
    // installed for later tests.
    previous_ = SetRotoscopeSourceFactory(MakeKnownFrames);
  }
  void TearDown() override { SetRotoscopeSourceFactory(previous_); }

 private:
  RotoscopeSourceFactory previous_ = nullptr;
};

// Records the rows it is given: their number and the first blue byte.
class RowRecorder : public ImageBase {
 public:
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRow(int y, const uint8_t* row, const PixelFormat*) override { rows.emplace_back(y, row[0]); }
  std::vector<std::pair<int, int>> rows;
};

}  // namespace

// The ending decides, whatever its case: "movie.avi.bak" ends otherwise and "avi" has no dot, so
// both are refused.
TEST_F(AviFrameCodecTest, OpensOnlyAviNamesInAnyCase) {
  for (const char* name : {"movie.avi", "MOVIE.AVI", "dir.x/Clip.Avi"}) {
    AviFrameCodec codec(name);
    EXPECT_EQ(codec.Open(33, 2560), 0) << name;
    codec.Close();
  }
  for (const char* name : {"frame.tga", "movie", "movie.avi.bak", "avi"}) {
    AviFrameCodec codec(name);
    EXPECT_EQ(codec.Open(33, 2560), codec_error::kCannotOpen) << name;
  }
  // Seven names were tried but three sources made: the refused four never got as far as the
  // factory.
  ASSERT_EQ(g_log.created.size(), 3u);
  EXPECT_EQ(g_log.created[0].second, rotoscope_kind::kAviFile);
  EXPECT_EQ(CreateRotoscopeSource("seq0001.TGA") != nullptr, true);
  EXPECT_EQ(g_log.created.back().second, rotoscope_kind::kNumberedPictures);
  EXPECT_EQ(CreateRotoscopeSource("seq0001.bmp"), nullptr);
}

TEST_F(AviFrameCodecTest, TheFirstFrameLoadsAsAPicture) {
  EXPECT_EQ(PictureFile("clip.avi").type, picture_type::kAvi);
  int rc = 0;
  auto image = LoadPicture(picture_type::kAvi, "clip.avi", rc);
  ASSERT_EQ(rc, 0);
  int size[2];
  image->GetSize(size);
  EXPECT_EQ(size[0], 6);
  EXPECT_EQ(size[1], 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const uint8_t* p = image->GetPixelAddress(x, y);
      ASSERT_EQ(p[0], x);
      ASSERT_EQ(p[1], y);
      ASSERT_EQ(p[2], 0);
    }
  // One decode in total, of frame 0: neither finding the type nor opening the file for its size
  // decodes a frame.
  EXPECT_EQ(g_log.decoded, (std::vector<int>{0}));

  AviFrameCodec codec("clip.avi");
  ASSERT_EQ(codec.Open(1, 2048), 0);
  uint8_t row[6 * 4];
  const PixelFormat rgba(kRgba32);
  EXPECT_EQ(codec.ReadRows(0, 0, row, &rgba), 0);
  EXPECT_EQ(codec.WriteHeader(6, 4, 1.0, &rgba, 0, 72), codec_error::kNotSupported);
  EXPECT_EQ(codec.WriteRows(0, 1, row, &rgba), codec_error::kNotSupported);
}

TEST_F(AviFrameCodecTest, UnavailableMoviesAnswerFive) {
  g_log.failSize = true;
  int rc = 0;
  LoadPicture(picture_type::kAvi, "broken.avi", rc);
  EXPECT_EQ(rc, codec_error::kCannotOpen);
  // Takes the stub away in mid-test. TearDown still restores the right factory, since previous_
  // was saved in SetUp.
  SetRotoscopeSourceFactory(nullptr);
  AviFrameCodec codec("clip.avi");
  EXPECT_EQ(codec.Open(33, 2560), codec_error::kCannotOpen);
  EXPECT_EQ(PictureFile(ScratchPath("absent.avi").c_str()).type, picture_type::kNone);
}

TEST(FieldInterleaverTest, AlternatesSourcesFromTheBottomRow) {
  auto field0 = MakePicture(3, 5, PixelFormat(kRgba32));
  auto field1 = MakePicture(3, 5, PixelFormat(kRgba32));
  // The first byte names both source and row: 3 is row 3 of field 0, 103 is row 3 of field 1.
  for (int y = 0; y < 5; ++y) {
    field0->GetPixelAddress(0, y)[0] = static_cast<uint8_t>(y);
    field1->GetPixelAddress(0, y)[0] = static_cast<uint8_t>(100 + y);
  }
  for (int flag : {1, 0}) {
    FieldInterleaver interleaver;
    EXPECT_EQ(interleaver.GetProductionFlags(), FieldInterleaver::kProductionMode);
    interleaver.AddSource(field0.get());
    interleaver.AddSource(field1.get());
    RowRecorder recorder;
    interleaver.AddConsumer(&recorder, FlagWord(0));
    interleaver.SetFirstField(flag);
    const Rect size{0, 0, 3, 5};
    interleaver.SetSize(&size);
    ASSERT_EQ(interleaver.Produce(), 0);
    // Rows arrive from 4 down to 0. With flag 1 the bottom row comes from the first source, so row
    // 4 gives 4 and row 3 gives 103; flag 0 swaps the sources.
    const std::vector<std::pair<int, int>> expected =
        flag ? std::vector<std::pair<int, int>>{{4, 4}, {3, 103}, {2, 2}, {1, 101}, {0, 0}}
             : std::vector<std::pair<int, int>>{{4, 104}, {3, 3}, {2, 102}, {1, 1}, {0, 100}};
    EXPECT_EQ(recorder.rows, expected) << flag;
  }
}

TEST(FieldInterleaverTest, OneRowAndEmptyAndMissingSources) {
  auto field0 = MakePicture(2, 1, PixelFormat(kRgba32));
  auto field1 = MakePicture(2, 1, PixelFormat(kRgba32));
  field0->GetPixelAddress(0, 0)[0] = 10;
  field1->GetPixelAddress(0, 0)[0] = 20;
  for (int flag : {1, 0}) {
    FieldInterleaver interleaver;
    interleaver.AddSource(field0.get());
    interleaver.AddSource(field1.get());
    RowRecorder recorder;
    interleaver.AddConsumer(&recorder, FlagWord(0));
    interleaver.SetFirstField(flag);
    const Rect size{0, 0, 2, 1};
    interleaver.SetSize(&size);
    ASSERT_EQ(interleaver.Produce(), 0);
    // A single row comes wholly from the source the flag selects: 10 from the first, 20 from the
    // second.
    EXPECT_EQ(recorder.rows, (std::vector<std::pair<int, int>>{{0, flag ? 10 : 20}}));
  }
  FieldInterleaver empty;
  EXPECT_EQ(empty.Produce(), codec_error::kFormatNotSupported);
  // Two rows need both fields; with one source Produce answers 1.
  FieldInterleaver lonely;
  lonely.AddSource(field0.get());
  const Rect two{0, 0, 2, 2};
  lonely.SetSize(&two);
  EXPECT_EQ(lonely.Produce(), 1);
}
