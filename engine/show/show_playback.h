// The slide show engine behind the object model's show entry points.
#pragma once

#include "services/services.h"

namespace engine {

// Holds no data of its own: the state of a show lives in the record behind the void pointer, so
// calls for different shows do not mix here.
class ShowPlayback : public PlaybackService {
 public:
  // The request holds the 25 words indexed by show_param; the compiler treats the array as a plain
  // pointer and does not check its length.
  LONG shwStartShow(qxPage* start, const LONG request[25]) override;
  LONG shwService(void* show) override;
  void shwEndShow(void* show) override;
  void shwQuit(void* show) override;
  void shwPauseOrContinue(void* show) override;
  void shwToggleSuspend(void* show) override;
  void shwRefreshSlide(void* show) override;
  void shwPrevSlide(void* show) override;
  void shwNextSlide(void* show) override;
  // Expects a 16.16 rate, not a slider value; shwRateForSpeed does that conversion.
  void shwSetSpeed(void* show, LONG rate) override;
  void shwSetLevel(void* show, LONG level) override;
  void shwAdoptedWindowHidden(void* show) override;
  BOOL shwGoToSlideIndex(void* show, LONG number) override;
  void shwToggleDisplay(void* show) override;
  // Returns the muted flag that shwToggleDisplay flips.
  BOOL shwDisplayOn(void* show) override;
  void shwToggleContinuous(void* show) override;
  BOOL shwContinuousOn(void* show) override;
  LONG shwSlideNumber(void* show) override;
  qxPage* shwSlideByNumber(void* show, LONG number) override;
  BOOL shwCountsMediaUse(void* show) override;
  BOOL shwItemPassed(void* show, const qxItem* item) override;
  WNDPROC shwScreenSlideWndProc() override;
  // Stored MCI scripts run in the MCI layer's restricted mode.
  LONG mciSendString(const CHAR* command, CHAR* returnString, UINT size, HWND window) override;
  BOOL mciGetErrorString(LONG error, CHAR* text, UINT size) override;
};

}  // namespace engine
