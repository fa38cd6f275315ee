/*
 * Reads and writes TIFF pictures row by row. When reading, the first request for the size or for
 * rows parses the directory into info_, refuses layouts it cannot deliver and places the stream at
 * strip 0; rows are then decoded forward, and a strip is started again when an earlier row is
 * wanted. When writing, WriteHeader reserves eight bytes, each row is appended as a strip of its
 * own, and Close adds the directory and fills in the reserved bytes. WriteHeader therefore has to
 * precede the rows, and Close has to follow them.
 */
#include "images/tiff_codec.h"

#include <algorithm>
#include <cstring>

#include "images/codec_rows.h"
#include "images/differenced_rows.h"
#include "images/lzw_coders.h"
#include "images/packbits_coder.h"
#include "images/scene_services.h"

using namespace pixel_code;

namespace {

constexpr int kEntrySize = 12;
// Bounds the buffer that Load sizes from a count found in the file: 4096 * 12 = 49152 bytes at
// most.
constexpr int kMaxEntries = 4096;
constexpr int kColourMapBytes = 256 * 3 * 2;

struct Entry {
  uint16_t tag = 0;
  uint16_t type = 0;
  uint32_t count = 0;
  // Kept undecoded, since type and count decide whether these bytes are the values themselves or a
  // file offset.
  uint8_t value[4] = {};
};

// Bytes of one value of a field type; 0 for types whose values never fit
// in an entry.
int TypeSize(int type) {
  switch (type) {
    case 1: case 2: case 6: return 1;
    case 3: case 8: return 2;
    case 4: case 9: case 11: return 4;
    case 5: case 10: case 12: return 8;
    default: return 0;
  }
}

// Parses one directory and answers look-ups by tag in the file's byte order. It refers to the
// stream's buffer and file, so it must not outlive them, and Load has to succeed before a look-up
// can find anything.
class Directory {
 public:
  Directory(ReadAheadBuffer& in, CodecFile& file, bool little) : in_(in), file_(file), little_(little) {}

  // Bytes 01 02 give 0x0201 in a little-endian file and 0x0102 in a big-endian one.
  uint16_t Word(const uint8_t* p) const {
    return little_ ? static_cast<uint16_t>(p[0] | p[1] << 8) : static_cast<uint16_t>(p[0] << 8 | p[1]);
  }
  uint32_t Dword(const uint8_t* p) const {
    return little_ ? static_cast<uint32_t>(Word(p) | static_cast<uint32_t>(Word(p + 2)) << 16)
                   : static_cast<uint32_t>(static_cast<uint32_t>(Word(p)) << 16 | Word(p + 2));
  }

  int Load(uint32_t offset) {
    const int64_t size = file_.Size();
    if (offset + int64_t{2} > size) return tiff_error::kDirectory;
    uint8_t b[2];
    in_.Seek(offset, 0);
    in_.Read(b, 2);
    const int count = Word(b);
    if (file_.Failed() || count == 0 || count > kMaxEntries || offset + 2 + int64_t{count} * kEntrySize > size)
      return tiff_error::kDirectory;
    std::vector<uint8_t> raw(static_cast<size_t>(count) * kEntrySize);
    in_.Read(raw.data(), static_cast<uint32_t>(raw.size()));
    if (file_.Failed()) return tiff_error::kDirectory;
    for (int i = 0; i < count; ++i) {
      const uint8_t* p = raw.data() + static_cast<size_t>(i) * kEntrySize;
      Entry e;
      e.tag = Word(p);
      e.type = Word(p + 2);
      e.count = Dword(p + 4);
      std::memcpy(e.value, p + 8, 4);
      entries_.push_back(e);
    }
    return 0;
  }

  // With a repeated tag the first entry wins. The pointer leads into entries_ and lasts only until
  // that vector grows.
  const Entry* Find(int tag) const {
    for (const Entry& e : entries_)
      if (e.tag == tag) return &e;
    return nullptr;
  }

  // The first n values of a BYTE, SHORT or LONG field.
  int Values(const Entry& e, uint32_t n, std::vector<uint32_t>& out) {
    const int size = TypeSize(e.type);
    if (e.type != 1 && e.type != 3 && e.type != 4) return tiff_error::kDirectory;
    out.resize(n);
    std::vector<uint8_t> bytes(static_cast<size_t>(n) * size);
    // The full count, not n, decides where the values are: two SHORTs fill four bytes and sit in
    // the entry, three need six and sit at the offset. Callers keep n within e.count.
    if (int64_t{size} * e.count <= 4) {
      std::memcpy(bytes.data(), e.value, std::min<size_t>(bytes.size(), 4));
    } else {
      const uint32_t offset = Dword(e.value);
      // The sum is made in 64 bits, so an offset near 0xFFFFFFFF cannot wrap around and pass the
      // test.
      if (offset + int64_t{size} * n > file_.Size()) return tiff_error::kDirectory;
      in_.Seek(offset, 0);
      in_.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
      if (file_.Failed()) return tiff_error::kDirectory;
    }
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* p = bytes.data() + static_cast<size_t>(i) * size;
      out[i] = size == 1 ? p[0] : (size == 2 ? Word(p) : Dword(p));
    }
    return 0;
  }

