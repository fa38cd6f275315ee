/*
 * Checks the datasheet's own file format in both directions: byte strings go through
 * ReadDatasheet, and documents go through WriteDatasheet and are compared byte for byte. A file is
 * a chain of records of type, length and data, which opens with the type 0 header and closes with
 * the empty type 1 record. Reading gives 0 or a negative code for the kind of damage. The last
 * test works on disk and makes saves fail on purpose, to see that the earlier file survives.
 */
#include <platform/afx/mem_file.h>

#include "document/spread_doc.h"
#include "files/stream_file.h"
#include "fixtures.h"
#include "oleitem/spread_ole_item.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

using dshtest::Bytes;

namespace {

Bytes Header(uint16_t version = 1, char firstLetter = 'B') {
  Bytes b;
  dshtest::Put16(b, 0);
  // The length 24 is 19 letters of signature, a zero byte and two 16-bit numbers. A signature of
  // another length would need another value here.
  dshtest::Put16(b, 24);
  std::string signature = "Brixmoore Datasheet";
  signature[0] = firstLetter;
  dshtest::PutText(b, signature);
  b.push_back(0);
  dshtest::Put16(b, 0);
  dshtest::Put16(b, version);
  return b;
}

Bytes EndRecord() { return {1, 0, 0, 0}; }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Bytes Rec(uint16_t type, Bytes data) {
  Bytes out;
  dshtest::Record(out, type, data);
  return out;
}

int Read(bxCSpreadsheetDoc& doc, const Bytes& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  // Writing leaves the position at the end, so without this the reader would find no data.
  file.SeekToBegin();
  return doc.ReadDatasheet(file);
}

Bytes Write(bxCSpreadsheetDoc& doc) {
  CMemFile file;
  EXPECT_TRUE(doc.WriteDatasheet(file));
  Bytes out(file.GetLength());
  file.SeekToBegin();
  file.Read(out.data(), static_cast<UINT>(out.size()));
  return out;
}

// The values set here and the bytes of kGolden describe the same sheet, so a change to one needs
// the same change in the other.
void FillGoldenSheet(bxCSpreadsheetDoc& doc) {
  doc.m_nActiveCol = 1;
  doc.m_nActiveRow = 2;
  // The order is left, top, right, bottom: columns 0 to 2 and rows 0 to 3.
  doc.m_rcSelection = {0, 0, 2, 3};
  doc.m_bAutoRange = 0;
  doc.m_nSheetId = 7;
  doc.m_layout.SetColumnWidths(1, 1, 100, true);
  doc.m_layout.SetRowHeights(2, 4, 30, true);
  doc.m_layout.SetAlignment({0, 0, 1, 1}, kDshAlignCenter);
  doc.m_cells.SetCellText(0, 0, "Q1", 0, true);
  doc.m_cells.SetCellText(1, 0, "12.5", 0, true);
  // Four different bytes make the byte order visible: the file holds 04 03 02 01.
  doc.m_nIdentityTime = 0x01020304;
  doc.m_nIdentitySerial = 5;
  doc.m_strSheetTitle = "Sales";
}

// Reviewed by hand, record by record.
const Bytes kGolden = {
    0x00, 0x00, 0x18, 0x00, 'B', 'r', 'i', 'x', 'm', 'o', 'o', 'r', 'e', ' ', 'D', 'a', 't', 'a', 's', 'h', 'e', 'e',
    't', 0x00, 0x00, 0x00, 0x01, 0x00,                                    // header
    0x02, 0x00, 0x04, 0x00, 0x01, 0x00, 0x02, 0x00,                       // active cell B3
    0x03, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00,  // selection
    0x04, 0x00, 0x02, 0x00, 0x46, 0x00,                                   // default width 70
    0x05, 0x00, 0x02, 0x00, 0x14, 0x00,                                   // default height 20
    0x09, 0x00, 0x02, 0x00, 0x00, 0x00,                                   // automatic range off
    0x0A, 0x00, 0x02, 0x00, 0x07, 0x00,                                   // sheet id
    0x0C, 0x00, 0x0C, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00,  // column B 100
    0x0C, 0x00, 0x0C, 0x00, 0x00, 0x01, 0x02, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1E, 0x00,  // rows 3-5 30
    0x0C, 0x00, 0x0C, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,  // A1:B2 centred
    0x08, 0x00, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'Q', '1', 0x00,  // A1
    0x08, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, '1', '2', '.', '5',
    0x00,                                                                 // A2
    0x0D, 0x00, 0x08, 0x00, 0x04, 0x03, 0x02, 0x01, 0x05, 0x00, 0x00, 0x00,  // identity
    0x0F, 0x00, 0x06, 0x00, 'S', 'a', 'l', 'e', 's', 0x00,                // title
    0x01, 0x00, 0x00, 0x00,                                               // end
};

}  // namespace

