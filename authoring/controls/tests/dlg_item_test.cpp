// Wrappers bound to controls by id, and the shared window functions.
#include "controls/dlg_item.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>

namespace {

using controlstest::Host;
using controlstest::Pump;

TEST(DlgItem, AMissingIdBindsNothing) {
  Host host;
  bxCDlgItem<CEdit> item(&host, 999, TRUE);
  EXPECT_EQ(item.Get(), nullptr);
  EXPECT_FALSE(item.Attach(998, FALSE));
  EXPECT_EQ(item.Detach(), HWND{0});
  EXPECT_FALSE(item.DestroyWindow());
}

TEST(DlgItem, PermanentObjectsAreBoundAndHandlesAttachedToTheWrapper) {
  Host host;
  const HWND plain = host.Child("EDIT", "plain", 1);
  CEdit owned;
  owned.Attach(host.Child("EDIT", "owned", 2, 0, 40));
  {
    bxCDlgItem<CEdit> item(&host, 2, TRUE);
    EXPECT_EQ(item.Get(), &owned);
    ASSERT_TRUE(item.Attach(1, TRUE));
    EXPECT_EQ(item.Get(), &item);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), &item);
    EXPECT_EQ(item.Detach(), plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    ASSERT_TRUE(item.Attach(1, TRUE));
  }
  EXPECT_TRUE(::IsWindow(plain));
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(owned.m_hWnd), &owned);
  owned.DestroyWindow();
}

TEST(DlgItem, DestroyWindowDestroysTheBoundControl) {
  Host host;
  const HWND control = host.Child("STATIC", "gone", 5);
  bxCDlgItem<CStatic> item(&host, 5, FALSE);
  ASSERT_NE(item.Get(), nullptr);
  EXPECT_TRUE(item.DestroyWindow());
  EXPECT_FALSE(::IsWindow(control));
  EXPECT_EQ(item.Get(), nullptr);
}

TEST(DlgItem, ComboItemsAndSelectedData) {
  Host host;
  CWnd* combo = CWnd::FromHandle(host.Child("COMBOBOX", "", 7, CBS_DROPDOWNLIST));
  EXPECT_EQ(GetComboSelData(combo, TRUE), 0xFFFFFFFFu);
  EXPECT_EQ(GetComboSelData(combo, FALSE), 0u);
  EXPECT_EQ(AddComboItem(combo, "a", 41), 0);
  EXPECT_EQ(AddComboItem(combo, "b", 42), 1);
  combo->SendMessage(CB_SETCURSEL, 1);
  EXPECT_EQ(GetComboSelData(combo, TRUE), 42u);
  EXPECT_EQ(GetComboSelData(combo, FALSE), 42u);
  CWnd* list = CWnd::FromHandle(host.Child("LISTBOX", "", 8, 0, 40));
  EXPECT_EQ(AddListBoxItem(list, "x", 9), 0);
  EXPECT_EQ(list->SendMessage(LB_GETITEMDATA, 0), 9);
}

// A custom window that chooses its own class, as the program's lists do.
class Replacement : public CWnd {
 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    cs.lpszClass = controlstest::HostClass();
    return TRUE;
  }
};

TEST(DlgItem, ReplaceKeepsIdRectangleAndTabOrder) {
  Host host;
  const HWND first = host.Child("BUTTON", "first", 20);
  const HWND placeholder = host.Child("STATIC", "placeholder", 21, 0, 60);
  host.Child("BUTTON", "last", 22, 0, 120);
  RECT before{};
  ::GetWindowRect(placeholder, &before);

  Replacement replacement;
  CWnd* dialog = &host;
  ASSERT_TRUE(ReplaceDlgItem(dialog, &replacement, 21));
  EXPECT_FALSE(::IsWindow(placeholder));
  EXPECT_EQ(::GetDlgItem(host.m_hWnd, 21), replacement.m_hWnd);
  RECT after{};
  replacement.GetWindowRect(&after);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(::GetWindow(first, GW_HWNDNEXT), replacement.m_hWnd);
  const DWORD style = replacement.GetStyle();
  EXPECT_TRUE(style & WS_VSCROLL);
  EXPECT_TRUE(style & WS_BORDER);
  EXPECT_FALSE(style & WS_HSCROLL);
  EXPECT_TRUE(replacement.GetExStyle() & WS_EX_CLIENTEDGE);
  EXPECT_FALSE(ReplaceDlgItem(dialog, &replacement, 99));
  replacement.DestroyWindow();
  Pump();
}

}  // namespace
