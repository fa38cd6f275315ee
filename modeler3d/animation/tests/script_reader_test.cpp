/*
 * Tests reading and writing animation scripts against a recording scene that stands in for the
 * program around them. Most tests build or read an animation, then compare either the composed
 * text or a compact listing of the effects in the node store. Objects are found by name, so they
 * must exist before a script is read. Animation state, units and options are globals, which is why
 * the fixture sets and restores them and why a round trip empties the animation but keeps the
 * objects.
 */
#include "animation/script_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation/anim_state.h"
#include "animation/frame_rate.h"
#include "animation/node_store.h"
#include "animation/page_effect.h"
#include "animation/rotoscope_sources.h"
#include "animation/script_file.h"
#include "animation/script_save.h"
#include "animation/script_writer.h"
#include "animation/timing.h"
#include "animation_fixture.h"
#include "geometry/object_store.h"
#include "geometry/scene_state.h"
#include "geometry/units.h"
#include "images/host_files.h"
#include "images/image_buffer.h"
#include "images/memory_stream.h"
#include "images/scene_context.h"
#include "model_builder.h"
#include "recording_scene.h"

namespace {

namespace fs = std::filesystem;

Rational Seconds(std::int32_t n, std::int32_t d = 1) {
  Rational r{};
  RationalMake(n, d, &r);
  return r;
}

// The recording scene with the file side of scripts: model loads succeed
// without adding objects, Escape comes at a chosen poll.
class ScriptScene : public RecordingScene {
 public:
  // Polls count from one, so an abortAtPoll of 6 reports Escape at the sixth poll alone, and the
  // default of -1 is never met.
  int PollAbort() override { return ++polls == abortAtPoll ? 1 : 0; }
  // The extension is left out here but included by SaveModelFile, so the logged strings read
  // "LoadModel film" and "SaveModel film.MDL".
  int LoadModelFile(const FilePath& path) override {
    calls.push_back(std::string("LoadModel ") + path.name);
    return loadResult;
  }
  int SaveModelFile(const FilePath& path) override {
    calls.push_back(std::string("SaveModel ") + path.name + "." + std::string(path.Extension()));
    return 1;
  }
  void GetSelectionCenter(float c[3]) override { std::memcpy(c, centre, sizeof centre); }
  void SelectOnlyObject(std::int16_t) override {}
  void PageEffectRecordFromText(std::int16_t handle, char (*lines)[60]) override { PageEffectParse(handle, lines); }
  // Numbers and records are the same here, so a metrec value comes back from a script unchanged.
  int MorphRecordForNumber(std::int16_t, int number) override { return number; }
  int MorphRecordExists(std::int16_t, int) override { return 1; }
  void ApplyMovieSettings(const MovieSettingsRecord&) override { calls.push_back("ApplyMovieSettings"); }
  void SetRenderFlagsMode(int) override {}
  void RedrawScene() override { calls.push_back("Redraw"); }
  // Only index 0 has a picture, which lets a test name an image that does not exist.
  ImageHandle GetScriptPicture(int index) override { return index == 0 ? picture : ImageHandle(); }
  int LocateMissingFile(FilePath&) override { return 0; }
  ImageHandle picture;

  int polls = 0;
  int abortAtPoll = -1;
  int loadResult = 1;
  float centre[3] = {0.0f, 0.0f, 0.0f};
};

class ScriptReaderTest : public AnimationFixture {
 protected:
  void SetUp() override {
    AnimationFixture::SetUp();
    InstallAnimScene(&scene);
    // Frame counts in the tests depend on this rate: two seconds are 50 frames.
    SetFrameRateOverride(25);
    UnitIndex = kUnitUserDefined;
    // With this scale stored lengths are written halved, so a move of 4 appears in the text as
    // delta 2.
    WorldScale = 0.5f;
  }
  void TearDown() override {
    RotoscopeSources.DeleteNodes();
    InstallAnimScene(nullptr);
    UnitIndex = 0;
    WorldScale = 1.0f;
    PlaybackOptions = kPlaybackDefaults;
    ProgramOptionFlags = 0;
    AnimationFixture::TearDown();
  }

  static std::int16_t Named(const char* name, std::uint32_t kind = kKindMesh) {
    std::int16_t h = NewObject();
    ObjectRecord* o = GetObjectRecord(h);
    std::strcpy(o->name, name);
    SetObjectKind(*o, kind);
    return h;
  }

