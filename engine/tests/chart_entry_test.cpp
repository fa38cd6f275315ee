// The chart entry points over the real chart engine and over a recording
// chart service.
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <qnden50/charts.h>
#include <qndul50/memory.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_items.h"
#include "model/alloc.h"
#include "model/model.h"
#include "services/services.h"

namespace {

// Holds a chart item that is on no page, with one small series to draw. instance_ is the engine's
// chart behind the item's record, used to prepare or check what the public calls read and write.
class ChartEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    chtChart* gallery = nullptr;
    ASSERT_EQ(chtNewFormat(static_cast<chtDocument*>(presentation_->chartEngine), &gallery), CHT_OK);
    item_ = objNewItem(nullptr);
    item_->type = type_code::kItemClass | item_kind::kChart;
    item_->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery));
    ASSERT_NE(item_->chart, nullptr);
    // Borrowed from the record and valid as long as item_ lives.
    instance_ = static_cast<chtChart*>(Record()->instance);
    GiveValues(instance_);
  }
  // One series of two values on a fixed axis, so that the 3D column chart has a range to draw.
  static void GiveValues(chtChart* chart) {
    // The old block is released first, because its pointer is overwritten on the next line.
    bxDisposPtr(chart->values);
    // The block has to come from bxNewPtrN, since it is released with bxDisposPtr, as the line
    // above does with the one before it.
    chart->values = static_cast<double*>(bxNewPtrN(2 * sizeof(double)));
    chart->values[0] = 1;
    chart->values[1] = 2;
    chart->rangeSeries = 1;
    chart->rangePoints = 2;
    // Builds the series list from the values and the two counts, so it must follow all three.
    chtRebuildSeries(chart);
    chtAxis& y1 = chart->axes[1];
    // With automatic limits off, the 0 to 10 set here stays in force for the values 1 and 2.
    y1.autoMinimum = y1.autoMaximum = 0;
    y1.minimum = 0;
    y1.maximum = 10;
  }
  void TearDown() override {
    // The item is not part of the presentation's pages, so it is freed separately, and first,
    // since its chart was made from the presentation's engine.
    objFreeItem(item_);
    objFreePresentation(presentation_);
  }

  qxChart* Record() const { return reinterpret_cast<qxChart*>(item_->chart); }
  qxObject* Item() const { return reinterpret_cast<qxObject*>(item_); }

  qxPresentation* presentation_ = nullptr;
  qxItem* item_ = nullptr;
  chtChart* instance_ = nullptr;
};

TEST_F(ChartEntryTest, AGetWithMaskZeroLeavesTheRecordUntouched) {
  qxChartAxisAttrs attrs{};
  // The mask chooses the axes and the switch the fields. With no axis chosen there is nothing to
  // read, so even the states stay 0.
  attrs.all = 1;
  attrs.majorGrid = 77;
  attrs.title = "kept";
  EXPECT_EQ(qxGetChartAxisAttrs(Item(), &attrs), qxOK);
  EXPECT_EQ(+attrs.majorGrid, 77);
  EXPECT_EQ(attrs.states[0], 0);
  EXPECT_STREQ(static_cast<LPCSTR>(attrs.title), "kept");
}

TEST_F(ChartEntryTest, TwoAxesWhoseGridSwitchesDifferReportMixed) {
  // axes[0] is the X axis and axes[1] is Y1, the two that the mask names. The switches differ here
  // and the divisions below agree.
  instance_->axes[0].majorGrid = 1;
  instance_->axes[1].majorGrid = 0;
  instance_->axes[0].divisions = instance_->axes[1].divisions = 7;
  qxChartAxisAttrs attrs{};
  attrs.mask = qxChartAxisX | qxChartAxisY1;
  attrs.states[0] = 1;
  attrs.states[2] = 1;
  EXPECT_EQ(qxGetChartAxisAttrs(Item(), &attrs), qxOK);
  // State 2 means that the chosen axes disagree, and the value is then 0; where both have 7 the
  // state is 1 and the value 7. Only the low byte is compared.
  EXPECT_EQ(attrs.states[0] & 0xFF, 2);
  EXPECT_EQ(+attrs.majorGrid, 0);
  EXPECT_EQ(attrs.states[2] & 0xFF, 1);
  EXPECT_EQ(+attrs.divisions, 7);
  // This field was not asked for, so its state stays 0.
  EXPECT_EQ(attrs.states[1], 0);
}

