/*
 * Opens a printer by name as an in-memory 24-bit page and carries it through a document.
 * OpenPrinter reads the profile entry and the device mode, sizes the page from paper and
 * resolution, and StartDocA then picks where the output goes: a PostScript job, a job file for a
 * CUPS queue, or PNG files. Programs draw on the page between StartPage, which whitens it, and
 * EndPage, which writes it out; EndDoc or AbortDoc closes the document. The calls share one
 * PrinterDevice held by the DC, and whether its job pointer is set decides how Escape, EndPage and
 * EndDoc behave.
 */
#include "gdi/printer.h"

#include "gdi/cups_queue.h"
#include "gdi/dc.h"
#include "gdi/png.h"
#include "internal/host_path.h"

#include <platform/core.h>
#include <platform/gdi/default_printer.h>
#include <platform/gdi/printing.h>
#include <platform/profile.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace platform::gdi {
namespace {

constexpr int kPageWidthMils = 8500;  // Letter, portrait
constexpr int kPageHeightMils = 11000;
constexpr int kMostMils = 20000;  // paper sides beyond 20 inches are refused
constexpr int kMostCopies = 999;

// Sides in thousandths of an inch, so a side in pixels is mils * dpi / 1000.
struct PaperSize {
  int width_mils;
  int height_mils;
};

// Portrait sizes of the paper kinds the device mode names; none for others.
std::optional<PaperSize> PaperOf(short paper) {
  // An unknown kind is no error: ApplyMode then keeps the paper it already has.
  switch (paper) {
    case DMPAPER_LETTER: return PaperSize{8500, 11000};
    case DMPAPER_LEGAL: return PaperSize{8500, 14000};
    case DMPAPER_A3: return PaperSize{11693, 16535};
    case DMPAPER_A4: return PaperSize{8268, 11693};
    case DMPAPER_A5: return PaperSize{5827, 8268};
    default: return std::nullopt;
  }
}

// 254 tenths of a millimetre make one inch. The division truncates, so 2100 (210 mm) gives 8267,
// one less than the A4 entry above.
int TenthsOfMmToMils(short tenths) { return tenths * 1000 / 254; }

// The page the device mode asks for; fields it does not mark keep Letter,
// portrait and one copy. False for values no printer takes.
bool ApplyMode(const DEVMODEA& mode, PaperSize& paper, PrinterDevice& printer) {
  // Only the fields the record's stated size holds are read.
  if (mode.dmSize < offsetof(DEVMODEA, dmFormName)) return false;
  const DWORD fields = mode.dmFields;
  // The named kind is taken first so that an explicit width or length below can override either
  // side of it.
  if (fields & DM_PAPERSIZE) {
    if (const std::optional<PaperSize> known = PaperOf(mode.dmPaperSize)) paper = *known;
  }
  if (fields & DM_PAPERWIDTH) {
    // A marked side must be positive and at most 20 inches: 5080 tenths gives exactly 20000 and
    // passes, 5081 gives 20003 and is refused. A refusal can leave paper and printer partly
    // changed, so callers must drop both.
    if (mode.dmPaperWidth <= 0 || TenthsOfMmToMils(mode.dmPaperWidth) > kMostMils) return false;
    paper.width_mils = TenthsOfMmToMils(mode.dmPaperWidth);
  }
  if (fields & DM_PAPERLENGTH) {
    if (mode.dmPaperLength <= 0 || TenthsOfMmToMils(mode.dmPaperLength) > kMostMils) return false;
    paper.height_mils = TenthsOfMmToMils(mode.dmPaperLength);
  }
  if (fields & DM_ORIENTATION) {
    if (mode.dmOrientation != DMORIENT_PORTRAIT && mode.dmOrientation != DMORIENT_LANDSCAPE) return false;
    printer.landscape = mode.dmOrientation == DMORIENT_LANDSCAPE;
  }
  if (fields & DM_COPIES) {
    if (mode.dmCopies < 1) return false;
    // Fewer than one copy is refused, but too many are cut to the limit: 5000 becomes 999.
    printer.copies = std::min<int>(mode.dmCopies, kMostCopies);
  }
  // The swap comes last because all sides above are given as for portrait. Letter in landscape
  // becomes 11000 by 8500; swapping earlier would let a later width land on the wrong side.
  if (printer.landscape) std::swap(paper.width_mils, paper.height_mils);
  return paper.width_mils > 0 && paper.height_mils > 0;
}

// The returned count leaves out the terminator, so it is the string's length. Values longer than
// 1023 characters come back cut short.
std::string Profile(const char* section, const char* key) {
  std::vector<char> buffer(1024);
  const DWORD got = GetProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::string(buffer.data(), got);
}

// A printer whose section says "Landscape=0" prints portrait only.
bool RefusesOrientation(const char* device, const DEVMODEA& mode) {
  return (mode.dmFields & DM_ORIENTATION) && mode.dmOrientation == DMORIENT_LANDSCAPE &&
         Profile(device, "Landscape") == "0";
}

// The printer's "[devices]" entry ("driver,port"); a destination that only
// CUPS knows is a raster printer on its own queue.
std::string DeviceEntry(const char* device) {
  // A profile entry wins, and CUPS is asked only when there is none. The made-up entry has the
  // same "driver,port" form, so OpenPrinter parses both alike.
  std::string entry = Profile("devices", device);
  if (entry.empty() && CupsKnowsDestination(device)) entry = std::string("qndraster,CUPS:") + device;
  return entry;
}

void ClearPage(Surface& page) { std::fill(page.bits().begin(), page.bits().end(), uint8_t{0xFF}); }

// Must agree with the switch in Escape: a program asks through QUERYESCSUPPORT first, and an
// escape handled there but not listed here would be reported as absent.
bool Supported(const PrinterDevice& printer, int escape) {
  if (escape == QUERYESCSUPPORT) return true;
  return printer.postscript &&
         (escape == PASSTHROUGH || escape == BEGIN_PATH || escape == CLIP_TO_PATH || escape == END_PATH);
}

bool Append(const std::string& host_path, const char* text, size_t size) {
  // A printer with no output path accepts the data and drops it, which counts as success.
  if (host_path.empty()) return true;
  std::FILE* file = std::fopen(host_path.c_str(), "ab");
  if (!file) return false;
  const bool written = std::fwrite(text, 1, size, file) == size;
  // The file is closed even after a short write, and the close is checked too, since buffered
  // bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && written;
}

}  // namespace

