// Save Image on the software renderer: a fixed scene rendered at 64 x 48 in
// every type lands in a file of the right type and size; lossless types
// equal the in-memory render, JPEG stays above 30 dB, an area's picture is
// that part of the whole one, and transparent PNG and GIF pictures carry
// their transparency without keying out a black object.
#include <gtest/gtest.h>
#include <platform/afx.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../images/tests/external_tools.h"
#include "geometry/object_store.h"
#include "golden_scenes.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/picture_file.h"
#include "images/scene_services.h"
#include "output/output_ids.h"
#include "output/picture_types.h"
#include "output/picture_writing.h"
#include "output/render_to_disk_dialog.h"
#include "output/scene_pass.h"
#include "output_fixture.h"
#include "raster/scene_lights.h"
#include "render/object_state.h"
#include "render/render_state.h"
#include "shell/context/modeler_context.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSceneWidth = 64;
constexpr int kSceneHeight = 48;

// The recording program with the software renderer behind it.
class RenderingHost : public RecordingOutputHost {
 public:
  int RenderScene(const ScenePass& pass) override {
    passes.push_back(pass);
    return RenderScenePass(pass, kSceneWidth, kSceneHeight);
  }
};

class RenderToDiskSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    context_ = std::make_unique<ModelerContext>();
    context_->Path(0).Assign("C:\\Torvex\\");
    ASSERT_EQ(context_->Startup(), 0);
    g_imageServices->SetFilterMask(0x52);
    char pattern[] = "/tmp/qnd-scene-XXXXXX";
    root_ = mkdtemp(pattern);
    context_->Path(4).Assign(WindowsFolderName(root_.string()).c_str());
    context_->ResetScene();
    for (const std::int16_t light : SceneLightHandles()) GetObjectRecord(light)->flags &= ~kObjectDrawn;
    ASSERT_EQ(golden_scene::PrepareCameraScene(), 0);
    golden_scene::Ambient(255);
    const std::uint8_t orange[4] = {255, 128, 0, 0};
    const std::uint8_t blue[4] = {40, 90, 230, 0};
    golden_scene::Mesh({{-90, -60, -150}, {20, -60, -150}, {20, 50, -150}, {-90, 50, -150}}, {{0, 1, 2, 3}}, orange, 0);
    golden_scene::Mesh({{0, -40, -120}, {80, -40, -120}, {80, 60, -120}}, {{0, 1, 2}}, blue, 0);
    host_.area[0] = kSceneWidth, host_.area[1] = kSceneHeight;
  }
  void TearDown() override {
    platform::user::SetMessageBoxHandler(nullptr);
    qndtest::PumpMessages();
    ResetRendererGlobals();
    ResetObjectRenderState();
    context_->Shutdown();
    context_.reset();
    kept_.Restore();
    fs::remove_all(root_);
  }
  std::string Host(const std::string& name) const { return (root_ / name).string(); }
  std::string Tool(const std::string& command) {
    RunTool({"sh", "-c", command + " 2>&1"}, Host("tool.txt"));
    std::ifstream in(Host("tool.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  // The scene rendered in memory, as a PPM beside the files.
  void RenderReference(bool transparent) {
    ImageBuffer picture(ImageDesc{kSceneWidth, kSceneHeight, PixelFormat(pixel_code::kRgba32), 1.0, 0});
    ScenePass pass;
    pass.width = kSceneWidth, pass.height = kSceneHeight, pass.transparent = transparent, pass.target = &picture;
    ASSERT_EQ(RenderScenePass(pass, kSceneWidth, kSceneHeight), 0);
    RgbPicture reference{kSceneWidth, kSceneHeight, {}};
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x) {
        const std::uint8_t* p = picture.GetPixelAddress(x, y);
        reference.rgb.insert(reference.rgb.end(), {p[2], p[1], p[0]});
      }
    WritePpm(Host("reference.ppm"), reference);
  }
  // PNGs saved opaque, as the in-memory reference is.
  void RenderOpaqueReference() {
    ImageOutputOptions opaque;
    opaque.pngTransparent = 0;
    opaque.Store(&host_.settings);
    RenderReference(false);
  }
  // Save Image with the type and format entry chosen (of the area when
  // given); the file it leaves
  // (written here as the output window writes a picture kept for it).
  std::string Save(const char* typeName, int formatIndex, const std::string& name, const OutputArea& area = {}) {
    RenderToDiskDialog dialog(host_, nullptr);
    dialog.SetOutputArea(area);
    EXPECT_TRUE(dialog.Create(IDD_SAVE_IMAGE));
    CWnd* list = dialog.GetDlgItem(IDC_OUTPUT_TYPE);
    list->SendMessage(CB_SETCURSEL, list->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>(typeName)));
    dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(IDC_OUTPUT_TYPE | (CBN_SELCHANGE << 16)), 0);
    dialog.GetDlgItem(IDC_OUTPUT_FORMAT)->SendMessage(CB_SETCURSEL, formatIndex);
    const int type = dialog.GetFileType();
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dialog.LastResult(), 0) << typeName;
    if (dialog.m_hWnd) dialog.DestroyWindow();
    const std::string temporary = HostFileName(host_.window->temporaryPath.c_str());
    if (host_.window->picture) {
      std::unique_ptr<PictureCodec> writer = PictureFile(type, 0).CreateCodec(host_.window->temporaryPath.c_str());
      ApplyOutputOptions(dialog.Options(), type, writer.get());
      EXPECT_EQ(WritePicture(*host_.window->picture, std::move(writer), dialog.PixelCode(), dialog.CompressionFlag(),
                             dialog.Options().TransparentFor(type) != 0, 256),
                0);
    }
    fs::rename(temporary, Host(name));
    return Host(name);
  }

  std::unique_ptr<ModelerContext> context_;
  golden_scene::KeptView kept_;
  RenderingHost host_;
  fs::path root_;
};

