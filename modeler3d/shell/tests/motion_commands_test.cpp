// The Animation menu on the sample: motions read from libraries written into
// the install folder and from the libraries the program installs, refused
// libraries, Delete Motion, Delete Animation and Hide Paths.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "animation/anim_state.h"
#include "animation/housekeeping.h"
#include "animation/script_reader.h"
#include "animation/script_text.h"
#include "animation/script_writer.h"
#include "geometry/scene_state.h"
#include "scene/selection_filters.h"
#include "document_commands_fixture.h"
#include "images/file_path.h"
#include "scene/current_object.h"

namespace document_commands {

namespace fs = std::filesystem;

// These are the menu's command numbers. The numbers compared with lastCommand, 1060 to 1062, are a
// separate series.
enum : UINT { kMotionsGallery = 32857, kDeleteMotion = 32858, kDeleteAnimation = 32849, kHidePaths = 32860 };

// Two keyframes with one interval between them that moves by 2 along Z. The tests apply it to
// whatever is selected, although its OBJECT line says "any".
constexpr const char* kMotion =
    "UNITS\n System ft\nENDUNITS\nScriptVersion 7\nOBJECT \"any\"\nKEYFRAME\nINTERVAL 1\n MovZ\n delta 2\n"
    "ENDINTERVAL\nKEYFRAME\nENDOBJECT\n";

// A library of `count` entries as the program installs them: the raw header
// and tables, then each entry's 46 bytes and script complemented. Only the
// entry `motion` holds a motion; the others are empty scripts.
std::string MotionLibrary(std::int32_t count, std::int32_t motion) {
  std::string header(192, '\0');
  header[0] = 'C';
  std::memcpy(header.data() + 188, &count, 4);
  std::string positions, entries;
  // The entries start behind two tables of count 4-byte values. With count 6 that is 192 + 48 =
  // 240; an empty entry takes 47 bytes, so entry 5 starts at 240 + 5 * 47 = 475.
  const std::int32_t first = 192 + 8 * count;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t position = first + static_cast<std::int32_t>(entries.size());
    positions.append(reinterpret_cast<const char*>(&position), 4);
    std::string entry = std::string(46, '\0') + (i == motion ? kMotion : "\n");
    // Only the entries are complemented, so a zero byte is stored as 0xFF, while the header and
    // tables stay readable as they are.
    for (char& c : entry) c = static_cast<char>(~static_cast<unsigned char>(c));
    entries += entry;
  }
  return header + positions + std::string(static_cast<size_t>(count) * 4, '\0') + entries;
}

// The motions gallery answering OK with the test's family and choice.
class MotionGalleries : public RecordingGalleries {
 public:
  bool RunMotionGallery(int& chosenCategory, MotionChoice& chosen) override {
    // The base call comes first so that the opening is still recorded in opened; whatever it puts
    // into the two arguments is then replaced by the test's values.
    RecordingGalleries::RunMotionGallery(chosenCategory, chosen);
    chosenCategory = category;
    chosen = choice;
    return true;
  }
  int category = 0;
  MotionChoice choice{};
};

class TorvexMotionCommands : public TorvexDocumentCommands {
 protected:
  void SetUp() override {
    TorvexDocumentCommands::SetUp();
    InstallDocumentGalleries(&galleries);
  }
  void WriteLibrary(const std::string& family, const std::string& bytes) {
    // Binary mode keeps bytes that equal a line feed from being translated. The temporary stream
    // closes at the end of the statement, so the file is complete before the next call reads it.
    std::ofstream(fs::current_path() / (family + ".LIB"), std::ios::binary) << bytes;
  }
  static bool Animated(std::int16_t h) {
    // True only if the record's flag and the stored animation are both there.
    return (GetObjectRecord(h)->flags & kObjectAnimState27) != 0 && ObjectHasAnimation(h) != 0;
  }
  // The objects given the skid library's entry 5 (c1 = 1, c2 = 1).
  void Skid(std::initializer_list<std::int16_t> objects) {
    WriteLibrary("skid", MotionLibrary(6, 5));
    MotionChoice skid{};
    skid[1] = 1;
    skid[2] = 1;
    SelectOnly(objects);
    // A failed ASSERT leaves only this helper, not the test that called it, which is why callers
    // wrap Skid in ASSERT_NO_FATAL_FAILURE. The objects stay selected afterwards.
    ASSERT_EQ(Doc()->ApplyMotionPreset(14, skid, 1, 1), 1);
  }
  std::string MissingText() {
    return "The motion library could not be located in the 3D TORVEX directory (" + Folder(0) +
           ").  Please copy the .LIB files from the 3D TORVEX CD or reinstall the program.";
  }
  MotionGalleries galleries;
};

