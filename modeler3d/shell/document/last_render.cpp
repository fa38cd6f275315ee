#include "shell/document/last_render.h"

#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/selection_manager.h"
#include "images/file_path.h"
#include "images/image_buffer.h"
#include "images/picture_codec.h"
#include "images/pixel_format.h"
#include "images/scene_context.h"
#include "output/picture_writing.h"
#include "render/offscreen_buffer.h"

namespace {

// 32-bit pixels: blue, green, red and alpha.
constexpr int kFormat32 = 68;
// The off-screen renderer's whole-output mode, as Render To Disk asks for it.
constexpr int kWholeOutput = 2;
constexpr int kColours = 256;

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

int LastRender::Save(const char* path, const ImageOutputOptions& options) const {
  FilePath name;
  if (Empty() || path == nullptr || !name.Set(path)) return codec_error::kCannotOpen;
  ImageBuffer picture;
  const PixelFormat format(kFormat32);
  if (picture.Allocate(width_, height_, &format, 1.0, 0) != 0) return codec_error::kOutOfMemory;
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) picture.PutRow(y, pixels_.data() + rowBytes * static_cast<std::size_t>(y), &format);
  return WritePictureFile(picture, name, options);
}