TEST_F(ChartEntryTest, AxisTitlesAndLimitsRoundTripThroughTheChart) {
  qxChartAxisAttrs set{};
  set.mask = qxChartAxisY1;
  set.states[18] = 1;   // title
  set.states[0] = 1;    // major grid, written as 0 or 1
  set.states[9] = 1;    // minimum
  set.title = "Revenue";
  set.majorGrid = 5;
  set.minimum = -2.5;
  ASSERT_EQ(qxSetChartAxisAttrs(Item(), &set), qxOK);
  EXPECT_STREQ(instance_->axes[1].title, "Revenue");
  EXPECT_EQ(instance_->axes[1].majorGrid, 1);
  EXPECT_EQ(instance_->axes[1].minimum, -2.5);

  qxChartAxisAttrs get{};
  get.mask = qxChartAxisY1;
  get.all = 1;
  // The set went through the item, the get goes through its chart record; both lead to the same
  // chart.
  ASSERT_EQ(qxGetChartAxisAttrs(reinterpret_cast<qxObject*>(Record()), &get), qxOK);
  EXPECT_STREQ(static_cast<LPCSTR>(get.title), "Revenue");
  // The 5 written above was stored as a switch, so it reads back as 1.
  EXPECT_EQ(+get.majorGrid, 1);
  EXPECT_EQ(+get.minimum, -2.5);
}

TEST_F(ChartEntryTest, TextFormatAndGridRecordsRoundTrip) {
  qxChartTextAttrs text{};
  text.mask = qxChartMainTitle;
  // With each state set, fields left at 0 are written too, which is why italic must read back as
  // 0.
  for (WORD& s : text.states) s = 1;
  text.size = 18;
  text.bold = 1;
  text.face = "Courier New";
  text.color = 0x00112233;
  ASSERT_EQ(qxSetChartTextAttrs(Item(), &text), qxOK);
  qxChartTextAttrs textBack{};
  textBack.mask = qxChartMainTitle;
  textBack.all = 1;
  ASSERT_EQ(qxGetChartTextAttrs(Item(), &textBack), qxOK);
  EXPECT_EQ(+textBack.size, 18);
  EXPECT_EQ(+textBack.bold, 1);
  EXPECT_EQ(+textBack.italic, 0);
  EXPECT_STREQ(static_cast<LPCSTR>(textBack.face), "Courier New");
  EXPECT_EQ(+textBack.color, 0x00112233u);

  // Runs each kind with the same three decimals, so a kind that disturbed the decimals would show.
  for (LONG choice : {0, 1, 2}) {
    qxChartNumberFormat format{};
    format.mask = qxChartAxisY1;
    format.states[0] = format.states[1] = 1;
    format.decimals = 3;
    format.kind = choice;
    ASSERT_EQ(qxSetChartNumberFormat(Item(), &format), qxOK);
    qxChartNumberFormat back{};
    back.mask = qxChartAxisY1;
    back.all = 1;
    ASSERT_EQ(qxGetChartNumberFormat(Item(), &back), qxOK);
    EXPECT_EQ(+back.decimals, 3);
    EXPECT_EQ(+back.kind, choice);
  }

  qxChartGridAttrs grid{};
  // State 0 belongs to the first switch and state 5 to block6, whose two 32-bit numbers land in
  // table.pairA.
  grid.states[0] = grid.states[5] = 1;
  grid.switches[0] = 9;
  const int32_t pair[2] = {4, -6};
  std::memcpy(grid.block6, pair, sizeof pair);
  ASSERT_EQ(qxSetChartGridAttrs(Item(), &grid), qxOK);
  // Like the other switches, 9 is stored as 1.
  EXPECT_EQ(instance_->table.labelRowLine, 1);
  EXPECT_EQ(instance_->table.pairA[1], -6);
  qxChartGridAttrs gridBack{};
  gridBack.all = 1;
  ASSERT_EQ(qxGetChartGridAttrs(Item(), &gridBack), qxOK);
  EXPECT_EQ(+gridBack.switches[0], 1);
  EXPECT_EQ(std::memcmp(gridBack.block6, pair, sizeof pair), 0);
}