TEST_F(RenderToDiskSceneTest, EveryTypeHoldsTheRenderedScene) {
  QND_REQUIRE_PROGRAMS("identify", "compare", "convert");
  RenderOpaqueReference();
  struct Case {
    const char* type;
    int format;
    const char* name;
    const char* magick;
    bool lossless;
  } cases[] = {
      {"Targa (*.tga)", 2, "s.tga", "TGA", true},
      {"Tagged Image File Format (*.tif)", 2, "s.tif", "TIFF", true},
      {"Windows Bitmap (*.bmp; *.dib; *.rle)", 1, "s.bmp", "BMP3", true},
      {"Portable Network Graphics (*.png)", 2, "s.png", "PNG", true},
      {"PC Paintbrush (*.pcx)", 0, "s.pcx", "PCX", false},
      {"GIF (*.gif)", 0, "s.gif", "GIF", false},
      {"JPEG (*.jpg; *.jpeg)", 1, "s.jpg", "JPEG", false},
  };
  for (const Case& c : cases) {
    const std::string file = Save(c.type, c.format, c.name);
    EXPECT_EQ(Tool("identify -format '%m %wx%h' " + file), std::string(c.magick) + " 64x48") << c.name;
    const std::string upright = "convert " + file + " -auto-orient ppm:- | ";
    if (c.lossless) {
      EXPECT_EQ(Tool(upright + "compare -metric AE " + Host("reference.ppm") + " - null:"), "0") << c.name;
    }
    if (std::string(c.name) == "s.jpg") {
      EXPECT_GT(std::atof(Tool(upright + "compare -metric PSNR " + Host("reference.ppm") + " - null:").c_str()), 30.0);
    }
  }
}

TEST_F(RenderToDiskSceneTest, AnAreaHoldsThatPartOfTheWholePicture) {
  QND_REQUIRE_PROGRAMS("identify", "compare", "convert");
  RenderOpaqueReference();
  // Off centre, across both objects' edges, and one touching the frame's
  // lower right corner; each render mode: rows straight to the writer, in
  // memory, and kept for the window.
  struct Case {
    const char* type;
    int format;
    const char* name;
    Rect part;
  } cases[] = {
      {"Targa (*.tga)", 2, "a.tga", Rect{7, 5, 39, 29}},
      {"Tagged Image File Format (*.tif)", 2, "a.tif", Rect{20, 11, 64, 48}},
      {"Portable Network Graphics (*.png)", 2, "a.png", Rect{0, 30, 25, 41}},
  };
  for (const Case& c : cases) {
    const int w = c.part.right - c.part.left, h = c.part.bottom - c.part.top;
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const std::string file = Save(c.type, c.format, c.name, OutputArea{kSceneWidth, kSceneHeight, c.part});
    EXPECT_EQ(Tool("identify -format '%wx%h' " + file), size) << c.name;
    Tool("convert " + Host("reference.ppm") + " -crop " + size + "+" + std::to_string(c.part.left) + "+" +
         std::to_string(c.part.top) + " +repage " + Host("crop.ppm"));
    // A crop of one colour would match a picture of any part.
    EXPECT_GT(std::atoi(Tool("identify -format '%k' " + Host("crop.ppm")).c_str()), 2) << c.name;
    EXPECT_EQ(Tool("convert " + file + " -auto-orient ppm:- | compare -metric AE " + Host("crop.ppm") + " - null:"),
              "0")
        << c.name;
  }
}

TEST_F(RenderToDiskSceneTest, TransparentPngAndGifCarryTheirTransparency) {
  QND_REQUIRE_PROGRAMS("identify", "convert");
  // A black square among the objects: black is the colour these files key
  // their transparency on.
  const std::uint8_t black[4] = {0, 0, 0, 0};
  golden_scene::Mesh({{30, 0, -140}, {70, 0, -140}, {70, 40, -140}, {30, 40, -140}}, {{0, 1, 2, 3}}, black, 0);
  ImageOutputOptions transparent;
  transparent.gifTransparent = 1;
  transparent.Store(&host_.settings);
  // The pixels the objects cover in the same pass, rendered in memory.
  ImageBuffer picture(ImageDesc{kSceneWidth, kSceneHeight, PixelFormat(pixel_code::kRgba32), 1.0, 0});
  ScenePass pass;
  pass.width = kSceneWidth, pass.height = kSceneHeight, pass.transparent = true, pass.target = &picture;
  ASSERT_EQ(RenderScenePass(pass, kSceneWidth, kSceneHeight), 0);
  int covered = 0;
  for (int y = 0; y < kSceneHeight; ++y)
    for (int x = 0; x < kSceneWidth; ++x) covered += picture.GetPixelAddress(x, y)[3] != 0;
  ASSERT_GT(covered, 0);
  ASSERT_LT(covered, kSceneWidth * kSceneHeight);
  for (const auto& [type, name] : {std::pair{"Portable Network Graphics (*.png)", "t.png"},
                                   std::pair{"GIF (*.gif)", "t.gif"}}) {
    const std::string file = Save(type, 0, name);
    EXPECT_TRUE(host_.passes.back().transparent) << name;
    EXPECT_EQ(Tool("identify -format '%A' " + file), "True") << name;
    // The background is clear; every covered pixel, the black square's
    // among them, is opaque.
    EXPECT_EQ(Tool("convert " + file + " -alpha extract -format '%[fx:minima] %[fx:maxima]' info:"), "0 1") << name;
    EXPECT_EQ(Tool("convert " + file + " -alpha extract -format '%[fx:round(mean*w*h)]' info:"),
              std::to_string(covered))
        << name;
  }
}

}  // namespace
