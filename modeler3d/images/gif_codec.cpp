#include "images/gif_codec.h"

#include <algorithm>
#include <cstring>

#include "images/lzw_coders.h"
#include "images/scene_services.h"

using namespace pixel_code;

namespace {

constexpr int kScreenPacked = 0xD7;
constexpr int kMinimumCodeSize = 8;
// Start row and step of the four interlace passes.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

void PutWord(uint8_t* p, int v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
int Word(const uint8_t* p) { return p[0] | p[1] << 8; }

}  // namespace

GifCodec::GifCodec(const char* name) : PictureCodec(name) {}

int GifCodec::Open(int mode, int share) {
  palette_ = PaletteRef();
  valid_ = 0;
  headerRead_ = 0;
  if (!(mode & (open_mode::kRead | open_mode::kWrite))) return codec_error::kCannotOpen;
  stream_.Open(fileName_.GetText(), mode | open_mode::kBinary, share);
  if (stream_.Failed()) return codec_error::kCannotOpen;
  mode_ = mode;
  if (mode & open_mode::kWrite) return 0;
  uint8_t signature[6];
  stream_.Buffer()->Read(signature, sizeof signature);
  if (stream_.Failed() || std::memcmp(signature, "GIF", 3) != 0) {
    stream_.Close();
    mode_ = 0;
    return codec_error::kBadContent;
  }
  stream_.Buffer()->Seek(0, 0);
  return 0;
}

int GifCodec::Close() {
  if ((mode_ & open_mode::kWrite) && stream_.File().IsOpen()) {
    const uint8_t trailer = 0x3B;
    stream_.File().Seek(0, SEEK_END);
    stream_.File().Write(&trailer, 1);
  }
  palette_ = PaletteRef();
  valid_ = 0;
  headerRead_ = 0;
  mode_ = 0;
  stream_.Close();
  return 0;
}

void GifCodec::InstallCoder(int rows) { stream_.SetCoder(coder_kind::kGifLzw, 1, rows); }

int GifCodec::ReadColourTable(int packed) {
  const int entries = 2 << (packed & 7);
  uint8_t table[256 * 3];
  stream_.Buffer()->Read(table, static_cast<uint32_t>(entries * 3));
  if (stream_.Failed()) return codec_error::kBadContent;
  for (int i = 0; i < entries; ++i)
    palette_->entries[i] = PaletteEntry{table[i * 3 + 2], table[i * 3 + 1], table[i * 3], 0};
  palette_->colourCount = entries;
  return 0;
}

int GifCodec::EnsureHeader() {
  if (headerRead_) return 0;
  ReadAheadBuffer* in = stream_.Buffer();
  if (!in || stream_.Failed() || (mode_ & open_mode::kWrite)) return codec_error::kBadContent;
  uint8_t head[13];
  in->Seek(0, 0);
  in->Read(head, sizeof head);
  if (stream_.Failed()) return codec_error::kBadContent;
  screenWidth_ = static_cast<uint16_t>(Word(head + 6));
  screenHeight_ = static_cast<uint16_t>(Word(head + 8));
  screenPacked_ = head[10];
  palette_ = PaletteRef::Make(0);
  std::memset(palette_->entries, 0, sizeof palette_->entries);
  palette_->colourCount = 0;
  if ((screenPacked_ & 0x80) && ReadColourTable(screenPacked_)) return codec_error::kBadContent;
  // Blocks before the first image: extensions are skipped unread.
  for (;;) {
    const uint8_t b = in->ReadByte();
    if (stream_.Failed()) return codec_error::kBadContent;
    if (b == 0) continue;
    if (b == 0x2C) break;
    if (b != 0x21) return codec_error::kBadContent;
    in->ReadByte();
    for (uint8_t length = in->ReadByte(); length && !stream_.Failed(); length = in->ReadByte()) in->Skip(length);
    if (stream_.Failed()) return codec_error::kBadContent;
  }
  uint8_t descriptor[9];
  in->Read(descriptor, sizeof descriptor);
  if (stream_.Failed()) return codec_error::kBadContent;
  frameWidth_ = Word(descriptor + 4);
  frameHeight_ = Word(descriptor + 6);
  if (!PictureSizeFits(frameWidth_, frameHeight_)) return codec_error::kBadContent;
  if ((descriptor[8] & 0x80) && ReadColourTable(descriptor[8])) return codec_error::kBadContent;
  if (descriptor[8] & 0x40) {
    flags_ = FlagWord(flags_.value | codec_flag::kCodecOrder);
    interlacePass_ = 0;
    nextInterlacedRow_ = 0;
  }
  imageDataStart_ = dataPosition_ = in->Position();
  currentRow_ = 0;
  InstallCoder(screenHeight_);
  headerRead_ = 1;
  return 0;
}

int GifCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (width) *width = frameWidth_;
  if (height) *height = frameHeight_;
  if (aspect) *aspect = 1.0;
  if (format) *format = PixelFormat(kIndexed8, palette_.get());
  return 0;
}

