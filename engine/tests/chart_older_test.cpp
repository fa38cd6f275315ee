// Older chart descriptions ("GRPC", "GRAF", "TBLE") read from hand-made tag
// streams inside items and converted into charts of the chart engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "chart/chart_service.h"
#include "chart/cht_datasheet.h"
#include "chart/cht_older.h"
#include "load_fixture.h"
#include "model/model.h"
#include "model/pictographs.h"

namespace {

// Loads small presentations from hand-written tag text and checks what becomes of the older chart
// descriptions in them. WithItem wraps a description into a stream of one slide and one item;
// Item, Record and Instance then lead from the presentation to the item, its chart record and the
// live chart, each passing null on so that a missing link ends in a failed check. An item's "GRPC"
// description is converted while loading, whereas its "GRAF" stays in the record until
// chtConvertMacChartItem is called. Success empties the description's slot in the record; failure
// keeps the description and leaves no instance.
struct PresentationDeleter {
  void operator()(qxPresentation* p) const { objFreePresentation(p); }
};
using Presentation = std::unique_ptr<qxPresentation, PresentationDeleter>;

class OlderChartTest : public LoadTest {
 protected:
  void SetUp() override {
    LoadTest::SetUp();
  }
  void TearDown() override {
    LoadTest::TearDown();
  }

  // A presentation of one slide whose one item holds the description.
  Presentation WithItem(const std::string& description, LONG expected = 0) {
    qxPresentation* p = nullptr;
    // The load result is compared, not asserted, so a test of a refused stream passes the code it
    // expects, such as 2202, and still gets the pointer back to check it for null.
    EXPECT_EQ(loadPresentation("KTND{LO 0x40000} DCDC{SLSL{ITIT{SHTY 2 " + description + "}}} END", &p), expected);
    return Presentation(p);
  }

  static qxItem* Item(const Presentation& p) { return p != nullptr && p->firstSlide != nullptr ? p->firstSlide->firstItem : nullptr; }
  static qxChart* Record(qxItem* item) { return item != nullptr ? reinterpret_cast<qxChart*>(item->chart) : nullptr; }
  static chtChart* Instance(qxItem* item) {
    qxChart* record = Record(item);
    return record != nullptr ? static_cast<chtChart*>(record->instance) : nullptr;
  }

  // Big-endian doubles as the hex of a "HANO" block.
  static std::string Doubles(std::initializer_list<double> values) {
    std::string hex = "<";
    for (double v : values) {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      // Sixteen hex digits and the terminator. Printing the bits as one number puts the highest
      // byte first whatever the host's byte order: 1.0 gives 3ff0000000000000.
      char text[17];
      std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
      hex += text;
    }
    return hex + ">";
  }

