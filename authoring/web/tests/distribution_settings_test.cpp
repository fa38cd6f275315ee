// The Distribution Wizard's options as the user store and the presentation
// keep them: stored values with their defaults and ranges, the account kept
// without its password anywhere but the password store, an older file's
// password taken once and never written back, and the browser preview's
// request filled from the presentation's wizard data.
#include "web/distribution_job.h"

#include <platform/registry.h>
#include <qnden50/properties.h>
#include <qnden50/webexport.h>
#include <qndul50/settings.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app_fixture.h"
#include "web/web_services.h"

namespace {

namespace fs = std::filesystem;

// Joins the files with no separator and in whatever order the iterator yields them, so the result
// only suits searches for whether some bytes occur. std::string keeps embedded zero bytes, so
// binary files are searched to their end.
std::string AllBytesUnder(const fs::path& folder) {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) all += qndtest_app::Bytes(entry.path().string());
  return all;
}

// Each row stores one integer in an otherwise empty section, reads the options and checks what
// became of it. The rows sit on both sides of the limits: a SplitKb of 105 is kept as 105 / 1000 =
// 0.105, while 100 and 1000001 both fall back to 1.44.
TEST(DistributionSettings, StoredValuesOutsideTheirRangesTakeTheirDefaults) {
  struct Case {
    const char* name;
    LONG stored;
    std::function<void(const qndDistributionOptions&)> expect;
  };
  // HTML Format packs three options into one integer: 8 is the static flag, 16 the dynamic flag
  // and the rest the format number. 24 is 8 + 16 with format 0, so the format becomes 1 but both
  // flags survive; 4 + 16 keeps format 4 with the dynamic flag alone. A JPEG Quality out of range
  // reads as 0, unlike a missing one, which reads as 1.
  const Case cases[] = {
      {"HTML Format", 24, [](const auto& o) { EXPECT_EQ(o.format, 1); EXPECT_TRUE(o.staticHtml); EXPECT_TRUE(o.dynamicHtml); }},
      {"HTML Format", 4 + 16, [](const auto& o) { EXPECT_EQ(o.format, 4); EXPECT_FALSE(o.staticHtml); EXPECT_TRUE(o.dynamicHtml); }},
      {"HTML Format", 7, [](const auto& o) { EXPECT_EQ(o.format, 1); }},
      {"SplitKb", 100, [](const auto& o) { EXPECT_DOUBLE_EQ(o.splitSize, 1.44); }},
      {"SplitKb", 105, [](const auto& o) { EXPECT_DOUBLE_EQ(o.splitSize, 0.105); }},
      {"SplitKb", 1000001, [](const auto& o) { EXPECT_DOUBLE_EQ(o.splitSize, 1.44); }},
      {"Media", 3, [](const auto& o) { EXPECT_EQ(o.destination, 0); }},
      {"Media", 2, [](const auto& o) { EXPECT_EQ(o.destination, 2); }},
      {"Player", -1, [](const auto& o) { EXPECT_EQ(o.player, 1); }},
      {"Player", 0, [](const auto& o) { EXPECT_EQ(o.player, 0); }},
      {"ReserveKB", 0, [](const auto& o) { EXPECT_EQ(o.reserveKb, 10); }},
      {"ReserveKB", 101, [](const auto& o) { EXPECT_EQ(o.reserveKb, 10); }},
      {"ReserveKB", 100, [](const auto& o) { EXPECT_EQ(o.reserveKb, 100); }},
      {"JPEG Quality", 4, [](const auto& o) { EXPECT_EQ(o.jpegQuality, 0); }},
  };
  bxCUserRegSettings store;
  for (const Case& c : cases) {
    // The checks run inside lambdas shared by one loop, so without this trace a failure would not
    // tell which stored value caused it.
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    // Clears the previous row's value; otherwise a SplitKb or Media from an earlier row would
    // still be stored while a later one is read.
    store.DeleteSection(kDistributionSection);
    store.WriteInt(kDistributionSection, c.name, c.stored);
    qndDistributionOptions options;
    qndReadDistributionSettings(store, options);
    c.expect(options);
  }
  store.DeleteSection(kDistributionSection);
}

