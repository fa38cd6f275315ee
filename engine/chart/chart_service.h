// The calls that run the chart engine on what a chart record holds only as
// an opaque pointer (its chart instance, the presentation's chart set) or
// that run it whole (a rebuild, a conversion, an import into the datasheet
// library). Tests stand in here to choose what a chart answers, copies,
// reads or draws without building a real one; by default each body is the
// chart engine itself. Every other chart call goes straight to cht_items.h.
#pragma once

#include <platform/types.h>

#include "model/records.h"

// The stream operations the chart engine reads and writes its blocks with.
struct chtStreamOps {
  LONG (*read)(void* context, void* buffer, LONG n, LONG* read);
  LONG (*write)(void* context, const void* data, LONG n);
  LONG (*seek)(void* context, LONG offset, LONG origin, LONG* position);
  void* context;
  LONG handle;  // the utility stream underneath, on which datasheets read and write themselves
};

namespace engine {

class ChartService {
 public:
  virtual ~ChartService() = default;
  // A new chart instance of the source's chart document with the source's
  // formatting; 0, 2 without a source, 4 when it cannot be made.
  virtual LONG chtDuplicate(void** out, void* source);
  // Makes the item the user data of the record's chart instance; 2 when the
  // record has no instance, else 0.
  virtual LONG chtSetUserData(qxObject* chart, qxItem* item);
  // One attribute of a chart element (0 the chart itself); 0 or a chart result.
  virtual LONG chtGetAttr(void* instance, LONG code, LONG element, void* buffer, LONG size);
  virtual LONG chtSetAttr(void* instance, LONG code, LONG element, const void* buffer, LONG size);
  // Copies the formatting groups that the flags choose and re-plots the target.
  virtual LONG chtCopyFormat(void* source, void* target, LONG flags);
  // What a chart item rebuild asks of a chart instance: its drawing box (the
  // six-value layout record, 16.16 inches about the centre) with the layout
  // status, its layout, its drawing through the item callbacks (the first
  // callback's failure stops it); 2 for a missing chart.
  virtual LONG chtSetScale(void* instance, const LONG* layout);
  virtual LONG chtBuild(void* instance, LONG flags);
  virtual LONG chtDrawItems(void* instance);
  // Rebuilds a chart item's drawing (mode 0 the finished chart, 1 a
  // snapshot, 3 the show's build step); 5 when the item rebuilt itself.
  virtual LONG chtRebuildChartItem(qxItem* item, LONG mode);
  // Non-zero when the item's native Macintosh chart data became a chart with
  // its own datasheet; 0 on failure.
  virtual LONG chtConvertMacChart(qxItem* item);
  // The chart set reads its "GM" block through the stream operations; a chart status.
  virtual LONG chtLoadChartSet(void* chartSet, const chtStreamOps* stream);
  // Reads a spreadsheet or text file (named, or the stream) into the
  // presentation's chart data; 0 when accepted, else a chart status.
  virtual LONG chtImportData(qxPresentation* presentation, LPCSTR name, LONG stream);
};

ChartService& chart();
// Installs a stand-in; null restores the chart engine.
void InstallChart(ChartService* service);

}  // namespace engine
