/*
 * Reads and writes uncompressed Windows bitmaps row by row, seeking to each row's place in the
 * file instead of holding the picture in memory. Reading goes from Open through EnsureHeader,
 * which parses the headers once and fills the size, depth, palette and data offset that ReadRows
 * depends on; GetRow and GetRowSpan are thin layers over ReadRows. Writing needs Open, then
 * WriteHeader, then WriteRows, because WriteHeader settles the same fields from the caller's
 * format and sets headerRead_, without which WriteRows refuses.
 */
#include "images/bmp_codec.h"

#include <algorithm>
#include <cstring>

#include "images/codec_rows.h"
#include "images/scene_services.h"

using namespace pixel_code;

namespace {

// Builds a little-endian value byte by byte, so host byte order and alignment do not matter. Each
// byte is widened before its shift, since p[3] << 24 as a plain int could run into the sign bit.
uint32_t Dword(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void PutWord(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutDword(uint8_t* p, uint32_t v) {
  PutWord(p, v);
  PutWord(p + 2, v >> 16);
}

}  // namespace

BmpCodec::BmpCodec(const char* name) : PictureCodec(name, FlagWord(codec_flag::kBottomUp)) {}

void BmpCodec::GetSize(int size[2]) {
  size[0] = bmpWidth_;
  size[1] = bmpHeight_;
}

int BmpCodec::Open(int mode, int share) {
  headerRead_ = 0;
  if (!(mode & (open_mode::kRead | open_mode::kWrite))) return codec_error::kCannotOpen;
  stream_.Open(fileName_.GetText(), mode | open_mode::kBinary, share);
  if (stream_.Failed()) return codec_error::kCannotOpen;
  // A file opened with kWrite may still be empty, so the signature is tested only when the mode is
  // for reading alone.
  if (mode & open_mode::kWrite) return 0;
  uint8_t signature[2];
  stream_.Buffer()->Read(signature, 2);
  if (stream_.Failed() || signature[0] != 'B' || signature[1] != 'M') {
    stream_.Close();
    return codec_error::kBadContent;
  }
  return 0;
}

int BmpCodec::Close() {
  palette_ = PaletteRef();
  headerRead_ = 0;
  stream_.Close();
  return 0;
}

// Parses the file once per Open. headerRead_ is set as the last step, so after a failure at any
// point the next call starts over from the beginning of the file.
int BmpCodec::EnsureHeader() {
  if (headerRead_) return 0;
  ReadAheadBuffer* in = stream_.Buffer();
  if (!in || stream_.Failed()) return codec_error::kBadContent;
  uint8_t h[kFileHeaderSize + kInfoHeaderSize];
  in->Seek(0, 0);
  in->Read(h, sizeof h);
  if (stream_.Failed()) return codec_error::kBadContent;
  const uint32_t headerSize = Dword(h + 14);
  // Both sizes are signed in the file: the sign of the height carries the row order, and a
  // negative width has to show up as negative for the size check.
  const auto width = static_cast<int32_t>(Dword(h + 18));
  const auto height = static_cast<int32_t>(Dword(h + 22));
  const int bits = h[28] | h[29] << 8;
  const uint32_t compression = Dword(h + 30);
  const uint32_t coloursUsed = Dword(h + 46);
  const int64_t fileSize = stream_.File().Size();
  // Core headers, compressed data and depths other than 8 and 24 have no
  // reading here; they are refused rather than read as raw rows.
  if (headerSize < kInfoHeaderSize || kFileHeaderSize + int64_t{headerSize} > fileSize) return codec_error::kBadContent;
  if (compression != 0 || (bits != 8 && bits != 24)) return codec_error::kBadContent;
  // INT32_MIN has no positive counterpart in 32 bits, so it is refused before the height is
  // negated below. The size check itself negates in 64 bits.
  if (height == INT32_MIN || !PictureSizeFits(width, height < 0 ? -int64_t{height} : height))
    return codec_error::kBadContent;
  bmpWidth_ = width;
  bmpHeight_ = height < 0 ? -height : height;
  topDown_ = height < 0;
  bits_ = bits;
  dataOffset_ = Dword(h + 10);
  palette_ = PaletteRef();
  if (bits == 8) {
    // The table follows the information header, whatever its size, and
    // holds at most 256 entries.
    const int entries = (coloursUsed == 0 || coloursUsed > 256) ? 256 : static_cast<int>(coloursUsed);
    palette_ = PaletteRef::Make(0);
    // A short table leaves the tail untouched, so it is zeroed first: with 16 colours used, 64
    // bytes are read and entries 16 to 255 stay 0 for pixels that point past the table.
    std::memset(palette_->entries, 0, sizeof palette_->entries);
    uint8_t table[256 * 4];
    in->Seek(kFileHeaderSize + int64_t{headerSize}, 0);
    in->Read(table, static_cast<uint32_t>(entries * 4));
    if (stream_.Failed()) return codec_error::kBadContent;
    for (int i = 0; i < entries; ++i)
      palette_->entries[i] = PaletteEntry{table[i * 4], table[i * 4 + 1], table[i * 4 + 2], table[i * 4 + 3]};
    palette_->colourCount = entries;
  }
  headerRead_ = 1;
  return 0;
}

int BmpCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (width) *width = bmpWidth_;
  if (height) *height = bmpHeight_;
  if (aspect) *aspect = 1.0;
  if (format) *format = bits_ == 8 ? PixelFormat(kIndexed8, palette_.get()) : PixelFormat(kRgb24);
  return 0;
}

// Needs bits_, bmpWidth_, bmpHeight_, topDown_ and dataOffset_ settled. For a bottom-up 24-bit
// picture 5 wide and 10 high, RowSize is 15 rounded up to 16, so row 9 lies at dataOffset_ and row
// 0 at dataOffset_ + 144.
int64_t BmpCodec::RowOffset(int row) const {
  return dataOffset_ + (topDown_ ? row : bmpHeight_ - 1 - row) * RowSize();
}

// Fills the buffer with row first at its start and the others after it, tightly packed in the
// caller's format. A row out of range or a failed read stops the loop, and rows already converted
// stay in the buffer.
int BmpCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (!buffer || !format) return codec_error::kBadContent;
  // Counts the pixels without the padding at the row's end; as each row is sought on its own, the
  // padding never has to be read.
  const size_t pixelBytes = static_cast<size_t>(bits_ / 8) * bmpWidth_;
  const size_t rowBytes = static_cast<size_t>(bmpWidth_) * format->BytesPerPixel();
  raw_.resize(pixelBytes);
  ReadAheadBuffer* in = stream_.Buffer();
  // Going from the last row to the first makes the offsets ascend in a bottom-up file, so the
  // seeks move forward.
  for (int j = count - 1; j >= 0; --j) {
    const int row = first + j;
    if (row < 0 || row >= bmpHeight_) return codec_error::kBadContent;
    in->Seek(RowOffset(row), 0);
    in->Read(raw_.data(), static_cast<uint32_t>(pixelBytes));
    if (stream_.Failed()) return codec_error::kBadContent;
    uint8_t* out = buffer + static_cast<size_t>(j) * rowBytes;
    if (bits_ == 8) {
      const PixelFormat source(kIndexed8, palette_.get());
      const uint8_t* converted = format->ConvertRow(out, raw_.data(), &source, bmpWidth_, row);
      if (!converted) return codec_error::kFormatNotSupported;
      if (converted != out) std::memcpy(out, converted, pixelBytes);
    } else if (!DeliverColourRow(out, raw_.data(), 3, bmpWidth_, format)) {
      return codec_error::kFormatNotSupported;
    }
  }
  return 0;
}

