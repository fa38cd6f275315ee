// The fills' decisions apart from their windows: gradient records and strip
// stops, the library's value text, library file names, texture settings,
// the button block and the steps of saving a scheme.
#include "fills/button_look.h"
#include "fills/fill_file_names.h"
#include "fills/gradient_library_text.h"
#include "fills/gradient_stops.h"
#include "fills/scheme_save.h"
#include "fills/texture_settings.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// Calls the fills' functions directly on small records and compares the results with numbers
// worked out by hand, mostly through tables whose failing row is named in the message. The button
// block is read back by byte offset, so its layout is checked and not just its fields.
// SaveEditedScheme runs against a host that takes its answers from queues and logs the steps, so
// their order counts as much as the result. The tests share only constants and helpers, so they
// can run in any order.
constexpr DWORD kWhite = 0xFFFFFF;

// Sets the value with its state. In these tests 1 marks a value as known; 2 or 3 makes
// StopsFromGradient fall back on its defaults.
void SetKind(qxGradientProps& g, WORD kindState, LONG kind) {
  g.multiColorState = kindState;
  g.multiColor = kind;
}

TEST(GradientStops, TheStripLoadsWhatTheRecordGives) {
  // Black to white over the whole strip, the answer whenever a needed field is not known.
  const std::vector<bxGradientStop> defaults = {{0, 0}, {kGradientStripEnd, kWhite}};
  qxGradientProps unknown{};
  SetKind(unknown, 2, 1);
  EXPECT_EQ(StopsFromGradient(unknown), defaults);

  qxGradientProps twoStop{};
  SetKind(twoStop, 1, 0);
  twoStop.baseColorState = twoStop.intensityState = 1;
  twoStop.baseColor = 0x09336699;  // a scheme link byte on top: not a colour
  twoStop.intensity = 0;
  EXPECT_EQ(StopsFromGradient(twoStop), (std::vector<bxGradientStop>{{0, 0x336699}, {kGradientStripEnd, 0}}));
  twoStop.intensity = 65535;
  EXPECT_EQ(StopsFromGradient(twoStop)[1].color, kWhite);
  // The base colour is still known here, but one unknown half is enough to give up both stops.
  twoStop.intensityState = 2;
  EXPECT_EQ(StopsFromGradient(twoStop), defaults);

  qxGradientProps stops{};
  SetKind(stops, 1, 1);
  stops.stopsState = 1;
  // Positions 5 and 32000 become 0 and the strip's end, while 9000 in the middle is kept.
  for (auto [position, color] : {std::pair{5, 0x0000FFu}, {9000, 0x00FF00u}, {32000, 0xFF0000u}}) {
    stops.stopPositions.Add(static_cast<WORD>(position));
    stops.stopColors.Add(color);
  }
  // The first and last entries stand at the ends whatever their positions.
  EXPECT_EQ(StopsFromGradient(stops),
            (std::vector<bxGradientStop>{{0, 0x0000FF}, {9000, 0x00FF00}, {kGradientStripEnd, 0xFF0000}}));
  // Now there are three colours for two positions. Arrays that do not match give no stops at all,
  // which a caller can tell from the defaults.
  stops.stopPositions.RemoveAt(1);
  EXPECT_TRUE(StopsFromGradient(stops).empty());
  // The arrays still do not match, so this also shows that the state is looked at before the
  // lengths.
  stops.stopsState = 3;
  EXPECT_EQ(StopsFromGradient(stops), defaults);
}

// The percentage is the shading times 100 over 65535 with the fraction cut: 32767 gives 49.99 and
// so 49, 32768 gives 50. Larger values stop at 100. For the colour, 0 is black, 50 percent the
// colour itself and 100 white.
TEST(GradientStops, ShadingTintsAsTheEngineDoes) {
  struct Case {
    LONG shading;
    LONG percent;
  };
  // The track bar's maximum, its middle, and values past the range.
  const Case cases[] = {{0, 0}, {32267, 49}, {32767, 49}, {32768, 50}, {64535, 98}, {65535, 100}, {70000, 100}};
  for (const Case& c : cases) EXPECT_EQ(ShadingPercent(c.shading), c.percent) << c.shading;
  EXPECT_EQ(ShadedColor(0x804020, 0), 0u);
  EXPECT_EQ(ShadedColor(0x804020, 32768), 0x804020u);
  EXPECT_EQ(ShadedColor(0x804020, 65535), kWhite);
}

