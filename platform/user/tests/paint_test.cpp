// Painting: update regions, the erase and paint cycle, window DCs clipped
// to their windows, scrolling; checked on the pixels of the surface.
#include "recorder.h"

#include "gdi/surface.h"
#include "user/window.h"

#include <platform/gdi.h>

namespace usertest {
namespace {

class PaintTest : public UserTest {
 protected:
  // The colour at a screen point on the surface of hwnd's top-level window.
  static COLORREF At(HWND hwnd, int screen_x, int screen_y) {
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    platform::user::Window* w = platform::user::Windows().get(top);
    RECT r;
    GetWindowRect(top, &r);
    return w->surface->color_of(w->surface->pixel(screen_x - r.left, screen_y - r.top));
  }
  static void FillClient(HWND hwnd, COLORREF color) {
    HDC hdc = GetDC(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
  }
  static int Paints(HWND hwnd) { return static_cast<int>(MessagesOf(hwnd, {WM_PAINT}).size()); }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

TEST_F(PaintTest, InvalidRectIsErasedPaintedAndValidated) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  FillClient(top, kRed);
  Log().clear();
  RECT r{10, 10, 30, 20};
  InvalidateRect(top, &r, TRUE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_TRUE(EqualRect(&update, &r));
  PAINTSTRUCT seen{};
  Handlers()[top] = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    BeginPaint(h, &seen);
    EndPaint(h, &seen);
    return true;
  };
  Pump();
  EXPECT_EQ(MessagesOf(top, {WM_PAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_TRUE(EqualRect(&seen.rcPaint, &r));
  EXPECT_FALSE(seen.fErase);
  EXPECT_EQ(At(top, 15, 15), kWhite);  // the class brush erased inside
  EXPECT_EQ(At(top, 5, 5), kRed);      // and nothing outside
  EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
  Pump();
  EXPECT_EQ(Paints(top), 1);
}

TEST_F(PaintTest, LooksThatFindNoPaintMissNoneThatComesLaterOrThatAFilterLeftOut) {
  HWND a = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND b = Top(120, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  MSG msg{};
  for (int look = 0; look < 3; ++look) EXPECT_FALSE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // Invalidated after quiet looks: found.
  InvalidateRect(a, nullptr, FALSE);
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, a);
  // A look filtered to the other window finds nothing, and the next look
  // for every window still finds the first.
  EXPECT_FALSE(PeekMessageA(&msg, b, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, b, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, a);
  Log().clear();
  Pump();
  EXPECT_EQ(Paints(a), 1);
  EXPECT_EQ(Paints(b), 0);
  EXPECT_FALSE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // A window hidden with its update region pending is painted once shown
  // again, however many looks found nothing meanwhile.
  InvalidateRect(b, nullptr, FALSE);
  SetWindowLongA(b, GWL_STYLE, GetWindowLongA(b, GWL_STYLE) & ~WS_VISIBLE);
  for (int look = 0; look < 3; ++look) EXPECT_FALSE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  SetWindowLongA(b, GWL_STYLE, GetWindowLongA(b, GWL_STYLE) | WS_VISIBLE);
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, b);
}

// Of the windows waiting to paint, a look finds the one a walk over the tree
// meets first: the front top-level window before those behind it, a parent
// before its children; a window gone or painted meanwhile is never found.
TEST_F(PaintTest, LooksFindTheWindowsWaitingInTreeOrderAndNoneThatWent) {
  HWND back = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND front = Top(120, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND parent = Child(back, 1, 0, 0, 80, 80);
  HWND child = Child(parent, 2, 10, 10, 40, 40);
  HWND gone = Child(back, 3, 85, 85, 10, 10);
  SetWindowPos(front, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump();
  MSG msg{};
  ASSERT_FALSE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  InvalidateRect(gone, nullptr, FALSE);
  DestroyWindow(gone);
  Pump();
  ASSERT_FALSE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  InvalidateRect(child, nullptr, FALSE);
  InvalidateRect(parent, nullptr, FALSE);
  InvalidateRect(front, nullptr, FALSE);
  std::vector<HWND> order;
  while (PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
    order.push_back(msg.hwnd);
    ValidateRect(msg.hwnd, nullptr);
    ASSERT_LE(order.size(), 3u);
  }
  EXPECT_EQ(order, (std::vector<HWND>{front, parent, child}));
  // A child whose parent is hidden waits until the parent shows again.
  InvalidateRect(child, nullptr, FALSE);
  SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) & ~WS_VISIBLE);
  EXPECT_FALSE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) | WS_VISIBLE);
  ASSERT_TRUE(PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, child);
}

TEST_F(PaintTest, EraseRefusedLeavesFEraseSet) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  BOOL erase_flag = FALSE;
  Handlers()[top] = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* result) {
    if (m == WM_ERASEBKGND) {
      *result = 0;
      return true;
    }
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    erase_flag = ps.fErase;
    EndPaint(h, &ps);
    return true;
  };
  InvalidateRect(top, nullptr, TRUE);
  UpdateWindow(top);
  EXPECT_TRUE(erase_flag);
}

TEST_F(PaintTest, ChildrenShareTheSurfaceAndAreClippedOut) {
  for (const bool clip : {true, false}) {
    HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
    HWND child = Child(top, 1, 20, 20, 30, 30);
    Pump();
    FillClient(child, RGB(0, 0, 255));
    FillClient(top, kRed);
    EXPECT_EQ(At(top, 5, 5), kRed);
    EXPECT_EQ(At(top, 30, 30), clip ? RGB(0, 0, 255) : kRed) << clip;
    // A child's DC reaches only its own rectangle.
    FillClient(child, RGB(0, 255, 0));
    EXPECT_EQ(At(top, 30, 30), RGB(0, 255, 0));
    EXPECT_EQ(At(top, 55, 55), kRed);
    DestroyWindow(top);
  }
}

// Lines and wide pens drawn far past a child's edges on its DC paint only
// the part of the child that shows: all of it, or what a sibling in front
// leaves.
TEST_F(PaintTest, PensOnAChildsDcPaintOnlyWhatShows) {
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  for (const bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "covered" : "alone");
    HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    HWND front = covered ? Child(top, 2, 20, 20, 10, 40, WS_CHILD | WS_VISIBLE) : 0;
    HWND child = Child(top, 1, 20, 20, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    Pump();
    FillClient(top, kRed);
    HDC dc = GetDC(child);
    for (const int width : {1, 2, 5}) {
      HPEN pen = CreatePen(PS_SOLID, width, kBlue);
      const HGDIOBJ old = SelectObject(dc, pen);
      const POINT diagonal[] = {{-40, -40}, {90, 90}};
      const POINT level[] = {{-40, 30}, {90, 30}};
      Polyline(dc, diagonal, 2);
      Polyline(dc, level, 2);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    ReleaseDC(child, dc);
    EXPECT_EQ(At(top, 45, 45), kBlue);  // inside the child
    EXPECT_EQ(At(top, 55, 50), kBlue);
    EXPECT_EQ(At(top, 25, 25), covered ? kRed : kBlue);
    EXPECT_EQ(At(top, 25, 50), covered ? kRed : kBlue);
    for (const POINT p : {POINT{15, 15}, POINT{65, 65}, POINT{10, 50}, POINT{70, 50}, POINT{61, 61}})
      EXPECT_EQ(At(top, p.x, p.y), kRed) << p.x << "," << p.y;
    if (front) DestroyWindow(front);
    DestroyWindow(top);
  }
}

TEST_F(PaintTest, SiblingsInFrontAreClippedWithClipSiblings) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND front = Child(top, 1, 10, 10, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  HWND back = Child(top, 2, 30, 30, 40, 40, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
  Pump();
  FillClient(front, RGB(0, 0, 255));
  FillClient(back, kRed);
  EXPECT_EQ(At(top, 40, 40), RGB(0, 0, 255));  // overlap stays the front sibling's
  EXPECT_EQ(At(top, 60, 60), kRed);
}

// A DC kept from before: the child shown, moved or hidden since is clipped
// as it stands when the DC draws.
TEST_F(PaintTest, AKeptDcClipsTheChildrenAsTheyStandWhenItDraws) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
  HWND child = Child(top, 1, 10, 10, 20, 20, WS_CHILD);
  HDC kept = GetDC(top);
  HBRUSH red = CreateSolidBrush(kRed);
  const RECT all{0, 0, 100, 100};
  const auto fillKept = [&] { FillRect(kept, &all, red); };
  ShowWindow(child, SW_SHOWNA);
  Pump();
  FillClient(child, RGB(0, 0, 255));
  fillKept();
  EXPECT_EQ(At(top, 15, 15), RGB(0, 0, 255)) << "the child shown after the DC was made";
  SetWindowPos(child, 0, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  FillClient(child, RGB(0, 0, 255));
  fillKept();
  EXPECT_EQ(At(top, 15, 15), kRed) << "where the child was";
  EXPECT_EQ(At(top, 55, 55), RGB(0, 0, 255));
  ShowWindow(child, SW_HIDE);
  fillKept();
  EXPECT_EQ(At(top, 55, 55), kRed) << "the child hidden";
  DeleteObject(red);
  ReleaseDC(top, kept);
  DestroyWindow(top);
}

TEST_F(PaintTest, InvalidatingAParentReachesChildrenUnlessClipChildren) {
  for (const bool clip : {false, true}) {
    HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
    HWND child = Child(top, 1, 20, 20, 30, 30);
    Pump();
    Log().clear();
    InvalidateRect(top, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Paints(top), 1);
    EXPECT_EQ(Paints(child), clip ? 0 : 1);
    // Parents paint before their children.
    if (!clip) {
      EXPECT_EQ(Trace({WM_PAINT}).front().first, top);
    }
    DestroyWindow(top);
  }
}

// A child painted at once (a button changing its look) while its parent,
// which does not clip its children, still waits to erase: the parent paints
// first, or its erase would cover the child until the child next changes.
TEST_F(PaintTest, AChildUpdatedAtOnceWaitsForTheParentThatWouldPaintOverIt) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 20, 20, 30, 30);
  Pump();
  Handlers()[child] = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    PaintTest::FillClient(h, kRed);
    ValidateRect(h, nullptr);
    return true;
  };
  Log().clear();
  RedrawWindow(top, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  UpdateWindow(child);
  const auto order = Trace({WM_PAINT});
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].first, top);
  EXPECT_EQ(order[1].first, child);
  Pump();
  EXPECT_EQ(At(child, 30, 30), kRed);
}

