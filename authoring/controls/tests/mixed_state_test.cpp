// The mixed-state helpers on real controls: setters by state, readers,
// exchanges that read back only entries with one value, searches by item
// data, the display texts and the filter string.
#include "controls/formatted_edit.h"
#include "controls/mixed_state.h"
#include "controls/unit_edit.h"
#include "controls_test_support.h"

#include <platform/afx/exception.h>
#include <platform/user/common_controls.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using controlstest::Host;
using controlstest::Pump;

enum : UINT { kCheck = 200, kEdit, kTrackbar, kCombo, kNumber, kLength, kList };

class MixedStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    RegisterUnitEditClass();
    RegisterFormattedEditClass();
    check = host.Child("BUTTON", "", kCheck, BS_AUTO3STATE);
    edit = host.Child("EDIT", "", kEdit, 0, 40);
    trackbar = host.Child(TRACKBAR_CLASS, "", kTrackbar, 0, 70);
    combo = host.Child("COMBOBOX", "", kCombo, CBS_DROPDOWN, 100);
    number = host.Child(bxCFormattedEdit::kClassInfo.name, "-1000,1000,1,%i", kNumber, 0, 130);
    length = host.Child(bxCUnitEdit::kClassInfo.name, "1,0,655360,.1", kLength, 0, 160);
    list = host.Child("LISTBOX", "", kList, 0, 190);
    Pump();
    ::SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
  }
  static std::string TextOf(HWND hwnd) {
    char text[64] = {};
    ::GetWindowTextA(hwnd, text, sizeof text);
    return text;
  }
  LRESULT CheckOf() const { return ::SendMessageA(check, BM_GETCHECK, 0, 0); }

  Host host;
  HWND check{}, edit{}, trackbar{}, combo{}, number{}, length{}, list{};
};

TEST_F(MixedStateTest, SettersShowEachState) {
  struct Case {
    WORD state;
    LONG flag;
    BOOL enabled;
    LRESULT check;
  } const boxes[] = {
      {1, 1, TRUE, BST_CHECKED}, {2, 1, TRUE, BST_INDETERMINATE}, {3, 1, FALSE, BST_UNCHECKED},
      {0, 1, TRUE, BST_UNCHECKED}, {0x0101, 0, TRUE, BST_UNCHECKED},
  };
  for (const Case& c : boxes) {
    SetCheckBoxState(&host, kCheck, c.state, c.flag);
    EXPECT_EQ(::IsWindowEnabled(check), c.enabled) << c.state;
    EXPECT_EQ(CheckOf(), c.check) << c.state;
  }

  ::SendMessageA(trackbar, TBM_SETPOS, TRUE, 7);
  SetTrackbarState(&host, kTrackbar, 0, 5);
  EXPECT_EQ(::SendMessageA(trackbar, TBM_GETPOS, 0, 0), 7);
  SetTrackbarState(&host, kTrackbar, 2, 5);
  EXPECT_EQ(::SendMessageA(trackbar, TBM_GETPOS, 0, 0), 1);
  EXPECT_TRUE(::IsWindowEnabled(trackbar));
  SetTrackbarState(&host, kTrackbar, 3, 5);
  EXPECT_FALSE(::IsWindowEnabled(trackbar));

  SetEditTextState(&host, kEdit, 3, "x");
  EXPECT_EQ(TextOf(edit), "[None]");
  EXPECT_TRUE(::IsWindowEnabled(edit));
  SetEditTextState(&host, kEdit, 2, "x");
  EXPECT_EQ(TextOf(edit), "[Mixed]");
  SetEditTextState(&host, kEdit, 1, "plain");
  EXPECT_EQ(TextOf(edit), "plain");

  SetEditNumberState(&host, kNumber, 1, -7);
  EXPECT_EQ(TextOf(number), "-7");
  SetEditNumberState(&host, kNumber, 3, 5);
  EXPECT_EQ(TextOf(number), "");
  EXPECT_FALSE(::IsWindowEnabled(number));
  const qxMeasure inch{qxUnitInches, 65536};
  SetEditValuePairState(&host, kLength, 1, &inch);
  EXPECT_EQ(TextOf(length), "1\"");
}

TEST_F(MixedStateTest, ComboNumberWritesAnUnlistedNumberIntoADropDown) {
  for (const char* size : {"8", "10", "12"}) ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size));
  SetComboNumberState(&host, kCombo, 1, 10);
  EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  SetComboNumberState(&host, kCombo, 1, 11);
  EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(TextOf(combo), "11");
}