TEST_F(TorvexMotionCommands, MotionsGalleryReadsTheChosenEntryIntoTheSelectionAsOneStep) {
  // Slide: c1 = 1, c2 = 2 and c15 = 0 name entry 38, for category 3 and 7 alike.
  WriteLibrary("slide", MotionLibrary(40, 38));
  galleries.choice[1] = 1;
  galleries.choice[2] = 2;
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  // The map is walked in key order, so category 3 goes to a first and category 7 to b second. Both
  // read the same slide library.
  for (const auto& [category, object] : std::map<int, std::int16_t>{{3, a}, {7, b}}) {
    SCOPED_TRACE(category);
    galleries.category = category;
    SelectOnly({object});
    ASSERT_TRUE(Enabled(kMotionsGallery));
    // Made anew in each round and only after the selection, so the recorded actions belong to this
    // one command.
    RecordingServices recorded(Services());
    Command(kMotionsGallery);
    EXPECT_TRUE(Animated(object));
    const std::vector<int> actions = Actions(recorded.undo);
    ASSERT_GE(actions.size(), 2u);
    // Action 46 comes first and 47 last, the pair that encloses the change as one step. What lies
    // between is not fixed here, only that the pair is present.
    EXPECT_EQ(actions.front(), 46);
    EXPECT_EQ(actions.back(), 47);
    EXPECT_EQ(recorded.lastCommand, 1060);
  }
  EXPECT_TRUE(BoxTexts().empty());
  // Each round opens the dialog and then reads the header once, which gives four records for two
  // rounds.
  EXPECT_EQ(galleries.opened, (std::vector<std::string>{"Motion Lite Dialog", "Motion Index Header",
                                                        "Motion Lite Dialog", "Motion Index Header"}));
  EXPECT_EQ(AnimationModeFlag, 1);
  // The text object was never selected, so it must have gained no motion.
  EXPECT_FALSE(Animated(Text()));
  TheSelectionManager().Reset();
  EXPECT_FALSE(Enabled(kMotionsGallery)) << "nothing selected";
}

TEST_F(TorvexMotionCommands, CategoryZeroRemovesTheMotionsWithoutALibrary) {
  const std::int16_t a = DrawRectangle(60, 300);
  ASSERT_NO_FATAL_FAILURE(Skid({a}));
  ASSERT_TRUE(Animated(a));
  // With the file gone, a success below can only come without a library. The record of openings is
  // cleared because Skid itself has read a header.
  fs::remove(fs::current_path() / "skid.LIB");
  galleries.opened.clear();
  EXPECT_EQ(Doc()->ApplyMotionPreset(0, MotionChoice{}, 1, 1), 1);
  EXPECT_TRUE(galleries.opened.empty()) << "no header read";
  EXPECT_FALSE(Animated(a));
  EXPECT_TRUE(BoxTexts().empty());
  // The only animated object has lost its motion, so animation mode ends as well.
  EXPECT_EQ(AnimationModeFlag, 0);
}

TEST_F(TorvexMotionCommands, AFadeOnASelectedGroupGivesEachMemberItsOwnAndTheGroupNone) {
  // Fade: c18 = 1 (starting visible) and c5 = 1 name entry 4.
  WriteLibrary("fade", MotionLibrary(6, 4));
  MotionChoice fade{};
  fade[18] = 1;
  fade[5] = 1;
  SelectOnly({Text()});
  RecordingServices recorded(Services());
  ASSERT_EQ(Doc()->ApplyMotionPreset(4, fade, 1, 1), 1);
  EXPECT_FALSE(Animated(Text()));
  int members = 0;
  // Follows the sibling links from the group's first child until a negative handle ends the chain.
  for (std::int16_t h = GetObjectRecord(Text())->firstChild; h >= 0; h = GetObjectRecord(h)->nextSibling, ++members) {
    EXPECT_TRUE(Animated(h)) << h;
    EXPECT_EQ(GetObjectRecord(h)->color[3], 255);
  }
  EXPECT_EQ(members, 5);
  const std::vector<int> changes = Actions(recorded.animation);
  // One action 45 is expected per member, five in all; other actions may stand among them.
  EXPECT_EQ(std::count(changes.begin(), changes.end(), 45), 5);
}

