// The 3D text hand-off with a fake 3D program that the test builds: the
// tool starts it from the registry's values, waits for it on its worker,
// and makes, updates or leaves the 3D text item by what it saved into the
// shared INI file.
#include <platform/files.h>
#include <platform/paths.h>
#include <platform/profile.h>
#include <platform/registry.h>
#include <platform/user.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/text3d_link.h"
#include "editor/text3d_tool.h"
#include "tools_fixture.h"

namespace qndtest_editor {
namespace {

// Checks the hand-off from both ends: the tool cases run a real child process, the link cases
// write the INI entries themselves. A tool case writes the script, starts the tool or an edit, and
// pumps messages until the worker has reported and the main window is enabled again; then it reads
// the item, its linked record, the message boxes and the INI file. The registry values and the
// environment have to be set before the start, which SetUp does. In the link cases ClearEntries
// comes before the entries are written and ReadResult after. Win and Host translate between host
// paths and the paths on drive C that the tool works with.
constexpr char kToolKey[] = "Software\\Quendar\\Quendar\\5.0\\3DTORVEX";

// Drive C is the host's root in the tests.
std::string Win(const std::filesystem::path& host) { return "C:" + host.string(); }

// Turns a drive path into a host path: C:\tmp\a.png gives /tmp/a.png. A path without a drive is
// put behind the current folder, which has one, so the second call ends the recursion: "ab" in
// C:\work gives /work/ab.
std::filesystem::path Host(std::string windows) {
  for (char& c : windows)
    if (c == '\\') c = '/';
  if (windows.size() >= 2 && windows[1] == ':') return windows.substr(2);
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  return Host(std::string(current) + "/" + windows);
}

void SetValue(const char* name, const std::string& value) {
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kToolKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // REG_SZ data includes its terminating zero, hence the size plus one.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // when the next line runs. An existing file is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::filesystem::path& path) {
  // A file that does not exist reads as an empty string.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Text3DTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    bxReset3DTimes();
    // The blanks in the folder, program and INI names are there on purpose: a command line that
    // does not keep each path whole would start the wrong program or split the argument.
    const std::filesystem::path programs = folder / "3D Programs" / "fake torvex";
    std::filesystem::create_directories(programs);
    program = programs / "fake 3d";
    std::filesystem::copy_file(FAKE_3D_PROGRAM, program);
    ini = folder / "shared files" / "torvex hand-off.ini";
    Write(ini, "");
    SetValue("FilePath", Win(program));
    SetValue("INIFile", Win(ini));
    // A child process inherits the environment, so the fake program learns from it where to write
    // its record and where its script lies.
    setenv("FAKE3D_RECORD", (folder / "record.txt").c_str(), 1);
    setenv("FAKE3D_SCRIPT", (folder / "script.txt").c_str(), 1);
    // The handler keeps each text and returns whatever the case has put into answer. It points at
    // this fixture, so TearDown puts the old one back.
    previousHandler = platform::user::SetMessageBoxHandler([this](const platform::user::MessageBoxRequest& box) {
      boxes.push_back(box.text);
      return answer;
    });
  }
  void TearDown() override {
    platform::user::SetMessageBoxHandler(previousHandler);
    unsetenv("FAKE3D_RECORD");
    unsetenv("FAKE3D_SCRIPT");
    ToolsTest::TearDown();
  }
  // What the 3D program does this run, one line each.
  void Script(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    Write(folder / "script.txt", text);
  }
  // Pumps until the worker has reported back and `done` holds.
  bool WaitFor(const std::function<bool()>& done) {
    // The limit makes a hand-off that never reports fail the case instead of hanging the whole
    // run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      qndtest::PumpMessages();
      // The main window is disabled while the 3D program runs. If the awaited state comes while
      // the window is still disabled, the wait fails at once.
      if (done()) return AfxGetMainWnd()->IsWindowEnabled() != FALSE;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  bool WaitForNew() {
    // A new text can end in two ways: the tool is gone because nothing usable was saved, or it is
    // still there and holds the new item. Callers tell the two apart afterwards.
    return WaitFor([this] { return Tool() == nullptr || Tool()->GetItem() != nullptr; });
  }
  bool WaitForEdit() {
    return WaitFor([this] { return host->GetState() != bxStateEditing; });
  }
  // Null if no tool is current or if the current one is of another type.
  bxC3DTextTool* Tool() { return dynamic_cast<bxC3DTextTool*>(host->GetCurrentTool()); }
  // A 3D text item with its record: its project embedded, its picture in the record's folder.
  qxObject* AddText3D(std::string* picture) {
    qxObject* item = AddItem(slide1, qxItemType(qxKindText3D), kInch, kInch, 2 * kInch, kInch);
    qxObject* record = nullptr;
    EXPECT_EQ(qxCreateObject(qxTypeText3D, &record, nullptr), qxOK);
    // The project file has to exist before the record is given its path, because the record takes
    // the file in.
    Write(folder / "Logo.3dt", "project");
    qx3DTextProps props{};
    props.firstFileState = props.mainFileState = qxStateValid;
    props.firstFile = Win(folder / "Logo.3dt").c_str();
    props.mainFile = "Logo.png";
    EXPECT_EQ(qxSetObjectProperties(record, &props), qxOK);
    EXPECT_EQ(qxSetLinkedObject(item, record, view->GetPort()), qxOK);
    // The record is read back because the picture's full path is known only now; it was set as a
    // bare file name. The file must then be written at that path, since an edit does not start
    // without it.
    qx3DTextProps back{};
    back.all = 1;
    EXPECT_EQ(qxGetObjectProperties(record, &back), qxOK);
    *picture = static_cast<LPCSTR>(back.mainFile);
    Write(Host(*picture), "old picture");
    return item;
  }
  // An item without a record is noted as a failure and gives a zeroed record, so callers can still
  // read the fields.
  static qx3DTextProps RecordOf(qxObject* item) {
    qxObject* record = nullptr;
    EXPECT_EQ(qxGetLinkedObject(item, qxTypeText3D, &record), qxOK);
    qx3DTextProps props{};
    props.all = 1;
    if (record != nullptr) {
      EXPECT_EQ(qxGetObjectProperties(record, &props), qxOK);
    }
    return props;
  }
  std::vector<qxObject*> Texts3D() {
    std::vector<qxObject*> found;
    bxCIterator walk;
    qxObject* object = nullptr;
    for (LONG status = FindFirstOfType(slide1, &walk, qxItemType(qxKindText3D), &object);
         status == qxOK && object != nullptr; status = qxGetNext(&walk, &object))
      found.push_back(object);
    return found;
  }

  std::filesystem::path program;
  std::filesystem::path ini;
  std::vector<std::string> boxes;
  // Yes unless a case says otherwise. It is read at the moment a box comes up, so it has to be set
  // before the result is read.
  int answer = IDYES;
  platform::user::MessageBoxHandler previousHandler;
};

TEST_F(Text3DTest, ANewTextIsPlacedAtItsOwnSizeByAClickAndSizedByADrag) {
  struct Case {
    const char* what;
    POINT from;
    POINT to;
  };
  // Equal points mean a click. The drag covers 148 - 100 = 48 by 196 - 100 = 96 pixels.
  const Case cases[] = {{"a click", {100, 100}, {100, 100}}, {"a drag", {100, 100}, {148, 196}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder / "record.txt");
    const std::string project = Win(folder / "Out" / "Word.3dt");
    // The run saves a project, a model and a picture but names only the project and the picture in
    // the INI file. The model's path is not handed over; it is made from the project's.
    Script({"+" + project, "+" + Win(folder / "Out" / "Word.mdl"), "+" + Win(folder / "Out" / "Word.png"),
            "Project=" + project, "OutPut=" + Win(folder / "Out" / "Word.png")});
    // The folder must be there before the tool command, which starts the program that writes into
    // it.
    std::filesystem::create_directories(folder / "Out");
    view->OnToolCommand(BX_ID_TOOL_FIRST + bxTool3DText);
    ASSERT_NE(Tool(), nullptr);
    ASSERT_TRUE(WaitForNew());
    ASSERT_NE(Tool(), nullptr) << "the tool waits for the item to be placed";
    qxObject* item = Tool()->GetItem();
    ASSERT_NE(item, nullptr);
    // The size before placing: a click has to keep it, a drag has to change it.
    const std::array<LONG, 4> own = Frame(item);
    // The new item follows the pointer by its top-left corner until placed.
    POINT hotspot{-1, -1};
    // There is a drag image only while something is being dragged. The hotspot starts at -1, so
    // zeros show that the call filled it in.
    ASSERT_NE(::ImageList_GetDragImage(nullptr, &hotspot), HIMAGELIST{0});
    EXPECT_EQ(hotspot.x, 0);
    EXPECT_EQ(hotspot.y, 0);
    MoveTo(c.from);
    EXPECT_EQ(Tool()->GetDragImagePosition().x, c.from.x);
    if (c.from.x == c.to.x) {
      Click(c.from);
    } else {
      Drag(c.from, c.to);
    }
    const std::array<LONG, 4> placed = Frame(item);
    if (c.from.x == c.to.x) {
      EXPECT_EQ(placed[2], own[2]);
      EXPECT_EQ(placed[3], own[3]);
    } else {
      // 48 by 96 pixels: twice as high as wide, whatever the zoom.
      EXPECT_NE(placed[2], own[2]);
      EXPECT_NEAR(placed[3], 2 * placed[2], kInch / 16);
    }
    // Placing the item has to end the image drag too, or the picture would go on following the
    // pointer.
    EXPECT_EQ(::ImageList_GetDragImage(nullptr, nullptr), HIMAGELIST{0});
    EXPECT_EQ(Selected(), std::vector<qxObject*>{item});
    const qx3DTextProps props = RecordOf(item);
    // Only the file names are compared, because the record may keep its files in a folder of its
    // own.
    EXPECT_EQ(Host(std::string(static_cast<LPCSTR>(props.mainFile))).filename(), "Word.png");
    EXPECT_EQ(Host(std::string(static_cast<LPCSTR>(props.firstFile))).filename(), "Word.3dt");
    EXPECT_EQ(Host(std::string(static_cast<LPCSTR>(props.secondFile))).filename(), "Word.mdl");
    char entry[32] = "unread";
    // The default is empty, so an entry set to nothing and a missing one read alike. The text
    // "unread" would remain if the call wrote nothing.
    GetPrivateProfileStringA("QUENDAR", "Project", "", entry, sizeof entry, Win(ini).c_str());
    EXPECT_STREQ(entry, "") << "the entries are cleared";
    EXPECT_EQ(host->GetCurrentTool(), nullptr);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(Text3DTest, ThePathWithBlanksStartsTheRightProgramWithTheIniFileAsItsOneArgument) {
  char before[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof before, before);
  // The 3D program's folder beside this program is its working folder.
  const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "3dtorvex";
  // False if the folder was already there; then it is not this case's to remove.
  const bool made = std::filesystem::create_directory(beside);
  // With an empty script the program only records how it was started and saves nothing, which is
  // what brings up the box checked below.
  Script({});
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxTool3DText);
  const bool reported = WaitForNew();
  // Removed before the assertion, so that a failed wait does not leave the folder behind.
  if (made) std::filesystem::remove(beside);
  ASSERT_TRUE(reported);
  std::string cwd = Win(beside);
  std::replace(cwd.begin(), cwd.end(), '/', '\\');
  // Two arguments are the program itself and the INI path, which arrives in one piece despite its
  // blank.
  EXPECT_EQ(Read(folder / "record.txt"), "argc=2\nargv1=" + Win(ini) + "\ncwd=" + cwd + "\n");
  char after[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof after, after);
  EXPECT_STREQ(after, before) << "the program's own working folder stays";
  EXPECT_EQ(boxes, std::vector<std::string>{"No  image file saved"});
  EXPECT_TRUE(Texts3D().empty());
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
}

TEST_F(Text3DTest, WithoutTheProgramThe3DTextCommandDoesNothing) {
  SetValue("FilePath", Win(folder / "no such program"));
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxTool3DText);
  // No wait is needed: nothing was started, so the state is final when the command returns.
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
  EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
  EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
}

TEST_F(Text3DTest, ClosingWithoutSavingLeavesTheEditedItemAsItWasAndAsksNothing) {
  std::string picture;
  qxObject* item = AddText3D(&picture);
  const std::array<LONG, 4> frame = Frame(item);
  Script({});
  // Putting the host into this state with an item is what starts an edit. The tool is busy until
  // its worker reports.
  host->SetState(bxStateEditObject, item, 0);
  ASSERT_NE(Tool(), nullptr);
  EXPECT_TRUE(Tool()->IsBusy());
  ASSERT_TRUE(WaitForEdit());
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(Frame(item), frame);
  const qx3DTextProps props = RecordOf(item);
  EXPECT_EQ(Host(std::string(static_cast<LPCSTR>(props.firstFile))).filename(), "Logo.3dt");
  // The whole path is compared here, not just the name: the record must still point at the same
  // file.
  EXPECT_STREQ(static_cast<LPCSTR>(props.mainFile), picture.c_str());
  EXPECT_EQ(host->GetState(), bxStateIdle);
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
}

TEST_F(Text3DTest, APictureSavedWithoutItsProjectAsksAndYesClearsTheProjectAndModel) {
  std::string picture;
  qxObject* item = AddText3D(&picture);
  const std::string fresh = Win(folder / "Fresh.png");
  // The project entry is empty while the picture is named, which is the one combination that asks.
  // The fixture's answer is Yes.
  Script({"+" + fresh, "Project=", "OutPut=" + fresh});
  host->SetState(bxStateEditObject, item, 0);
  ASSERT_TRUE(WaitForEdit());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "You just saved picture file, but did't save project file. Do you want to continue.");
  const qx3DTextProps props = RecordOf(item);
  // Yes takes the picture alone, so the old project and the model made from it leave the record.
  EXPECT_STREQ(static_cast<LPCSTR>(props.firstFile), "");
  EXPECT_STREQ(static_cast<LPCSTR>(props.secondFile), "");
  EXPECT_EQ(Host(std::string(static_cast<LPCSTR>(props.mainFile))).filename(), "Fresh.png");
}

TEST_F(Text3DTest, AnEditThatCannotStartThe3DProgramEndsAtOnce) {
  std::string picture;
  qxObject* item = AddText3D(&picture);
  // Without its picture the item cannot be handed over, so the edit has to give up before a
  // program is started.
  std::filesystem::remove(Host(picture));
  host->SetState(bxStateEditObject, item, 0);
  // Checked without pumping messages: the edit must be over when SetState returns, since no worker
  // will report later.
  EXPECT_EQ(host->GetState(), bxStateIdle) << "no 3D program runs that would end the edit";
  EXPECT_EQ(host->GetCurrentTool(), nullptr);
  EXPECT_TRUE(AfxGetMainWnd()->IsWindowEnabled());
  EXPECT_FALSE(std::filesystem::exists(folder / "record.txt"));
}

// The link alone, over the shared INI file.
class Text3DLinkTest : public Text3DTest {};

TEST_F(Text3DLinkTest, AValueLongerThan259CharactersArrivesCut) {
  bxC3DTextLink link;
  link.ClearEntries();
  // 3 + 297 = 300 characters. A buffer of MAX_PATH, 260, holds 259 of them and the terminating
  // zero.
  const std::string longPath = "C:\\" + std::string(297, 'p');
  WritePrivateProfileStringA("QUENDAR", "OutPut", longPath.c_str(), Win(ini).c_str());
  ASSERT_TRUE(link.ReadResult()) << "Yes to the picture without a project";
  EXPECT_EQ(link.GetOutputPath().GetLength(), 259);
  EXPECT_STREQ(link.GetOutputPath(), longPath.substr(0, 259).c_str());
}

TEST_F(Text3DLinkTest, AModelPathIsMadeEvenOfAShortProjectPath) {
  struct Case {
    std::string project;
    std::string model;
  };
  // The last four characters give way to ".mdl": Logo.3dt becomes Logo.mdl. "ab" is shorter than
  // four, so nothing of it is left and the model path is ".mdl" alone.
  for (const Case& c : {Case{Win(folder / "Logo.3dt"), Win(folder / "Logo.mdl")}, Case{"ab", ".mdl"}}) {
    SCOPED_TRACE(c.project);
    bxC3DTextLink link;
    link.ClearEntries();
    WritePrivateProfileStringA("QUENDAR", "Project", c.project.c_str(), Win(ini).c_str());
    // The INI file itself serves as the picture, being a file that is sure to exist.
    WritePrivateProfileStringA("QUENDAR", "OutPut", Win(ini).c_str(), Win(ini).c_str());
    Write(Host(c.project), "p");
    ASSERT_TRUE(link.ReadResult());
    EXPECT_EQ(std::string(link.GetModelPath()), c.model);
    EXPECT_STREQ(link.GetProjectPath(), c.project.c_str());
    // The path "ab" has no folder and lands in the current one, outside the test folder, so it is
    // removed by hand.
    std::filesystem::remove(Host(c.project));
  }
}

TEST_F(Text3DLinkTest, ARefusedResultDeletesOnlyRegularFilesWrittenOnThisRun) {
  const std::filesystem::path target = folder / "precious.txt";
  Write(target, "keep");
  struct Case {
    const char* what;
    std::filesystem::path picture;
    bool kept;
  };
  const Case cases[] = {
      {"a picture saved on this run", folder / "fresh.png", false},
      {"a file from before the run", folder / "old.png", true},
      {"a link to another file", folder / "link.png", true},
      {"a folder", folder / "a folder", true},
  };
  answer = IDNO;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(folder / "old.png", "made before");
    // Dated an hour back, so that the file clearly belongs to the time before the run even where
    // file times are coarse.
    std::filesystem::last_write_time(folder / "old.png",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    bxC3DTextLink handOff;
    handOff.ClearEntries();
    // Written after ClearEntries, unlike old.png, and this order is what makes it a file of this
    // run.
    Write(folder / "fresh.png", "saved now");
    // The link of the previous round has to go first, because create_symlink fails on a name that
    // exists.
    std::filesystem::remove(folder / "link.png");
    std::filesystem::create_symlink(target, folder / "link.png");
    std::filesystem::create_directories(folder / "a folder");
    WritePrivateProfileStringA("QUENDAR", "OutPut", Win(c.picture).c_str(), Win(ini).c_str());
    // A picture without its project, and the user says No.
    EXPECT_FALSE(handOff.ReadResult());
    handOff.DeleteFiles();
    // symlink_status looks at the link itself. A plain exists would follow it and tell only
    // whether the target is there.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.picture)), c.kept);
  }
  EXPECT_EQ(Read(target), "keep");
}

}  // namespace
}  // namespace qndtest_editor
