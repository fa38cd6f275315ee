// The loader on movies built byte by byte: resources with unique names,
// files looked up in the movie's folders, events and placements.
#include "animplayer/kp_loader.h"
#include "animplayer/kp_names.h"
#include "animplayer/tests/kp_writer.h"

#include <platform/gdi/palettes.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using kptest::Movie;
using kptest::Writer;

// Builds an actor chunk. An "el" entry starts a cel and the "ex" after it gives that cel's size.
// Tests vary the number of cels and the palette name to get actors that share a name but are not
// the same resource.
Writer ActorChunk(const char* name, int cels, const char* palette = "System") {
  Writer w;
  w.begin("ACTR").ps("nm", name).ps("pl", palette);
  for (int i = 0; i < cels; ++i) w.nn("el").pt("ex", 4, 4);
  w.done().end();
  return w;
}

// Packs one path point as four 16-bit words: x, y, cel and a zero. Cels count from 1 here.
std::vector<uint8_t> PathPoint(int16_t x, int16_t y, int16_t cel) {
  Writer w;
  w.u16(x).u16(y).u16(cel).u16(0);
  return w.bytes();
}

// Lays the points one step apart in x, with cels counting up from 1. Four points from frame 2 are
// (10, 20) with cel 1 up to (13, 20) with cel 4, on frames 2 to 5. The cels may run past those the
// actor has, which the path test relies on.
Writer PlacementOf(const char* actor, uint16_t first, int points) {
  Writer w;
  w.begin("PTIN").wd("fn", first).ps("st", actor).pt("bs", 100, 50);
  for (int i = 0; i < points; ++i) w.td("el", PathPoint(static_cast<int16_t>(10 + i), 20, static_cast<int16_t>(i + 1)));
  w.done().end();
  return w;
}

// The frame count must come before done(), which closes the scene's own properties; the content
// then goes into a FRAM chunk behind them.
Writer SceneWith(uint16_t frames, const Writer& content) {
  Writer s;
  s.wd("nf", frames).done().begin("FRAM").raw(content.bytes()).end();
  return s;
}

// Wraps placements in the two chunks they are nested in, PATH and inside it PRTK.
Writer Tracks(const Writer& placements) {
  Writer w;
  w.begin("PATH").begin("PRTK").raw(placements.bytes()).end().end();
  return w;
}

// The stream lives only for this call, so whatever a test checks afterwards has to be held by the
// context.
bool Load(kp::Context& c, const std::vector<uint8_t>& bytes, kp::LoadOptions options = {}) {
  kptest::MemoryStream stream(bytes);
  return kp::LoadMovie(c, stream.handle(), options);
}

TEST(KpUniqueNames, CountUpOrAppend) {
  struct Case {
    std::vector<std::string> taken;
    std::string name, unique;
  };
  // A number at the end is counted up, so A9 gives A10, and a name without one gets a 1. A name of
  // digits alone is not counted up: 12 becomes 121, and when that is taken as well a dash is
  // appended to it, giving 121-. A free name stays as it is.
  for (const Case& c : {Case{{"Hero"}, "Hero", "Hero1"}, Case{{"Hero", "Hero1"}, "Hero", "Hero2"},
                        Case{{"A9"}, "A9", "A10"}, Case{{"12"}, "12", "121"}, Case{{"12", "121"}, "12", "121-"},
                        Case{{}, "Free", "Free"}}) {
    std::string name = c.name;
    // The name is changed in place, hence the copy; the callback answers whether a candidate is
    // already taken.
    kp::MakeUniqueName(name, [&](const std::string& n) {
      return std::find(c.taken.begin(), c.taken.end(), n) != c.taken.end();
    });
    EXPECT_EQ(name, c.unique) << c.name;
  }
}

// A placement knows its actor by the name in the file. Once a second, different Hero has become
// Hero1, a later placement that says Hero has to get Hero1, or it would show the cels of the wrong
// actor.
TEST(KpLoader, DuplicateActorIsRenamedAndLaterPlacementsUseIt) {
  Writer resources;
  // The same actor read again is dropped; another of its name is renamed.
  resources.raw(ActorChunk("Hero", 1).bytes()).raw(ActorChunk("Hero", 1).bytes());
  // Three cels instead of one and another palette make this a different actor, so it is kept under
  // a new name.
  resources.raw(ActorChunk("Hero", 3, "Rainbow").bytes());
  kp::Context c;
  ASSERT_TRUE(Load(c, Movie(resources, SceneWith(5, Tracks(PlacementOf("Hero", 2, 2))))));
  ASSERT_EQ(c.actors.entries.size(), 2u);
  EXPECT_EQ(c.actors.entries.back().name, "Hero1");
  ASSERT_EQ(c.scene.placements.size(), 1u);
  const kp::PlayerPlacement& p = *c.scene.placements.front();
  EXPECT_EQ(p.actor->name, "Hero1");
  EXPECT_EQ(p.actor->cels.size(), 3u);
  EXPECT_EQ(p.actor->palette->name, "Rainbow");
  // The single placement accounts for the one use; reading the actor adds none.
  EXPECT_EQ(p.actor->useCount, 1);
}

