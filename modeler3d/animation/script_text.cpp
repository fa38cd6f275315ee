/*
 * Turns script lines into words, numbers and effect values, and effect values back into script
 * lines. Reading goes from ReadScriptLine through ScriptLineSource, which can hand a line out
 * twice, to ReadScriptEffect; ScriptEffectRecords then converts units and percentages into
 * recorded values. ScriptTextWriter makes the opposite conversions, so a formula changed on one
 * side must change on the other. Both sides share EffectNameTable, and keywords are compared
 * without regard to case.
 */
#include "animation/script_text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "images/byte_stream.h"

// Several names may share a code, and both lookups take the first matching row. "Rev", "Revolve"
// and "Rev X" are all read as 17, while EffectCodeName(17) gives "Rev", so the row order decides
// which name is written.
const EffectName EffectNameTable[kEffectNameCount] = {
    {"Move", 1, 1},        {"zMove", 2, 1},      {"Rot", 3, 5},         {"Rotate", 3, 1},
    {"LocalRotate", 59, 1}, {"Scale", 4, 1},      {"Stretch", 5, 1},     {"zStretch", 6, 1},
    {"Pan", 57, 3},        {"Tilt", 8, 1},       {"Track", 9, 1},       {"Dolly", 10, 1},
    {"Zoom", 11, 3},       {"TrkX", 12, 3},      {"TrkY", 13, 3},       {"Doly", 14, 3},
    {"color", 15, 1},      {"Rev", 17, 3},       {"Revolve", 17, 1},    {"Rev X", 17, 1},
    {"Rev Y", 17, 1},      {"Rev Z", 17, 1},     {"Show", 18, 1},       {"Show Obj", 18, 1},
    {"Show Imag", 18, 1},  {"Hide", 19, 1},      {"Hide Obj", 19, 1},   {"Hide Imag", 19, 1},
    {"Met", 20, 2},        {"metamorph", 20, 1}, {"highlight", 33, 1},  {"Rev Axis", 34, 1},
    {"MovX", 35, 5},       {"MovY", 36, 5},      {"MovZ", 37, 5},       {"SclX", 38, 5},
    {"SclY", 39, 5},       {"SclZ", 40, 5},      {"Prsp", 41, 3},       {"ColR", 42, 5},
    {"ColG", 43, 5},       {"ColB", 44, 5},      {"ColT", 45, 2},       {"HShn", 46, 2},
    {"HRgh", 47, 2},       {"HInt", 46, 1},      {"HWid", 47, 1},       {"ScSX", 48, 2},
    {"ScSY", 49, 2},       {"ScSZ", 50, 2},      {"TMet", 51, 2},       {"CAng", 58, 4},
    {"Actv", 100, 6},      {"Efx", 1000, 2},
};

// Indexed by the unit number from FindScriptUnit. ReadUnitsBlock takes only entries 1 to 6 as
// lengths, so the 0.0 at either end does not become a factor there.
const double ScriptUnitFeet[kUnitCount] = {0.0, 1.0, 0.083333336, 3.0, 0.0032808399, 0.0328084, 3.28084, 0.0};

namespace {

constexpr double kColourToPercent = 0.3921568627450981;  // 100 / 255

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameText(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (Upper(*a) != Upper(*b)) return false;
  // The loop stops at the end of the shorter text, and this is true only if both ended there:
  // "Rot" does not match "Rotate".
  return *a == *b;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsWordChar(char c) {
  // strchr also finds the terminating zero, hence the test for c != 0. A '#' counts as a word
  // character, so "Box#2" is one word; ReadScriptWord takes it for a comment only where a word
  // would begin.
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c != 0 && std::strchr(".:\\+_#-", c) != nullptr) ||
         c == 4;
}

}  // namespace

int FormatScriptNumber(char* out, int size, double value, int precision) {
  if (out == nullptr || size <= 0) return 0;
  char text[64];
  // to_chars writes a decimal point in any locale, which is what from_chars in ReadScriptNumbers
  // expects.
  auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
  if (error != std::errc{}) end = text;
  std::string widened(text, end);
  std::size_t e = widened.find('e');
  // A two-digit exponent is widened to three: in "1e-05" the part from the e is 4 characters long,
  // and a zero after the sign makes it "1e-005".
  if (e != std::string::npos && widened.size() - e == 4) widened.insert(e + 2, 1, '0');
  int length = static_cast<int>(widened.size()) < size ? static_cast<int>(widened.size()) : size - 1;
  std::memcpy(out, widened.data(), static_cast<std::size_t>(length));
  out[length] = '\0';
  return length;
}

