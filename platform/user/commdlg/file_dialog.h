// The open and save dialogs behind GetOpenFileNameA and GetSaveFileNameA:
// one FileDialog per call, alive while its modal loop runs.
#pragma once

#include <platform/user.h>

#include <string>
#include <vector>

namespace platform::user::commdlg {

// Commands of the explorer-style dialog's shell toolbar.
inline constexpr int kCmdUpOneLevel = 40961;
inline constexpr int kCmdNewFolder = 40962;
// The shell view tells its dialog about its list (wParam: the entry).
inline constexpr UINT kViewSelect = WM_APP + 0x3E0;
inline constexpr UINT kViewActivate = WM_APP + 0x3E1;
inline constexpr char kShellViewClass[] = "SHELLDLL_DefView";
// The pictures of the shell toolbar's buttons, in command order.
inline constexpr char kShellToolsBitmap[] = "FILEDLG_TOOLS";

// The module that holds the dialogs' templates and pictures.
HMODULE OwnModule();

struct FilterEntry {
  std::string description;
  std::string patterns;  // "*.txt;*.doc"
};

// The filter pairs of a double-zero-ended list; a list without its final
// pair's pattern stops before it.
std::vector<FilterEntry> ParseFilters(LPCSTR filters);
// Whether `name` matches one of the ';'-separated patterns.
bool MatchesPatterns(std::string_view patterns, std::string_view name);

struct FolderEntry {
  std::string name;
  bool folder;
};
// The folders and the files matching `patterns` in `folder` (Windows form),
// each group sorted without regard to case; hidden entries only on request.
std::vector<FolderEntry> ListFolder(const std::string& folder, std::string_view patterns, bool showHidden);

void RegisterShellViewClass();

class FileDialog {
 public:
  FileDialog(OPENFILENAMEA& ofn, bool save);
  FileDialog(const FileDialog&) = delete;
  FileDialog& operator=(const FileDialog&) = delete;

  // TRUE when a name was chosen; the extended error is set otherwise.
  BOOL Run();

  static INT_PTR CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static INT_PTR CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  bool Explorer() const { return (ofn_.Flags & OFN_EXPLORER) != 0; }
  bool Hooked() const { return (ofn_.Flags & OFN_ENABLEHOOK) != 0 && ofn_.lpfnHook; }
  UINT_PTR CallHook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) const;
  LPCDLGTEMPLATE FrameTemplate(HINSTANCE* instance) const;
  LPCDLGTEMPLATE ChildTemplate(HINSTANCE* instance) const;

  // Frame messages; TRUE when handled, with the answer in *result.
  bool HandleFrame(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
  void Init();
  void InitExplorer();
  // The shell toolbar's tooltips ask for their buttons' names.
  bool OnToolTip(NMHDR* header);
  // The look-in list: each folder indented by its depth while the list is
  // open, the chosen one unindented in the closed field.
  bool DrawLocation(const DRAWITEMSTRUCT* item) const;
  void CreateChild();
  void LayoutChild();
  void OnCommand(int id, int code);
  bool OnFolderRequest(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

  // Listing and navigation.
  std::string CurrentPatterns() const;
  void FillFilters();
  void FillLocations();
  void Refresh();
  bool Navigate(const std::string& folder);
  void SelectEntry(size_t entry);
  void ActivateEntry(size_t entry);
  void NewFolder();

  // OK: the typed name is opened, taken as a pattern, or validated and
  // returned.
  void OnOK();
  bool Accept(const std::string& path);
  bool Confirm(const std::string& path, bool exists);
  bool FillResult(const std::string& path);
  int Warn(const char* format, const std::string& path, UINT type) const;
  LRESULT Notify(UINT code, LPSTR file = nullptr);
  std::string TypedText() const;

  OPENFILENAMEA& ofn_;
  const bool save_;
  HWND dialog_ = 0;
  HWND child_ = 0;
  HWND toolbar_ = 0;  // the shell toolbar (explorer style)
  std::vector<FilterEntry> filters_;  // [0]: the custom filter, may be empty
  DWORD filter_ = 1;
  std::string typed_pattern_;
  std::string folder_;
  std::string default_ext_;
  std::vector<std::string> folder_targets_;    // old style: the folder list
  std::vector<std::string> location_targets_;  // the drives / look-in list
  std::vector<FolderEntry> entries_;
  std::string start_dir_;
  bool creating_child_ = false;
};

}  // namespace platform::user::commdlg
