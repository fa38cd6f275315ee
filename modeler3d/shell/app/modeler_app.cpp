/*
 * Carries the program from start-up to exit code around one document. File Open, the recent list,
 * the command line and the hand-off file all open through OpenByKind, which reports in
 * lastOpenSucceeded_; start-up copies a failure to openFailed_, which can later turn the exit code
 * into 1. Start-up order matters: the context comes first, then the install folder, the profile
 * kept in it, and the work folders and display record read from that profile. The current
 * directory is shared state: opening and the file dialog move it and then return it to the install
 * folder. ExitInstance stores the settings before it destroys the context that holds the folders.
 */
#include "shell/app/modeler_app.h"

#include <platform/afx/command_ids.h>
#include <platform/afx/message_box.h>
#include <platform/afx/profile.h>
#include <platform/display.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/process.h>
#include <platform/user/commdlg.h>
#include <platform/user/help.h>
#include <platform/user/message_box.h>

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "animation/script_reader.h"
#include "dialogs/exit_return_dialog.h"
#include "animation/script_save.h"
#include "galleries/bevel_library.h"
#include "galleries/material_library.h"
#include "galleries/motion_library.h"
#include "images/host_files.h"
#include "images/picture_codec.h"
#include "output/image_output_options.h"
#include "output/picture_types.h"
#include "render/offscreen_buffer.h"
#include "render/render_state.h"
#include "shell/app/new_model_dialog.h"
#include "shell/app/resource_ids.h"
#include "shell/app/text_wizard_runner.h"
#include "shell/app/work_folders.h"
#include "shell/context/modeler_context.h"
#include "shell/dialogs/file_type_fit.h"
#include "shell/document/doc_template.h"
#include "shell/document/main_frame.h"
#include "shell/frame/about_dialog.h"
#include "shell/frame/splash_window.h"
#include "shell/document/view_links.h"
#include "wizards/text_wizard.h"
#include "views/model_view.h"
#include "shell/document/mv_doc.h"
#include "shell/handoff/handoff_file.h"
#include "shell/profile/settings_store.h"

namespace {

constexpr int kPathBuffer = 256;
// Sizes both the list loaded at start-up and the id range in the message map, so the two stay in
// step: with 4, the last id is ID_FILE_MRU_FILE1 + 3.
constexpr int kRecentFiles = 4;

// A null or empty path counts as missing, and so does a path that names a plain file.
bool FolderExists(const char* windowsPath) {
  if (windowsPath == nullptr || *windowsPath == '\0') return false;
  const DWORD attributes = GetFileAttributesA(windowsPath);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The result ends in a backslash, so callers can append a name such as "MAPS\\" directly.
std::string CurrentFolder() {
  char folder[kPathBuffer] = {};
  GetCurrentDirectoryA(sizeof folder, folder);
  std::string text = folder;
  if (text.empty() || text.back() != '\\') text += '\\';
  return text;
}

// Keeps the trailing backslash; a path without one gives an empty string, which FindInstallFolder
// has to complete.
std::string ExecutableFolder() {
  char path[kPathBuffer] = {};
  GetModuleFileNameA(0, path, sizeof path);
  std::string text = path;
  const std::size_t slash = text.rfind('\\');
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

// The folder is cut off before the last dot is sought, so a dot in a folder name cannot be taken
// for the extension's: "C:\\V1.2\\TOOL" gives "TOOL", and "C:\\APP\\TOOL.EXE" does too.
std::string ExecutableName() {
  char path[kPathBuffer] = {};
  GetModuleFileNameA(0, path, sizeof path);
  std::string text = path;
  const std::size_t slash = text.rfind('\\');
  if (slash != std::string::npos) text = text.substr(slash + 1);
  const std::size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(0, dot);
}

// The extension must be passed in lower case, since only the path's letters are folded: a path
// ending in "INI" matches "ini", but an argument of "INI" would match nothing.
bool ExtensionIs(const FilePath& path, const char* extension) {
  const std::string_view have = path.Extension();
  if (have.size() != std::strlen(extension)) return false;
  // The cast keeps characters above 127 from reaching tolower as negative values, for which it is
  // undefined.
  for (std::size_t i = 0; i < have.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(have[i])) != extension[i]) return false;
  return true;
}

// The scene as it was before a file replaced it, kept as a temporary
// project so that a file that cannot be read puts it back.
class SceneSnapshot {
 public:
  // The file name is fixed, so two snapshots alive at once would share one file. The temporary
  // folder must be set already.
  explicit SceneSnapshot(ModelerContext& context) {
    context.Path(kTemporaryFolder).MakeFilePath(&path_, "TVXSNAP", "3dt");
    saved_ = WriteAnimationScript(&path_) != 0;
  }
  // Removes the project and any model file with the same base name. Both spellings of the
  // extension are tried because a file system that tells case apart holds them as different files.
  ~SceneSnapshot() {
    path_.DeleteFile();
    FilePath model = path_;
    model.SetExtensionForType(0);
    for (const char* extension : {"mdl", "MDL"}) {
      std::memcpy(model.extension, extension, 3);
      model.extension[3] = '\0';
      if (model.Exists()) model.DeleteFile();
    }
  }
  // A copy would delete the temporary file in its destructor while the other object still needed
  // it.
  SceneSnapshot(const SceneSnapshot&) = delete;
  SceneSnapshot& operator=(const SceneSnapshot&) = delete;
  bool Saved() const { return saved_; }
  void PutBack() {
    if (saved_) LoadAnimationScript(&path_);
  }

 private:
  FilePath path_;
  bool saved_ = false;
};

}  // namespace

// Commands paired with OnUpdateWhenNotBusy, and the recent files, are greyed while the renderer is
// busy. Help and the web links have no update handler, so the framework leaves them enabled.
BEGIN_MESSAGE_MAP(ModelerApp, CWinApp)
  ON_COMMAND(ID_FILE_NEW, OnFileNew)
  ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
  ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateWhenNotBusy)
  ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateWhenNotBusy)
  ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFiles - 1, OnOpenRecentFile)
  ON_UPDATE_COMMAND_UI_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFiles - 1, OnUpdateRecentFile)
  ON_COMMAND(ID_APP_EXIT, OnAppExit)
  ON_UPDATE_COMMAND_UI(ID_APP_EXIT, OnUpdateWhenNotBusy)
  ON_COMMAND(ID_APP_ABOUT_CMD, OnAppAbout)
  ON_UPDATE_COMMAND_UI(ID_APP_ABOUT_CMD, OnUpdateWhenNotBusy)
  ON_COMMAND(ID_HELP_FINDER_CMD, OnHelpFinder)
  ON_COMMAND(ID_HELP_DEFAULT, OnHelpFinder)
  ON_COMMAND_RANGE(ID_FIRST_WEB_LINK, ID_LAST_WEB_LINK, OnWebLink)