  // One value of a field; def when the tag is missing.
  int Value(int tag, uint32_t def, uint32_t& out) {
    const Entry* e = Find(tag);
    if (!e) {
      out = def;
      return 0;
    }
    std::vector<uint32_t> v;
    if (e->count == 0) return tiff_error::kDirectory;
    if (const int rc = Values(*e, 1, v)) return rc;
    out = v[0];
    return 0;
  }

  // A resolution: a RATIONAL as two LONGs, another type as one value over 1.
  int Rational(int tag, uint32_t out[2]) {
    const Entry* e = Find(tag);
    // A missing resolution is no error; it is reported as 0 over 0.
    out[0] = out[1] = 0;
    if (!e) return 0;
    if (e->type == 5) {
      // Two LONGs take eight bytes, so the entry can only hold their offset.
      const uint32_t offset = Dword(e->value);
      if (offset + int64_t{8} > file_.Size()) return tiff_error::kDirectory;
      uint8_t b[8];
      in_.Seek(offset, 0);
      in_.Read(b, 8);
      if (file_.Failed()) return tiff_error::kDirectory;
      out[0] = Dword(b);
      out[1] = Dword(b + 4);
      return 0;
    }
    out[1] = 1;
    std::vector<uint32_t> v;
    if (e->count == 0) return tiff_error::kDirectory;
    if (const int rc = Values(*e, 1, v)) return rc;
    out[0] = v[0];
    return 0;
  }

 private:
  ReadAheadBuffer& in_;
  CodecFile& file_;
  bool little_;
  std::vector<Entry> entries_;
};

// Low byte first on any host, to match the byte-order mark that WriteDirectory puts into the
// header.
void PutWord(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutDword(uint8_t* p, uint32_t v) {
  PutWord(p, v);
  PutWord(p + 2, v >> 16);
}

}  // namespace

TiffCodec::TiffCodec(const char* name) : PictureCodec(name, FlagWord(codec_flag::kTopDown)) {}

TiffCodec::~TiffCodec() = default;

// Write access wins when both mode bits are set: the content is not looked at, and EnsureHeader
// will refuse to read. For reading, just the byte-order mark is tested here and the directory
// waits until it is needed.
int TiffCodec::Open(int mode, int share) {
  info_.reset();
  headerRead_ = 0;
  writing_ = false;
  if (!(mode & (open_mode::kRead | open_mode::kWrite))) return codec_error::kCannotOpen;
  stream_.Open(fileName_.GetText(), mode | open_mode::kBinary, share);
  if (stream_.Failed()) return codec_error::kCannotOpen;
  if (mode & open_mode::kWrite) {
    writing_ = true;
    return 0;
  }
  uint8_t mark[2];
  stream_.Buffer()->Read(mark, 2);
  // The mark is "II" or "MM". The zero bytes that WriteFileHeader puts down first fail this test,
  // so a file whose directory was never written does not open.
  if (stream_.Failed() || mark[0] != mark[1] || (mark[0] != 0x49 && mark[0] != 0x4D)) {
    stream_.Close();
    return codec_error::kBadContent;
  }
  stream_.Buffer()->Seek(0, 0);
  lastRow_ = -1;
  return 0;
}

int TiffCodec::Close() {
  int result = 0;
  // The directory needs both info_ and the open stream, so it is written before either is
  // released. Its error is returned, but the stream is closed in any case.
  if (writing_ && info_ && info_->directoryPending) result = WriteDirectory();
  info_.reset();
  headerRead_ = 0;
  writing_ = false;
  stream_.Close();
  return result;
}

// Parses the directory on first use. A failure is not remembered, so the next call tries again.
int TiffCodec::EnsureHeader() {
  if (headerRead_) return 0;
  if (writing_ || !stream_.Buffer() || stream_.Failed()) return codec_error::kBadContent;
  if (const int rc = ReadDirectory()) {
    // ReadDirectory installs info_ before it checks the strips, so a late failure would otherwise
    // leave a refused picture behind.
    info_.reset();
    return rc;
  }
  headerRead_ = 1;
  return 0;
}

