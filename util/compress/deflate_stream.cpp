#include "compress/deflate_stream.h"

#include <qndul50/streams.h>

#include <zlib.h>

#include <algorithm>
#include <vector>

namespace qndul {
namespace {

constexpr int kInputPiece = 16384;
constexpr int kOutputPiece = 65536;
constexpr uInt kMaxChunk = 1u << 30;

}  // namespace

LONG InflateFromStream(LONG handle, std::span<BYTE> out) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return 0;
  std::vector<BYTE> input(kInputPiece);
  size_t produced = 0;
  int status = Z_OK;
  while (produced < out.size() && status != Z_STREAM_END) {
    if (z.avail_in == 0) {
      LONG n = bxLread(handle, input.data(), kInputPiece);
      if (n <= 0) {
        status = Z_DATA_ERROR;
        break;
      }
      z.next_in = input.data();
      z.avail_in = static_cast<uInt>(n);
    }
    z.next_out = out.data() + produced;
    z.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - produced, kMaxChunk));
    uInt before = z.avail_out;
    status = inflate(&z, Z_NO_FLUSH);
    produced += before - z.avail_out;
    if (status != Z_OK && status != Z_STREAM_END) break;
  }
  inflateEnd(&z);
  if (status != Z_OK && status != Z_STREAM_END) return 0;
  return static_cast<LONG>(produced);
}

LONG DeflateToStream(LONG handle, std::span<const BYTE> data) {
  z_stream z{};
  if (deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return -1;
  std::vector<BYTE> output(kOutputPiece);
  size_t consumed = 0;
  LONG written = 0;
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (z.avail_in == 0 && consumed < data.size()) {
      z.next_in = const_cast<BYTE*>(data.data() + consumed);
      z.avail_in = static_cast<uInt>(std::min<size_t>(data.size() - consumed, kMaxChunk));
      consumed += z.avail_in;
    }
    z.next_out = output.data();
    z.avail_out = kOutputPiece;
    status = deflate(&z, consumed == data.size() ? Z_FINISH : Z_NO_FLUSH);
    if (status == Z_STREAM_ERROR) break;
    LONG n = kOutputPiece - static_cast<LONG>(z.avail_out);
    if (n > 0 && bxLwrite(handle, output.data(), n) != n) {
      status = Z_STREAM_ERROR;
      break;
    }
    written += n;
  }
  deflateEnd(&z);
  return status == Z_STREAM_END ? written : -1;
}

}  // namespace qndul
