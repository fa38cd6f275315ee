// The chart entry points: chart-wide, series and legend records, pictograph
// properties and series, and the Macintosh chart conversion.
#include <gtest/gtest.h>

#include <platform/user.h>
#include <qnden50/charts.h>

#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/cht_host_draw.h"
#include "chart/cht_items.h"
#include "chart/cht_older.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "services/services.h"

namespace {

// Puts one chart item on a page and keeps chart_, the engine's chart behind the item's record.
// Tests set up or check chart_ directly and go through the public calls on the other side, so that
// each conversion between the two is seen.
class ChartEntryPointsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation_ = objNewPresentation();
    ASSERT_NE(presentation_, nullptr);
    document_ = static_cast<chtDocument*>(presentation_->chartEngine);
    chtChart* gallery = nullptr;
    ASSERT_EQ(chtNewFormat(document_, &gallery), CHT_OK);
    page_ = objNewSlide();
    objLinkPage(presentation_, page_, kInsertLast, nullptr);
    item_ = objNewItem(page_);
    item_->type = type_code::kItemClass | item_kind::kChart;
    item_->chart = chtNewChartData(reinterpret_cast<qxObject*>(gallery));
    ASSERT_NE(item_->chart, nullptr);
    objLinkItem(page_, item_, kInsertLast, nullptr);
    // Borrowed from the record; it goes when TearDown frees the presentation.
    chart_ = static_cast<chtChart*>(reinterpret_cast<qxChart*>(item_->chart)->instance);
  }
  void TearDown() override {
    objFreePresentation(presentation_);
  }

  qxObject* Item() { return reinterpret_cast<qxObject*>(item_); }

  qxPresentation* presentation_ = nullptr;
  chtDocument* document_ = nullptr;
  qxPage* page_ = nullptr;
  qxItem* item_ = nullptr;
  chtChart* chart_ = nullptr;
};

TEST_F(ChartEntryPointsTest, AnAllFieldsGetFillsEveryFieldAndKeepsTheStatesHighBytes) {
  chart_->pieStartAngle = -45;
  chart_->obliqueX = -25;
  chart_->type = 0x8001;
  std::strcpy(chart_->subtitle, "Second");
  qxChartAttrs attrs{};
  // Asks for each field whatever its state says. A get obeys this switch; a set ignores it.
  attrs.all = 1;
  // The high byte is filled in so that 0x0301 afterwards shows that only the low byte was
  // replaced.
  for (WORD& state : attrs.states) state = 0x0300;
  ASSERT_EQ(qxGetChartAttrs(Item(), &attrs), qxOK);
  for (WORD state : attrs.states) EXPECT_EQ(state, WORD{0x0301});
  // The top bit is set, so reading the field as signed would give -32767 instead of 32769.
  EXPECT_EQ(LONG{attrs.values[0]}, 0x8001) << "unsigned 16-bit";
  EXPECT_EQ(LONG{attrs.values[14]}, -45) << "signed 16-bit";
  EXPECT_EQ(LONG{attrs.values[41]}, -25) << "signed byte";
  EXPECT_STREQ(static_cast<LPCSTR>(attrs.subtitle), "Second");

  qxChartLegendAttrs legend{};
  // Without the all switch only the fields whose state is set are read, here the position.
  legend.states[4] = 1;
  chart_->legend.position = 9;
  ASSERT_EQ(qxGetChartLegendAttrs(Item(), &legend), qxOK);
  EXPECT_EQ(LONG{legend.position}, 9);
  EXPECT_EQ(WORD{legend.states[0]}, WORD{0}) << "a field not asked for stays as it was";
}

TEST_F(ChartEntryPointsTest, ASetIgnoresTheSwitchAndStopsAtTheFirstFailingField) {
  qxChartAttrs attrs{};
  attrs.all = 1;
  attrs.values[14] = 123;
  ASSERT_EQ(qxSetChartAttrs(Item(), &attrs), qxOK);
  EXPECT_NE(chart_->pieStartAngle, 123) << "the switch applies nothing";

  // Fields are applied in index order and an error undoes nothing: 14 is kept, 51 fails and 52 is
  // not reached. The engine's 6 comes back as 6 + 24 = 30.
  attrs.states[14] = 1;           // applied
  attrs.states[51] = 1;           // a title of 50 characters fails with 6
  attrs.title = std::string(50, 'x').c_str();
  attrs.states[52] = 1;           // never reached
  attrs.subtitle = "Kept out";
  EXPECT_EQ(qxSetChartAttrs(Item(), &attrs), 6 + 24);
  EXPECT_EQ(chart_->pieStartAngle, 123);
  EXPECT_STRNE(chart_->subtitle, "Kept out");

  qxChartLegendAttrs legend{};
  legend.states[0] = 1;
  legend.shown = 7;
  ASSERT_EQ(qxSetChartLegendAttrs(Item(), &legend), qxOK);
  EXPECT_EQ(chart_->legend.show, 1) << "switches are turned into 0 or 1";
}

