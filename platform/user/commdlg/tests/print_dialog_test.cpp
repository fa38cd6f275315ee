// The print, print-setup and page-setup dialogs over the printers the
// test's WIN.INI lists: defaults, page ranges, the device blocks, margins in
// both units and the errors of each.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/profile.h>
#include <platform/user.h>
#include <platform/user/printdlg.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using HookStep = std::function<UINT_PTR(HWND, UINT, WPARAM, LPARAM)>;

// Holds the step that TestHook passes messages to; it is empty between tests, and the hook then
// returns 0.
HookStep& Step() {
  static HookStep step;
  return step;
}

UINT_PTR CALLBACK TestHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Step() ? Step()(dialog, message, wParam, lParam) : 0;
}

// Sets a step that prepares the controls when the dialog starts and then queues the button
// presses.
void OnInit(std::function<void(HWND)> on_init, std::initializer_list<int> buttons = {IDOK}) {
  // Copied into a vector because an initializer list's array does not outlive the call, while the
  // step runs later, inside the dialog.
  std::vector<int> presses(buttons);
  Step() = [on_init = std::move(on_init), presses](HWND dialog, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message != WM_INITDIALOG) return 0;
    if (on_init) on_init(dialog);
    // Posting lets the dialog finish its start before it handles the first button.
    for (const int button : presses) PostMessageA(dialog, WM_COMMAND, MAKELONG(button, BN_CLICKED), 0);
    return TRUE;
  };
}

struct Names {
  std::string driver, device, port;
  WORD flags;
};

// The offsets count from the start of the block, so each string is found by adding its offset to
// the locked address. The strings are copied before the unlock, after which the address may no
// longer be used.
Names ReadNames(HGLOBAL block) {
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  const auto* names = reinterpret_cast<const DEVNAMES*>(bytes);
  Names out{bytes + names->wDriverOffset, bytes + names->wDeviceOffset, bytes + names->wOutputOffset,
            names->wDefault};
  GlobalUnlock(block);
  return out;
}

// Sets up two printers with "Office Laser" as the default, and a print record for pages 1 to 20.
class PrintDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Step() = nullptr;
    platform::user::ClearMessageBoxRecord();
    // A null key removes the whole section, so printers left by an earlier test cannot show up in
    // this one.
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("windows", "device", nullptr);
    WriteProfileStringA("devices", "Office Laser", "qndps,LPT1:");
    WriteProfileStringA("devices", "Plotter", "qndplot,COM2:");
    // The default's entry has three parts, name, driver and port, while an entry under "devices"
    // has the name as its key and just the other two as its value.
    WriteProfileStringA("windows", "device", "Office Laser,qndps,LPT1:");
    pd.lStructSize = sizeof pd;
    // Both hooks are enabled because the setup dialog calls its own hook, not the print hook.
    pd.Flags = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    pd.lpfnPrintHook = TestHook;
    pd.lpfnSetupHook = TestHook;
    pd.nMinPage = 1;
    pd.nMaxPage = 20;
    pd.nFromPage = 1;
    pd.nToPage = 20;
    pd.nCopies = 1;
  }
  // The dialog allocates these blocks but the caller owns them, so they are freed here. A DC is
  // left to the test that asked for one.
  void TearDown() override {
    Step() = nullptr;
    if (pd.hDevMode) GlobalFree(pd.hDevMode);
    if (pd.hDevNames) GlobalFree(pd.hDevNames);
  }

  PRINTDLGA pd{};
};

TEST_F(PrintDialogs, ReturnDefaultFillsTheDefaultPrintersBlocks) {
  // Replaces the hook flags as well: the defaults are returned without a dialog, so there is
  // nothing to drive.
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_TRUE(pd.hDevNames);
  ASSERT_TRUE(pd.hDevMode);
  const Names names = ReadNames(pd.hDevNames);
  EXPECT_EQ(names.device, "Office Laser");
  EXPECT_EQ(names.driver, "qndps");
  EXPECT_EQ(names.port, "LPT1:");
  EXPECT_EQ(names.flags, DN_DEFAULTPRN);
  const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
  EXPECT_STREQ(reinterpret_cast<const char*>(mode->dmDeviceName), "Office Laser");
  EXPECT_EQ(mode->dmSize, sizeof(DEVMODEA));
  GlobalUnlock(pd.hDevMode);

  // Asking again with the blocks already there is a caller's error.
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
}

