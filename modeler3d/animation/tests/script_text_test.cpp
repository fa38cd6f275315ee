/*
 * Checks the text form of animation scripts from the smallest pieces up: formatted numbers, words,
 * quoted values and number lists first, then units, effect blocks and movie settings. Most tests
 * walk a table of cases, feeding literal text to the readers either directly or through a
 * MemoryStream. Effect tests follow a fixed order: a ScriptLineSource supplies the name line,
 * FindEffectCode turns the name into a code, and ReadScriptEffect consumes the lines below it. The
 * round-trip tests pass ScriptTextWriter output back to the readers, so a change to one side has
 * to be matched on the other.
 */
#include "animation/script_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "images/memory_stream.h"

namespace {

TEST(ScriptTextTest, NumbersHaveThreeDigitExponents) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  // Precision counts significant digits, not decimals: 123456789 at 6 digits becomes 1.23457e+008.
  // Exponents are padded to three digits, whereas printf in many C libraries gives two, so the
  // expected strings pin the padding.
  const Case cases[] = {
      {1e-5, 6, "1e-005"},       {1.5e20, 7, "1.5e+020"}, {1e100, 6, "1e+100"},  {100.0, 6, "100"},
      {-2.0, 7, "-2"},           {0.131233596, 7, "0.1312336"}, {0.0, 7, "0"}, {123456789.0, 6, "1.23457e+008"},
      {0.5, 7, "0.5"},
  };
  for (const Case& c : cases) {
    char text[32];
    int length = FormatScriptNumber(text, sizeof text, c.value, c.precision);
    EXPECT_STREQ(text, c.text) << c.value;
    EXPECT_EQ(length, static_cast<int>(std::string(c.text).size()));
  }
  // Four bytes hold three characters and the terminator, so 1e-005 is cut to "1e-" instead of
  // running past the buffer.
  char small[4];
  FormatScriptNumber(small, sizeof small, 1e-5, 6);
  EXPECT_STREQ(small, "1e-");
}