END_MESSAGE_MAP()

ModelerApp::ModelerApp() : CWinApp(nullptr) {}

// Defined here, where ModelerContext and SettingsStore are complete types; the header only
// declares them, and unique_ptr needs the full type to delete its object.
ModelerApp::~ModelerApp() = default;

// Null when no application runs or the running one is of another class.
ModelerApp* TheModelerApp() { return dynamic_cast<ModelerApp*>(AfxGetApp()); }

// A null text counts as empty. Three arguments are passed in any case, so a format that uses "%3"
// stays within the array even when the caller gave one text.
void FormatString3(CString& out, UINT stringId, const char* s1, const char* s2, const char* s3) {
  CString format;
  format.LoadString(stringId);
  const LPCSTR args[3] = {s1 ? s1 : "", s2 ? s2 : "", s3 ? s3 : ""};
  AfxFormatStrings(out, format, args, 3);
}

// Takes the first document of the first template. The result is null before a template is
// registered and while no document exists, so callers check it, and fetch it again after anything
// that may close or create the document.
CMVDoc* ModelerApp::Document() const {
  if (!m_pDocManager) return nullptr;
  POSITION at = GetFirstDocTemplatePosition();
  CDocTemplate* docTemplate = at ? GetNextDocTemplate(at) : nullptr;
  if (!docTemplate) return nullptr;
  POSITION doc = docTemplate->GetFirstDocPosition();
  return doc ? dynamic_cast<CMVDoc*>(docTemplate->GetNextDoc(doc)) : nullptr;
}

