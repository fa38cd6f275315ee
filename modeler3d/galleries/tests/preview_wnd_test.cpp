// The preview swatches themselves on the program's scene: preparing without
// a selection, preparing twice, the view state borrowed and given back, and
// the wizard's busy cursor.
#include <gtest/gtest.h>

#include "galleries/preview_wnd.h"
#include "gallery_scene_fixture.h"
#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "render/background.h"
#include "render/render_state.h"

namespace {

using gallerytest::GalleryScene;

// 168 by 126 pixels, the size the material swatch's pictures are measured by.
constexpr RECT kSwatch{102, 77, 270, 203};

class PreviewWindow : public GalleryScene {
 protected:
  template <class Preview>
  Preview* Make() {
    // The caller gets a plain pointer and no ownership: the tests end a preview with DestroyWindow
    // and never delete it. The function returns a value, so a failed creation is reported with
    // EXPECT and doesn't stop the test.
    auto preview = std::make_unique<Preview>();
    EXPECT_TRUE(preview->CreateInRect(window.get(), kSwatch));
    return preview.release();
  }
  static std::vector<int> ViewportNow() {
    std::vector<int> v(4);
    GetViewport(&v[0], &v[1], &v[2], &v[3]);
    return v;
  }
};

TEST_F(PreviewWindow, WithNothingSelectedItIsReadyWithoutObjectsAndASecondPrepareDoesNothing) {
  ZTMaterialPreviewWnd* preview = Make<ZTMaterialPreviewWnd>();
  TheSelectionManager().Reset();
  EXPECT_EQ(preview->PrepareScene(), 1);
  EXPECT_EQ(preview->IsSceneReady(), 1);
  EXPECT_TRUE(preview->Objects().empty());
  // There is now text the preview could copy, so an empty list after the second call shows that it
  // did not prepare again.
  Type("A");
  EXPECT_EQ(preview->PrepareScene(), 1);
  EXPECT_TRUE(preview->Objects().empty()) << "already prepared";
  preview->DestroyWindow();
}

TEST_F(PreviewWindow, ThePreviewBorrowsTheViewStateAndGivesItBack) {
  Type("A");
  const std::vector<int> viewport = ViewportNow();
  // Both values differ from what the preview needs, so the test can see them change while it is
  // prepared and come back on release.
  ViewTurnedFlag = 1;
  BackgroundMode = kBackgroundPicture;
  ZTMaterialPreviewWnd* preview = Make<ZTMaterialPreviewWnd>();
  ASSERT_EQ(preview->PrepareScene(), 1);
  RECT client;
  preview->GetClientRect(&client);
  // The viewport's corners are inclusive: a client area 168 pixels wide ends at 167.
  EXPECT_EQ(ViewportNow(), (std::vector<int>{0, 0, client.right - 1, client.bottom - 1}));
  EXPECT_EQ(ViewTurnedFlag, 0);
  EXPECT_EQ(BackgroundMode, kBackgroundColour) << "the background picture is off";
  EXPECT_EQ(host.displayMode, 0);
  preview->ReleaseScene();
  EXPECT_EQ(ViewportNow(), viewport);
  EXPECT_EQ(ViewTurnedFlag, 1);
  EXPECT_EQ(BackgroundMode, kBackgroundPicture);
  EXPECT_EQ(host.displayMode, 1);
  EXPECT_EQ(preview->IsSceneReady(), 0);
  // These are globals that outlive the test, so they are returned to their plain values for the
  // next one.
  ViewTurnedFlag = 0;
  BackgroundMode = kBackgroundColour;
  preview->DestroyWindow();
}

// The width of the frame a material swatch shows the word in, with the
// word's first glyph of the model type.
class MaterialSwatchFraming : public PreviewWindow {
 protected:
  double FrameWidth(ZTMaterialPreviewWnd& preview, std::uint8_t type) {
    // Only the first glyph's model gets the type; the rest of the word keeps its own. The word is
    // then selected afresh, so every call starts from the same selection.
    GetModelRecord(GetObjectRecord(firstGlyph)->dataIndex)->byteValue = type;
    TheSelectionManager().Reset();
    TheSelectionManager().Select(word, 0);
    ObjectTextSettings material;
    EXPECT_EQ(preview.ApplyMaterial(material), 1);
    PreviewFrame frame;
    // The frame has to be read between ApplyMaterial, which prepares the scene, and ReleaseScene,
    // which gives it up.
    EXPECT_TRUE(preview.GetObjectFrame(frame));
    preview.ReleaseScene();
    return frame.x1 - frame.x0;
  }
  void SetUp() override {
    PreviewWindow::SetUp();
    if (HasFatalFailure()) return;
    word = Type("AV");
    firstGlyph = font->GetFirstObject();
    // If the word were its own first glyph, framing all objects and framing the first would give
    // the same width and prove nothing.
    ASSERT_NE(word, firstGlyph) << "the word is a group of glyphs";
  }
  std::int16_t word = -1, firstGlyph = -1;
};

TEST_F(MaterialSwatchFraming, TextAndBevelledModelsAreFramedByTheirFirstObject) {
  ZTMaterialPreviewWnd* whole = Make<ZTMaterialPreviewWnd>();
  // Type 7 keeps both letters in the frame and gives the width that the others are measured
  // against.
  const double wordWidth = FrameWidth(*whole, 7);
  EXPECT_TRUE(whole->Flags() & kPreviewFramesAllObjects) << "another model frames every object";
  whole->DestroyWindow();
  for (const std::uint8_t type : {11, 12, 17}) {
    SCOPED_TRACE(type);
    // A new preview is made for each type because the switch to the first object stays with a
    // preview once made. The second call with type 7 shows this: a fresh preview would frame the
    // whole word.
    ZTMaterialPreviewWnd* preview = Make<ZTMaterialPreviewWnd>();
    EXPECT_LT(FrameWidth(*preview, type), wordWidth * 0.8) << "the first letter alone";
    EXPECT_EQ(preview->Flags() & (kPreviewFramesAllObjects | kPreviewFramesFirstObject), kPreviewFramesFirstObject);
    EXPECT_LT(FrameWidth(*preview, 7), wordWidth * 0.8) << "the switch stays for later picks";
    preview->DestroyWindow();
  }
}

// The render options the material swatch renders with.
class OptionsSeenBySwatch : public ZTMaterialPreviewWnd {
 public:
  void RenderToPicture() override {
    // The options are noted at the moment of rendering, since they are already restored when
    // ApplyMaterial returns.
    seen = RenderOptions;
    ZTMaterialPreviewWnd::RenderToPicture();
  }
  std::uint32_t seen = 0;
};

TEST_F(PreviewWindow, AMaterialSwatchRendersWithoutMapPassAAndGivesTheOptionBack) {
  Type("A");
  const std::uint32_t before = RenderOptions;
  OptionsSeenBySwatch* preview = Make<OptionsSeenBySwatch>();
  // The option is tried both set and clear, so the result doesn't depend on its value at the
  // start, and a swatch that always set it afterwards would be noticed.
  for (const std::uint32_t options : {before | kOptionMapPassA, before & ~kOptionMapPassA}) {
    SCOPED_TRACE(options);
    RenderOptions = options;
    ASSERT_EQ(preview->ApplyMaterial(ObjectTextSettings{}), 1);
    EXPECT_EQ(preview->seen, options & ~kOptionMapPassA);
    EXPECT_EQ(RenderOptions, options);
    preview->ReleaseScene();
  }
  RenderOptions = before;
  preview->DestroyWindow();
}

TEST_F(PreviewWindow, TheWizardsPreviewShowsTheWaitCursorOnlyWhileItIsBusy) {
  ZTWizardPreviewWnd* preview = Make<ZTWizardPreviewWnd>();
  const HCURSOR wait = LoadCursorA(0, IDC_WAIT), arrow = LoadCursorA(0, IDC_ARROW);
  // WM_SETCURSOR carries the hit-test code in the low word and the mouse message in the high word.
  const LPARAM hit = static_cast<LPARAM>(WM_MOUSEMOVE) << 16 | HTCLIENT;
  SetCursor(arrow);
  preview->BeginBusy();
  // BeginBusy may already change the cursor. Setting the arrow again makes sure that the wait
  // cursor found below came from the answer to WM_SETCURSOR.
  SetCursor(arrow);
  EXPECT_EQ(preview->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(preview->GetSafeHwnd()), hit), TRUE);
  EXPECT_EQ(GetCursor(), wait);
  preview->EndBusy();
  SetCursor(arrow);
  preview->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(preview->GetSafeHwnd()), hit);
  EXPECT_NE(GetCursor(), wait);
  EXPECT_EQ(preview->IsForward(), 0);
  preview->DestroyWindow();
}

TEST_F(PreviewWindow, OverAControlThePreviewTakesItsPlaceAndHidesIt) {
  // For a child window the menu argument carries the control's id, here 777, by which
  // CreateOverControl finds it.
  const HWND frame = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 40, 30, 120, 90, window->GetSafeHwnd(),
                                     static_cast<HMENU>(777), 0, nullptr);
  ASSERT_NE(frame, 0u);
  auto preview = std::make_unique<ZTBevelPreviewWnd>();
  ASSERT_TRUE(preview->CreateOverControl(window.get(), 777));
  ZTBevelPreviewWnd* shown = preview.release();
  EXPECT_FALSE(IsWindowVisible(frame));
  RECT r;
  shown->GetWindowRect(&r);
  // GetWindowRect answers in screen coordinates; they are converted to the host window's so they
  // can be compared with 40, 30 and the size 120 by 90.
  window->ScreenToClient(&r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 120);
  EXPECT_EQ(r.bottom - r.top, 90);
  EXPECT_EQ(shown->GetDlgCtrlID(), static_cast<int>(kPreviewWindowId));
  EXPECT_FALSE(ZTBevelPreviewWnd().CreateOverControl(window.get(), 778)) << "no such control";
  shown->DestroyWindow();
}

}  // namespace
