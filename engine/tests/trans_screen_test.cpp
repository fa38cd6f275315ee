// Every transition of the catalogues played full screen on a slide centred
// on a larger screen through the window origin, as the show centres it, or
// by its destination rectangle, with the new picture at the source
// rectangle's corner or offset from it. Every frame: the screen outside the
// slide stays as it was, and a pixel inside holds the old picture or the new
// one and never goes back; kinds that draw in place show each picture at its
// own pixel. The last frame is the new slide.
#include "tests/transitions_fixture.h"

#include <platform/core.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "show/catalogues.h"
#include "show/show_record.h"

namespace {

constexpr uint32_t kMargin = 0x000020;  // blue 0x20: neither picture

// A slide centred on a screen. The show's own full screen, for the cases
// about placement and a frame's cost; and a small one, on which every
// handler still has room for its grid, roll, tiles and 8 x 8 patterns and
// which lets every pixel of every frame be judged.
struct Geometry {
  int screenWide, screenHigh, slideWide, slideHigh;
  // Every frame is judged at the pixels of a lattice this many rows and
  // columns apart (the small slide at every pixel).
  int rowStep, columnStep;
};
constexpr Geometry kFullScreen{1920, 1080, 640, 480, 5, 7};
constexpr Geometry kSmall{224, 168, 160, 120, 1, 1};

// Each picture encodes its pixel's place: red and green the low bytes of x
// and y, blue a tag (0x40 old, 0x80 new) with their high bits.
uint32_t Encoded(int x, int y, uint32_t tag) {
  return (static_cast<uint32_t>(x & 0xFF) << 16) | (static_cast<uint32_t>(y & 0xFF) << 8) | tag |
         static_cast<uint32_t>(((x >> 8) << 2) | (y >> 8));
}
uint32_t OldAt(int x, int y) { return Encoded(x, y, 0x40); }
uint32_t NewAt(int x, int y) { return Encoded(x, y, 0x80); }
uint32_t TagOf(uint32_t v) { return v & 0xF0; }

using Pixels = std::vector<uint32_t>;

// A top-down 32-bit DIB section on a memory DC, its pixels in reach.
class Surface {
 public:
  Surface(int width, int height) : width_(width), height_(height) {
    const BITMAPINFO info = TopDown32(width, height);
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
  void Load(const Pixels& picture) { std::memcpy(bits_, picture.data(), picture.size() * sizeof(uint32_t)); }
  const uint32_t* row(int y) const { return bits_ + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  // The colour, without the byte above it.
  uint32_t get(int x, int y) const { return row(y)[x] & 0xFFFFFF; }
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

// The pictures a stage starts from and must end on, drawn once for each
// geometry and offset of the new picture and shared by every case that
// compares its frames with them.
struct Pictures {
  Pixels before;  // the old slide on the margin
  Pixels after;   // the new slide on the margin
  Pixels fresh;   // the new picture at its offset, a colour of neither around it
};

const Pictures& PicturesFor(const Geometry& g, POINT offset) {
  static std::map<std::tuple<int, int, LONG, LONG>, Pictures> drawn;
  auto [found, added] = drawn.try_emplace(std::tuple{g.screenWide, g.slideWide, offset.x, offset.y});
  Pictures& p = found->second;
  if (!added) return p;
  const int cornerX = (g.screenWide - g.slideWide) / 2, cornerY = (g.screenHigh - g.slideHigh) / 2;
  const int freshWide = g.slideWide + 2 * offset.x, freshHigh = g.slideHigh + 2 * offset.y;
  p.before.assign(static_cast<size_t>(g.screenWide) * static_cast<size_t>(g.screenHigh), kMargin);
  p.after = p.before;
  p.fresh.assign(static_cast<size_t>(freshWide) * static_cast<size_t>(freshHigh), 0xFF00FF);
  for (int y = 0; y < g.slideHigh; ++y)
    for (int x = 0; x < g.slideWide; ++x) {
      const size_t on = static_cast<size_t>(cornerY + y) * static_cast<size_t>(g.screenWide) + static_cast<size_t>(cornerX + x);
      p.before[on] = OldAt(x, y);
      p.after[on] = NewAt(x, y);
      p.fresh[static_cast<size_t>(offset.y + y) * static_cast<size_t>(freshWide) + static_cast<size_t>(offset.x + x)] =
          NewAt(x, y);
    }
  return p;
}

struct Stage {
  const Geometry& geometry;
  const Pictures& pictures;
  Surface screen;
  Surface fresh;
  RECT slide;
  RECT source;
  POINT corner;  // the slide's top-left pixel on the screen

  // Centred through the window origin, as the show centres its slide, or
  // with the destination rectangle itself placed there.
  Stage(const Geometry& g, POINT offset, bool throughOrigin)
      : geometry(g),
        pictures(PicturesFor(g, offset)),
        screen(g.screenWide, g.screenHigh),
        fresh(g.slideWide + 2 * offset.x, g.slideHigh + 2 * offset.y),
        slide{0, 0, g.slideWide, g.slideHigh},
        source{offset.x, offset.y, offset.x + g.slideWide, offset.y + g.slideHigh},
        corner{(g.screenWide - g.slideWide) / 2, (g.screenHigh - g.slideHigh) / 2} {
    screen.Load(pictures.before);
    fresh.Load(pictures.fresh);
    if (throughOrigin) SetWindowOrgEx(screen.dc(), -corner.x, -corner.y, nullptr);
    else OffsetRect(&slide, corner.x, corner.y);
  }

  bool Inside(int x, int y) const {
    return x >= corner.x && x < corner.x + geometry.slideWide && y >= corner.y && y < corner.y + geometry.slideHigh;
  }

  // The ring of pixels around the slide that differ from the margin.
  int RingFaults() const {
    int faults = 0;
    auto probe = [&](int x, int y) {
      if (x >= 0 && y >= 0 && x < screen.width() && y < screen.height() && screen.get(x, y) != kMargin) ++faults;
    };
    for (int x = corner.x - 1; x <= corner.x + geometry.slideWide; ++x) {
      probe(x, corner.y - 1);
      probe(x, corner.y + geometry.slideHigh);
    }
    for (int y = corner.y; y < corner.y + geometry.slideHigh; ++y) {
      probe(corner.x - 1, y);
      probe(corner.x + geometry.slideWide, y);
    }
    return faults;
  }

  enum RowState { kOldRow, kNewRow, kMixedRow };
  // Row y of the slide: the old picture's, the new one's, or neither whole.
  RowState SlideRow(int y) const {
    const size_t wide = static_cast<size_t>(geometry.slideWide) * sizeof(uint32_t);
    const size_t at = static_cast<size_t>(corner.y + y) * static_cast<size_t>(screen.width()) + static_cast<size_t>(corner.x);
    const uint32_t* shown = screen.row(corner.y + y) + corner.x;
    if (std::memcmp(shown, pictures.before.data() + at, wide) == 0) return kOldRow;
    if (std::memcmp(shown, pictures.after.data() + at, wide) == 0) return kNewRow;
    return kMixedRow;
  }

  // Against the last frame it should be: pixels inside the slide that are
  // not the new picture's, and outside it that are not the margin. A row
  // that matches whole is passed by one comparison.
  std::pair<int, int> LastFrameFaults() const {
    int inside = 0, outside = 0;
    const size_t wide = static_cast<size_t>(screen.width());
    for (int y = 0; y < screen.height(); ++y) {
      const uint32_t* want = pictures.after.data() + static_cast<size_t>(y) * wide;
      if (std::memcmp(screen.row(y), want, wide * sizeof(uint32_t)) == 0) continue;
      for (int x = 0; x < screen.width(); ++x)
        if (screen.get(x, y) != (want[x] & 0xFFFFFF)) ++(Inside(x, y) ? inside : outside);
    }
    return {inside, outside};
  }
};

// What each pixel of the slide showed so far: new once it has.
class FrameJudge {
 public:
  FrameJudge(const Stage& stage, bool inPlace)
      : stage_(stage),
        inPlace_(inPlace),
        shown_(static_cast<size_t>(stage.geometry.slideWide) * static_cast<size_t>(stage.geometry.slideHigh), 0),
        seen_(shown_.size()),
        rows_(static_cast<size_t>(stage.geometry.slideHigh)) {}

  void Look() {
    ++frames_;
    margin_ += stage_.RingFaults();
    // The lattice's rows and columns, 5 and 7 apart on the full screen, meet
    // every row and column of the 8 x 8 patterns; the last frame is judged
    // whole.
    const Geometry& g = stage_.geometry;
    const size_t wide = static_cast<size_t>(g.slideWide);
    for (int y = 0; y < g.slideHigh; y += g.rowStep) {
      const uint32_t* shownPixels = stage_.screen.row(stage_.corner.y + y) + stage_.corner.x;
      uint32_t* seen = seen_.data() + static_cast<size_t>(y) * wide;
      // A row as it was at the last look counts again what it counted then
      // (its new pixels were new then too, its old ones old).
      RowCount& count = rows_[static_cast<size_t>(y)];
      if (count.looked && std::memcmp(seen, shownPixels, wide * sizeof(uint32_t)) == 0) {
        foreign_ += count.foreign;
        back_ += count.back;
        continue;
      }
      const long foreign = foreign_, back = back_;
      LookAtRow(y, shownPixels);
      count = RowCount{true, foreign_ - foreign, back_ - back};
      std::memcpy(seen, shownPixels, wide * sizeof(uint32_t));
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
  void LookAtRow(int y, const uint32_t* shownPixels) {
    const Geometry& g = stage_.geometry;
    uint8_t* shownRow = shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(g.slideWide);
    // A row wholly old or wholly new is told by one comparison.
    switch (stage_.SlideRow(y)) {
      case Stage::kOldRow:
        for (int x = y % g.columnStep; x < g.slideWide; x += g.columnStep) back_ += shownRow[x] != 0 ? 1 : 0;
        return;
      case Stage::kNewRow:
        for (int x = y % g.columnStep; x < g.slideWide; x += g.columnStep) shownRow[x] = 1;
        return;
      case Stage::kMixedRow: break;
    }
    // The two pictures' pixels at the row's place, read straight from their rows.
    const size_t at = static_cast<size_t>(stage_.corner.y + y) * static_cast<size_t>(stage_.screen.width()) +
                      static_cast<size_t>(stage_.corner.x);
    const uint32_t* oldPixels = stage_.pictures.before.data() + at;
    const uint32_t* newPixels = stage_.pictures.after.data() + at;
    for (int x = y % g.columnStep; x < g.slideWide; x += g.columnStep) {
      const uint32_t v = shownPixels[x] & 0xFFFFFF;
      uint8_t& shown = shownRow[x];
      const bool isNew = inPlace_ ? v == newPixels[x] : TagOf(v) == 0x80 && Placed(v);
      const bool isOld = inPlace_ ? v == oldPixels[x] : TagOf(v) == 0x40 && Placed(v);
      if (isNew) shown = 1;
      else if (!isOld) ++foreign_;
      else if (shown != 0) ++back_;
    }
  }

  // A value that some pixel of a picture holds.
  [[gnu::always_inline]] bool Placed(uint32_t v) const {
    const int x = static_cast<int>((v >> 16) & 0xFF) + static_cast<int>((v >> 2) & 3) * 256;
    const int y = static_cast<int>((v >> 8) & 0xFF) + static_cast<int>(v & 3) * 256;
    return (v & 0x30) == 0 && x < stage_.geometry.slideWide && y < stage_.geometry.slideHigh;
  }

  const Stage& stage_;
  bool inPlace_;
  std::vector<uint8_t> shown_;
  // Each judged row as the last look saw it, and what it counted then.
  struct RowCount {
    bool looked = false;
    long foreign = 0, back = 0;
  };
  std::vector<uint32_t> seen_;
  std::vector<RowCount> rows_;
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

// The entries also played on the full screen: the first of each way of
// drawing (each kind; the Wipe's in place, Cover and Uncover; the Shape's
// masked shapes, Pixelate and Charge Card), and every Block, whose count of
// pixels past 100000 takes its own arithmetic.
bool OnTheFullScreen(const std::vector<Entry>& entries, size_t index) {
  auto way = [](const trnTransitionRecord& r) {
    const LONG shape = r.a & 0xFF;
    const LONG variant = r.kind == trn::kWipe ? (r.b & 3) : r.kind == trn::kShape && (shape == 11 || shape == 12) ? shape : 0;
    return std::pair{r.kind, variant};
  };
  const trnTransitionRecord& r = entries[index].record;
  if (r.kind == trn::kBlock) return true;
  for (size_t i = 0; i < index; ++i)
    if (way(entries[i].record) == way(r)) return false;
  return true;
}

struct Case {
  size_t entry;
  const Geometry* geometry;
  POINT offset;
  bool throughOrigin;
};

// The slide through the origin with the new picture at the source's corner,
// and placed by its rectangle with the new picture offset; the runner also
// through the origin with the offset picture. Every entry on the small
// screen, some also on the full one.
std::vector<Case> Cases(bool runner) {
  std::vector<Case> cases;
  std::vector<std::pair<POINT, bool>> stages{{POINT{0, 0}, true}, {POINT{37, 23}, false}};
  if (runner) stages.push_back({POINT{37, 23}, true});
  const std::vector<Entry>& entries = Entries(runner);
  for (const Geometry* g : {&kFullScreen, &kSmall})
    for (auto [offset, throughOrigin] : stages)
      for (size_t i = 0; i < entries.size(); ++i)
        if (g == &kSmall || OnTheFullScreen(entries, i)) cases.push_back({i, g, offset, throughOrigin});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::to_string(info.param.geometry->screenWide) + "_" + (info.param.offset.x != 0 ? "offset_" : "") +
                     (info.param.throughOrigin ? "" : "placed_") + std::to_string(info.index);
  return name;
}

class TransitionScreenTest : public TransitionTest, public ::testing::WithParamInterface<Case> {
 protected:
  shwShowRecord show;
};

// The runner's own steps, untimed, with every frame judged.
class TransitionFrames : public TransitionScreenTest {};

TEST_P(TransitionFrames, StepFromOldToNewInsideTheSlideOnly) {
  const Case& c = GetParam();
  const Entry& e = Entries(false)[c.entry];
  SCOPED_TRACE(e.name);
  Stage stage(*c.geometry, c.offset, c.throughOrigin);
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
  const auto [notNew, outside] = stage.LastFrameFaults();
  EXPECT_EQ(notNew, 0);
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TransitionFrames, ::testing::ValuesIn(Cases(false)), CaseName);

// Through the runner itself: each entry ends on the new slide, the margins
// untouched.
class TransitionRunner : public TransitionScreenTest {};

TEST_P(TransitionRunner, EndsOnTheNewSlide) {
  const Case& c = GetParam();
  const Entry& e = Entries(true)[c.entry];
  SCOPED_TRACE(e.name);
  Stage stage(*c.geometry, c.offset, c.throughOrigin);
  trnRunTransition(&show, e.record.kind, e.record.a, e.record.b, e.record.duration > 9 ? 0 : e.record.duration,
                   stage.fresh.dc(), stage.screen.dc(), 0, &stage.slide, &stage.source, FALSE);
  const auto [notNew, outside] = stage.LastFrameFaults();
  EXPECT_EQ(notNew, 0);
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TransitionRunner, ::testing::ValuesIn(Cases(true)), CaseName);

}  // namespace