TEST(DatasheetFile, WritesTheGoldenBytesAndReadsThemBack) {
  bxCSpreadsheetDoc doc;
  FillGoldenSheet(doc);
  EXPECT_EQ(Write(doc), kGolden);

  bxCSpreadsheetDoc back;
  back.DeleteContents();
  back.m_layout.Reset(false);
  ASSERT_EQ(Read(back, kGolden), 0);
  EXPECT_EQ(back.m_nActiveCol, 1);
  EXPECT_EQ(back.m_rcSelection, (bxCellRect{0, 0, 2, 3}));
  EXPECT_EQ(back.m_bAutoRange, 0);
  EXPECT_EQ(back.m_nSheetId, 7);
  EXPECT_EQ(back.m_layout.GetColumnWidth(1), 100);
  EXPECT_EQ(back.m_layout.GetRowHeight(4), 30);
  EXPECT_EQ(back.m_layout.GetAlignment(1, 1), kDshAlignCenter);
  EXPECT_EQ(back.m_cells.FindCell(1, 0)->value, 12.5);
  EXPECT_EQ(back.m_cells.FindCell(0, 0)->linkNumber, 0u);
  EXPECT_EQ(back.m_strSheetTitle, "Sales");
  EXPECT_TRUE(back.IsSameIdentity(doc));
  // Writing the loaded document again also catches values that were read wrongly but are not
  // checked one by one above.
  EXPECT_EQ(Write(back), kGolden);
}

TEST(DatasheetFile, SmallestFileIsAnEmptySheet) {
  bxCSpreadsheetDoc doc;
  doc.DeleteContents();
  const Bytes smallest = Join({Header(), EndRecord()});
  // The header takes 4 + 24 bytes and the end record 4.
  ASSERT_EQ(smallest.size(), 32u);
  EXPECT_EQ(Read(doc, smallest), 0);
  EXPECT_EQ(doc.m_cells.RowCount(), 0);
  EXPECT_EQ(doc.m_bAutoRange, 1);
}

TEST(DatasheetFile, DamagedFilesGiveTheirCodes) {
  // Type 99 would be skipped at a legal size, and all 509 bytes are present, so the refusal can
  // come only from the length being over 508.
  Bytes longRecord = Header();
  dshtest::Put16(longRecord, 99);
  dshtest::Put16(longRecord, 509);
  longRecord.resize(longRecord.size() + 509);
  Bytes truncated = Join({Header(), Rec(8, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0})});
  // The cell record announces 12 bytes of data, but only 9 are left.
  truncated.resize(truncated.size() - 3);
  struct Case {
    const char* name;
    Bytes bytes;
    int code;
  };
  // Code -96 covers malformed records, -97 a stream that ends too early or lacks its header, -98
  // the signature and -99 the version. The cell's column 0x02BE is 702 and the active row 0x4000
  // is 16384, each one past the last. Type 0xFFF0 is -16 as a signed 16-bit number, and that
  // number itself is the result.
  const Case cases[] = {
      {"record of 509 bytes", longRecord, -96},
      {"second header", Join({Header(), Header(), EndRecord()}), -96},
      {"short active cell", Join({Header(), Rec(2, {1, 0}), EndRecord()}), -96},
      {"cell outside the sheet", Join({Header(), Rec(8, {0xBE, 0x02, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}), EndRecord()}), -96},
      {"active cell outside the sheet", Join({Header(), Rec(2, {0, 0, 0x00, 0x40}), EndRecord()}), -96},
      {"truncated", truncated, -97},
      {"no end record", Header(), -97},
      {"end before header", EndRecord(), -97},
      {"signature", Join({Header(1, 'C'), EndRecord()}), -98},
      {"version 2", Join({Header(2), EndRecord()}), -99},
      {"negative type", Join({Header(), Rec(0xFFF0, {})}), -16},
  };
  for (const Case& c : cases) {
    bxCSpreadsheetDoc doc;
    EXPECT_EQ(Read(doc, c.bytes), c.code) << c.name;
  }
}

TEST(DatasheetFile, UnknownRecordsAreSkippedAndSelectionIsClamped) {
  bxCSpreadsheetDoc doc;
  // The selection's far corner is column 2000 and row 20000. It is pulled back to the last cell,
  // unlike an active cell outside the sheet, which makes the file unreadable.
  const Bytes bytes = Join({Header(), Rec(99, {1, 2, 3, 4, 5, 6}),
                            Rec(3, {5, 0, 3, 0, 0xD0, 0x07, 0x20, 0x4E}), EndRecord()});
  ASSERT_EQ(Read(doc, bytes), 0);
  EXPECT_EQ(doc.m_rcSelection, (bxCellRect{5, 3, 701, 16383}));
}

