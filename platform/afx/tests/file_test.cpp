/*
 * Checks files on disk and in memory through the same calls: write, seek, resize and read back.
 * Failures come back as a cause in an exception object passed to Open, or as a throw from the
 * constructor and the other calls. Disk files get their names from ScratchName, and inner scopes
 * close a file before it is opened again or renamed.
 */
#include <platform/afx.h>
#include <platform/files.h>

#include <gtest/gtest.h>

#include <cstring>

#include "temp_path.h"

namespace {

using afx_testing::ScratchName;

TEST(CFileTest, WritesReadsSeeksAndSizes) {
  std::string name = ScratchName("data.bin");
  {
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetPosition(), 6u);
    // Cuts "abcdef" to "abcd", so the read below from position 1 asks for 8 bytes and gets the 3
    // in "bcd".
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    EXPECT_EQ(file.GetFileName(), "data.bin");
  }
  CFile file;
  ASSERT_TRUE(file.Open(name.c_str(), CFile::modeRead | CFile::shareDenyWrite));
  char buffer[8] = {};
  EXPECT_EQ(file.Seek(1, CFile::begin), 1);
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "bcd");
  // Reading at the end returns zero and does not throw.
  EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
  CFileStatus status;
  EXPECT_TRUE(file.GetStatus(status));
  EXPECT_EQ(status.m_size, 4);
  file.Close();
  EXPECT_EQ(file.m_hFile, CFile::hFileNull);
}

TEST(CFileTest, NoTruncateKeepsTheContents) {
  std::string name = ScratchName("keep.bin");
  {
    CFile file(name.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write("12345", 5);
  }
  // modeCreate alone would empty the existing file; modeNoTruncate keeps its five bytes.
  CFile file(name.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
  EXPECT_EQ(file.GetLength(), 5u);
  // Without this the write would land on the "1" and the length would stay 5.
  file.SeekToEnd();
  file.Write("6", 1);
  EXPECT_EQ(file.GetLength(), 6u);
}

TEST(CFileTest, OpenFailuresComeBackAsCauses) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(ScratchName("missing/none.txt").c_str(), CFile::modeRead, &error));
  EXPECT_TRUE(error.m_cause == CFileException::badPath || error.m_cause == CFileException::fileNotFound);
  EXPECT_FALSE(file.Open(ScratchName("absent.txt").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_THROW(CFile(ScratchName("absent.txt").c_str(), CFile::modeRead), CFileException);
}

TEST(CFileTest, RenameAndRemoveThrowOnFailure) {
  std::string a = ScratchName("a.txt"), b = ScratchName("b.txt");
  { CFile file(a.c_str(), CFile::modeCreate | CFile::modeWrite); }
  CFile::Rename(a.c_str(), b.c_str());
  CFileStatus status;
  EXPECT_FALSE(CFile::GetStatus(a.c_str(), status));
  EXPECT_TRUE(CFile::GetStatus(b.c_str(), status));
  CFile::Remove(b.c_str());
  try {
    CFile::Remove(b.c_str());
    FAIL() << "no exception";
  } catch (CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
}

TEST(CMemFileTest, GrowsSeeksAndDetaches) {
  CMemFile file(16);
  file.Write("hello world", 11);
  EXPECT_EQ(file.GetLength(), 11u);
  file.Seek(-5, CFile::end);
  char buffer[6] = {};
  EXPECT_EQ(file.Read(buffer, 5), 5u);
  EXPECT_STREQ(buffer, "world");
  // Seeking past the end is allowed; the one-byte write at 20 then makes the length 21.
  file.Seek(20, CFile::begin);
  file.Write("!", 1);
  EXPECT_EQ(file.GetLength(), 21u);
  EXPECT_THROW(file.Seek(-1, CFile::begin), CFileException);
  // Detach hands the bytes over and leaves the file empty.
  std::vector<BYTE> bytes = file.Detach();
  EXPECT_EQ(bytes.size(), 21u);
  EXPECT_EQ(file.GetLength(), 0u);
}

TEST(CMemFileTest, FixedBufferRefusesToGrow) {
  const BYTE data[] = {1, 2, 3};
  // A file laid over the caller's three bytes cannot grow, so a write at its end throws.
  CMemFile file(data, 3);
  file.Seek(0, CFile::end);
  EXPECT_THROW(file.Write("x", 1), CMemoryException);
}

}  // namespace
