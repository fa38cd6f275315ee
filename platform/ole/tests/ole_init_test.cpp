/*
 * Checks the OLE major build version, and that repeated initialising on one thread is balanced by
 * equal uninitialising.
 */
#include <platform/ole.h>

#include <gtest/gtest.h>

TEST(OleInit, BuildVersionMajorIs23) { EXPECT_EQ(HIWORD(CoBuildVersion()), 23u); }

TEST(OleInit, SecondInitialiseOnAThreadAnswersFalse) {
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  OleUninitialize();
  OleUninitialize();
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  OleUninitialize();
}
