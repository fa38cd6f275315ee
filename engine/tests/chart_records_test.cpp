// Chart ids, sheet ids and save marks around a save or load, and the load
// fix-up that binds chart records and chart holders to their charts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <utility>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_element_styles.h"
#include "chart/cht_items.h"
#include "chart/cht_records.h"
#include "errors/error_state.h"
#include "model/alloc.h"
#include "model/model.h"
#include "services/services.h"
#include "spfile/spfile.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"

#include <qndul50/streams.h>
#include <platform/memory.h>

namespace {

// Serves as a description to hang in a record's older slots. It adds nothing to its base, and the
// test that uses it compares only the pointer.
struct FakeOlderChart : qxOlderChart {};

// The records of a chart record's compound as tags and payload bytes, in
// order: each is a tag followed by a 32-bit big-endian length and its bytes.
std::vector<std::pair<std::string, std::string>> NestedRecords(const std::vector<uint8_t>& bytes, size_t at) {
  std::vector<std::pair<std::string, std::string>> records;
  // A header takes eight bytes, so the four bytes of a closing "END " at the very end already stop
  // the loop here; the tag test below matters when more bytes follow it.
  while (at + 8 <= bytes.size()) {
    std::string tag(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
    if (tag == "END ") break;
    // The first byte is widened before its shift, as shifting an int by 24 could reach the sign
    // bit. Bytes 00 00 01 02 give 258.
    const size_t length = static_cast<size_t>(bytes[at + 4]) << 24 | bytes[at + 5] << 16 | bytes[at + 6] << 8 | bytes[at + 7];
    // A length that runs past the buffer ends the walk with the records read so far, so a cut-off
    // stream shows up as a wrong count in the caller.
    if (at + 8 + length > bytes.size()) break;
    records.emplace_back(tag, std::string(bytes.begin() + static_cast<long>(at) + 8,
                                          bytes.begin() + static_cast<long>(at + 8 + length)));
    at += 8 + length;
  }
  return records;
}

// Each test gets a fresh presentation and works on the chart document inside it. The helpers add
// charts and records, the test sets ids by hand or through spAssignSaveIds, then runs a save or
// load step and reads the marks, ids and links it left.
class ChartRecordsTest : public ::testing::Test {
 protected:
  // The document is borrowed from the presentation and is never freed on its own. The error state
  // is reset last, so an error left by creating the presentation cannot be taken for one of the
  // test's.
  void SetUp() override {
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    document_ = static_cast<chtDocument*>(presentation_->chartEngine);
    ASSERT_NE(document_, nullptr);
    engSetError(0, 0);
  }
  // The error state outlives the presentation, so it is cleared again for the next test.
  void TearDown() override {
    objFreePresentation(presentation_);
    engSetError(0, 0);
  }

  // Every call makes its own sheet, so on a fresh document the first chart belongs to
  // datasheets[0] and the second to datasheets[1]. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value.
  chtChart* NewDataChart() {
    uint32_t sheet = 0;
    EXPECT_EQ(chtNewDatasheet(document_, &sheet), CHT_OK);
    chtChart* chart = nullptr;
    EXPECT_EQ(chtNewChart(document_, &chart, sheet), CHT_OK);
    return chart;
  }

  chtChart* NewFormatChart() {
    chtChart* chart = nullptr;
    EXPECT_EQ(chtNewFormat(document_, &chart), CHT_OK);
    return chart;
  }

  // A chart item on a new slide whose record names a chart by its loaded id.
  qxItem* ChartItemNaming(SHORT id) {
    // Each call appends a slide of its own, so two items naming the same chart stand on successive
    // slides in the order of the calls.
    qxPage* page = objNewSlide();
    objLinkPage(presentation_, page, kInsertLast, nullptr);
    qxItem* item = objNewItem(nullptr);
    item->type = type_code::kItemClass | item_kind::kChart;
    auto* chart = reinterpret_cast<qxChart*>(chtNewChartData(nullptr));
    chart->id = id;
    item->chart = reinterpret_cast<qxObject*>(chart);
    objLinkItem(page, item, kInsertLast, nullptr);
    return item;
  }

  // The item keeps its record as a plain qxObject, so this cast holds only for items made with a
  // chart record.
  static qxChart* Record(qxItem* item) { return reinterpret_cast<qxChart*>(item->chart); }

  qxPresentation* presentation_ = nullptr;
  chtDocument* document_ = nullptr;
};

// Two data charts and one format chart show that the lists count separately: the data charts get 1
// and 2 while the format chart gets 1 again.
TEST_F(ChartRecordsTest, IdsNumberEachListFromOneAndSheetsByTheirPlaceAndClearAgain) {
  chtChart* a = NewDataChart();
  chtChart* b = NewDataChart();
  chtChart* f = NewFormatChart();
  ASSERT_EQ(document_->datasheets.GetSize(), 2);
  spAssignSaveIds(presentation_);
  EXPECT_EQ(chtGetChartId(a), 1);
  EXPECT_EQ(chtGetChartId(b), 2);
  EXPECT_EQ(chtGetChartId(f), 1);
  EXPECT_EQ(chtDatasheetLibrary().GetSheetId(document_->datasheets[0].sheet), 1);
  EXPECT_EQ(chtDatasheetLibrary().GetSheetId(document_->datasheets[1].sheet), 2);
  EXPECT_EQ(chtFindChartById(document_, 2), b);
  // The low 16 bits of 0x10002 are 2, and the lookup answers as it does for 2.
  EXPECT_EQ(chtFindChartById(document_, 0x10002), b);
  EXPECT_EQ(chtFindFormatChartById(document_, 1), f);
  // A chart without an id reads as 0, so 0 must not find one.
  EXPECT_EQ(chtFindChartById(document_, 0), nullptr);
  EXPECT_EQ(chtFindDatasheetById(document_, 2), document_->datasheets[1].sheet);
  EXPECT_EQ(chtFindDatasheetById(document_, 3), 0u);
  EXPECT_EQ(chtFindDatasheetById(nullptr, 1), 0u);

  // Marking the chart first gives the clearing something to undo, both on the chart and on its
  // sheet.
  ASSERT_EQ(chtMarkChartUsed(a), CHT_OK);
  spClearLoadMarks(presentation_);
  EXPECT_EQ(chtGetChartId(a), 0);
  EXPECT_EQ(chtGetChartId(f), 0);
  EXPECT_EQ(chtDatasheetLibrary().GetSheetId(document_->datasheets[0].sheet), 0);
  EXPECT_EQ(a->saveMark, 0);
  EXPECT_EQ(document_->datasheets[0].value, 0u);
  EXPECT_EQ(chtGetChartId(nullptr), 0);
}

TEST_F(ChartRecordsTest, MarkingAChartMarksItsSheetAndAnswers2WithoutOne) {
  chtChart* a = NewDataChart();
  chtChart* b = NewDataChart();
  // Starting from zero marks makes it visible that marking b leaves the sheet of a alone.
  ASSERT_EQ(chtSetAllSaveMarks(document_, 0), CHT_OK);
  EXPECT_EQ(chtMarkChartUsed(b), CHT_OK);
  EXPECT_EQ(b->saveMark, 1);
  EXPECT_EQ(document_->datasheets[1].value, 1u);
  EXPECT_EQ(document_->datasheets[0].value, 0u);
  // Without a sheet the call reports failure but has still marked the chart, so its status does
  // not mean that nothing changed.
  a->datasheet = 0;
  EXPECT_EQ(chtMarkChartUsed(a), CHT_BAD_ARGUMENT);
  EXPECT_EQ(a->saveMark, 1);
  EXPECT_EQ(chtMarkChartUsed(nullptr), CHT_BAD_ARGUMENT);
  // Mode 2 marks everything, even the sheet not marked so far. Mode 1 then takes the marks away,
  // ready for marking single charts.
  EXPECT_EQ(chtSetSaveMode(document_, 2), CHT_OK);
  EXPECT_EQ(document_->datasheets[0].value, 1u);
  EXPECT_EQ(chtSetSaveMode(document_, 1), CHT_OK);
  EXPECT_EQ(b->saveMark, 0);
  EXPECT_EQ(chtSetSaveMode(nullptr, 0), CHT_BAD_ARGUMENT);
}

TEST_F(ChartRecordsTest, StatusesBecomeEngineErrorsOfModule11) {
  const struct {
    LONG status, message;
  } cases[] = {{0, 0}, {2, 2200}, {4, 2100}, {5, 2202}, {6, 2202}, {10, 2202}, {11, 2202}, {9, 2011}, {3, 2201}, {8, 2201}};
  for (const auto& c : cases) {
    // Resetting for each case keeps the error of the previous one from satisfying the next, which
    // matters where neighbours share a message, as 5 and 6 do with 2202.
    engSetError(0, 0);
    EXPECT_EQ(chtStatusToEngineError(c.status), c.message) << c.status;
    EXPECT_EQ(engGetErrorState().pending, c.message) << c.status;
    if (c.message != 0) {
      EXPECT_STREQ(engGetErrorState().module, "chtfnx04");
    }
  }
}

TEST_F(ChartRecordsTest, TheFixupBindsEachRecordToItsChartOnceAndClearsTheIds) {
  // A chart without an id comes first, so a fix-up that simply took the first chart would fail.
  NewDataChart();
  chtChart* second = NewDataChart();
  second->chartId = 2;
  qxItem* item = ChartItemNaming(2);
  // The twin asks for a chart that the first item has already taken. It stays unbound, since two
  // records bound to one chart would both claim it, yet its id is cleared as well.
  qxItem* twin = ChartItemNaming(2);
  qxItem* stray = ChartItemNaming(7);
  spFixupPresentation(presentation_);
  EXPECT_EQ(Record(item)->instance, second);
  EXPECT_EQ(Record(item)->item, item);
  EXPECT_EQ(Record(item)->id, 0);
  EXPECT_EQ(second->itemOwned, 1);
  EXPECT_EQ(Record(twin)->instance, nullptr);
  EXPECT_EQ(Record(twin)->id, 0);
  EXPECT_EQ(Record(stray)->instance, nullptr);
  // The bound chart goes with its record, once.
  chtFreeChartData(std::exchange(item->chart, nullptr));
  // The exchange emptied the item's pointer before the free, so TearDown does not meet the record
  // again.
  EXPECT_EQ(chtFindChartById(document_, 2), nullptr);
}

TEST_F(ChartRecordsTest, ChartHoldersTakeTheirFormatChartsAndThePresentation) {
  // This format chart has no id set and stands first in the list, so the holder must be matched by
  // id and not by position.
  NewFormatChart();
  chtChart* format = NewFormatChart();
  format->chartId = 2;
  auto* holder = reinterpret_cast<qxChart*>(chtNewChartData(nullptr));
  holder->id = 2;
  ASSERT_TRUE(objAttachClient(holder, presentation_));
  // The holder stays in the list but names no presentation, which the fix-up has to fill in. The
  // page itself is empty: the holder is reached through the presentation.
  holder->head.presentation = nullptr;
  qxPage* page = objNewSlide();
  objLinkPage(presentation_, page, kInsertLast, nullptr);
  spFixupPageWithMaster(presentation_, page);
  EXPECT_EQ(holder->instance, format);
  EXPECT_EQ(holder->id, 0);
  EXPECT_EQ(holder->head.presentation, presentation_);
}

// A chart record leaves the chart list wherever it stands in it, also while
// it names no presentation yet; the records around it stay linked.
TEST_F(ChartRecordsTest, DetachingAChartRecordKeepsTheOthersLinked) {
  std::vector<qxChart*> holders;
  for (int i = 0; i < 3; ++i) {
    holders.push_back(reinterpret_cast<qxChart*>(chtNewChartData(nullptr)));
    ASSERT_TRUE(objAttachClient(holders.back(), presentation_));
  }
  // Follows the list from its head each time it is called, so every comparison sees the links as
  // they are at that moment.
  auto listed = [&] {
    std::vector<qxChartHead*> heads;
    for (qxChartHead* h = presentation_->firstChart; h != nullptr; h = h->next) heads.push_back(h);
    return heads;
  };
  objDetachClient(holders[1]);
  EXPECT_EQ(listed(), (std::vector<qxChartHead*>{&holders[0]->head, &holders[2]->head}));
  EXPECT_EQ(holders[1]->head.presentation, nullptr);
  // With its own pointer cleared the record cannot say which list it is in, so the presentation is
  // passed along.
  holders[2]->head.presentation = nullptr;
  objDetachClient(holders[2], presentation_);
  // This record is already out of the list; detaching it again must change nothing.
  objDetachClient(holders[1]);
  EXPECT_EQ(listed(), (std::vector<qxChartHead*>{&holders[0]->head}));
  EXPECT_TRUE(objAttachClient(holders[1], presentation_)) << "a detached record links again";
  objDetachClient(holders[0]);
  objDetachClient(holders[1]);
  // Unlinked records no longer belong to the presentation, so the test frees them itself.
  for (qxChart* holder : holders) chtFreeChartData(reinterpret_cast<qxObject*>(holder));
}

TEST_F(ChartRecordsTest, AnOlderDescriptionThatCannotBeConvertedStaysWithItsItem) {
  // Id 0 names no chart, which leaves the older description as the record's only content.
  qxItem* item = ChartItemNaming(0);
  auto* description = new FakeOlderChart;
  Record(item)->older[older_chart::kGrpc] = description;
  spFixupPresentation(presentation_);
  ASSERT_NE(item->chart, nullptr);
  EXPECT_EQ(Record(item)->older[older_chart::kGrpc], description);
  EXPECT_EQ(Record(item)->instance, nullptr);
}

TEST_F(ChartRecordsTest, AChartRecordIsWrittenInTheFilesTagOrderAndMarksItsChart) {
  chtChart* instance = NewDataChart();
  chtSetAllSaveMarks(document_, 0);
  instance->chartId = 4;
  auto* chart = reinterpret_cast<qxChart*>(chtNewChartData(nullptr));
  ASSERT_TRUE(chtResetElementStyles(chart));
  chart->instance = instance;
  std::memcpy(chart->name, "Sales", 5);
  const LONG file = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  // The current file is shared state, so it is replaced only for the write and put back straight
  // after.
  const LONG previous = spCurrentFile().file;
  spCurrentFile().file = file;
  EXPECT_EQ(chtWriteChartRecord(file, chart), 0);
  spCurrentFile().file = previous;

  // Length, "SHID" 4, "STNM" "Sales", the styles, "END ".
  const LONG size = bxGetPos(file);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  bxSetPos(file, 0, 0);
  bxLread(file, bytes.data(), size);
  HGLOBAL block = 0;
  // Closing a memory file hands its block to the caller, who has to free it.
  bxClose(file, &block);
  if (block != 0) GlobalFree(block);
  const LONG length = bytes[0] << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
  EXPECT_EQ(length, size - 4);
  // The text holds a zero byte, so its length of 6 is given; otherwise the string would end after
  // the tag.
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 10), std::string("SHID\0\x04", 6));
  EXPECT_EQ(std::string(bytes.begin() + 10, bytes.begin() + 20), std::string("STNM\x05Sales", 10));
  EXPECT_EQ(std::string(bytes.end() - 4, bytes.end()), "END ");

