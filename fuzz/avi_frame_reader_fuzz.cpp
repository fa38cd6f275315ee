// The 3D program's AVI frame reader: the movie's information with its
// palette, then its first, middle, last and out-of-range frames into an
// image, at the depth the movie asks for.
#include <platform/vfw.h>

#include <string>

#include <unistd.h>

#include "images/image_buffer.h"
#include "images/pixel_format.h"
#include "render/devices/avi_frame_reader.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("avi_frame_reader_fuzz");
  if (!fuzz_scratch::Write(path, data, size)) return 0;

  int dimensions[2] = {0, 0};
  int frames = 0, rate = 0;
  PixelFormat format;
  const bool known = ReadAviMovieInfo(path.c_str(), dimensions, &frames, &rate, &format);
  if (std::unique_ptr<AviMovieInfo> movie = OpenAviMovie(path.c_str())) {
    ImageBuffer image;
    if (known && format.GetCode() == pixel_code::kIndexed8) image.Allocate(1, 1, &format, 1.0, 0);
    for (const int n : {0, frames / 2, frames - 1, frames + 5, -3}) ReadAviFrame(movie.get(), n, &image);
    CloseAviMovie(std::move(movie));
  }
  ::unlink(path.c_str());
  return 0;
}