TEST_F(ChartEntryTest, WithoutAnEngineInstanceEveryAttributeEntryAnswers4AndDrawing2) {
  // The record exists but has no engine chart behind it.
  qxObject* bare = chtNewChartData(nullptr);
  qxItem* item = objNewItem(nullptr);
  item->type = type_code::kItemClass | item_kind::kChart;
  item->chart = bare;
  qxPage* page = objNewSlide();
  qxChartAxisAttrs axis{};
  qxChartTextAttrs text{};
  qxChartNumberFormat format{};
  qxChartGridAttrs grid{};
  // An item with such a record, the record itself and a page, which is no chart at all, must all
  // be answered alike.
  for (qxObject* object : {reinterpret_cast<qxObject*>(item), bare, reinterpret_cast<qxObject*>(page)}) {
    EXPECT_EQ(qxGetChartAxisAttrs(object, &axis), qxWrongType);
    EXPECT_EQ(qxSetChartAxisAttrs(object, &axis), qxWrongType);
    EXPECT_EQ(qxGetChartTextAttrs(object, &text), qxWrongType);
    EXPECT_EQ(qxSetChartTextAttrs(object, &text), qxWrongType);
    EXPECT_EQ(qxGetChartNumberFormat(object, &format), qxWrongType);
    EXPECT_EQ(qxSetChartNumberFormat(object, &format), qxWrongType);
    EXPECT_EQ(qxGetChartGridAttrs(object, &grid), qxWrongType);
    EXPECT_EQ(qxSetChartGridAttrs(object, &grid), qxWrongType);
  }
  // A null object or null record is reported as a bad argument, unlike an object of the wrong
  // type.
  EXPECT_EQ(qxGetChartAxisAttrs(nullptr, &axis), qxBadArgument);
  EXPECT_EQ(qxGetChartAxisAttrs(Item(), nullptr), qxBadArgument);
  // A new memory DC holds a 1 x 1 monochrome bitmap, which is enough here because only the results
  // are checked.
  const HDC dc = CreateCompatibleDC(0);
  const RECT rect{0, 0, 64, 48};
  const LONG options = 0;
  // Drawing answers a missing engine chart with qxBadArgument where the attribute calls give
  // qxWrongType.
  EXPECT_EQ(qxDrawChart(reinterpret_cast<qxObject*>(item), dc, &rect, &options, 0, 0), qxBadArgument);
  EXPECT_EQ(qxDrawChart(Item(), dc, &rect, nullptr, 0, 0), qxBadArgument);
  EXPECT_EQ(qxDrawChart(Item(), dc, &rect, &options, 0, 0), qxOK);
  DeleteDC(dc);
  objFreeSlide(page);
  objFreeItem(item);
}

