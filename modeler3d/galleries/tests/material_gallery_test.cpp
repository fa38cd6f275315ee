// The materials gallery on the program's scene: what a pick answers, the
// preview of the material on copies of the selection, OK while the preview
// renders, the remembered pick and a preview whose picture cannot be made.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "galleries/gallery_ids.h"
#include "galleries/material_gallery.h"
#include "galleries/material_library.h"
#include "galleries/preview_wnd.h"
#include "gallery_scene_fixture.h"

namespace {

using gallerytest::GalleryScene;

// The number serves both as the gallery's cell and as the index into TheMaterialLibrary, so the
// two must keep the same order.
constexpr int kGold = 11;

class MaterialGalleryTest : public GalleryScene {
 protected:
  // An ASSERT here returns from this helper only, so tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well. A second call replaces the gallery object, which
  // leaves the host's settings as the only carrier of a remembered pick.
  void Open() {
    gallery = std::make_unique<MaterialGallery>(IDD_APPLY_MATERIAL);
    ASSERT_TRUE(gallery->CreateIn({5, 5}, window.get(), IDD_MATERIAL_GALLERY));
  }
  // Picks the cell as a click does and lets the preview render it.
  void Pick(int cell) {
    // CheckCell only moves the mark, so the change is reported by hand. The first Advance carries
    // the virtual clock one millisecond past the gallery's own delay, so that its timer is due
    // when the messages are pumped; the second gives the timers that follow time to run.
    gallery->CheckCell(cell);
    gallery->OnSelectionChanged();
    Advance(gallery->TimerInterval() + 1);
    Advance(300);
  }
  std::unique_ptr<MaterialGallery> gallery;
};

// The library stores a bare picture name while the answer holds the joined path, so the name is
// checked against the maps folder and the other values against the library. The expected mask is
// the low seventeen bits without bits 9 and 10, that is 0x1F9FF.
TEST_F(MaterialGalleryTest, GoldAnswersTheLibrarysRecordWithItsReflectionInTheMapsFolder) {
  ASSERT_NO_FATAL_FAILURE(Open());
  gallery->CheckCell(kGold);
  ASSERT_EQ(gallery->SelectMaterial(), 1);
  ObjectTextSettings picked, library;
  ASSERT_EQ(gallery->GetSelectedMaterial(picked), 1);
  ASSERT_EQ(TheMaterialLibrary.Get(kGold, &library), 1);
  EXPECT_EQ(std::string(picked.pictureMapName.GetText()), gallerytest::MapsFolder() + "reflect1.tga");
  EXPECT_EQ(picked.red, library.red);
  EXPECT_EQ(picked.green, library.green);
  EXPECT_EQ(picked.blue, library.blue);
  EXPECT_EQ(picked.surfaceMode, library.surfaceMode);
  EXPECT_FLOAT_EQ(picked.highlightIntensity, library.highlightIntensity);
  // Applying replaces both maps and every surface value, the colour too.
  EXPECT_EQ(picked.changeMask, 0x1FFFFu & ~0x600u);
}

TEST_F(MaterialGalleryTest, OnlyDefaultConstantSurfaceAndFrostedGlassKeepTheColour) {
  ASSERT_NO_FATAL_FAILURE(Open());
  for (int cell = 0; cell < kGalleryItemCount; ++cell) {
    SCOPED_TRACE(cell);
    gallery->CheckCell(cell);
    gallery->SelectMaterial();
    ObjectTextSettings picked;
    ASSERT_EQ(gallery->GetSelectedMaterial(picked), 1);
    // The low three bits of the change mask stand for the colour: all clear means the object keeps
    // its own. Gold's mask 0x1F9FF has all three set, so cell 11 must come out as not keeping it.
    const bool keeps = cell == 0 || cell == 4 || cell == 6;
    EXPECT_EQ((picked.changeMask & 0x7u) == 0, keeps);
    EXPECT_TRUE(picked.changeMask & kSettingSurfaceMap) << "a material without a map clears the map";
  }
}

// No scene is needed here. JoinMapsFolder is given only the name, so it has to find the folder
// through the context constructed in this test.
TEST(MapsFolder, BareMapNamesAreJoinedToTheMapsFolderAndPathsAreKept) {
  ModelerContext context;
  context.Path(1).Assign("C:\\Torvex\\MAPS\\");
  const struct {
    const char* name;
    const char* joined;
  } cases[] = {{"Marbgry4.tga", "C:\\Torvex\\MAPS\\Marbgry4.tga"},
               {"D:\\mine\\stone.tga", "D:\\mine\\stone.tga"},
               {"", ""}};
  for (const auto& c : cases) {
    SimpleString name;
    name.Assign(c.name);
    JoinMapsFolder(name);
    // GetText may give null for an empty name, and a std::string must not be built from null.
    EXPECT_EQ(std::string(name.GetText() ? name.GetText() : ""), c.joined);
  }
}

TEST_F(MaterialGalleryTest, ThePreviewShowsGoldOnCopiesOfTheSelectionAndTheCopiesGoWithIt) {
  BevelledA();
  // Both lists are taken before the gallery opens. Comparing the handles in use again after
  // closing shows two things at once: the copies are gone and none of the user's objects went with
  // them.
  const std::vector<std::int16_t> before = gallerytest::InUseObjects(), selected = gallerytest::Selected();
  ASSERT_NO_FATAL_FAILURE(Open());
  ZTMaterialPreviewWnd* preview = gallery->MaterialPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(host.displayMode, 1);
  Pick(kGold);
  ASSERT_EQ(preview->IsSceneReady(), 1);
  EXPECT_EQ(host.displayMode, 0) << "the working display rests while the swatch shows";
  EXPECT_EQ(gallerytest::Selected(), selected) << "the user's selection is back";
  ASSERT_FALSE(preview->Objects().empty());
  for (const std::int16_t copy : preview->Objects()) {
    EXPECT_EQ(std::count(before.begin(), before.end(), copy), 0) << "a copy, not the user's object";
  }
  for (const std::int16_t h : before) {
    const ObjectRecord* r = GetObjectRecord(h);
    // Gold's red, green and blue must not have reached an original mesh; the check fails only when
    // all three match.
    if (ObjectKind(*r) == kKindMesh) {
      EXPECT_NE(std::vector<int>(r->color, r->color + 3), (std::vector<int>{255, 188, 86})) << "the user's stays";
    }
  }
  // The programs are asked for only here, so the checks on objects and selection above run without
  // them.
  QND_REQUIRE_PROGRAMS("compare", "convert");
  const std::string shown = TempPath("gold_a.png");
  ASSERT_TRUE(platform::display::SaveWindowPng(preview->GetSafeHwnd(), shown));
  const std::string golden = std::string(GALLERIES_GOLDEN_DIR) + "/material_gold_a.png";
  // With the variable set, the new picture replaces the golden one first, and the comparison below
  // then sets the picture against itself.
  if (std::getenv("QND_UPDATE_GOLDEN")) std::system(("cp '" + shown + "' '" + golden + "'").c_str());
  // 168 by 126 is 21168 pixels, so the limit of a two-hundredth below lets 105 pixels differ by
  // more than 5 percent.
  const long size = 168L * 126L;
  const long off = gallerytest::DifferingPixels(shown, golden, 5);
  // DifferingPixels answers -1 when the output holds no number. That would pass the upper limit,
  // so it has to be caught first.
  ASSERT_GE(off, 0) << "cannot compare with " << golden;
  EXPECT_LE(off, size / 200) << shown;

  gallery->DestroyWindow();
  EXPECT_EQ(gallerytest::InUseObjects(), before) << "no copy is left";
  EXPECT_EQ(host.displayMode, 1);
}

// ImageMagick's mean lightness of a picture, 0 to 1; -1 when it cannot tell.
double MeanLightness(const std::string& picture) {
  const std::string out = qndtest::CommandOutput("convert '" + picture + "' -colorspace Gray -format '%[fx:mean]' info:");
  char* end = nullptr;
  const double mean = std::strtod(out.c_str(), &end);
  return end == out.c_str() ? -1 : mean;
}

TEST_F(MaterialGalleryTest, TheGoldSwatchReflectsItsPicture) {
  QND_REQUIRE_PROGRAMS("compare", "convert");
  BevelledA();
  // Each call opens a new gallery and destroys its window again, so the second swatch is made with
  // the maps folder set in between. The lambda returns a value, which rules out ASSERT macros in
  // its body.
  const auto swatch = [this](const std::string& name) {
    Open();
    Pick(kGold);
    const std::string file = TempPath(name);
    EXPECT_EQ(gallery->MaterialPreview()->IsSceneReady(), 1);
    EXPECT_TRUE(platform::display::SaveWindowPng(gallery->MaterialPreview()->GetSafeHwnd(), file));
    gallery->DestroyWindow();
    return file;
  };
  const std::string reflecting = swatch("gold_reflecting.png");
  // The same swatch from a maps folder without the picture: the plain metal.
  const std::filesystem::path empty = TempPath("no_maps");
  std::filesystem::create_directories(empty);
  context->Path(1).Assign(gallerytest::ProgramFolder(empty.string()).c_str());
  const std::string plain = swatch("gold_plain.png");
  std::filesystem::remove_all(empty);

  // The letter covers about a tenth of the swatch: most of it takes the
  // reflection's colours, and the picture's sky lights the dim metal.
  const long swatchPixels = 168L * 126L;
  // A twentieth of 21168 pixels is 1058, about half of what the letter covers.
  EXPECT_GT(gallerytest::DifferingPixels(reflecting, plain, 10), swatchPixels / 20);
  const double lit = MeanLightness(reflecting), dim = MeanLightness(plain);
  // A failed measurement gives -1, and the comparison below would then accept nearly any
  // lightness. A failure of the other picture needs no check, as -1 can't exceed a limit of zero
  // or more.
  ASSERT_GE(dim, 0);
  EXPECT_GT(lit, dim * 1.5) << reflecting << " against " << plain;
}

// Picks Frosted Glass the first time the preview polls the messages while
// it renders, as a click the render lets through does.
class ClickDuringRender : public CWnd {
 public:
  // The window is never shown; it exists to receive a timer message every millisecond or so. The
  // gallery is held by reference and must outlive this object.
  explicit ClickDuringRender(MaterialGallery& gallery) : gallery_(gallery) {
    CreateEx(0, qndtest::FrameworkWindowClass("GalleryTestClicker"), "", WS_POPUP, 0, 0, 1, 1, 0, 0, nullptr);
    SetTimer(1, 1, nullptr);
  }
  ~ClickDuringRender() override { DestroyWindow(); }
  bool clicked = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // IsBusy tells a message polled from inside a render from one handled by the test's own loop;
    // ticks that come earlier fall through to CWnd. After the click the gallery is no longer
    // asked.
    if (message == WM_TIMER && !clicked && gallery_.IsBusy()) {
      // Set before the pick, so that a tick handled while the pick is being reported can't pick a
      // second time.
      clicked = true;
      gallery_.CheckCell(6);
      gallery_.OnSelectionChanged();
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  MaterialGallery& gallery_;
};

TEST_F(MaterialGalleryTest, APickDuringARenderStopsItAndTheNewPickIsShown) {
  BevelledA();
  const std::vector<std::int16_t> before = gallerytest::InUseObjects();
  // The render polls the messages in real time: the timers run on the host's clock.
  platform::SetClockSource(nullptr);
  ASSERT_NO_FATAL_FAILURE(Open());
  ZTMaterialPreviewWnd* preview = gallery->MaterialPreview();
  ASSERT_NE(preview, nullptr);
  gallery->CheckCell(kGold);
  gallery->OnSelectionChanged();
  ClickDuringRender clicker(*gallery);
  // The deadline uses the steady clock, so a render that never polls or never finishes fails the
  // test after 20 seconds instead of hanging it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Both conditions are needed: a ready scene before the click would still be showing Gold.
  while (!(clicker.clicked && preview->IsSceneReady()) && std::chrono::steady_clock::now() < until) {
    qndtest::PumpMessages();
    Sleep(5);
  }
  ASSERT_TRUE(clicker.clicked) << "no render polled the messages";
  ASSERT_EQ(preview->IsSceneReady(), 1) << "the new pick was not shown";
  // The request to stop must be used up by the stopped render, or it would still stand for the
  // next one.
  EXPECT_EQ(AbortState, 0);
  // A second object here would be a copy left over from the stopped render.
  ASSERT_EQ(preview->Objects().size(), 1u) << "one copy of the letter";
  const ObjectRecord* copy = GetObjectRecord(preview->Objects().front());
  EXPECT_EQ(copy->color[3], 114) << "Frosted Glass";
  gallery->DestroyWindow();
  EXPECT_EQ(gallerytest::InUseObjects(), before) << "no copy is left";
}

TEST_F(MaterialGalleryTest, ThePickComesBackAtTheNextOpening) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(gallery->GetCheckedCell(), 0) << "nothing remembered yet";
  // The mark alone is enough to be remembered: no change is reported and no timer runs before the
  // window is destroyed.
  gallery->CheckCell(7);
  gallery->DestroyWindow();
  ASSERT_EQ(host.settings[IDD_APPLY_MATERIAL].size(), 8u);
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(gallery->GetCheckedCell(), 7);
}

TEST_F(MaterialGalleryTest, OkWhileThePreviewRendersStopsItAndThenClosesWithThePick) {
  qndtest::ScriptedDialog<MaterialLiteDialog> dialog;
  int result = 0;
  // The body runs while DoModal is active, so it can act on a live dialog and look at its state
  // between steps.
  dialog.body = [&](qndtest::ScriptedDialog<MaterialLiteDialog>& d) {
    d.Gallery().CheckCell(kGold);
    d.Gallery().SelectMaterial();
    // No real render runs; the flag alone makes the dialog believe in one. SendMessage returns
    // after the command is handled, so the effect of OK can be checked on the next line.
    g_sceneContext->rendererFlag = 1;
    d.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(AbortState, 1) << "the render is asked to stop";
    EXPECT_TRUE(d.IsWindowVisible()) << "the dialog waits for the render";
    // Clearing both values plays the end of the render. No second OK is sent, so DoModal can
    // return IDOK only if the dialog kept the first one.
    g_sceneContext->rendererFlag = 0;
    AbortState = 0;
  };
  result = static_cast<int>(dialog.DoModal());
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(std::string(dialog.GetMaterial().pictureMapName.GetText()), gallerytest::MapsFolder() + "reflect1.tga");
}

TEST_F(MaterialGalleryTest, APreviewWhosePictureCannotBeMadeLeavesAWorkingGalleryWithoutOne) {
  BevelledA();
  const std::vector<std::int16_t> before = gallerytest::InUseObjects();
  ZTPreviewWnd::SetPictureMaker([](DibImage&, CDC*, const SIZE&, std::uint32_t) { return false; });
  ASSERT_NO_FATAL_FAILURE(Open());
  // The picture maker is shared by the whole class, so it is put back as soon as the gallery is
  // open; otherwise later previews would fail too.
  ZTPreviewWnd::SetPictureMaker(nullptr);
  EXPECT_EQ(gallery->Preview(), nullptr);
  EXPECT_EQ(gallery->IsPreviewBusy(), 0);
  Pick(kGold);
  EXPECT_EQ(gallery->GetCheckedCell(), kGold);
  EXPECT_EQ(gallerytest::InUseObjects(), before) << "nothing copied without a preview";
  // Without a preview there is nothing to wait for, and both calls must still answer 1.
  EXPECT_EQ(gallery->StopPreview(), 1);
  EXPECT_EQ(gallery->ClosePreview(), 1);
  gallery->DestroyWindow();
}

}  // namespace
