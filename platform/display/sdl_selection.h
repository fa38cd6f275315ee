// The desktop's clipboard text read from the window system's selection
// itself: SDL's own reading takes a text only when the owner hands it over
// at once, so a large one (which owners send in pieces) would come empty.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::display {

// What reading the clipboard found: whether another program owns it, and
// then its text as UTF-8, however the owner sends it (none when it gives
// no text within `limit` of each piece).
struct SelectionText {
  bool foreign = false;
  std::optional<std::string> text;
};
// Another program is the owner when it is no client of `ownWindow` (any
// window of this program: its event pump waits while this reads, and SDL
// answers the program's own selection); nothing is foreign when no window
// system answers or the window is 0.
SelectionText ReadSelectionText(uint64_t ownWindow, std::chrono::milliseconds limit);

}  // namespace platform::display
