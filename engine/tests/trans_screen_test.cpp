// Every transition of the catalogues played full screen on a 640 x 480
// slide centred on a larger screen through the window origin, as the show
// centres it, or by its destination rectangle, with the new picture at the
// source rectangle's corner or offset from it. Every frame: the screen outside the slide stays as it
// was, and a pixel inside holds the old picture or the new one and never
// goes back; kinds that draw in place show each picture at its own pixel.
// The last frame is the new slide.
#include "tests/transitions_fixture.h"

#include <platform/core.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "show/catalogues.h"
#include "show/show_record.h"

namespace {

constexpr int kSlideWide = 640, kSlideHigh = 480;
constexpr uint32_t kMargin = 0x000020;  // blue 0x20: neither picture

// Each picture encodes its pixel's place: red and green the low bytes of x
// and y, blue a tag (0x40 old, 0x80 new) with their high bits.
uint32_t Encoded(int x, int y, uint32_t tag) {
  return (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) | tag |
         static_cast<uint32_t>(((x >> 8) << 2) | (y >> 8));
}
uint32_t OldAt(int x, int y) { return Encoded(x, y, 0x40); }
uint32_t NewAt(int x, int y) { return Encoded(x, y, 0x80); }
uint32_t TagOf(uint32_t v) { return v & 0xF0; }

// A top-down 32-bit DIB section on a memory DC, its pixels in reach.
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(0);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    bits_ = static_cast<uint32_t*>(bits);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  HDC dc() const { return dc_; }
  uint32_t& at(int x, int y) { return bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]; }
  // The colour, without the byte above it.
  uint32_t get(int x, int y) { return at(x, y) & 0xFFFFFF; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  uint32_t* bits_ = nullptr;
};

struct Entry {
  std::string name;
  trnTransitionRecord record;
};

// The catalogues' records: numbers and names with every direction, and the
// fixed choices; each distinct record once.
std::vector<Entry> Catalogue() {
  std::vector<Entry> entries;
  std::set<std::tuple<LONG, LONG, LONG>> seen;
  auto add = [&](const std::string& name, const trnTransitionRecord& r) {
    if (r.kind == 0 || r.kind == trn::kRandom || !seen.insert({r.kind, r.a, r.b}).second) return;
    entries.push_back({name, r});
  };
  const LONG directions[] = {1, 2, 4, 8, 5, 9, 6, 10, 0, 16};
  for (LONG number = 0; number <= 22; ++number)
    for (LONG bits : directions) {
      trnTransitionRecord r{};
      trnTransitionByNumber(number, bits, &r);
      add("number " + std::to_string(number) + " bits " + std::to_string(bits), r);
    }
  const char* names[] = {"Charge_Card", "Double_Slide", "Kaleidoscope", "Kaleidoscope2", "Pond_Ripple",
                         "Reveal",      "Shutter",      "Slide",        "Split",         "Spore",
                         "Spot",        "Zoom",         "Bar Grow",     "Slinky",        "Slosh",
                         "Web",         "Blinds",       "Grow",         "Corner_Slide"};
  for (const char* name : names)
    for (LONG bits : directions) {
      trnTransitionRecord r{};
      // A number that no entry has: entries after "Bar Grow" are found by name only.
      trnTransitionByName(name, -1, &r, bits, 0, 0);
      add(std::string(name) + " bits " + std::to_string(bits), r);
    }
  for (LONG index = 1; index <= 5; ++index) {
    trnTransitionRecord r{};
    trnTransitionByName(nullptr, 0, &r, 0, 1, index);
    add("choice " + std::to_string(index), r);
  }
  return entries;
}

// Kinds that move pictures about on their way (Cover, Uncover, the roll,
// the snake and the sliders) show pixels of a picture away from their place.
bool InPlace(const trnTransitionRecord& r) {
  if (r.kind == trn::kWipe) return (r.b & 2) == 0;
  // Pixelate shows the new picture shrunk and blown up again.
  if (r.kind == trn::kShape) return (r.a & 0xFF) != 11;
  return r.kind == trn::kBlock || r.kind == trn::kDissolve;
}

struct Stage {
  Surface screen;
  Surface fresh;
  RECT slide{0, 0, kSlideWide, kSlideHigh};
  RECT source;
  POINT corner;  // the slide's top-left pixel on the screen

