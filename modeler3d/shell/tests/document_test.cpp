// The one document inside the test: opening by kind, a damaged or stopped
// open that leaves the document as it was, saving under the project
// extension, failed saves, the mode of saved files, and recent files that
// are gone.
#include <platform/clock.h>
#include <platform/user/commdlg.h>
#include <sys/stat.h>

#include "geometry/object_rotation.h"
#include "geometry/object_store.h"
#include "images/scene_context.h"
#include "images/scene_services.h"
#include "scene/model_file.h"
#include "scene/undo_journal.h"
#include "shell/app/resource_ids.h"
#include "shell/document/main_frame.h"
#include "shell/profile/settings_store.h"
#include "torvex_app_fixture.h"

namespace {

using namespace torvextest;

// Opens, saves and renders projects through the application's one document and judges the result
// from outside: message boxes, path name, modified flag, recent files and rendered pixels. Open
// hands a path to OpenByKind and pumps the messages, after which a case reads those places. The
// boxes pile up in one list, so a case empties it before the action whose boxes it compares. A
// copy of the last render serves as a fingerprint of the scene when an open or a render is
// expected to change nothing. Two further parts use a document without a window and the Save Image
// dialog.
class TorvexDocument : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    ASSERT_TRUE(Start());
    // Drops boxes that came up during the start, so that a case sees those of its own actions.
    boxes_.clear();
  }
  void Open(const std::string& path) {
    FilePath file;
    // A failed assertion leaves this helper, not the calling case, which runs on with the document
    // it had and is reported as failed.
    ASSERT_TRUE(file.Set(path.c_str()));
    app_->OpenByKind(file, TRUE);
    Pump();
  }
  std::string Recent(int index) const {
    // An index past the end gives an empty string, so a case can check that an entry is gone
    // without asking for the size.
    return index < app_->m_pRecentFileList->GetSize() ? std::string((*app_->m_pRecentFileList)[index]) : "";
  }
  // The sample's model written as a model file under another name.
  void SaveSampleModel(const std::string& path) {
    // Saving works from the open document, so after this call the sample is the current one
    // whatever was open before.
    Open(In("PROJECTS\\Sample.3dt"));
    FilePath model;
    ASSERT_TRUE(model.Set(path.c_str()));
    ASSERT_NE(SaveModelFile(model), 0);
  }
};



TEST_F(TorvexDocument, FilesOpenByTheirExtensionAndAModelInCapitalsTakesTheProjectExtension) {
  SaveSampleModel(In("logo.mdl"));
  SaveSampleModel(In("LOGO.MDL"));
  fs::copy_file(folder_ / "PROJECTS" / "Sample.3dt", folder_ / "PROJECTS" / "Older.SCR");
  fs::copy_file(folder_ / "PROJECTS" / "Sample.3dt", folder_ / "PROJECTS" / "Capital.3DT");
  Write(folder_ / "notes.txt", "not a project");
  struct Case {
    std::string file;
    std::string path;  // empty: refused
  };
  // The two models differ in the case of their names alone: the lower-case one keeps its path,
  // while the one in capitals is given the project extension in capitals.
  const Case cases[] = {
      {In("logo.mdl"), In("logo.mdl")},
      {In("LOGO.MDL"), In("LOGO.3DT")},
      {In("PROJECTS\\Older.SCR"), In("PROJECTS\\Older.SCR")},
      {In("PROJECTS\\Capital.3DT"), In("PROJECTS\\Capital.3DT")},
      {In("notes.txt"), ""},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    // Gives the document a known path before each file, so that a refused open can be shown to
    // have left it alone.
    Doc()->SetPathName(In("before.3dt").c_str(), FALSE);
    Open(c.file);
    if (c.path.empty()) {
      EXPECT_EQ(BoxTexts(), std::vector<std::string>{"'" + c.file + "' is not a valid project or model file."});
      EXPECT_STREQ(Doc()->GetPathName(), In("before.3dt").c_str());
      EXPECT_FALSE(app_->LastOpenSucceeded());
    } else {
      EXPECT_TRUE(boxes_.empty()) << c.file << ": " << (boxes_.empty() ? "" : boxes_[0].text);
      EXPECT_STREQ(Doc()->GetPathName(), c.path.c_str()) << c.file;
      EXPECT_EQ(Recent(0), c.path);
      EXPECT_EQ(Doc()->IsSceneModified(), 0);
      // What the loading recorded is no step to undo.
      ASSERT_NE(InstalledUndoJournal(), nullptr);
      EXPECT_FALSE(InstalledUndoJournal()->IsUndoEnabled()) << c.file;
      // Files were opened from the PROJECTS folder too, yet the current folder must remain the
      // program's own.
      EXPECT_EQ(fs::current_path(), folder_);
    }
  }
}

