// The bevels gallery on the program's scene: the record of a pick, OK and
// Cancel while the preview bevels, the remembered state, and the preview
// painted through OSMesa against the device's own picture of the view.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "galleries/bevel_gallery.h"
#include "galleries/gallery_ids.h"
#include "galleries/preview_wnd.h"
#include "gallery_scene_fixture.h"
#include "geometry/units.h"
#include "render/devices/gl_scene_device.h"

namespace {

using gallerytest::GalleryScene;

class BevelGalleryTest : public GalleryScene {
 protected:
  // The new gallery replaces the pointer's old one. The ASSERT returns only from this helper, so
  // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
  void Open() {
    gallery = std::make_unique<BevelGallery>();
    ASSERT_TRUE(gallery->CreateIn({5, 5}, window.get(), IDD_BEVEL_GALLERY));
  }
  // Does by hand what a click leads to: checks the cell and reports the change. It then moves the
  // virtual clock one millisecond past the preview delay, and Advance pumps the messages, so the
  // preview round is over on return.
  void Pick(int cell) {
    gallery->CheckCell(cell);
    gallery->OnSelectionChanged();
    Advance(gallery->TimerInterval() + 1);
  }
  std::unique_ptr<BevelGallery> gallery;
};

TEST_F(BevelGalleryTest, ItemSixIsOneStraightSideOfSixAtTheLibrarySizeForTheModelScale) {
  // ModelScale is a global that other tests read, so its value is put back at the end.
  const float kept = ModelScale;
  ASSERT_NO_FATAL_FAILURE(Open());
  for (const float scale : {1.0f, 2.5f}) {
    SCOPED_TRACE(scale);
    ModelScale = scale;
    gallery->CheckCell(6);
    gallery->OnSelectionChanged();
    BevelSettings bevel{};
    gallery->GetBevel(bevel);
    ASSERT_EQ(bevel.bevel_numLayers, 1);
    EXPECT_NEAR(bevel.bevel_outlinePt[0].angle, -M_PI / 2, 1e-4);
    EXPECT_FLOAT_EQ(bevel.bevel_outlinePt[0].distance, 6.0f);
    // The size shrinks as the scale grows: 4 / (40 * 1) = 0.1 at scale 1 and 4 / (40 * 2.5) = 0.04
    // at scale 2.5.
    EXPECT_FLOAT_EQ(bevel.depth, 4.0f / (40.0f * scale));
    EXPECT_FLOAT_EQ(bevel.bevelSize, 0.0f);
    EXPECT_EQ(bevel.bothSides, 0);
    EXPECT_EQ(bevel.partMode, 1);
  }
  ModelScale = kept;
}

TEST_F(BevelGalleryTest, TheCheckedCellComesBackFromSetting135) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(gallery->GetCheckedCell(), 0);
  gallery->CheckCell(9);
  gallery->OnSelectionChanged();
  // The record is looked up only after the window is destroyed, so closing without OK must be
  // enough to store it.
  gallery->DestroyWindow();
  const std::vector<unsigned char>& stored = host.settings[IDD_BEVEL];
  // The record is 24 bytes, room for six 32-bit words. Stopping here on a wrong size keeps the
  // memcpy below from reading past the vector, which is empty if nothing was stored.
  ASSERT_EQ(stored.size(), 24u);
  std::int32_t words[2];
  std::memcpy(words, stored.data(), sizeof words);
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 9);
  // This is a new gallery object, so cell 9 can only have come from the stored record: its second
  // word, as checked above.
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(gallery->GetCheckedCell(), 9);
}

// Presses OK and then Cancel on the dialog once the bevel of the preview
// has begun, as a user does while it works.
class PressingView : public BevelView {
 public:
  // Posting only queues the two commands. They are handled when messages are next pumped, not
  // inside this call. The latch keeps later status calls from queueing them again.
  void PostStatus(int, const char*) override {
    if (!dialog || pressed) return;
    pressed = true;
    dialog->PostMessage(WM_COMMAND, IDOK, 0);
    dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
  }
  int AskUser(int, const char*) override { return 0; }
  CWnd* dialog = nullptr;
  bool pressed = false;
};

