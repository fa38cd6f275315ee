/*
 * Reads and writes run-length coded PCX pictures one row at a time over the base class's stream.
 * When reading, Open checks the layout, and the first read call runs EnsureHeader, which works out
 * size and palette and installs the coder; ReadRows then decodes forwards and starts over to go
 * back. When writing, Open, WriteHeader and WriteRows must follow in that order, and the palette
 * block goes out after the last row. Both directions share header_, palette_ and currentRow_, so a
 * codec does one or the other per opening.
 */
#include "images/pcx_codec.h"

#include <algorithm>
#include <cstring>

#include "images/scene_services.h"

using namespace pixel_code;

namespace {

// Words are stored low byte first: the bytes 0x7F 0x02 give 639.
int Word(const uint8_t* p) { return p[0] | p[1] << 8; }
void PutWord(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The plane layouts the run-length coder can combine into one index.
bool LayoutAccepted(int bits, int planes, int version) {
  if (bits == 1) return planes == 1 || planes == 2 || planes == 4;
  if (planes == 1) return bits == 2 || bits == 4 || (bits == 8 && version == 5);
  return bits == 8 && planes == 3;
}

}  // namespace

PcxCodec::PcxCodec(const char* name) : PictureCodec(name) {}

// For reading, the layout is checked at once and the stream closed again on a mismatch, so a
// result of 0 can serve as recognition of the type. For writing, nothing is checked here, and rows
// are refused until WriteHeader has succeeded.
int PcxCodec::Open(int mode, int share) {
  palette_ = PaletteRef();
  headerRead_ = 0;
  valid_ = 0;
  writing_ = false;
  if (!(mode & (open_mode::kRead | open_mode::kWrite))) return codec_error::kCannotOpen;
  stream_.Open(fileName_.GetText(), mode | open_mode::kBinary, share);
  if (stream_.Failed()) return codec_error::kCannotOpen;
  if (mode & open_mode::kWrite) {
    writing_ = true;
    return 0;
  }
  stream_.Buffer()->Read(header_, kHeaderSize);
  if (stream_.Failed() || header_[2] != 1 || !LayoutAccepted(header_[3], header_[65], header_[1])) {
    stream_.Close();
    return codec_error::kBadContent;
  }
  return 0;
}

int PcxCodec::Close() {
  palette_ = PaletteRef();
  valid_ = 0;
  headerRead_ = 0;
  writing_ = false;
  stream_.Close();
  return 0;
}

void PcxCodec::InstallCoder() {
  stream_.SetCoder(coder_kind::kPcxRun, 1, TotalBits(), BitsPerPlane(), Planes(), BytesPerLine());
}

int PcxCodec::ReadPaletteBlock() {
  ReadAheadBuffer* in = stream_.Buffer();
  uint8_t block[kPaletteBlock];
  // The block is found by its distance from the end of the file: a marker byte of 12 and 256
  // colours of three bytes, 1 + 768 = 769. The file holds red first and PaletteEntry takes blue
  // first, hence the reversed offsets.
  in->Seek(-kPaletteBlock, 2);
  in->Read(block, sizeof block);
  if (stream_.Failed() || block[0] != 12) return codec_error::kBadContent;
  for (int i = 0; i < 256; ++i)
    palette_->entries[i] = PaletteEntry{block[1 + i * 3 + 2], block[1 + i * 3 + 1], block[1 + i * 3], 0};
  palette_->colourCount = 256;
  return 0;
}

// Does its work once per opening. headerRead_ is set only at the very end, so after a failure the
// next call starts again from the beginning of the file. A codec opened for writing is refused.
int PcxCodec::EnsureHeader() {
  if (headerRead_) return 0;
  ReadAheadBuffer* in = stream_.Buffer();
  if (!in || stream_.Failed() || writing_) return codec_error::kBadContent;
  in->Seek(0, 0);
  in->Read(header_, kHeaderSize);
  if (stream_.Failed() || !LayoutAccepted(header_[3], header_[65], header_[1])) return codec_error::kBadContent;
  const int bits = BitsPerPlane();
  const int total = bits * Planes();
  // Byte 64 is reused in memory for the total bits per pixel, where TotalBits reads it: 1 bit in 4
  // planes gives 4.
  header_[64] = static_cast<uint8_t>(total);
  const int xMin = Word(header_ + 4), yMin = Word(header_ + 6), xMax = Word(header_ + 8), yMax = Word(header_ + 10);
  if (xMax < xMin || yMax < yMin) return codec_error::kBadContent;
  pcxWidth_ = xMax - xMin + 1;
  pcxHeight_ = yMax - yMin + 1;
  if (!PictureSizeFits(pcxWidth_, pcxHeight_)) return codec_error::kBadContent;
  // A plane line must cover the row; beyond that only padding to a whole
  // 32-bit word is taken, never a line set wider than the row.
  const int needed = (pcxWidth_ * bits + 7) / 8;
  // At 1 bit, a width of 150 needs (150 + 7) / 8 = 19 bytes, so 19 to 22 are accepted.
  if (BytesPerLine() < needed || BytesPerLine() > needed + 3) return codec_error::kBadContent;
  palette_ = PaletteRef::Make(0);
  std::memset(palette_->entries, 0, sizeof palette_->entries);
  palette_->colourCount = 0;
  if (total <= 4) {
    const int entries = 1 << total;
    const int version = header_[1];
    for (int i = 0; i < entries; ++i) {
      int r, g, b;
      // Versions 2 and 5 take their colours from the header, from byte 16 on; other versions get
      // the fixed colours below.
      if (version == 5 || version == 2) {
        r = header_[16 + i * 3], g = header_[17 + i * 3], b = header_[18 + i * 3];
      } else if (total == 1) {
        r = g = b = i ? 255 : 0;
      } else if (total == 2) {
        static constexpr int kFour[4][3] = {{0, 0, 0}, {255, 255, 0}, {255, 0, 255}, {255, 255, 255}};
        r = kFour[i][0], g = kFour[i][1], b = kFour[i][2];
      } else if (i == 0 || i == 8 || i == 15) {
        r = g = b = i == 0 ? 0 : (i == 8 ? 63 : 255);
      } else {
        // Bits 4, 2 and 1 of the index switch on red, green and blue: entry 12 is 255, 0, 0 and
        // entry 3 is 0, 127, 127.
        const int level = i < 8 ? 127 : 255;
        r = (i & 4) ? level : 0, g = (i & 2) ? level : 0, b = (i & 1) ? level : 0;
      }
      palette_->entries[i] = PaletteEntry{static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r), 0};
    }
    palette_->colourCount = entries;
  } else if (total == 8) {
    if (const int rc = ReadPaletteBlock()) return rc;
  }
  dataPosition_ = kHeaderSize;
  currentRow_ = 0;
  // Reading the palette block leaves the stream at the end of the file, so it has to return to the
  // first coded row.
  in->Seek(kHeaderSize, 0);
  InstallCoder();
  headerRead_ = 1;
  return 0;
}

int PcxCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (width) *width = pcxWidth_;
  if (height) *height = pcxHeight_;
  if (aspect) *aspect = 1.0;
  if (format) *format = PixelFormat(kIndexed8, palette_.get());
  return 0;
}

// Row first + j lands in slot j of the buffer, and the slots are filled from the last to the
// first. Layouts of three 8-bit planes pass the header check but are refused here.
int PcxCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (TotalBits() > 8 || !buffer || !format) return codec_error::kBadContent;
  const int bits = BitsPerPlane();
  // The decoder clears and fills whole plane lines, padding included, so the width alone is not
  // enough: 1 bit with 20 bytes per line needs 8 * 20 = 160 bytes for 150 pixels.
  raw_.resize(std::max<size_t>(static_cast<size_t>(8 / bits) * BytesPerLine(), static_cast<size_t>(pcxWidth_)));
  const size_t rowBytes = static_cast<size_t>(pcxWidth_) * format->BytesPerPixel();
  ReadAheadBuffer* in = stream_.Buffer();
  for (int j = count - 1; j >= 0; --j) {
    const int row = first + j;
    if (row < 0 || row >= pcxHeight_) return codec_error::kBadContent;
    // Coded rows vary in length, so an earlier row is reached only by decoding from the start.
    // With currentRow_ at 5, a request for row 3 returns to byte 128, decodes rows 0 to 2 without
    // storing them, then row 3, and leaves currentRow_ at 4. The coder is installed again because
    // it carries unfinished runs from row to row.
    if (row < currentRow_) {
      in->Seek(kHeaderSize, 0);
      InstallCoder();
      currentRow_ = 0;
    }
    for (; currentRow_ < row; ++currentRow_) stream_.Coder()->Decode(*in, nullptr, pcxWidth_);
    stream_.Coder()->Decode(*in, raw_.data(), pcxWidth_);
    ++currentRow_;
    if (stream_.Failed()) return codec_error::kBadContent;
    uint8_t* out = buffer + static_cast<size_t>(j) * rowBytes;
    const PixelFormat source(kIndexed8, palette_.get());
    const uint8_t* converted = format->ConvertRow(out, raw_.data(), &source, pcxWidth_, row);
    if (!converted) return codec_error::kFormatNotSupported;
    // ConvertRow may answer with a pointer other than out; the copy makes sure the caller's buffer
    // holds the row, as GetRow returns that buffer.
    if (converted != out) std::memcpy(out, converted, static_cast<size_t>(pcxWidth_));
  }
  return 0;
}

