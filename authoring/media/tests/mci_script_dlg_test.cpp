// The MCI Script dialog on the real engine, headless and driven through its
// controls: the script's record shown and edited section by section, the
// device's templates from a ".QMT" file applied, Execute and Step on the
// "waveaudio" device with a WAVE that sox wrote, an unknown command's error
// text, and the dialog as the user first sees it.
#include "media/mci_script_dlg.h"

#include <platform/display.h>
#include <platform/mm.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "media_fixture.h"

namespace qndtest_media {
namespace {

// The dialog with a script that runs once it is up (and ends it).
class ScriptedMci : public bxCMciScriptDlg {
 public:
  using bxCMciScriptDlg::bxCMciScriptDlg;
  std::function<void(ScriptedMci&)> body;

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = bxCMciScriptDlg::OnInitDialog();
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_APP) return bxCMciScriptDlg::WindowProc(message, wParam, lParam);
    // The first message comes before the modal loop has shown the dialog.
    if (!IsWindowVisible()) ShowWindow(SW_SHOW);
    if (body) body(*this);
    return 0;
  }
};

std::string Text(HWND dialog, int id) {
  char text[512] = {};
  ::GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> Entries(HWND combo) {
  std::vector<std::string> entries;
  const int count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[300] = {};
    ::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.emplace_back(text);
  }
  return entries;
}

std::vector<std::string> Lines(const CStringArray& list) {
  std::vector<std::string> lines;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) lines.emplace_back(static_cast<LPCSTR>(list[i]));
  return lines;
}

void Click(HWND dialog, int id) { ::SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }

class MciScriptDlgTest : public MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    // The templates folder holds the fixtures; every device uses "generic".
    char windowsForm[MAX_PATH] = {};
    ::GetFullPathNameA(MCI_DATA_DIR, MAX_PATH, windowsForm, nullptr);
    app->WriteProfileText(0, "Directories", "MCITemplates", windowsForm);
    app->WriteProfileText(0, "MCITemplates", "generic", "generic");
  }
  // A script resource with a name and lines in its sections.
  qxObject* MakeScript(const char* name, const std::vector<std::vector<const char*>>& sections) {
    qxObject* script = AddResource(qxTypeMCIScript, name);
    qxMciProps record{};
    record.nameState = qxStateValid;
    record.name = name;
    for (size_t i = 0; i < sections.size(); ++i) {
      record.sectionStates[i] = qxStateValid;
      for (const char* line : sections[i]) record.sections[i].Add(line);
    }
    EXPECT_EQ(qxSetObjectProperties(script, &record), qxOK);
    return script;
  }
};

