// The application's message boxes: the default icons, the owner, the
// modeless windows held off and the prompt's help context while a box is up.
#include <platform/afx/message_box.h>
#include <platform/afx/win_app.h>
#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(main_.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, 0, 0));
    app_.m_pMainWnd = &main_;
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    platform::user::SetMessageBoxHandler(nullptr);
    app_.m_pMainWnd = nullptr;
    main_.DestroyWindow();
  }
  // A window the main window owns, shown.
  HWND Owned(const char* title) {
    return CreateWindowExA(0, "Static", title, WS_POPUP | WS_VISIBLE, 40, 40, 100, 80, main_.m_hWnd, 0, 0, nullptr);
  }
  // Runs a box whose handler looks at the state while it is up.
  int WhileUp(UINT type, UINT promptId, const std::function<void(const platform::user::MessageBoxRequest&)>& look) {
    platform::user::SetMessageBoxHandler([&look](const platform::user::MessageBoxRequest& box) {
      look(box);
      return IDOK;
    });
    return app_.DoMessageBox("Text", type, promptId);
  }

  CWinApp app_{"Box Test"};
  CWnd main_;
};

struct Icon {
  UINT type;
  UINT shown;
};

TEST_F(MessageBoxTest, ABoxWithoutAnIconGetsTheExclamationMarkUnlessItRetries) {
  for (const Icon& c : {Icon{MB_OK, MB_OK | MB_ICONEXCLAMATION}, Icon{MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
                        Icon{MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
                        Icon{MB_YESNOCANCEL | MB_DEFBUTTON2, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
                        Icon{MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE}, Icon{MB_RETRYCANCEL, MB_RETRYCANCEL},
                        Icon{MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
                        Icon{MB_RETRYCANCEL | MB_ICONHAND, MB_RETRYCANCEL | MB_ICONHAND}}) {
    platform::user::ClearMessageBoxRecord();
    app_.DoMessageBox("Text", c.type, 0);
    const auto boxes = platform::user::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type, c.shown) << std::hex << c.type;
    EXPECT_EQ(boxes[0].caption, "Box Test");
    EXPECT_EQ(boxes[0].owner, main_.m_hWnd);
  }
}

TEST_F(MessageBoxTest, ThePromptsHelpContextHoldsWhileTheBoxIsUp) {
  app_.m_dwPromptContext = 0x1234;
  DWORD during = 0;
  WhileUp(MB_OK, 6024, [&](const auto&) { during = app_.m_dwPromptContext; });
  EXPECT_EQ(during, 0x30000u + 6024);
  EXPECT_EQ(app_.m_dwPromptContext, 0x1234u);
  WhileUp(MB_OK, 0, [&](const auto&) { during = app_.m_dwPromptContext; });
  EXPECT_EQ(during, 0x1234u) << "no prompt id, no context of its own";
}

TEST_F(MessageBoxTest, ModelessWindowsTakeNoInputWhileTheBoxIsUp) {
  const HWND palette = Owned("Palette");
  const HWND off = Owned("Off");
  EnableWindow(off, FALSE);
  const HWND stranger = CreateWindowExA(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
  bool paletteEnabled = true, strangerEnabled = false;
  HWND owner = 0;
  WhileUp(MB_OK, 0, [&](const auto& box) {
    owner = box.owner;
    paletteEnabled = IsWindowEnabled(palette);
    strangerEnabled = IsWindowEnabled(stranger);
  });
  EXPECT_FALSE(paletteEnabled);
  EXPECT_TRUE(strangerEnabled) << "not the main window's";
  EXPECT_TRUE(IsWindowEnabled(palette));
  EXPECT_FALSE(IsWindowEnabled(off)) << "disabled before, disabled after";
  EXPECT_EQ(owner, main_.m_hWnd);
  for (HWND w : {palette, off, stranger}) DestroyWindow(w);
}

TEST_F(MessageBoxTest, TheBoxGoesOverAnOpenModalDialogAndNowhereWhileTheMainWindowIsHidden) {
  const HWND dialog = Owned("Modal");
  EnableWindow(main_.m_hWnd, FALSE);
  bool dialogEnabled = false;
  HWND owner = 0;
  WhileUp(MB_OK, 0, [&](const auto& box) {
    owner = box.owner;
    dialogEnabled = IsWindowEnabled(dialog);
  });
  EXPECT_EQ(owner, dialog);
  EXPECT_TRUE(dialogEnabled) << "the box's own owner stays as it is";
  DestroyWindow(dialog);
  EnableWindow(main_.m_hWnd, TRUE);

  main_.ShowWindow(SW_HIDE);
  WhileUp(MB_OK, 0, [&](const auto& box) { owner = box.owner; });
  EXPECT_EQ(owner, 0u);
}

}  // namespace
