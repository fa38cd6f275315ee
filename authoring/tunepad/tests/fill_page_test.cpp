// The Fill selector over a record of its own, as the slide background and
// chart element dialogs host it: it opens on the sub-page of its record's
// fill kind, reads and writes only that record, and tells its host of each
// change with its template id, while the engine is never asked.
#include "tunepad/color_page.h"
#include "tunepad/style_models.h"

#include "tunepad_fixture.h"

#include <qndtest/framework_windows.h>

namespace qndtest_tunepad {
namespace {

// A dialog's stand-in that keeps the commands its children send.
class CommandHost : public CWnd {
 public:
  std::vector<UINT> commands;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND && lParam == 0) commands.push_back(LOWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class FillPageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    // A selection in the view does not concern the fill page.
    Select({AddRectangle(kInch, kInch, kInch, kInch)});
    ASSERT_TRUE(dialog.CreateEx(0, qndtest::FrameworkWindowClass("TunepadFillHost"), "", WS_CHILD | WS_VISIBLE,
                                RECT{0, 0, 200, 200}, &frame, 1));
  }
  void TearDown() override {
    if (dialog.m_hWnd) dialog.DestroyWindow();
    TunepadTest::TearDown();
  }
  CommandHost dialog;
};

TEST_F(FillPageTest, OpensOnItsKindAndKeepsItsChangesToItself) {
  bxCFillPage page(&host, BX_IDD_STYLE_SELECTOR, BX_IDD_TUNEPAD_SUBPAGES, TRUE, &dialog);
  page.m_attrs.fillKindState = 1;
  page.m_attrs.fillKind = bxFillNone;
  ASSERT_TRUE(page.Create(&dialog));
  qndtest::PumpMessages();
  EXPECT_EQ(page.GetActiveSubPage(), page.GetSubPage(5));

  page.m_attrs.fillKind = bxFillPattern;
  page.UpdateToolBar();
  EXPECT_EQ(page.GetActiveSubPage(), page.GetSubPage(1));

  page.SetActivePage(0, nullptr, FALSE);
  auto* colors = static_cast<bxCTunepadColorPage*>(page.GetSubPage(0));
  ASSERT_EQ(page.GetActiveSubPage(), colors);
  EXPECT_EQ(colors->m_nKind, bxStyleKindBackground);
  TakeCalls();
  colors->SetColor(RGB(5, 6, 7), FALSE);
  colors->ApplyColor();
  EXPECT_TRUE(TakeCalls().empty());
  EXPECT_EQ(page.m_attrs.fillKind, bxFillSolid);
  EXPECT_EQ(page.m_attrs.fillColor1State, 1);
  EXPECT_EQ(page.m_attrs.fillColor1, static_cast<DWORD>(RGB(5, 6, 7)));
  EXPECT_EQ(dialog.commands, std::vector<UINT>{BX_IDD_STYLE_SELECTOR});
  // Nothing reached the document either.
  EXPECT_TRUE(host.notices.empty());
  EXPECT_NE(host.defaults.fillColor1, static_cast<DWORD>(RGB(5, 6, 7)));
}

}  // namespace
}  // namespace qndtest_tunepad
