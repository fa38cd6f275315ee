// The remembered Make Movie record byte for byte, its defaults, the working
// area it was stored under, the codec states beside it, the disk-space need
// in 64 bits, and the project's movie block written from it and read back
// into it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "animation/script_text.h"
#include "output/make_movie_dialog.h"
#include "output/make_movie_pass.h"
#include "output/movie_settings_block.h"
#include "shell/profile/settings_store.h"

namespace {

// Pins the stored form of the movie settings at three levels: bytes in the record, entries in a
// SettingsStore and lines of script text. Layout checks use literal offsets, so a moved field
// fails at a known place. Store tests save with SaveMovieSettings and read back with
// LoadMovieSettings; block tests turn the stored record into text, and text back into a stored
// record by way of ReadBlock. The tests create their own stores, so no test depends on another
// having run. kArea is the working area they save under.
constexpr int kArea[2] = {640, 480};

// Joins four bytes with the lowest first: 00 00 80 3F gives 0x3F800000. The top byte is made
// unsigned before its shift, since a promoted int would overflow for values of 0x80 and up. There
// is no bounds check, so offset + 3 must lie inside the record.
std::uint32_t WordAt(const std::uint8_t* b, int offset) {
  return b[offset] | (b[offset + 1] << 8) | (b[offset + 2] << 16) | (static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

// Starts from the defaults and moves fields away from them, so a field lost on the way through the
// store cannot pass by coming back as its default.
MakeMovieSettings Sample() {
  MakeMovieSettings s = MakeMovieSettings::Defaults(kArea);
  s.type = 3, s.width = 320, s.format = 0, s.colours = 64, s.length = 250.0f, s.rate = 15, s.pause = 2.5f;
  s.direction = 1;
  s.options = MovieOptions{1, 0, 7, 1, 1, 1, 1};
  std::strcpy(s.compressor8.name, "Run Length");
  s.compressor8.handler = 0x454C524D;
  // Twelve is less than the 14 state bytes the store test supplies, which lets that test see the
  // state cut to this size.
  s.compressor24.stateSize = 12;
  return s;
}

TEST(MakeMovieSettingsTest, DefaultsAreTheFirstUseOfTheDialog) {
  const auto b = MakeMovieSettings::Defaults(kArea).Bytes();
  // The fixed part takes 76 bytes and the two compressor choices 100 each: 76 + 100 + 100 = 276.
  ASSERT_EQ(b.size(), 276u);
  struct Field {
    int offset;
    std::uint32_t value;
  } fields[] = {{0, 0},      {4, 640},  {8, 640}, {12, 480}, {16, 1}, {20, 256}, {24, 0x3F800000}, {28, 30},
                {32, 0},     {36, 0},   {40, 2},  {44, 0},   {48, 0}, {52, 1},   {56, 1000},       {60, 0},
                {64, 0},     {68, 0},   {72, 0}};
  // Floats are compared by their bit pattern, so 0x3F800000 at offset 24 is a length of 1.0f.
  for (const Field& f : fields) EXPECT_EQ(WordAt(b.data(), f.offset), f.value) << "offset " << f.offset;
}

TEST(MakeMovieSettingsTest, TheRecordRoundTripsLittleEndianWithNamesZeroPadded) {
  MakeMovieSettings s = Sample();
  // Whatever follows the name's terminator in memory is not stored.
  std::memset(s.compressor8.name + 11, 'x', sizeof s.compressor8.name - 11);
  const auto b = s.Bytes();
  EXPECT_EQ(WordAt(b.data(), 24), 0x437A0000u);  // 250.0f
  EXPECT_EQ(b[76], 'R');
  // The name field covers bytes 76 to 155. Its ten letters end at 85, so zeros must run from the
  // terminator at 86 to the end, in place of the x's set above.
  for (int i = 76 + 10; i < 76 + 80; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(WordAt(b.data(), 156), 0x454C524Du);
  // The second choice starts at 176 and its state size lies 96 bytes in, at 272, the last word of
  // the record.
  EXPECT_EQ(WordAt(b.data(), 176 + 96), 12u);

  MakeMovieSettings back;
  ASSERT_TRUE(back.Read(b));
  // Comparing the bytes covers the whole stored record, while the two structures still differ in
  // memory behind the name's terminator.
  EXPECT_EQ(back.Bytes(), b);
  EXPECT_STREQ(back.compressor8.name, "Run Length");
  EXPECT_EQ(back.options.plays, 7);
  EXPECT_FLOAT_EQ(back.pause, 2.5f);
  // One byte short of 276 is enough for Read to refuse the record.
  EXPECT_FALSE(back.Read(std::span<const std::uint8_t>(b.data(), 275)));
}

TEST(MakeMovieSettingsTest, AnotherWorkingAreaRestoresAllButTheWidth) {
  SettingsStore store("test.prf");
  MakeMovieSettings s = Sample();
  MovieOutputSettings compressors;
  compressors.compressor8 = s.compressor8;
  compressors.compressor24 = s.compressor24;
  compressors.state24 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  compressors.state8 = {1, 2, 3};
  // A size a damaged profile gave the choice asks for no more than the state.
  compressors.compressor8.stateSize = 0xFFFFFFFFu;
  SaveMovieSettings(&store, kArea, s, compressors);
  EXPECT_EQ(store.GetSize(kMovieSettingsId), 276);
  // The states are kept at the sizes their choices name.
  EXPECT_EQ(store.GetSize(kCompressorState8Id), 3);
  // The smaller of the claimed size and the bytes at hand wins: 12 of 14 here, and 3 of 3 above
  // despite the huge claim.
  EXPECT_EQ(store.GetSize(kCompressorState24Id), 12);
  // The record holds the choices passed in compressors, with the claimed size unchanged, so the
  // expected record needs the same value.
  s.compressor8.stateSize = 0xFFFFFFFFu;

  for (const bool sameArea : {true, false}) {
    const int other[2] = {800, 600};
    MakeMovieSettings back;
    MovieOutputSettings restored;
    ASSERT_TRUE(LoadMovieSettings(&store, sameArea ? kArea : other, &back, &restored));
    // A width chosen for another area is replaced by the current area's width, here 800.
    EXPECT_EQ(back.width, sameArea ? 320 : 800);
    MakeMovieSettings expected = s;
    expected.width = back.width;
    EXPECT_EQ(back.Bytes(), expected.Bytes());
    EXPECT_STREQ(restored.compressor8.name, "Run Length");
    // Stops the test on a wrong size, because the next line indexes into the vector.
    ASSERT_EQ(restored.state24.size(), 12u);
    EXPECT_EQ(restored.state24[2], 3);
    EXPECT_EQ(restored.state8.size(), 3u);
  }
}

TEST(MakeMovieSettingsTest, AWronglySizedRecordGivesTheDefaults) {
  SettingsStore store("test.prf");
  const std::uint8_t shortRecord[40] = {5};
  store.Set(kMovieSettingsId, shortRecord, sizeof shortRecord);
  // Filled with other values first, so the check below proves that a failed load overwrites the
  // record with the defaults and does not leave it alone.
  MakeMovieSettings back = Sample();
  EXPECT_FALSE(LoadMovieSettings(&store, kArea, &back, nullptr));
  EXPECT_EQ(back.Bytes(), MakeMovieSettings::Defaults(kArea).Bytes());
}

TEST(MovieTypesTest, KeywordsAndExtensions) {
  struct Case {
    const char* keyword;
    int type;
    const char* extension;
  } cases[] = {{"avi", 0, "avi"}, {"GIF", 1, "gif"}, {"Flc", 2, "flc"}, {"tga", 3, "tga"},
               {"bmp", 4, "bmp"}, {"sgif", 5, "gif"}, {"mov", -1, "avi"}, {"", -1, "avi"}};
  // Keywords match in either case. An unknown or empty one gives -1, and that type still gets a
  // usable extension, avi.
  for (const Case& c : cases) {
    EXPECT_EQ(ParseMovieType(c.keyword), c.type) << c.keyword;
    EXPECT_STREQ(MovieTypeExtension(c.type), c.extension) << c.keyword;
  }
  EXPECT_STREQ(MovieTypeExtension(6), "avi");
  EXPECT_FALSE(IsSequenceType(2));
  EXPECT_TRUE(IsSequenceType(3));
  EXPECT_TRUE(IsSequenceType(5));
}

TEST(MovieDiskSpaceTest, TheNeedIsCountedIn64Bits) {
  MovieSettings request;
  request.width = 4096, request.height = 4096, request.frameRate = 30, request.duration = 10.0f;
  // 4096 x 4096 x 3 bytes x 300 frames is 15,099,494,400, well past the 4,294,967,296 that 32 bits
  // can count.
  const std::uint64_t need = 4096ull * 4096ull * 3ull * 300ull;
  EXPECT_EQ(MovieDiskNeed(kMovieTgaSequence, request), need);
  // An AVI reports no need at all, whatever its size and length.
  EXPECT_EQ(MovieDiskNeed(kMovieAvi, request), 0u);
  // Frames are the whole part of rate x length.
  request.width = 64, request.height = 48, request.frameRate = 10, request.duration = 1.05f;
  // 10 x 1.05 is 10.5, so 10 frames are counted.
  EXPECT_EQ(MovieDiskNeed(kMovieFlc, request), 64u * 48u * 3u * 10u);

  struct Case {
    bool known;
    std::uint64_t free, need;
    bool roomy;
  } cases[] = {{true, need, need, false}, {true, need + 1, need, true}, {true, 0, 0, false},
               {true, 1, 0, true},        {false, 0, need, true}};
  // Free space must exceed the need: an exact fit fails, and so does 0 against 0. When the free
  // space is unknown the movie is let through.
  for (const Case& c : cases) EXPECT_EQ(MovieDiskRoomy(c.known, c.free, c.need), c.roomy) << c.free;
}

std::string BlockText(const MovieSettingsRecord& record) {
  ScriptTextWriter writer;
  writer.MovieSettings(record);
  return writer.Text();
}

TEST(MovieSettingsBlockTest, TheWriterReproducesTheRememberedSettings) {
  SettingsStore store("test.prf");
  MakeMovieSettings s = MakeMovieSettings::Defaults(kArea);
  s.width = 320, s.length = 5.0f, s.rate = 15;
  SaveMovieSettings(&store, kArea, s, MovieOutputSettings{});
  EXPECT_EQ(BlockText(WriteMovieSettingsBlock(&store, kArea)),
            "#MOVIE DIALOG\r\n"
            "MovieType\tavi\r\n"
            "MovieFormat\t24 bits\r\n"
            "Colors\t256\r\n"
            "MovieXRes\t320\r\n"
            "WorkingAreaXRes\t640\r\n"
            "WorkingAreaYRes\t480\r\n"
            "SceneLength\t5.0\r\n"
            "Pause\t0.0\r\n"
            "FrameRate\t15\r\n"
            "InOut\tIn\r\n"
            "#END MOVIE DIALOG\r\n");

  // A GIF sequence is written as an animated GIF, 8 bits, flying out.
  s.type = kMovieGifSequence, s.format = 0, s.direction = 1, s.length = 12.0f;
  // Saving again under the same ids replaces the first record, so the block below comes from the
  // GIF settings.
  SaveMovieSettings(&store, kArea, s, MovieOutputSettings{});
  const MovieSettingsRecord block = WriteMovieSettingsBlock(&store, kArea);
  EXPECT_STREQ(block.movieType, "gif");
  EXPECT_EQ(block.movieFormat, 8);
  EXPECT_STREQ(block.inOut, "Out");
  // Without a stored record the defaults are written.
  SettingsStore empty("empty.prf");
  EXPECT_NE(BlockText(WriteMovieSettingsBlock(&empty, kArea)).find("SceneLength\t1.0\r\nPause\t0.0\r\nFrameRate\t30\r\n"),
            std::string::npos);
}

MovieSettingsRecord ReadBlock(const std::string& text) {
  // Zeroed, so a keyword missing from the text leaves its field at zero; the scene length test
  // relies on this.
  MovieSettingsRecord record{};
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The last line may lack a newline. Adding 1 to npos would wrap to 0 and start the text over
    // without end.
    start = end == std::string::npos ? text.size() : end + 1;
    int position = 0;
    char keyword[32];
    // ReadScriptWord leaves position behind the keyword, where the value is then read from. A line
    // without a word is skipped.
    if (ReadScriptWord(line.c_str(), &position, keyword, sizeof keyword))
      ReadMovieSettingsLine(keyword, line.c_str(), position, &record);
  }
  return record;
}

TEST(MovieSettingsBlockTest, AReadBlockGoesBackIntoTheRememberedSettings) {
  struct Case {
    const char* type;
    const char* inOut;
    int expectedType;
    int direction;
  } cases[] = {{"flc", "IN", 2, 0}, {"tga", "in", 3, 0}, {"gif", "Out", 1, 1},
               {"bmp", "sideways", 4, 1}, {"mov", "In", -1, 0}, {"sgif", "In", -1, 0}, {"avix", "In", -1, 0}};
  // In is matched in either case and other words, even sideways, count as Out. The type must match
  // as a whole word, and sgif gives -1 here although ParseMovieType knows it.
  for (const Case& c : cases) {
    // A fresh store for each case keeps an earlier case's record from satisfying the load.
    SettingsStore store("test.prf");
    const std::string text = std::string("MovieType\t") + c.type + "\nMovieFormat\t8 bits\nColors\t16\nMovieXRes\t200\n" +
                             "WorkingAreaXRes\t800\nWorkingAreaYRes\t600\nSceneLength\t2.5\nPause\t0.5\n" +
                             "FrameRate\t12\nInOut\t" + c.inOut + "\n";
    ASSERT_TRUE(ApplyMovieSettingsBlock(ReadBlock(text), &store, kArea)) << c.type;
    MakeMovieSettings s;
    ASSERT_TRUE(LoadMovieSettings(&store, kArea, &s, nullptr));
    EXPECT_EQ(s.type, c.expectedType) << c.type;
    EXPECT_EQ(s.direction, c.direction) << c.inOut;
    EXPECT_EQ(s.format, 0);
    EXPECT_EQ(s.colours, 16);
    EXPECT_EQ(s.width, 200);
    EXPECT_FLOAT_EQ(s.length, 2.5f);
    EXPECT_FLOAT_EQ(s.pause, 0.5f);
    EXPECT_EQ(s.rate, 12);
    // Stored with the current working area, not the block's.
    EXPECT_EQ(s.areaWidth, 640);
    EXPECT_EQ(s.areaHeight, 480);
  }
}

TEST(MovieSettingsBlockTest, ABlockWithoutASceneLengthIsNotApplied) {
  SettingsStore store("test.prf");
  // The length is missing, zero or not a number; each must leave the store without a record.
  for (const char* text : {"MovieType\ttga\nFrameRate\t12\n", "MovieType\ttga\nSceneLength\t0\n",
                           "MovieType\ttga\nSceneLength\tlong\n"}) {
    EXPECT_FALSE(ApplyMovieSettingsBlock(ReadBlock(text), &store, kArea)) << text;
    EXPECT_EQ(store.GetSize(kMovieSettingsId), 0) << text;
  }
}

}  // namespace
