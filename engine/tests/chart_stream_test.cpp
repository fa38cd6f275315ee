// The chart document stream of "GMPM": round trips through the real
// datasheet library, the other byte order, unknown and oversized fields, the
// style-only form, and the load's binding and merging of datasheets.
#include <gtest/gtest.h>

#include <platform/memory.h>
#include <platform/modules.h>

#include <qndsh50/datasheet.h>
#include <qndul50/libload.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_records.h"
#include "chart/cht_stream.h"
#include "tests/chart_stream_bytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A utility memory stream holding the bytes written to it.
class MemoryStream {
 public:
  // No buffer is passed in here, so what is written ends up in a block that the destructor gets
  // back from bxClose and frees.
  MemoryStream() : handle_(bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0)) {}
  // For reading, the bytes are copied so that the stream does not depend on the caller's vector.
  // An empty vector may have a null data(), hence the padding to one byte; the length passed on is
  // still that of the input, 0 in that case.
  explicit MemoryStream(const Bytes& bytes) : copy_(bytes) {
    copy_.resize(std::max<size_t>(copy_.size(), 1));
    // The handle works on a pointer into copy_, so copy_ must not be resized or replaced while the
    // handle is open.
    handle_ = bxOpenMemFileEx(copy_.data(), BXF_MEMPTR | BXF_READ, static_cast<LONG>(bytes.size()));
  }
  ~MemoryStream() {
    HGLOBAL block = 0;
    // The block starts at 0, so GlobalFree runs only when bxClose has handed one back.
    bxClose(handle_, &block);
    if (block != 0) GlobalFree(block);
  }
  chtStreamOps ops() const { return chtHandleStream(handle_); }
  // Takes the current position as the length, so the result is complete only while the position
  // stands at the end of what was written. The position is put back there afterwards, so writing
  // could go on.
  Bytes bytes() const {
    const LONG end = bxGetPos(handle_);
    bxSetPos(handle_, 0, 0);
    Bytes out(static_cast<size_t>(end));
    if (end > 0) bxLread(handle_, out.data(), end);
    bxSetPos(handle_, end, 0);
    return out;
  }
  LONG position() const { return bxGetPos(handle_); }

 private:
  Bytes copy_;
  LONG handle_ = -1;
};

// The slot's own type is the type the export is cast to. Nothing checks it against the real
// signature, so each ordinal has to be paired with the right field.
template <class Slot>
void BindSlot(HMODULE module, WORD ordinal, Slot& slot) {
  slot = platform::ProcAs<Slot>(GetProcAddress(module, QND_ORDINAL_NUMBER(ordinal)));
}

// The real library's entries, for a wrapper that changes one request.
chtDatasheetCalls RealLibrary() {
  char name[] = "qndsh50";
  HMODULE module = bxLoadLibrary(BXLIB_NAMED, name, nullptr);
  // Slots without a BindSlot line below keep the value they get here.
  chtDatasheetCalls c{};
  BindSlot(module, 3, c.request);
  BindSlot(module, 5, c.getCellText);
  BindSlot(module, 7, c.getCellValue);
  BindSlot(module, 9, c.setCellText);
  BindSlot(module, 10, c.setCellValue);
  BindSlot(module, 16, c.setReplotCallback);
  BindSlot(module, 20, c.getPlotRange);
  BindSlot(module, 21, c.setPlotRange);
  BindSlot(module, 22, c.getTitle);
  BindSlot(module, 23, c.setTitle);
  BindSlot(module, 28, c.setOwner);
  BindSlot(module, 29, c.getOwner);
  BindSlot(module, 24, c.getSheetId);
  BindSlot(module, 25, c.setSheetId);
  BindSlot(module, 26, c.isSameSheet);
  return c;
}

// One list serves all tests of the program, which is why SetUp empties it.
std::vector<LONG>& SeenRequests() {
  static std::vector<LONG> seen;
  return seen;
}
// The wrapper sits in a plain function pointer slot and cannot carry state of its own, so the real
// entry and the set of silenced commands are globals.
LONG (*g_realRequest)(dshRequestRecord*) = nullptr;
std::set<LONG> g_silent;  // commands the wrapper fails

