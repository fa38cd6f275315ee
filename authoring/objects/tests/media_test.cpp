// Media kind names and descriptions, timeline fitting, scaling and frames
// fitted inside a related object, over CD clips, pictures and movies made
// through the engine.
#include "objects/media_names.h"
#include "objects/media_timeline.h"

#include "engine_fixture.h"
#include "objects/measures.h"

#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A CD position: track, minutes and seconds from the low byte up.
constexpr LONG cdTime(int track, int minutes, int seconds) { return track | minutes << 8 | seconds << 16; }

// Little-endian bytes of a value.
void appendLittle(std::string& bytes, DWORD value, int count) {
  for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A second of 8-bit mono silence at 8000 samples a second.
std::string silentWave() {
  constexpr DWORD kSamples = 8000;
  std::string wave = "RIFF";
  appendLittle(wave, 36 + kSamples, 4);
  wave += "WAVEfmt ";
  appendLittle(wave, 16, 4);
  appendLittle(wave, 1, 2);
  appendLittle(wave, 1, 2);
  appendLittle(wave, 8000, 4);
  appendLittle(wave, 8000, 4);
  appendLittle(wave, 1, 2);
  appendLittle(wave, 8, 2);
  wave += "data";
  appendLittle(wave, kSamples, 4);
  wave.append(kSamples, '\x80');
  return wave;
}

class MediaTest : public EngineFixture {
 protected:
  // A media resource loaded from a file into the presentation.
  qxObject* loadMedia(const std::filesystem::path& file, LONG operation) {
    const std::string name = windowsPath(file);
    const char* path = name.c_str();
    qxLoadRequest load{};
    load.sourceKind = qx_source::kPath;
    load.source = &path;
    load.operation = operation;
    load.target = presentation;
    EXPECT_EQ(qxLoadPresentation(&load), qxOK) << file;
    // The presentation keeps what was loaded for it.
    const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
    const LONG kept = qxInsertObject(presentation, load.result, &last);
    EXPECT_TRUE(kept == qxOK || kept == qxStillAttached) << kept;
    return load.result;
  }
  qxObject* waveSound() {
    const std::filesystem::path file = scratch("media", "silence.wav");
    std::ofstream(file, std::ios::binary) << silentWave();
    return loadMedia(file, qx_operation::kSound);
  }
  // A sound item playing a range of a CD track.
  qxObject* cdItem(LONG start, LONG end) {
    qxObject* sound = waveSound();
    qxSoundProps range{};
    range.kind = 3;
    range.hasRange = 1;
    range.start = start;
    range.end = end;
    EXPECT_EQ(qxSetObjectProperties(sound, &range), qxOK);
    qxObject* item = addItem(qxKindSound);
    EXPECT_EQ(qxSetLinkedObject(item, sound, nullptr), qxOK);
    return item;
  }
  void setPageDuration(LONG milliseconds) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    timing.duration = milliseconds;
    ASSERT_EQ(qxSetObjectTiming(slide, &timing), qxOK);
  }
  static qxTimingAttrs timingOf(qxObject* item) {
    qxTimingAttrs timing{};
    timing.all = 1;
    EXPECT_EQ(qxGetObjectTiming(item, &timing), qxOK);
    return timing;
  }
  static void setSpan(qxObject* item, SHORT start, SHORT end) {
    qxTimingAttrs timing{};
    timing.entryStartState = timing.entryEndState = timing.exitStartState = timing.exitEndState = qxStateValid;
    timing.entryStart = timing.entryEnd = start;
    timing.exitStart = timing.exitEnd = end;
    ASSERT_EQ(qxSetObjectTiming(item, &timing), qxOK);
  }
};

