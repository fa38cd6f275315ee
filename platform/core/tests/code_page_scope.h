// Switches the process's ANSI code page for one test and puts 1252 back.
#pragma once

#include <platform/core.h>

#include <gtest/gtest.h>

class CodePageScope {
 public:
  explicit CodePageScope(UINT codePage) { EXPECT_TRUE(SetACP(codePage)); }
  ~CodePageScope() { SetACP(CP_1252); }
  CodePageScope(const CodePageScope&) = delete;
  CodePageScope& operator=(const CodePageScope&) = delete;
};
