// The actor rebuild: new frames picked from the source frames, scaled and
// turned step by step, and the actor properties' set going through it.
#include "objects/actor_transform.h"

#include <gtest/gtest.h>

#include <platform/memory.h>
#include <qnden50/properties.h>
#include <qndul50/dib.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "tests/fakes.h"

namespace actor_transform {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Frame {
  LONG width = 0;
  LONG height = 0;
  COLORREF centre = 0;
};

class ActorTransformTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
    std::strcpy(actor->name, "Walker");
    for (COLORREF c : {kRed, kBlue}) AddFrame(c);
  }
  void TearDown() override {
    for (qxMediaResource* r : made) Free(r);
    actor->head.presentation = nullptr;
    objFreeResource(&actor->head);
    EngineTest::TearDown();
  }
  // A 20 x 10 frame of one colour.
  void AddFrame(COLORREF c) {
    bxPackedDib dib = bxCreateDib(24, 20, 10);
    for (LONG y = 0; y < 10; ++y) {
      for (LONG x = 0; x < 20; ++x) {
        BYTE* p = bxDibXY(dib, x, y);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
      }
    }
    qxMediaInstance* frame = objNewMediaInstance();
    frame->dib = GlobalHandle(dib);
    GlobalUnlock(frame->dib);
    frame->delay = 40;
    objAddMediaInstance(&actor->head, frame);
  }
  static void Free(qxMediaResource* r) {
    r->presentation = nullptr;
    objFreeResource(r);
  }
  qxMediaResource* Keep(qxMediaResource* r) {
    if (r != nullptr) made.push_back(r);
    return r;
  }
  static std::vector<Frame> Frames(const qxMediaResource* r) {
    std::vector<Frame> out;
    for (const qxMediaInstance* f = reinterpret_cast<const qxActor*>(r)->firstFrame; f != nullptr; f = f->next) {
      void* dib = GlobalLock(f->dib);
      BITMAPINFOHEADER info{};
      bxDibInfo(dib, &info);
      Frame frame{info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight, 0};
      const BYTE* p = bxDibXY(dib, frame.width / 2, frame.height / 2);
      frame.centre = RGB(p[2], p[1], p[0]);
      GlobalUnlock(f->dib);
      EXPECT_NE(f->mask, 0u);
      EXPECT_EQ(f->delay, 40);
      out.push_back(frame);
    }
    return out;
  }
  qxActor* actor = nullptr;
  std::vector<qxMediaResource*> made;
};

// Four frames from two: sources 0, 0, 1, 1, scaled from 100 to 200 percent.
TEST_F(ActorTransformTest, FramesArePickedEvenlyAndScaledStepByStep) {
  qxMediaResource* r = Keep(actTransformActor(&actor->head, 2, 4, 100, 100, 200, 200, 0, 0, FALSE, FALSE, FALSE));
  ASSERT_NE(r, nullptr);
  const std::vector<Frame> f = Frames(r);
  ASSERT_EQ(f.size(), 4u);
  const LONG widths[] = {20, 27, 33, 40};
  const COLORREF colours[] = {kRed, kRed, kBlue, kBlue};
  for (size_t i = 0; i < f.size(); ++i) {
    EXPECT_NEAR(f[i].width, widths[i], 1) << i;
    EXPECT_NEAR(f[i].height, widths[i] / 2, 1) << i;
    EXPECT_EQ(f[i].centre, colours[i]) << i;
  }
  EXPECT_STREQ(reinterpret_cast<qxActor*>(r)->name, "Walker");
  EXPECT_EQ(reinterpret_cast<qxActor*>(r)->rect.right, f[3].width);
  EXPECT_EQ(actor->firstFrame->next->next, nullptr) << "the source actor keeps its frames";
}

// An open end stops a step short: a full turn over four frames gives 0, 90,
// 180 and 270 degrees; cycling repeats the sources in order.
TEST_F(ActorTransformTest, AnOpenEndedTurnAndCycledFrames) {
  qxMediaResource* r = Keep(actTransformActor(&actor->head, 2, 4, 100, 100, 100, 100, 0, 360, FALSE, TRUE, TRUE));
  ASSERT_NE(r, nullptr);
  const std::vector<Frame> f = Frames(r);
  ASSERT_EQ(f.size(), 4u);
  const COLORREF colours[] = {kRed, kBlue, kRed, kBlue};
  for (size_t i = 0; i < f.size(); ++i) {
    const bool upright = i % 2 == 1;
    EXPECT_EQ(f[i].width < f[i].height, upright) << i << ": " << f[i].width << " x " << f[i].height;
    EXPECT_EQ(f[i].centre, colours[i]) << i;
  }
}

TEST_F(ActorTransformTest, BadArgumentsMakeNothing) {
  EXPECT_EQ(actTransformActor(&actor->head, 2, 0, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  EXPECT_EQ(actTransformActor(&actor->head, 2, 3, 0, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  EXPECT_EQ(actTransformActor(nullptr, 2, 3, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  qxMediaResource* sound = objNewResource(type_code::kSound);
  EXPECT_EQ(actTransformActor(sound, 2, 3, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  Free(sound);
  qxMediaResource* empty = objNewResource(type_code::kActor);
  EXPECT_EQ(actTransformActor(empty, 0, 3, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  Free(empty);
}

// Through #111 with the engine's own playback: the actor takes the new frames.
TEST_F(ActorTransformTest, TheActorPropertiesRebuildTheActor) {
  qxActorProps a{};
  a.states[0] = 1;
  a.frameCount = 5;
  ASSERT_EQ(qxSetObjectProperties(reinterpret_cast<qxObject*>(actor), &a), qxOK);
  LONG n = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next, ++n) EXPECT_EQ(f->actor, &actor->head);
  EXPECT_EQ(n, 5);
}

}  // namespace actor_transform
