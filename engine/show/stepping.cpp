// Stepping a show from the host's idle loop: whether a call may work,
// whether it ticks, the hold bits that stop the slide clock, and the
// scheduler that sets sleeps, skipped calls and the thread's priority.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/gdi/clip.h>
#include <platform/sync.h>

#include "show/show.h"
#include "show/show_services.h"

namespace {


bool ClipIsWholeClient(HWND window) {
  RECT client{};
  RECT clip{};
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  if (dc == 0) return false;
  GetClipBox(dc, &clip);
  ReleaseDC(window, dc);
  // Sizes only: the show's window origin moves the clip box.
  return clip.right - clip.left == client.right - client.left && clip.bottom - clip.top == client.bottom - client.top;
}

bool ClipIsEmpty(HWND window) {
  HDC dc = GetDC(window);
  if (dc == 0) return true;
  RECT clip{};
  const int kind = GetClipBox(dc, &clip);
  ReleaseDC(window, dc);
  return kind == NULLREGION || kind == ERROR;
}

void PaintScreenBlack(shwShowRecord* show) {
  HDC dc = GetDC(0);
  const bool screen = dc != 0;
  // Without a screen DC the show's own window DC serves instead. It belongs to the show, so only a
  // DC obtained here is released.
  if (!screen) dc = show->windowDC;
  if (dc == 0) return;
  const RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  if (screen) ReleaseDC(0, dc);
}

// The start delay: a full-screen show waits up to two seconds for its
// window to be uncovered.
bool WaitingForWindow(shwShowRecord* show) {
  // The signed difference stays right when the tick count wraps: a deadline of 0x10 seen at
  // 0xFFFFFFF0 still has 32 ms to go. Zero stands for no deadline.
  if (show->startDeadline != 0 && static_cast<LONG>(show->startDeadline - GetTickCount()) > 0 &&
      !ClipIsWholeClient(show->window)) {
    shwSchedule(show, 5);
    return true;
  }
  shwSchedule(show, 1);
  if (show->blackOutPending) PaintScreenBlack(show);
  show->repaintPending = FALSE;
  show->startDeadline = 0;
  show->blackOutPending = FALSE;
  return false;
}

}  // namespace

LONG shwService(shwShowRecord* show) {
  if (show == nullptr) return 2202;
  if (show->programLaunched) {
    // While the launched program covers part of the window the show doesn't tick; once the clip
    // box is whole again, the window is shown and takes the focus.
    if (ClipIsWholeClient(show->window)) {
      show->programLaunched = FALSE;
      ShowWindow(show->window, SW_SHOW);
      SetFocus(show->window);
    }
    return 0;
  }
  if (show->repaintPending) return shwPlayerStep(show);
  engine::ShowServices& services = engine::showServices();
  // EndOfSlide sets endWait. The next slide is released only when the media are idle, and
  // slideStartPending then makes the next tick start it.
  if (show->endWait) {
    if (services.shwMediaIdle(show)) {
      show->endWait = FALSE;
      show->slideStartPending = TRUE;
      shwNotifyPanel(show, 1125, 0, 0);
    }
    return 0;
  }
  LONG result = 0;
  if (!show->drawing && !show->menuOpen && !show->programLaunched && !show->blanked) {
    shwUpdateCursor(show);
    const bool shown = show->active && IsWindowVisible(show->window);
    if (show->windowed() || shown) {
      shwHold(show, hold::kInactive | hold::kRelease);
      if (!show->slideStartPending) shwSchedule(show, 1);
      result = shwPlayerStep(show);
    } else {
      // An inactive or hidden show stops its clock. The release above rebases it, so the slide
      // goes on from the position where it stopped.
      shwHold(show, hold::kInactive | hold::kSet);
      return 0;
    }
  }
  if (result != 0) SetCursor(LoadCursorA(0, IDC_ARROW));
  return result;
}

LONG shwPlayerStep(shwShowRecord* show) {
  if (WaitingForWindow(show)) return 0;
  MSG msg;
  if (!show->repaintPending && PeekMessageA(&msg, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE)) {
    show->repaintPending = TRUE;
    // The peek leaves WM_PAINT unhandled; validating the window keeps the system from raising it
    // again, since this step's tick repaints everything itself.
    ValidateRect(show->window, nullptr);
  } else {
    // A skipLimit of 0 still skips one call, so every second call ticks; with 400, 401 calls
    // return here and the next one ticks. A repaint takes the other branch and neither skips nor
    // sleeps.
    if (show->stepCounter <= show->skipLimit) {
      ++show->stepCounter;
      return 0;
    }
    show->stepCounter = 0;
    if (show->sleepTime != 0) Sleep(show->sleepTime);
  }
  if (show->stepGuard) return 1;
  show->stepGuard = TRUE;
  // Read before the tick because the tick may start a slide and set the flag again; a flag set
  // there has to last through the following step.
  const BOOL justStarted = show->slideJustStarted;
  const BOOL repaint = show->repaintPending;
  if (repaint) shwHold(show, hold::kSlideWork | hold::kSet);
  const LONG result = shwPlayerTick(show);
  // A nonzero result returns without touching show again. stepGuard stays set, so a later step
  // that gets this far returns 1 instead of ticking.
  if (result != 0) return result;
  if (repaint) {
    shwHold(show, hold::kSlideWork | hold::kRelease);
    show->repaintPending = FALSE;
  }
  if (justStarted) show->slideJustStarted = FALSE;
  show->stepGuard = FALSE;
  return 0;
}