// The second Sky names a file where the first names a palette, so both are kept. The event read
// after them says Sky and must end up with Sky1 in its body.
TEST(KpLoader, EventsFollowRenamedResources) {
  Writer resources;
  resources.begin("BKGD").ps("nm", "Sky").ps("pl", "System").done().end();
  // No "ff" entry is written here, unlike in the missing file test, and the load is expected to
  // pass although this test creates no other.bmp.
  resources.begin("BKGD").ps("nm", "Sky").fn("fn", "other.bmp").done().end();
  Writer events;
  events.begin("BKEV").wd("if", 2).ps("nm", "Sky").done().end();
  kp::Context c;
  ASSERT_TRUE(Load(c, Movie(resources, SceneWith(3, events))));
  ASSERT_EQ(c.backgrounds.entries.size(), 2u);
  EXPECT_EQ(c.backgrounds.entries.back().name, "Sky1");
  EXPECT_EQ(std::get<kp::BackgroundEvent>(kp::EventInForce(c, kp::kBackgroundKind, 2)->body).background, "Sky1");
}

// The first point moves into the base: 100 + 10 = 110 and 50 + 20 = 70. The path then holds
// offsets from that point, so x runs from 0 to 13 - 10 = 3. Four points from frame 2 end at frame
// 5, which stretches the scene from 3 frames to 5.
TEST(KpLoader, PlacementPathCountsFromItsFirstPointAndLengthensTheScene) {
  Writer resources;
  resources.raw(ActorChunk("Hero", 2).bytes());
  kp::Context c;
  ASSERT_TRUE(Load(c, Movie(resources, SceneWith(3, Tracks(PlacementOf("Hero", 2, 4))))));
  EXPECT_EQ(c.frameCount, 5);
  const kp::PlayerPlacement& p = *c.scene.placements.front();
  EXPECT_EQ(p.baseX, 110);
  EXPECT_EQ(p.baseY, 70);
  ASSERT_EQ(p.path.size(), 4u);
  EXPECT_EQ(p.path[0].x, 0);
  EXPECT_EQ(p.path[3].x, 3);
  EXPECT_EQ(p.path[3].frame, 5);
  // Cel 3 and 4 are not in the actor: the first cel stands in.
  EXPECT_EQ(p.path[1].cel, 2);
  EXPECT_EQ(p.path[2].cel, 1);
  EXPECT_EQ(c.scene.segments.at(2).entering.size(), 1u);
  // The placement is listed as leaving at its last frame, 5, not at the frame after it.
  EXPECT_EQ(c.scene.segments.at(5).leaving.size(), 1u);
}

// An actor name that matches nothing costs the movie that placement, but the load still succeeds.
TEST(KpLoader, PlacementOfAnUnknownActorIsDropped) {
  kp::Context c;
  ASSERT_TRUE(Load(c, Movie(Writer{}, SceneWith(3, Tracks(PlacementOf("Nobody", 1, 2))))));
  EXPECT_TRUE(c.scene.placements.empty());
}

TEST(KpLoader, EmptyMovieHasDefaultsThatTheFileReplaces) {
  Writer events;
  events.begin("TMEV").wd("if", 1).wd("dy", 20).done().end();
  events.begin("TMEV").wd("if", 9).wd("dy", 5).done().end();  // beyond the scene
  kp::Context c;
  ASSERT_TRUE(Load(c, Movie(Writer{}, SceneWith(4, events))));
  EXPECT_EQ(c.scene.name, "Scene 1");
  EXPECT_EQ(c.palettes.entries.size(), 5u);
  const kp::Segment& first = c.scene.segments.at(1);
  // The tempo event from the file takes the place of the default one at frame 1, so the count
  // stays at seven instead of growing to eight.
  EXPECT_EQ(first.events.size(), 7u);
  kp::PlayerEvent* tempo = kp::EventInForce(c, kp::kTempoKind, 1);
  ASSERT_NE(tempo, nullptr);
  EXPECT_FALSE(tempo->placeholder);
  EXPECT_EQ(std::get<kp::TempoEvent>(tempo->body).framesPerSecond, 20);
  // The file has no wipe event, so the default remains and is still marked as a placeholder.
  EXPECT_TRUE(kp::EventInForce(c, kp::kWipeKind, 1)->placeholder);
  EXPECT_EQ(c.scene.segments.count(9), 0u);
}

