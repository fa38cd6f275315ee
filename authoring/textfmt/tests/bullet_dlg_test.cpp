// The Bullet dialog run modally with injected clicks: "Use Bullet
// Character" on a text without a character gives "-", a bullet known to
// be off leaves the font, size, colour and grid disabled, a size of 121 is
// refused on OK, and the dialog looks as reviewed.
#include <qndtest/framework_windows.h>
#include <qndtest/private_font.h>

#include <string>
#include <vector>

#include "controls/formatted_edit.h"
#include "textfmt/bullet_dlg.h"
#include "textfmt_fixture.h"

namespace {

using textfmt_test::Click;
using textfmt_test::Enabled;
using textfmt_test::ExpectLooksAsReviewed;
using textfmt_test::Presentation;
using ScriptedBullet = qndtest::ScriptedDialog<bxCBulletDlg>;

constexpr UINT kUseBullet = 1652;
constexpr UINT kBulletFontList = 1440;
constexpr UINT kBulletSize = 1459;
constexpr UINT kCharGrid = 1972;

// The format is set up before DoModal; the body then works the live controls, and the last checks
// read the format once the window is gone.
TEST(BulletDialog, CharacterOffStateAndSize) {
  ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  Presentation presentation;
  ScriptedBullet dialog(presentation.Get(), nullptr);
  // State 1 marks a field as having one known value. The bullet's text is marked so but given no
  // character, which is the case where "-" is filled in.
  for (qxTextFormatField field : {qxTfFont, qxTfBulletOn, qxTfBulletText, qxTfBulletFont, qxTfBulletSize,
                                  qxTfBulletColor})
    dialog.Format().states[field] = 1;
  dialog.Format().font = 1;
  dialog.Format().bulletFont = 1;
  dialog.Format().bulletSize = 24;
  dialog.Format().bulletOn = 0;
  dialog.body = [&](ScriptedBullet& d) {
    for (UINT id : {kBulletFontList, kBulletSize, kCharGrid}) EXPECT_FALSE(Enabled(d, id)) << id << ": bullet off";
    // The bullet's font is 1 like the text's, so the default entry stands for it and it gets no
    // row of its own.
    EXPECT_EQ(d.SendDlgItemMessage(kBulletFontList, CB_GETCOUNT, 0, 0), 1) << "[Default Font] alone";
    Click(d, kUseBullet);
    EXPECT_STREQ(d.Format().bulletText, "-");
    EXPECT_TRUE(Enabled(d, kCharGrid));
    // The grid's first cell is character 32, the blank, so "-" (45) is cell 13.
    EXPECT_EQ(d.Grid().GetFirstSel(), '-' - 32);
    ExpectLooksAsReviewed(d, "bullet.png");
    // 120 is the largest size taken, so 121 is the first one refused; the 36 typed after it lets
    // the second OK through.
    d.SetDlgItemText(kBulletSize, "121");
    Click(d, IDOK);
    EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "121 is refused";
    d.SetDlgItemText(kBulletSize, "36");
    Click(d, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(LONG{dialog.Format().bulletOn}, 1);
  EXPECT_EQ(LONG{dialog.Format().bulletSize}, 36);
}

// A symbol font of the system is listed after "[Default Font]", the text
// fonts are not, and choosing it makes it the bullet's font.
TEST(BulletDialog, TheFontListHoldsTheSymbolFonts) {
  ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  const std::string ttf = textfmt_test::Scratch("symbols.ttf").string();
  ASSERT_TRUE(qndtest::WritePrivateFont(ttf, qndtest::kPrivateSymbolFamily, qndtest::SymbolMark::kCodePage));
  // The font is added before the presentation is made, because its entry is looked up in that
  // presentation's font table.
  ASSERT_EQ(AddFontResourceA(ttf.c_str()), 1);
  {
    // The inner block ends the presentation and the dialog before the font resource is removed.
    Presentation presentation;
    LONG symbolFont = 0;
    for (const bxFontEntry& font : ReadFontTable(presentation.Get()))
      if (font.name == qndtest::kPrivateSymbolFamily) symbolFont = font.index;
    // 0 is the starting value and means that no entry had the family's name.
    ASSERT_NE(symbolFont, 0);
    ScriptedBullet dialog(presentation.Get(), nullptr);
    for (qxTextFormatField field : {qxTfFont, qxTfBulletOn, qxTfBulletText, qxTfBulletFont})
      dialog.Format().states[field] = 1;
    dialog.Format().font = 1;
    dialog.Format().bulletFont = 1;
    dialog.Format().bulletOn = 1;
    dialog.Format().bulletText = "o";
    dialog.body = [&](ScriptedBullet& d) {
      std::vector<std::string> listed;
      const auto count = d.SendDlgItemMessage(kBulletFontList, CB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        char text[64] = {};
        d.SendDlgItemMessage(kBulletFontList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        listed.emplace_back(text);
      }
      EXPECT_EQ(listed, (std::vector<std::string>{"[Default Font]", qndtest::kPrivateSymbolFamily}));
      // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the notice follows by hand, with its
      // code in the high word and the control's id in the low one.
      d.SendDlgItemMessage(kBulletFontList, CB_SETCURSEL, 1, 0);
      d.SendMessage(WM_COMMAND, static_cast<WPARAM>((CBN_SELCHANGE << 16) | kBulletFontList),
                    static_cast<LPARAM>(::GetDlgItem(d.m_hWnd, kBulletFontList)));
      Click(d, IDOK);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The format takes the font's index in the table, not its row in the list, which is 1 here.
    EXPECT_EQ(LONG{dialog.Format().bulletFont}, symbolFont);
  }
  EXPECT_TRUE(RemoveFontResourceA(ttf.c_str()));
}

}  // namespace
