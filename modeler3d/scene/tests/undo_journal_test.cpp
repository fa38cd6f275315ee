/*
 * Runs the undo journal against a small in-memory scene that really moves, scales, renames and
 * deletes its objects. A test records an entry, applies the change itself and then replays,
 * comparing the scene before and after; since a replay writes its own opposite, calling it again
 * is the redo. Scene and journal refer to each other, because a replayed creation makes the scene
 * delete objects and the scene records those deletions in the same journal. Other tests pin the
 * byte layout of entries, the state after failures, and the redraw and animation calls a replay
 * causes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/object_record.h"
#include "geometry/services.h"
#include "scene/undo_journal.h"

namespace {

struct JournalTestObject {
  std::uint32_t kind = kKindMesh;
  std::string name;
  double pos[3] = {};
  double scale[3] = {1, 1, 1};
  double stretch = 1;
  double angle = 0;
  double dolly = 0;
  std::uint32_t color = 0;
  bool selected = false;
  bool spared = false;

  // Leaves out selected and spared, so comparisons of the scene ignore the selection and the
  // deletion marks that a replay changes along the way.
  auto Key() const {
    return std::tuple(kind, name, pos[0], pos[1], pos[2], scale[0], scale[1], scale[2], stretch, angle, dolly, color);
  }
};

// A small scene that the journal moves, and a journal over it; snapshots are
// the object's fields in the entry's payload.
class JournalTestScene : public UndoScene, public UndoSnapshots {
 public:
  std::map<std::int16_t, JournalTestObject> objects;
  std::int16_t activeCamera = -1;
  bool animation = false;
  bool sceneChanged = false;
  UndoBackground background;
  std::vector<std::pair<int, std::int16_t>> animChanges;
  int redrawnObjects = 0;
  int redrawnScenes = 0;
  // Bound to this very scene through both interfaces, so a test that needs a second scene copies
  // only the objects map and lets the new scene have its own journal.
  UndoJournal journal{*this, *this};

  UndoObjectFacts Facts(std::int16_t h) override {
    const auto it = objects.find(h);
    if (it == objects.end()) return {};
    return {true, it->second.kind, it->second.kind == kKindMesh, false, false};
  }
  bool ModelChangedSwitch() override { return true; }
  bool SceneChanged() override { return sceneChanged; }
  void SetSceneChanged(bool changed) override { sceneChanged = changed; }
  void SaveSelection() override {}
  void RestoreSelection() override {}
  void ResetSelection() override {
    for (auto& [h, o] : objects) o.selected = false;
  }
  void DropUnusedPictures() override {}
  // Scale and Stretch carry no handle and act on the object set here, so the journal has to call
  // this first. The answer true, given for the active camera, asks for a redraw of the whole
  // scene.
  bool MakeCurrent(std::int16_t h) override {
    current = h;
    return h == activeCamera;
  }
  void RefreshActiveCamera() override {}
  void Translate(std::int16_t h, double dx, double dy, double dz) override {
    auto& o = objects[h];
    o.pos[0] += dx, o.pos[1] += dy, o.pos[2] += dz;
    current = h;
  }
  void Scale(double sx, double sy, double sz) override {
    auto& o = objects[current];
    o.scale[0] *= sx, o.scale[1] *= sy, o.scale[2] *= sz;
  }
  // The line is ignored; only the product of the factors shows whether undo and redo cancel out.
  void Stretch(double factor, const float*, const float*) override { objects[current].stretch *= factor; }
  void Rotate(std::int16_t h, double angle, const float*) override { objects[h].angle += angle; }
  void Dolly(std::int16_t h, double delta) override { objects[h].dolly += delta; }
  std::uint32_t GetColor(std::int16_t h) override { return objects[h].color; }
  void SetColor(std::int16_t h, std::uint32_t color) override { objects[h].color = color; }
  UndoBackground GetBackground() override { return background; }
  void SetBackground(const UndoBackground& b) override { background = b; }
  void GetSetting(int, std::span<std::uint8_t> bytes) override { std::memset(bytes.data(), 0, bytes.size()); }
  void SetSetting(int, std::span<const std::uint8_t>) override {}
  void SelectObject(std::int16_t h) override {
    if (objects.count(h) != 0) objects[h].selected = true;
  }
  // Called by the tests and also by the journal when it replays a creation. In the second case the
  // records made here become part of the redo step.
  void DeleteSelection() override {
    // Handles are collected first, since erasing from the map inside the loop over it would
    // invalidate the iterator.
    std::vector<std::int16_t> doomed;
    for (const auto& [h, o] : objects) {
      if (o.selected && !o.spared) doomed.push_back(h);
    }
    journal.RecordUndo(46, -1, {});
    for (const std::int16_t h : doomed) {
      // The record comes before the erase because the journal asks for the object's facts and
      // snapshot while recording.
      journal.RecordUndo(20, h, {});
      objects.erase(h);
    }
    journal.RecordUndo(47, -1, {});
  }
  void MarkUndeletable(std::int16_t h) override { objects[h].spared = true; }
  void ClearUndeletableMarks() override {
    for (auto& [h, o] : objects) o.spared = false;
  }
  void ClearRecreatedMarks() override {}
  bool AnimationMode() override { return animation; }
  void AnimRecordChange(int code, std::int16_t h, std::span<const double>) override { animChanges.emplace_back(code, h); }
  void AnimUpdateObjectTree(std::int16_t) override {}
  void RedrawObject(std::int16_t) override { ++redrawnObjects; }
  void RedrawScene() override { ++redrawnScenes; }

  // Only the name is stored, as 16 zero-padded bytes, cut to 15 characters so that a terminator
  // remains. A re-created object has default values elsewhere, which is enough for the Box as it
  // starts with defaults.
  int WriteObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block) override {
    const auto& o = objects.at(header.handle);
    char name[16] = {};
    std::strncpy(name, o.name.c_str(), sizeof name - 1);
    return JournalWrite(&header, block, name, sizeof name);
  }
  int RestoreObjectSnapshot(const UndoEntryHeader& header, JournalBlock* block, JournalBlock* redo) override {
    // The present name goes into the redo block before the stored one overwrites it; the other way
    // round, redo would restore the same name again.
    if (WriteObjectSnapshot(header, redo) != 0) return -1;
    char name[16];
    if (JournalRead(block, name, sizeof name) < 0) return -1;
    objects[header.handle].name = name;
    return 0;
  }
  int RecreateObjectFromSnapshot(const UndoEntryHeader& header, JournalBlock* block) override {
    char name[16];
    if (JournalRead(block, name, sizeof name) < 0) return -1;
    std::int16_t h = header.handle;
    // If the old handle is taken, the next one above the highest is used: with handles 0, 1 and 2
    // in use the object comes back as 3. The caller learns this from the return value.
    if (objects.count(h) != 0) h = static_cast<std::int16_t>(objects.rbegin()->first + 1);
    objects[h].name = name;
    return h;
  }
  int WriteHierarchySnapshot(const UndoEntryHeader& header, JournalBlock* block) override {
    // The count lets a test see that a deletion stores the hierarchy; the entry itself is only a
    // header.
    ++hierarchyWrites;
    return JournalWrite(&header, block, nullptr, 0);
  }
  int RestoreHierarchySnapshot(JournalBlock*) override { return 0; }
  int WriteSurfaceLinkSnapshot(const UndoEntryHeader& header, JournalBlock* block) override {
    return JournalWrite(&header, block, nullptr, 0);
  }
  int RestoreSurfaceLinkStates(std::uint32_t, JournalBlock*) override { return 0; }
  int WriteAnimationState(const UndoEntryHeader& header, JournalBlock* block) override {
    return JournalWrite(&header, block, nullptr, 0);
  }
  int RestoreAnimationState(const UndoEntryHeader& header, JournalBlock*, JournalBlock* redo) override {
    return WriteAnimationState(header, redo);
  }

  std::vector<decltype(JournalTestObject{}.Key())> Keys() const {
    std::vector<decltype(JournalTestObject{}.Key())> keys;
    for (const auto& [h, o] : objects) keys.push_back(o.Key());
    return keys;
  }
  int BlockCount() const {
    int n = 0;
    for (JournalBlock* b = journal.Head(); b != nullptr; b = b->next.get()) ++n;
    return n;
  }

  std::int16_t current = -1;
  int hierarchyWrites = 0;
};

class UndoJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests rely on these handles: 0 is the mesh, 1 the camera and 2 the ambient light.
    scene.objects[0] = {.kind = kKindMesh, .name = "Box"};
    scene.objects[1] = {.kind = kKindCamera, .name = "Camera"};
    scene.objects[2] = {.kind = kKindAmbientLight, .name = "Ambient"};
  }
  JournalTestScene scene;
};

struct JournalCommandCase {
  const char* label;
  std::function<void(JournalTestScene&)> run;
};

// Each case goes through undo, redo and undo again, so the entry written by the redo is tested as
// well. The keys are compared exactly, so the numbers are chosen to survive storage and inversion
// without rounding.
TEST_F(UndoJournalTest, UndoRestoresTheSceneAndASecondUndoRedoes) {
  const JournalCommandCase cases[] = {
      {"move", [](JournalTestScene& s) {
         const double d[] = {4, -2, 0.5};
         s.journal.RecordUndo(1, 0, d);
         s.Translate(0, 4, -2, 0.5);
       }},
      {"scale", [](JournalTestScene& s) {
         // The reciprocals 0.5, 2 and 0.25 are exact in a float, so the products return to exactly
         // 1.
         const double f[] = {2, 0.5, 4};
         s.journal.RecordUndo(2, 0, f);
         // Scale works on the current object, which the replay sets through MakeCurrent but a
         // direct call has to set by hand.
         s.current = 0;
         s.Scale(2, 0.5, 4);
       }},
      {"stretch", [](JournalTestScene& s) {
         // The reciprocal 0.4 has no exact binary form. It is stored as a double, so inverting it
         // again gives 2.5; as a float it would give about 2.49999996 and the comparison would
         // fail.
         const double v[] = {2.5, 0, 0, 0, 1, 0, 0};
         s.journal.RecordUndo(3, 0, v);
         s.objects[0].stretch *= 2.5;
       }},
      {"rotate", [](JournalTestScene& s) {
         const double v[] = {0.75, 0, 0, 0, 0, 0, 1};
         s.journal.RecordUndo(5, 0, v);
         s.objects[0].angle += 0.75;
       }},
      {"dolly", [](JournalTestScene& s) {
         const double v[] = {3};
         s.journal.RecordUndo(8, 1, v);
         s.objects[1].dolly += 3;
       }},
      {"colour", [](JournalTestScene& s) {
         s.journal.RecordUndo(26, 0, {});
         s.objects[0].color = 0x00FF8040;
       }},
      {"grouped moves", [](JournalTestScene& s) {
         const double d[] = {1, 1, 1};
         // Types 46 and 47 open and close a group, so both moves form one step and a single undo
         // reverses them together.
         s.journal.RecordUndo(46, -1, {});
         s.journal.RecordUndo(1, 0, d);
         s.journal.RecordUndo(1, 1, d);
         s.journal.RecordUndo(47, -1, {});
         s.Translate(0, 1, 1, 1);
         s.Translate(1, 1, 1, 1);
       }},
      {"delete", [](JournalTestScene& s) {
         s.objects[0].selected = true;
         s.DeleteSelection();
       }},
      {"rename through a snapshot", [](JournalTestScene& s) {
         s.journal.RecordUndo(23, 0, {});
         s.objects[0].name = "Crate";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    JournalTestScene s;
    // Fresh objects and a fresh journal keep one case from leaving anything behind for the next.
    s.objects = scene.objects;
    const auto before = s.Keys();
    c.run(s);
    const auto after = s.Keys();
    ASSERT_NE(before, after);
    ASSERT_TRUE(s.journal.IsUndoEnabled());
    s.journal.PerformUndo();
    EXPECT_EQ(s.Keys(), before);
    EXPECT_EQ(s.journal.State(), kUndoStateUndone);
    s.journal.PerformUndo();
    EXPECT_EQ(s.Keys(), after);
    EXPECT_EQ(s.journal.State(), kUndoStateWaiting);
    s.journal.PerformUndo();
    EXPECT_EQ(s.Keys(), before);
  }
}

TEST_F(UndoJournalTest, AnUngroupedRecordReplacesThePreviousStep) {
  const double first[] = {1, 0, 0};
  const double second[] = {0, 2, 0};
  EXPECT_EQ(scene.journal.RecordUndo(1, 0, first), 1);
  // Outside a group, a record starts a new step and drops the blocks of the old one, so only the
  // second move can be undone.
  EXPECT_EQ(scene.journal.RecordUndo(1, 1, second), 1);
  ASSERT_EQ(scene.BlockCount(), 1);
  // The cursor stands behind the written entry; without going back to the start the header read
  // would find nothing left.
  scene.journal.Head()->Seek(0, false);
  UndoEntryHeader header;
  ASSERT_TRUE(JournalReadHeader(scene.journal.Head(), &header));
  EXPECT_EQ(header.handle, 1);
  scene.Translate(0, 1, 0, 0);
  scene.Translate(1, 0, 2, 0);
  scene.journal.PerformUndo();
  // The first move stays in place because its entry is gone, while the second goes back to 0.
  EXPECT_EQ(scene.objects[0].pos[0], 1);
  EXPECT_EQ(scene.objects[1].pos[1], 0);
}

TEST_F(UndoJournalTest, AnUnrecordableActionDiscardsTheJournal) {
  const double d[] = {1, 0, 0};
  scene.journal.RecordUndo(1, 0, d);
  // None of these types can be recorded. The later rounds begin with a discarded journal, which
  // shows that a failed record can follow another one with the same result.
  for (const int type : {45, 0, 99}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(scene.journal.RecordUndo(type, 0, {}), -1);
    EXPECT_EQ(scene.journal.State(), kUndoStateDiscarded);
    EXPECT_FALSE(scene.journal.IsUndoEnabled());
    EXPECT_EQ(scene.journal.Head(), nullptr);
    const auto before = scene.Keys();
    EXPECT_EQ(scene.journal.PerformUndo(), 0);
    EXPECT_EQ(scene.Keys(), before);
  }
  // Recording starts again by itself: an ungrouped record opens a new step and switches it back
  // on.
  EXPECT_EQ(scene.journal.RecordUndo(1, 0, d), 1);
  EXPECT_EQ(scene.journal.State(), kUndoStateWaiting);
}

TEST_F(UndoJournalTest, RequestsThatRecordNothingAnswerZero) {
  // Type 48 as a request writes no entry and only sets the flag that nothing was written.
  EXPECT_EQ(scene.journal.RecordUndo(48, 0, {}), 0);
  EXPECT_EQ(scene.journal.Flags() & (kUndoWroteNothing | kUndoWroteEntry), kUndoWroteNothing);
  scene.journal.RecordUndo(45, 0, {});
  // Opens a group that stays empty and is not closed by 47. The replay below walks no blocks and
  // closes it, so the record after that starts its own step.
  scene.journal.RecordUndo(46, -1, {});
  // The failed step leaves recording off until a new step begins.
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.journal.RecordUndo(26, 0, {}), 1);
  EXPECT_TRUE(scene.journal.IsUndoEnabled());
}

TEST_F(UndoJournalTest, MenuTextAlternatesBetweenUndoAndRedo) {
  scene.journal.RecordUndo(26, 0, {});
  EXPECT_EQ(scene.journal.SetLastCommandId(1044), 1044);
  EXPECT_EQ(scene.journal.GetLastCommandId(), 1044);
  EXPECT_EQ(scene.journal.MenuText("Align"), "Und&o Align\tCtrl+Z");
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.journal.MenuText("Align"), "Red&o Align\tCtrl+Z");
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.journal.MenuText("Align"), "Und&o Align\tCtrl+Z");
}

TEST_F(UndoJournalTest, UndoingAnActiveCameraMoveRedrawsTheWholeScene) {
  const double d[] = {0, 0, 5};
  scene.journal.RecordUndo(1, 1, d);
  // Whether the camera is active is asked at replay time, not when the move is recorded, so
  // setting it after the record is enough.
  scene.activeCamera = 1;
  EXPECT_EQ(scene.journal.PerformUndo(), 1);
  EXPECT_EQ(scene.redrawnScenes, 1);
  scene.activeCamera = -1;
  // With no active camera the same move redraws just the one object and the replay answers 0.
  scene.journal.RecordUndo(1, 1, d);
  EXPECT_EQ(scene.journal.PerformUndo(), 0);
  EXPECT_EQ(scene.redrawnObjects, 1);
}

TEST_F(UndoJournalTest, AGroupedStepOfManyObjectsRedrawsEveryObject) {
  const double d[] = {1, 0, 0};
  scene.journal.RecordUndo(46, -1, {});
  // The journal redraws in batches of 255, so 300 objects need one full batch and a rest of 45;
  // the count shows that neither part is lost or drawn twice.
  for (int i = 0; i < 300; ++i) {
    scene.objects[static_cast<std::int16_t>(10 + i)] = {};
    scene.journal.RecordUndo(1, static_cast<std::int16_t>(10 + i), d);
  }
  scene.journal.RecordUndo(47, -1, {});
  EXPECT_EQ(scene.journal.PerformUndo(), 0);
  EXPECT_EQ(scene.redrawnObjects, 300);
  // The moves were recorded but not applied, so the replay alone takes the last object, 10 + 299 =
  // 309, from 0 to -1.
  EXPECT_EQ(scene.objects[309].pos[0], -1);
}

TEST_F(UndoJournalTest, ADeletedObjectComesBackUnderItsName) {
  scene.objects[0].selected = true;
  scene.DeleteSelection();
  ASSERT_EQ(scene.objects.count(0), 0u);
  // One object was deleted, and its record also stored the hierarchy once.
  EXPECT_EQ(scene.hierarchyWrites, 1);
  scene.journal.PerformUndo();
  ASSERT_EQ(scene.objects.count(0), 1u);
  EXPECT_EQ(scene.objects[0].name, "Box");
}

TEST_F(UndoJournalTest, ARecreatedObjectTakesAFreeHandleWhenItsOwnIsTaken) {
  scene.objects[0].selected = true;
  scene.DeleteSelection();
  // Takes handle 0 before the undo, so the Box cannot return to it and gets 2 + 1 = 3.
  scene.objects[0] = {.name = "Newcomer"};
  scene.journal.PerformUndo();
  ASSERT_EQ(scene.objects.count(3), 1u);
  EXPECT_EQ(scene.objects[3].name, "Box");
  // The redo deletes the re-created object again, and the next undo brings it back.
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.objects.count(3), 0u);
  EXPECT_EQ(scene.objects[0].name, "Newcomer");
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.objects[3].name, "Box");
}

TEST_F(UndoJournalTest, UndoingACreationSparesObjectsMarkedUndeletable) {
  scene.objects[7] = {.name = "Created"};
  // Blocks replay newest first, so the mark of type 38 is set before the creation of type 16 is
  // undone. Recorded the other way round, the mark would come after the deletion it should affect.
  scene.journal.RecordUndo(46, -1, {});
  scene.journal.RecordUndo(16, 7, {});
  scene.journal.RecordUndo(38, 0, {});
  scene.journal.RecordUndo(47, -1, {});
  // The replay clears the selection before it selects what it deletes, so a leftover selection
  // does not widen the deletion.
  scene.objects[0].selected = true;
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.objects.count(7), 0u);
  ASSERT_EQ(scene.objects.count(0), 1u);
  // The marks last only as long as the replay that set them.
  EXPECT_FALSE(scene.objects[0].spared);
  // Undoing the creation recorded a deletion, so the redo rebuilds object 7 from its snapshot,
  // name included.
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.objects[7].name, "Created");
}

// The replay skips the translation for this kind but still writes the negated entry, so undo and
// redo keep alternating. The entry is a header plus three floats of 4 bytes, hence 12.
TEST_F(UndoJournalTest, TheAmbientLightKeepsItsPlaceButTheEntryToggles) {
  const double d[] = {3, 3, 3};
  scene.journal.RecordUndo(1, 2, d);
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.objects[2].pos[0], 0);
  ASSERT_EQ(scene.BlockCount(), 1);
  EXPECT_EQ(scene.journal.Head()->end, kUndoEntryHeaderSize + 12);
}

TEST_F(UndoJournalTest, ReversalsFeedTheAnimationEngineOnlyInAnimationMode) {
  const double camera[] = {0, 2, -3};
  scene.journal.RecordUndo(1, 1, camera);
  scene.journal.PerformUndo();
  EXPECT_TRUE(scene.animChanges.empty());
  // The journal reads the mode at each replay, so the redo reports changes although the undo did
  // not.
  scene.animation = true;
  scene.journal.PerformUndo();
  // A camera move uses code 12 plus the axis and skips axes without movement: of (0, 2, -3) only
  // axes 1 and 2 report, as 13 and 14.
  const std::vector<std::pair<int, std::int16_t>> cameraCodes = {{13, 1}, {14, 1}};
  EXPECT_EQ(scene.animChanges, cameraCodes);
  scene.animChanges.clear();
  const double scale[] = {2, 1, 1};
  scene.journal.RecordUndo(2, 0, scale);
  scene.journal.PerformUndo();
  // The reciprocals are 0.5, 1 and 1; a factor of 1 changes nothing, so only 38 for the first axis
  // is reported.
  const std::vector<std::pair<int, std::int16_t>> scaleCodes = {{38, 0}};
  EXPECT_EQ(scene.animChanges, scaleCodes);
}

// A factor of 0 has no reciprocal. The record accepts it, and the replay refuses it before
// touching the object, then drops the step and turns recording off.
TEST_F(UndoJournalTest, AZeroFactorFailsTheReplay) {
  const struct {
    // In the second case only the middle factor is 0, so the replay has to look at all three
    // before it scales.
    int type;
    std::vector<double> values;
  } cases[] = {{3, {0, 0, 0, 0, 1, 0, 0}}, {2, {2, 0, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    scene.journal.RecordUndo(c.type, 0, c.values);
    const auto before = scene.Keys();
    EXPECT_EQ(scene.journal.PerformUndo(), 0);
    EXPECT_EQ(scene.Keys(), before);
    EXPECT_EQ(scene.journal.State(), kUndoStateFailed);
    EXPECT_FALSE(scene.journal.IsUndoEnabled());
    EXPECT_EQ(scene.journal.Head(), nullptr);
  }
}

TEST_F(UndoJournalTest, TheBackgroundEntryHoldsThePathFieldByField) {
  scene.background.mode = 2;
  scene.background.picture.Set("C:\\maps\\wood.tga");
  // A value with two different bytes shows the byte order.
  scene.background.values[3] = 0x1234;
  scene.background.passMode = -2;
  scene.journal.RecordUndo(27, -1, {});
  JournalBlock* block = scene.journal.Head();
  ASSERT_EQ(block->end, kUndoEntryHeaderSize + kUndoBackgroundSize);
  // Offsets behind the header: mode at 0, drive at 1, directory at 2 with 256 bytes, name at 258
  // with 81 bytes and extension at 339. The 16-bit values begin at 344 and passMode at 352.
  const std::uint8_t* p = block->Base() + kUndoEntryHeaderSize;
  EXPECT_EQ(p[0], 2);
  EXPECT_EQ(p[1], 'C');
  EXPECT_STREQ(reinterpret_cast<const char*>(p + 2), "\\maps\\");
  EXPECT_STREQ(reinterpret_cast<const char*>(p + 2 + 256), "wood");
  // Compared as exactly three bytes, so the check does not depend on a terminator after the
  // extension.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 2 + 256 + 81), 3), "tga");
  // values[3] lies 3 * 2 = 6 bytes into the values, low byte first.
  EXPECT_EQ(p[344 + 6], 0x34);
  EXPECT_EQ(p[344 + 7], 0x12);
  // -2 in 32-bit two's complement is 0xFFFFFFFE, so its first byte is 0xFE and its last 0xFF.
  EXPECT_EQ(p[352], 0xFE);
  EXPECT_EQ(p[355], 0xFF);

  scene.background = {};
  // Restoring a background concerns the whole scene, hence the answer 1.
  EXPECT_EQ(scene.journal.PerformUndo(), 1);
  EXPECT_EQ(scene.background.mode, 2);
  EXPECT_STREQ(scene.background.picture.name, "wood");
  EXPECT_EQ(scene.background.passMode, -2);
  scene.journal.PerformUndo();
  EXPECT_EQ(scene.background.mode, 0);
}

TEST_F(UndoJournalTest, TheProgramServicesRecordIntoTheInstalledJournal) {
  InstallGeometryServices(nullptr);
  Services().RecordUndo(26, 0, {});
  // With no journal installed, a record through the services does not reach this one.
  EXPECT_EQ(scene.journal.Head(), nullptr);
  InstallUndoJournal(&scene.journal);
  Services().RecordUndo(26, 0, {});
  Services().SetLastCommandId(1047);
  // The installed pointer is global and does not own the journal, so it must be cleared before the
  // fixture destroys the scene that holds it.
  InstallUndoJournal(nullptr);
  ASSERT_NE(scene.journal.Head(), nullptr);
  EXPECT_EQ(scene.journal.GetLastCommandId(), 1047);
}

// Pins the stored form of an entry: a 12-byte header, then the payload. It also pins that a failed
// read leaves the cursor in place.
TEST(JournalBlockTest, HeadersAreLittleEndianAndShortReadsFail) {
  JournalBlock block(nullptr);
  const UndoEntryHeader header{-2, 53, 0x15};
  const std::uint8_t payload[3] = {7, 8, 9};
  ASSERT_EQ(JournalWrite(&header, &block, payload, 3), 0);
  EXPECT_EQ(block.end, 15u);
  // Handle -2 takes two bytes and two zero bytes follow; the type 53 and the mask 0x15 take four
  // bytes each, and the payload starts at 12.
  const std::uint8_t expected[15] = {0xFE, 0xFF, 0, 0, 53, 0, 0, 0, 0x15, 0, 0, 0, 7, 8, 9};
  EXPECT_EQ(std::memcmp(block.Base(), expected, sizeof expected), 0);
  block.Seek(0, false);
  UndoEntryHeader back;
  ASSERT_TRUE(JournalReadHeader(&block, &back));
  EXPECT_EQ(back.handle, -2);
  EXPECT_EQ(back.storedType, 53);
  EXPECT_EQ(back.saveMask, 0x15u);
  std::uint8_t four[4];
  // Only 3 bytes remain. The read fails as a whole instead of giving a part, and the cursor stays
  // at 12, so the read of 3 below still succeeds.
  EXPECT_EQ(JournalRead(&block, four, 4), -1);
  EXPECT_EQ(block.Tell(), 12u);
  EXPECT_EQ(JournalRead(&block, four, 3), 3);
  EXPECT_EQ(JournalRead(nullptr, four, 1), -1);
  // Without a header nothing is written, yet the answer is 0, so the end stays at 15.
  EXPECT_EQ(JournalWrite(nullptr, &block, payload, 3), 0);
  EXPECT_EQ(block.end, 15u);
}

}  // namespace
