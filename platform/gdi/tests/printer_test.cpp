/*
 * Tests printer DCs, their escapes and device modes, the default printer, and brushes made from
 * packed DIBs. The printers are entries in the profile: each one is listed under "devices" with a
 * driver and a port, has its settings in a section of its own name, and is opened by that name
 * with CreateDCA. Pages and text go to files under QND_TEST_TMP and are read back. The entries
 * outlive a test, so the fixtures clear the device list before they add their own.
 */
#include <platform/gdi.h>
#include <platform/gdi/default_printer.h>
#include <platform/memory.h>
#include <platform/profile.h>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string TempPath(const std::string& name) { return std::string(std::getenv("QND_TEST_TMP")) + "/" + name; }

// Gives an empty string for a file that does not exist, which the test of copies relies on.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Printers : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProfileStringA("devices", nullptr, nullptr);
    // The raster driver writes pages as pictures, while the PSCRIPT driver below takes PostScript
    // text.
    WriteProfileStringA("devices", "Page Printer", "qndraster,LPT1:");
    WriteProfileStringA("Page Printer", "Resolution", "72");
    WriteProfileStringA("devices", "PS Capture", "PSCRIPT,FILE:");
    WriteProfileStringA("PS Capture", "Resolution", "100");
  }
  // Asks whether the DC supports an escape: 1 for yes, 0 for no.
  static int Query(HDC dc, int escape) {
    const DWORD asked = static_cast<DWORD>(escape);
    return Escape(dc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr);
  }
  // Puts the 16-bit length, low byte first, before the text, as PASSTHROUGH expects. "gsave\n" is
  // sent as 8 bytes, and the call returns 6. The text must be shorter than 65536 bytes for its
  // length to fit.
  static int Send(HDC dc, const std::string& text) {
    std::string buffer(2, '\0');
    buffer[0] = static_cast<char>(text.size() & 0xFF);
    buffer[1] = static_cast<char>(text.size() >> 8);
    buffer += text;
    return Escape(dc, PASSTHROUGH, static_cast<int>(buffer.size()), buffer.data(), nullptr);
  }
};

TEST_F(Printers, PrinterPagesAreRasterPagesAtTheirResolution) {
  const std::string out = TempPath("page.png");
  std::remove(out.c_str());
  std::remove(TempPath("page-2.png").c_str());
  // The path given as the third argument takes the place of the port from the profile.
  HDC dc = CreateDCA(nullptr, "Page Printer", out.c_str(), nullptr);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 72);
  // Letter paper is 8.5 by 11 inches, and 72 dots per inch make that 612 by 792. The width in
  // millimetres is 215.9, rounded to 216.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 612);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 792);
  EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 216);  // millimetres of Letter paper
  // A new printer DC already has a blank page, so drawing and EndPage work here without StartDoc
  // or StartPage.
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  const RECT box{0, 0, 10, 10};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
  EXPECT_EQ(Query(dc, QUERYESCSUPPORT), 1);
  // A raster printer cannot take PostScript, so the query and the sending both answer 0.
  EXPECT_EQ(Query(dc, PASSTHROUGH), 0);
  EXPECT_EQ(Send(dc, "showpage\n"), 0);
  EXPECT_EQ(EndPage(dc), 1);
  EXPECT_EQ(ReadFile(out).substr(1, 3), "PNG");
  // The next page starts white again, and its file gets "-2" before the extension.
  EXPECT_EQ(StartPage(dc), 1);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
  EXPECT_EQ(EndPage(dc), 1);
  EXPECT_EQ(ReadFile(TempPath("page-2.png")).substr(1, 3), "PNG");
  // A memory DC made from the printer outlives it.
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(GetDeviceCaps(memory, TECHNOLOGY), DT_RASDISPLAY);
  DeleteDC(memory);
}

