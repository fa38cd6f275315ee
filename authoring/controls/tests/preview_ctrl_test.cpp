// The preview control on the virtual clock: stills and the empty frame by
// their pixels, play and stop with their notifications, ticks every 50 ms,
// and an item's entry effect played in the control tick by tick.
#include "controls/preview_ctrl.h"

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi/png.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include "controls_test_support.h"

namespace {

using controlstest::Pump;

LPCSTR PreviewHostClass() { return qndtest::FrameworkWindowClass("QuendarPreviewTestHost"); }

// The parent: records the control's notification codes.
class PreviewHost : public CWnd {
 public:
  PreviewHost() { CreateEx(0, PreviewHostClass(), "Host", WS_POPUP | WS_VISIBLE, 10, 10, 300, 240, 0, 0); }
  ~PreviewHost() override { DestroyWindow(); }
  std::vector<WORD> codes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && LOWORD(wParam) == 300) codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class PreviewCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    RegisterPreviewCtrlClass();
    ASSERT_TRUE(preview.CWnd::Create(bxCPreviewCtrl::kClassInfo.name, "", WS_CHILD | WS_VISIBLE, RECT{20, 20, 140, 110},
                                     &host, 300));
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
  }
  void TearDown() override {
    preview.DestroyWindow();
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    platform::SetClockSource(nullptr);
  }
  void Tick(int milliseconds) {
    clock->advance(static_cast<uint64_t>(milliseconds));
    Pump();
  }
  qxObject* RedRectangle() {
    qxObject* item = nullptr;
    EXPECT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
    // Red all over, with no frame around it.
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = style.lineKindState = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = 0x000000FF;
    style.lineKind = 0;
    EXPECT_EQ(qxSetObjectStyle(item, &style), qxOK);
    return item;
  }
  COLORREF Pixel(int x, int y) {
    preview.UpdateWindow();
    Pump();
    const HDC dc = ::GetDC(preview.m_hWnd);
    const COLORREF color = GetPixel(dc, x, y);
    ::ReleaseDC(preview.m_hWnd, dc);
    return color;
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
  PreviewHost host;
  bxCPreviewCtrl preview;
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
};

TEST_F(PreviewCtrlTest, RestartWithNothingShowsTheEmptySunkenFrame) {
  EXPECT_TRUE(preview.Restart(nullptr));
  EXPECT_EQ(preview.GetObject(), nullptr);
  EXPECT_EQ(Pixel(60, 45), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Pixel(0, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_NE(Pixel(1, 1), GetSysColor(COLOR_WINDOW));
}

TEST_F(PreviewCtrlTest, AStillIsDrawnByTheEngineInsideTheFrame) {
  qxObject* item = RedRectangle();
  EXPECT_TRUE(preview.Restart(item));
  EXPECT_EQ(preview.GetObject(), item);
  EXPECT_EQ(Pixel(60, 45), RGB(255, 0, 0));

  preview.EnableWindow(FALSE);
  EXPECT_EQ(Pixel(60, 45), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Pixel(30, 20), GetSysColor(COLOR_BTNFACE));
}

TEST_F(PreviewCtrlTest, PlayRefusesANullOrAnotherObjectAndSendsNothing) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  ASSERT_TRUE(preview.Restart(item));
  host.codes.clear();
  EXPECT_FALSE(preview.Play(nullptr));
  EXPECT_FALSE(preview.Play(slide));
  EXPECT_TRUE(host.codes.empty());
  EXPECT_FALSE(preview.IsPlaying());
}

TEST_F(PreviewCtrlTest, WhatTheEngineCannotPlayStopsOnTheFirstTick) {
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  ASSERT_TRUE(preview.Restart(item));
  host.codes.clear();
  preview.Play(item);
  EXPECT_EQ(host.codes, (std::vector<WORD>{BX_PVN_PLAYING}));
  Tick(50);
  EXPECT_EQ(host.codes, (std::vector<WORD>{BX_PVN_PLAYING, BX_PVN_STOPPED}));
  EXPECT_FALSE(preview.IsPlaying());
  EXPECT_EQ(preview.GetObject(), item);
}

TEST_F(PreviewCtrlTest, TicksNotifyTheParentOnlyWhenAsked) {
  qxObject* item = RedRectangle();
  for (const bool ticks : {false, true}) {
    ASSERT_TRUE(preview.Restart(item));
    preview.SetFlags(ticks ? preview.GetFlags() | BX_PVF_TICKS : preview.GetFlags() & ~BX_PVF_TICKS);
    host.codes.clear();
    preview.Play(item);
    Tick(49);
    EXPECT_EQ(host.codes, (std::vector<WORD>{BX_PVN_PLAYING}));
    Tick(1);
    Tick(50);
    const std::vector<WORD> expected =
        ticks ? std::vector<WORD>{BX_PVN_PLAYING, BX_PVN_STOPPED, BX_PVN_TICK} : std::vector<WORD>{BX_PVN_PLAYING, BX_PVN_STOPPED};
    EXPECT_EQ(host.codes, expected);
  }
}

TEST_F(PreviewCtrlTest, AStoppedSoundIsForgottenUnlessKept) {
  qxObject* sound = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeSound, &sound, nullptr), qxOK);
  for (const bool keep : {false, true}) {
    if (keep) preview.SetFlags(preview.GetFlags() & ~BX_PVF_FORGETSOUND);
    preview.Restart(nullptr);
    preview.Play(sound);
    Tick(50);
    EXPECT_FALSE(preview.IsPlaying());
    EXPECT_EQ(preview.GetObject(), keep ? sound : nullptr);
  }
  host.codes.clear();
  preview.Play(sound);
  EXPECT_EQ(host.codes, (std::vector<WORD>{BX_PVN_PLAYING}));
  preview.Stop();
  EXPECT_EQ(qxDisposeObject(sound), qxOK);
}