TEST_F(TorvexDocument, ADamagedProjectOverAModifiedDocumentLeavesItAsItWas) {
  Open(In("PROJECTS\\Sample.3dt"));
  const std::vector<std::uint8_t> sample = Doc()->GetLastRender().Pixels();
  const std::vector<char> whole = Bytes(folder_ / "PROJECTS" / "Sample.3dt");
  // Half of a good project begins correctly and then ends too early, so reading fails part of the
  // way through. The other file is wrong from its first byte.
  Write(folder_ / "Truncated.3dt", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
  Write(folder_ / "Garbage.3dt", std::string(3000, '\x9c'));
  for (const char* damaged : {"Truncated.3dt", "Garbage.3dt"}) {
    Doc()->SetSceneModified(1);
    boxes_.clear();
    // Answers the question about saving the changes with No, which lets the open go on to the
    // damaged file. The question and the refusal make the two boxes expected below.
    answers_ = {IDNO};
    Open(In(damaged));
    ASSERT_EQ(boxes_.size(), 2u) << damaged;
    EXPECT_NE(boxes_[0].text.find("Save changes"), std::string::npos);
    EXPECT_EQ(boxes_[1].text, "'" + In(damaged) + "' is not a valid project or model file.");
    EXPECT_STREQ(Doc()->GetTitle(), "Sample.3dt");
    EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str());
    // Answering No did not clear the flag: as the new file never replaced the document, its
    // changes still wait to be saved.
    EXPECT_EQ(Doc()->IsSceneModified(), 1);
    // Drawn afresh from the scene, because the kept picture would match even if the scene behind
    // it had been damaged.
    ASSERT_TRUE(Doc()->RenderAgain());
    EXPECT_TRUE(Doc()->GetLastRender().Pixels() == sample) << damaged;
  }
}

// A clock on which every reading is a quarter of a second after the last.
class SlowClock final : public platform::ClockSource {
 public:
  // Time moves on because the clock is read: after eight readings two seconds have passed, without
  // any real waiting.
  std::uint64_t nanoseconds() override { return now_ += 250'000'000; }
  // Moves the time forward by the whole sleep and returns at once.
  void sleep(std::uint64_t nanoseconds) override { now_ += nanoseconds; }

 private:
  std::uint64_t now_ = 0;
};

