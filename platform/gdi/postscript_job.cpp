/*
 * Writes a print job as a PostScript file, one image band at a time. Start opens a temporary file
 * and writes the header, Page is called once per page, and Finish adds the trailer and renames the
 * file to its final name. Abort, or the destructor of an unfinished job, deletes the temporary
 * file instead. A failed write clears ok_ for good: later writes are skipped, and Page and Finish
 * report the failure.
 */
#include "gdi/postscript_job.h"

#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <unistd.h>

namespace platform::gdi {
namespace {

// Rows per image operator: big enough for the compressor to find its
// matches, small enough that one band's output stays a small buffer and
// its box of drawn pixels stays tight.
constexpr int kBandRows = 128;

// White has this value in all three channels, so ink can be searched for byte by byte without
// regard to pixels.
constexpr uint8_t kWhite = 0xFF;

// A point is 1/72 inch: 600 pixels at 300 dpi are 144 points.
double Points(int pixels, int dpi) { return pixels * 72.0 / dpi; }

// The first byte of `row` that is not white, or `size`.
size_t FirstInk(const uint8_t* row, size_t size) {
  // Skips white eight bytes at a time. The byte loop then finds the exact place in the word that
  // stopped it, or checks the last few bytes of the row.
  size_t at = 0;
  for (uint64_t word; at + 8 <= size; at += 8) {
    std::memcpy(&word, row + at, 8);
    if (word != ~uint64_t{0}) break;
  }
  while (at < size && row[at] == kWhite) ++at;
  return at;
}

// One past the last byte of `row` that is not white, or `from`.
size_t EndOfInk(const uint8_t* row, size_t from, size_t size) {
  // The same search from the back. It stops at `from`, so it reads nothing before the ink that
  // FirstInk found.
  size_t end = size;
  for (uint64_t word; end >= from + 8; end -= 8) {
    std::memcpy(&word, row + end - 8, 8);
    if (word != ~uint64_t{0}) break;
  }
  while (end > from && row[end - 1] == kWhite) --end;
  return end;
}

// The pixels of a band that are not white, as a box; the paper is white, so
// only the box is written. Empty (top == bottom) for a white band.
struct InkBox {
  int left = 0;
  int right = 0;  // one past
  int top = 0;
  int bottom = 0;  // one past
};

InkBox FindInk(const Surface& page, int top, int rows) {
  const size_t bytes = static_cast<size_t>(page.width()) * 3;
  // Starts inside out, so that the first row with ink sets all four edges through min and max.
  InkBox box{page.width(), 0, top + rows, top};
  for (int y = top; y < top + rows; ++y) {
    const uint8_t* row = page.row(y);
    const size_t first = FirstInk(row, bytes);
    if (first == bytes) continue;
    const size_t end = EndOfInk(row, first, bytes);
    // Turns byte positions into whole pixels, left rounded down and right rounded up. If byte 7
    // alone is ink, first is 7 and end is 8, which gives pixels 2 to 3, one past.
    box.left = std::min(box.left, static_cast<int>(first / 3));
    box.right = std::max(box.right, static_cast<int>((end + 2) / 3));
    box.top = std::min(box.top, y);
    box.bottom = y + 1;
  }
  // Without ink the box is still inside out, so it is made a proper empty one.
  if (box.bottom <= box.top) box = InkBox{0, 0, top, top};
  return box;
}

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
  BandCompressor() { ok_ = deflateInit(&stream_, Z_BEST_SPEED) == Z_OK; }
  ~BandCompressor() {
    if (ok_) deflateEnd(&stream_);
  }
  // A copy would share zlib's internal state and end it twice.
  BandCompressor(const BandCompressor&) = delete;
  BandCompressor& operator=(const BandCompressor&) = delete;