TEST_F(BevelGalleryTest, OkWhileThePreviewBevelsIsIgnoredAndCancelStopsItAndCloses) {
  Type("A");
  // Taken after the text is typed, so any difference at the end is a copy the preview left behind.
  const std::vector<std::int16_t> before = gallerytest::InUseObjects();
  PressingView view;
  InstallBevelView(&view);
  qndtest::ScriptedDialog<BevelDialog> dialog;
  dialog.body = [&](qndtest::ScriptedDialog<BevelDialog>& d) {
    // The view needs the dialog before the pick. Until then PostStatus does nothing, and the first
    // status of the bevel would go by without the presses.
    view.dialog = &d;
    d.Gallery().CheckCell(3);
    d.Gallery().OnSelectionChanged();
    Advance(d.Gallery().TimerInterval() + 1);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The view is a local of this test, so it is taken out before it goes out of scope.
  InstallBevelView(nullptr);
  EXPECT_TRUE(view.pressed);
  EXPECT_EQ(dialog.GetBevel().bevel_numLayers, 0) << "the OK was not taken";
  EXPECT_EQ(AbortState, 0);
  EXPECT_EQ(gallerytest::InUseObjects(), before) << "the stopped preview left no copy";
}

// An image that keeps the rows a device renders into it.
class KeptPicture : public ImageBase {
 public:
  // Four bytes are kept for each pixel. The initialisers read the parameters, which hide the
  // members of the same names.
  KeptPicture(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height * 4) {}
  void GetSize(int size[2]) override {
    size[0] = width;
    size[1] = height;
  }
  // Rows outside the picture are dropped. Row 2 of a picture 100 wide starts at byte 2 * 100 * 4 =
  // 800. The format argument is ignored, so the row must hold four bytes per pixel.
  void PutRow(int y, const uint8_t* row, const PixelFormat*) override {
    if (y >= 0 && y < height) std::copy(row, row + width * 4, pixels.begin() + std::ptrdiff_t(y) * width * 4);
  }
  // A binary PPM wants red, green, blue, while the kept bytes start with blue. They are therefore
  // written in the order 2, 1, 0 and the fourth is left out. The stream's state at the end also
  // covers a file that could not be opened.
  bool WritePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (std::size_t i = 0; i < pixels.size(); i += 4) out << pixels[i + 2] << pixels[i + 1] << pixels[i];
    return static_cast<bool>(out);
  }
  int width, height;
  std::vector<std::uint8_t> pixels;
};

TEST_F(BevelGalleryTest, ThePreviewShowsWhatTheDeviceRendersOfTheSameView) {
  Type("A");
  LightTheText();
  const std::vector<std::int16_t> before = gallerytest::InUseObjects();
  ASSERT_NO_FATAL_FAILURE(Open());
  ZTBevelPreviewWnd* preview = gallery->BevelPreview();
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->GetDevice(), nullptr);
  Pick(3);
  ASSERT_EQ(preview->IsSceneReady(), 1);
  ASSERT_EQ(preview->Objects().size(), 1u) << "one bevelled copy";
  // The window must have painted the picked bevel before it is saved as a picture further down.
  preview->RedrawWindow();
  qndtest::PumpMessages();

  RECT client;
  preview->GetClientRect(&client);
  KeptPicture image(client.right, client.bottom);
  GLSceneDevice device;
  int flags = 0, options = 0;
  device.SetRenderFlags(&flags);
  device.SetOptions(&options);
  ASSERT_EQ(device.AttachToImage(&image), 0);
  // The second device gets the very frame the preview uses. With any other frame the two pictures
  // would differ in scale or position.
  PreviewFrame frame;
  ASSERT_TRUE(preview->GetObjectFrame(frame));
  device.SetOutputWindow(frame.x0, frame.x1, frame.y0, frame.y1);
  // An image device builds the whole scene; the user's flat "A" lies
  // outside the frame of its copy, which was moved to the origin.
  ASSERT_EQ(device.RebuildAll(), 0);
  ASSERT_EQ(device.RenderToImage(), 0);
  device.Detach();

  QND_REQUIRE_PROGRAMS("compare", "convert");
  const std::string shown = TempPath("bevel_window.png"), client_part = TempPath("bevel_client.png"),
                    rendered = TempPath("bevel_image.ppm");
  ASSERT_TRUE(platform::display::SaveWindowPng(preview->GetSafeHwnd(), shown));
  // The window's one-pixel border is not the device's.
  ASSERT_EQ(std::system(("convert '" + shown + "' -shave 1x1 '" + client_part + "'").c_str()), 0);
  ASSERT_TRUE(image.WritePpm(rendered));
  EXPECT_EQ(gallerytest::DifferingPixels(client_part, rendered), 0) << shown << " " << rendered;

  // The copy lives as long as the preview does, so the objects are compared only after the window
  // is gone.
  gallery->DestroyWindow();
  EXPECT_EQ(gallerytest::InUseObjects(), before) << "the copy goes with the gallery";
}

}  // namespace
