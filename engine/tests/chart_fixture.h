// A chart document whose operations table records every primitive it is
// handed, and helpers that give a chart values without a datasheet.
#pragma once

#include <gtest/gtest.h>

#include <qndul50/memory.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_elements.h"
#include "tests/fakes.h"

// What the recording table was handed, one line per call.
inline std::vector<std::string>& Recorded() {
  // The static local of an inline function is one object for the whole program, so recorders and
  // tests in different translation units share this list. It outlives each test, which is why
  // SetUp of ChartTest clears it.
  static std::vector<std::string> lines;
  return lines;
}

// Builds one comparable line from a primitive, which must not be null. A box 0,0,10,20 with id 5
// and style 0x80000000 sent as "rect" gives "rect 0,0,10,20 id=00000005 style=80000000". Further
// fields follow for the kinds that use them, matched by a part of the kind's name.
inline std::string Describe(const char* kind, const chtPrimitive* p) {
  // Holds just the fixed-size head of the line; points and text are appended to the std::string
  // below, so a long polyline is not cut at 256 characters.
  char text[256];
  std::snprintf(text, sizeof text, "%s %d,%d,%d,%d id=%08x style=%08x", kind, p->x0, p->y0, p->x1, p->y1, p->id,
                static_cast<unsigned>(p->style));
  std::string line = text;
  const std::string name = kind;
  // The part "poly" matches polyline, polygon and emit_polyline alike. A count without points, or
  // points without a count, adds nothing.
  if ((name.find("poly") != std::string::npos) && p->count > 0 && p->points != nullptr) {
    for (int i = 0; i < p->count; ++i) line += " " + std::to_string(p->points[i].x) + ":" + std::to_string(p->points[i].y);
  }
  if (name.find("picture") != std::string::npos)
    line += " scale=" + std::to_string(p->pictureScale) + " stacked=" + std::to_string(p->stacked);
  if (p->text != nullptr && name.find("text") != std::string::npos) line += std::string(" \"") + p->text + "\"";
  return line;
}

// The name serves twice: pasted into the function's name and, as a string, as the kind that
// Describe tests and prints. Renaming an entry therefore changes the recorded lines and can drop
// their extra fields.
#define CHT_RECORD_DRAW(name) \
  inline LONG Record_##name(chtDocument*, HDC, chtPrimitive* p) { Recorded().push_back(Describe(#name, p)); return 0; }
// The emit slots take no device context, so they need a signature of their own. Their "emit_"
// prefix keeps them apart from the drawing calls in a recording.
#define CHT_RECORD_EMIT(name) \
  inline LONG Record_##name(chtDocument*, chtPrimitive* p) { Recorded().push_back(Describe(#name, p)); return 0; }
CHT_RECORD_DRAW(rect)
CHT_RECORD_DRAW(roundrect)
CHT_RECORD_DRAW(polyline)
CHT_RECORD_DRAW(polygon)
CHT_RECORD_DRAW(ellipse)
CHT_RECORD_DRAW(prism)
CHT_RECORD_DRAW(face)
CHT_RECORD_DRAW(text)
CHT_RECORD_DRAW(edge)
CHT_RECORD_DRAW(picture)
CHT_RECORD_EMIT(emit_rect)
CHT_RECORD_EMIT(emit_text)
CHT_RECORD_EMIT(emit_picture)
CHT_RECORD_EMIT(emit_polyline)
#undef CHT_RECORD_DRAW
#undef CHT_RECORD_EMIT

inline LONG Record_begin(LONG tag, LONG id) {
  // Group calls carry no primitive and bypass Describe; begin and end lines bracket the calls made
  // between them, in call order.
  Recorded().push_back("begin " + std::to_string(tag) + " " + std::to_string(id));
  return 0;
}
inline LONG Record_end() {
  Recorded().push_back("end");
  return 0;
}

