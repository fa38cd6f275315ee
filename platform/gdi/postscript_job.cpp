#include "gdi/postscript_job.h"

#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <unistd.h>

namespace platform::gdi {
namespace {

// Rows per image operator: big enough for the compressor to find its
// matches, small enough that one band's output stays a small buffer.
constexpr int kBandRows = 128;

double Points(int pixels, int dpi) { return pixels * 72.0 / dpi; }

// RGB bytes of one 24-bit (blue-green-red) row.
void RgbRow(const uint8_t* bgr, int width, uint8_t* rgb) {
  for (int x = 0; x < width; ++x, bgr += 3, rgb += 3) {
    rgb[0] = bgr[2];
    rgb[1] = bgr[1];
    rgb[2] = bgr[0];
  }
}

// One zlib stream per band, its state reused between bands.
class BandCompressor {
 public:
  BandCompressor() { ok_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK; }
  ~BandCompressor() {
    if (ok_) deflateEnd(&stream_);
  }
  BandCompressor(const BandCompressor&) = delete;
  BandCompressor& operator=(const BandCompressor&) = delete;

  bool ok() const { return ok_; }
  void Begin(std::vector<uint8_t>& out) {
    deflateReset(&stream_);
    out.clear();
  }
  bool Add(const uint8_t* bytes, size_t size, bool last, std::vector<uint8_t>& out) {
    stream_.next_in = const_cast<Bytef*>(bytes);
    stream_.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      const size_t used = out.size();
      out.resize(used + std::max<size_t>(size / 2, 1 << 16));
      stream_.next_out = out.data() + used;
      stream_.avail_out = static_cast<uInt>(out.size() - used);
      const int status = deflate(&stream_, flush);
      out.resize(out.size() - stream_.avail_out);
      if (status == Z_STREAM_END) return true;
      if (status != Z_OK && status != Z_BUF_ERROR) return false;
      if (stream_.avail_in == 0 && !last) return true;
    }
  }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

}  // namespace

std::unique_ptr<PostScriptJob> PostScriptJob::Start(const std::string& host_output, const std::string& title) {
  std::unique_ptr<PostScriptJob> job(new PostScriptJob);
  job->output_ = host_output;
  job->temp_ = host_output + ".part";
  job->file_ = std::fopen(job->temp_.c_str(), "wb");
  if (!job->file_) return nullptr;
  // Parentheses and backslashes would end or escape the DSC text.
  std::string safe;
  for (char c : title)
    if (c != '(' && c != ')' && c != '\\' && c != '\n' && c != '\r') safe += c;
  job->Print(
      "%%!PS-Adobe-3.0\n%%%%Creator: Quendar printing layer\n%%%%Title: %s\n%%%%LanguageLevel: 3\n"
      "%%%%DocumentData: Binary\n%%%%Pages: (atend)\n%%%%BoundingBox: (atend)\n%%%%EndComments\n"
      "%%%%BeginProlog\n%%%%EndProlog\n",
      safe.c_str());
  if (!job->ok_) {
    job->Abort();
    return nullptr;
  }
  return job;
}

PostScriptJob::~PostScriptJob() {
  if (file_) Abort();
}

bool PostScriptJob::Write(const void* bytes, size_t size) {
  if (ok_ && size && std::fwrite(bytes, 1, size, file_) != size) ok_ = false;
  return ok_;
}

bool PostScriptJob::Print(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length < 0 || static_cast<size_t>(length) >= sizeof text) ok_ = false;
  return Write(text, static_cast<size_t>(std::max(length, 0)));
}

PostScriptJob::PageResult PostScriptJob::Page(const Surface& page, int dpi, int copies,
                                              const std::function<bool()>& keep_going) {
  if (!file_ || !ok_ || page.bits_per_pixel() != 24) return PageResult::failed;
  const int width = page.width();
  const int height = page.height();
  const double page_width = Points(width, dpi);
  const double page_height = Points(height, dpi);
  widest_ = std::max(widest_, page_width);
  tallest_ = std::max(tallest_, page_height);
  ++pages_;
  Print("%%%%Page: %d %d\n%%%%PageBoundingBox: 0 0 %d %d\n%%%%BeginPageSetup\n"
        "<< /PageSize [%.4f %.4f] /NumCopies %d >> setpagedevice\n%%%%EndPageSetup\n"
        "save\n/DeviceRGB setcolorspace\n",
        pages_, pages_, static_cast<int>(page_width + 0.999), static_cast<int>(page_height + 0.999), page_width,
        page_height, std::max(copies, 1));

  BandCompressor compressor;
  if (!compressor.ok()) return PageResult::failed;
  row_.resize(static_cast<size_t>(width) * 3);
  for (int top = 0; top < height && ok_; top += kBandRows) {
    const int rows = std::min(kBandRows, height - top);
    compressor.Begin(packed_);
    for (int y = top; y < top + rows; ++y) {
      RgbRow(page.row(y), width, row_.data());
      if (!compressor.Add(row_.data(), row_.size(), y == top + rows - 1, packed_)) return PageResult::failed;
    }
    // The band lands on whole device pixels: its bottom edge, in points.
    Print("gsave 0 %.6f translate %.6f %.6f scale\n"
          "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8 /Decode [0 1 0 1 0 1]"
          " /ImageMatrix [%d 0 0 %d 0 %d] /DataSource currentfile %zu () /SubFileDecode filter /FlateDecode filter"
          " >> image\n",
          Points(height - top - rows, dpi), page_width, Points(rows, dpi), width, rows, width, -rows, rows,
          packed_.size());
    Write(packed_.data(), packed_.size());
    Print("\ngrestore\n");
    if (ok_ && keep_going && !keep_going()) return PageResult::cancelled;
  }
  if (!pending_.empty()) {
    Write(pending_.data(), pending_.size());
    Print("\n");
    pending_.clear();
  }
  Print("restore\nshowpage\n");
  return ok_ ? PageResult::written : PageResult::failed;
}

bool PostScriptJob::Finish() {
  if (!file_) return false;
  Print("%%%%Trailer\n%%%%Pages: %d\n%%%%BoundingBox: 0 0 %d %d\n%%%%EOF\n", pages_,
        static_cast<int>(widest_ + 0.999), static_cast<int>(tallest_ + 0.999));
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!ok_ || !closed || std::rename(temp_.c_str(), output_.c_str()) != 0) {
    ::unlink(temp_.c_str());
    return false;
  }
  return true;
}

void PostScriptJob::Abort() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  ::unlink(temp_.c_str());
}

}  // namespace platform::gdi
