// The Font dialog run modally with injected input over the real engine's
// font table: mixed bold shows no style and a chosen style sets both
// fields, Shadow clears Emboss, a size out of range leaves the size mixed
// and hides the sample, a typed font name selects the font, the sample
// shows in the chosen format, and the dialog ends with the edited format.
#include <qndtest/framework_windows.h>

#include "textfmt/font_dlg.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Click;
using textfmt_test::ExpectLooksAsReviewed;
using textfmt_test::Presentation;
using textfmt_test::Text;
using textfmt_test::Type;
using ScriptedFont = qndtest::ScriptedDialog<bxCFontDlg>;

constexpr UINT kFontList = 1440;
constexpr UINT kStyleList = 1441;
constexpr UINT kSizeList = 1442;
constexpr UINT kShadow = 1444;
constexpr UINT kEmboss = 1446;

// A choice in a list as the user makes it: the selection, then its notice.
void Choose(CWnd& dialog, UINT id, int index) {
  dialog.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_SELCHANGE << 16) | id),
                     static_cast<LPARAM>(::GetDlgItem(dialog.m_hWnd, id)));
  qndtest::PumpMessages();
}


qxTextFormat Selection() {
  qxTextFormat format{};
  for (qxTextFormatField field : {qxTfFont, qxTfRunBit1, qxTfSize, qxTfColor, qxTfRunBit2, qxTfRunBit3, qxTfRunBit6,
                                  qxTfRunBit7})
    format.states[field] = 1;
  format.states[qxTfRunBit0] = 2;  // bold and regular text
  format.font = 1;
  format.size = 24;
  format.color = 0x00000080;
  format.runBit6 = 1;
  return format;
}

TEST(FontDialog, FieldsFollowTheControls) {
  Presentation presentation;
  ScriptedFont dialog(presentation.Get(), nullptr);
  dialog.Format() = Selection();
  dialog.body = [&](ScriptedFont& d) {
    EXPECT_EQ(d.SendDlgItemMessage(kStyleList, CB_GETCURSEL, 0, 0), CB_ERR) << "mixed bold: no style";
    EXPECT_FALSE(d.IsSampleReady());
    Choose(d, kStyleList, 2);
    EXPECT_EQ(Text(d, kStyleList), "Italic");
    EXPECT_EQ(LONG{d.Format().runBit0}, 0);
    EXPECT_EQ(LONG{d.Format().runBit1}, 1);
    EXPECT_TRUE(d.IsSampleReady());
    Click(d, kShadow);
    EXPECT_NE(d.IsDlgButtonChecked(kEmboss), BST_CHECKED);
    EXPECT_EQ(LONG{d.Format().runBit6}, 0);
    Type(d, kSizeList, "571");
    EXPECT_EQ(d.Format().states[qxTfSize], 2);
    EXPECT_FALSE(d.IsSampleReady());
    Type(d, kSizeList, "36");
    EXPECT_TRUE(d.IsSampleReady());
    const std::string second = static_cast<LPCSTR>(ReadFontTable(presentation.Get()).at(1).name);
    Type(d, kFontList, second.c_str());
    EXPECT_EQ(LONG{d.Format().font}, 2);
    Type(d, kFontList, "No Such Font");
    EXPECT_EQ(d.Format().states[qxTfFont], 2);
    Type(d, kFontList, second.c_str());
    EXPECT_TRUE(d.IsSampleReady());
    ExpectLooksAsReviewed(d, "font.png");
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(LONG{dialog.Format().size}, 36);
  EXPECT_EQ(LONG{dialog.Format().runBit7}, 1);
}

}  // namespace