  // A mesh with MovX, Rot, ColR and Show under spline and accelerate eases,
  // and a camera with Zoom; ten frames to an interval of 100 units.
  void TwoObjectScene() {
    AnimationModeFlag = 1;
    Animation.timeScale = 0.4;
    cube = Named("Cube");
    camera = Named("Cam", kKindCamera);
    // The effect codes used here are 35 for MovX, 3 for Rot, 42 for ColR, 18 for Show and 11 for
    // Zoom, as the composed script shows.
    const EaseRecord accelerate{kEaseAccelerate, {25.0f, 75.0f, 0.0f}};
    const EaseRecord spline{kEaseSpline, {0.5f, 0.0f, -0.25f}};
    // The closing entry of 0 adds the last interval, which ends the list and carries no effects.
    std::vector<std::int32_t> headers = AddIntervals(cube, {100.0f, 100.0f, 0.0f});
    std::int32_t at = headers[0];
    const float move = 4.0f, red = 51.0f;
    // The append moves at on to the new effect, so the rotation below follows the move within the
    // same interval.
    ASSERT_EQ(AnimAppendEffect(cube, &at, 35, &move, 4, 0, &accelerate), 1);
    const float a[3] = {0, 0, 0}, b[3] = {0, 40, 0};
    ASSERT_EQ(AnimAppendAxisEffect(cube, 3, &at, 90.0, a, b, &spline), 1);
    at = headers[1];
    ASSERT_EQ(AnimAppendEffect(cube, &at, 42, &red, 4, 0, &accelerate), 1);
    ASSERT_EQ(AnimAppendEffect(cube, &at, 18, nullptr, 0, 0, nullptr), 1);
    headers = AddIntervals(camera, {100.0f, 0.0f});
    at = headers[0];
    const float zoom = 2.0f;
    ASSERT_EQ(AnimAppendEffect(camera, &at, 11, &zoom, 4, 0, &accelerate), 1);
  }

  static std::string Compose() {
    ScriptTextWriter writer;
    EXPECT_EQ(ComposeAnimationScript(writer, "scene.MDL", ScriptMovieSettings), 1);
    return writer.Text();
  }

  // The animation dropped, the objects kept.
  static void EmptyAnimation() {
    // Objects hold indices into the node store, so each one has to be cleared along with it, or it
    // would point at nodes that are gone. The mode flag is not touched; tests that need it off
    // clear it themselves.
    AnimReset();
    Animation = AnimState{};
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      o->animFirst = 0;
      o->animCursor = 0;
    }
  }

  // The text is handed over as it is, without complementing, and no file or path is involved.
  static int Read(const std::string& text, int motion = 0) {
    MemoryStream in(text.data(), static_cast<std::int32_t>(text.size()));
    in.Open(nullptr, 0);
    return ReadAnimationScript(in, motion, nullptr, 0);
  }

  // Every node of the store with its free list and bounds.
  static std::string StoreDump() {
    // The bounds, the free list, the raw bytes of each node and the first node of each object all
    // go in, so two equal dumps mean that the store was put back exactly and not merely to an
    // equivalent animation. Node numbers start at 1 because 0 marks the end of a list.
    std::string dump = std::to_string(Animation.nodes.highest) + "/" + std::to_string(Animation.nodes.freeHead);
    for (std::int32_t i = 1; i <= Animation.nodes.highest; ++i) {
      const AnimNode* node = AnimNodeAt(i);
      dump.append(reinterpret_cast<const char*>(node), sizeof *node);
    }
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* o = GetObjectRecordRaw(static_cast<std::int16_t>(h));
      dump += "|" + std::to_string(o->animFirst);
    }
    return dump;
  }

  // The effects of an object's list as "code:v0,v1,..." with three decimals.
  static std::vector<std::string> Effects(std::int16_t h) {
    std::vector<std::string> out;
    // Interval headers are stepped over. An effect may span several nodes, so AnimReadEffect moves
    // last to its final one and the walk goes on from there.
    for (std::int32_t i = GetObjectRecord(h)->animFirst; i != 0;) {
      const AnimNode* node = AnimNodeAt(i);
      if (node->IsHeader()) {
        i = node->next;
        continue;
      }
      // Each continuation node adds room for five more values, with eight places for the first
      // node.
      std::vector<float> value(1 + 5 * ContinuationCount(node->size) + 7, 0.0f);
      EaseRecord ease{};
      std::int32_t last = i;
      EXPECT_EQ(AnimReadEffect(&last, value.data(), &ease, 0), 1);
      std::string text = std::to_string(node->type) + ":";
      // At most seven values are listed, with five significant digits, and an effect without data
      // such as Show gives just "18:".
      for (int k = 0; k < node->size / 4 && k < 7; ++k) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.5g", k > 0 ? "," : "", value[k]);
        text += number;
      }
      out.push_back(text);
      i = AnimNodeAt(last)->next;
    }
    return out;
  }

  ScriptScene scene;
  std::int16_t cube = -1;
  std::int16_t camera = -1;
};

const char kHeader[] = "ScriptVersion 7\nModelName \"scene.MDL\"\n";

