// The Paragraph dialog run modally with typed values: "A&fter" takes -25
// but not -30, a character spacing of 70 leaves the field as it was and
// keeps the dialog open on OK, a chosen alignment is given, and the dialog
// looks as reviewed; a margin typed in millimetres is kept in inches.
#include <qndtest/framework_windows.h>

#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "textfmt/paragraph_dlg.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Click;
using textfmt_test::ExpectLooksAsReviewed;
using ScriptedParagraph = qndtest::ScriptedDialog<bxCParagraphDlg>;

constexpr UINT kAlignmentList = 1449;
constexpr UINT kCharSpacingEdit = 1539;
constexpr UINT kSpaceAfterEdit = 1453;
constexpr UINT kLeftMargin = 1455;
constexpr UINT kRightMargin = 1456;
constexpr UINT kIndent = 1457;

// Keys into an edit over its whole text, as typed.
void TypeInto(CWnd& dialog, UINT id, LPCSTR text) {
  const HWND edit = ::GetDlgItem(dialog.m_hWnd, id);
  ::SendMessageA(edit, EM_SETSEL, 0, -1);
  for (const char* c = text; *c != '\0'; ++c) ::SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(*c), 0);
}

TEST(ParagraphDialog, TypedValuesWithinTheirRanges) {
  ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  ASSERT_NE(RegisterUnitEditClass(), nullptr);
  ScriptedParagraph dialog(nullptr);
  for (qxTextFormatField field : {qxTfValue6, qxTfValue7, qxTfValue15, qxTfSpacing, qxTfLeftIndent, qxTfFirstIndent})
    dialog.Format().states[field] = 1;
  dialog.Format().states[qxTfAlignment] = 2;  // paragraphs aligned differently
  dialog.Format().value6 = 100;
  dialog.Format().value7 = 100;
  dialog.Format().leftIndent = {1, 0x8000};
  dialog.Format().firstIndent = {1, 0};
  dialog.body = [&](ScriptedParagraph& d) {
    EXPECT_EQ(d.SendDlgItemMessage(kAlignmentList, CB_GETCURSEL, 0, 0), CB_ERR);
    d.SendDlgItemMessage(kAlignmentList, CB_SETCURSEL, 2, 0);
    d.SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_SELCHANGE << 16) | kAlignmentList),
                  static_cast<LPARAM>(::GetDlgItem(d.m_hWnd, kAlignmentList)));
    TypeInto(d, kSpaceAfterEdit, "-25");
    EXPECT_EQ(LONG{d.Format().spacing}, -25);
    TypeInto(d, kSpaceAfterEdit, "-30");
    EXPECT_NE(LONG{d.Format().spacing}, -30) << "refused";
    TypeInto(d, kSpaceAfterEdit, "-25");
    TypeInto(d, kCharSpacingEdit, "70");
    EXPECT_EQ(LONG{d.Format().value6}, 100) << "an invalid text leaves the field";
    ExpectLooksAsReviewed(d, "paragraph.png");
    Click(d, IDOK);
    EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "70 keeps the dialog open";
    TypeInto(d, kCharSpacingEdit, "80");
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(LONG{dialog.Format().alignment}, 2);
  EXPECT_EQ(dialog.Format().states[qxTfAlignment], 1);
  EXPECT_EQ(LONG{dialog.Format().value6}, 80);
}

// Margins typed in another unit than the user's are kept as inches (unit 1),
// the measure the unit edit gives.
TEST(ParagraphDialog, AMarginTypedInMillimetresIsStoredInInches) {
  ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  ASSERT_NE(RegisterUnitEditClass(), nullptr);
  struct Case {
    UINT id;
    qxTextFormatField field;
    qxMeasure qxTextFormat::*value;
    LPCSTR typed;
    LONG inches;  // 16.16
  };
  const Case cases[] = {{kLeftMargin, qxTfLeftIndent, &qxTextFormat::leftIndent, "25.4 mm", 0x10000},
                        {kIndent, qxTfFirstIndent, &qxTextFormat::firstIndent, "12.7mm", 0x8000},
                        {kRightMargin, qxTfRightIndent, &qxTextFormat::rightIndent, "0.25 in", 0x4000}};
  ScriptedParagraph dialog(nullptr);
  dialog.body = [&](ScriptedParagraph& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      TypeInto(d, c.id, c.typed);
      EXPECT_EQ(d.Format().states[c.field], 1);
      EXPECT_EQ((d.Format().*c.value).unit, 1);
      EXPECT_EQ((d.Format().*c.value).value, c.inches);
    }
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  for (const Case& c : cases) EXPECT_EQ((dialog.Format().*c.value).value, c.inches) << c.typed;
}

}  // namespace
