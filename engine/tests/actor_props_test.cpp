#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qnden50/properties.h>

#include <cstring>
#include <vector>

#include "attributes/fill_props.h"
#include "model/model.h"
#include "tests/fakes.h"

namespace {

// The arguments the set hands the actor transform, in its order.
std::vector<LONG> RebuildArguments(const qxActor* actor, const qxActorProps& a) {
  const propActorRebuild r = propActorRebuildFor(actor, &a);
  return {r.count,    r.newCount, r.startScaleX, r.startScaleY, r.endScaleX, r.endScaleY,
          r.startAngle, r.endAngle, r.negate,      r.openEnd,     r.cycle};
}

class ActorPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
    std::strcpy(actor->name, "Walker");
    // Three frames of 8 x 4 grey pixels.
    for (int i = 0; i < 3; ++i) {
      bxPackedDib dib = bxCreateDib(24, 8, 4);
      for (LONG y = 0; y < 4; ++y) std::memset(bxDibXY(dib, 0, y), 0x80, 8 * 3);
      qxMediaInstance* frame = objNewMediaInstance();
      frame->dib = GlobalHandle(dib);
      GlobalUnlock(frame->dib);
      frame->rect = {0, 0, 8, 4};
      objAddMediaInstance(&actor->head, frame);
    }
  }
  void TearDown() override {
    actor->head.presentation = nullptr;
    objFreeResource(&actor->head);
    EngineTest::TearDown();
  }
  LONG Frames() const {
    LONG n = 0;
    for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++n;
    return n;
  }
  qxObject* Object() { return reinterpret_cast<qxObject*>(actor); }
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
  EXPECT_EQ(RebuildArguments(actor, a), (std::vector<LONG>{3, 3, 100, 100, 100, 100, 30, 30, TRUE, TRUE, FALSE}));
  const qxMediaInstance* before = actor->firstFrame;
  ASSERT_EQ(qxSetObjectProperties(Object(), &a), qxOK);
  // The actor took the turned frames: new ones, each grown to hold its turned picture.
  EXPECT_EQ(Frames(), 3);
  EXPECT_NE(actor->firstFrame, before);
  EXPECT_STREQ(actor->name, "Walker");
  EXPECT_EQ(actor->firstFrame->actor, &actor->head);
  EXPECT_GT(actor->firstFrame->rect.bottom - actor->firstFrame->rect.top, 4);
}

TEST_F(ActorPropsTest, APreviewLeavesTheActorAndAFailureAnswers19) {
  qxActorProps a{};
  a.previewState = 1;
  a.states[0] = 1;
  a.frameCount = 6;
  EXPECT_EQ(RebuildArguments(actor, a)[1], 6);
  ASSERT_EQ(qxSetObjectProperties(Object(), &a), qxOK);
  qxObject* made = a.newActor;  // the record is packed: read the field by value
  ASSERT_NE(made, nullptr);
  LONG madeFrames = 0;
  for (const qxMediaInstance* f = reinterpret_cast<qxActor*>(made)->firstFrame; f != nullptr; f = f->next) ++madeFrames;
  EXPECT_EQ(madeFrames, 6);
  EXPECT_EQ(Frames(), 3);
  objFreeResource(reinterpret_cast<qxMediaResource*>(made));
  // A frame whose picture is gone cannot be turned.
  GlobalFree(actor->firstFrame->dib);
  actor->firstFrame->dib = 0;
  EXPECT_EQ(qxSetObjectProperties(Object(), &a), qxOutOfMemory);
  EXPECT_EQ(Frames(), 3);
}

}  // namespace