  bool ok() const { return ok_; }
  // Needed before each band: the last Add of a band finishes the stream, and only a reset lets it
  // take data again.
  void Begin(std::vector<uint8_t>& out) {
    deflateReset(&stream_);
    out.clear();
  }
  // Appends to out and returns once the input is consumed, so the caller can reuse its row buffer.
  // `last` must be set on the band's final row, or the stream stays without its end.
  bool Add(const uint8_t* bytes, size_t size, bool last, std::vector<uint8_t>& out) {
    stream_.next_in = const_cast<Bytef*>(bytes);
    stream_.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      const size_t used = out.size();
      // Makes room for at least 64 KiB; the resize after deflate cuts off what was not used. The
      // output pointer is set anew each round because growing can move the buffer.
      out.resize(used + std::max<size_t>(size / 2, 1 << 16));
      stream_.next_out = out.data() + used;
      stream_.avail_out = static_cast<uInt>(out.size() - used);
      const int status = deflate(&stream_, flush);
      out.resize(out.size() - stream_.avail_out);
      if (status == Z_STREAM_END) return true;
      // Z_BUF_ERROR only means that no progress was possible with the given buffers, so it does
      // not end the band.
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
  // Line breaks are dropped because a DSC comment ends with its line.
  for (char c : title)
    if (c != '(' && c != ')' && c != '\\' && c != '\n' && c != '\r') safe += c;
  // The page count and bounding box are not known yet, so (atend) refers to the trailer that
  // Finish writes.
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
  // Finish and Abort both set file_ to null, so this acts only on a job that reached neither.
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
  // Text that does not fit in the buffer fails the job. Clearing ok_ first also keeps Write from
  // reading `length` bytes out of the shorter buffer.
  if (length < 0 || static_cast<size_t>(length) >= sizeof text) ok_ = false;
  return Write(text, static_cast<size_t>(std::max(length, 0)));
}

PostScriptJob::PageResult PostScriptJob::Page(const Surface& page, int dpi, int copies,
                                              const std::function<bool()>& keep_going) {
  // FindInk and RgbRow count on three bytes per pixel.
  if (!file_ || !ok_ || page.bits_per_pixel() != 24) return PageResult::failed;
  const int width = page.width();
  const int height = page.height();
  const double page_width = Points(width, dpi);
  const double page_height = Points(height, dpi);
  widest_ = std::max(widest_, page_width);
  tallest_ = std::max(tallest_, page_height);
  ++pages_;
  // Adding 0.999 before the cast rounds up: 595.2 becomes 596, while 612 stays 612.
  Print("%%%%Page: %d %d\n%%%%PageBoundingBox: 0 0 %d %d\n%%%%BeginPageSetup\n"
        "<< /PageSize [%.4f %.4f] /NumCopies %d >> setpagedevice\n%%%%EndPageSetup\n"
        "save\n/DeviceRGB setcolorspace\n",
        pages_, pages_, static_cast<int>(page_width + 0.999), static_cast<int>(page_height + 0.999), page_width,
        page_height, std::max(copies, 1));

  BandCompressor compressor;
  if (!compressor.ok()) return PageResult::failed;
  // The last band takes what is left: 300 rows give bands of 128, 128 and 44.
  for (int top = 0; top < height && ok_; top += kBandRows) {
    const InkBox ink = FindInk(page, top, std::min(kBandRows, height - top));
    const int wide = ink.right - ink.left;
    const int rows = ink.bottom - ink.top;
    if (rows > 0) {
      row_.resize(static_cast<size_t>(wide) * 3);
      // The band is packed completely before its image operator is printed, because the operator
      // states the exact number of packed bytes that follow.
      compressor.Begin(packed_);
      for (int y = ink.top; y < ink.bottom; ++y) {
        RgbRow(page.row(y) + static_cast<size_t>(ink.left) * 3, wide, row_.data());
        if (!compressor.Add(row_.data(), row_.size(), y == ink.bottom - 1, packed_)) return PageResult::failed;
      }
      // The box lands on whole device pixels: its bottom left corner, in points.
      Print("gsave %.6f %.6f translate %.6f %.6f scale\n"
            "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8 /Decode [0 1 0 1 0 1]"
            " /ImageMatrix [%d 0 0 %d 0 %d] /DataSource currentfile %zu () /SubFileDecode filter /FlateDecode filter"
            " >> image\n",
            Points(ink.left, dpi), Points(height - ink.bottom, dpi), Points(wide, dpi), Points(rows, dpi), wide, rows,
            wide, -rows, rows, packed_.size());
      // PostScript's y axis points up, hence height - ink.bottom above: on a page 3300 pixels high
      // at 300 dpi, a box ending at row 100 has its lower edge at 768 points. The negative rows in
      // the matrix let the data run from the top down.
      Write(packed_.data(), packed_.size());
      Print("\ngrestore\n");
    }
    // Asked after each band, white ones included. Cancelling leaves half a page in the temporary
    // file, so the job is then one to abort, not to finish.
    if (ok_ && keep_going && !keep_going()) return PageResult::cancelled;
  }
  // Goes out after the bands, so it paints over them, and before the restore, which undoes its
  // changes to the graphics state. Clearing it keeps it off the next page.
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
  // Closing writes out what is still buffered, so its result counts before the rename.
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  // The rename runs only if everything before it succeeded, so a failed job does not replace an
  // existing output file.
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
