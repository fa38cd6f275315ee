// The texts the fills read from outside: a library gradient's value text
// from the user's settings, and scheme and texture names from presentations
// and users. A value reads as far as it goes and a complete one writes back
// as it was read; a name becomes one plain file name or nothing.
#include "fills/fill_file_names.h"
#include "fills/gradient_library_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void CheckPlain(const CString& name) {
  for (int i = 0; i < name.GetLength(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c == '\\' || c == '/' || c == ':' || c < 0x20 || c == 0x7F) std::abort();
  }
  if (name == "." || name == "..") std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  const bxGradientLibraryValue value = ParseGradientLibraryValue(text.c_str());
  if (value.complete) {
    std::vector<bxGradientStop> stops{{0, *value.startColor}};
    stops.insert(stops.end(), value.interior.begin(), value.interior.end());
    stops.push_back({kGradientStripEnd, *value.endColor});
    const bxGradientLibraryValue again = ParseGradientLibraryValue(FormatGradientLibraryValue(stops));
    if (!again.complete || again.interior.size() != value.interior.size()) std::abort();
  }
  CheckPlain(TextureFileTitle(text.c_str()));
  CheckPlain(TypedTextureFileTitle(text.c_str()));
  const CString scheme = SchemeFileName(text.c_str());
  if (!scheme.IsEmpty() && scheme.Right(4) != ".QCS") std::abort();
  return 0;
}
