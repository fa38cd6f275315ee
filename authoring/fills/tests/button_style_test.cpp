// The Button Style dialog driven as the user drives it, on a slide of the
// real engine: a shape and a preset chosen, the edge's track bars stepped,
// the selected buttons restyled in one undo step while other items stay as
// they were, and with no button selected the presentation's default style,
// which the next new button takes. The preview shows the button in its face
// colour, and the bars show the current shape and preset checked.
#include "fills/button_style_dlg.h"
#include "fills_test_support.h"

#include "controls/preview_ctrl.h"
#include "objects/walk_helpers.h"

#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the dialog through the window messages its controls would send, so the real handlers run.
// The test sets body, which works on the open dialog and has to close it, or DoModal would not
// return.
class ScriptedButtonStyle : public fills_test::Scripted<ScriptedButtonStyle, bxCButtonStyleDlg> {
 public:
  using Scripted::Scripted;

  // Sent rather than posted, so the handler has finished when this returns and the look can be
  // checked on the next line.
  void Command(UINT id) { SendMessage(WM_COMMAND, id, 0); }
  // The track bar at `position` as the user drags it there, then a scroll code.
  void Scroll(int bar, int code, int position = 0) {
    const HWND track = ::GetDlgItem(m_hWnd, bar);
    // Codes 4 and 5 are the thumb codes of a scroll message, the only ones that use position. The
    // bar is moved first because the message carries 0 as its position, leaving the new value to
    // be found on the bar itself.
    if (code == 4 || code == 5) ::SendMessageA(track, TBM_SETPOS, TRUE, position);
    SendMessage(WM_HSCROLL, MAKELONG(code, 0), static_cast<LPARAM>(track));
  }
  LONG TrackPosition(int bar) { return static_cast<LONG>(::SendDlgItemMessageA(m_hWnd, bar, TBM_GETPOS, 0, 0)); }

};

// Reads the look back from the engine, not from the dialog, so it shows what was really stored.
// With defaults TRUE the request asks for the default style. A failed read is an EXPECT because
// ASSERT cannot be used in a function that returns a value.
bxButtonLook LookOf(qxObject* button, BOOL defaults = FALSE) {
  qxButtonProps props = ButtonReadRequest(defaults);
  EXPECT_EQ(qxGetObjectProperties(button, &props), qxOK);
  return ButtonLookOf(props);
}

// A failed ASSERT here leaves this helper only; the calling test goes on.
void SetLook(qxObject* button, const bxButtonLook& look) {
  qxButtonProps props = ButtonWriteRequest(look, FALSE);
  ASSERT_EQ(qxSetObjectProperties(button, &props), qxOK);
}

// "r,g,b" of a pixel of the window's picture, as ImageMagick reads it.
std::string PixelOf(HWND window, const char* name, POINT at) {
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "fills" / "shots";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / name).string();
  // Waiting messages are handled and the window is then painted, so the picture shows the latest
  // change and not the state before it.
  qndtest::PumpMessages();
  ::UpdateWindow(window);
  EXPECT_TRUE(platform::display::SaveWindowPng(window, shot));
  // Cuts out the single pixel and prints its channels scaled to 0..255, in the same text form as
  // FaceColour, so the two results can be compared as strings.
  return qndtest::CommandOutput("convert '" + shot + "' -crop 1x1+" + std::to_string(at.x) + "+" +
                                std::to_string(at.y) + " -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:");
}

// The engine's fill colour as "r,g,b", with red in the low byte: 0xC08040 gives "64,128,192". The
// state is marked valid before the call to name the attribute wanted.
std::string FaceColour(qxObject* button) {
  qxStyleAttrs style{};
  style.fillColor1State = qxStateValid;
  EXPECT_EQ(qxGetObjectStyle(button, &style), qxOK);
  char text[16];
  std::snprintf(text, sizeof text, "%u,%u,%u", style.fillColor1 & 0xFF, (style.fillColor1 >> 8) & 0xFF,
                (style.fillColor1 >> 16) & 0xFF);
  return text;
}

// Counts the top items of the page, ending at a null item or at a status other than qxOK. The
// tests use it to see the preview button come and go.
LONG ItemCount(qxObject* page) {
  bxCIterator walk;
  walk.kind = qxWalkTopItems;
  LONG count = 0;
  qxObject* item = nullptr;
  for (LONG s = qxGetFirst(page, &walk, &item); s == qxOK && item != nullptr; s = qxGetNext(&walk, &item)) ++count;
  return count;
}

