// The scene chunks of animation files: frame counts, placements with their
// paths and tracks, and event chunks.
#include "animplayer/tests/kp_writer.h"

#include <gtest/gtest.h>

namespace {

using kptest::Movie;
using kptest::ReadBytes;
using kptest::Writer;

// Writes scene chunks byte by byte, loads them as a whole movie and checks the kp::File that
// results. Point, Placement, Path and Scene nest into one another: points go into a placement,
// placements into a track, the track into the frame chunk of a scene. Read wraps the scene in a
// movie and tells whether the load succeeded. Some malformed input fails the whole load, while
// other input is only dropped or noted as a warning, and the tests pin down which is which.
std::vector<uint8_t> Point(int16_t x, int16_t y, int16_t cel, int16_t depth) {
  Writer w;
  w.u16(x).u16(y).u16(cel).u16(depth);
  return w.bytes();
}

// A placement of "Hero" at `first` with `points` path points.
Writer Placement(const char* name, uint16_t first, int points) {
  Writer w;
  w.begin("PTIN").wd("fn", first).ps("nm", name).ps("st", "Hero").pt("bs", 10, 20);
  // Each point stands for one frame, so `points` is also the number of frames covered, starting at
  // `first`. With 0 points no path element is written at all.
  for (int i = 0; i < points; ++i) w.td("el", Point(static_cast<int16_t>(i), 0, 1, 0));
  w.done().end();
  return w;
}

// A scene of `frames` frames whose frame chunk holds `content`.
Writer Scene(uint16_t frames, const Writer& content) {
  Writer s;
  // The scene's own fields are closed by done() before the frame chunk begins; `content` must
  // already be complete chunks, since its bytes go in unchanged.
  s.ps("nm", "Main").wd("nf", frames).done().begin("FRAM").raw(content.bytes()).end();
  return s;
}

Writer Path(const Writer& tracks) {
  Writer w;
  // Placements sit two levels down, in a track chunk inside the path chunk, so a test passes in
  // only the placements.
  w.begin("PATH").begin("PRTK").raw(tracks.bytes()).end().end();
  return w;
}

bool Read(const Writer& scene, kp::File& file) { return ReadBytes(Movie(Writer{}, scene), file); }

TEST(KpScene, FrameCountMustFitSixteenBitFrames) {
  // The limits from both sides: 0 and 32500 frames are refused, 1 and 32499 are accepted.
  for (auto [frames, loads] : {std::pair{0, false}, {1, true}, {32499, true}, {32500, false}}) {
    Writer s;
    s.wd("nf", static_cast<uint16_t>(frames)).done();
    kp::File file;
    EXPECT_EQ(Read(s, file), loads) << frames;
  }
}

TEST(KpScene, PathRunningPastTheLastFrameFailsTheLoad) {
  kp::File fits;
  // Two points from frame 32498 end at 32498 + 2 - 1 = 32499, exactly the last frame.
  ASSERT_TRUE(Read(Scene(32499, Path(Placement("A", 32498, 2))), fits));
  EXPECT_EQ(fits.scene.placements.size(), 1u);
  kp::File wraps;
  // One frame later the path would end at 32500, past the scene's 32499 frames. The whole load
  // fails; the placement is not merely dropped or shortened.
  EXPECT_FALSE(Read(Scene(32499, Path(Placement("A", 32499, 2))), wraps));
}

TEST(KpScene, PlacementFieldsAndPath) {
  Writer w;
  // The base is written here as one 32-bit value where Placement writes a point. The expectations
  // below show that the value then goes to x undivided and y stays 0, while the offset, written as
  // a point, keeps its sign.
  w.begin("PTIN").wd("fn", 3).ps("nm", "A").ps("st", "Hero").dw("bs", 0x00050007).pt("of", -4, 6).nn("mg");
  w.wd("sh", 2).wd("sf", 1).nn("gh").dw("cs", 0xFF00FF).td("el", Point(1, 2, 3, 4)).td("el", {1, 2, 3});
  w.td("el", Point(-5, 6, 1, 2)).done().end();
  kp::File file;
  ASSERT_TRUE(Read(Scene(10, Path(w)), file));
  ASSERT_EQ(file.scene.placements.size(), 1u);
  const kp::Placement& a = file.scene.placements[0];
  EXPECT_EQ(a.firstFrame, 3);
  EXPECT_EQ(a.name, "A");
  EXPECT_EQ(a.base.x, 0x00050007);
  EXPECT_EQ(a.base.y, 0);
  EXPECT_EQ(a.offset.x, -4);
  EXPECT_TRUE(a.follow);
  EXPECT_EQ(a.trailBack, 2);
  EXPECT_TRUE(a.fadeBack);
  EXPECT_TRUE(a.overrideColour);
  // The 3-byte point is dropped; the others stay in order.
  ASSERT_EQ(a.points.size(), 2u);
  EXPECT_EQ(a.points[0].depth, 4);
  EXPECT_EQ(a.points[1].x, -5);
}

TEST(KpScene, PlacementsWithoutActorOrPathAreDropped) {
  Writer tracks;
  // Three candidates: an actor without points, a point without an actor name, and one with both.
  // Only the last survives, and the load still succeeds.
  tracks.raw(Placement("none", 1, 0).bytes());
  tracks.begin("PTIN").wd("fn", 1).td("el", Point(0, 0, 1, 0)).done().end();
  tracks.raw(Placement("kept", 2, 1).bytes());
  kp::File file;
  ASSERT_TRUE(Read(Scene(5, Path(tracks)), file));
  ASSERT_EQ(file.scene.placements.size(), 1u);
  EXPECT_EQ(file.scene.placements[0].name, "kept");
}

// Nesting is decided by order: a child track belongs to the placement read just before it at the
// same level. Moving a chunk in these writers therefore changes the expected tree.
TEST(KpScene, ChildTracksFollowThePlacementReadBeforeThem) {
  Writer inner;
  inner.raw(Placement("child", 1, 2).bytes());
  Writer tracks;
  // A child track first in its parent track has no parent.
  tracks.begin("CHTK").raw(Placement("orphan", 1, 1).bytes()).end();
  tracks.raw(Placement("parent", 1, 3).bytes());
  // The inner child track opens before the outer one is closed, so its placement hangs under
  // "child" and not under "parent".
  tracks.begin("CHTK").raw(Placement("child", 1, 2).bytes()).begin("CHTK").raw(Placement("grandchild", 1, 1).bytes());
  tracks.end().end();
  kp::File file;
  ASSERT_TRUE(Read(Scene(5, Path(tracks)), file));
  // Only the orphan and the parent count at the top level; the other two are reached through
  // children.
  ASSERT_EQ(file.scene.placements.size(), 2u);
  EXPECT_EQ(file.scene.placements[0].name, "orphan");
  const kp::Placement& parent = file.scene.placements[1];
  EXPECT_EQ(parent.name, "parent");
  ASSERT_EQ(parent.children.size(), 1u);
  EXPECT_EQ(parent.children[0].name, "child");
  ASSERT_EQ(parent.children[0].children.size(), 1u);
  EXPECT_EQ(parent.children[0].children[0].name, "grandchild");
}

// One placement carries every optional part at once: interaction, build, display effect and hold.
// The letter codes in the file come back as numbers, and the expectations pin those numbers.
TEST(KpScene, InteractionEffectsAndHold) {
  Writer action;
  // Frame 0 is accepted for an event inside a placement; the events test below shows it refused
  // outside one.
  action.begin("PLEV").wd("if", 0).by("ty", 'g').wd("ft", 7).done().end();
  Writer effect;
  effect.begin("DSEV").wl("ty", "pf").dw("ti", 500).ps("tc", "tx").pt("1r", 8, 6).done().end();
  Writer wrong;
  // A well-formed marker event, but in a place where an interaction expects its action. It must
  // leave a warning without failing the load or adding an action.
  wrong.begin("MKEV").wd("if", 1).done().end();
  Writer w;
  w.begin("PTIN").wd("fn", 1).ps("st", "Hero").td("el", Point(0, 0, 1, 0));
  w.wl("ia", "go").wd("ig", 0x22).td("ie", action).wd("xf", 1).wl("di", "bl").wl("do", "ra").by("pw", 'w');
  w.nn("dd").wd("d>", 4).td("ds", effect).by("ah", 'e').ps("ha", "M").by("aa", 'r').td("ie", wrong);
  w.done().end();
  kp::File file;
  ASSERT_TRUE(Read(Scene(5, Path(w)), file));
  const kp::Placement& p = file.scene.placements.at(0);
  ASSERT_EQ(p.interaction.size(), 1u);
  EXPECT_EQ(p.interaction[0].kind, 5);
  EXPECT_EQ(p.interaction[0].triggers, 0x22);
  // Two "ie" chunks were written; only the play event became an action.
  ASSERT_EQ(p.interaction[0].action.size(), 1u);
  const auto& go = std::get<kp::PlayEvent>(p.interaction[0].action[0]);
  EXPECT_EQ(go.kind, 'g');
  EXPECT_EQ(go.targetFrame, 7);
  EXPECT_EQ(p.build.at(0).directionIn, 3);
  EXPECT_EQ(p.build.at(0).directionOut, 0x200);
  EXPECT_EQ(p.build.at(0).pause, 2);
  EXPECT_EQ(p.display.at(0).entryFrames, 4);
  const kp::DisplayEffectEvent& d = p.display.at(0).effect.at(0);
  EXPECT_EQ(d.kind, 1);
  EXPECT_EQ(d.options, 5u);
  EXPECT_EQ(d.cells.x, 8);
  EXPECT_EQ(p.hold.at(0).start, 2);
  EXPECT_EQ(p.hold.at(0).action, 2);
  EXPECT_EQ(p.hold.at(0).startMarker, "M");
  // Compares the whole list, so a warning from any other field of this placement would fail the
  // test too.
  EXPECT_EQ(file.warnings, std::vector<LONG>{kp::kUnexpectedChunk});
}

// Nine events are written, the first four of them faulty. Each faulty one must be skipped to its
// end, or the events after it would be misread.
TEST(KpEvents, FailedEventsArePassedOverAndTheSceneGoesOn) {
  Writer events;
  events.begin("PLEV").wd("if", 2).by("ty", 'x').done().end();               // unknown kind
  events.begin("DSEV").wd("if", 2).dw("ti", 5).wl("ty", "pf").done().end();  // field before kind
  events.begin("DSEV").wd("if", 2).wl("ty", "zz").done().end();              // unknown effect
  events.begin("EAEV").ps("fn", "run.exe").done().end();                     // frame 0 outside a placement
  // A tempo of 0 is raised to 1 frame a second, which keeps the time per frame finite.
  events.begin("TMEV").wd("if", 3).wd("dy", 0).done().end();
  // The count says one command but two follow; only the first is kept.
  events.begin("MCEV").wd("if", 4).wd("ns", 1).ps("ms", "play cd").ps("ms", "extra").done().end();
  events.begin("BKEV").wd("if", 1).ps("nm", "Sky").dw("bc", 0x123456).by("al", 'z').done().end();
  events.begin("SNEV").wd("if", 2).wl("ty", "kl").done().end();
  events.begin("VDEV").wd("if", 5).wl("ty", "av").fn("fn", "clip.avi").rc("wn", 1, 2, 3, 4).wl("ks", "sk").done().end();
  kp::File file;
  ASSERT_TRUE(Read(Scene(6, events), file));
  // The survivors keep their file order, so indexes 0 to 4 are tempo, media, background, sound and
  // video.
  ASSERT_EQ(file.scene.events.size(), 5u);
  // std::get throws when the event holds another type, so these lines check the kind of event as
  // well as its fields.
  const auto& tempo = std::get<kp::TempoEvent>(file.scene.events[0]);
  EXPECT_EQ(tempo.frame, 3);
  EXPECT_EQ(tempo.framesPerSecond, 1);
  const auto& media = std::get<kp::MediaEvent>(file.scene.events[1]);
  EXPECT_EQ(media.commands, std::vector<std::string>{"play cd"});
  const auto& background = std::get<kp::BackgroundEvent>(file.scene.events[2]);
  EXPECT_EQ(background.placement, 256);
  EXPECT_EQ(background.colour, 0x123456u);
  EXPECT_EQ(std::get<kp::SoundEvent>(file.scene.events[3]).kind, 0);
  const auto& video = std::get<kp::VideoEvent>(file.scene.events[4]);
  EXPECT_EQ(video.device, 2);
  EXPECT_EQ(video.keyMode, 3);
  EXPECT_EQ(video.window.bottom, 4);
}

TEST(KpScene, OnlyTheFirstFrameChunkIsRead) {
  Writer s;
  // A chunk of another kind ahead of the frame chunk is passed over.
  s.wd("nf", 4).done().begin("CMNT").end();
  s.begin("FRAM").begin("MKEV").wd("if", 1).ps("nm", "one").done().end().end();
  // The marker at frame 2 would show up as a second event if this chunk were read too.
  s.begin("FRAM").begin("MKEV").wd("if", 2).ps("nm", "two").done().end().end();
  kp::File file;
  ASSERT_TRUE(Read(s, file));
  ASSERT_EQ(file.scene.events.size(), 1u);
  EXPECT_EQ(std::get<kp::MarkerEvent>(file.scene.events[0]).name, "one");
}

}  // namespace
