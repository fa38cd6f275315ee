// A presentation of three slides played headless on a 1920 x 1080 screen
// and the virtual clock, with recording stand-ins around the show.
#pragma once

#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/display.h>
#include <platform/mm.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "render/outline.h"
#include "show/show.h"
#include "show/show_services.h"
#include "tests/fakes.h"

// Notes the calls as short texts in the order they come. Most overrides do nothing else, so the
// work behind them is left out of the show.
class RecordingShowServices : public engine::ShowServices {
 public:
  std::vector<std::string> calls;
  // Compares whole texts, so a transition is found only with its number.
  int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  void sndOpenKeepAlive() override { calls.push_back("keepalive"); }
  void sndSetShowRunning(BOOL running) override { calls.push_back(running ? "running 1" : "running 0"); }
  void sndPauseVoices(shwShowRecord*, BOOL pause) override { calls.push_back(pause ? "voices paused" : "voices resumed"); }
  void shwSlideSounds(shwShowRecord*, qxPage*, qxPage*, LONG phase) override {
    calls.push_back(phase == 0 ? "sounds start" : "sounds stop");
  }
  void trnRunTransition(shwShowRecord* show, const LONG record[5], HDC source, HDC target, const RECT& rect) override {
    calls.push_back("transition " + std::to_string(record[0]));
    // The transition is noted and then really run, so the show goes through it as usual.
    engine::ShowServices::trnRunTransition(show, record, source, target, rect);
  }
  void flbCloseFile() override { calls.push_back("close file"); }
  // Slides are light grey; items blocks of their first style colour.
  void gfxPaintSlideBackground(HDC dc, qxPage*, const RECT& rect) override {
    HBRUSH brush = CreateSolidBrush(RGB(224, 224, 224));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  void gfxPaintItem(HDC dc, qxItem* item, const RECT& rect) override {
    // An item without a style is painted mid grey.
    const qxColor c = item->style != nullptr ? item->style->colors[0] : qxColor{128, 128, 128, 0};
    HBRUSH brush = CreateSolidBrush(RGB(c.red, c.green, c.blue));
    // A polygon fills its outline, every other item its rectangle.
    const auto* outline = static_cast<const qxShapeOutline*>(item->outlines[0]);
    // The low byte of the type holds the kind. Fewer than three points enclose no area, so such an
    // outline is painted as its rectangle.
    if ((item->type & 0xFF) == 5 && outline != nullptr && outline->count >= 3) {
      const HGDIOBJ oldBrush = SelectObject(dc, brush);
      // Polygon also draws its edge with the selected pen; the null pen keeps any other colour off
      // the border.
      const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      Polygon(dc, outline->points, outline->count);
      // The old objects go back first, since a brush must not be deleted while it is selected.
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
    } else {
      FillRect(dc, &rect, brush);
    }
    DeleteObject(brush);
  }
};

// The recording services with the show's own painters, so that items are
// drawn as on screen.
class PaintingShowServices : public RecordingShowServices {
 public:
  // Names the base of all services directly to step over the plain blocks of the recording class;
  // the calls that class notes are still noted.
  void gfxPaintSlideBackground(HDC dc, qxPage* slide, const RECT& rect) override {
    engine::ShowServices::gfxPaintSlideBackground(dc, slide, rect);
  }
  void gfxPaintItem(HDC dc, qxItem* item, const RECT& rect) override {
    engine::ShowServices::gfxPaintItem(dc, item, rect);
  }
};

// Answers 0, the MCI code for success, to each open and command and leaves the reply as it was.
class NullDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string&, const std::vector<std::string>&) override { return 0; }
  MCIERROR command(const std::string&, const std::vector<std::string>&, std::string&) override { return 0; }
};

