/*
 * Reads and writes TGA pictures row by row, converting between stored pixels and the caller's
 * pixel format. Reading starts in EnsureHeader, which parses the header, footer and colour map;
 * ReadRows then finds a stored row, fetches it and converts it. Writing goes through WriteHeader,
 * WriteRows and finally Close, which appends the extension area and footer. Both directions share
 * currentRow_, the next row in file order, which starts at height - 1 and counts down, while
 * dataPosition_ is the matching byte offset for plain pixels. Run-length rows have no computable
 * offsets, so they are decoded forwards and written strictly in file order.
 */
#include "images/tga_codec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "images/picture_file.h"
#include "images/render_switches.h"
#include "images/scene_services.h"

using namespace pixel_code;

namespace {

// The terminating zero belongs to the signature: 17 characters plus the zero make 18 bytes, which
// fill the 26-byte footer from byte 8 to its end. Hence sizeof, not strlen, where it is compared
// and written.
constexpr char kSignature[] = "TRUEVISION-XFILE.";
constexpr char kSoftwareId[] = "Zeltran 6.0";
constexpr int kExtensionSoftwareOffset = 426;

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The bytes are widened before shifting, since a top byte of 0x80 or more shifted left by 24 would
// not fit a signed int.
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

// Blue, green, red triples to 32-bit pixels with a zero fourth byte, four
// pixels from three little-endian words at a time.
void ExpandBgr(uint8_t* destination, const uint8_t* source, int count) {
  // The masks and shifts below take the first byte in memory as a word's lowest byte.
  static_assert(std::endian::native == std::endian::little);
  int i = 0;
  for (; i + 4 <= count; i += 4, source += 12, destination += 16) {
    uint32_t w[3];
    std::memcpy(w, source, 12);
    // With source bytes 1 to 12, w[0] is 0x04030201 and w[1] is 0x08070605. The second pixel takes
    // 4 from the top of w[0] and 5, 6 from the low half of w[1], giving 0x00060504. The masks and
    // shifts leave the fourth byte zero.
    const uint32_t p[4] = {w[0] & 0xFFFFFF, (w[0] >> 24) | (w[1] & 0xFFFF) << 8, (w[1] >> 16) | (w[2] & 0xFF) << 16,
                           w[2] >> 8};
    std::memcpy(destination, p, 16);
  }
  // The last zero to three pixels go bytewise, because a twelve-byte load would run past the end
  // of the row.
  for (; i < count; ++i, source += 3, destination += 4) {
    destination[0] = source[0];
    destination[1] = source[1];
    destination[2] = source[2];
    destination[3] = 0;
  }
}

// For both codes the caller's rows hold four bytes per pixel; the three-byte packing of kRgb24
// exists only in the file. Code that accepts either target therefore writes width * 4 bytes.
bool IsRgbTarget(const PixelFormat* format) {
  return format->GetCode() == kRgba32 || format->GetCode() == kRgb24;
}

}  // namespace

// Depth alone does not settle the format: an 8-bit pixel is a palette index for types 1 and 9,
// grey for 3 and 11, and a raw byte for 2 and 10. EnsureHeader admits no depth but 8, 15, 16, 24
// and 32, so the default case means 32 when reading.
uint16_t TgaHeader::FileCode() const {
  switch (depth) {
    case 8:
      if (ColourMapped()) return kIndexed8;
      if (imageType == 3 || imageType == 11) return kGrey8;
      return kRawByte;
    case 15:
    case 16: return kRgb555;
    case 24: return kRgb24;
    default: return kRgba32;
  }
}

int TgaHeader::PixelBytes() const {
  const uint16_t code = FileCode();
  // A raw byte is sized here, without asking PackedPixelFormat. Depth 15 shares the 5-5-5 code
  // with depth 16 and so takes the same pixel size.
  return code == kRawByte ? 1 : PackedPixelFormat(code).BytesPerPixel();
}

// Depends on the map type and not on the image type, so a true-colour file that carries a map
// still has it counted and stepped over. 256 entries of 24 bits give 768 bytes; entries of 15 or
// 16 bits take two bytes each, giving 512.
int64_t TgaHeader::MapBytes() const {
  if (colourMapType != 1) return 0;
  const int entryBytes = mapEntrySize < 24 ? 2 : (mapEntrySize == 24 ? 3 : 4);
  return static_cast<int64_t>(mapLength) * entryBytes;
}

