// Message maps by messages: each cracker gets its arguments, commands are
// routed by id and range, notifications are reflected to the control and
// reach the parent as the _EX forms decide, registered messages dispatch.
#include <platform/afx/controls.h>
#include <platform/afx/geometry.h>
#include <platform/afx/msg_map.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kFrameClass = "AfxTestFrame";

void RegisterFrameClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = kFrameClass;
  RegisterClassA(&wc);
}

UINT g_registered = 0;

class Recorder : public CWnd {
 public:
  std::vector<std::string> log;
  int size_cx = 0, size_cy = 0;
  UINT size_type = 99;
  POINT click{-1, -1};
  UINT click_flags = 0;
  UINT key = 0, repeat = 0, key_flags = 0;
  CWnd* focus_from = nullptr;
  CWnd* menu_for = nullptr;
  CPoint menu_at;
  UINT command_id = 0;
  LRESULT notify_result = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    log.push_back(std::string("create ") + cs->lpszName);
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnSize(UINT type, int cx, int cy) {
    size_type = type;
    size_cx = cx;
    size_cy = cy;
  }
  afx_msg void OnLButtonDown(UINT flags, POINT point) {
    click_flags = flags;
    click = point;
  }
  afx_msg void OnKeyDown(UINT k, UINT r, UINT f) {
    key = k;
    repeat = r;
    key_flags = f;
  }
  afx_msg void OnSetFocus(CWnd* old) { focus_from = old; }
  afx_msg void OnContextMenu(CWnd* wnd, CPoint point) {
    menu_for = wnd;
    menu_at = point;
  }
  afx_msg void OnOpen() { log.push_back("open"); }
  afx_msg void OnRange(UINT id) { command_id = id; }
  afx_msg BOOL OnDeclined(UINT) {
    log.push_back("declined");
    return FALSE;
  }
  afx_msg void OnDeclinedFallback() { log.push_back("fallback"); }
  afx_msg void OnChildClicked() { log.push_back("parent clicked"); }
  afx_msg void OnNotifyFromChild(NMHDR* header, LRESULT* result) {
    log.push_back("parent notify " + std::to_string(header->code));
    *result = 42;
  }
  afx_msg LRESULT OnUser(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
  afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 2); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_SETFOCUS()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(100, OnOpen)
  ON_COMMAND_RANGE(200, 209, OnRange)
  ON_COMMAND_EX(300, OnDeclined)
  ON_COMMAND(300, OnDeclinedFallback)
  ON_BN_CLICKED(500, OnChildClicked)
  ON_BN_CLICKED(501, OnChildClicked)
  ON_NOTIFY(7, 500, OnNotifyFromChild)
  ON_MESSAGE(WM_USER + 1, OnUser)
  ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
END_MESSAGE_MAP()

// A control that keeps its clicks (plain reflection) or shares them (_EX).
class KeepingButton : public CButton {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  afx_msg void OnClicked() { log->push_back("button kept"); }
  afx_msg void OnNotified(NMHDR*, LRESULT* result) {
    log->push_back("button notify");
    *result = 7;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(KeepingButton, CButton)
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
  ON_NOTIFY_REFLECT(7, OnNotified)
END_MESSAGE_MAP()

class SharingButton : public CButton {
 public:
  std::vector<std::string>* log = nullptr;

 protected:
  afx_msg BOOL OnClicked() {
    log->push_back("button shared");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SharingButton, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

class MessageMapTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameClass();
    ASSERT_TRUE(frame.CreateEx(0, kFrameClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0));
  }
  Recorder frame;
};

TEST_F(MessageMapTest, CreationReachesTheMapAndAttaches) {
  EXPECT_EQ(frame.log, (std::vector<std::string>{"create frame"}));
  EXPECT_EQ(CWnd::FromHandlePermanent(frame.m_hWnd), &frame);
}

TEST_F(MessageMapTest, CrackersGetTheirArguments) {
  frame.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELONG(123, 45));
  EXPECT_EQ(frame.size_type, static_cast<UINT>(SIZE_MAXIMIZED));
  EXPECT_EQ(frame.size_cx, 123);
  EXPECT_EQ(frame.size_cy, 45);
  frame.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELONG(static_cast<WORD>(-5), 17));
  EXPECT_EQ(frame.click_flags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(frame.click.x, -5);
  EXPECT_EQ(frame.click.y, 17);
  frame.SendMessage(WM_KEYDOWN, 'A', MAKELONG(3, 0x1E));
  EXPECT_EQ(frame.key, static_cast<UINT>('A'));
  EXPECT_EQ(frame.repeat, 3u);
  EXPECT_EQ(frame.key_flags, 0x1Eu);
  EXPECT_EQ(frame.SendMessage(WM_USER + 1, 20, 22), 42);
  frame.SendMessage(WM_CONTEXTMENU, frame.m_hWnd, MAKELONG(300, static_cast<WORD>(-2)));
  EXPECT_EQ(frame.menu_for, &frame);
  EXPECT_EQ(frame.menu_at.x, 300);
  EXPECT_EQ(frame.menu_at.y, -2);
}

TEST_F(MessageMapTest, WindowArgumentsBecomeObjects) {
  HWND other = CreateWindowExA(0, "STATIC", "x", WS_CHILD, 0, 0, 5, 5, frame.m_hWnd, 0, 0, nullptr);
  frame.SendMessage(WM_SETFOCUS, other);
  ASSERT_NE(frame.focus_from, nullptr);
  EXPECT_EQ(frame.focus_from->m_hWnd, other);
  EXPECT_EQ(CWnd::FromHandlePermanent(other), nullptr);
  frame.SendMessage(WM_SETFOCUS, 0);
  EXPECT_EQ(frame.focus_from, nullptr);
}

TEST_F(MessageMapTest, CommandsRouteByIdAndRange) {
  struct Case {
    UINT id;
    std::vector<std::string> log;
    UINT range_id;
  };
  const Case cases[] = {
      {100, {"create frame", "open"}, 0},
      {200, {"create frame"}, 200},
      {209, {"create frame"}, 209},
      {210, {"create frame"}, 0},
      {300, {"create frame", "declined", "fallback"}, 0},
  };
  for (const Case& c : cases) {
    frame.log = {"create frame"};
    frame.command_id = 0;
    frame.SendMessage(WM_COMMAND, MAKELONG(c.id, 0), 0);
    EXPECT_EQ(frame.log, c.log) << c.id;
    EXPECT_EQ(frame.command_id, c.range_id) << c.id;
  }
}

TEST_F(MessageMapTest, UnhandledCommandReportsFalse) {
  EXPECT_FALSE(frame.OnCmdMsg(999, CN_COMMAND, nullptr, nullptr));
  AFX_CMDHANDLERINFO info{};
  EXPECT_TRUE(frame.OnCmdMsg(100, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &frame);
  EXPECT_EQ(frame.log, (std::vector<std::string>{"create frame"}));  // asked, not called
}

TEST_F(MessageMapTest, RegisteredMessageDispatches) {
  g_registered = RegisterWindowMessageA("AfxTestRegistered");
  ASSERT_GE(g_registered, 0xC000u);
  EXPECT_EQ(frame.SendMessage(g_registered, 21), 42);
  EXPECT_EQ(frame.SendMessage(RegisterWindowMessageA("AfxTestOther"), 21), 0);
}

TEST_F(MessageMapTest, PlainReflectionKeepsTheNotificationFromTheParent) {
  KeepingButton button;
  button.log = &frame.log;
  ASSERT_TRUE(button.Create("b", WS_CHILD | BS_PUSHBUTTON, RECT{0, 0, 50, 20}, &frame, 500));
  frame.log.clear();
  frame.SendMessage(WM_COMMAND, MAKELONG(500, BN_CLICKED), static_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(frame.log, (std::vector<std::string>{"button kept"}));

  frame.log.clear();
  NMHDR header{button.m_hWnd, 500, 7};
  EXPECT_EQ(frame.SendMessage(WM_NOTIFY, 500, reinterpret_cast<LPARAM>(&header)), 7);
  EXPECT_EQ(frame.log, (std::vector<std::string>{"button notify"}));
}

TEST_F(MessageMapTest, ExReflectionReachesControlAndParent) {
  SharingButton button;
  button.log = &frame.log;
  ASSERT_TRUE(button.Create("b", WS_CHILD | BS_PUSHBUTTON, RECT{0, 0, 50, 20}, &frame, 501));
  frame.log.clear();
  frame.SendMessage(WM_COMMAND, MAKELONG(501, BN_CLICKED), static_cast<LPARAM>(button.m_hWnd));
  EXPECT_EQ(frame.log, (std::vector<std::string>{"button shared", "parent clicked"}));
}

TEST_F(MessageMapTest, NotificationWithoutControlObjectReachesParent) {
  HWND plain = CreateWindowExA(0, "BUTTON", "p", WS_CHILD, 0, 0, 5, 5, frame.m_hWnd, static_cast<HMENU>(500), 0,
                               nullptr);
  frame.log.clear();
  NMHDR header{plain, 500, 7};
  EXPECT_EQ(frame.SendMessage(WM_NOTIFY, 500, reinterpret_cast<LPARAM>(&header)), 42);
  EXPECT_EQ(frame.log, (std::vector<std::string>{"parent notify 7"}));
}

// A window the message reaches, with or without a CWnd of its own.
constexpr UINT kProbe = WM_APP + 7;
std::vector<std::string> g_reached;

class ProbeWnd : public CWnd {
 public:
  explicit ProbeWnd(std::string name) : name_(std::move(name)) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) g_reached.push_back(name_);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::string name_;
};

LRESULT CALLBACK PlainProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) g_reached.push_back("plain");
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(MessageMapTest, DescendantsWithoutACWndCanBePassedOverAndTheirChildrenStillReached) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &PlainProbeProc;
  wc.lpszClassName = "AfxTestPlainProbe";
  RegisterClassA(&wc);
  HWND plain = CreateWindowExA(0, "AfxTestPlainProbe", "", WS_CHILD, 0, 0, 50, 50, frame.m_hWnd, 0, 0, nullptr);
  ASSERT_NE(plain, HWND{0});
  ProbeWnd inner("inner"), beside("beside");
  ASSERT_TRUE(inner.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, plain, 0));
  ASSERT_TRUE(beside.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, 0));
  struct Case {
    BOOL deep, onlyPermanent;
    std::vector<std::string> reached;
  };
  const Case cases[] = {
      {TRUE, FALSE, {"plain", "inner", "beside"}},
      {TRUE, TRUE, {"inner", "beside"}},
      {FALSE, TRUE, {"beside"}},
  };
  for (const Case& c : cases) {
    g_reached.clear();
    frame.SendMessageToDescendants(kProbe, 0, 0, c.deep, c.onlyPermanent);
    std::sort(g_reached.begin(), g_reached.end());
    std::vector<std::string> expected = c.reached;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(g_reached, expected) << c.deep << c.onlyPermanent;
  }
  inner.DestroyWindow();
  beside.DestroyWindow();
  DestroyWindow(plain);
}