const uint8_t* PcxCodec::GetRow(uint8_t* buffer, int y, const PixelFormat* format) {
  return ReadRows(y, 1, buffer, format) == 0 ? buffer : nullptr;
}

const uint8_t* PcxCodec::GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1 || EnsureHeader() != 0) return nullptr;
  const int bpp = format->BytesPerPixel();
  const int left = std::max(0, rect->left);
  const int right = std::min(pcxWidth_, rect->right);
  if (right <= left) return nullptr;
  // ReadRows delivers full rows, so the row is decoded aside and just the columns inside the
  // picture are copied.
  std::vector<uint8_t> row(static_cast<size_t>(pcxWidth_) * bpp);
  if (ReadRows(rect->top, 1, row.data(), format) != 0) return nullptr;
  std::memcpy(buffer, row.data() + static_cast<size_t>(left) * bpp, static_cast<size_t>(right - left) * bpp);
  return buffer;
}

void PcxCodec::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1) return;
  WriteRows(rect->top, 1, row, format);
}

int PcxCodec::WriteHeader(int width, int height, double, const PixelFormat* format, int, int) {
  palette_ = PaletteRef();
  valid_ = 0;
  if (!format || format->GetCode() != kIndexed8) return codec_error::kBadContent;
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return codec_error::kBadContent;
  palette_ = PaletteRef::Make(0);
  // The codec keeps its own copy of the colours, since they are needed again for every row and for
  // the block after the last one.
  palette_->CopyFrom(format->GetPalette() ? *format->GetPalette() : SystemPalette());
  std::memset(header_, 0, sizeof header_);
  header_[0] = 10;
  header_[1] = 5;
  header_[2] = 1;
  header_[3] = 8;
  // The minimum corner stays 0, so the maximum holds the size less one: a width of 640 is stored
  // as 639.
  PutWord(header_ + 8, width - 1);
  PutWord(header_ + 10, height - 1);
  PutWord(header_ + 12, resolution_[2]);
  PutWord(header_ + 14, resolution_[2]);
  header_[65] = 1;
  PutWord(header_ + 66, width);
  header_[64] = 0;
  pcxWidth_ = width;
  pcxHeight_ = height;
  valid_ = 1;
  return WriteFileHeader();
}

int PcxCodec::WriteFileHeader() {
  currentRow_ = 0;
  dataPosition_ = kHeaderSize;
  if (!valid_) return codec_error::kBadContent;
  CodecFile& file = stream_.File();
  file.Seek(0, SEEK_SET);
  file.Write(header_, kHeaderSize);
  // The depth is given as 8 outright because WriteHeader leaves byte 64 at 0, which is what
  // TotalBits would answer.
  stream_.SetCoder(coder_kind::kPcxRun, 1, 8, 8, 1, BytesPerLine());
  return stream_.Failed() ? codec_error::kBadContent : 0;
}

// The row number is ignored: rows are appended in the order they arrive, and within one call from
// the last in the buffer to the first. Rows beyond the height are refused.
int PcxCodec::WriteRows(int, int count, const uint8_t* rows, const PixelFormat* format) {
  if (!valid_ || !rows || !format) return codec_error::kBadContent;
  CodecFile& file = stream_.File();
  const PixelFormat target(kIndexed8, palette_.get());
  const size_t sourceBytes = static_cast<size_t>(pcxWidth_) * format->BytesPerPixel();
  raw_.resize(static_cast<size_t>(pcxWidth_));
  for (int j = count - 1; j >= 0; --j) {
    if (currentRow_ >= pcxHeight_) return codec_error::kBadContent;
    file.Seek(dataPosition_, SEEK_SET);
    const uint8_t* converted = target.ConvertRow(raw_.data(), rows + j * sourceBytes, format, pcxWidth_, currentRow_);
    if (!converted) return codec_error::kBadContent;
    stream_.Coder()->Encode(converted, pcxWidth_, file);
    if (stream_.Failed()) return codec_error::kBadContent;
    ++currentRow_;
    dataPosition_ = file.Tell();
  }
  // The palette goes directly behind the last coded row, where it ends the file and
  // ReadPaletteBlock can find it. A picture with fewer rows written never gets one.
  if (currentRow_ == pcxHeight_) {
    uint8_t block[kPaletteBlock];
    block[0] = 12;
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = palette_->entries[i];
      block[1 + i * 3] = e.red, block[2 + i * 3] = e.green, block[3 + i * 3] = e.blue;
    }
    file.Seek(dataPosition_, SEEK_SET);
    file.Write(block, sizeof block);
    if (stream_.Failed()) return codec_error::kBadContent;
  }
  return 0;
}