TEST_F(Printers, PostScriptPrintersTakeTextAndAnswerThePathEscapes) {
  const std::string out = TempPath("capture.ps");
  std::remove(out.c_str());
  HDC dc = CreateDCA("PSCRIPT", "PS Capture", out.c_str(), nullptr);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 100);
  for (int escape : {QUERYESCSUPPORT, PASSTHROUGH, BEGIN_PATH, CLIP_TO_PATH, END_PATH}) EXPECT_EQ(Query(dc, escape), 1);
  EXPECT_EQ(Query(dc, 4099), 0);
  const WORD short_query = PASSTHROUGH;
  // The number asked about may also come as a 16-bit word.
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, 2, reinterpret_cast<LPCSTR>(&short_query), nullptr), 1);
  EXPECT_EQ(Send(dc, "gsave\n"), 6);
  EXPECT_EQ(Send(dc, "grestore\n"), 9);
  // A length beyond the buffer is refused and sends nothing.
  const char lying[] = {20, 0, 'x'};
  EXPECT_EQ(Escape(dc, PASSTHROUGH, sizeof lying, lying, nullptr), -1);
  // One byte is too short even for the length itself.
  EXPECT_EQ(Escape(dc, PASSTHROUGH, 1, lying, nullptr), -1);
  // Only the two accepted texts are in the file, without their length bytes. They are there before
  // the DC is deleted.
  EXPECT_EQ(ReadFile(out), "gsave\ngrestore\n");
  DeleteDC(dc);
}

TEST_F(Printers, OnlyListedPrintersAndTheDisplayAreDevices) {
  EXPECT_EQ(CreateDCA(nullptr, "No Such Printer", nullptr, nullptr), 0u);
  EXPECT_EQ(CreateDCA(nullptr, nullptr, nullptr, nullptr), 0u);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const DWORD asked = PASSTHROUGH;
  EXPECT_EQ(Escape(screen, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 0);
  EXPECT_EQ(EndPage(screen), 0);
  DeleteDC(screen);
  // A deleted DC answers 0, just as one without support does.
  EXPECT_EQ(Escape(screen, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 0);
}

TEST(DibPatternBrush, TakesThePackedDibFromGlobalMemory) {
  // A packed DIB is one block of header, colour table and rows. A row of 8 one-bit pixels takes
  // one byte but is padded to four, hence a DWORD for each.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
    DWORD rows[8];
  } dib{};
  dib.header = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 1, BI_RGB, 0, 0, 0, 2, 0};
  dib.colors[0] = {0, 0, 255, 0};  // red
  dib.colors[1] = {255, 0, 0, 0};  // blue
  // Odd rows are all ones and so blue; even rows are red.
  for (int r = 0; r < 8; ++r) dib.rows[r] = r % 2 ? 0xFF : 0x00;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof dib);
  // A moveable block has to be locked to get its address; the brush call takes the handle.
  std::memcpy(GlobalLock(block), &dib, sizeof dib);
  GlobalUnlock(block);
  HBRUSH brush = CreateDIBPatternBrush(block, DIB_RGB_COLORS);
  ASSERT_NE(brush, 0u);
  LOGBRUSH lb{};
  GetObjectA(brush, sizeof lb, &lb);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_DIBPATTERN));
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
  SelectObject(dc, bitmap);
  const RECT all{0, 0, 8, 8};
  FillRect(dc, &all, brush);
  // Bottom-up rows: the last row of the DIB is the top of the pattern.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 255));
  // y = 0 shows DIB row 7, which is odd and blue, and y = 1 shows row 6, which is red.
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(255, 0, 0));
  // The DC goes first, because the bitmap is still selected into it.
  DeleteDC(dc);
  DeleteObject(bitmap);
  DeleteObject(brush);
  GlobalFree(block);
  EXPECT_EQ(CreateDIBPatternBrush(0, DIB_RGB_COLORS), 0u);
}

}  // namespace

namespace {

DEVMODEA ModeOf(DWORD fields) {
  DEVMODEA mode{};
  mode.dmSpecVersion = DM_SPECVERSION;
  mode.dmSize = sizeof(DEVMODEA);
  mode.dmFields = fields;
  return mode;
}

}  // namespace

