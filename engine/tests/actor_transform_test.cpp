// Transformed actors: new frames picked from the source frames, scaled and
// turned step by step, and the actor properties' set going through it.
#include "objects/actor_transform.h"

#include <gtest/gtest.h>

#include <platform/memory.h>
#include <qnden50/properties.h>
#include <qndul50/dib.h>

#include <cstdlib>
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
    frame->rect = {0, 0, 20, 10};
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

// Four steps over two frames on an open path: sources 0, 1, 1, 0, scaled
// 100, 133, 166 and, on the last step, the end value 200 percent.
TEST_F(ActorTransformTest, FramesArePickedEvenlyAndScaledStepByStep) {
  qxMediaResource* r = Keep(actTransform(&actor->head, 2, 4, 100, 100, 200, 200, 0, 0, FALSE, TRUE, FALSE));
  ASSERT_NE(r, nullptr);
  const std::vector<Frame> f = Frames(r);
  ASSERT_EQ(f.size(), 4u);
  const LONG widths[] = {20, 26, 33, 40};
  const COLORREF colours[] = {kRed, kBlue, kBlue, kRed};
  for (size_t i = 0; i < f.size(); ++i) {
    EXPECT_NEAR(f[i].width, widths[i], 1) << i;
    EXPECT_NEAR(f[i].height, widths[i] / 2, 1) << i;
    EXPECT_EQ(f[i].centre, colours[i]) << i;
  }
  EXPECT_STREQ(reinterpret_cast<qxActor*>(r)->name, "Walker");
  // Bounds around the registration point, which stays at each picture's centre.
  const RECT& bounds = reinterpret_cast<qxActor*>(r)->rect;
  EXPECT_NEAR(bounds.right - bounds.left, f[3].width, 1);
  EXPECT_NEAR(bounds.left, -f[3].width / 2, 1);
  EXPECT_EQ(actor->firstFrame->next->next, nullptr) << "the source actor keeps its frames";
}

// Three elements over six steps: each element twice (0, 1, 1, 2, 2, 0).
TEST_F(ActorTransformTest, ThreeElementsOverSixStepsUseEachTwice) {
  AddFrame(RGB(0, 255, 0));
  qxMediaResource* r = Keep(actTransform(&actor->head, 3, 6, 0, 0, 0, 0, 0, 0, FALSE, FALSE, FALSE));
  ASSERT_NE(r, nullptr);
  const std::vector<Frame> f = Frames(r);
  ASSERT_EQ(f.size(), 6u);
  const COLORREF colours[] = {kRed, kBlue, kBlue, RGB(0, 255, 0), RGB(0, 255, 0), kRed};
  for (size_t i = 0; i < f.size(); ++i) {
    EXPECT_EQ(f[i].centre, colours[i]) << i;
    EXPECT_EQ(f[i].width, 20) << i;
  }
}

// A closed path stops a step short: a full turn over four frames gives 0,
// 90, 180 and 270 degrees about the registration point; one frame per step
// repeats the elements in order.
TEST_F(ActorTransformTest, AClosedTurnWithOneFramePerStep) {
  qxMediaResource* r = Keep(actTransform(&actor->head, 2, 4, 0, 0, 0, 0, 0, 360, FALSE, FALSE, TRUE));
  ASSERT_NE(r, nullptr);
  const std::vector<Frame> f = Frames(r);
  ASSERT_EQ(f.size(), 4u);
  const COLORREF colours[] = {kRed, kBlue, kRed, kBlue};
  const qxMediaInstance* frame = reinterpret_cast<qxActor*>(r)->firstFrame;
  for (size_t i = 0; i < f.size(); ++i, frame = frame->next) {
    const bool upright = i % 2 == 1;
    // Quarter and half turns keep every pixel of the 20 x 10 frames.
    EXPECT_EQ(f[i].width, upright ? 10 : 20) << i;
    EXPECT_EQ(f[i].height, upright ? 20 : 10) << i;
    EXPECT_EQ(f[i].centre, colours[i]) << i;
    // Turned about the registration point (the picture's centre), cropped to what shows.
    EXPECT_LE(std::abs(frame->offsets[1]), 1) << i;
    EXPECT_LE(std::abs(frame->offsets[3]), 1) << i;
  }
}

TEST_F(ActorTransformTest, BadArgumentsMakeNothing) {
  EXPECT_EQ(actTransform(&actor->head, 2, -1, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  EXPECT_EQ(actTransform(&actor->head, 2, 3, 0, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  EXPECT_EQ(actTransform(&actor->head, 2, 3, 100, 100, 100, 100, 0, 40000, FALSE, TRUE, FALSE), nullptr);
  EXPECT_EQ(actTransform(nullptr, 2, 3, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  qxMediaResource* sound = objNewResource(type_code::kSound);
  EXPECT_EQ(actTransform(sound, 2, 3, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
  Free(sound);
  qxMediaResource* empty = objNewResource(type_code::kActor);
  EXPECT_EQ(actTransform(empty, 0, 3, 100, 100, 100, 100, 0, 0, FALSE, TRUE, FALSE), nullptr);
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
