// Chart records of chart items: their description record, their place among
// the presentation's charts and their release.
#include <qndul50/memory.h>

#include <algorithm>

#include "model/alloc.h"
#include "model/model.h"

// Fields not set here stay zero from the allocation, so objFreeChartInfo can take an info whose
// buffers were never filled.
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

// Appends at the tail by walking the links themselves, so an empty list needs no special case. A
// chart already listed is refused: re-adding B to A, B, C would clear B's link and lose C. Only
// this presentation's list is searched, so a chart must be detached from another one first.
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

void objDetachClient(qxChart* client, qxPresentation* presentation) {
  if (client == nullptr) return;
  // Without a presentation, the one recorded at attachment is used.
  if (presentation == nullptr) presentation = client->head.presentation;
  if (presentation != nullptr) {
    for (qxChartHead** at = &presentation->firstChart; *at != nullptr; at = &(*at)->next) {
      if (*at == &client->head) {
        *at = client->head.next;
        break;
      }
    }
  }
  // Cleared even when the chart was not found, leaving it ready to be attached again.
  client->head.next = nullptr;
  client->head.presentation = nullptr;
}

// Owned parts go first because their pointers lie in the chart's block. It does not call
// objDetachClient itself, so the chart has to be unlinked separately.
void chtFreeChartRecord(qxChart* chart) {
  if (chart == nullptr) return;
  objFreeChartInfo(chart->info);
  for (qxItemStyle* style : chart->styles) objFreeItemStyle(style);
  for (void* block : chart->blocks) bxDisposPtr(block);
  bxDisposPtr(chart->layout);
  // The fill records are embedded in the chart, so only what they own is freed.
  for (qxFillRecord& transition : chart->transitions) objFreeFillParts(&transition);
  for (qxOlderChart* description : chart->older) delete description;
  objFreeRecord(chart);
}
