// The chart document stream of 1,000 charts (8 series, four axes, fonts and
// number formats each) written and read through a memory stream, beside the
// same values as nested MessagePack maps of field id to value (msgpack-cxx),
// packed into a buffer and unpacked back into charts. Times and sizes are
// printed as counters; "ratio" is the peer's time over ours (above 1: ours
// is faster).
#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

#include <qndul50/streams.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <span>
#include <cstring>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_records.h"
#include "chart/cht_stream.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCharts = 1000;
constexpr int kSeries = 8;

void Fill(chtChart* c, int n) {
  c->type = static_cast<chtChartType>(n % 2 ? CHT_BAR : CHT_COLUMN | CHT_3D);
  c->pieStartAngle = static_cast<int16_t>(n % 360);
  std::snprintf(c->title, sizeof c->title, "Chart %d", n);
  for (int a = 0; a < 4; ++a) {
    c->axes[a].minimum = -n;
    c->axes[a].maximum = n * 2.5;
    c->axes[a].format.decimals = static_cast<int16_t>(a);
    std::snprintf(c->axes[a].title, sizeof c->axes[a].title, "Axis %d", a);
    std::strcpy(c->axes[a].labelAttrs.face, "Arial");
  }
  chtFreeSeriesList(c->series);
  c->series = nullptr;
  chtSeries** tail = &c->series;
  for (int s = 0; s < kSeries; ++s) {
    *tail = new chtSeries();
    (*tail)->value = s * 0.5;
    (*tail)->number = s;
    tail = &(*tail)->next;
  }
}

// A document of data charts without datasheets.
struct Charts {
  chtDocument document;
  Charts() {
    document.Init();
    chtInitOperations(&document.operations);
    for (int n = 0; n < kCharts; ++n) {
      chtChart* chart = nullptr;
      chtNewChart(&document, &chart, 0xFFFFFFFF);
      chart->datasheet = 0;
      Fill(chart, n);
    }
    chtSetAllSaveMarks(&document, 1);
    chtAssignChartIds(&document);
  }
  ~Charts() { document.Destroy(); }
};

// The byte settings of a chart, as one array of the peer's.
std::array<uint8_t*, 40> SettingBytes(chtChart& c) {
  return {&c.segmentDepth, &c.interSeries, &c.interColumnX, &c.interColumnZ, &c.lineThickness, &c.blockSize,
          &c.bubbleSize, &c.pieInnerRadius, &c.pieInclination, &c.pieThickness, &c.cumulative, &c.percent100,
          &c.plotEnabled, &c.transpose, &c.oblique, &c.showBackWall, &c.showFloor, &c.showSideWalls,
          &c.gridOnWallEdges, &c.switch76, &c.mainTitleShown, &c.subtitleShown, &c.footnoteShown,
          &c.labelsInFirstRow, &c.labelsInFirstColumn, &c.gridOnTop, &c.pieLabelsInside, &c.explodeSegments,
          &c.switch64, &c.binRound, &c.binIncludeBelow, &c.binIncludeAbove, &c.prismCorners, &c.legend.show,
          &c.legend.showBox, &c.legend.roundedBox, &c.legend.position, &c.chartDepth, &c.pieLabelContent,
          &c.showMarkers};
}

// The peer's form: every chart a map of field id to value, nested records
// maps of their own, the series an array of maps.
void PackFont(msgpack::packer<msgpack::sbuffer>& p, const chtTextAttrs& f) {
  p.pack_map(6);
  p.pack(1), p.pack(f.color), p.pack(2), p.pack(f.size), p.pack(3), p.pack(std::string(f.face));
  p.pack(4), p.pack((f.style & 1) != 0), p.pack(5), p.pack((f.style & 2) != 0), p.pack(6), p.pack((f.style & 4) != 0);
}

void PackFormat(msgpack::packer<msgpack::sbuffer>& p, const chtNumberFormat& n) {
  p.pack_map(16);
  p.pack(1), p.pack(n.decimals), p.pack(2), p.pack(n.currencyDecimals), p.pack(3), p.pack(n.currencyPosition);
  p.pack(4), p.pack(n.negativeCurrencyFormat), p.pack(5), p.pack(n.leadingZero), p.pack(6), p.pack(n.switchA);
  p.pack(7), p.pack(n.switchB), p.pack(8), p.pack(n.switchC), p.pack(9), p.pack(n.switchD), p.pack(10);
  p.pack(n.isCurrency), p.pack(11), p.pack(n.isPercent), p.pack(12), p.pack(n.auxValue), p.pack(13);
  p.pack(std::string(n.decimalSymbol, 2)), p.pack(14), p.pack(std::string(n.groupingSymbol, 2)), p.pack(15);
  p.pack(std::string(n.currencySymbol, 8)), p.pack(16), p.pack(n.negativeFormat);
}

