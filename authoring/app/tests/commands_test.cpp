// The commands the application answers itself.
#include <platform/afx/archive.h>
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
  for (BOOL edit : {FALSE, TRUE}) {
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

TEST_F(AppTest, ThePaletteWizardRunsFromTheDocumentsCommand) {
  ASSERT_TRUE(Start());
  app->m_pMainWnd->SendMessage(WM_COMMAND, ID_PALETTE_WIZARD);
  EXPECT_EQ(std::count(app->log.begin(), app->log.end(), "RunPaletteWizard"), 1);
}

}  // namespace
