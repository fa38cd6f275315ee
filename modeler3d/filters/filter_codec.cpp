/*
 * Reads and writes pictures through loadable filter modules. A FilterCodec starts as a shell that
 * only stores settings; GetImageInfo fills inner_ with an imported raster, and WriteImage fills it
 * with an exporter for the length of one write. While inner_ is set, most calls are passed
 * straight to it. For a write, WriteHeader and the setters must come before WriteImage, which
 * copies their values to the exporter. RunFilter then loads the module, prepares its call block
 * and hands over to the export function.
 */
#include "filters/filter_codec.h"

#include <platform/modules.h>

#include "filters/cgi_driver.h"
#include "filters/filter_exporters.h"
#include "filters/filter_links.h"
#include "images/image_base.h"
#include "images/message_records.h"
#include "images/view_messages.h"

namespace {

// Without an active view surface no box appears, and the caller still gets its error code.
void Ask(int kind) {
  if (ImageBase* surface = GetActiveViewSurface()) {
    PointerArray2 question(kind, 1);
    surface->AskUser(&question);
  }
}

}  // namespace

// The three named failures show a box in both directions. Any other failure shows one only when
// writing, so a failed import of that kind returns 1 silently.
int FilterResultToCodec(int32_t result, bool writing) {
  switch (result) {
    case filter_result::kOk: return 0;
    case filter_result::kNotLoaded: Ask(kViewMessageFilterNotFound); return 1;
    case filter_result::kBadVersion: Ask(kViewMessageFilterVersion); return 4;
    case filter_result::kOutOfMemory: Ask(kViewMessageFilterNoMemory); return 2;
    default:
      if (writing) Ask(kViewMessageFilterExportFailed);
      return 1;
  }
}

FilterCodec::FilterCodec(const char* name) : PictureCodec(name) { flags_.value |= kFilterCodecFlag; }

FilterCodec::FilterCodec(const char* name, int format) : FilterCodec(name) { format_ = format; }

FilterCodec::FilterCodec() : FilterCodec("") {}

// Palette, raster, then the inner codec go first, as the members' order says.
FilterCodec::~FilterCodec() {
  palette_ = PaletteRef();
  raster_.reset();
  inner_.reset();
}

// Follows inner_ to the end of the chain, or returns this codec when there is none, so the setters
// below reach the codec that does the work.
FilterCodec* FilterCodec::Leaf() {
  FilterCodec* codec = this;
  while (codec->inner_) codec = codec->inner_.get();
  return codec;
}

// Without an inner codec or a raster the size is 0 by 0.
void FilterCodec::GetSize(int size[2]) {
  if (inner_) return inner_->GetSize(size);
  size[0] = raster_ ? raster_->Width() : 0;
  size[1] = raster_ ? raster_->Height() : 0;
}

int FilterCodec::Open(int mode, int share) { return inner_ ? inner_->Open(mode, share) : 0; }

int FilterCodec::Close() { return inner_ ? inner_->Close() : 0; }

// The first call runs the whole import and later ones ask the imported image. A failed import
// leaves inner_ empty, so the next call runs the filter again.
int FilterCodec::GetImageInfo(int* width, int* height, double* aspect, PixelFormat* format) {
  if (inner_) return inner_->GetImageInfo(width, height, aspect, format);
  std::unique_ptr<FilterCodec> image;
  const int32_t result = RunRasterImport(format_, fileName_.GetText(), &image);
  // A filter that reports success but delivers no image is treated as result 1.
  if (result != 0 || !image) return FilterResultToCodec(result != 0 ? result : 1, false);
  inner_ = std::move(image);
  return inner_->GetImageInfo(width, height, aspect, format);
}

// Writes nothing without an inner codec, just keeps the values for WriteImage. A null format
// leaves the earlier writeFormat_ in place.
int FilterCodec::WriteHeader(int width, int height, double aspect, const PixelFormat* format, int flag,
                             int resolution) {
  if (inner_) return inner_->WriteHeader(width, height, aspect, format, flag, resolution);
  width_ = width;
  height_ = height;
  aspect_ = aspect;
  if (format) writeFormat_ = *format;
  writeFlag_ = flag;
  return 0;
}

int FilterCodec::WriteFileHeader() { return inner_ ? inner_->WriteFileHeader() : 0; }

int FilterCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (inner_) return inner_->ReadRows(first, count, buffer, format);
  // No rows or no format counts as success, with the buffer untouched.
  if (count <= 0 || !format) return 0;
  // Taken in 64 bits so that large offsets do not overflow. At 3 bytes per pixel and a width of
  // 100, the row with i = 2 starts at byte 600.
  const int64_t rowBytes = static_cast<int64_t>(format->BytesPerPixel()) * (raster_ ? raster_->Width() : 0);
  // Goes from the last row to the first and stops at the first nonzero code, so rows with a lower
  // index are then left unread.
  for (int i = count - 1; i >= 0; --i)
    if (const int rc = ReadRow(first + i, 1, buffer + rowBytes * i, format)) return rc;
  return 0;
}

int FilterCodec::WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) {
  return inner_ ? inner_->WriteRows(first, count, rows, format) : 0;
}

int FilterCodec::Reserved1(int value) { return inner_ ? inner_->Reserved1(value) : 0; }
int FilterCodec::Reserved2(int value) { return inner_ ? inner_->Reserved2(value) : 0; }

int FilterCodec::SourceFormat() { return inner_ ? inner_->SourceFormat() : 0; }

