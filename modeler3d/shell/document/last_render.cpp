#include "shell/document/last_render.h"

#include <platform/gdi.h>
#include <platform/gdi/png.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "geometry/camera_view.h"
#include "geometry/selection_manager.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"
#include "images/tga_codec.h"
#include "render/offscreen_buffer.h"

namespace {

// 32-bit pixels: blue, green, red and alpha.
constexpr int kFormat32 = 68;
// The off-screen renderer's whole-output mode, as Render To Disk asks for it.
constexpr int kWholeOutput = 2;
constexpr int kColours = 256;

std::string LowerExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.find_last_of("\\/");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

}  // namespace

bool LastRender::Render(int width, int height, ImageBase* show) {
  if (width < 1 || height < 1) return false;
  SetViewport(0, 0, width - 1, height - 1);
  TheSelectionManager().SetViewSize(width, height);
  ImageBuffer target;
  const PixelFormat format(kFormat32);
  if (target.Allocate(width, height, &format, 1.0, 0) != 0) return false;
  OffscreenBuffer buffer;
  buffer.Setup(kWholeOutput, 0, kColours);
  buffer.AddConsumer(&target, 0);
  if (show) buffer.AddConsumer(show, 0);
  if (buffer.Render() != 0 || AbortState != 0) return false;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = target.GetRow(row.data(), y, &format);
    if (!from) return false;
    std::uint8_t* to = pixels.data() + static_cast<std::size_t>(y) * width * 4;
    std::memcpy(to, from, row.size());
    for (int x = 0; x < width; ++x) to[4 * x + 3] = 255;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  return true;
}

bool LastRender::Save(const char* path) const {
  if (Empty() || path == nullptr || *path == '\0') return false;
  const std::string extension = LowerExtension(path);
  const std::string host = HostFileName(path);
  bool written = false;
  if (extension == "tga")
    written = SaveTga(path);
  else if (extension == "png")
    written = SavePng(host);
  else
    return false;
  if (!written) {
    std::error_code ignored;
    std::filesystem::remove(host, ignored);
  }
  return written;
}

bool LastRender::SaveTga(const std::string& path) const {
  TgaCodec codec(path.c_str());
  if (codec.Open(open_mode::kWrite | open_mode::kTruncate, share_mode::kExclusive) != 0) return false;
  const PixelFormat format(kFormat32);
  bool written = codec.WriteHeader(width_, height_, 1.0, &format, 0, 72) == 0;
  // The file's rows run from the bottom of the picture up.
  for (int y = 0; written && y < height_; ++y)
    written = codec.WriteRows(y, 1, pixels_.data() + static_cast<std::size_t>(height_ - 1 - y) * width_ * 4,
                              &format) == 0;
  return codec.Close() == 0 && written;
}

BITMAPINFO LastRender::DibHeader() const {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width_;
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

bool LastRender::SavePng(const std::string& hostPath) const {
  const BITMAPINFO info = DibHeader();
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
  if (!bitmap || !bits) return false;
  std::memcpy(bits, pixels_.data(), pixels_.size());
  const bool written = QndSaveBitmapPng(bitmap, hostPath.c_str()) != 0;
  DeleteObject(bitmap);
  return written;
}
