// What the units of the file layer share: the error recorder with this
// module's number, byte order helpers and the bounds that counts from the
// file are held to.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "errors/error_state.h"

// Records `id` at this source line of module 1 and gives it back.
#define SP_FAIL(id) engSetError((id), EngWhere(engine_module::kSpfileio, __LINE__))

namespace spfileio {

// Reads of this many bytes or more are one compressed block in compressed mode.
constexpr LONG kBlockThreshold = 12;
constexpr LONG kBlockHeader = 8;
// Implode never packs better than about 1:180, so a block that claims more
// plain bytes than this per packed byte is damaged.
constexpr int64_t kMaxPackRatio = 256;

inline uint32_t BigEndian32(const BYTE* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
inline uint16_t BigEndian16(const BYTE* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t Little32(const BYTE* p) {
  return p[0] | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void PutBigEndian(BYTE* p, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) p[i] = static_cast<BYTE>(value);
}
inline void PutLittle(BYTE* p, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i, value >>= 8) p[i] = static_cast<BYTE>(value);
}

// Bytes between the position and the end of the stream, keeping its
// compression mode; -1 when the stream cannot tell.
int64_t BytesLeft(LONG handle);
// The most plain bytes the rest of the stream can give: its bytes, or in
// compressed mode what they could unpack to.
int64_t PlainBytesAvailable(LONG handle);
// Seeks to an absolute position and puts the stream back in the mode it had.
bool SeekKeepingMode(LONG handle, LONG position);

}  // namespace spfileio