// Gives the tests a new presentation whose first slide holds one button and one rectangle, the
// item that must not be restyled. The selection starts empty, and a test inserts what it needs
// before building the dialog.
class ButtonStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preview control's window class has to be registered before a dialog that contains the
    // control is created.
    ASSERT_NE(RegisterPreviewCtrlClass(), nullptr);
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, kButtonItemType, &button), qxOK);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &rectangle), qxOK);
    ASSERT_EQ(qxCreateObject(qxTypeObjectList, &selection, nullptr), qxOK);
  }
  void TearDown() override {
    qxDisposeObject(selection);
    qxDisposeObject(presentation);
  }
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
  qxObject* button = nullptr;
  qxObject* rectangle = nullptr;
  qxObject* selection = nullptr;
};

// The look goes from {2, 0, -1, 8} after shape 102 and preset 111 to {2, -2, 4, 8}. Code 6 sends
// the inside bar from 3 to its low end, -2, and code 7 sends the depth bar to its high end, 4.
TEST_F(ButtonStyleTest, TheSelectedButtonsAreRestyledInOneUndoStep) {
  ASSERT_EQ(qxInsertObject(selection, rectangle, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(selection, button, nullptr), qxOK);
  // Counted before the dialog is built, because its constructor already adds the preview button to
  // the slide.
  const LONG items = ItemCount(slide);
  ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
  EXPECT_EQ(ItemCount(slide), items + 1);  // the preview button
  LONG afterHome = 0, afterSamePreset = 0;
  dialog.body = [&](ScriptedButtonStyle& d) {
    d.Command(102);
    d.Command(111);
    EXPECT_EQ(d.GetLook(), (bxButtonLook{2, 0, -1, 8}));
    d.Scroll(IDC_BUTTON_INSIDE, 4, 3);
    d.Scroll(IDC_BUTTON_INSIDE, 6);
    afterHome = d.TrackPosition(IDC_BUTTON_INSIDE);
    d.Command(111);  // the current preset again changes nothing
    afterSamePreset = d.GetLook().inside;
    d.Scroll(IDC_BUTTON_DEPTH, 7);
    EXPECT_EQ(LookOf(d.GetPreviewButton()), d.GetLook());
    // Posted, so OK is handled by the message loop after the body has returned.
    d.PostMessage(WM_COMMAND, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(afterHome, -2);
  EXPECT_EQ(afterSamePreset, -2);
  // Two items are selected but one is counted, since the rectangle is passed over.
  EXPECT_EQ(dialog.GetRestyledCount(), 1);
  EXPECT_EQ(LookOf(button), (bxButtonLook{2, -2, 4, 8}));
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(presentation, &kind, &undone), qxOK);
  EXPECT_EQ(kind, 64);
  // The default style stays, and the preview button goes with the dialog.
  qxObject* fresh = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, kButtonItemType, &fresh), qxOK);
  EXPECT_NE(LookOf(fresh), LookOf(button));
}

TEST_F(ButtonStyleTest, WithNoButtonSelectedTheDefaultStyleChanges) {
  ASSERT_EQ(qxInsertObject(selection, rectangle, nullptr), qxOK);
  const LONG items = ItemCount(slide);
  {
    // The inner block destroys the dialog before the items are counted again, so the count also
    // shows that the preview button is gone.
    ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
    dialog.body = [&](ScriptedButtonStyle& d) {
      d.Command(101);
      d.Command(114);
      d.PostMessage(WM_COMMAND, IDOK);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetRestyledCount(), 0);
  }
  EXPECT_EQ(ItemCount(slide), items);
  qxObject* fresh = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, kButtonItemType, &fresh), qxOK);
  EXPECT_EQ(LookOf(fresh), (bxButtonLook{1, 0, -4, 4}));
  // The default is read as well as the new button's own look, so the test covers both the stored
  // style and its use on a new item.
  EXPECT_EQ(LookOf(fresh, TRUE), (bxButtonLook{1, 0, -4, 4}));
}