// Once the status bar tells that a file is being read, a timer some clock
// readings later presses Escape: the press comes while the reader runs.
LRESULT CALLBACK EscapeWhileReading(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // 2000 milliseconds are eight readings of the slow clock, which puts the key press inside the
    // reading. If the status bar does not say Opening, no timer starts and no Escape is pressed.
    if (frame && frame->GetStatusBar().GetPaneText(0).Find("Opening") >= 0) SetTimer(window, 1, 2000, nullptr);
    return 0;
  }
  if (message == WM_TIMER) {
    // A timer repeats until it is killed, so this keeps Escape to a single press.
    KillTimer(window, 1);
    PostMessageA(0, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(0, WM_KEYUP, VK_ESCAPE, 0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(TorvexDocument, NewObjectsTakeTheDefaultColourOfTheOpenProject) {
  // The pointer is read when the function is called, not here, so the check for null on the next
  // line still comes before its first use.
  const auto current = [] { return static_cast<std::uint32_t>(*g_intHolder->ValueAddress()); };
  ASSERT_NE(g_intHolder, nullptr);
  // A project of its own gold (the sample saved so), the template's light grey.
  Open(In("PROJECTS\\Sample.3dt"));
  // The lowest byte is red: 0xE6 is 230, 0xB4 is 180 and 0x28 is 40, the three values checked on
  // the new object below.
  SetSceneDefaultColor(0x0128B4E6u);
  ASSERT_TRUE(Doc()->DoSave(In("PROJECTS\\Gold.3dt").c_str(), TRUE));
  // With the flag cleared, the next open has no changes to ask about.
  Doc()->SetSceneModified(0);
  Open(In("TEMPLATES\\Default.3DT"));
  // Makes sure the gold is gone before the project is opened again, so that its return can be
  // credited to the file.
  ASSERT_EQ(current(), kBuiltInSceneColor);
  Open(In("PROJECTS\\Gold.3dt"));
  EXPECT_EQ(current(), 0x0128B4E6u);
  // Made directly in the object table, without a tool, so its colour comes from the current
  // default.
  const std::int16_t made = CreateObjectRecord(0, 0);
  ASSERT_GE(made, 0);
  EXPECT_EQ(GetObjectRecord(made)->color[0], 230);
  EXPECT_EQ(GetObjectRecord(made)->color[1], 180);
  EXPECT_EQ(GetObjectRecord(made)->color[2], 40);
  Doc()->SetSceneModified(0);
  Open(In("TEMPLATES\\Default.3DT"));
  EXPECT_EQ(current(), kBuiltInSceneColor);
  // A damaged project leaves the colour of the one before it.
  Open(In("PROJECTS\\Gold.3dt"));
  Write(folder_ / "PROJECTS" / "Broken.3dt", std::string(3000, '\x9c'));
  boxes_.clear();
  Open(In("PROJECTS\\Broken.3dt"));
  EXPECT_FALSE(app_->LastOpenSucceeded());
  EXPECT_EQ(current(), 0x0128B4E6u);
  // Without a template a new scene takes the built-in colour.
  fs::remove(folder_ / "TEMPLATES" / "Default.3DT");
  // The gold is still current at this point, so the built-in colour found afterwards was set by
  // this call.
  Doc()->LoadDefaultProject();
  EXPECT_EQ(current(), kBuiltInSceneColor);
  EXPECT_EQ(SceneColorValue, kBuiltInSceneColor);
}

TEST_F(TorvexDocument, AnOpenStoppedByEscapeSaysNothingAndLeavesTheDocument) {
  Open(In("PROJECTS\\Sample.3dt"));
  const std::vector<std::uint8_t> sample = Doc()->GetLastRender().Pixels();
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = EscapeWhileReading;
  windowClass.lpszClassName = "EscapeWhileReading";
  RegisterClassA(&windowClass);
  // A hidden helper window that exists to receive the command and the timer.
  const HWND presser = CreateWindowExA(0, "EscapeWhileReading", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  platform::SetClockSource(std::make_shared<SlowClock>());
  // Posted before the open begins and not handled until the open itself looks at its messages,
  // when the status bar can already say Opening.
  PostMessageA(presser, WM_COMMAND, 0, 0);
  boxes_.clear();
  FilePath other;
  ASSERT_TRUE(other.Set(In("TEMPLATES\\Default.3DT").c_str()));
  // Called directly and not through Open, whose Pump would run further messages while the slow
  // clock and the helper window are still in place.
  app_->OpenByKind(other, TRUE);
  platform::SetClockSource(nullptr);
  DestroyWindow(presser);
  EXPECT_FALSE(app_->LastOpenSucceeded());
  // A damaged file is reported in a box, but an open that the user stopped is not.
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text);
  // The open has to clear the stop itself; left set, it would also end the render below.
  EXPECT_EQ(AbortState, 0);
  EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str());
  ASSERT_TRUE(Doc()->RenderAgain());
  EXPECT_TRUE(Doc()->GetLastRender().Pixels() == sample);
}

TEST_F(TorvexDocument, EscapeStopsARenderAndTheViewKeepsTheLastOne) {
  Open(In("PROJECTS\\Sample.3dt"));
  const std::vector<std::uint8_t> sample = Doc()->GetLastRender().Pixels();
  Open(In("TEMPLATES\\Default.3DT"));
  const std::vector<std::uint8_t> empty = Doc()->GetLastRender().Pixels();
  // If the two pictures were equal, the comparisons that follow would prove nothing.
  ASSERT_FALSE(empty == sample);
  Open(In("PROJECTS\\Sample.3dt"));
  // Changes the scene through the document itself, so the last render still shows the sample while
  // the scene is already the template's.
  ASSERT_TRUE(Doc()->OnOpenDocument(In("TEMPLATES\\Default.3DT").c_str()));
  // The keys are in the queue before the render starts, so it finds them when it looks for a stop.
  PostMessageA(0, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageA(0, WM_KEYUP, VK_ESCAPE, 0);
  EXPECT_FALSE(Doc()->RenderAgain());
  EXPECT_EQ(AbortState, 0);
  EXPECT_TRUE(Doc()->GetLastRender().Pixels() == sample);
  // Render (F4) draws the scene as it now is.
  Command(ID_RENDER);
  EXPECT_TRUE(Doc()->GetLastRender().Pixels() == empty);
}

TEST_F(TorvexDocument, SaveNamesTakeTheProjectExtension) {
  // A name without an extension gets .3dt, and one ending in a dot does not get a second dot. An
  // extension that is already there stays, even a foreign one, and the dot in the folder a.b does
  // not count as one.
  const std::pair<const char*, const char*> cases[] = {
      {"foo", "foo.3dt"}, {"foo.", "foo.3dt"}, {"foo.txt", "foo.txt"}, {"C:\\a.b\\foo", "C:\\a.b\\foo.3dt"},
      {"LOGO.3DT", "LOGO.3DT"}};
  for (const auto& [typed, saved] : cases) EXPECT_STREQ(ProjectSaveName(typed), saved) << typed;
  // Upper and lower case are treated alike, and a name without an extension is not accepted.
  for (const auto& [name, accepted] : std::initializer_list<std::pair<const char*, bool>>{
           {"a.3dt", true}, {"A.3DT", true}, {"a.txt", false}, {"a.mdl", false}, {"a", false}})
    EXPECT_EQ(HasProjectExtension(name), accepted) << name;
}

TEST_F(TorvexDocument, AModelOpenedInCapitalsSavesAsAProjectBesideIt) {
  SaveSampleModel(In("LOGO.MDL"));
  Open(In("LOGO.MDL"));
  // The document already bears the project's name although no such file has been written yet, so
  // Save needs no dialog to find its target.
  ASSERT_STREQ(Doc()->GetPathName(), In("LOGO.3DT").c_str());
  Doc()->SetSceneModified(1);
  boxes_.clear();
  Command(ID_FILE_SAVE);
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text);
  EXPECT_TRUE(fs::exists(folder_ / "LOGO.3DT"));
  EXPECT_EQ(Doc()->IsSceneModified(), 0);
  EXPECT_EQ(Recent(0), In("LOGO.3DT"));

  // Under a lower-case model name, the save refuses to overwrite the model.
  SaveSampleModel(In("logo2.mdl"));
  Open(In("logo2.mdl"));
  // The model's bytes are kept to show that the refused save did not write over them.
  const std::vector<char> model = Bytes(folder_ / "logo2.mdl");
  Doc()->SetSceneModified(1);
  boxes_.clear();
  Command(ID_FILE_SAVE);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Projects can only be saved with the extension .3dt."});
  EXPECT_EQ(Bytes(folder_ / "logo2.mdl"), model);
  // A refused save must not clear the flag, or the changes could be dropped later without a
  // question.
  EXPECT_EQ(Doc()->IsSceneModified(), 1);
}

TEST_F(TorvexDocument, AFailedWriteKeepsTheDocumentModified) {
  Open(In("PROJECTS\\Sample.3dt"));
  Doc()->SetSceneModified(1);
  boxes_.clear();
  // The folders on this path do not exist, so the file cannot be created. The path and the
  // modified flag must stay as they were before the attempt.
  EXPECT_FALSE(Doc()->DoSave(In("missing\\folder\\x.3dt").c_str(), TRUE));
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"An error occured while trying to save the project.  Please check "
                                                 "your available disk space and try again."});
  EXPECT_EQ(Doc()->IsSceneModified(), 1);
  EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str());
}