// Returning FALSE makes AfxWinMain skip Run and go on to ExitInstance, so that method must cope
// with a context or profile that was never created.
BOOL ModelerApp::InitInstance() {
  title_.LoadString(IDS_APP_TITLE);
  m_pszAppName = title_;
  AfxSetProfileApplication(title_);
  SetRegistryKey("Zeltrano");
  // The file named on the command line, made full against the caller's folder.
  if (m_lpCmdLine && *m_lpCmdLine) {
    std::string named = m_lpCmdLine;
    // Keeps what stands between the first two quotes and drops the rest; if the closing quote is
    // missing, find gives npos and everything after the opening one is kept.
    if (const std::size_t quote = named.find('"'); quote != std::string::npos) {
      named = named.substr(quote + 1);
      named = named.substr(0, named.find('"'));
    }
    char full[kPathBuffer] = {};
    // The call returns the length without the terminator when the path fits, and the size needed
    // when it does not, so only a result below the buffer's size can be used. It must run before
    // SetUpWorkFolders changes the current directory.
    if (GetFullPathNameA(named.c_str(), sizeof full, full, nullptr) < sizeof full) named = full;
    // m_lpCmdLine points into this string, which therefore has to live, unchanged, as long as the
    // command line is read; OnFileNew reads it again.
    commandLine_ = named;
    m_lpCmdLine = commandLine_.data();
  }
  // The first scene's default bevel takes its profile from the bevel presets.
  InstallBevelProfileSource(&TheBevelLibrary);
  // File New's "&Text Wizard" runs the program's wizard, unless a runner of
  // its own was installed first.
  if (!HasTextWizardRunner())
    InstallTextWizardRunner([](CWnd* parent) { return RunTextWizardSheet(parent) != IDCANCEL; });
  context_ = std::make_unique<ModelerContext>();
  // Startup gives 0 on success. The steps below use the context without checking it.
  if (!context_ || context_->Startup() != 0) return FALSE;
  SplashWindow::EnableSplash(true);
  SplashWindow::ShowSplash(nullptr);
  // With this variable set, Run saves the main window to the named picture and exits. The path is
  // made absolute now, because the current directory changes below.
  if (const char* snapshot = std::getenv("QND_SNAPSHOT"); snapshot && *snapshot)
    snapshotPath_ = std::filesystem::absolute(snapshot).string();
  FindInstallFolder();
  // The libraries below take their paths from the context, so these must be formed first.
  context_->FormLibraryPaths();
  TheMaterialLibrary.SetPaths(context_->MaterialLibraryPath().GetText(), context_->MaterialDefaultsPath().GetText());
  TheBevelLibrary.SetPath(context_->BevelLibraryPath().GetText());
  TheMotionLibrary.SetPath(context_->MotionLibraryPath().GetText());
  // No context-help library exists here: its load fails and start-up goes on.
  if (HMODULE help = LoadLibraryA("CSH.dll")) FreeLibrary(help);
  const std::string profile = std::string(context_->Path(kInstallFolder).GetText()) + ExecutableName() + ".prf";
  profile_ = std::make_unique<SettingsStore>(profile.c_str());
  profile_->Load();
  LoadStdProfileSettings(kRecentFiles);
  SetUpWorkFolders();
  RestoreDisplayRecord();
  // The output size starts as the working area, which is known only once the display record is
  // restored.
  int area[2];
  WorkingArea(area);
  OutputWidth = area[0];
  OutputHeight = area[1];
  // These hooks point at members of this object. They are set before OnFileNew creates the
  // document and its window, and ExitInstance clears them.
  views::SetViewRequests(&viewRequests_);
  InstallDocumentGalleries(&galleries_);
  InstallGalleryHost(&galleries_);
  InstallTextWizardHost(&wizard_);
  InstallToolbarLinks(&toolbarLinks_);
  InstallMovieSettingsKeeper(&movieSettings_);
  AddDocTemplate(new ZTSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMVDoc), RUNTIME_CLASS(CMainFrame),
                                         RUNTIME_CLASS(ZTModelView)));
  EnableShellOpen();
  RegisterShellFileTypes(FALSE);
  OnFileNew();
  // The main window can be missing here even after a successful creation, for it may have been
  // closed during the dialog that OnFileNew shows.
  if (!m_pMainWnd) return FALSE;
  m_pMainWnd->ShowWindow(SW_SHOW);
  m_pMainWnd->UpdateWindow();
  if (m_lpCmdLine && *m_lpCmdLine) SplashWindow::HideSplash();
  FilePath named;
  // An "ini" file is left out because OnFileNew has dealt with it already; any other file is
  // opened here, once the window is visible.
  if (m_lpCmdLine && *m_lpCmdLine && named.Set(m_lpCmdLine) && !ExtensionIs(named, "ini")) {
    OpenByKind(named, TRUE);
    openFailed_ = !lastOpenSucceeded_;
  }
  // The flag is set by ReadHandOffFile during OnFileNew, and the menu belongs to the main window,
  // so this cannot come earlier.
  if (context_->TestLaunchFlags(ModelerContext::kLaunchedByHandoff)) ApplyHandOffMenu();
  // Written last, so a start that fails above leaves the old value in place.
  WriteProfileInt("Settings", "FirstTimeInvoke", 0);
  return TRUE;
}