std::shared_ptr<PrinterDevice> OpenPrinter(const char* device, const char* output, const DEVMODEA* mode) {
  if (!device || !*device) return nullptr;
  const std::string entry = DeviceEntry(device);
  if (entry.empty()) return nullptr;
  auto printer = std::make_shared<PrinterDevice>();
  printer->name = device;
  const std::string driver = entry.substr(0, entry.find(','));
  // The driver name must be PSCRIPT in any case, followed by nothing but blanks: "pscript "
  // matches, "PSCRIPT2" does not.
  printer->postscript = strncasecmp(driver.c_str(), "PSCRIPT", 7) == 0 &&
                        driver.find_first_not_of(" \t", 7) == std::string::npos;
  const int dpi = std::atoi(Profile(device, "Resolution").c_str());
  // A missing or non-numeric resolution reads as 0 and keeps the default; larger values are
  // capped, which also bounds the page's memory.
  if (dpi > 0) printer->dpi = std::min(dpi, 1200);
  if (output && *output) printer->output = HostPath(output);
  const size_t comma = entry.find(',');
  printer->port = output && *output ? std::string(output) : comma == std::string::npos ? "" : entry.substr(comma + 1);
  const std::string listed_port = comma == std::string::npos ? "" : entry.substr(comma + 1);
  // The queue comes from the listed entry, not from the caller's output, so it is known even when
  // the port was overridden. "CUPS:laser" gives "laser"; a bare "CUPS:" uses the device's own
  // name.
  if (strncasecmp(listed_port.c_str(), "CUPS:", 5) == 0)
    printer->cups_queue = listed_port.size() > 5 ? listed_port.substr(5) : std::string(device);
  PaperSize paper{kPageWidthMils, kPageHeightMils};
  if (mode && (RefusesOrientation(device, *mode) || !ApplyMode(*mode, paper, *printer))) return nullptr;
  // Letter at 300 dpi gives 8500 * 300 / 1000 = 2550 by 3300 pixels. A tiny side can round down to
  // 0, as 3 mils does at 300 dpi, so at least one pixel is kept.
  printer->page = Surface(std::max(1, paper.width_mils * printer->dpi / 1000),
                          std::max(1, paper.height_mils * printer->dpi / 1000), 24);
  if (!printer->page.valid()) return nullptr;
  ClearPage(printer->page);
  return printer;
}

