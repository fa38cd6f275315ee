// AVI reader: open the bytes as a movie, read its information, every
// stream's format and every frame of each video stream, forwards and then
// backwards, so that compressed frames ("MRLE" and the codecs of libavcodec)
// are decoded on from the canvas and again from their key frames.
#include <platform/files.h>
#include <platform/vfw.h>

#include <algorithm>
#include <string>
#include <vector>

#include <unistd.h>

#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("avi_reader_fuzz");
  if (!fuzz_scratch::Write(path, data, size)) return 0;

  PAVIFILE file = 0;
  if (AVIFileOpenA(&file, path.c_str(), OF_READ | OF_SHARE_DENY_NONE, nullptr) == AVIERR_OK) {
    AVIFILEINFOA info{};
    AVIFileInfoA(file, &info, sizeof info);
    PAVISTREAM stream = 0;
    for (LONG n = 0; AVIFileGetStream(file, &stream, 0, n) == AVIERR_OK; ++n) {
      LONG formatSize = 0;
      if (AVIStreamReadFormat(stream, 0, nullptr, &formatSize) == AVIERR_OK && formatSize > 0) {
        std::vector<uint8_t> format(static_cast<size_t>(formatSize));
        AVIStreamReadFormat(stream, 0, format.data(), &formatSize);
      }
      if (PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr)) {
        const LONG length = AVIStreamLength(stream);
        for (LONG i = 0; i < length && i < 64; ++i) AVIStreamGetFrame(frames, i);
        for (LONG i = std::min<LONG>(length, 64) - 1; i >= 0; i -= 3) AVIStreamGetFrame(frames, i);
        AVIStreamGetFrameClose(frames);
      }
      AVIStreamRelease(stream);
    }
    AVIFileRelease(file);
  }
  ::unlink(path.c_str());
  return 0;
}