// Each case breaks one thing, in the file or in the choice, and all must end alike: answer 0, a
// single message box with the same text, no motion and no animation mode.
TEST_F(TorvexMotionCommands, AMissingOrBrokenLibraryIsRefusedAndChangesNothing) {
  std::string noC = MotionLibrary(6, 5);
  noC[0] = 'X';
  std::string zero = MotionLibrary(6, 5);
  std::memset(zero.data() + 188, 0, 4);
  // Six entries need 48 bytes of tables, up to byte 240. Cut at 212, the file holds just five of
  // the six positions.
  const std::string cut = MotionLibrary(6, 5).substr(0, 192 + 20);
  MotionChoice skid{};
  skid[1] = 1;
  skid[2] = 1;  // entry 5
  MotionChoice spin{};
  // The spin formula has no entry for c11 = 4, so this case is refused although the library itself
  // is sound.
  spin[11] = 4;
  struct Case {
    const char* what;
    int category;
    MotionChoice choice;
    const char* library;  // written as "skid" unless null
    std::string bytes;
  };
  // In "entry N" the library has entries 0 to 4, so entry 5 is the first one beyond it. Category
  // 17 has no family, so the valid skid library beside it does not help.
  const Case cases[] = {
      {"missing", 14, skid, nullptr, ""},
      {"no C", 14, skid, "skid", noC},
      {"count 0", 14, skid, "skid", zero},
      {"count beyond the file", 14, skid, "skid", cut},
      {"entry N", 14, skid, "skid", MotionLibrary(5, 4)},
      {"spin c11 = 4", 5, spin, "spin", MotionLibrary(6, 5)},
      {"category 17", 17, skid, "skid", MotionLibrary(6, 5)},
  };
  const std::int16_t a = DrawRectangle(60, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files go before each case, so a library written for an earlier case cannot answer for a
    // later one.
    for (const char* family : {"skid", "spin"}) fs::remove(fs::current_path() / (std::string(family) + ".LIB"));
    if (c.library) WriteLibrary(c.library, c.bytes);
    SelectOnly({a});
    boxes_.clear();
    EXPECT_EQ(Doc()->ApplyMotionPreset(c.category, c.choice, 1, 1), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{MissingText()});
    EXPECT_FALSE(Animated(a));
    EXPECT_EQ(AnimationModeFlag, 0);
  }
}

// The motion libraries the program installs, copied into the install folder.
class TorvexInstalledMotions : public TorvexMotionCommands {
 protected:
  void SetUp() override {
    TorvexMotionCommands::SetUp();
    // copy_file throws if the target exists, so the folder must not yet hold a library of the same
    // name. The extension is compared in capitals.
    for (const auto& file : fs::directory_iterator(QND_TORVEX_INSTALL))
      if (file.path().extension() == ".LIB") fs::copy_file(file.path(), fs::current_path() / file.path().filename());
  }
  // The object's motion as the script writer gives it, without its name.
  static std::string MotionText(std::int16_t h) {
    ScriptTextWriter writer;
    // An empty text stands for a failed write; the search for the family's effect in the test then
    // fails on it.
    if (WriteObjectAnimation(writer, h, 1.0) != 0) return {};
    const std::string& text = writer.Text();
    // Cuts everything up to the end of the OBJECT line, so two texts can be equal whatever stands
    // before the motion. The result starts with that line's end.
    return text.substr(text.find("\r\n", text.find("OBJECT")));
  }
  // The library's entry read straight into the current object, by the
  // position its table gives.
  std::string EntryText(std::int16_t h, const std::string& family, std::int32_t entry) {
    const std::vector<char> bytes = torvextest::Bytes(fs::current_path() / (family + ".LIB"));
    std::int32_t position = 0;
    // The position table starts at byte 192 with 4 bytes an entry, so entry 5 is read at 212. The
    // entry must lie inside the table, as nothing here checks it.
    std::memcpy(&position, bytes.data() + 192 + 4 * entry, 4);
    FilePath library;
    EXPECT_TRUE(library.Set(In(family + ".LIB").c_str()));
    // The entry carries no target of its own in this call, so the object has to be made current
    // first.
    SetCurrentObject(h);
    ApplyMotionLibraryEntry(&library, position, 1);
    const std::string text = MotionText(h);
    Remove(h);
    return text;
  }
  // Removes the object's motion: animation mode ends with it, so that every
  // motion starts from the same scene.
  void Remove(std::int16_t h) {
    SelectOnly({h});
    Doc()->ApplyMotionPreset(0, MotionChoice{}, 1, 1);
    // Holds only if no other object is animated, since the mode lasts as long as one still moves.
    ASSERT_EQ(AnimationModeFlag, 0);
  }
};

