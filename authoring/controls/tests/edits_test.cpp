// The unit and formatted edits as windows: made from template texts by their
// registered classes, stepped by injected keys, refusing and correcting texts.
#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using controlstest::Host;
using controlstest::PressKey;
using controlstest::Pump;

class EditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterUnitEditClass();
    RegisterFormattedEditClass();
  }
  template <class T>
  T* Make(LPCSTR className, LPCSTR templateText, UINT id = 100) {
    const HWND hwnd = host.Child(className, templateText, id);
    Pump();
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(hwnd));
  }
  static std::string TextOf(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return static_cast<LPCSTR>(text);
  }
  Host host;
};

TEST_F(EditsTest, TemplateTextConfiguresAndIsCleared) {
  auto* unit = Make<bxCUnitEdit>(bxCUnitEdit::kClassInfo.name, "3,0,6553600,.5", 100);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetUnits(), bxUnitPixels);
  EXPECT_DOUBLE_EQ(unit->GetStep(), 1.0);
  qxMeasure minimum{}, maximum{};
  unit->GetRange(minimum, maximum);
  EXPECT_EQ(maximum.value, 6553600);
  EXPECT_EQ(TextOf(unit), "");
  EXPECT_NE(unit->GetSpinButton(), HWND{0});

  auto* number = Make<bxCFormattedEdit>(bxCFormattedEdit::kClassInfo.name, "-75,75,1", 101);
  ASSERT_NE(number, nullptr);
  EXPECT_STREQ(number->GetFormat(), "%.1f");
  EXPECT_EQ(TextOf(number), "");
}

TEST_F(EditsTest, TypedPointsInAnInchEditAreHalfAnInchAndPointsFromThenOn) {
  auto* edit = Make<bxCUnitEdit>(bxCUnitEdit::kClassInfo.name, "1,0,6553600,.1");
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("36 pt");
  EXPECT_EQ(edit->GetValue().value, 32768);
  EXPECT_EQ(edit->GetUnits(), bxUnitPoints);
  edit->SetText({qxUnitInches, 65536});
  EXPECT_EQ(TextOf(edit), "72 pt.");
}

TEST_F(EditsTest, AnUnknownSuffixIsRefusedAndCorrectedIntoTheRange) {
  auto* edit = Make<bxCUnitEdit>(bxCUnitEdit::kClassInfo.name, "1,65536,655360,.1");
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("2 px");
  qxMeasure out{};
  EXPECT_FALSE(edit->ParseText(out));
  EXPECT_FALSE(edit->Validate(FALSE));
  EXPECT_EQ(TextOf(edit), "2 px");
  EXPECT_FALSE(edit->Validate(TRUE));
  EXPECT_EQ(TextOf(edit), "1\"");
  EXPECT_TRUE(edit->Validate(FALSE));
}

TEST_F(EditsTest, PercentFormatReadsAndStepsToTheMaximum) {
  auto* edit = Make<bxCFormattedEdit>(bxCFormattedEdit::kClassInfo.name, "0,100,2,%.0f%%");
  ASSERT_NE(edit, nullptr);
  edit->SetValue(50);
  EXPECT_EQ(TextOf(edit), "50%");
  EXPECT_DOUBLE_EQ(edit->GetValue(), 50);
  edit->SetValue(99);
  edit->Step(bxStepUp);
  EXPECT_EQ(TextOf(edit), "100%");
}

TEST_F(EditsTest, IntegerFormatTruncatesAndOutsideTextIsClamped) {
  auto* edit = Make<bxCFormattedEdit>(bxCFormattedEdit::kClassInfo.name, "-1000,1000,1,%i");
  ASSERT_NE(edit, nullptr);
  edit->SetValue(-7.9);
  EXPECT_EQ(TextOf(edit), "-7");
  host.SetDlgItemText(100, "2000");
  EXPECT_EQ(TextOf(edit), "1000");
  edit->SetRange(10, 5);
  double minimum = 0, maximum = 0;
  edit->GetRange(minimum, maximum);
  EXPECT_DOUBLE_EQ(minimum, -1000);
  EXPECT_DOUBLE_EQ(maximum, 1000);
  EXPECT_FALSE(edit->SetFormat("%s", TRUE));
  EXPECT_STREQ(edit->GetFormat(), "%i");
}