int TiffCodec::ReadDirectory() {
  ReadAheadBuffer& in = *stream_.Buffer();
  CodecFile& file = stream_.File();
  uint8_t head[8];
  in.Seek(0, 0);
  in.Read(head, 8);
  if (file.Failed()) return tiff_error::kDirectory;
  if (head[0] != head[1] || (head[0] != 0x49 && head[0] != 0x4D)) return tiff_error::kUnsupported;
  auto info = std::make_unique<TiffInfo>();
  info->byteOrder = head[0] == 0x49 ? 1 : 0;
  Directory dir(in, file, info->byteOrder == 1);
  if (const int rc = dir.Load(dir.Dword(head + 4))) return rc;

  uint32_t v = 0;
  if (const int rc = dir.Value(277, 1, v)) return rc;
  // This many elements of info->bits are filled below, so the limit must not exceed the size of
  // that array.
  if (v > 12 || v == 0) return tiff_error::kUnsupported;
  info->samples = static_cast<int>(v);
  // Without the tag, three or more samples are taken as RGB and fewer as grey with 0 as black.
  if (const int rc = dir.Value(262, info->samples > 2 ? 2 : 1, v)) return rc;
  info->photometric = static_cast<int>(v);
  if (info->photometric == 3) {
    const Entry* map = dir.Find(320);
    if (!map) return tiff_error::kDirectory;
    if (map->type != 3 || map->count / 3 > 256 || map->count < 3) return tiff_error::kUnsupported;
    std::vector<uint32_t> values;
    if (const int rc = dir.Values(*map, map->count / 3 * 3, values)) return rc;
    const int entries = static_cast<int>(map->count / 3);
    info->palette = PaletteRef::Make(0);
    std::memset(info->palette->entries, 0, sizeof info->palette->entries);
    // The map holds all reds, then all greens, then all blues, as 16-bit values whose high byte is
    // kept. With 256 entries, colour 5 has its red at 5, green at 261 and blue at 517.
    for (int i = 0; i < entries; ++i)
      info->palette->entries[i] = PaletteEntry{static_cast<uint8_t>(values[2 * entries + i] >> 8),
                                               static_cast<uint8_t>(values[entries + i] >> 8),
                                               static_cast<uint8_t>(values[i] >> 8), 0};
    info->palette->colourCount = entries;
  }
  if (const Entry* bits = dir.Find(258)) {
    std::vector<uint32_t> values;
    if (bits->count != 1 && bits->count != static_cast<uint32_t>(info->samples)) return tiff_error::kUnsupported;
    if (const int rc = dir.Values(*bits, bits->count, values)) return rc;
    // A single stored depth applies to every sample.
    for (int i = 0; i < info->samples; ++i) info->bits[i] = static_cast<int>(values[bits->count == 1 ? 0 : i]);
  } else {
    std::fill_n(info->bits, info->samples, 1);
  }
  if (const int rc = dir.Value(284, 1, v)) return rc;
  info->planar = static_cast<int>(v);
  if (const int rc = dir.Value(317, 1, v)) return rc;
  info->predictor = static_cast<int>(v);
  if (const int rc = dir.Value(259, 1, v)) return rc;
  info->compression = static_cast<int>(v);
  if (!dir.Find(256) || !dir.Find(257)) return tiff_error::kDirectory;
  if (const int rc = dir.Value(256, 0, v)) return rc;
  // Clamped first, because a value above 0x7FFFFFFF would not fit the int.
  info->width = static_cast<int>(std::min<uint32_t>(v, 0x7FFFFFFF));
  if (const int rc = dir.Value(257, 0, v)) return rc;
  info->height = static_cast<int>(std::min<uint32_t>(v, 0x7FFFFFFF));
  if (info->width == 0 || info->height == 0) return tiff_error::kUnsupported;
  if (!PictureSizeFits(info->width, info->height)) return tiff_error::kUnsupported;
  if (const int rc = dir.Rational(282, info->xResolution)) return rc;
  if (const int rc = dir.Rational(283, info->yResolution)) return rc;
  if (const int rc = dir.Value(278, static_cast<uint32_t>(info->height), v)) return rc;
  // Zero or too many rows per strip means one strip for the whole picture. This also keeps the
  // divisions by rowsPerStrip away from zero.
  info->rowsPerStrip = (v == 0 || v > static_cast<uint32_t>(info->height)) ? info->height : static_cast<int>(v);
  // Rounds up: 10 rows at 4 per strip make 3 strips, the last with 2 rows.
  info->strips = (info->height + info->rowsPerStrip - 1) / info->rowsPerStrip;

  const Entry* offsets = dir.Find(273);
  if (!offsets) return tiff_error::kDirectory;
  // Surplus offsets are ignored, but too few would leave rows without a strip.
  if (offsets->count < static_cast<uint32_t>(info->strips)) return tiff_error::kUnsupported;
  if (const int rc = dir.Values(*offsets, static_cast<uint32_t>(info->strips), info->stripOffsets)) return rc;
  if (const Entry* counts = dir.Find(279)) {
    if (counts->count < static_cast<uint32_t>(info->strips)) return tiff_error::kUnsupported;
    if (const int rc = dir.Values(*counts, static_cast<uint32_t>(info->strips), info->stripByteCounts)) return rc;
  } else {
    // Zero stands for an unknown length; the strip check below then falls back on the size it
    // works out itself.
    info->stripByteCounts.assign(static_cast<size_t>(info->strips), 0);
  }

  // Layouts with a reading here; the rest is refused.
  const int s = info->samples;
  const bool all8 = std::all_of(info->bits, info->bits + s, [](int b) { return b == 8; });
  const bool predictorOk = info->predictor == 1 || info->predictor == 2;
  switch (info->photometric) {
    case 0:
    case 1:
      if (s != 1 || (info->planar != 1 && info->planar != 2)) return tiff_error::kUnsupported;
      // One-bit pixels are accepted without a predictor only. ReadRow widens them to bytes of 0 or
      // 255, which is why they share kGrey8 with the eight-bit case.
      if (!(info->bits[0] == 1 && info->predictor == 1) && !(all8 && predictorOk)) return tiff_error::kUnsupported;
      info->group = 1;
      info->formatCode = kGrey8;
      break;
    case 2:
      if (!all8 || info->planar != 1 || !predictorOk || (s != 3 && s != 4)) return tiff_error::kUnsupported;
      info->group = s;
      info->formatCode = s == 3 ? kRgb24 : kRgba32;
      break;
    case 3:
      if (!all8 || s != 1 || (info->planar != 1 && info->planar != 2) || !predictorOk) return tiff_error::kUnsupported;
      info->group = 1;
      info->formatCode = kIndexed8;
      break;
    default:
      // Separated (CMYK) and other colour spaces have no conversion here.
      return tiff_error::kUnsupported;
  }
  if (info->compression != 1 && info->compression != 5 && info->compression != 32773) return tiff_error::kUnsupported;
  // StoredRowBytes, InstallCoder and MoveToStrip work on info_, so it has to be in place from here
  // on.
  info_ = std::move(info);

  // Every strip must lie inside the file; uncompressed strips must hold their rows.
  const int64_t fileSize = file.Size();
  for (int i = 0; i < info_->strips; ++i) {
    const int64_t offset = info_->stripOffsets[i];
    const int64_t count = info_->stripByteCounts[i];
    const int rows = std::min(info_->rowsPerStrip, info_->height - i * info_->rowsPerStrip);
    // An uncompressed RGB strip of 4 rows, 100 pixels wide, needs 300 * 4 = 1200 bytes. Compressed
    // data has no size known in advance, so one byte is the minimum.
    const int64_t needed = info_->compression == 1 ? int64_t{StoredRowBytes()} * rows : 1;
    if (offset + std::max(count, needed) > fileSize) return tiff_error::kUnsupported;
  }
  // The coder goes in before MoveToStrip, which resets whichever coder the stream holds.
  InstallCoder();
  MoveToStrip(0);
  lastRow_ = -1;
  return 0;
}

