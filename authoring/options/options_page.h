// A page of the Options sheet. The sheet's OK first asks every shown page
// to validate what it shows and only then, when none refused, has every
// shown page apply its values: a refusal leaves everything as it was.
#pragma once

#include <qndul50/pagedialog.h>

class bxCOptionsPage : public bxCTabPage {
 public:
  using bxCTabPage::bxCTabPage;
  // Saves the controls and checks them, changing nothing else: FALSE
  // refuses the sheet's OK.
  virtual BOOL ValidateOptions() = 0;
  // Writes the values the page holds (preferences, records, properties).
  virtual void ApplyOptions() = 0;
  // The page's own OK: both steps, the second only when the first passes.
  void OnOK() override {
    if (ValidateOptions()) ApplyOptions();
  }
};
