// The application on a recording platform: every outside step of start-up
// and every call to a neighbouring subsystem lands in one log, in order;
// the dialogs answer from scripts.
#pragma once

#include <platform/afx/module_state.h>
#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/user/message_box.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "qndapp.h"
#include "qsd_text.h"
#include "qnddoc.h"
#include "shell/main_wnd.h"
#include "shell/qnd_tab_view.h"

namespace qndtest_app {

using Log = std::vector<std::string>;

// Answers the dialogs from queues; an empty queue cancels.
struct Scripts {
  std::deque<INT_PTR> startup;
  std::deque<std::pair<INT_PTR, qndFileChoice>> templates;
  std::deque<std::pair<INT_PTR, qndFileChoice>> saves;
  std::deque<std::pair<INT_PTR, CString>> opens;
};

class RecordingObjectProperties : public qndObjectPropertiesServices {
 public:
  explicit RecordingObjectProperties(Log& log) : log_(log) {}
  UINT RegisterAppInfoClipboardFormat() override {
    log_.push_back("RegisterAppInfoClipboardFormat");
    return qndObjectPropertiesServices::RegisterAppInfoClipboardFormat();
  }
  LPCSTR RegisterGradEditClass() override {
    log_.push_back("RegisterGradEditClass");
    return qndObjectPropertiesServices::RegisterGradEditClass();
  }
  // The wizard applies a style to any presentation it is given.
  INT_PTR RunAnimationWizard(CWnd*, qxObject* presentation) override {
    log_.push_back("RunAnimationWizard");
    return presentation != nullptr ? IDOK : IDCANCEL;
  }

 private:
  Log& log_;
};

class RecordingOutline : public qndOutlineServices {
 public:
  RecordingOutline(Log& log, Scripts& scripts) : log_(log), scripts_(scripts) {}
  INT_PTR RunStartupDialog(CWnd*, BOOL openLastEnabled) override {
    log_.push_back(openLastEnabled ? "RunStartupDialog open-last" : "RunStartupDialog");
    if (scripts_.startup.empty()) return IDCANCEL;
    const INT_PTR answer = scripts_.startup.front();
    scripts_.startup.pop_front();
    return answer;
  }
  void RunTipOfTheDay(CWnd*) override { log_.push_back("RunTipOfTheDay"); }

 private:
  Log& log_;
  Scripts& scripts_;
};

class RecordingTextFormatting : public qndTextFormattingServices {
 public:
  explicit RecordingTextFormatting(Log& log) : log_(log) {}
  LPCSTR RegisterUnitEditClass() override {
    log_.push_back("RegisterUnitEditClass");
    return qndTextFormattingServices::RegisterUnitEditClass();
  }
  LPCSTR RegisterFormattedEditClass() override {
    log_.push_back("RegisterFormattedEditClass");
    return qndTextFormattingServices::RegisterFormattedEditClass();
  }

 private:
  Log& log_;
};

class RecordingChartEditing : public qndChartEditingServices {
 public:
  explicit RecordingChartEditing(Log& log) : log_(log) {}
  LPCSTR RegisterPictographEditClass() override {
    log_.push_back("RegisterPictographEditClass");
    return qndChartEditingServices::RegisterPictographEditClass();
  }

 private:
  Log& log_;
};

class RecordingPickers : public qndPickerServices {
 public:
  RecordingPickers(Log& log, Scripts& scripts) : log_(log), scripts_(scripts) {}
  INT_PTR RunTemplateFileDialog(LPCSTR, LONG mode, qndFileChoice& choice) override {
    log_.push_back("RunTemplateFileDialog " + std::to_string(mode));
    return Answer(scripts_.templates, choice);
  }
  INT_PTR RunSaveFileDialog(BOOL asTemplate, LPCSTR, LPCSTR, LPCSTR, LPCSTR, qndFileChoice& choice) override {
    log_.push_back(asTemplate ? "RunSaveFileDialog template" : "RunSaveFileDialog");
    return Answer(scripts_.saves, choice);
  }

