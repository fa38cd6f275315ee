#include "shell/placement/frame_placement.h"

#include <gtest/gtest.h>


#include "shell/placement/placement_text.h"

namespace {

struct Format {
  int x, y;
  const char* text;
};

TEST(PlacementText, WritesFourCharacterFieldsClampedToFit) {
  EXPECT_EQ(FormatCoordinates({10, 20, 600, 400}), "0010 0020 0600 0400");
  for (const Format& c : {Format{-8, 50, "-008 0050"}, Format{0, -999, "0000 -999"}, Format{9999, 7, "9999 0007"},
                          Format{-1000, 10000, "-999 9999"}, Format{-2147483647 - 1, 2147483647, "-999 9999"}}) {
    EXPECT_EQ(FormatCoordinates({c.x, c.y}), c.text) << c.x << ' ' << c.y;
  }
}

struct Read {
  const char* text;
  size_t position;
  int value;
};

TEST(PlacementText, ReadsTheNumberAtAFixedPosition) {
  for (const Read& c : {Read{"0010 0020 0600 0400", 0, 10}, Read{"0010 0020 0600 0400", 5, 20},
                        Read{"0010 0020 0600 0400", 10, 600}, Read{"0010 0020 0600 0400", 15, 400},
                        Read{"-008 0050", 0, -8}, Read{"-008 0050", 5, 50}, Read{"12", 5, 0}, Read{"", 0, 0},
                        Read{"0010 abcd", 5, 0}, Read{"0010   42", 5, 42}, Read{"99999999999", 0, 2147483647},
                        Read{"-99999999999", 0, -2147483647 - 1}}) {
    EXPECT_EQ(CoordinateAt(c.text, c.position), c.value) << '"' << c.text << "\" at " << c.position;
  }
}

struct Show {
  int iconic, maximized;
  int command;
  UINT flags;
};

TEST(FramePlacement, StoredStateGivesTheShowCommandAndFlags) {
  for (const Show& c : {Show{0, 0, SW_SHOWNORMAL, 0}, Show{0, 1, SW_SHOWMAXIMIZED, WPF_RESTORETOMAXIMIZED},
                        Show{1, 0, SW_SHOWMINNOACTIVE, 0}, Show{1, 1, SW_SHOWMINNOACTIVE, WPF_RESTORETOMAXIMIZED}}) {
    const FrameShow show = FrameShowFor("0010 0020 0600 0400", c.iconic, c.maximized, POINT{-1, -1});
    EXPECT_EQ(show.showCommand, c.command) << c.iconic << c.maximized;
    EXPECT_EQ(show.placement.flags, c.flags) << c.iconic << c.maximized;
    EXPECT_EQ(show.placement.showCmd, static_cast<UINT>(SW_HIDE));
    EXPECT_EQ(show.placement.length, 44u);
    EXPECT_EQ(show.placement.ptMaxPosition.x, -1);
    const RECT& r = show.placement.rcNormalPosition;
    EXPECT_EQ(r.right - r.left, 590);
    EXPECT_EQ(r.bottom - r.top, 380);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
  }
  for (const char* text : {"", "0010 0020", "0600 0400 0010 0020", "garbage"}) {
    const RECT d = FrameShowFor(text, 0, 0, POINT{}).placement.rcNormalPosition;
    EXPECT_EQ(d.left, 7) << text;
    EXPECT_EQ(d.top, 7) << text;
    EXPECT_EQ(d.right, 633) << text;
    EXPECT_EQ(d.bottom, 473) << text;
  }
}

struct State {
  UINT showCmd, flags;
  int iconic, maximized;
};

TEST(FramePlacement, PlacementGivesTheStoredState) {
  for (const State& c : {State{SW_SHOWNORMAL, 0, 0, 0}, State{SW_SHOWMAXIMIZED, 0, 0, 1},
                         State{SW_SHOWMINIMIZED, 0, 1, 0}, State{SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, 1, 1}}) {
    WINDOWPLACEMENT p{};
    p.showCmd = c.showCmd;
    p.flags = c.flags;
    const FrameState s = FrameStateOf(p);
    EXPECT_EQ(s.iconic, c.iconic) << c.showCmd << ' ' << c.flags;
    EXPECT_EQ(s.maximized, c.maximized) << c.showCmd << ' ' << c.flags;
  }
}

struct Screen {
  RECT window;
  int width, height;
  POINT corner;
};

TEST(FramePlacement, AWindowPartlyOffTheScreenIsCentred) {
  for (const Screen& c : {Screen{{10, 20, 600, 400}, 1024, 768, {10, 20}},
                          Screen{{1200, 100, 2000, 500}, 1024, 768, {112, 184}},
                          Screen{{10, 20, 2000, 400}, 1024, 768, {0, 194}},
                          Screen{{-8, 50, 400, 300}, 1024, 768, {308, 259}},
                          Screen{{0, 0, 1024, 768}, 1024, 768, {0, 0}},
                          Screen{{100, 500, 300, 800}, 1024, 768, {412, 234}}}) {
    const POINT p = KeptOnScreen(c.window, c.width, c.height);
    EXPECT_EQ(p.x, c.corner.x) << c.window.left << ',' << c.window.top;
    EXPECT_EQ(p.y, c.corner.y) << c.window.left << ',' << c.window.top;
  }
}

}  // namespace