TEST_F(ScriptReaderTest, WrittenScriptsReadBackToTheSameText) {
  ScriptMovieSettings = MovieSettingsRecord{"AVI", 24, 256, 320, 320, 240, 8.0f, 0.5f, 25, "Out"};
  TwoObjectScene();
  const std::string first = Compose();
  ASSERT_NE(first.find("OBJECT \"Cam\""), std::string::npos);
  EmptyAnimation();
  // Cleared so that the frame rate of 25 checked below can only have come from the text.
  ScriptMovieSettings = MovieSettingsRecord{};
  ASSERT_EQ(Read(first), 1);
  EXPECT_EQ(AnimationModeFlag, 1);
  EXPECT_EQ(Animation.currentFrame, 1);
  EXPECT_EQ(ScriptMovieSettings.frameRate, 25);
  EXPECT_EQ(Effects(cube), (std::vector<std::string>{"35:4", "3:90,0,0,0,0,40,0", "42:51", "18:"}));
  EXPECT_EQ(Effects(camera), (std::vector<std::string>{"11:2"}));
  std::int32_t frames = 0;
  float duration = 0.0f;
  AnimObjectDuration(cube, &frames, &duration);
  EXPECT_EQ(frames, 20);
  EXPECT_FLOAT_EQ(duration, 200.0f);
  // Composing again also covers what the effect lists leave out, such as the eases and movie
  // settings.
  EXPECT_EQ(Compose(), first);
}

