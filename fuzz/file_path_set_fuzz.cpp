// FilePath::Set on arbitrary text, then every composition of the result.
#include <cstddef>
#include <cstdint>
#include <string>

#include "images/file_path.h"

// Replaces a known path with the input and composes the result; no output is checked, so only a
// crash fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The copy supplies the terminating zero that data may lack.
  const std::string text(reinterpret_cast<const char*>(data), size);
  FilePath path;
  path.Set("C:\\base\\start.tga");
  path.Set(text.c_str());
  char out[600];
  path.GetFullPath(out, sizeof out);
  // Passing 20 of the 600 bytes makes longer paths meet the limit.
  path.GetFullPath(out, 20);
  path.GetRelativePath(out, sizeof out);
  path.GetDirectoryPath(out, sizeof out);
  path.GetFileName(out, sizeof out);
  path.GetTypeFromExtension();
  NumberedFilePath frames;
  frames.SetFrom(path);
  frames.GetFileName(out, sizeof out);
  frames.GetFullPath(out, sizeof out);
  return 0;
}
