#include <gtest/gtest.h>

#include <platform/memory.h>
#include <platform/modules.h>

#include <cstring>
#include <string>
#include <vector>

#include "animplayer/kp_operations.h"
#include "library/media_binding.h"
#include "model/alloc.h"
#include "model/model.h"
#include "sndport/sndport.h"
#include "sndport/texture_entries.h"
#include "textures/textures.h"
#include "vkrender/drw_handler.h"

namespace media_binding_test {

std::vector<std::string> g_calls;
constexpr HGLOBAL kFontList = 0x80001234;

LONG Movie(LONG operation, void*) {
  g_calls.push_back("movie " + std::to_string(operation));
  return 7;
}
LONG LoadFonts(HGLOBAL list) {
  g_calls.push_back(list == kFontList ? "load the built list" : "load?");
  return 1;
}
void UnloadFonts() { g_calls.push_back("unload"); }
LONG BuildFonts(LONG, HGLOBAL* out) {
  g_calls.push_back("build");
  *out = kFontList;
  return 1;
}

class RecordingModules : public engine::MediaModules {
 public:
  FARPROC vidMovieDispatch() override { return platform::AsFarProc(&Movie); }
  BOOL drawingCalls(std::span<FARPROC, 5> slots) override {
    slots[1] = platform::AsFarProc(&LoadFonts);    // table slot 2
    slots[2] = platform::AsFarProc(&UnloadFonts);  // table slot 3
    slots[3] = platform::AsFarProc(&BuildFonts);   // table slot 4
    return TRUE;
  }
};

template <size_t N>
struct Table {
  DWORD size = sizeof(Table);
  DWORD reserved = 0;
  DWORD kind;
  HMODULE instance = 0;
  FARPROC slots[N] = {};
  explicit Table(DWORD k) : kind(k) {}
  bxLibraryCalls* calls() { return reinterpret_cast<bxLibraryCalls*>(this); }
};

class MediaBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    // Tests that stop the engine's modules unregister the binder the movie module set up.
    engRegisterBinder(TRUE);
    engine::InstallMediaModules(&modules);
  }
  void TearDown() override {
    vidDispatch(kVidShutdown, nullptr);
    engine::InstallMediaModules(nullptr);
  }
  RecordingModules modules;
};

TEST_F(MediaBindingTest, SoundTableGetsTheSoundModule) {
  Table<7> t(4);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, t.calls()), 1);
  EXPECT_EQ(platform::ProcAs<sndTemplate* (*)(HINSTANCE)>(t.slots[0]), &sndNewTemplate);
  EXPECT_EQ(platform::ProcAs<void (*)(sndObject*)>(t.slots[3]), &sndReleaseSound);
  int x = 0;
  EXPECT_EQ(platform::ProcAs<void* (*)(void*)>(t.slots[4])(&x), &x);
  Table<3> small(4);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, small.calls()), 0);
}

TEST_F(MediaBindingTest, ModesAndKinds) {
  Table<2> t(77);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, t.calls()), 1);  // nothing to fill
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, nullptr), 0);
  EXPECT_EQ(engBindLibraryCalls(2, t.calls()), 0);
  EXPECT_EQ(engBindLibraryCalls(BXLC_UNBIND, t.calls()), 0);
  Table<10> actor(5);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, actor.calls()), 1);  // the animation player's ten operations
  EXPECT_EQ(platform::ProcAs<decltype(&kpCreate)>(actor.slots[0]), &kpCreate);
  EXPECT_EQ(platform::ProcAs<decltype(&kpFramePicture)>(actor.slots[9]), &kpFramePicture);
  Table<9> shortActor(5);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, shortActor.calls()), 0);
  Table<18> texture(16);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, texture.calls()), 1);
  EXPECT_EQ(platform::ProcAs<decltype(&texGenerate)>(texture.slots[6]), &texGenerate);
  EXPECT_EQ(platform::ProcAs<decltype(&texListParams)>(texture.slots[14]), &texListParams);
  Table<17> shortTexture(16);
  EXPECT_EQ(engBindLibraryCalls(BXLC_BIND, shortTexture.calls()), 0);
}

TEST_F(MediaBindingTest, DrawingRendererLoadsTheFontListItBuilt) {
  Table<6> t(13);
  ASSERT_EQ(engBindLibraryCalls(BXLC_BIND, t.calls()), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"build", "load the built list"}));
  HGLOBAL slot0 = 0;
  std::memcpy(&slot0, &t.slots[0], sizeof slot0);
  EXPECT_EQ(slot0, kFontList);
  engBindLibraryCalls(BXLC_UNBIND, t.calls());
  EXPECT_EQ(g_calls.back(), "unload");
}

TEST(DrawingBinding, TheEngineBindsItsOwnRenderer) {
  Table<6> t(13);
  ASSERT_EQ(engBindLibraryCalls(BXLC_BIND, t.calls()), 1);
  EXPECT_EQ(platform::ProcAs<decltype(&drwDrawDrawing)>(t.slots[1]), &drwDrawDrawing);
  EXPECT_EQ(platform::ProcAs<decltype(&drwGetDrawingBounds)>(t.slots[5]), &drwGetDrawingBounds);
  HGLOBAL fonts = 0;
  std::memcpy(&fonts, &t.slots[0], sizeof fonts);
  EXPECT_NE(fonts, 0u);  // a "GSFL" block built from the system's fonts
  engBindLibraryCalls(BXLC_UNBIND, t.calls());
  GlobalFree(fonts);
}

TEST_F(MediaBindingTest, MovieDispatcherBindsAgainAfterShutdown) {
  EXPECT_EQ(vidDispatch(5, nullptr), 7);
  EXPECT_EQ(vidDispatch(kVidShutdown, nullptr), 0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"movie 5", "movie 358"}));
  EXPECT_EQ(vidDispatch(6, nullptr), 7);
  EXPECT_EQ(g_calls.back(), "movie 6");
  engine::InstallMediaModules(nullptr);
  vidDispatch(kVidShutdown, nullptr);
  EXPECT_EQ(vidDispatch(6, nullptr), 0);  // the engine's own module: no player
}

TEST(TextureEntries, HypotenuseAndSizeLimit) {
  EXPECT_EQ(texHypot(300, 400), 500);
  EXPECT_EQ(texHypot(-3, 4), 5);
  EXPECT_EQ(texHypot(128, 0), 128);
  texSetSizeLimit(2000);
  EXPECT_EQ(texSizeLimit(), 1024);
  texSetSizeLimit(0x10000 + 300);  // compared as 16 bits
  EXPECT_EQ(texSizeLimit(), 300);
  texSetSizeLimit(1024);
}

TEST(RecordAllocation, RefusedAndAllowedCodes) {
  for (DWORD code : {0xFF64u, 0xFF65u, 0xFF66u, 0xFF68u, 0x0999u}) EXPECT_EQ(objAlloc(code), nullptr) << code;
  void* item = objAlloc(0x0101);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(*static_cast<DWORD*>(item), 0x0101u);
  objFreeRecord(item);
}

}  // namespace media_binding_test