int TiffCodec::StoredRowBytes() const {
  // Rows begin on a byte boundary, so ten one-bit pixels take (10 + 7) / 8 = 2 bytes.
  if (info_->bits[0] == 1) return (info_->width + 7) / 8;
  return info_->width * info_->group;
}

void TiffCodec::InstallCoder() {
  switch (info_->compression) {
    // The 1 goes with ReadStoredRow, which asks Decode for bytes. WriteFileHeader passes group
    // instead, because WriteRow gives Encode a width in pixels.
    case 5: stream_.SetCoder(coder_kind::kTiffLzw, 1); break;
    case 32773: stream_.SetCoderObject(std::make_unique<PackBitsCoder>()); break;
    default: stream_.SetPlainCoder(); break;
  }
}

void TiffCodec::MoveToStrip(int strip) {
  currentStrip_ = strip;
  rowInStrip_ = 0;
  stream_.Buffer()->Seek(info_->stripOffsets[strip], 0);
  // Strips are compressed independently, so decoder state must not carry over from the strip
  // before.
  stream_.Coder()->Reset();
}

// Reads the next stored row, without undoing the predictor. A null destination skips it; in a
// compressed strip, that is how a later row is reached.
bool TiffCodec::ReadStoredRow(uint8_t* destination) {
  const int bytes = StoredRowBytes();
  ReadAheadBuffer& in = *stream_.Buffer();
  if (info_->compression == 1) {
    if (destination) {
      in.Read(destination, static_cast<uint32_t>(bytes));
    } else {
      in.Skip(static_cast<uint32_t>(bytes));
    }
  } else {
    stream_.Coder()->Decode(in, destination, bytes);
  }
  if (stream_.Failed()) return false;
  // The cast relies on InstallCoder pairing compression 5 with this coder class.
  if (info_->compression == 5 && static_cast<TiffLzwCoder*>(stream_.Coder())->Damaged()) return false;
  ++rowInStrip_;
  // Moving on at once lets sequential reading continue without a seek in ReadRow. After the last
  // strip the position stays behind its rows, so asking for one of them again makes ReadRow
  // restart that strip.
  if (rowInStrip_ == info_->rowsPerStrip && currentStrip_ + 1 < info_->strips) MoveToStrip(currentStrip_ + 1);
  return true;
}

