#include <platform/ole.h>

#include <qndul50/streams.h>

#include "document/spread_doc.h"
#include "files/stream_file.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StreamFile, ReadsPastTheEndAnswerFewerBytes) {
  const std::string path = dshtest::TempPath("short.bin");
  dshtest::WriteFile(path, {1, 2, 3});
  bxCStreamFile file;
  file.Open(path.c_str(), kDshModeRead);
  uint8_t buffer[8];
  EXPECT_EQ(file.Read(buffer, 8), 3u);
  EXPECT_EQ(file.Read(buffer, 8), 0u);
  EXPECT_EQ(file.GetPosition(), 3u);
}

TEST(StreamFile, AttachedHandlesStayTheCallers) {
  const std::string path = dshtest::TempPath("owned.bin");
  dshtest::WriteFile(path, {1, 2, 3, 4});
  char name[MAX_PATH];
  std::strcpy(name, path.c_str());
  const LONG handle = bxOpenEx(name, kDshModeRead);
  ASSERT_NE(handle, -1);
  { bxCStreamFile attached(handle); }
  EXPECT_EQ(bxGetPos(handle), 0);
  EXPECT_EQ(bxClose(handle, nullptr), 0);
}

TEST(StreamFile, FailuresRaiseTheirCauses) {
  auto cause = [](auto&& body) {
    try {
      body();
    } catch (CFileException& e) {
      return e.m_cause;
    }
    return 0;
  };
  EXPECT_EQ(cause([] {
              bxCStreamFile file;
              file.Open(dshtest::TempPath("missing/none.qds").c_str(), kDshModeRead);
            }),
            CFileException::invalidFile);
  EXPECT_EQ(cause([] { bxCStreamFile file(0x7654321); }), CFileException::badSeek);
  EXPECT_EQ(cause([] {
              bxCStreamFile file;
              file.GetPosition();
            }),
            CFileException::invalidFile);
  EXPECT_EQ(cause([] {
              bxCBookStreamFile book;
              book.Write("x", 1);
            }),
            CFileException::accessDenied);
  EXPECT_EQ(cause([] {
              const std::string path = dshtest::TempPath("plain.xls");
              dshtest::WriteFile(path, {'n', 'o'});
              bxCBookStreamFile book;
              book.Open(path.c_str());
            }),
            CFileException::invalidFile);
}

TEST(StreamFile, LoadStreamReadsThroughTheEnginesStream) {
  bxCSpreadsheetDoc doc;
  doc.m_cells.SetCellText(2, 2, "inside", 0, true);
  const std::string path = dshtest::TempPath("embedded.bin");
  {
    bxCStreamFile file;
    file.Open(path.c_str(), kDshModeCreate);
    file.Close();
    file.Open(path.c_str(), kDshModeWrite);
    file.Write("PRE", 3);
    doc.WriteDatasheet(file);
  }
  char name[MAX_PATH];
  std::strcpy(name, path.c_str());
  const LONG handle = bxOpenEx(name, kDshModeRead);
  ASSERT_NE(handle, -1);
  bxSetPos(handle, 3, 0);
  bxCSpreadsheetDoc back;
  {
    bxCStreamFile attached(handle);
    EXPECT_EQ(back.ImportStream(attached), 0);
  }
  std::string text;
  back.m_cells.GetCellText(2, 2, text);
  EXPECT_EQ(text, "inside");
  bxClose(handle, nullptr);
}