  // Centred through the window origin, as the show centres its slide, or
  // with the destination rectangle itself placed there.
  Stage(int width, int height, POINT offset, bool throughOrigin)
      : screen(width, height),
        fresh(kSlideWide + 2 * offset.x, kSlideHigh + 2 * offset.y),
        source{offset.x, offset.y, offset.x + kSlideWide, offset.y + kSlideHigh},
        corner{(width - kSlideWide) / 2, (height - kSlideHigh) / 2} {
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) screen.at(x, y) = kMargin;
    for (int y = 0; y < kSlideHigh; ++y)
      for (int x = 0; x < kSlideWide; ++x) screen.at(corner.x + x, corner.y + y) = OldAt(x, y);
    // Around the new picture lies a colour of neither picture.
    for (int y = 0; y < fresh.height(); ++y)
      for (int x = 0; x < fresh.width(); ++x) fresh.at(x, y) = 0xFF00FF;
    for (int y = 0; y < kSlideHigh; ++y)
      for (int x = 0; x < kSlideWide; ++x) fresh.at(offset.x + x, offset.y + y) = NewAt(x, y);
    if (throughOrigin) SetWindowOrgEx(screen.dc(), -corner.x, -corner.y, nullptr);
    else OffsetRect(&slide, corner.x, corner.y);
  }

  // Outside the slide: the ring around it, or the whole screen.
  int MarginFaults(bool whole) {
    int faults = 0;
    auto probe = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < screen.width() && y < screen.height() && screen.get(x, y) != kMargin) ++faults;
    };
    if (whole) {
      for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
          const bool inside = x >= corner.x && x < corner.x + kSlideWide && y >= corner.y && y < corner.y + kSlideHigh;
          if (!inside) probe(x, y);
        }
      return faults;
    }
    for (int x = corner.x - 1; x <= corner.x + kSlideWide; ++x) {
      probe(x, corner.y - 1);
      probe(x, corner.y + kSlideHigh);
    }
    for (int y = corner.y; y < corner.y + kSlideHigh; ++y) {
      probe(corner.x - 1, y);
      probe(corner.x + kSlideWide, y);
    }
    return faults;
  }

  int NotNew() {
    int n = 0;
    for (int y = 0; y < kSlideHigh; ++y)
      for (int x = 0; x < kSlideWide; ++x) n += screen.get(corner.x + x, corner.y + y) != NewAt(x, y) ? 1 : 0;
    return n;
  }
};

// What each pixel of the slide showed so far: new once it has.
class FrameJudge {
 public:
  FrameJudge(Stage& stage, bool inPlace) : stage_(stage), inPlace_(inPlace), shown_(kSlideWide * kSlideHigh, 0) {}

  void Look() {
    ++frames_;
    margin_ += stage_.MarginFaults(false);
    // A lattice of pixels each frame, every 5th row and 7th column, which
    // meets every row and column of the 8 x 8 patterns; the last frame is
    // judged whole.
    for (int y = 0; y < kSlideHigh; y += 5)
      for (int x = y % 7; x < kSlideWide; x += 7) {
        const uint32_t v = stage_.screen.get(stage_.corner.x + x, stage_.corner.y + y);
        uint8_t& shown = shown_[static_cast<size_t>(y * kSlideWide + x)];
        const bool isNew = inPlace_ ? v == NewAt(x, y) : TagOf(v) == 0x80 && Placed(v);
        const bool isOld = inPlace_ ? v == OldAt(x, y) : TagOf(v) == 0x40 && Placed(v);
        if (isNew) shown = 1;
        else if (!isOld) ++foreign_;
        else if (shown != 0) ++back_;
      }
  }

  std::string Faults() const {
    char text[160];
    std::snprintf(text, sizeof text, "%d frames: %ld foreign, %ld back to old, %ld outside the slide", frames_,
                  foreign_, back_, margin_);
    return text;
  }
  bool Clean() const { return foreign_ == 0 && back_ == 0 && margin_ == 0; }

 private:
  // A value that some pixel of a picture holds.
  static bool Placed(uint32_t v) {
    const int x = static_cast<int>((v >> 16) & 0xFF) + static_cast<int>((v >> 2) & 3) * 256;
    const int y = static_cast<int>((v >> 8) & 0xFF) + static_cast<int>(v & 3) * 256;
    return (v & 0x30) == 0 && x < kSlideWide && y < kSlideHigh;
  }

  Stage& stage_;
  bool inPlace_;
  std::vector<uint8_t> shown_;
  int frames_ = 0;
  long foreign_ = 0, back_ = 0, margin_ = 0;
};