TEST_F(TorvexDocument, AFailingSaveAsKeepsTheFileOfTheChosenName) {
  Open(In("PROJECTS\\Sample.3dt"));
  Write(folder_ / "keep.3dt", "the project that was there");
  // The model file beside it cannot be written: a folder holds its name.
  fs::create_directories(folder_ / "keep.MDL");
  // Typed without an extension, so the save goes to keep.3dt, where a file already lies.
  DriveDialogs({TypeAndOk(In("keep"))});
  boxes_.clear();
  Command(ID_FILE_SAVE_AS);
  std::ifstream kept(folder_ / "keep.3dt");
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "the project that was there");
  ASSERT_FALSE(boxes_.empty());
  // Other boxes may come before the error, so the last one is examined and their number is left
  // open.
  EXPECT_NE(boxes_.back().text.find("An error occured"), std::string::npos);
  EXPECT_STREQ(Doc()->GetPathName(), In("PROJECTS\\Sample.3dt").c_str());

  // With the way clear, the same Save As writes the project and takes its name.
  fs::remove(folder_ / "keep.MDL");
  DriveDialogs({TypeAndOk(In("keep"))});
  Command(ID_FILE_SAVE_AS);
  EXPECT_STREQ(Doc()->GetPathName(), In("keep.3dt").c_str());
  // The text that lay there before is 26 characters long, so a size above 100 shows that a real
  // project has taken its place.
  EXPECT_GT(fs::file_size(folder_ / "keep.3dt"), 100u);
}

