// The model view: its settings record, the OpenGL switch, the outside
// colour, rendered rows marked with the working-area frame, the zoom and
// its following of the window, and the input while a render or the preview
// runs.
#include <platform/user.h>

#include <cmath>
#include <cstring>

#include "geometry/scene_state.h"
#include "images/simple_string.h"
#include "render/background.h"
#include "render/devices/render_device.h"
#include "scene/light_records.h"
#include "views/view_resource_ids.h"
#include "views/tests/model_view_fixture.h"

namespace viewstest {
namespace {

// A settings record of ten 4-byte fields.
std::vector<std::uint8_t> Record(float gridX, float gridY, int visible, int snap, int tiled, int flags, int animated,
                                 int shaded, int fit, float zoom) {
  // The fields lie in the order of the parameters: the two grid spacings at bytes 0 and 4, seven
  // integers from 8 to 35, the zoom at 36. That makes 40 bytes.
  std::vector<std::uint8_t> bytes(kViewSettingsBytes);
  const std::int32_t ints[] = {visible, snap, tiled, flags, animated, shaded, fit};
  std::memcpy(&bytes[0], &gridX, 4);
  std::memcpy(&bytes[4], &gridY, 4);
  std::memcpy(&bytes[8], ints, sizeof ints);
  std::memcpy(&bytes[36], &zoom, 4);
  return bytes;
}

TEST_F(ModelViewTest, TheSettingsRecordComesBackByteForByte) {
  // The first run writes the device's own flags; the second reads and writes them again.
  Open(400, 300);
  // A device is needed for this test, because a view without one writes no record when it closes.
  ASSERT_NE(view->Device(), nullptr);
  view->SetGridSpacing(20.5f, 8.0f);
  // Any value but 0 should count as on: the 7 set here is read back as 1 in the second run.
  view->SetGridVisible(7);
  view->SetSnapToGrid(1);
  // Closing the view is what writes the record, so the settings can be looked at only after it.
  Close();
  ASSERT_EQ(requests.settings[kViewSettingsId].size(), static_cast<std::size_t>(kViewSettingsBytes));
  const std::vector<std::uint8_t> first = requests.settings[kViewSettingsId];
  Open(400, 300);
  // 20.5 and 8 have exact float forms, so they can be compared without a tolerance.
  EXPECT_EQ(view->GridSpacingX(), 20.5f);
  EXPECT_EQ(view->GridSpacingY(), 8.0f);
  EXPECT_EQ(view->GridVisible(), 1);
  EXPECT_EQ(view->SnapsToGrid(), 1);
  Close();
  EXPECT_EQ(requests.settings[kViewSettingsId], first);
}

TEST_F(ModelViewTest, ARecordOfAnotherSizeCountsAsMissing) {
  // One field less and one field more than the 40 bytes of a proper record.
  for (std::size_t size : {36u, 44u}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> stored = Record(30.0f, 30.0f, 1, 1, 0, 0, 0, 0, 0, 2.0f);
    // The start of the record stays readable, with 30 as its grid spacing. A view that took the
    // fields it could find would show 30; the 12 expected below shows that the whole record was
    // dropped.
    stored.resize(size);
    requests.settings[kViewSettingsId] = stored;
    Open(400, 300);
    EXPECT_EQ(view->GridSpacingX(), 12.0f);
    EXPECT_EQ(view->GridSpacingY(), 12.0f);
    EXPECT_EQ(view->GridVisible(), 0);
    EXPECT_EQ(view->SnapsToGrid(), 0);
    EXPECT_EQ(view->FitsToWindow(), 1);
    Close();
  }
}

TEST_F(ModelViewTest, WithoutOpenGLTheViewStaysInWireframeAndWritesNoRecord) {
  // Set before Open, since the view looks for its device while it is being created.
  requests.noOpenGL = true;
  // A record that asks for the shaded display.
  requests.settings[kViewSettingsId] = Record(12.0f, 12.0f, 0, 0, 0, 0x201, 1, 1, 1, 1.0f);
  // A copy taken before the view opens, to show at the end that Close did not write over the
  // stored record.
  const std::vector<std::uint8_t> stored = requests.settings[kViewSettingsId];
  Open(400, 300);
  EXPECT_EQ(view->Device(), nullptr);
  EXPECT_EQ(view->IsShaded(), 0);
  EXPECT_EQ(view->GetRenderDevice(), nullptr);
  EXPECT_EQ(GetActiveRenderDevice(), nullptr);
  // Asking for the device later fails too, and the failed attempt must not leave the view marked
  // as shaded.
  EXPECT_EQ(view->ActivateRenderDevice(), 0);
  EXPECT_EQ(view->IsShaded(), 0);
  Close();
  EXPECT_EQ(requests.settings[kViewSettingsId], stored);
}

TEST(ModelViewColours, TheOutsideColourMovesAwayFromMidGrey) {
  struct Case {
    COLORREF workspace;
    COLORREF outside;
  };
  // When all three channels lie from 109 to 147, each is pushed away from the middle: 128 and
  // below go to 108, 140 and 147 go to 148. One channel at 148 or 200 is enough to leave the whole
  // colour as it is.
  const Case cases[] = {{RGB(128, 128, 128), RGB(108, 108, 108)},
                        {RGB(140, 120, 128), RGB(148, 108, 108)},
                        {RGB(200, 128, 128), RGB(200, 128, 128)},
                        {RGB(147, 109, 128), RGB(148, 108, 108)},
                        {RGB(148, 128, 128), RGB(148, 128, 128)}};
  for (const Case& c : cases) EXPECT_EQ(OutsideColourFor(c.workspace), c.outside) << std::hex << c.workspace;
}

// The marks of one row as letters: o outside, f frame, p the picture.
std::string Marks(int left, int right, int y, const Rect& output) {
  const int width = right - left;
  // The row starts as 0x55 in every byte, a value neither colour uses, so a pixel that was not
  // marked can be told from the others. Pixel 0 of the row is column left, not column 0.
  std::vector<std::uint8_t> row(4 * static_cast<std::size_t>(width), 0x55);
  const ColorRecord frame{1, 1, 1, 1, 0}, outside{2, 2, 2, 2, 0};
  // Frame pixels carry 1 and outside pixels 2, so the first byte of a pixel is enough to name its
  // mark.
  MarkWorkingAreaRow(row.data(), left, right, y, output, frame, outside);
  std::string marks;
  for (int i = 0; i < width; ++i) marks += row[4 * i] == 1 ? 'f' : row[4 * i] == 2 ? 'o' : 'p';
  return marks;
}

TEST(ModelViewRows, RowsAreMarkedWithTheWorkingAreaFrame) {
  const Rect o{3, 2, 8, 6};  // lines 2 to 5, columns 3 to 7
  struct Case {
    int left, right, y;
    const char* marks;
  };
  const Case cases[] = {
      {0, 11, 3, "ooofpppfooo"},  // across the whole area
      {0, 11, 2, "ooofffffooo"},  // its first line
      {0, 11, 5, "ooofffffooo"},  // its last line
      {0, 11, 1, "ooooooooooo"},  // above it
      {0, 11, 6, "ooooooooooo"},  // below it
      {3, 8, 4, "fpppf"},         // exactly as wide, inside
      {3, 8, 2, "fffff"},         // exactly as wide, first line
      {3, 8, 7, "ooooo"},         // exactly as wide, below
      {5, 7, 3, "pp"},            // inside, touching no edge
      {5, 11, 3, "ppfooo"},       // from inside to the right
      {0, 5, 3, "ooofp"},         // from the left to inside
      {5, 11, 2, "fffooo"},       // from inside to the right on the first line
  };
  for (const Case& c : cases)
    EXPECT_EQ(Marks(c.left, c.right, c.y, o), c.marks) << c.left << ".." << c.right << " line " << c.y;
}

TEST_F(ModelViewTest, ARenderedRowReachesTheBitmapMarkedAndTheRenderersRowStaysAsItWas) {
  requests.noOpenGL = true;
  Open(500, 300);
  Rect o;
  ComputeOutputRect(&o);
  // There must be room beside the working area, so that columns 0 and o.left - 1 are two separate
  // outside pixels.
  ASSERT_GT(o.left, 2);
  // A line halfway down keeps clear of the frame's first and last lines, which would be frame all
  // the way across.
  const int y = (o.top + o.bottom) / 2;
  const int width = 500;
  std::vector<std::uint8_t> row(4 * width);
  for (int x = 0; x < width; ++x) {
    // Byte 0 of a pixel is its blue here: 200 in it is read back from the bitmap as RGB(0, 0,
    // 200).
    row[4 * x] = 200;  // blue picture
    row[4 * x + 3] = 255;
  }
  const std::vector<std::uint8_t> given = row;
  const Rect rect{0, y, width, y + 1};
  const PixelFormat format(pixel_code::kRgba32);
  // The rows are announced first, then handed over, and EndUpdate closes the update before the
  // bitmap is read.
  view->StartRows(0, &rect);
  view->PutRowSpan(&rect, row.data(), &format);
  view->EndUpdate();
  // The marks may go only into the view's own bitmap; the renderer's buffer must still equal the
  // copy taken before the call.
  EXPECT_EQ(row, given);
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, view->OffscreenBitmap());
  const COLORREF outside = view->OutsideColor().Ref(), frameColour = view->FrameColor().Ref();
  std::string seen;
  // The columns lie in pairs on both sides of each edge, so a frame shifted by one pixel would
  // change the string.
  for (int x : {0, o.left - 1, o.left, o.left + 1, o.right - 2, o.right - 1, o.right, width - 1}) {
    const COLORREF c = GetPixel(dc, x, y);
    seen += c == outside ? 'o' : c == frameColour ? 'f' : c == RGB(0, 0, 200) ? 'p' : '?';
  }
  // The bitmap belongs to the view and can be selected into only one device context at a time, so
  // it is released before the context is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(seen, "oofppfoo");
}

TEST_F(ModelViewTest, SetZoomShowsTheTruncatedPercentageAndEndsFitting) {
  Open(400, 300);
  ASSERT_EQ(view->FitsToWindow(), 1);
  view->SetZoom(0.755, 0);
  // 75.5 is cut to 75, not rounded to 76.
  EXPECT_EQ(requests.zoomTexts.back(), "75%");
  EXPECT_EQ(view->FitsToWindow(), 0);
  EXPECT_DOUBLE_EQ(GetViewZoom(), 0.755);
  view->SetZoom(0.5, 1);
  EXPECT_EQ(requests.zoomTexts.back(), "50%");
  // Fitting stays off whichever value the second argument has.
  EXPECT_EQ(view->FitsToWindow(), 0);
}

TEST_F(ModelViewTest, ZoomToFitTakesTheSmallerRatio) {
  Open(400, 300);
  // Setting a zoom by hand turns fitting off, so the check below shows that ZoomToFit turns it on
  // again.
  view->SetZoom(2.0, 0);
  view->ZoomToFit();
  EXPECT_EQ(view->FitsToWindow(), 1);
  EXPECT_DOUBLE_EQ(GetViewZoom(), std::min(400.0 / 640, 300.0 / 480));
}

TEST_F(ModelViewTest, ResizingShrinksToFitAndGrowsWithTheAreaNeverPastTheFitOrOne) {
  Open(640, 480);
  view->ZoomToFit();
  ASSERT_DOUBLE_EQ(GetViewZoom(), 1.0);
  // Smaller than the working area at 1.0: the zoom shrinks so that it fits.
  frame->MoveWindow(0, 0, 320, 300);
  // The width allows 320 / 640 = 0.5 and the height 300 / 480 = 0.625; the smaller one counts.
  EXPECT_DOUBLE_EQ(GetViewZoom(), 0.5);
  // Twice the area: the zoom doubles, but the height allows no more than 300 / 480.
  frame->MoveWindow(0, 0, 640, 300);
  // Twice the area would take 0.5 to 1.0, which is more than the 0.625 the height allows.
  EXPECT_DOUBLE_EQ(GetViewZoom(), 300.0 / 480);
  // From 0.5 at 320 x 240 to a window with 1.5 times the area: 0.75.
  frame->MoveWindow(0, 0, 320, 240);
  view->ZoomToFit();
  ASSERT_DOUBLE_EQ(GetViewZoom(), 0.5);
  frame->MoveWindow(0, 0, 480, 240);
  // 1.5 times the area would give 0.75, but 240 / 480 holds the zoom at 0.5.
  EXPECT_DOUBLE_EQ(GetViewZoom(), 0.5);  // the height still fits only 0.5
  frame->MoveWindow(0, 0, 480, 360);
  // The window grows from 480 x 240 to 480 x 360, again 1.5 times: 0.5 becomes 0.75, which is just
  // what both sides allow.
  EXPECT_DOUBLE_EQ(GetViewZoom(), 0.75);
  // Far larger than the area: never above 1.0.
  frame->MoveWindow(0, 0, 1000, 760);
  // The window would have room for more than 1.5, so the limit of 1.0 is what decides here.
  EXPECT_DOUBLE_EQ(GetViewZoom(), 1.0);
  // The Text tool's caret is hidden and shown around each change.
  EXPECT_EQ(std::count(requests.calls.begin(), requests.calls.end(), "HideTextCaret"),
            std::count(requests.calls.begin(), requests.calls.end(), "ShowTextCaret"));
}

TEST_F(ModelViewTest, AfterAResizeTheCursorStaysUntilTheNextFullRedraw) {
  requests.noOpenGL = true;
  Open(400, 300);
  // Paints once, so that no resize is pending from the opening of the window.
  view->UpdateWindow();
  ASSERT_EQ(view->IsResizePending(), 0);
  // Sets a cursor other than the tool's, to make visible whether the message that follows changes
  // it.
  SetCursor(LoadCursorA(0, IDC_ARROW));
  view->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), tool.cursor);
  frame->MoveWindow(0, 0, 500, 300);
  ASSERT_EQ(view->IsResizePending(), 1);
  SetCursor(LoadCursorA(0, IDC_ARROW));
  view->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
  // The arrow is still there: while the resize is pending the view does not put the tool's cursor
  // back.
  EXPECT_EQ(GetCursor(), LoadCursorA(0, IDC_ARROW));
  view->UpdateWindow();
  EXPECT_EQ(view->IsResizePending(), 0);
  view->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), tool.cursor);
}

