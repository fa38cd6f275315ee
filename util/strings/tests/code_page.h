// Runs a test under another ANSI code page and puts 1252 back afterwards.
#pragma once

#include <platform/core.h>

#include <gtest/gtest.h>

class CodePage932 : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetACP(CP_932)); }
  void TearDown() override { SetACP(CP_1252); }
};

// "\x95\x5C" is one double-byte character whose trail byte is the value of '\'.
#define DB_5C "\x95\x5C"
