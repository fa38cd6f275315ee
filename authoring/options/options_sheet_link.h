// What a page of the Options sheet tells the sheet while the sheet's OK
// reaches it: that it refuses the OK, or that it changed what the views
// show.
#pragma once

#include <qndul50/pagedialog.h>

#include <functional>

class bxCOptionsSheetLink {
 public:
  virtual ~bxCOptionsSheetLink() = default;
  // The page refuses the OK: the sheet shows it, beeps, calls
  // `selectInvalid` so that the page points at the value it refused, and
  // stays open with nothing applied.
  virtual void SetInvalidPage(bxCTabPage* page, std::function<void()> selectInvalid) = 0;
  // The page wrote presentation properties that the views show: they are
  // refreshed once the sheet ends with OK.
  virtual void SetViewsChanged() = 0;
};