int ScriptKeywordIs(const char* word, const char* keyword) {
  return word != nullptr && keyword != nullptr && SameText(word, keyword) ? 1 : 0;
}

// 0 stands for an unknown or null name, so no row may use it as a code.
std::int32_t FindEffectCode(const char* name) {
  if (name == nullptr) return 0;
  for (const EffectName& row : EffectNameTable)
    if (SameText(row.name, name)) return row.code;
  return 0;
}

const char* EffectCodeName(std::int32_t code) {
  for (const EffectName& row : EffectNameTable)
    if (row.code == code) return row.name;
  return nullptr;
}

// The name is put in upper case and padded with blanks to two characters, so "m" is looked up as
// "M ". Anything longer than two characters is no unit and gives -1.
int FindScriptUnit(const char* name) {
  if (name == nullptr) return -1;
  char padded[3] = {' ', ' ', '\0'};
  std::size_t length = std::strlen(name);
  if (length > 2) return -1;
  for (std::size_t i = 0; i < length; ++i) padded[i] = Upper(name[i]);
  for (int i = 0; i < kUnitCount; ++i)
    if (SameText(UnitNames[i], padded)) return i;
  return -1;
}

// The line end stays in the text, and a line longer than the buffer is continued by the next call.
// 1 means that something was stored, so a last line without a line end still counts.
int ReadScriptLine(ByteStream& stream, char* line, int size) {
  if (line == nullptr || size <= 1) return 0;
  int stored = 0;
  while (stored < size - 1) {
    std::uint8_t byte = stream.ReadByte();
    // Tested after the read, because only then is it known whether the byte is valid; what was
    // stored before it is still returned.
    if (stream.GetError() != 0) break;
    // Complementing has to come before the tests for zero and line end, which need the plain byte.
    if (stream.ComplementFlag() != 0) byte = static_cast<std::uint8_t>(~byte);
    // A zero byte would end the line's text early; it reads as a blank.
    line[stored++] = byte == 0 ? ' ' : static_cast<char>(byte);
    if (byte == '\n') break;
  }
  line[stored] = '\0';
  return stored > 0 ? 1 : 0;
}

// Repeated calls walk along the line, as position moves behind the word, even when the buffer took
// only part of it. 0 means a line end or a comment, with position left on that character. word may
// be null to skip a word.
int ReadScriptWord(const char* line, int* position, char* word, int size) {
  if (word != nullptr && size > 0) word[0] = '\0';
  if (line == nullptr || position == nullptr || *position < 0) return 0;
  int at = *position;
  if (at > static_cast<int>(std::strlen(line))) return 0;
  while (line[at] != '\0' && line[at] != '\n' && line[at] != '#' && !IsWordChar(line[at])) ++at;
  if (line[at] == '\0' || line[at] == '\n' || line[at] == '#') {
    *position = at;
    return 0;
  }
  int start = at;
  while (IsWordChar(line[at])) ++at;
  if (word != nullptr && size > 0) {
    int length = at - start < size - 1 ? at - start : size - 1;
    std::memcpy(word, line + start, static_cast<std::size_t>(length));
    word[length] = '\0';
  }
  *position = at;
  return 1;
}

// With ModelName "a b" and position 9, the value starts at 11 and position ends at 14, on the
// closing quote and not behind it. An empty pair of quotes is a value too and returns 1.
int ReadQuotedValue(const char* line, int* position, char* value, int size) {
  if (value != nullptr && size > 0) value[0] = '\0';
  if (line == nullptr || position == nullptr || *position < 0) return 0;
  int length = static_cast<int>(std::strlen(line));
  if (*position > length) return 0;
  const char* open = std::strchr(line + *position, '"');
  // Without an opening quote, one character is skipped as the separator: in TARGET Box, position 6
  // is the blank and the value starts at 7.
  int start = open != nullptr ? static_cast<int>(open - line) + 1 : *position + 1;
  if (start > length) return 0;
  char first = line[start];
  if (first == '\0' || first == '\n' || first == '#') {
    *position = start;
    return 0;
  }
  // Without its closing quote the value ends at the line end.
  int end = start;
  while (line[end] != '\0' && line[end] != '"' && line[end] != '\n') ++end;
  if (line[end] != '"') {
    while (end > start && line[end - 1] == '\r') --end;
  }
  if (value != nullptr && size > 0) {
    int copied = end - start < size - 1 ? end - start : size - 1;
    std::memcpy(value, line + start, static_cast<std::size_t>(copied));
    value[copied] = '\0';
  }
  *position = end;
  return 1;
}

