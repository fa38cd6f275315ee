/*
 * Checks the Undo menu command against a real journal laid over a scene that does almost nothing.
 * The journal calls the scene stub for facts, colours and settings, while a recording view notes
 * which refresh calls a replay causes and in what order. Together the tests tie the menu text to
 * the journal's state, and the view's refreshes to the last command id and to whether the replay
 * touched the whole scene.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "scene/undo_command.h"

namespace {

// Only what the command reaches: a journal over an otherwise idle scene.
class CommandTestScene : public UndoScene, public UndoSnapshots {
 public:
  // Any handle counts as an object in use, of kind 0 and without a model, so records need no
  // objects set up first.
  UndoObjectFacts Facts(std::int16_t) override { return {true, 0, false, false, false}; }
  bool ModelChangedSwitch() override { return true; }
  bool SceneChanged() override { return false; }
  void SetSceneChanged(bool) override {}
  void SaveSelection() override {}
  void RestoreSelection() override {}
  void ResetSelection() override {}
  void DropUnusedPictures() override {}
  // Answering false keeps a replay of a per-object entry from turning into a whole-scene replay;
  // the type 26 case below relies on it.
  bool MakeCurrent(std::int16_t) override { return false; }
  void RefreshActiveCamera() override {}
  void Translate(std::int16_t, double, double, double) override {}
  void Scale(double, double, double) override {}
  void Stretch(double, const float*, const float*) override {}
  void Rotate(std::int16_t, double, const float*) override {}
  void Dolly(std::int16_t, double) override {}
  std::uint32_t GetColor(std::int16_t) override { return 0; }
  void SetColor(std::int16_t, std::uint32_t) override {}
  UndoBackground GetBackground() override { return {}; }
  void SetBackground(const UndoBackground&) override {}
  void GetSetting(int, std::span<std::uint8_t> bytes) override {
    for (auto& b : bytes) b = 0;
  }
  void SetSetting(int, std::span<const std::uint8_t>) override {}
  void SelectObject(std::int16_t) override {}
  void DeleteSelection() override {}
  void MarkUndeletable(std::int16_t) override {}
  void ClearUndeletableMarks() override {}
  void ClearRecreatedMarks() override {}
  bool AnimationMode() override { return false; }
  void AnimRecordChange(int, std::int16_t, std::span<const double>) override {}
  void AnimUpdateObjectTree(std::int16_t) override {}
  void RedrawObject(std::int16_t) override {}
  void RedrawScene() override {}
  int WriteObjectSnapshot(const UndoEntryHeader&, JournalBlock*) override { return 0; }
  int RestoreObjectSnapshot(const UndoEntryHeader&, JournalBlock*, JournalBlock*) override { return 0; }
  // A negative answer makes the journal treat the re-creation as failed; no test here records a
  // deletion.
  int RecreateObjectFromSnapshot(const UndoEntryHeader&, JournalBlock*) override { return -1; }
  int WriteHierarchySnapshot(const UndoEntryHeader&, JournalBlock*) override { return 0; }
  int RestoreHierarchySnapshot(JournalBlock*) override { return 0; }
  int WriteSurfaceLinkSnapshot(const UndoEntryHeader&, JournalBlock*) override { return 0; }
  int RestoreSurfaceLinkStates(std::uint32_t, JournalBlock*) override { return 0; }
  int WriteAnimationState(const UndoEntryHeader&, JournalBlock*) override { return 0; }
  int RestoreAnimationState(const UndoEntryHeader&, JournalBlock*, JournalBlock*) override { return 0; }
};

class RecordingCommandView : public UndoCommandView {
 public:
  void ReapplyBackgroundColor() override { calls.push_back("color"); }
  void ReapplyViewGeometry() override { calls.push_back("geometry"); }
  void Redraw() override { calls.push_back("redraw"); }
  std::vector<std::string> calls;
};

TEST(UndoCommandTest, NamesCommandsAndLeavesUnknownIdsUnnamed) {
  EXPECT_STREQ(CommandName(1044), "Move");
  EXPECT_STREQ(CommandName(1063), "Working Area");
  // Id 1052 is known but has no name and gives an empty string, while an unknown id such as 1010
  // gives null.
  EXPECT_STREQ(CommandName(1052), "");
  EXPECT_EQ(CommandName(1010), nullptr);
  EXPECT_EQ(CommandName(-1), nullptr);
}

TEST(UndoCommandTest, TextFollowsTheJournalAndADisabledIdleCommandForgetsTheId) {
  CommandTestScene scene;
  // One object serves as both the scene and the snapshot writer.
  UndoJournal journal(scene, scene);
  RecordingCommandView view;
  journal.RecordUndo(26, 0, {});
  journal.SetLastCommandId(1045);
  EXPECT_EQ(UpdateUndoCommand(journal, false).text, "Und&o Scale\tCtrl+Z");
  RunUndoCommand(journal, view);
  // The replay leaves the id at 1045, so the text keeps the name Scale and changes only from undo
  // to redo.
  const UndoCommandUi redo = UpdateUndoCommand(journal, false);
  EXPECT_TRUE(redo.enabled);
  EXPECT_EQ(redo.text, "Red&o Scale\tCtrl+Z");

  // Type 45 cannot be recorded, which discards the step and turns recording off, so the command is
  // disabled from here on.
  journal.RecordUndo(45, 0, {});
  // While busy, the command is disabled but the id survives; the idle update below resets it to
  // -1.
  EXPECT_FALSE(UpdateUndoCommand(journal, true).enabled);
  EXPECT_EQ(journal.GetLastCommandId(), 1045);
  EXPECT_FALSE(UpdateUndoCommand(journal, false).enabled);
  EXPECT_EQ(journal.GetLastCommandId(), -1);
}

TEST(UndoCommandTest, AWholeSceneReplayReappliesWhatTheLastCommandChanged) {
  struct Case {
    int type;
    int id;
    std::vector<std::string> calls;
  };
  // Types 34 and 33 are settings, whose replay touches the whole scene. Type 26 recolours one
  // object, so even with the colour command's id the view is only redrawn.
  const Case cases[] = {
      {34, 1047, {"color", "redraw"}},
      {33, 1052, {"geometry", "redraw"}},
      {26, 1047, {"redraw"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CommandTestScene scene;
    UndoJournal journal(scene, scene);
    RecordingCommandView view;
    journal.RecordUndo(c.type, 0, {});
    journal.SetLastCommandId(c.id);
    RunUndoCommand(journal, view);
    EXPECT_EQ(view.calls, c.calls);
  }
}

}  // namespace