bool DefaultMode(const char* device, DEVMODEA& mode) {
  if (!device || !*device || DeviceEntry(device).empty()) return false;
  mode = DEVMODEA{};
  // The record was zeroed just above, so copying at most CCHDEVICENAME - 1 bytes leaves a
  // terminator; longer names are cut.
  std::memcpy(mode.dmDeviceName, device, std::min<size_t>(std::strlen(device), CCHDEVICENAME - 1));
  mode.dmSpecVersion = DM_SPECVERSION;
  mode.dmSize = sizeof(DEVMODEA);
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_SCALE | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLLATE;
  mode.dmOrientation = DMORIENT_PORTRAIT;
  mode.dmPaperSize = DMPAPER_LETTER;
  mode.dmCopies = 1;
  mode.dmScale = 100;
  const int dpi = std::atoi(Profile(device, "Resolution").c_str());
  // Uses the same cap and fallback as OpenPrinter, so the reported resolution matches the page a
  // DC would get.
  mode.dmPrintQuality = mode.dmYResolution = static_cast<short>(dpi > 0 ? std::min(dpi, 1200) : 300);
  mode.dmCollate = DMCOLLATE_FALSE;
  return true;
}

namespace {

// A port that is a path ("C:\jobs\out.ps") rather than a device ("LPT1:",
// "FILE:").
bool IsFilePort(const std::string& port) { return port.find_first_of("\\/") != std::string::npos; }

bool EndsWithPng(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".png") == 0;
}

// The pointer is borrowed from the DC, which keeps the device alive. Null means no such DC or one
// without a printer, with the last error already set.
PrinterDevice* PrinterOf(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->printer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return dc->printer.get();
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

extern "C" {

int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!dc->printer) return 0;
  PrinterDevice& printer = *dc->printer;
  const auto* in = reinterpret_cast<const uint8_t*>(input);
  switch (escape) {
    case QUERYESCSUPPORT: {
      if (!in || inputSize < 2) return 0;
      // The escape number is read low byte first, from two bytes or, when the caller supplies
      // them, four.
      int asked = in[0] | in[1] << 8;
      if (inputSize >= 4) asked |= in[2] << 16 | in[3] << 24;
      return Supported(printer, asked) ? 1 : 0;
    }
    case PASSTHROUGH: {
      if (!printer.postscript) return 0;
      if (!in || inputSize < 2) return -1;
      // The data starts with its own 16-bit length, low byte first: 05 00 is followed by five
      // bytes of PostScript. A length beyond what the caller supplied is refused before anything
      // is read.
      const int length = in[0] | in[1] << 8;
      if (length > inputSize - 2) return -1;
      // With a job open the text joins the current page; without one it is appended straight to
      // the output file.
      if (printer.job) {
        printer.job->PassThrough(input + 2, static_cast<size_t>(length));
        return length;
      }
      return Append(printer.output, input + 2, static_cast<size_t>(length)) ? length : -1;
    }
    // Acknowledged on a PostScript printer, with no effect on the page or the job.
    case BEGIN_PATH:
    case CLIP_TO_PATH:
    case END_PATH: return printer.postscript ? 1 : 0;
    default: return 0;
  }
}

int StartPage(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->printer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // EndPage leaves the pixels in place, so without this the next page would start with the last
  // one's drawing.
  ClearPage(dc->printer->page);
  return 1;
}