TEST(DistributionSettings, NothingStoredGivesTheDefaultsAndWhatIsWrittenReadsBack) {
  bxCUserRegSettings store;
  store.DeleteSection(kDistributionSection);
  qndDistributionOptions read;
  // Set before the read, to tell a text left untouched from one that is overwritten with a
  // default.
  read.setupName = "Other";
  qndReadDistributionSettings(store, read);
  EXPECT_EQ(read.format, 1);
  EXPECT_EQ(read.destination, 0);
  EXPECT_EQ(read.jpegQuality, 1);
  EXPECT_EQ(read.player, 1);
  EXPECT_EQ(read.floppyDrive, 'a');
  EXPECT_STREQ(read.setupName, "Other") << "a missing text keeps its value";
  EXPECT_EQ(read.reserveKb, 10);
  EXPECT_DOUBLE_EQ(read.splitSize, 1.44);
  EXPECT_EQ(read.samplePage, 1);
  EXPECT_EQ(read.pageBackground, 0xFFFFFFu);
  EXPECT_EQ(read.pageText, 0u);
  // With no output path stored the reader supplies the process's current directory, so the
  // expected value is fetched at run time rather than written down.
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(sizeof current, current);
  EXPECT_STREQ(read.outputPath, current);

  // Nearly every value here differs from what the empty section gave above, so a field that was
  // not written or not read back would show up as its default.
  qndDistributionOptions o;
  o.format = 4;
  o.staticHtml = 1;
  o.dynamicHtml = 1;
  o.destination = 1;
  o.outputPath = "C:\\out";
  o.splitSize = 2.5;
  o.player = 2;
  o.floppyDrive = 'B';
  o.webTitle = "Title";
  o.pageBackground = 0x00123456;
  o.jpegQuality = 3;
  qndWriteDistributionSettings(store, o);
  // The raw integers are checked as well as the round trip, because a writer and reader that
  // agreed on a different layout would still pass the latter. Format 4 with both flags is 4 + 8 +
  // 16 = 28, and a split size of 2.5 is stored as 2.5 * 1000 = 2500.
  LONG html = 0;
  store.GetInt(kDistributionSection, "HTML Format", 0, &html);
  EXPECT_EQ(html, 4 + 8 + 16);
  LONG kb = 0;
  store.GetInt(kDistributionSection, "SplitKb", 0, &kb);
  EXPECT_EQ(kb, 2500);
  qndDistributionOptions back;
  qndReadDistributionSettings(store, back);
  EXPECT_EQ(back.format, 4);
  EXPECT_TRUE(back.staticHtml && back.dynamicHtml);
  EXPECT_EQ(back.destination, 1);
  EXPECT_STREQ(back.outputPath, "C:\\out");
  EXPECT_DOUBLE_EQ(back.splitSize, 2.5);
  EXPECT_EQ(back.player, 2);
  EXPECT_EQ(back.floppyDrive, 'B');
  EXPECT_STREQ(back.webTitle, "Title");
  EXPECT_EQ(back.pageBackground, 0x00123456u);
  EXPECT_EQ(back.jpegQuality, 3);
  store.DeleteSection(kDistributionSection);
}