  std::vector<std::string> expected;
  // Gives AT00 to AT31, with a zero put before one-digit numbers. With the 22 tags below that
  // makes 54 records.
  for (int i = 0; i < 32; ++i) expected.push_back("AT" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  for (const char* tag : {"ATG0", "ATG1", "ATG2", "ATG3", "ATJ0", "ATJ1", "ATJ2", "ATJ3", "ATN0", "ATN1", "ATN2",
                          "ATN3", "ATLD", "ATPN", "ATP1", "ATP2", "ATP3", "ATTB", "ATT0", "ATT1", "ATT2", "ATT3"})
    expected.push_back(tag);
  // The styles start after the length (4 bytes), "SHID" with its id (6) and "STNM" with its name
  // (10), which makes 20.
  const auto written = NestedRecords(bytes, 20);
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i].first, expected[i]) << i;
  EXPECT_EQ(written[45].second, written[47].second) << "ATPN holds the style of ATP2";
  EXPECT_EQ(chart->id, 4);
  EXPECT_EQ(instance->saveMark, 1);
  EXPECT_EQ(document_->datasheets[0].value, 1u);
  // The chart belongs to the document here, so it is taken off the record before the record is
  // freed.
  chart->instance = nullptr;
  chtFreeChartData(reinterpret_cast<qxObject*>(chart));
}

