// The three window classes: registered with their class style, made by
// name with an object that goes with the window, the background painted by
// its parent and the frame keeping its siblings clipped.
#include "shell/controls/custom_controls.h"

#include "controls_fixture.h"
#include "shell/controls/frame_controls.h"
#include "shell/controls/spinner.h"

#include <platform/afx/module_state.h>

namespace {

using namespace controlstest;

TEST(CustomControls, TheClassesAreRegisteredOnceWithTheirStyle) {
  RegisterCustomControls();
  for (const char* name : {kFrameClass, kBackgroundClass, kSpinnerClass}) {
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), name, &wc)) << name;
    EXPECT_EQ(wc.style, 0x4083u) << name;
    EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_EQ(wc.cbWndExtra, 0);
  }
  EXPECT_FALSE(RegisterFrameClass()) << "a second registration fails";
  EXPECT_FALSE(RegisterCustomControls());
}

TEST(CustomControls, WindowsMadeByNameCarryTheirObjectsAndFreeThem) {
  RegisterCustomControls();
  Host host;
  HWND frame = Child(host, kFrameClass, kFrameEtched, RECT{10, 10, 60, 40}, 1);
  HWND back = Child(host, kBackgroundClass, WS_BORDER, RECT{70, 10, 120, 40}, 2);
  HWND spin = Child(host, kSpinnerClass, kSpinVertical | kSpinOwnEdit, RECT{130, 10, 200, 32}, 3);
  EXPECT_NE(dynamic_cast<CFrameCtl*>(CWnd::FromHandlePermanent(frame)), nullptr);
  EXPECT_NE(dynamic_cast<ZTBkgnd*>(CWnd::FromHandlePermanent(back)), nullptr);
  auto* spinner = dynamic_cast<ZTSpinner*>(CWnd::FromHandlePermanent(spin));
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->has_edit());
  EXPECT_TRUE(GetWindowLongA(frame, GWL_STYLE) & WS_CLIPSIBLINGS);
  EXPECT_EQ(SendMessageA(spin, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);

  std::vector<DRAWITEMSTRUCT> asked;
  host.on_draw_item = [&](DRAWITEMSTRUCT* item) {
    asked.push_back(*item);
    return true;
  };
  RedrawWindow(back, nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  ASSERT_FALSE(asked.empty());
  const DRAWITEMSTRUCT& item = asked.back();
  EXPECT_EQ(item.CtlType, 0u);
  EXPECT_EQ(item.CtlID, 2u);
  EXPECT_EQ(item.itemID, static_cast<UINT>(-1));
  EXPECT_EQ(item.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(item.hwndItem, back);
  RECT client{};
  GetClientRect(back, &client);
  EXPECT_TRUE(EqualRect(&item.rcItem, &client));
  // The objects delete themselves with their windows (the leak check sees it).
  DestroyWindow(frame);
  DestroyWindow(back);
  DestroyWindow(spin);
  EXPECT_EQ(CWnd::FromHandlePermanent(spin), nullptr);
}

TEST(CustomControls, AnObjectThatMakesItsOwnWindowKeepsIt) {
  RegisterCustomControls();
  Host host;
  ZTSpinner spinner;
  ASSERT_TRUE(spinner.Create(WS_CHILD | WS_VISIBLE | kSpinVertical, RECT{10, 10, 26, 34}, &host, 9));
  EXPECT_EQ(CWnd::FromHandlePermanent(spinner.GetSafeHwnd()), &spinner);
  spinner.Notify(kSpinSteppedUp);
  EXPECT_EQ(host.commands, (std::vector<Command>{{9, kSpinChanged}, {9, kSpinSteppedUp}}));
  CFrameCtl frame;
  ASSERT_TRUE(frame.Create(WS_CHILD | WS_VISIBLE, RECT{40, 10, 80, 40}, &host, 10));
  EXPECT_TRUE(frame.GetStyle() & WS_CLIPSIBLINGS);
  spinner.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
