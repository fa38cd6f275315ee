// "Replace Image": a built-in picture that a map names cannot be had; the
// user types or browses for another picture file, starting in the maps
// folder. The edit shows the picture's name and extension in upper case;
// OK takes the shown name, not checked (the caller checks the file).
#pragma once

#include "images/file_path.h"
#include "shell/placement/placed_dialog.h"

class ZTReplaceImageDlg : public PlacedDialog {
 public:
  // `mapsFolder`: the context's maps folder the browsing starts in.
  ZTReplaceImageDlg(const FilePath& path, const char* mapsFolder, CWnd* parent);

  BOOL OnInitDialog() override;
  const FilePath& GetFilePath() const { return path_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  // The path stays as the caller gave it.
  void OnCancel() override;

 private:
  // The edit's name taken into the path; false when it does not fit.
  bool TakeTypedName();
  void Browse();

  FilePath path_;
  FilePath original_;
  bool cancelled_ = false;
  CString mapsFolder_;
};