 private:
  static INT_PTR Answer(std::deque<std::pair<INT_PTR, qndFileChoice>>& queue, qndFileChoice& choice) {
    if (queue.empty()) return IDCANCEL;
    const auto answer = queue.front();
    queue.pop_front();
    choice = answer.second;
    return answer.first;
  }
  Log& log_;
  Scripts& scripts_;
};

class RecordingWeb : public qndWebServices {
 public:
  explicit RecordingWeb(Log& log) : log_(log) {}
  BOOL CreateComponentsCatalogue(LPCSTR) override {
    log_.push_back("CreateComponentsCatalogue");
    return catalogueFails ? FALSE : TRUE;
  }
  bool catalogueFails = false;
  void DeleteComponentsCatalogue() override { log_.push_back("DeleteComponentsCatalogue"); }
  LPCSTR RegisterPreviewCtrlClass() override {
    log_.push_back("RegisterPreviewCtrlClass");
    return qndWebServices::RegisterPreviewCtrlClass();
  }
  BOOL LoadPreviewBrowsers() override {
    log_.push_back("LoadPreviewBrowsers");
    return TRUE;
  }
  void AddBrowserEntries(CMenu*, UINT beforeId) override {
    log_.push_back("AddBrowserEntries " + std::to_string(beforeId));
  }
  void SavePreviewBrowsers() override { log_.push_back("SavePreviewBrowsers"); }
  void RunPaletteWizard() override { log_.push_back("RunPaletteWizard"); }
  qndPreviewSettings* GetPreviewSettings() override { return preview; }
  qndPreviewSettings* preview = nullptr;

 private:
  Log& log_;
};

class RecordingMediaCatalogue : public qndMediaCatalogueServices {
 public:
  explicit RecordingMediaCatalogue(Log& log) : log_(log) {}
  BOOL LaunchAmbrolex(LPCSTR commandLine, int) override {
    log_.push_back(std::string("LaunchAmbrolex") + commandLine);
    return FALSE;
  }

 private:
  Log& log_;
};

// The application with its outside steps recorded. A step named in
// `failing` fails.
class RecordingApp : public bxCQndApp {
 public:
  RecordingApp() {
    m_pFrameClass = RUNTIME_CLASS(bxCMainWnd);
    m_pViewClass = RUNTIME_CLASS(bxCQndTabView);
    m_neighbours.objectProperties = std::make_unique<RecordingObjectProperties>(log);
    m_neighbours.outline = std::make_unique<RecordingOutline>(log, scripts);
    m_neighbours.textFormatting = std::make_unique<RecordingTextFormatting>(log);
    m_neighbours.chartEditing = std::make_unique<RecordingChartEditing>(log);
    m_neighbours.pickers = std::make_unique<RecordingPickers>(log, scripts);
    m_neighbours.web = std::make_unique<RecordingWeb>(log);
    m_neighbours.mediaCatalogue = std::make_unique<RecordingMediaCatalogue>(log);
  }

  Log log;
  Scripts scripts;
  std::string failing;
  bool realExtensionLibrary = false;

  using bxCQndApp::ChooseFirstDocument;
  using bxCQndApp::OnFileNew;
  using bxCQndApp::OnOpenRecentFile;