// The low four bits of code choose the operation and the rest name the holds. Holds add up: the
// clock resumes only when the last one is released. kClearAll doesn't rebase, so its callers set
// clockBase themselves.
LONG shwHold(shwShowRecord* show, WORD code) {
  const bool pausedMedia = (show->holdBits & hold::kPausesMedia) != 0;
  const WORD operation = code & 0xF;
  const WORD bits = code & 0xFFF0;
  if (code == hold::kClearAll) {
    show->holdBits = 0;
    show->held = FALSE;
  } else if (operation == hold::kRebase) {
    // Places the base so that the elapsed time matches the position: halfway through a 10000 ms
    // slide it lies 5000 ms before now.
    show->clockBase = timeGetTime() - MulDiv(show->position + 1, show->duration, kEndOfSlide);
    return 0;
  } else if (operation == hold::kSet) {
    show->holdBits |= bits;
    if (!show->held && show->holdBits != 0) show->held = TRUE;
  } else if (operation == hold::kRelease) {
    show->holdBits &= static_cast<WORD>(~bits);
    if (show->held && show->holdBits == 0) {
      show->held = FALSE;
      shwHold(show, hold::kRebase);
    }
  } else {
    // A query answers 1 when none of the named holds is set; with no bits named, as in
    // shwHold(show, 0), it answers 1 only when there is no hold at all.
    return (show->holdBits & bits) == 0 && (bits != 0 || show->holdBits == 0) ? 1 : 0;
  }
  const bool pausesMedia = (show->holdBits & hold::kPausesMedia) != 0;
  // Media are told only when the pausing state changes, so a second pausing hold doesn't pause
  // them twice.
  if (pausesMedia != pausedMedia) {
    engine::ShowServices& services = engine::showServices();
    services.sndPauseVoices(show, pausesMedia);
    for (qxItem* item = show->currentSlide != nullptr ? show->currentSlide->firstItem : nullptr; item != nullptr;
         item = item->next) {
      if ((item->type & 0xFF) == item_kind::kMovie) services.shwMovieOperation(show, item, pausesMedia ? 15 : 16);
    }
  }
  return 0;
}

void shwSchedule(shwShowRecord* show, LONG reason) {
  if (show->windowed()) return;
  show->sleepTime = 0;
  show->skipLimit = 0;
  LONG priority = 0;
  // The low word reports messages added since the queue was last examined, not everything still
  // waiting in it.
  const bool inputWaiting = (GetQueueStatus(QS_ALLINPUT) & 0xFFFF) != 0;
  if (reason == 6) {
    if (!ClipIsEmpty(show->window) && IsWindowVisible(show->window)) return;
    priority = THREAD_PRIORITY_BELOW_NORMAL;
  } else if (reason == 4) {
    priority = THREAD_PRIORITY_ABOVE_NORMAL;
  } else if (reason == 3) {
    priority = THREAD_PRIORITY_NORMAL;
  } else if (reason == 5) {
    priority = THREAD_PRIORITY_IDLE;
  } else if (show->programLaunched || reason == 0 || show->quit) {
    priority = THREAD_PRIORITY_NORMAL;
  } else if (inputWaiting) {
    priority = THREAD_PRIORITY_ABOVE_NORMAL;
  } else if (reason != 1) {
    priority = THREAD_PRIORITY_NORMAL;
  } else if (show->pauseKind != 0) {
    show->sleepTime = 100;
    priority = THREAD_PRIORITY_NORMAL;
  } else {
    bool animation = false;
    bool heavy = false;
    bool fast = false;
    bool other = false;
    for (LONG kind : show->mediaKinds) {
      if (kind == 2 || kind == 8) animation = true;
      else if (kind == 6 || kind == 61) heavy = true;
      else if (kind == 9 || kind == 10 || kind == 522) fast = true;
      else if (kind != 0) other = true;
    }
    // The heavy kinds win over the others. Otherwise animation sleeps 40 or 66 ms before a tick,
    // which allows at most about 25 or 15 ticks a second.
    if (heavy) {
      show->skipLimit = 400;
      show->sleepTime = 80;
      priority = THREAD_PRIORITY_NORMAL;
    } else if (animation) {
      show->sleepTime = fast ? 40 : 66;
      priority = THREAD_PRIORITY_ABOVE_NORMAL;
    } else {
      RECT box{};
      if (show->updateRegion != 0) {
        GetRgnBox(show->updateRegion, &box);
        if (box.right - box.left < 2 && box.bottom - box.top < 2) show->sleepTime = 125;
        else if (!show->active) show->sleepTime = 83;
      }
      priority = other ? THREAD_PRIORITY_NORMAL : THREAD_PRIORITY_ABOVE_NORMAL;
    }
  }
  // A priority below normal could starve media that are still playing, so it is used only when
  // they are idle.
  if (priority < 0 && !engine::showServices().shwMediaIdle(show)) priority = THREAD_PRIORITY_NORMAL;
  if (priority != show->lastPriority) {
    show->lastPriority = priority;
    // A raise the system refuses leaves the priority as it was; the show goes on.
    SetThreadPriority(GetCurrentThread(), priority);
  }
}

void shwAddMediaKind(shwShowRecord* show, LONG kind, BOOL keep) {
  if (kind == 0) return;
  // Zero marks a free slot. The same kind may fill several slots, and once the table is full
  // further kinds are dropped without notice.
  for (int i = 0; i < kMediaSlots; ++i) {
    if (show->mediaKinds[i] == 0) {
      show->mediaKinds[i] = kind;
      show->mediaKeep[i] = keep;
      return;
    }
  }
}
