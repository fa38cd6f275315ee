// The scrambled binary form: a 32-bit word from which the running value is
// recovered, then one 16-bit word per data byte that mixes the byte with the
// running value's alternating halves and with the previous word.
#include <platform/clock.h>
#include <qndul50/settings.h>

#include <atomic>
#include <new>
#include <vector>

namespace {

constexpr DWORD kSeedMask = 0x5A3C96E1;
constexpr DWORD kStep = 0x9E3779B9;

WORD halfOf(DWORD running, UINT index) { return static_cast<WORD>(index & 1 ? running >> 16 : running); }

WORD rotate(WORD word) { return static_cast<WORD>((word << 5) | (word >> 11)); }

// The byte sits in bits 3 to 10; the other bits carry only the mixing.
WORD spread(BYTE b) { return static_cast<WORD>(b << 3); }
BYTE gather(WORD w) { return static_cast<BYTE>(w >> 3); }

// The millisecond clock, moved on by a counter so two writes within one
// millisecond still differ.
DWORD newSeed() {
  static std::atomic<DWORD> counter{0};
  return GetTickCount() + kStep * ++counter;
}

}  // namespace

BOOL bxCSettings::WriteScrambledBinary(LPCSTR section, LPCSTR name, const void* data, UINT n) {
  try {
    const auto* in = static_cast<const BYTE*>(data);
    std::vector<BYTE> out(4 + 2 * static_cast<size_t>(n));
    DWORD seed = newSeed();
    DWORD stored = seed ^ kSeedMask;
    for (int i = 0; i < 4; ++i) out[i] = static_cast<BYTE>(stored >> (8 * i));
    DWORD running = seed;
    WORD previous = static_cast<WORD>(seed >> 7);
    for (UINT i = 0; i < n; ++i, running += kStep) {
      WORD word = static_cast<WORD>(spread(in[i]) ^ halfOf(running, i) ^ rotate(previous));
      out[4 + 2 * i] = static_cast<BYTE>(word);
      out[5 + 2 * i] = static_cast<BYTE>(word >> 8);
      previous = word;
    }
    return WriteBinary(section, name, out.data(), static_cast<UINT>(out.size()));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

BOOL bxCSettings::GetScrambledBinary(LPCSTR section, LPCSTR name, void* buffer, UINT n) {
  try {
    std::vector<BYTE> in(4 + 2 * static_cast<size_t>(n));
    if (!GetBinary(section, name, in.data(), static_cast<UINT>(in.size()))) return FALSE;
    bool allZero = true;
    for (UINT i = 0; i < n; ++i)
      if (in[4 + 2 * i] || in[5 + 2 * i]) allZero = false;
    if (allZero) return FALSE;
    DWORD seed = (in[0] | (DWORD(in[1]) << 8) | (DWORD(in[2]) << 16) | (DWORD(in[3]) << 24)) ^ kSeedMask;
    DWORD running = seed;
    WORD previous = static_cast<WORD>(seed >> 7);
    auto* out = static_cast<BYTE*>(buffer);
    for (UINT i = 0; i < n; ++i, running += kStep) {
      WORD word = static_cast<WORD>(in[4 + 2 * i] | (in[5 + 2 * i] << 8));
      out[i] = gather(static_cast<WORD>(word ^ halfOf(running, i) ^ rotate(previous)));
      previous = word;
    }
    return TRUE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
