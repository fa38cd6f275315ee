/*
 * Tests the animated picture sources and the global list that ties them to pictures: writing and
 * reading their script blocks, finding files, loading frames and updating pictures as the scene
 * advances. Blocks go from text through ReadBlock or ReadRotoscopeImage to a source, and the list
 * then asks that source for frames. A scene installed for each test stands in for the program and
 * supplies the answers for missing files, aborts and script pictures. The list, the installed
 * scene and the playback options are global, so the fixture has to put them back after each test.
 */
#include "animation/rotoscope_sources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../images/tests/external_tools.h"
#include "animation/anim_scene.h"
#include "images/bmp_codec.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/memory_stream.h"
#include "images/scene_context.h"
#include "images/tga_codec.h"
#include "recording_scene.h"

namespace {

namespace fs = std::filesystem;

Rational Fraction(std::int32_t n, std::int32_t d = 1) {
  Rational r{};
  RationalMake(n, d, &r);
  return r;
}

// Missing files are found where the test says, or not at all.
class LocatingScene : public RecordingScene {
 public:
  // Logs the bare file name and then replaces the path with the prepared answer. An empty answer,
  // or a path that cannot be set, counts as not found and returns 0.
  int LocateMissingFile(FilePath& path) override {
    char name[96] = {};
    path.GetFileName(name, sizeof name);
    calls.push_back(std::string("Locate ") + name);
    if (answer.empty()) return 0;
    return path.Set(answer.c_str()) != nullptr ? 1 : 0;
  }
  int PollAbort() override { return abort; }
  // Only index 0 has a picture; other indices get an empty handle, which is how a script picture
  // that does not exist is played.
  ImageHandle GetScriptPicture(int index) override { return index == 0 ? picture : ImageHandle(); }

  std::string answer;
  int abort = 0;
  ImageHandle picture;
};

class RotoscopeSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallAnimScene(&scene);
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char name[] = "/tmp/rotoscope-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder = name;
  }
  void TearDown() override {
    // The list outlives the fixture, so its sources are deleted first, while the scene and the
    // picture registry still exist.
    RotoscopeSources.DeleteNodes();
    InstallAnimScene(nullptr);
    // Some tests clear a bit of these options, which would otherwise carry over into the next
    // test.
    PlaybackOptions = kPlaybackDefaults;
    fs::remove_all(folder);
  }
  std::string Windows(const std::string& name) const { return WindowsFolderName(folder.string()) + name; }

  static std::unique_ptr<AnimatedPictureSource> ReadBlock(const std::string& text, int version = 7) {
    MemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    ScriptLineSource source(stream);
    return ReadRotoscopeBlock(source, version);
  }

  // A registered picture whose codec names the file.
  ImageHandle Picture(std::unique_ptr<PictureCodec> codec) {
    auto* image = new ImageBuffer();
    image->SetCodec(std::move(codec), 0);
    ImageHandle h;
    context.Registry().FindOrAdd(image, &h);
    return h;
  }

  LocatingScene scene;
  SceneContext context;
  fs::path folder;
};

