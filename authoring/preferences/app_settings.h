// The authoring program's settings: the user and machine stores on the
// program's registry key, the 23 numbered preferences read at start-up and
// written back at exit, the recent-file list, and the named folders. The
// application object derives from this class, so these are its members.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/win_app.h>
#include <qndul50/settings.h>

#include <memory>

// The program's string of the outline's default master ("1 Column").
#define QND_IDS_DEFAULT_OL_MASTER 49363
// The name under which the open dialog keeps its history ("OPENDOC").
#define QND_IDS_OPENDOC 48004

// The outline view's appearance, read with the preferences and written back with them.
extern LONG g_nOutlinerAppearance;

class bxCQndAppSettings : public CWinApp {
 public:
  // The store switch of the profile accessors.
  enum Store : int { kMachineStore = 0, kUserStore = 1 };
  static constexpr int kPreferenceCount = 23;
  // The one text preference.
  static constexpr int kDefaultOLMaster = 7;
  static constexpr DWORD_PTR kNoPreference = 0xFFFFFFFF;

  explicit bxCQndAppSettings(LPCSTR appName = nullptr);
  ~bxCQndAppSettings() override;

  // Makes both stores; on the first start the machine store learns the
  // program's folder as "General"/"InstallPath", so that default folders
  // land beside the program. FALSE when memory runs out.
  BOOL CreateSettings();
  // Deletes both stores, and the recent-file list kept in the user store.
  void DeleteSettings();

  // With a size, makes the recent-file list and reads it; then reads every
  // preference and further value with its default.
  void ReadPreferences(int recentFileCount);
  // Writes the recent-file list and every stored value; the result of the last write.
  BOOL SavePreferences();
  // The preference's value (for number 7 the address of its text);
  // kNoPreference outside 0..22.
  DWORD_PTR GetPreference(int number) const;
  // Stores a value (number 7 copies the text the value points at) for the
  // rest of the run; numbers outside 0..22 are ignored.
  void SetPreference(int number, DWORD_PTR value);

  // Without the chosen store, reads give their default and writes 0.
  LONG GetProfileInt(int store, LPCSTR section, LPCSTR name, LONG defaultValue);
  BOOL WriteProfileInt(int store, LPCSTR section, LPCSTR name, LONG value);
  BOOL GetProfileText(int store, LPCSTR section, LPCSTR name, LPCSTR defaultText, CString& out);
  BOOL WriteProfileText(int store, LPCSTR section, LPCSTR name, LPCSTR text);
  BOOL GetProfileBinary(int store, LPCSTR section, LPCSTR name, void* buffer, UINT size);

  // The named folder, made when missing: its stored value (a drive or root
  // path as it stands, else under the install folder), or else the install
  // folder's default subfolder, or else the current folder; a replaced value
  // is stored. The path ends with a backslash; its length.
  int GetDirectory(LPCSTR name, LPCSTR defaultSubfolder, CString& path);
  // The named folder's stored value resolved the same way, neither made nor
  // repaired; its length (0 when there is none).
  int LookupDirectory(LPCSTR name, LPCSTR defaultPath, CString& path);
  // TRUE when "Blank Presentation" names a template file.
  BOOL GetBlankTemplatePath(CString& path);
  // "General"/"InstallPath" of the machine store (default "c:\").
  CString GetInstallPath();

  std::unique_ptr<bxCUserRegSettings> m_pUserSettings;
  std::unique_ptr<bxCMachineRegSettings> m_pMachineSettings;
  // The framework's number of print-preview pages ("PreviewPages").
  UINT m_nNumPreviewPages = 0;
  // "UseAddIns" of the machine store, read only.
  LONG m_nUseAddIns = 0;

 private:
  bxCSettings* StoreOf(int store) const;
  CString ResolveDirectory(LPCSTR name, LPCSTR defaultPath);

  LONG m_preferences[kPreferenceCount];
  CString m_strDefaultOLMaster;
};
