// The program's scene with its own services, as the shell's scene tests
// and the movie tests build it: text typed in DejaVu Sans, lit, bevelled,
// given half a turn, and rendered off screen at 640 x 480.
#pragma once

#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <platform/user.h>
#include <qndtest/outside_tools.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "animation_fixture.h"
#include "animation/anim_state.h"
#include "animation/compile.h"
#include "animation/motion_paths.h"
#include "animation/node_store.h"
#include "animation/node_store.h"
#include "animation/posing.h"
#include "animation/upkeep.h"
#include "animation/snapshots.h"
#include "galleries/bevel_library.h"
#include "geometry/camera_view.h"
#include "geometry/link_lists.h"
#include "geometry/link_records.h"
#include "geometry/map_installation.h"
#include "geometry/model_store.h"
#include "scene/screen_rects.h"
#include "geometry/object_store.h"
#include "geometry/polygon_drawing.h"
#include "geometry/scene_state.h"
#include "geometry/core_services.h"
#include "geometry/services.h"
#include "geometry/selection_manager.h"
#include "images/image_buffer.h"
#include "images/image_registry.h"
#include "images/pixel_format.h"
#include "raster/scene_lights.h"
#include "render/background.h"
#include "render/cached_pictures.h"
#include "render/map_application.h"
#include "render/mirror_pictures.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/sparkles.h"
#include "render/render_state.h"
#include "scene/current_object.h"
#include "scene/default_lights.h"
#include "scene/light_aiming.h"
#include "scene/light_records.h"
#include "scene/model_file.h"
#include "scene/object_duplication.h"
#include "scene/scene_system.h"
#include "scene/shadow_objects.h"
#include "shell/context/modeler_context.h"
#include "shell/services/program_services.h"
#include "solids/apply_bevel.h"
#include "solids/edge_smoothing.h"
#include "solids/object_visibility.h"
#include "solids/text_fonts.h"
#include "geometry/object_settings.h"


inline constexpr int kWidth = 640, kHeight = 480;
// 32-bit pixels, blue, green, red and alpha.
inline constexpr int kFormat32 = 68;

inline std::string TempPath(const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  return (tmp ? std::string(tmp) : std::filesystem::temp_directory_path().string()) + "/shell_" +
         std::to_string(getpid()) + "_" + name;
}

inline std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A rendered picture as 8-bit red, green, blue rows, with its alpha.
struct Picture {
  std::vector<std::uint8_t> rgb;
  std::vector<std::uint8_t> alpha;
  int Differing(const Picture& other) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
      n += rgb[i] != other.rgb[i] || rgb[i + 1] != other.rgb[i + 1] || rgb[i + 2] != other.rgb[i + 2];
    return n;
  }
  int Lit() const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) n += rgb[i] + rgb[i + 1] + rgb[i + 2] > 30;
    return n;
  }
  bool WritePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<bool>(out);
  }
};

class ProgramSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AbortState = 0;
    context = std::make_unique<ModelerContext>();
    context->Path(0).Assign("C:\\Torvex\\");
    ASSERT_EQ(context->Startup(), 0);
    SetViewport(0, 0, kWidth - 1, kHeight - 1);
    TheSelectionManager().SetViewSize(kWidth, kHeight);
    dc = CreateCompatibleDC(0);
  }
  void TearDown() override {
    font.reset();
    DeleteDC(dc);
    MSG msg{};
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE) != 0) {
    }
    AbortState = 0;
    context->Shutdown();
    context.reset();
  }
  // The text typed in DejaVu Sans, its group selected.
  std::int16_t Type(const std::string& text, double points = 72) {
    FontDescription description;
    description.faceName = "DejaVu Sans";
    description.pointSize = points;
    font = CreateTextFont(description, 0);
    EXPECT_TRUE(font && font->GetGdiFont());
    if (!font) return -1;
    SelectObject(dc, font->GetGdiFont());
    PenX = static_cast<std::int16_t>(kWidth / 2 - 140);
    PenY = static_cast<std::int16_t>(kHeight / 2);
    TextPlacement placement;
    placement.color[0] = 220;
    placement.color[1] = 140;
    placement.color[2] = 40;
    for (const char c : text) font->TypeKey(dc, static_cast<unsigned char>(c), 1, &placement);
    const std::int16_t group = font->GetGroupObject() >= 0 ? font->GetGroupObject() : font->GetFirstObject();
    TheSelectionManager().Reset();
    TheSelectionManager().Select(group, 0);
    return group;
  }
  // A distant light from above the text that casts shadows, and a glossy surface
  // shaded per pixel on every mesh, as the program's stills show text.
  static void LightTheText() {
    LightRecord light{};
    LightRecord::SetDefaults(&light);
    light.kind = kLightDistant;
    light.position = {0, 110, 60};
    light.target = {0, 0, 0};
    light.coneAngle = 0.7f;
    light.flags |= kLightCastsShadows;
    const std::int16_t lamp = CreateLight(&light);
    ASSERT_GE(lamp, 0);
    ObjectRecord* object = GetObjectRecord(lamp);
    object->transform.SetIdentity();
    object->color[0] = object->color[1] = object->color[2] = 230;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      ObjectRecord* mesh = GetObjectRecord(static_cast<std::int16_t>(h));
      if (!ObjectInUse(*mesh) || ObjectKind(*mesh) != kKindMesh) continue;
      mesh->flags = (mesh->flags & ~kObjectShadingMask) | (2u << 1);
      mesh->surfaceLevel = 0.9f;
      mesh->surfaceSpread = 2;
    }
    UpdateLightTransforms();
  }
  // Half a turn about the vertical through the word over 30 frames.
  static void SpinHalfTurn(std::int16_t group) {
    AnimationModeFlag = 1;
    Animation.timeScale = 100.0 / 30.0;
    const std::vector<std::int32_t> headers = AnimationFixture::AddIntervals(group, {30.0f, 0.0f});
    std::int32_t at = headers[0];
    const float p1[3] = {5, 0, 0}, p2[3] = {5, 1, 0};
    ASSERT_EQ(AnimAppendAxisEffect(group, 3, &at, 180.0, p1, p2, &kLinearEase), 1);
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotA), 1);
    ASSERT_EQ(AnimSnapshotCreateObjects(kSnapshotB), 1);
    ASSERT_EQ(AnimBufferAppendA(GetObjectRecord(group), group), 1);
    SetCurrentObject(group);
    int meshChanged = 0;
    ASSERT_EQ(AnimReplayToInterval(group, headers.back(), 0, &meshChanged), 1);
    ASSERT_EQ(AnimBufferAppendB(GetObjectRecord(group), group), 1);
  }
  static BevelStyle Bevel() {
    BevelStyle style{};
    TheBevelLibrary.GetProfile(0, &style);
    style.depth = 12.0f;
    style.bevelSize = 2.0f;
    return style;
  }
  // The whole off-screen render of the scene, as Render To Disk asks for it.
  static Picture Render(int passFlags = 0, int colours = 256) {
    ImageBuffer target;
    const PixelFormat format(kFormat32);
    EXPECT_EQ(target.Allocate(kWidth, kHeight, &format, 1.0, 0), 0);
    OffscreenBuffer buffer;
    buffer.Setup(2, passFlags, colours);
    buffer.AddConsumer(&target, 0);
    EXPECT_EQ(buffer.Render(), 0);
    Picture picture;
    picture.rgb.resize(static_cast<std::size_t>(kWidth) * kHeight * 3);
    picture.alpha.resize(static_cast<std::size_t>(kWidth) * kHeight);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(kWidth) * 4);
    for (int y = 0; y < kHeight; ++y) {
      const std::uint8_t* pixels = target.GetRow(row.data(), y, &format);
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 3;
        picture.rgb[at] = pixels[4 * x + 2];
        picture.rgb[at + 1] = pixels[4 * x + 1];
        picture.rgb[at + 2] = pixels[4 * x];
        picture.alpha[at / 3] = pixels[4 * x + 3];
      }
    }
    return picture;
  }
  static bool Save(const std::string& path) {
    FilePath file;
    return file.Set(path.c_str()) != nullptr && SaveModelFile(file) != 0;
  }

  std::unique_ptr<ModelerContext> context;
  std::unique_ptr<TextFont> font;
  HDC dc = 0;
};