TEST_F(TorvexDocument, ASavedProjectAndModelGetTheModeAnOrdinaryCreateGives) {
  Open(In("PROJECTS\\Sample.3dt"));
  struct Case {
    const char* what;
    mode_t umask;
    int before;  // the mode of the files replaced; 0 for none
    int after;
  };
  // A new file gets 0666 less the bits of the umask: 022 leaves 0644, 002 leaves 0664 and 077
  // leaves 0600. In the last row a new file would get 0644, so 0640 shows that the mode of the
  // replaced file was kept.
  const Case cases[] = {
      {"new files, umask 022", 022, 0, 0644},
      {"new files, umask 002", 002, 0, 0664},
      {"new files, umask 077", 077, 0, 0600},
      {"replaced files keep their mode", 022, 0640, 0640},
  };
  // The umask can be read only by setting one, so the old value is taken here and put back after
  // the loop. It belongs to the whole process and would otherwise reach later cases.
  const mode_t kept = ::umask(022);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::umask(c.umask);
    for (const char* name : {"modes.3dt", "modes.MDL"}) {
      // The files of the row before must go first, or a row for new files would in fact replace
      // existing ones.
      fs::remove(folder_ / name);
      if (c.before == 0) continue;
      Write(folder_ / name, "before");
      // Set separately because the umask also shapes the mode of the file just written.
      fs::permissions(folder_ / name, static_cast<fs::perms>(c.before));
    }
    EXPECT_TRUE(Doc()->DoSave(In("modes.3dt").c_str(), TRUE));
    for (const char* name : {"modes.3dt", "modes.MDL"})
      EXPECT_EQ(fs::status(folder_ / name).permissions(), static_cast<fs::perms>(c.after)) << name;
  }
  ::umask(kept);
}