// Whatever cannot belong to a number is blanked first, so labels need no parsing: x=1.5 y=-2
// leaves 1.5 and -2. Returns how many numbers were stored; entries beyond that keep their old
// contents.
int ReadScriptNumbers(const char* line, int position, float* values, int count) {
  if (line == nullptr || values == nullptr || position < 0) return 0;
  int length = static_cast<int>(std::strlen(line));
  if (length > kShortLineSize) length = kShortLineSize;
  if (position >= length) return 0;
  std::string text(line + position, line + length);
  bool keptSign = false;  // the last character kept was an "e" or a "+"
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool previousDigit = i > 0 && IsDigit(text[i - 1]);
    // An e counts only after a digit, and a + only after a kept e or +, so 1e+5 survives while the
    // letters of a label go.
    bool keep = IsDigit(c) || c == '.' || c == '-' || (c == 'e' && previousDigit) || (c == '+' && keptSign);
    keptSign = keep && (c == 'e' || c == '+');
    if (!keep) text[i] = ' ';
  }
  int read = 0;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (read < count) {
    while (at < end && *at == ' ') ++at;
    if (at == end) break;
    float value = 0.0f;
    auto [next, error] = std::from_chars(at, end, value, std::chars_format::general);
    // from_chars leaves the value untouched when it is out of range, so 1e99 is stored as 0 and
    // still takes its place; the numbers after it do not move up.
    if (error == std::errc::result_out_of_range) {
      while (next < end && *next != ' ') ++next;
    } else if (error != std::errc{}) {
      // A lone minus sign or point is no number and ends the reading.
      break;
    }
    values[read++] = value;
    at = next;
  }
  return read;
}

// The factor is the unit's length in feet times 40, so an entry of 3.0 gives 120. A block without
// a usable line gives 1.0, and the end of the stream closes it just as ENDUNITS does.
double ReadUnitsBlock(ByteStream& stream, int* lineCount) {
  double factor = 1.0;
  // Starts as user-defined, so that a SCALE line counts without a SYSTEM line before it.
  int remembered = kUnitUserDefined;
  char line[kUnitsLineSize];
  char word[kUnitsLineSize];
  while (ReadScriptLine(stream, line, sizeof line) != 0) {
    if (lineCount != nullptr) ++*lineCount;
    if (line[0] == '\n' || line[0] == '#') continue;
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    if (SameText(word, "ENDUNITS")) break;
    if (SameText(word, "SYSTEM")) {
      char name[kUnitsLineSize];
      int unit = ReadScriptWord(line, &position, name, sizeof name) != 0 ? FindScriptUnit(name) : -1;
      if (unit >= 1 && unit <= 6) {
        factor = ScriptUnitFeet[unit] * 40.0;
      } else {
        factor = 1.0;
      }
      remembered = unit;
    } else if (SameText(word, "SCALE") && remembered == kUnitUserDefined) {
      float scale = 0.0f;
      // A Scale of 0.5 gives 20; a line without a number leaves the factor alone.
      if (ReadScriptNumbers(line, position, &scale, 1) == 1) factor = static_cast<double>(scale) * 40.0;
    }
  }
  return factor;
}

void ScriptTextWriter::Line(std::string_view text) {
  text_.append(text);
  text_.append("\r\n");
}

void ScriptTextWriter::Format(const char* format, ...) {
  char line[kTopLineSize];
  va_list arguments;
  va_start(arguments, format);
  int length = std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (length < 0) length = 0;
  // vsnprintf returns the length the full text would have had, so a longer text is cut here to
  // what the buffer holds.
  Line(std::string_view(line, length < static_cast<int>(sizeof line) ? static_cast<std::size_t>(length) : sizeof line - 1));
}

void ScriptTextWriter::Number(std::string& into, double value, int precision) {
  char text[64];
  int length = FormatScriptNumber(text, sizeof text, value, precision);
  into.append(text, static_cast<std::size_t>(length));
}

