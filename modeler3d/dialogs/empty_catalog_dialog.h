// "Empty Catalog Object": shown for a catalog thumbnail whose object file is
// missing; "&Download" opens the program's "Free.url" shortcut, a page of
// downloadable catalog objects.
#pragma once

#include "shell/placement/placed_dialog.h"

class ZTEmptyCatalogDlg : public PlacedDialog {
 public:
  explicit ZTEmptyCatalogDlg(CWnd* parent);

  // Asks the shell to open the shortcut; tells the user when no browser
  // took it. Closes with OK either way.
  void OnOK() override;
};