// The platform, the services and the host hold pointers to members of this fixture, so the
// tear-down has to withdraw them before the fixture goes. It does so last, because ending the show
// and disposing of the presentation may still call them.
class ShowEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time moves only when a test advances this clock or the code under test sleeps on it.
    platform::SetClockSource(clock);
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1920, 1080));
    engine::InstallShowServices(&services);
    engine::InstallHost(&host);
    WNDCLASSA wc{};
    // CS_OWNDC gives the window one lasting DC, so settings such as its origin survive between
    // uses.
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpfnWndProc = shwSlideShowWndProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = "spScreenSlideWnd";
    // The result is not checked, as the class is still registered when a later test comes here.
    RegisterClassA(&wc);
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    // A new presentation already has one slide, so two more make three.
    for (int i = 0; i < 2; ++i) {
      qxObject* slide = nullptr;
      ASSERT_EQ(qxAddNewObject(presentation, nullptr, 0x0300, &slide), qxOK);
    }
  }
  void TearDown() override {
    // A test may leave its show running; it has to end before its presentation is disposed of.
    if (Presentation()->show != nullptr) shwEndShow(Show());
    if (host_window != 0) DestroyWindow(host_window);
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    engine::InstallShowServices(nullptr);
    engine::InstallHost(nullptr);
    platform::display::SetHeadlessScreenSize(1024, 768);
    platform::SetClockSource(nullptr);
  }
  qxPresentation* Presentation() { return reinterpret_cast<qxPresentation*>(presentation); }
  shwShowRecord* Show() { return static_cast<shwShowRecord*>(Presentation()->show); }
  // Counts from 0 along the linked list and gives null past the last slide.
  qxPage* Slide(int n) {
    qxPage* s = Presentation()->firstSlide;
    while (n-- > 0 && s != nullptr) s = s->next;
    return s;
  }
  // A plain item with a frame, a colour and its entry and exit on the timeline.
  qxItem* AddItem(qxPage* slide, RECT frame, COLORREF colour, WORD es = 0, WORD ee = 0, WORD xs = 32000,
                  WORD xe = 32000, DWORD entry = 0, DWORD exit = 0) {
    qxObject* object = nullptr;
    // EXPECT and not ASSERT, since the fatal form of gtest can only be used in functions that
    // return void.
    EXPECT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, 0x0101, &object), qxOK);
    auto* item = reinterpret_cast<qxItem*>(object);
    item->frame.unscaled = item->bounds.unscaled = frame;
    item->style->colors[0] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    // Times run from 0 to 32000 over the slide, so by default an item is there from the start and
    // stays to the end.
    item->entry.start = es;
    item->entry.end = ee;
    item->exit.start = xs;
    item->exit.end = xe;
    item->entry.flags = entry;
    item->exit.flags = exit;
    return item;
  }
  // One pass of a host's idle loop: its messages, then the show's step.
  // A top-level window of the host, for windowed shows to live in.
  HWND HostWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "ShowTestHost";
    RegisterClassA(&wc);
    // Wide enough for the 2000-pixel show window of the centring test. The tear-down destroys only
    // the window stored last, so call this once in a test.
    host_window = CreateWindowExA(0, "ShowTestHost", "", WS_POPUP | WS_VISIBLE, 0, 0, 2100, 1000, 0, 0, 0, nullptr);
    return host_window;
  }
  LONG Step() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    // Asking for the state is also what moves the show on by a step.
    return qxIsPlaying(presentation);
  }
  // Gives up silently after the limit, so a test that relies on the end has to check for it.
  void RunUntilEnded(int limit = 400) {
    for (int i = 0; i < limit && Presentation()->show != nullptr; ++i) {
      Step();
      clock->advance(50);
    }
  }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100000);
  RecordingShowServices services;
  FakeHost host;
  qxObject* presentation = nullptr;
  HWND host_window = 0;
  // Mode 1 fills the screen and needs no rectangle; windowed tests set mode 0, an owner and a
  // rectangle.
  qxPlayRecord play{1, {0, 0, 0, 0}, 0, 0, nullptr, 0, 0, 0, 0, {}};
};
