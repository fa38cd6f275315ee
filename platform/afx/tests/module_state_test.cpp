// Module states: a library's own application object beside the program's,
// its handles while its state is current, and its message loop run nested
// until its frame closes, the quit message staying with that loop.
#include <platform/afx/frame_wnd.h>
#include <platform/afx/module_state.h>
#include <platform/afx/win_app.h>
#include <platform/user.h>

#include <gtest/gtest.h>

namespace {

constexpr HINSTANCE kLibrary = 0x4321;

void CALLBACK CloseMainFrame(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(0, id);
  if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_CLOSE);
}

TEST(ModuleState, ALibrarysApplicationAndHandlesLiveInItsOwnState) {
  CWinApp program("Program");
  AFX_MODULE_STATE library(TRUE, kLibrary);
  const HINSTANCE programResources = AfxGetResourceHandle();
  EXPECT_EQ(AfxGetModuleState(), AfxGetAppModuleState());
  {
    AFX_MANAGE_STATE(&library);
    CWinApp own("Library");
    EXPECT_EQ(AfxGetModuleState(), &library);
    EXPECT_EQ(AfxGetApp(), &own);
    EXPECT_EQ(AfxGetThread(), &own);
    EXPECT_STREQ(AfxGetAppName(), "Library");
    EXPECT_EQ(AfxGetInstanceHandle(), kLibrary);
    EXPECT_EQ(AfxGetResourceHandle(), kLibrary);
    {
      AFX_MANAGE_STATE(nullptr);
      EXPECT_EQ(AfxGetApp(), &program);
      EXPECT_EQ(AfxGetResourceHandle(), programResources);
    }
    EXPECT_EQ(AfxGetApp(), &own);
  }
  EXPECT_EQ(AfxGetApp(), &program);
  EXPECT_EQ(AfxGetThread(), &program);
  EXPECT_EQ(AfxGetResourceHandle(), programResources);
  // A library's state without an application answers with the program's.
  AFX_MANAGE_STATE(&library);
  EXPECT_EQ(AfxGetApp(), &program);
}

TEST(ModuleState, TheLibrarysLoopEndsWithItsFrameAndKeepsTheQuitMessage) {
  CWinApp program("Program");
  CFrameWnd hostFrame;
  ASSERT_TRUE(hostFrame.Create(nullptr, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 200, 100}));
  program.m_pMainWnd = &hostFrame;
  AFX_MODULE_STATE library(TRUE, kLibrary);
  {
    AFX_MANAGE_STATE(&library);
    CWinApp own("Library");
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
    own.m_pMainWnd = &frame;
    SetTimer(0, 0, 10, CloseMainFrame);
    own.Run();
    EXPECT_EQ(frame.m_hWnd, 0u);
    EXPECT_EQ(own.m_pMainWnd, nullptr);
  }
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(program.m_pMainWnd, &hostFrame);
  EXPECT_TRUE(hostFrame.IsWindowVisible());
  program.m_pMainWnd = nullptr;
}

}  // namespace