TEST(ScriptTextTest, WordsStopAtCommentsAndLineEnds) {
  struct Case {
    const char* line;
    const char* words[4];
  };
  // Words left out of a row are null pointers through aggregate initialisation, which is how the
  // expected count is found below. The rows fix the separators: = splits words like a blank, #
  // opens a comment only where a word would start (a#b stays whole), and quotes are dropped from a
  // quoted word.
  const Case cases[] = {
      {"   KEYFRAME \r\n", {"KEYFRAME"}},
      {"point1 x=1e-005 y\r\n", {"point1", "x", "1e-005", "y"}},
      {"  # comment\n", {}},
      {"Rev X\n", {"Rev", "X"}},
      {"a#b c", {"a#b", "c"}},
      {"\"C:\\models\\a.mdl\"", {"C:\\models\\a.mdl"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    int position = 0;
    char word[64];
    int count = 0;
    while (ReadScriptWord(c.line, &position, word, sizeof word) != 0) {
      // Stops the test before count can index past the four expected words.
      ASSERT_LT(count, 4) << c.line;
      EXPECT_STREQ(word, c.words[count]) << c.line;
      ++count;
    }
    int expected = 0;
    while (expected < 4 && c.words[expected] != nullptr) ++expected;
    EXPECT_EQ(count, expected) << c.line;
  }
  // A word too long for its buffer is cut, but the position still moves past all of it:
  // "ScriptVersion" has 13 characters, three are kept, and the position ends at 13. Otherwise the
  // next read would return the tail of the same word as a new one.
  int position = 0;
  char cut[4];
  ASSERT_EQ(ReadScriptWord("ScriptVersion 7", &position, cut, sizeof cut), 1);
  EXPECT_STREQ(cut, "Scr");
  EXPECT_EQ(position, 13);
}

TEST(ScriptTextTest, QuotedValuesStayInsideTheLine) {
  struct Case {
    const char* line;
    int found;
    const char* value;
  };
  // A result of 1 with an empty value (a closed pair of quotes) differs from 0, where no value was
  // found. A missing closing quote ends the value at the line end, without the line break.
  // Unquoted text is accepted too, as in "TARGET path".
  const Case cases[] = {
      {"ModelName  \"a.mdl\"\r\n", 1, "a.mdl"},
      {"OBJECT \"Cube 1\" trailing\n", 1, "Cube 1"},
      {"ModelName  \"open to the end\r\n", 1, "open to the end"},
      {"ModelName  \"\"\n", 1, ""},
      {"ModelName  \"\n", 0, ""},
      {"ModelName  \"#x\"\n", 0, ""},
      {"BegPosition", 0, ""},
      {"TARGET path\n", 1, "path"},
  };
  for (const Case& c : cases) {
    int position = 0;
    char value[32];
    // Leaves the keyword in value on purpose: rows that find nothing expect an empty string, so
    // ReadQuotedValue has to clear the buffer even when it returns 0.
    ReadScriptWord(c.line, &position, value, sizeof value);
    EXPECT_EQ(ReadQuotedValue(c.line, &position, value, sizeof value), c.found) << c.line;
    EXPECT_STREQ(value, c.value) << c.line;
  }
  // Reading starts at 0, before the keyword, and still yields the quoted text, so a quote further
  // along the line wins over the unquoted word in front of it.
  int position = 0;
  char cut[4];
  ASSERT_EQ(ReadQuotedValue("TARGET \"abcdefgh\"", &position, cut, sizeof cut), 1);
  EXPECT_STREQ(cut, "abc");
}

TEST(ScriptTextTest, NumberLinesBlankWhatCannotBeANumber) {
  struct Case {
    const char* line;
    int count;
    float values[4];
  };
  // Labels such as x= and tens= are passed over, and reading ends at the limit of four values.
  // Only a lower-case e forms an exponent: 2.5e+2 is 250, while 2.5E+2 gives two numbers, 2.5 and
  // 2. A minus sign with a blank after it ends the reading with no value.
  const Case cases[] = {
      {"point1 x=1e-005 y=-2 z=+3\r\n", 3, {0.00001f, -2.0f, 3.0f}},
      {"IntTime      25 frames\r\n", 1, {25.0f}},
      {"spline tens=1 cont=0 bias=-0.5\n", 3, {1.0f, 0.0f, -0.5f}},
      {"delta 2.5e+2\n", 1, {250.0f}},
      {"delta 2.5E+2\n", 2, {2.5f, 2.0f}},
      {"ScriptVersion  7.5\r\n", 1, {7.5f}},
      {"scale\n", 0, {}},
      {"delta - 4\n", 0, {}},
      {"DELTA 1 2 3 4 5\n", 4, {1.0f, 2.0f, 3.0f, 4.0f}},
  };
  for (const Case& c : cases) {
    float values[4] = {};
    int position = 0;
    char keyword[16];
    // Moves the position past the keyword so that its own digits are not read as values, such as
    // the 1 in point1.
    ReadScriptWord(c.line, &position, keyword, sizeof keyword);
    ASSERT_EQ(ReadScriptNumbers(c.line, position, values, 4), c.count) << c.line;
    for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(values[i], c.values[i]) << c.line << " " << i;
  }
}

// Several spellings share one code, but a code has a single written name, so text can change on a
// round trip: HWid reads as 47 and is written as HRgh. Matching ignores case but not spacing, so a
// doubled blank gives 0, the result for an unknown name. A code without a written name gives null.
TEST(ScriptTextTest, EffectNamesReadInAnyCaseAndWriteBackUnderTheirFirstRow) {
  EXPECT_EQ(FindEffectCode("rOtAtE"), 3);
  EXPECT_EQ(FindEffectCode("rev x"), 17);
  EXPECT_EQ(FindEffectCode("Revolve"), 17);
  EXPECT_EQ(FindEffectCode("show obj"), 18);
  EXPECT_EQ(FindEffectCode("HWid"), 47);
  EXPECT_EQ(FindEffectCode("Spin"), 0);
  EXPECT_EQ(FindEffectCode("Rev  X"), 0);
  EXPECT_STREQ(EffectCodeName(3), "Rot");
  EXPECT_STREQ(EffectCodeName(17), "Rev");
  EXPECT_STREQ(EffectCodeName(47), "HRgh");
  EXPECT_EQ(EffectCodeName(55), nullptr);
}

// Flips every bit of each byte, giving the form a stream opened with complement set turns back
// into plain text. The cast keeps the low eight bits, because ~ works on a promoted int.
std::string Complemented(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(~static_cast<unsigned char>(c));
  return out;
}

// Expects the text after the UNITS line. The bytes are held in a named local declared before the
// stream, so they outlive it.
double UnitsFactor(const std::string& text, int complement) {
  std::string bytes = complement != 0 ? Complemented(text) : text;
  MemoryStream stream(bytes.data(), static_cast<std::int32_t>(bytes.size()));
  stream.Open(nullptr, complement);
  int lines = 0;
  return ReadUnitsBlock(stream, &lines);
}

TEST(ScriptTextTest, UnitsBlockGivesTheLengthFactor) {
  struct Case {
    const char* text;
    double factor;
  };
  // The factor is built on 40 per foot, so ft gives 40 and mm gives 0.0032808399 * 40 =
  // 0.131233596. Scale counts when the system is UD or absent (2 * 40 = 80) and is ignored beside
  // a named unit. An unknown unit, or a block that ends before naming one, gives 1. The end of the
  // stream closes a block just as ENDUNITS does.
  const Case cases[] = {
      {"  Scale 2\r\nENDUNITS\r\n", 80.0},
      {"  System mm\r\nENDUNITS\r\n", 0.131233596},
      {"  System MM\nENDUNITS\n", 0.131233596},
      {"  System m \r\nENDUNITS\r\n", 3.28084 * 40.0},
      {"  System zz\r\nENDUNITS\r\n", 1.0},
      {"  System ft\r\n  Scale 2\r\nENDUNITS\r\n", 40.0},
      {"  System UD\r\n  Scale 0.5\r\nENDUNITS\r\n", 20.0},
      {"  System ft\r\n", 40.0},
      {"\r\n# note\r\nENDUNITS\r\n  System ft\r\n", 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(UnitsFactor(c.text, 0), c.factor, 1e-6) << c.text;
    EXPECT_NEAR(UnitsFactor(c.text, 1), c.factor, 1e-6) << c.text;
  }
}

TEST(ScriptTextTest, LinesEndAtLineFeedOrTheirSize) {
  std::string text = "first\r\nsecond\nthird";
  MemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
  // Room for four characters a call. A longer line comes back in pieces with nothing lost, so
  // "first" and its line end arrive as "firs" and "t\r\n". Line ends stay in the text, and the
  // last piece needs none.
  char line[5];
  std::vector<std::string> lines;
  while (ReadScriptLine(stream, line, sizeof line) != 0) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"firs", "t\r\n", "seco", "nd\n", "thir", "d"}));
}