// A framework window reached by the broadcast sees the message as its
// current one; a window merely attached to an object keeps its own procedure.
class CurrentProbeWnd : public CWnd {
 public:
  UINT current = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) current = GetCurrentMessage()->message;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(MessageMapTest, OnlyPermanentDescendantsGetTheMessageThroughTheirOwnProcedure) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &PlainProbeProc;
  wc.lpszClassName = "AfxTestPlainProbe";
  RegisterClassA(&wc);
  HWND plain = CreateWindowExA(0, "AfxTestPlainProbe", "", WS_CHILD, 0, 0, 50, 50, frame.m_hWnd, 0, 0, nullptr);
  ASSERT_NE(plain, HWND{0});
  CWnd attached;
  ASSERT_TRUE(attached.Attach(plain));
  CurrentProbeWnd framework;
  ASSERT_TRUE(framework.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, plain, 0));
  g_reached.clear();
  frame.SendMessageToDescendants(kProbe, 0, 0, TRUE, TRUE);
  EXPECT_EQ(g_reached, std::vector<std::string>{"plain"});
  EXPECT_EQ(framework.current, kProbe);
  framework.DestroyWindow();
  attached.Detach();
  DestroyWindow(plain);
}

// A window that goes away when the message reaches it.
class LeavingProbeWnd : public ProbeWnd {
 public:
  using ProbeWnd::ProbeWnd;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = ProbeWnd::WindowProc(message, wParam, lParam);
    if (message == kProbe) DestroyWindow();
    return result;
  }
};

