// Charts an import plug-in builds through the service table: the chart
// record's defaults, datasheets and the chart item made on the real chart
// engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "chart/chart.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_items.h"
#include "impmain/impmain.h"
#include "model/model.h"
#include "services/services.h"
#include "tests/fakes.h"

namespace {

// Builds charts through the import service table and reads the result back from the chart engine.
// The fixture makes a presentation, a service table over it, one slide and a chart record filled
// with defaults; a test edits the record and Add() turns it into an item on that slide. The
// defaults are checked by byte offset, since plug-ins see the record as a fixed layout, and the
// finished charts by numbered attributes. The slide has to exist before an item is added.
template <typename T>
T At(const qxImportChart& r, size_t offset) {
  T value;
  // Fields are not aligned, for example a LONG at offset 2, so the bytes are copied instead of
  // read through a cast pointer.
  std::memcpy(&value, reinterpret_cast<const BYTE*>(&r) + offset, sizeof value);
  return value;
}

class ImportChartsTest : public EngineTest {
 protected:
  // The table is tied to p when it is built, and the slide made here is the page that later items
  // land on.
  void SetUp() override {
    EngineTest::SetUp();
    p = objNewPresentation();
    ASSERT_NE(p, nullptr);
    impBuildServices(&table, p);
    ASSERT_NE(table.impNewSlide("Chart", nullptr, nullptr, nullptr), nullptr);
    table.impInitChartRecord(&record);
  }
  void TearDown() override {
    objDisposePresentation(p);
    EngineTest::TearDown();
  }
  // Adds the current record as an item of kind 7; the result is null when the chart is refused,
  // which several tests expect.
  qxItem* Add() { return reinterpret_cast<qxItem*>(table.impAddItem(kBox, 7, 0, nullptr, &record, 0)); }
  static chtChart* Chart(const qxItem* item) {
    return static_cast<chtChart*>(reinterpret_cast<qxChart*>(item->chart)->instance);
  }
  // The value starts at zero because an attribute may fill fewer than eight bytes. Narrow signed
  // values are not sign-extended, so callers cast the result to the attribute's own width.
  static int64_t Attr(chtChart* chart, LONG code, LONG target = 0) {
    int64_t value = 0;
    EXPECT_EQ(chtGetAttr(chart, code, target, &value, sizeof value), CHT_OK) << code;
    return value;
  }