TEST_F(PrintDialogs, ReturnDcGivesThePrintersDc) {
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  ASSERT_TRUE(PrintDlgA(&pd));
  ASSERT_NE(pd.hDC, 0u);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), DT_RASPRINTER);
  // The returned DC belongs to the caller, and TearDown does not delete it.
  DeleteDC(pd.hDC);
}

TEST_F(PrintDialogs, ReturnDcReportsAPrinterWithoutADevice) {
  // The default names a printer that "[devices]" no longer lists.
  WriteProfileStringA("devices", "Office Laser", nullptr);
  // The default entry still names the printer, so the default is found and the failure comes at
  // the next stage, when its DC is to be made. hDC has to stay zero.
  pd.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(pd.hDC, 0u);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_CREATEICFAILURE));
}

// Removes the default but keeps both printers listed, which shows that the dialogs do not fall
// back to the first one they find.
TEST_F(PrintDialogs, WithoutADefaultPrinterBothDialogsFail) {
  WriteProfileStringA("windows", "device", nullptr);
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
  PAGESETUPDLGA psd{};
  psd.lStructSize = sizeof psd;
  EXPECT_FALSE(PageSetupDlgA(&psd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
}

TEST_F(PrintDialogs, PageRangesCopiesAndCollateComeBack) {
  OnInit([](HWND dialog) {
    // The third radio button is the page range; without it the two page numbers would not be what
    // the user chose.
    CheckRadioButton(dialog, rad1, rad3, rad3);
    SetDlgItemTextA(dialog, edt1, "3");
    SetDlgItemTextA(dialog, edt2, "7");
    SetDlgItemTextA(dialog, edt3, "2");
    CheckDlgButton(dialog, chx2, BST_CHECKED);
  });
  ASSERT_TRUE(PrintDlgA(&pd));
  // The mask keeps the two range bits, so the comparison also proves that the selection bit is
  // off.
  EXPECT_EQ(pd.Flags & (PD_PAGENUMS | PD_SELECTION), static_cast<DWORD>(PD_PAGENUMS));
  EXPECT_TRUE(pd.Flags & PD_COLLATE);
  EXPECT_EQ(pd.nFromPage, 3);
  EXPECT_EQ(pd.nToPage, 7);
  EXPECT_EQ(pd.nCopies, 2);
  EXPECT_EQ(ReadNames(pd.hDevNames).device, "Office Laser");
}

TEST_F(PrintDialogs, PagesOutsideTheRangeAreRefused) {
  // In order: below the first page, above the last, the ends reversed, and no number at all.
  const char* bad[][2] = {{"0", "5"}, {"4", "21"}, {"9", "3"}, {"x", "2"}};
  for (const auto& range : bad) {
    platform::user::ClearMessageBoxRecord();
    OnInit([&](HWND dialog) {
      CheckRadioButton(dialog, rad1, rad3, rad3);
      SetDlgItemTextA(dialog, edt1, range[0]);
      // OK is refused with a message and leaves the dialog open; Cancel then ends it, which gives
      // the FALSE.
      SetDlgItemTextA(dialog, edt2, range[1]);
    }, {IDOK, IDCANCEL});
    EXPECT_FALSE(PrintDlgA(&pd)) << range[0] << "-" << range[1];
    const auto boxes = platform::user::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << range[0] << "-" << range[1];
    // The bounds in the text come from nMinPage and nMaxPage of the record.
    EXPECT_EQ(boxes[0].text, "This value is not within the page range.\nEnter a number between 1 and 20.");
  }
}

TEST_F(PrintDialogs, NoSelectionAndNoPageNumbersDisableThoseChoices) {
  // Asks for the selection and forbids it at once. The prohibition wins: the dialog starts on
  // "all" and returns neither range bit.
  pd.Flags |= PD_NOSELECTION | PD_NOPAGENUMS | PD_SELECTION;
  BOOL selection = TRUE, pages = TRUE, all = FALSE;
  OnInit([&](HWND dialog) {
    selection = IsWindowEnabled(GetDlgItem(dialog, rad2));
    pages = IsWindowEnabled(GetDlgItem(dialog, rad3));
    all = IsDlgButtonChecked(dialog, rad1) == BST_CHECKED;
  });
  ASSERT_TRUE(PrintDlgA(&pd));
  EXPECT_FALSE(selection);
  EXPECT_FALSE(pages);
  EXPECT_TRUE(all);
  EXPECT_EQ(pd.Flags & (PD_PAGENUMS | PD_SELECTION), 0u);
}

TEST_F(PrintDialogs, PrintSetupChoosesPrinterPaperAndOrientation) {
  pd.Flags |= PD_PRINTSETUP;
  OnInit([](HWND dialog) {
    // A start index of -1 makes the search cover the whole list from the top.
    const auto plotter = SendDlgItemMessageA(dialog, cmb1, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>("Plotter"));
    SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(plotter), 0);
    // CB_SETCURSEL does not notify the dialog, so the change is announced by hand. This comes
    // before the paper is looked up, so that "A4" is searched for with the new printer in place.
    SendMessageA(dialog, WM_COMMAND, MAKELONG(cmb1, CBN_SELCHANGE), 0);
    const auto a4 = SendDlgItemMessageA(dialog, cmb2, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>("A4"));
    SendDlgItemMessageA(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(a4), 0);
    CheckRadioButton(dialog, rad1, rad2, rad2);
  });
  ASSERT_TRUE(PrintDlgA(&pd));
  const Names names = ReadNames(pd.hDevNames);
  EXPECT_EQ(names.device, "Plotter");
  EXPECT_EQ(names.port, "COM2:");
  // The plotter is not the default printer, so the default flag must be clear.
  EXPECT_EQ(names.flags, 0);
  const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  GlobalUnlock(pd.hDevMode);
}

TEST_F(PrintDialogs, DamagedOrUnknownDevNamesAreRefused) {
  pd.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 12);
  auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  names->wDriverOffset = 8;
  // The block is 12 bytes long, so this offset points past its end; it must be caught before any
  // string is read there.
  names->wDeviceOffset = 400;  // outside the block
  names->wOutputOffset = 8;
  GlobalUnlock(pd.hDevNames);
  EXPECT_FALSE(PrintDlgA(&pd));
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_INITFAILURE));
  // A failed call leaves the block with the caller. It is freed here because the handle is
  // replaced below; TearDown frees the second one.
  GlobalFree(pd.hDevNames);

  // The 8 leading zeros leave room for the four 16-bit fields of DEVNAMES. "drv" then starts at 8,
  // "Nobody" at 8 + 4 = 12 and "LPT9:" at 12 + 7 = 19, the offsets written over the zeros below.
  const char text[] = "\0\0\0\0\0\0\0\0drv\0Nobody\0LPT9:";
  pd.hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof text);
  auto* bytes = static_cast<char*>(GlobalLock(pd.hDevNames));
  std::memcpy(bytes, text, sizeof text);
  const DEVNAMES offsets{8, 12, 19, 0};
  std::memcpy(bytes, &offsets, sizeof offsets);
  GlobalUnlock(pd.hDevNames);
  EXPECT_FALSE(PrintDlgA(&pd));
  // This block is well formed, so the failure is about the printer, which is not among those
  // listed.
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_PRINTERNOTFOUND));
}

