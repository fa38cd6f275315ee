/*
 * Writes a picture by playing it, row by row, as a CGI cell array to an export filter. WriteImage
 * takes the option file's mutex, publishes the exporter in currentExporter and hands
 * ExportFunction to RunFilter; that function leads back into ExportBody, which opens the CGI
 * output and sends the descriptors, the rows and the closings. The classes for the pixel layouts
 * supply what differs: option keys, setup escapes and FillRow. Rows come from the image through
 * SourceRow, and FillRow turns them into one-byte or three-byte cells.
 */
#include "filters/filter_exporters.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <platform/modules.h>
#include <platform/files.h>
#include <platform/profile.h>
#include <platform/sync.h>
#include <platform/user/message_box.h>

#include "filters/filter_links.h"
#include "images/image_base.h"
#include "images/scene_services.h"

namespace fa = filter_abi;
namespace gdsf = filter_abi::gdsf;

namespace {

constexpr int kTga = 1, kTiff = 2, kBmp = 4, kGif = 5, kJpeg = 7, kPng = 9;

// The exporter the running export function works for.
FilterExporter* currentExporter = nullptr;

// The function type carries no exporter argument, so the running one is found through
// currentExporter. Without one the answer is 1, the same failure value ExportBody gives.
int32_t ExportFunction(fa::FilterCallBlock* call, const char* outputPath, HMODULE support) {
  return currentExporter ? currentExporter->ExportBody(call, outputPath, support) : 1;
}

// A filter reads its options from the file the exporter has just written,
// so another program exporting the same format in between would hand it
// the wrong options: the writing and the run hold the file's named mutex.
class OptionFileLock {
 public:
  // A null name means the format has no option file, so there is nothing to guard. An abandoned
  // mutex still passes the wait as owned; only WAIT_FAILED drops the handle, and the export then
  // goes on without the lock.
  explicit OptionFileLock(const char* file) {
    if (!file) return;
    mutex_ = CreateMutexA(nullptr, FALSE, (std::string(kOptionFileMutexPrefix) + file).c_str());
    if (mutex_ && WaitForSingleObject(mutex_, INFINITE) == WAIT_FAILED) {
      CloseHandle(mutex_);
      mutex_ = 0;
    }
  }
  ~OptionFileLock() {
    // A handle still set here means the wait succeeded, so this thread owns the mutex and may
    // release it. Release has to come before the handle is closed.
    if (!mutex_) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  OptionFileLock(const OptionFileLock&) = delete;
  OptionFileLock& operator=(const OptionFileLock&) = delete;

 private:
  HANDLE mutex_ = 0;
};

void Box(const char* text) { MessageBoxA(0, text, "exp_file", MB_OK); }

// Each coordinate is a pair whose second part stays zero, since the picture is addressed in whole
// pixels.
fa::CgiPoint Point(int x, int y) { return {{x, 0}, {y, 0}}; }

// The support library's table of one CGI handle.
class CgiTable {
 public:
  CgiTable(fa::CgiHandle handle, const fa::GdsfEntry* entries) : handle_(handle), entries_(entries) {}
  // Proc has to match the signature behind the index, because the cast cannot be checked. An empty
  // table entry answers -1, which the test on kInit takes as a failure; the other callers drop the
  // result and ask ErrorPending.
  template <class Proc, class... Args>
  int16_t Call(int index, Args... args) const {
    auto proc = reinterpret_cast<Proc>(entries_[index]);
    return proc ? proc(handle_, args...) : int16_t{-1};
  }
  int16_t Plain(int index) const { return Call<gdsf::Plain>(index); }
  int16_t Value(int index, int32_t value) const { return Call<gdsf::Value>(index, value); }
  // Both values start at zero, so a table without the inquiry entry reports no error. The code
  // itself is not passed on.
  bool ErrorPending() const {
    int32_t count = 0, code = 0;
    Call<gdsf::ErrorInquiry>(gdsf::kErrorInquiry, int32_t{1}, &count, &code);
    return count != 0;
  }

