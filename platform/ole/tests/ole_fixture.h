// Helpers shared by the compound-file tests: scratch paths in the platform's
// Windows form, wide names, and whole-file reads.
#pragma once

#include <platform/core.h>
#include <platform/ole.h>

#include "internal/host_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ole_test {

// Only the pointer type changes, so the result lives as long as the text passed in.
inline const WCHAR* W(const char16_t* text) { return reinterpret_cast<const WCHAR*>(text); }

// Nothing makes the name unique or removes the file, so tests need different leaf names.
inline std::string ScratchPath(const std::string& leaf) {
  const char* dir = std::getenv("QND_TEST_TMP");
  return std::string(dir ? dir : "/tmp") + "/" + leaf;
}

// The wide Windows-form name of a host path.
inline std::u16string WideName(const std::string& hostPath) {
  std::string windows = platform::WindowsPath(hostPath);
  std::u16string out;
  // One UTF-16 unit per byte, without decoding, which suits ASCII paths. The unsigned type keeps a
  // byte such as 0xE9 from widening to 0xFFE9.
  for (unsigned char c : windows) out.push_back(c);
  return out;
}

// A file that can't be opened gives an empty vector, not an error.
inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic content that differs per stream.
inline std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
  std::vector<uint8_t> out(size);
  // Unsigned arithmetic wraps by definition, so a seed gives the same bytes everywhere. Seed 0
  // starts x at 1, and the first byte is 1103527590 >> 16 cut to 8 bits, which is 198.
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : out) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return out;
}

// Releases a COM-style interface at scope end.
template <class T>
struct Ref {
  T* p = nullptr;
  Ref() = default;
  // A copy would release the same reference twice.
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  ~Ref() { reset(); }
  void reset() {
    if (p) p->Release();
    p = nullptr;
  }
  // Lets go of the old object before the call that fills the pointer, even if that call then
  // fails.
  T** out() {
    reset();
    return &p;
  }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// STGM_CREATE replaces a stream of the same name. A short write counts as failure.
inline HRESULT WriteStream(IStorage* storage, const char16_t* name, const std::vector<uint8_t>& bytes) {
  Ref<IStream> stream;
  HRESULT hr = storage->CreateStream(W(name), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, stream.out());
  if (FAILED(hr)) return hr;
  ULONG written = 0;
  hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
  return FAILED(hr) ? hr : (written == bytes.size() ? S_OK : E_FAIL);
}

inline HRESULT ReadStream(IStorage* storage, const char16_t* name, std::vector<uint8_t>& bytes) {
  Ref<IStream> stream;
  HRESULT hr = storage->OpenStream(W(name), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.out());
  if (FAILED(hr)) return hr;
  STATSTG stat{};
  if (HRESULT s = stream->Stat(&stat, STATFLAG_NONAME); FAILED(s)) return s;
  // Sized from Stat, so old contents are replaced and a short read shows up as E_FAIL. If the open
  // fails, bytes is left as it was.
  bytes.assign(stat.cbSize.QuadPart, 0);
  ULONG read = 0;
  hr = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  return FAILED(hr) ? hr : (read == bytes.size() ? S_OK : E_FAIL);
}

}  // namespace ole_test
