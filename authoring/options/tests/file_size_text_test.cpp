// The size texts of the Document Properties sheet at the edges of their forms.
#include "options/file_size_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FileSizeText, BytesKilobytesAndMegabytesAtTheirEdges) {
  struct Case {
    DWORD size;
    const char* text;
  } cases[] = {
      {0, "0 bytes"},
      {1024, "1024 bytes"},
      {1025, "1KB (1025 bytes)"},
      {2047, "1KB (2047 bytes)"},
      {1048576, "1024KB (1048576 bytes)"},
      {1048577, "1MB (1048577 bytes)"},
      {0xFFFFFFFF, "4095MB (4294967295 bytes)"},
  };
  for (const Case& c : cases) EXPECT_STREQ(FormatFileSizeText(c.size), c.text) << c.size;
}

}  // namespace
