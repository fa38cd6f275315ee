// An import filter that plays nothing and answers the number its file gives
// on a line "%answer N", as a filter that refuses a file answers its code.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "filters/filter_records.h"

extern "C" {

__attribute__((visibility("default"))) uint32_t CreateSetup(int32_t, int32_t, int32_t, int32_t) { return 1; }

__attribute__((visibility("default"))) int32_t ImportFile(int32_t, const char*, const char*, const char* path,
                                                          filter_abi::FilterCallBlock*) {
  // The program names files in their Windows form, C: standing for /.
  std::string host = path;
  if (host.size() > 1 && host[1] == ':') host.erase(0, 2);
  for (char& c : host)
    if (c == '\\') c = '/';
  std::ifstream in(host, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const size_t answer = text.find("%answer ");
  return answer == std::string::npos ? 0 : std::atoi(text.c_str() + answer + 8);
}
}
