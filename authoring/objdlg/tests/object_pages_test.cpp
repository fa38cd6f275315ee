// The small object pages and dialogs driven as a user drives them: the
// shadow offset control dragged by injected mouse input (held at -75..75,
// Ctrl holding back the change until release), the N-gon dialog's title
// and count limits, the Size Actor page's enables and limits; each
// window's look against a reviewed golden picture.
#include "objdlg/ngon_dlg.h"
#include "objdlg/shadow_offset_ctrl.h"
#include "objdlg/size_actor_page.h"

#include "controls/formatted_edit.h"

#include <platform/afx/msg_map.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

LPCSTR PagesHostClass() { return qndtest::FrameworkWindowClass("QuendarObjectPagesHost"); }

std::string Snapshot(HWND window, const char* name) {
  qndtest::PumpMessages();
  ::UpdateWindow(window);
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "object_pages";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / name).string();
  EXPECT_TRUE(platform::display::SaveWindowPng(window, shot));
  return qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/" + name);
}

// A window holding one shadow offset control; it records what the control
// tells it.
class OffsetHost : public CWnd {
 public:
  static constexpr UINT kNotify = WM_APP + 7;
  OffsetHost() {
    CreateEx(0, PagesHostClass(), "Offset", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, 0, 0);
    ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 20, 20, 120, 100, m_hWnd,
                      static_cast<HMENU>(1120), 0, nullptr);
    control.SubclassDlgItem(1120, this);
    control.SetNotifyMessage(kNotify);
  }
  ~OffsetHost() override { DestroyWindow(); }

  bxCShadowOffsetCtrl control;
  std::vector<std::pair<int, int>> told;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kNotify) {
      told.emplace_back(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

POINT OnScreen(CWnd& window, POINT p) {
  ::ClientToScreen(window.m_hWnd, &p);
  return p;
}

void MouseTo(CWnd& window, POINT p, Button button = Button::None, bool down = false) {
  const POINT s = OnScreen(window, p);
  InjectMouse(s.x, s.y, button, down);
  qndtest::PumpMessages();
}

TEST(ShadowOffsetGeometry, SquareIsHalfTheSmallerSideCentred) {
  struct Case {
    int w, h;
    RECT square;
  };
  const Case cases[] = {{120, 100, {35, 25, 85, 75}}, {100, 120, {25, 35, 75, 85}}, {80, 80, {20, 20, 60, 60}}};
  for (const Case& c : cases) {
    const RECT r = bxShadowOffsetGeometry::ShapeSquare(c.w, c.h);
    EXPECT_EQ(r.left, c.square.left) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.square.top);
    EXPECT_EQ(r.right, c.square.right);
    EXPECT_EQ(r.bottom, c.square.bottom);
  }
  // Offsets from the centre (60, 50), held to 75 each way.
  const POINT inside = bxShadowOffsetGeometry::OffsetAt({70, 40}, 120, 100);
  EXPECT_EQ(inside.x, 10);
  EXPECT_EQ(inside.y, -10);
  const POINT far = bxShadowOffsetGeometry::OffsetAt({-500, 900}, 120, 100);
  EXPECT_EQ(far.x, -75);
  EXPECT_EQ(far.y, 75);
}

TEST(ShadowOffsetCtrl, ADragFarOutsideStopsAtTheLimits) {
  OffsetHost host;
  qndtest::PumpMessages();
  // The control's centre is (60, 50) of its client area.
  MouseTo(host.control, {60, 50});
  MouseTo(host.control, {60, 50}, Button::Left, true);
  MouseTo(host.control, {70, 60});
  ASSERT_FALSE(host.told.empty());
  EXPECT_EQ(host.told.back(), std::make_pair(10, 10));
  MouseTo(host.control, {900, -700});
  EXPECT_EQ(host.told.back(), std::make_pair(75, -75));
  MouseTo(host.control, {-900, 700});
  MouseTo(host.control, {-900, 700}, Button::Left, false);
  EXPECT_EQ(host.told.back(), std::make_pair(-75, 75));
  EXPECT_EQ(host.control.m_nX, -75);
  EXPECT_EQ(host.control.m_nY, 75);
  EXPECT_FALSE(host.control.m_bDragging);
  // Moving without the button changes nothing more.
  const size_t after = host.told.size();
  MouseTo(host.control, {60, 50});
  EXPECT_EQ(host.told.size(), after);
}

TEST(ShadowOffsetCtrl, WithCtrlHeldOnlyThePictureMovesUntilRelease) {
  OffsetHost host;
  qndtest::PumpMessages();
  MouseTo(host.control, {60, 50});
  MouseTo(host.control, {60, 50}, Button::Left, true);
  InjectKey(VK_CONTROL, true);
  qndtest::PumpMessages();
  MouseTo(host.control, {80, 30});
  MouseTo(host.control, {90, 20});
  EXPECT_TRUE(host.told.empty());
  EXPECT_EQ(host.control.m_nX, 30);
  EXPECT_EQ(host.control.m_nY, -30);
  MouseTo(host.control, {90, 20}, Button::Left, false);
  InjectKey(VK_CONTROL, false);
  qndtest::PumpMessages();
  ASSERT_EQ(host.told.size(), 1u);
  EXPECT_EQ(host.told.back(), std::make_pair(30, -30));
}

using ScriptedNgon = qndtest::ScriptedDialog<bxCNgonDlg>;

std::string DlgText(HWND dialog, int id) {
  char text[64] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::string WindowText(HWND window) {
  char text[64] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

void TypeInto(HWND dialog, int id, const char* text) {
  const HWND edit = ::GetDlgItem(dialog, id);
  ::SetFocus(edit);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  ::SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  for (const char* c = text; *c; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*c), 0);
}

class ObjectDialogs : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(RegisterFormattedEditClass(), nullptr); }
};

