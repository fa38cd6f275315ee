/*
 * Collects what the page exporters need to know about one item, then turns that record into the
 * item's line on the timeline. expMakeItemBase leaves the trigger, transitions and look-ups at
 * their defaults, so a caller fills them in before expWriteItemTimelineEntry reads them.
 */
#include "webexport/player_item_base.h"

#include "webexport/page_names.h"

#include "model/records.h"
#include "render/picture_paint.h"

expItemBase expMakeItemBase(qxItem* item, const expExporterSlide& slide) {
  expItemBase base;
  base.item = item;
  for (size_t i = 0; i < slide.items.size() && i < slide.itemNames.size(); ++i)
    if (slide.items[i] == item) base.name = slide.itemNames[i];
  if (!objItemVisibleRect(item, &base.bounds)) base.bounds = item->bounds.unscaled;
  base.playerFiles = slide.playerFiles;
  if (!base.playerFiles.empty() && base.playerFiles.back() != '\\' && base.playerFiles.back() != '/')
    base.playerFiles += '\\';
  // An item that enters later waits out of sight until the player brings it in.
  base.parked = item->entry.start > 0;
  // With bounds.left at 120, a parked division is written at -9880, while the timeline entry keeps
  // 120 as the place to bring it to.
  base.divisionX = base.bounds.left - (base.parked ? 10000 : 0);
  base.divisionY = base.bounds.top;
  return base;
}

LONG expWriteItemTimelineEntry(expWebChannel& channel, const expItemBase& base, int type) {
  expPath path;
  // An empty path function must not be called; it would throw.
  const bool hasPath = base.path && base.path(&path);
  expTimelineItem entry;
  entry.x = base.bounds.left;
  entry.y = base.bounds.top;
  entry.width = base.width();
  entry.height = base.height();
  entry.entryStart = base.item->entry.start;
  entry.entryEnd = base.item->entry.end;
  entry.exitStart = base.item->exit.start;
  entry.exitEnd = base.item->exit.end;
  entry.path = hasPath ? &path : nullptr;
  entry.entry = base.entry;
  entry.exit = base.exit;
  entry.name = base.name;
  entry.trigger = base.trigger;
  entry.type = type;
  return expWriteTimelineItem(channel, entry);
}