TEST_F(ChartRecordsTest, APartialSaveWritesOnlyWhatItsChartRecordsMarked) {
  chtChart* kept = NewDataChart();
  NewDataChart();
  chtChart* format = nullptr;
  ASSERT_EQ(chtNewFormat(document_, &format), CHT_OK);
  spAssignSaveIds(presentation_);
  // Mode 1 clears the marks, so it must come before the one chart is marked.
  ASSERT_EQ(chtSetSaveMode(document_, 1), CHT_OK);
  ASSERT_EQ(chtMarkChartUsed(kept), CHT_OK);
  const LONG file = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  ASSERT_EQ(chtWriteChartDocumentRecord(file, document_), 0);
  const LONG size = bxGetPos(file);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  bxSetPos(file, 0, 0);
  bxLread(file, bytes.data(), size);
  HGLOBAL block = 0;
  bxClose(file, &block);
  if (block != 0) GlobalFree(block);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "GMPM");
  const LONG length = bytes[4] << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7];
  // The length counts neither itself nor the tag, 8 bytes together.
  EXPECT_EQ(length, size - 8);
  // Counts the places where four equal bytes b start. Places may overlap, so a run of five would
  // count twice. The search begins behind the tag and length.
  const auto count = [&](uint8_t b) {
    LONG n = 0;
    for (size_t i = 8; i + 4 <= bytes.size(); ++i)
      n += bytes[i] == b && bytes[i + 1] == b && bytes[i + 2] == b && bytes[i + 3] == b;
    return n;
  };
  EXPECT_EQ(count(0x44), 2) << "one data chart between its two markers";
  EXPECT_EQ(count(0x22), 0);
  EXPECT_EQ(count(0xCC), 2) << "one datasheet";
  EXPECT_EQ(kept->sheetId, 1);
}

}  // namespace