// The command is noted before the silence check, so a test can count a request that was failed on
// purpose. A silenced command answers 0 and never reaches the real library.
LONG WrappedRequest(dshRequestRecord* request) {
  SeenRequests().push_back(request->command);
  if (g_silent.count(request->command) != 0) return 0;
  return g_realRequest(request);
}

// Tests build charts in document_, save them to bytes and read these into loaded_. Both documents
// work through the one shared datasheet library object, which uses calls_ while a test runs.
class ChartStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calls_ = RealLibrary();
    ASSERT_NE(calls_.request, nullptr);
    // The real entry has to be kept before the slot is overwritten; the other way round the
    // wrapper would call itself without end.
    g_realRequest = calls_.request;
    calls_.request = WrappedRequest;
    // The library is given the address of a fixture member, so TearDown has to take it away again
    // before the fixture is gone.
    chtDatasheetLibrary().Use(&calls_);
    SeenRequests().clear();
    g_silent.clear();
    document_.Init();
    chtInitOperations(&document_.operations);
    loaded_.Init();
    chtInitOperations(&loaded_.operations);
  }
  void TearDown() override {
    // The documents go first, while the call table is still installed, so that requests about
    // their datasheets can still be answered.
    document_.Destroy();
    loaded_.Destroy();
    chtDatasheetLibrary().Use(nullptr);
  }

  // Fills two cells with first and first + 1: Sheet(document_, 8) holds 8 and 9, and a chart made
  // on it by DataChart has 8.0 as its first value.
  uint32_t Sheet(chtDocument& document, double first) {
    uint32_t sheet = 0;
    EXPECT_EQ(chtNewDatasheet(&document, &sheet), CHT_OK);
    chtSetCell(sheet, 1, 1, first, nullptr);
    chtSetCell(sheet, 2, 1, first + 1, nullptr);
    return sheet;
  }

  // The range is set before the data is loaded, because the load reads the cells the range names.
  chtChart* DataChart(chtDocument& document, uint32_t sheet) {
    chtChart* chart = nullptr;
    EXPECT_EQ(chtNewChart(&document, &chart, sheet), CHT_OK);
    const LONG range[4] = {1, 1, 1, 2};
    chtSetDataRange(chart, range);
    chtLoadDatasheetData(chart);
    // Laid out in its frame, as a chart on a slide is and as a loaded one is again.
    const chtBox frame = chart->frameBox;
    chtSetFrame(chart, &frame);
    return chart;
  }

  // Marks and ids are set before the save, which writes what is marked. Without a status pointer a
  // failure fails the test; with one the caller judges the result, and the bytes written up to the
  // failure are still returned.
  Bytes Save(chtDocument& document, LONG* status = nullptr) {
    chtSetAllSaveMarks(&document, 1);
    chtAssignChartIds(&document);
    MemoryStream out;
    const chtStreamOps ops = out.ops();
    const LONG r = chtSaveChartDocument(&document, &ops);
    if (status != nullptr) *status = r;
    else EXPECT_EQ(r, CHT_OK);
    return out.bytes();
  }

  // Gives the status back unchecked, so broken streams can be tried too. The document is not
  // emptied first: several loads in one test go into the same document.
  LONG Load(chtDocument& document, const Bytes& bytes) {
    MemoryStream in(bytes);
    const chtStreamOps ops = in.ops();
    return chtLoadChartDocument(&document, &ops);
  }

  // Works on any list linked by next; an empty list counts 0.
  template <class Node>
  static LONG Count(const Node* head) {
    LONG n = 0;
    for (; head != nullptr; head = head->next) ++n;
    return n;
  }

  chtDatasheetCalls calls_{};
  chtDocument document_;
  chtDocument loaded_;
};