TEST_F(ObjectDialogs, NgonTitleFollowsTheItemKindAndTheCountStartsAtFive) {
  struct Case {
    DWORD type;
    const char* title;
  };
  const Case cases[] = {{qxItemType(qxKindStar), "Number of Corners:"},
                        {qxItemType(qxKindRegularPolygon), "Number of Sides:"}};
  for (const Case& c : cases) {
    ScriptedNgon dialog(0, nullptr, c.type, nullptr, nullptr);
    std::string title, label, count;
    dialog.body = [&](ScriptedNgon& d) {
      title = WindowText(d.m_hWnd);
      label = DlgText(d.m_hWnd, bxCNgonDlg::kLabel);
      count = DlgText(d.m_hWnd, bxCNgonDlg::kCount);
      if (c.type == qxItemType(qxKindStar)) {
        EXPECT_EQ(Snapshot(d.m_hWnd, "ngon_star.png"), "0");
      }
      d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(label, c.title);
    EXPECT_EQ(count, "5");
  }
}

TEST_F(ObjectDialogs, NgonStoresAnAcceptedCountAndRefusesOneOutOfRange) {
  struct Case {
    const char* typed;
    INT_PTR result;
    LONG stored;
  };
  const Case cases[] = {{"12", IDOK, 12}, {"3", IDOK, 3}, {"100", IDOK, 100}, {"2", IDCANCEL, 7},
                        {"101", IDCANCEL, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    platform::user::ClearMessageBoxRecord();
    LONG count = 7;
    ScriptedNgon dialog(0, nullptr, qxItemType(qxKindStar), &count, nullptr);
    dialog.body = [&](ScriptedNgon& d) {
      EXPECT_EQ(DlgText(d.m_hWnd, bxCNgonDlg::kCount), "7");
      TypeInto(d.m_hWnd, bxCNgonDlg::kCount, c.typed);
      d.SendMessage(WM_COMMAND, IDOK);
      // A refused count keeps the dialog open, after a message.
      if (c.result == IDCANCEL) {
        EXPECT_EQ(platform::user::RecordedMessageBoxes().size(), 1u);
        d.EndDialog(IDCANCEL);
      }
    };
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(count, c.stored);
  }
}

// A sheet-like owner that shows the Size Actor page as its child.
class PageHost : public CWnd {
 public:
  PageHost() { CreateEx(0, PagesHostClass(), "Transform Actor", WS_POPUP | WS_VISIBLE, 40, 40, 460, 340, 0, 0); }
  ~PageHost() override { DestroyWindow(); }
};

BOOL Enabled(CWnd& page, UINT id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)); }

