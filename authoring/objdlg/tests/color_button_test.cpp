// The program's colour button and flyout: scheme colours or button-face
// cells in the well, engine-painted swatches, and who deletes the button.
#include "objdlg/color_button.h"

#include "controls/swatches.h"

#include <platform/afx/wnd.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndul50/libresources.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>
#include <qndtest/framework_windows.h>

namespace {

void Pump() { qndtest::PumpMessages(); }

LPCSTR HostClass() { return qndtest::FrameworkWindowClass("QuendarObjdlgTestHost"); }

class Host : public CWnd {
 public:
  Host() { CreateEx(0, HostClass(), "Host", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, 0, 0); }
  ~Host() override { DestroyWindow(); }
};

// A flyout that reads its well's cells once it shows, then closes.
class ProbeFlyout : public bxCQndColorFlyout {
 public:
  using bxCQndColorFlyout::bxCQndColorFlyout;
  std::vector<bxColor> cells;

  BOOL OnInitDialog() override {
    const BOOL result = bxCQndColorFlyout::OnInitDialog();
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      for (int i = 0; i < 16; ++i) {
        bxColor color = 0;
        m_well.GetCellColor(i, &color);
        cells.push_back(color);
      }
      EndPopup(0, nullptr);
      return 0;
    }
    return bxCQndColorFlyout::WindowProc(message, wParam, lParam);
  }
};

std::vector<bxColor> CellsShown(Host& host, qxObject* presentation) {
  bxCLibraryResources library;
  ProbeFlyout flyout(&host, presentation);
  flyout.DoModalAt(40, 40, 0);
  return flyout.cells;
}

TEST(QndColorFlyout, WithoutAPresentationShowsButtonFaceCells) {
  Host host;
  const std::vector<bxColor> cells = CellsShown(host, nullptr);
  EXPECT_EQ(cells, std::vector<bxColor>(16, static_cast<bxColor>(GetSysColor(COLOR_BTNFACE))));
}

TEST(QndColorFlyout, ShowsTheSchemeWithEachEntryNamed) {
  Host host;
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  qxSchemeAttrs scheme{};
  scheme.colorsState = qxStateValid;
  ASSERT_EQ(qxGetColorScheme(presentation, &scheme), qxOK);
  ASSERT_NE(scheme.colors, nullptr);
  std::vector<bxColor> expected;
  for (DWORD i = 0; i < 16; ++i) expected.push_back((scheme.colors[i] & 0x00FFFFFFu) | ((i + 1) << 24));
  std::free(scheme.colors);

  EXPECT_EQ(CellsShown(host, presentation), expected);
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);
}

TEST(QndColorButton, DynamicButtonsDeleteThemselvesOthersStay) {
  Host host;
  bxCQndColorButton* dynamic = bxCQndColorButton::CreateDynamic(WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 34}, &host, 5);
  ASSERT_NE(dynamic, nullptr);
  EXPECT_TRUE(dynamic->IsDynamic());
  const HWND hwnd = dynamic->m_hWnd;
  ::DestroyWindow(hwnd);
  EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

  bxCQndColorButton member;
  const HWND control = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 40, 50, 24,
                                       host.m_hWnd, static_cast<HMENU>(6), 0, nullptr);
  ASSERT_TRUE(member.SubclassDlgItem(6, &host));
  EXPECT_FALSE(member.IsDynamic());
  ::DestroyWindow(control);
  EXPECT_EQ(member.m_hWnd, HWND{0});
  member.SetColor(RGB(1, 2, 3), FALSE);
  bxColor color = 0;
  EXPECT_TRUE(member.GetColor(&color));
  Pump();
}

TEST(Swatches, TheEnginePaintsTheColourOverTheRectangle) {
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const RECT swatch{4, 4, 16, 16};
  EXPECT_EQ(DrawShapePreview(dc, &swatch, RGB(200, 10, 40)), 0);
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(200, 10, 40));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
