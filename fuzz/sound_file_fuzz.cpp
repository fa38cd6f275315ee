// The sound-file reader over arbitrary bytes: RIFF WAVE files and Macintosh
// sound resources held in a memory file. Whatever it accepts must describe
// samples that lie inside the bytes.
#include <platform/mmio.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sndport/sound_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<char> bytes(data, data + size);
  bytes.push_back(0);  // a memory file needs a block
  MMIOINFO info{};
  info.fccIOProc = FOURCC_MEM;
  info.pchBuffer = bytes.data();
  info.cchBuffer = static_cast<LONG>(size);
  HMMIO mmio = mmioOpenA(nullptr, &info, MMIO_READ);
  if (mmio == 0) return 0;
  sndParsedSound parsed;
  if (sndParseSoundFile(mmio, TRUE, &parsed) == 0) {
    if (parsed.dataOffset < 0 || static_cast<size_t>(parsed.dataOffset) + parsed.length > size) std::abort();
    std::vector<char> samples(parsed.length);
    mmioSeek(mmio, parsed.dataOffset, SEEK_SET);
    if (mmioRead(mmio, samples.data(), static_cast<LONG>(parsed.length)) != static_cast<LONG>(parsed.length)) {
      std::abort();
    }
  }
  mmioClose(mmio, 0);
  return 0;
}