TEST_F(ChartEntryTest, DrawingAChartPaintsIntoTheRectangle) {
  const HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 320, -240, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  // The old bitmap is kept because a bitmap must not be deleted while it is selected into a DC.
  const HGDIOBJ old = SelectObject(dc, bitmap);
  // White is the background, so any pixel of another colour counts as painted.
  PatBlt(dc, 0, 0, 320, 240, WHITENESS);
  // Leaves a margin of 20 pixels at the sides and 10 above and below, where stray drawing would be
  // found.
  const RECT rect{20, 10, 300, 230};
  const LONG options = 0;
  EXPECT_EQ(qxDrawChart(Item(), dc, &rect, &options, 0, 0), qxOK);
  int painted = 0, outside = 0;
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (GetPixel(dc, x, y) == RGB(255, 255, 255)) continue;
      // PtInRect leaves out the right and bottom edges, so a pixel at x = 300 or y = 230 counts as
      // outside.
      const POINT at{x, y};
      (PtInRect(&rect, at) ? painted : outside) += 1;
    }
  }
  EXPECT_GT(painted, 0);
  EXPECT_EQ(outside, 0);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST_F(ChartEntryTest, CopyingTheFormatTakesTheChartsSettingsBlocksAndStyles) {
  qxItem* source = objNewItem(nullptr);
  source->type = type_code::kItemClass | item_kind::kChart;
  source->chart = chtNewChartData(reinterpret_cast<qxObject*>(instance_));
  auto* from = reinterpret_cast<qxChart*>(source->chart);
  // From here on the source differs from the target, so each copied part can be recognised: an
  // angle, a 6-byte block, a style mode and a missing style.
  static_cast<chtChart*>(from->instance)->pieStartAngle = 30;
  GiveValues(static_cast<chtChart*>(from->instance));
  from->blocks[0] = bxNewPtrN(6);
  from->styles[5]->mode = 11;
  objFreeItemStyle(from->styles[6]);
  // An empty slot in the source must empty the target's slot too, not leave its old style there.
  from->styles[6] = nullptr;

  // Option 1 alone takes the chart's settings: the angle arrives, while the block and the style
  // mode stay as they were.
  EXPECT_EQ(qxCopyChartFormat(Item(), reinterpret_cast<qxObject*>(from), 1, 0), qxOK);
  EXPECT_EQ(instance_->pieStartAngle, 30);
  EXPECT_EQ(Record()->blocks[0], nullptr);
  EXPECT_EQ(Record()->styles[5]->mode, 3);

  // Adding 2 and 4 brings the blocks and styles as well. They are copies with pointers of their
  // own, so each record can free what it holds.
  EXPECT_EQ(qxCopyChartFormat(Item(), reinterpret_cast<qxObject*>(from), 1 | 2 | 4, 0), qxOK);
  ASSERT_NE(Record()->blocks[0], nullptr);
  EXPECT_NE(Record()->blocks[0], from->blocks[0]);
  EXPECT_EQ(bxSizePtr(Record()->blocks[0]), 6);
  ASSERT_NE(Record()->styles[5], nullptr);
  EXPECT_NE(Record()->styles[5], from->styles[5]);
  EXPECT_EQ(Record()->styles[5]->mode, 11);
  EXPECT_EQ(Record()->styles[6], nullptr);

  // A refresh answers as #24 does: a chart record is no item.
  EXPECT_EQ(qxCopyChartFormat(reinterpret_cast<qxObject*>(Record()), reinterpret_cast<qxObject*>(from), 1, 1),
            qxNotFound);
  // The last argument asks for a refresh, which needs an item: the same copy onto a bare record
  // gave qxNotFound.
  EXPECT_EQ(qxCopyChartFormat(Item(), reinterpret_cast<qxObject*>(from), 1, 1), qxOK);
  EXPECT_EQ(qxCopyChartFormat(nullptr, reinterpret_cast<qxObject*>(from), 1, 0), qxBadArgument);
  // An item that is not a chart is a bad target, just as null is.
  qxItem* plain = objNewItem(nullptr);
  EXPECT_EQ(qxCopyChartFormat(reinterpret_cast<qxObject*>(plain), reinterpret_cast<qxObject*>(from), 1, 0),
            qxBadArgument);
  objFreeItem(plain);
  objFreeItem(source);
}