// A window resized while a render draws into the view: the surface keeps
// the size the render began with, and once the render is over the view
// shows what it would after the same resize made with no render running.
TEST_F(ModelViewTest, AResizeDuringARenderTakesEffectWhenTheRenderEnds) {
  requests.noOpenGL = true;
  Open(400, 300);
  frame->MoveWindow(0, 0, 500, 360);
  view->UpdateWindow();
  // The picture to compare with: the same resize in a view where no render runs. The view is then
  // closed and opened anew, so that both runs begin alike.
  const std::vector<COLORREF> idle = WindowPixels();
  const double idleZoom = GetViewZoom();
  Close();

  Open(400, 300);
  view->UpdateWindow();
  view->BeginRenderProgress(480, 6026);
  // This flag says that a render is running. It is set before the move, so that the view holds the
  // new size back.
  context.rendererFlag = 1;
  frame->MoveWindow(0, 0, 500, 360);
  EXPECT_EQ(view->BitmapSize().cx, 400);
  EXPECT_EQ(view->BitmapSize().cy, 300);
  EXPECT_EQ(view->IsSizeDeferred(), 1);
  context.rendererFlag = 0;
  // Nothing is painted between clearing the flag and this call, so it is EndRenderProgress that
  // takes the held size.
  view->EndRenderProgress();
  EXPECT_EQ(view->IsSizeDeferred(), 0);
  EXPECT_EQ(view->BitmapSize().cx, 500);
  EXPECT_EQ(view->BitmapSize().cy, 360);
  EXPECT_DOUBLE_EQ(GetViewZoom(), idleZoom);
  view->UpdateWindow();
  EXPECT_TRUE(WindowPixels() == idle) << "the view does not show its new size";
}

