// The scene device's lights and background: the ambient light of handle 0,
// lights switched off, spot lights without a direction, the black frame of
// the lights display, the glyph angles and a tessellator error told once.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

#include "device_fixture.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "render/background.h"
#include "render/devices/gl_scene_device.h"
#include "render/devices/model_tessellation.h"
#include "scene/light_records.h"

namespace {

TEST(GlyphAngles, AngleDegIsTheDirectionsAngleInDegreesOnEverySide) {
  struct Case {
    float x, y, degrees;
  };
  // The angles are not brought into one range: below the x axis they are negative, as -45 for (1,
  // -1), but straight down is 270 and not -90. The zero vector, which has no direction, also
  // answers 270.
  const Case cases[] = {{1, 0, 0},     {1, 1, 45},      {0, 1, 90},     {0, -1, 270},  {0, 0, 270},
                        {-1, 0, 180},  {-1, 1, 135},    {-1, -1, -135}, {1, -1, -45}};
  for (const Case& c : cases) EXPECT_NEAR(AngleDeg(c.x, c.y), c.degrees, 1e-4) << c.x << "," << c.y;
}

// Keeps one device attached to a small image for the whole test, over a green background. Tests
// that ask OpenGL directly must call MakeCurrent first and ReleaseCurrent at the end.
class GlLights : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    BackgroundMode = 0;
    BackgroundColor[0] = 0;
    BackgroundColor[1] = 65280;
    BackgroundColor[2] = 0;
    ASSERT_EQ(device.AttachToImage(&image), 0);
  }
  void TearDown() override {
    // The device lets go of the image before the base class takes down the scene.
    device.Detach();
    DeviceFixture::TearDown();
  }
  // Creates a red light of the given kind and marks it as drawn; without that flag SetupLights
  // passes over it.
  std::int16_t Light(std::uint8_t kind, Vector3 position, Vector3 target) {
    LightRecord record;
    LightRecord::SetDefaults(&record);
    record.kind = kind;
    record.position = position;
    record.target = target;
    record.coneAngle = 0.5f;
    const std::int16_t light = CreateLight(&record);
    GetObjectRecordRaw(light)->flags |= kObjectDrawn;
    GetObjectRecordRaw(light)->color[0] = 255;
    return light;
  }
  // Counts the lights that OpenGL itself has enabled, as a cross-check on the device's own count.
  // Eight is the number every implementation offers, and the context must be current.
  int EnabledGlLights() {
    int n = 0;
    for (int i = 0; i < 8; ++i) n += glIsEnabled(GL_LIGHT0 + i) ? 1 : 0;
    return n;
  }

  // Declared before the device, so it is destroyed after it and the device never outlives its
  // target.
  KeptImage image{8, 8};
  GLSceneDevice device;
};

TEST_F(GlLights, HandleZeroAloneIsOnePureAmbientLight) {
  // The scene's first object stands for its ambient light.
  ObjectRecord* first = GetObjectRecordRaw(0);
  ASSERT_NE(first, nullptr);
  first->flags |= kObjectInUse | kObjectDrawn;
  first->color[0] = 51;
  first->color[1] = 102;
  first->color[2] = 255;
  ASSERT_TRUE(device.MakeCurrent());
  device.SetupLights();
  EXPECT_EQ(device.EnabledLights(), 1);
  EXPECT_EQ(EnabledGlLights(), 1);
  float ambient[4], diffuse[4];
  glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  // Colour bytes become fractions of 255: 51 gives 0.2, 102 gives 0.4 and 255 gives 1. The diffuse
  // part must be black, since an ambient light has no direction to shade from.
  EXPECT_FLOAT_EQ(ambient[0], 0.2f);
  EXPECT_FLOAT_EQ(ambient[1], 0.4f);
  EXPECT_FLOAT_EQ(ambient[2], 1.0f);
  EXPECT_FLOAT_EQ(diffuse[0] + diffuse[1] + diffuse[2], 0.0f);
  device.ReleaseCurrent();
}

TEST_F(GlLights, ALightSwitchedOffLetsTheOthersMoveDown) {
  GetObjectRecordRaw(0)->flags |= kObjectInUse | kObjectDrawn;
  Light(kLightBulb, {1, 2, 3}, {0, 0, 0});
  const std::int16_t second = Light(kLightDistant, {0, 0, 10}, {0, 0, 0});
  Light(kLightSpot, {5, 5, 5}, {5, 5, 5});
  ASSERT_TRUE(device.MakeCurrent());
  device.SetupLights();
  // Object 0 as the ambient light and the three created here.
  EXPECT_EQ(device.EnabledLights(), 4);
  GetObjectRecordRaw(second)->flags &= ~kObjectDrawn;
  // The second call must also switch off GL_LIGHT3, which the first call had enabled; the count
  // taken from OpenGL would show it if it stayed on.
  device.SetupLights();
  EXPECT_EQ(device.EnabledLights(), 3);
  EXPECT_EQ(EnabledGlLights(), 3);
  // The spot light moved down to GL_LIGHT2 and keeps a direction although
  // its target is its position.
  float cutoff = 0, direction[3] = {1, 1, 1};
  glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &cutoff);
  glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, direction);
  // The cone angle is in radians and goes over unhalved: 0.5 gives about 28.65 degrees.
  EXPECT_NEAR(cutoff, 0.5f * 180 / M_PI, 1e-3);
  // Target minus position is the zero vector here, and normalising that without a check would
  // divide by zero and give NaN.
  for (float d : direction) EXPECT_FALSE(std::isnan(d));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  device.ReleaseCurrent();
}

TEST_F(GlLights, TheLightsDisplayClearsToBlack) {
  ASSERT_EQ(device.RebuildAll(), 0);
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_EQ(image.Rgb(3, 3), 0x00FF00u);
  LightsVisible = 1;
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_EQ(image.Rgb(3, 3), 0u);
  // Switched off again so that the last render tests background mode 2 alone, which also clears to
  // black here.
  LightsVisible = 0;
  BackgroundMode = 2;
  ASSERT_EQ(device.RenderToImage(), 0);
  EXPECT_EQ(image.Rgb(3, 3), 0u);
}

TEST_F(GlLights, ATessellatorErrorIsToldOnceAsALogLineWithoutADisplay) {
  // Makes sure that no error is pending from earlier work.
  EXPECT_EQ(TakeTessellatorError(), 0u);
  testing::internal::CaptureStderr();
  ReportTessellatorError(GLU_TESS_MISSING_END_CONTOUR);
  // Code 0 means no error and must add no line, so the count of one belongs to the first report.
  ReportTessellatorError(0);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find("tessellator"), std::string::npos);
}

}  // namespace