TEST_F(ChartEntryPointsTest, ObjectsWithoutAChartAre4AndChartFailuresAreRaisedBy24) {
  qxChartSeriesAttrs series{};
  // The chart has no series 99; the engine's 2 comes back as 26, apart from the entry points' own
  // codes for bad arguments.
  series.series = 99;
  series.states[0] = 1;
  EXPECT_EQ(qxGetChartSeriesAttrs(Item(), &series), 2 + 24);
  EXPECT_EQ(qxGetChartSeriesAttrs(nullptr, &series), qxBadArgument);
  EXPECT_EQ(qxGetChartSeriesAttrs(Item(), nullptr), qxBadArgument);

  // Three ways of having no engine chart follow: an item with no record, an item whose record has
  // no instance, and that record passed by itself.
  qxItem* bare = objNewItem(nullptr);
  bare->type = type_code::kItemClass | item_kind::kChart;
  qxChartLegendAttrs legend{};
  EXPECT_EQ(qxGetChartLegendAttrs(reinterpret_cast<qxObject*>(bare), &legend), qxWrongType);
  // Without a source chart the record is made with no instance.
  bare->chart = chtNewChartData(nullptr);
  EXPECT_EQ(qxGetChartLegendAttrs(reinterpret_cast<qxObject*>(bare), &legend), qxWrongType);
  EXPECT_EQ(qxGetChartLegendAttrs(bare->chart, &legend), qxWrongType);
  objFreeItem(bare);
  EXPECT_EQ(qxGetChartLegendAttrs(item_->chart, &legend), qxOK) << "a chart record is taken as it is";
}

TEST_F(ChartEntryPointsTest, SeriesTakeThePictographAndItsScaleIsClamped) {
  chart_->type = CHT_PICTOGRAPH | CHT_COLUMN;
  chtFreeSeriesList(chart_->series);
  // One hand-made series replaces the list, so the test knows exactly which series takes the
  // pictograph.
  chart_->series = new chtSeries();
  // Null is answered with 34 while the series has no pictograph; once one is set the same call
  // returns qxOK.
  EXPECT_EQ(qxSetChartPictograph(Item(), nullptr), 34);
  qxPictograph* pictograph = objNewSlidePair();
  objAddSlidePair(presentation_, pictograph);
  ASSERT_EQ(qxSetChartPictograph(Item(), pictograph), qxOK);
  EXPECT_EQ(chart_->series->pictograph, objPictographNumber(pictograph));
  EXPECT_EQ(qxSetChartPictograph(Item(), nullptr), qxOK);
  EXPECT_EQ(qxSetChartPictograph(nullptr, pictograph), qxNotFound);

  qxChartSeriesAttrs series{};
  series.all = 1;
  ASSERT_EQ(qxGetChartSeriesAttrs(Item(), &series), qxOK);
  qxPictograph* given = series.pictograph;
  // The null call above returned qxOK but left the pictograph in place.
  EXPECT_EQ(given, pictograph);

  const struct {
    LONG given, kept;
  } cases[] = {{-5, 0}, {2000, 1024}, {512, 512}};
  // Levels are held to 0..1024: -5 becomes 0, 2000 becomes 1024 and 512 stays.
  for (const auto& c : cases) {
    qxPictographAttrs attrs{};
    attrs.states[3] = attrs.states[4] = 1;
    attrs.emptyLevel = attrs.fullLevel = c.given;
    ASSERT_EQ(qxSetPictographProperties(pictograph, &attrs), qxOK);
    // No state is set here, yet the levels are filled in: this get returns them unasked.
    qxPictographAttrs back{};
    ASSERT_EQ(qxGetPictographProperties(pictograph, &back), qxOK);
    EXPECT_EQ(LONG{back.emptyLevel}, c.kept) << c.given;
    EXPECT_EQ(LONG{back.fullLevel}, c.kept) << c.given;
  }
  // The levels are the ones the chart's layout measures with: the 0 % level
  // lifts the value axis' foot, the 100 % level lowers its head.
  qxPictographAttrs levels{};
  levels.states[3] = levels.states[4] = 1;
  levels.emptyLevel = 100;
  levels.fullLevel = 900;
  ASSERT_EQ(qxSetPictographProperties(pictograph, &levels), qxOK);
  // Starting from -1, a value outside the clamped range, shows that both results are written.
  int16_t top = -1, scale = -1;
  chtPictographExtents(nullptr, objPictographNumber(pictograph), &top, &scale);
  EXPECT_EQ(top, 100);
  EXPECT_EQ(scale, 900);
  EXPECT_EQ(qxSetPictographProperties(nullptr, nullptr), qxNotFound);
}

