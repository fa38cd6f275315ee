// The standard MIDI file reader over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "mm/midi_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DWORD ms = 0;
  platform::mm::MidiFileLength(data, size, &ms);
  return 0;
}
