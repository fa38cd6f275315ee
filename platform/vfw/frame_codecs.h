// The frame codecs behind compressed AVI streams. Frames travel as
// bottom-up DIB rows padded to 4 bytes.
#pragma once

#include <platform/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::vfw {

// A FOURCC with its letters in upper case, for comparing handlers.
inline DWORD UpperFourcc(DWORD fourcc) {
  DWORD out = 0;
  for (int i = 0; i < 4; ++i) {
    auto c = static_cast<unsigned char>(fourcc >> (8 * i));
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    out |= static_cast<DWORD>(c) << (8 * i);
  }
  return out;
}

inline std::size_t DibStride(long width, int bits) {
  return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
}

// Compresses the frames of one stream, in the order they are written.
class FrameEncoder {
 public:
  virtual ~FrameEncoder() = default;
  // Takes the input format (a BITMAPINFOHEADER and its colours) and answers
  // the stored format; false when the compressor cannot take the input.
  virtual bool SetFormat(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& stored) = 0;
  // The handler named in the stream header.
  virtual DWORD Handler() const = 0;
  // Compresses one frame of the input format; false when it is too small.
  virtual bool Encode(std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& out, bool& key) = 0;
};

// Decodes the frames of one stream onto a canvas that keeps the picture
// between frames: bottom-up rows of CanvasBits() bits, padded to 4 bytes.
class FrameDecoderCodec {
 public:
  virtual ~FrameDecoderCodec() = default;
  virtual int CanvasBits() const = 0;
  // Forgets the previous picture before a key frame is decoded.
  virtual void Restart() = 0;
  // False for a damaged frame; the canvas is then undefined until a restart.
  virtual bool Decode(std::span<const std::uint8_t> chunk, std::vector<std::uint8_t>& canvas) = 0;
};

// Run-length coding of 8-bit frames (BI_RLE8): every keyEvery-th frame (only
// the first for 0) is coded whole, the others as changes to the one before.
std::unique_ptr<FrameEncoder> MakeRle8Encoder(DWORD keyEvery);
std::unique_ptr<FrameEncoder> MakeUncompressedEncoder();

// Appends BI_RLE8 codes of one frame: whole, or (with previous) only the
// pixels that differ from it.
void EncodeRle8(std::span<const std::uint8_t> frame, const std::uint8_t* previous, long width, long height,
                std::vector<std::uint8_t>& out);
// Applies BI_RLE8 codes to an 8-bit canvas; false for codes that leave it.
bool DecodeRle8(std::span<const std::uint8_t> codes, long width, long height, std::vector<std::uint8_t>& canvas);

// A stream handle that compresses into the source stream of a file being
// written (avi_file.cpp).
HRESULT AddCompressedStream(HANDLE source, std::unique_ptr<FrameEncoder> encoder, HANDLE* compressed);

std::unique_ptr<FrameDecoderCodec> MakeRle8Decoder(long width, long height);
// Other compressions through libavcodec, onto a 24-bit canvas; null when
// no decoder knows the format's compression.
std::unique_ptr<FrameDecoderCodec> MakeLibavDecoder(std::span<const std::uint8_t> format, DWORD handler, long width,
                                                    long height);

}  // namespace platform::vfw