const uint8_t* BmpCodec::GetRow(uint8_t* buffer, int y, const PixelFormat* format) {
  return ReadRows(y, 1, buffer, format) == 0 ? buffer : nullptr;
}

// The whole row is read and converted into a temporary, then the part inside the picture is
// copied. The output starts at the clipped left edge: a rect from -3 to 5 yields pixels 0 to 4 at
// the start of the buffer.
const uint8_t* BmpCodec::GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1 || EnsureHeader() != 0) return nullptr;
  const int bpp = format->BytesPerPixel();
  const int left = std::max(0, rect->left);
  const int right = std::min(bmpWidth_, rect->right);
  if (right <= left) return nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(bmpWidth_) * bpp);
  if (ReadRows(rect->top, 1, row.data(), format) != 0) return nullptr;
  std::memcpy(buffer, row.data() + static_cast<size_t>(left) * bpp, static_cast<size_t>(right - left) * bpp);
  return buffer;
}

// Only the rect's top and its height of one are used, so row must hold the full picture width
// whatever left and right say.
void BmpCodec::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1) return;
  WriteRows(rect->top, 1, row, format);
}

// Accepts just the two depths the reader takes, and clears headerRead_ first so that a refused
// format or size leaves WriteRows disabled. An indexed format without a palette gets the system
// palette. The aspect, option and resolution are ignored.
int BmpCodec::WriteHeader(int width, int height, double, const PixelFormat* format, int, int) {
  palette_ = PaletteRef();
  headerRead_ = 0;
  if (!format) return codec_error::kBadContent;
  if (format->GetCode() == kIndexed8) {
    bits_ = 8;
    palette_ = PaletteRef::Make(0);
    palette_->CopyFrom(format->GetPalette() ? *format->GetPalette() : SystemPalette());
  } else if (format->GetCode() == kRgb24) {
    bits_ = 24;
  } else {
    return codec_error::kBadContent;
  }
  if (!PictureSizeFits(width, height)) return codec_error::kBadContent;
  bmpWidth_ = width;
  bmpHeight_ = height;
  // Files are written bottom-up, which RowOffset must know before any row goes out.
  topDown_ = false;
  headerRead_ = 1;
  return WriteFileHeader();
}

