// The working area rendered by the off-screen renderer, kept as the
// document's last render: the plain view paints it and the hand-off exit
// writes it as the caller's picture.
#pragma once

#include <platform/gdi.h>

#include <cstdint>
#include <string>
#include <vector>

class ImageBase;

class LastRender {
 public:
  // Renders the scene at the working area's size, its rows shown as they
  // come on `show` when there is one; false when the user stopped it
  // (Escape) or it could not be made, the old render kept.
  bool Render(int width, int height, ImageBase* show = nullptr);
  // Writes the render as TGA or PNG, chosen by the extension (without
  // letter case) of a Windows-form path. False for another extension, an
  // empty render or a file that cannot be written; nothing is left then.
  bool Save(const char* path) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  // Rows from the top, each pixel blue, green, red, unused.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // The header of these pixels as a device-independent bitmap.
  BITMAPINFO DibHeader() const;

 private:
  bool SaveTga(const std::string& path) const;
  bool SavePng(const std::string& hostPath) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};
