#include "print_devices.h"

#include <platform/memory.h>
#include <platform/profile.h>
#include <platform/user.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform::user::commdlg {
namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// "driver,port": the first two fields of a comma list.
void SplitDriverPort(std::string_view text, Printer& printer) {
  const auto comma = text.find(',');
  printer.driver = Trim(text.substr(0, comma));
  printer.port = comma == std::string_view::npos ? std::string() : Trim(text.substr(comma + 1));
  const auto second = printer.port.find(',');
  if (second != std::string::npos) printer.port = Trim(printer.port.substr(0, second));
}

std::string ProfileText(LPCSTR section, LPCSTR key) {
  std::vector<char> buffer(4096);
  const DWORD got = GetProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::string(buffer.data(), got);
}

void PutWord(BYTE* at, WORD value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

WORD GetWord(const BYTE* at) { return static_cast<WORD>(at[0] | at[1] << 8); }

// A zero-terminated name starting at `offset` inside the block.
std::optional<std::string> NameAt(const BYTE* block, size_t size, size_t offset) {
  if (offset < sizeof(DEVNAMES) || offset >= size) return std::nullopt;
  const auto* start = reinterpret_cast<const char*>(block + offset);
  const void* end = std::memchr(start, 0, size - offset);
  if (!end) return std::nullopt;
  return std::string(start, static_cast<const char*>(end));
}

}  // namespace

std::vector<Printer> ListPrinters() {
  std::vector<Printer> out;
  const std::string keys = ProfileText("devices", nullptr);
  for (size_t at = 0; at < keys.size();) {
    const size_t end = keys.find('\0', at);
    const std::string key = keys.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!key.empty()) {
      Printer printer;
      printer.name = key;
      SplitDriverPort(ProfileText("devices", key.c_str()), printer);
      out.push_back(std::move(printer));
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

std::optional<Printer> DefaultPrinter() {
  const std::string device = ProfileText("windows", "device");
  const auto comma = device.find(',');
  Printer printer;
  printer.name = Trim(std::string_view(device).substr(0, comma));
  if (printer.name.empty()) return std::nullopt;
  if (comma != std::string::npos) SplitDriverPort(std::string_view(device).substr(comma + 1), printer);
  return printer;
}

const std::vector<Paper>& Papers() {
  static const std::vector<Paper> papers = {
      {DMPAPER_LETTER, "Letter", 8500, 11000, 21590, 27940},
      {DMPAPER_LEGAL, "Legal", 8500, 14000, 21590, 35560},
      {DMPAPER_A4, "A4", 8268, 11693, 21000, 29700},
      {DMPAPER_A5, "A5", 5827, 8268, 14800, 21000},
  };
  return papers;
}

const Paper& PaperById(short id) {
  const auto& papers = Papers();
  const auto found = std::find_if(papers.begin(), papers.end(), [id](const Paper& p) { return p.id == id; });
  return found == papers.end() ? papers.front() : *found;
}

HGLOBAL MakeDevNames(const Printer& printer, bool is_default) {
  const size_t driver = sizeof(DEVNAMES);
  const size_t device = driver + printer.driver.size() + 1;
  const size_t port = device + printer.name.size() + 1;
  const size_t size = port + printer.port.size() + 1;
  if (size > 0xFFFF) return 0;
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (!bytes) {
    if (block) GlobalFree(block);
    return 0;
  }
  PutWord(bytes, static_cast<WORD>(driver));
  PutWord(bytes + 2, static_cast<WORD>(device));
  PutWord(bytes + 4, static_cast<WORD>(port));
  PutWord(bytes + 6, is_default ? DN_DEFAULTPRN : 0);
  std::memcpy(bytes + driver, printer.driver.c_str(), printer.driver.size() + 1);
  std::memcpy(bytes + device, printer.name.c_str(), printer.name.size() + 1);
  std::memcpy(bytes + port, printer.port.c_str(), printer.port.size() + 1);
  GlobalUnlock(block);
  return block;
}

HGLOBAL MakeDevMode(const Printer& printer, const PrinterSettings& settings) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  auto* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  if (!mode) {
    if (block) GlobalFree(block);
    return 0;
  }
  const size_t name_length = std::min(printer.name.size(), static_cast<size_t>(CCHDEVICENAME - 1));
  std::memcpy(mode->dmDeviceName, printer.name.data(), name_length);
  mode->dmSpecVersion = DM_SPECVERSION;
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_DEFAULTSOURCE;
  mode->dmOrientation = settings.orientation;
  mode->dmPaperSize = settings.paper;
  mode->dmCopies = settings.copies;
  mode->dmCollate = settings.collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
  mode->dmDefaultSource = DMBIN_AUTO;
  mode->dmScale = 100;
  GlobalUnlock(block);
  return block;
}

std::optional<Printer> ReadDevNames(HGLOBAL block) {
  const SIZE_T size = GlobalSize(block);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes) return std::nullopt;
  std::optional<Printer> out;
  if (size >= sizeof(DEVNAMES)) {
    const auto driver = NameAt(bytes, size, GetWord(bytes));
    const auto device = NameAt(bytes, size, GetWord(bytes + 2));
    const auto port = NameAt(bytes, size, GetWord(bytes + 4));
    if (driver && device && port) out = Printer{*device, *driver, *port};
  }
  GlobalUnlock(block);
  return out;
}

PrinterSettings ReadDevMode(HGLOBAL block) {
  PrinterSettings settings;
  const SIZE_T size = GlobalSize(block);
  const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(block));
  if (!mode) return settings;
  if (size >= sizeof(DEVMODEA) && mode->dmSize >= offsetof(DEVMODEA, dmFormName) && mode->dmSize <= size) {
    if (mode->dmFields & DM_PAPERSIZE) settings.paper = PaperById(mode->dmPaperSize).id;
    if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
      settings.orientation = DMORIENT_LANDSCAPE;
    if ((mode->dmFields & DM_COPIES) && mode->dmCopies > 0) settings.copies = mode->dmCopies;
    if (mode->dmFields & DM_COLLATE) settings.collate = mode->dmCollate == DMCOLLATE_TRUE;
  }
  GlobalUnlock(block);
  return settings;
}

bool ReplaceDeviceBlocks(HGLOBAL& dev_mode, HGLOBAL& dev_names, const Printer& printer,
                         const PrinterSettings& settings) {
  const std::optional<Printer> fallback = DefaultPrinter();
  const bool is_default = fallback && fallback->name == printer.name;
  const HGLOBAL mode = MakeDevMode(printer, settings);
  const HGLOBAL names = MakeDevNames(printer, is_default);
  if (!mode || !names) {
    if (mode) GlobalFree(mode);
    if (names) GlobalFree(names);
    return false;
  }
  if (dev_mode) GlobalFree(dev_mode);
  if (dev_names) GlobalFree(dev_names);
  dev_mode = mode;
  dev_names = names;
  return true;
}

void FillPrinterList(HWND dialog, int id, const std::vector<Printer>& printers, const std::string& current) {
  SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
  for (const Printer& printer : printers)
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(printer.name.c_str()));
  const LRESULT index = SendDlgItemMessageA(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(current.c_str()));
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace platform::user::commdlg