// Applies every choice through the document, then reads the expected entry directly by its
// position, and compares the two as script text. A wrong formula shows up as a different motion:
// for slide with c1 = 1 and c2 = 2, c15 alone decides between entries 38 and 6.
TEST_F(TorvexInstalledMotions, EachFamilyReadsTheEntryItsFormulaNamesAMotionOfTheFamily) {
  struct Case {
    int category;
    std::vector<std::pair<int, std::int32_t>> values;  // c index, value; the others 0
    std::int32_t entry;
    const char* effect;  // what every motion of the family does
  };
  const Case cases[] = {
      {1, {{0, 1}, {6, 1}, {10, 2}, {2, 3}}, 25, "Rot"},
      {2, {{1, 2}, {2, 1}}, 9, "Rot"},
      {3, {{1, 1}, {2, 2}}, 38, "Mov"},
      {7, {{1, 1}, {2, 2}}, 38, "Mov"},
      {3, {{1, 1}, {2, 2}, {15, 1}}, 6, "Mov"},
      {4, {{18, 1}, {5, 2}}, 5, "ColT"},
      {5, {{0, 1}, {11, 1}, {12, 7}}, 81, "Rot"},
      {5, {{0, 1}, {11, 2}, {7, 1}, {12, 5}}, 103, "Rot"},
      {5, {{11, 3}, {12, 2}}, 72, "Rot"},
      {6, {{0, 1}, {1, 2}, {2, 3}}, 43, "MovY"},
      {8, {{20, 1}, {0, 2}, {12, 1}}, 19, "Scl"},
      {8, {{0, 5}}, 2, "Scl"},
      {9, {{3, 2}, {2, 1}}, 9, "Rot"},
      {10, {{1, 3}, {2, 1}}, 7, "MovY"},
      {11, {{9, 2}, {2, 3}}, 11, "Scl"},
      {12, {{16, 2}, {2, 1}}, 9, "MovZ"},
      {12, {{19, 1}, {0, 1}, {16, 1}, {2, 1}}, 25, "MovZ"},
      {13, {{4, 1}, {3, 2}, {2, 1}}, 29, "Rot"},
      {13, {{14, 1}, {3, 5}}, 84, "Rot"},
      {13, {{14, 1}, {3, 2}}, 120, "Rot"},
      {14, {{1, 1}, {2, 1}}, 5, "Mov"},
      {15, {{0, 1}, {1, 1}, {2, 1}}, 37, "Mov"},
      {16, {{0, 1}, {21, 1}, {6, 1}, {2, 1}}, 37, "Rot"},
  };
  const std::int16_t a = DrawRectangle(60, 300);
  for (const Case& c : cases) {
    // The name must not be null, as a std::string cannot be built from a null pointer; the cases
    // stay within categories 1 to 16.
    const std::string family = MotionFamilyName(c.category);
    SCOPED_TRACE(testing::Message() << family << " entry " << c.entry);
    MotionChoice choice{};
    for (const auto& [index, value] : c.values) choice[static_cast<size_t>(index)] = value;
    SelectOnly({a});
    // Without the redraw, which brings the object's motion up to date, as
    // the entry read straight is not.
    ASSERT_EQ(Doc()->ApplyMotionPreset(c.category, choice, 0, 1), 1);
    EXPECT_TRUE(Animated(a));
    const std::string applied = MotionText(a);
    // The motion is removed before the entry is read directly, so both readings begin with an
    // object at rest.
    ASSERT_NO_FATAL_FAILURE(Remove(a));
    EXPECT_NE(applied.find(c.effect), std::string::npos) << applied;
    EXPECT_EQ(applied, EntryText(a, family, c.entry));
    // Flipping the lowest bit picks the other entry of a pair, 39 for 38 and 24 for 25, and so
    // never goes below 0.
    EXPECT_NE(applied, EntryText(a, family, c.entry ^ 1)) << "the neighbouring entry moves otherwise";
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// The header reader answering its own count for the library.
class CountingGalleries : public MotionGalleries {
 public:
  std::int32_t MotionIndexHeader(std::FILE* library) override {
    // The base call is kept for its record of the opening; its own count is ignored in favour of
    // the test's.
    MotionGalleries::MotionIndexHeader(library);
    return count;
  }
  std::int32_t count = 0;
};

TEST_F(TorvexMotionCommands, TheEntryCountIsTheOneTheHeaderReaderGives) {
  // A library of six entries, motion in entry 5 (skid: c1 = 1, c2 = 1).
  WriteLibrary("skid", MotionLibrary(6, 5));
  MotionChoice skid{};
  skid[1] = 1;
  skid[2] = 1;
  CountingGalleries counting;
  InstallDocumentGalleries(&counting);
  const std::int16_t a = DrawRectangle(60, 300);
  // The file holds six entries throughout, and only the reported count changes. With 5, entry 5 is
  // out of range; with 100000, the tables alone would need 800,192 bytes, more than the file has.
  const std::pair<std::int32_t, int> cases[] = {{-1, 0}, {0, 0}, {5, 0}, {100000, 0}, {6, 1}};
  for (const auto& [count, applied] : cases) {
    SCOPED_TRACE(count);
    counting.count = count;
    counting.opened.clear();
    boxes_.clear();
    SelectOnly({a});
    EXPECT_EQ(Doc()->ApplyMotionPreset(14, skid, 1, 1), applied);
    EXPECT_EQ(counting.opened, std::vector<std::string>{"Motion Index Header"});
    EXPECT_EQ(Animated(a), applied == 1);
    EXPECT_EQ(BoxTexts(), applied ? std::vector<std::string>{} : std::vector<std::string>{MissingText()});
  }
}

TEST_F(TorvexMotionCommands, DeleteMotionOfTheLastAnimatedObjectEndsAnimationMode) {
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  ASSERT_NO_FATAL_FAILURE(Skid({a, b}));
  EXPECT_TRUE(Enabled(kDeleteAnimation));
  EXPECT_TRUE(Enabled(kHidePaths));
  SelectOnly({a});
  EXPECT_TRUE(Enabled(kDeleteMotion));
  {
    RecordingServices recorded(Services());
    Command(kDeleteMotion);
    // One action 30 stands between the enclosing pair for the one motion removed; with two
    // objects, the test of Delete Animation expects two.
    EXPECT_EQ(Actions(recorded.undo), (std::vector<int>{46, 30, 47}));
    EXPECT_EQ(recorded.lastCommand, 1061);
  }
  EXPECT_FALSE(Animated(a));
  EXPECT_FALSE(Enabled(kDeleteMotion));
  EXPECT_TRUE(Enabled(kDeleteAnimation)) << "b still moves";
  SelectOnly({b});
  Command(kDeleteMotion);
  EXPECT_EQ(AnimationModeFlag, 0);
  EXPECT_FALSE(Enabled(kDeleteAnimation));
  EXPECT_FALSE(Enabled(kHidePaths));
}

TEST_F(TorvexMotionCommands, DeleteAnimationRemovesEveryMotionAsOneStep) {
  const std::int16_t a = DrawRectangle(60, 300), b = DrawRectangle(200, 300);
  ASSERT_NO_FATAL_FAILURE(Skid({a, b}));
  // Nothing is selected any more, so the command must find the animated objects by itself.
  TheSelectionManager().Reset();
  RecordingServices recorded(Services());
  Command(kDeleteAnimation);
  EXPECT_EQ(Actions(recorded.undo), (std::vector<int>{46, 30, 30, 47}));
  EXPECT_EQ(recorded.lastCommand, 1062);
  EXPECT_FALSE(Animated(a));
  EXPECT_FALSE(Animated(b));
  EXPECT_EQ(AnimationModeFlag, 0);
}

TEST_F(TorvexMotionCommands, HidePathsTwiceLeavesBothSwitchesAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(Skid({DrawRectangle(60, 300)}));
  // The path display is held in two places, the animation state and the document, and each command
  // has to change both. The menu text names what the next choice will do, not the present state.
  ASSERT_TRUE(Animation.showPaths);
  ASSERT_EQ(Doc()->ShowsMotionPaths(), 1);
  EXPECT_EQ(std::string(Update(kHidePaths).text), "Hide Paths");
  Command(kHidePaths);
  EXPECT_FALSE(Animation.showPaths);
  EXPECT_EQ(Doc()->ShowsMotionPaths(), 0);
  EXPECT_EQ(std::string(Update(kHidePaths).text), "Show Paths");
  Command(kHidePaths);
  EXPECT_TRUE(Animation.showPaths);
  EXPECT_EQ(Doc()->ShowsMotionPaths(), 1);
}

}  // namespace document_commands
