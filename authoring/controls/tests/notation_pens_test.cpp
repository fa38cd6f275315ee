// The Notation Pens page on its template: colours dragged by injected mouse
// input from the colour well onto the pen well, sizes kept in range, and the
// Slideshow page told only after a change.
#include "controls/dlg_item.h"
#include "controls/formatted_edit.h"
#include "controls/notation_pens.h"
#include "controls_test_support.h"

#include <qndul50/dragbox.h>

#include <gtest/gtest.h>

#include <string>

extern "C" BOOL bxRegisterControlClasses();

namespace {

using controlstest::Host;
using controlstest::Pump;
using platform::display::Button;
using platform::display::InjectMouse;

class NotationPensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bxRegisterControlClasses());
    RegisterFormattedEditClass();
    host.MoveWindow(0, 0, 500, 320);
    page.m_pShowPens = &showPens;
    ASSERT_TRUE(page.Create(&host));
    Pump();
    ASSERT_TRUE(page.OnSetActive());
  }
  void TearDown() override {
    page.DestroyWindow();
    Pump();
  }
  HWND Item(UINT id) const { return ::GetDlgItem(page.m_hWnd, static_cast<int>(id)); }
  // A screen point over a cell of a well, found by the well's own hit test.
  POINT CellPoint(UINT well, int cell) const {
    RECT client{};
    ::GetClientRect(Item(well), &client);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (::SendMessageA(Item(well), BX_CWM_HITTEST, 0, MAKELONG(x, y)) == cell) {
          POINT p{x + 1, y + 1};
          ::ClientToScreen(Item(well), &p);
          return p;
        }
    ADD_FAILURE() << "no point over cell " << cell;
    return {};
  }
  void Drag(POINT from, POINT to) {
    InjectMouse(from.x, from.y);
    InjectMouse(from.x, from.y, Button::Left, true);
    Pump();
    InjectMouse((from.x + to.x) / 2, (from.y + to.y) / 2);
    InjectMouse(to.x, to.y);
    Pump();
    InjectMouse(to.x, to.y, Button::Left, false);
    Pump();
  }
  DWORD Cell(UINT well, int index) const {
    bxCDlgItem<bxCColorWell> item(const_cast<bxCNotationPensPage*>(&page), well, TRUE);
    bxColor color = 0;
    if (item.Get()) item.Get()->GetCellColor(index, &color);
    return color;
  }
  std::string SizeText() const {
    char text[32] = {};
    ::GetWindowTextA(Item(QND_IDC_PEN_SIZE), text, sizeof text);
    return text;
  }

  Host host;
  bxCNotationPensPage page;
  BOOL showPens = FALSE;
};

TEST_F(NotationPensTest, OpensOnTheDefaultPens) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Cell(QND_IDC_PEN_WELL, i), page.m_pens[i].color) << i;
  EXPECT_EQ(Cell(QND_IDC_PEN_COLORS, 13), 0x008000u);
  EXPECT_EQ(SizeText(), "1");
  RECT box{};
  ::GetWindowRect(Item(QND_IDC_PEN_SIZE_BOX), &box);
  EXPECT_EQ(box.right - box.left, 54);
  EXPECT_EQ(box.bottom - box.top, 54);
  EXPECT_EQ(::SendMessageA(Item(QND_IDC_PEN_NORMAL), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(NotationPensTest, AColourDroppedOnPenCellThreeColoursPenFour) {
  Drag(CellPoint(QND_IDC_PEN_COLORS, 13), CellPoint(QND_IDC_PEN_WELL, 3));
  EXPECT_EQ(page.m_pens[3].color, 0x008000u);
  EXPECT_EQ(page.m_nCurrentPen, 3);
  EXPECT_EQ(Cell(QND_IDC_PEN_WELL, 3), 0x008000u);
  EXPECT_EQ(page.m_pens[0].color, 0x0000FFu);

  EXPECT_TRUE(page.OnKillActive());
  EXPECT_TRUE(showPens);
}

TEST_F(NotationPensTest, OtherDropsChangeNothing) {
  Drag(CellPoint(QND_IDC_PEN_COLORS, 13), CellPoint(QND_IDC_PEN_COLORS, 2));
  Drag(CellPoint(QND_IDC_PEN_WELL, 1), CellPoint(QND_IDC_PEN_WELL, 3));
  EXPECT_EQ(page.m_pens[3].color, 0x000000u);
  EXPECT_FALSE(page.m_bChanged);
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_FALSE(showPens);
}

// The sheet fills the pens before the page's window is made: the size edit
// writing its first text then is no size the user typed.
TEST(NotationPensPage, PenSizesGivenBeforeThePageIsShownAreKept) {
  ASSERT_TRUE(bxRegisterControlClasses());
  RegisterFormattedEditClass();
  Host host;
  host.MoveWindow(0, 0, 500, 320);
  bxCNotationPensPage page;
  page.m_pens[0].size = {3, static_cast<LONG>((100u << 16) | 7)};
  ASSERT_TRUE(page.Create(&host));
  Pump();
  char text[32] = {};
  ::GetWindowTextA(::GetDlgItem(page.m_hWnd, QND_IDC_PEN_SIZE), text, sizeof text);
  EXPECT_STREQ(text, "7");
  EXPECT_EQ(page.m_pens[0].size.value & 0xFFFF, 7);
  EXPECT_FALSE(page.m_bChanged);
  page.DestroyWindow();
  Pump();
}

TEST_F(NotationPensTest, TypedSizesAreKeptBetweenOneAndFifty) {
  struct Case {
    const char* typed;
    const char* shown;
    int pixels;
  } const cases[] = {{"0", "1", 1}, {"80", "50", 50}, {"12", "12", 12}};
  auto* edit = dynamic_cast<bxCFormattedEdit*>(CWnd::FromHandlePermanent(Item(QND_IDC_PEN_SIZE)));
  ASSERT_NE(edit, nullptr);
  for (const Case& c : cases) {
    edit->SetTextQuiet(c.typed);
    page.SendMessage(WM_COMMAND, MAKELONG(QND_IDC_PEN_SIZE, EN_CHANGE), static_cast<LPARAM>(edit->m_hWnd));
    EXPECT_EQ(SizeText(), c.shown) << c.typed;
    EXPECT_EQ(page.m_pens[0].size.value & 0xFFFF, c.pixels) << c.typed;
    auto* box = dynamic_cast<bxCDragBox*>(CWnd::FromHandlePermanent(Item(QND_IDC_PEN_SIZE_BOX)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSize(), c.pixels) << c.typed;
  }
}

TEST_F(NotationPensTest, APenColourOutsideTheTableSelectsTheFirstCell) {
  page.m_pens[1].color = 0x123456;
  ::SendMessageA(Item(QND_IDC_PEN_WELL), BX_CWM_SETCURSEL, 1, 0);
  page.SendMessage(WM_COMMAND, MAKELONG(QND_IDC_PEN_WELL, BX_CWN_SELCHANGE), static_cast<LPARAM>(Item(QND_IDC_PEN_WELL)));
  EXPECT_EQ(page.m_nCurrentPen, 1);
  EXPECT_EQ(::SendMessageA(Item(QND_IDC_PEN_COLORS), BX_CWM_GETCURSEL, 0, 0), 0);
}

}  // namespace