// Prefers the stored folder if it still exists. Otherwise a start without a file takes the current
// folder and stores it, while a start with a file uses the executable's folder for this run only
// and stores nothing.
void ModelerApp::FindInstallFolder() {
  std::string install = static_cast<LPCSTR>(GetProfileString("Settings", "Install", ""));
  if (!FolderExists(install.c_str())) {
    if (!m_lpCmdLine || *m_lpCmdLine == '\0') {
      install = CurrentFolder();
      WriteProfileString("Settings", "Install", install.c_str());
    } else {
      // Started with a file (the hand-off start): the program's own folder,
      // not the caller's current one.
      install = ExecutableFolder();
    }
  }
  // Callers append file names straight to this path, so the backslash must be there.
  if (install.empty() || install.back() != '\\') install += '\\';
  context_->Path(kInstallFolder).Assign(install.c_str());
}

// Needs the install folder and the loaded profile. Stored folders win over the named ones below
// the install folder, and a folder that does not exist is replaced by the install folder.
void ModelerApp::SetUpWorkFolders() {
  DirectoryPath& install = context_->Path(kInstallFolder);
  // Folders below the install folder are looked for there.
  install.MakeCurrent();
  if (!context_->Path(kTemporaryFolder).SetToTemp()) context_->Path(kTemporaryFolder).Assign(install.GetText());
  std::array<char, kWorkFoldersSize> stored{};
  if (profile_->Get(kWorkFoldersId, stored.data(), kWorkFoldersSize)) {
    for (int i = 0; i < kStoredWorkFolders; ++i) {
      // The record is a row of fixed-size fields, field i belonging to folder id kMapsFolder + i;
      // ExitInstance writes the same layout. The terminator is forced because stored bytes may
      // fill the whole field.
      char* field = stored.data() + i * kWorkFolderField;
      field[kWorkFolderField - 1] = '\0';
      DirectoryPath& folder = context_->Path(kMapsFolder + i);
      folder.Assign(field);
      if (!FolderExists(field)) folder.Assign(CurrentFolder().c_str());
    }
  } else {
    static const char* const kNames[] = {"MAPS\\", "PROJECTS\\", "OBJECTS\\", "IMAGES\\", "MOVIES\\"};
    for (int i = 0; i < kStoredWorkFolders; ++i) {
      const std::string below = CurrentFolder() + kNames[i];
      context_->Path(kMapsFolder + i).Assign(FolderExists(below.c_str()) ? below.c_str() : install.GetText());
    }
  }
  // This folder is not part of the stored record, so it is looked for afresh at each start.
  const std::string templates = CurrentFolder() + "TEMPLATES\\";
  context_->Path(kTemplatesFolder).Assign(FolderExists(templates.c_str()) ? templates.c_str() : install.GetText());
}

// Word 22 and SparkleSwitch are kept equal on both ways out: a missing record takes the switch's
// present value, a stored one sets the switch.
void ModelerApp::RestoreDisplayRecord() {
  std::array<std::int32_t, kDisplayRecordWords> record{};
  if (!profile_->Get(kDisplayRecordId, record.data(), sizeof record)) {
    displayRecord_.fill(0);
    displayRecord_[0] = 640;
    displayRecord_[1] = 480;
    // Words 3 to 18 start at -1; the words not set here keep the 0 from the fill.
    for (int i = 3; i <= 18; ++i) displayRecord_[static_cast<std::size_t>(i)] = -1;
    displayRecord_[22] = SparkleSwitch;
    return;
  }
  displayRecord_ = record;
  SparkleSwitch = static_cast<std::uint8_t>(record[22]);
}

// Works on a copy, so displayRecord_ stays as restored. Words 20 and 21 are reduced to two values
// each, a 7 in word 21 being stored as 4, and word 22 takes the live switch.
void ModelerApp::StoreDisplayRecord() {
  std::array<std::int32_t, kDisplayRecordWords> record = displayRecord_;
  record[20] = record[20] != 0 ? 1 : 0;
  record[21] = record[21] != 0 ? 4 : 0;
  record[22] = SparkleSwitch;
  profile_->Set(kDisplayRecordId, record.data(), sizeof record);
}

// Each side falls back on its own: a record of 0 by 600 gives 640 by 600.
void ModelerApp::WorkingArea(int size[2]) const {
  size[0] = displayRecord_[0] > 0 ? displayRecord_[0] : 640;
  size[1] = displayRecord_[1] > 0 ? displayRecord_[1] : 480;
}