TEST_F(ChartStreamTest, AnEmptyDocumentIsTwoStreamMarkers) {
  const Bytes bytes = Save(document_);
  // The marker 0x88008800 is stored low byte first as 00 88 00 88, once to open the stream and
  // once to close it.
  EXPECT_EQ(bytes, (Bytes{0x00, 0x88, 0x00, 0x88, 0x00, 0x88, 0x00, 0x88}));
  EXPECT_EQ(Load(loaded_, bytes), CHT_OK);
  EXPECT_EQ(loaded_.charts, nullptr);
  // Without datasheets in the stream the library is not asked about stale links.
  EXPECT_EQ(std::count(SeenRequests().begin(), SeenRequests().end(), DSH_HAS_STALE_LINKS), 0);
}

TEST_F(ChartStreamTest, SaveLoadSaveGivesTheSameBytesAndEqualCharts) {
  const uint32_t sheet = Sheet(document_, 5);
  chtChart* a = DataChart(document_, sheet);
  std::strcpy(a->title, "Quarterly sales");
  a->type = CHT_BAR | CHT_3D;
  a->axes[1].autoMinimum = 0;
  a->axes[1].minimum = -2.5;
  a->axes[2].format.decimals = 3;
  a->legend.attrs.style = 5;
  std::strcpy(a->axes[0].labelAttrs.face, "Arial");
  a->explode[3] = 9;
  // The changes above came after DataChart laid the chart out, while a loaded chart is laid out
  // with them in place. Setting the frame again brings both to the same state, which the byte
  // comparison needs. The box is copied so that the call does not read from the chart it changes.
  const chtBox frame = a->frameBox;
  chtSetFrame(a, &frame);
  chtChart* b = DataChart(document_, Sheet(document_, 10));
  b->pieStartAngle = 270;
  chtChart* format = nullptr;
  ASSERT_EQ(chtNewFormat(&document_, &format), CHT_OK);
  format->rotation[2] = 33;

  const Bytes first = Save(document_);
  ASSERT_EQ(Load(loaded_, first), CHT_OK);
  ASSERT_EQ(Count(loaded_.charts), 2);
  ASSERT_EQ(Count(loaded_.formatCharts), 1);
  EXPECT_EQ(loaded_.datasheets.GetSize(), 2);
  const chtChart* back = loaded_.charts;
  EXPECT_STREQ(back->title, "Quarterly sales");
  EXPECT_EQ(back->type, CHT_BAR | CHT_3D);
  EXPECT_EQ(back->axes[1].minimum, -2.5);
  EXPECT_EQ(back->axes[2].format.decimals, 3);
  EXPECT_EQ(back->legend.attrs.style, 5u);
  EXPECT_STREQ(back->axes[0].labelAttrs.face, "Arial");
  EXPECT_EQ(back->explode[3], 9);
  // The id only ties a chart to its sheet inside the stream; after the load it is 0 and the
  // datasheet handle has taken its place.
  EXPECT_EQ(back->sheetId, 0);
  EXPECT_EQ(back->datasheet, loaded_.datasheets[0].sheet);
  EXPECT_EQ(back->next->datasheet, loaded_.datasheets[1].sheet);
  EXPECT_EQ(back->next->pieStartAngle, 270);
  EXPECT_EQ(Count(back->series), Count(a->series));
  EXPECT_EQ(loaded_.formatCharts->rotation[2], 33);

  // The checks above cover chosen fields; comparing a second save with the first also catches a
  // difference in any other saved field.
  const Bytes second = Save(loaded_);
  // With both ends given, mismatch stops at the shorter sequence, so the message has a valid
  // offset even when the lengths differ.
  const auto diverged = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
  EXPECT_EQ(second, first) << "first difference at byte " << (diverged.first - first.begin());
}

