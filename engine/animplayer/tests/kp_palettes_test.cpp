// Identity palettes: the static colours at both ends, the movie's colours
// between them, near twins dropped when they do not fit, halftone colours
// after them.
#include "animplayer/kp_palettes.h"
#include "animplayer/tests/kp_movie_fixture.h"

#include <platform/gdi.h>
#include <qndul50/halftone.h>
#include <platform/clock.h>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <array>

namespace {

// The entries start out as zeros, so slots past the count compare as black.
struct Entries {
  std::array<PALETTEENTRY, 256> e{};
  UINT count = 0;
};

Entries Read(HPALETTE palette) {
  Entries out;
  out.count = GetPaletteEntries(palette, 0, 256, out.e.data());
  return out;
}

// Flags are left out on purpose: the identity palette marks the movie's colours with
// PC_NOCOLLAPSE, while their source entries have 0.
bool Same(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

// `n` colours far apart from each other; the ones given replace the first.
HPALETTE MoviePalette(int n, std::vector<PALETTEENTRY> first = {}) {
  std::vector<uint8_t> block(sizeof(LOGPALETTE) + n * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(n);
  for (int i = 0; i < n; ++i) {
    // Red steps by 25 every colour, green every 8 and blue by 40 every 64, so up to 256 colours
    // all differ. Colour 255 is (215, 215, 160); black and white do not occur unless passed in
    // `first`.
    log->palPalEntry[i] = {static_cast<BYTE>(40 + (i % 8) * 25), static_cast<BYTE>(40 + (i / 8 % 8) * 25),
                           static_cast<BYTE>(40 + (i / 64) * 40), 0};
    if (i < static_cast<int>(first.size())) log->palPalEntry[i] = first[i];
  }
  // The caller owns the palette and has to delete it.
  return CreatePalette(log);
}

// Slots 0 to 9 must match the first ten default colours and 246 to 255 the last ten. The size
// check keeps the two groups apart; when it fails it leaves this helper, not the test that called
// it.
void ExpectStaticEnds(const Entries& made) {
  const Entries defaults = Read(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
  ASSERT_GE(defaults.count, 20u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Same(made.e[i], defaults.e[i])) << i;
    EXPECT_TRUE(Same(made.e[246 + i], defaults.e[defaults.count - 10 + i])) << 246 + i;
    EXPECT_EQ(made.e[i].peFlags, 0);
  }
}

TEST(KpPalettes, FullPaletteKeepsItsFirstColours) {
  HPALETTE movie = MoviePalette(256);
  const Entries source = Read(movie);
  HPALETTE identity = kp::kpIdentityPalette(movie, 16384);
  ASSERT_NE(identity, static_cast<HPALETTE>(0));
  const Entries made = Read(identity);
  ASSERT_EQ(made.count, 256u);
  ExpectStaticEnds(made);
  // K = 0: slots 10 to 245 take colours 0 to 235; 236 to 255 are lost.
  for (int slot = 10; slot < 246; ++slot) {
    EXPECT_TRUE(Same(made.e[slot], source.e[slot - 10])) << slot;
    // The flag asks Windows to give the colour a slot of its own instead of matching it to one
    // already in the system palette.
    EXPECT_EQ(made.e[slot].peFlags, PC_NOCOLLAPSE);
  }
  DeleteObject(identity);
  DeleteObject(movie);
}

TEST(KpPalettes, BlackAndWhiteAreDroppedFirst) {
  const PALETTEENTRY black{0, 0, 0, 0}, white{255, 255, 255, 0};
  // Black and white go in as colours 0 and 2, with a grey between them that should survive.
  HPALETTE movie = MoviePalette(230, {black, {100, 100, 100, 0}, white});
  HPALETTE identity = kp::kpIdentityPalette(movie, 16384);
  const Entries made = Read(identity);
  ExpectStaticEnds(made);
  // K = 6: six colours go, black and white (distance 0) among them; the
  // other 224 take slots 10 to 233 in their order.
  for (int slot = 10; slot < 234; ++slot) {
    EXPECT_FALSE(Same(made.e[slot], black) || Same(made.e[slot], white)) << slot;
  }
  // Black, colour 0, is gone, so the grey behind it moves up to the first free slot.
  EXPECT_TRUE(Same(made.e[10], PALETTEENTRY{100, 100, 100, 0}));
  HPALETTE halftone = bxCreateHalftonePalette();
  const Entries fill = Read(halftone);
  // The 236 slots between the ends hold 224 movie colours and 12 halftone ones. The fill starts at
  // halftone entry 10, so slot 234 takes entry 10 and slot 245 entry 21.
  for (int slot = 234; slot < 246; ++slot) EXPECT_TRUE(Same(made.e[slot], fill.e[10 + slot - 234])) << slot;
  DeleteObject(halftone);
  DeleteObject(identity);
  DeleteObject(movie);
}

TEST(KpPalettes, SixteenColourDisplaysKeepThePalette) {
  HPALETTE movie = MoviePalette(16);
  // A null handle means no identity palette was made, so there is none to delete.
  EXPECT_EQ(kp::kpIdentityPalette(movie, 16), static_cast<HPALETTE>(0));
  DeleteObject(movie);
}

TEST(KpPalettes, PaletteEventMovesUseCounts) {
  kp::Context c;
  kptest::Reset(c, 3);
  kp::PaletteResource& first = c.palettes.entries.front();
  kp::PaletteResource& second = *std::next(c.palettes.entries.begin());
  // The new event goes to the context's current frame, so this has to be set first.
  c.frame = 2;
  kp::kpNewPaletteEvent(c, first);
  // A second event at the same frame replaces the first, which must give back its use of the old
  // palette. With no later event it is still in force at frame 3.
  kp::PlayerEvent* e = kp::kpNewPaletteEvent(c, second);
  EXPECT_EQ(std::get<kp::PaletteEvent>(e->body).palette, second.name);
  EXPECT_EQ(first.useCount, 0);
  EXPECT_EQ(second.useCount, 1);
  EXPECT_EQ(kp::EventInForce(c, kp::kPaletteKind, 3), e);
}

}  // namespace

namespace {

TEST(KpPalettes, DeletedPaletteTakesItsEventsAndUsersWithIt) {
  kp::Context c;
  kptest::Reset(c, 6);
  kp::PaletteResource& own = c.palettes.entries.emplace_back();
  own.name = "Sunset";
  own.palette = kp::OwnedPalette(bxCreateHalftonePalette());
  kp::ActorResource* actor = kptest::AddActor(c, "A", {});
  actor->palette = &own;
  // The fixture gives actors no palette, so this use is counted by hand.
  ++own.useCount;
  c.frame = 3;
  kp::kpNewPaletteEvent(c, own);
  c.frame = 5;
  kp::PlayerEvent* later = kp::kpNewPaletteEvent(c, *std::next(c.palettes.entries.begin()));
  kp::Rewind(c);
  // Frame 4 makes the event of frame 3 the current one, so the deletion has to replace an event
  // that is in use.
  kp::GotoFrame(c, 4);
  std::vector<LONG> notified;
  // Set after the movie is built, so the list holds just what the deletions report. The refused
  // one must add nothing.
  c.notify = [&](LONG code, LONG_PTR) {
    notified.push_back(code);
    return 0;
  };
  EXPECT_FALSE(kp::kpDeletePalette(c, &c.palettes.entries.front()));  // built in
  // From here on `own` refers to a deleted entry and must not be used.
  ASSERT_TRUE(kp::kpDeletePalette(c, &own));
  EXPECT_EQ(c.palettes.find("Sunset"), nullptr);
  EXPECT_EQ(actor->palette, &c.palettes.entries.front());
  EXPECT_EQ(notified, (std::vector<LONG>{22}));
  // Frame 4 shows the palette of frame 1 again, both ways.
  const std::string first = c.palettes.entries.front().name;
  EXPECT_EQ(std::get<kp::PaletteEvent>(c.current[kp::kPaletteKind]->body).palette, first);
  // Going past frame 5 and back shows that the event there survived as the same object, and that
  // the way back does not bring up the deleted one.
  kp::GotoFrame(c, 6);
  EXPECT_EQ(c.current[kp::kPaletteKind], later);
  kp::GotoFrame(c, 4);
  EXPECT_EQ(std::get<kp::PaletteEvent>(c.current[kp::kPaletteKind]->body).palette, first);
}

}  // namespace

namespace {

TEST(KpPalettes, SystemPaletteLookedAtNowAndThen) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  kp::Context c;
  kp::kpWatchSystemPalette(c);  // the first look keeps what it sees
  const auto seen = c.systemPalette;
  // Colours unlike the real ones let the next look find a change, while a look that comes too
  // early must leave them alone.
  c.systemPalette.fill(PALETTEENTRY{1, 2, 3, 0});
  EXPECT_FALSE(kp::kpWatchSystemPalette(c));  // too soon to look again
  clock->advance(21500);
  EXPECT_TRUE(kp::kpWatchSystemPalette(c));
  EXPECT_EQ(std::memcmp(c.systemPalette.data(), seen.data(), sizeof seen), 0);
  // A change also asks for the window's palette to be realized again.
  EXPECT_TRUE(c.realizeWindowPalette);
  clock->advance(21500);
  EXPECT_FALSE(kp::kpWatchSystemPalette(c));  // unchanged
  // The clock source is shared by the whole process, so later tests need the virtual one removed.
  platform::SetClockSource(nullptr);
}

}  // namespace
