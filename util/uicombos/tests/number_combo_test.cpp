// The number field's filter and Enter, and the flat look on the clock.
#include "combo_test.h"
#include "data/uicombos_test_ids.h"

#include <qndul50/numbercombo.h>

#include <platform/afx/dialog.h>

namespace {

using combotest::ComboTest;
using combotest::Parent;
using combotest::Pump;

std::string EditText(CWnd& edit) {
  char text[64] = {};
  ::GetWindowTextA(edit.m_hWnd, text, sizeof text);
  return text;
}

TEST_F(ComboTest, FilteredFieldKeepsDigitsAndBeepsOnce) {
  Parent parent;
  bxCNumberCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, RECT{10, 10, 110, 110}, &parent, 7, 0));
  combo.UpdateWindow();
  Pump();
  bxCNumberEdit& edit = combo.GetNumberEdit();
  ASSERT_NE(edit.m_hWnd, 0u) << "the edit child is attached on its first colour request";
  for (char ch : {'1', '2', 'a'}) ::SendMessageA(edit.m_hWnd, WM_CHAR, static_cast<WPARAM>(ch), 0);
  EXPECT_EQ(EditText(edit), "12");
  EXPECT_EQ(platform::user::RecordedBeeps().size(), 1u);

  edit.m_bFilter = FALSE;
  ::SendMessageA(edit.m_hWnd, WM_CHAR, 'x', 0);
  EXPECT_EQ(EditText(edit), "12x");
  EXPECT_EQ(::SendMessageA(edit.m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
}

class EnterDialog : public CDialog {
 public:
  EnterDialog() = default;
  std::vector<WPARAM> commands;
  int ok_presses = 0;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back(wParam);
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override { ++ok_presses; }
};

TEST_F(ComboTest, EnterReachesTheDialogAsCodeFFAndPressesNoDefaultButton) {
  EnterDialog dialog;
  ASSERT_TRUE(dialog.Create(IDD_ENTERDLG));
  dialog.ShowWindow(SW_SHOW);
  bxCNumberCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, RECT{5, 5, 105, 105}, &dialog,
                           IDC_NUMBER, 0));
  combo.UpdateWindow();
  Pump(dialog.m_hWnd);
  const HWND edit = combo.GetNumberEdit().m_hWnd;
  ASSERT_NE(edit, 0u);
  ::SetFocus(edit);
  ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  Pump(dialog.m_hWnd);
  EXPECT_EQ(dialog.ok_presses, 0);
  EXPECT_NE(std::find(dialog.commands.begin(), dialog.commands.end(),
                      static_cast<WPARAM>(MAKELONG(IDC_NUMBER, BX_NUMBER_ENTER))),
            dialog.commands.end());
  combo.DestroyWindow();
  dialog.DestroyWindow();
}

TEST_F(ComboTest, FlatComboRaisesUnderTheMouseAndWhileDropped) {
  Parent parent;
  ::SetCursorPos(390, 290);
  bxCNumberCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, RECT{10, 10, 110, 110}, &parent, 7,
                           BX_NUMBERCOMBO_FLAT));
  ::SetFocus(parent.m_hWnd);
  ::SendMessageA(combo.m_hWnd, WM_ENABLE, TRUE, 0);
  EXPECT_EQ(combo.GetHotState(), 0);

  RECT window{};
  combo.GetWindowRect(&window);
  ::SetCursorPos(window.left + 5, window.top + 5);
  ::SendMessageA(combo.m_hWnd, WM_MOUSEMOVE, 0, MAKELONG(5, 5));
  EXPECT_EQ(combo.GetHotState(), 1);

  // Dropped: stays raised after the mouse leaves.
  combo.ShowDropDown(TRUE);
  Pump();
  ::SetCursorPos(390, 290);
  Advance(200);
  EXPECT_EQ(combo.GetHotState(), 1);
  combo.ShowDropDown(FALSE);
  Pump();
  ::SetFocus(parent.m_hWnd);
  Pump();
  EXPECT_EQ(combo.GetHotState(), 0);

  // Left without the list or the focus: flat again within 100 ms.
  ::SetCursorPos(window.left + 5, window.top + 5);
  ::SendMessageA(combo.m_hWnd, WM_MOUSEMOVE, 0, MAKELONG(5, 5));
  EXPECT_EQ(combo.GetHotState(), 1);
  ::SetCursorPos(390, 290);
  Advance(100);
  EXPECT_EQ(combo.GetHotState(), 0);

  // Disabled: flat under the mouse.
  combo.EnableWindow(FALSE);
  ::SetCursorPos(window.left + 5, window.top + 5);
  ::SendMessageA(combo.m_hWnd, WM_MOUSEMOVE, 0, MAKELONG(5, 5));
  EXPECT_EQ(combo.GetHotState(), 0);
}

}  // namespace
