// The adapter's two entry points: the stream's bytes from its position go
// to the codec their signature names (or the format the request gives).
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include "codecs.h"

#include <cstring>
#include <new>

namespace {

// The rest of the stream from its position, which is restored.
bool ReadRest(LONG stream, std::vector<BYTE>& data) {
  // A start past the end is refused here, so size - start cannot go negative before it is cast to
  // size_t. At start 10 in a 50-byte stream, 40 bytes are asked for.
  const LONG start = bxGetPos(stream);
  const LONG size = bxGetSize(stream);
  if (start < 0 || size < start) return false;
  bxSetPos(stream, start, 0);
  data.resize(static_cast<size_t>(size - start));
  const LONG got = data.empty() ? 0 : bxLread(stream, data.data(), static_cast<LONG>(data.size()));
  // The position goes back before the result is looked at, so a failed read restores it as well.
  bxSetPos(stream, start, 0);
  if (got < 0) return false;
  // A short read is no error: the buffer shrinks to what arrived, and the codec decides whether
  // that is enough.
  data.resize(static_cast<size_t>(got));
  return true;
}

DWORD FormatOf(const std::vector<BYTE>& data) {
  static constexpr BYTE kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (data.size() >= 8 && std::memcmp(data.data(), kPng, 8) == 0) return BXIMG_PNG;
  // Each test checks the length first, so data too short for a signature fall through to 0, which
  // Read turns into BXIR_UNSUPPORTED.
  if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return BXIMG_JPEG;
  if (data.size() >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                           (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
    return BXIMG_TIFF;
  return 0;
}

LONG Read(LONG stream, bxImageRequest* request) {
  std::vector<BYTE> data;
  if (!ReadRest(stream, data)) return BXIR_BADPICTURE;
  // With BXIR_HASFORMAT the signature is not consulted at all; a wrong format given there fails
  // inside the codec it selects.
  const DWORD format = (request->flags & BXIR_HASFORMAT) ? request->format : FormatOf(data);
  switch (format) {
    case BXIMG_PNG: return picapi::ReadPng(data, *request);
    case BXIMG_JPEG: return picapi::ReadJpeg(data, *request);
    case BXIMG_TIFF: return picapi::ReadTiff(data, *request);
    default: return BXIR_UNSUPPORTED;
  }
}

LONG Write(LONG stream, bxImageRequest* request) {
  std::vector<BYTE> bytes;
  LONG result;
  switch (request->format) {
    case BXIMG_PNG: result = picapi::WritePng(*request, bytes); break;
    case BXIMG_JPEG: result = picapi::WriteJpeg(*request, bytes); break;
    case BXIMG_TIFF: result = picapi::WriteTiff(*request, bytes); break;
    default: return BXIR_UNSUPPORTED;
  }
  // The codec fills memory first, so a failed encoding leaves the stream untouched.
  if (result != BXIR_OK) return result;
  const LONG written = bxLwrite(stream, bytes.data(), static_cast<LONG>(bytes.size()));
  return written == static_cast<LONG>(bytes.size()) ? BXIR_OK : BXIR_FAILED;
}

}  // namespace

extern "C" QNDUL_API LONG bxGetFileImage_Call(LONG stream, bxImageRequest* request) {
  if (!request) return BXIR_FAILED;
  // The codecs' vectors may throw; bad_alloc becomes a result code here so that it does not cross
  // the extern "C" boundary.
  try {
    return Read(stream, request);
  } catch (const std::bad_alloc&) {
    return BXIR_NOMEMORY;
  }
}

extern "C" QNDUL_API LONG bxSaveFileImage_Call(LONG stream, bxImageRequest* request) {
  if (!request || !request->dib) return BXIR_FAILED;
  try {
    return Write(stream, request);
  } catch (const std::bad_alloc&) {
    return BXIR_NOMEMORY;
  }
}
