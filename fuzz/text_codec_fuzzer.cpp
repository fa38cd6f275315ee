// Bytes in any of the code pages: decoding, re-encoding and character
// stepping must stay inside the input and agree with each other.
#include <platform/core.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the page by remainder: 7 % 6 is 1, which gives CP_932.
  constexpr std::array<UINT, 6> kPages = {CP_1252, CP_932, CP_936, CP_949, CP_950, CP_UTF8};
  UINT page = kPages[data[0] % kPages.size()];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (text.empty()) return 0;

  int length = static_cast<int>(text.size());
  int needed = MultiByteToWideChar(page, 0, text.data(), length, nullptr, 0);
  // Non-empty text has to give at least one wide character and never more than its byte count.
  // Even a four-byte UTF-8 sequence becomes only two.
  if (needed <= 0 || needed > length) std::abort();
  std::vector<WCHAR> wide(needed);
  if (MultiByteToWideChar(page, 0, text.data(), length, wide.data(), needed) != needed) std::abort();
  int back = WideCharToMultiByte(page, 0, wide.data(), needed, nullptr, 0, nullptr, nullptr);
  std::string bytes(back, '\0');
  if (back > 0 && WideCharToMultiByte(page, 0, wide.data(), needed, bytes.data(), back, nullptr, nullptr) != back) {
    std::abort();
  }

  if (page == CP_UTF8) return 0;
  SetACP(page);
  const char* start = text.c_str();
  // The walk ends at the first zero byte, which can come before text.size().
  const char* end = start + std::char_traits<char>::length(start);
  for (const char* p = start; p < end;) {
    const char* next = CharNextA(p);
    // Requiring next to lie beyond p also guarantees that the loop ends. Stepping back from next
    // must land on p again.
    if (next <= p || next > end || CharPrevA(start, next) != p) std::abort();
    p = next;
  }
  std::string upper = text;
  CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
  if (lstrcmpiA(upper.c_str(), text.c_str()) != 0) std::abort();
  // The code page set above outlives this call, so it is put back before the next input.
  SetACP(CP_1252);
  return 0;
}
