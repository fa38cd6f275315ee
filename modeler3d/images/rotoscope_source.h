// Animated picture sources of the animation subsystem: frames of an AVI
// movie or of a numbered picture sequence, decoded into image buffers. The
// sources themselves are built there; CreateRotoscopeSource reaches them
// through the factory that subsystem installs.
#pragma once

#include <memory>

class ImageBuffer;
class PixelFormat;

class RotoscopeSource {
 public:
  virtual ~RotoscopeSource() = default;
  // The frame size and pixel format; 0 when the movie cannot be opened, else 1.
  virtual int GetSizeAndFormat(int unused, int size[2], PixelFormat* format) = 0;
  // Decodes the frame into the buffer; non-zero on success.
  virtual int DecodeFrame(int frame, ImageBuffer* buffer) = 0;
};

namespace rotoscope_kind {
inline constexpr int kAviFile = 1;
inline constexpr int kNumberedPictures = 2;
}  // namespace rotoscope_kind

using RotoscopeSourceFactory = std::unique_ptr<RotoscopeSource> (*)(const char* name, int kind);

// Installs the factory of the sources (NULL removes it); answers the one before.
RotoscopeSourceFactory SetRotoscopeSourceFactory(RotoscopeSourceFactory factory);

// A source by the extension after the last ".", in any case: "AVI" an
// AVI-file source, "TGA" a numbered-picture source; NULL for any other
// extension, for none, or while no factory is installed.
std::unique_ptr<RotoscopeSource> CreateRotoscopeSource(const char* name);

// Whether the name's extension after the last "." is ext, in any case.
bool HasExtension(const char* name, const char* ext);
