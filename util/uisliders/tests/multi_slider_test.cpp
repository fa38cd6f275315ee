// The multi-thumb slider: sorted thumbs, the range, removing the current
// thumb with and without the parent's consent, keys, a thumb dragged off,
// and what the style allows.
#include <qndul50/multislider.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

LPCSTR ParentClass() { return qndtest::FrameworkWindowClass("UiMultiSliderParent"); }

// Records the codes and refuses the queries it is told to.
class Parent : public CWnd {
 public:
  Parent() { CreateEx(0, ParentClass(), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, 0, 0); }
  ~Parent() override { DestroyWindow(); }
  std::vector<UINT> codes;
  std::set<UINT> refuse;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const UINT code = HIWORD(wParam);
    if (code >= BX_MSN_QUERYSELECT && code <= BX_MSN_REMOVED) {
      codes.push_back(code);
      auto* slider = static_cast<bxCMultiSlider*>(CWnd::FromHandle(static_cast<HWND>(lParam)));
      auto* record = const_cast<bxMultiSliderNotify*>(slider->GetNotify());
      EXPECT_EQ(record->code, code);
      if (refuse.count(code)) record->result = 0;
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
};

std::vector<LONG> Values(const bxCMultiSlider& slider) {
  std::vector<LONG> values;
  for (int i = 0; i < slider.GetThumbCount(); ++i) values.push_back(slider.GetThumb(i)->m_nValue);
  return values;
}

class MultiSliderTest : public testing::Test {
 protected:
  void Make(DWORD style) { ASSERT_TRUE(slider_.Create(WS_VISIBLE | style, RECT{10, 10, 222, 50}, &parent_, 4)); }
  void Key(UINT key) { slider_.SendMessage(WM_KEYDOWN, key, 1); }
  Parent parent_;
  bxCMultiSlider slider_;
};

TEST_F(MultiSliderTest, ThumbsStaySortedWithinTheRange) {
  Make(0);
  bxCSliderThumb* first = slider_.AddThumb(50, TRUE, FALSE);
  slider_.AddThumb(20, TRUE, FALSE);
  slider_.AddThumb(80, TRUE, FALSE);
  EXPECT_EQ(Values(slider_), (std::vector<LONG>{20, 50, 80}));
  EXPECT_EQ(slider_.GetCurrentThumb(), first);
  EXPECT_EQ(parent_.codes, (std::vector<UINT>{BX_MSN_SELCHANGED, BX_MSN_ADDED, BX_MSN_ADDED, BX_MSN_ADDED}));
  EXPECT_EQ(slider_.AddThumb(150, FALSE, FALSE)->m_nValue, 100);
  EXPECT_EQ(slider_.AddThumb(-4, FALSE, FALSE)->m_nValue, 1);
  EXPECT_EQ(slider_.AddThumbAtFraction(2.0, FALSE, FALSE)->m_nValue, 100);
  EXPECT_TRUE(slider_.MoveThumb(first, 90, FALSE, FALSE));
  EXPECT_EQ(Values(slider_), (std::vector<LONG>{1, 20, 80, 90, 100, 100}));
  EXPECT_EQ(slider_.GetCurrentThumb(), first);
  EXPECT_FALSE(slider_.MoveThumb(nullptr, 5, FALSE, FALSE));
  EXPECT_EQ(bxCSliderThumb::GetValue(nullptr), 0);
}

TEST_F(MultiSliderTest, AnEmptyRangePutsEveryThumbAtTheStart) {
  Make(0);
  slider_.m_nMin = slider_.m_nMax = 5;
  bxCSliderThumb* thumb = slider_.AddThumb(40, FALSE, TRUE);
  EXPECT_EQ(thumb->m_nValue, 5);
  const RECT band = slider_.GetBandRect();
  const RECT r = slider_.GetThumbRect(thumb);
  EXPECT_EQ((r.left + r.right) / 2, band.left);
  EXPECT_EQ(slider_.ValueAt(POINT{band.right, 5}), 5);
}

TEST_F(MultiSliderTest, RemovingTheCurrentThumbAsksForItsSuccessor) {
  Make(0);
  bxCSliderThumb* a = slider_.AddThumb(20, FALSE, FALSE);
  bxCSliderThumb* b = slider_.AddThumb(50, FALSE, FALSE);
  slider_.AddThumb(80, FALSE, FALSE);
  ASSERT_EQ(slider_.GetCurrentThumb(), a);
  EXPECT_TRUE(slider_.RemoveThumb(a, TRUE, FALSE));
  EXPECT_EQ(slider_.GetCurrentThumb(), b);
  EXPECT_EQ(parent_.codes, (std::vector<UINT>{BX_MSN_REMOVED, BX_MSN_QUERYSELECT, BX_MSN_SELCHANGED}));

  parent_.refuse = {BX_MSN_QUERYSELECT};
  EXPECT_TRUE(slider_.RemoveThumb(b, TRUE, FALSE));
  EXPECT_EQ(slider_.GetCurrentThumb(), nullptr) << "every thumb refused";
  EXPECT_EQ(Values(slider_), (std::vector<LONG>{80}));
  slider_.RemoveAllThumbs(FALSE, TRUE);
  EXPECT_EQ(slider_.GetThumbCount(), 0);
}

TEST_F(MultiSliderTest, KeysMoveTheCurrentThumb) {
  Make(0);
  slider_.AddThumb(95, FALSE, FALSE);
  struct Case {
    UINT key;
    LONG value;
  };
  for (const Case& c : {Case{VK_NEXT, 100}, Case{VK_NEXT, 100}, Case{VK_LEFT, 99}, Case{VK_PRIOR, 89},
                        Case{VK_HOME, 1}, Case{VK_UP, 1}, Case{VK_END, 100}, Case{VK_RIGHT, 100}}) {
    Key(c.key);
    EXPECT_EQ(slider_.GetCurrentThumb()->m_nValue, c.value) << c.key;
  }
  parent_.refuse = {BX_MSN_QUERYMOVE};
  Key(VK_HOME);
  EXPECT_EQ(slider_.GetCurrentThumb()->m_nValue, 100) << "the parent refused the move";
}

TEST_F(MultiSliderTest, SpaceSelectsTheNextAcceptedThumb) {
  Make(0);
  bxCSliderThumb* a = slider_.AddThumb(10, FALSE, FALSE);
  bxCSliderThumb* b = slider_.AddThumb(20, FALSE, FALSE);
  Key(VK_SPACE);
  EXPECT_EQ(slider_.GetCurrentThumb(), b);
  Key(VK_SPACE);
  EXPECT_EQ(slider_.GetCurrentThumb(), a) << "the search wraps to the start";
}

TEST_F(MultiSliderTest, ADraggedOffThumbHidesAndGoesOnRelease) {
  Make(BX_MSS_EDITABLE);
  slider_.AddThumb(10, FALSE, FALSE);
  bxCSliderThumb* dragged = slider_.AddThumb(50, FALSE, FALSE);
  slider_.SelectThumb(dragged, FALSE, FALSE);
  const RECT thumb = slider_.GetThumbRect(dragged);
  const POINT on{(thumb.left + thumb.right) / 2, thumb.top + 4};
  slider_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(on.x, on.y));
  ASSERT_EQ(::GetCapture(), slider_.m_hWnd);
  auto pixelAtThumb = [&] {
    HDC dc = ::GetDC(slider_.m_hWnd);
    const COLORREF c = ::GetPixel(dc, on.x, on.y);
    ::ReleaseDC(slider_.m_hWnd, dc);
    return c;
  };
  EXPECT_EQ(pixelAtThumb(), ::GetSysColor(COLOR_HIGHLIGHT)) << "the current thumb's body";
  slider_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(on.x, -30));
  EXPECT_EQ(pixelAtThumb(), ::GetSysColor(COLOR_BTNFACE)) << "hidden while off";
  slider_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(on.x, on.y));
  EXPECT_EQ(pixelAtThumb(), ::GetSysColor(COLOR_HIGHLIGHT)) << "shown again inside";
  slider_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELONG(on.x, -30));
  slider_.SendMessage(WM_LBUTTONUP, 0, MAKELONG(on.x, -30));
  EXPECT_EQ(Values(slider_), (std::vector<LONG>{10}));
  EXPECT_EQ(::GetCapture(), 0u);
}

TEST_F(MultiSliderTest, OnlyEditableSlidersAddAndDelete) {
  for (DWORD style : {DWORD{0}, DWORD{BX_MSS_EDITABLE}}) {
    bxCMultiSlider slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | style, RECT{10, 60, 222, 100}, &parent_, 5));
    slider.AddThumb(10, FALSE, FALSE);
    const RECT band = slider.GetBandRect();
    const POINT click{(band.left + band.right) / 2, (band.top + band.bottom) / 2};
    slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(click.x, click.y));
    slider.SendMessage(WM_LBUTTONUP, 0, MAKELONG(click.x, click.y));
    const int afterClick = slider.GetThumbCount();
    slider.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    if (style) {
      EXPECT_EQ(afterClick, 2);
      EXPECT_EQ(slider.GetThumbCount(), 1);
    } else {
      EXPECT_EQ(afterClick, 1);
      EXPECT_EQ(slider.GetThumbCount(), 1);
    }
    slider.DestroyWindow();
  }
}

}  // namespace
