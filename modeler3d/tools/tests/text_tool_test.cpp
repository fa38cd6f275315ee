// The Text tool with the system's real fonts on a headless model view: the
// ribbon's face and size boxes and setting 44, typing with its undo steps,
// Backspace, Esc and Enter, a face change and a zoom change while typing,
// and the selection the tool leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

#include "geometry/selection_manager.h"
#include "render/devices/render_device.h"
#include "scene/selection_filters.h"
#include "text_tool_fixture.h"

namespace toolstest {
namespace {

// Runs the Text tool against real fonts and checks it through the state it shares with the
// program: the glyph objects in the scene, the pen globals, the undo steps, the stored settings
// and the selection. Start fills the ribbon's boxes and activates the tool, Click places the start
// of a line, and Type sends characters one at a time, so a case that types goes through them in
// that order. Where a test counts steps or painted rectangles, it clears the record after the
// set-up so that only the action in question is seen. Changes made in a box reach the tool through
// UpdateFont, which the tests call themselves.
TEST_F(TextToolTest, TheFirstRunTakesTheFirstDefaultFaceListedAndStoresTheRecord) {
  Start();
  ASSERT_GT(faces.GetCount(), 0);
  EXPECT_EQ(SelectedFace(), "Arial");
  const TextToolSettings s = Stored();
  EXPECT_STREQ(s.faceName, "Arial");
  EXPECT_EQ(s.size, 140);
  EXPECT_EQ(s.bold, 1);
  EXPECT_EQ(s.italic, 0);
  CString size;
  sizes.GetWindowText(size);
  EXPECT_STREQ(size, "140");
  EXPECT_EQ(sizes.GetCount(), 31);
  ASSERT_NE(tool->Font(), nullptr);
  EXPECT_EQ(tool->Font()->weight, 700);
  EXPECT_TRUE(app.prompts.empty());
  // The prompt, and the pointer's scene position times 3.2 in the status pane.
  EXPECT_EQ(tool->GetPromptId(), 61211u);
  // A point off the centre keeps the scene x away from zero, which the last check confirms; at
  // zero the status text would match whatever the scale.
  CPoint at(kWidth / 2 + 50, kHeight / 2);
  tool->OnMouseMove(&at);
  float scene[3] = {0, 0, 0};
  view->ScreenToWorld(at.x, at.y, scene);
  CString status, expected;
  // The scaling comes before the cut to whole numbers: 1.5 shows as 4 (4.8 cut), where cutting
  // first would give 3.
  tool->GetStatusText(status);
  expected.Format("X: %d    Y: %d    Z: %d", static_cast<int>(scene[0] * 3.2f), static_cast<int>(scene[1] * 3.2f),
                  static_cast<int>(scene[2] * 3.2f));
  EXPECT_STREQ(status, expected);
  EXPECT_NE(scene[0], 0.0f);
}

TEST_F(TextToolTest, AStoredFaceIsSelectedAndOneNotInstalledFallsToTheFirstEntry) {
  TextToolSettings s;
  std::strcpy(s.faceName, "DejaVu Serif");
  s.size = 60;
  s.bold = 0;
  // The in-memory settings hand a record back only if its size is the one asked for, so the whole
  // struct is stored.
  requests.SetBinarySetting(kTextToolSettingId, &s, sizeof s);
  Start();
  EXPECT_EQ(SelectedFace(), "DejaVu Serif");
  EXPECT_EQ(tool->Settings().size, 60);
  EXPECT_EQ(tool->Font()->weight, 400);

  std::strcpy(s.faceName, "No Such Face");
  requests.SetBinarySetting(kTextToolSettingId, &s, sizeof s);
  // The box outlives the tool, so it is emptied before the second Start fills it again.
  faces.ResetContent();
  Start();
  EXPECT_EQ(faces.GetCurSel(), 0);
  CString first;
  faces.GetLBText(0, first);
  EXPECT_EQ(SelectedFace(), static_cast<LPCSTR>(first));
  // The fallback is also written back, so the missing name does not stay in the settings.
  EXPECT_STREQ(Stored().faceName, static_cast<LPCSTR>(first));
}

TEST_F(TextToolTest, SuppressedFontsLeaveTheListEmptyAndSaySo) {
  requests.suppressFonts = true;
  Start();
  EXPECT_EQ(faces.GetCount(), 0);
  ASSERT_EQ(app.prompts.size(), 1u);
  // rfind from position 0 tests for a prefix, which leaves the rest of the message open.
  EXPECT_EQ(app.prompts[0].rfind("No TrueType fonts could be found on your system.", 0), 0u);
}

TEST_F(TextToolTest, TheSizeIsReadFromItsFirstThreeCharactersAndNoNumberMakesNoFont) {
  Start();
  sizes.SetWindowText("1000");
  tool->UpdateFont(0);
  // Only "100" of "1000" is read, so the size is 100.
  EXPECT_EQ(tool->Settings().size, 100);
  EXPECT_EQ(Stored().size, 100);
  ASSERT_NE(tool->Font(), nullptr);

  sizes.SetWindowText("abc");
  tool->UpdateFont(0);
  // Text without a number reads as size 0, and that leaves the tool without a font. The click and
  // the keys below then have to be harmless with a null font.
  EXPECT_EQ(tool->Settings().size, 0);
  EXPECT_EQ(tool->Font(), nullptr);
  const std::vector<std::uint8_t> before = SceneBytes();
  services.Clear();
  Click(100, 150);
  Type("Hi");
  EXPECT_EQ(SceneBytes(), before);
  EXPECT_TRUE(UndoSteps().empty());
}

TEST_F(TextToolTest, ClickingAndTypingMakesOneModelPerCharacterInsideItsUndoGroup) {
  Start();
  Click(60, 200);
  EXPECT_FALSE(tool->TypingEnded());
  // Cleared after the click, so the first step recorded is the opening of the first key's group.
  services.Clear();
  const std::vector<std::uint8_t> before = SceneBytes();
  Type("Hello");
  EXPECT_NE(SceneBytes(), before);
  EXPECT_EQ(Glyphs().size(), 5u);
  EXPECT_EQ(SceneChangedFlag, 1);
  // Each key: the group opens, the character's model (and for the second
  // the group it makes) is recorded, the group closes, typing is named.
  const std::vector<int> steps = UndoSteps();
  int opens = 0, closes = 0, names = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == 46) ++opens;
    if (steps[i] == 47) {
      ++closes;
      // Guards the look at the next step: a closing 47 at the very end would read past the vector.
      ASSERT_LT(i + 1, steps.size());
      EXPECT_EQ(steps[i + 1], 1007);
    }
    if (steps[i] == 1007) ++names;
  }
  EXPECT_EQ(opens, 5);
  EXPECT_EQ(closes, 5);
  EXPECT_EQ(names, 5);
  EXPECT_EQ(steps.front(), 46);
  EXPECT_EQ(steps.back(), 1007);
  // The pen went right along the line.
  EXPECT_GT(PenX, LineStartX + 200);
}