TEST_F(RotoscopeSourcesTest, ImageBlocksAreWrittenByteForByteAndReadBack) {
  const std::string tga = Windows("clip007.tga");
  struct Case {
    std::int32_t kind;
    std::string fileLines;
  };
  const Case cases[] = {
      {kRotoscopeSequence, "\t\tFilename \"" + tga + "\"\r\n\t\tFileStep 2\r\n"},
      {kRotoscopeAviFile, "\t\tAviFile \"" + Windows("walk.avi") + "\"\r\n"},
      {kRotoscopeRemote, "\t\tRemote\r\n"},
  };
  scene.answer = "";
  // The files only have to exist, since their contents are not read here. If they were missing,
  // reading the blocks back would ask for their location, and the check for an empty Locate log
  // would fail.
  std::ofstream(folder / "clip007.tga") << "x";
  std::ofstream(folder / "walk.avi") << "x";
  for (const Case& c : cases) {
    std::unique_ptr<AnimatedPictureSource> source;
    if (c.kind == kRotoscopeSequence) {
      auto sequence = std::make_unique<PictureSequenceSource>();
      sequence->first.Set(tga.c_str());
      sequence->fileStep = 2;
      source = std::move(sequence);
    } else if (c.kind == kRotoscopeAviFile) {
      auto movie = std::make_unique<AviFileSource>();
      movie->fileName = Windows("walk.avi");
      source = std::move(movie);
    } else {
      source = std::make_unique<RemoteVideoSource>();
    }
    source->timing.reverseSense = 0;
    SpanMake(Fraction(0), Fraction(8), &source->timing.span);
    source->timing.sourcePeriod = Fraction(1, 25);
    source->timing.samplePeriod = Fraction(1, 25);
    source->picture = Picture(std::make_unique<TgaCodec>("a.tga"));
    RotoscopeSources.Append(std::move(source));
    ScriptTextWriter writer;
    // The list grows by one source with each pass, so later texts hold the earlier blocks as well.
    // That is why the expected block is searched for and not compared with the whole text.
    ASSERT_EQ(RotoscopeSources.Write(writer), 1);
    // Each pass registers one more picture and appends one more source, so the number after IMAGE
    // runs 0, 1, 2.
    const std::string block = std::string("\tIMAGE  ") + std::to_string(c.kind == kRotoscopeSequence ? 0 : c.kind == kRotoscopeAviFile ? 1 : 2) +
                              "\r\n\t\tActive [second 0, second 8)\r\n\t\tNormalSense\r\n\t\tLinear\r\n"
                              "\t\tSourcePeriod 1 / 25 seconds\r\n\t\tSamplePeriod 1 / 25 seconds\r\n" +
                              c.fileLines + "\tENDIMAGE\r\n";
    const std::string& text = writer.Text();
    ASSERT_EQ(text.substr(0, 16), "\r\n#ROTOSCOPING\r\n");
    ASSERT_EQ(text.substr(text.size() - 20), "\r\n#END ROTOSCOPING\r\n");
    const std::size_t at = text.find(block);
    ASSERT_NE(at, std::string::npos) << text;
    // Skips the IMAGE line, because the block reader starts behind it. The text is not cut off at
    // the end, so the reader must stop at ENDIMAGE by itself.
    std::unique_ptr<AnimatedPictureSource> back = ReadBlock(text.substr(at + block.find("\r\n") + 2));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->kind, c.kind);
    ScriptTextWriter again;
    back->WriteSettings(again);
    const std::size_t body = block.find("\r\n") + 2;
    // WriteSettings writes neither the IMAGE line nor ENDIMAGE, so both are taken off the expected
    // block before comparing.
    EXPECT_EQ(again.Text(), block.substr(body, block.size() - body - std::strlen("\tENDIMAGE\r\n")));
  }
  EXPECT_TRUE(scene.Only({"Locate"}).empty());
  PlaybackOptions = kPlaybackDefaults & ~kPlayWriteRotoscoping;
  ScriptTextWriter off;
  RotoscopeSources.Write(off);
  // The list still holds three sources here; the cleared option alone makes the output empty.
  EXPECT_EQ(off.Text(), "");
}

