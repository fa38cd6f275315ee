/*
 * Checks that page effect calls reach the installed dispatcher as command records with the right
 * kind and arguments, and that its answer comes back to the caller. The fixture installs a
 * recording dispatcher before each of its tests and removes it afterwards; the last test runs
 * without one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scene/page_effects.h"

namespace {

// Copies out what each command record carried while the call was running.
class RecordingDispatcher : public EffectDispatcher {
 public:
  struct Call {
    int kind;
    std::int16_t object;
    PageEffectParameters parameters{};
    double amount = 0;
    std::vector<std::string> texts;
  };
  int Dispatch(EffectCommandRecord* record) override {
    Call call{record->kind, 0, {}, 0.0, {}};
    // The kind decides what arguments points to, so it must be tested before the cast.
    if (record->kind == kEffectBuildPage) {
      const auto* args = static_cast<const PageEffectBuildArgs*>(record->arguments);
      call.object = args->object;
      call.parameters = *args->parameters;
      call.amount = args->amount;
    } else if (record->kind == kEffectReadTexts) {
      const auto* args = static_cast<const PageEffectTextArgs*>(record->arguments);
      call.object = args->object;
      // Each text becomes a string of its own, so the record stays valid after the caller's array
      // is gone.
      for (int i = 0; i < kEffectTextCount; ++i) call.texts.emplace_back(args->texts[i]);
    }
    calls.push_back(call);
    return answer;
  }
  std::vector<Call> calls;
  int answer = 1;
};

class PageEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallEffectDispatcher(&dispatcher); }
  // Uninstalled before the fixture destroys its dispatcher member, so no pointer to it is left
  // behind.
  void TearDown() override { InstallEffectDispatcher(nullptr); }
  RecordingDispatcher dispatcher;
};

TEST_F(PageEffectsTest, ApplyHandsKindOneWithParametersAndAmount) {
  // The values all differ, so two exchanged fields would show in the comparison.
  const PageEffectParameters p{10.0f, 20.0f, 0.5f, 1.5f, 1, 3};
  for (int answer : {1, 0}) {
    dispatcher.answer = answer;
    // 1001 is not a real address and works only as long as nothing reads through the page pointer.
    // Using both 1 and 0 shows that the answer is passed on and not fixed.
    EXPECT_EQ(ApplyPageEffect(reinterpret_cast<const void*>(1001), 7, &p, 1.0), answer);
  }
  ASSERT_EQ(dispatcher.calls.size(), 2u);
  const auto& call = dispatcher.calls[0];
  EXPECT_EQ(call.kind, 1);
  EXPECT_EQ(call.object, 7);
  EXPECT_DOUBLE_EQ(call.amount, 1.0);
  EXPECT_EQ(std::memcmp(&call.parameters, &p, sizeof p), 0);
}

TEST_F(PageEffectsTest, TextsGoToKindSixInTheirSlots) {
  char texts[kEffectTextCount][kEffectTextSlot] = {"begrad 10",  "endrad 20", "begangle 30",
                                                   "endangle 45", "A_side 1",  "page effect 2"};
  SetPageEffectFromTexts("Page", 3, texts);
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].kind, 6);
  EXPECT_EQ(dispatcher.calls[0].object, 3);
  // The first and last slots together show that the order is kept and that the final text is not
  // dropped.
  EXPECT_EQ(dispatcher.calls[0].texts.front(), "begrad 10");
  EXPECT_EQ(dispatcher.calls[0].texts.back(), "page effect 2");
}

// Uses no fixture, so no dispatcher is installed and the call must return 0.
TEST(PageEffectsInert, NoDispatcherBuildsNothing) {
  const PageEffectParameters p{};
  EXPECT_EQ(ApplyPageEffect(nullptr, 1, &p, 1.0), 0);
}

}  // namespace