TEST_F(ChartEntryTest, ElementStylesAreReadByBitAndTheSeriesStyleByIndexModulo32) {
  // Only series 1 fills.
  for (qxItemStyle* style : Record()->styles) style->flags = 0;
  Record()->styles[1]->flags = 0x01;
  struct Case {
    DWORD elements;
    LONG series;
    LONG status;
    WORD state;
    LONG fillKind;
  };
  const Case cases[] = {
      {0x2000000, 33, qxOK, 1, 2},        // series style 1
      {0x2000000, 32, qxOK, 1, 0},        // series style 0
      {0x2000000, -1, qxOK, 0, 77},       // none selected: untouched
      {0, 1, qxOK, 0, 77},                //
      {0x1 | 0x2000000, 1, qxOK, 2, 0},   // a title without fill and series 1 differ
  };
  for (const Case& c : cases) {
    qxStyleAttrs attrs{};
    attrs.fillKindState = 1;
    // 77 is a marker: a row that expects it back expects the call to leave the field alone.
    attrs.fillKind = 77;
    if (c.state == 0) attrs.fillKindState = 0;
    // Series numbers wrap at 32, so 33 reads style 1 and 32 reads style 0; -1 chooses no series.
    EXPECT_EQ(qxGetChartElementStyle(Item(), c.elements, c.series, &attrs), c.status) << c.elements << " " << c.series;
    EXPECT_EQ(attrs.fillKindState & 0xFF, c.state) << c.elements << " " << c.series;
    EXPECT_EQ(+attrs.fillKind, c.fillKind) << c.elements << " " << c.series;
  }
  objFreeItemStyle(Record()->styles[kChartSeriesStyles + 8]);
  // Element bit 0x100 is bit 8 and so reads this slot; with no style there, the call gives
  // qxBadArgument.
  Record()->styles[kChartSeriesStyles + 8] = nullptr;
  qxStyleAttrs attrs{};
  EXPECT_EQ(qxGetChartElementStyle(Item(), 0x100, 0, &attrs), qxBadArgument);
  EXPECT_EQ(qxGetChartElementStyle(Item(), 0x1, 0, nullptr), qxBadArgument);
  qxObject* bare = chtNewChartData(nullptr);
  EXPECT_EQ(qxGetChartElementStyle(bare, 0x1, 0, &attrs), qxWrongType);
  EXPECT_EQ(qxSetChartElementStyle(bare, 0x1, 0, &attrs), qxWrongType);
  // No item holds this record, so it is freed directly.
  chtFreeChartData(bare);
}

TEST_F(ChartEntryTest, SettingElementStylesWritesEachAndGivesTheirDataToThePresentation) {
  qxPage* page = objNewSlide();
  // The item has to be reachable from the presentation, because the call hands the styles' data
  // over to it.
  objLinkPage(presentation_, page, kInsertLast, nullptr);
  objLinkItem(page, item_, kInsertLast, nullptr);
  item_->page = page;
  // Fill and line are on in two styles that will be written and in style 2, which must stay as it
  // is.
  for (int slot : {1, 2, kChartSeriesStyles}) Record()->styles[slot]->flags = 0x03;
  qxDataPair* pair = objNewDataPair();
  pair->kind = 4;
  Record()->styles[1]->dataPair = pair;
  qxStyleAttrs attrs{};
  attrs.lineKindState = 1;
  // Line kind 0 takes the line away: flags 0x03 become 0x01 and the fill remains.
  attrs.lineKind = 0;
  // Bit 0x1 reaches the first style after the series styles, and 0x2000000 with series 33 reaches
  // style 33 - 32 = 1.
  EXPECT_EQ(qxSetChartElementStyle(Item(), 0x1 | 0x2000000, 33, &attrs), qxOK);
  EXPECT_EQ(Record()->styles[1]->flags, 0x01);
  EXPECT_EQ(Record()->styles[kChartSeriesStyles]->flags, 0x01);
  EXPECT_EQ(Record()->styles[2]->flags, 0x03);
  // The data pair hung on style 1 must now be found in the presentation's own list, recognised by
  // its kind 4.
  const qxDataLink* link = presentation_->firstDataLink;
  EXPECT_TRUE(link != nullptr && link->pair->kind == 4);
  // TearDown frees item_ itself before the presentation, so the item must not still hang on the
  // page by then.
  objUnlinkItem(item_, FALSE);
}

