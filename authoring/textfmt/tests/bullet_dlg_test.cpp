// The Bullet dialog run modally with injected clicks: "Use Bullet
// Character" on a text without a character gives "-", a bullet known to
// be off leaves the font, size, colour and grid disabled, a size of 121 is
// refused on OK, and the dialog looks as reviewed.
#include <qndtest/framework_windows.h>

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

TEST(BulletDialog, CharacterOffStateAndSize) {
  ASSERT_NE(RegisterFormattedEditClass(), nullptr);
  Presentation presentation;
  ScriptedBullet dialog(presentation.Get(), nullptr);
  for (qxTextFormatField field : {qxTfFont, qxTfBulletOn, qxTfBulletText, qxTfBulletFont, qxTfBulletSize,
                                  qxTfBulletColor})
    dialog.Format().states[field] = 1;
  dialog.Format().font = 1;
  dialog.Format().bulletFont = 1;
  dialog.Format().bulletSize = 24;
  dialog.Format().bulletOn = 0;
  dialog.body = [&](ScriptedBullet& d) {
    for (UINT id : {kBulletFontList, kBulletSize, kCharGrid}) EXPECT_FALSE(Enabled(d, id)) << id << ": bullet off";
    EXPECT_EQ(d.SendDlgItemMessage(kBulletFontList, CB_GETCOUNT, 0, 0), 1) << "[Default Font] alone";
    Click(d, kUseBullet);
    EXPECT_STREQ(d.Format().bulletText, "-");
    EXPECT_TRUE(Enabled(d, kCharGrid));
    EXPECT_EQ(d.Grid().GetFirstSel(), '-' - 32);
    ExpectLooksAsReviewed(d, "bullet.png");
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

}  // namespace