TEST(GradientStops, StoringKeepsTheOtherFieldsAndSortsTheStops) {
  qxGradientProps g{};
  SetKind(g, 1, 0);
  g.kindState = 1;
  g.kind = 4;
  g.variantState = 2;
  // A stop left from before; the count of three below shows that storing replaces the arrays and
  // does not add to them.
  g.stopColors.Add(7);
  // The stop at 100 comes last on purpose, and must end up second, between the two ends.
  StoreStopsInGradient({{0, 1}, {kGradientStripEnd, 3}, {100, 2}}, g);
  // The unary plus hands gtest a plain value in place of a reference to the record's field.
  EXPECT_EQ(+g.multiColor, 1);
  EXPECT_EQ(+g.multiColorState, 1);
  EXPECT_EQ(+g.stopsState, 1);
  EXPECT_EQ(+g.kind, 4);
  EXPECT_EQ(+g.variantState, 2);
  ASSERT_EQ(g.stopColors.GetSize(), 3);
  EXPECT_EQ(g.stopColors[1], 2u);
  EXPECT_EQ(g.stopPositions[1], 100);
  EXPECT_EQ(g.stopPositions[2], kGradientStripEnd);
}

TEST(GradientStops, PositionsShownAndTypedOnTheStrip) {
  CString shown;
  shown.Format("%.0f", ShownStripPosition(16384, 0, kGradientStripEnd));
  EXPECT_STREQ(shown, "50");
  struct Case {
    double typed;
    LONG value;
  };
  // Typed figures run from 0 to 99, not 100: with the end at 32767, 50 gives 50 x 32767 / 99 =
  // 16548.99, cut to 16548, and 99 lands exactly on the end.
  const Case cases[] = {{50, 16548}, {99, kGradientStripEnd}, {0, 0}, {1, 330}};
  for (const Case& c : cases) EXPECT_EQ(TypedStripPosition(c.typed, 0, kGradientStripEnd), c.value) << c.typed;
  // The result is counted from the start of the range: 100 + 50 x 99 / 99 = 150.
  EXPECT_EQ(TypedStripPosition(50, 100, 199), 150);
}

// The text holds the number of interior stops, the start and end colours, then a position and
// colour for each interior stop, all in decimal. The two ends have no position written, since it
// is fixed.
TEST(GradientLibraryText, WrittenFromTheStops) {
  EXPECT_STREQ(FormatGradientLibraryValue({{0, 0}, {kGradientStripEnd, kWhite}}), "0,0,16777215");
  EXPECT_STREQ(FormatGradientLibraryValue({{0, 0}, {8192, 255}, {24576, 65280}, {kGradientStripEnd, kWhite}}),
               "2,0,16777215,8192,255,24576,65280");
}

// The parser keeps what it could read and says through complete whether it got everything the
// leading count promised. "1,0,16777215" promises one interior stop and has none, so both colours
// are kept but complete is false. A position without its colour is dropped.
TEST(GradientLibraryText, ReadAsFarAsItGoes) {
  struct Case {
    const char* text;
    bool start;
    bool end;
    std::vector<bxGradientStop> interior;
    bool complete;
  };
  const Case cases[] = {
      {"2,0,16777215,8192,255,24576,65280", true, true, {{8192, 255}, {24576, 65280}}, true},
      {"0,0,16777215", true, true, {}, true},
      {"1,0,16777215", true, true, {}, false},
      {"1,0,16777215,", true, true, {}, false},  // a comma with nothing after it
      {"2,0,16777215,8192,255,24576", true, true, {{8192, 255}}, false},
      {"1,0", true, false, {}, false},
      {"", false, false, {}, false},
      {"3", false, false, {}, false},
  };
  for (const Case& c : cases) {
    const bxGradientLibraryValue v = ParseGradientLibraryValue(c.text);
    EXPECT_EQ(v.startColor.has_value(), c.start) << c.text;
    EXPECT_EQ(v.endColor.has_value(), c.end) << c.text;
    EXPECT_EQ(v.interior, c.interior) << c.text;
    EXPECT_EQ(v.complete, c.complete) << c.text;
  }
  // The last number is the largest a DWORD holds; it must come through unsigned and with its top
  // byte intact.
  const bxGradientLibraryValue v = ParseGradientLibraryValue("1,255,16776960,12,4294967295");
  EXPECT_EQ(*v.startColor, 255u);
  EXPECT_EQ(*v.endColor, 16776960u);
  EXPECT_EQ(v.interior[0].color, 4294967295u);
}