// A render that is not the view's own (its end not told to the view): the
// next paint takes the held size. A window sized back meanwhile keeps the
// render's picture.
TEST_F(ModelViewTest, AResizeHeldByAnyRenderIsTakenByTheNextPaintAndOneUndoneLeavesThePicture) {
  requests.noOpenGL = true;
  Open(400, 300);
  view->UpdateWindow();
  context.rendererFlag = 1;
  frame->MoveWindow(0, 0, 500, 360);
  ASSERT_EQ(view->BitmapSize().cx, 400);
  context.rendererFlag = 0;
  // The view is not told of the render's end, so a paint has to be caused for it to notice the
  // held size.
  view->Invalidate(FALSE);
  view->UpdateWindow();
  EXPECT_EQ(view->IsSizeDeferred(), 0);
  EXPECT_EQ(view->BitmapSize().cx, 500);
  EXPECT_EQ(view->BitmapSize().cy, 360);
  EXPECT_EQ(view->IsFullRedrawPending(), 0) << "the paint after the resize did not redraw the scene";

  view->BeginRenderProgress(480, 6026);
  context.rendererFlag = 1;
  // Away and back again: the last size equals the one the surface has, so nothing is left to take
  // when the render ends.
  frame->MoveWindow(0, 0, 600, 400);
  frame->MoveWindow(0, 0, 500, 360);
  context.rendererFlag = 0;
  view->EndRenderProgress();
  EXPECT_EQ(view->IsFullRedrawPending(), 0);
  view->Invalidate(FALSE);
  view->UpdateWindow();
  // Black is what BeginRenderProgress filled the surface with; a redraw of the scene would have
  // put the outside colour here.
  EXPECT_EQ(WindowPixel(10, 10), RGB(0, 0, 0)) << "the render's picture went";
}

