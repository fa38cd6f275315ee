// The About box: the program's name, version and date, and the credits of
// its picture filters and of the JPEG code; it reopens where it was left.
#pragma once

#include "shell/placement/placed_dialog.h"

class AboutDialog : public PlacedDialog {
 public:
  AboutDialog();
};