// The folder texts belong to the context, so they are collected and saved before it shuts down.
// Without a profile nothing is stored, but the context is still closed.
int ModelerApp::ExitInstance() {
  SplashWindow::HideSplash();
  if (context_) {
    std::array<char, kWorkFoldersSize> folders{};
    for (int i = 0; i < kStoredWorkFolders; ++i) {
      const char* text = context_->Path(kMapsFolder + i).GetText();
      // Copies at most one byte less than the field; the array starts zeroed, so a longer path is
      // cut but still terminated.
      std::strncpy(folders.data() + i * kWorkFolderField, text ? text : "", kWorkFolderField - 1);
    }
    if (profile_) {
      profile_->Set(kWorkFoldersId, folders.data(), kWorkFoldersSize);
      StoreDisplayRecord();
      profile_->Save();
      profile_.reset();
    }
    context_->Shutdown();
    context_.reset();
  }
  const int code = CWinApp::ExitInstance();
  views::SetViewRequests(nullptr);
  InstallDocumentGalleries(nullptr);
  InstallGalleryHost(nullptr);
  InstallTextWizardHost(nullptr);
  InstallToolbarLinks(nullptr);
  InstallMovieSettingsKeeper(nullptr);
  // A recorded failure takes precedence over the framework's own code.
  return failureExitCode_ != 0 ? failureExitCode_ : code;
}

// The base loop runs after a snapshot too, since TakeSnapshot only asks the window to close and
// the loop still has to end.
int ModelerApp::Run() {
  if (!snapshotPath_.empty()) TakeSnapshot();
  return CWinApp::Run();
}

void ModelerApp::TakeSnapshot() {
  MSG msg{};
  // Messages already waiting are handled first, so that pending painting reaches the window before
  // its picture is taken.
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (m_pMainWnd) {
    m_pMainWnd->UpdateWindow();
    if (!platform::display::SaveWindowPng(m_pMainWnd->m_hWnd, snapshotPath_)) {
      std::fprintf(stderr, "%s: the window could not be saved as %s\n", static_cast<LPCSTR>(title_),
                   snapshotPath_.c_str());
      failureExitCode_ = 1;
    }
  }
  // An open that failed at start-up or a recorded error box makes the run fail even when the
  // picture was saved.
  if (openFailed_ || platform::user::RecordedErrorBox()) failureExitCode_ = 1;
  OnAppExit();
}

int ModelerApp::DoMessageBox(LPCSTR prompt, UINT type, UINT helpId) {
  // Every box is captioned with the program's title, whatever the caller's name.
  m_pszAppName = title_;
  return CWinApp::DoMessageBox(prompt, type, helpId);
}

// Context help is shown as a popup; other commands pass through unchanged.
void ModelerApp::WinHelp(DWORD_PTR data, UINT command) {
  CWinApp::WinHelp(data, command == HELP_CONTEXT ? HELP_CONTEXTPOPUP : command);
}

// Like the two methods below, answers as if nothing were stored while no profile is loaded, before
// that step of start-up and after ExitInstance.
BOOL ModelerApp::GetBinarySetting(int id, void* buffer, int size) {
  return profile_ && profile_->Get(id, buffer, size) ? TRUE : FALSE;
}

BOOL ModelerApp::SetBinarySetting(int id, const void* data, int size) {
  return profile_ && profile_->Set(id, data, size) ? TRUE : FALSE;
}

int ModelerApp::GetBinarySettingSize(int id) { return profile_ ? profile_->GetSize(id) : 0; }

void ModelerApp::OnAppAbout() {
  AboutDialog about;
  about.DoModal();
}

BOOL ModelerApp::PreTranslateMessage(MSG* msg) {
  // The splash is asked before the framework, so a key it takes does not also run as an
  // accelerator.
  if (SplashWindow::PreTranslateAppMessage(msg)) return TRUE;
  return CWinApp::PreTranslateMessage(msg);
}

bool ModelerApp::BusyNow() const { return context_ && context_->rendererFlag != 0; }

void ModelerApp::OnUpdateWhenNotBusy(CCmdUI* ui) { ui->Enable(!BusyNow()); }

