// A print job written as one PostScript file: DSC comments, each page's
// raster at the device's resolution band by band, each band's box of
// pixels that are not white compressed with Flate (the paper is white),
// and the PostScript the program passed through on that page drawn over
// it. The file is written beside its name and takes the name only when the
// job ends, so an aborted job leaves nothing.
#pragma once

#include "gdi/surface.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::gdi {

class PostScriptJob {
 public:
  // Null when the file cannot be made.
  static std::unique_ptr<PostScriptJob> Start(const std::string& host_output, const std::string& title);
  ~PostScriptJob();
  PostScriptJob(const PostScriptJob&) = delete;
  PostScriptJob& operator=(const PostScriptJob&) = delete;

  // PostScript for the current page, kept in the order it came.
  void PassThrough(const char* text, size_t size) { pending_.append(text, size); }
  // Writes the page (24-bit surface at `dpi`), asking `keep_going` after each
  // band; false when writing failed or the caller gave up.
  enum class PageResult { written, failed, cancelled };
  PageResult Page(const Surface& page, int dpi, int copies, const std::function<bool()>& keep_going);
  // Writes the trailer and gives the file its name.
  bool Finish();
  // Removes what was written.
  void Abort();

  int pages() const { return pages_; }

 private:
  PostScriptJob() = default;
  bool Write(const void* bytes, size_t size);
  bool Print(const char* format, ...);

  std::FILE* file_ = nullptr;
  std::string temp_;
  std::string output_;
  std::string pending_;
  std::vector<uint8_t> row_;
  std::vector<uint8_t> packed_;
  int pages_ = 0;
  double widest_ = 0;
  double tallest_ = 0;
  bool ok_ = true;
};

}  // namespace platform::gdi