 private:
  fa::CgiHandle handle_;
  const fa::GdsfEntry* entries_;
};

// Three cell bytes a pixel from 4-byte direct-colour rows. The PNG and TIFF
// filters take them in the stored byte order, the others reversed; the 16-
// and 32-bit exporters follow the 24-bit one here, or red and blue would
// come out exchanged in their PNG and TIFF files.
void FillDirectCells(uint8_t* cells, const uint8_t* s, int width, int format) {
  // The last pixel is written after the loop without a test of its own, so an empty row has to
  // leave here.
  if (width <= 0) return;
  const bool kept = format == kPng || format == kTiff;
  // All but the last pixel move as one word, whose spare byte the next
  // pixel's cells overwrite.
  static_assert(std::endian::native == std::endian::little);
  auto cellsOf = [&](auto order) {
    for (int x = 1; x < width; ++x, s += 4, cells += 3) {
      uint32_t pixel;
      std::memcpy(&pixel, s, 4);
      pixel = order(pixel);
      std::memcpy(cells, &pixel, 4);
    }
  };
  // Source bytes 10 20 30 40 (hex) load as 0x40302010. Kept, they are stored as they are and the
  // 40 is overwritten by the next pixel. Reversed, the swap gives 0x10203040 and the shift
  // 0x00102030, which is stored as 30 20 10 with a spare zero.
  if (kept)
    cellsOf([](uint32_t pixel) { return pixel; });
  else
    cellsOf([](uint32_t pixel) { return __builtin_bswap32(pixel) >> 8; });
  // The last pixel goes byte by byte so that nothing is written past width * 3; a whole word would
  // spill one byte behind the row.
  cells[0] = kept ? s[0] : s[2];
  cells[1] = s[1];
  cells[2] = kept ? s[2] : s[0];
}

class FilterExporter24 final : public FilterExporter {
 public:
  using FilterExporter::FilterExporter;
  // Only formats with an option file appear here. JPEG takes the interlace switch as its
  // operation, while PNG gets the same switch through an escape in SendSetupEscapes.
  void WriteOptionFile() override {
    switch (format_) {
      case kJpeg:
        WriteOption("Color Format", "212");
        WriteOption("Quality", std::to_string(quality_).c_str());
        WriteOption("Operation", interlace_ ? "246" : "245");
        break;
      case kTga:
        WriteOption("Bitmap Mode", "222");
        WriteOption("Compression Mode", Switch("228", "0"));
        break;
      case kBmp: WriteOption("Compression Mode", Switch("228", "224")); break;
      case kTiff: WriteOption("Compression Mode", Switch("225", "224")); break;
      default: break;
    }
  }
  // JPEG and TGA are left out of the colour format escape; for them WriteOptionFile puts a colour
  // format or bitmap mode into the option file instead.
  void SendSetupEscapes(const FilterSession& session) override {
    if (format_ != kJpeg && format_ != kTga) SendColourFormat(session, 146);
    if (transparency_) SendTransparency(session);
    if (format_ == kPng) SendInterlace(session);
  }
  void FillRow(uint8_t* cells, int row) override { FillDirectCells(cells, SourceRow(row, DirectFormat()), width_, format_); }
};

class FilterExporterDirect final : public FilterExporter {
 public:
  FilterExporterDirect(const char* name, int format, bool sixteen) : FilterExporter(name, format), sixteen_(sixteen) {}
  void WriteOptionFile() override {
    if (format_ != kTga) return;
    WriteOption("Bitmap Mode", sixteen_ ? "213" : "214");
    WriteOption("Compression Mode", Switch("228", "0"));
  }
  // The 16-bit layout sends no escapes. The 32-bit one sends the transparency escape whatever the
  // transparency switch says, in step with CellTransparency, which answers 1 for it.
  void SendSetupEscapes(const FilterSession& session) override {
    if (sixteen_) return;
    if (format_ != kTga) SendColourFormat(session, 146);
    const int32_t saved = transparency_;
    transparency_ = 1;
    SendTransparency(session);
    transparency_ = saved;
  }
  void FillRow(uint8_t* cells, int row) override { FillDirectCells(cells, SourceRow(row, DirectFormat()), width_, format_); }
  // The 16-bit layout reserves four bytes a pixel: a width of 5 gives 20 bytes where the base
  // class gives 16. FillRow still writes three bytes a pixel, 15 in all.
  int64_t RowBufferBytes() const override {
    return sixteen_ ? (int64_t{width_} * 32 + 31) / 32 * 4 : FilterExporter::RowBufferBytes();
  }
  int32_t CellTransparency() const override { return sixteen_ ? transparency_ : 1; }

