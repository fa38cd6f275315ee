// The program's file dialogs: the system's open and save dialog with a help
// topic for its Help button, and a variant built from one "|"-separated
// filter text with a 0-based filter index.
#pragma once

#include <platform/afx/file_dialog.h>
#include <platform/afx/msg_map.h>

#include <string>

class AppFileDialog : public CFileDialog {
 public:
  AppFileDialog(DWORD helpId, BOOL openFileDialog, LPCSTR defExt, LPCSTR fileName, DWORD flags, LPCSTR filter,
                CWnd* parent);
  DWORD help_id() const { return help_id_; }

 protected:
  afx_msg void OnHelp();
  DECLARE_MESSAGE_MAP()

 private:
  DWORD help_id_;
};

// The filter of every picture kind the program reads, used when none is given.
extern const char kAllImagesFilter[];

class FilterFileDialog : public AppFileDialog {
 public:
  FilterFileDialog(DWORD helpId, BOOL openFileDialog, LPCSTR fileName, int filterIndex, CWnd* parent,
                   LPCSTR filter);
  int GetFilterIndex() const { return static_cast<int>(m_ofn.nFilterIndex) - 1; }
  CString GetFolder() const { return FolderOf(GetPathName()); }
  // A path up to and including its last backslash before the final
  // character (the first character is not looked at); else all of it.
  static CString FolderOf(const CString& path);
  const std::string& filter_text() const { return filter_; }

 private:
  std::string filter_;
};

// Asks the program's help for a topic (HELP_CONTEXT).
void ShowHelpTopic(DWORD helpId);