// The catalogue, and for the runner also the random choice, kinds without a
// handler and clock-paced runs.
const std::vector<Entry>& Entries(bool withRunnerCases) {
  // Kinds without a handler (Slosh) only change the slide, in the runner.
  static const std::vector<Entry> drawn = [] {
    std::vector<Entry> all = Catalogue();
    std::erase_if(all, [](const Entry& e) { return trnHandlerOf(e.record.kind) == nullptr && e.record.kind != trn::kGrow; });
    return all;
  }();
  static const std::vector<Entry> runner = [] {
    std::vector<Entry> all = Catalogue();
    for (LONG kind : {trn::kRandom, LONG{9}, LONG{11}})
      all.push_back({"kind " + std::to_string(kind), trnTransitionRecord{kind, 0, 0, 0, 0}});
    all.push_back({"timed Web", trnTransitionRecord{trn::kShape, 0x0101000A, 0, 0, 2}});
    all.push_back({"timed Spot", trnTransitionRecord{trn::kShape, 0x00020102, 0, 0, 3}});
    all.push_back({"timed Cover", trnTransitionRecord{trn::kWipe, 6, 2, 0, 2}});
    return all;
  }();
  return withRunnerCases ? runner : drawn;
}

struct Case {
  size_t entry;
  SIZE screen;
  POINT offset;
  bool throughOrigin;
};

// The slide through the origin with the new picture at the source's corner,
// and placed by its rectangle with the new picture offset; the runner also
// through the origin with the offset picture.
std::vector<Case> Cases(bool runner, SIZE screen) {
  std::vector<Case> cases;
  std::vector<std::pair<POINT, bool>> stages{{POINT{0, 0}, true}, {POINT{37, 23}, false}};
  if (runner) stages.push_back({POINT{37, 23}, true});
  for (auto [offset, throughOrigin] : stages)
    for (size_t i = 0; i < Entries(runner).size(); ++i) cases.push_back({i, screen, offset, throughOrigin});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.param.screen.cx) + "_" + (info.param.offset.x != 0 ? "offset_" : "") +
                     (info.param.throughOrigin ? "" : "placed_") + std::to_string(info.index);
  return name;
}

class TransitionScreenTest : public TransitionTest, public ::testing::WithParamInterface<Case> {
 protected:
  shwShowRecord show;
};

// The runner's own steps, untimed, with every frame judged, on the larger screen.
class TransitionFrames : public TransitionScreenTest {};

TEST_P(TransitionFrames, StepFromOldToNewInsideTheSlideOnly) {
  const Case& c = GetParam();
  const Entry& e = Entries(false)[c.entry];
  SCOPED_TRACE(e.name);
  Stage stage(c.screen.cx, c.screen.cy, c.offset, c.throughOrigin);
  trnInstance t;
  t.rand = &show.rand;
  trn::FillFullScreen(t, e.record.kind, e.record.a, e.record.b, 0, 0, 0);
  trn::FullScreenScratch scratch(t, stage.fresh.dc(), &stage.slide, &stage.source);
  FrameJudge judge(stage, InPlace(e.record));
  const HDC screen = stage.screen.dc(), fresh = stage.fresh.dc();
  const RECT* source = scratch.HandlerSource(&stage.slide, &stage.source);
  ASSERT_EQ(trnDispatch(trn::kPrepare, &t, 0, 0, screen, &stage.slide, fresh, source), 1);
  judge.Look();
  LONG progress = 1;
  for (LONG more = 1; more != 0; progress = trn::NextUntimedProgress(e.record.kind, progress)) {
    scratch.RenewTarget();
    more = trnDispatch(kContinuing, &t, 0, progress, screen, &stage.slide, fresh, source);
    judge.Look();
  }
  trnDispatch(trn::kEnd, &t, 0, 0, screen, &stage.slide, fresh, source);
  EXPECT_TRUE(judge.Clean()) << judge.Faults();
  EXPECT_EQ(stage.NotNew(), 0);
  EXPECT_EQ(stage.MarginFaults(true), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TransitionFrames, ::testing::ValuesIn(Cases(false, SIZE{1920, 1080})), CaseName);

// Through the runner itself on the smaller screen (the larger one's frames
// are judged above): each entry ends on the new slide, the margins untouched.
class TransitionRunner : public TransitionScreenTest {};

TEST_P(TransitionRunner, EndsOnTheNewSlide) {
  const Case& c = GetParam();
  const Entry& e = Entries(true)[c.entry];
  SCOPED_TRACE(e.name);
  Stage stage(c.screen.cx, c.screen.cy, c.offset, c.throughOrigin);
  trnRunTransition(&show, e.record.kind, e.record.a, e.record.b, e.record.duration > 9 ? 0 : e.record.duration,
                   stage.fresh.dc(), stage.screen.dc(), 0, &stage.slide, &stage.source, FALSE);
  EXPECT_EQ(stage.NotNew(), 0);
  EXPECT_EQ(stage.MarginFaults(true), 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TransitionRunner, ::testing::ValuesIn(Cases(true, SIZE{1024, 768})), CaseName);

}  // namespace