  static std::string CellText(uint32_t sheet, LONG row, LONG column) {
    char text[64] = {};
    chtDatasheetLibrary().GetCellText(sheet, row, column, text, sizeof text);
    return text;
  }
  static double CellValue(uint32_t sheet, LONG row, LONG column) {
    // None of the values expected in these tests is 0, so a cell for which the library stores
    // nothing cannot pass by chance.
    double value = 0;
    chtDatasheetLibrary().GetCellValue(sheet, row, column, &value);
    return value;
  }
};

TEST_F(OlderChartTest, AWindowsChartBecomesAChartWithItsTypeAndAngles) {
  // Angles come out negated and brought into the range from 0 up to 360: -30 gives 30, 30 gives
  // 330 and 90 gives 270. Type 256 is translated to 513, while 0x8001 passes through unchanged.
  const struct {
    const char* fields;
    uint16_t type;
    int16_t rotation[3];
  } cases[] = {
      {"SHCT 256 SHGX -30 SHGY 30 SHGZ 0", 513, {30, 330, 0}},
      {"SHCT 0x8001 SHGX 90", 0x8001, {270, 0, 0}},
      {"SHCT 99", 0x8001, {0, 0, 0}},  // not in the table: the chart keeps its type
  };
  for (const auto& c : cases) {
    Presentation p = WithItem(std::string("GRPC{") + c.fields + " SHGF 0x8004}");
    qxItem* item = Item(p);
    ASSERT_NE(item, nullptr) << c.fields;
    EXPECT_EQ(item->type & 0xFF, item_kind::kChart);
    chtChart* chart = Instance(item);
    ASSERT_NE(chart, nullptr) << c.fields;
    EXPECT_EQ(chart->type, c.type) << c.fields;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(chart->rotation[i], c.rotation[i]) << c.fields << " angle " << i;
    EXPECT_EQ(Record(item)->older[older_chart::kGrpc], nullptr) << "the description goes once converted";
  }
}

TEST_F(OlderChartTest, AColourTableOf45KeepsTheFirst40) {
  // The block opens with a 16-bit entry count, 0x002D being 45.
  std::string table = "<002D";
  for (int i = 0; i < 45; ++i) {
    char entry[13];
    // An entry is three 16-bit components with the colour in the high byte. Entry 39 is 2700 a100
    // 0000 and reads back as red 39, green 161.
    std::snprintf(entry, sizeof entry, "%02x00%02x000000", i, 200 - i);
    table += entry;
  }
  table += ">";
  Presentation p = WithItem("GRPC{SHCT 1 TBCL " + table + "}");
  qxChart* record = Record(Item(p));
  ASSERT_NE(record, nullptr);
  // Entry 39, the last one kept, lands in style 30. Style 31 would take entry 40, the first one
  // past the limit, so these two styles show both sides of the cut.
  const qxItemStyle* series30 = record->styles[30];
  ASSERT_NE(series30, nullptr);
  EXPECT_EQ(series30->colors[0].red, 39);
  EXPECT_EQ(series30->colors[0].green, 200 - 39);
  const qxItemStyle* series31 = record->styles[31];
  EXPECT_EQ(series31->colors[0].red, 0x00) << "entry 40 keeps its default";
  EXPECT_EQ(series31->colors[0].blue, 0xFF);
}

TEST_F(OlderChartTest, AColourTableCountingPastItsPayloadFailsTheConversion) {
  // The count promises 5 entries of 6 bytes, but only 6 bytes follow, enough for one. The load
  // itself still succeeds; only the conversion fails.
  Presentation p = WithItem("GRPC{SHCT 1 TBCL <0005ff00ff00ff00> SHGX 10}");
  qxItem* item = Item(p);
  ASSERT_NE(Record(item), nullptr);
  EXPECT_NE(Record(item)->older[older_chart::kGrpc], nullptr) << "the description stays";
  EXPECT_EQ(Instance(item), nullptr);
}

TEST_F(OlderChartTest, APixelTableOfMoreThan4000IsBadData) {
  // 0x0FA1 is 4001, one past the limit. Unlike the short colour table, this count makes the whole
  // load fail with 2202, so no presentation comes back.
  Presentation p = WithItem("GRPC{TBPX <0FA1>}", 2202);
  EXPECT_EQ(p, nullptr);
}

TEST_F(OlderChartTest, ATableWithoutItsDatasheetLosesItsChartRecord) {
  // The stream holds no datasheet for the table to refer to. The load succeeds and the item stays,
  // but its chart pointer is null, so code that walks items must expect a chart item without a
  // record.
  Presentation p = WithItem("TBLE{SHSS 5 STNM \"Prices\"}");
  qxItem* item = Item(p);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->chart, nullptr);
}