// Checks the file, lets the user save, snapshots the scene, then empties the document and reads
// into it. lastOpenSucceeded_ starts false and turns true only after a good read, so a user's
// cancel also counts as not opened.
void ModelerApp::OpenByKind(FilePath path, BOOL addToRecent) {
  lastOpenSucceeded_ = false;
  char full[kPathBuffer] = {};
  path.GetFullPath(full, sizeof full);
  const OpenKind kind = KindOfFile(path);
  const auto refuse = [this, &full] {
    CString text;
    FormatString3(text, IDS_NOT_A_PROJECT, full);
    AfxMessageBox(text, MB_OK, 0);
    if (context_) context_->Path(kInstallFolder).MakeCurrent();
  };
  // A file of no kind, or none at all, is refused before the document is asked anything.
  if (kind == OpenKind::None || !path.Exists()) {
    refuse();
    return;
  }
  CMVDoc* doc = Document();
  if (doc && !doc->SaveModified()) return;
  char folder[kPathBuffer] = {};
  // The file's own folder is current while it is read; the exits below go back to the install
  // folder.
  if (path.GetDirectoryPath(folder, sizeof folder)) SetCurrentDirectoryA(folder);
  // Title, path and modified state are taken before the document is reset, for the failure branch
  // to put back.
  const CString title = doc ? doc->GetTitle() : CString();
  const CString pathName = doc ? doc->GetPathName() : CString();
  const int modified = doc ? doc->IsSceneModified() : 0;
  // Must come before the document is emptied. Its temporary files are deleted when this method
  // returns, whichever way it does.
  SceneSnapshot before(*context_);
  if (!before.Saved() && AbortState != 0) {
    // Escape came before the file was touched: nothing to stop but the open.
    AbortState = 0;
    context_->Path(kInstallFolder).MakeCurrent();
    return;
  }
  if (doc)
    doc->OnNewDocument();
  else
    CWinApp::OnFileNew();
  // Fetched again because the framework's New may just have created the document.
  doc = Document();
  AbortState = 0;
  int read = 0;
  {
    // The inner block destroys the progress object as soon as the read ends, before a message box
    // or a render.
    StatusProgress progress(IDS_OPENING);
    read = ReadFileByKind(path);
  }
  if (read == 0) {
    // The flag is copied and then cleared before the old scene is read back. The copy picks the
    // ending: a read stopped by Escape goes quietly, any other failure shows the message.
    const bool aborted = AbortState != 0;
    AbortState = 0;
    if (doc) doc->ClearScene();
    before.PutBack();
    if (doc) {
      // These come after the reload, so that the restored modified state is the last word.
      doc->SetTitle(title);
      if (!pathName.IsEmpty()) doc->SetPathName(pathName, FALSE);
      doc->SetSceneModified(modified);
    }
    if (aborted)
      context_->Path(kInstallFolder).MakeCurrent();
    else
      refuse();
    return;
  }
  lastOpenSucceeded_ = true;
  if (doc) {
    path.GetFullPath(full, sizeof full);
    // This is also the only place that gives the document its path: without addToRecent, the file
    // is missing from the recent list and the document does not get its name either.
    if (addToRecent) doc->SetPathName(full, TRUE);
    // The render plays the project's motions to its frame: it changes nothing.
    doc->RenderAgain();
    doc->SetSceneModified(0);
    doc->ForgetLoadingSteps();
  }
  context_->Path(kInstallFolder).MakeCurrent();
}

// A hand-off file whose project is tried replaces the default project. With no file, or an "ini"
// that was not accepted, the dialog asks. With another file the dialog is skipped and the default
// project loaded, and InitInstance then opens the file over it. A cancelled New loads no default.
void ModelerApp::OnFileNew() {
  AntiAliasFilterValue = kNewProjectAntiAliasFilter;
  CWinApp::OnFileNew();
  CMVDoc* doc = Document();
  const bool cancelled = doc && !doc->GetContinueAllowed();
  FilePath named;
  const bool hasFile = m_lpCmdLine && *m_lpCmdLine && named.Set(m_lpCmdLine);
  bool loadDefault = true;
  const bool handOff = hasFile && ExtensionIs(named, "ini");
  if (handOff && ReadHandOffFile(named)) {
    loadDefault = false;
  } else if (!cancelled && (handOff || !hasFile)) {
    NewModelDialog ways;
    ways.DoModal();
    if (ways.Opened()) loadDefault = false;
    // The main window may have closed, and its document gone, meanwhile.
    doc = Document();
  }
  if (!cancelled && loadDefault && doc) {
    doc->LoadDefaultProject();
    doc->SetSceneModified(0);
    doc->RenderAgain();
  }
}

BOOL ModelerApp::ReadHandOffFile(const FilePath& file) {
  char full[kPathBuffer] = {};
  if (!file.GetFullPath(full, sizeof full) || !handoff::IsHandOffFile(full)) return FALSE;
  // Set before the project is checked, so a hand-off file that names no existing project still
  // puts the program in hand-off mode although FALSE is returned.
  context_->AddLaunchFlags(ModelerContext::kLaunchedByHandoff);
  context_->SetHandoffPath(file);
  FilePath project;
  const std::string value = handoff::Read(full, "Project");
  if (value.empty() || !project.Set(value.c_str()) || !project.Exists()) return FALSE;
  OpenByKind(project, TRUE);
  // TRUE says only that the project was tried; whether it was read is kept here for the exit code.
  openFailed_ = !lastOpenSucceeded_;
  return TRUE;
}