TEST_F(RotoscopeSourcesTest, BlocksWithoutASourceFail) {
  struct Case {
    const char* text;
    bool source;
    std::int32_t kind;
  };
  // A bad number discards the block even though a file was named. A missing end line, an unclosed
  // quote, capitals in a keyword or a file that cannot be found do not. In the last case DVision
  // has already made a remote source, and the Filename line after it does not change the kind.
  const Case cases[] = {
      {"\tENDIMAGE\r\n", false, 0},
      {"TimeCode 1\nImageLocation 2\nENDBUFF\n", false, 0},
      {"AviFile \"a.avi\"\nStartFrame x\nENDIMAGE\n", false, 0},
      {"UseFields\nAVIFILE \"gone.avi\"\r\n", true, kRotoscopeAviFile},
      {"FileStep 3\nFilename \"open.tga\nENDIMAGE\n", true, kRotoscopeSequence},
      {"DVision\nFilename \"x.tga\"\n", true, kRotoscopeRemote},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AnimatedPictureSource> source = ReadBlock(c.text);
    ASSERT_EQ(source != nullptr, c.source) << c.text;
    if (source) {
      EXPECT_EQ(source->kind, c.kind) << c.text;
    }
  }
  PlaybackOptions = kPlaybackDefaults & ~kPlayWriteRotoscoping;
  // The same option also governs reading: a well formed block gives no source while it is off.
  EXPECT_EQ(ReadBlock("AviFile \"a.avi\"\nENDIMAGE\n"), nullptr);
}

TEST_F(RotoscopeSourcesTest, MissingFilesAreLocatedThroughTheOpenDialog) {
  std::ofstream(folder / "found.avi") << "x";
  scene.answer = Windows("found.avi");
  auto movie = ReadBlock("AviFile \"C:\\gone\\walk.avi\"\n");
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(static_cast<AviFileSource*>(movie.get())->fileName, Windows("found.avi"));
  scene.answer = "";
  movie = ReadBlock("AviFile \"C:\\gone\\walk.avi\"\n");
  // When the file is not located, the source is kept but its name is emptied, so the old path is
  // not tried again on loading.
  EXPECT_EQ(static_cast<AviFileSource*>(movie.get())->fileName, "");
  // An empty movie name loads nothing, with success.
  ImageBuffer image;
  EXPECT_EQ(movie->LoadFrame(0, &image), 1);
  auto sequence = ReadBlock("Filename \"C:\\gone\\clip001.tga\"\n");
  EXPECT_EQ(static_cast<PictureSequenceSource*>(sequence.get())->first.name[0], '\0');
  // One question for each missing file, in reading order. The first was answered and the other two
  // were not.
  EXPECT_EQ(scene.Only({"Locate"}), (std::vector<std::string>{"Locate walk.avi", "Locate walk.avi", "Locate clip001.tga"}));
}

TEST_F(RotoscopeSourcesTest, SequencesNumberTheirFilesFromTheFirst) {
  // There is no clip008, so a run with step 1 ends after clip007, which the last check relies on.
  for (const char* name : {"clip007.tga", "clip009.tga", "clip011.tga"}) std::ofstream(folder / name) << "x";
  PictureSequenceSource sequence(Windows("clip007.tga").c_str());
  sequence.fileStep = 2;
  // The number is the first one plus the step times the frame, 7 + 2 * 2 = 11 for frame 2, and it
  // keeps its three digits.
  EXPECT_EQ(sequence.FileFor(0), Windows("clip007.tga"));
  EXPECT_EQ(sequence.FileFor(1), Windows("clip009.tga"));
  EXPECT_EQ(sequence.FileFor(2), Windows("clip011.tga"));
  PictureSequenceSource plain(Windows("walk.tga").c_str());
  // A name without a number counts from 1, so frame 0 is walk1 and frame 9 is walk10, with no
  // padding.
  EXPECT_EQ(plain.FileFor(0), Windows("walk1.tga"));
  EXPECT_EQ(plain.FileFor(9), Windows("walk10.tga"));
  // Step 1 from clip007 finds one file: two counted, a = 2 / 2 at time scale 1.
  PictureSequenceSource counted(Windows("clip007.tga").c_str());
  int same = 0;
  RationalEqual(counted.timing.sourcePeriod, Fraction(1, 1), &same);
  EXPECT_EQ(same, 1);
}

