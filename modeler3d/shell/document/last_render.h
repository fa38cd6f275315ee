// The working area rendered by the off-screen renderer, kept as the
// document's last render: the plain view paints it and the hand-off exit
// writes it as the caller's picture.
#pragma once

#include <cstdint>
#include <vector>

class ImageBase;
struct ImageOutputOptions;

class LastRender {
 public:
  // Renders the scene at the working area's size, its rows shown as they
  // come on `show` when there is one; false when the user stopped it
  // (Escape) or it could not be made, the old render kept.
  bool Render(int width, int height, ImageBase* show = nullptr);
  // Writes the render through Save Image's writers, as the type the
  // extension of a Windows-form path names (any the picture dialogs offer),
  // with the remembered picture options. The codec_error result: kNoCodec
  // for an extension of no type; nothing is left behind on any failure.
  int Save(const char* path, const ImageOutputOptions& options) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  // Rows from the top, each pixel blue, green, red, unused.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};