TEST_F(ObjectDialogs, SizeActorOpensOnNoneWithEverythingElseDisabled) {
  PageHost host;
  bxCSizeActorPage page(12.0f, &host);
  ASSERT_TRUE(page.Create(&host));
  page.ShowWindow(SW_SHOW);
  qndtest::PumpMessages();
  EXPECT_EQ(page.IsDlgButtonChecked(bxCSizeActorPage::kModeNone), BST_CHECKED);
  EXPECT_EQ(page.IsDlgButtonChecked(bxCSizeActorPage::kGenerate), BST_CHECKED);
  for (UINT id : bxSizeActorEnables::ForMode(bxSizeActorCels).enabled) EXPECT_FALSE(Enabled(page, id)) << id;
  EXPECT_EQ(Snapshot(page.m_hWnd, "size_actor_none.png"), "0");

  // Actor enables the starting size only; Cels everything.
  ::SendMessageA(::GetDlgItem(page.m_hWnd, bxCSizeActorPage::kModeActor), BM_CLICK, 0, 0);
  EXPECT_TRUE(Enabled(page, bxCSizeActorPage::kStartHorizontal));
  EXPECT_TRUE(Enabled(page, bxCSizeActorPage::kStartGroup));
  EXPECT_FALSE(Enabled(page, bxCSizeActorPage::kEndVertical));
  EXPECT_FALSE(Enabled(page, bxCSizeActorPage::kCels));
  ::SendMessageA(::GetDlgItem(page.m_hWnd, bxCSizeActorPage::kModeCels), BM_CLICK, 0, 0);
  for (UINT id : bxSizeActorEnables::ForMode(bxSizeActorCels).enabled) EXPECT_TRUE(Enabled(page, id)) << id;
  EXPECT_EQ(Snapshot(page.m_hWnd, "size_actor_cels.png"), "0");
  ::SendMessageA(::GetDlgItem(page.m_hWnd, bxCSizeActorPage::kModeNone), BM_CLICK, 0, 0);
  EXPECT_FALSE(Enabled(page, bxCSizeActorPage::kStartHorizontal));
  page.DestroyWindow();
}

TEST_F(ObjectDialogs, SizeActorRefusesCelCountsOutsideOneTo999) {
  PageHost host;
  struct Case {
    const char* typed;
    BOOL accepted;
  };
  for (const Case& c : {Case{"0", FALSE}, Case{"1000", FALSE}, Case{"1", TRUE}, Case{"999", TRUE}}) {
    SCOPED_TRACE(c.typed);
    bxCSizeActorPage page(12.0f, &host);
    ASSERT_TRUE(page.Create(&host));
    ::SetDlgItemTextA(page.m_hWnd, bxCSizeActorPage::kCels, c.typed);
    EXPECT_EQ(page.UpdateData(TRUE), c.accepted);
    if (c.accepted) {
      EXPECT_FLOAT_EQ(page.m_fCels, static_cast<float>(std::atof(c.typed)));
    }
    EXPECT_FLOAT_EQ(page.m_fStartWidth, 100.0f);
    EXPECT_EQ(page.m_nMode, bxSizeActorNone);
    page.DestroyWindow();
  }
}

}  // namespace
