// Any bytes as the chart document stream of a "GMPM" record, in either byte
// order (the first marker settles it): what loads is saved and loaded again.
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chart/chart.h"
#include "chart/cht_records.h"
#include "chart/cht_stream.h"

namespace {

void Load(chtDocument& document, std::vector<uint8_t>& bytes) {
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return;
  const chtStreamOps ops = chtHandleStream(h);
  chtLoadChartDocument(&document, &ops);
  bxClose(h, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  chtDocument document;
  document.Init();
  chtInitOperations(&document.operations);
  Load(document, bytes);

  chtSetAllSaveMarks(&document, 1);
  chtAssignChartIds(&document);
  const LONG out = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  const chtStreamOps ops = chtHandleStream(out);
  if (chtSaveChartDocument(&document, &ops) == CHT_OK) {
    const LONG length = bxGetPos(out);
    std::vector<uint8_t> saved(static_cast<size_t>(length));
    bxSetPos(out, 0, 0);
    bxLread(out, saved.data(), length);
    chtDocument again;
    again.Init();
    chtInitOperations(&again.operations);
    Load(again, saved);
    again.Destroy();
  }
  bxClose(out, nullptr);
  document.Destroy();
  return 0;
}
