// A CD clip's positions over test discs: locating a second, the default
// range, keeping start before end, the transport's steps, the stored form
// and the device's times.
#include "media/cd_clip.h"

#include <gtest/gtest.h>

namespace {

// Tracks of the given lengths one after the other from second 2.
bxCDDiscTimes Disc(std::initializer_list<DWORD> lengths) {
  bxCDDiscTimes disc;
  disc.valid = TRUE;
  DWORD at = 2;
  for (DWORD length : lengths) {
    disc.tracks.push_back({TRUE, at, length});
    at += length;
  }
  disc.length = at;
  return disc;
}

TEST(CdClip, LocatesTheTrackOfASecond) {
  const bxCDDiscTimes disc = Disc({100, 200, 50});
  struct Case {
    DWORD seconds;
    int track;
    DWORD offset;
  };
  const Case cases[] = {{0, 1, 0}, {2, 1, 0}, {101, 1, 99}, {102, 2, 0}, {301, 2, 199}, {302, 3, 0}, {9999, 3, 9697}};
  for (const Case& c : cases) {
    int track = 0;
    DWORD offset = 0;
    disc.Locate(c.seconds, &track, &offset);
    EXPECT_EQ(track, c.track) << c.seconds;
    EXPECT_EQ(offset, c.offset) << c.seconds;
  }
  bxCDDiscTimes none = disc;
  none.valid = FALSE;
  int track = 0;
  DWORD offset = 9;
  none.Locate(200, &track, &offset);
  EXPECT_EQ(track, 1);
  EXPECT_EQ(offset, 0u);
}

TEST(CdClip, ANewClipEndsAtTrackOnesLastSecondOrTheDiscsEnd) {
  EXPECT_EQ(Disc({100, 200}).DefaultEnd(), 101u);
  EXPECT_EQ(Disc({100}).DefaultEnd(), 102u);
}

TEST(CdClip, AStartAfterTheEndMovesTheEndToTheLastSecondOfItsTrack) {
  const bxCDDiscTimes disc = Disc({100, 200, 50});
  DWORD start = 0, end = 50;
  disc.SetStart(150, start, end);
  EXPECT_EQ(start, 150u);
  EXPECT_EQ(end, 301u);
  disc.SetStart(120, start, end);
  EXPECT_EQ(end, 301u);
  // The mirror: an end before the start takes the start to its track's start.
  disc.SetEnd(40, start, end);
  EXPECT_EQ(end, 40u);
  EXPECT_EQ(start, 2u);
}

TEST(CdClip, TransportSteps) {
  const bxCDDiscTimes disc = Disc({100, 200, 50});
  EXPECT_EQ(disc.Back(3), 0u);
  EXPECT_EQ(disc.Back(30), 25u);
  EXPECT_EQ(disc.Forward(350), 352u);
  EXPECT_EQ(disc.Forward(10), 15u);
  EXPECT_EQ(disc.PreviousTrack(105), 102u);  // past the first 2 seconds of track 2: its start
  EXPECT_EQ(disc.PreviousTrack(103), 2u);    // within them: the track before
  EXPECT_EQ(disc.PreviousTrack(2), 2u);  // never before track 1
  EXPECT_EQ(disc.NextTrack(50), 102u);
  EXPECT_EQ(disc.NextTrack(320), 302u);  // already in the last track
}

TEST(CdClip, TheStoredFormRoundTrips) {
  EXPECT_EQ(PackCDPosition(3, 4, 5), 0x050403u);
  const bxCDDiscTimes disc = Disc({100, 200, 50});
  for (DWORD seconds : {2u, 101u, 102u, 200u, 351u}) EXPECT_EQ(disc.Unpack(disc.Pack(seconds)), seconds);
  // Track 2 at 1:30.
  EXPECT_EQ(disc.Pack(192), PackCDPosition(2, 1, 30));
  int track = 0, minutes = 0, seconds = 0;
  UnpackCDPosition(0xFF3C0207, &track, &minutes, &seconds);
  EXPECT_EQ(track, 7);
  EXPECT_EQ(minutes, 2);
  EXPECT_EQ(seconds, 60);
}

TEST(CdClip, DeviceTimesInSeconds) {
  EXPECT_EQ(SecondsOfMsf("03:25:74"), 205u);
  EXPECT_EQ(SecondsOfMsf("02:01:05:00"), 65u);
  EXPECT_FALSE(SecondsOfMsf("205"));
  EXPECT_FALSE(SecondsOfMsf("03:x:00"));
  EXPECT_FALSE(SecondsOfMsf(""));
  EXPECT_FALSE(SecondsOfMsf("1:2:3:4:5"));
}

TEST(CdClip, TrackNames) {
  EXPECT_EQ(CDTrackName("Overture", 3, "Track %d"), "Overture\t<03> ");
  EXPECT_EQ(CDTrackName("", 12, "Track %d"), "Track 12");
}

}  // namespace
