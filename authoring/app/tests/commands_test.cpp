// The commands the application answers itself.
#include <platform/afx/archive.h>
#include <platform/afx/cmd_ui.h>
#include <platform/afx/mem_file.h>

#include "app_fixture.h"
#include "resources/quendar_ids.h"

namespace {

using qndtest_app::AppTest;
using qndtest_app::WriteFixture;

TEST_F(AppTest, RecentFileCommandsOpenTheirEntryAndAreHandledWhenTheFileIsGone) {
  ASSERT_TRUE(Start());
  const std::string first = PathOf("first.qsd");
  const std::string second = PathOf("second.qsd");
  WriteFixture(first, 2);
  WriteFixture(second, 2);
  app->m_pRecentFileList->Add(second.c_str());
  app->m_pRecentFileList->Add(first.c_str());
  // Entry 2 opens, and an opened file moves to the head of the list.
  EXPECT_TRUE(app->OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
  EXPECT_STREQ(Doc()->GetPathName(), WinPath(second).c_str());
  EXPECT_STREQ((*app->m_pRecentFileList)[0], WinPath(second).c_str());
  EXPECT_TRUE(app->OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
  EXPECT_STREQ(Doc()->GetPathName(), WinPath(first).c_str());

  // A file that is gone: handled, no message, and the entry leaves the list.
  std::filesystem::remove(second);
  platform::user::ClearMessageBoxRecord();
  ASSERT_STREQ((*app->m_pRecentFileList)[1], WinPath(second).c_str());
  EXPECT_TRUE(app->OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
  EXPECT_STREQ(Doc()->GetPathName(), WinPath(first).c_str());
  EXPECT_TRUE(Boxes().empty());
  for (int i = 0; i < app->m_pRecentFileList->GetSize(); ++i)
    EXPECT_NE((*app->m_pRecentFileList)[i].CompareNoCase(WinPath(second).c_str()), 0) << i;
  // An entry past the list is handled too.
  EXPECT_TRUE(app->OnOpenRecentFile(ID_FILE_MRU_FILE1 + 15));
}

TEST_F(AppTest, FileNewOpensTheChosenTemplateAsUntitledUnlessItIsEdited) {
  ASSERT_TRUE(Start());
  const std::string path = PathOf("design.qst");
  WriteFixture(path, 1);
  // The last choice opens the template that is open already: as a new
  // presentation it is opened again, untitled.
  for (BOOL edit : {FALSE, TRUE, FALSE}) {
    SCOPED_TRACE(edit);
    qndFileChoice choice;
    choice.path = path.c_str();
    choice.editTemplate = edit;
    app->scripts.templates.push_back({IDOK, choice});
    app->OnFileNew();
    ASSERT_NE(Doc(), nullptr);
    EXPECT_STREQ(Doc()->GetPathName(), edit ? WinPath(path).c_str() : "");
    EXPECT_FALSE(app->m_bOpenAsUntitled);
    EXPECT_FALSE(app->m_bOpenTemplateAsNew);
  }
}

TEST_F(AppTest, SerializeLongsRoundTrips) {
  const LONG values[4] = {1, -2, 0x7FFFFFFF, 40003};
  CMemFile file;
  {
    CArchive store(&file, CArchive::store);
    LONG copy[4];
    std::copy(std::begin(values), std::end(values), copy);
    EXPECT_EQ(bxCQndApp::SerializeLongs(store, copy, 4), 0u);
  }
  EXPECT_EQ(file.GetLength(), 16u);
  file.SeekToBegin();
  CArchive load(&file, CArchive::load);
  LONG back[4] = {};
  EXPECT_EQ(bxCQndApp::SerializeLongs(load, back, 4), 16u);
  EXPECT_TRUE(std::equal(std::begin(values), std::end(values), back));
}

TEST_F(AppTest, TheMediaCatalogueStartsThroughTheHub) {
  ASSERT_TRUE(Start());
  app->m_pMainWnd->SendMessage(WM_COMMAND, ID_MEDIA_CATALOGUE);
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "LaunchAmbrolex -nosplash"), 1);
}

class FakePreview : public qndPreviewSettings {
 public:
  void ChooseBrowser(UINT id) override { chosen.push_back(id); }
  BOOL RunDefineBrowsers() override {
    ++defined;
    return changes;
  }
  void RebuildBrowserMenu(CMenu* menu) override { rebuilt += menu != nullptr ? 1 : 0; }
  std::vector<UINT> chosen;
  int defined = 0;
  int rebuilt = 0;
  BOOL changes = FALSE;
};

class CheckRecorder : public CCmdUI {
 public:
  void SetCheck(int check) override { checked = check; }
  int checked = -1;
};

// The check the command's update handler gives, or -1 when it gives none.
int CheckOf(CCmdTarget* app, UINT id) {
  CheckRecorder ui;
  ui.m_nID = id;
  ui.DoUpdate(app, FALSE);
  return ui.checked;
}

TEST_F(AppTest, PreviewCommandsSetTheModeJavaAndBrowserAndDoNothingWithoutSettings) {
  ASSERT_TRUE(Start());
  CWnd* main = app->m_pMainWnd;
  // Without preview settings nothing changes and the command UI is left alone.
  for (UINT id : {UINT{ID_PREVIEW_DYNAMIC_HTML}, UINT{ID_PREVIEW_USE_JAVA}, UINT{212}, UINT{ID_DEFINE_BROWSERS}})
    main->SendMessage(WM_COMMAND, id);
  EXPECT_EQ(CheckOf(app.get(), ID_PREVIEW_STATIC_HTML), -1);
  EXPECT_EQ(CheckOf(app.get(), ID_PREVIEW_USE_JAVA), -1);

  FakePreview preview;
  static_cast<qndtest_app::RecordingWeb*>(app->m_neighbours.web.get())->preview = &preview;
  struct ModeCase {
    UINT command;
    LONG mode;
  };
  for (const ModeCase c : {ModeCase{ID_PREVIEW_STATIC_HTML, 2}, ModeCase{ID_PREVIEW_DYNAMIC_HTML, 1},
                           ModeCase{ID_PREVIEW_AUTO_DETECT, 0}}) {
    main->SendMessage(WM_COMMAND, c.command);
    EXPECT_EQ(preview.m_nMode, c.mode);
    for (UINT id = ID_PREVIEW_AUTO_DETECT; id <= ID_PREVIEW_STATIC_HTML; ++id)
      EXPECT_EQ(CheckOf(app.get(), id), id == c.command ? 1 : 0) << c.command << " " << id;
  }
  main->SendMessage(WM_COMMAND, ID_PREVIEW_USE_JAVA);
  EXPECT_TRUE(preview.m_bUseJava);
  EXPECT_EQ(CheckOf(app.get(), ID_PREVIEW_USE_JAVA), 1);
  main->SendMessage(WM_COMMAND, ID_PREVIEW_USE_JAVA);
  EXPECT_FALSE(preview.m_bUseJava);

  main->SendMessage(WM_COMMAND, 212);
  EXPECT_EQ(preview.chosen, std::vector<UINT>{212});
  // The browser entries are rebuilt only when the definitions changed.
  main->SendMessage(WM_COMMAND, ID_DEFINE_BROWSERS);
  preview.changes = TRUE;
  main->SendMessage(WM_COMMAND, ID_DEFINE_BROWSERS);
  EXPECT_EQ(preview.defined, 2);
  EXPECT_EQ(preview.rebuilt, 1);
}

TEST_F(AppTest, ThePaletteWizardRunsFromTheDocumentsCommand) {
  ASSERT_TRUE(Start());
  app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PALETTE_WIZARD);
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "RunPaletteWizard"), 1);
}

}  // namespace