TEST_F(ScriptReaderTest, ProjectsSavedOnDiskAreComplementedAndOpenAgain) {
  char name[] = "/tmp/script-reader-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path folder = name;
  TwoObjectScene();
  FilePath project{};
  ASSERT_NE(project.Set((WindowsFolderName(folder.string()) + "film.3dt").c_str()), nullptr);
  FilePath model = project;
  std::memcpy(model.extension, "MDL", 4);
  char relative[1024];
  // The ModelName line depends on where the temporary folder lies, so the expected text is
  // composed with the same relative path.
  ASSERT_NE(model.GetRelativePath(relative, sizeof relative), nullptr);
  ScriptTextWriter writer;
  ASSERT_EQ(ComposeAnimationScript(writer, relative, ScriptMovieSettings), 1);
  const std::string expected = writer.Text();
  ASSERT_EQ(WriteAnimationScript(&project), 1);
  EXPECT_EQ(scene.Only({"SaveModel"}), std::vector<std::string>{"SaveModel film.MDL"});
  std::ifstream in(folder / "film.3dt", std::ios::binary);
  std::string stored((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(stored.size(), expected.size());
  // A .3dt project is stored complemented; the motion script in a later test is not.
  for (std::size_t i = 0; i < stored.size(); ++i)
    ASSERT_EQ(static_cast<unsigned char>(stored[i]), 255 - static_cast<unsigned char>(expected[i])) << i;
  EmptyAnimation();
  ASSERT_EQ(LoadAnimationScript(&project), 1);
  EXPECT_EQ(scene.Only({"LoadModel"}), std::vector<std::string>{"LoadModel film"});
  EXPECT_EQ(Effects(camera), (std::vector<std::string>{"11:2"}));
  fs::remove_all(folder);
}

TEST_F(ScriptReaderTest, EffectNamesNumbersAndUnitsReadLeniently) {
  struct Case {
    const char* body;
    std::vector<std::string> effects;
  };
  // Names match in any case, rev x and Revolve both give code 17, and points may come with or
  // without x=. Colour deltas are percentages of 255, so 10 gives 25.5 and 20 gives 51, while the
  // zero in second place records nothing and the fourth value stays 5. A zoom scale of 0 also
  // records nothing.
  const Case cases[] = {
      {" rOtAtE\n angle 30\n point1 x=1e-005 y=-2 z=+3\n point2 x=0 y=0 z=1\n", {"3:30,1e-05,-2,3,0,0,1"}},
      {" rev x\n angle 10\n point1 0 0 0\n point2 0 1 0\n", {"17:10,0,0,0,0,1,0"}},
      {" Revolve\n angle 10\n point1 0 0 0\n point2 0 1 0\n", {"17:10,0,0,0,0,1,0"}},
      {" color\n delta 10 0 20 5\n", {"42:25.5", "44:51", "45:5"}},
      {" Zoom\n scale 0\n", {}},
      {" Show\n accelerate 10 10\n", {"18:"}},
      {" Pan\n angle 5 7\n", {"57:7,0,0,0,0,0,0"}},
  };
  for (const Case& c : cases) {
    EmptyAnimation();
    AnimationModeFlag = 0;
    if (cube < 0) cube = Named("Cube");
    std::string text = std::string(kHeader) + "UNITS\n System mm\nENDUNITS\nOBJECT \"Cube\"\nKEYFRAME\nINTERVAL 1\n" + c.body +
                       "ENDINTERVAL\nENDOBJECT\n";
    // Lengths come in millimetres: the points and nothing else are scaled.
    ASSERT_EQ(Read(text), 1) << c.body;
    std::vector<std::string> effects = Effects(cube);
    std::vector<std::string> expected = c.effects;
    for (std::string& e : expected) {
      // rfind from position 0 is a prefix test, which picks out the two rotation codes, whose
      // points are lengths.
      if (e.rfind("3:", 0) == 0 || e.rfind("17:", 0) == 0) {
        // Rescale the expected point values by the millimetre factor.
        std::vector<float> v;
        std::string rest = e.substr(e.find(':') + 1);
        for (std::size_t at = 0; at < rest.size();) {
          std::size_t comma = rest.find(',', at);
          // For the last number comma is npos, and substr then stops at the end of the text.
          v.push_back(std::stof(rest.substr(at, comma - at)));
          at = comma == std::string::npos ? rest.size() : comma + 1;
        }
        std::string scaled = e.substr(0, e.find(':') + 1);
        for (std::size_t k = 0; k < v.size(); ++k) {
          char number[32];
          // The first value is the angle and keeps its size. A millimetre is 0.0032808399 feet and
          // a foot counts 40 stored units, so a coordinate of -2 is expected as -0.26247.
          const double value = k == 0 ? v[k] : static_cast<float>(v[k] * (0.0032808399 * 40.0));
          std::snprintf(number, sizeof number, "%s%.5g", k > 0 ? "," : "", value);
          scaled += number;
        }
        e = scaled;
      }
    }
    EXPECT_EQ(effects, expected) << c.body;
  }
}

TEST_F(ScriptReaderTest, LineFeedOnlyFilesReadAsCarriageReturnLineFeedOnes) {
  TwoObjectScene();
  const std::string written = Compose();
  std::string bare;
  for (char ch : written)
    if (ch != '\r') bare.push_back(ch);
  EmptyAnimation();
  ASSERT_EQ(Read(bare), 1);
  EXPECT_EQ(Compose(), written);
}

TEST_F(ScriptReaderTest, RejectedFilesLeaveAMergingAnimationAsItWas) {
  TwoObjectScene();
  const std::string body = "OBJECT \"Cube\"\nKEYFRAME\nINTERVAL 1\n";
  struct Case {
    const char* name;
    std::string text;
    int abortAt = -1;
  };
  // Each text fails in its own way: a version that is not whole, an unknown keyword, an end of
  // text inside an open interval, a rotation with one axis point, a spline on a highlight, and
  // Escape at the sixth poll. The later ones fail after the object block has begun, so nodes
  // already added have to be taken back.
  const Case cases[] = {
      {"version", "ScriptVersion 7.5\n"},
      {"keyword", std::string(kHeader) + "Bogus 1\n"},
      {"end in block", std::string(kHeader) + body + " MovX\n"},
      {"two-part axis", std::string(kHeader) + body + " Rot\n angle 5\n point1 0 0 0\nENDINTERVAL\nENDOBJECT\n"},
      {"spline highlight", std::string(kHeader) + body + " highlight\n delta 50 50\n spline 1 0 0\nENDINTERVAL\n"},
      {"escape", std::string(kHeader) + body + " MovX\n delta 1\nENDINTERVAL\nENDOBJECT\n" + body + "MovY\n delta 1\n", 6},
  };
  for (const Case& c : cases) {
    const std::string before = StoreDump();
    scene.polls = 0;
    scene.abortAtPoll = c.abortAt;
    scene.calls.clear();
    EXPECT_EQ(Read(c.text), 0) << c.name;
    EXPECT_EQ(StoreDump(), before) << c.name;
    EXPECT_EQ(AnimationModeFlag, 1) << c.name;
    EXPECT_EQ(Animation.currentFrame, 1) << c.name;
    // The scene is redrawn once even though the read failed.
    EXPECT_EQ(scene.Only({"Redraw"}).size(), 1u) << c.name;
  }
  // Without merging the animation is discarded.
  ProgramOptionFlags = 0x4;
  // With this option set there is no earlier animation to go back to, so a failed read ends with
  // animation mode off and the object's list empty.
  EXPECT_EQ(Read("ScriptVersion 8\n"), 0);
  EXPECT_EQ(AnimationModeFlag, 0);
  EXPECT_EQ(GetObjectRecord(cube)->animFirst, 0);
}

TEST_F(ScriptReaderTest, MergingAppendsSkipsUnknownObjectsAndClosesEveryList) {
  TwoObjectScene();
  const std::int16_t still = Named("Still");
  const std::size_t before = Effects(cube).size();
  // The first block names an object that is not in the scene and has to be passed over without
  // failing the read. The second adds one interval behind those Cube already has.
  const std::string text = std::string(kHeader) +
                           "OBJECT \"Nobody\"\nKEYFRAME\nINTERVAL 1\n MovX\n delta 9\nENDINTERVAL\nENDOBJECT\n"
                           "OBJECT \"Cube\"\nKEYFRAME\nINTERVAL 1\nFRAMES 5\n MovY\n delta 3\n accelerate 0 0\n"
                           "ENDINTERVAL\nKEYFRAME\nENDOBJECT\n";
  ASSERT_EQ(Read(text), 1);
  std::vector<std::string> effects = Effects(cube);
  ASSERT_EQ(effects.size(), before + 1);
  EXPECT_EQ(effects.back(), "36:3");
  // Still has no block in the script and starts without a list, yet it too must end up with one
  // closed by a last interval.
  for (std::int16_t h : {cube, camera, still}) {
    std::int32_t last = 0;
    for (std::int32_t i = GetObjectRecord(h)->animFirst; i != 0; i = AnimNodeAt(i)->next) last = i;
    ASSERT_NE(last, 0) << h;
    EXPECT_EQ(AnimNodeAt(last)->type, kNodeLastInterval) << h;
  }
  EXPECT_NE(GetObjectRecord(cube)->flags & kObjectAnimState27, 0u);
}

TEST_F(ScriptReaderTest, ImagesNeedASourceAndEfxBlocksReachThePageEffect) {
  cube = Named("Cube");
  ImageHandle::Entry entry;
  entry.image = std::make_unique<ImageBuffer>();
  entry.valid = true;
  scene.picture = ImageHandle(&entry);
  // A block for an existing picture has to name its source, or the read fails. Picture 3 does not
  // exist, so its block is skipped and the missing source does no harm.
  EXPECT_EQ(Read(std::string(kHeader) + "IMAGE 0\nENDIMAGE\n"), 0);
  EXPECT_EQ(Read(std::string(kHeader) + "IMAGE 3\nActive [second 0, second 8)\nENDIMAGE\n"), 1);
  EXPECT_EQ(Read(std::string(kHeader) + "IMAGE 0\nActive [second 0, second 8)\nAviFile \"a.avi\"\nENDIMAGE\n"), 1);
  ASSERT_NE(RotoscopeSources.First(), nullptr);
  EXPECT_EQ(RotoscopeSources.First()->kind, kRotoscopeAviFile);
  RotoscopeSources.DeleteNodes();
  EmptyAnimation();
  AnimationModeFlag = 0;
  // Angles are given in degrees and stored in radians, so 90 becomes 1.5708, and composing turns
  // it back into 90. The second block has an empty name and no lines, and still counts as an
  // effect.
  const std::string text = std::string(kHeader) +
                           "OBJECT \"Cube\"\nKEYFRAME\nINTERVAL 1\n Efx \"Cube\"\n  begrad 2\n  endrad -0.25\n"
                           "  begangle 90\n  endangle 0\n  A_side -1\n  page effect 5\n ENDEFX\n Efx \"\"\n ENDEFX\n"
                           "ENDINTERVAL\nENDOBJECT\n";
  ASSERT_EQ(Read(text), 1);
  std::vector<std::string> effects = Effects(cube);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[1].substr(0, 5), "1000:");
  std::int32_t i = GetObjectRecord(cube)->animFirst;
  while (AnimNodeAt(i)->type != kPageEffectCode) i = AnimNodeAt(i)->next;
  PageEffectParameters p{};
  std::vector<float> value(16, 0.0f);
  EaseRecord ease{};
  ASSERT_EQ(AnimReadEffect(&i, value.data(), &ease, 0), 1);
  // The effect's data is the parameter record itself, so it is copied bytewise out of the float
  // buffer.
  std::memcpy(&p, value.data(), sizeof p);
  EXPECT_FLOAT_EQ(p.beginRadius, 2.0f);
  EXPECT_FLOAT_EQ(p.endRadius, -0.25f);
  EXPECT_NEAR(p.beginAngle, 1.5707963268, 1e-6);
  EXPECT_EQ(p.aSide, -1);
  EXPECT_EQ(p.effectNumber, 5);
  const std::string written = Compose();
  EXPECT_NE(written.find("         Efx  \"Cube\"\r\n              begrad 2\r\n              endrad -0.25\r\n"
                         "              begangle 90\r\n"),
            std::string::npos);
  EXPECT_NE(written.find("         Efx  \"\"\r\n         ENDEFX\r\n"), std::string::npos);
}

TEST_F(ScriptReaderTest, MotionLibraryEntriesAreReadBehindTheHeader) {
  char name[] = "/tmp/script-library-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path folder = name;
  cube = Named("Cube");
  CurrentObjectHandle = cube;
  // The entry names an object called any, but a library motion goes to the current object whatever
  // the name says.
  const std::string entry = "UNITS\n System ft\nENDUNITS\nScriptVersion 7\nOBJECT \"any\"\nKEYFRAME\nINTERVAL 1\n"
                            " MovZ\n delta 2\nENDINTERVAL\nKEYFRAME\nENDOBJECT\n";
  // The file has a 46-byte header, and entry offsets count from behind it, so offset 10 means byte
  // 56. Header, filler and entry are complemented together, as the whole file is stored that way.
  std::string bytes(46 + 10, 'x');
  bytes += entry;
  for (char& ch : bytes) ch = static_cast<char>(~static_cast<unsigned char>(ch));
  std::ofstream(folder / "motions.lib", std::ios::binary) << bytes;
  FilePath library{};
  ASSERT_NE(library.Set((WindowsFolderName(folder.string()) + "motions.lib").c_str()), nullptr);
  ASSERT_EQ(AnimationModeFlag, 0);
  EXPECT_EQ(ApplyMotionLibraryEntry(&library, 10, 0), 1);
  EXPECT_EQ(AnimationModeFlag, 1);
  // Two feet at 40 stored units each.
  EXPECT_EQ(Effects(cube), std::vector<std::string>{"37:80"});
  EXPECT_EQ(Animation.currentFrame, 1);
  // The first motion of a scene lasts two seconds; a later one takes the
  // scene's length.
  float length = 0;
  std::int32_t frames = 0;
  ASSERT_EQ(AnimGetSceneLength(&length, &frames), 0);
  EXPECT_GT(length, 0);
  // The scene's count is one more than its duration in frames: 51 for two seconds at 25 frames a
  // second.
  EXPECT_EQ(frames, 2 * GetFramesPerSecond() + 1);
  // The scene is stretched to four seconds first, so that the next motion can show whether it
  // takes over that length instead of its own two seconds. The object's own count below is 100,
  // without the extra frame.
  AnimRecomputeTiming(4.0f);
  const std::int16_t later = Named("Later");
  CurrentObjectHandle = later;
  EXPECT_EQ(ApplyMotionLibraryEntry(&library, 10, 0), 1);
  ASSERT_EQ(AnimGetSceneLength(&length, &frames), 0);
  EXPECT_EQ(frames, 4 * GetFramesPerSecond() + 1);
  std::int32_t own = 0;
  float ownLength = 0;
  AnimObjectDuration(later, &own, &ownLength);
  EXPECT_EQ(own, 4 * GetFramesPerSecond());
  fs::remove_all(folder);
}

TEST_F(ScriptReaderTest, TheWholeScriptIsWrittenAsTheSystemWritesIt) {
  SceneContext context;
  ScriptMovieSettings = MovieSettingsRecord{"AVI", 24, 256, 320, 320, 240, 8.0f, 0.5f, 25, "Out"};
  TwoObjectScene();
  auto* image = new ImageBuffer();
  ImageHandle picture;
  context.Registry().FindOrAdd(image, &picture);
  auto remote = std::make_unique<RemoteVideoSource>();
  remote->picture = picture;
  SpanMake(Seconds(0), Seconds(8), &remote->timing.span);
  remote->timing.loopLength = Seconds(2);
  remote->timing.mode = kRotoscopeLooped;
  remote->timing.sourcePeriod = Seconds(1, 25);
  remote->timing.samplePeriod = Seconds(0);
  RotoscopeSources.Append(std::move(remote));
  // Several values change on the way to text. The move of 4 and the point at y 40 are halved by
  // the world scale, the red of 51 becomes 20 percent of 255, and a zoom factor of 2 is written as
  // scale 50. Tabs, blank lines and the trailing space after the closing KEYFRAME are part of the
  // format being checked.
  const std::string expected =
      "#Zeltrano animation script file\r\n\r\n"
      "\r\nScriptVersion  7\r\n\r\n"
      "\r\nModelName  \"scene.MDL\"\r\n\r\n"
      "\r\nIntTime      10 frames\r\n\r\n"
      "#MOVIE DIALOG\r\nMovieType\tAVI\r\nMovieFormat\t24 bits\r\nColors\t256\r\nMovieXRes\t320\r\n"
      "WorkingAreaXRes\t320\r\nWorkingAreaYRes\t240\r\nSceneLength\t8.0\r\nPause\t0.5\r\nFrameRate\t25\r\n"
      "InOut\tOut\r\n#END MOVIE DIALOG\r\n"
      "\r\nUNITS\r\n  System UD\r\n  Scale 0.05\r\nENDUNITS\r\n"
      "\r\n#ROTOSCOPING\r\n"
      "\r\n\tIMAGE  0\r\n\t\tActive [second 0, second 8)\r\n\t\tReverseSense\r\n\t\tLooped 2 seconds\r\n"
      "\t\tSourcePeriod 1 / 25 seconds\r\n\t\tSamplePeriod 0 seconds\r\n\t\tRemote\r\n\tENDIMAGE\r\n"
      "\r\n#END ROTOSCOPING\r\n"
      "\r\nOBJECT \"Cube\"\r\n"
      "\r\n   KEYFRAME\r\n\r\n   Interval  1\r\n      frames    10\r\n"
      "         MovX\r\n            delta 2\r\n            accelerate 25 75\r\n"
      "         Rot\r\n            angle 90\r\n            point1 x=0 y=0 z=0\r\n            point2 x=0 y=20 z=0\r\n"
      "            spline tens=0.5 cont=0 bias=-0.25\r\n"
      "   EndInterval\r\n"
      "\r\n   KEYFRAME\r\n\r\n   Interval  2\r\n      frames    10\r\n"
      "         ColR\r\n            delta 20\r\n            accelerate 25 75\r\n"
      "         Show\r\n"
      "   EndInterval\r\n"
      "\r\n   KEYFRAME \r\n\r\nENDOBJECT\r\n\r\n"
      "\r\nOBJECT \"Cam\"\r\n"
      "\r\n   KEYFRAME\r\n\r\n   Interval  1\r\n      frames    10\r\n"
      "         Zoom\r\n            scale 50\r\n            accelerate 25 75\r\n"
      "   EndInterval\r\n"
      "\r\n   KEYFRAME \r\n\r\nENDOBJECT\r\n\r\n";
  EXPECT_EQ(Compose(), expected);
  // A motion script is stored as written.
  char name[] = "/tmp/script-motion-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const fs::path folder = name;
  FilePath project{};
  ASSERT_NE(project.Set((WindowsFolderName(folder.string()) + "wave.mtn").c_str()), nullptr);
  ASSERT_EQ(WriteAnimationScript(&project), 1);
  std::ifstream in(folder / "wave.mtn", std::ios::binary);
  const std::string stored((std::istreambuf_iterator<char>(in)), {});
  // The ModelName line holds a path into the temporary folder, so the text before it and the text
  // after its line end are compared separately.
  const std::size_t model = stored.find("ModelName  \"");
  ASSERT_NE(model, std::string::npos);
  const std::size_t after = stored.find("\r\n", model);
  EXPECT_EQ(stored.substr(0, model), expected.substr(0, model));
  EXPECT_EQ(stored.substr(after), expected.substr(expected.find("\r\n", model)));
  fs::remove_all(folder);
}

TEST_F(ScriptReaderTest, ObjectDependentEffectsAreWrittenAndReadBack) {
  AnimationModeFlag = 1;
  Animation.timeScale = 0.4;
  cube = Named("Cube");
  std::vector<std::int32_t> headers = AddIntervals(cube, {100.0f, 0.0f});
  std::int32_t at = headers[0];
  const EaseRecord accelerate{kEaseAccelerate, {50.0f, 50.0f, 0.0f}};
  FilePath target{};
  ASSERT_NE(target.Set("C:\\models\\wave.obf"), nullptr);
  // The whole path record is the effect's data, far more than one number, so it runs on into
  // continuation nodes.
  ASSERT_EQ(AnimAppendEffect(cube, &at, 51, &target, sizeof target, 1, &accelerate), 1);
  // The centre set below is (1, 2, 3), so these points are written relative to it as (1, 0, 0) and
  // (1, 4, 0).
  const float a[3] = {2, 2, 3}, b[3] = {2, 6, 3};
  ASSERT_EQ(AnimAppendAxisEffect(cube, 59, &at, 45.0, a, b, &accelerate), 1);
  const float record = 3.0f;
  ASSERT_EQ(AnimAppendEffect(cube, &at, 20, &record, 4, 0, &accelerate), 1);
  scene.centre[0] = 1.0f;
  scene.centre[1] = 2.0f;
  scene.centre[2] = 3.0f;
  // The plain unit and scale keep the fixture's halving out of the expected lengths.
  UnitIndex = 0;
  WorldScale = 1.0f;
  const std::string text = Compose();
  EXPECT_NE(text.find("         TMet\r\n            target \"C:\\models\\wave.obf\"\r\n            accelerate 50 50\r\n"),
            std::string::npos)
      << text;
  // The local rotation's points are written about the selection's centre.
  EXPECT_NE(text.find("         LocalRotate\r\n            angle 45\r\n            point1 x=1 y=0 z=0\r\n"
                      "            point2 x=1 y=4 z=0\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("         Met\r\n            metrec 3 \r\n"), std::string::npos) << text;
  EmptyAnimation();
  ASSERT_EQ(Read(text), 1);
  // A local rotation records nothing when read; the target keeps its name.
  std::vector<std::string> effects = Effects(cube);
  // Three effects were written and two come back, because the local rotation leaves nothing in the
  // store.
  ASSERT_EQ(effects.size(), 2u) << ::testing::PrintToString(effects);
  EXPECT_EQ(effects[0].substr(0, 3), "51:");
  EXPECT_EQ(effects[1], "20:3");
  std::int32_t i = GetObjectRecord(cube)->animFirst;
  while (AnimNodeAt(i)->type != 51) i = AnimNodeAt(i)->next;
  std::vector<float> value(1 + 5 * ContinuationCount(AnimNodeAt(i)->size) + 7);
  EaseRecord ease{};
  ASSERT_EQ(AnimReadEffect(&i, value.data(), &ease, 0), 1);
  FilePath read{};
  std::memcpy(static_cast<void*>(&read), value.data(), sizeof read);
  EXPECT_STREQ(read.name, "wave");
  EXPECT_EQ(read.drive, 'C');
}

TEST_F(ScriptReaderTest, MotionFilesBindObjectsThroughTheirLinkNames) {
  const std::int16_t root = Named("Root");
  const std::int16_t arm = Named("Body");
  // The hierarchy is followed through both links, so child and parent have to agree.
  GetObjectRecord(root)->firstChild = arm;
  GetObjectRecord(arm)->backLink = root;
  // Without a group file the block binds to the current object.
  CurrentObjectHandle = root;
  // Link 1 is bound to the current object, Root, and its son Arm to Root's first child, Body. The
  // block for "arm" therefore moves Body, with case ignored. The block for "Body" names a scene
  // object but no link, so it is passed over and no MovX is recorded.
  const std::string text = "ScriptVersion 7\nHIERARCHY\nLINKS 2\nLINK 1 Base\nSON 2\nLINK 2 \"Arm\"\nENDHIERARCHY\n"
                           "OBJECT \"arm\"\nKEYFRAME\nINTERVAL 1\n MovZ\n delta 2\nENDINTERVAL\nKEYFRAME\nENDOBJECT\n"
                           "OBJECT \"Body\"\nKEYFRAME\nINTERVAL 1\n MovX\n delta 5\nENDINTERVAL\nENDOBJECT\n";
  ASSERT_EQ(Read(text, 1), 1);
  EXPECT_EQ(Effects(arm), std::vector<std::string>{"37:2"});
  EXPECT_TRUE(Effects(root).empty());
  // Root receives no effects but still gets a list with its intervals.
  ASSERT_NE(GetObjectRecord(root)->animFirst, 0);
}

TEST_F(ScriptReaderTest, HeaderOnlyScriptsAndGalleryStreams) {
  cube = Named("Cube");
  // Only header lines: the model loads and animation mode stays off.
  ASSERT_EQ(Read(kHeader), 1);
  EXPECT_EQ(scene.Only({"LoadModel"}), std::vector<std::string>{"LoadModel scene"});
  EXPECT_EQ(AnimationModeFlag, 0);
  // A gallery stream skips its ModelName line and reads its motion.
  scene.calls.clear();
  const std::string text = std::string(kHeader) + "OBJECT \"Cube\"\nKEYFRAME\nINTERVAL 1\n MovY\n delta 1\nENDINTERVAL\nENDOBJECT\n";
  std::string complemented = text;
  for (char& c : complemented) c = static_cast<char>(~static_cast<unsigned char>(c));
  MemoryStream stream(complemented.data(), static_cast<std::int32_t>(complemented.size()));
  // The stream is complemented like a project file, and the 1 makes the reader skip the model
  // line, so no load is logged.
  ASSERT_EQ(LoadScriptFromStream(nullptr, &stream, 1), 1);
  EXPECT_TRUE(scene.Only({"LoadModel"}).empty());
  EXPECT_EQ(Effects(cube), std::vector<std::string>{"36:1"});
  EXPECT_EQ(Animation.currentFrame, 1);
  // A missing stream counts as success with nothing to read.
  EXPECT_EQ(LoadScriptFromStream(nullptr, nullptr, 0), 1);
}

TEST_F(ScriptReaderTest, MotionAxesFollowTheObjectsPresentSize) {
  const std::int16_t root = Named("Root");
  const BuiltModel box = BuildModel({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 2}}, {{0, 1, 2}, {0, 2, 3}});
  ASSERT_GE(box.object, 0);
  std::strcpy(GetObjectRecord(box.object)->name, "Body");
  GetObjectRecord(root)->firstChild = box.object;
  GetObjectRecord(box.object)->backLink = root;
  // The reference point lies 2 from the box's centre (1, 1, 1); the motion was made for 4.
  GetObjectRecord(box.object)->pivot = {1, 1, 3};
  CurrentObjectHandle = root;
  // The size ratio is 2 / 4, so each axis point moves halfway towards the centre (1, 1, 1): (3, 1,
  // 1) becomes (2, 1, 1) and (1, 5, 1) becomes (1, 3, 1). The angle of 90 is not scaled.
  const std::string text = "ScriptVersion 7\nHIERARCHY\nLINKS 2\nLINK 1 Base\nSON 2\nLINK 2 Arm\nENDHIERARCHY\n"
                           "OBJECT \"Arm\"\nKEYFRAME\nINTERVAL 1\n Rot\n angle 90\n point1 3 1 1\n point2 1 5 1\n scale 4\n"
                           "ENDINTERVAL\nENDOBJECT\n";
  ASSERT_EQ(Read(text, 1), 1);
  EXPECT_EQ(Effects(box.object), std::vector<std::string>{"3:90,2,1,1,1,3,1"});
}

}  // namespace