TEST_F(ChartStreamTest, AStreamOfTheOtherByteOrderLoadsToEqualCharts) {
  chtChart* chart = nullptr;
  ASSERT_EQ(chtNewChart(&document_, &chart, 0xFFFFFFFF), CHT_OK);
  // Reversed() can only follow charts without datasheets, so this chart must not bring one into
  // the stream.
  chart->datasheet = 0;
  chart->type = CHT_PIE;
  // Negative and uneven values show a missed swap. As 16 bits, -90 is 0xFFA6; read in the wrong
  // order it would be 0xA6FF, which is -22785.
  chart->pieStartAngle = -90;
  chart->viewDistance = -770048;
  chart->axes[3].maximum = 1234.5;
  chart->frameBox = {1, 2, 3, 4, 5, 6};
  chart->plotRange[2] = 7;
  chart->series = new chtSeries();
  chart->series->value = 0.25;
  // Four different bytes, so any wrong order changes the value.
  chart->series->pictograph = 0x01020304;
  std::strcpy(chart->footnote, "Source");
  const Bytes native = Save(document_);
  const Bytes reversed = chart_stream_bytes::Reversed(native);
  ASSERT_NE(reversed, native);
  // The native stream begins with 0x00, so this one byte shows that the opening marker is
  // reversed.
  EXPECT_EQ(reversed[0], 0x88);
  ASSERT_EQ(Load(loaded_, reversed), CHT_OK);
  const chtChart* back = loaded_.charts;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->type, CHT_PIE);
  EXPECT_EQ(back->pieStartAngle, -90);
  EXPECT_EQ(back->viewDistance, -770048);
  EXPECT_EQ(back->axes[3].maximum, 1234.5);
  EXPECT_EQ(back->frameBox.z1, 6);
  EXPECT_EQ(back->plotRange[2], 7);
  ASSERT_NE(back->series, nullptr);
  EXPECT_EQ(back->series->value, 0.25);
  EXPECT_EQ(back->series->pictograph, 0x01020304u);
  EXPECT_STREQ(back->footnote, "Source");
  // A document read from the other byte order is saved in the native one again.
  EXPECT_EQ(Save(loaded_), native);
}

TEST_F(ChartStreamTest, UnknownFieldsAreSkippedAlsoInsideNestedRecords) {
  using namespace chart_stream_bytes;
  Bytes s = Mark(0x88008800);
  Append(s, Mark(0x44444444));
  // An unknown field is passed over by its length word: this one takes 2 + 2 + 3 = 7 bytes, and
  // the next id has to be read right behind them.
  Append(s, Field(200, {1, 2, 3}));
  Append(s, Field(1, Le16(CHT_LINE)));
  // Fields 3 and 4 follow the unknown one inside the nested record, so they arrive only if the
  // inner reader steps over exactly its two bytes. Field 14 below checks the same for the outer
  // reader after the whole record.
  Append(s, Nested(60, {Field(250, {9, 9}), Field(3, {0}), Field(4, {0})}));
  Append(s, Field(14, Le16(45)));
  Append(s, End());
  Append(s, Mark(0x44444444));
  Append(s, Mark(0x88008800));
  ASSERT_EQ(Load(loaded_, s), CHT_OK);
  ASSERT_NE(loaded_.charts, nullptr);
  EXPECT_EQ(loaded_.charts->type, CHT_LINE);
  EXPECT_EQ(loaded_.charts->axes[0].titleShown, 0);
  EXPECT_EQ(loaded_.charts->axes[0].labelsShown, 0);
  EXPECT_EQ(loaded_.charts->pieStartAngle, 45);
}

TEST_F(ChartStreamTest, ALongTitleIsCutToItsFieldAndAShortOneFillsItsLength) {
  using namespace chart_stream_bytes;
  Bytes s = Mark(0x88008800);
  // A chart between these markers lands in formatCharts; one between 0x44444444 markers lands in
  // charts.
  Append(s, Mark(0x22222222));
  // Of the 60 characters 49 are kept, but all 60 bytes must be consumed, or field 65 would be
  // looked for among the remaining letters.
  Append(s, Field(64, Bytes(60, 'T')));
  Append(s, Field(65, {'A', 'b'}));
  Append(s, Field(14, Le16(12)));
  Append(s, End());
  Append(s, Mark(0x22222222));
  Append(s, Mark(0x88008800));
  ASSERT_EQ(Load(loaded_, s), CHT_OK);
  const chtChart* chart = loaded_.formatCharts;
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(std::string(chart->title), std::string(49, 'T'));
  // The two bytes come without a closing zero, so only these two are compared.
  EXPECT_EQ(std::memcmp(chart->subtitle, "Ab", 2), 0);
  EXPECT_EQ(chart->pieStartAngle, 12);
}