TEST(MediaKindNamesTest, CodesByClassAndPosition) {
  struct Case {
    LONG code;
    BOOL known;
    const char* name;
  };
  const Case cases[] = {
      {0x21001, TRUE, "BMP"},        {0x21002, TRUE, "BMP"},           {0x21007, TRUE, "GIF"},
      {0x21009, TRUE, "TIFF"},       {0x2100F, TRUE, "BMP"},           {0x22002, TRUE, "Quendar Draw"},
      {0x22001, TRUE, "Windows Metafile"}, {0x40004, TRUE, "CD Clip"}, {0x40003, TRUE, "Narration"},
      {0x40000, TRUE, "Sound"},      {0x80003, TRUE, "QuickTime"},     {0x80009, TRUE, "Video"},
      {0x10000, TRUE, "Animation"},  {0x10007, TRUE, "Animation"},     {0x100000, TRUE, "MCI Script"},
      {0x30000, FALSE, ""},          {0, FALSE, ""},
  };
  for (const Case& test : cases) {
    CString name = "stale";
    EXPECT_EQ(GetMediaKindName(name, test.code), test.known) << std::hex << test.code;
    EXPECT_STREQ(name, test.name) << std::hex << test.code;
  }
}

TEST(MediaDescriptionTest, EachClassHasItsOwnLine) {
  qxSoundProps cd{};
  cd.start = cdTime(2, 1, 5);
  cd.end = cdTime(3, 0, 30);
  struct Case {
    const char* label;
    LONG format, duration, depth, frames;
    LONG wave[3];
    const qxSoundProps* sound;
    const char* expected;
  };
  const Case cases[] = {
      {"CD clip", 0x40004, 0, 0, 0, {}, &cd, "Range [2 <1:05>, 3 <0:30>]"},
      {"video, height first", 0x80001, 12340, 0, 0, {}, nullptr, "12.34 sec [120 x 160] AVI"},
      {"bitmap", 0x21006, 0, 24, 0, {}, nullptr, "160 x 120 [24 bit] JPEG"},
      {"vector picture", 0x22003, 0, 0, 0, {}, nullptr, "CGM"},
      {"animation", 0x10000, 0, 8, 12, {}, nullptr, "12 cels (8 bit]"},
      {"MIDI", 0x40002, 61005, 0, 0, {}, nullptr, "61.00 sec"},
      {"RealAudio", 0x40005, 999, 0, 0, {}, nullptr, "0.99 sec"},
      {"stereo wave", 0x40001, 2500, 0, 0, {1, 16, 22050}, nullptr, "2.50 sec, 22.050 Khz, 16-bit Stereo"},
      {"mono wave", 0x40001, 40, 0, 0, {0, 8, 8000}, nullptr, "0.04 sec, 8.000 Khz, 8-bit Mono"},
      {"MCI script", 0x100000, 0, 0, 0, {}, nullptr, ""},
  };
  for (const Case& test : cases) {
    qxMediaProps media{};
    media.format = test.format;
    media.duration = test.duration;
    media.colourDepth = test.depth;
    media.frameCount = test.frames;
    for (int i = 0; i < 3; ++i) media.waveFormat[i] = test.wave[i];
    EXPECT_STREQ(FormatMediaDescription(media, 160, 120, test.sound), test.expected) << test.label;
  }
}

TEST_F(MediaTest, ACdClipIsDescribedFromItsSoundsRange) {
  qxObject* item = cdItem(cdTime(2, 1, 5), cdTime(3, 0, 30));
  EXPECT_EQ(GetObjectMediaKind(item), 0x40004);
  CString name;
  EXPECT_TRUE(GetObjectMediaKindName(item, name));
  EXPECT_STREQ(name, "CD Clip");
  CString text;
  ASSERT_TRUE(DescribeObject(item, text));
  EXPECT_STREQ(text, "Range [2 <1:05>, 3 <0:30>]");

  EXPECT_FALSE(DescribeObject(presentation, text)) << "a presentation has no media";
  EXPECT_EQ(GetObjectMediaKind(presentation), 0);
}

