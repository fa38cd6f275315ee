// The program's options sheet shown from a save dialog with only its Save
// page enabled. Until the options sheet exists the program runs on the
// stand-in, which shows nothing; tests install a recording fake.
#pragma once

#include <platform/afx/wnd.h>

#include <memory>

class qndSaveOptions {
 public:
  virtual ~qndSaveOptions() = default;
  // IDOK when the user changed the save options, else IDCANCEL.
  virtual INT_PTR Run(CWnd* parent);
};

// The save options the save dialogs show; the stand-in until one is installed.
qndSaveOptions& qndGetSaveOptions();
// Installs `options` (null restores the stand-in); returns the previous one.
std::unique_ptr<qndSaveOptions> qndSetSaveOptions(std::unique_ptr<qndSaveOptions> options);
