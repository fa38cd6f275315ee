// Plays a slide show full screen on whatever display the environment names,
// saves what its window shows once the slide is drawn, and waits for the
// show to end (Escape). Exit 0 when the show ended by itself, 2 on a time-out.
#include <platform/display.h>
#include <platform/user.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "model/model.h"
#include "show/show.h"

namespace {

// Builds a plain coloured block on the slide. An exit that starts and ends at 32000, the far end
// of the slide's scale, keeps it in view while the slide runs. The slide owns the item, so the
// caller never disposes it.
qxItem* AddBlock(qxPage* slide, RECT frame, BYTE r, BYTE g, BYTE b) {
  qxObject* object = nullptr;
  if (qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, 0x0101, &object) != qxOK) return nullptr;
  auto* item = reinterpret_cast<qxItem*>(object);
  item->frame.unscaled = item->bounds.unscaled = frame;
  item->style->colors[0] = {r, g, b, 0};
  item->exit.start = item->exit.end = 32000;
  return item;
}

}  // namespace

int main(int argc, char** argv) {
  // Exit 3 means no show ran: no folder was given, or the presentation or qxPlay failed.
  if (argc < 2) return 3;
  const std::string folder = argv[1];
  // The show makes its window from this class, so it has to be registered before qxPlay.
  WNDCLASSA wc{};
  wc.style = CS_OWNDC | CS_DBLCLKS;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.lpfnWndProc = shwSlideShowWndProc;
  wc.lpszClassName = "spScreenSlideWnd";
  RegisterClassA(&wc);
  qxObject* presentation = nullptr;
  if (qxCreateObject(0x0200, &presentation, nullptr) != qxOK) return 3;
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  // Ten minutes in milliseconds, far beyond the 40 second limit below, so the slide cannot run out
  // before Escape comes.
  p->firstSlide->duration = 600000;
  AddBlock(p->firstSlide, {40, 40, 300, 200}, 200, 30, 30);
  AddBlock(p->firstSlide, {320, 220, 600, 440}, 30, 90, 200);
  qxPlayRecord play{1, {0, 0, 0, 0}, 0, 0, nullptr, 0, 0, 0, 0, {}};
  if (qxPlay(presentation, &play) != qxOK) return 3;
  bool saved = false;
  const auto start = std::chrono::steady_clock::now();
  for (int step = 0;; ++step) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (qxIsPlaying(presentation) == qxNoShow) break;
    // Counts passes, not time: by now qxIsPlaying has stepped the show 41 times, over at least 80
    // ms of sleep.
    if (!saved && step == 40) {
      auto* show = static_cast<shwShowRecord*>(p->show);
      platform::display::SaveWindowPng(show->window, folder + "/window.png");
      // Written after the picture, because the waiting test opens window.png as soon as ready
      // exists.
      std::ofstream(folder + "/ready") << "ready\n";
      saved = true;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(40)) {
      qxDisposeObject(presentation);
      return 2;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::ofstream(folder + "/ended") << "ended\n";
  qxDisposeObject(presentation);
  return 0;
}
