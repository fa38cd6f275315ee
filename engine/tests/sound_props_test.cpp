// Sound resource properties: port kinds, a CD track's range and the
// source, and the new port a set makes.
#include <gtest/gtest.h>

#include <qnden50/properties.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "sndport/playback_service.h"
#include "tests/fakes.h"

namespace {

// Runs the sound property calls against a fresh sound object in each test, with a recorder
// installed as the playback service. The recorder logs the device kind of each port asked for and
// counts releases, and it writes itself into the sound's port field or clears it, which is the
// state the property calls test. Tests choose a starting point by setting port and deviceKind
// directly, then check the status, the sound's fields and the recorder.
class PortRecorder : public engine::PlaybackService {
 public:
  LONG sndCreatePort(qxSound* sound, WORD deviceKind, LONG) override {
    created.push_back(deviceKind);
    sound->port = this;
    return 0;
  }
  void sndReleasePort(qxSound* sound) override {
    ++released;
    sound->port = nullptr;
  }
  std::vector<WORD> created;
  int released = 0;
};

}  // namespace

class SoundPropsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallPlayback(&ports_);
    ASSERT_EQ(qxCreateObject(0x0404, &object_, nullptr), qxOK);
    sound_ = reinterpret_cast<qxSound*>(object_);
  }
  void TearDown() override {
    // Tests leave the port in different states, so it is cleared by hand before the object is
    // disposed.
    sound_->port = nullptr;
    EXPECT_EQ(qxDisposeObject(object_), qxOK);
    // The service is uninstalled before ports_ goes with the fixture, so that the engine keeps no
    // pointer to it.
    engine::InstallPlayback(nullptr);
    EngineTest::TearDown();
  }
  PortRecorder ports_;
  qxObject* object_ = nullptr;
  qxSound* sound_ = nullptr;
};

TEST_F(SoundPropsTest, KindsFollowThePort) {
  sound_->port = &ports_;
  // Two device kinds share one property kind: 522 and 4177 both read as 1. 600 has no kind, so
  // only its status is checked.
  const struct {
    WORD port;
    LONG kind;
    LONG status;
  } cases[] = {{522, 1, 0}, {523, 2, 0}, {516, 3, 0}, {4176, 4, 0}, {4177, 1, 0}, {600, 0, 4}};
  for (const auto& c : cases) {
    sound_->deviceKind = c.port;
    qxSoundProps a{};
    a.all = 1;
    EXPECT_EQ(qxGetObjectProperties(object_, &a), c.status) << c.port;
    if (c.status == 0) {
      // The unary plus passes a plain value, as EXPECT_EQ binds its arguments by reference.
      EXPECT_EQ(+a.kind, c.kind) << c.port;
    }
  }
  sound_->port = nullptr;
  qxSoundProps a{};
  EXPECT_EQ(qxGetObjectProperties(object_, &a), qxBadArgument);
}

TEST_F(SoundPropsTest, CdTrackWithoutRangeKeepsTheTrackNumberOnly) {
  sound_->port = &ports_;
  sound_->deviceKind = 522;
  sound_->trackStart = 0x00050A02;
  qxSoundProps a{};
  a.kind = 3;
  // With hasRange at 0 the start given below must be ignored, and the old trackStart must go too:
  // both ends finish at 0.
  a.hasRange = 0;
  a.start = 0x01020304;
  const LONG track = 7;
  std::memcpy(a.cdRange, &track, sizeof track);
  a.sourceState = 1;
  a.source = "cdaudio";
  ASSERT_EQ(qxSetObjectProperties(object_, &a), qxOK);
  EXPECT_EQ(sound_->deviceKind, 516);
  EXPECT_EQ(sound_->trackStart, 0);
  EXPECT_EQ(sound_->trackEnd, 0);
  LONG stored = 0;
  std::memcpy(&stored, sound_->cdTrack, sizeof stored);
  EXPECT_EQ(stored, 7);
  EXPECT_STREQ(sound_->sourceFile, "cdaudio");
  // Going from 522 to 516 releases the old port once and creates exactly one new port.
  EXPECT_EQ(ports_.released, 1);
  EXPECT_EQ(ports_.created, std::vector<WORD>{516});
  qxSoundProps got{};
  got.all = 1;
  ASSERT_EQ(qxGetObjectProperties(object_, &got), qxOK);
  EXPECT_EQ(+got.hasRange, 0);
  EXPECT_STREQ(static_cast<LPCSTR>(got.source), "cdaudio");
}

// A sound made anew has no port: a CD clip, which needs no data, gets its
// first one from the set; any other kind is refused.
TEST_F(SoundPropsTest, ANewSoundBecomesACdClipOnlyByTheSet) {
  qxSoundProps wave{};
  wave.kind = 1;
  EXPECT_EQ(qxSetObjectProperties(object_, &wave), qxBadArgument);
  EXPECT_TRUE(ports_.created.empty());
  qxSoundProps clip{};
  clip.kind = 3;
  clip.hasRange = 1;
  clip.start = 0x00020002;
  clip.end = 0x00040002;
  ASSERT_EQ(qxSetObjectProperties(object_, &clip), qxOK);
  EXPECT_EQ(ports_.created, std::vector<WORD>{516});
  EXPECT_EQ(sound_->trackStart, 0x00020002);
  EXPECT_EQ(sound_->trackEnd, 0x00040002);
}

TEST_F(SoundPropsTest, SetRefusesUnknownKinds) {
  sound_->port = &ports_;
  sound_->deviceKind = 522;
  qxSoundProps a{};
  a.kind = 6;
  EXPECT_EQ(qxSetObjectProperties(object_, &a), qxWrongType);
  // A refused kind leaves the existing port alone.
  EXPECT_EQ(ports_.released, 0);
}