int TiffCodec::ReadRow(int row, uint8_t* destination, const PixelFormat* format) {
  if (row < 0 || row >= info_->height) return codec_error::kBadContent;
  const int strip = row / info_->rowsPerStrip;
  const int inStrip = row % info_->rowsPerStrip;
  // Decoding only runs forward. With 4 rows per strip, reading row 6 leaves rowInStrip_ at 3 in
  // strip 1: row 7 follows directly, while row 5 restarts the strip and skips one row.
  if (strip != currentStrip_ || inStrip < rowInStrip_) MoveToStrip(strip);
  while (rowInStrip_ < inStrip)
    if (!ReadStoredRow(nullptr)) return codec_error::kBadContent;
  const int width = info_->width;
  // A stored pixel has at most four bytes, and one-bit rows grow to one byte per pixel in this
  // same buffer.
  raw_.resize(static_cast<size_t>(width) * 4 + 8);
  if (!ReadStoredRow(raw_.data())) return codec_error::kBadContent;
  lastRow_ = row;
  uint8_t* p = raw_.data();
  const int group = info_->group;
  const bool differenced = info_->predictor == 2;
  // Pixel x comes from byte x / 8, which is never beyond x, so going down overwrites no bits still
  // needed. Going up, pixel 0 would destroy the bits of pixels 1 to 7.
  if (info_->bits[0] == 1) {
    // Bits unpack from the last pixel backwards, in place.
    for (int x = width - 1; x >= 0; --x) p[x] = ((p[x >> 3] >> (7 - (x & 7))) & 1) ? 255 : 0;
  } else if (differenced && group == 1) {
    // The sums wrap at 256: stored 250, 10 gives 250, 4.
    for (int x = 1; x < width; ++x) p[x] = static_cast<uint8_t>(p[x] + p[x - 1]);
  }
  // Here 0 means white. The inversion has to follow the running sums, because the differences were
  // taken between stored values.
  if (info_->photometric == 0)
    for (int x = 0; x < width; ++x) p[x] = static_cast<uint8_t>(255 - p[x]);

  if (group >= 3 && format->GetCode() == kRgba32) {
    // The common case in one pass: running sums, red and blue swapped.
    if (differenced) {
      SumDifferencedRow(p, destination, width, group);
    } else {
      uint8_t* d = destination;
      for (int x = 0; x < width; ++x, p += group, d += 4) d[0] = p[2], d[1] = p[1], d[2] = p[0], d[3] = group == 4 ? p[3] : 0;
    }
    return 0;
  }
  // Each channel adds to its own value in the previous pixel, hence the distance of group bytes.
  if (differenced && group > 1)
    for (int x = group; x < width * group; ++x) p[x] = static_cast<uint8_t>(p[x] + p[x - group]);
  if (info_->formatCode == kRgb24 || info_->formatCode == kRgba32) {
    // The file has red first, while the rows handed on have blue first.
    work_.resize(static_cast<size_t>(width) * group);
    for (int x = 0; x < width; ++x) {
      const uint8_t* s = p + static_cast<size_t>(x) * group;
      uint8_t* d = work_.data() + static_cast<size_t>(x) * group;
      d[0] = s[2], d[1] = s[1], d[2] = s[0];
      if (group == 4) d[3] = s[3];
    }
    return DeliverColourRow(destination, work_.data(), group, width, format) ? 0 : codec_error::kFormatNotSupported;
  }
  const PixelFormat source(info_->formatCode, info_->formatCode == kIndexed8 ? info_->palette.get() : nullptr);
  const uint8_t* converted = format->ConvertRow(destination, p, &source, width, row);
  if (!converted) return codec_error::kFormatNotSupported;
  // ConvertRow may return a row other than destination, but the caller looks for its pixels there.
  if (converted != destination) std::memcpy(destination, converted, static_cast<size_t>(width));
  return 0;
}

int TiffCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (width) *width = info_->width;
  if (height) *height = info_->height;
  // Reported as square pixels whatever resolutions the file gave.
  if (aspect) *aspect = 1.0;
  if (format) *format = PixelFormat(info_->formatCode, info_->formatCode == kIndexed8 ? info_->palette.get() : nullptr);
  return 0;
}

int TiffCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (const int rc = EnsureHeader()) return rc;
  if (!buffer || !format) return codec_error::kBadContent;
  // Rows are packed without padding in the caller's format. An error ends the loop, and rows
  // delivered before it stay in the buffer.
  const size_t rowBytes = static_cast<size_t>(info_->width) * format->BytesPerPixel();
  for (int j = 0; j < count; ++j)
    if (const int rc = ReadRow(first + j, buffer + j * rowBytes, format)) return rc;
  return 0;
}

int TiffCodec::WriteHeader(int width, int height, double, const PixelFormat* format, int option, int resolution) {
  // With the old state dropped first, a refused call leaves nothing to write: WriteRows fails and
  // Close adds no directory.
  info_.reset();
  if (!format) return codec_error::kBadContent;
  const uint16_t code = format->GetCode();
  if (code != kRgb24 && code != kIndexed8 && code != kGrey8 && code != kRgba32) return codec_error::kBadContent;
  // Width and height go into the directory as 16-bit fields.
  if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF) return codec_error::kBadContent;
  auto info = std::make_unique<TiffInfo>();
  info->width = width;
  info->height = height;
  // One row per strip gives each row its own offset and length, so rows can arrive in any order.
  info->rowsPerStrip = 1;
  info->strips = height;
  info->compression = option ? 5 : 1;
  info->stripOffsets.assign(static_cast<size_t>(height), 0);
  info->stripByteCounts.assign(static_cast<size_t>(height), 0);
  info->formatCode = code;
  info->group = PackedPixelFormat(code).BytesPerPixel();
  if (code == kIndexed8) {
    info->palette = PaletteRef::Make(0);
    info->palette->CopyFrom(format->GetPalette() ? *format->GetPalette() : SystemPalette());
  }
  info->resolution = resolution;
  info->valid = 1;
  info_ = std::move(info);
  return WriteFileHeader();
}

int TiffCodec::WriteFileHeader() {
  if (!info_ || !info_->valid) return codec_error::kBadContent;
  TiffInfo& info = *info_;
  CodecFile& file = stream_.File();
  info.startPosition = file.Tell();
  if (info.startPosition < 0) return codec_error::kBadContent;
  info.samples = info.formatCode == kRgb24 ? 3 : (info.formatCode == kRgba32 ? 4 : 1);
  std::fill_n(info.bits, info.samples, 8);
  info.photometric = info.formatCode == kIndexed8 ? 3 : (info.formatCode == kGrey8 ? 1 : 2);
  // Palette indices are stored as they are; LZW rows of the other formats are differenced.
  // WriteRow and the directory both follow this field.
  info.predictor = (info.compression == 5 && info.formatCode != kIndexed8) ? 2 : 1;
  // The header is written last, once the directory's place is known.
  uint8_t placeholder[8] = {};
  file.Seek(info.startPosition, SEEK_SET);
  file.Write(placeholder, sizeof placeholder);
  info.dataStart = info.startPosition + 8;
  if (info.formatCode == kIndexed8) {
    uint8_t map[kColourMapBytes];
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = info.palette->entries[i];
      // Byte times 257: the high byte and the 16-bit value scaled back to
      // 8 bits both give the byte again.
      PutWord(map + i * 2, e.red * 257u);
      PutWord(map + 512 + i * 2, e.green * 257u);
      PutWord(map + 1024 + i * 2, e.blue * 257u);
    }
    file.Write(map, sizeof map);
    // The map lies directly behind the eight-byte header, where the fixed offset 8 in the
    // directory's entry 320 points.
    info.dataStart += kColourMapBytes;
  }
  file.Seek(info.dataStart, SEEK_SET);
  if (info.compression == 5) stream_.SetCoder(coder_kind::kTiffLzw, info.group);
  // From here on WriteRows accepts rows and Close writes a directory.
  info.directoryPending = 1;
  lastRow_ = -1;
  return stream_.Failed() ? codec_error::kBadContent : 0;
}