TEST_F(PaintTest, ShowingAndMovingRepaint) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP);
  HWND child = Child(top, 1, 10, 10, 20, 20);
  Pump();
  EXPECT_EQ(Paints(top), 0);  // hidden windows do not paint
  ShowWindow(top, SW_SHOW);
  Pump();
  EXPECT_EQ(Paints(top), 1);
  EXPECT_EQ(Paints(child), 1);
  Log().clear();
  MoveWindow(child, 50, 50, 20, 20, TRUE);
  Pump();
  EXPECT_EQ(Paints(top), 1);  // the old place shows the parent again
  EXPECT_EQ(Paints(child), 1);
  Log().clear();
  InvalidateRect(top, nullptr, FALSE);
  ValidateRect(top, nullptr);
  Pump();
  EXPECT_EQ(Paints(top), 0);
}

TEST_F(PaintTest, HiddenWindowDrawsNothing) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = Child(top, 1, 10, 10, 20, 20, WS_CHILD);
  Pump();
  FillClient(top, kWhite);
  FillClient(child, kRed);
  EXPECT_EQ(At(top, 15, 15), kWhite);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheRest) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  FillClient(top, kWhite);
  HDC hdc = GetDC(top);
  RECT dot{10, 10, 12, 12};
  FillRect(hdc, &dot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(top, hdc);
  ScrollWindowEx(top, 5, 7, nullptr, nullptr, 0, nullptr, SW_INVALIDATE);
  EXPECT_EQ(At(top, 15, 17), RGB(0, 0, 0));
  RECT update;
  ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_EQ(update.left, 0);
  EXPECT_EQ(update.top, 0);
  EXPECT_EQ(update.right, 100);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(top, region, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(region, 2, 50));
  EXPECT_TRUE(PtInRegion(region, 50, 2));
  EXPECT_FALSE(PtInRegion(region, 50, 50));
  DeleteObject(region);
}

