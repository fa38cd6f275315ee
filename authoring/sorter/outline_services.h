// The start-up dialog and Tip of the Day as the application asks for them.
#pragma once

#include "app/neighbours.h"

class bxCOutlineServices : public qndOutlineServices {
 public:
  INT_PTR RunStartupDialog(CWnd* mainWnd, BOOL openLastEnabled) override;
  // The tips come from the program's "Exe" folder; the show-on-start-up
  // check box goes back to preference 2 when the dialog closes with Close.
  void RunTipOfTheDay(CWnd* parent) override;
};
