// A control class registered once whose windows get their framework
// object on their first message, as a dialog template creates them, and
// lose it (deleted) with their window; owner-draw and colour messages
// reflected to such controls.
#include "data/window_test_ids.h"

#include <platform/afx/controls.h>
#include <platform/afx/dc.h>
#include <platform/afx/dialog.h>
#include <platform/afx/msg_map.h>

#include <gtest/gtest.h>

namespace {

class AutoControl : public CWnd {
 public:
  static int alive;
  static int answered;

  AutoControl() { ++alive; }
  ~AutoControl() override { --alive; }

  // The class's window procedure: the first message makes the object.
  static LRESULT CALLBACK AttachWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!CWnd::FromHandlePermanent(hwnd)) {
      auto* control = new AutoControl;
      control->Attach(hwnd);
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    }
    return AfxWndProc(hwnd, message, wParam, lParam);
  }

 protected:
  void PostNcDestroy() override { delete this; }
  afx_msg LRESULT OnAsk(WPARAM, LPARAM) { return ++answered; }
  DECLARE_MESSAGE_MAP()
};

int AutoControl::alive = 0;
int AutoControl::answered = 0;

BEGIN_MESSAGE_MAP(AutoControl, CWnd)
  ON_MESSAGE(WM_USER + 5, OnAsk)
END_MESSAGE_MAP()

TEST(RegisteredClass, TemplateControlGetsItsObjectAndLosesIt) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AutoControl::AttachWndProc;
  wc.lpszClassName = "AfxAutoControl";
  ASSERT_NE(RegisterClassA(&wc), 0);
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_AUTO));
  EXPECT_EQ(AutoControl::alive, 1);
  HWND control = ::GetDlgItem(dialog.m_hWnd, IDC_AUTO);
  ASSERT_NE(control, 0u);
  EXPECT_NE(dynamic_cast<AutoControl*>(CWnd::FromHandlePermanent(control)), nullptr);
  EXPECT_EQ(SendMessageA(control, WM_USER + 5, 0, 0), 1);
  dialog.DestroyWindow();
  EXPECT_EQ(AutoControl::alive, 0);
}

class OwnerDrawn : public CButton {
 public:
  int drawn = 0;
  void DrawItem(LPDRAWITEMSTRUCT) override { ++drawn; }
};

class Tinted : public CStatic {
 protected:
  afx_msg HBRUSH CtlColor(CDC*, UINT ctlColor) { return static_cast<HBRUSH>(0x700 + ctlColor); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Tinted, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(RegisteredClass, OwnerDrawAndColourReachTheControl) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = "AfxReflectHost";
  RegisterClassA(&wc);
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "AfxReflectHost", "host", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0));
  OwnerDrawn button;
  ASSERT_TRUE(button.Create("o", WS_CHILD | BS_OWNERDRAW, RECT{0, 0, 20, 20}, &host, 40));
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = 40;
  item.hwndItem = button.m_hWnd;
  EXPECT_EQ(host.SendMessage(WM_DRAWITEM, 40, reinterpret_cast<LPARAM>(&item)), TRUE);
  EXPECT_EQ(button.drawn, 1);

  Tinted label;
  ASSERT_TRUE(label.Create("t", WS_CHILD, RECT{0, 30, 20, 50}, &host, 41));
  EXPECT_EQ(host.SendMessage(WM_CTLCOLORSTATIC, 0, static_cast<LPARAM>(label.m_hWnd)), 0x700 + CTLCOLOR_STATIC);
  host.DestroyWindow();
}

}  // namespace