int BmpCodec::TableEntries() const {
  if (bits_ != 8 || !palette_) return 0;
  return (palette_->colourCount >= 1 && palette_->colourCount <= 256) ? palette_->colourCount : 256;
}

// Sets dataOffset_ as well as writing the headers, so it must run before RowOffset is used for
// output. With a 256-entry table the pixels start at 14 + 40 + 1024 = 1078; a 24-bit file has no
// table and starts at 54.
int BmpCodec::WriteFileHeader() {
  if (!headerRead_ || bmpWidth_ <= 0 || bmpHeight_ <= 0 || !((bits_ == 8 && palette_) || bits_ == 24))
    return codec_error::kBadContent;
  const int entries = TableEntries();
  const uint32_t tableBytes = static_cast<uint32_t>(entries) * 4;
  const uint32_t imageBytes = static_cast<uint32_t>(RowSize() * bmpHeight_);
  dataOffset_ = kFileHeaderSize + kInfoHeaderSize + tableBytes;
  // The bytes not filled in below stay 0, which marks the data as uncompressed and leaves the
  // resolution unspecified.
  uint8_t h[kFileHeaderSize + kInfoHeaderSize] = {'B', 'M'};
  PutDword(h + 2, static_cast<uint32_t>(dataOffset_) + imageBytes);
  PutDword(h + 10, static_cast<uint32_t>(dataOffset_));
  PutDword(h + 14, kInfoHeaderSize);
  PutDword(h + 18, static_cast<uint32_t>(bmpWidth_));
  PutDword(h + 22, static_cast<uint32_t>(bmpHeight_));
  PutWord(h + 26, 1);
  PutWord(h + 28, static_cast<uint32_t>(bits_));
  PutDword(h + 34, imageBytes);
  PutDword(h + 46, static_cast<uint32_t>(entries));
  PutDword(h + 50, static_cast<uint32_t>(entries));
  CodecFile& file = stream_.File();
  file.Seek(0, SEEK_SET);
  file.Write(h, sizeof h);
  if (entries) {
    uint8_t table[256 * 4];
    for (int i = 0; i < entries; ++i) {
      const PaletteEntry& e = palette_->entries[i];
      table[i * 4] = e.blue, table[i * 4 + 1] = e.green, table[i * 4 + 2] = e.red, table[i * 4 + 3] = e.alpha;
    }
    file.Write(table, tableBytes);
  }
  return stream_.Failed() ? codec_error::kBadContent : 0;
}

// Takes tightly packed rows and places each by its own offset, so blocks of rows may arrive in any
// order once the header is written.
int BmpCodec::WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) {
  if (!headerRead_ || !rows || !format) return codec_error::kBadContent;
  const size_t rowSize = static_cast<size_t>(RowSize());
  const size_t sourceBytes = static_cast<size_t>(bmpWidth_) * format->BytesPerPixel();
  CodecFile& file = stream_.File();
  for (int j = count - 1; j >= 0; --j) {
    const int row = first + j;
    if (row < 0 || row >= bmpHeight_) return codec_error::kBadContent;
    // Cleared for each row, so the padding bytes go out as 0 and not as remains of the previous
    // row.
    raw_.assign(rowSize, 0);
    const uint8_t* source = rows + static_cast<size_t>(j) * sourceBytes;
    if (bits_ == 8) {
      const PixelFormat target(kIndexed8, palette_.get());
      const uint8_t* converted = target.ConvertRow(raw_.data(), source, format, bmpWidth_, row);
      if (!converted) return codec_error::kBadContent;
      if (converted != raw_.data()) std::memcpy(raw_.data(), converted, static_cast<size_t>(bmpWidth_));
    } else {
      const uint8_t* wide = TakeColourRow(work_, source, format, bmpWidth_, row);
      if (!wide) return codec_error::kBadContent;
      // The colour row comes with four bytes per pixel; the fourth is dropped to pack it into
      // three.
      for (int x = 0; x < bmpWidth_; ++x) std::memcpy(raw_.data() + static_cast<size_t>(x) * 3, wide + x * 4, 3);
    }
    file.Seek(RowOffset(row), SEEK_SET);
    file.Write(raw_.data(), rowSize);
    if (stream_.Failed()) return codec_error::kBadContent;
  }
  return 0;
}