TgaCodec::TgaCodec(const char* name) : PictureCodec(name, FlagWord(codec_flag::kBottomUp)) {}

void TgaCodec::GetPictureFile(PictureFile* out) { *out = PictureFile(picture_type::kTga, 0); }

void TgaCodec::GetSize(int size[2]) {
  size[0] = header_ ? header_->width : 0;
  size[1] = header_ ? header_->height : 0;
}

int TgaCodec::Open(int mode, int share) {
  if (!(mode & (open_mode::kRead | open_mode::kWrite))) return codec_error::kCannotOpen;
  // Dropping the old header makes EnsureHeader parse the new file instead of answering from the
  // previous one.
  header_.reset();
  headerRead_ = 0;
  stream_.Open(fileName_.GetText(), mode | open_mode::kBinary, share);
  return stream_.Failed() ? codec_error::kCannotOpen : 0;
}

// Needs header_ in place, because the run-length coder is set up with the size of a stored pixel.
// Called once a header has been read or written, and again when reading rewinds.
void TgaCodec::InstallCoder() {
  // A plain coder replaces any run-length coder left from an earlier file.
  if (header_->RunLength()) {
    stream_.SetCoder(coder_kind::kTgaRun, header_->PixelBytes());
  } else {
    stream_.SetPlainCoder();
  }
}

// Each output pointer may be null when the caller does not want that value. The palette goes into
// the format only for colour-mapped files.
int TgaCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (width) *width = header_->width;
  if (height) *height = header_->height;
  if (aspect) *aspect = 1.0;
  if (format) *format = PixelFormat(header_->FileCode(), header_->ColourMapped() ? header_->palette.get() : nullptr);
  return 0;
}

// Returns at once when the header is already parsed. The fields are gathered in a local header
// that replaces header_ only after the checks on size, depth and map pass. ReadFooter and
// ReadColourMap work on header_, so they run after that move, and a failure in either drops it
// again; no half-read header stays behind.
int TgaCodec::EnsureHeader() {
  if (headerRead_ && header_ && header_->valid) return 0;
  ReadAheadBuffer* in = stream_.Buffer();
  if (!in || stream_.Failed()) return codec_error::kBadContent;
  auto header = std::make_unique<TgaHeader>();
  uint8_t b[TgaHeader::kSize];
  in->Seek(0, 0);
  in->Read(b, sizeof b);
  if (stream_.Failed()) return codec_error::kBadContent;
  header->idLength = b[0];
  header->colourMapType = b[1];
  header->imageType = b[2];
  // Types 9 to 11 are the run-length forms of 1 to 3, which is why RunLength can simply test for 9
  // and above.
  switch (header->imageType) {
    case 1: case 2: case 3: case 9: case 10: case 11: break;
    default: return codec_error::kBadContent;
  }
  header->mapFirst = Word(b + 3);
  header->mapLength = Word(b + 5);
  header->mapEntrySize = b[7];
  header->xOrigin = Word(b + 8);
  header->yOrigin = Word(b + 10);
  header->width = Word(b + 12);
  header->height = Word(b + 14);
  header->depth = b[16];
  header->descriptor = b[17];
  // Depths other than these have no stored pixel layout the rows could use.
  if (header->depth != 8 && header->depth != 15 && header->depth != 16 && header->depth != 24 && header->depth != 32)
    return codec_error::kBadContent;

  // The picture must be non-empty and its 32-bit storage addressable.
  if (header->width == 0 || header->height == 0 ||
      static_cast<int64_t>(header->width) * header->height * 4 > INT32_MAX)
    return codec_error::kBadContent;
  const int64_t fileSize = stream_.File().Size();
  // Pixels follow the fixed header, the ID field and the map. With no ID and 256 map entries of 24
  // bits they start at 18 + 0 + 768 = 786.
  const int64_t dataStart = TgaHeader::kSize + header->idLength + header->MapBytes();
  // A colour map must lie inside the file.
  if (dataStart > fileSize) return codec_error::kBadContent;
  header_ = std::move(header);
  if (const int rc = ReadFooter()) {
    header_.reset();
    return rc;
  }
  header_->valid = 1;
  if (header_->ColourMapped()) {
    header_->palette = PaletteRef::Make(0);
    if (const int rc = ReadColourMap()) {
      header_.reset();
      return rc;
    }
  }
  // Bit 0x20 marks a file whose first stored row is the top one. The flags tell callers the order,
  // and ReadRows tests the same bit to turn row numbers round.
  if (header_->descriptor & 0x20) flags_ = FlagWord((flags_.value & ~codec_flag::kBottomUp) | codec_flag::kTopDown);
  headerRead_ = 1;
  // The first row in the file carries the highest number, whichever way up the picture is stored.
  currentRow_ = header_->height - 1;
  dataStart_ = dataPosition_ = dataStart;
  InstallCoder();
  // Reading the footer and the map has moved the buffer. Run-length rows are decoded from wherever
  // it stands, so it must be back at the first packet.
  stream_.Buffer()->Seek(dataStart_, 0);
  return 0;
}

