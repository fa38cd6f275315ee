// The stage background: the colour of the background event in force where
// it names no picture.
#include "animplayer/kp_compose.h"

#include <platform/gdi.h>

namespace kp {

void DrawBackground(Context& c, HDC dc) {
  if (!c.stage) return;
  const PlayerEvent* e = c.current[kBackgroundKind];
  const uint32_t colour = e ? std::get<BackgroundEvent>(e->body).colour : 0xFFFFFF;
  HBRUSH brush = CreateSolidBrush(colour & 0xFFFFFF);
  RECT all{0, 0, c.stage->width, c.stage->height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

}  // namespace kp