void ScriptTextWriter::Header(const char* modelPath) {
  Line("#Zeltrano animation script file");
  Line();
  Line();
  Format("ScriptVersion  %d", kScriptVersion);
  Line();
  Line();
  Format("ModelName  \"%s\"", modelPath != nullptr ? modelPath : "");
  Line();
}

void ScriptTextWriter::IntervalTime(int frames) {
  Line();
  Format("IntTime      %d frames", frames);
  Line();
}

void ScriptTextWriter::MovieSettings(const MovieSettingsRecord& settings) {
  // One character longer than the field, so that the text ends in a zero even when the field is
  // completely filled.
  char type[sizeof settings.movieType + 1] = {};
  std::memcpy(type, settings.movieType, sizeof settings.movieType);
  auto fixed = [](float value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 1);
    return error == std::errc{} ? std::string(text, end) : std::string("0.0");
  };
  // The leading # makes this line and the closing one comments to ReadScriptWord.
  Line("#MOVIE DIALOG");
  Format("MovieType\t%s", type);
  // Any value other than 8 is written as 24 bits; reading takes just the number in front of the
  // word.
  Format("MovieFormat\t%s", settings.movieFormat == 8 ? "8 bits" : "24 bits");
  Format("Colors\t%d", settings.colors);
  Format("MovieXRes\t%d", settings.movieXRes);
  Format("WorkingAreaXRes\t%d", settings.workingXRes);
  Format("WorkingAreaYRes\t%d", settings.workingYRes);
  Format("SceneLength\t%s", fixed(settings.sceneLength).c_str());
  Format("Pause\t%s", fixed(settings.pause).c_str());
  Format("FrameRate\t%d", settings.frameRate);
  Format("InOut\t%s", SameText(settings.inOut, "in") ? "In" : "Out");
  Line("#END MOVIE DIALOG");
}

void ScriptTextWriter::Units(int unit, double unitScale) {
  // UnitNames is indexed below, so an unknown unit number falls back to 0.
  if (unit < 0 || unit >= kUnitCount) unit = 0;
  Line();
  Line("UNITS");
  Format("  System %s", UnitNames[unit]);
  if (unit == kUnitUserDefined) {
    std::string line = "  Scale ";
    // The reader multiplies by 40 and so gets 1 / unitScale: 0.025 is written as 1 and read back
    // as 40. Zero is written as 0 to avoid the division.
    Number(line, unitScale != 0.0 ? 1.0 / (unitScale * 40.0) : 0.0);
    Line(line);
  }
  Line("ENDUNITS");
}

void ScriptTextWriter::ValueLine(const char* keyword, const float* values, int count) {
  std::string line = "            ";
  line.append(keyword);
  for (int i = 0; i < count; ++i) {
    line.push_back(' ');
    Number(line, static_cast<double>(values[i]), 7);
  }
  Line(line);
}

// Returns false with nothing appended for a code that has no written form. A name in the table is
// not enough: Move, code 1, is refused. Lengths are multiplied by unitScale here and by factor in
// ScriptEffectRecords.
bool ScriptTextWriter::Effect(std::int32_t code, const float* values, const EaseRecord& ease, double unitScale) {
  const char* name = EffectCodeName(code);
  if (name == nullptr) return false;
  auto scaled = [&](double factor, double offset = 0.0) { return static_cast<float>(offset + values[0] * factor); };
  float value = 0.0f;
  const char* keyword = "delta";
  switch (code) {
    case 3: case 8: case 17: case 34: case 57: case 59: {
      Line(std::string("         ") + name);
      ValueLine("angle", values, 1);
      for (int point = 0; point < 2; ++point) {
        std::string line = point == 0 ? "            point1" : "            point2";
        static const char* const axes[3] = {" x=", " y=", " z="};
        for (int axis = 0; axis < 3; ++axis) {
          line.append(axes[axis]);
          // values[0] is the angle, 1 to 3 are the first point and 4 to 6 the second, the same
          // layout that ReadScriptEffect fills.
          Number(line, values[1 + point * 3 + axis] * unitScale, 7);
        }
        Line(line);
      }
      Easing(ease);
      return true;
    }
    // The name is the whole effect: FormOf gives these codes no lines to read, so none may be
    // written.
    case 18: case 19:
      Line(std::string("         ") + name);
      return true;
    case 20: {
      Line(std::string("         ") + name);
      std::string line = "            metrec ";
      Number(line, static_cast<double>(values[0]));
      line.push_back(' ');
      Line(line);
      Easing(ease);
      return true;
    }
    case 11:
      keyword = "scale";
      // A reciprocal percentage: 2.0 is written as 50 and read back as 100 / 50 = 2.0. Zero is
      // written as 0, for which the reader makes no record.
      value = values[0] != 0.0f ? static_cast<float>(100.0 / values[0]) : 0.0f;
      break;
    case 38: case 39: case 40: case 48: case 49: case 50:
      keyword = "scale";
      value = scaled(100.0);
      break;
    case 12: case 13: case 14: case 35: case 36: case 37: case 41:
      value = scaled(unitScale);
      break;
    case 42: case 43: case 44:
      // 255 is written as 100, and the reader's factor of 2.55 brings it back.
      value = scaled(kColourToPercent);
      break;
    case 45: case 58:
      value = values[0];
      break;
    case 46:
      value = scaled(100.0);
      break;
    case 47:
      // The written number falls as the value rises: 10 becomes 100 - 40 = 60, and (100 - 60) *
      // 0.25 gives 10 again.
      value = scaled(-4.0, 100.0);
      break;
    default:
      return false;
  }
  Line(std::string("         ") + name);
  ValueLine(keyword, &value, 1);
  Easing(ease);
  return true;
}

