// The Tunepad Interaction page's edit over the real engine: two items whose
// sounds differ show no sound, a sound chosen is one undoable write to
// both, a failed write leaves a cleared undo step, and the flow list
// writes a slide as flow kind 6 and its kinds as they are.
#include "tunepad/tunepad_interaction.h"

#include "tunepad_fixture.h"

#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

namespace qndtest_tunepad {
namespace {

class TunepadInteractionTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    first = AddText(kInch, kInch, kInch, kInch);
    second = AddRectangle(3 * kInch, kInch, kInch, kInch);
  }
  // A left-click interaction, with the beep or no sound.
  void GiveInteraction(qxObject* item, BOOL beep, LONG flow) {
    qxActionProps r{};
    r.noneState = r.triggerState = r.soundState = r.flowState = r.valueAState = qxStateValid;
    r.trigger = 1;
    r.soundCode = beep ? 1 : 0;
    r.flow = flow;
    ASSERT_EQ(qxSetInteraction(item, &r), qxOK);
  }
  qxActionProps Read(qxObject* item) {
    qxActionProps r{};
    r.soundState = r.flowState = r.valueAState = qxStateValid;
    EXPECT_EQ(qxGetInteraction(item, &r), qxOK);
    return r;
  }
  std::vector<LONG> UndoKinds() {
    std::vector<LONG> kinds;
    for (const EngineCall& call : TakeCalls())
      if (call.entry == 362) kinds.push_back(call.kind);
    return kinds;
  }
  qxObject* first = nullptr;
  qxObject* second = nullptr;
};

TEST_F(TunepadInteractionTest, DifferentSoundsShowNoneAndAChoiceWritesBothInOneUndoStep) {
  GiveInteraction(first, TRUE, 1);
  GiveInteraction(second, FALSE, 2);
  Select({first, second});
  bxTunepadInteractionEdit edit(host.presentation);
  edit.SetObject(host.selection);
  EXPECT_EQ(edit.m_pSound, bxTunepadInteractionEdit::Mixed());
  LONG_PTR shown = 0;
  EXPECT_FALSE(edit.ShownFlow(&shown));
  TakeCalls();

  edit.SoundChosen(bxTunepadInteractionEdit::SystemBeep());
  ASSERT_TRUE(edit.Apply());
  EXPECT_EQ(UndoKinds(), std::vector<LONG>{9});
  for (qxObject* item : {first, second}) {
    const qxActionProps r = Read(item);
    EXPECT_EQ(LONG{r.soundCode}, 1);
  }
  // The flows were left as they were.
  EXPECT_EQ(LONG{Read(first).flow}, 1);
  EXPECT_EQ(LONG{Read(second).flow}, 2);
}

TEST_F(TunepadInteractionTest, AFailedWriteLeavesAClearedUndoStep) {
  bxTunepadInteractionEdit edit(host.presentation);
  edit.SetObject(nullptr);
  EXPECT_FALSE(edit.HasSelection());
  // Nothing selected: the sound and the flow show as none.
  EXPECT_EQ(edit.m_pSound, nullptr);
  LONG_PTR shown = -1;
  ASSERT_TRUE(edit.ShownFlow(&shown));
  EXPECT_EQ(shown, 0);
  TakeCalls();
  edit.FlowChosen(1);
  EXPECT_FALSE(edit.Apply());
  EXPECT_EQ(UndoKinds(), (std::vector<LONG>{9, 1}));
}

TEST_F(TunepadInteractionTest, TheFlowListWritesASlideAsKindSixAndItsKindsAsTheyAre) {
  const std::vector<bxTunepadInteractionEdit::FlowEntry> entries =
      bxTunepadInteractionEdit::FlowEntries(host.presentation);
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_STREQ(entries[0].text, "[None]");
  EXPECT_STREQ(entries[5].text, "Next Played");
  EXPECT_EQ(entries[5].data, 27);
  EXPECT_EQ(entries[10].data, reinterpret_cast<LONG_PTR>(slide));
  EXPECT_EQ(std::string(entries[10].text).rfind("1.  ", 0), 0u);

  GiveInteraction(first, FALSE, 0);
  Select({first});
  bxTunepadInteractionEdit edit(host.presentation);
  struct Case {
    LONG_PTR data;
    LONG kind;
    LONG_PTR slide;
  } cases[] = {{entries[10].data, 6, entries[10].data}, {27, 27, 0}, {26, 26, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    edit.SetObject(host.selection);
    edit.FlowChosen(c.data);
    ASSERT_TRUE(edit.Apply());
    const qxActionProps r = Read(first);
    EXPECT_EQ(LONG{r.flow}, c.kind) << c.kind;
    EXPECT_EQ(LONG_PTR{r.valueA}, c.slide) << c.kind;
    edit.SetObject(host.selection);
    LONG_PTR shown = -1;
    ASSERT_TRUE(edit.ShownFlow(&shown));
    EXPECT_EQ(shown, c.data) << c.kind;
  }
}

}  // namespace
}  // namespace qndtest_tunepad