TEST_F(ChartStreamTest, TheStyleOnlyFormLeavesOutTitlesRangeCountsSheetAndAxisLimits) {
  chtChart* format = nullptr;
  ASSERT_EQ(chtNewFormat(&document_, &format), CHT_OK);
  std::strcpy(format->title, "Not kept");
  format->plotRange[3] = 12;
  format->seriesCount = 4;
  format->sheetId = 3;
  format->axes[1].maximum = 99;
  format->axes[1].autoMaximum = 0;
  format->axes[1].titleShown = 1;
  format->pieThickness = 11;
  ASSERT_EQ(Load(loaded_, Save(document_)), CHT_OK);
  const chtChart* back = loaded_.formatCharts;
  ASSERT_NE(back, nullptr);
  // Fields left out of the stream are compared with a newly made format instead of fixed numbers,
  // so the test holds when the defaults change.
  chtChart* fresh = nullptr;
  ASSERT_EQ(chtNewFormat(&loaded_, &fresh), CHT_OK);
  EXPECT_STREQ(back->title, fresh->title);
  EXPECT_EQ(back->plotRange[3], 0);
  EXPECT_EQ(back->seriesCount, fresh->seriesCount);
  EXPECT_EQ(back->sheetId, 0);
  EXPECT_EQ(back->axes[1].maximum, fresh->axes[1].maximum);
  EXPECT_EQ(back->axes[1].autoMaximum, fresh->axes[1].autoMaximum);
  // The axis itself is still written: of its fields only the limits and their automatic flags are
  // checked as left out.
  EXPECT_EQ(back->axes[1].titleShown, 1);
  EXPECT_EQ(back->pieThickness, 11);
}

TEST_F(ChartStreamTest, AChartWhoseSheetIdMatchesNoSheetStaysWithoutData) {
  chtChart* chart = DataChart(document_, Sheet(document_, 1));
  Bytes bytes = Save(document_);
  chart->datasheet = 0;
  // The same stream without its datasheet block.
  chtSetAllSaveMarks(&document_, 0);
  // Only this chart is marked, so no datasheet goes into the stream, and the id 4 set by hand
  // finds no partner on loading. That is no error: the load succeeds and the chart has neither
  // sheet nor id.
  chart->saveMark = 1;
  chart->sheetId = 4;
  MemoryStream out;
  const chtStreamOps ops = out.ops();
  ASSERT_EQ(chtSaveChartDocument(&document_, &ops), CHT_OK);
  ASSERT_EQ(Load(loaded_, out.bytes()), CHT_OK);
  ASSERT_NE(loaded_.charts, nullptr);
  EXPECT_EQ(loaded_.charts->datasheet, 0u);
  EXPECT_EQ(loaded_.charts->sheetId, 0);
  EXPECT_EQ(std::count(SeenRequests().begin(), SeenRequests().end(), DSH_HAS_STALE_LINKS), 0);
}

// The duplicate keeps the identity of its source. Both are registered and saved as two sheets, and
// the load keeps one; the chart that used the other must be moved to the sheet that stays.
TEST_F(ChartStreamTest, TwoSheetsOfOneIdentityLeaveOneAndItsChartsRebind) {
  const uint32_t sheet = Sheet(document_, 3);
  // The source goes in through the sheet field, and the new sheet is read from the same record
  // after the call.
  dshRequestRecord duplicate{DSH_REQUEST_TAG, DSH_REQUEST_SIZE, DSH_DUPLICATE, 0, sheet, 0, {}, 0, 0, 0, 0};
  ASSERT_NE(chtDatasheetLibrary().Request(duplicate), 0);
  ASSERT_EQ(chtRegisterDatasheet(&document_, duplicate.sheet), CHT_OK);
  DataChart(document_, sheet);
  DataChart(document_, duplicate.sheet);
  ASSERT_EQ(Load(loaded_, Save(document_)), CHT_OK);
  ASSERT_EQ(loaded_.datasheets.GetSize(), 1);
  ASSERT_EQ(Count(loaded_.charts), 2);
  EXPECT_EQ(loaded_.charts->datasheet, loaded_.datasheets[0].sheet);
  EXPECT_EQ(loaded_.charts->next->datasheet, loaded_.datasheets[0].sheet);
}