TEST_F(MediaTest, AWaveAndAPictureAreDescribedFromTheirFiles) {
  qxObject* sound = addItem(qxKindSound);
  ASSERT_EQ(qxSetLinkedObject(sound, waveSound(), nullptr), qxOK);
  CString text;
  ASSERT_TRUE(DescribeObject(sound, text));
  EXPECT_STREQ(text, "1.00 sec, 8.000 Khz, 8-bit Mono");

  // A 2 by 2 picture of 24 bits, shown 2 inches by 1.
  std::string bmp = "BM";
  appendLittle(bmp, 14 + 40 + 16, 4), appendLittle(bmp, 0, 4), appendLittle(bmp, 14 + 40, 4);
  appendLittle(bmp, 40, 4), appendLittle(bmp, 2, 4), appendLittle(bmp, 2, 4), appendLittle(bmp, 1, 2);
  appendLittle(bmp, 24, 2), appendLittle(bmp, 0, 4), appendLittle(bmp, 16, 4);
  appendLittle(bmp, 2835, 4), appendLittle(bmp, 2835, 4), appendLittle(bmp, 0, 4), appendLittle(bmp, 0, 4);
  bmp += std::string(16, '\x40');
  const std::filesystem::path file = scratch("media", "dot.bmp");
  std::ofstream(file, std::ios::binary) << bmp;
  qxObject* picture = addItem(qxKindPicture);
  ASSERT_EQ(qxSetLinkedObject(picture, loadMedia(file, qx_operation::kPicture), nullptr), qxOK);
  setFrame(picture, 0, 0, 2 * kInch, kInch);
  ASSERT_TRUE(DescribeObject(picture, text));
  CString expected;
  expected.Format("%d x %d [24 bit] BMP", MeasureToPixels({qxUnitInches, 2 * kInch}),
                  MeasureToPixels({qxUnitInches, kInch}));
  EXPECT_STREQ(text, expected);
}

TEST_F(MediaTest, AMovieIsDescribedWithItsHeightBeforeItsWidth) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const std::filesystem::path avi = scratch("media", "clip.avi");
  const std::string command =
      "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x48:rate=5 -t 1 -c:v mjpeg " + avi.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  qxObject* movie = loadMedia(avi, qx_operation::kMovie);
  ASSERT_NE(movie, nullptr);
  qxObject* item = addItem(qxKindMovie);
  ASSERT_EQ(qxSetLinkedObject(item, movie, nullptr), qxOK);
  setFrame(item, 0, 0, 2 * kInch, kInch);

  qxMediaProps media{};
  media.all = 1;
  ASSERT_EQ(qxGetMediaProperties(item, &media), qxOK);
  EXPECT_EQ(MediaClassOf(media.format), kMediaVideo);
  CString kind;
  GetMediaKindName(kind, media.format);
  const LONG width = MeasureToPixels({qxUnitInches, 2 * kInch}), height = MeasureToPixels({qxUnitInches, kInch});
  CString expected;
  expected.Format("%d.%02d sec [%d x %d] %s", media.duration / 1000, media.duration % 1000 / 10, height, width,
                  static_cast<LPCSTR>(kind));
  CString text;
  ASSERT_TRUE(DescribeObject(item, text));
  EXPECT_STREQ(text, expected);
  EXPECT_NE(text.Find(" x "), -1);
}

TEST_F(MediaTest, TheTimelineLengthOfMediaOnItsPage) {
  struct Case {
    LONG page;
    LONG seconds;
    LONG length;
  };
  // A CD clip of one track lasts from its start to its end.
  const Case cases[] = {{32000, 5, 5000}, {10000, 5, 16000}, {10000, 10, 32000}, {10000, 40, 32000}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.page);
    setPageDuration(test.page);
    qxObject* item = cdItem(cdTime(1, 0, 0), cdTime(1, 0, static_cast<int>(test.seconds)));
    EXPECT_EQ(MediaTimelineLength(item), test.length);
  }
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(qxItemType(qxKindSound), &loose, nullptr), qxOK);
  detached.push_back(loose);
  EXPECT_EQ(MediaTimelineLength(loose), 0) << "an item on no page";
  EXPECT_EQ(MediaTimelineLength(addItem(qxKindRectangle)), 0) << "an item without media";
}

TEST_F(MediaTest, FittingTheTimelineEndsNoLaterThanThePage) {
  setPageDuration(32000);
  struct Case {
    SHORT start;
    SHORT end;
    SHORT fitted;
  };
  const Case cases[] = {{31000, 31500, 32000}, {1000, 2000, 6000}, {1000, 20000, 6000}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.start);
    qxObject* item = cdItem(cdTime(1, 0, 0), cdTime(1, 0, 5));
    setSpan(item, test.start, test.end);
    FitTimelineToMedia(item);
    const qxTimingAttrs after = timingOf(item);
    EXPECT_EQ(after.entryStart, test.start);
    EXPECT_EQ(after.exitEnd, test.fitted);
  }
  qxObject* shape = addItem(qxKindRectangle);
  setSpan(shape, 100, 200);
  FitTimelineToMedia(shape);
  EXPECT_EQ(timingOf(shape).exitEnd, 200) << "no media: nothing changes";
}