TEST_F(EditsTest, KeysStepAndEachStepNotifiesInOrder) {
  auto* edit = Make<bxCFormattedEdit>(bxCFormattedEdit::kClassInfo.name, "0,100,2,%.0f");
  ASSERT_NE(edit, nullptr);
  edit->SetValue(10);
  edit->SetFocus();
  Pump();
  struct Case {
    UINT key;
    bool control;
    const char* text;
  } const cases[] = {
      {VK_UP, false, "12"}, {VK_DOWN, false, "10"}, {VK_PRIOR, false, "20"},
      {VK_NEXT, false, "10"}, {VK_UP, true, "100"}, {VK_DOWN, true, "0"},
  };
  for (const Case& c : cases) {
    host.codes.clear();
    PressKey(c.key, c.control);
    EXPECT_EQ(TextOf(edit), c.text);
    // The new text's own notices come first; the step's three end the list.
    ASSERT_GE(host.codes.size(), 3u) << c.text;
    EXPECT_EQ(std::vector<WORD>(host.codes.end() - 3, host.codes.end()),
              (std::vector<WORD>{EN_UPDATE, EN_CHANGE, BX_EN_STEPPED}))
        << c.text;
    EXPECT_EQ(std::count(host.codes.begin(), host.codes.end(), BX_EN_STEPPED), 1) << c.text;
    const DWORD selection = edit->GetSel();
    EXPECT_EQ(LOWORD(selection), edit->GetWindowTextLength());
    EXPECT_EQ(HIWORD(selection), edit->GetWindowTextLength());
  }
}

TEST_F(EditsTest, ReadOnlyIgnoresTheStepKeysAndDisablesTheSpin) {
  auto* edit = Make<bxCUnitEdit>(bxCUnitEdit::kClassInfo.name, "1,0,655360,1");
  ASSERT_NE(edit, nullptr);
  edit->SetText({qxUnitInches, 65536});
  edit->SetReadOnly(TRUE);
  EXPECT_FALSE(::IsWindowEnabled(edit->GetSpinButton()));
  edit->SetFocus();
  host.codes.clear();
  PressKey(VK_UP);
  EXPECT_EQ(TextOf(edit), "1\"");
  EXPECT_TRUE(host.codes.empty());
}

TEST_F(EditsTest, SpinWrapsCountAsSingleSteps) {
  auto* edit = Make<bxCFormattedEdit>(bxCFormattedEdit::kClassInfo.name, "0,100,1,%.0f");
  ASSERT_NE(edit, nullptr);
  edit->SetValue(50);
  edit->SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 4));
  EXPECT_EQ(TextOf(edit), "49");
  edit->SendMessage(WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 0));
  EXPECT_EQ(TextOf(edit), "50");
}

TEST_F(EditsTest, TemplateObjectsDieWithTheirWindowsCodeObjectsDoNot) {
  auto* automatic = Make<bxCFormattedEdit>(bxCFormattedEdit::kClassInfo.name, "0,10,1", 102);
  ASSERT_NE(automatic, nullptr);
  EXPECT_TRUE(automatic->IsAutomatic());
  ::DestroyWindow(automatic->m_hWnd);

  bxCFormattedEdit owned;
  ASSERT_TRUE(owned.CWnd::Create(bxCFormattedEdit::kClassInfo.name, "", WS_CHILD | WS_VISIBLE, RECT{10, 40, 130, 64}, &host, 103));
  EXPECT_FALSE(owned.IsAutomatic());
  owned.SetValue(5);
  EXPECT_EQ(TextOf(&owned), "5.0");
  owned.DestroyWindow();
  EXPECT_EQ(owned.m_hWnd, HWND{0});
}

}  // namespace
