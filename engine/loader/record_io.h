// What the record readers share: this unit's error recorder and checks of
// sizes read from the file against the bytes that are left.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "errors/error_state.h"

namespace engine_module {
constexpr DWORD kFlburst = 5;
}  // namespace engine_module

#define FLB_FAIL(id) engSetError((id), EngWhere(engine_module::kFlburst, __LINE__))

namespace flburst {

// 2202 (recorded) unless 0 <= n <= the bytes left in the stream.
LONG CheckFits(LONG stream, int64_t n);
// Reads a record's 32-bit size and checks it; *size 0 is an empty record.
LONG ReadRecordSize(LONG stream, LONG* size);
// Reads a 32-bit count and checks that `unit`-byte entries of it fit.
LONG ReadCheckedCount(LONG stream, int64_t unit, LONG* count);
// The size of the counted block at the position, checked, without moving.
LONG PeekBlockFits(LONG stream);
// Moves to an absolute position keeping the stream's mode; 2011 on failure.
LONG SeekTo(LONG stream, LONG position);

}  // namespace flburst