const uint8_t* FilterCodec::ConvertRow(uint8_t* destination, const uint8_t* source, int count,
                                       const PixelFormat* format, int row) {
  return inner_ ? inner_->ConvertRow(destination, source, count, format, row) : nullptr;
}

// The inner codec is told to release but stays in place, so later calls still go to it.
void FilterCodec::Release() {
  if (inner_) return inner_->Release();
  raster_.reset();
  palette_ = PaletteRef();
}

int FilterCodec::ReadRow(int row, int count, uint8_t* destination, const PixelFormat* format) {
  if (inner_) inner_->ReadRow(row, count, destination, format);
  return 1;
}

int32_t FilterCodec::ExportBody(filter_abi::FilterCallBlock*, const char*, HMODULE) { return 0; }

// Does nothing here. RunFilter calls it once the session and its status exist, before the driver
// entry is looked up.
void FilterCodec::SendSetupEscapes(const FilterSession&) {}

// Does nothing here. RunFilter calls it before the filter module is opened, so options written at
// this point are there when the module loads.
void FilterCodec::WriteOptionFile() {}

int FilterCodec::ReportFilterError(int32_t result) { return FilterResultToCodec(result, true); }

// Returns kNotLoaded when the module cannot be opened, otherwise whatever the export function
// returns.
int32_t FilterCodec::RunFilter(HWND owner, HINSTANCE instance, const char* filterPath, const char* outputPath,
                               FilterExportFunction exportFunction) {
  // A failure code left from an earlier run would make the CGI driver answer -1 to each function
  // of this one.
  ClearCgiFailureCode();
  WriteOptionFile();
  FilterSession session;
  if (!session.Open(filterPath)) return filter_result::kNotLoaded;

  // Static, so the addresses given to the filter stay valid after this call; the values also carry
  // over from one run to the next.
  static int32_t exportVariables[3];
  filter_abi::FilterCallBlock call{};
  // Lives on the stack like the call block, so both are valid only until the export function
  // returns.
  filter_abi::FilterDriverBlock driver{};
  call.userData = session.Setup();
  call.hostA = &exportVariables[0];
  call.hostB = &exportVariables[1];
  call.hostC = &exportVariables[2];
  call.driver = &driver;
  // Has to precede the reading of session.Status() on the next line.
  session.CreateStatus(owner, instance);
  driver.status = session.Status();
  driver.progress = &FilterProgress;

  SendSetupEscapes(session);
  FARPROC entry = session.Entry("RASTER_dd_entry");
  // The raster entry is preferred, and the plain name is tried only when the module lacks it.
  if (!entry) entry = session.Entry("dd_entry");
  driver.exportEntry = platform::ProcAs<filter_abi::DriverEntry>(entry);
  // A step of the output that failed fails the write, after its own box.
  return exportFunction(&call, outputPath, session.Support());
}

int FilterCodec::WriteImage(ImageBase* image, const PixelFormat* format) {
  if (inner_) return inner_->WriteImage(image, format);
  // Built from the stored pixel format, the file name and the format number; no exporter means the
  // format is not supported.
  std::unique_ptr<FilterCodec> exporter = CreateFilterExporter(writeFormat_.GetCode(), fileName_.GetText(), format_);
  if (!exporter) return codec_error::kFormatNotSupported;
  switch (format_) {
    case 1:
    case 2: exporter->SetCompression(compression_); break;
    // This format is written with compression off, whatever SetCompression stored.
    case 4: exporter->SetCompression(0); break;
    case 5:
    case 9:
      exporter->SetGifInterlace(interlace_);
      exporter->SetGifOption(transparency_, transparentColour_);
      break;
    case 7:
      exporter->SetJpegQuality(quality_);
      // interlace_ serves both formats: SetJpegProgressive and SetGifInterlace store into the same
      // field.
      exporter->SetJpegProgressive(interlace_);
      break;
    default: break;
  }
  exporter->WriteHeader(width_, height_, aspect_, &writeFormat_, writeFlag_, dpi_);
  // Held in inner_ during the write, so calls made on this codec meanwhile reach the exporter.
  inner_ = std::move(exporter);
  const int result = inner_->WriteImage(image, format);
  // Dropped again so that the next write builds a new exporter from this codec's own settings. The
  // result is taken before the exporter goes.
  inner_.reset();
  return result;
}

// Keeps the field and the flag bit in step, where SetJpegProgressive changes the field alone.
void FilterCodec::SetGifInterlace(int on) {
  FilterCodec* leaf = Leaf();
  leaf->interlace_ = on;
  if (on)
    leaf->flags_.value |= kInterlacedFlag;
  else
    leaf->flags_.value &= ~kInterlacedFlag;
  leaf->reserved_ = 0;
}

void FilterCodec::SetGifOption(int on, IntPair colour) {
  FilterCodec* leaf = Leaf();
  leaf->transparency_ = on;
  leaf->transparentColour_ = colour;
  // Only ever set here: turning transparency off later leaves it at 1.
  if (on) leaf->transparencyGiven_ = 1;
}

void FilterCodec::SetJpegQuality(int quality) { Leaf()->quality_ = quality; }
void FilterCodec::SetJpegProgressive(int on) { Leaf()->interlace_ = on; }
void FilterCodec::SetCompression(int on) { Leaf()->compression_ = on; }

// Stays with this codec and is not passed down to the leaf, unlike the settings above.
void FilterCodec::SetColourTable(PaletteRef palette) { palette_ = std::move(palette); }