void PackAxis(msgpack::packer<msgpack::sbuffer>& p, const chtAxis& a) {
  p.pack_map(29);
  p.pack(1), p.pack(a.divisions), p.pack(2), p.pack(a.minorDivisions);
  const uint8_t bytes[] = {a.titleShown, a.labelsShown, a.ticksInside, a.ticksOutside, a.majorGrid, a.minorGrid,
                           a.autoMinimum, a.autoMaximum, a.autoDivisions, a.autoMinorDivisions, a.goalBand,
                           a.autoGoalMinimum, a.autoGoalMaximum};
  const int byteIds[] = {3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (int i = 0; i < 13; ++i) p.pack(byteIds[i]), p.pack(bytes[i]);
  const double doubles[] = {a.minimum, a.maximum, a.scaleMinimum, a.scaleMaximum, a.goalMinimum, a.goalMaximum};
  for (int i = 0; i < 6; ++i) p.pack(17 + i), p.pack(doubles[i]);
  p.pack(23), PackFormat(p, a.format);
  p.pack(24), p.pack(std::string(a.title, 50));
  p.pack(25), p.pack(a.labelsPerpendicular);
  p.pack(26), p.pack(a.range), p.pack(27), p.pack(a.scaleRange), p.pack(28), p.pack(a.goalRange);
  p.pack(29), PackFont(p, a.titleAttrs), p.pack(30), PackFont(p, a.labelAttrs);
}

void PackChart(msgpack::packer<msgpack::sbuffer>& p, chtChart& c) {
  LONG series = 0;
  for (const chtSeries* s = c.series; s != nullptr; s = s->next) ++series;
  p.pack_map(20);
  p.pack(1), p.pack(c.type), p.pack(2), p.pack(c.tickLength), p.pack(14), p.pack(c.pieStartAngle);
  p.pack(5), p.pack_array(6);
  for (int32_t v : {c.frameBox.x0, c.frameBox.y0, c.frameBox.z0, c.frameBox.x1, c.frameBox.y1, c.frameBox.z1}) p.pack(v);
  p.pack(6), p.pack_array(4);
  for (int16_t v : c.plotRange) p.pack(v);
  p.pack(7), p.pack_array(40);
  for (uint8_t* setting : SettingBytes(c)) p.pack(*setting);
  p.pack(77), PackFont(p, c.legend.attrs);
  for (int a = 0; a < 4; ++a) p.pack(60 + a), PackAxis(p, c.axes[a]);
  p.pack(64), p.pack(std::string(c.title, 50)), p.pack(65), p.pack(std::string(c.subtitle, 50));
  p.pack(66), p.pack(std::string(c.footnote, 50));
  p.pack(71), p.pack(c.chartId);
  p.pack(72), p.pack_array(static_cast<uint32_t>(series));
  for (const chtSeries* s = c.series; s != nullptr; s = s->next) {
    p.pack_map(12);
    p.pack(1), p.pack(s->number), p.pack(2), p.pack(s->plotAs), p.pack(3), p.pack(s->axis), p.pack(4);
    p.pack(s->minimum), p.pack(5), p.pack(s->maximum), p.pack(6), p.pack(0.0), p.pack(7), p.pack(s->optionA);
    p.pack(8), p.pack(s->optionB), p.pack(9), p.pack(s->value), p.pack(10), p.pack(s->pictTop), p.pack(11);
    p.pack(s->pictScale), p.pack(12), p.pack(s->pictograph);
  }
  p.pack(78), PackFont(p, c.titleAttrs), p.pack(79), PackFont(p, c.subtitleAttrs), p.pack(80), PackFont(p, c.footnoteAttrs);
  p.pack(86), p.pack(std::string(reinterpret_cast<const char*>(c.explode), 50));
}

template <class T>
void Take(const msgpack::object& o, T& to) {
  to = o.as<T>();
}

void TakeText(const msgpack::object& o, char* to, size_t size) {
  if (o.type != msgpack::type::STR) return;
  std::memcpy(to, o.via.str.ptr, std::min<size_t>(o.via.str.size, size));
}

void UnpackFont(const msgpack::object& o, chtTextAttrs& f) {
  for (const auto& kv : std::span(o.via.map.ptr, o.via.map.size)) {
    switch (kv.key.as<int>()) {
      case 1: Take(kv.val, f.color); break;
      case 2: Take(kv.val, f.size); break;
      case 3: TakeText(kv.val, f.face, sizeof f.face); break;
      default: f.style |= kv.val.as<bool>() ? 1u << (kv.key.as<int>() - 4) : 0; break;
    }
  }
}

void UnpackFormat(const msgpack::object& o, chtNumberFormat& n) {
  for (const auto& kv : std::span(o.via.map.ptr, o.via.map.size)) {
    switch (kv.key.as<int>()) {
      case 1: Take(kv.val, n.decimals); break;
      case 2: Take(kv.val, n.currencyDecimals); break;
      case 3: Take(kv.val, n.currencyPosition); break;
      case 12: Take(kv.val, n.auxValue); break;
      case 13: TakeText(kv.val, n.decimalSymbol, 2); break;
      case 14: TakeText(kv.val, n.groupingSymbol, 2); break;
      case 15: TakeText(kv.val, n.currencySymbol, 8); break;
      default: Take(kv.val, n.switchA); break;
    }
  }
}

void UnpackAxis(const msgpack::object& o, chtAxis& a) {
  for (const auto& kv : std::span(o.via.map.ptr, o.via.map.size)) {
    const int id = kv.key.as<int>();
    if (id == 1) Take(kv.val, a.divisions);
    else if (id == 2) Take(kv.val, a.minorDivisions);
    else if (id >= 17 && id <= 22) {
      double* doubles[] = {&a.minimum, &a.maximum, &a.scaleMinimum, &a.scaleMaximum, &a.goalMinimum, &a.goalMaximum};
      Take(kv.val, *doubles[id - 17]);
    }
    else if (id == 23) UnpackFormat(kv.val, a.format);
    else if (id == 24) TakeText(kv.val, a.title, sizeof a.title);
    else if (id == 29) UnpackFont(kv.val, a.titleAttrs);
    else if (id == 30) UnpackFont(kv.val, a.labelAttrs);
    else if (id == 26) Take(kv.val, a.range);
    else if (id == 27) Take(kv.val, a.scaleRange);
    else if (id == 28) Take(kv.val, a.goalRange);
    else Take(kv.val, a.titleShown);
  }
}

void UnpackChart(const msgpack::object& o, chtChart& c) {
  for (const auto& kv : std::span(o.via.map.ptr, o.via.map.size)) {
    const int id = kv.key.as<int>();
    const msgpack::object& v = kv.val;
    if (id == 1) Take(v, c.type);
    else if (id == 2) Take(v, c.tickLength);
    else if (id == 14) Take(v, c.pieStartAngle);
    else if (id == 5) {
      int32_t* box[] = {&c.frameBox.x0, &c.frameBox.y0, &c.frameBox.z0, &c.frameBox.x1, &c.frameBox.y1, &c.frameBox.z1};
      for (uint32_t i = 0; i < v.via.array.size && i < 6; ++i) Take(v.via.array.ptr[i], *box[i]);
    }
    else if (id == 6) {
      for (uint32_t i = 0; i < v.via.array.size && i < 4; ++i) Take(v.via.array.ptr[i], c.plotRange[i]);
    }
    else if (id == 7) {
      const auto settings = SettingBytes(c);
      for (uint32_t i = 0; i < v.via.array.size && i < settings.size(); ++i) Take(v.via.array.ptr[i], *settings[i]);
    }
    else if (id == 77) UnpackFont(v, c.legend.attrs);
    else if (id >= 60 && id <= 63) UnpackAxis(v, c.axes[id - 60]);
    else if (id == 64) TakeText(v, c.title, sizeof c.title);
    else if (id == 65) TakeText(v, c.subtitle, sizeof c.subtitle);
    else if (id == 66) TakeText(v, c.footnote, sizeof c.footnote);
    else if (id == 71) Take(v, c.chartId);
    else if (id == 72) {
      chtSeries** tail = &c.series;
      for (const msgpack::object& s : std::span(v.via.array.ptr, v.via.array.size)) {
        *tail = new chtSeries();
        for (const auto& f : std::span(s.via.map.ptr, s.via.map.size)) {
          switch (f.key.as<int>()) {
            case 1: Take(f.val, (*tail)->number); break;
            case 2: Take(f.val, (*tail)->plotAs); break;
            case 3: Take(f.val, (*tail)->axis); break;
            case 4: Take(f.val, (*tail)->minimum); break;
            case 5: Take(f.val, (*tail)->maximum); break;
            case 7: Take(f.val, (*tail)->optionA); break;
            case 8: Take(f.val, (*tail)->optionB); break;
            case 9: Take(f.val, (*tail)->value); break;
            case 10: Take(f.val, (*tail)->pictTop); break;
            case 11: Take(f.val, (*tail)->pictScale); break;
            case 12: Take(f.val, (*tail)->pictograph); break;
            default: break;
          }
        }
        tail = &(*tail)->next;
      }
    } else if (id == 78) UnpackFont(v, c.titleAttrs);
    else if (id == 79) UnpackFont(v, c.subtitleAttrs);
    else if (id == 80) UnpackFont(v, c.footnoteAttrs);
    else if (id == 86) TakeText(v, reinterpret_cast<char*>(c.explode), sizeof c.explode);
  }
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ChartDocumentStream(benchmark::State& state) {
  Charts source;
  double oursWrite = 0, oursRead = 0, peerWrite = 0, peerRead = 0;
  size_t oursSize = 0, peerSize = 0;
  for (auto _ : state) {
    const LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 1 << 23);
    const chtStreamOps writeOps = chtHandleStream(out);
    auto t0 = Clock::now();
    if (chtSaveChartDocument(&source.document, &writeOps) != CHT_OK) state.SkipWithError("save failed");
    auto t1 = Clock::now();
    oursSize = static_cast<size_t>(bxGetPos(out));
    bxSetPos(out, 0, 0);
    chtDocument loaded;
    loaded.Init();
    chtInitOperations(&loaded.operations);
    const chtStreamOps readOps = chtHandleStream(out);
    auto t2 = Clock::now();
    if (chtLoadChartDocument(&loaded, &readOps) != CHT_OK) state.SkipWithError("load failed");
    auto t3 = Clock::now();
    loaded.Destroy();
    bxClose(out, nullptr);
    oursWrite += Seconds(t1 - t0);
    oursRead += Seconds(t3 - t2);

    msgpack::sbuffer buffer(1 << 23);
    auto p0 = Clock::now();
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    packer.pack_array(kCharts);
    for (chtChart* c = source.document.charts; c != nullptr; c = c->next) PackChart(packer, *c);
    auto p1 = Clock::now();
    peerSize = buffer.size();
    chtDocument peer;
    peer.Init();
    chtInitOperations(&peer.operations);
    auto p2 = Clock::now();
    const msgpack::object_handle handle = msgpack::unpack(buffer.data(), buffer.size());
    for (const msgpack::object& o : std::span(handle.get().via.array.ptr, handle.get().via.array.size)) {
      chtChart* chart = nullptr;
      chtNewChart(&peer, &chart, 0xFFFFFFFF);
      chart->datasheet = 0;
      chtFreeSeriesList(chart->series);
      chart->series = nullptr;
      UnpackChart(o, *chart);
    }
    auto p3 = Clock::now();
    peer.Destroy();
    peerWrite += Seconds(p1 - p0);
    peerRead += Seconds(p3 - p2);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_write_ms"] = oursWrite / n * 1e3;
  state.counters["ours_read_ms"] = oursRead / n * 1e3;
  state.counters["peer_write_ms"] = peerWrite / n * 1e3;
  state.counters["peer_read_ms"] = peerRead / n * 1e3;
  state.counters["write_ratio"] = peerWrite / oursWrite;
  state.counters["read_ratio"] = peerRead / oursRead;
  state.counters["ours_bytes"] = static_cast<double>(oursSize);
  state.counters["peer_bytes"] = static_cast<double>(peerSize);
}
BENCHMARK(BM_ChartDocumentStream)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
