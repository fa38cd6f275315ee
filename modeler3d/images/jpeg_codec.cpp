/*
 * Reads and writes JPEG files through libjpeg, whose objects are created for each file and owned
 * here. For reading, Open parses the header and ReadRows starts the decompression on its first
 * call; for writing, WriteHeader sets up the compressor, WriteRows starts it and Close completes
 * the file. started_ records that row transfer has begun and decides how Close ends the job. The
 * library reports a fatal error by jumping to the setjmp point set last, so the methods that run
 * it set their own point, drop the library objects and return an error code.
 */
#include "images/jpeg_codec.h"

#include <cstring>
#include <new>

using namespace pixel_code;

namespace {

// A fatal library error returns to the codec call that is running.
[[noreturn]] void ErrorExit(j_common_ptr info) {
  // The library knows only the jpeg_error_mgr. The cast recovers the whole ErrorManager because
  // manager is its first member, so it has to stay first.
  auto* error = reinterpret_cast<JpegCodec::ErrorManager*>(info->err);
  // The jump leaves the library's frames without unwinding them, and its target must be a method
  // that has not yet returned.
  std::longjmp(error->jump, 1);
}

// Warnings mean damaged data (a truncated file, bytes out of place): they
// end the call like errors. Trace messages are dropped.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ErrorExit(info);
}

// The library's default handler prints to stderr; this empty one keeps its text out of there.
void OutputMessage(j_common_ptr) {}

}  // namespace

JpegCodec::JpegCodec(const char* name) : PictureCodec(name, FlagWord(codec_flag::kTopDown)) {}

JpegCodec::~JpegCodec() { Close(); }

void JpegCodec::DropLibraryObjects() {
  // Destroying releases the memory the library allocated itself, which deleting the struct would
  // not do. error_ goes last because both objects point to it through err.
  if (decompress_) jpeg_destroy_decompress(decompress_.get());
  if (compress_) jpeg_destroy_compress(compress_.get());
  decompress_.reset();
  compress_.reset();
  error_.reset();
  started_ = 0;
}

int JpegCodec::Open(int mode, int share) {
  Close();
  if (!(mode & (open_mode::kRead | open_mode::kWrite))) return codec_error::kCannotOpen;
  stream_.Open(fileName_.GetText(), mode | open_mode::kBinary, share);
  if (stream_.Failed()) {
    Close();
    return codec_error::kCannotOpen;
  }
  // A compressor needs the size and format, so it is not created until WriteHeader.
  if (mode & open_mode::kWrite) return 0;
  if (!StartDecompress()) {
    Close();
    return codec_error::kCannotOpen;
  }
  return 0;
}

// Creates the decompression object on the open file and reads the header.
bool JpegCodec::StartDecompress() {
  // Open has usually done this work already, so the later calls from ReadHeader and ReadRows
  // return here and keep the position in the file.
  if (decompress_) return true;
  error_.reset(new (std::nothrow) ErrorManager{});
  // The braces zero the struct, so destroying it is harmless even if creation never got far enough
  // to allocate anything.
  decompress_.reset(new (std::nothrow) jpeg_decompress_struct{});
  if (!error_ || !decompress_) {
    DropLibraryObjects();
    return false;
  }
  // jpeg_std_error fills in all the default handlers, so the replacements must follow it. err has
  // to be set before the create call, which can already report errors.
  decompress_->err = jpeg_std_error(&error_->manager);
  error_->manager.error_exit = ErrorExit;
  error_->manager.emit_message = EmitMessage;
  error_->manager.output_message = OutputMessage;
  if (setjmp(error_->jump)) {
    DropLibraryObjects();
    return false;
  }
  jpeg_create_decompress(decompress_.get());
  jpeg_stdio_src(decompress_.get(), stream_.File().Stdio());
  if (jpeg_read_header(decompress_.get(), TRUE) != JPEG_HEADER_OK) {
    DropLibraryObjects();
    return false;
  }
  decompressing_ = 1;
  return true;
}