TEST(ScriptTextTest, WriterEmitsTheHeaderBlocksAndEffectLines) {
  ScriptTextWriter writer;
  writer.Header("scene.MDL");
  writer.IntervalTime(25);
  MovieSettingsRecord movie{};
  std::memcpy(movie.movieType, "AVI", 4);
  movie.movieFormat = 24;
  movie.colors = 256;
  movie.movieXRes = 320;
  movie.workingXRes = 320;
  movie.workingYRes = 240;
  movie.sceneLength = 8.0f;
  movie.pause = 0.25f;
  movie.frameRate = 25;
  // The three bytes include the terminator. The writer is expected to turn this lower-case word
  // into "In".
  std::memcpy(movie.inOut, "in", 3);
  writer.MovieSettings(movie);
  // The second argument converts stored lengths to file units, so the written scale is its inverse
  // over 40: 80 / 40 = 2.
  writer.Units(kUnitUserDefined, 1.0 / 80.0);
  const EaseRecord accelerate{kEaseAccelerate, {50.0f, 49.9f, 0.0f}};
  const EaseRecord spline{kEaseSpline, {0.5f, 0.0f, -0.25f}};
  const EaseRecord none{kEaseNone, {}};
  const float move[] = {2.5f};
  // The order is the angle, then x, y, z of point1, then of point2. Only the points are lengths:
  // the 40 becomes 40 / 80 = 0.5, while the angle stays 90.
  const float rot[] = {90.0f, 0.0f, 0.0f, 0.0f, 0.0f, 40.0f, 0.0f};
  const float red[] = {255.0f};
  const float zoom[] = {50.0f};
  const float roughness[] = {24.0f};
  // Stored values are converted on the way out: 2.5 * 2 = 5 for the move, 255 becomes 100 for the
  // colour, and zoom is inverted, 100 / 50 = 2. Accelerate values lose their fraction, so 49.9 is
  // written as 49.
  EXPECT_TRUE(writer.Effect(35, move, accelerate, 2.0));
  EXPECT_TRUE(writer.Effect(3, rot, spline, 1.0 / 80.0));
  EXPECT_TRUE(writer.Effect(42, red, accelerate, 1.0));
  // Code 18 carries no values, so null is accepted, and its easing is not written either.
  EXPECT_TRUE(writer.Effect(18, nullptr, accelerate, 1.0));
  EXPECT_TRUE(writer.Effect(11, zoom, none, 1.0));
  EXPECT_TRUE(writer.Effect(47, roughness, none, 1.0));
  // Refused codes return false and must add no text, which the full comparison below confirms.
  EXPECT_FALSE(writer.Effect(55, move, accelerate, 1.0));
  EXPECT_FALSE(writer.Effect(100, move, accelerate, 1.0));
  // Compared byte for byte, including tabs, padding and line ends. Pause shows 0.2 because 0.25 is
  // exactly halfway and rounds to the even digit.
  const std::string expected =
      "#Zeltrano animation script file\r\n"
      "\r\n"
      "\r\n"
      "ScriptVersion  7\r\n"
      "\r\n"
      "\r\n"
      "ModelName  \"scene.MDL\"\r\n"
      "\r\n"
      "\r\n"
      "IntTime      25 frames\r\n"
      "\r\n"
      "#MOVIE DIALOG\r\n"
      "MovieType\tAVI\r\n"
      "MovieFormat\t24 bits\r\n"
      "Colors\t256\r\n"
      "MovieXRes\t320\r\n"
      "WorkingAreaXRes\t320\r\n"
      "WorkingAreaYRes\t240\r\n"
      "SceneLength\t8.0\r\n"
      "Pause\t0.2\r\n"
      "FrameRate\t25\r\n"
      "InOut\tIn\r\n"
      "#END MOVIE DIALOG\r\n"
      "\r\n"
      "UNITS\r\n"
      "  System UD\r\n"
      "  Scale 2\r\n"
      "ENDUNITS\r\n"
      "         MovX\r\n"
      "            delta 5\r\n"
      "            accelerate 50 49\r\n"
      "         Rot\r\n"
      "            angle 90\r\n"
      "            point1 x=0 y=0 z=0\r\n"
      "            point2 x=0 y=0.5 z=0\r\n"
      "            spline tens=0.5 cont=0 bias=-0.25\r\n"
      "         ColR\r\n"
      "            delta 100\r\n"
      "            accelerate 50 49\r\n"
      "         Show\r\n"
      "         Zoom\r\n"
      "            scale 2\r\n"
      "         HRgh\r\n"
      "            delta 4\r\n";
  EXPECT_EQ(writer.Text(), expected);
}