TEST_F(PreviewCtrlTest, TemplateControlsDieWithTheirWindows) {
  const HWND hwnd = CreateWindowExA(0, bxCPreviewCtrl::kClassInfo.name, "", WS_CHILD | WS_VISIBLE, 150, 20, 60, 40,
                                    host.m_hWnd, static_cast<HMENU>(301), 0, nullptr);
  auto* automatic = dynamic_cast<bxCPreviewCtrl*>(CWnd::FromHandlePermanent(hwnd));
  ASSERT_NE(automatic, nullptr);
  EXPECT_TRUE(automatic->IsAutomatic());
  EXPECT_FALSE(preview.IsAutomatic());
  ::DestroyWindow(hwnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

// With an engine context, as the program opens one: the engine's show
// plays what the control previews.
class PreviewPlayTest : public PreviewCtrlTest {
 protected:
  PreviewPlayTest() { qxOpenContext(&setup_, &context_); }
  ~PreviewPlayTest() override {
    if (context_) qxCloseContext(context_);
  }
  void SetUp() override {
    ASSERT_NE(context_, nullptr);
    PreviewCtrlTest::SetUp();
  }
  // Where the engine plays inside the control.
  HWND ShowWindow() { return ::GetWindow(preview.m_hWnd, GW_CHILD); }
  // The pixels of the show window in the colour, as the screen shows them,
  // and the rectangle they fill in the window.
  int Count(COLORREF colour, RECT* box = nullptr) {
    const HWND show = ShowWindow();
    RECT client{};
    ::GetClientRect(show, &client);
    POINT corner{0, 0};
    ::ClientToScreen(show, &corner);
    const HDC dc = ::GetDC(0);
    int n = 0;
    RECT found{client.right, client.bottom, 0, 0};
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (GetPixel(dc, corner.x + x, corner.y + y) == colour) {
          ++n;
          found = {std::min<LONG>(found.left, x), std::min<LONG>(found.top, y), std::max<LONG>(found.right, x + 1),
                   std::max<LONG>(found.bottom, y + 1)};
        }
    ::ReleaseDC(0, dc);
    if (box) *box = found;
    return n;
  }

 private:
  bxCRegSettings user_{HKEY_CURRENT_USER, "Software\\Quendar\\WebTests\\User"};
  bxCRegSettings machine_{HKEY_CURRENT_USER, "Software\\Quendar\\WebTests\\Machine"};
  qxHostCallbacks callbacks_{};
  qxContextSetup setup_{&user_, &machine_, 0, &callbacks_, nullptr, 0};
  qxContext* context_ = nullptr;
};

// A 4 by 3 inch rectangle half an inch from the corner of a 640 by 480
// pixel slide enters over the first quarter of the preview's 15 seconds.
// The control shows the slide at its scale (86 pixels high inside the frame),
// the item's share of its window growing tick by tick, and from the
// entry's end the whole item as the engine's own still of it.
TEST_F(PreviewPlayTest, AnEntryEffectRevealsTheItemTickByTickAtTheControlsScale) {
  QND_REQUIRE_PROGRAMS("compare");
  constexpr COLORREF kRed = RGB(255, 0, 0);
  qxObject* item = RedRectangle();
  qxGeometryAttrs geometry{};
  std::fill(std::begin(geometry.frameStates), std::end(geometry.frameStates), static_cast<WORD>(qxStateValid));
  std::fill(std::begin(geometry.boundsStates), std::end(geometry.boundsStates), static_cast<WORD>(qxStateValid));
  const LONG inches[4] = {32768, 32768, 4 * 65536, 3 * 65536};
  for (int i = 0; i < 4; ++i) geometry.frame[i] = geometry.bounds[i] = {qxUnitInches, inches[i]};
  ASSERT_EQ(qxSetObjectGeometry(item, &geometry), qxOK);
  qxTimingAttrs timing{};
  timing.entryStartState = timing.entryEndState = qxStateValid;
  timing.entryEnd = 8000;
  ASSERT_EQ(qxSetObjectTiming(item, &timing), qxOK);
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "preview_play";
  std::filesystem::create_directories(folder);

  struct Case {
    const char* name;
    LONG code;
    LONG direction;
    int width;  // of the control; a wider window centres the slide
  };
  for (const Case c : {Case{"wipe", 4, 2, 120}, Case{"dissolve", 5, 0, 120}, Case{"centred-wipe", 4, 2, 200}}) {
    SCOPED_TRACE(c.name);
    preview.MoveWindow(20, 20, c.width, 90);
    // The slide fits the window inside the frame: (width - 4) / 640 across,
    // 86 / 480 down, the smaller, and is centred across.
    const double scale = std::min((c.width - 4) / 640.0, 86.0 / 480);
    const LONG margin = (c.width - 4 - std::lround(640 * scale)) / 2;
    const RECT placed{margin + static_cast<LONG>(48 * scale), static_cast<LONG>(48 * scale),
                      margin + static_cast<LONG>(432 * scale), static_cast<LONG>(336 * scale)};
    qxTransitionAttrs effect{};
    effect.states[qxTsCode - 1] = effect.states[qxTsDirection - 1] = qxStateValid;
    effect.code = c.code;
    effect.direction = c.direction;
    ASSERT_EQ(qxSetTransition(item, &effect), qxOK);
    ASSERT_TRUE(preview.Restart(item));
    host.codes.clear();
    ASSERT_TRUE(preview.Play(item));

    std::vector<int> shares;
    for (int tick = 0; tick < 90; ++tick) {
      Tick(50);
      ASSERT_TRUE(preview.IsPlaying()) << tick;
      shares.push_back(Count(kRed));
    }
    EXPECT_EQ(shares.front(), 0);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GE(std::set<int>(shares.begin(), shares.end()).size(), 20u);
    // Whole from the entry's end, 3.75 seconds after the show started.
    RECT box{};
    const int whole = Count(kRed, &box);
    EXPECT_EQ(whole, (box.right - box.left) * (box.bottom - box.top));
    EXPECT_EQ(shares[84], whole);
    EXPECT_NEAR(box.left, placed.left, 1);
    EXPECT_NEAR(box.top, placed.top, 1);
    EXPECT_NEAR(box.right, placed.right, 1);
    EXPECT_NEAR(box.bottom, placed.bottom, 1);

    // The engine's still of the item where the show drew it, on the
    // preview's slide colour, against the window around the item.
    RECT client{};
    ::GetClientRect(ShowWindow(), &client);
    const std::string shown = (folder / (std::string(c.name) + "_shown.png")).string();
    const std::string still = (folder / (std::string(c.name) + "_still.png")).string();
    ASSERT_TRUE(platform::display::SaveWindowPng(ShowWindow(), shown));
    const HDC screen = ::GetDC(0);
    const HDC dc = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ::ReleaseDC(0, screen);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    qxContext target{qxTypeContext, 0, dc};
    qxDrawRequest request{};
    request.context = &target;
    request.left = box.left;
    request.top = box.top;
    request.right = box.right;
    request.bottom = box.bottom;
    EXPECT_EQ(qxDrawObject(item, &request), qxOK);
    SelectObject(dc, old);
    ASSERT_TRUE(QndSaveBitmapPng(bitmap, still.c_str()));
    DeleteObject(bitmap);
    DeleteDC(dc);
    const std::string around = "[" + std::to_string(box.right - box.left + 8) + "x" +
                               std::to_string(box.bottom - box.top + 8) + "+" + std::to_string(box.left - 4) + "+" +
                               std::to_string(box.top - 4) + "]";
    EXPECT_EQ(qndtest::CommandOutput("compare -metric AE '" + shown + around + "' '" + still + around + "' null: 2>&1"),
              "0");

    // The preview plays its 15 seconds, then stops and shows the still again.
    for (int tick = 90; tick < 400 && preview.IsPlaying(); ++tick) Tick(50);
    EXPECT_FALSE(preview.IsPlaying());
    EXPECT_EQ(host.codes, (std::vector<WORD>{BX_PVN_PLAYING, BX_PVN_STOPPED}));
    EXPECT_EQ(ShowWindow(), HWND{});
    EXPECT_EQ(Pixel(60, 45), kRed);
  }
}

}  // namespace
