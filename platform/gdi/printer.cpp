#include "gdi/printer.h"

#include "gdi/dc.h"
#include "gdi/png.h"
#include "internal/host_path.h"

#include <platform/core.h>
#include <platform/gdi/printing.h>
#include <platform/profile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace platform::gdi {
namespace {

constexpr int kPageWidthMils = 8500;  // Letter, portrait
constexpr int kPageHeightMils = 11000;

std::string Profile(const char* section, const char* key) {
  std::vector<char> buffer(1024);
  const DWORD got = GetProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()));
  return std::string(buffer.data(), got);
}

void ClearPage(Surface& page) { std::fill(page.bits().begin(), page.bits().end(), uint8_t{0xFF}); }

bool Supported(const PrinterDevice& printer, int escape) {
  if (escape == QUERYESCSUPPORT) return true;
  return printer.postscript &&
         (escape == PASSTHROUGH || escape == BEGIN_PATH || escape == CLIP_TO_PATH || escape == END_PATH);
}

bool Append(const std::string& host_path, const char* text, size_t size) {
  if (host_path.empty()) return true;
  std::FILE* file = std::fopen(host_path.c_str(), "ab");
  if (!file) return false;
  const bool written = std::fwrite(text, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

std::shared_ptr<PrinterDevice> OpenPrinter(const char* device, const char* output) {
  if (!device || !*device) return nullptr;
  const std::string entry = Profile("devices", device);
  if (entry.empty()) return nullptr;
  auto printer = std::make_shared<PrinterDevice>();
  printer->name = device;
  const std::string driver = entry.substr(0, entry.find(','));
  printer->postscript = strncasecmp(driver.c_str(), "PSCRIPT", 7) == 0 &&
                        driver.find_first_not_of(" \t", 7) == std::string::npos;
  const int dpi = std::atoi(Profile(device, "Resolution").c_str());
  if (dpi > 0) printer->dpi = std::min(dpi, 1200);
  if (output && *output) printer->output = HostPath(output);
  printer->page = Surface(kPageWidthMils * printer->dpi / 1000, kPageHeightMils * printer->dpi / 1000, 24);
  if (!printer->page.valid()) return nullptr;
  ClearPage(printer->page);
  return printer;
}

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
      int asked = in[0] | in[1] << 8;
      if (inputSize >= 4) asked |= in[2] << 16 | in[3] << 24;
      return Supported(printer, asked) ? 1 : 0;
    }
    case PASSTHROUGH: {
      if (!printer.postscript) return 0;
      if (!in || inputSize < 2) return -1;
      const int length = in[0] | in[1] << 8;
      if (length > inputSize - 2) return -1;
      return Append(printer.output, input + 2, static_cast<size_t>(length)) ? length : -1;
    }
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
  ++printer.pages_printed;
  if (printer.postscript || printer.output.empty()) return 1;
  // Later pages go beside the first: "out.png", "out-2.png", ...
  std::string path = printer.output;
  if (printer.pages_printed > 1) {
    const size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    path.insert(dot, "-" + std::to_string(printer.pages_printed));
  }
  if (!SavePng(printer.page, path)) {
    SetLastError(ERROR_WRITE_FAULT);
    return -1;
  }
  return 1;
}

}  // extern "C"
