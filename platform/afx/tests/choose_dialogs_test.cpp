// The framework's colour, font, print and page-setup dialogs: each runs its
// common dialog with the framework's hook, reaches the object's
// OnInitDialog and hands back what the user chose.
#include <platform/afx.h>
#include <platform/afx/color_dialog.h>
#include <platform/afx/font_dialog.h>
#include <platform/afx/print_dialog.h>
#include <platform/memory.h>
#include <platform/profile.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace {

// Runs `step` when the dialog has started, then presses `button`.
template <class Base>
class Driven : public Base {
 public:
  using Base::Base;
  // May be left empty; it runs after the base class has set up the controls and before the button
  // press is handled.
  std::function<void(Driven&)> step;
  // The command id that ends the dialog; IDCANCEL tests the refusal path.
  int button = IDOK;
  int color_ok_calls = 0;
  BOOL refuse_first = FALSE;

  // The button is posted, not sent, so the dialog's message loop handles it after initialisation
  // has returned. The base class's focus answer is passed on unchanged.
  BOOL OnInitDialog() override {
    const BOOL focus = Base::OnInitDialog();
    if (step) step(*this);
    this->PostMessage(WM_COMMAND, button, 0);
    return focus;
  }
};

class Colour : public Driven<CColorDialog> {
 public:
  using Driven::Driven;

 protected:
  // TRUE keeps the dialog open and FALSE accepts the colour. A refused first OK posts another,
  // without which DoModal would never return, so refuse_first gives two calls.
  BOOL OnColorOK() override {
    if (++color_ok_calls == 1 && refuse_first) {
      PostMessage(WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    return FALSE;
  }
};

// Lists one printer and makes it the default. The "device" value is name, driver and port split by
// commas, which is where the three names expected later come from.
void WritePrinters() {
  WriteProfileStringA("devices", "Office Laser", "qndps,LPT1:");
  WriteProfileStringA("windows", "device", "Office Laser,qndps,LPT1:");
}

TEST(AfxChooseDialogs, ColorDialogReturnsTheColourAndAsksOnColorOk) {
  Colour dialog(RGB(255, 0, 0), CC_FULLOPEN);
  dialog.refuse_first = TRUE;
  dialog.step = [](Driven<CColorDialog>& d) { d.SetCurrentColor(RGB(0, 128, 0)); };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetColor(), RGB(0, 128, 0));
  EXPECT_EQ(dialog.color_ok_calls, 2);
  // The object must let go of its window handle once the dialog has closed.
  EXPECT_EQ(dialog.m_hWnd, 0u);

  Colour cancelled(RGB(1, 2, 3));
  cancelled.button = IDCANCEL;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST(AfxChooseDialogs, ColorDialogSharesTheCustomColours) {
  Colour dialog(RGB(10, 20, 30), CC_FULLOPEN);
  // Sent, not posted, so the colour is added before the OK is handled. It lands in the first
  // custom slot.
  dialog.step = [](Driven<CColorDialog>& d) { d.SendMessage(WM_COMMAND, COLOR_ADD, 0); };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(10, 20, 30));
  Colour second;
  // Compares pointers: every dialog here works on one shared array, not on a copy.
  EXPECT_EQ(second.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
}

TEST(AfxChooseDialogs, FontDialogReportsTheChosenFont) {
  LOGFONTA initial{};
  std::snprintf(initial.lfFaceName, sizeof initial.lfFaceName, "Arial");
  const HDC screen = GetDC(0);
  // A negative height means character height without internal leading: 12 points at 96 pixels an
  // inch give -(12 * 96 / 72) = -16.
  initial.lfHeight = -MulDiv(12, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(0, screen);
  initial.lfItalic = TRUE;
  Driven<CFontDialog> dialog(&initial);
  LOGFONTA running{};
  // Reads the font while the dialog is still open, through its live controls.
  dialog.step = [&](Driven<CFontDialog>& d) { d.GetCurrentFont(&running); };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_STREQ(running.lfFaceName, "Arial");
  EXPECT_EQ(dialog.GetFaceName(), CString("Arial"));
  EXPECT_EQ(dialog.GetStyleName(), CString("Italic"));
  // The size is in tenths of a point, so 12 points read as 120.
  EXPECT_EQ(dialog.GetSize(), 120);
  EXPECT_TRUE(dialog.IsItalic());
  EXPECT_FALSE(dialog.IsBold());
}

TEST(AfxChooseDialogs, PrintDialogDefaultsAndSetup) {
  WritePrinters();
  CPrintDialog defaults(TRUE);
  // Fills in the default printer without showing a dialog.
  ASSERT_TRUE(defaults.GetDefaults());
  EXPECT_EQ(defaults.GetDeviceName(), CString("Office Laser"));
  EXPECT_EQ(defaults.GetDriverName(), CString("qndps"));
  EXPECT_EQ(defaults.GetPortName(), CString("LPT1:"));
  // The chosen printer's DC, made on request or returned by the dialog.
  const HDC made = defaults.GetPrinterDC();
  ASSERT_NE(made, 0u);
  EXPECT_EQ(GetDeviceCaps(made, TECHNOLOGY), DT_RASPRINTER);
  DeleteDC(made);
  // The two memory blocks are the caller's to free, after the last name has been read from them.
  GlobalFree(defaults.m_pd.hDevMode);
  GlobalFree(defaults.m_pd.hDevNames);
  // With FALSE the object is for printing, not setup, and GetDefaults also makes a DC, which the
  // test must delete.
  CPrintDialog with_dc(FALSE);
  ASSERT_TRUE(with_dc.GetDefaults());
  EXPECT_NE(with_dc.m_pd.hDC, 0u);
  EXPECT_EQ(with_dc.GetDeviceName(), CString("Office Laser"));
  DeleteDC(with_dc.m_pd.hDC);
  GlobalFree(with_dc.m_pd.hDevMode);
  GlobalFree(with_dc.m_pd.hDevNames);

  Driven<CPrintDialog> setup(TRUE);
  ASSERT_EQ(setup.DoModal(), IDOK);
  EXPECT_EQ(setup.GetDeviceName(), CString("Office Laser"));
  GlobalFree(setup.m_pd.hDevMode);
  GlobalFree(setup.m_pd.hDevNames);
}

TEST(AfxChooseDialogs, PageSetupDialogGivesPaperAndMargins) {
  WritePrinters();
  Driven<CPageSetupDialog> dialog(PSD_INTHOUSANDTHSOFINCHES);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // In thousandths of an inch this is 8.5 by 11 inches, and the margins of 1000 are one inch.
  EXPECT_EQ(dialog.GetPaperSize(), CSize(8500, 11000));
  RECT margins{};
  dialog.GetMargins(&margins, nullptr);
  EXPECT_EQ(margins.left, 1000);
  EXPECT_EQ(margins.bottom, 1000);
  EXPECT_EQ(dialog.GetDeviceName(), CString("Office Laser"));
  GlobalFree(dialog.m_psd.hDevMode);
  GlobalFree(dialog.m_psd.hDevNames);
}

}  // namespace
