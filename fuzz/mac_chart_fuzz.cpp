// Any bytes as a Macintosh chart description with its stored values and
// colour list: the header fields come first, then a count of value cells,
// the high bytes of the category and series counts, the big-endian values
// and whatever is left as colour entries. Every element item of a group of
// 16 is drawn at a few build steps.
#include <qndul50/memory.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/model.h"
#include "render/outline.h"
#include "show/mac_chart.h"

namespace {

// Records outlines through the engine's outline store and draws nothing.
class QuietServices : public engine::MacChartServices {
 public:
  const shwMacChartInfo* info = nullptr;
  const shwMacChartInfo* MacChartInfo(qxItem*) override { return info; }
  qxShapeOutline* gfxBeginOutline(LONG capacity) override { return gfxNewOutline(capacity); }
  void gfxMoveTo(LONG, LONG) override {}
  void gfxLineTo(LONG, LONG) override {}
  LONG gfxEndOutline() override { return 0; }
  void gfxFillOutline(qxShapeOutline*) override {}
  void gfxFrameOutline(qxShapeOutline*) override {}
  void gfxArcOutline(const RECT&, LONG, LONG, LONG, POINT* out) override { *out = {}; }
  POINT gfxEllipsePoint(const RECT& r, LONG) override { return {r.left, r.top}; }
  void gfxFrameRect(const RECT&) override {}
  void gfxPenFrameRect(const RECT&) override {}
  void gfxSetPenSize(LONG, LONG) override {}
  void gfxSetColors(const qxColor&, const qxColor&, BYTE) override {}
  void gfxSetCurrentColor(const qxColor&) override {}
  void gfxResetDrawState() override {}
  void gfxPaintItem(qxItem*) override {}
};

void* Block(const uint8_t* bytes, size_t size) {
  if (size == 0) return nullptr;
  void* block = bxNewPtrN(static_cast<LONG>(size));
  if (block == nullptr) std::abort();
  std::memcpy(block, bytes, size);
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kHeader = 52;
  if (size < kHeader) return 0;
  static QuietServices services;
  engine::InstallMacChartServices(&services);
  shwMacChartInfo info{};
  info.kind = static_cast<int16_t>(data[0] % 22);
  info.categories = static_cast<int16_t>(data[50] << 8 | data[1]);
  info.series = static_cast<int16_t>(data[51] << 8 | data[2]);
  for (int i = 0; i < 3; ++i) info.factors[i] = static_cast<int16_t>(static_cast<int8_t>(data[3 + i]));
  info.depth = static_cast<int16_t>(static_cast<int8_t>(data[6]));
  info.valueRules = data[7];
  info.frameFlags = data[8];
  info.dataLayout = data[9] & 1;
  info.buildModes[0] = info.buildModes[1] = static_cast<int16_t>(data[10] % 8);
  info.valueFlags = data[11];
  info.secondFlags = data[12];
  info.base = static_cast<int8_t>(data[13]);
  info.stackedPictures = data[14] & 1;
  info.penWidth = static_cast<int16_t>(data[15] % 8);
  for (int i = 0; i < 4; ++i) info.margins[i] = static_cast<int8_t>(data[16 + i]);
  std::memcpy(info.limits, data + 18, sizeof info.limits);
  const size_t cells = data[49];
  const uint8_t* rest = data + kHeader;
  const size_t left = size - kHeader;
  const size_t valueBytes = std::min(left, cells * 8);
  info.data = Block(rest, valueBytes);
  info.colors = Block(rest + valueBytes, left - valueBytes);
  services.info = &info;

  qxItem* group = objNewItem(nullptr);
  group->groupContents = static_cast<qxPage*>(bxNewPtrN(sizeof(qxPage)));
  group->frame.cached = {0, 0, 320, 240};
  std::vector<qxItem*> members;
  for (int k = 0; k < 16; ++k) {
    qxItem* member = objNewItem(nullptr);
    member->parent = group;
    if (members.empty()) group->groupContents->firstItem = member;
    else members.back()->next = member;
    members.push_back(member);
  }
  for (qxItem* member : members)
    for (LONG n : {1, 3}) shwDrawMacChartStep(member, n, 3, n != 1);
  for (qxItem* member : members) {
    member->parent = nullptr;
    member->next = nullptr;
    objFreeItem(member);
  }
  bxDisposPtr(group->groupContents);
  group->groupContents = nullptr;
  objFreeItem(group);
  shwPrepareMacChart(nullptr);
  bxDisposPtr(info.data);
  bxDisposPtr(info.colors);
  return 0;
}