TEST_F(Printers, TheDeviceModeChoosesPaperOrientationAndCopies) {
  // Sizes are at 72 dots per inch with fractions cut off: A4 is 210 by 297 mm, or 595.3 by 841.9
  // dots, giving 595 by 841. The custom paper is 1016 by 2032 tenths of a millimetre, which is 4
  // by 8 inches, or 288 by 576 dots.
  const struct {
    const char* name;
    DWORD fields;
    short paper, orientation, width, length;
    int horzres, vertres;
  } cases[] = {
      {"letter by default", 0, 0, 0, 0, 0, 612, 792},
      {"A4", DM_PAPERSIZE, DMPAPER_A4, 0, 0, 0, 595, 841},
      {"A4 landscape", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_LANDSCAPE, 0, 0, 841, 595},
      {"legal", DM_PAPERSIZE, DMPAPER_LEGAL, 0, 0, 0, 612, 1008},
      {"unknown paper keeps letter", DM_PAPERSIZE, 999, 0, 0, 0, 612, 792},
      {"own size in tenths of a millimetre", DM_PAPERWIDTH | DM_PAPERLENGTH, 0, 0, 1016, 2032, 288, 576},
  };
  for (const auto& c : cases) {
    DEVMODEA mode = ModeOf(c.fields);
    mode.dmPaperSize = c.paper;
    mode.dmOrientation = c.orientation;
    mode.dmPaperWidth = c.width;
    mode.dmPaperLength = c.length;
    HDC dc = CreateDCA(nullptr, "Page Printer", nullptr, &mode);
    ASSERT_NE(dc, 0u) << c.name;
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzres) << c.name;
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertres) << c.name;
    // The physical width equals the printable width, so the page has no margins.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.horzres) << c.name;
    DeleteDC(dc);
  }

  // Two copies print every page twice.
  const std::string out = TempPath("copies.png");
  // The third name is removed as well, since the test expects that no third copy appears.
  for (const char* name : {"copies.png", "copies-2.png", "copies-3.png"}) std::remove(TempPath(name).c_str());
  DEVMODEA two = ModeOf(DM_COPIES);
  two.dmCopies = 2;
  HDC dc = CreateDCA(nullptr, "Page Printer", out.c_str(), &two);
  ASSERT_NE(dc, 0u);
  EXPECT_EQ(StartPage(dc), 1);
  EXPECT_EQ(EndPage(dc), 1);
  EXPECT_EQ(ReadFile(out).substr(1, 3), "PNG");
  EXPECT_EQ(ReadFile(TempPath("copies-2.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(ReadFile(TempPath("copies-3.png")).empty());
  DeleteDC(dc);
}

TEST_F(Printers, DeviceModesNoPrinterTakesAreRefused) {
  // Each mode has one setting that must be refused. Orientation is 1 or 2, so 3 fails. A length of
  // 32000 tenths of a millimetre is 3.2 metres. A size of 40 bytes ends before dmCopies, although
  // the fields claim it is there.
  const struct {
    const char* name;
    DEVMODEA mode;
  } cases[] = {
      {"sideways orientation", [] { DEVMODEA m = ModeOf(DM_ORIENTATION); m.dmOrientation = 3; return m; }()},
      {"no copies", [] { DEVMODEA m = ModeOf(DM_COPIES); m.dmCopies = 0; return m; }()},
      {"negative width", [] { DEVMODEA m = ModeOf(DM_PAPERWIDTH); m.dmPaperWidth = -5; return m; }()},
      {"paper of ten metres", [] { DEVMODEA m = ModeOf(DM_PAPERLENGTH); m.dmPaperLength = 32000; return m; }()},
      {"a record too short for its fields", [] { DEVMODEA m = ModeOf(DM_COPIES); m.dmSize = 40; return m; }()},
  };
  for (const auto& c : cases) {
    // Cleared first, so the error checked below comes from this call.
    SetLastError(0);
    EXPECT_EQ(CreateDCA(nullptr, "Page Printer", nullptr, &c.mode), 0u) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.name;
  }
}

TEST(PortraitOnlyPrinter, RefusesLandscapeAndTakesPortrait) {
  WriteProfileStringA("devices", "Label Printer", "qndraster,LPT2:");
  // This setting is what makes the printer refuse landscape, both in DocumentPropertiesA and in
  // CreateDCA.
  WriteProfileStringA("Label Printer", "Landscape", "0");
  char name[] = "Label Printer";
  DEVMODEA mode{};
  // Starts from the printer's own full mode, so orientation is the one thing the later calls
  // change.
  ASSERT_EQ(DocumentPropertiesA(0, 0, name, &mode, nullptr, DM_OUT_BUFFER), 1);
  mode.dmFields = DM_ORIENTATION;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  DEVMODEA merged{};
  EXPECT_LT(DocumentPropertiesA(0, 0, name, &merged, &mode, DM_IN_BUFFER | DM_OUT_BUFFER), 0);
  EXPECT_EQ(CreateDCA(nullptr, name, nullptr, &mode), 0u);
  mode.dmOrientation = DMORIENT_PORTRAIT;
  EXPECT_EQ(DocumentPropertiesA(0, 0, name, &merged, &mode, DM_IN_BUFFER | DM_OUT_BUFFER), 1);
  const HDC dc = CreateDCA(nullptr, name, nullptr, &mode);
  EXPECT_NE(dc, 0u);
  DeleteDC(dc);
}

// No CUPS server answers here: the layer's questions to CUPS find nothing.
class CupsPrinters : public ::testing::Test {
 protected:
  void SetUp() override {
    // Connections to a socket path that does not exist fail, so the result does not depend on
    // printers set up on the machine.
    cupsSetServer("/nonexistent/cups.sock");
    WriteProfileStringA("devices", nullptr, nullptr);
    WriteProfileStringA("devices", "Queued", "qndraster,CUPS:office");
    // A low resolution keeps the page small: Letter is 170 by 220 pixels.
    WriteProfileStringA("Queued", "Resolution", "20");
    spool_ = TempPath("spool");
    std::filesystem::remove_all(spool_);
    std::filesystem::create_directories(spool_);
    // Temporary files go to an empty directory of the test's own, where anything left behind can
    // be seen.
    setenv("TMPDIR", spool_.c_str(), 1);
  }
  // Both settings belong to the whole process and would affect later tests.
  void TearDown() override {
    unsetenv("TMPDIR");
    cupsSetServer(nullptr);
  }
  std::string spool_;
};

TEST_F(CupsPrinters, AJobForAQueueThatCupsRefusesFailsAndLeavesNoFile) {
  HDC dc = CreateDCA(nullptr, "Queued", nullptr, nullptr);
  ASSERT_NE(dc, 0u);
  DOCINFOA info{sizeof info, "Queued job", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_EQ(StartPage(dc), 1);
  ASSERT_EQ(EndPage(dc), 1);
  // The pages succeed; the failure shows only here, when the finished job should go to the queue.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::is_empty(spool_));
  EXPECT_EQ(CreateDCA(nullptr, "Unknown Queue", nullptr, nullptr), 0u) << "neither WIN.INI nor CUPS knows it";
}

TEST_F(CupsPrinters, TheDefaultPrinterIsWinIniOrNone) {
  // The value lists name, driver and port; just the name before the first comma is returned.
  WriteProfileStringA("windows", "device", "Queued,qndraster,CUPS:office");
  char name[32] = {};
  DWORD size = sizeof name;
  ASSERT_TRUE(GetDefaultPrinterA(name, &size));
  EXPECT_STREQ(name, "Queued");
  // The size counts the closing zero: six letters and one.
  EXPECT_EQ(size, 7u);
  size = 3;
  EXPECT_FALSE(GetDefaultPrinterA(name, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // When the buffer is too small, size is set to what is needed, so a caller can allocate that and
  // ask again.
  EXPECT_EQ(size, 7u);
  // A null value deletes the entry, which leaves CUPS as the only place to find a default.
  WriteProfileStringA("windows", "device", nullptr);
  size = sizeof name;
  EXPECT_FALSE(GetDefaultPrinterA(name, &size)) << "no CUPS default either";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}
