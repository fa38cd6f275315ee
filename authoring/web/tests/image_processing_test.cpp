// The Image Processing dialog on a picture resource, driven headless: the
// first effect of the sorted list previewed, the parameters kept between
// dialogs, a burst of panel changes previewed once a second after the
// first, Apply with the arguments of the last preview, Copy to New Image
// Resource, and a resource without a picture.
#include "web/image_processing_dlg.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qnden50/properties.h>
#include <qndul50/effects.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/formatted_edit.h"
#include "media/tests/media_fixture.h"
#include "objects/walk_helpers.h"
#include "web/image_processing_services.h"

namespace {

using Dialog = qndtest::ScriptedDialog<bxCImageProcessingDlg>;

// The fixture loads a 400 by 300 picture as the resource "Pic" and keeps its pixels in original.
// Tests go through Run, whose body drives the dialog by the messages its controls would send; Run
// then leaves shown and changed for the checks after it.
class ImageProcessing : public qndtest_media::MediaTest {
 protected:
  void SetUp() override {
    // The main window an earlier test destroyed left its quit behind, which
    // would end the first modal loop at once.
    for (MSG left{}; PeekMessageA(&left, 0, WM_QUIT, WM_QUIT, PM_REMOVE);) {
    }
    MediaTest::SetUp();
    // The window classes are registered before a dialog is made, because creating a dialog fails
    // on a control whose class is unknown.
    RegisterFormattedEditClass();
    bxCDisplayCtl::RegisterClass();
    // The effect parameters outlive a dialog, so without this a test would start with the values
    // an earlier one typed.
    bxCImageProcessingDlg::ForgetSharedParameters();
    const std::string png = WritePng("picture.png", 400, 300, RGB(200, 60, 20));
    ASSERT_TRUE(LoadMediaFileAsResource(png.c_str(), 0x0801, &picture, Presentation(), nullptr, nullptr));
    qxNameAttrs name{};
    name.nameState = qxStateValid;
    name.name = "Pic";
    qxSetObjectName(picture, &name);
    // Taken from the loaded resource, not from the PNG, so later comparisons go through the same
    // 24-bit conversion on both sides.
    original = Pixels(picture);
  }
  // Drops the virtual clock a test may have installed, so that the next test doesn't run on a
  // clock that stands still.
  void TearDown() override {
    platform::SetClockSource(nullptr);
    MediaTest::TearDown();
  }

  // Runs the dialog with the body, which closes it; what the run answered.
  INT_PTR Run(const std::function<void(Dialog&)>& body) {
    // The dialog gets the address of picture, so a test that puts another resource there before
    // Run opens the dialog on that one.
    Dialog dialog(Presentation(), &picture, nullptr);
    bool ran = false;
    // The cancel follows whatever the body did, so the modal loop ends even when an ASSERT leaves
    // the body early: that returns from the body alone. It also means that IDCANCEL is the normal
    // answer here, after an Apply too.
    dialog.body = [&](Dialog& d) {
      ran = true;
      body(d);
      d.SendMessage(WM_COMMAND, IDCANCEL);
    };
    const INT_PTR answer = dialog.DoModal();
    shown = ran;
    changed = dialog.Changed();
    return answer;
  }
  // Only the notification of a click is sent; the button itself is not pressed, so a check box
  // keeps its state. Tests that switch live update off therefore call CheckDlgButton first and
  // then this.
  static void Command(Dialog& d, UINT id) { d.SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), 0); }
  // LB_SETCURSEL sends no notification to the parent, so LBN_SELCHANGE is sent by hand; without it
  // the dialog would not learn of the choice. The start index -1 searches the list from its top.
  static void Select(Dialog& d, const char* effect) {
    const LRESULT index = d.SendDlgItemMessage(IDC_IP_EFFECTS, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(effect));
    d.SendDlgItemMessage(IDC_IP_EFFECTS, LB_SETCURSEL, static_cast<WPARAM>(index));
    d.SendMessage(WM_COMMAND, MAKELONG(IDC_IP_EFFECTS, LBN_SELCHANGE),
                  static_cast<LPARAM>(d.GetDlgItem(IDC_IP_EFFECTS)->m_hWnd));
  }
  // LB_GETTEXT takes no buffer size, so an effect's name has to stay below 80 characters. With
  // nothing selected the text stays empty.
  static std::string Selected(Dialog& d) {
    char text[80] = {};
    d.SendDlgItemMessage(IDC_IP_EFFECTS, LB_GETTEXT,
                         static_cast<WPARAM>(d.SendDlgItemMessage(IDC_IP_EFFECTS, LB_GETCURSEL)),
                         reinterpret_cast<LPARAM>(text));
    return text;
  }
  // The panel's control of the id (the panel is the dialog's child holding it).
  static void TypeInPanel(Dialog& d, UINT id, const char* text) {
    // Hidden panels are passed over, so the text goes to the panel of the chosen effect; call
    // Select first. The messages are pumped afterwards so that the dialog handles what the change
    // posted.
    for (CWnd* child = d.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
      if (CWnd* control = child->GetDlgItem(static_cast<int>(id)); control && child->IsWindowVisible())
        control->SetWindowText(text);
    qndtest::PumpMessages();
  }
  // The resource's picture as its 24-bit pixels.
  static bxCDib Pixels(qxObject* resource) {
    // Asks for the bitmap alone. A resource without one gives an empty dib, which Same never
    // accepts as equal. The conversion to 24 bits is what lets Same count three bytes a pixel.
    qxMediaProps media{};
    media.states[qxMfBitmap] = qxStateValid;
    bxCDib dib;
    if (qxGetMediaProperties(resource, &media) != qxOK || !media.bitmap) return dib;
    bxPackedDib wide = bxConvertDib(bxCopyDib(GlobalLock(media.bitmap)), 0, BXCONV_TO24);
    GlobalUnlock(media.bitmap);
    if (wide) dib.Attach(GlobalHandle(wide), 0);
    return dib;
  }
  // Whether the two pictures have the same size and pixels.
  static bool Same(const bxCDib& a, const bxCDib& b) {
    // An empty picture equals nothing, not even another empty one, so a failed read can't pass as
    // a match. Rows are compared one by one because a DIB pads them to four bytes: a width of 401
    // has 1203 bytes of pixels in a row of 1204, and the last byte doesn't count.
    const SIZE size = a.GetDimensions();
    if (size.cx == 0 || size.cx != b.GetDimensions().cx || size.cy != b.GetDimensions().cy) return false;
    for (LONG y = 0; y < size.cy; ++y)
      if (std::memcmp(bxDibXY(a.GetDib(), 0, y), bxDibXY(b.GetDib(), 0, y), static_cast<size_t>(size.cx) * 3) != 0)
        return false;
    return true;
  }
  // The expected picture, made by calling the effect function directly at full size, without the
  // dialog.
  static bxCDib Effect(const bxCDib& source, LONG type) {
    bxCDib out;
    bxApplyDibEffect(&source, &out, nullptr, type, 0, 0, 0, 0);
    return out;
  }

  qxObject* picture = nullptr;
  bxCDib original;
  // Whether the body ran in the last Run, which tells a dialog that came up and was cancelled from
  // one that ended by itself.
  bool shown = false;
  bool changed = false;
};

