#include <platform/modules.h>
#include <platform/user.h>

#include <qndsh50/datasheet.h>
#include <qndul50/streams.h>

#include "library/sheet_handles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

uint32_t NewSheet() {
  dshRequestRecord r{};
  r.tag = DSH_REQUEST_TAG;
  r.size = DSH_REQUEST_SIZE;
  r.command = DSH_CREATE;
  EXPECT_NE(dshRequest(&r), 0);
  return r.sheet;
}

LONG Command(int32_t command, uint32_t& sheet, int32_t* result = nullptr) {
  dshRequestRecord r{};
  r.command = command;
  r.sheet = sheet;
  r.result = -5;
  const LONG answer = dshRequest(&r);
  sheet = r.sheet;
  if (result) *result = r.result;
  return answer;
}

void Delete(uint32_t sheet) { Command(DSH_DELETE, sheet); }

std::string CellText(uint32_t sheet, LONG row, LONG column, LONG count, LONG* length = nullptr) {
  char buffer[64];
  std::memset(buffer, '#', sizeof buffer);
  const LONG copied = dshGetCellText(sheet, row, column, buffer, count);
  if (length) *length = copied;
  return buffer;
}

}  // namespace

TEST(EntryPoints, CellTextDropsTheLeadingApostrophe) {
  const uint32_t sheet = NewSheet();
  LONG length = 0;
  ASSERT_EQ(dshSetCellText(sheet, 0, 0, "'abc"), 1);
  EXPECT_EQ(CellText(sheet, 0, 0, 10, &length), "abc");
  EXPECT_EQ(length, 3);
  EXPECT_EQ(dshGetCellTextLength(sheet, 0, 0), 4);
  dshSetCellText(sheet, 0, 1, "'");
  EXPECT_EQ(CellText(sheet, 0, 1, 10, &length), "'");
  EXPECT_EQ(length, 1);
  dshSetCellText(sheet, 0, 2, "Hello");
  EXPECT_EQ(CellText(sheet, 0, 2, 2, &length), "He");
  EXPECT_EQ(length, 2);
  Delete(sheet);
}

TEST(EntryPoints, EmptyTextRemovesTheCell) {
  const uint32_t sheet = NewSheet();
  const double two = 2;
  ASSERT_EQ(dshSetCellValue(sheet, 3, 3, &two), 1);
  EXPECT_EQ(dshIsCellNumeric(sheet, 3, 3), 1);
  dshSetCellText(sheet, 3, 3, "");
  EXPECT_EQ(dshIsCellNumeric(sheet, 3, 3), 0);
  double value = -1;
  EXPECT_EQ(dshGetCellValue(sheet, 3, 3, &value), 1);
  EXPECT_EQ(value, 0.0);
  Delete(sheet);
}

TEST(EntryPoints, AddressesOutsideTheSheetFail) {
  const uint32_t sheet = NewSheet();
  const double one = 1;
  EXPECT_EQ(dshSetCellValue(sheet, 16383, 701, &one), 1);
  EXPECT_EQ(dshSetCellValue(sheet, 16384, 0, &one), 0);
  EXPECT_EQ(dshSetCellText(sheet, 0, 702, "x"), 0);
  EXPECT_EQ(dshGetCellTextLength(sheet, 16384, 0), 0);
  EXPECT_EQ(dshGetCellAlignment(sheet, 0, 702), 1);
  EXPECT_EQ(dshSetCellAlignment(sheet, 0, 0, 4), 0);
  EXPECT_EQ(dshSetCellAlignment(sheet, 0, 0, 3), 1);
  EXPECT_EQ(dshGetCellAlignment(sheet, 0, 0), 3);
  Delete(sheet);
}

TEST(EntryPoints, WidthAndHeightLimits) {
  const uint32_t sheet = NewSheet();
  struct Case {
    LONG size;
    LONG accepted;
  };
  for (const Case c : {Case{19, 0}, Case{20, 1}, Case{400, 1}, Case{401, 0}})
    EXPECT_EQ(dshSetColumnWidth(sheet, 5, c.size), c.accepted) << c.size;
  EXPECT_EQ(dshGetColumnWidth(sheet, 5), 400);
  EXPECT_EQ(dshGetColumnWidth(sheet, 702), 0);
  EXPECT_EQ(dshSetRowHeight(sheet, 2, 201), 0);
  EXPECT_EQ(dshSetRowHeight(sheet, 2, 200), 1);
  EXPECT_EQ(dshGetRowHeight(sheet, 2), 200);
  EXPECT_EQ(dshGetDefaultColumnWidth(sheet), 70);
  EXPECT_EQ(dshGetDefaultRowHeight(sheet), 20);
  Delete(sheet);
}