void ModelerApp::ApplyHandOffMenu() {
  CWnd* main = m_pMainWnd;
  HMENU bar = main ? ::GetMenu(main->m_hWnd) : 0;
  if (!bar) return;
  for (int i = GetMenuItemCount(bar) - 1; i >= 0; --i) {
    HMENU file = GetSubMenu(bar, i);
    // The File menu is recognised by its first item rather than its position. Once that item is
    // deleted the menu is no longer found, so a second call changes no items.
    if (!file || GetMenuItemID(file, 0) != ID_FILE_NEW) continue;
    DeleteMenu(file, ID_FILE_NEW, MF_BYCOMMAND);
    DeleteMenu(file, ID_FILE_OPEN, MF_BYCOMMAND);
    ModifyMenuA(file, ID_FILE_SAVE, MF_BYCOMMAND | MF_STRING, ID_FILE_SAVE, "Update");
    CString exit;
    const std::string product = handoff::Read(handoff::HandOffFilePath(*context_).c_str(), "ProductName");
    FormatString3(exit, IDS_EXIT_AND_RETURN, product.c_str());
    ModifyMenuA(file, ID_APP_EXIT, MF_BYCOMMAND | MF_STRING, ID_APP_EXIT, exit);
    break;
  }
  ::DrawMenuBar(main->m_hWnd);
}

void ModelerApp::OnFileOpen() {
  context_->Path(kProjectsFolder).MakeCurrent();
  CString filter;
  filter.LoadString(IDS_OPEN_FILTER);
  // The dialog wants its filter as zero-separated strings: "Text|*.txt||" becomes "Text", "*.txt"
  // and an empty string that ends the list.
  for (int i = 0; i < filter.GetLength(); ++i)
    if (filter[i] == '|') filter.SetAt(i, '\0');
  char name[kPathBuffer] = {};
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : 0;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = name;
  ofn.nMaxFile = sizeof name;
  ofn.lpstrDefExt = "3dt";
  ofn.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ENABLEHOOK;
  ofn.lpfnHook = FitFileTypeBoxHook;
  if (GetOpenFileNameA(&ofn)) {
    FilePath chosen;
    if (chosen.Set(name)) {
      DirectoryPath chosenFolder(name);
      // Remembered before the open, so the next dialog starts in this folder even if the file
      // cannot be read.
      context_->Path(kProjectsFolder).Assign(chosenFolder.GetText());
      const HCURSOR old = SetCursor(::LoadCursorA(0, IDC_WAIT));
      OpenByKind(chosen, TRUE);
      SetCursor(old);
    }
  }
  context_->Path(kInstallFolder).MakeCurrent();
}

// Returns TRUE even on failure, which tells the framework that the command was handled. The first
// menu id gives index 0.
BOOL ModelerApp::OnOpenRecentFile(UINT id) {
  const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
  if (!m_pRecentFileList || index < 0 || index >= m_pRecentFileList->GetSize()) return TRUE;
  const CString name = (*m_pRecentFileList)[index];
  struct stat status {};
  FilePath path;
  // A missing or empty file is reported and dropped from the list; a file that exists but cannot
  // be read is reported by OpenByKind and stays.
  if (!name.IsEmpty() && ::stat(HostFileName(name).c_str(), &status) == 0 && status.st_size > 0 &&
      path.Set(name)) {
    OpenByKind(path, TRUE);
  } else {
    CString text;
    FormatString3(text, IDS_RECENT_FILE_FAILED, name);
    AfxMessageBox(text, MB_OK, 0);
    RemoveRecentFile(index);
  }
  return TRUE;
}

void ModelerApp::RemoveRecentFile(int index) {
  if (!m_pRecentFileList) return;
  m_pRecentFileList->Remove(index);
  // Removing an entry moves the later ones up and leaves the last place empty. Writing null
  // deletes the profile entry of each empty place: after one removal from a full list of four,
  // place 3 is empty and entry 4 goes.
  for (int place = 0; place < m_pRecentFileList->GetSize(); ++place) {
    if (!(*m_pRecentFileList)[place].IsEmpty()) continue;
    char entry[32];
    std::snprintf(entry, sizeof entry, m_pRecentFileList->m_strEntryFormat, place + 1);
    WriteProfileString(m_pRecentFileList->m_strSectionName, entry, nullptr);
  }
}

void ModelerApp::OnUpdateRecentFile(CCmdUI* ui) {
  if (BusyNow())
    ui->Enable(FALSE);
  else
    OnUpdateRecentFileMenu(ui);
}