// Other kinds write no line, and ReadScriptEffect then keeps its starting ease, accelerate 50 50.
void ScriptTextWriter::Easing(const EaseRecord& ease) {
  if (ease.kind == kEaseSpline) {
    std::string line = "            spline tens=";
    Number(line, static_cast<double>(ease.values[0]));
    line.append(" cont=");
    Number(line, static_cast<double>(ease.values[1]));
    line.append(" bias=");
    Number(line, static_cast<double>(ease.values[2]));
    Line(line);
  } else if (ease.kind == kEaseAccelerate) {
    // Fractions are dropped, so 33.9 becomes 33. The limits come before the cast because
    // converting a float outside the int range is undefined; NaN fails the first test and becomes
    // 0.
    auto whole = [](float v) { return v > 0.0f ? (v < 2147483647.0f ? static_cast<int>(v) : 2147483647) : 0; };
    Format("            accelerate %d %d", whole(ease.values[0]), whole(ease.values[1]));
  }
}

void ScriptTextWriter::ObjectStart(const char* name) {
  Line();
  Format("OBJECT \"%s\"", name);
}

// The KEYFRAME line opens the interval, so the one behind the last interval has to come from
// ObjectEnd: 3 intervals and a closing keyframe make 4.
void ScriptTextWriter::IntervalStart(int number, int frames) {
  Line();
  Line("   KEYFRAME");
  Line();
  Format("   Interval  %d", number);
  Format("      frames    %d", frames);
}

void ScriptTextWriter::IntervalEnd() { Line("   EndInterval"); }

void ScriptTextWriter::ObjectEnd(bool closingKeyframe) {
  if (closingKeyframe) {
    Line();
    Line("   KEYFRAME ");
  }
  Line();
  Line("ENDOBJECT");
  Line();
}

// A line put back is served from last_ and not counted again. Only one line is held, as cut by the
// buffer size of the call that read it.
bool ScriptLineSource::Next(char* line, int size) {
  if (line == nullptr || size <= 1) return false;
  if (putBack_) {
    putBack_ = false;
    std::size_t length = last_.size() < static_cast<std::size_t>(size - 1) ? last_.size() : static_cast<std::size_t>(size - 1);
    std::memcpy(line, last_.data(), length);
    line[length] = '\0';
    return true;
  }
  if (ReadScriptLine(stream_, line, size) == 0) return false;
  ++lineCount_;
  last_ = line;
  return true;
}

// Effect names may contain blanks, at which ReadScriptWord would stop: "Rev X" stays whole, while
// trailing blanks and carriage returns go. A quote also ends the name, so Efx "Fade" gives Efx,
// and ReadEfxBlock takes the quoted part.
void ScriptEffectName(const char* line, char* name, int size) {
  if (name == nullptr || size <= 0) return;
  name[0] = '\0';
  if (line == nullptr) return;
  int at = 0;
  while (line[at] != '\0' && line[at] != '\n' && !IsWordChar(line[at])) ++at;
  int end = at;
  while (line[end] != '\0' && line[end] != '\n' && line[end] != '"') ++end;
  while (end > at && (line[end - 1] == ' ' || line[end - 1] == '\r')) --end;
  int length = end - at < size - 1 ? end - at : size - 1;
  std::memcpy(name, line + at, static_cast<std::size_t>(length));
  name[length] = '\0';
}

