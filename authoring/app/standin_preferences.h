// A small stand-in for the program's preferences and folders until the real
// ones join the program: the few values start-up reads, the recent-file
// list, and folder look-ups in the machine store.
#pragma once

#include <platform/afx/string.h>
#include <qndul50/settings.h>

#include <memory>

class qndPreferencesStandIn {
 public:
  void Attach(bxCSettings* user, bxCSettings* machine) {
    user_ = user;
    machine_ = machine;
  }
  std::unique_ptr<bxCRecentFileList> ReadPreferences(int recentSize) {
    std::unique_ptr<bxCRecentFileList> list;
    if (recentSize != 0) {
      list = std::make_unique<bxCRecentFileList>(57616, "File Dialog (OPENDOC)", "%d", recentSize, 30, user_);
      list->ReadList();
    }
    LONG value = 0;
    splash_ = user_ == nullptr || !user_->GetInt("Preferences", "NoSplash", 0, &value) || value == 0;
    tips_ = user_ == nullptr || !user_->GetInt("TipOfTheDay", "TipOnStartUp", 1, &value) || value != 0;
    return list;
  }
  void SavePreferences() {
    if (user_ == nullptr) return;
    user_->WriteInt("Preferences", "NoSplash", splash_ ? 0 : 1);
    user_->WriteInt("TipOfTheDay", "TipOnStartUp", tips_ ? 1 : 0);
  }
  DWORD GetPreference(int number) const {
    switch (number) {
      case 1: return splash_ ? 1 : 0;
      case 2: return tips_ ? 1 : 0;
      default: return number >= 0 && number <= 22 ? 0 : 0xFFFFFFFF;
    }
  }
  int LookupDirectory(LPCSTR name, LPCSTR defaultPath, CString& out) const {
    out = defaultPath;
    if (machine_ != nullptr) machine_->GetString("Directories", name, defaultPath, out);
    return out.GetLength();
  }
  int GetDirectory(LPCSTR name, LPCSTR defaultSub, CString& out) const {
    LookupDirectory(name, "", out);
    if (out.IsEmpty()) {
      CString install("c:\\");
      if (machine_ != nullptr) machine_->GetString("General", "InstallPath", "c:\\", install);
      if (install.Right(1) != "\\") install += "\\";
      out = install + defaultSub;
    }
    if (out.Right(1) != "\\") out += "\\";
    return out.GetLength();
  }

 private:
  bxCSettings* user_ = nullptr;
  bxCSettings* machine_ = nullptr;
  bool splash_ = true;
  bool tips_ = true;
};