TEST(EntryPoints, TitleIsCutToTheBuffer) {
  const uint32_t sheet = NewSheet();
  dshSetTitle(sheet, "Quarterly sales");
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  dshGetTitle(sheet, buffer, 10);
  EXPECT_STREQ(buffer, "Quarterl");
  Delete(sheet);
}

TEST(EntryPoints, PlotRangeNeedsItsTag) {
  const uint32_t sheet = NewSheet();
  dshRangeRecord range{DSH_RANGE_TAG, DSH_RANGE_SIZE, 0xFFFF, 1, 2, 3, 4, 0, 1, 0, 1};
  dshSetPlotRange(sheet, &range);
  dshRangeRecord read{DSH_RANGE_TAG, DSH_RANGE_SIZE, DSH_RANGE_MASK_RANGE | DSH_RANGE_MASK_AUTO, 0, 0, 0, 0, 9, 9, 9, 9};
  EXPECT_EQ(dshGetPlotRange(sheet, &read), 1);
  EXPECT_EQ(read.right, 3);
  EXPECT_EQ(read.autoRange, 0);
  EXPECT_EQ(read.firstRowLabels, 9);
  read.tag = 512;
  read.right = 77;
  EXPECT_EQ(dshGetPlotRange(sheet, &read), 0);
  EXPECT_EQ(read.right, 77);
  Delete(sheet);
}

TEST(EntryPoints, CommandsOutsideTheTableAndNullRecords) {
  uint32_t sheet = 0;
  EXPECT_EQ(dshRequest(nullptr), 0);
  EXPECT_EQ(Command(0, sheet), 0);
  EXPECT_EQ(Command(12, sheet), 0);
  EXPECT_EQ(Command(DSH_DELETE, sheet), 1);
  EXPECT_EQ(Command(DSH_SAVE_FILE, sheet), 1);
  EXPECT_EQ(Command(DSH_DUPLICATE, sheet), 0);
}

TEST(EntryPoints, DuplicateSharesTheIdentityAndOutlivesTheOriginal) {
  uint32_t first = NewSheet();
  dshSetCellText(first, 1, 1, "kept");
  dshSetSheetId(first, 9);
  uint32_t copy = first;
  ASSERT_EQ(Command(DSH_DUPLICATE, copy), 1);
  ASSERT_NE(copy, first);
  EXPECT_EQ(dshIsSameSheet(first, copy), 1);
  EXPECT_EQ(dshGetSheetId(copy), 9);
  const uint32_t other = NewSheet();
  EXPECT_EQ(dshIsSameSheet(first, other), 0);
  Delete(copy);
  EXPECT_EQ(CellText(first, 1, 1, 10), "kept");
  Delete(first);
  Delete(other);
}

TEST(EntryPoints, StaleAndMadeUpHandlesAreRefused) {
  uint32_t sheet = NewSheet();
  const uint32_t stale = sheet;
  Delete(sheet);
  const double one = 1;
  EXPECT_EQ(dshSetCellValue(stale, 0, 0, &one), 0);
  EXPECT_EQ(dshGetColumnWidth(0x12345678, 0), 0);
  dshSetOwner(stale, 5);
  EXPECT_EQ(dshGetOwner(stale), 0u);
  uint32_t again = stale;
  EXPECT_EQ(Command(DSH_DELETE, again), 0);
}

TEST(EntryPoints, OwnerAndSheetId) {
  const uint32_t sheet = NewSheet();
  dshSetOwner(sheet, 0xCAFEF00D);
  EXPECT_EQ(dshGetOwner(sheet), 0xCAFEF00Du);
  dshSetSheetId(sheet, 0xFFFF);
  EXPECT_EQ(dshGetSheetId(sheet), 0xFFFF);
  Delete(sheet);
}