namespace {

enum class ValueForm { None, Delta, Scale, Axis, MetRec, Target, Efx };

struct EffectForm {
  ValueForm form;
  int numbers;  // numbers of the DELTA or SCALE line
};

// Decides which keyword ReadScriptEffect waits for and how many numbers it must carry. No count
// may exceed 4, the size of the buffer there. Unknown codes below 1000 become None, so their lines
// stay unread.
EffectForm FormOf(std::int32_t code) {
  switch (code) {
    case 1: case 2: case 9: case 10: return {ValueForm::Delta, 3};
    case 3: case 8: case 17: case 34: case 57: case 59: return {ValueForm::Axis, 0};
    case 4: case 5: case 6: return {ValueForm::Scale, 3};
    case 11: case 38: case 39: case 40: case 48: case 49: case 50: return {ValueForm::Scale, 1};
    case 12: case 13: case 14: case 35: case 36: case 37: case 41: case 42: case 43: case 44: case 45: case 46:
    case 47: case 58:
      return {ValueForm::Delta, 1};
    case 15: return {ValueForm::Delta, 4};
    case 33: return {ValueForm::Delta, 2};
    case 20: return {ValueForm::MetRec, 1};
    case 51: return {ValueForm::Target, 0};
    default: return {code >= 1000 ? ValueForm::Efx : ValueForm::None, 0};
  }
}

// An easing line: true when the keyword is one, the pending ease changed by
// the numbers it carries.
bool ReadEasing(const char* keyword, const char* line, int position, EaseRecord* ease) {
  float numbers[3];
  if (SameText(keyword, "spline")) {
    // A keyword with too few numbers still counts as an easing line: it is consumed and leaves the
    // ease as it was.
    if (ReadScriptNumbers(line, position, numbers, 3) == 3) *ease = {kEaseSpline, {numbers[0], numbers[1], numbers[2]}};
    return true;
  }
  if (SameText(keyword, "accelerate")) {
    if (ReadScriptNumbers(line, position, numbers, 2) == 2) *ease = {kEaseAccelerate, {numbers[0], numbers[1], 0.0f}};
    return true;
  }
  static const char* const parameters[3] = {"TENS", "CONT", "BIAS"};
  for (int i = 0; i < 3; ++i) {
    if (!SameText(keyword, parameters[i])) continue;
    if (ReadScriptNumbers(line, position, numbers, 1) == 1) {
      ease->kind = kEaseSpline;
      ease->values[i] = numbers[0];
    }
    return true;
  }
  return false;
}

// Lines beyond kEfxLineCount are read and dropped, so that the source still ends up behind ENDEFX.
// Returns 0 if the stream ends first.
int ReadEfxBlock(ScriptLineSource& source, const char* nameLine, ScriptEffect* effect) {
  int position = 0;
  ReadQuotedValue(nameLine, &position, effect->efxName, sizeof effect->efxName);
  char line[kTopLineSize];
  char word[kTopLineSize];
  while (source.Next(line, sizeof line)) {
    int at = 0;
    if (ReadScriptWord(line, &at, word, sizeof word) != 0 && SameText(word, "ENDEFX")) return 1;
    if (effect->efxLineCount < kEfxLineCount) {
      const std::size_t length = strnlen(line, kEfxLineSize - 1);
      std::memcpy(effect->efxLines[effect->efxLineCount], line, length);
      effect->efxLines[effect->efxLineCount][length] = '\0';
      ++effect->efxLineCount;
    }
  }
  return 0;
}

}  // namespace