TEST_F(TextToolTest, BackspaceEscapeAndEnter) {
  Start();
  Click(60, 200);
  Type("Hel");
  // The lambda takes back the "l" and returns the pen as it stands after "He", a mark that the
  // retyped letter has to pass.
  const std::int16_t penAfterTwo = [&] {
    Type("\b");
    return PenX;
  }();
  EXPECT_EQ(Glyphs().size(), 2u);
  Type("l");
  EXPECT_EQ(Glyphs().size(), 3u);
  EXPECT_GT(PenX, penAfterTwo);
  // Enter starts the next line below, at the line's start.
  const std::int16_t lineY = PenY;
  Type("\r");
  EXPECT_EQ(PenX, LineStartX);
  // PenY gets smaller towards the bottom of the page, so a lower line has the lesser value.
  EXPECT_LT(PenY, lineY);
  Type("o");
  EXPECT_EQ(Glyphs().size(), 4u);
  // Esc ends typing: keys are ignored until the next click.
  Type("\x1b");
  EXPECT_TRUE(tool->TypingEnded());
  const std::vector<std::uint8_t> before = SceneBytes();
  Type("xyz");
  EXPECT_EQ(SceneBytes(), before);
  Click(60, 100);
  Type("a");
  EXPECT_EQ(Glyphs().size(), 5u);
  // Backspace after a click takes back characters of the new text only.
  Type("\b\b\b");
  // Four glyphs stood before the click and "a" made five. The first Backspace removes "a" and the
  // other two find nothing of the new text to take.
  EXPECT_EQ(Glyphs().size(), 4u);
}