  static constexpr LONG kBox[4] = {0, 0, 4 * 65536, 3 * 65536};
  qxPresentation* p = nullptr;
  qxImportServices table{};
  qxImportChart record{};
};

TEST_F(ImportChartsTest, RecordDefaults) {
  EXPECT_EQ(At<WORD>(record, 0), 1);
  EXPECT_EQ(At<LONG>(record, 2), 64);
  EXPECT_EQ(At<DWORD>(record, 20), 0xFA3E00u);
  EXPECT_EQ(At<BYTE>(record, 40), 25);
  EXPECT_EQ(At<BYTE>(record, 41), 231);
  EXPECT_EQ(At<BYTE>(record, 79), 5);
  EXPECT_STREQ(reinterpret_cast<const char*>(&record) + 82 + 5, "Arial");
  EXPECT_EQ(At<SHORT>(record, 82 + 38), 8);
  EXPECT_EQ(At<LONG>(record, 122 + 24), 0x2000);
  EXPECT_EQ(At<BYTE>(record, 122 + 39), 7);
  const WORD switches[4] = {0x6F20, 0x6F26, 0x6F24, 0x6F24};
  for (int i = 0; i < 4; ++i) {
    // The four axis records are 317 bytes each and start at 432, 749, 1066 and 1383; the other
    // offsets in the loop count from there.
    const size_t axis = 432 + 317 * static_cast<size_t>(i);
    EXPECT_EQ(At<WORD>(record, axis + 250), switches[i]) << i;
    EXPECT_EQ(At<BYTE>(record, axis + 160 + 39), 1) << i;
    EXPECT_EQ(At<BYTE>(record, axis + 288 + 8), 1) << i;
    EXPECT_EQ(At<BYTE>(record, axis + 288 + 21), '$') << i;
  }
  EXPECT_EQ(At<BYTE>(record, 1820 + 17), '.');
  EXPECT_EQ(At<BYTE>(record, 1969 + 39), 1);
  EXPECT_EQ(At<BYTE>(record, 2129 + 39), 2);
  EXPECT_EQ(At<LONG>(record, 2169), 0x4000);
  // The last of 32 records of 45 bytes starts at 2177 + 1395 = 3572 and ends at 3617, the offset
  // checked last.
  EXPECT_EQ(At<LONG>(record, 2177 + 45 * 31 + 32), 910);
  EXPECT_EQ(At<BYTE>(record, 2177 + 45 * 31 + 39), 1);
  EXPECT_EQ(At<DWORD>(record, 3617), 0u);
}

TEST_F(ImportChartsTest, ChartItemPlotsItsDatasheet) {
  const DWORD sheet = table.impNewDatasheet();
  ASSERT_NE(sheet, 0u);
  const double value = 42.5;
  // The service takes the two cell indices in the opposite order to the datasheet library: what is
  // set at 2, 1 is read back at 1, 2.
  table.impSetCellValue(sheet, 2, 1, &value);
  table.impSetCellText(sheet, 1, 0, "East");
  table.impSetCellValue(sheet, 1, 1, nullptr);
  // Numbers that are not finite are refused.
  for (double refused : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
    table.impSetCellValue(sheet, 2, 1, &refused);
  double read = 0;
  ASSERT_NE(chtDatasheetLibrary().GetCellValue(sheet, 1, 2, &read), 0);
  // Still the first value, so the refused numbers did not overwrite the cell.
  EXPECT_EQ(read, 42.5);
  char text[16] = {};
  chtDatasheetLibrary().GetCellText(sheet, 0, 1, text, sizeof text);
  EXPECT_STREQ(text, "East");

  record.datasheet = sheet;
  // The defaults tilt (switch bit 9); three angles replace the tilt.
  record.switchesA &= ~(1u << 9);
  // Angles are negated and brought into 0 to 359: 30 becomes 330, and 400 becomes -400 + 720 =
  // 320.
  record.angles[0] = 30;
  record.angles[1] = 400;
  record.perspective = 50;
  record.kindIndex = 0;
  // Bit 10 decides whether value30 counts. It is set on the first axis, whose 77 must be ignored,
  // and cleared on the second, whose 77 must reach the chart.
  record.axes[0].switches = static_cast<WORD>(record.axes[0].switches | 1 << 10);
  record.axes[0].value30 = 77;
  record.axes[1].switches = static_cast<WORD>(record.axes[1].switches & ~(1 << 10));
  record.axes[1].value30 = 77;
  std::strcpy(record.titles[0], "Sales");
  // Blue sits in bits 16 to 23 of a record colour, so this must arrive as a blue of 0xFF.
  record.styles2[0].colors[0] = 0x00FF0000;
  record.styles2[0].flags = 3;
  qxItem* item = Add();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->type & 0xFF, item_kind::kChart);
  EXPECT_EQ(item->buildOrder, 1);
  chtChart* chart = Chart(item);
  ASSERT_NE(chart, nullptr);
  uint32_t bound = 0;
  EXPECT_EQ(chtGetChartDatasheet(chart, &bound), CHT_OK);
  EXPECT_EQ(bound, sheet);
  EXPECT_EQ(static_cast<int16_t>(Attr(chart, 86)), 330);
  EXPECT_EQ(static_cast<int16_t>(Attr(chart, 87)), 320);
  // -0x138000 is -19.5 in 16.16 form, the result of a perspective of 50.
  EXPECT_EQ(static_cast<int32_t>(Attr(chart, 89)), -0x138000);
  EXPECT_EQ(static_cast<uint8_t>(Attr(chart, 48)), 10);
  EXPECT_NE(static_cast<int16_t>(Attr(chart, 30, 0x10)), 77);
  EXPECT_EQ(static_cast<int16_t>(Attr(chart, 30, 0x20)), 77);
  char title[64] = {};
  EXPECT_EQ(chtGetAttr(chart, 6, 1, title, sizeof title), CHT_OK);
  EXPECT_STREQ(title, "Sales");
  const qxItemStyle* style = reinterpret_cast<qxChart*>(item->chart)->styles[kChartTextStyles];
  EXPECT_EQ(style->colors[0].blue, 0xFF);
  EXPECT_EQ(style->flags, 1 | 4);
  // The links run both ways: the item leads to its chart record, and the record back to the item.
  EXPECT_EQ(reinterpret_cast<qxChart*>(item->chart)->item, item);
  EXPECT_EQ(p->firstSlide->lastItem, item);
  // The next chart takes the next build order number.
  record.datasheet = 0;
  qxItem* second = Add();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->buildOrder, 2);
}

TEST_F(ImportChartsTest, TiltSwitchSetsOnlyTheTiltAngles) {
  // An untouched chart supplies the engine's own values, which the imported chart must still have
  // where the tilt switch keeps the record's angles out.
  chtChart* fresh = nullptr;
  ASSERT_EQ(chtNewChart(static_cast<chtDocument*>(p->chartEngine), &fresh, 0), CHT_OK);
  const int64_t rotation = Attr(fresh, 86), elevation = Attr(fresh, 87), depth = Attr(fresh, 89);
  chtDelete(static_cast<chtDocument*>(p->chartEngine), fresh);

  ASSERT_NE(record.switchesA & 1u << 9, 0u);
  const signed char tilt[2] = {10, -20};
  // The two signed tilt bytes share the storage of angles[0]. Both arrive with the sign reversed:
  // 10 as -10 and -20 as 20.
  std::memcpy(&record.angles[0], tilt, sizeof tilt);
  // This angle and the perspective are set only to prove that they are ignored while bit 9 is on.
  record.angles[1] = 400;
  record.perspective = 50;
  qxItem* item = Add();
  ASSERT_NE(item, nullptr);
  chtChart* chart = Chart(item);
  EXPECT_EQ(static_cast<int8_t>(Attr(chart, 90)), -10);
  EXPECT_EQ(static_cast<int8_t>(Attr(chart, 91)), 20);
  EXPECT_EQ(Attr(chart, 86), rotation);
  EXPECT_EQ(Attr(chart, 87), elevation);
  EXPECT_EQ(Attr(chart, 89), depth);
}