TEST(ScriptTextTest, WrittenUnitsReadBackToTheirFactor) {
  for (int unit = 1; unit <= 6; ++unit) {
    ScriptTextWriter writer;
    writer.Units(unit, 1.0);
    std::string text = writer.Text();
    // Skips the opening line, five letters and two line-end characters, since ReadUnitsBlock
    // starts below it. The first match is that line, as ENDUNITS comes later.
    std::size_t start = text.find("UNITS\r\n") + 7;
    EXPECT_NEAR(UnitsFactor(text.substr(start), 1), ScriptUnitFeet[unit] * 40.0, 1e-9) << UnitNames[unit];
  }
}

// One effect block with what reading it should leave behind. The values, ease and next fields are
// compared only when result is 1.
struct EffectCase {
  const char* text;  // the name line first
  int result;
  std::int32_t code;
  std::vector<float> values;
  EaseRecord ease;
  const char* next;  // the line put back, "" when none
};

TEST(ScriptTextTest, EffectBlocksReadTheirValueAndEasingLines) {
  // The easing an effect keeps when its block gives none, or gives one that cannot be read, as in
  // "accelerate x".
  const EaseRecord standard{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
  // Value lines may come in any order, but Rot needs both points and its angle. ANGLE 10 20 gives
  // Tilt the first number and Pan the second. In ColT, unknown lines are skipped, and TENS alone
  // switches to a spline while the second value keeps its default 50. TMet consumes a spline line
  // without adopting it. A stream that ends straight after the value line fails.
  const EffectCase cases[] = {
      {"         MovX\r\n            delta 5\r\n            accelerate 20 30\r\n   EndInterval\r\n", 1, 35, {5.0f},
       {kEaseAccelerate, {20.0f, 30.0f, 0.0f}}, "   EndInterval\r\n"},
      {"Rot\npoint1 x=1e-005 y=-2 z=+3\nangle 90\npoint2 x=0 y=1 z=0\nspline tens=1 cont=2 bias=3\nColR\n", 1, 3,
       {90.0f, 0.00001f, -2.0f, 3.0f, 0.0f, 1.0f, 0.0f}, {kEaseSpline, {1.0f, 2.0f, 3.0f}}, "ColR\n"},
      {"Pan\nANGLE 10 20\nENDINTERVAL\n", 1, 57, {20.0f, 0, 0, 0, 0, 0, 0}, standard, "ENDINTERVAL\n"},
      {"Tilt\nANGLE 10 20\nENDINTERVAL\n", 1, 8, {10.0f, 0, 0, 0, 0, 0, 0}, standard, "ENDINTERVAL\n"},
      {"ColT\nnoise first\n\n# note\nDELTA -4\nTENS 0.5\nENDINTERVAL\n", 1, 45, {-4.0f},
       {kEaseSpline, {0.5f, 50.0f, 0.0f}}, "ENDINTERVAL\n"},
      {"Zoom\nSCALE 50\naccelerate x\nENDINTERVAL\n", 1, 11, {50.0f}, standard, "ENDINTERVAL\n"},
      {"color\nDELTA 1 2 3 4\nENDINTERVAL\n", 1, 15, {1.0f, 2.0f, 3.0f, 4.0f}, standard, "ENDINTERVAL\n"},
      {"Show\naccelerate 1 2\n", 1, 18, {}, standard, "accelerate 1 2\n"},
      {"highlight\nDELTA 1 2\nspline 1 2 3\nENDINTERVAL\n", 1, 33, {1.0f, 2.0f}, {kEaseSpline, {1.0f, 0.0f, 0.0f}},
       "ENDINTERVAL\n"},
      {"TMet\nTARGET \"C:\\obj\\a.obf\"\nspline 1 2 3\nENDINTERVAL\n", 1, 51, {}, standard, "ENDINTERVAL\n"},
      {"Rot\npoint1 1 2 3\nangle 90\nENDINTERVAL\nENDOBJECT\n", 0, 3, {}, standard, ""},
      {"MovX\nDELTA\nENDINTERVAL\n", 0, 35, {}, standard, ""},
      {"MovX\n", 0, 35, {}, standard, ""},
      {"MovX\nDELTA 1\n", 0, 35, {1.0f}, standard, ""},
  };
  for (const EffectCase& c : cases) {
    std::string text = c.text;
    MemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    ScriptLineSource source(stream);
    char line[kTopLineSize];
    ASSERT_TRUE(source.Next(line, sizeof line));
    char name[64];
    ScriptEffectName(line, name, sizeof name);
    ScriptEffect effect;
    effect.code = FindEffectCode(name);
    ASSERT_EQ(effect.code, c.code) << c.text;
    ASSERT_EQ(ReadScriptEffect(source, line, &effect, false), c.result) << c.text;
    if (c.result == 0) continue;
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_FLOAT_EQ(effect.values[i], c.values[i]) << c.text << i;
    EXPECT_EQ(effect.ease.kind, c.ease.kind) << c.text;
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(effect.ease.values[i], c.ease.values[i]) << c.text;
    // The reader learns that a block is over only by reading the line after it, so that line has
    // to be put back. Without this the caller would miss ENDINTERVAL or the next effect's name.
    bool more = source.Next(line, sizeof line);
    EXPECT_EQ(more ? std::string(line) : std::string(), c.next) << c.text;
  }
}

TEST(ScriptTextTest, HighlightSplineRejectsWhenStrictAndEfxKeepsItsLines) {
  std::string text = "highlight\nDELTA 1 2\nspline 1 2 3\n";
  MemoryStream strict(text.data(), static_cast<std::int32_t>(text.size()));
  ScriptLineSource source(strict);
  char line[kTopLineSize];
  ASSERT_TRUE(source.Next(line, sizeof line));
  ScriptEffect highlight;
  highlight.code = 33;
  // The table above reads the same block with the last argument false and a line after it, and
  // gets 1 with only the first spline value kept.
  EXPECT_EQ(ReadScriptEffect(source, line, &highlight, true), 0);

  // Efx lines are stored raw, with their indent and line end. The 70-character line is cut to 60,
  // and its remainder does not become a third line. ENDEFX closes the list and is consumed but not
  // counted.
  std::string efx = "         Efx  \"Page\"\r\n              begangle 90\r\n" + std::string(70, 'x') + "\r\n" +
                    "         ENDEFX\r\nENDINTERVAL\r\n";
  MemoryStream stream(efx.data(), static_cast<std::int32_t>(efx.size()));
  ScriptLineSource efxSource(stream);
  ASSERT_TRUE(efxSource.Next(line, sizeof line));
  char name[64];
  ScriptEffectName(line, name, sizeof name);
  EXPECT_STREQ(name, "Efx");
  ScriptEffect effect;
  effect.code = FindEffectCode(name);
  ASSERT_EQ(ReadScriptEffect(efxSource, line, &effect, true), 1);
  EXPECT_STREQ(effect.efxName, "Page");
  ASSERT_EQ(effect.efxLineCount, 2);
  EXPECT_STREQ(effect.efxLines[0], "              begangle 90\r\n");
  EXPECT_EQ(std::string(effect.efxLines[1]), std::string(60, 'x'));
  ASSERT_TRUE(efxSource.Next(line, sizeof line));
  EXPECT_STREQ(line, "ENDINTERVAL\r\n");
}

TEST(ScriptTextTest, MovieSettingsWordsAreCutToTheirFields) {
  MovieSettingsRecord settings{};
  // Number words are cut before they are converted, so digits disappear rather than the value
  // being clamped: 245 becomes 24, 2560 becomes 256 and 1234567 becomes 12345. A keyword with no
  // value, like Pause here, still counts as recognised.
  const char* lines[] = {"MovieType\tAVIX", "MovieFormat\t245 bits", "Colors\t2560", "MovieXRes\t1234567",
                         "WorkingAreaXRes\t320", "WorkingAreaYRes\t240", "SceneLength\t8.5", "Pause\t",
                         "FrameRate\t25", "InOut\tOutside"};
  for (const char* line : lines) {
    int position = 0;
    char keyword[32];
    ASSERT_EQ(ReadScriptWord(line, &position, keyword, sizeof keyword), 1);
    EXPECT_TRUE(ReadMovieSettingsLine(keyword, line, position, &settings)) << line;
  }
  // A type keyword too long for its field names no type at all.
  EXPECT_STREQ(settings.movieType, "");
  EXPECT_EQ(settings.movieFormat, 24);
  EXPECT_EQ(settings.colors, 256);
  EXPECT_EQ(settings.movieXRes, 12345);
  EXPECT_EQ(settings.workingXRes, 320);
  EXPECT_EQ(settings.workingYRes, 240);
  EXPECT_FLOAT_EQ(settings.sceneLength, 8.5f);
  EXPECT_FLOAT_EQ(settings.pause, 0.0f);
  EXPECT_EQ(settings.frameRate, 25);
  EXPECT_STREQ(settings.inOut, "Out");
  // An unknown keyword returns false. The 6 is the position just past "Frames".
  EXPECT_FALSE(ReadMovieSettingsLine("Frames", "Frames 3", 6, &settings));
}

TEST(ScriptTextTest, WrittenEffectsReadBackToTheirStoredValues) {
  struct Case {
    std::int32_t code;
    std::vector<float> stored;
  };
  const Case cases[] = {
      {35, {12.5f}}, {41, {-3.0f}}, {11, {0.5f}}, {38, {1.25f}}, {50, {0.8f}}, {42, {100.0f}}, {45, {0.3f}},
      {58, {-7.0f}}, {46, {0.75f}}, {47, {10.0f}}, {3, {90.0f, 1.0f, 2.0f, 3.0f, 4.0f, 0.00001f, 6.0f}},
      {17, {-45.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 80.0f}}, {18, {}}, {20, {3.0f}},
  };
  // About 7.62 millimetres per stored unit: a move of 12.5 is written as 95.25 and comes back as
  // 12.5 when the reader is given the inverse.
  const double unitScale = 1.0 / (0.0032808399 * 40.0);  // millimetres
  const EaseRecord ease{kEaseSpline, {0.25f, -1.0f, 0.5f}};
  for (const Case& c : cases) {
    ScriptTextWriter writer;
    ASSERT_TRUE(writer.Effect(c.code, c.stored.data(), ease, unitScale)) << c.code;
    // Gives the reader a line to stop at after the block.
    std::string text = writer.Text() + "ENDINTERVAL\r\n";
    MemoryStream stream(text.data(), static_cast<std::int32_t>(text.size()));
    ScriptLineSource source(stream);
    char line[kTopLineSize];
    ASSERT_TRUE(source.Next(line, sizeof line));
    char name[64];
    ScriptEffectName(line, name, sizeof name);
    ScriptEffect effect;
    effect.code = FindEffectCode(name);
    ASSERT_EQ(effect.code, c.code);
    ASSERT_EQ(ReadScriptEffect(source, line, &effect, true), 1) << text;
    ScriptRecordedEffect records[4];
    ASSERT_EQ(ScriptEffectRecords(effect, 1.0 / unitScale, records), 1) << c.code;
    EXPECT_EQ(records[0].code, c.code);
    ASSERT_EQ(records[0].count, static_cast<int>(c.stored.size())) << c.code;
    // The tolerance grows with the value, because the text keeps a limited number of significant
    // digits: 80 may be off by 0.00081.
    for (std::size_t i = 0; i < c.stored.size(); ++i)
      EXPECT_NEAR(records[0].values[i], c.stored[i], 1e-5 * (1.0 + std::fabs(c.stored[i]))) << c.code << " " << i;
    // Code 18 writes no easing line, so there is none to read back.
    if (c.code != 18) {
      EXPECT_EQ(effect.ease.kind, kEaseSpline);
      EXPECT_FLOAT_EQ(effect.ease.values[1], -1.0f);
    }
  }
}

TEST(ScriptTextTest, OldCompoundEffectsSplitIntoTheirComponents) {
  struct Case {
    std::int32_t code;
    std::vector<float> file;
    std::vector<std::int32_t> codes;
    std::vector<float> values;
  };
  // With a length factor of 2, the move {2, 0, -1} becomes 4 for code 35 and -2 for code 37, and
  // the zero component gives no record. Sizes are percentages untouched by the factor: 100 changes
  // nothing and is dropped, while 200 and 50 become 2 and 0.5. A zoom of 0 has no inverse and
  // gives no record, as does an unknown code.
  const Case cases[] = {
      {1, {2.0f, 0.0f, -1.0f}, {35, 37}, {4.0f, -2.0f}},
      {10, {0.0f, 3.0f, 0.0f}, {13}, {6.0f}},
      {15, {100.0f, 0.0f, 0.0f, 0.5f}, {42, 45}, {255.0f, 0.5f}},
      {33, {50.0f, 100.0f}, {46}, {0.5f}},
      {5, {100.0f, 200.0f, 50.0f}, {49, 50}, {2.0f, 0.5f}},
      {11, {0.0f}, {}, {}},
      {100, {}, {}, {}},
  };
  for (const Case& c : cases) {
    ScriptEffect effect;
    effect.code = c.code;
    for (std::size_t i = 0; i < c.file.size(); ++i) effect.values[i] = c.file[i];
    // Four entries suffice for the largest case here, code 15 with its four components.
    ScriptRecordedEffect records[4];
    ASSERT_EQ(ScriptEffectRecords(effect, 2.0, records), static_cast<int>(c.codes.size())) << c.code;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(records[i].code, c.codes[i]) << c.code;
      EXPECT_FLOAT_EQ(records[i].values[0], c.values[i]) << c.code;
    }
  }
}

}  // namespace