int TgaCodec::ReadFooter() {
  ReadAheadBuffer* in = stream_.Buffer();
  const int64_t fileSize = stream_.File().Size();
  header_->aspect = 1.0;
  header_->premultiplied = 0;
  // A file too short to hold a footer behind its header has none.
  if (fileSize < TgaHeader::kSize + kFooterSize) return 0;
  // The footer is found from the end of the file, and the signature decides whether it is one.
  // Without a match the defaults set above stay and the file still counts as good.
  in->Seek(-kFooterSize, 2);
  uint8_t footer[kFooterSize];
  in->Read(footer, sizeof footer);
  if (stream_.Failed()) return codec_error::kBadContent;
  if (std::memcmp(footer + 8, kSignature, sizeof kSignature) != 0) return 0;
  // Reading starts at byte 426 of the extension area, so only its last 495 - 426 = 69 bytes are
  // fetched. Index 64 here is byte 490 of the area, and index 68 is byte 494, the one WriteClosing
  // fills with the attributes type.
  in->Seek(Dword(footer) + kExtensionSoftwareOffset, 0);
  uint8_t extension[kExtensionSize - kExtensionSoftwareOffset];
  in->Read(extension, sizeof extension);
  if (stream_.Failed()) return codec_error::kBadContent;
  // Software ID (41), version and key colour (7), aspect (4), gamma and
  // offsets (12), then the scan-line table offset and the attributes type.
  header_->scanLineOffset = static_cast<int32_t>(Dword(extension + 64));
  const uint8_t attributes = extension[68];
  header_->premultiplied = header_->FileCode() == kRgba32 && attributes == 4;
  return 0;
}

int TgaCodec::ReadColourMap() {
  const int64_t bytes = header_->MapBytes();
  Palette& palette = *header_->palette;
  // Entries the file does not supply stay zero, so an index beyond a short map gives a defined
  // colour.
  std::memset(palette.entries, 0, sizeof palette.entries);
  // Leaving here on an empty map also keeps mapLength from being zero in the division below.
  if (bytes == 0) return 0;
  std::vector<uint8_t> map;
  map.resize(static_cast<size_t>(bytes));
  ReadAheadBuffer* in = stream_.Buffer();
  in->Seek(TgaHeader::kSize + header_->idLength, 0);
  in->Read(map.data(), static_cast<uint32_t>(bytes));
  if (stream_.Failed()) return codec_error::kBadContent;
  const int entryBytes = static_cast<int>(bytes / header_->mapLength);
  // The palette holds 256 entries; a longer map's extra entries are dropped.
  const int count = std::min<int>(header_->mapLength, Palette::kEntries);
  for (int i = 0; i < count; ++i) {
    const uint8_t* p = map.data() + static_cast<size_t>(i) * entryBytes;
    PaletteEntry& e = palette.entries[i];
    if (entryBytes == 2) {
      const uint16_t v = Word(p);
      // Each five-bit channel moves to the top of its byte with the low three bits zero, and bit
      // 15 becomes 0x80 in alpha. For 0x7C1F blue and red become 0xF8, green and alpha 0.
      e = PaletteEntry{static_cast<uint8_t>(v << 3), static_cast<uint8_t>((v >> 2) & 0xF8),
                       static_cast<uint8_t>((v >> 7) & 0xF8), static_cast<uint8_t>((v >> 8) & 0x80)};
    } else if (entryBytes == 3) {
      e = PaletteEntry{p[0], p[1], p[2], 0};
    } else {
      e = PaletteEntry{p[0], p[1], p[2], p[3]};
    }
  }
  palette.colourCount = count;
  return 0;
}