TEST_F(ModelViewTest, AFullRedrawCancelsAndRestartsTheToolAroundItsHiddenFeedback) {
  requests.noOpenGL = true;
  Open(400, 300);
  view->UpdateWindow();
  // The paint after opening has already called the tool; only the calls of the next redraw are of
  // interest.
  tool.calls.clear();
  view->InvalidateScene();
  ASSERT_EQ(view->IsFullRedrawPending(), 1);
  view->UpdateWindow();
  EXPECT_EQ(view->IsFullRedrawPending(), 0);
  // The order matters: the tool lets go and its feedback is hidden before the scene is drawn, and
  // the feedback comes back last, on top of the new picture.
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"Cancel", "HideFeedback", "Restart", "ShowFeedback"}));
  EXPECT_EQ(view->IsBusy(), 0);
}

TEST_F(ModelViewTest, WhileThePreviewRunsOnlyAClickOrAKeyPressGetsThroughToStopIt) {
  requests.noOpenGL = true;
  Open(400, 300);
  // The flag and a timer number other than 0 together stand for a running preview; the test starts
  // neither a render nor a timer.
  context.rendererFlag = 1;
  view->m_previewTimer = 1001;
  AbortState = 0;
  tool.calls.clear();
  const LPARAM at = MAKELONG(10, 20);
  // None of these messages may set AbortState, nor may they reach the tool, as the empty call list
  // shows further down.
  for (UINT message : {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONUP}) view->SendMessage(message, 0, at);
  view->SendMessage(WM_KEYUP, 'A', 0);
  view->SendMessage(WM_CHAR, 'a', 0);
  EXPECT_EQ(AbortState, 0);
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  EXPECT_EQ(AbortState, 1);
  // Cleared again, so that the key press has to set it by itself.
  AbortState = 0;
  view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(AbortState, 1);
  // The click and the key that stop the preview are used up by it and start nothing in the tool.
  EXPECT_TRUE(tool.calls.empty());
  // With the preview over, the same two messages go to the tool: the position 10,20 comes from at,
  // and 32 is VK_SPACE.
  context.rendererFlag = 0;
  view->m_previewTimer = 0;
  AbortState = 0;
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  view->SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(tool.calls, (std::vector<std::string>{"LButtonDown 10,20", "KeyDown 32"}));
  EXPECT_EQ(tool.leftButton, 1);
}

