// Accelerator tables: the resource layout (8-byte entries: flags, key,
// command, padding; 0x80 flags the last) and the lookup of a key.
#pragma once

#include <platform/res.h>

#include <optional>
#include <span>
#include <vector>

namespace platform::res {

// The entries up to the one flagged last; nullopt, with ERROR_INVALID_DATA,
// when the bytes end before it.
std::optional<std::vector<ACCEL>> ParseAcceleratorTable(std::span<const BYTE> bytes);

// The command of the first entry for `key`. `modifiers` holds FVIRTKEY when
// `key` is a virtual key (then FSHIFT, FCONTROL and FALT must match the
// entry's exactly) and FALT as the state of the Alt key; without FVIRTKEY
// `key` is a character and only Alt is compared.
std::optional<WORD> FindAccelerator(std::span<const ACCEL> table, WORD key, BYTE modifiers);

// The entries of a table handle; null for a handle that is not one.
const std::vector<ACCEL>* AcceleratorEntries(HACCEL table);

}  // namespace platform::res