TEST_F(PaintTest, OwnDcKeepsItsState) {
  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "OwnDcWindow";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "OwnDcWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  HDC first = GetDC(w);
  SetTextColor(first, kRed);
  EXPECT_EQ(ReleaseDC(w, first), 1);
  HDC second = GetDC(w);
  EXPECT_EQ(second, first);
  EXPECT_EQ(GetTextColor(second), kRed);
  ReleaseDC(w, second);
  DestroyWindow(w);
  EXPECT_EQ(GetTextColor(first), CLR_INVALID);
  UnregisterClassA("OwnDcWindow", 0);
}

// Window DCs go back once each, in any order; a DC that GetDC did not
// make is not taken.
TEST_F(PaintTest, WindowDcsGoBackOnceInAnyOrder) {
  HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  HDC a = GetDC(w), b = GetDC(w), c = GetDC(0);
  ASSERT_TRUE(a && b && c);
  HDC memory = CreateCompatibleDC(0);
  EXPECT_EQ(ReleaseDC(w, memory), 0);
  EXPECT_EQ(ReleaseDC(w, a), 1);
  EXPECT_EQ(ReleaseDC(w, a), 0);
  EXPECT_EQ(ReleaseDC(0, c), 1);
  EXPECT_EQ(ReleaseDC(w, b), 1);
  EXPECT_EQ(ReleaseDC(w, b), 0);
  EXPECT_EQ(GetTextColor(a), CLR_INVALID);
  EXPECT_NE(GetTextColor(memory), CLR_INVALID);
  DeleteDC(memory);
  DestroyWindow(w);
}