TEST_F(ModelViewTest, TheFirstUpdateSelectsTheSelectionToolAndTheViewBecomesTheActiveView) {
  requests.noOpenGL = true;
  Open(400, 300);
  EXPECT_EQ(requests.calls.front(), "SelectTool 110");
  EXPECT_EQ(CurrentView().Window(), view->m_hWnd);
  // The view is cast to its image base first, so that both sides are pointers of the same type.
  EXPECT_EQ(CurrentView().Surface(), static_cast<ImageBase*>(view));
  Close();
  // A closed view must not stay registered, or later callers would be given the handle of a
  // destroyed window.
  EXPECT_EQ(CurrentView().Window(), HWND{0});
}

TEST_F(ModelViewTest, TheBevelQuestionsAskInAMessageBoxOnTheView) {
  requests.noOpenGL = true;
  Open(400, 300);
  platform::user::ClearMessageBoxRecord();
  std::vector<platform::user::MessageBoxRequest> asked;
  int answer = IDCANCEL;
  auto previous = platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& r) {
    asked.push_back(r);
    return answer;
  });
  EXPECT_EQ(CurrentView().Ask(11, "Knot"), 1);
  answer = IDOK;
  EXPECT_EQ(CurrentView().Ask(12, "Ring"), 0);
  // Code 13 answers 1 without a box, which is why only two questions are counted below.
  EXPECT_EQ(CurrentView().Ask(13, "Ring"), 1);
  // The handler refers to local variables, so it is taken out before the first ASSERT that
  // follows: a failed one leaves the test at once.
  platform::user::SetMessageBoxHandler(previous);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].owner, view->m_hWnd);
  EXPECT_EQ(asked[0].text,
            "The object [ Knot ] was self intersecting and could not be beveled.\n\nPress OK to continue, Press "
            "CANCEL to stop");
  // The low four bits hold the set of buttons; the mask leaves the icon and the other flags out of
  // the comparison.
  EXPECT_EQ(asked[0].type & 0xF, static_cast<UINT>(MB_OKCANCEL));
  EXPECT_EQ(asked[1].text.rfind("The object [ Ring ] could not be beveled.", 0), 0u);
}

