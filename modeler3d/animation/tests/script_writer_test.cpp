/*
 * Builds small animated objects, writes them out as script text and compares that text with what
 * is expected, down to line breaks. The fixture lays out an object's intervals and keeps their
 * header positions, tests append effects behind those headers, and a ScriptTextWriter gathers the
 * output. WriteObjectAnimation is checked for one object's section; ComposeAnimationScript is
 * checked for the whole script, whose content depends on the global AnimationModeFlag. Intervals
 * must exist before an effect can be appended.
 */
#include "animation/script_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "animation/anim_state.h"
#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"

namespace {

class ScriptWriterTest : public AnimationFixture {
 protected:
  // Three intervals of 100 units and a closing one, 20 frames in all.
  std::int16_t ThreeIntervals() {
    // Scales 100 units to 20/3 frames, about 6.67, whatever the frame rate is. Whole frames can't
    // split 20 evenly, so the expected text shows 7, 7 and 6.
    Animation.timeScale = 20.0 / (3.0 * GetFramesPerSecond());
    std::int16_t h = NewObject();
    std::strcpy(GetObjectRecord(h)->name, "Cube");
    headers = AddIntervals(h, {100.0f, 100.0f, 100.0f, 0.0f});
    return h;
  }
  // Positions of the four interval headers in time order; empty until ThreeIntervals has run.
  std::vector<std::int32_t> headers;
};

TEST_F(ScriptWriterTest, IntervalsShareTheFramesAndEffectsFollowTheirHeaders) {
  std::int16_t h = ThreeIntervals();
  const EaseRecord accelerate{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
  const EaseRecord spline{kEaseSpline, {0.5f, 0.0f, -0.25f}};
  // The position is passed by address, so it is set afresh from headers before each append rather
  // than carried over.
  std::int32_t at = headers[0];
  const float move = 4.0f;
  ASSERT_EQ(AnimAppendEffect(h, &at, 35, &move, 4, 0, &accelerate), 1);
  at = headers[1];
  const float a[3] = {0, 0, 0}, b[3] = {0, 40, 0};
  ASSERT_EQ(AnimAppendAxisEffect(h, 3, &at, 90.0, a, b, &spline), 1);
  at = headers[2];
  ASSERT_EQ(AnimAppendEffect(h, &at, 18, nullptr, 0, 0, nullptr), 1);
  ScriptTextWriter writer;
  // The scale of 0.5 applies to lengths only: the move of 4 is written as delta 2 and y=40 as
  // y=20, while the angle stays 90.
  ASSERT_EQ(WriteObjectAnimation(writer, h, 0.5), 0);
  const std::string expected =
      "\r\n"
      "OBJECT \"Cube\"\r\n"
      "\r\n"
      "   KEYFRAME\r\n"
      "\r\n"
      "   Interval  1\r\n"
      "      frames    7\r\n"
      "         MovX\r\n"
      "            delta 2\r\n"
      "            accelerate 50 50\r\n"
      "   EndInterval\r\n"
      "\r\n"
      "   KEYFRAME\r\n"
      "\r\n"
      "   Interval  2\r\n"
      "      frames    7\r\n"
      "         Rot\r\n"
      "            angle 90\r\n"
      "            point1 x=0 y=0 z=0\r\n"
      "            point2 x=0 y=20 z=0\r\n"
      "            spline tens=0.5 cont=0 bias=-0.25\r\n"
      "   EndInterval\r\n"
      "\r\n"
      "   KEYFRAME\r\n"
      "\r\n"
      "   Interval  3\r\n"
      "      frames    6\r\n"
      "         Show\r\n"
      "   EndInterval\r\n"
      "\r\n"
      "   KEYFRAME \r\n"
      "\r\n"
      "ENDOBJECT\r\n"
      "\r\n";
  EXPECT_EQ(writer.Text(), expected);
}

TEST_F(ScriptWriterTest, ObjectsWithoutEffectsWriteNothing) {
  std::int16_t h = ThreeIntervals();
  ScriptTextWriter writer;
  EXPECT_EQ(WriteObjectAnimation(writer, h, 1.0), -2);
  // An object with no intervals gets the same -2 as one whose intervals hold no effects.
  EXPECT_EQ(WriteObjectAnimation(writer, NewObject(), 1.0), -2);
  EXPECT_EQ(writer.Text(), "");
}

TEST_F(ScriptWriterTest, OutsideAnimationModeOnlyTheHeaderIsWritten) {
  AnimationModeFlag = 0;
  ScriptTextWriter writer;
  ASSERT_EQ(ComposeAnimationScript(writer, "scene.MDL", MovieSettingsRecord{}), 1);
  EXPECT_EQ(writer.Text(),
            "#Zeltrano animation script file\r\n\r\n\r\nScriptVersion  7\r\n\r\n\r\nModelName  \"scene.MDL\"\r\n\r\n");
}

TEST_F(ScriptWriterTest, AnimatedScenesGetTimingMovieUnitsAndObjectSections) {
  std::int16_t h = ThreeIntervals();
  std::int32_t at = headers[0];
  const float move = 4.0f;
  ASSERT_EQ(AnimAppendEffect(h, &at, 35, &move, 4, 0, &kLinearEase), 1);
  AnimationModeFlag = 1;
  ScriptTextWriter writer;
  ASSERT_EQ(ComposeAnimationScript(writer, "scene.MDL", MovieSettingsRecord{}), 1);
  AnimationModeFlag = 0;
  const std::string& text = writer.Text();
  std::size_t timing = text.find("\r\nIntTime      7 frames\r\n");
  std::size_t movie = text.find("\r\n#MOVIE DIALOG\r\n");
  std::size_t units = text.find("\r\nUNITS\r\n  System ");
  std::size_t object = text.find("\r\nOBJECT \"Cube\"\r\n");
  ASSERT_NE(timing, std::string::npos);
  ASSERT_NE(object, std::string::npos);
  // These comparisons also catch a missing section: npos is the largest value, so a missing movie
  // or units heading fails the next comparison.
  EXPECT_LT(timing, movie);
  EXPECT_LT(movie, units);
  EXPECT_LT(units, object);
  // The search restarts past the first match, so it proves that the two closing blank lines are
  // not followed by another object.
  EXPECT_EQ(text.find("\r\nOBJECT ", object + 10), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 15), "\r\nENDOBJECT\r\n\r\n");
}

}  // namespace
