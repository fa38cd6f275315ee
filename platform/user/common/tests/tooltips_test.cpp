// Tooltips: tools and their texts, the tip shown after the initial delay
// and put away after the auto-pop delay or on leaving, relayed and
// subclassed mouse messages, text from the owner, tracking tips.
#include "common_fixture.h"

namespace commontest {
namespace {

constexpr UINT_PTR kToolId = 42;

class TooltipTest : public CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    tip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, parent_, 0, 0,
                           nullptr);
    SendMessageA(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, 500);
    SendMessageA(tip_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 3000);
  }

  // A tool over (20,20)-(120,60) of the parent.
  TOOLINFOA Info(UINT flags, LPSTR text) const {
    TOOLINFOA info{sizeof(TOOLINFOA), flags, parent_, kToolId, {20, 20, 120, 60}, 0, text, 77};
    return info;
  }
  BOOL Add(UINT flags, const char* text) {
    TOOLINFOA info = Info(flags, const_cast<LPSTR>(text));
    return static_cast<BOOL>(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
  }
  // A mouse move at a parent point, told to the tooltip the way an owner does.
  void RelayMove(int x, int y) {
    MoveTo(parent_, x, y);
    POINT screen{x, y};
    ClientToScreen(parent_, &screen);
    MSG msg{parent_, WM_MOUSEMOVE, 0, MAKELONG(x, y), 0, screen};
    SendMessageA(tip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
  }
  void Wait(int ms) {
    for (int done = 0; done < ms; done += 50) {
      clock_->advance(50);
      Pump();
    }
  }
  bool Shown() const { return IsWindowVisible(tip_); }

  HWND tip_ = 0;
};

TEST_F(TooltipTest, ToolsKeepTheirInfoAndText) {
  ASSERT_TRUE(Add(0, "Open a file"));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 1);
  char text[80] = {};
  TOOLINFOA info = Info(0, text);
  info.rect = RECT{};
  EXPECT_TRUE(SendMessageA(tip_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_STREQ(text, "Open a file");
  EXPECT_EQ(info.rect.right, 120);
  EXPECT_EQ(info.lParam, 77);
  TOOLINFOA update = Info(0, const_cast<LPSTR>("Save"));
  SendMessageA(tip_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&update));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info)), 4);
  EXPECT_STREQ(text, "Save");
  TTHITTESTINFOA hit{parent_, {30, 30}, {}};
  hit.ti.cbSize = sizeof(TOOLINFOA);
  EXPECT_TRUE(SendMessageA(tip_, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, kToolId);
  hit.pt = POINT{130, 30};
  EXPECT_FALSE(SendMessageA(tip_, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)));
  TOOLINFOA moved = Info(0, nullptr);
  moved.rect = RECT{100, 100, 140, 140};
  SendMessageA(tip_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&moved));
  hit.pt = POINT{130, 130};
  EXPECT_TRUE(SendMessageA(tip_, TTM_HITTESTA, 0, reinterpret_cast<LPARAM>(&hit)));
  SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTOOLCOUNT, 0, 0), 0);
  TOOLINFOA small = Info(0, nullptr);
  small.cbSize = 8;
  EXPECT_FALSE(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&small)));
}

TEST_F(TooltipTest, TipShowsAfterTheInitialDelayAndPopsAfterAutoPop) {
  ASSERT_TRUE(Add(0, "Open a file"));
  RelayMove(40, 30);
  Wait(450);
  EXPECT_FALSE(Shown());
  Wait(100);
  EXPECT_TRUE(Shown());
  RECT r;
  GetWindowRect(tip_, &r);
  POINT mouse{40, 30};
  ClientToScreen(parent_, &mouse);
  EXPECT_EQ(r.left, mouse.x);
  EXPECT_GT(r.top, mouse.y);
  EXPECT_EQ(Notes(), (std::vector<UINT>{TTN_SHOW}));
  Wait(2900);
  EXPECT_TRUE(Shown());
  Wait(200);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Notes(), (std::vector<UINT>{TTN_SHOW, TTN_POP}));
}

