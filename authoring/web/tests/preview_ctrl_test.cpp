// The preview control on the virtual clock: stills and the empty frame by
// their pixels, play and stop with their notifications, ticks every 50 ms.
#include "web/preview_ctrl.h"

#include <platform/clock.h>
#include <platform/user.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

void Pump() { qndtest::PumpMessages(); }

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("QuendarWebTestHost"); }

// The parent: records the control's notification codes.
class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "Host", WS_POPUP | WS_VISIBLE, 10, 10, 300, 240, 0, 0); }
  ~Host() override { DestroyWindow(); }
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
    qxStyleAttrs style{};
    style.fillKindState = style.fillColor1State = qxStateValid;
    style.fillKind = qxFillColors;
    style.fillColor1 = 0x000000FF;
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
  Host host;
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

}  // namespace