// The own DC clips to the update region while the window paints; kept by
// its owner, the same DC reaches the whole window again afterwards.
TEST_F(PaintTest, OwnDcReachesTheWholeWindowAfterAPaint) {
  WNDCLASSA wc{};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "OwnDcPainted";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "OwnDcPainted", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  Pump();
  HDC kept = GetDC(w);
  const RECT part{0, 0, 10, 10};
  InvalidateRect(w, &part, FALSE);
  PAINTSTRUCT paint{};
  EXPECT_EQ(BeginPaint(w, &paint), kept);
  EXPECT_EQ(GetPixel(kept, 30, 30), CLR_INVALID);
  EndPaint(w, &paint);
  const RECT middle{20, 20, 40, 40};
  HBRUSH red = CreateSolidBrush(kRed);
  FillRect(kept, &middle, red);
  DeleteObject(red);
  EXPECT_EQ(GetPixel(kept, 30, 30), kRed);
  ReleaseDC(w, kept);
  DestroyWindow(w);
  UnregisterClassA("OwnDcPainted", 0);
}

TEST_F(PaintTest, ScreenDcSeesTheWindows) {
  HWND top = Top(40, 40, 50, 50, WS_POPUP | WS_VISIBLE);
  Pump();
  FillClient(top, kRed);
  HDC screen = GetDC(0);
  EXPECT_EQ(GetPixel(screen, 45, 45), kRed);
  EXPECT_EQ(GetPixel(screen, 5, 5), GetSysColor(COLOR_DESKTOP));
  ReleaseDC(0, screen);
}

TEST_F(PaintTest, FrameIsPaintedEvenWhenPaintOnlyValidates) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_BORDER);
  Handlers()[top] = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_PAINT) return false;
    ValidateRect(h, nullptr);
    return true;
  };
  ShowWindow(top, SW_SHOW);
  Pump();
  EXPECT_EQ(MessagesOf(top, {WM_NCPAINT, WM_PAINT}), (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));
  EXPECT_EQ(At(top, 0, 50), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(PaintTest, GetDCExIntersectsTheGivenRegion) {
  HWND top = Top(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  Pump();
  FillClient(top, kWhite);
  HRGN region = CreateRectRgn(0, 0, 20, 20);
  HDC hdc = GetDCEx(top, region, DCX_INTERSECTRGN);
  RECT all{0, 0, 100, 100};
  FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(top, hdc);
  DeleteObject(region);
  EXPECT_EQ(At(top, 10, 10), RGB(0, 0, 0));
  EXPECT_EQ(At(top, 30, 30), kWhite);
}

TEST_F(PaintTest, ScrollDCMovesPixelsInsideTheClipAndReportsWhatWasUncovered) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(10, 4, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 4; ++y) SetPixel(dc, x, y, RGB(x * 20, 0, 0));
  const RECT scroll{2, 0, 6, 4}, clip{0, 0, 7, 4};
  RECT uncovered{};
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  ASSERT_TRUE(ScrollDC(dc, 3, 0, &scroll, &clip, update, &uncovered));
  // Columns 2-5 move to 5-8; column 7 and on lie outside the clip and keep.
  const int expected[10] = {0, 1, 2, 3, 4, 2, 3, 7, 8, 9};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(GetPixel(dc, x, 1), RGB(expected[x] * 20, 0, 0)) << x;
  EXPECT_EQ(uncovered.left, 2);
  EXPECT_EQ(uncovered.right, 5);
  RECT box{};
  GetRgnBox(update, &box);
  EXPECT_TRUE(EqualRect(&box, &uncovered));
  EXPECT_FALSE(ScrollDC(0, 1, 1, &scroll, &clip, 0, nullptr));
  DeleteObject(update);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace usertest
