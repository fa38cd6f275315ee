/*
 * Follows one file position through the old _l calls on the fixture's D: drive, then checks that
 * failures come back as error values.
 */
#include <platform/files.h>

#include "drive_fixture.h"

#include <gtest/gtest.h>

namespace {

using OldFileCallsTest = platform::testing::DriveTest;

TEST_F(OldFileCallsTest, ReadsSeeksAndWritesAnExistingFile) {
  write("data.bin", "abcdef");
  HFILE file = _lopen("D:\\data.bin", OF_READWRITE | OF_SHARE_DENY_NONE);
  ASSERT_NE(file, HFILE_ERROR);
  char buffer[8] = {};
  EXPECT_EQ(_lread(file, buffer, 4), 4u);
  EXPECT_STREQ(buffer, "abcd");
  // Two back from the end of six bytes is 4, so the write replaces "ef" and leaves the position at
  // the end. The next read returns 0, which is not an error.
  EXPECT_EQ(_llseek(file, -2, FILE_END), 4);
  EXPECT_EQ(_lwrite(file, "XY", 2), 2u);
  EXPECT_EQ(_lread(file, buffer, 8), 0u);
  EXPECT_EQ(_lclose(file), 0u);
  EXPECT_EQ(read("data.bin"), "abcdXY");
}

TEST_F(OldFileCallsTest, FailuresAnswerTheErrorValue) {
  EXPECT_EQ(_lopen("D:\\missing.bin", OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);
  EXPECT_EQ(_lclose(12345), HFILE_ERROR);
  EXPECT_EQ(_llseek(12345, 0, FILE_BEGIN), -1);
  char byte = 0;
  EXPECT_EQ(_lread(12345, &byte, 1), HFILE_ERROR);
  write("ro.bin", "a");
  HFILE file = _lopen("D:\\ro.bin", OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  // The open succeeded for reading; the refusal comes at the write.
  EXPECT_EQ(_lwrite(file, "b", 1), HFILE_ERROR);
  _lclose(file);
}

}  // namespace
