// Items painted on the current DC: an item mapped into another rectangle and
// an item's text, by default the engine's own painters. Tests stand in for
// them to see what is painted, from inside a print too, and for the slide
// previews' time slices, to make each item cost time on a virtual clock.
#pragma once

#include "model/records.h"

namespace engine {

class ItemPainter {
 public:
  virtual ~ItemPainter() = default;
  virtual void gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize);
  // The item's text painted into the rectangle on the current DC; the text
  // painter's status.
  virtual LONG objPaintItemText(const RECT& rect, qxItem* item);
};

ItemPainter& itemPainter();
// Installs a painter; null restores the engine's own.
void InstallItemPainter(ItemPainter* painter);

}  // namespace engine