// The movies here have a 64 x 48 stage: a gradient of up to sixteen stages'
// pixels is drawn at load, a larger one fails the load with what came before.
TEST(KpLoader, AGradientOfManyStagesFailsTheLoad) {
  struct Case {
    int16_t width, height;
    bool loads;
  };
  // Sixteen stages are 16 x 64 x 48 = 49152 pixels. 256 x 192 and 64 x 768 both come to exactly
  // that and load, so the area counts and not the longer side; 257 x 192 is 49344 and fails.
  for (const Case g : {Case{256, 192, true}, Case{64, 768, true}, Case{257, 192, false}, Case{4096, 4096, false}}) {
    Writer resources;
    // Read before the gradient, this background shows that a failed load keeps the resources
    // already added.
    resources.begin("BKGD").ps("nm", "Plain").done().end();
    resources.begin("BKGD").ps("nm", "Sky").by("gt", 'g').nn("gb").pt("gs", 0, 0).pt("ge", 0, 100);
    resources.pt("gx", g.width, g.height).td("gc", {0, 0, 255, 0, 255, 0, 0, 0}).done().end();
    kp::Context c;
    EXPECT_EQ(Load(c, Movie(resources, SceneWith(2, Writer{}))), g.loads) << g.width << "x" << g.height;
    ASSERT_EQ(c.backgrounds.entries.size(), g.loads ? 2u : 1u) << g.width << "x" << g.height;
    if (g.loads) {
      EXPECT_FALSE(c.backgrounds.entries.back().record.dib.empty());
    }
  }
}

TEST(KpLoader, HostCanCancelOrKeepResources) {
  Writer resources;
  resources.raw(ActorChunk("Hero", 1).bytes());
  kp::Context c;
  ASSERT_TRUE(Load(c, Movie(resources, SceneWith(2, Writer{}))));
  kp::LoadOptions keep;
  // Keeping the resources adds Villain to the Hero of the first load. For other codes the callback
  // returns -1, so this answer is the one under test.
  keep.notify = [](LONG code, LONG_PTR) { return code == kp::kNotifyResources ? kp::kAnswerKeep : -1; };
  Writer other;
  other.raw(ActorChunk("Villain", 1).bytes());
  ASSERT_TRUE(Load(c, Movie(other, SceneWith(2, Writer{})), keep));
  EXPECT_EQ(c.actors.entries.size(), 2u);
  kp::LoadOptions cancel;
  cancel.notify = [](LONG code, LONG_PTR) { return code == kp::kNotifyResources ? kp::kAnswerCancel : -1; };
  // Cancelling makes the load fail and leaves both earlier actors in place.
  EXPECT_FALSE(Load(c, Movie(Writer{}, SceneWith(2, Writer{})), cancel));
  EXPECT_EQ(c.actors.entries.size(), 2u);
}

// An FLC of `frames` 8 x 4 frames at 100 ms, every frame blacked out and
// given two new colours.
std::vector<uint8_t> Flic(uint16_t frames) {
  Writer w;
  // The size is written as 0 and patched once the length is known. These fields take 20 bytes; the
  // zeros after them fill the header to 128, where the first frame begins.
  w.u32(0).u16(0xAF12).u16(frames).u16(8).u16(4).u16(8).u16(0).u32(100);
  for (int i = 20; i < 128; ++i) w.u8(0);
  for (uint16_t f = 0; f < frames; ++f) {
    // Frame: size, type, 2 sub-chunks, 8 reserved; colours: 1 packet of 2.
    w.u32(16 + 16 + 6).u16(0xF1FA).u16(2).u32(0).u32(0);
    // The colour chunk is 6 bytes of header, 2 for the packet count, 2 for skip and count, and 6
    // of colour: 16 in all. Skipping 0 entries, it sets colours 0 and 1. The black chunk is its
    // header alone, 6 bytes.
    w.u32(16).u16(4).u16(1).u8(0).u8(2);
    for (int c = 0; c < 6; ++c) w.u8(static_cast<uint8_t>(40 * f + c));
    w.u32(6).u16(13);
  }
  std::vector<uint8_t> bytes = w.bytes();
  uint32_t total = static_cast<uint32_t>(bytes.size());
  std::memcpy(bytes.data(), &total, 4);
  return bytes;
}

