/*
 * Judges a file by its name alone, so fileName_ must be set before Open.
 */
#include "images/png_probe_codec.h"

#include <string>

int PngProbeCodec::Open(int, int) {
  FilePath path;
  path.Set(fileName_.GetText());
  return CompareNoCase(std::string(path.Extension()).c_str(), "png") == 0 ? 0 : 1;
}
