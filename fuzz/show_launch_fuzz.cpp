// The program and web-address texts a presentation names: the argument
// vector built from a program, its arguments and its directory, and the
// check of which addresses may open. Three NUL-separated texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "show/interactions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> texts(3);
  size_t part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && part < 2) ++part;
    else texts[part].push_back(static_cast<char>(data[i]));
  }
  const std::vector<std::string> argv =
      shwProgramArguments(texts[0].c_str(), texts[1].c_str(), texts[2].c_str());
  if (argv.empty()) __builtin_trap();
  shwWebAddressAllowed(texts[0].c_str());
  shwWebAddressAllowed(texts[1].c_str());
  return 0;
}
