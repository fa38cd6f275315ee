// Chart records of chart items: their description record and element styles.
#include <qndul50/memory.h>

#include <algorithm>
#include <array>

#include "model/alloc.h"
#include "model/model.h"

qxChartInfo* chtNewChartInfo() {
  auto* info = static_cast<qxChartInfo*>(bxNewPtrN(sizeof(qxChartInfo)));
  if (info == nullptr) return nullptr;
  info->extents[0] = info->extents[1] = 10000.0;
  std::fill(std::begin(info->sizes), std::end(info->sizes), SHORT{12});
  std::fill(std::begin(info->limits), std::end(info->limits), SHORT{201});
  info->levels[0] = 6;
  info->levels[1] = 3;
  info->ones[0] = info->ones[1] = 1;
  std::fill(std::begin(info->unset), std::end(info->unset), LONG{-32000});
  return info;
}

void objFreeChartInfo(qxChartInfo* info) {
  if (info == nullptr) return;
  for (void* buffer : info->buffers) bxDisposPtr(buffer);
  for (void* block : info->blocks) bxDisposPtr(block);
  bxDisposPtr(info);
}

BOOL chtResetElementStyles(qxChart* chart) {
  if (chart == nullptr) return FALSE;
  std::array<qxItemStyle*, kChartStyleCount> fresh{};
  for (qxItemStyle*& style : fresh) {
    style = objNewItemStyle();
    if (style == nullptr) {
      for (qxItemStyle* made : fresh) objFreeItemStyle(made);
      return FALSE;
    }
  }
  for (int i = 0; i < kChartStyleCount; ++i) {
    objFreeItemStyle(chart->styles[i]);
    chart->styles[i] = fresh[i];
  }
  return TRUE;
}

BOOL objAttachClient(qxChart* client, qxPresentation* presentation) {
  if (client == nullptr || presentation == nullptr) return FALSE;
  qxChartHead** at = &presentation->firstChart;
  for (; *at != nullptr; at = &(*at)->next) {
    if (*at == &client->head) return FALSE;
  }
  client->head.next = nullptr;
  client->head.presentation = presentation;
  *at = &client->head;
  return TRUE;
}

void objFreeChartRecord(qxChart* chart) {
  if (chart == nullptr) return;
  objFreeChartInfo(chart->info);
  for (qxItemStyle* style : chart->styles) objFreeItemStyle(style);
  for (void* block : chart->blocks) bxDisposPtr(block);
  bxDisposPtr(chart->layout);
  for (qxFillRecord& transition : chart->transitions) objFreeTransition(&transition);
  for (qxOlderChart* description : chart->older) delete description;
  objFreeRecord(chart);
}