// An empty "Output" asks for no picture and is not a failure.
void ModelerApp::WriteHandOffOutput() {
  const std::string file = handoff::HandOffFilePath(*context_);
  std::string output = handoff::Read(file.c_str(), "Output");
  if (output.empty()) return;
  // A name without a folder lies beside the hand-off file.
  char full[kPathBuffer] = {};
  // Makes the hand-off file's folder current just long enough to complete the name:
  // C:\\JOBS\\JOB.ini with "PIC.bmp" gives C:\\JOBS\\PIC.bmp.
  DirectoryPath(file.c_str()).MakeCurrent();
  if (GetFullPathNameA(output.c_str(), sizeof full, full, nullptr) < sizeof full) output = full;
  context_->Path(kInstallFolder).MakeCurrent();
  // A failure is told as any other is and ends the run with status 1.
  const auto fail = [this](UINT id, const char* first, const char* second) {
    CString text;
    FormatString3(text, id, first, second);
    AfxMessageBox(text, MB_OK, 0);
    failureExitCode_ = 1;
  };
  if (openFailed_) {
    // The open has told why already.
    failureExitCode_ = 1;
    return;
  }
  CMVDoc* doc = Document();
  if (!doc || doc->GetPathName().IsEmpty()) {
    // Nothing was opened for the caller: its picture would be of an empty scene.
    const std::string project = handoff::Read(file.c_str(), "Project");
    if (project.empty())
      fail(IDS_NO_HANDOFF_PROJECT, file.c_str(), nullptr);
    else
      fail(IDS_NOT_A_PROJECT, project.c_str(), nullptr);
    return;
  }
  LastRender render;
  int size[2];
  WorkingArea(size);
  // A render that returns false is given the cancelled code, so Save is not called.
  const int result = render.Render(size[0], size[1])
                         ? render.Save(output.c_str(), ImageOutputOptions::Load(profile_.get()))
                         : codec_error::kCancelled;
  if (result == codec_error::kNoCodec) {
    fail(IDS_PICTURE_TYPE_REFUSED, output.c_str(), picture_output::OfferedExtensions().c_str());
  } else if (result != 0) {
    fail(IDS_PICTURE_NOT_WRITTEN, output.c_str(), nullptr);
  } else {
    // The completed path is written back for the caller, and the pending mark is cleared only once
    // the picture is saved.
    handoff::Write(file.c_str(), "Output", output.c_str());
    context_->SetOutputPending(0);
  }
}

// Can end without closing: when the frame keeps the Render Output window, or when the question is
// answered with anything but OK. TakeSnapshot leaves through here as well.
void ModelerApp::OnAppExit() {
  // A result still in the Render Output window is kept first, as closing the
  // window keeps it, so the question below knows whether one went back.
  if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd); frame && !frame->CloseRenderOutput()) return;
  const bool handoffMode = context_ && context_->TestLaunchFlags(ModelerContext::kLaunchedByHandoff);
  if (handoffMode && platform::user::Unattended()) {
    // Nobody is there to render: the exit renders the working area into
    // the caller's picture, and a failure is told by the exit code.
    WriteHandOffOutput();
  } else if (handoffMode && context_->IsOutputPending()) {
    // "Yes" is the dialog's OK button, "No" its Cancel.
    ZTExitReturnDlg question(m_pMainWnd);
    if (question.DoModal() != IDOK) return;
  }
  // Sent to the window rather than destroying it, so the frame's own close handling still runs.
  if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

void ModelerApp::OnHelpFinder() { WinHelp(0, HELP_FINDER); }

BOOL ModelerApp::RunShellFile(const char* name) {
  const std::string folder = context_ ? context_->Path(kInstallFolder).GetText() : std::string();
  const HINSTANCE result = ShellExecuteA(m_pMainWnd ? m_pMainWnd->m_hWnd : 0, "open", name, nullptr,
                                         folder.c_str(), SW_SHOW);
  // ShellExecute reports success with a value above 32; smaller values are error codes.
  return static_cast<UINT>(result) > 32 ? TRUE : FALSE;
}

void ModelerApp::OnWebLink(UINT id) {
  static const struct {
    UINT id;
    const char* file;
  } kLinks[] = {{40064, "Free.url"},     {40065, "ArtGalry.url"}, {40066, "Product.url"},
                {40068, "ChatRoom.url"}, {40069, "TechSup.url"},  {40070, "Feedback.url"},
                {40071, "3DTPage.url"},  {40072, "Zeltran.url"},  {40073, "Contact.url"},
                {40074, "TipTrick.url"}};
  // An id without a row, such as 40067, does nothing. The link files are named without a folder,
  // and RunShellFile passes the install folder as the working directory.
  for (const auto& link : kLinks) {
    if (link.id != id) continue;
    if (!RunShellFile(link.file)) AfxMessageBox(IDS_NO_WEB_BROWSER, MB_OK, 0);
    return;
  }
}