// Starts the program with an empty distribution section and its web services in place, and empties
// the section again afterwards, so no test sees options another one stored.
class DistributionJobSettings : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    bxCUserRegSettings().DeleteSection(kDistributionSection);
    ASSERT_TRUE(Start());
    app->m_neighbours.web = std::make_unique<bxCWebServices>();
    // Drops whatever was recorded during start-up, so that Boxes() lists only messages raised by
    // the test itself.
    platform::user::ClearMessageBoxRecord();
  }
  void TearDown() override {
    bxCUserRegSettings().DeleteSection(kDistributionSection);
    AppTest::TearDown();
  }
  // Returns null when the document does not open, which callers must check before building a job
  // on the result. The cast is unchecked and relies on the program opening its files as bxCQndDoc.
  qxObject* Open(const std::string& name) {
    bxCQndDoc* doc = static_cast<bxCQndDoc*>(app->OpenDocumentFile(PathOf(name).c_str()));
    return doc != nullptr ? doc->GetPresentation() : nullptr;
  }
  // Every call makes a new store object on the same path below the test's folder. What a job saved
  // through one object can therefore be looked up through another.
  qndFtpPasswordStore Passwords() const { return qndFtpPasswordStore((folder / "passwords").string()); }
  // QND_CONFIG_DIR must be set by the time this is called, since a path cannot be built from a
  // null pointer.
  static fs::path SettingsFolder() { return std::getenv("QND_CONFIG_DIR"); }
};