// Passes over rows without delivering them. Plain rows have a fixed size, so adding to
// dataPosition_ is enough and the seek is left to ReadStoredPixels. Run-length rows must be
// decoded to find where they end. The pixel count fits an int because EnsureHeader limits width *
// height * 4 to INT32_MAX.
void TgaCodec::SkipRows(int rows) {
  if (rows <= 0) return;
  const int64_t pixels = static_cast<int64_t>(rows) * header_->width;
  if (header_->RunLength()) {
    stream_.Coder()->Decode(*stream_.Buffer(), nullptr, static_cast<int>(pixels));
  } else {
    dataPosition_ += pixels * header_->PixelBytes();
  }
  currentRow_ -= rows;
}

// Moves forward by skipping and backward by starting over. With height 10 and rows 9 to 7 read,
// currentRow_ is 6: asking for row 4 skips two rows, while asking for row 8 rewinds to 9 and skips
// one.
void TgaCodec::SeekStoredRow(int row) {
  if (row == currentRow_) return;
  if (row > currentRow_) {
    // Back to the start of the pixel data, with fresh packet state.
    stream_.Buffer()->Seek(dataStart_, 0);
    dataPosition_ = dataStart_;
    currentRow_ = header_->height - 1;
    InstallCoder();
  }
  SkipRows(currentRow_ - row);
}

void TgaCodec::ReadStoredPixels(uint8_t* destination) {
  const int width = header_->width;
  ReadAheadBuffer* in = stream_.Buffer();
  if (header_->RunLength()) {
    stream_.Coder()->Decode(*in, destination, width);
  } else {
    const size_t rowBytes = static_cast<size_t>(width) * header_->PixelBytes();
    // SkipRows changes only the number, so the buffer has to be placed before each plain read.
    in->Seek(dataPosition_, 0);
    in->Read(destination, static_cast<uint32_t>(rowBytes));
    dataPosition_ += static_cast<int64_t>(rowBytes);
  }
  --currentRow_;
}

bool TgaCodec::ReadStoredRow(uint8_t* destination, const PixelFormat* format) {
  const int width = header_->width;
  const uint16_t code = header_->FileCode();
  // True colour into 32-bit rows, as every texture and movie frame loads:
  // decoded straight into the row, without the pixel-format layer.
  if (code == kRgba32 && IsRgbTarget(format)) {
    ReadStoredPixels(destination);
    return !stream_.Failed();
  }
  if (code == kRgb24 && IsRgbTarget(format)) {
    raw_.resize(static_cast<size_t>(width) * 3);
    ReadStoredPixels(raw_.data());
    if (stream_.Failed()) return false;
    ExpandBgr(destination, raw_.data(), width);
    return true;
  }

  const int pixelBytes = header_->PixelBytes();
  // Four bytes per pixel cover the widest stored format, so one size serves every case that
  // follows.
  raw_.resize(static_cast<size_t>(width) * 4);
  ReadStoredPixels(raw_.data());
  if (stream_.Failed()) return false;

  const size_t outBytes = static_cast<size_t>(width) * format->BytesPerPixel();
  if (code == kRawByte || code == kIndexed8 || code == kGrey8 || code == kRgba32) {
    // Raw bytes are converted as indices without a palette, as they have no pixel format of their
    // own here.
    const PixelFormat source(code == kRawByte ? kIndexed8 : code, code == kIndexed8 ? header_->palette.get() : nullptr);
    // ReadStoredPixels has already counted currentRow_ down, so adding 1 gives the number of the
    // row just read. The result may lie somewhere other than destination, hence the copy below.
    const uint8_t* converted = format->ConvertRow(destination, raw_.data(), &source, width, currentRow_ + 1);
    if (!converted) return false;
    if (converted != destination) std::memcpy(destination, converted, outBytes);
    return true;
  }

  // 24-bit and 5-5-5 pixels: expand to blue, green, red, alpha first.
  work_.resize(static_cast<size_t>(width) * 4);
  uint8_t* px = work_.data();
  for (int i = 0; i < width; ++i) {
    const uint8_t* s = raw_.data() + static_cast<size_t>(i) * pixelBytes;
    uint8_t* d = px + static_cast<size_t>(i) * 4;
    if (code == kRgb24) {
      d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0;
    } else {
      const uint16_t v = Word(s);
      d[0] = static_cast<uint8_t>(v << 3);
      d[1] = static_cast<uint8_t>((v >> 2) & 0xF8);
      d[2] = static_cast<uint8_t>((v >> 7) & 0xF8);
      d[3] = (v & 0x8000) ? 0xFF : 0;
    }
  }
  if (IsRgbTarget(format)) {
    std::memcpy(destination, px, static_cast<size_t>(width) * 4);
    return true;
  }
  if (format->GetCode() != kIndexed8 && format->GetCode() != kGrey8 && format->GetCode() != kRawByte) return false;
  Palette* palette = format->GetPalette();
  for (int i = 0; i < width; ++i) {
    const uint8_t* d = px + static_cast<size_t>(i) * 4;
    // Without a palette the index packs three bits of red, three of green and two of blue: red 64,
    // green 128 and blue 255 give 0x40 | 0x10 | 0x03 = 0x53.
    destination[i] = palette ? static_cast<uint8_t>(palette->FindNearest(d[2], d[1], d[0], 0))
                             : static_cast<uint8_t>((d[2] & 0xE0) | (d[1] >> 5) << 2 | d[0] >> 6);
  }
  return true;
}