TEST_F(ChartStreamTest, ALibrarySilentOnTheLinkQuestionStillGetsItsChartsBound) {
  DataChart(document_, Sheet(document_, 8));
  const Bytes bytes = Save(document_);
  // Set after the save, so only the load meets the silent library.
  g_silent = {DSH_HAS_STALE_LINKS};
  ASSERT_EQ(Load(loaded_, bytes), CHT_OK);
  EXPECT_EQ(std::count(SeenRequests().begin(), SeenRequests().end(), DSH_HAS_STALE_LINKS), 1);
  // A failed answer to the first question must not lead to the second one, yet the charts still
  // have to be bound and their values read from the sheet.
  EXPECT_EQ(std::count(SeenRequests().begin(), SeenRequests().end(), DSH_ASK_UPDATE_LINKS), 0);
  ASSERT_NE(loaded_.charts, nullptr);
  EXPECT_EQ(loaded_.charts->datasheet, loaded_.datasheets[0].sheet);
  ASSERT_NE(loaded_.charts->values, nullptr);
  EXPECT_EQ(loaded_.charts->values[0], 8.0);
}

TEST_F(ChartStreamTest, ASheetThatCannotBeWrittenEndsTheSaveWithout9AndItsEndMarker) {
  DataChart(document_, Sheet(document_, 2));
  // The chart is written before its sheet, so the failure comes when part of the stream is already
  // out.
  g_silent = {DSH_SAVE_STREAM};
  LONG status = 0;
  const Bytes bytes = Save(document_, &status);
  EXPECT_EQ(status, CHT_SAVE_FAILED);
  ASSERT_GE(bytes.size(), 8u);
  // The last four bytes must not look like the closing marker, or a reader could take the cut
  // stream for a complete one.
  EXPECT_NE(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x00, 0x88, 0x00, 0x88}));
  // The library answers again, so the status 9 of the load comes from the stream alone.
  g_silent.clear();
  EXPECT_EQ(Load(loaded_, bytes), CHT_SAVE_FAILED);
  // The chart read before the failure stays.
  EXPECT_EQ(Count(loaded_.charts), 1);
}

TEST_F(ChartStreamTest, WrongMarkersAndShortStreamsAreStatus9) {
  using namespace chart_stream_bytes;
  EXPECT_EQ(Load(loaded_, Mark(0x12345678)), CHT_SAVE_FAILED);
  EXPECT_EQ(Load(loaded_, Bytes{0x00, 0x88}), CHT_SAVE_FAILED);
  // The marker and one field are there, but the stream stops before the field list's end mark. The
  // half-read chart must not stay in the document.
  Bytes open = Mark(0x88008800);
  Append(open, Mark(0x44444444));
  Append(open, Field(1, Le16(1)));
  EXPECT_EQ(Load(loaded_, open), CHT_SAVE_FAILED);
  EXPECT_EQ(loaded_.charts, nullptr);
  // The field list is complete here, but the chart opens with one marker and closes with the other
  // kind's.
  Bytes crossed = Mark(0x88008800);
  Append(crossed, Mark(0x44444444));
  Append(crossed, End());
  Append(crossed, Mark(0x22222222));
  EXPECT_EQ(Load(loaded_, crossed), CHT_SAVE_FAILED);
  EXPECT_EQ(loaded_.charts, nullptr);
  EXPECT_EQ(chtLoadChartDocument(nullptr, nullptr), CHT_BAD_ARGUMENT);
}

}  // namespace