TEST_F(MessageMapTest, ABroadcastReachesEachWindowBeforeItsChildrenAndGoesOnPastOneThatLeaves) {
  ProbeWnd first("first"), child("first's child"), last("last");
  LeavingProbeWnd leaving("leaving");
  ProbeWnd orphan("leaving's child");
  ASSERT_TRUE(first.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, 0));
  ASSERT_TRUE(child.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, first.m_hWnd, 0));
  ASSERT_TRUE(leaving.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, 0));
  ASSERT_TRUE(orphan.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, leaving.m_hWnd, 0));
  ASSERT_TRUE(last.CreateEx(0, kFrameClass, "", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd, 0));
  g_reached.clear();
  frame.SendMessageToDescendants(kProbe, 0, 0, TRUE, TRUE);
  EXPECT_EQ(g_reached, (std::vector<std::string>{"first", "first's child", "leaving", "last"}))
      << "the child went with its parent; the window after them is still reached";
  EXPECT_EQ(leaving.m_hWnd, HWND{0});
  g_reached.clear();
  frame.SendMessageToDescendants(kProbe, 0, 0, FALSE, TRUE);
  EXPECT_EQ(g_reached, (std::vector<std::string>{"first", "last"}));
  first.DestroyWindow();
  last.DestroyWindow();
}

}  // namespace
