#include "images/png_probe_codec.h"

int PngProbeCodec::Open(int, int) {
  FilePath path;
  path.Set(fileName_.GetText());
  return CompareNoCase(path.extension, "png") == 0 ? 0 : 1;
}