TEST_F(TextToolTest, BackspaceForgetsTheLastGlyphsMeshAloneAndPaintsWhereItWas) {
  QuietDevice device;
  SetRenderDeviceOverride(&device);
  Start();
  Click(60, 200);
  Type("Hel");
  const std::int16_t last = Glyphs().back();
  // Screen rectangles are cached, so they are dropped to have the glyph measured as it stands now.
  TheSelectionManager().InvalidateAllScreenRects();
  // Taken before the Backspace, since the glyph is gone afterwards and could no longer be
  // measured.
  const WindowRect where = TheSelectionManager().GetObjectScreenRect(last, 1);
  services.Clear();
  device.rects.clear();
  Type("\b");
  EXPECT_EQ(Glyphs().size(), 2u);
  EXPECT_EQ(device.rebuilds, 0);
  // One rectangle and no rebuild: only the place of the erased glyph is painted, not the whole
  // view.
  ASSERT_EQ(device.rects.size(), 1u);
  EXPECT_EQ(device.rects[0].left, where.left);
  EXPECT_EQ(device.rects[0].top, where.top);
  EXPECT_EQ(device.rects[0].right, where.right);
  EXPECT_EQ(device.rects[0].bottom, where.bottom);
  ASSERT_EQ(services.Count("RenderDeviceForgetObjects"), 1);
  for (const RecordedCall& call : services.calls) {
    if (call.name == "RenderDeviceForgetObjects") {
      EXPECT_EQ(call.handle, last);
    }
  }
  // A space has no mesh: taking it back paints nothing.
  Type(" ");
  device.rects.clear();
  Type("\b");
  EXPECT_TRUE(device.rects.empty());
  EXPECT_EQ(device.rebuilds, 0);
  // The device is a local, so the override must be lifted before it goes out of scope.
  SetRenderDeviceOverride(nullptr);
}

// The program's answer to objects taken away: the view's device forgets them.
class DeviceServices : public RecordingServices {
 public:
  void RenderDeviceForgetObjects(std::span<const std::int16_t> handles) override {
    // The call is still recorded first, then passed on to the device.
    RecordingServices::RenderDeviceForgetObjects(handles);
    RenderDevice* device = GetActiveRenderDevice();
    if (!device) return;
    // The device takes unsigned handles, so the signed ones are copied into a list of that type,
    // which lives until the call returns.
    const std::vector<std::uint16_t> list(handles.begin(), handles.end());
    device->ObjectsRemoved(list.data(), static_cast<int>(list.size()));
  }
};

TEST_F(TextToolTest, BackspaceOnTheShadedViewLeavesThePixelsOfAFullRedraw) {
  DeviceServices forwarding;
  InstallGeometryServices(&forwarding);
  view->OnInitialUpdate();
  ASSERT_NE(view->ActivateRenderDevice(), 0);
  Start();
  Click(60, 200);
  Type("Hel");
  view->InvalidateScene();
  view->UpdateWindow();
  const std::vector<std::uint32_t> typed = WindowPixels();
  Type("\b");
  // Read without invalidating the scene, so these are the pixels that Backspace itself left. The
  // full redraw below is the standard they must equal.
  const std::vector<std::uint32_t> erased = WindowPixels();
  EXPECT_NE(erased, typed);
  view->InvalidateScene();
  view->UpdateWindow();
  EXPECT_EQ(erased, WindowPixels());
  // The tool goes while the forwarding services still exist, and the fixture's are put back before
  // that local is destroyed.
  tool.reset();
  InstallGeometryServices(&services);
}