TEST_F(MixedStateTest, SearchesByItemData) {
  CWnd* wnd = CWnd::FromHandle(combo);
  const DWORD data[] = {0, 7, 9, 7};
  for (DWORD d : data) {
    const auto index = ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    ::SendMessageA(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(d));
  }
  EXPECT_EQ(FindComboItemData(wnd, 0, FALSE), -1);
  EXPECT_EQ(FindComboItemData(wnd, 0, TRUE), 0);
  EXPECT_EQ(FindComboItemData(wnd, 7, FALSE), 1);
  EXPECT_EQ(FindComboItemData(wnd, 5, TRUE), -1);
  EXPECT_EQ(SelectComboItemData(wnd, 9, TRUE), 2);
  EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  SetComboState(&host, kCombo, 1, 7);
  EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  SetComboState(&host, kCombo, 2, 7);
  EXPECT_EQ(::SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
}

// A dialog-like owner whose exchange runs the helpers over stored entries.
struct Entries {
  WORD checkState = 2;
  LONG checkFlag = 0;
  WORD numberState = 1;
  LONG number = 12;
  WORD lengthState = 2;
  qxMeasure length{qxUnitInches, 0};
  BOOL failOnInvalid = FALSE;

  void Exchange(CWnd* owner, BOOL save) {
    CDataExchange dx(owner, save);
    DDX_CheckState(&dx, kCheck, &checkState, &checkFlag);
    DDX_EditNumber(&dx, kNumber, &numberState, &number, failOnInvalid);
    DDX_EditValuePair(&dx, kLength, &lengthState, &length, failOnInvalid);
  }
};

TEST_F(MixedStateTest, SavingReadsBackOnlyEntriesWithOneValue) {
  Entries entries;
  entries.Exchange(&host, FALSE);
  EXPECT_EQ(CheckOf(), BST_INDETERMINATE);
  EXPECT_EQ(TextOf(number), "12");
  EXPECT_EQ(TextOf(length), "");

  ::SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
  ::SetWindowTextA(length, "2\"");
  ::SetWindowTextA(number, "40");
  entries.Exchange(&host, TRUE);
  EXPECT_EQ(entries.checkState, 2);
  EXPECT_EQ(entries.checkFlag, 0);
  EXPECT_EQ(entries.lengthState, 2);
  EXPECT_EQ(entries.length.value, 0);
  EXPECT_EQ(entries.number, 40);

  WORD state = entries.lengthState;
  ASSERT_TRUE(GetEditValuePair(&host, kLength, &state, &entries.length));
  EXPECT_EQ(state, 1);
  EXPECT_EQ(entries.length.value, 131072);
}

TEST_F(MixedStateTest, AnInvalidNumberFailsTheSaveOnlyWhenAsked) {
  Entries entries;
  dynamic_cast<bxCFormattedEdit*>(CWnd::FromHandlePermanent(number))->SetTextQuiet("none");
  entries.Exchange(&host, TRUE);
  EXPECT_EQ(entries.number, 12);

  entries.failOnInvalid = TRUE;
  bool failed = false;
  try {
    entries.Exchange(&host, TRUE);
  } catch (const CUserException&) {
    failed = true;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(::GetFocus(), number);
}

TEST(MixedStateTexts, BorderAndShadowDescriptions) {
  qxStyleAttrs attrs{};
  CString text;
  attrs.lineKindState = 1;
  attrs.lineKind = 1;
  attrs.lineMeasureStates[0] = 1;
  attrs.lineMeasures[0] = {qxUnitInches, 910};
  EXPECT_EQ(GetBorderDescription(&attrs, text), 17);
  EXPECT_STREQ(text, "Solid - 1.000 pt.");
  attrs.lineKindState = 2;
  GetBorderDescription(&attrs, text);
  EXPECT_STREQ(text, "[Mixed]");

  attrs.shadowKindState = 1;
  attrs.shadowKind = 2;
  attrs.shadowOffsetXState = attrs.shadowOffsetYState = 1;
  attrs.shadowOffsetX = {qxUnitInches, 32768};
  attrs.shadowOffsetY = {qxUnitInches, -65536};
  GetShadowDescription(&attrs, text);
  EXPECT_STREQ(text, "Pattern - 0.5\", -1\"");
  attrs.shadowKindState = 3;
  GetShadowDescription(&attrs, text);
  EXPECT_STREQ(text, "[None]");
}

TEST(MixedStateTexts, FilterStringKeepsItsLength) {
  char filter[] = "All Files (*.*)|*.*||";
  const size_t length = std::strlen(filter);
  MakeFilterString(filter);
  EXPECT_EQ(std::memcmp(filter, "All Files (*.*)\0*.*\0\0", length + 1), 0);
  EXPECT_EQ(CheckValueFromState(2, 1), 2);
  EXPECT_EQ(CheckValueFromState(3, 1), 0);
  EXPECT_EQ(CheckValueFromState(1, 1), 1);
}

}  // namespace