// Adds a page-setup record to the printers of the base fixture. Its device blocks are separate
// from those of pd, so each record's blocks are freed on their own.
class PageSetup : public PrintDialogs {
 protected:
  void SetUp() override {
    PrintDialogs::SetUp();
    psd.lStructSize = sizeof psd;
    psd.Flags = PSD_ENABLEPAGESETUPHOOK;
    psd.lpfnPageSetupHook = TestHook;
  }
  void TearDown() override {
    if (psd.hDevMode) GlobalFree(psd.hDevMode);
    if (psd.hDevNames) GlobalFree(psd.hDevNames);
    PrintDialogs::TearDown();
  }
  PAGESETUPDLGA psd{};
};

TEST_F(PageSetup, MarginsInBothUnits) {
  struct Case {
    DWORD unit;
    LONG given;
    const char* shown;
    const char* typed;
    LONG taken;
    POINT paper;
  };
  // The margins are whole numbers in the record but inches or millimetres in the dialog: 500
  // thousandths show as 0.5 and a typed 0.75 gives 750; 2000 hundredths show as 20 and 15.5 gives
  // 1550. The paper is 8.5 by 11 inches in both cases, which is 215.9 by 279.4 mm.
  const Case cases[] = {
      {PSD_INTHOUSANDTHSOFINCHES, 500, "0.5", "0.75", 750, {8500, 11000}},
      {PSD_INHUNDREDTHSOFMILLIMETERS, 2000, "20", "15.5", 1550, {21590, 27940}},
  };
  for (const Case& c : cases) {
    // Built anew so that the unit of the first case is not still set in the second.
    psd.Flags = PSD_ENABLEPAGESETUPHOOK | PSD_MARGINS | c.unit;
    psd.rtMargin = {c.given, c.given, c.given, c.given};
    std::string shown;
    OnInit([&](HWND dialog) {
      char text[32];
      GetDlgItemTextA(dialog, edt4, text, sizeof text);
      shown = text;
      SetDlgItemTextA(dialog, edt4, c.typed);
    });
    ASSERT_TRUE(PageSetupDlgA(&psd)) << c.shown;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(psd.rtMargin.left, c.taken);
    // Only the left margin was typed over, so the top one must come back unchanged.
    EXPECT_EQ(psd.rtMargin.top, c.given);
    EXPECT_EQ(psd.ptPaperSize.x, c.paper.x);
    EXPECT_EQ(psd.ptPaperSize.y, c.paper.y);
    EXPECT_TRUE(psd.Flags & c.unit);
  }
}

