// An item painted on the current DC mapped into another rectangle, by
// default the engine's own painter. Tests stand in for it to see what is
// painted, from inside a print too, and for the slide previews' time slices,
// to make each item cost time on a virtual clock.
#pragma once

#include "model/records.h"

namespace engine {

class ItemPainter {
 public:
  virtual ~ItemPainter() = default;
  virtual void gfxPaintItemMapped(qxItem* item, const RECT& source, const RECT& target, BOOL sameSize);
};

ItemPainter& itemPainter();
// Installs a painter; null restores the engine's own.
void InstallItemPainter(ItemPainter* painter);

}  // namespace engine
