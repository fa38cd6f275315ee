#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <qnden50/properties.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "tests/fakes.h"

namespace {

// Playback's actor rebuild: records its arguments and makes an actor of two frames.
class RebuildingPlayback : public engine::PlaybackService {
 public:
  std::vector<LONG> args;
  bool fail = false;
  qxMediaResource* actTransform(qxMediaResource*, LONG count, LONG newCount, LONG sx, LONG sy, LONG ex, LONG ey,
                                     LONG startAngle, LONG endAngle, BOOL negate, BOOL openEnd, BOOL cycle) override {
    args = {count, newCount, sx, sy, ex, ey, startAngle, endAngle, negate, openEnd, cycle};
    if (fail) return nullptr;
    qxMediaResource* made = objNewResource(type_code::kActor);
    auto* actor = reinterpret_cast<qxActor*>(made);
    std::strcpy(actor->name, "Turned");
    for (int i = 0; i < 2; ++i) objAddMediaInstance(made, objNewMediaInstance());
    return made;
  }
};

class ActorPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallPlayback(&rebuild);
    actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
    std::strcpy(actor->name, "Walker");
    for (int i = 0; i < 3; ++i) objAddMediaInstance(&actor->head, objNewMediaInstance());
  }
  void TearDown() override {
    objFreeResource(&actor->head);
    engine::InstallPlayback(nullptr);
    EngineTest::TearDown();
  }
  LONG Frames() const {
    LONG n = 0;
    for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++n;
    return n;
  }
  qxObject* Object() { return reinterpret_cast<qxObject*>(actor); }
  RebuildingPlayback rebuild;
  qxActor* actor = nullptr;
};

// The palette its frames were read with is the actor's own and goes with it.
TEST(ActorResource, FreeingAnActorDeletesItsPalette) {
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  ASSERT_NE(actor, nullptr);
  LOGPALETTE one{0x300, 1, {{1, 2, 3, 0}}};
  const HPALETTE palette = CreatePalette(&one);
  ASSERT_EQ(GetObjectType(palette), static_cast<DWORD>(OBJ_PAL));
  actor->palette = palette;
  objFreeResource(&actor->head);
  EXPECT_EQ(GetObjectType(palette), 0u);
}

TEST_F(ActorPropsTest, TheGetReportsTheIdentityRebuild) {
  qxActorProps a{};
  a.all = 1;
  ASSERT_EQ(qxGetObjectProperties(Object(), &a), qxOK);
  EXPECT_EQ(a.frameCount, 3);
  EXPECT_EQ(a.cycleFrames, 0);
  EXPECT_EQ(a.startAngle, 0);
  EXPECT_EQ(a.endAngle, 0);
  EXPECT_EQ(a.direction, 0);
  EXPECT_EQ(a.openEnd, 1);
  EXPECT_EQ(a.startScale[0], 100);
  EXPECT_EQ(a.endScale[1], 100);
  for (WORD state : a.states) EXPECT_EQ(state, 1);
}

// Only a start angle: the end angle follows it, scales stay whole, the count stays.
TEST_F(ActorPropsTest, AStartAngleAloneRebuildsWithTheDefaults) {
  qxActorProps a{};
  a.states[2] = 1;
  a.startAngle = 30;
  ASSERT_EQ(qxSetObjectProperties(Object(), &a), qxOK);
  EXPECT_EQ(rebuild.args, (std::vector<LONG>{3, 3, 100, 100, 100, 100, 30, 30, TRUE, TRUE, FALSE}));
  EXPECT_EQ(Frames(), 2);
  EXPECT_STREQ(actor->name, "Turned");
  EXPECT_EQ(actor->firstFrame->actor, &actor->head);
}

TEST_F(ActorPropsTest, APreviewLeavesTheActorAndAFailureAnswers19) {
  qxActorProps a{};
  a.previewState = 1;
  a.states[0] = 1;
  a.frameCount = 6;
  ASSERT_EQ(qxSetObjectProperties(Object(), &a), qxOK);
  qxObject* made = a.newActor;  // the record is packed: read the field by value
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(rebuild.args[1], 6);
  EXPECT_EQ(Frames(), 3);
  objFreeResource(reinterpret_cast<qxMediaResource*>(made));
  rebuild.fail = true;
  EXPECT_EQ(qxSetObjectProperties(Object(), &a), qxOutOfMemory);
  EXPECT_EQ(Frames(), 3);
}

}  // namespace