TEST_F(ImportChartsTest, AxesShowNoMoreDivisionsThanTheChartHasPoints) {
  // With bit 10 left on, value30 would not be used and the limit would go untested.
  for (qxImportChartAxis& axis : record.axes) axis.switches = static_cast<WORD>(axis.switches & ~(1 << 10));
  record.axes[1].value30 = 30000;
  record.axes[2].value30 = 6;
  qxItem* item = Add();
  ASSERT_NE(item, nullptr);
  chtChart* chart = Chart(item);
  // The box is 4 inches wide: 288 points.
  EXPECT_EQ(static_cast<int16_t>(Attr(chart, 30, 0x20)), 288);
  EXPECT_EQ(static_cast<int16_t>(Attr(chart, 30, 0x40)), 6);
}

// A chart with no room for its plot is refused; one a point across is made.
TEST_F(ImportChartsTest, ChartsNarrowerOrLowerThanAPointLeaveNoItem) {
  struct Case {
    LONG bounds[4];
    bool made;
  };
  // A point is 65536 / 72, about 910 units, so a height of 909 is refused and 910 accepted. The
  // last case runs from right to left and still counts as 4 inches wide.
  for (const Case& c : {Case{{0, 0, 0, 8 * 65536}, false}, Case{{0, 0, 4 * 65536, 909}, false},
                        Case{{0, 0, 4 * 65536, 910}, true}, Case{{4 * 65536, 0, 0, 3 * 65536}, true}}) {
    qxItem* item = reinterpret_cast<qxItem*>(table.impAddItem(c.bounds, 7, 0, nullptr, &record, 0));
    EXPECT_EQ(item != nullptr, c.made) << c.bounds[2] << " x " << c.bounds[3];
  }
}

TEST_F(ImportChartsTest, ChartsThatCannotBeMadeLeaveNoItem) {
  // A datasheet the target does not own is refused, as is a missing record.
  qxPresentation* other = objNewPresentation();
  uint32_t foreign = 0;
  ASSERT_EQ(chtNewDatasheet(static_cast<chtDocument*>(other->chartEngine), &foreign), CHT_OK);
  record.datasheet = foreign;
  EXPECT_EQ(Add(), nullptr);
  const double value = 1;
  // Writing to another presentation's datasheet through this table must have no effect, which the
  // 0 read back shows.
  table.impSetCellValue(foreign, 0, 0, &value);
  double read = 0;
  chtDatasheetLibrary().GetCellValue(foreign, 0, 0, &read);
  EXPECT_EQ(read, 0);
  EXPECT_EQ(table.impAddItem(kBox, 7, 0, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(p->firstSlide->firstItem, nullptr);
  objDisposePresentation(other);

  // Without a chart document there is no datasheet.
  qxPresentation* bare = objNewPresentation();
  // Frees the chart document but keeps the presentation, so slides can still be made while charts
  // and datasheets cannot.
  chtFreeEngine(bare);
  impBuildServices(&table, bare);
  ASSERT_NE(table.impNewSlide("Bare", nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(table.impNewDatasheet(), 0u);
  record.datasheet = 0;
  EXPECT_EQ(Add(), nullptr);
  EXPECT_EQ(bare->firstSlide->firstItem, nullptr);
  objDisposePresentation(bare);
}

TEST_F(ImportChartsTest, BuildOrderNumbers) {
  const qxPage* page = p->firstSlide;
  // A nonzero request is granted as asked; 0 asks for the lowest free number. With 3 taken, the
  // free ones are 1, 2 and then 4.
  EXPECT_EQ(impTakeBuildOrder(page, 3), 3);
  EXPECT_EQ(impTakeBuildOrder(page, 0), 1);
  EXPECT_EQ(impTakeBuildOrder(page, 0), 2);
  EXPECT_EQ(impTakeBuildOrder(page, 0), 4);
  EXPECT_EQ(impTakeBuildOrder(page, 40), 40);
  // Fills 1 to 32. Numbers above that are not remembered, which is why 33 is handed out twice in a
  // row.
  for (LONG n = 5; n <= 32; ++n) impTakeBuildOrder(page, n);
  EXPECT_EQ(impTakeBuildOrder(page, 0), 33);
  EXPECT_EQ(impTakeBuildOrder(page, 0), 33);
  // Each page keeps its own numbers.
  EXPECT_EQ(impTakeBuildOrder(nullptr, 0), 1);
}

}  // namespace
