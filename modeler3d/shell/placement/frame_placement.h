// What the main frame's stored values mean for its first show, what its
// placement means for the values stored when it goes, and where a window
// that lies partly off the screen is moved to.
#pragma once

#include <platform/user.h>

#include <string_view>

// The rectangle used when none is stored.
inline constexpr RECT kDefaultFrameRect{7, 7, 633, 473};

struct FrameShow {
  int showCommand;
  // Placed but not shown: the show command shows it.
  WINDOWPLACEMENT placement;
};

// From the "Rect" text (the default rectangle when empty, or when it gives
// no area), the "Iconic" and
// "Maximized" values, and the maximised window's corner.
FrameShow FrameShowFor(std::string_view rectText, int iconic, int maximized, POINT maximizedPosition);

struct FrameState {
  int iconic;
  int maximized;
};

// Minimised from maximised counts as maximised too, so that it restores so.
FrameState FrameStateOf(const WINDOWPLACEMENT& placement);

// The top-left corner for a window rectangle on a screen of width by height:
// its own when it lies wholly inside, else centred (never above or left of
// the screen's corner).
POINT KeptOnScreen(const RECT& window, int width, int height);