TEST_F(OlderChartTest, MacintoshValuesFillANewSheetWithTheirLabels) {
  const std::string values = Doubles({1, 2, 3, 4, 5, 6});
  // Two labels across ("HAXT") and three down ("HAYT"), zero bytes between them.
  const std::string x = "<0141000142>";       // "A", "B"
  // A length byte precedes each label: 01 58 is "X" and 01 59 is "Y". A zero byte stands between Y
  // and Z but not between X and Y, so the block has both layouts.
  const std::string y = "<0158015900015A>";   // "X", "Y", "Z"
  // With BLAX 1 the 2 of SHXN counts rows and the 3 of SHYN counts columns; with BLAX 0 they
  // change places, and the two label blocks change sides with them. The values are not reordered:
  // cell (1,2) is 2 in both shapes, and the last value, 6, is in (2,3) or (3,2).
  const struct {
    const char* transpose;
    LONG rows, columns;
    const char* firstRowLabel;
    const char* firstColumnLabel;
  } cases[] = {{"BLAX 1", 2, 3, "A", "X"}, {"BLAX 0", 3, 2, "X", "A"}};
  for (const auto& c : cases) {
    Presentation p = WithItem(std::string("GRAF{SHKD 1 SHXN 2 SHYN 3 ") + c.transpose + " HANO " + values +
                              " HAXT " + x + " HAYT " + y + "}");
    qxItem* item = Item(p);
    ASSERT_NE(Record(item), nullptr);
    ASSERT_NE(Record(item)->older[older_chart::kGraf], nullptr) << "converted only when asked";
    ASSERT_EQ(chtConvertMacChartItem(item), 1) << c.transpose;
    chtChart* chart = Instance(item);
    ASSERT_NE(chart, nullptr);
    const uint32_t sheet = chart->datasheet;
    ASSERT_NE(sheet, 0u);
    // Values in stored order, row after row.
    EXPECT_EQ(CellValue(sheet, 1, 1), 1.0) << c.transpose;
    EXPECT_EQ(CellValue(sheet, 1, 2), 2.0) << c.transpose;
    EXPECT_EQ(CellValue(sheet, c.rows, c.columns), 6.0) << c.transpose;
    // Row 0 and column 0 hold the labels, which is why the values start at (1,1).
    EXPECT_EQ(CellText(sheet, 1, 0), c.firstRowLabel) << c.transpose;
    EXPECT_EQ(CellText(sheet, 0, 1), c.firstColumnLabel) << c.transpose;
    EXPECT_EQ(chart->labelsInFirstColumn, 1);
    EXPECT_EQ(chart->labelsInFirstRow, 1);
    EXPECT_EQ(Record(item)->older[older_chart::kGraf], nullptr);
  }
}

TEST_F(OlderChartTest, AMacintoshPieStartsAt270WithEverySeriesExploded) {
  Presentation p = WithItem("GRAF{SHKD 9 SHSP 3 SHXN 3 SHYN 1 BLAX 1 HANO " + Doubles({1, 2, 3}) + "}");
  qxItem* item = Item(p);
  ASSERT_EQ(chtConvertMacChartItem(item), 1);
  chtChart* chart = Instance(item);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->pieStartAngle, 270);
  // Without a series the loop below would check nothing and still pass.
  ASSERT_GT(chart->rangeSeries, 0);
  for (LONG i = 0; i < chart->rangeSeries && i < 50; ++i) EXPECT_EQ(chart->explode[i], 6) << i;
  EXPECT_EQ(chart->explodeSegments, 1);
}