TEST(KpLoader, FlicBecomesFramesWithPaletteAndBackgroundPerFrame) {
  kp::Context c;
  ASSERT_TRUE(Load(c, Flic(3)));
  EXPECT_EQ(c.frameCount, 3);
  EXPECT_EQ(c.stageWidth, 8);
  EXPECT_EQ(c.stageHeight, 4);
  // 100 ms a frame make 10 frames a second.
  EXPECT_EQ(std::get<kp::TempoEvent>(kp::EventInForce(c, kp::kTempoKind, 1)->body).framesPerSecond, 10);
  // One palette and one palette event per frame, after the five built in.
  ASSERT_EQ(c.palettes.entries.size(), 8u);
  for (int f = 1; f <= 3; ++f) {
    kp::PlayerEvent* e = kp::EventInForce(c, kp::kPaletteKind, f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frame, f);
    EXPECT_EQ(std::get<kp::PaletteEvent>(e->body).palette, std::to_string(f));
    PALETTEENTRY entry{};
    GetPaletteEntries(c.palettes.find(std::to_string(f))->palette.get(), 1, 1, &entry);
    // Colour 1 starts at the fourth colour byte, so its red is 40 * f + 3 with f from 0: 3, 43 and
    // 83 for frames 1 to 3.
    EXPECT_EQ(entry.peRed, 40 * (f - 1) + 3);
  }
  ASSERT_EQ(c.backgrounds.entries.size(), 3u);
  const kp::BackgroundResource& first = c.backgrounds.entries.front();
  ASSERT_EQ(first.record.frames.size(), 2u);
  EXPECT_EQ(first.record.frames[0].flags, 0x44u);
  EXPECT_EQ(first.record.frames[0].rle8Offset, 128u);
  EXPECT_EQ(first.record.frames[1].flags, 0x42u);
  // A frame takes 16 + 16 + 6 = 38 bytes, so the second starts 38 after the header.
  EXPECT_EQ(first.record.frames[1].rle8Offset, 128u + 38u);
  EXPECT_EQ(first.record.frames[1].rle8Size, 32u);
  const auto& event = std::get<kp::BackgroundEvent>(kp::EventInForce(c, kp::kBackgroundKind, 2)->body);
  EXPECT_EQ(event.background, "2");
  EXPECT_EQ(event.placement, 256);

  kp::Context header;
  kp::LoadOptions headerOnly;
  headerOnly.headerOnly = true;
  ASSERT_TRUE(Load(header, Flic(3), headerOnly));
  EXPECT_EQ(header.frameCount, 3);
  // A header-only load still adds one palette to the five built in, but no background.
  EXPECT_EQ(header.palettes.entries.size(), 6u);
  EXPECT_TRUE(header.backgrounds.entries.empty());
}

// A scratch folder with a movie file in it.
class KpLoaderFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("kp_loader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (folder_ / name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  bool loadFile(kp::Context& c, const std::string& path) {
    char name[MAX_PATH];
    std::snprintf(name, sizeof name, "%s", path.c_str());
    LONG h = bxOpenEx(name, 0);
    if (h == -1) return false;
    // The handle stays with the caller and is closed whether or not the load worked.
    bool ok = kp::LoadMovie(c, h, {});
    bxClose(h, nullptr);
    return ok;
  }
  std::filesystem::path folder_;
};

// Sky's stored folder does not exist, so its bare file name is looked up beside the movie. Two
// bytes are enough for sky.bmp, as finding the file is what matters here. Sea is found nowhere,
// and the load stops without adding it.
TEST_F(KpLoaderFiles, MissingBackgroundFileFailsTheLoadKeepingWhatCameBefore) {
  write("sky.bmp", {'B', 'M'});
  Writer resources;
  resources.begin("BKGD").ps("nm", "Sky").fn("fn", "C:\\elsewhere\\sky.bmp").nn("ff").done().end();
  resources.begin("BKGD").ps("nm", "Sea").fn("fn", "sea.bmp").nn("ff").done().end();
  kp::Context c;
  EXPECT_FALSE(loadFile(c, write("movie.kpt", Movie(resources, SceneWith(8, Writer{})))));
  // The first file was found beside the movie; the second is nowhere.
  ASSERT_EQ(c.backgrounds.entries.size(), 1u);
  EXPECT_EQ(c.backgrounds.entries.front().file, (folder_ / "sky.bmp").string());
}

TEST_F(KpLoaderFiles, PseudoFolderTakesTheKindsDefaultFolder) {
  write("walk.act", {'x'});
  kp::Context c;
  c.actors.defaultFolder = folder_.string();
  // The pseudo folder gives way to the default folder of the actors when the file is there. When
  // it is not, the bare file name comes back, without any folder.
  EXPECT_EQ(kp::ResolveFileName(c, "*ACTOR*\\walk.act"), folder_.string() + "\\walk.act");
  EXPECT_EQ(kp::ResolveFileName(c, "*ACTOR*\\gone.act"), "gone.act");
}

}  // namespace