TEST_F(TooltipTest, LeavingTheToolOrPressingPutsTheTipAway) {
  ASSERT_TRUE(Add(0, "Open a file"));
  RelayMove(40, 30);
  Wait(550);
  ASSERT_TRUE(Shown());
  RelayMove(200, 150);
  EXPECT_FALSE(Shown());
  RelayMove(40, 30);
  Wait(550);
  ASSERT_TRUE(Shown());
  MoveTo(parent_, 200, 150);  // no relayed message: the tip notices by itself
  Wait(200);
  EXPECT_FALSE(Shown());
  SendMessageA(tip_, TTM_ACTIVATE, FALSE, 0);
  RelayMove(40, 30);
  Wait(1000);
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, CallbackTextComesFromTheOwner) {
  ASSERT_TRUE(Add(0, LPSTR_TEXTCALLBACKA));
  inspect_ = [](const NMHDR* header) {
    if (header->code != TTN_GETDISPINFOA) return;
    auto* info = const_cast<NMTTDISPINFOA*>(reinterpret_cast<const NMTTDISPINFOA*>(header));
    EXPECT_EQ(header->idFrom, kToolId);
    EXPECT_EQ(info->lParam, 77);
    lstrcpynA(info->szText, "From the owner", sizeof info->szText);
  };
  char text[80] = {};
  TOOLINFOA info = Info(0, text);
  EXPECT_EQ(SendMessageA(tip_, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info)), 14);
  EXPECT_STREQ(text, "From the owner");
  RelayMove(40, 30);
  Wait(550);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Notes(), (std::vector<UINT>{TTN_GETDISPINFOA, TTN_GETDISPINFOA, TTN_SHOW}));
}

TEST_F(TooltipTest, SubclassedWindowToolNeedsNoRelay) {
  HWND button = Make("Button", 0, 200, 100, 80, 30, 9, "Go");
  TOOLINFOA info{sizeof(TOOLINFOA), TTF_IDISHWND | TTF_SUBCLASS | TTF_CENTERTIP, parent_,
                 static_cast<UINT_PTR>(button), {}, 0, const_cast<LPSTR>("Go now"), 0};
  ASSERT_TRUE(SendMessageA(tip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
  MoveTo(button, 10, 10);
  Wait(550);
  ASSERT_TRUE(Shown());
  RECT tip, b;
  GetWindowRect(tip_, &tip);
  GetWindowRect(button, &b);
  EXPECT_NEAR((tip.left + tip.right) / 2, (b.left + b.right) / 2, 1);
  EXPECT_GE(tip.top, b.bottom);
  SendMessageA(tip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_FALSE(Shown());
  Click(button, 10, 10);
  EXPECT_EQ(Commands(9), (std::vector<int>{BN_CLICKED}));
}

TEST_F(TooltipTest, TrackingTipShowsWhereTheOwnerSays) {
  ASSERT_TRUE(Add(TTF_TRACK | TTF_ABSOLUTE, "Here"));
  TOOLINFOA info = Info(0, nullptr);
  SendMessageA(tip_, TTM_TRACKPOSITION, 0, MAKELONG(300, 250));
  SendMessageA(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  ASSERT_TRUE(Shown());
  SendMessageA(tip_, TTM_TRACKPOSITION, 0, MAKELONG(310, 260));
  RECT r;
  GetWindowRect(tip_, &r);
  EXPECT_EQ(r.left, 310);
  EXPECT_EQ(r.top, 260);
  Wait(5000);
  EXPECT_TRUE(Shown());  // no auto-pop for a tracking tip
  SendMessageA(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, DelaysFollowTheDoubleClickTimeUnlessSet) {
  HWND fresh = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, parent_, 0, 0, nullptr);
  const LRESULT base = GetDoubleClickTime();
  EXPECT_EQ(SendMessageA(fresh, TTM_GETDELAYTIME, TTDT_INITIAL, 0), base);
  EXPECT_EQ(SendMessageA(fresh, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), base * 10);
  EXPECT_EQ(SendMessageA(fresh, TTM_GETDELAYTIME, TTDT_RESHOW, 0), base / 5);
  SendMessageA(fresh, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 200);
  EXPECT_EQ(SendMessageA(fresh, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2000);
  SendMessageA(fresh, TTM_SETDELAYTIME, TTDT_AUTOMATIC, -1);
  EXPECT_EQ(SendMessageA(fresh, TTM_GETDELAYTIME, TTDT_INITIAL, 0), base);
  EXPECT_EQ(SendMessageA(fresh, TTM_SETMAXTIPWIDTH, 0, 150), -1);
  EXPECT_EQ(SendMessageA(fresh, TTM_GETMAXTIPWIDTH, 0, 0), 150);
}

}  // namespace
}  // namespace commontest