// Row 0 is the top of the picture. In a bottom-up file it is stored last, so asking for rows from
// the bottom upwards reads straight through, while going downwards rewinds for every row, which
// for run-length data means decoding from the start again.
int TgaCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (!buffer || !format) return codec_error::kBadContent;
  const size_t rowBytes = static_cast<size_t>(header_->width) * format->BytesPerPixel();
  const bool topDown = header_->descriptor & 0x20;
  for (int j = 0; j < count; ++j) {
    int row = first + j;
    if (row < 0 || row >= header_->height) return codec_error::kBadContent;
    // With height 10, row 0 of a top-down file becomes stored row 9, the first in the file.
    if (topDown) row = header_->height - 1 - row;
    SeekStoredRow(row);
    if (stream_.Failed() || !ReadStoredRow(buffer + j * rowBytes, format)) return codec_error::kBadContent;
  }
  return 0;
}

const uint8_t* TgaCodec::GetRow(uint8_t* buffer, int y, const PixelFormat* format) {
  return ReadRows(y, 1, buffer, format) == 0 ? buffer : nullptr;
}

// Serves a rectangle exactly one row high, clipped to the picture's width. The buffer starts with
// the first pixel left after clipping: for a width of 8, a span from -5 to 10 delivers pixels 0 to
// 7 at the start of the buffer.
const uint8_t* TgaCodec::GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1 || EnsureHeader() != 0) return nullptr;
  const int bpp = format->BytesPerPixel();
  const int left = std::max(0, rect->left);
  const int right = std::min<int>(header_->width, rect->right);
  if (right <= left) return nullptr;
  // ReadRows delivers full rows, so the row is decoded into a temporary and the span cut out of
  // it.
  std::vector<uint8_t> row(static_cast<size_t>(header_->width) * bpp);
  if (ReadRows(rect->top, 1, row.data(), format) != 0) return nullptr;
  std::memcpy(buffer, row.data() + static_cast<size_t>(left) * bpp, static_cast<size_t>(right - left) * bpp);
  return buffer;
}

// The row must hold the full picture width, since the left and right edges of rect are not looked
// at. Nothing is written in a second pass or while the first band switch is set.
void TgaCodec::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (RenderSecondPassFlag || !FirstBandSwitchClear() || !rect || rect->bottom - rect->top != 1) return;
  WriteRows(rect->top, 1, row, format);
}