// Letters, digits, spaces, commas, hyphens and underscores stay; the other characters in these
// cases are dropped, dots and slashes among them. Dropping the slash from "Sunset / Blue #2"
// leaves both its spaces. The extension is added last, and only if something is left, so "/#!."
// gives an empty name and not a bare extension.
TEST(FillFileNames, SchemeFilesAreNamedAfterTheScheme) {
  struct Case {
    const char* name;
    const char* file;
  };
  const Case cases[] = {
      {"Sunset / Blue #2", "Sunset  Blue 2.QCS"},
      {"Ocean, deep-blue_1", "Ocean, deep-blue_1.QCS"},
      {"Old.scheme", "Oldscheme.QCS"},
      {"..\\..\\x", "x.QCS"},
      {"/#!.", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(SchemeFileName(c.name), c.file) << c.name;
  EXPECT_STREQ(WithSchemeExtension("a.txt"), "a.QCS");
  // An extension that already matches, whatever its case, is left as it was written.
  EXPECT_STREQ(WithSchemeExtension("a.qcs"), "a.qcs");
  EXPECT_STREQ(WithSchemeExtension("a"), "a.QCS");
}

// A typed name is cut at its first dot before separators and control characters are removed, so
// "..\x" leaves nothing. A name carried by a presentation is not cut: "..\..\x" loses only its
// backslashes and becomes "....x", while a bare ".." is refused as empty.
TEST(FillFileNames, TextureNamesStayOneComponentOfTheFolder) {
  struct Case {
    const char* typed;
    const char* title;
  };
  const Case typed[] = {
      {"Marble.old", "Marble"}, {"..\\x", ""}, {"a/b", "ab"}, {"", ""}, {"C:evil", "Cevil"},
      {"tab\tname", "tabname"}, {" Wood ", "Wood"},
  };
  for (const Case& c : typed) EXPECT_STREQ(TypedTextureFileTitle(c.typed), c.title) << c.typed;
  // A presentation's name keeps its dots, but not a way out of the folder.
  const Case carried[] = {{"Granite v1.2", "Granite v1.2"}, {"..", ""}, {"..\\..\\x", "....x"}, {"\\\\srv\\s", "srvs"}};
  for (const Case& c : carried) EXPECT_STREQ(TextureFileTitle(c.typed), c.title) << c.typed;
  EXPECT_STREQ(TextureFileName("Marble"), "Marble.QTR");
}

TEST(TextureSettings, DisplayedAndInternalValues) {
  const bxTextureParameterRange range{0.0, 2.0, 10.0, 110.0};
  // 1 is halfway from 0 to 2, so it shows halfway from 10 to 110.
  EXPECT_DOUBLE_EQ(DisplayedTextureValue(1.0, range), 60.0);
  EXPECT_DOUBLE_EQ(InternalTextureValue(60.0, range), 1.0);
  EXPECT_DOUBLE_EQ(InternalTextureValue(DisplayedTextureValue(0.37, range), range), 0.37);
  const bxTextureParameterRange reversed{5.0, 1.0, 0.0, 100.0};
  // With the internal range running downwards, 2 lies three quarters of the way from 5 to 1.
  EXPECT_DOUBLE_EQ(DisplayedTextureValue(2.0, reversed), 75.0);
  EXPECT_TRUE(InDisplayedRange(10.0, range));
  EXPECT_TRUE(InDisplayedRange(110.0, range));
  EXPECT_FALSE(InDisplayedRange(110.5, range));
  EXPECT_FALSE(InDisplayedRange(9.0, range));
  // An internal range of no width would mean dividing by zero; the displayed minimum is the answer
  // instead.
  EXPECT_DOUBLE_EQ(DisplayedTextureValue(3.0, {1.0, 1.0, 4.0, 9.0}), 4.0);
  EXPECT_EQ(ShownTextureSettings(3), 3);
  // There are ten edits, so further settings are not shown.
  EXPECT_EQ(ShownTextureSettings(14), 10);
}

// Copies the bytes out, so the block can be checked without its field names and without regard to
// alignment. The offset plus the size of T must lie inside the block.
template <typename T>
T At(const qxButtonProps& p, size_t offset) {
  T v{};
  std::memcpy(&v, reinterpret_cast<const BYTE*>(&p) + offset, sizeof v);
  return v;
}

// Two LONGs come first, then four WORD states at 8 to 14 and four LONG values from 16 on. Padding
// or a reordered field would move a value off its offset and fail here.
TEST(ButtonLook, TheBlockByItsOffsets) {
  const qxButtonProps write = ButtonWriteRequest({2, -3, 7, 11}, TRUE);
  EXPECT_EQ(At<LONG>(write, 0), 1);
  EXPECT_EQ(At<LONG>(write, 4), 0);
  for (size_t state : {8u, 10u, 12u, 14u}) EXPECT_EQ(At<WORD>(write, state), 1) << state;
  EXPECT_EQ(At<LONG>(write, 16), 2);
  EXPECT_EQ(At<LONG>(write, 20), -3);
  EXPECT_EQ(At<LONG>(write, 24), 7);
  EXPECT_EQ(At<LONG>(write, 28), 11);
  EXPECT_EQ(ButtonLookOf(write), (bxButtonLook{2, -3, 7, 11}));
  // The two leading LONGs come out the other way round from the write request above.
  const qxButtonProps read = ButtonReadRequest(FALSE);
  EXPECT_EQ(At<LONG>(read, 0), 0);
  EXPECT_EQ(At<LONG>(read, 4), 1);
}

// The codes are those a track bar sends with its scroll messages. Steps are limited to -20 to 20,
// so a line step from 19 stops at 20; codes 4 and 5 take the reported position and ignore the old
// value, and 8, the end of tracking, changes nothing.
TEST(ButtonLook, TrackBarSteps) {
  struct Case {
    int code;
    LONG value;
    LONG reported;
    LONG next;
  };
  const Case cases[] = {
      {0, 0, 0, -1}, {2, -20, 0, -20}, {1, 19, 0, 20}, {3, 20, 0, 20}, {4, 0, 13, 13}, {5, 0, -9, -9},
      {6, 3, 0, -2},  // Home moves five, not to the end
      {6, -18, 0, -20}, {7, 3, 0, 8}, {7, 18, 0, 20}, {8, 4, 0, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonTrackValue(c.code, c.value, c.reported), c.next) << c.code << " " << c.value;
}

TEST(ButtonLook, Presets) {
  struct Case {
    UINT command;
    // The table lists outside before depth, but the look takes depth before outside: preset 110
    // gives {3, 1, -1, 6}.
    LONG inside, outside, depth;
  };
  const Case cases[] = {{110, 1, 6, -1}, {111, 0, 8, -1}, {112, 0, 8, 0},
                        {113, 0, -8, 0}, {114, 0, 4, -4}, {115, 1, 8, -4}};
  for (const Case& c : cases) {
    // The 3 must survive, since a preset sets only the other three fields.
    bxButtonLook look{3, 0, 0, 0};
    ASSERT_TRUE(ButtonPreset(c.command, look));
    EXPECT_EQ(look, (bxButtonLook{3, c.inside, c.depth, c.outside})) << c.command;
  }
  bxButtonLook look;
  // 116 and 109 are the neighbours of the preset commands on either side.
  EXPECT_FALSE(ButtonPreset(116, look));
  EXPECT_FALSE(ButtonPreset(109, look));
}

// A host that answers from a script and records what it was asked.
class ScriptedSaveHost : public bxSchemeSaveHost {
 public:
  std::deque<int> answers;
  std::deque<std::string> names;  // "" cancels the prompter
  std::vector<std::string> library{"Sunset"};
  // Makes replacing and adding fail, after the attempt has been logged.
  bool failures = false;
  std::vector<std::string> log;

  // The low four bits hold the button set, so icon flags do not affect the log. A case must supply
  // an answer for each question, because front needs a queue that is not empty.
  int Ask(UINT message, UINT buttons) override {
    log.push_back("ask " + std::to_string(message) + ((buttons & 0xF) == MB_YESNO ? " yes/no" : " yes/no/cancel"));
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool PromptName(CString& name) override {
    // Logged before it is overwritten, so the log shows the name the prompter was opened with.
    log.push_back(std::string("prompt ") + static_cast<LPCSTR>(name));
    const std::string typed = names.front();
    names.pop_front();
    if (typed.empty()) return false;
    name = typed.c_str();
    return true;
  }
  // Ignores case, so "sunset" is taken when the library holds "Sunset". It is not logged, being a
  // lookup and not a step.
  bool LibraryHolds(LPCSTR name) override {
    for (const std::string& held : library)
      if (lstrcmpiA(held.c_str(), name) == 0) return true;
    return false;
  }
  bool ReplaceLibraryScheme(LPCSTR name) override {
    log.push_back(std::string("replace ") + name);
    return !failures;
  }
  bool AddLibraryScheme(LPCSTR name) override {
    log.push_back(std::string("add ") + name);
    // A name that leaves no file name, such as "#/?", cannot be added even when failures is off.
    return !failures && SchemeFileName(name).GetLength() > 0;
  }
  void ShowSavedScheme(LPCSTR name) override { log.push_back(std::string("show ") + name); }
};

TEST(SchemeSave, StepsOverScriptedAnswers) {
  // The first flag saves even an unmodified scheme and shows it afterwards; the second skips the
  // question whether to save and goes straight to the name; the last field gives that question's
  // buttons.
  const bxSchemeSaveMode apply{false, true, MB_YESNOCANCEL};
  const bxSchemeSaveMode done{false, false, MB_YESNOCANCEL};
  const bxSchemeSaveMode choose{false, false, MB_YESNO};
  const bxSchemeSaveMode addNow{true, false, MB_YESNOCANCEL};
  struct Case {
    const char* what;
    bxSchemeSaveMode mode;
    bool modified;
    std::deque<int> answers;
    std::deque<std::string> names;
    bool failures;
    int result;
    // The flag is cleared only by a finished save. Declining, cancelling and a failed replace or
    // add leave it set, so the edits still count as unsaved.
    bool modifiedAfter;
    std::vector<std::string> log;
  };
  // When a name is taken, No prompts again starting from the name just typed, Yes replaces the
  // held scheme and Cancel gives up. Declining the first question returns IDNO itself, while a
  // failed save returns the same as a cancelled one.
  const Case cases[] = {
      {"unchanged", done, false, {}, {}, false, kSchemeSaved, false, {}},
      {"declined", choose, true, {IDNO}, {}, false, IDNO, true, {"ask 49800 yes/no"}},
      {"closing cancelled", done, true, {IDCANCEL}, {}, false, kSchemeSaveCancelled, true,
       {"ask 49800 yes/no/cancel"}},
      {"apply, name cancelled", apply, true, {}, {""}, false, kSchemeSaveCancelled, true, {"prompt [Current]"}},
      {"apply, new name", apply, true, {}, {"Dusk"}, false, kSchemeSaved, false, {"prompt [Current]", "add Dusk"}},
      {"taken, No, then another", apply, true, {IDNO}, {"sunset", "Dawn"}, false, kSchemeSaved, false,
       {"prompt [Current]", "ask 49801 yes/no/cancel", "prompt sunset", "add Dawn"}},
      {"taken, Yes", done, true, {IDYES, IDYES}, {"Sunset"}, false, kSchemeSaved, false,
       {"ask 49800 yes/no/cancel", "prompt [Current]", "ask 49801 yes/no/cancel", "replace Sunset"}},
      {"taken, Cancel", apply, true, {IDCANCEL}, {"Sunset"}, false, kSchemeSaveCancelled, true,
       {"prompt [Current]", "ask 49801 yes/no/cancel"}},
      {"replace fails", apply, true, {IDYES}, {"Sunset"}, true, kSchemeSaveCancelled, true,
       {"prompt [Current]", "ask 49801 yes/no/cancel", "replace Sunset"}},
      {"nothing left of the name", apply, true, {}, {"#/?"}, false, kSchemeSaveCancelled, true,
       {"prompt [Current]", "add #/?"}},
      {"add now, unchanged", addNow, false, {}, {"Dusk"}, false, kSchemeSaved, false,
       {"prompt [Current]", "add Dusk", "show Dusk"}},
  };
  for (const Case& c : cases) {
    ScriptedSaveHost host;
    host.answers = c.answers;
    host.names = c.names;
    host.failures = c.failures;
    bool modified = c.modified;
    EXPECT_EQ(SaveEditedScheme(host, c.mode, modified, "[Current]"), c.result) << c.what;
    EXPECT_EQ(modified, c.modifiedAfter) << c.what;
    EXPECT_EQ(host.log, c.log) << c.what;
    // An answer left over means that a question the case expected was never asked.
    EXPECT_TRUE(host.answers.empty() && host.names.empty()) << c.what;
  }
}

}  // namespace