int JpegCodec::Close() {
  row_.clear();
  row_.shrink_to_fit();
  int result = 0;
  if (error_ && (decompress_ || compress_)) {
    // The jump point set by an earlier method died with that method's frame, so Close needs its
    // own. After an error, control still reaches the cleanup below.
    if (setjmp(error_->jump)) {
      result = codec_error::kBadContent;
    } else if (decompress_ && started_) {
      // A decompression whose rows were not all read is abandoned, not finished.
      if (decompress_->output_scanline >= decompress_->output_height) {
        // Finishing with rows still unread is a fatal error in the library, hence the test and the
        // abort in the other branch.
        jpeg_finish_decompress(decompress_.get());
      } else {
        jpeg_abort_decompress(decompress_.get());
      }
    } else if (compress_ && started_) {
      // This writes the remaining data and the end marker, so it must come before the stream
      // closes. If fewer rows were written than the header announced, the library raises an error
      // and Close returns kBadContent.
      jpeg_finish_compress(compress_.get());
    }
  }
  DropLibraryObjects();
  stream_.Close();
  return result;
}

int JpegCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (!stream_.File().IsOpen()) return codec_error::kCannotOpen;
  if (!StartDecompress()) {
    Close();
    return codec_error::kCannotOpen;
  }
  const int components = decompress_->num_components;
  // Only grey and three-component colour have rows the program can hold.
  if (components != 1 && components != 3) return codec_error::kFormatNotSupported;
  if (!PictureSizeFits(decompress_->image_width, decompress_->image_height)) return codec_error::kBadContent;
  if (width) *width = static_cast<int>(decompress_->image_width);
  if (height) *height = static_cast<int>(decompress_->image_height);
  if (aspect) *aspect = 1.0;
  // This describes the file, not the rows: ReadRows delivers kRgba32 or kGrey8 and refuses kRgb24.
  if (format) *format = PixelFormat(components == 3 ? kRgb24 : kGrey8);
  decompressing_ = 1;
  return 0;
}

// The first-row argument is ignored: rows come in file order, continuing where the previous call
// stopped. The buffer holds count rows without padding, at 4 or 1 bytes per pixel.
int JpegCodec::ReadRows(int, int count, uint8_t* buffer, const PixelFormat* format) {
  if (!format || (format->GetCode() != kRgba32 && format->GetCode() != kGrey8))
    return codec_error::kFormatNotSupported;
  if (!stream_.File().IsOpen()) return codec_error::kCannotOpen;
  if (!StartDecompress()) return codec_error::kCannotOpen;
  jpeg_decompress_struct* d = decompress_.get();
  if (d->num_components != 1 && d->num_components != 3) return codec_error::kFormatNotSupported;
  if (!buffer) return codec_error::kBadContent;
  // This must follow StartDecompress, which sets the same jump buffer for its own frame.
  if (setjmp(error_->jump)) {
    DropLibraryObjects();
    return codec_error::kBadContent;
  }
  if (!started_) {
    // The output colour space has to be chosen before decompression starts, since the library then
    // fixes its conversion.
    if (d->num_components == 3) d->out_color_space = JCS_RGB;
    jpeg_start_decompress(d);
    started_ = 1;
  }
  const size_t width = d->output_width;
  const int components = d->output_components;
  row_.resize(width * 3);
  const bool wide = format->GetCode() == kRgba32;
  for (int i = 0; i < count; ++i) {
    // Asking for more rows than remain returns an error, but the rows already decoded stay in the
    // buffer.
    if (d->output_scanline >= d->output_height) return codec_error::kBadContent;
    uint8_t* out = buffer + static_cast<size_t>(i) * width * (wide ? 4 : 1);
    if (components == 1 && !wide) {
      JSAMPROW target = out;
      jpeg_read_scanlines(d, &target, 1);
      continue;
    }
    JSAMPROW target = row_.data();
    jpeg_read_scanlines(d, &target, 1);
    for (size_t x = 0; x < width; ++x) {
      const uint8_t* s = row_.data() + x * components;
      // Only colour files get here with a grey target, as grey rows were read straight into the
      // buffer above. The weights add up to 254, so white comes out as 255 * 254 >> 8 = 253.
      if (!wide) {
        // Luminance 76, 150, 28 over 256, as the program's grey conversion.
        out[x] = static_cast<uint8_t>((s[0] * 76 + s[1] * 150 + s[2] * 28) >> 8);
      } else if (components == 3) {
        out[x * 4] = s[2], out[x * 4 + 1] = s[1], out[x * 4 + 2] = s[0], out[x * 4 + 3] = 0;
      } else {
        out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = s[0], out[x * 4 + 3] = 0;
      }
    }
  }
  return 0;
}