int GifCodec::ReadStoredRow(int row, uint8_t* destination, const PixelFormat* format) {
  if (row < 0 || row >= frameHeight_) return codec_error::kBadContent;
  ReadAheadBuffer* in = stream_.Buffer();
  if (row < currentRow_) {
    in->Seek(imageDataStart_, 0);
    InstallCoder(screenHeight_);
    currentRow_ = 0;
  }
  auto* coder = static_cast<GifLzwCoder*>(stream_.Coder());
  if (row > currentRow_) {
    coder->Decode(*in, nullptr, (row - currentRow_) * frameWidth_);
    currentRow_ = row;
  }
  raw_.resize(static_cast<size_t>(frameWidth_));
  coder->Decode(*in, raw_.data(), frameWidth_);
  ++currentRow_;
  if (stream_.Failed() || coder->Damaged()) return codec_error::kBadContent;
  const PixelFormat source(kIndexed8, palette_.get());
  const uint8_t* converted = format->ConvertRow(destination, raw_.data(), &source, frameWidth_, row);
  if (!converted) return codec_error::kFormatNotSupported;
  if (converted != destination) std::memcpy(destination, converted, raw_.size());
  return 0;
}

int GifCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (!buffer || !format) return codec_error::kBadContent;
  const size_t rowBytes = static_cast<size_t>(frameWidth_) * format->BytesPerPixel();
  for (int j = count - 1; j >= 0; --j)
    if (const int rc = ReadStoredRow(first + j, buffer + j * rowBytes, format)) return rc;
  AdvanceInterlace();
  return 0;
}

void GifCodec::SetInterlaced(bool on) {
  flags_ = FlagWord(on ? flags_.value | codec_flag::kCodecOrder : flags_.value & ~codec_flag::kCodecOrder);
  interlacePass_ = 0;
  nextInterlacedRow_ = 0;
}

void GifCodec::AdvanceInterlace() {
  if (!(flags_.value & codec_flag::kCodecOrder)) return;
  // Passes whose start lies below the picture are passed over, so short
  // pictures keep a valid order.
  int row = nextInterlacedRow_ + kPassStep[interlacePass_];
  while (row >= frameHeight_ && interlacePass_ < 3) row = kPassStart[++interlacePass_];
  nextInterlacedRow_ = row;
}

int GifCodec::NextRowIndex() {
  return (flags_.value & codec_flag::kCodecOrder) ? nextInterlacedRow_ : PictureCodec::NextRowIndex();
}

const uint8_t* GifCodec::GetRow(uint8_t* buffer, int y, const PixelFormat* format) {
  return ReadRows(y, 1, buffer, format) == 0 ? buffer : nullptr;
}

const uint8_t* GifCodec::GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1 || EnsureHeader() != 0) return nullptr;
  const int bpp = format->BytesPerPixel();
  const int left = std::max(0, rect->left);
  const int right = std::min(frameWidth_, rect->right);
  if (right <= left) return nullptr;
  std::vector<uint8_t> row(static_cast<size_t>(frameWidth_) * bpp);
  if (ReadRows(rect->top, 1, row.data(), format) != 0) return nullptr;
  std::memcpy(buffer, row.data() + static_cast<size_t>(left) * bpp, static_cast<size_t>(right - left) * bpp);
  return buffer;
}

void GifCodec::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1) return;
  WriteRows(rect->top, 1, row, format);
}