TEST_F(OlderChartTest, DamagedMacintoshBlocksFailTheConversionAndKeepTheDescription) {
  // The counts -2 and -3 multiply to a plausible 6, so the product alone does not give the bad
  // sign away. The last two cases have a matching count and value, which leaves the label block as
  // the only cause of failure: 05 41 promises five characters and has one, and the final 03 has
  // none after it.
  const char* cases[] = {
      "SHXN 3 SHYN 2 HANO <3ff0000000000000>",                    // six values promised, one stored
      "SHXN -2 SHYN -3 HANO <3ff0000000000000>",                  // negative counts
      "SHXN 1 SHYN 1 HANO <3ff0000000000000> HAXT <0541>",        // a label running past its block
      "SHXN 1 SHYN 1 HANO <3ff0000000000000> HAYT <00000003>",
  };
  for (const char* fields : cases) {
    Presentation p = WithItem(std::string("GRAF{SHKD 1 ") + fields + "}");
    qxItem* item = Item(p);
    ASSERT_NE(Record(item), nullptr) << fields;
    // Counted before the conversion, because a failed one must not leave a new, half-filled sheet
    // in the chart document.
    const LONG sheets = static_cast<chtDocument*>(p->chartEngine)->datasheets.GetSize();
    EXPECT_EQ(chtConvertMacChartItem(item), 0) << fields;
    EXPECT_NE(Record(item)->older[older_chart::kGraf], nullptr) << fields;
    EXPECT_EQ(Instance(item), nullptr) << fields;
    EXPECT_EQ(static_cast<chtDocument*>(p->chartEngine)->datasheets.GetSize(), sheets) << fields;
  }
}

TEST_F(OlderChartTest, APresentationLevelDescriptionBecomesAFormatChartHolder) {
  // Loaded directly, since WithItem would put the descriptions inside an item. Here they follow
  // the slide list at the top level of the stream.
  qxPresentation* loaded = nullptr;
  ASSERT_EQ(loadPresentation("KTND{LO 0x40000} DCDC{SLSL{}} GRPC{SHCT 256 SHMI 16000 STNM \"Format\"} "
                             "GRAF{SHKD 99} END",
                             &loaded),
            0);
  Presentation p(loaded);
  ASSERT_NE(p->firstChart, nullptr);
  EXPECT_EQ(p->firstChart->next, nullptr) << "a Macintosh kind without a chart leaves none";
  auto* holder = reinterpret_cast<qxChart*>(p->firstChart);
  EXPECT_STREQ(holder->name, "Format");
  auto* format = static_cast<chtChart*>(holder->instance);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->type, 513);
  EXPECT_EQ(format->build.sweep[0], 32768) << "16000 of 32000 as 16.16";
  // The chart document's formatCharts leads to the very chart the holder points at, not to a copy.
  EXPECT_EQ(static_cast<chtDocument*>(p->chartEngine)->formatCharts, format);
}

}  // namespace

namespace {

TEST_F(OlderChartTest, AWindowsPictographJoinsThePresentationAndServesTheSeries) {
  // SHCT 256 alone gives 513. BLHZ 1 inside the pictograph turns that into 514; a pictograph
  // without it, or no pictograph, leaves 513.
  const struct {
    const char* pictograph;
    uint16_t type;
  } cases[] = {{"CUST{STNM \"Apples\" BLHZ 1}", 514}, {"CUST{STNM \"Pears\"}", 513}, {"", 513}};
  for (const auto& c : cases) {
    Presentation p = WithItem(std::string("GRPC{SHCT 256 BLCS 1 BLCC 0 ") + c.pictograph + "}");
    chtChart* chart = Instance(Item(p));
    ASSERT_NE(chart, nullptr) << c.pictograph;
    EXPECT_EQ(chart->type, c.type) << c.pictograph;
    qxPictograph* pictograph = p->firstPictograph;
    if (*c.pictograph == 0) {
      EXPECT_EQ(pictograph, nullptr);
      continue;
    }
    ASSERT_NE(pictograph, nullptr) << "registered with the presentation";
    // An empty series list would let the loop below pass unchecked. Series refer to the pictograph
    // by its number, not by pointer.
    ASSERT_NE(chart->series, nullptr);
    for (const chtSeries* s = chart->series; s != nullptr; s = s->next) {
      EXPECT_EQ(s->pictograph, objPictographNumber(pictograph)) << c.pictograph;
    }
  }
}

TEST_F(OlderChartTest, AWindowsPictographOfAFailedConversionIsFreedWithItsDescription) {
  // The pictograph is well formed; the colour table after it, with 5 entries promised and one
  // stored, stops the conversion. The pictograph must then stay out of the presentation's list.
  Presentation p = WithItem("GRPC{SHCT 256 CUST{STNM \"Apples\" BLHZ 1} TBCL <0005ff00ff00ff00>}");
  qxItem* item = Item(p);
  ASSERT_NE(Record(item), nullptr);
  EXPECT_NE(Record(item)->older[older_chart::kGrpc], nullptr);
  EXPECT_EQ(p->firstPictograph, nullptr);
}

TEST_F(OlderChartTest, LoadingGivesAMacintoshChartOfAGroupsFirstMemberToTheGroup) {
  const std::string graf = "GRAF{SHKD 1 SHXN 2 SHYN 1 BLAX 1 HANO " + Doubles({1, 2}) + "}";
  qxPresentation* loaded = nullptr;
  // The chart sits on the first of two members, and the group's own SHTY 10 comes after its
  // contents in the stream. After loading, the chart kind and the record are found on the group,
  // and the member has neither.
  ASSERT_EQ(loadPresentation("KTND{LO 0x40000} DCDC{SLSL{ITIT{SLMG{ITIT{SHTY 2 " + graf +
                                 "} ITIT{SHTY 3}} SHTY 10}}} END",
                             &loaded),
            0);
  Presentation p(loaded);
  qxItem* group = Item(p);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->groupContents, nullptr);
  qxItem* member = group->groupContents->firstItem;
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(group->type & 0xFF, item_kind::kChart);
  EXPECT_EQ(member->type & 0xFF, item_kind::kGroup2);
  EXPECT_EQ(member->chart, nullptr);
  ASSERT_NE(Record(group), nullptr);
  // The record's back pointer has to follow the move, or it would still name the member.
  EXPECT_EQ(Record(group)->item, group);
  EXPECT_NE(Record(group)->older[older_chart::kGraf], nullptr) << "converted only when asked";
}