// Answers every attribute access with a chosen result and records the calls.
class RecordingChartAttrs : public engine::ChartService {
 public:
  LONG chtGetAttr(void*, LONG code, LONG element, void* buffer, LONG size) override {
    calls.emplace_back('g', code, element);
    // Zeroes the caller's buffer, so a get works with defined values even when answer reports an
    // error.
    std::memset(buffer, 0, static_cast<size_t>(size));
    return answer;
  }
  LONG chtSetAttr(void*, LONG code, LONG element, const void*, LONG) override {
    calls.emplace_back('s', code, element);
    return answer;
  }
  // Gives the chosen result but leaves no entry in calls.
  LONG chtCopyFormat(void*, void*, LONG) override { return answer; }
  LONG answer = 0;
  // Each entry is 'g' or 's' for get or set, then the attribute code and the element, in call
  // order.
  std::vector<std::tuple<char, LONG, LONG>> calls;
};

// Runs the entry points over the recording service on a bare chart record, so the tests see
// exactly which engine calls a request turns into.
class ChartEntryCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallChart(&chart_);
    record_ = static_cast<qxChart*>(objAlloc(type_code::kChart));
    // Any address other than null will do: the entry points need an instance, and the recording
    // service does not look at it.
    record_->instance = &instance_;
  }
  void TearDown() override {
    // The record is freed while the recording service is still installed; only then is the service
    // taken out, before chart_ goes with the fixture.
    objFreeRecord(record_);
    engine::InstallChart(nullptr);
  }
  qxObject* Record() const { return reinterpret_cast<qxObject*>(record_); }

  RecordingChartAttrs chart_;
  qxChart* record_ = nullptr;
  int instance_ = 0;
};

TEST_F(ChartEntryCallsTest, ASetOfRow18AloneWritesAttribute23ForAnAxisAnd69ForTheMainTitle) {
  qxChartAxisAttrs attrs{};
  attrs.mask = qxChartAxisX | qxChartMainTitle;
  // Rows count from 1, so row 18 is states[17].
  attrs.states[17] = 1;
  attrs.titleShown = 1;
  EXPECT_EQ(qxSetChartAxisAttrs(Record(), &attrs), qxOK);
  // One row is written under two codes, depending on the target: 23 for the X axis, which is
  // element 16, and 69 for the main title, which is element 1.
  const std::vector<std::tuple<char, LONG, LONG>> expected{{'s', 23, 16}, {'s', 69, 1}};
  EXPECT_EQ(chart_.calls, expected);
}

TEST_F(ChartEntryCallsTest, AnEngineResultIsOffsetBy24AndEndsTheCall) {
  chart_.answer = 5;
  qxChartAxisAttrs axis{};
  axis.mask = qxChartAxisX | qxChartAxisY1;
  axis.all = 1;
  EXPECT_EQ(qxGetChartAxisAttrs(Record(), &axis), 29);
  // Two axes and all fields were asked for, but the first error, 5 + 24 = 29, ends the call after
  // a single engine access.
  EXPECT_EQ(chart_.calls.size(), 1u);
  qxChartTextAttrs text{};
  text.mask = qxChartMainTitle;
  text.states[3] = 1;
  EXPECT_EQ(qxSetChartTextAttrs(Record(), &text), 29);
  chart_.answer = 2;
  // Copying goes through the same offset: 2 + 24 = 26.
  EXPECT_EQ(qxCopyChartFormat(Record(), Record(), 1, 0), 26);
}

TEST_F(ChartEntryCallsTest, TextElementsFollowTheirMaskBitsInTableOrder) {
  qxChartTextAttrs text{};
  text.mask = 0x1 | 0x8000 | 0x800 | 0x1000;
  // A single field is asked for, so each mask bit gives one read with code 124.
  text.states[0] = 1;
  EXPECT_EQ(qxGetChartTextAttrs(Record(), &text), qxOK);
  // The elements do not come in rising order, with 256 after 1024, so a change that sorted them
  // would show here.
  const std::vector<std::tuple<char, LONG, LONG>> expected{
      {'g', 124, 1}, {'g', 124, 512}, {'g', 124, 1024}, {'g', 124, 256}};
  EXPECT_EQ(chart_.calls, expected);
}

}  // namespace