TEST_F(RotoscopeSourcesTest, SequenceFramesLoadTheirPictures) {
  const std::vector<std::pair<const char*, const char*>> files = {{"clip007.tga", "red"}, {"clip009.tga", "lime"}};
  for (const auto& [name, colour] : files) {
    ASSERT_EQ(RunTool({"convert", "-size", "4x3", std::string("xc:") + colour, "-type", "TrueColor",
                       (folder / name).string()},
                      (folder / "convert.log").string()),
              0);
  }
  PictureSequenceSource sequence(Windows("clip007.tga").c_str());
  sequence.fileStep = 2;
  ImageBuffer image;
  // Frame 1 at step 2 is clip009, the lime picture, so the pixel below also proves that the right
  // file was chosen.
  ASSERT_EQ(sequence.LoadFrame(1, &image), 1);
  int size[2] = {0, 0};
  image.GetSize(size);
  EXPECT_EQ(size[0], 4);
  EXPECT_EQ(size[1], 3);
  const PixelFormat rgba(pixel_code::kRgba32);
  std::uint8_t row[16];
  // The row is read through the returned pointer, which need not be the buffer passed in. That
  // buffer has room for 4 pixels of 4 bytes.
  const std::uint8_t* p = image.GetRow(row, 0, &rgba);
  EXPECT_EQ(p[0], 0);    // blue
  EXPECT_EQ(p[1], 255);  // green
  EXPECT_EQ(p[2], 0);    // red
  // A missing file leaves the picture and answers 1.
  EXPECT_EQ(sequence.LoadFrame(5, &image), 1);
}

TEST_F(RotoscopeSourcesTest, AviFramesComeThroughTheMovieReader) {
  const std::string movie = (folder / "pattern.avi").string();
  ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=32x24:rate=10", "-frames:v",
                     "4", "-c:v", "rawvideo", "-pix_fmt", "bgr24", movie},
                    movie + ".log"),
            0);
  AviFileSource source(movie.c_str());
  int size[2] = {0, 0};
  std::int32_t count = 0, rate = 0;
  ASSERT_EQ(source.GetStreamInfo(size, &count, &rate), 1);
  EXPECT_EQ(size[0], 32);
  EXPECT_EQ(size[1], 24);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(rate, 10);
  int same = 0;
  RationalEqual(source.timing.sourcePeriod, Fraction(1, 2), &same);
  EXPECT_EQ(same, 1);
  ImageBuffer image;
  ASSERT_EQ(source.LoadFrame(2, &image), 1);
  // ffmpeg's own decoding of frame 2 is the judge.
  ASSERT_EQ(RunTool({"ffmpeg", "-v", "error", "-i", movie, "-vf", "select=eq(n\\,2)", "-frames:v", "1", "-f",
                     "rawvideo", "-pix_fmt", "bgr24", "-"},
                    movie + ".bgr"),
            0);
  const std::vector<std::uint8_t> judged = ReadBytes(movie + ".bgr");
  // Raw output has no row padding: 32 * 24 pixels of 3 bytes make 2304 bytes.
  ASSERT_EQ(judged.size(), 32u * 24u * 3u);
  const PixelFormat rgba(pixel_code::kRgba32);
  std::vector<std::uint8_t> row(32 * 4);
  int differing = 0;
  for (int y = 0; y < 24; ++y) {
    // Both sides store blue, green, red, but the row has 4 bytes a pixel and the raw file 3. For x
    // = 2, y = 1 the blue bytes are p[8] and judged[102]. The fourth byte is not compared.
    const std::uint8_t* p = image.GetRow(row.data(), y, &rgba);
    for (int x = 0; x < 32; ++x)
      for (int c = 0; c < 3; ++c) differing += p[4 * x + c] != judged[(y * 32 + x) * 3 + c];
  }
  EXPECT_EQ(differing, 0);
  // Frames past the end are held to the last.
  EXPECT_EQ(source.LoadFrame(99, &image), 1);
}