TEST_F(ImageProcessing, OpensOnTheFirstEffectOfTheSortedListAndPreviewsIt) {
  EXPECT_EQ(Run([](Dialog& d) {
              EXPECT_EQ(Selected(d), "Average");
              // The value is not the list position: Average is the first entry of the sorted list,
              // yet 8 is expected.
              EXPECT_EQ(d.Params()[kEffectSelected], 8);
              EXPECT_EQ(d.Params()[kEffectCallType], BXFX_BLUR);
              EXPECT_FALSE(d.GetDlgItem(IDC_IP_UPDATE_PREVIEW)->IsWindowEnabled()) << "live update is on";
              CRect area;
              d.GetDlgItem(IDC_IP_PREVIEW)->GetClientRect(&area);
              const SIZE preview = d.PreviewResult().GetDimensions();
              // The picture keeps its 4 to 3 shape, so only one side need fill the area less 4
              // pixels. A client area of 204 by 204 would give 200 by 150, where the width matches
              // and the height doesn't.
              EXPECT_TRUE(preview.cx == area.Width() - 4 || preview.cy == area.Height() - 4)
                  << "a copy fitted to the preview: " << preview.cx << " x " << preview.cy;
              EXPECT_LT(preview.cx, 400);
            }),
            IDCANCEL);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(changed);
  EXPECT_TRUE(Same(Pixels(picture), original)) << "closing changes nothing";
}

TEST_F(ImageProcessing, ParametersAreKeptForTheNextDialogWhileTheProgramRuns) {
  Run([](Dialog& d) {
    Command(d, IDC_IP_LIVE_UPDATE);
    // The box is cleared before its click is announced, since Command doesn't change it. With live
    // update off, the preview waits for Update Preview.
    d.CheckDlgButton(IDC_IP_LIVE_UPDATE, BST_UNCHECKED);
    Command(d, IDC_IP_LIVE_UPDATE);
    Select(d, "Swirl");
    TypeInPanel(d, 28528, "90");
    Command(d, IDC_IP_UPDATE_PREVIEW);
    EXPECT_EQ(d.Params()[kEffectCallParameter], 90);
  });
  Run([](Dialog& d) {
    // The angle typed in the first run is still there although that dialog was cancelled; the
    // selection is not kept.
    EXPECT_EQ(d.Params()[kSwirlAngle], 90);
    EXPECT_EQ(Selected(d), "Average") << "each run starts on the first entry";
  });
  bxCImageProcessingDlg::ForgetSharedParameters();
  Run([](Dialog& d) { EXPECT_EQ(d.Params()[kSwirlAngle], 360); });
}

