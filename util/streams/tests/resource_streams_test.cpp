/*
 * Checks that a module resource opens as a read-only stream of exactly its bytes, and that an
 * unusable resource gives -1 instead of a stream.
 */
#include <platform/resources.h>

#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResourceStream, ReadsTheResourceBytes) {
  LONG h = bxOpenResourceAsFile(0, MAKEINTRESOURCE(300), RT_RCDATA);
  ASSERT_NE(h, -1);
  EXPECT_EQ(bxGetSize(h), 21);
  std::string text(32, '\0');
  // Asking for 32 bytes and getting 21 shows that reading stops at the resource's end.
  EXPECT_EQ(bxLread(h, text.data(), 32), 21);
  text.resize(21);
  EXPECT_EQ(text, "resource stream bytes");
  // Read-only: the module's bytes are never written.
  EXPECT_EQ(bxSetPos(h, 0, 0), 0);
  EXPECT_EQ(bxLwrite(h, "x", 1), -1);
  bxFileDesc desc;
  ASSERT_TRUE(bxFileDescFromHandle(h, &desc));
  EXPECT_EQ(desc.flags, static_cast<DWORD>(BXFD_PLAINPTR));
  EXPECT_NE(desc.memory, nullptr);
  EXPECT_EQ(bxClose(h, nullptr), 0);
}

TEST(ResourceStream, MissingOrEmptyResourcesFail) {
  EXPECT_EQ(bxOpenResourceAsFile(0, MAKEINTRESOURCE(301), RT_RCDATA), -1);
  EXPECT_EQ(bxOpenResourceAsFile(0, "Empty", "QSTYLE"), -1);
}

}  // namespace
