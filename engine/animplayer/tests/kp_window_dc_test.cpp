// A host window whose class owns or shares its DC: the player keeps that DC
// while attached, clicks follow the origin the host gave it, and detaching
// leaves it with the default palette.
#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_input.h"
#include "animplayer/kp_instances.h"
#include "animplayer/kp_operations.h"
#include "animplayer/kp_palettes.h"
#include "animplayer/kp_window.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

namespace {

TEST(KpWindowDC, ClicksFollowTheOriginOfAnOwnOrClassDC) {
  struct Case {
    const char* className;
    UINT style;
    bool kept;
  };
  for (const Case& t : {Case{"KpPlainHost", 0, false}, Case{"KpOwnDCHost", CS_OWNDC, true},
                        Case{"KpClassDCHost", CS_CLASSDC, true}}) {
    WNDCLASSA wc{};
    wc.style = t.style;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = t.className;
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, t.className, "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0u);
    HGLOBAL instance = kpCreate(1);
    kpInfoRecord info;
    kpGetInfo(instance, &info, kpInfoRecordSize);
    info.window = window;
    info.stageWidth = 64;
    info.stageHeight = 48;
    info.stageRect = {10, 10, 74, 58};
    ASSERT_NE(kpSetInfo(instance, &info, kpInfoRecordSize), 0);
    ASSERT_TRUE(kpEnterInstance(instance));
    kp::Context& c = kp::ThePlayer().working();
    EXPECT_EQ(c.windowDC != 0, t.kept) << t.className;
    HDC host = GetDC(window);
    SetWindowOrgEx(host, 5, 3, nullptr);
    // A 10 x 10 opaque cel centred at stage point (30, 20): 25..35 by 15..25.
    kptest::Reset(c, 2);
    kp::ActorResource* block = kptest::AddActor(c, "Block", {kptest::PictureCel(10, 10, 0xFFFFFF, [](int, int) {
                                                  return 0x3070B0u;
                                                })});
    kp::PlayerPlacement* p = kptest::AddPlacement(c, block, 1, {{1, 30, 20, 1}, {1, 30, 20, 1}});
    ASSERT_TRUE(kp::MakeStageSurfaces(c, 64, 48));
    kp::Rewind(c);
    // Window (32, 25) is stage (27, 18) through the origin, (22, 15) without;
    // window (42, 30) is stage (37, 23) through it, (32, 20) without.
    EXPECT_EQ(kp::kpHitTest(c, {32, 25}), t.kept ? p : nullptr) << t.className;
    EXPECT_EQ(kp::kpHitTest(c, {42, 30}), t.kept ? nullptr : p) << t.className;
    if (t.kept) {
      // The movie's palette stays selected in the kept DC until detaching.
      ASSERT_NE(kp::CurrentPalette(c), nullptr);
      HPALETTE movie = kp::CurrentPalette(c)->palette.get();
      kp::kpSelectPaletteEverywhere(c);
      HPALETTE probe = CreateHalftonePalette(host);
      HPALETTE before = SelectPalette(host, probe, TRUE);
      EXPECT_EQ(before, movie) << t.className;
      SelectPalette(host, before, TRUE);
      EXPECT_TRUE(kpAttachWindow(0));
      EXPECT_EQ(c.windowDC, 0u);
      EXPECT_EQ(SelectPalette(host, probe, TRUE), static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
      SelectPalette(host, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
      DeleteObject(probe);
    }
    SetWindowOrgEx(host, 0, 0, nullptr);
    ReleaseDC(window, host);
    kpLeaveInstance(instance);
    kpClose(instance);
    DestroyWindow(window);
  }
}

}  // namespace