// Uses info_ without a test, so callers check it first.
int TiffCodec::WriteRow(int row, const uint8_t* data, const PixelFormat* format) {
  TiffInfo& info = *info_;
  if (row < 0 || row >= info.height) return codec_error::kBadContent;
  const int width = info.width;
  const int group = info.group;
  raw_.resize(static_cast<size_t>(width) * group);
  uint8_t* out = raw_.data();
  if (info.formatCode == kRgb24 || info.formatCode == kRgba32) {
    // The row comes back with four bytes per pixel, blue first, whatever format the caller
    // supplied.
    const uint8_t* wide = TakeColourRow(work_, data, format, width, row);
    if (!wide) return codec_error::kBadContent;
    for (int x = 0; x < width; ++x) {
      const uint8_t* s = wide + static_cast<size_t>(x) * 4;
      uint8_t* d = out + static_cast<size_t>(x) * group;
      d[0] = s[2], d[1] = s[1], d[2] = s[0];
      if (group == 4) d[3] = s[3];
    }
  } else {
    const PixelFormat target(info.formatCode, info.formatCode == kIndexed8 ? info.palette.get() : nullptr);
    const uint8_t* converted = target.ConvertRow(out, data, format, width, row);
    if (!converted) return codec_error::kBadContent;
    if (converted != out) std::memcpy(out, converted, static_cast<size_t>(width));
  }
  // Runs from the end so that out[x - group] still holds its original value: grey 10, 13, 15
  // becomes 10, 3, 2.
  if (info.predictor == 2)
    for (int x = width * group - 1; x >= group; --x) out[x] = static_cast<uint8_t>(out[x] - out[x - group]);
  CodecFile& file = stream_.File();
  // Rows are appended as they arrive. Writing a row twice adds a second copy and points the strip
  // at it; the first stays in the file unused.
  file.Seek(0, SEEK_END);
  const int64_t start = file.Tell();
  if (info.compression == 5) {
    stream_.Coder()->Encode(out, width, file);
  } else {
    file.Write(out, raw_.size());
  }
  const int64_t end = file.Tell();
  // Strip offsets are 32-bit, so a row that ends beyond that range is refused.
  if (stream_.Failed() || start < 0 || end > UINT32_MAX) return codec_error::kBadContent;
  info.stripOffsets[row] = static_cast<uint32_t>(start);
  info.stripByteCounts[row] = static_cast<uint32_t>(end - start);
  lastRow_ = row;
  return 0;
}

int TiffCodec::WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) {
  if (!info_ || !info_->directoryPending || !rows || !format) return codec_error::kBadContent;
  const size_t rowBytes = static_cast<size_t>(info_->width) * format->BytesPerPixel();
  for (int j = 0; j < count; ++j)
    if (const int rc = WriteRow(first + j, rows + j * rowBytes, format)) return rc;
  return 0;
}

// Writes a full row of which only a span is supplied, and pixels outside the span become zero.
// With width 8 and a span from 2 to 5, row supplies three pixels, and columns 0, 1, 5, 6 and 7 are
// zero.
void TiffCodec::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1 || !info_ || !format) return;
  const int width = info_->width;
  const int bpp = format->BytesPerPixel();
  const int left = std::clamp(rect->left, 0, width);
  // The lower bound of left keeps the copied length from going negative when the rectangle is
  // reversed.
  const int right = std::clamp(rect->right, left, width);
  std::vector<uint8_t> line(static_cast<size_t>(width) * bpp, 0);
  std::memcpy(line.data() + static_cast<size_t>(left) * bpp, row, static_cast<size_t>(right - left) * bpp);
  WriteRow(rect->top, line.data(), format);
}

