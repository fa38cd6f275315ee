// The audio CD drive the "cdaudio" device plays through: the disc's table
// of contents and play, stop and position in frames of 1/75 s, counted
// from the start of the disc as its addresses are (the first track starts
// after the two-second lead-in, at frame 150).
#pragma once

#include <platform/types.h>

#include <memory>
#include <vector>

namespace platform::mm {

struct CdDisc {
  std::vector<DWORD> trackStarts;  // the first frame of each track, in order
  DWORD leadOut = 0;               // the frame after the last track
};

class CdDrive {
 public:
  virtual ~CdDrive() = default;
  // False when the drive holds no readable disc.
  virtual bool readDisc(CdDisc& disc) = 0;
  // Plays frames from `from` up to, not including, `to`.
  virtual bool play(DWORD from, DWORD to) = 0;
  virtual bool stop() = 0;
  // True while the drive plays; `at` receives the frame it is at.
  virtual bool playing(DWORD& at) = 0;
  // Opens or closes the drive's door; false where the drive has no motor.
  virtual bool setDoor(bool open) {
    (void)open;
    return false;
  }
};

using CdDriveFactory = std::unique_ptr<CdDrive> (*)();
// The drive the next "cdaudio" open takes: the system's (QND_CDROM names
// its device, "/dev/cdrom" by default) unless a factory is set; null
// restores the system's.
PLATFORM_API void SetCdDriveFactory(CdDriveFactory factory);
std::unique_ptr<CdDrive> OpenCdDrive();

}  // namespace platform::mm
