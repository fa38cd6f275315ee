// The system's CD drive through the kernel's CD-ROM requests: the table of
// contents, play by minute, second and frame (the drive's own audio
// output), stop, and the sub-channel for what it plays.
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "mm/cd_drive.h"

namespace platform::mm {

namespace {

constexpr DWORD kLeadIn = 150;  // frames before logical block 0
constexpr DWORD kFramesPerSecond = 75;

CdDriveFactory g_factory = nullptr;

// Splits an absolute frame into minute, second and frame. Frame 150 gives 0:02:00, and frame
// 10,000 gives 2:13:25.
void ToMsf(DWORD frame, __u8& minute, __u8& second, __u8& rest) {
  minute = static_cast<__u8>(frame / (kFramesPerSecond * 60));
  second = static_cast<__u8>(frame / kFramesPerSecond % 60);
  rest = static_cast<__u8>(frame % kFramesPerSecond);
}

class LinuxCdDrive : public CdDrive {
 public:
  // Takes ownership of the descriptor, which the destructor closes.
  explicit LinuxCdDrive(int fd) : fd_(fd) {}
  ~LinuxCdDrive() override { close(fd_); }

  bool readDisc(CdDisc& disc) override {
    cdrom_tochdr header{};
    if (ioctl(fd_, CDROMREADTOCHDR, &header) != 0 || header.cdth_trk1 < header.cdth_trk0) return false;
    disc = {};
    // Runs one step past the last track; that extra step asks for the lead-out. With tracks 1 to 3
    // it reads 1, 2, 3 and then the lead-out. A failure midway returns false with disc partly
    // filled, so its contents count only on true.
    for (int track = header.cdth_trk0; track <= header.cdth_trk1 + 1; ++track) {
      cdrom_tocentry entry{};
      entry.cdte_track = static_cast<__u8>(track > header.cdth_trk1 ? CDROM_LEADOUT : track);
      entry.cdte_format = CDROM_LBA;
      if (ioctl(fd_, CDROMREADTOCENTRY, &entry) != 0 || entry.cdte_addr.lba < 0) return false;
      // The kernel's block 0 is frame 150 in the disc's own count, the one CdDisc uses.
      const DWORD frame = static_cast<DWORD>(entry.cdte_addr.lba) + kLeadIn;
      if (track > header.cdth_trk1) disc.leadOut = frame;
      else disc.trackStarts.push_back(frame);
    }
    return true;
  }

  bool play(DWORD from, DWORD to) override {
    cdrom_msf range{};
    // Minute, second and frame addresses already count the lead-in, so kLeadIn is not subtracted
    // here.
    ToMsf(from, range.cdmsf_min0, range.cdmsf_sec0, range.cdmsf_frame0);
    ToMsf(to, range.cdmsf_min1, range.cdmsf_sec1, range.cdmsf_frame1);
    return ioctl(fd_, CDROMPLAYMSF, &range) == 0;
  }

  bool stop() override { return ioctl(fd_, CDROMSTOP) == 0; }
  bool setDoor(bool open) override { return ioctl(fd_, open ? CDROMEJECT : CDROMCLOSETRAY) == 0; }

  bool playing(DWORD& at) override {
    cdrom_subchnl channel{};
    channel.cdsc_format = CDROM_LBA;
    if (ioctl(fd_, CDROMSUBCHNL, &channel) != 0) return false;
    // The position is reported even when the drive is paused or finished and the result is false.
    // A failed request or a negative address leaves `at` as it was, so callers should set it
    // beforehand.
    if (channel.cdsc_absaddr.lba >= 0) at = static_cast<DWORD>(channel.cdsc_absaddr.lba) + kLeadIn;
    return channel.cdsc_audiostatus == CDROM_AUDIO_PLAY;
  }

 private:
  int fd_;
};

}  // namespace

void SetCdDriveFactory(CdDriveFactory factory) { g_factory = factory; }

std::unique_ptr<CdDrive> OpenCdDrive() {
  // A factory's answer is final: if it returns null, the system drive is not tried.
  if (g_factory != nullptr) return g_factory();
  const char* named = std::getenv("QND_CDROM");
  // An empty QND_CDROM counts as unset. O_NONBLOCK lets the drive open with no disc in it, so the
  // door can still be worked and readDisc reports the missing disc.
  const int fd = open(named != nullptr && *named != 0 ? named : "/dev/cdrom", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_unique<LinuxCdDrive>(fd);
}

}  // namespace platform::mm