TEST_F(ButtonStyleTest, CancelChangesNothing) {
  ASSERT_EQ(qxInsertObject(selection, button, nullptr), qxOK);
  const bxButtonLook before = LookOf(button);
  ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
  dialog.body = [&](ScriptedButtonStyle& d) {
    d.Command(103);
    d.Command(115);
    // Ends the dialog after a shape and a preset were chosen, so the check below fails if either
    // choice reached the selected button before OK.
    d.EndDialog(IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(LookOf(button), before);
}

// The selection is empty here. The rectangle's centre and the ellipse's centre must both have the
// face colour, while a point 6 pixels in from the corner is outside the ellipse and must be white.
TEST_F(ButtonStyleTest, ThePreviewShowsTheButtonInItsFaceColourAndShape) {
  QND_REQUIRE_PROGRAMS("convert");
  std::string centre, corner, face, paper;
  ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
  dialog.body = [&](ScriptedButtonStyle& d) {
    const HWND preview = ::GetDlgItem(d.m_hWnd, IDC_BUTTON_PREVIEW);
    RECT client{};
    ::GetClientRect(preview, &client);
    face = FaceColour(d.GetPreviewButton());
    centre = PixelOf(preview, "button_preview_rectangle.png", {client.right / 2, client.bottom / 2});
    // An ellipse leaves the corners of its box to the paper.
    d.Command(103);
    corner = PixelOf(preview, "button_preview_ellipse.png", {6, 6});
    // Taken at the ellipse's centre, so the face colour is expected here, not white. It uses the
    // same file name as the corner shot and overwrites it.
    paper = PixelOf(preview, "button_preview_ellipse.png", {client.right / 2, client.bottom / 2});
    d.EndDialog(IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
  // With a white face the corner check could not tell the button from its background.
  EXPECT_NE(face, "255,255,255");
  EXPECT_EQ(centre, face);
  EXPECT_EQ(paper, face);
  EXPECT_EQ(corner, "255,255,255");
}

// Look {2, 0, -4, 4} must check 102 and 114. Look {1, 3, 3, 3} must check 101 and no preset, so an
// unmatched edge leaves that bar empty.
TEST_F(ButtonStyleTest, TheBarsShowTheCurrentShapeAndPresetChecked) {
  struct Case {
    bxButtonLook look;
    std::vector<UINT> shapes, presets;
  };
  const Case cases[] = {
      {{2, 0, -4, 4}, {102}, {114}},  // the edge of preset 114
      {{1, 3, 3, 3}, {101}, {}},      // an edge no preset gives
  };
  ASSERT_EQ(qxInsertObject(selection, button, nullptr), qxOK);
  for (const Case& c : cases) {
    // Set before the dialog is built, so that the bars are filled from this look when it opens.
    SetLook(button, c.look);
    std::vector<UINT> shapes, presets, chosenShapes, chosenPresets;
    ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
    dialog.body = [&](ScriptedButtonStyle& d) {
      shapes = d.CheckedButtons(IDC_BUTTON_SHAPES);
      presets = d.CheckedButtons(IDC_BUTTON_PRESETS);
      d.Command(103);
      d.Command(110);
      chosenShapes = d.CheckedButtons(IDC_BUTTON_SHAPES);
      chosenPresets = d.CheckedButtons(IDC_BUTTON_PRESETS);
      d.EndDialog(IDCANCEL);
    };
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(shapes, c.shapes) << c.look.shape;
    EXPECT_EQ(presets, c.presets) << c.look.shape;
    // Comparing with a one-element list also proves that the button checked earlier was cleared.
    EXPECT_EQ(chosenShapes, std::vector<UINT>{103});
    EXPECT_EQ(chosenPresets, std::vector<UINT>{110});
  }
}

TEST_F(ButtonStyleTest, TheDialogMatchesItsReviewedPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  ASSERT_EQ(qxInsertObject(selection, button, nullptr), qxOK);
  ScriptedButtonStyle dialog(nullptr, presentation, slide, selection);
  dialog.body = [&](ScriptedButtonStyle& d) {
    d.Command(101);
    d.Command(115);
    // Code 2 is a page step towards the low end of the bar, so the picture has an outside value
    // moved away from the preset's.
    d.Scroll(IDC_BUTTON_OUTSIDE, 2);
    fills_test::SnapshotMatches(d.m_hWnd, "button_style.png");
    d.EndDialog(IDCANCEL);
  };
  ASSERT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
