// Start-up on a recording platform: the steps in their order, a failing
// step ends it at once, and the choices of the first document.
#include <qndul50/settings.h>

#include "app_fixture.h"
#include "resources/quendar_ids.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::Log;
using qndtest_app::WriteFixture;

// Boxes are compared with this whole text. It is expected where start-up falls back to the blank
// presentation and the test has set no template for it.
const char* const kBlankMissing =
    "The Blank Presentation template was not found. Please re-install Quendar 5.0 to correct the problem. Press OK "
    "to continue without a template.";

// Call this before Start, so that start-up finds the value. A failed assertion leaves only this
// helper, and the calling test goes on.
void SetFolder(LPCSTR name, LPCSTR value) {
  bxCMachineRegSettings machine;
  ASSERT_TRUE(machine.WriteString("Directories", name, value));
}

// Entries must match in full, so "RunStartupDialog open-last" is not counted as
// "RunStartupDialog".
int Count(const Log& log, const std::string& entry) { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

TEST_F(AppTest, StartsInItsFixedOrder) {
  SetFolder("Context Help", "D:\\help");
  ASSERT_TRUE(Start());
  // The whole log is compared, so an added, lost or moved step fails the test. Entries carry their
  // arguments: the folder set above comes back in the InitHelp entry.
  const Log expected = {
      "RegisterGenericWindowClass", "RegisterControlClasses", "InitHelp D:\\help", "ShowSplash", "InitOle",
      "EnableControlContainer", "RegisterAppInfoClipboardFormat", "CreateComponentsCatalogue", "LoadExtensionLibrary",
      "Enable3dControls", "OpenContext", "RegisterUnitEditClass", "RegisterFormattedEditClass",
      "RegisterPreviewCtrlClass", "RegisterPictographEditClass", "RegisterGradEditClass", "RegisterDisplayCtlClass",
      "SetToolbarOptions 551 0", "RunStartupDialog", "RunTipOfTheDay", "LoadPreviewBrowsers",
      "AddBrowserEntries 42154", "AcceptDroppedFiles"};
  EXPECT_EQ(app->log, expected);
  ASSERT_NE(Doc(), nullptr);
  EXPECT_STREQ(Doc()->GetTitle(), "Untitled");
  EXPECT_NE(Doc()->GetPresentation(), nullptr);
  EXPECT_NE(app->GetEngineContext(), nullptr);
  // A cancelled start-up dialog is the blank presentation, whose template is missing.
  EXPECT_EQ(Boxes(), std::vector<std::string>{kBlankMissing});
}

TEST_F(AppTest, AFailingStepEndsStartUpAtOnce) {
  const char* const steps[] = {"RegisterGenericWindowClass", "RegisterControlClasses", "InitOle", "Enable3dControls",
                               "OpenContext", "RegisterDisplayCtlClass"};
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    // The fixture prepares only one program for each test, so every round replaces it by hand. The
    // failing step is then set on the new program, before Start.
    TearDown();
    SetUp();
    app->failing = step;
    EXPECT_FALSE(Start());
    ASSERT_FALSE(app->log.empty());
    // The failing step is itself logged, and being last shows that nothing ran after it.
    EXPECT_EQ(app->log.back(), step);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    const std::vector<std::string> boxes = Boxes();
    // Of these six steps only InitOle tells the user why the program does not start; the others
    // end without a box.
    if (std::string(step) == "InitOle") {
      EXPECT_EQ(boxes, std::vector<std::string>{
                           "OLE initialization failed.  Make sure that the OLE libraries are the correct version."});
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

TEST_F(AppTest, ACatalogueThatCannotBeMadeEndsStartUp) {
  // The cast is unchecked and relies on the fixture having installed a RecordingWeb. This failure
  // is set on that object, not through the failing member used for the steps above.
  static_cast<qndtest_app::RecordingWeb*>(app->m_neighbours.web.get())->catalogueFails = true;
  EXPECT_FALSE(Start());
  EXPECT_EQ(app->log.back(), "CreateComponentsCatalogue");
}

TEST_F(AppTest, WithoutTheExtensionLibraryTheAssistantStaysOffSilently) {
  app->realExtensionLibrary = true;
  ASSERT_TRUE(Start());
  // The handle stays 0 and start-up still succeeds. The one box is about the blank template, so
  // the absent library is not reported.
  EXPECT_EQ(app->m_hExtensionLibrary, 0u);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kBlankMissing});
}

// A missing file or a folder is named, in the form the user typed it,
// before the start-up question comes.
TEST_F(AppTest, AFileThatFailsOnTheCommandLineIsNamedBeforeTheStartupDialog) {
  // The first name is never created and the second is a directory, so both fail to open, for
  // different reasons.
  for (const char* name : {"gone.qsd", "folder.qsd"}) {
    SCOPED_TRACE(name);
    TearDown();
    SetUp();
    std::filesystem::create_directory(PathOf("folder.qsd"));
    ASSERT_TRUE(Start(PathOf(name)));
    EXPECT_EQ(Count(app->log, "RunStartupDialog"), 1);
    EXPECT_TRUE(app->m_bCommandLineFailed);
    // The failed name is cleared from the command line, and the document that follows has no path.
    EXPECT_STREQ(app->m_lpCmdLine, "");
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
    const std::vector<std::string> boxes = Boxes();
    ASSERT_FALSE(boxes.empty());
    // Only the first box is checked, because falling back to the blank presentation may add its
    // own.
    EXPECT_EQ(boxes.front(), "Failed to open document " + PathOf(name) + ".");
  }
}

TEST_F(AppTest, OpenLastWithAnEmptyListActsAsTheBlankPresentation) {
  // The scripted answers are used one for each showing of the start-up dialog. No recent file is
  // set here, so the dialog is logged without the open-last suffix.
  app->scripts.startup = {ID_STARTUP_OPEN_LAST};
  ASSERT_TRUE(Start());
  EXPECT_EQ(Count(app->log, "RunStartupDialog"), 1);
  EXPECT_EQ(Boxes(), std::vector<std::string>{kBlankMissing});
}

TEST_F(AppTest, TheBlankPresentationOpensAsUntitled) {
  const std::string blank = PathOf("blank.qst");
  WriteFixture(blank, 2);
  SetFolder("Blank Presentation", WinPath(blank).c_str());
  ASSERT_TRUE(Start());
  ASSERT_NE(Doc(), nullptr);
  EXPECT_STREQ(Doc()->GetTitle(), "Untitled");
  // The template supplies the content but not the identity: title, path and template flag are
  // those of a new document.
  EXPECT_TRUE(Doc()->GetPathName().IsEmpty());
  EXPECT_FALSE(Doc()->IsTemplate());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(AppTest, ACancelledChooserBringsTheDialogBack) {
  struct Case {
    INT_PTR choice;
    const char* chooser;
  };
  const Case cases[] = {{ID_STARTUP_TEMPLATE, "RunTemplateFileDialog 0"},
                        {ID_STARTUP_SPRINGBOARD, "RunTemplateFileDialog 2"},
                        {ID_STARTUP_OPEN, "RunOpenFileDialog"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chooser);
    TearDown();
    SetUp();
    // The first answer opens a chooser, which is cancelled, and the second answers the dialog when
    // it returns. Without that second answer nothing would be scripted for the repeat.
    app->scripts.startup = {c.choice, ID_STARTUP_BLANK};
    ASSERT_TRUE(Start());
    const auto first = std::find(app->log.begin(), app->log.end(), "RunStartupDialog");
    ASSERT_NE(first, app->log.end());
    // This copies three entries from the first dialog on, so at least two must follow it. They
    // have to be adjacent: dialog, chooser, dialog.
    const Log dialogs(first, first + 3);
    EXPECT_EQ(dialogs, (Log{"RunStartupDialog", c.chooser, "RunStartupDialog"}));
  }
}

TEST_F(AppTest, OpenLastOpensTheFirstRecentFile) {
  const std::string last = PathOf("last.qsd");
  WriteFixture(last, 3);
  {
    // The inner block destroys the settings object before Start reads the list. Value "0" is the
    // first recent file.
    bxCUserRegSettings user;
    ASSERT_TRUE(user.WriteString("File Dialog (OPENDOC)", "0", last.c_str()));
  }
  app->scripts.startup = {ID_STARTUP_OPEN_LAST};
  ASSERT_TRUE(Start());
  EXPECT_EQ(Count(app->log, "RunStartupDialog open-last"), 1);
  // The recent documents entry keeps the path as stored in the settings, while the document
  // reports its Windows form.
  EXPECT_EQ(Count(app->log, "AddToRecentDocs " + last), 1);
  ASSERT_NE(Doc(), nullptr);
  EXPECT_STREQ(Doc()->GetPathName(), WinPath(last).c_str());
}

TEST_F(AppTest, AQuotedNameIsTheOpenPath) {
  const std::string path = PathOf("talk.qsd");
  WriteFixture(path, 2);
  ASSERT_TRUE(Start("\"" + path + "\""));
  EXPECT_EQ(Count(app->log, "RunStartupDialog"), 0);
  bxCQndDoc* doc = Doc();
  ASSERT_NE(doc, nullptr);
  EXPECT_STREQ(doc->GetPathName(), WinPath(path).c_str());
  qxObject* presentation = doc->GetPresentation();
  // Opening the same quoted name again must return the document already open. The unchanged
  // presentation pointer shows that the file was not loaded a second time.
  EXPECT_EQ(app->OpenDocumentFile(("\"" + path + "\"").c_str()), doc);
  EXPECT_EQ(doc->GetPresentation(), presentation);
}

TEST_F(AppTest, ExitAfterAFailingContextCloseFreesEverything) {
  ASSERT_TRUE(Start());
  app->CloseAllDocuments(TRUE);
  // The documents are closed first, then the engine context, ahead of ExitInstance. Its own close
  // then fails and it returns -1, yet the stores, the recent file list, the catalogue and the
  // preview browsers must still be dealt with, the last two once each.
  ASSERT_EQ(app->CloseEngineContext(), qxOK);
  started = false;
  EXPECT_EQ(app->ExitInstance(), -1);
  EXPECT_EQ(app->GetUserStore(), nullptr);
  EXPECT_EQ(app->GetMachineStore(), nullptr);
  EXPECT_EQ(app->m_pRecentFileList, nullptr);
  EXPECT_EQ(Count(app->log, "DeleteComponentsCatalogue"), 1);
  EXPECT_EQ(Count(app->log, "SavePreviewBrowsers"), 1);
}

}  // namespace
