// The CD audio object over the "cdaudio" device on recording test drives:
// the tracks and length in seconds, at most 50 tracks, the titles of the
// CD player's settings, no drive, an open door, a stretch of a track asked
// of the drive frame for frame, and a disc lost while playing.
#include "media/cd_audio.h"

#include <platform/profile.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "recording_cd_drive.h"

namespace {

using qndtest_cd::Disc;
using qndtest_cd::kFrames;
using qndtest_cd::MakeDrive;
using qndtest_cd::NoDrive;

class CdAudioObjectTest : public testing::Test {
 protected:
  void SetUp() override {
    // The recording drive is shared by the tests, so its disc and recorded plays are reset before
    // each one.
    qndtest_cd::Drive() = {};
    platform::mm::SetCdDriveFactory(&MakeDrive);
  }
  void TearDown() override {
    // The device is closed while the test drive factory is still in place.
    audio.Close();
    platform::mm::SetCdDriveFactory(nullptr);
  }
  bxCCDAudio audio;
};

TEST_F(CdAudioObjectTest, ReadsTheTracksInSeconds) {
  qndtest_cd::Drive().contents = Disc({100, 200, 50});
  ASSERT_TRUE(audio.Open("bxqnd3cd"));
  const bxCDDiscTimes& disc = audio.Disc();
  ASSERT_TRUE(disc.valid);
  // The length is the sum of the tracks, 100 + 200 + 50, without the two seconds before track 1;
  // those do count in the start of the second track, 2 + 100 = 102.
  EXPECT_EQ(disc.length, 350u);
  ASSERT_EQ(disc.tracks.size(), 3u);
  EXPECT_EQ(disc.TrackStart(1), 102u);
  EXPECT_EQ(disc.TrackLength(1), 200u);
  EXPECT_EQ(std::string(audio.GetTitle()), "Unknown CD");
  EXPECT_EQ(std::string(audio.GetArtist()), "Unknown Artist");
  // GetTrackName takes an index from 0, while the name it gives counts from 1.
  EXPECT_EQ(std::string(audio.GetTrackName(0)), "Track 1");
  EXPECT_NE(audio.GetIdentity(), 0u);
}

TEST_F(CdAudioObjectTest, OneTrackEndsAtTheDiscsLengthAndSixtyListFifty) {
  qndtest_cd::Drive().contents = Disc({240});
  ASSERT_TRUE(audio.Open("cd1"));
  // With no second track to bound it, the default range runs to the end of the disc.
  EXPECT_EQ(audio.Disc().DefaultEnd(), audio.Disc().length);
  audio.Close();
  qndtest_cd::Drive().contents = Disc(std::vector<DWORD>(60, 10));
  ASSERT_TRUE(audio.Open("cd2"));
  EXPECT_EQ(audio.Disc().tracks.size(), 50u);
}

TEST_F(CdAudioObjectTest, TitlesComeFromThePlayersSettings) {
  qndtest_cd::Drive().contents = Disc({100, 200});
  // This first open only serves to learn the disc's identity, which in upper-case hex names its
  // section in the settings.
  ASSERT_TRUE(audio.Open("probe"));
  CString section;
  section.Format("%X", static_cast<unsigned>(audio.GetIdentity()));
  audio.Close();
  ::WritePrivateProfileStringA(section, "title", "Field Recordings", "cdplayer.ini");
  ::WritePrivateProfileStringA(section, "artist", "The Testers", "cdplayer.ini");
  ::WritePrivateProfileStringA(section, "1", "Rain", "cdplayer.ini");
  // The same disc is opened again after the settings are written, so that the titles can be found.
  ASSERT_TRUE(audio.Open("titled"));
  EXPECT_EQ(std::string(audio.GetTitle()), "Field Recordings");
  EXPECT_EQ(std::string(audio.GetArtist()), "The Testers");
  EXPECT_EQ(std::string(audio.GetTrackName(0)), "Track 1");
  // The settings count tracks from 0, so the value "1" names the second track, shown with its
  // number <02>; the first has no value and keeps its default name.
  EXPECT_EQ(std::string(audio.GetTrackName(1)), "Rain\t<02> ");
  ::WritePrivateProfileStringA(section, nullptr, nullptr, "cdplayer.ini");
}

TEST_F(CdAudioObjectTest, NoDriveAndAnOpenDoor) {
  platform::mm::SetCdDriveFactory(&NoDrive);
  EXPECT_FALSE(audio.Open("none"));
  EXPECT_FALSE(audio.Disc().valid);
  EXPECT_EQ(std::string(audio.GetTitle()), "No CD drives are available.");
  platform::mm::SetCdDriveFactory(&MakeDrive);
  qndtest_cd::Drive().disc = false;
  // A drive without a disc still opens, unlike no drive at all: the missing disc shows in the
  // times, the mode and the title.
  ASSERT_TRUE(audio.Open("empty"));
  EXPECT_FALSE(audio.Disc().valid);
  EXPECT_EQ(audio.GetMode(), bxCDNoDisc);
  EXPECT_EQ(std::string(audio.GetTitle()), "CD drive is open.");
}

TEST_F(CdAudioObjectTest, AStretchOfATrackIsAskedFrameForFrame) {
  qndtest_cd::Drive().contents = Disc({100, 200, 50});
  ASSERT_TRUE(audio.Open("play"));
  // 0:02 to 0:04 of track 2.
  const DWORD start = audio.Disc().TrackStart(1);
  // The range is in seconds of the disc, here 102 + 2 to 102 + 4, and 0 means success. The drive
  // must get exactly these seconds times kFrames, in a single play.
  ASSERT_EQ(audio.PlayRange(start + 2, start + 4), 0u);
  ASSERT_EQ(qndtest_cd::Drive().plays.size(), 1u);
  EXPECT_EQ(qndtest_cd::Drive().plays[0], std::make_pair((start + 2) * kFrames, (start + 4) * kFrames));
  EXPECT_EQ(audio.GetMode(), bxCDPlaying);
  ASSERT_EQ(audio.PlayFrom(start), 0u);
  // With no end given, play runs to the lead-out of the disc.
  EXPECT_EQ(qndtest_cd::Drive().plays.back(), std::make_pair(start * kFrames, qndtest_cd::Drive().contents.leadOut));
}

TEST_F(CdAudioObjectTest, ADiscLostWhilePlayingGivesTheDevicesErrorText) {
  qndtest_cd::Drive().contents = Disc({100, 200});
  ASSERT_TRUE(audio.Open("lost"));
  ASSERT_EQ(audio.PlayFrom(10), 0u);
  // The disc goes away while the device stays open and playing.
  qndtest_cd::Drive().disc = false;
  EXPECT_EQ(audio.GetMode(), bxCDNoDisc);
  // The position itself is not checked, only the error text that stands after asking for it.
  audio.GetPosition();
  char expected[256] = {};
  ::mciGetErrorStringA(MCIERR_HARDWARE, expected, sizeof expected);
  // The expected text comes from the system, so the test does not depend on its wording.
  EXPECT_EQ(std::string(audio.GetErrorText()), expected);
  EXPECT_NE(audio.PlayFrom(10), 0u) << "no play without a disc";
}

}  // namespace