TEST_F(TextToolTest, AFaceChangeWhileTypingRebuildsTheSameCharactersFromTheSameStart) {
  Start();
  Click(60, 200);
  const std::int16_t startX = PenX, startY = PenY;
  Type("Hello");
  const std::int16_t endInArial = PenX;
  // SelectString changes the selection without sending a notification, so UpdateFont has to be
  // called for the tool to take up the face.
  faces.SelectString(-1, "DejaVu Serif");
  tool->UpdateFont(0);
  EXPECT_EQ(tool->Font()->faceName, "DejaVu Serif");
  // The new font holds the five characters already typed, and the scene still has five glyphs, so
  // the old ones were replaced rather than added to.
  EXPECT_EQ(tool->Font()->EntryCount(), 5);
  EXPECT_EQ(Glyphs().size(), 5u);
  EXPECT_EQ(LineStartX, startX);
  EXPECT_EQ(PenY, startY);
  // Another face, other advances.
  EXPECT_NE(PenX, endInArial);
  EXPECT_GT(PenX, startX);
  // Typing goes on in the new face.
  Type("!");
  EXPECT_EQ(Glyphs().size(), 6u);
}

// The text keeps its colour through a face change: the new text's own
// colour, and one the user gave it while typing.
TEST_F(TextToolTest, AFaceChangeWhileTypingKeepsTheTextsColour) {
  for (const bool recoloured : {false, true}) {
    SCOPED_TRACE(recoloured ? "recoloured" : "as typed");
    // Both passes share one scene: the second starts with the two glyphs of the first, and only
    // those from this index on are compared.
    const std::size_t before = Glyphs().size();
    Start();
    Click(60, recoloured ? 320 : 200);
    Type("Ab");
    std::vector<int> expected(tool->textColour, tool->textColour + 3);
    if (recoloured) {
      expected = {20, 90, 200};
      for (const std::int16_t g : Glyphs()) std::copy(expected.begin(), expected.end(), GetObjectRecord(g)->color);
    }
    // The first pass ends on DejaVu Serif, so the second picks another face to make a real change.
    faces.SelectString(-1, recoloured ? "DejaVu Sans" : "DejaVu Serif");
    tool->UpdateFont(0);
    const std::vector<std::int16_t> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), before + 2);
    for (std::size_t i = before; i < glyphs.size(); ++i) {
      const std::uint8_t* colour = GetObjectRecord(glyphs[i])->color;
      EXPECT_EQ(std::vector<int>(colour, colour + 3), expected) << "glyph " << i - before;
    }
  }
}

TEST_F(TextToolTest, AZoomChangeWhileTypingKeepsTheCaretOnTheNextCharacter) {
  Start();
  Click(60, 200);
  Type("He");
  const CPoint caret = tool->CaretPoint();
  const std::int16_t penX = PenX, penY = PenY;
  const int height = tool->CaretHeight();
  // Must come before the zoom changes, because the pen's place is only right under the zoom it was
  // typed at.
  tool->RememberInsertionPoint();
  SetViewZoom(2.0);
  tool->RescaleForZoom();
  // The pen is where the next character goes, in the zoomed view.
  double wx = 0, wy = 0, wz = 0;
  // The old pen position is turned into a scene point at zoom 1 and that point back to the screen
  // at zoom 2, so each mapping runs under its own zoom.
  SetViewZoom(1.0);
  ScreenToWorldThroughCamera(penX, penY, 0, &wx, &wy, &wz);
  SetViewZoom(2.0);
  std::int16_t sx = 0, sy = 0;
  WorldToScreenThroughCamera(wx, wy, wz, &sx, &sy);
  // Pen positions are whole pixels, so rounding may put the two one apart.
  EXPECT_LE(std::abs(PenX - sx), 1);
  EXPECT_LE(std::abs(PenY - sy), 1);
  // The font is made at size times zoom: 140 * 2 = 280.
  EXPECT_NEAR(tool->Font()->pointSize, 280.0, 1e-9);
  EXPECT_GT(tool->CaretHeight(), height);
  EXPECT_EQ(tool->CaretPoint().x, PenX);
  (void)caret;
  SetViewZoom(1.0);
}