// Replaces the drawing and emit slots with recorders.
inline void InstallRecorders(chtOperations& ops) {
  // Call this from a test's body: SetUp runs chtInitOperations earlier, so the recorders stay in
  // place. Slots not named here keep what they had.
  ops.drawRect = Record_rect;
  ops.drawRoundRect = Record_roundrect;
  ops.drawPolyline = Record_polyline;
  ops.drawPolygon = Record_polygon;
  ops.drawEllipse = Record_ellipse;
  ops.drawPrism = Record_prism;
  ops.drawFace = Record_face;
  ops.drawText = Record_text;
  ops.drawEdge = Record_edge;
  ops.drawPicture = Record_picture;
  ops.emitRect = Record_emit_rect;
  ops.emitText = Record_emit_text;
  ops.emitPicture = Record_emit_picture;
  ops.emitPolyline = Record_emit_polyline;
  ops.beginGroup = Record_begin;
  ops.endGroup = Record_end;
}

class ChartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    document_.Init();
    chtInitOperations(&document_.operations);
    // Cleared after the table is initialised, so that the initialisation cannot put the slot back.
    document_.operations.newDatasheet = nullptr;
    Recorded().clear();
  }
  void TearDown() override {
    document_.Destroy();
    EngineTest::TearDown();
  }

  // A chart of the type whose value lines are `lines`.
  chtChart* Chart(uint16_t type, const std::vector<std::vector<double>>& lines) {
    chtChart* chart = nullptr;
    EXPECT_EQ(chtNewChart(&document_, &chart, 0), CHT_OK);
    chart->type = type;
    SetValues(chart, lines);
    return chart;
  }

  // Every text of the chart in the built-in fixed-metric face and every axis
  // in one number format, so that measured layouts do not depend on the
  // machine's fonts or on the [Intl] settings other tests leave behind.
  static void UseFixedText(chtChart* chart) {
    auto fixed = [](chtTextAttrs& a) { std::snprintf(a.face, sizeof a.face, "Quendar Fixed"); };
    for (chtAxis& axis : chart->axes) {
      fixed(axis.titleAttrs);
      fixed(axis.labelAttrs);
      axis.format = chtNumberFormat{};
      axis.format.negativeFormat = 1;
      axis.format.leadingZero = 1;
      std::snprintf(axis.format.decimalSymbol, sizeof axis.format.decimalSymbol, ".");
      std::snprintf(axis.format.groupingSymbol, sizeof axis.format.groupingSymbol, ",");
      std::snprintf(axis.format.currencySymbol, sizeof axis.format.currencySymbol, "$");
    }
    fixed(chart->legend.attrs);
    fixed(chart->titleAttrs);
    fixed(chart->subtitleAttrs);
    fixed(chart->footnoteAttrs);
    fixed(chart->otherAttrs);
    fixed(chart->table.rowAttrs);
    fixed(chart->table.columnAttrs);
    fixed(chart->table.cellAttrs);
  }

  // Stores the lines one after another: value p of line s lies at s * points + p, so in {{1, 3},
  // {4, 8}} the 4 is at index 2. The first line's length counts for all, and no other line may be
  // longer.
  static void SetValues(chtChart* chart, const std::vector<std::vector<double>>& lines) {
    bxDisposPtr(chart->values);
    // Without lines, or with an empty first one, nothing is allocated below; the null keeps the
    // chart from pointing at the freed block.
    chart->values = nullptr;
    chart->rangeSeries = static_cast<int32_t>(lines.size());
    chart->rangePoints = lines.empty() ? 0 : static_cast<int32_t>(lines[0].size());
    if (!lines.empty() && !lines[0].empty()) {
      // Eight bytes for each double: two lines of three values take 48. The block comes from the
      // allocator family that bxDisposPtr above gives it back to.
      chart->values = static_cast<double*>(bxNewPtrN(static_cast<LONG>(8 * lines.size() * lines[0].size())));
      for (size_t s = 0; s < lines.size(); ++s)
        for (size_t p = 0; p < lines[s].size(); ++p) chart->values[s * lines[0].size() + p] = lines[s][p];
    }
    // Comes last, so that the rebuild sees the new counts and values together.
    chtRebuildSeries(chart);
  }

  chtDocument document_;
};
