#include "shell/placement/frame_placement.h"

#include <algorithm>

#include "shell/placement/placement_text.h"

static_assert(sizeof(WINDOWPLACEMENT) == 44, "the placement record's length");

FrameShow FrameShowFor(std::string_view rectText, int iconic, int maximized, POINT maximizedPosition) {
  RECT normal = kDefaultFrameRect;
  if (!rectText.empty()) {
    const RECT stored{CoordinateAt(rectText, 0), CoordinateAt(rectText, 5), CoordinateAt(rectText, 10),
                      CoordinateAt(rectText, 15)};
    // A damaged text that gives no area would make the window vanish.
    if (stored.right > stored.left && stored.bottom > stored.top) normal = stored;
  }
  FrameShow show{SW_SHOWNORMAL, {}};
  UINT flags = 0;
  if (iconic != 0) {
    show.showCommand = SW_SHOWMINNOACTIVE;
    flags = maximized != 0 ? WPF_RESTORETOMAXIMIZED : 0;
  } else if (maximized != 0) {
    show.showCommand = SW_SHOWMAXIMIZED;
    flags = WPF_RESTORETOMAXIMIZED;
  }
  show.placement = WINDOWPLACEMENT{sizeof(WINDOWPLACEMENT), flags, SW_HIDE, POINT{0, 0}, maximizedPosition, normal};
  return show;
}

FrameState FrameStateOf(const WINDOWPLACEMENT& placement) {
  switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED:
      return {0, 1};
    case SW_SHOWMINIMIZED:
      return {1, placement.flags != 0 ? 1 : 0};
    default:
      return {0, 0};
  }
}

POINT KeptOnScreen(const RECT& window, int width, int height) {
  if (window.right <= width && window.left >= 0 && window.bottom <= height && window.top >= 0)
    return POINT{window.left, window.top};
  return POINT{std::max(0, (width - (window.right - window.left)) / 2),
               std::max(0, (height - (window.bottom - window.top)) / 2)};
}