int TgaCodec::WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option, int) {
  if (!format) return codec_error::kBadContent;
  const uint16_t code = format->GetCode();
  if (code != kRgb24 && code != kIndexed8 && code != kGrey8 && code != kRgb555 && code != kRgba32)
    return codec_error::kBadContent;
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return codec_error::kBadContent;
  auto header = std::make_unique<TgaHeader>();
  // Adding 8 turns types 1, 2 and 3 into their run-length forms 9, 10 and 11.
  header->imageType = (code == kIndexed8 ? 1 : (code == kGrey8 ? 3 : 2)) + ((option & 1) ? 8 : 0);
  if (code == kIndexed8) {
    header->colourMapType = 1;
    if (format->GetPalette()) {
      header->palette = PaletteRef(format->GetPalette());
    } else {
      // The system palette is written out as an ordinary map.
      header->palette = PaletteRef::Make(0);
      header->palette->CopyFrom(SystemPalette());
    }
    header->mapLength = 256;
    header->mapEntrySize = 32;
  }
  header->width = static_cast<uint16_t>(width);
  header->height = static_cast<uint16_t>(height);
  const int bytes = PackedPixelFormat(code).BytesPerPixel();
  header->depth = static_cast<uint8_t>(8 * bytes);
  // The low bits count the alpha bits per pixel: one for 5-5-5, eight for 32-bit. Bit 0x20 stays
  // clear, so written files are bottom-up.
  header->descriptor = bytes == 2 ? 1 : (bytes == 4 ? 8 : 0);
  header->aspect = aspect;
  header->premultiplied = (option & 2) ? 1 : 0;
  header->valid = 1;
  header_ = std::move(header);
  return WriteFileHeader();
}

int TgaCodec::WriteFileHeader() {
  if (!header_ || !header_->valid) return codec_error::kBadContent;
  CodecFile& file = stream_.File();
  uint8_t b[TgaHeader::kSize] = {};
  b[0] = header_->idLength;
  b[1] = header_->colourMapType;
  b[2] = static_cast<uint8_t>(header_->imageType);
  PutWord(b + 3, header_->mapFirst);
  PutWord(b + 5, header_->mapLength);
  b[7] = header_->mapEntrySize;
  PutWord(b + 8, header_->xOrigin);
  PutWord(b + 10, header_->yOrigin);
  PutWord(b + 12, header_->width);
  PutWord(b + 14, header_->height);
  b[16] = header_->depth;
  b[17] = header_->descriptor;
  file.Seek(0, SEEK_SET);
  file.Write(b, sizeof b);
  int64_t mapBytes = 0;
  if (header_->colourMapType == 1) {
    if (!header_->palette) return codec_error::kNoPalette;
    // Always 256 entries of four bytes, matching the length and entry size WriteHeader puts in the
    // header.
    uint8_t map[Palette::kEntries * 4];
    for (int i = 0; i < Palette::kEntries; ++i) {
      const PaletteEntry& e = header_->palette->entries[i];
      map[i * 4] = e.blue, map[i * 4 + 1] = e.green, map[i * 4 + 2] = e.red, map[i * 4 + 3] = e.alpha;
    }
    file.Write(map, sizeof map);
    mapBytes = sizeof map;
  }
  if (stream_.Failed()) return codec_error::kBadContent;
  // Set only after the header is out without error. WriteRows refuses to run without it, and Close
  // uses it to tell a written file from a read one.
  header_->headerWritten = 1;
  currentRow_ = header_->height - 1;
  dataStart_ = dataPosition_ = TgaHeader::kSize + header_->idLength + mapBytes;
  InstallCoder();
  return 0;
}