int EndPage(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !dc->printer) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  PrinterDevice& printer = *dc->printer;
  if (printer.job) {
    // With no abort procedure the job runs on; one that returns 0 cancels the page and with it the
    // whole document.
    const auto keep_going = [&printer, hdc] { return !printer.abort_proc || printer.abort_proc(hdc, 0); };
    switch (printer.job->Page(printer.page, printer.dpi, printer.copies, keep_going)) {
      case PostScriptJob::PageResult::written:
        printer.pages_printed += printer.copies;
        return 1;
      case PostScriptJob::PageResult::cancelled:
        printer.job->Abort();
        printer.job.reset();
        // Clearing the flag lets a new StartDocA succeed, and makes a later EndDoc return
        // SP_ERROR.
        printer.in_document = false;
        return SP_APPABORT;
      case PostScriptJob::PageResult::failed:
        // A job that cannot be written ends here, leaving nothing behind.
        printer.job->Abort();
        printer.job.reset();
        printer.in_document = false;
        SetLastError(ERROR_WRITE_FAULT);
        return SP_ERROR;
    }
  }
  // Nothing is left to save as an image here, yet the page is still counted and reported as
  // printed.
  if (printer.postscript || printer.output.empty()) {
    printer.pages_printed += printer.copies;
    return 1;
  }
  // Each copy is a page of its own; later pages go beside the first: "out.png", "out-2.png", ...
  for (int copy = 0; copy < printer.copies; ++copy) {
    ++printer.pages_printed;
    std::string path = printer.output;
    // The number counts copies as well as pages: with two copies, page one gives "out.png" and
    // "out-2.png", page two "out-3.png" and "out-4.png".
    if (printer.pages_printed > 1) {
      const size_t slash = path.rfind('/');
      size_t dot = path.rfind('.');
      // A dot before the last slash belongs to a folder: "/a.b/out" becomes "/a.b/out-2", not
      // "/a-2.b/out".
      if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
      path.insert(dot, "-" + std::to_string(printer.pages_printed));
    }
    if (!SavePng(printer.page, path)) {
      SetLastError(ERROR_WRITE_FAULT);
      return -1;
    }
  }
  return 1;
}

int StartDocA(HDC hdc, const DOCINFOA* info) {
  PrinterDevice* printer = PrinterOf(hdc);
  if (!printer) return SP_ERROR;
  if (printer->in_document) {
    SetLastError(ERROR_BUSY);
    return SP_ERROR;
  }
  const std::string named = info && info->lpszOutput && *info->lpszOutput ? info->lpszOutput : "";
  // The name in the document info wins over the port, and a device port such as "LPT1:" names no
  // file.
  const std::string output = !named.empty() ? named : IsFilePort(printer->port) ? printer->port : "";
  // Any file name without a .png ending gets PostScript, whatever the printer's driver is.
  if (!output.empty() && !EndsWithPng(output)) {
    const std::string host = platform::HostPath(output);
    printer->job = host.empty() ? nullptr
                                : PostScriptJob::Start(host, info && info->lpszDocName ? info->lpszDocName : "");
    if (!printer->job) {
      SetLastError(ERROR_OPEN_FAILED);
      return SP_ERROR;
    }
  } else if (!named.empty()) {
    printer->output = platform::HostPath(named);
  } else if (!printer->cups_queue.empty()) {
    // The job is written to a file of its own, which CUPS takes at EndDoc.
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/qnd-print-XXXXXX";
    const int made = mkstemp(pattern.data());
    if (made < 0) {
      SetLastError(ERROR_OPEN_FAILED);
      return SP_ERROR;
    }
    close(made);
    std::remove(pattern.c_str());
    printer->title = info && info->lpszDocName ? info->lpszDocName : "";
    printer->job = PostScriptJob::Start(pattern, printer->title);
    if (!printer->job) {
      SetLastError(ERROR_OPEN_FAILED);
      return SP_ERROR;
    }
    // Set only once the job has started, because EndDoc hands whatever file this names to the
    // queue.
    printer->cups_file = pattern;
  }
  static std::atomic<int> jobs{0};
  // Reached only when the destination is ready, so a failed start leaves the printer free for
  // another try.
  printer->in_document = true;
  printer->pages_printed = 0;
  ClearPage(printer->page);
  // Job numbers are shared by all printers in the process and start at 1, which keeps them apart
  // from error results.
  return ++jobs;
}