int JpegCodec::WriteHeader(int width, int height, double, const PixelFormat* format, int, int) {
  if (!format || (format->GetCode() != kGrey8 && format->GetCode() != kRgb24)) return codec_error::kBadContent;
  if (width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION)
    return codec_error::kBadContent;
  if (!stream_.File().IsOpen()) return codec_error::kBadContent;
  // Dropping whatever exists lets WriteHeader be called again. Nothing reaches the file until the
  // first WriteRows.
  DropLibraryObjects();
  error_.reset(new (std::nothrow) ErrorManager{});
  compress_.reset(new (std::nothrow) jpeg_compress_struct{});
  if (!error_ || !compress_) {
    DropLibraryObjects();
    return codec_error::kOutOfMemory;
  }
  jpeg_compress_struct* c = compress_.get();
  c->err = jpeg_std_error(&error_->manager);
  error_->manager.error_exit = ErrorExit;
  error_->manager.emit_message = EmitMessage;
  error_->manager.output_message = OutputMessage;
  if (setjmp(error_->jump)) {
    DropLibraryObjects();
    return codec_error::kBadContent;
  }
  jpeg_create_compress(c);
  jpeg_stdio_dest(c, stream_.File().Stdio());
  c->image_width = static_cast<JDIMENSION>(width);
  c->image_height = static_cast<JDIMENSION>(height);
  const bool colour = format->GetCode() == kRgb24;
  c->input_components = colour ? 3 : 1;
  c->in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults depend on the input colour space, so that is set before. They also overwrite the
  // quality and scan settings, so those follow.
  jpeg_set_defaults(c);
  jpeg_set_quality(c, quality_, TRUE);
  if (progressive_) jpeg_simple_progression(c);
  decompressing_ = 0;
  return 0;
}

int JpegCodec::WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) {
  if (!format || format->GetCode() != kRgba32) return codec_error::kBadContent;
  if (!compress_ || !rows) return codec_error::kBadContent;
  jpeg_compress_struct* c = compress_.get();
  if (setjmp(error_->jump)) {
    DropLibraryObjects();
    return codec_error::kBadContent;
  }
  if (!started_) {
    // TRUE makes the library write all its tables, so the file can be decoded on its own.
    jpeg_start_compress(c, TRUE);
    started_ = 1;
  }
  const size_t width = c->image_width;
  row_.resize(width * 3);
  const PixelFormat grey(kGrey8);
  for (int i = 0; i < count; ++i) {
    const uint8_t* source = rows + static_cast<size_t>(i) * width * 4;
    const uint8_t* line = row_.data();
    if (c->input_components == 3) {
      for (size_t x = 0; x < width; ++x) {
        // Rows arrive with blue first, while the library expects red first; the fourth byte is
        // dropped.
        row_[x * 3] = source[x * 4 + 2];
        row_[x * 3 + 1] = source[x * 4 + 1];
        row_[x * 3 + 2] = source[x * 4];
      }
    } else {
      line = grey.ConvertRow(row_.data(), source, format, static_cast<int>(width), first + i);
      if (!line) return codec_error::kBadContent;
    }
    JSAMPROW scanline = const_cast<uint8_t*>(line);
    // A row beyond the announced height is only a warning to the library, but EmitMessage turns it
    // into an error, so the call returns kBadContent.
    jpeg_write_scanlines(c, &scanline, 1);
  }
  return 0;
}