// Reads until the values are complete and a keyword comes that does not belong to the effect; that
// line is put back for the caller. Before completion, unknown keywords are skipped. 0 means too
// few numbers, a stream that ended early or a refused spline.
int ReadScriptEffect(ScriptLineSource& source, const char* nameLine, ScriptEffect* effect, bool strictHighlight) {
  if (effect == nullptr) return 0;
  effect->ease = {kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
  EffectForm form = FormOf(effect->code);
  if (form.form == ValueForm::None) return 1;
  if (form.form == ValueForm::Efx) return ReadEfxBlock(source, nameLine, effect);
  bool complete = false;
  // Counts ANGLE, POINT1 and POINT2 lines in whatever order they come; the third completes the
  // effect.
  int axisParts = 0;
  char line[kTopLineSize];
  char word[kTopLineSize];
  while (source.Next(line, sizeof line)) {
    int position = 0;
    if (ReadScriptWord(line, &position, word, sizeof word) == 0) continue;
    float numbers[4] = {};
    bool value = true;
    if (form.form == ValueForm::Delta && SameText(word, "DELTA")) {
      if (ReadScriptNumbers(line, position, numbers, form.numbers) != form.numbers) return 0;
      std::memcpy(effect->values, numbers, sizeof(float) * static_cast<std::size_t>(form.numbers));
      complete = true;
    } else if (form.form == ValueForm::Scale && SameText(word, "SCALE")) {
      if (ReadScriptNumbers(line, position, numbers, form.numbers) != form.numbers) return 0;
      std::memcpy(effect->values, numbers, sizeof(float) * static_cast<std::size_t>(form.numbers));
      complete = true;
    } else if (form.form == ValueForm::MetRec && SameText(word, "METREC")) {
      if (ReadScriptNumbers(line, position, numbers, 1) != 1) return 0;
      effect->values[0] = numbers[0];
      complete = true;
    } else if (form.form == ValueForm::Target && SameText(word, "TARGET")) {
      effect->hasTarget = ReadQuotedValue(line, &position, effect->target, sizeof effect->target) != 0;
      complete = true;
    } else if (form.form == ValueForm::Axis && (SameText(word, "POINT1") || SameText(word, "POINT2"))) {
      if (ReadScriptNumbers(line, position, numbers, 3) != 3) return 0;
      std::memcpy(effect->values + (SameText(word, "POINT1") ? 1 : 4), numbers, sizeof(float) * 3);
      complete = complete || ++axisParts >= 3;
    } else if (form.form == ValueForm::Axis && SameText(word, "ANGLE")) {
      int count = ReadScriptNumbers(line, position, numbers, 2);
      if (count == 0) return 0;
      if (count == 2) {
        // Tilt and Pan as two angles: the axis points stay at the origin.
        effect->values[0] = effect->code == 57 ? numbers[1] : numbers[0];
        for (int i = 1; i < 7; ++i) effect->values[i] = 0.0f;
        complete = true;
      } else {
        effect->values[0] = numbers[0];
        complete = complete || ++axisParts >= 3;
      }
    } else if (form.form == ValueForm::Axis && SameText(word, "SCALE")) {
      if (ReadScriptNumbers(line, position, numbers, 1) != 1) return 0;
      // Kept apart from the values and not counted as an axis part, so it does not complete the
      // effect.
      effect->hasScale = true;
      effect->scale = numbers[0];
    } else if (ReadEasing(word, line, position, &effect->ease)) {
      // Code 33 does not keep a spline from the script: strict reading rejects the effect,
      // otherwise fixed values replace the ones read.
      if (effect->code == 33 && effect->ease.kind == kEaseSpline) {
        if (strictHighlight) return 0;
        effect->ease = {kEaseSpline, {1.0f, 0.0f, 0.0f}};
      }
      if (effect->code == 51 && effect->ease.kind == kEaseSpline) effect->ease = {kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
    } else {
      value = false;
    }
    // Easing keywords were tried first, so easing lines behind the values still belong to this
    // effect.
    if (!value && complete) {
      source.PutBack();
      return 1;
    }
  }
  // The end of the stream inside an effect block rejects the file.
  return 0;
}

// The result tells whether the keyword is a movie setting, not whether its value could be read: a
// missing number is stored as 0.
bool ReadMovieSettingsLine(const char* keyword, const char* line, int position, MovieSettingsRecord* settings) {
  if (keyword == nullptr || settings == nullptr) return false;
  auto word = [&](char* out, int size) {
    int at = position;
    ReadScriptWord(line, &at, out, size);
  };
  // size includes the terminator and may not exceed the 8 of text. whole(3) takes two characters,
  // enough for the 24 in "24 bits".
  auto whole = [&](int size) {
    char text[8] = {};
    word(text, size);
    return std::atoi(text);
  };
  if (SameText(keyword, "MovieType")) {
    // A keyword longer than the field names no type: it is kept empty
    // rather than cut to a keyword it is not.
    char type[sizeof settings->movieType + 1] = {};
    word(type, sizeof type);
    if (std::strlen(type) >= sizeof settings->movieType) type[0] = '\0';
    std::memcpy(settings->movieType, type, sizeof settings->movieType);
  } else if (SameText(keyword, "MovieFormat")) {
    settings->movieFormat = whole(3);
  } else if (SameText(keyword, "Colors")) {
    settings->colors = whole(4);
  } else if (SameText(keyword, "MovieXRes")) {
    settings->movieXRes = whole(6);
  } else if (SameText(keyword, "WorkingAreaXRes")) {
    settings->workingXRes = whole(6);
  } else if (SameText(keyword, "WorkingAreaYRes")) {
    settings->workingYRes = whole(6);
  } else if (SameText(keyword, "FrameRate")) {
    settings->frameRate = whole(6);
  } else if (SameText(keyword, "InOut")) {
    word(settings->inOut, 4);
  } else if (SameText(keyword, "SceneLength") || SameText(keyword, "Pause")) {
    float value = 0.0f;
    if (ReadScriptNumbers(line, position, &value, 1) != 1) value = 0.0f;
    (SameText(keyword, "Pause") ? settings->pause : settings->sceneLength) = value;
  } else {
    return false;
  }
  return true;
}

// Splits an effect into records and returns their number; records needs room for 4, which code 15
// can fill with three colours and code 45. 0 is a regular result, for a Move without a sizeable
// component or a code without a case, such as 51.
int ScriptEffectRecords(const ScriptEffect& effect, double factor, ScriptRecordedEffect records[4]) {
  int count = 0;
  auto add = [&](std::int32_t code, double value) {
    records[count] = ScriptRecordedEffect{};
    records[count].code = code;
    records[count].count = 1;
    records[count].values[0] = static_cast<float>(value);
    ++count;
  };
  // Leaves out components that are practically zero, where add would record them.
  auto addSized = [&](std::int32_t code, double value) {
    if (std::fabs(value) > 0.000001) add(code, value);
  };
  const float* v = effect.values;
  switch (effect.code) {
    case 1: case 2: case 9: case 10: {
      std::int32_t first = effect.code <= 2 ? 35 : 12;
      // Move with 0 2 0 and a factor of 40 gives a single record, code 36 with 80. Codes 9 and 10
      // count up from 12 instead.
      for (int i = 0; i < 3; ++i) addSized(first + i, v[i] * factor);
      break;
    }
    case 3: case 8: case 17: case 34: case 57: case 59:
      records[0] = ScriptRecordedEffect{};
      records[0].code = effect.code;
      records[0].count = 7;
      // The angle is taken as it is; only the six point coordinates are lengths and need the
      // factor.
      records[0].values[0] = v[0];
      for (int i = 1; i < 7; ++i) records[0].values[i] = static_cast<float>(v[i] * factor);
      count = 1;
      break;
    case 4: case 5: case 6:
      // A component of 100 per cent changes nothing and is left out.
      for (int i = 0; i < 3; ++i)
        if (std::fabs(v[i] - 100.0) > 0.000001) add(48 + i, v[i] * 0.01);
      break;
    case 11:
      if (v[0] != 0.0f) add(11, 100.0 / v[0]);
      break;
    case 38: case 39: case 40: case 48: case 49: case 50: case 46:
      add(effect.code, v[0] * 0.01);
      break;
    case 12: case 13: case 14: case 35: case 36: case 37: case 41:
      add(effect.code, v[0] * factor);
      break;
    case 42: case 43: case 44:
      add(effect.code, v[0] * 2.55);
      break;
    case 45: case 58:
      add(effect.code, v[0]);
      break;
    case 47:
      add(47, (100.0 - v[0]) * 0.25);
      break;
    case 15:
      for (int i = 0; i < 3; ++i) addSized(42 + i, v[i] * 2.55);
      addSized(45, v[3]);
      break;
    case 33:
      addSized(46, v[0] * 0.01);
      addSized(47, (100.0 - v[1]) * 0.25);
      break;
    case 18: case 19:
      records[0] = ScriptRecordedEffect{};
      records[0].code = effect.code;
      count = 1;
      break;
    case 20:
      add(20, v[0]);
      break;
    default:
      break;
  }
  return count;
}