int EndDoc(HDC hdc) {
  PrinterDevice* printer = PrinterOf(hdc);
  if (!printer || !printer->in_document) return SP_ERROR;
  // Cleared before the steps that can fail, so the document is over even when finishing it is not
  // successful.
  printer->in_document = false;
  // Without a job EndPage has already saved what there was to save.
  if (!printer->job) {
    printer->cups_file.clear();
    return 1;
  }
  bool finished = printer->job->Finish();
  printer->job.reset();
  if (!printer->cups_file.empty()) {
    // Taking the name out of the device keeps the next document from sending this file again.
    const std::string file = std::exchange(printer->cups_file, std::string());
    // The job must be finished first, since the file takes its name only then. A failed finish
    // skips the queue, and the file is removed either way.
    finished = finished && CupsPrintFile(printer->cups_queue, file, printer->title);
    std::remove(file.c_str());
  }
  if (!finished) SetLastError(ERROR_WRITE_FAULT);
  return finished ? 1 : SP_ERROR;
}

// Succeeds even with no document open. Abort must run before the job is released; PNG pages
// already saved stay on disk.
int AbortDoc(HDC hdc) {
  PrinterDevice* printer = PrinterOf(hdc);
  if (!printer) return SP_ERROR;
  if (printer->job) printer->job->Abort();
  printer->job.reset();
  printer->cups_file.clear();
  printer->in_document = false;
  return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  PrinterDevice* printer = PrinterOf(hdc);
  if (!printer) return SP_ERROR;
  // Kept across documents until replaced; null removes it.
  printer->abort_proc = proc;
  return 1;
}

LONG DocumentPropertiesA(HWND, HANDLE, LPSTR deviceName, DEVMODEA* out, const DEVMODEA* in, DWORD mode) {
  DEVMODEA result{};
  if (!DefaultMode(deviceName, result)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return -1;
  }
  // Size query. It comes after the name check, so an unknown printer gives -1 here too.
  if (mode == 0) return static_cast<LONG>(sizeof(DEVMODEA));
  if ((mode & DM_IN_BUFFER) && in) {
    // The values are checked as a printer DC would take them.
    PrinterDevice probe;
    PaperSize paper{kPageWidthMils, kPageHeightMils};
    if (RefusesOrientation(deviceName, *in) || !ApplyMode(*in, paper, probe)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return -1;
    }
    const DWORD fields = in->dmFields;
    // Only marked fields replace the defaults, and they are copied as given: 5000 copies stays
    // 5000 here, though a DC would take 999.
    if (fields & DM_ORIENTATION) result.dmOrientation = in->dmOrientation;
    if (fields & DM_PAPERSIZE) result.dmPaperSize = in->dmPaperSize;
    if (fields & DM_PAPERLENGTH) result.dmPaperLength = in->dmPaperLength;
    if (fields & DM_PAPERWIDTH) result.dmPaperWidth = in->dmPaperWidth;
    if (fields & DM_COPIES) result.dmCopies = in->dmCopies;
    if (fields & DM_SCALE) result.dmScale = in->dmScale;
    if (fields & DM_COLLATE) result.dmCollate = in->dmCollate;
    if (fields & DM_DEFAULTSOURCE) result.dmDefaultSource = in->dmDefaultSource;
    // The other copied fields are already marked by DefaultMode. Resolution is not taken from the
    // input.
    result.dmFields |= fields & (DM_PAPERLENGTH | DM_PAPERWIDTH | DM_DEFAULTSOURCE);
  }
  // The result is built apart from both records, so the caller may pass the same one as input and
  // output.
  if ((mode & DM_OUT_BUFFER) && out) *out = result;
  return 1;  // IDOK
}

BOOL GetDefaultPrinterA(LPSTR buffer, LPDWORD size) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string name = Profile("windows", "device");
  // The entry may go on after the name with driver and port, so the text up to the first comma is
  // kept.
  name = name.substr(0, name.find(','));
  if (name.empty()) name = CupsDefaultDestination();
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const DWORD needed = static_cast<DWORD>(name.size() + 1);
  // A null buffer works as a size query: "Laser" stores 6, terminator included, and the call fails
  // with the insufficient-buffer error.
  if (!buffer || *size < needed) {
    *size = needed;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, name.c_str(), needed);
  *size = needed;
  return TRUE;
}

}  // extern "C"