TEST_F(RotoscopeSourcesTest, TheListKeepsOneSourceAPicture) {
  const ImageHandle bmp = Picture(std::make_unique<BmpCodec>("still.bmp"));
  // A still BMP is no animated source, so the call answers 0 and the list stays empty.
  EXPECT_EQ(RotoscopeSources.AddSourceForImage(bmp), 0);
  EXPECT_EQ(RotoscopeSources.First(), nullptr);
  const ImageHandle tga = Picture(std::make_unique<TgaCodec>((Windows("clip001.tga")).c_str()));
  EXPECT_EQ(RotoscopeSources.AddSourceForImage(tga), 1);
  // Adding the same picture again reports success but must not append a second source, which the
  // missing successor of the first one shows.
  EXPECT_EQ(RotoscopeSources.AddSourceForImage(tga), 1);
  ASSERT_NE(RotoscopeSources.First(), nullptr);
  EXPECT_EQ(RotoscopeSources.Next(RotoscopeSources.First()), nullptr);
  EXPECT_EQ(RotoscopeSources.HasSourceForImage(tga), 1);
  EXPECT_EQ(RotoscopeSources.FindSourceForImage(tga)->kind, kRotoscopeSequence);
  RotoscopeSources.RemoveSourceForImage(tga);
  EXPECT_EQ(RotoscopeSources.HasSourceForImage(tga), 0);
  // A picture that nothing uses is purged with its source.
  ASSERT_EQ(RotoscopeSources.AddSourceForImage(tga), 1);
  // The registry and the list are tied together: dropping the picture also drops its source, so no
  // source is left pointing at a picture that has gone.
  context.Registry().Purge();
  EXPECT_EQ(RotoscopeSources.First(), nullptr);
}

TEST_F(RotoscopeSourcesTest, RemoteVideoLoadsNothing) {
  RemoteVideoSource remote;
  ImageBuffer image;
  EXPECT_EQ(remote.LoadFrame(0, &image), 0);
  EXPECT_EQ(remote.keepFrame, 0);
  // The last argument is the offset behind the keyword, 6 for Remote and 5 for Other.
  EXPECT_EQ(remote.ReadKeyword("Remote", "REMOTE", 6), 1);
  EXPECT_EQ(remote.ReadKeyword("Other", "OTHER", 5), 0);
}

TEST_F(RotoscopeSourcesTest, ImageBlocksNeedTheirPicture) {
  scene.picture = Picture(std::make_unique<TgaCodec>("a.tga"));
  const std::string none = "\tENDIMAGE\n";
  MemoryStream empty(none.data(), static_cast<std::int32_t>(none.size()));
  ScriptLineSource lines(empty);
  // A block that ends without naming a source is an error, even though picture 0 exists.
  EXPECT_EQ(ReadRotoscopeImage(lines, 0, 7), 0);
  const std::string other = "Remote\n\tENDIMAGE\nnext\n";
  MemoryStream skipped(other.data(), static_cast<std::int32_t>(other.size()));
  ScriptLineSource rest(skipped);
  // The scene has no picture 4, so the block is read to its end and dropped with success. The
  // following line must then be the next one read, or the rest of the script would be misread.
  EXPECT_EQ(ReadRotoscopeImage(rest, 4, 7), 1);
  char line[kShortLineSize];
  ASSERT_TRUE(rest.Next(line, sizeof line));
  EXPECT_STREQ(line, "next\n");
  EXPECT_EQ(RotoscopeSources.First(), nullptr);
  const std::string remote = "Remote\n\tENDIMAGE\n";
  MemoryStream given(remote.data(), static_cast<std::int32_t>(remote.size()));
  ScriptLineSource block(given);
  // With a source and a picture both present, the source joins the list and takes the picture that
  // the scene returned for index 0.
  EXPECT_EQ(ReadRotoscopeImage(block, 0, 7), 1);
  ASSERT_NE(RotoscopeSources.First(), nullptr);
  EXPECT_EQ(RotoscopeSources.First()->picture, scene.picture);
}

