// Volumes of the MIDI and auxiliary outputs: one of each, kept for the
// devices that play through them.
#include <platform/wave.h>

#include <atomic>

namespace {

// Each value packs two 16-bit levels, left in the low word and right in the high word, so both
// channels start at full. Atomics let calls from different threads read and write a value without
// a lock.
std::atomic<DWORD> g_midiVolume{0xFFFFFFFF};
std::atomic<DWORD> g_auxVolume{0xFFFFFFFF};

// Device 0 is the one valid index, matching the counts of 1 reported below. The device is checked
// first, so a bad index with a null pointer gives MMSYSERR_BADDEVICEID.
MMRESULT Get(UINT device, LPDWORD volume, const std::atomic<DWORD>& value) {
  if (device != 0) return MMSYSERR_BADDEVICEID;
  if (volume == nullptr) return MMSYSERR_INVALPARAM;
  *volume = value.load();
  return MMSYSERR_NOERROR;
}

MMRESULT Set(UINT device, DWORD volume, std::atomic<DWORD>& value) {
  if (device != 0) return MMSYSERR_BADDEVICEID;
  value = volume;
  return MMSYSERR_NOERROR;
}

}  // namespace

extern "C" {

UINT midiOutGetNumDevs() { return 1; }
UINT midiInGetNumDevs() { return 0; }
MMRESULT midiOutGetVolume(UINT device, LPDWORD volume) { return Get(device, volume, g_midiVolume); }
MMRESULT midiOutSetVolume(UINT device, DWORD volume) { return Set(device, volume, g_midiVolume); }
UINT auxGetNumDevs() { return 1; }
MMRESULT auxGetVolume(UINT device, LPDWORD volume) { return Get(device, volume, g_auxVolume); }
MMRESULT auxSetVolume(UINT device, DWORD volume) { return Set(device, volume, g_auxVolume); }

}  // extern "C"
