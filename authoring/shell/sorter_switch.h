// What the tabbed view asks of whichever view is its sorter: on the
// Template layer it shows the master slides.
#pragma once

#include <platform/types.h>

class bxCSorterSwitch {
 public:
  virtual ~bxCSorterSwitch() = default;
  virtual void SetShowMasters(BOOL show) = 0;
};
