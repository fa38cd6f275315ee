// Standard MIDI files: the length of a file in milliseconds from its
// division and tempo changes, every event checked against its track.
#pragma once

#include <platform/types.h>

#include <cstddef>

namespace platform::mm {

// False for bytes that are not a well-formed standard MIDI file.
bool MidiFileLength(const BYTE* bytes, size_t size, DWORD* milliseconds);

}  // namespace platform::mm
