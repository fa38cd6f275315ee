// The disk-space check before a movie renders.
#include <platform/afx.h>

#include "output/make_movie_dialog.h"
#include "output/make_movie_pass.h"
#include "output/output_ids.h"

std::uint64_t MovieDiskNeed(int type, const MovieSettings& request) {
  if (type == kMovieAvi) return 0;
  const double frames = static_cast<double>(request.frameRate) * static_cast<double>(request.duration);
  // The frames of an area are the area's size.
  const bool part = !request.area.IsEmpty();
  const int width = part ? request.area.right - request.area.left : request.width;
  const int height = part ? request.area.bottom - request.area.top : request.height;
  // Written as a negation so that a NaN frame count also ends here. Less than one whole frame
  // needs nothing.
  if (!(frames >= 1.0) || width <= 0 || height <= 0) return 0;
  // Part frames are dropped: 320 x 240 at 15 a second for 2.5 seconds is 37.5, so 37 frames of
  // 230,400 bytes, 8,524,800 in all. Widening before multiplying keeps the product out of 32-bit
  // range limits.
  return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 3u *
         static_cast<std::uint64_t>(frames);
}

bool MovieDiskRoomy(bool freeKnown, std::uint64_t freeBytes, std::uint64_t need) {
  // Free space exactly equal to the need still counts as short.
  return !freeKnown || freeBytes > need;
}

int CheckDiskSpace(MovieOutputHost& host, const MovieJob& job) {
  std::uint64_t freeBytes = 0;
  const bool known = host.FreeDiskBytes(job.moviePath, &freeBytes);
  if (MovieDiskRoomy(known, freeBytes, MovieDiskNeed(job.type, job.request))) return 1;
  return AfxMessageBox(IDS_DISK_SPACE, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}