int GifCodec::WriteHeader(int width, int height, double, const PixelFormat* format, int, int) {
  palette_ = PaletteRef();
  if (!format || format->GetCode() != kIndexed8) return codec_error::kBadContent;
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return codec_error::kBadContent;
  palette_ = PaletteRef::Make(0);
  palette_->CopyFrom(format->GetPalette() ? *format->GetPalette() : SystemPalette());
  screenWidth_ = static_cast<uint16_t>(width);
  screenHeight_ = static_cast<uint16_t>(height);
  frameWidth_ = width;
  frameHeight_ = height;
  screenPacked_ = kScreenPacked;
  valid_ = 1;
  return WriteFileHeader();
}

int GifCodec::WriteFileHeader() {
  currentRow_ = 0;
  dataPosition_ = 0;
  if (!valid_) return codec_error::kBadContent;
  CodecFile& file = stream_.File();
  file.Seek(0, SEEK_SET);
  if (loop || transparent) useGif89a = 1;
  file.Write(useGif89a ? "GIF89a" : "GIF87a", 6);
  uint8_t screen[7] = {};
  PutWord(screen, screenWidth_);
  PutWord(screen + 2, screenHeight_);
  screen[4] = screenPacked_;
  file.Write(screen, sizeof screen);
  uint8_t table[256 * 3];
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = palette_->entries[i];
    table[i * 3] = e.red, table[i * 3 + 1] = e.green, table[i * 3 + 2] = e.blue;
  }
  file.Write(table, sizeof table);
  if (loop && loopCount > 0) {
    uint8_t block[19] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
    PutWord(block + 16, loopCount);
    file.Write(block, sizeof block);
  }
  if (stream_.Failed()) return codec_error::kBadContent;
  return BeginFrame(firstFrameDelay, 0, 0, screenWidth_, screenHeight_);
}

int GifCodec::BeginFrame(int delay, int left, int top, int width, int height) {
  if (!valid_) return codec_error::kBadContent;
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return codec_error::kBadContent;
  CodecFile& file = stream_.File();
  if (useGif89a && (transparent || loop)) {
    // A palette that keeps black apart holds it as its last entry, which
    // is the nearest to a black key; its tree alone never answers it.
    const int index = palette_->FindNearest(transparentColour[2], transparentColour[1], transparentColour[0], 1);
    uint8_t control[8] = {0x21, 0xF9, 4, static_cast<uint8_t>(transparent ? 9 : 0), 0, 0,
                          static_cast<uint8_t>(index), 0};
    PutWord(control + 4, delay ? delay : frameDelay);
    file.Write(control, sizeof control);
  }
  uint8_t descriptor[11] = {0x2C};
  PutWord(descriptor + 1, left);
  PutWord(descriptor + 3, top);
  PutWord(descriptor + 5, width);
  PutWord(descriptor + 7, height);
  descriptor[9] = (flags_.value & codec_flag::kCodecOrder) ? 0x40 : 0;
  descriptor[10] = kMinimumCodeSize;
  file.Write(descriptor, sizeof descriptor);
  if (stream_.Failed()) return codec_error::kBadContent;
  frameWidth_ = width;
  frameHeight_ = height;
  InstallCoder(height);
  currentRow_ = 0;
  interlacePass_ = 0;
  nextInterlacedRow_ = 0;
  imageDataStart_ = dataPosition_ = file.Tell();
  return 0;
}

int GifCodec::WriteRows(int, int count, const uint8_t* rows, const PixelFormat* format) {
  if (!valid_ || !rows || !format) return codec_error::kBadContent;
  CodecFile& file = stream_.File();
  const PixelFormat target(kIndexed8, palette_.get());
  const size_t rowBytes = static_cast<size_t>(frameWidth_) * format->BytesPerPixel();
  raw_.resize(static_cast<size_t>(frameWidth_));
  for (int j = count - 1; j >= 0; --j) {
    if (currentRow_ >= frameHeight_) return codec_error::kBadContent;
    file.Seek(dataPosition_, SEEK_SET);
    const uint8_t* converted = target.ConvertRow(raw_.data(), rows + j * rowBytes, format, frameWidth_, currentRow_);
    if (!converted) return codec_error::kBadContent;
    stream_.Coder()->Encode(converted, frameWidth_, file);
    ++currentRow_;
    if (stream_.Failed()) return codec_error::kBadContent;
    dataPosition_ = file.Tell();
  }
  AdvanceInterlace();
  if (currentRow_ == frameHeight_) {
    const uint8_t terminator = 0;
    file.Write(&terminator, 1);
    dataPosition_ = file.Tell();
  }
  return stream_.Failed() ? codec_error::kBadContent : 0;
}