 private:
  bool sixteen_;
};

class FilterExporterGrey final : public FilterExporter {
 public:
  using FilterExporter::FilterExporter;
  void WriteOptionFile() override {
    if (format_ == kTiff) WriteOption("Compression Mode", Switch("225", "224"));
  }
  void SendSetupEscapes(const FilterSession& session) override {
    SendColourFormat(session, format_ == kJpeg ? 147 : 146);
    if (transparency_) SendTransparency(session);
    if (format_ == kGif || format_ == kPng) SendInterlace(session);
  }
  // Keeps ExportBody from sending the transparent colour as background ahead of the grey cells.
  bool SendsTransparentBackground() const override { return false; }
  // Grey pictures go out as direct colour, so ExportBody announces three-byte cells and each grey
  // value is repeated: 80 becomes 80 80 80.
  void FillRow(uint8_t* cells, int row) override {
    const uint8_t* grey = SourceRow(row, PixelFormat(pixel_code::kGrey8));
    for (int x = 0; x < width_; ++x, cells += 3) cells[0] = cells[1] = cells[2] = grey[x];
  }
};

class FilterExporterPaletted final : public FilterExporter {
 public:
  using FilterExporter::FilterExporter;
  void WriteOptionFile() override {
    switch (format_) {
      case kBmp: WriteOption("Compression Mode", Switch("228", "224")); break;
      case kTiff: WriteOption("Compression Mode", Switch("225", "224")); break;
      case kTga:
        WriteOption("Bitmap Mode", "221");
        WriteOption("Compression Mode", Switch("228", "0"));
        break;
      default: break;
    }
  }
  void SendSetupEscapes(const FilterSession& session) override {
    SendColourFormat(session, 145);
    if (transparency_) SendTransparency(session);
    if (format_ == kGif || format_ == kPng) SendInterlace(session);
  }
  // This switches ExportBody to one-byte cells with a colour table, and RowBufferBytes to 8 bits a
  // pixel. FillRow has to agree with it.
  bool Indexed() const override { return true; }
  void FillRow(uint8_t* cells, int row) override {
    // The rows are requested in the palette of writeFormat_, the one ExportBody sends as colour
    // table. With another palette here the indices would point at the wrong colours.
    const uint8_t* indices = SourceRow(row, PixelFormat(pixel_code::kIndexed8, writeFormat_.GetPalette()));
    std::memcpy(cells, indices, static_cast<size_t>(width_));
  }
};

}  // namespace

// The 32-bit and 16-bit codes share one class because both fill their cells from four-byte rows;
// the flag selects the differing escapes, buffer size and option value.
std::unique_ptr<FilterCodec> CreateFilterExporter(int pixelCode, const char* name, int format) {
  switch (pixelCode) {
    case pixel_code::kRgb24: return std::make_unique<FilterExporter24>(name, format);
    case pixel_code::kGrey8: return std::make_unique<FilterExporterGrey>(name, format);
    case pixel_code::kIndexed8: return std::make_unique<FilterExporterPaletted>(name, format);
    case pixel_code::kRgba32: return std::make_unique<FilterExporterDirect>(name, format, false);
    case pixel_code::kRgb555: return std::make_unique<FilterExporterDirect>(name, format, true);
    default: return nullptr;
  }
}

// A null format leaves rowFormat_ as it was. The image is borrowed and must outlive the run, since
// ExportBody fetches its rows during it.
int FilterExporter::WriteImage(ImageBase* image, const PixelFormat* format) {
  image_ = image;
  if (format) rowFormat_ = *format;
  const char* filterName = ExportFilterName(format_);
  if (!filterName) return ReportFilterError(filter_result::kNotLoaded);
  const std::string filterPath = Links().FiltersFolder() + filterName;
  const OptionFileLock lock(OptionFileName(format_));
  // Set just before the run and cleared right after, as ExportFunction has no other way to its
  // exporter. Two runs in the process must not overlap, or the second would replace the pointer of
  // the first.
  currentExporter = this;
  const int32_t result =
      RunFilter(Links().MainWindow(), Links().MainInstance(), filterPath.c_str(), fileName_.GetText(), &ExportFunction);
  currentExporter = nullptr;
  return ReportFilterError(result);
}

// Rounds the row up to whole 32-bit words. For a width of 5, direct colour gives (120 + 31) / 32 =
// 4 words, 16 bytes; indices give (40 + 31) / 32 = 2 words, 8 bytes. The 64-bit product keeps wide
// rows from overflowing.
int64_t FilterExporter::RowBufferBytes() const {
  return (int64_t{width_} * (Indexed() ? 8 : 24) + 31) / 32 * 4;
}

void FilterExporter::WriteOption(const char* key, const char* value) const {
  const char* file = OptionFileName(format_);
  if (!file) return;
  const std::string path = Links().FiltersFolder() + file;
  // The full path matters, since a bare name would be looked up in the Windows folder. Just this
  // key is replaced; other keys in the section keep their values.
  WritePrivateProfileStringA("Standard Options", key, value, path.c_str());
}

// The record is a little-endian 1 followed by the colour with red first: pixel 0x112233 fills
// bytes 4 to 6 with 11 22 33 (hex), and byte 7 stays zero.
void FilterExporter::SendTransparency(const FilterSession& session) const {
  uint8_t data[8] = {1, 0, 0, 0};
  const auto colour = static_cast<uint32_t>(transparentColour_.pixel);
  data[4] = static_cast<uint8_t>(colour >> 16);
  data[5] = static_cast<uint8_t>(colour >> 8);
  data[6] = static_cast<uint8_t>(colour);
  session.Escape(65, data);
}

void FilterExporter::SendInterlace(const FilterSession& session) const {
  int32_t on = interlace_ ? 1 : 0;
  session.Escape(63, &on);
}

void FilterExporter::SendColourFormat(const FilterSession& session, int32_t value) const {
  session.Escape(9, &value);
}

// The result is either the image's own memory or source_, so callers may only read it, and only
// until the next call. The buffer is allocated once at the first row, so width_ must not change
// during an export.
const uint8_t* FilterExporter::SourceRow(int row, const PixelFormat& format) {
  const size_t bytes = static_cast<size_t>(width_) * 4 + 4;
  if (!source_) source_ = std::make_unique<uint8_t[]>(bytes);
  // A row the image hands out or converts needs no clearing first; one it
  // cannot give reads as zero.
  if (const uint8_t* data = image_ ? image_->GetRow(source_.get(), row, &format) : nullptr) return data;
  std::memset(source_.get(), 0, bytes);
  return source_.get();
}

// Opens handle, output, device and picture in that order. Until the picture body begins, each
// failure closes what is already open, innermost first, and returns 1. From the body on, errors
// are collected in failed and every path shares the closings at the end.
int32_t FilterExporter::ExportBody(fa::FilterCallBlock* call, const char* outputPath, HMODULE support) {
  auto open = platform::ProcAs<fa::OpenCgiProc>(GetProcAddress(support, "C_OpenCGI"));
  auto tableOf = platform::ProcAs<fa::GetGdsfAddrProc>(GetProcAddress(support, "C_GetGDSFAddr"));
  const fa::CgiHandle handle = open ? open(0) : 0;
  const fa::GdsfEntry* entries = handle && tableOf ? tableOf(handle) : nullptr;
  if (!entries) {
    Box("ERROR: C_OpenCGI");
    return 1;
  }
  const CgiTable cgi(handle, entries);
  cgi.Call<gdsf::HostVariables>(gdsf::kHostVariables, call->hostA, call->hostB, call->hostC);
  // Init reports through its return value; the steps after it are checked with ErrorPending.
  if (cgi.Call<gdsf::Init>(gdsf::kInit, outputPath, "", int32_t{0}, static_cast<uint32_t>(call->userData),
                           call->driver) != 0) {
    Box("ERROR: C_Init");
    cgi.Plain(gdsf::kCloseHandle);
    return 1;
  }
  cgi.Call<gdsf::Text>(gdsf::kOpenDevice, outputPath);
  if (cgi.ErrorPending()) {
    Box("ERROR: C_OpenDevice");
    cgi.Plain(gdsf::kCloseOutput);
    cgi.Plain(gdsf::kCloseHandle);
    return 1;
  }
  cgi.Call<gdsf::Text>(gdsf::kBeginPic, "PICTURE 1");
  if (cgi.ErrorPending()) {
    Box("ERROR: C_BeginPic");
    cgi.Plain(gdsf::kCloseDevice);
    cgi.Plain(gdsf::kCloseOutput);
    cgi.Plain(gdsf::kCloseHandle);
    return 1;
  }

  Palette* palette = writeFormat_.GetPalette();
  // A format without a palette falls back to the system palette, for the background and the colour
  // table alike.
  auto entryColour = [&](int i, uint8_t rgb[3]) {
    const PaletteEntry& e = palette ? palette->entries[i] : SystemPalette().entries[i];
    rgb[0] = e.red;
    rgb[1] = e.green;
    rgb[2] = e.blue;
  };
  cgi.Value(gdsf::kDescriptor22, 0);
  cgi.Value(gdsf::kDescriptor23, 32);
  cgi.Value(gdsf::kDescriptor25, 8);
  cgi.Value(gdsf::kDescriptor26, 8);
  cgi.Value(gdsf::kDescriptor27, 8);
  cgi.Value(gdsf::kDescriptor62, 32);
  if (Indexed()) cgi.Value(gdsf::kColourSelection, 0);
  // 25.4 / 72 is the size in millimetres of one unit at 72 to the inch, about 0.353, so a picture
  // 720 pixels wide measures 254 mm.
  cgi.Call<gdsf::ScalingMode>(gdsf::kScalingMode, int16_t{1}, 25.4 / 72.0);
  // The first corner is the lower left and the second the upper right, so y grows downwards and
  // row 0 is at the top. A picture of 4 by 3 gives (0,2) and (3,0).
  const fa::CgiPoint first = Point(0, height_ - 1), second = Point(width_ - 1, 0);
  cgi.Call<gdsf::Rectangle>(gdsf::kVdcExtent, &first, &second);
  cgi.Call<gdsf::Rectangle>(gdsf::kPictureRect, &first, &second);
  if (Indexed()) {
    uint8_t rgb[3] = {0, 0, 0};
    const int last = palette ? palette->colourCount - 1 : 255;
    // With transparency on, the background is the palette's last colour, entry 255 when there is
    // no palette. An empty palette gives -1, fails the range test and leaves black.
    if (transparency_ && last >= 0 && last < Palette::kEntries) entryColour(last, rgb);
    cgi.Call<gdsf::Colour>(gdsf::kBackground, int32_t{rgb[0]}, int32_t{rgb[1]}, int32_t{rgb[2]});
  }

  cgi.Plain(gdsf::kBeginPicBody);
  bool failed = false;
  if (cgi.ErrorPending()) {
    Box("ERROR: C_BeginPicBody");
    failed = true;
  } else {
    if (Indexed()) {
      std::vector<uint8_t> table(Palette::kEntries * 3);
      // The call below announces 256 colours, so all entries are copied, also those past
      // colourCount. Entry 2 lands in bytes 6 to 8.
      for (int i = 0; i < Palette::kEntries; ++i) entryColour(i, &table[static_cast<size_t>(i) * 3]);
      cgi.Call<gdsf::ColourTable>(gdsf::kColourTable, int32_t{0}, int32_t{256}, table.data());
    }
    cgi.Call<gdsf::NamedBlock>(gdsf::kOpenBlock, int32_t{1}, "Symbol 1");
    // One buffer serves all rows. It starts zeroed and FillRow writes only the cells, so the
    // padding at the end of a row goes out as zeros.
    std::vector<uint8_t> cells(static_cast<size_t>(RowBufferBytes()) + 4);
    if (!Indexed() && SendsTransparentBackground()) {
      const auto colour = static_cast<uint32_t>(transparentColour_.pixel);
      cgi.Call<gdsf::Colour>(gdsf::kBackground, static_cast<int32_t>(colour >> 16 & 0xFF),
                             static_cast<int32_t>(colour >> 8 & 0xFF), static_cast<int32_t>(colour & 0xFF));
    }
    const int32_t precision = Indexed() ? -8 : -24;
    const int32_t transparency = CellTransparency();
    // The three corners are the upper left, the lower right and the upper right: p to r runs along
    // a row, r to q down the rows.
    const fa::CgiPoint p = Point(0, 0), q = Point(width_ - 1, height_ - 1), r = Point(width_ - 1, 0);
    const int32_t dimensions[2] = {width_, height_};
    cgi.Call<gdsf::BeginCells>(gdsf::kBeginCells, &p, &q, &r, dimensions, precision, int32_t{1}, int32_t{1},
                               uint8_t{3}, transparency);
    // Each row is a cell array one row high inside the announced one: row 2 of a picture 4 wide
    // has the corners (0,2), (3,3) and (3,2). A row the image cannot give is still sent, as zeros
    // from SourceRow, so the number of rows matches the dimensions.
    for (int row = 0; row < height_; ++row) {
      FillRow(cells.data(), row);
      const fa::CgiPoint rp = Point(0, row), rq = Point(width_ - 1, row + 1), rr = Point(width_ - 1, row);
      const int32_t rowDimensions[2] = {width_, 1};
      cgi.Call<gdsf::CellRows>(gdsf::kCellRows, &rp, &rq, &rr, rowDimensions, precision, int32_t{1},
                               static_cast<const uint8_t*>(cells.data()));
    }
    cgi.Plain(gdsf::kEndCells);
    cgi.Plain(gdsf::kCloseBlock);
  }
  cgi.Plain(gdsf::kEndPic);
  // The filter writes its file as the picture ends; a failure there, or in
  // a row, leaves no picture to report as written.
  if (cgi.ErrorPending()) failed = true;
  // These run after failures too, and after the last error inquiry, which still needs the open
  // handle.
  cgi.Plain(gdsf::kCloseDevice);
  cgi.Plain(gdsf::kCloseOutput);
  cgi.Plain(gdsf::kCloseHandle);
  return failed ? 1 : 0;
}
