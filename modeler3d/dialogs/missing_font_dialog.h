// "Missing Font": the font of a 3D text object is not installed; the user
// picks a substitute from the Text tool's faces and may take it for the
// object's other missing fonts too. Only OK: Escape or the close box end it
// with Cancel and the proposal stays.
#pragma once

#include <string>
#include <vector>

#include "shell/placement/placed_dialog.h"

class ZTMissingFontDlg : public PlacedDialog {
 public:
  // `faces`: the entries of the Text tool's font box, in their order.
  ZTMissingFontDlg(const char* message, const char* proposedFont, std::vector<std::string> faces, CWnd* parent);

  BOOL OnInitDialog() override;

  // In: the proposal; out: the face chosen (the proposal when none is selected).
  std::string fontName;
  // Out: 1 when the box 5333 is ticked.
  int substituteAll = 0;

 protected:
  void OnOK() override;

 private:
  std::string message_;
  std::vector<std::string> faces_;
};
