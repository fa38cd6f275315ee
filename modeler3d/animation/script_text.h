// The text of animation scripts: number forms, words, quoted values and
// number lines as the reader takes them, the effect and unit tables, the
// effect value and easing lines, the header, movie-settings and UNITS blocks
// as the writer emits them. Written lines end in CR LF; read lines may end in
// LF alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "animation/anim_node.h"
#include "geometry/units.h"

class ByteStream;

inline constexpr int kScriptVersion = 7;
inline constexpr int kTopLineSize = 1024;
inline constexpr int kShortLineSize = 256;  // HIERARCHY, KEYFRAME..INTERVAL, motion library entries
inline constexpr int kUnitsLineSize = 100;

struct EffectName {
  const char* name;
  std::int32_t code;
  std::int32_t category;
};
inline constexpr int kEffectNameCount = 54;
extern const EffectName EffectNameTable[kEffectNameCount];

// The feet per unit by which scripts convert lengths, for the unit names of
// the geometry core; 0 none, 7 user defined.
inline constexpr int kUnitUserDefined = 7;
extern const double ScriptUnitFeet[kUnitCount];

struct MovieSettingsRecord {
  char movieType[4];
  std::int32_t movieFormat;
  std::int32_t colors;
  std::int32_t movieXRes;
  std::int32_t workingXRes;
  std::int32_t workingYRes;
  float sceneLength;
  float pause;
  std::int32_t frameRate;
  char inOut[4];
};

extern "C" {

// "%g" (precision 6) or "%.<precision>g" in the C locale with an exponent of
// at least three digits ("1e-005"). Answers the length written (cut to size).
int FormatScriptNumber(char* out, int size, double value, int precision);

// 1 when the two texts are equal without regard to the case of ASCII letters.
int ScriptKeywordIs(const char* word, const char* keyword);

// The effect code of a name, compared without regard to case; 0 when unknown.
std::int32_t FindEffectCode(const char* name);
// The first name of a code; null when the code has no name.
const char* EffectCodeName(std::int32_t code);

// The unit index of a name (upper-cased, padded to two characters); -1 when
// it is not one of the eight.
int FindScriptUnit(const char* name);

// One line of at most size - 1 bytes up to and including LF, complemented
// back when the stream is; 0 at the end of the stream (nothing read).
int ReadScriptLine(ByteStream& stream, char* line, int size);

// The next word at or after *position, copied into word (cut to size - 1);
// 0 when the line has none there. *position moves behind the word.
int ReadScriptWord(const char* line, int* position, char* word, int size);
// The quoted value at or after *position, copied into value (cut to size - 1
// and never past the line end); 0 when absent.
int ReadQuotedValue(const char* line, int* position, char* value, int size);
// Up to count numbers from the rest of the line (from position) after the
// characters that cannot belong to a number are blanked; answers how many
// were read.
int ReadScriptNumbers(const char* line, int position, float* values, int count);

// Reads the lines of a UNITS block after its UNITS line up to ENDUNITS (or
// the end of the stream); answers the script length factor (internal units
// per file unit).
double ReadUnitsBlock(ByteStream& stream, int* lineCount);

}  // extern "C"

// Builds script text: every line ends in CR LF.
class ScriptTextWriter {
 public:
  void Line(std::string_view text = {});
  // The text of a formatted line, without its line end.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Number(std::string& into, double value, int precision = 6);
  const std::string& Text() const { return text_; }

  // Header comment, ScriptVersion and ModelName (the path in double quotes).
  void Header(const char* modelPath);
  // The IntTime line with the frames of one standard interval.
  void IntervalTime(int frames);
  // The movie-settings block with tab-separated names and values.
  void MovieSettings(const MovieSettingsRecord& settings);
  // The UNITS block; the Scale line only for the user-defined unit.
  void Units(int unit, double unitScale);
  // The value lines of one stored effect and its easing line; false when the
  // code has no written form. unitScale is S, values in the stored form.
  bool Effect(std::int32_t code, const float* values, const EaseRecord& ease, double unitScale);
  void Easing(const EaseRecord& ease);
  // An object's OBJECT section: its opening line, the keyframe that starts
  // each interval with its frames, each interval's end, and the closing
  // lines, with the keyframe that ends the last interval when it has one.
  void ObjectStart(const char* name);
  void IntervalStart(int number, int frames);
  void IntervalEnd();
  void ObjectEnd(bool closingKeyframe);

 private:
  void ValueLine(const char* keyword, const float* values, int count);
  std::string text_;
};

// Lines of a script read one at a time, with one line put back.
class ScriptLineSource {
 public:
  explicit ScriptLineSource(ByteStream& stream) : stream_(stream) {}
  // The next line (at most size - 1 bytes); false at the end of the stream.
  bool Next(char* line, int size);
  // The line just read comes again from the next Next.
  void PutBack() { putBack_ = true; }
  int LineCount() const { return lineCount_; }
  ByteStream& Stream() { return stream_; }

 private:
  ByteStream& stream_;
  std::string last_;
  bool putBack_ = false;
  int lineCount_ = 0;
};

inline constexpr int kEfxLineCount = 15;
inline constexpr int kEfxLineSize = 61;  // 60 characters and the zero
inline constexpr int kTargetPathSize = 80;

// One effect block as the text gives it, before units and remappings.
struct ScriptEffect {
  std::int32_t code = 0;
  float values[7] = {};  // the numbers of the value lines in their order
  EaseRecord ease{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
  bool hasScale = false;  // an axis effect's SCALE r line
  float scale = 0.0f;
  bool hasTarget = false;
  char target[kTargetPathSize] = {};
  char efxName[kEfxLineSize] = {};
  int efxLineCount = 0;
  char efxLines[kEfxLineCount][kEfxLineSize] = {};
};

// Reads the block of the effect named on nameLine (the name's code is
// effect->code) up to the first line that belongs to no block, which is put
// back. 1 read; 0 when the stream ends inside the block, a value line's
// numbers cannot be read, or a highlight gets a spline ease while
// strictHighlight is set.
int ReadScriptEffect(ScriptLineSource& source, const char* nameLine, ScriptEffect* effect, bool strictHighlight);

// The name of an effect name line: from its first word character up to the
// line end or a double quote, without trailing spaces and CRs.
void ScriptEffectName(const char* line, char* name, int size);

// Takes a movie-settings keyword line into the record, every word cut to its
// field; false when the keyword is not one of them.
bool ReadMovieSettingsLine(const char* keyword, const char* line, int position, MovieSettingsRecord* settings);

// One effect as the reader records it: its code and value in the stored form.
struct ScriptRecordedEffect {
  std::int32_t code = 0;
  int count = 0;  // floats of the value
  float values[7] = {};
};

// The effects that a block records, lengths times factor (internal units per
// file unit): a DELTA of three or four numbers gives one effect per component
// that is not zero, a Zoom SCALE of 0 none. Metamorphosis targets and page
// effects are left to the caller. Answers how many (at most 4).
int ScriptEffectRecords(const ScriptEffect& effect, double factor, ScriptRecordedEffect records[4]);