TEST_F(TorvexDocument, ARecentFileThatIsEmptyOrGoneIsReportedAndLeavesTheList) {
  Write(folder_ / "empty.3dt", "");
  for (const char* name : {"PROJECTS\\Sample.3dt", "empty.3dt", "TEMPLATES\\Default.3DT"})
    app_->AddToRecentFileList(In(name).c_str());
  // The newest file comes first: after adding the sample, the empty file and the template, the
  // empty file stands at index 1.
  ASSERT_EQ(Recent(1), In("empty.3dt"));
  boxes_.clear();
  // The first menu entry stands for index 0, so this one opens the empty file.
  Command(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Error while opening " + In("empty.3dt") + "."});
  EXPECT_EQ(Recent(0), In("TEMPLATES\\Default.3DT"));
  EXPECT_EQ(Recent(1), In("PROJECTS\\Sample.3dt"));
  // With the empty file gone, the sample has moved up from index 2 to 1 and nothing is left behind
  // it.
  EXPECT_EQ(Recent(2), "");
  app_->SaveStdProfileSettings();
  // The stored names count from 1, so File3 belongs to index 2. It must read as empty, or the
  // removed entry's old place would come back at the next start.
  EXPECT_EQ(ProfileValue("Recent File List", "File3"), "");
  EXPECT_EQ(ProfileValue("Recent File List", "File2"), In("PROJECTS\\Sample.3dt"));
}

}  // namespace

namespace {

// Without an application or a window: the document reads and writes
// projects over the context alone, as a tool or a benchmark uses it.
TEST(TorvexDocumentAlone, ReadsAndWritesProjectsWithoutAWindow) {
  // The environment must name the test folder. A folder of its own is emptied and made current, so
  // nothing from an earlier run is read.
  const fs::path folder = fs::path(std::getenv("QND_TEST_TMP")) / "alone";
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::current_path(folder);
  ModelerContext context;
  context.Path(0).Assign((Windows(folder) + "\\").c_str());
  ASSERT_EQ(context.Startup(), 0);
  {
    // The block destroys the document before the context it works on is shut down.
    CMVDoc doc;
    const std::string sample = Windows(fs::path(QND_TORVEX_INSTALL) / "PROJECTS" / "Sample.3dt");
    ASSERT_TRUE(doc.OnOpenDocument(sample.c_str()));
    int meshes = 0;
    // Goes through every handle and not just the top-level objects, because the five letters are
    // children of the text group.
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
      const ObjectRecord* object = GetObjectRecord(static_cast<std::int16_t>(h));
      meshes += ObjectInUse(*object) && ObjectKind(*object) == kKindMesh;
    }
    EXPECT_EQ(meshes, 5);
    const std::string copy = Windows(folder / "Copy.3dt");
    ASSERT_TRUE(doc.OnSaveDocument(copy.c_str()));
    // Reading the copy back shows that the saved project is complete enough to open, which a
    // successful save alone would not.
    EXPECT_TRUE(doc.OnOpenDocument(copy.c_str()));
    Write(folder / "Garbage.3dt", std::string(500, '\x9c'));
    EXPECT_FALSE(doc.OnOpenDocument(Windows(folder / "Garbage.3dt").c_str()));
  }
  context.Shutdown();
  // Steps out of the folder, which the next run removes when it starts.
  fs::current_path(folder.parent_path());
}

}  // namespace

namespace {

using namespace torvextest;

class TorvexSaveImage : public TorvexAppTest {
 protected:
  void SetUp() override {
    TorvexAppTest::SetUp();
    ASSERT_TRUE(Start());
  }
};

TEST_F(TorvexSaveImage, TheCommandOpensSaveImageNamedForTheProjectAndCancelStoresNothing) {
  FilePath file;
  ASSERT_TRUE(file.Set(In("PROJECTS\\Sample.3dt").c_str()));
  app_->OpenByKind(file, TRUE);
  Pump();
  std::string caption, name;
  // Reads the caption and the proposed name while the dialog is open, then cancels it. Both values
  // are copied out because they share one buffer.
  DriveDialogs({[&](HWND dialog) {
    char text[128] = {};
    GetWindowTextA(dialog, text, sizeof text);
    caption = text;
    GetDlgItemTextA(dialog, 1033, text, sizeof text);
    name = text;
    SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }});
  Command(ID_SAVE_IMAGE);
  EXPECT_EQ(caption, "Save Image");
  // The proposed name is that of the project with the extension of the picture format in place of
  // .3dt.
  EXPECT_EQ(name, "Sample.gif");
  // A size of 0 means that the profile holds nothing under these two ids, so the cancelled dialog
  // stored no settings.
  EXPECT_EQ(app_->Profile()->GetSize(4015), 0);
  EXPECT_EQ(app_->Profile()->GetSize(4146), 0);
}

}  // namespace