TEST_F(TextToolTest, LeavingTheToolSelectsTheTypedText) {
  Start();
  Click(60, 200);
  Type("Hi");
  // Clears the selection first, so whatever is selected afterwards was selected by Deactivate.
  TheSelectionManager().Reset();
  tool->Deactivate();
  EXPECT_EQ(TextEntryActive, 0);
  const std::int16_t text = tool->Font()->GetGroupObject();
  ASSERT_GE(text, 0);
  EXPECT_EQ(TheSelectionManager().Count(IsObjectSelected) >= 1, true);
  EXPECT_NE(GetObjectRecord(text)->flags & kObjectSelected, 0u);
}

TEST_F(TextToolTest, ARightClickEndsTypingAndSelectsWhatItHits) {
  Start();
  Click(60, 200);
  Type("Hi");
  const std::int16_t text = tool->Font()->GetGroupObject();
  ASSERT_GE(text, 0);
  // Selected only to measure the text's bounds on the screen. The Reset that follows undoes it, so
  // that the right click alone accounts for the selection checked later.
  TheSelectionManager().Select(text, 0);
  TheSelectionManager().InvalidateAllScreenRects();
  const WindowRect box = TheSelectionManager().GetBoundsRect(0);
  TheSelectionManager().Reset();
  // On the stem of the "H".
  CPoint on(box.left + 4, (box.top + box.bottom) / 2);
  tool->OnRButtonUp(&on);
  EXPECT_TRUE(tool->TypingEnded());
  EXPECT_EQ(TextEntryActive, 0);
  EXPECT_NE(GetObjectRecord(text)->flags & kObjectSelected, 0u) << box.left << "," << box.top;
  const std::vector<std::uint8_t> before = SceneBytes();
  Type("x");
  EXPECT_EQ(SceneBytes(), before);
  // Leaving the tool keeps what the right click selected.
  tool->Deactivate();
  EXPECT_NE(GetObjectRecord(text)->flags & kObjectSelected, 0u);
}

TEST_F(TextToolTest, AfterItsWindowsGoTheToolTouchesNoneOfThem) {
  // A box of the test's own, since it has to be destroyed while the tool lives on; the fixture's
  // boxes last until the test ends.
  auto ownFaces = std::make_unique<CComboBox>();
  ASSERT_TRUE(ownFaces->Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS, CRect(0, 0, 150, 150),
                               &frame, 1003));
  tool = std::make_unique<TextTool>();
  tool->FillFaceBox(ownFaces.get());
  tool->Activate(view);
  Click(60, 200);
  // Has to come before the box is destroyed, as the tool was filled from it and would otherwise
  // still refer to it.
  tool->ForgetWindows();
  ownFaces.reset();
  // The face kept in the settings, the caret calls without a view.
  tool->UpdateFont(0);
  ASSERT_NE(tool->Font(), nullptr);
  EXPECT_EQ(tool->Font()->faceName, "Arial");
  tool->HideCaret();
  tool->ShowCaret();
  tool->RecreateCaret();
  // Typing was begun by the click and no Esc was sent, so it was losing the windows that ended it.
  EXPECT_TRUE(tool->TypingEnded());
}

TEST_F(TextToolTest, TypeStringTypesTheWholeTextAndSelectsIt) {
  Start();
  Click(60, 200);
  tool->TypeString("3D", 1);
  EXPECT_EQ(Glyphs().size(), 2u);
  const std::int16_t text = tool->Font()->GetGroupObject();
  ASSERT_GE(text, 0);
  // The text is selected by TypeString itself, without a Deactivate or a right click.
  EXPECT_NE(GetObjectRecord(text)->flags & kObjectSelected, 0u);
}

}  // namespace
}  // namespace toolstest