// Logs the frames it is asked for; fails those at or above failFrom.
class CountingSource : public AnimatedPictureSource {
 public:
  CountingSource() : AnimatedPictureSource(kRotoscopeSequence) {}
  int LoadFrame(std::int32_t frame, ImageSource*) override {
    // The frame is logged before the outcome is decided, so failed loads appear in the list too.
    loads.push_back(frame);
    return frame < failFrom ? 1 : 0;
  }
  int ReadKeyword(const char*, const char*, int) override { return 1; }
  std::vector<std::int32_t> loads;
  // High enough that the small frame numbers used here succeed until a test lowers it.
  std::int32_t failFrom = 1000;
};

TEST_F(RotoscopeSourcesTest, UpdatesLoadEachNewFrameOnce) {
  auto owned = std::make_unique<CountingSource>();
  // The list takes over the source, so a plain pointer is kept for looking at it. It stays valid
  // until the fixture empties the list.
  CountingSource* source = owned.get();
  source->picture = Picture(std::make_unique<TgaCodec>("a.tga"));
  source->timing.reverseSense = 0;
  SpanMake(Fraction(0), Fraction(4), &source->timing.span);
  source->timing.sourcePeriod = Fraction(1, 25);
  source->timing.samplePeriod = Fraction(0);
  RotoscopeSources.Append(std::move(owned));
  const std::uint32_t version = source->picture.GetImage()->version;
  // At 30 frames a second scene frames 1 and 2 both show source frame 0.
  EXPECT_EQ(RotoscopeSources.UpdateFrame(1, 0), 1);
  EXPECT_EQ(RotoscopeSources.UpdateFrame(2, 0), 1);
  // Scene frame 3 lies at 2/30 of a second, and 25 source frames a second give 50/30, so source
  // frame 1 is due. Frame 2 gave 25/30, still source frame 0, and loaded nothing.
  EXPECT_EQ(RotoscopeSources.UpdateFrame(3, 0), 1);
  EXPECT_EQ(source->loads, (std::vector<std::int32_t>{0, 1}));
  // The version rises once for each frame loaded, so the repeated frame did not mark the picture
  // as changed.
  EXPECT_EQ(source->picture.GetImage()->version, version + 2);
  // Clears the memory of what is shown, so frame 3 is loaded again although the scene has not
  // moved.
  RotoscopeSources.ForgetFrames();
  EXPECT_EQ(RotoscopeSources.UpdateFrame(3, 0), 1);
  EXPECT_EQ(source->loads.size(), 3u);
  source->failFrom = 0;
  // A failed load does not stop the update, but the picture keeps its version.
  EXPECT_EQ(RotoscopeSources.UpdateFrame(4, 0), 1);
  scene.abort = 1;
  // Only the abort makes the update answer 0. The version is still 3 above the start, counting the
  // two first loads and the one after ForgetFrames.
  EXPECT_EQ(RotoscopeSources.UpdateFrame(5, 0), 0);
  EXPECT_EQ(source->picture.GetImage()->version, version + 3);
  EXPECT_EQ(RotoscopeSources.LastFrame() > 0, true);
}

TEST_F(RotoscopeSourcesTest, StillScenesLastTwoSeconds) {
  CountingSource source;
  SpanMake(Fraction(0), Fraction(4), &source.timing.span);
  source.timing.sourcePeriod = Fraction(1, 25);
  // Halving the span from 4 seconds to 2 halves the source period as well, from 1/25 to 1/50. Both
  // before and after, the span holds 100 source frames, so the whole clip still plays, only twice
  // as fast.
  source.FitToStillScene();
  TimePoint start{}, end{};
  SpanBounds(&source.timing.span, &start, &end);
  int same = 0;
  RationalEqual(end, Fraction(2), &same);
  EXPECT_EQ(same, 1);
  RationalEqual(source.timing.sourcePeriod, Fraction(1, 50), &same);
  EXPECT_EQ(same, 1);
}

}  // namespace