TEST_F(OlderChartTest, AMacintoshChartOnAGroupsFirstMemberBelongsToTheGroup) {
  Presentation p = WithItem("GRAF{SHKD 1 SHXN 2 SHYN 1 BLAX 1 HANO " + Doubles({1, 2}) + "}");
  qxItem* member = Item(p);
  ASSERT_NE(Record(member), nullptr);
  qxPage* slide = p->firstSlide;
  // The loaded item is taken off the slide and put into a group built by hand, so the adoption can
  // be set off by a direct call instead of by the loader.
  objUnlinkItem(member, FALSE);
  qxItem* group = objNewItem(slide);
  group->type = type_code::kItemClass | item_kind::kGroup;
  group->groupContents = objNewSlide();
  objLinkItem(slide, group, kInsertLast, nullptr);
  objLinkItem(group->groupContents, member, kInsertLast, nullptr);
  member->parent = group;
  // A member is linked into the group's contents page, yet its page field names the slide and its
  // parent field the group.
  member->page = slide;
  qxItem* second = objNewItem(slide);
  objLinkItem(group->groupContents, second, kInsertLast, nullptr);
  second->parent = group;

  // The second member is offered first, while the group has no chart yet; the adoption must still
  // be open to the first member afterwards.
  EXPECT_NE(engine::chart().chtSetUserData(second->chart, second), 0) << "only the first member's chart moves";
  // Kept before the call, which clears member->chart; the group must receive this same record.
  qxObject* record = member->chart;
  EXPECT_NE(engine::chart().chtSetUserData(record, member), 0);
  EXPECT_EQ(member->chart, nullptr);
  EXPECT_EQ(group->chart, record);
  EXPECT_EQ(group->type & 0xFF, item_kind::kChart);
  EXPECT_EQ(member->type & 0xFF, item_kind::kGroup2);
  EXPECT_EQ(Record(group)->item, group);
  ASSERT_EQ(chtConvertMacChartItem(group), 1) << "the group converts when asked";
  EXPECT_NE(Instance(group), nullptr);
  EXPECT_FALSE(chtAdoptMacChart(nullptr));
}

}  // namespace