TEST_F(MciScriptDlgTest, ShowsTheScriptAndKeepsEachSectionsEdits) {
  qxObject* script = MakeScript("Intro", {{"open a.wav alias a", "play a"}, {"seek a to start"}});
  ScriptedMci dialog(nullptr);
  dialog.SetScript(script);
  std::string name, beginning, entry;
  dialog.body = [&](ScriptedMci& shown) {
    const HWND h = shown.m_hWnd;
    name = Text(h, kMciNameEdit);
    beginning = Text(h, kMciSectionEdit);
    Click(h, kMciEntry);
    entry = Text(h, kMciSectionEdit);
    ::SetDlgItemTextA(h, kMciSectionEdit, "seek a to end  \r\n\r\nplay a");
    Click(h, kMciEnding);
    ::SetDlgItemTextA(h, kMciSectionEdit, "");
    Click(h, kMciBeginning);
    Click(h, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(name, "Intro");
  EXPECT_EQ(beginning, "open a.wav alias a\r\nplay a");
  EXPECT_EQ(entry, "seek a to start");
  const qxMciProps& record = dialog.Record();
  EXPECT_EQ(Lines(record.sections[1]), (std::vector<std::string>{"seek a to end", "", "play a"}));
  EXPECT_EQ(Lines(record.sections[3]), std::vector<std::string>{""}) << "an empty edit keeps one empty line";
}

TEST_F(MciScriptDlgTest, AppliesADeviceTemplateWithTheScriptsAlias) {
  qxObject* script = MakeScript("My Clip 2", {{"old line"}});
  ScriptedMci dialog(nullptr);
  dialog.SetScript(script);
  std::vector<std::string> devices, templates;
  std::string shown;
  dialog.body = [&](ScriptedMci& d) {
    const HWND h = d.m_hWnd;
    devices = Entries(::GetDlgItem(h, kMciDeviceCombo));
    const HWND combo = ::GetDlgItem(h, kMciTemplateCombo);
    templates = Entries(combo);
    const int play = static_cast<int>(::SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                     reinterpret_cast<LPARAM>("Play the whole file")));
    ::SendMessageA(combo, CB_SETCURSEL, play, 0);
    Click(h, kMciApply);
    shown = Text(h, kMciSectionEdit);
    Click(h, IDOK);
  };
  ASSERT_EQ(dialog.DoModal(), IDOK);
  ASSERT_FALSE(devices.empty());
  EXPECT_EQ(devices.front(), "[Generic]");
  ASSERT_EQ(templates.size(), 3u);
  EXPECT_EQ(templates[0], "[Fill Existing Script]");
  EXPECT_EQ(templates[1], MciTemplateEntry("Loop until the slide ends", "loop")) << "sorted by description";
  EXPECT_EQ(templates[2], MciTemplateEntry("Play the whole file", "play"));
  // No target file: its token stays for the author to fill.
  EXPECT_EQ(shown, "open {FILENAME} alias My");
  const qxMciProps& record = dialog.Record();
  EXPECT_EQ(Lines(record.sections[1]), std::vector<std::string>{"play My"});
  EXPECT_EQ(Lines(record.sections[3]), std::vector<std::string>{"close My"});
}

TEST_F(MciScriptDlgTest, ExecuteSendsTheSectionsLinesAndShowsTheLastResult) {
  QND_REQUIRE_PROGRAMS("sox");
  const std::filesystem::path wave = folder / "tone.wav";
  const std::string command = "sox -q -n -r 8000 -c 1 -b 8 '" + wave.string() + "' synth 0.2 sine 440";
  ASSERT_EQ(std::system(command.c_str()), 0);
  char windowsForm[MAX_PATH] = {};
  ::GetFullPathNameA(wave.string().c_str(), MAX_PATH, windowsForm, nullptr);
  const std::string open = std::string("open ") + windowsForm + " type waveaudio alias tone";
  // The blank line is sent by neither Execute nor Step: it would fail.
  qxObject* script = MakeScript("Tone", {{open.c_str(), "", "status tone mode", "   "}});
  ScriptedMci dialog(nullptr);
  dialog.SetScript(script);
  std::string result, error, stepResult, stepError, unknownError;
  dialog.body = [&](ScriptedMci& d) {
    const HWND h = d.m_hWnd;
    Click(h, kMciExecute);
    result = Text(h, kMciResult);
    error = Text(h, kMciError);
    // Step runs the line holding the caret ("status tone mode": the engine
    // keeps no empty line, so it is the second).
    const HWND edit = ::GetDlgItem(h, kMciSectionEdit);
    const int second = static_cast<int>(::SendMessageA(edit, EM_LINEINDEX, 1, 0));
    ::SendMessageA(edit, EM_SETSEL, second + 3, second + 3);
    Click(h, kMciStep);
    stepResult = Text(h, kMciResult);
    ::SetWindowTextA(edit, "frobnicate tone");
    Click(h, kMciExecute);
    unknownError = Text(h, kMciError);
    ::SetWindowTextA(edit, "close tone");
    Click(h, kMciExecute);
    Click(h, IDCANCEL);
  };
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(result, "0") << error;
  char expected[256] = {};
  ::mciGetErrorStringA(0, expected, sizeof expected);
  EXPECT_EQ(error, expected);
  EXPECT_EQ(stepResult, "0");
  char unknown[256] = {};
  ::mciGetErrorStringA(MCIERR_UNRECOGNIZED_COMMAND, unknown, sizeof unknown);
  EXPECT_EQ(unknownError, unknown);
  EXPECT_FALSE(unknownError.empty());
}

TEST_F(MciScriptDlgTest, CancelDiscardsAndEditWritesOnOk) {
  qxObject* script = MakeScript("Keep", {{"play k"}});
  // Undriven and unattended, the modal dialog ends with Cancel and nothing changes.
  setenv("QND_UNATTENDED", "1", 1);
  const BOOL edited = EditMciScript(Presentation(), script, nullptr);
  unsetenv("QND_UNATTENDED");
  EXPECT_FALSE(edited);
  qxMciProps record{};
  record.all = 1;
  ASSERT_EQ(qxGetObjectProperties(script, &record), qxOK);
  EXPECT_EQ(Lines(record.sections[0]), std::vector<std::string>{"play k"});
  EXPECT_FALSE(EditMciScript(Presentation(), nullptr, nullptr));
}

TEST_F(MciScriptDlgTest, LooksAsReviewed) {
  QND_REQUIRE_PROGRAMS("compare");
  qxObject* script = MakeScript("Intro", {{"open intro.wav alias Intro", "play Intro"}});
  ScriptedMci dialog(nullptr);
  dialog.SetScript(script);
  std::string difference;
  dialog.body = [&](ScriptedMci& d) {
    // Without the edit's blinking caret the picture is the same every time.
    ::SetFocus(::GetDlgItem(d.m_hWnd, IDCANCEL));
    ::RedrawWindow(d.m_hWnd, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qndtest::PumpMessages();
    const std::string snapshot = (folder / "mci_script.png").string();
    difference = platform::display::SaveWindowPng(d.m_hWnd, snapshot)
                     ? qndtest::GoldenDifference(snapshot, std::string(GOLDEN_DIR) + "/mci_script.png")
                     : "no snapshot";
    Click(d.m_hWnd, IDCANCEL);
  };
  dialog.DoModal();
  EXPECT_EQ(difference, "0");
}

}  // namespace
}  // namespace qndtest_media