TEST_F(MediaTest, ScalingKeepsADimensionWithAFactorOfZero) {
  qxObject* item = addItem(qxKindRectangle);
  setFrame(item, kInch, kInch, 4 * kInch, 2 * kInch);
  ASSERT_EQ(ScaleObject(item, nullptr, 500, 0), qxOK);
  qxGeometryAttrs after = frameOf(item);
  EXPECT_EQ(inches(after.frame[2]), 2 * kInch);
  EXPECT_EQ(inches(after.frame[3]), 2 * kInch);

  qxObject* other = addItem(qxKindEllipse);
  setFrame(other, 0, 0, kInch, kInch);
  ASSERT_EQ(ScaleMembers(listOf({item, other}), nullptr, 0, 1500), qxOK);
  EXPECT_EQ(inches(frameOf(item).frame[3]), 3 * kInch);
  EXPECT_EQ(inches(frameOf(other).frame[3]), 3 * kInch / 2);
  EXPECT_EQ(inches(frameOf(other).frame[2]), kInch);
}

TEST_F(MediaTest, LinkAndFitCentresTheLargestFrameOfTheRequestedProportions) {
  // The related object: 4 by 2 inches at (1, 1).
  qxObject* related = addItem(qxKindRectangle);
  setFrame(related, kInch, kInch, 4 * kInch, 2 * kInch);
  struct Case {
    const char* label;
    LONG width, height;  // requested, in inches / 2
    LONG left, top, newWidth, newHeight;  // expected, in inches / 2
  };
  const Case cases[] = {
      {"fits inside: kept", 4, 2, 4, 3, 4, 2},
      {"too wide: full width", 16, 4, 2, 3, 8, 2},
      {"too tall: full height", 4, 8, 5, 2, 2, 4},
      {"no width: full height", 0, 10, 6, 2, 0, 4},
      {"no height: the related object's own size", 12, 0, 2, 2, 8, 4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.label);
    qxObject* item = addItem(qxKindEllipse);
    const qxMeasure size[2] = {{qxUnitInches, test.width * kInch / 2}, {qxUnitInches, test.height * kInch / 2}};
    LinkAndFitObject(item, related, nullptr, TRUE, size);
    const qxGeometryAttrs frame = frameOf(item);
    EXPECT_EQ(inches(frame.frame[0]), test.left * kInch / 2);
    EXPECT_EQ(inches(frame.frame[1]), test.top * kInch / 2);
    EXPECT_EQ(inches(frame.frame[2]), test.newWidth * kInch / 2);
    EXPECT_EQ(inches(frame.frame[3]), test.newHeight * kInch / 2);
  }
  // Without a size the related object's own size fills it exactly.
  qxObject* item = addItem(qxKindEllipse);
  LinkAndFitObject(item, related, nullptr, TRUE, nullptr);
  EXPECT_EQ(inches(frameOf(item).frame[0]), kInch);
  EXPECT_EQ(inches(frameOf(item).frame[2]), 4 * kInch);
}

TEST_F(MediaTest, LinkingWithoutFittingLeavesTheFrame) {
  qxObject* picture = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePicture, &picture, nullptr), qxOK);
  const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
  ASSERT_EQ(qxInsertObject(presentation, picture, &last), qxOK);
  qxObject* item = addItem(qxKindPicture);
  setFrame(item, kInch, kInch, kInch, kInch);
  LinkAndFitObject(item, picture, nullptr, FALSE, nullptr);
  qxObject* linked = nullptr;
  ASSERT_EQ(qxGetLinkedObject(item, 1027, &linked), qxOK);
  EXPECT_EQ(linked, picture);
  EXPECT_EQ(inches(frameOf(item).frame[2]), kInch);
}

}  // namespace