TEST_F(PageSetup, OverlappingMarginsAreRefusedAndCancelKeepsTheCallersMargins) {
  psd.Flags |= PSD_MARGINS | PSD_INTHOUSANDTHSOFINCHES;
  psd.rtMargin = {1000, 1000, 1000, 1000};
  // A left margin of 8 inches and the right one of 1 make 9, more than the paper's width of 8.5.
  // OK is refused, and Cancel leaves the record's margins as they were.
  OnInit([](HWND dialog) { SetDlgItemTextA(dialog, edt4, "8"); }, {IDOK, IDCANCEL});
  EXPECT_FALSE(PageSetupDlgA(&psd));
  const auto boxes = platform::user::RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The margins overlap or they are off the paper.\nEnter a margin measurement.");
  EXPECT_EQ(psd.rtMargin.left, 1000);
}

TEST_F(PageSetup, ReturnDefaultGivesThePaperWithoutADialog) {
  // Without the hook flag and without a dialog, the call still fills in the paper size, in the
  // unit asked for, and the default printer's names.
  psd.Flags = PSD_RETURNDEFAULT | PSD_INHUNDREDTHSOFMILLIMETERS;
  ASSERT_TRUE(PageSetupDlgA(&psd));
  EXPECT_EQ(psd.ptPaperSize.x, 21590);
  EXPECT_EQ(psd.ptPaperSize.y, 27940);
  EXPECT_EQ(ReadNames(psd.hDevNames).device, "Office Laser");
}

}  // namespace
