/*
 * Prepares scenes for the device tests and judges their pictures. Set-up builds on the base
 * fixture, then points the renderer at the recording surface and hides the lights; tear-down
 * undoes this before the base fixture's own. Squares go into the model store as drawn objects for
 * a device to render. The kept image can be written as a PPM file, which is then compared with a
 * golden picture by ImageMagick's command-line tools.
 */
#include "device_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "model_builder.h"
#include "render/devices/render_device.h"
#include "scene/light_records.h"

// Returns false if the file could not be opened or a write failed, since the stream keeps its
// error state to the end.
bool KeptImage::WritePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = Rgb(x, y);
      const char rgb[3] = {static_cast<char>(c >> 16), static_cast<char>(c >> 8), static_cast<char>(c)};
      out.write(rgb, 3);
    }
  return static_cast<bool>(out);
}

void DeviceFixture::SetUp() {
  RenderFixture::SetUp();
  renderer.surface = &surface;
  ActiveRenderDevice = nullptr;
  // The devices draw as in a new document: lights hidden.
  lightsShown_ = LightsVisible;
  LightsVisible = 0;
  AnimationDisplayFlags = {};
}

void DeviceFixture::TearDown() {
  // Tests often make their device on the stack, so the global pointer must not stay behind.
  ActiveRenderDevice = nullptr;
  LightsVisible = lightsShown_;
  RenderFixture::TearDown();
}

// One four-cornered face around the origin. The extra flags are added to the drawn flag, and the
// object's number is returned.
std::int16_t DeviceFixture::Square(float half, float z, const std::uint8_t colour[4], std::uint32_t extraFlags) {
  const BuiltModel built = BuildModel({{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}},
                                      {{0, 1, 2, 3}});
  ObjectRecord* object = GetObjectRecordRaw(built.object);
  for (int i = 0; i < 4; ++i) object->color[i] = colour[i];
  object->flags |= kObjectDrawn | extraFlags;
  return built.object;
}

std::int16_t DeviceFixture::LitSquare(float half, const std::uint8_t rgb[3]) {
  const std::uint8_t colour[4] = {rgb[0], rgb[1], rgb[2], 0};
  return Square(half, 0, colour, kObjectShadingVariant);
}

std::string TemporaryPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

::testing::AssertionResult MatchesGolden(const std::string& picture, const std::string& name) {
  const std::string golden = std::string(DEVICE_GOLDEN_DIR) + "/" + name;
  // Being set is enough, whatever the value. The golden is then overwritten and the test passes
  // without a comparison.
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(DEVICE_GOLDEN_DIR);
    if (std::system(("convert '" + picture + "' '" + golden + "'").c_str()) != 0)
      return ::testing::AssertionFailure() << "could not write " << golden;
    return ::testing::AssertionSuccess();
  }
  if (!std::filesystem::exists(golden)) return ::testing::AssertionFailure() << golden << " is missing";
  // Only 0 counts as equal, so the -1 of a failed comparison also ends in the failure below.
  const long differing = DifferingPixels(picture, golden);
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " pixels differ from " << golden
                                       << "; set QND_UPDATE_GOLDEN=1 to rewrite it after a deliberate change of look";
}

long DifferingPixels(const std::string& a, const std::string& b) {
  // The tool prints its count to the error stream, hence the redirection into the pipe; null:
  // discards the difference picture.
  const std::string command = "compare -metric AE '" + a + "' '" + b + "' null: 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return -1;
  char buffer[128] = {};
  if (!fgets(buffer, sizeof buffer, pipe.get())) return -1;
  char* end = nullptr;
  const long n = std::strtol(buffer, &end, 10);
  // If no digits were read, the output was a message and not a count, which gives -1.
  return end == buffer ? -1 : n;
}