TEST_F(DistributionJobSettings, APresentationWithoutWizardDataTakesTheProgramsSettings) {
  // No distribution block: the presentation never ran the wizard.
  const std::vector<uint8_t> bytes = qsd::Assemble("KTND{LO 0x40000} DCDC{STNM \"Plain\" SLSL{SHID 1}} END");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Open reads the file.
  std::ofstream(PathOf("plain.qsd"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
  qxObject* presentation = Open("plain.qsd");
  ASSERT_NE(presentation, nullptr);
  bxCUserRegSettings store;
  // FTP and Media are separate entries that both feed the destination: with FTP at 1 the job ends
  // up with destination 1 although Media says 0.
  store.WriteInt(kDistributionSection, "FTP", 1);
  store.WriteInt(kDistributionSection, "Media", 0);
  store.WriteString(kDistributionSection, "FTP Server", "ftp.example");
  store.WriteString(kDistributionSection, "Static HTML URL", "plain.htm");
  const COLORREF margin = 0x00102030;
  store.WriteBinary(kDistributionSection, "Dynamic BG Color", &margin, sizeof margin);
  qndCDistributionJob job(presentation, nullptr);
  // Has to come before LoadSettings, which is where the job looks up the password for the account
  // it has read.
  job.UsePasswordStore(Passwords());
  ASSERT_TRUE(job.LoadSettings());
  const qndDistributionOptions& o = *job.GetOptions();
  EXPECT_STREQ(o.fileName, "Untitled");
  EXPECT_STREQ(o.staticPageUrl, "plain.htm");
  EXPECT_EQ(o.marginColour, margin);
  EXPECT_EQ(o.destination, job.HasFtpLibrary() ? 1 : 0) << "FTP only with the library bound";
  EXPECT_TRUE(job.HasFtpLibrary()) << "QNDFT50.DLL is built beside the program";
  EXPECT_STREQ(job.GetFtpSettings()->server, "ftp.example");
  EXPECT_STREQ(job.GetFtpSettings()->userName, "<Insert User Name Here>");
  EXPECT_STREQ(job.GetFtpSettings()->directory, "<Insert FTP Directory Here>");
  EXPECT_TRUE(job.GetFtpSettings()->password.IsEmpty());

  // The name is shared by all jobs and matters while one is constructed, so it is replaced just
  // around the constructor and reset at once. The job made in between stays without the library
  // even after the reset, and the same stored FTP value of 1 now yields destination 0.
  qndCPublishJob::SetFtpLibraryName("no-such-library.so");
  qndCDistributionJob without(presentation, nullptr);
  qndCPublishJob::SetFtpLibraryName(nullptr);
  ASSERT_TRUE(without.LoadSettings());
  EXPECT_FALSE(without.HasFtpLibrary());
  EXPECT_EQ(without.GetOptions()->destination, 0);
  EXPECT_FALSE(without.ValidateFtp());
  EXPECT_TRUE(Boxes().empty()) << "no message without the library" << testing::PrintToString(Boxes());
}

// The engine writes an empty distribution block into every file it saves:
// without a file name in it the presentation never ran the wizard.
TEST_F(DistributionJobSettings, AnEmptyDistributionBlockIsNoWizardData) {
  qndtest_app::WriteFixture(PathOf("saved.qsd"), 1);
  qxObject* presentation = Open("saved.qsd");
  ASSERT_NE(presentation, nullptr);
  const COLORREF margin = 0x00102030;
  // The colour is stored only in the program's settings, so finding it in the job shows that the
  // block in the file was passed over.
  bxCUserRegSettings().WriteBinary(kDistributionSection, "Dynamic BG Color", &margin, sizeof margin);
  qndCDistributionJob job(presentation, nullptr);
  job.UsePasswordStore(Passwords());
  ASSERT_TRUE(job.LoadSettings());
  EXPECT_STREQ(job.GetOptions()->fileName, "Untitled");
  EXPECT_EQ(job.GetOptions()->marginColour, margin) << "the program's, not the empty block's";
}

// The typed password reaches the password store only: no byte of the saved
// presentation or of the settings folder holds it, and the next job finds it.
TEST_F(DistributionJobSettings, ThePasswordStaysOutOfThePresentationAndTheSettings) {
  qndtest_app::WriteFixture(PathOf("deck.qsd"), 2);
  qxObject* presentation = Open("deck.qsd");
  ASSERT_NE(presentation, nullptr);
  const std::string password = "Zq7#pw-typed";
  // The jobs in this test are not given a store of their own and use the default one; this object
  // opens that same path to inspect what they leave there.
  const qndFtpPasswordStore passwords(qndFtpPasswordStore().Path());
  {
    qndCDistributionJob job(presentation, nullptr);
    ASSERT_TRUE(job.LoadSettings());
    job.GetFtpSettings()->server = "127.0.0.1:21";
    job.GetFtpSettings()->userName = "good";
    job.GetFtpSettings()->password = password.c_str();
    // A file name is what marks the block as real wizard data, so the next job reads DECK instead
    // of Untitled. It also serves as the control for the search below: finding DECK proves the
    // block was written, without which the missing password would prove nothing.
    job.GetOptions()->fileName = "DECK";
    job.SavePasswordFlag() = TRUE;
    ASSERT_TRUE(job.SaveSettings());
  }
  ASSERT_TRUE(Doc()->IsModified()) << "the wizard data changed the presentation";
  // SaveSettings changes only the presentation in memory, so the document must be saved before the
  // file's bytes are worth searching.
  ASSERT_TRUE(Doc()->OnSaveDocument(WinPath(PathOf("deck.qsd")).c_str()));
  EXPECT_EQ(qndtest_app::Bytes(PathOf("deck.qsd")).find(password), std::string::npos);
  EXPECT_NE(qndtest_app::Bytes(PathOf("deck.qsd")).find("DECK"), std::string::npos) << "the wizard data are saved";
  EXPECT_EQ(AllBytesUnder(SettingsFolder()).find(password), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(passwords.Path().c_str(), &info), 0);
  // The mask drops the file type bits from st_mode; what remains must be read and write for the
  // owner and nothing for anyone else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  {
    qndCDistributionJob job(presentation, nullptr);
    ASSERT_TRUE(job.LoadSettings());
    EXPECT_STREQ(job.GetOptions()->fileName, "DECK");
    EXPECT_STREQ(job.GetFtpSettings()->password, password.c_str());
    // Not saving it forgets it.
    job.SavePasswordFlag() = FALSE;
    ASSERT_TRUE(job.SaveSettings());
  }
  CString kept;
  // Entries are found by server and user name together, so both must match what the first job
  // saved for this lookup to mean anything.
  EXPECT_FALSE(passwords.Lookup("127.0.0.1:21", "good", kept));
  qndCDistributionJob job(presentation, nullptr);
  ASSERT_TRUE(job.LoadSettings());
  EXPECT_TRUE(job.GetFtpSettings()->password.IsEmpty());
}

// The block carries an account with its password, and the expectations show which entry lands
// where: STfo in the server, STfu in the user name, STfp in the password and SThp in the file
// name. SavePasswordFlag is not touched here, so the password is stored with the flag as loading
// left it.
TEST_F(DistributionJobSettings, AnOlderFilesPasswordIsUsedButNotWrittenBack) {
  const std::vector<uint8_t> bytes = qsd::Assemble(
      "KTND{LO 0x40000} DCDC{STNM \"Older\" SLSL{SHID 1}} "
      "DIST{BLrp 1 STfp \"Old-secret\" STfo \"ftp.old\" STfu \"olduser\" SThp \"OLDDECK\"} END");
  std::ofstream(PathOf("older.qsd"), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                             static_cast<std::streamsize>(bytes.size()));
  qxObject* presentation = Open("older.qsd");
  ASSERT_NE(presentation, nullptr);
  qndCDistributionJob job(presentation, nullptr);
  job.UsePasswordStore(Passwords());
  ASSERT_TRUE(job.LoadSettings());
  EXPECT_STREQ(job.GetFtpSettings()->server, "ftp.old");
  EXPECT_STREQ(job.GetFtpSettings()->userName, "olduser");
  EXPECT_STREQ(job.GetFtpSettings()->password, "Old-secret");
  EXPECT_STREQ(job.GetOptions()->fileName, "OLDDECK");
  ASSERT_TRUE(job.SaveSettings());
  // Saved under a new name because older.qsd itself still contains the password and would make the
  // search below fail.
  ASSERT_TRUE(Doc()->OnSaveDocument(WinPath(PathOf("resaved.qsd")).c_str()));
  EXPECT_EQ(qndtest_app::Bytes(PathOf("resaved.qsd")).find("Old-secret"), std::string::npos);
  CString kept;
  EXPECT_TRUE(Passwords().Lookup("ftp.old", "olduser", kept));
  EXPECT_STREQ(kept, "Old-secret") << "moved to the password store";
}

TEST_F(DistributionJobSettings, ThePreviewExportsWithTheWizardDatasMarginAndStaticPage) {
  qndtest_app::WriteFixture(PathOf("deck.qsd"), 2);
  qxObject* presentation = Open("deck.qsd");
  ASSERT_NE(presentation, nullptr);
  {
    qndCDistributionJob job(presentation, nullptr);
    ASSERT_TRUE(job.LoadSettings());
    job.GetOptions()->marginColour = 0x00336699;
    job.GetOptions()->staticPageUrl = "plain/index.htm";
    ASSERT_TRUE(job.SaveSettings());
  }
  // With the program's settings gone, the margin and the static page in the request can only come
  // from the wizard data kept in the presentation.
  bxCUserRegSettings().DeleteSection(kDistributionSection);
  auto request = std::make_unique<expExportSettings>();
  // The record's size is filled in before the request is handed over; the presentation, flags and
  // output directory are set by the test afterwards.
  request->recordSize = sizeof(expExportSettings);
  ASSERT_TRUE(app->m_neighbours.web->FillPublishingRequest(presentation, request.get()));
  EXPECT_EQ(request->pageColour, 0x00336699u);
  EXPECT_STREQ(request->noDhtmlPage, "plain/index.htm");
  EXPECT_STREQ(request->ftpPassword, "");
  fs::create_directories(folder / "out");
  request->presentation = presentation;
  request->exportFlags = expPlayerPages;
  // The directory is passed with a trailing backslash. lstrcpynA cuts the text to the buffer's
  // size and always ends it with a zero.
  lstrcpynA(request->outputDirectory, (WinPath(PathOf("out")) + "\\").c_str(), sizeof request->outputDirectory);
  ASSERT_EQ(qxExportHTML(request.get()), 0) << testing::PrintToString(Boxes()) << request->errorDetailText;
  const std::string pages = AllBytesUnder(folder / "out");
  EXPECT_NE(pages.find("plain/index.htm"), std::string::npos) << "the static page's address";
  // A COLORREF holds blue, green and red from the high byte down, so 0x00336699 has red 99, green
  // 66 and blue 33, which a page writes as 996633.
  EXPECT_NE(pages.find("996633"), std::string::npos) << "the margin colour, red first";
}

}  // namespace
