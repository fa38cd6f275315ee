// The 3D program's application object: start-up from the registry and the
// profile, the work folders, the one document type, File New and Open,
// opening a file by its kind, the recent files, the hand-off with the
// presentation program and the shutdown that stores the folders and the
// display record.
#pragma once

#include <platform/afx.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "images/file_path.h"
#include "shell/document/program_movie_settings.h"
#include "shell/document/toolbar_text_links.h"
#include "shell/document/gallery_links.h"
#include "shell/document/view_links.h"
#include "shell/document/wizard_links.h"

class ModelerContext;
class SettingsStore;
class CMVDoc;

class ModelerApp : public CWinApp {
 public:
  ModelerApp();
  ~ModelerApp() override;

  // The profile the OpenGL switches are read from when no application with
  // a registry key runs (section "Settings").
  static std::string profileFile;
  // "NoOpenGL", "NoBoundsTest", "SuppressFonts" of "Settings" greater than 0.
  static bool IsOpenGLDisabled();
  static bool IsBoundsTestDisabled();
  static bool AreFontsSuppressed();
  // "FirstTimeInvoke" of "Settings", 1 when missing.
  static bool IsFirstTimeInvoke();

  BOOL InitInstance() override;
  int ExitInstance() override;
  int Run() override;
  // A key or button press while the splash is up only hides it.
  BOOL PreTranslateMessage(MSG* msg) override;
  int DoMessageBox(LPCSTR prompt, UINT type, UINT helpId) override;
  void WinHelp(DWORD_PTR data, UINT command = 0x0001) override;

  BOOL GetBinarySetting(int id, void* buffer, int size);
  BOOL SetBinarySetting(int id, const void* data, int size);
  int GetBinarySettingSize(int id);

  // Opens a project, older script or model by its extension into the one
  // document; a file that cannot be read leaves the document, its title,
  // path and modified state as they were.
  void OpenByKind(FilePath path, BOOL addToRecent);
  // Accepts the hand-off file and opens its project; FALSE when the file is
  // not one or names no existing project.
  BOOL ReadHandOffFile(const FilePath& file);
  // New and Open leave the File menu, Save reads "Update", Exit names the caller.
  void ApplyHandOffMenu();
  BOOL RunShellFile(const char* name);
  void RemoveRecentFile(int index);

  ModelerContext* Context() const { return context_.get(); }
  // The working area's width and height in pixels (display record words 0, 1).
  void WorkingArea(int size[2]) const;
  SettingsStore* Profile() const { return profile_.get(); }
  CMVDoc* Document() const;
  // Whether the last open by kind read its file.
  bool LastOpenSucceeded() const { return lastOpenSucceeded_; }
  // The exit code the shutdown gives: 1 after an unattended hand-off whose
  // project or picture failed.
  int FailureExitCode() const { return failureExitCode_; }

  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg BOOL OnOpenRecentFile(UINT id);
  afx_msg void OnUpdateRecentFile(CCmdUI* ui);
  afx_msg void OnAppExit();
  afx_msg void OnAppAbout();
  afx_msg void OnUpdateWhenNotBusy(CCmdUI* ui);
  afx_msg void OnHelpFinder();
  afx_msg void OnWebLink(UINT id);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void FindInstallFolder();
  void SetUpWorkFolders();
  void RestoreDisplayRecord();
  void StoreDisplayRecord();
  bool BusyNow() const;
  // The unattended hand-off exit: the working area rendered into "Output".
  void WriteHandOffOutput();
  void TakeSnapshot();

  CString title_;
  // The display record as restored, written back at exit.
  std::array<std::int32_t, 23> displayRecord_{};
  std::unique_ptr<ModelerContext> context_;
  std::unique_ptr<SettingsStore> profile_;
  bool lastOpenSucceeded_ = true;
  bool openFailed_ = false;
  int failureExitCode_ = 0;
  std::string snapshotPath_;
  std::string commandLine_;
  ProgramViewRequests viewRequests_;
  ProgramGalleries galleries_;
  ProgramWizard wizard_;
  ProgramToolbarLinks toolbarLinks_;
  ProgramMovieSettings movieSettings_;
};

ModelerApp* TheModelerApp();
// Formats the string resource with the texts in place of "%1", "%2", "%3".
void FormatString3(CString& out, UINT stringId, const char* s1, const char* s2 = nullptr, const char* s3 = nullptr);
