// The show's pop-up menu (panel, pause, continue, quit and the slides) and
// the "More..." list of every slide for shows with more than the menu holds.
#include <platform/core.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "library/strings.h"
#include "resources/engine_ids.h"
#include "show/show.h"

namespace {

constexpr UINT kFirstSlideCommand = 500;
// The end is exclusive: the menu names at most ten slides, with commands 500 to 509.
constexpr UINT kSlideCommandLimit = 510;
constexpr size_t kMenuText = 30;
// One less than the 138-byte line, leaving room for the terminator.
constexpr size_t kMoreLine = 137;

std::string MenuText(UINT id) {
  std::string text = engLoadString(id);
  if (text.size() > kMenuText) text.resize(kMenuText);
  return text;
}

struct SlideList {
  shwShowRecord* show;
  qxPage* next;
};

// Called once for each line of the list; list->next is the slide to write on this call. Lines
// follow the visible slides in order from index 0, so shwMoreDialog can use a line's number as a
// slide index.
BOOL FillSlideNames(CHAR* buffer, void* data) {
  auto* list = static_cast<SlideList*>(data);
  if (list->next == nullptr) return FALSE;
  const CHAR* name = list->next->name;
  const size_t n = std::min(std::strlen(name), kMoreLine);
  std::memcpy(buffer, name, n);
  buffer[n] = 0;
  // The list ends after lastSlide even when more visible slides follow it.
  list->next = list->next == list->show->lastSlide ? nullptr : shwNextVisible(list->next);
  return TRUE;
}

}  // namespace

BOOL shwPopupMenu(shwShowRecord* show, BOOL suppress) {
  if (suppress || show->windowed() || show->menuOpen) return FALSE;
  show->menuOpen = TRUE;
  // The hold lasts as long as the menu is up; each path from here must reach the matching release
  // and clear menuOpen, or later calls are refused.
  shwHold(show, hold::kMenu | hold::kSet);
  HMENU menu = CreatePopupMenu();
  if (show->param(show_param::kHostPanel) != 0) {
    AppendMenuA(menu, MF_STRING, kShowPanelCommand, MenuText(ENG_IDS_SHOW_PANEL).c_str());
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenuA(menu, MF_STRING, kShowPauseCommand, MenuText(ENG_IDS_SHOW_PAUSE).c_str());
  AppendMenuA(menu, MF_STRING, kShowContinueCommand, MenuText(ENG_IDS_SHOW_CONTINUE).c_str());
  AppendMenuA(menu, MF_STRING, kShowQuitCommand, MenuText(ENG_IDS_SHOW_QUIT).c_str());
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  if (show->panelShown) CheckMenuItem(menu, kShowPanelCommand, MF_BYCOMMAND | MF_CHECKED);
  CheckMenuItem(menu, show->pauseKind != 0 ? kShowPauseCommand : kShowContinueCommand, MF_BYCOMMAND | MF_CHECKED);
  UINT command = kFirstSlideCommand;
  for (qxPage* slide = shwSlideAtIndex(show, 0); slide != nullptr; slide = shwNextVisible(slide)) {
    // Tested before adding, so the "More..." entry appears only when an eleventh slide exists;
    // with exactly ten the loop ends without it.
    if (command == kSlideCommandLimit) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenuA(menu, MF_STRING, kShowMoreCommand, MenuText(ENG_IDS_SHOW_MORE).c_str());
      break;
    }
    std::string name = slide->name;
    if (name.size() > kMenuText) name.resize(kMenuText);
    AppendMenuA(menu, MF_STRING | (slide == show->currentSlide ? MF_CHECKED : 0), command++, name.c_str());
    if (slide == show->lastSlide) break;
  }
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_LEFTBUTTON, at.x, at.y, 0, show->window, nullptr);
  DestroyMenu(menu);
  MSG msg;
  // Key and mouse messages still queued for the show window are thrown away, so input made around
  // the menu does not also steer the show.
  while (PeekMessageA(&msg, show->window, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageA(&msg, show->window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  // A pause chosen from the menu takes hold before the next tick moves on.
  if (PeekMessageA(&msg, show->window, WM_COMMAND, WM_COMMAND, PM_NOREMOVE) &&
      LOWORD(msg.wParam) == kShowPauseCommand) {
    // The first peek leaves the message queued; only a pause command is taken out here, and other
    // menu commands stay for the window procedure.
    PeekMessageA(&msg, show->window, WM_COMMAND, WM_COMMAND, PM_REMOVE);
    shwSetPause(show, 3, FALSE);
  }
  shwHold(show, hold::kMenu | hold::kRelease);
  show->menuOpen = FALSE;
  shwUpdateCursor(show);
  return TRUE;
}

qxPage* shwMoreDialog(HWND window, shwShowRecord* show) {
  SlideList list{show, shwSlideAtIndex(show, 0)};
  const LONG chosen = uiListDialog(window, nullptr, FillSlideNames, nullptr, &list);
  return chosen < 0 ? nullptr : shwSlideAtIndex(show, chosen);
}