 protected:
  bool Step(const std::string& name) {
    log.push_back(name);
    return name != failing;
  }
  BOOL RegisterGenericWindowClass() override {
    return Step("RegisterGenericWindowClass") && bxCQndApp::RegisterGenericWindowClass();
  }
  BOOL RegisterControlClasses() override { return Step("RegisterControlClasses"); }
  void InitHelp(LPCSTR folder) override { log.push_back(std::string("InitHelp ") + folder); }
  void ShowSplash() override { log.push_back("ShowSplash"); }
  void CloseSplash() override {}
  BOOL InitOle() override { return Step("InitOle"); }
  void EnableControlContainer() override { log.push_back("EnableControlContainer"); }
  HMODULE LoadExtensionLibrary() override {
    log.push_back("LoadExtensionLibrary");
    return realExtensionLibrary ? bxCQndApp::LoadExtensionLibrary() : 0;
  }
  BOOL Enable3dControls() override { return Step("Enable3dControls"); }
  LONG OpenContext(const qxContextSetup& setup, qxContext** out) override {
    if (!Step("OpenContext")) return qxOutOfMemory;
    return bxCQndApp::OpenContext(setup, out);
  }
  LPCSTR RegisterDisplayCtlClass() override {
    return Step("RegisterDisplayCtlClass") ? bxCQndApp::RegisterDisplayCtlClass() : nullptr;
  }
  void SetToolbarOptions(UINT menuId, int position) override {
    log.push_back("SetToolbarOptions " + std::to_string(menuId) + " " + std::to_string(position));
  }
  void AddToRecentDocs(LPCSTR path) override { log.push_back(std::string("AddToRecentDocs ") + path); }
  void AcceptDroppedFiles() override { log.push_back("AcceptDroppedFiles"); }
  INT_PTR RunOpenFileDialog(CString& path) override {
    log.push_back("RunOpenFileDialog");
    if (scripts.opens.empty()) return IDCANCEL;
    const auto answer = scripts.opens.front();
    scripts.opens.pop_front();
    path = answer.second;
    return answer.first;
  }
};

// A fresh application per test, its resources those of the test binary,
// message boxes answered and kept.
class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::user::ClearMessageBoxRecord();
    folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::create_directories(folder);
    ForgetBlankTemplate();
    app = std::make_unique<RecordingApp>();
    AfxWinInit(platform::ModuleForAddress(reinterpret_cast<const void*>(&kAnchor)), 0, commandLine.data(), SW_SHOWNORMAL);
  }
  void TearDown() override {
    if (started) {
      if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != 0) app->m_pMainWnd->DestroyWindow();
      app->ExitInstance();
    }
    app.reset();
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder, ec);
  }
  // The program counts as installed without its blank template: the first
  // start of a test process would otherwise register the one the build
  // ships beside the test binary. A test that wants one names it.
  static void ForgetBlankTemplate() {
    bxCMachineRegSettings machine;
    CString install;
    if (!machine.GetString("General", "InstallPath", nullptr, install)) machine.WriteString("General", "InstallPath", "C:\\");
    machine.DeleteSection("Directories");
  }
  // InitInstance with `line` as the command line.
  BOOL Start(const std::string& line = "") {
    commandLine.assign(line.begin(), line.end());
    commandLine.push_back('\0');
    app->m_lpCmdLine = commandLine.data();
    started = true;
    return app->InitInstance();
  }
  bxCQndDoc* Doc() { return app->GetActiveQndDoc(); }
  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  // A path as the program's documents keep it (the Windows form).
  static std::string WinPath(const std::string& path) {
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return full;
  }
  // The texts of the message boxes shown so far.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const auto& box : platform::user::RecordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  static constexpr int kAnchor = 0;
  std::filesystem::path folder;
  std::vector<char> commandLine{'\0'};
  std::unique_ptr<RecordingApp> app;
  bool started = false;
};

// A presentation of `slides` slides, a rectangle on each, written by the
// engine alone (no host document, so no summary information) with `operation`.
inline void WriteFixture(const std::string& path, int slides, LONG operation = 2100) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  for (int i = 1; i < slides; ++i) {
    qxObject* slide = nullptr;
    ASSERT_EQ(qxAddNewObject(presentation, nullptr, qxTypeSlide, &slide), qxOK);
  }
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  for (LONG status = qxGetFirst(presentation, &walk, &slide); status == qxOK && slide != nullptr;
       status = qxGetNext(&walk, &slide)) {
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindRectangle, &item), qxOK);
  }
  // The engine takes the program's form of a path; a host path crosses the edge first.
  CString name(path.starts_with('/') ? platform::WindowsPath(path).c_str() : path.c_str());
  qxSaveRequest request{};
  request.targetKind = qx_target::kPath;
  request.name = &name;
  request.operation = operation;
  request.container = presentation;
  EXPECT_EQ(qxSavePresentation(&request, nullptr), qxOK) << path;
  qxDisposeObject(presentation);
}

// A presentation in an earlier version's format: no header record.
inline void WriteOlderFixture(const std::string& path) {
  const std::vector<uint8_t> bytes = qsd::Assemble("DCDC{STNM \"Older\" SLSL{SHID 1 ITIT{SHTY 1 REDR 10 20 30 40}}} END");
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qndtest_app
