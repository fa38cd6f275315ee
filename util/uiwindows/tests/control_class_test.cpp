// A registered control class: registered once, its objects made by its
// window procedure and deleted with their windows; objects the program
// made are left to it.
#include "data/uiwindows_test_ids.h"
#include "window_test.h"

#include <qndul50/ctlclass.h>
#include <qndul50/plainwnd.h>

#include <platform/afx/dialog.h>
#include <platform/afx/msg_map.h>

namespace {

class AutoControl : public bxTRegisteredControl<AutoControl> {
 public:
  static const bxControlClassInfo kClassInfo;
  static int alive;
  AutoControl() { ++alive; }
  ~AutoControl() override { --alive; }

 protected:
  afx_msg LRESULT OnAsk(WPARAM, LPARAM) { return 42; }
  DECLARE_MESSAGE_MAP()
};

const bxControlClassInfo AutoControl::kClassInfo{"bxTestAutoControl", CS_DBLCLKS, TRUE, nullptr};
int AutoControl::alive = 0;

BEGIN_MESSAGE_MAP(AutoControl, bxTRegisteredControl<AutoControl>)
  ON_MESSAGE(WM_USER + 5, OnAsk)
END_MESSAGE_MAP()

// A superclass of the system's static control.
class AutoStatic : public bxTRegisteredControl<AutoStatic> {
 public:
  static const bxControlClassInfo kClassInfo;
};

const bxControlClassInfo AutoStatic::kClassInfo{"bxTestAutoStatic", 0, FALSE, "STATIC"};

class ControlClass : public testing::Test {
 protected:
  void SetUp() override { ASSERT_STREQ(AutoControl::RegisterClass(), "bxTestAutoControl"); }
  void TearDown() override { uiwindowstest::Pump(); }
};

TEST_F(ControlClass, IsRegisteredOnceWithTheLibrary) {
  EXPECT_STREQ(AutoControl::RegisterClass(), "bxTestAutoControl");
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(bxLibraryInstance(), "bxTestAutoControl", &wc));
  EXPECT_EQ(wc.hInstance, bxLibraryInstance());
  EXPECT_EQ(wc.lpfnWndProc, &AutoControl::AttachWndProc);
  EXPECT_EQ(wc.style, UINT{CS_DBLCLKS | CS_GLOBALCLASS});
  EXPECT_EQ(wc.hCursor, LoadCursorA(0, IDC_ARROW));
  EXPECT_EQ(wc.hbrBackground, HBRUSH{0});
}

TEST_F(ControlClass, ATemplateControlGetsItsObjectAndLosesItWithTheDialog) {
  CDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_AUTO_CONTROL));
  EXPECT_EQ(AutoControl::alive, 1);
  const HWND control = ::GetDlgItem(dialog.m_hWnd, IDC_AUTO_CONTROL);
  auto* object = dynamic_cast<AutoControl*>(CWnd::FromHandlePermanent(control));
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->IsAutomatic());
  EXPECT_EQ(SendMessageA(control, WM_USER + 5, 0, 0), 42);
  dialog.DestroyWindow();
  EXPECT_EQ(AutoControl::alive, 0);
}

TEST_F(ControlClass, AnObjectTheProgramMadeStaysWithTheProgram) {
  {
    AutoControl own;
    ASSERT_TRUE(own.CreateEx(0, "bxTestAutoControl", "", WS_POPUP, 0, 0, 30, 20, 0, 0));
    EXPECT_FALSE(own.IsAutomatic());
    EXPECT_EQ(AutoControl::alive, 1);
    EXPECT_EQ(own.SendMessage(WM_USER + 5), 42);
    EXPECT_EQ(own.SendMessage(WM_GETDLGCODE), DefWindowProcA(own.m_hWnd, WM_GETDLGCODE, 0, 0));
    own.DestroyWindow();
    EXPECT_EQ(AutoControl::alive, 1) << "not deleted by its window";
  }
  EXPECT_EQ(AutoControl::alive, 0);
}

TEST_F(ControlClass, ASuperclassKeepsTheSystemBehaviour) {
  ASSERT_STREQ(AutoStatic::RegisterClass(), "bxTestAutoStatic");
  const HWND hwnd = CreateWindowExA(0, "bxTestAutoStatic", "caption", WS_POPUP, 0, 0, 50, 20, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, HWND{0});
  EXPECT_NE(dynamic_cast<AutoStatic*>(CWnd::FromHandlePermanent(hwnd)), nullptr);
  char text[16] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  EXPECT_STREQ(text, "caption");
  EXPECT_EQ(SendMessageA(hwnd, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  DestroyWindow(hwnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
  EXPECT_TRUE(AutoStatic::UnregisterClass());
  WNDCLASSA wc{};
  EXPECT_FALSE(GetClassInfoA(bxLibraryInstance(), "bxTestAutoStatic", &wc));
}

TEST(PlainWnd, IsAFrameworkWindowWithNothingOfItsOwn) {
  bxCPlainWnd wnd;
  EXPECT_TRUE(wnd.IsKindOf(RUNTIME_CLASS(CWnd)));
  ASSERT_TRUE(wnd.CreateEx(0, uiwindowstest::FrameworkClass(), "", WS_POPUP, 0, 0, 10, 10, 0, 0));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  wnd.DestroyWindow();
}

}  // namespace