TEST_F(ImageProcessing, ABurstOfChangesGivesOnePreviewASecondAfterTheFirst) {
  // This clock moves only by advance, so the test decides to the millisecond when the preview is
  // due. It is installed before the dialog opens.
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  Run([&](Dialog& d) {
    // The choice at 1000 starts the wait. The panel changes come at 1300 and 1600, the first check
    // at 1999 and the second at 2000. A wait started anew by each change would end at 2600, so the
    // preview at 2000 shows that later changes don't put it off.
    Select(d, "Mosaic");
    clock->advance(300);
    TypeInPanel(d, 28522, "10");
    clock->advance(300);
    TypeInPanel(d, 28522, "12");
    clock->advance(399);
    qndtest::PumpMessages();
    // Blur is still the call left by the preview of Average on opening.
    EXPECT_EQ(d.Params()[kEffectCallType], BXFX_BLUR) << "no preview before the second";
    clock->advance(1);
    qndtest::PumpMessages();
    EXPECT_EQ(d.Params()[kEffectCallType], BXFX_DISTORT);
    EXPECT_EQ(d.Params()[kEffectCallParameter], 12) << "the last change";
  });
}

TEST_F(ImageProcessing, ApplyUsesTheLastPreviewAndCopyMakesANewResourceOfTheChangedPicture) {
  const size_t before = Resources(0x0403).size();
  // Live update is off so that choosing an effect and previewing it are separate steps; the test
  // depends on the two differing.
  Run([](Dialog& d) {
    d.CheckDlgButton(IDC_IP_LIVE_UPDATE, BST_UNCHECKED);
    Command(d, IDC_IP_LIVE_UPDATE);
    Select(d, "Negative");
    Command(d, IDC_IP_UPDATE_PREVIEW);
    Select(d, "Gray Scale");  // chosen, not previewed
    Command(d, IDC_IP_APPLY);
    // The copy comes after Apply and starts from the picture Apply has already changed, again with
    // the previewed Negative.
    Command(d, IDC_IP_COPY_TO_NEW);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(Same(Pixels(picture), Effect(original, BXFX_INVERT))) << "the previewed effect, in place";
  const std::vector<qxObject*> pictures = Resources(0x0403);
  ASSERT_EQ(pictures.size(), before + 1);
  // Relies on the new resource being listed last.
  qxObject* made = pictures.back();
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  ASSERT_EQ(qxGetObjectName(made, &name), qxOK);
  // "Pic" is taken by the source, so the copy gets a number after it.
  EXPECT_STREQ(name.name, "Pic1");
  // Inverting twice gives the first value back: a channel of 200 becomes 55 in the changed picture
  // and 200 again in the copy.
  EXPECT_TRUE(Same(Pixels(made), original)) << "negative of the changed picture";
}

TEST_F(ImageProcessing, TheDialogWithThreeOfItsPanelsAsReviewed) {
  const std::string folder = std::filesystem::path(std::getenv("QND_TEST_TMP")).string();
  Run([&](Dialog& d) {
    d.CheckDlgButton(IDC_IP_LIVE_UPDATE, BST_UNCHECKED);
    // With live update off, each panel's preview is made by the command below and not by a timer
    // that could fall between captures.
    Command(d, IDC_IP_LIVE_UPDATE);
    for (const char* effect : {"Emboss", "Brightness & Contrast", "Texture Map"}) {
      SCOPED_TRACE(effect);
      Select(d, effect);
      Command(d, IDC_IP_UPDATE_PREVIEW);
      // Lets the pending paint messages run, so the capture shows the new panel and preview.
      qndtest::PumpMessages();
      std::string name = std::string("image_processing_") + effect + ".png";
      // The screenshot and its golden share this name. "Brightness & Contrast" becomes
      // "Brightness___Contrast", with one underscore each for the two spaces and the ampersand.
      for (char& c : name)
        if (c == ' ' || c == '&') c = '_';
      const std::string shot = folder + "/" + name;
      ASSERT_TRUE(platform::display::SaveWindowPng(d.m_hWnd, shot));
      EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name), "0") << name;
    }
  });
}

TEST_F(ImageProcessing, AResourceWithoutAPictureEndsTheDialogAtOnce) {
  // Replaces the fixture's loaded picture, so that Run opens the dialog on a resource with no
  // bitmap.
  picture = AddResource(0x0403, "Empty");
  EXPECT_EQ(Run([](Dialog&) {}), IDCANCEL);
  // The answer alone would prove little, as Run cancels too; that the body never ran shows that
  // the dialog ended by itself.
  EXPECT_FALSE(shown);
  qxObject* resource = picture;
  EXPECT_EQ(RunImageProcessingDialog(nullptr, Presentation(), &resource), IDCANCEL);
}

}  // namespace