TEST(EntryPoints, EditRefusesAStaleSheetAndLinksAreNeverStale) {
  uint32_t stale = 0x7777;
  EXPECT_EQ(Command(DSH_EDIT, stale), 0);
  uint32_t sheet = NewSheet();
  int32_t result = -1;
  EXPECT_EQ(Command(DSH_HAS_STALE_LINKS, sheet, &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Command(DSH_UPDATE_LINKS, sheet), 1);
  Delete(sheet);
}

TEST(EntryPoints, AskUpdateLinksAnswersTheUser) {
  for (const int answer : {IDNO, IDYES}) {
    std::string asked;
    auto previous = platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest& box) {
      asked = box.text + "|" + box.caption;
      return answer;
    });
    uint32_t none = 0;
    int32_t result = -1;
    EXPECT_EQ(Command(DSH_ASK_UPDATE_LINKS, none, &result), 1);
    EXPECT_EQ(result, answer == IDYES ? 1 : 0);
    EXPECT_EQ(asked, "This datasheet contains OLE links.\nDo you want to update them now?|Quendar Datasheet");
    platform::user::SetMessageBoxHandler(previous);
  }
}

TEST(EntryPoints, OrdinalTableNamesEveryEntryPoint) {
  HMODULE module = LoadLibraryA("libqndsh50.so");
  ASSERT_NE(module, static_cast<HMODULE>(0));
  const int ordinals[] = {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  for (int ordinal : ordinals) EXPECT_NE(GetProcAddress(module, QND_ORDINAL_NUMBER(ordinal)), nullptr) << ordinal;
  for (int unused : {1, 2, 4, 17}) EXPECT_EQ(GetProcAddress(module, QND_ORDINAL_NUMBER(unused)), nullptr) << unused;
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(module, QND_ORDINAL_NUMBER(3))), reinterpret_cast<void*>(&dshRequest));
  FreeLibrary(module);
}

TEST(EntryPoints, SheetsTravelThroughFilesAndStreams) {
  uint32_t sheet = NewSheet();
  dshSetCellText(sheet, 4, 2, "travels");
  dshRequestRecord save{};
  save.command = DSH_SAVE_FILE;
  save.sheet = sheet;
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/entry.qds";
  std::strcpy(save.path, path.c_str());
  ASSERT_EQ(dshRequest(&save), 1);

  dshRequestRecord load{};
  load.command = DSH_LOAD_FILE;
  std::strcpy(load.path, path.c_str());
  ASSERT_NE(dshRequest(&load), 0);
  EXPECT_EQ(CellText(load.sheet, 4, 2, 20), "travels");

  char name[MAX_PATH];
  std::strcpy(name, (path + ".stream").c_str());
  const LONG out = bxOpenEx(name, 0x9042);
  ASSERT_NE(out, -1);
  dshRequestRecord write{};
  write.command = DSH_SAVE_STREAM;
  write.sheet = load.sheet;
  write.stream = out;
  EXPECT_EQ(dshRequest(&write), 1);
  bxSetPos(out, 0, 0);
  dshRequestRecord read{};
  read.command = DSH_LOAD_STREAM;
  read.stream = out;
  ASSERT_EQ(dshRequest(&read), 1);
  EXPECT_EQ(CellText(read.sheet, 4, 2, 20), "travels");
  bxClose(out, nullptr);

  dshRequestRecord missing{};
  missing.command = DSH_LOAD_FILE;
  std::strcpy(missing.path, (path + ".none").c_str());
  EXPECT_EQ(dshRequest(&missing), 0);
  EXPECT_EQ(missing.sheet, 0u);
  dshRequestRecord noStream{};
  noStream.command = DSH_LOAD_STREAM;
  EXPECT_EQ(dshRequest(&noStream), 0);
  for (uint32_t s : {sheet, load.sheet, read.sheet}) Delete(s);
}

TEST(EntryPoints, LoadFileTakesTextWhenNothingElseReadsIt) {
  const std::string path = std::string(std::getenv("QND_TEST_TMP")) + "/plain.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << "Region\tSales\nNorth\t12.5\n";
  }
  dshRequestRecord load{};
  load.command = DSH_LOAD_FILE;
  std::strcpy(load.path, path.c_str());
  ASSERT_NE(dshRequest(&load), 0);
  EXPECT_EQ(CellText(load.sheet, 1, 0, 20), "North");
  EXPECT_EQ(dshIsCellNumeric(load.sheet, 1, 1), 1);
  Delete(load.sheet);
}