int TiffCodec::WriteDirectory() {
  TiffInfo& info = *info_;
  // Cleared at the start, so a failed attempt is not repeated.
  info.directoryPending = 0;
  CodecFile& file = stream_.File();
  file.Seek(0, SEEK_END);
  int64_t position = file.Tell();
  if (position < 0) return codec_error::kBadContent;
  // TIFF wants the directory at an even offset. The pieces put before it have even lengths, so
  // evening out the start is enough.
  if (position & 1) {
    const uint8_t pad = 0;
    file.Write(&pad, 1);
    ++position;
  }
  const int64_t base = info.startPosition;
  const auto relative = [&](int64_t at) { return static_cast<uint32_t>(at - base); };
  const int rows = info.height;
  // Mirrors the file from position on, so position plus the current size is where the next piece
  // lands. For two RGB rows at position 100: offsets at 100, counts at 108, depths at 116,
  // resolutions at 122 and 130, directory at 138.
  std::vector<uint8_t> block;
  auto appendDword = [&](uint32_t v) {
    uint8_t b[4];
    PutDword(b, v);
    block.insert(block.end(), b, b + 4);
  };
  // Arrays that do not fit in their entries go before the directory.
  const int64_t offsetsAt = position;
  if (rows > 1) {
    for (uint32_t v : info.stripOffsets) appendDword(v);
    for (uint32_t v : info.stripByteCounts) appendDword(v);
  }
  const int64_t countsAt = offsetsAt + (rows > 1 ? int64_t{rows} * 4 : 0);
  const int64_t bitsAt = position + static_cast<int64_t>(block.size());
  // Three or four SHORTs take six or eight bytes, too many for the entry; a single depth is stored
  // in the entry itself.
  if (info.samples > 1)
    for (int i = 0; i < info.samples; ++i) block.insert(block.end(), {8, 0});
  const int64_t xAt = position + static_cast<int64_t>(block.size());
  appendDword(static_cast<uint32_t>(info.resolution));
  appendDword(1);
  const int64_t yAt = position + static_cast<int64_t>(block.size());
  appendDword(static_cast<uint32_t>(info.resolution));
  appendDword(1);
  const int64_t directoryAt = position + static_cast<int64_t>(block.size());

  // Here value is either the field's value or the offset of its array, depending on count and
  // type.
  struct Field {
    uint16_t tag, type;
    uint32_t count, value;
  };
  // TIFF requires ascending tags. The optional fields appended below have tags above 296 and are
  // added in rising order, so new ones must be placed with care. Field 296 set to 2 makes the
  // resolutions dots per inch.
  std::vector<Field> fields = {
      {254, 4, 1, 0},
      {256, 3, 1, static_cast<uint32_t>(info.width)},
      {257, 3, 1, static_cast<uint32_t>(info.height)},
      {258, 3, static_cast<uint32_t>(info.samples), info.samples > 1 ? relative(bitsAt) : 8},
      {259, 3, 1, static_cast<uint32_t>(info.compression)},
      {262, 3, 1, static_cast<uint32_t>(info.photometric)},
      {273, 4, static_cast<uint32_t>(rows), rows > 1 ? relative(offsetsAt) : info.stripOffsets[0]},
      {277, 3, 1, static_cast<uint32_t>(info.samples)},
      {278, 4, 1, 1},
      {279, 4, static_cast<uint32_t>(rows), rows > 1 ? relative(countsAt) : info.stripByteCounts[0]},
      {282, 5, 1, relative(xAt)},
      {283, 5, 1, relative(yAt)},
      {284, 3, 1, 1},
      {296, 3, 1, 2},
  };
  // Readers know the predictor only with a compression that uses it.
  if (info.compression == 5) fields.push_back({317, 3, 1, static_cast<uint32_t>(info.predictor)});
  // The map has 256 * 3 = 768 values.
  if (info.formatCode == kIndexed8) fields.push_back({320, 3, 768, 8});
  // The fourth sample of an RGBA file is its (unassociated) alpha.
  if (info.samples == 4) fields.push_back({338, 3, 1, 2});
  uint8_t count[2];
  PutWord(count, static_cast<uint32_t>(fields.size()));
  block.insert(block.end(), count, count + 2);
  for (const Field& f : fields) {
    uint8_t e[kEntrySize] = {};
    PutWord(e, f.tag);
    PutWord(e + 2, f.type);
    PutDword(e + 4, f.count);
    // A single SHORT sits in the first two bytes of the value.
    if (f.type == 3 && f.count == 1) {
      PutWord(e + 8, f.value);
    } else {
      PutDword(e + 8, f.value);
    }
    block.insert(block.end(), e, e + kEntrySize);
  }
  // A zero offset for the next directory ends the chain.
  appendDword(0);
  file.Write(block.data(), block.size());
  // The byte-order mark, the number 42 and the directory's offset replace the zero placeholder,
  // after the directory itself has been written.
  uint8_t head[8] = {0x49, 0x49, 42, 0};
  PutDword(head + 4, relative(directoryAt));
  file.Seek(base, SEEK_SET);
  file.Write(head, sizeof head);
  return stream_.Failed() ? codec_error::kBadContent : 0;
}