TEST_F(ChartEntryPointsTest, AMacintoshChartIsConvertedOnlyWhenTheUserAgrees) {
  auto* record = reinterpret_cast<qxChart*>(item_->chart);
  auto* description = new chtMacDescription;
  description->kind = 1;
  description->columns = description->rows = 1;
  description->hasValues = true;
  description->values = {0x3F, 0xF0, 0, 0, 0, 0, 0, 0};
  // A description in this slot is what makes a conversion pending; a successful conversion empties
  // it.
  record->older[older_chart::kGraf] = description;
  // With 1 the call only asks and converts nothing, as the description still found after the
  // refusal below shows.
  EXPECT_EQ(qxConvertMacChart(Item(), 1), qxOK) << "a conversion is pending";

  int asked = 0;
  int answer = IDNO;
  // Answers the question in place of a dialog. The handler captures asked and answer by reference,
  // so changing answer changes the next reply, and it must be removed before these locals go out
  // of scope.
  platform::user::SetMessageBoxHandler([&](const platform::user::MessageBoxRequest&) {
    ++asked;
    return answer;
  });
  // Refusing returns 24 and keeps the description, so the chart can still be converted later.
  EXPECT_EQ(qxConvertMacChart(Item(), 0), 24);
  EXPECT_EQ(asked, 1);
  EXPECT_NE(record->older[older_chart::kGraf], nullptr);
  answer = IDYES;
  EXPECT_EQ(qxConvertMacChart(Item(), 0), qxOK);
  platform::user::SetMessageBoxHandler(nullptr);
  EXPECT_EQ(record->older[older_chart::kGraf], nullptr);
  // Nothing is pending any more, so the query gives 24, while a request to convert still succeeds.
  EXPECT_EQ(qxConvertMacChart(Item(), 1), 24) << "converted, with its datasheet";
  EXPECT_EQ(qxConvertMacChart(Item(), 0), qxOK);
  EXPECT_EQ(qxConvertMacChart(nullptr, 0), qxBadArgument);
}

TEST_F(ChartEntryPointsTest, AChartsFormatIsKeptAsADocumentLevelRecord) {
  chart_->pieStartAngle = 33;
  std::memcpy(reinterpret_cast<qxChart*>(item_->chart)->name, "Sales", 5);
  qxObject* copy = nullptr;
  ASSERT_EQ(qxDuplicateChartData(Item(), &copy), qxOK);
  ASSERT_NE(copy, nullptr);
  auto* record = reinterpret_cast<qxChart*>(copy);
  EXPECT_STREQ(record->name, "Sales");
  auto* format = static_cast<chtChart*>(record->instance);
  ASSERT_NE(format, nullptr);
  // The format has a chart of its own, so later changes to the item's chart do not reach it.
  EXPECT_NE(format, chart_);
  EXPECT_EQ(format->pieStartAngle, 33);
  // The new record heads the presentation's list of charts, which makes it belong to the document
  // and not to an item.
  EXPECT_EQ(reinterpret_cast<qxChartHead*>(copy), presentation_->firstChart);
  EXPECT_EQ(reinterpret_cast<qxChart*>(item_->chart)->instance, chart_) << "the item keeps its chart";

  // An item on no page leads to no presentation that could keep the format. The call fails with 6
  // and also clears copy, which still held the earlier record.
  qxItem* loose = objNewItem(nullptr);
  loose->type = type_code::kItemClass | item_kind::kChart;
  loose->chart = chtNewChartData(reinterpret_cast<qxObject*>(chart_));
  EXPECT_EQ(qxDuplicateChartData(reinterpret_cast<qxObject*>(loose), &copy), 6);
  EXPECT_EQ(copy, nullptr);
  objFreeItem(loose);
  EXPECT_EQ(qxDuplicateChartData(nullptr, &copy), qxNotFound);
}

}  // namespace