TEST(DatasheetFile, LinkRecordsComeBackByteForByte) {
  Bytes link;
  dshtest::PutText(link, "framework bytes");
  // After the text come the four edges of the range and then the link number, 2.
  for (uint32_t v : {1u, 2u, 3u, 4u, 2u}) dshtest::Put32(link, v);
  Bytes linkRecord = Rec(14, {});
  // Rec wrote a length of 0, which is patched to 4. The record's own data is only the size of the
  // payload, here 15 + 20 = 35, and the payload follows behind the record.
  linkRecord[2] = 4;
  dshtest::Put32(linkRecord, static_cast<uint32_t>(link.size()));
  linkRecord.insert(linkRecord.end(), link.begin(), link.end());

  // An older block: one embedded object with no presentation.
  Bytes block;
  dshtest::Put16(block, 1);
  for (uint32_t v : {0u, 0u, 2u, 3u}) dshtest::Put16(block, v);
  block.insert(block.end(), 8, 0);
  dshtest::Put16(block, 2);
  dshtest::PutText(block, "ab");
  dshtest::Put16(block, 0);
  // An OLE 1.0 object header: the version, then format 2 for an embedded object. Three strings and
  // the native data follow.
  dshtest::Put32(block, 0x0501);
  dshtest::Put32(block, 2);
  for (const char* s : {"Paint\0", "\0", "\0"}) {
    // The stored length counts the closing zero, so "Paint" is written as 6 and an empty string as
    // 1.
    dshtest::Put32(block, static_cast<uint32_t>(std::string_view(s, std::strlen(s) + 1).size()));
    dshtest::PutText(block, std::string_view(s, std::strlen(s) + 1));
  }
  dshtest::Put32(block, 3);
  dshtest::PutText(block, "xyz");
  dshtest::Put32(block, 0x0501);
  // Format 0 in this second header says that no presentation follows.
  dshtest::Put32(block, 0);
  dshtest::Put16(block, 0);
  Bytes oldRecord = Rec(11, {9, 8, 7, 6});
  oldRecord.insert(oldRecord.end(), block.begin(), block.end());

  bxCSpreadsheetDoc doc;
  doc.DeleteContents();
  doc.m_layout.Reset(false);
  const Bytes file = Join({Header(), linkRecord, oldRecord, Rec(13, {1, 0, 0, 0, 1, 0, 0, 0}), EndRecord()});
  ASSERT_EQ(Read(doc, file), 0);
  ASSERT_EQ(doc.GetItems().size(), 2u);
  const auto* item = dynamic_cast<const bxCSpreadOleItem*>(doc.GetItems()[0].get());
  EXPECT_EQ(item->m_linkNumber, 2u);
  EXPECT_EQ(item->m_range, (bxCellRect{1, 2, 3, 4}));
  const auto* old = dynamic_cast<const bxCSpreadOleItem*>(doc.GetItems()[1].get());
  EXPECT_EQ(old->m_range, (bxCellRect{0, 0, 2, 1}));
  const Bytes written = Write(doc);
  // The writer adds the active cell, selection, default sizes, range flag and sheet id, which the
  // input lacked. The link records and the identity must come back unchanged and in their order.
  const Bytes expected = Join({Header(), Rec(2, {0, 0, 0, 0}), Rec(3, {0, 0, 0, 0, 0, 0, 0, 0}), Rec(4, {70, 0}),
                               Rec(5, {20, 0}), Rec(9, {1, 0}), Rec(10, {0, 0}), linkRecord, oldRecord,
                               Rec(13, {1, 0, 0, 0, 1, 0, 0, 0}), EndRecord()});
  EXPECT_EQ(written, expected);
}

TEST(DatasheetFile, FailedSaveLeavesTheOldFile) {
  const std::string path = dshtest::TempPath("kept.qds");
  bxCSpreadsheetDoc doc;
  doc.m_cells.SetCellText(0, 0, "first", 0, true);
  ASSERT_EQ(doc.SaveFile(path.c_str()), 0);
  const Bytes before = dshtest::ReadFile(path);
  ASSERT_FALSE(before.empty());

  // The temporary file beside the target cannot be made: a folder holds its name.
  const std::string blocker = path + ".~qds";
  ASSERT_EQ(mkdir(blocker.c_str(), 0700), 0);
  doc.m_cells.SetCellText(0, 0, "second", 0, true);
  EXPECT_EQ(doc.SaveFile(path.c_str()), -96);
  EXPECT_EQ(dshtest::ReadFile(path), before);
  // The folder has to go, or the saves below would fail for the same reason as this one.
  rmdir(blocker.c_str());

  // The write stops half-way: files may not grow past 600 bytes.
  for (int32_t row = 0; row < 400; ++row) doc.m_cells.SetCellValue(row, 1, row, 0, true);
  struct rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // By default this signal ends the process. When it is ignored, the write that passes the limit
  // returns an error that SaveFile can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, because a process without privileges could not raise the hard
  // one again.
  small.rlim_cur = 600;
  setrlimit(RLIMIT_FSIZE, &small);
  const int halfWay = doc.SaveFile(path.c_str());
  // The limit is lifted before the checks, so that it cannot affect other files the test program
  // writes.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(halfWay, -96);
  EXPECT_EQ(dshtest::ReadFile(path), before);
  // ReadFile gives an empty result for a missing file too, so this holds once the temporary file
  // is gone.
  EXPECT_TRUE(dshtest::ReadFile(blocker).empty());

  // A normal save must still work after both failures and store the newer text.
  ASSERT_EQ(doc.SaveFile(path.c_str()), 0);
  bxCSpreadsheetDoc back;
  ASSERT_EQ(back.LoadFile(path.c_str()), 0);
  std::string text;
  back.m_cells.GetCellText(0, 0, text);
  EXPECT_EQ(text, "second");
}