TEST_F(ModelViewTest, ARendersPictureStartsBlackAndStaysWithoutFeedbackUntilTheNextLeftButtonRelease) {
  requests.noOpenGL = true;
  Open(500, 300);
  view->UpdateWindow();
  const COLORREF outside = view->OutsideColor().Ref();
  // Makes sure that this pixel shows the outside colour to begin with, so that the black found
  // later must come from the render.
  ASSERT_EQ(WindowPixel(10, 10), outside);
  tool.calls.clear();
  view->BeginRenderProgress(480, 6026);
  EXPECT_EQ(tool.calls, std::vector<std::string>{"HideFeedback"});
  EXPECT_EQ(WindowPixel(10, 10), RGB(0, 0, 0));
  view->EndRenderProgress();
  view->Invalidate(FALSE);
  // A paint after the render's end must show the render's picture again and not redraw the scene.
  view->UpdateWindow();
  EXPECT_EQ(WindowPixel(10, 10), RGB(0, 0, 0));
  // The release of the left button lets go of the render's picture; the next paint draws the scene
  // and its feedback.
  view->SendMessage(WM_LBUTTONUP, 0, MAKELONG(20, 20));
  view->UpdateWindow();
  EXPECT_EQ(WindowPixel(10, 10), outside);
  EXPECT_EQ(tool.calls.back(), "ShowFeedback");
}

TEST_F(ModelViewTest, WithTheLightsDisplayedTheRedrawsPlainBackgroundLeavesTheSceneUnmodified) {
  requests.noOpenGL = true;
  Open(400, 300);
  view->UpdateWindow();
  SetBackground(0, 0x4000, 0x8000, 0xC000, SimpleString(""), 0.0);
  // Cleared after the background is set, so that only the redraw could raise it again.
  DocumentModifiedFlag = 0;
  const std::uint8_t shown = LightsVisible;
  LightsVisible = 1;
  view->InvalidateScene();
  view->UpdateWindow();
  // LightsVisible is shared with the other tests, so its old value goes back before anything is
  // checked.
  LightsVisible = shown;
  EXPECT_EQ(DocumentModifiedFlag, 0);
  std::uint16_t red = 0, green = 0, blue = 0;
  GetBackgroundColor(&red, &green, &blue);
  // The scene's own colour must be in place again after the redraw has drawn over plain black.
  EXPECT_EQ(green, 0x8000);
  // Drawn without the scene's blue background.
  EXPECT_EQ(WindowPixel(200, 150), RGB(0, 0, 0));
  // Background and modified flag outlive the view, so they are reset for the tests that follow.
  SetBackground(0, 0, 0, 0, SimpleString(""), 0.0);
  DocumentModifiedFlag = 0;
}

TEST(ModelViewResources, TheRenderOutputIconIsTheProgramsOwn) {
  HICON icon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_RENDER_OUTPUT));
  ASSERT_NE(icon, static_cast<HICON>(0));
  // With no module given, LoadIconA takes the system's stock icon; a different handle shows that
  // the icon was not replaced by that one.
  EXPECT_NE(icon, ::LoadIconA(0, IDI_APPLICATION));
}

}  // namespace
}  // namespace viewstest