bool TgaCodec::WriteStoredRow(const uint8_t* row, const PixelFormat* format) {
  const int width = header_->width;
  const uint16_t code = header_->FileCode();
  const int pixelBytes = header_->PixelBytes();
  raw_.resize(static_cast<size_t>(width) * 4);
  const uint8_t* out = nullptr;
  if (code == kIndexed8 || code == kGrey8 || code == kRgba32) {
    const PixelFormat target(code, code == kIndexed8 ? header_->palette.get() : nullptr);
    out = target.ConvertRow(raw_.data(), row, format, width, currentRow_);
  } else if (code == kRgb24) {
    const bool rgba = IsRgbTarget(format);
    // A source row that is not RGB is taken as one-byte indices, looked up in its own palette or
    // else in the system palette.
    const PaletteEntry* entries = format->GetPalette() ? format->GetPalette()->entries : SystemPalette().entries;
    for (int i = 0; i < width; ++i) {
      uint8_t* d = raw_.data() + static_cast<size_t>(i) * 3;
      if (rgba) {
        std::memcpy(d, row + static_cast<size_t>(i) * 4, 3);
      } else {
        const PaletteEntry& e = entries[row[i]];
        d[0] = e.blue, d[1] = e.green, d[2] = e.red;
      }
    }
    out = raw_.data();
  } else if (format->GetCode() == kRgb555) {
    // The row already has the file's layout and is written as it stands, without dithering.
    out = row;
  } else {
    work_.resize(static_cast<size_t>(width) * 4);
    const PixelFormat rgba(kRgba32);
    const uint8_t* wide = rgba.ConvertRow(work_.data(), row, format, width, currentRow_);
    if (wide) {
      // The dither carries its error on from one row to the next, so the order in which rows are
      // written affects the pixels.
      DitherTo555(raw_.data(), wide, width, true);
      out = raw_.data();
    }
  }
  if (!out) return false;
  if (header_->RunLength()) {
    stream_.Coder()->Encode(out, width, stream_.File());
  } else {
    stream_.File().Write(out, static_cast<size_t>(width) * pixelBytes);
  }
  --currentRow_;
  dataPosition_ += static_cast<int64_t>(width) * pixelBytes;
  return !stream_.Failed();
}

// Plain rows may come in any order. Run-length rows must start at height - 1 and go down one per
// call, because a second row in the same call has a higher number than the first and is refused.
int TgaCodec::WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) {
  if (!header_ || !header_->headerWritten || !rows || !format) return codec_error::kBadContent;
  const size_t rowBytes = static_cast<size_t>(header_->width) * format->BytesPerPixel();
  for (int j = 0; j < count; ++j) {
    const int row = first + j;
    if (row < 0 || row >= header_->height) return codec_error::kBadContent;
    if (row != currentRow_) {
      // Run-length data can only be written in file order.
      if (header_->RunLength()) return codec_error::kBadContent;
      const int64_t rowSize = static_cast<int64_t>(header_->width) * header_->PixelBytes();
      // For a 24-bit picture 100 wide and 10 high, row 7 lies at 18 + (10 - 1 - 7) * 300 = 618.
      dataPosition_ = dataStart_ + (header_->height - 1 - row) * rowSize;
      stream_.File().Seek(dataPosition_, SEEK_SET);
      currentRow_ = row;
    }
    if (!WriteStoredRow(rows + j * rowBytes, format)) return codec_error::kBadContent;
  }
  return 0;
}

int TgaCodec::WriteClosing() {
  CodecFile& file = stream_.File();
  const int64_t extensionOffset = file.Tell();
  file.Seek(0, SEEK_END);
  uint8_t tail[kExtensionSize + kFooterSize] = {};
  PutWord(tail, kExtensionSize);
  // The terminator is left out, as the zeroed array already supplies it. Fields not set here stay
  // zero as well.
  std::memcpy(tail + kExtensionSoftwareOffset, kSoftwareId, sizeof kSoftwareId - 1);
  // The aspect is stored as a fraction over 1000, rounded to the nearest step: 1.3333 becomes 1333
  // / 1000.
  PutWord(tail + 474, static_cast<uint32_t>(static_cast<int64_t>(header_->aspect * 1000 + 0.5)) & 0xFFFF);
  PutWord(tail + 476, 1000);
  // 4 marks premultiplied alpha, the value ReadFooter looks for; 3 marks ordinary alpha. Other
  // formats leave the byte zero.
  if (header_->FileCode() == kRgba32) tail[494] = header_->premultiplied ? 4 : 3;
  uint8_t* footer = tail + kExtensionSize;
  PutDword(footer, static_cast<uint32_t>(extensionOffset));
  std::memcpy(footer + 8, kSignature, sizeof kSignature);
  file.Write(tail, sizeof tail);
  return stream_.Failed() || extensionOffset < 0 ? codec_error::kClosingFailed : 0;
}

int TgaCodec::Close() {
  int result = 0;
  // The closing data needs both header_ and the open stream, so it comes before they are released.
  // A file opened for reading never has headerWritten set and gets nothing appended.
  if (header_ && header_->valid && header_->headerWritten) result = WriteClosing();
  header_.reset();
  headerRead_ = 0;
  stream_.Close();
  return result;
}
