// Publishing on Finish with the real engine: a presentation file the engine
// opens again, a split set that our stub joins back byte for byte, floppy
// prompts cancelled, a mailed player program, and HTML pages into a folder
// and over FTP to a real server on 127.0.0.1, with the staging cleaned up
// and the FTP library's errors reported.
#include "web/distribution_job.h"

#include <platform/modules.h>
#include <platform/paths.h>
#include <platform/user/message_box.h>
#include <qnden50/editing.h>
#include <qnden50/save_clock.h>
#include <qnden50/webexport.h>
#include <qndtest/ftp_server.h>
#include <qndul50/settings.h>
#include <qndul50/split.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include <qndtest/framework_windows.h>
#include <qndtest/headless_chromium.h>
#include <qndtest/http_server.h>

#include "app_fixture.h"
#include "web/tests/distribution_fixture.h"
#include "web/distribution_ids.h"
#include "web/web_services.h"

namespace {

namespace fs = std::filesystem;
using qndtest_app::Bytes;


// Relative path to bytes of every file under the folder.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
  // Keyed by relative path, so two trees under different roots can be compared with ==. A file
  // that is missing, extra or different in one byte makes the maps differ, while an empty folder
  // leaves no entry.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = Bytes(entry.path().string());
  return files;
}

// The host path of a Windows-form path on drive C:, the host's root.
std::string HostPath(const std::string& windows) {
  // Drops the first two characters as the drive and its colon without looking at them, so the path
  // must have at least two. "C:\tmp\dir1" becomes "/tmp/dir1".
  std::string host = windows.substr(2);
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

// Looks only at the top level of the temporary directory. rfind with position 0 is a prefix test,
// so anything there whose name starts with "dir" counts, whoever made it.
std::vector<fs::path> StagingFolders() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    if (entry.path().filename().string().rfind("dir", 0) == 0) found.push_back(entry.path());
  return found;
}

// Runs the real application with its message boxes recorded. A test opens a deck with OpenDeck,
// may enlarge it with AddNoise, takes a job from Job, changes the options that matter to it and
// calls Finish. Results land in "out" under the test's folder, unless the options choose another
// destination.
class DistributionPublish : public qndtest_app::AppTest {
 protected:
  void SetUp() override {
    qndtest_web::DropQueuedQuit();
    AppTest::SetUp();
    // The environment belongs to the whole process, so TearDown unsets this again.
    setenv("QND_INET_TIMEOUT_CAP_MS", "3000", 1);
    // Cleared here and again in TearDown, so that nothing stored in this section passes from one
    // test to another.
    bxCUserRegSettings().DeleteSection(kDistributionSection);
    // A failed start ends SetUp here. Google Test then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(Start());
    app->m_neighbours.web = std::make_unique<bxCWebServices>();
    // Forgets boxes raised while starting, because the tests compare the exact number and order of
    // those raised by publishing.
    boxes_.clear();
  }
  void TearDown() override {
    bxCUserRegSettings().DeleteSection(kDistributionSection);
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
    AppTest::TearDown();
  }
  // Writes a deck with that many slides and opens it as a document. The presentation returned
  // belongs to that document, so tests do not dispose of it. The result is null when the document
  // did not open, and callers must check for that.
  qxObject* OpenDeck(int slides) {
    qndtest_app::WriteFixture(PathOf("deck.qsd"), slides);
    auto* doc = static_cast<bxCQndDoc*>(app->OpenDocumentFile(PathOf("deck.qsd").c_str()));
    return doc != nullptr ? doc->GetPresentation() : nullptr;
  }
  // A picture of noise, which no compression makes smaller, kept in the
  // presentation: about `bytes` of data.
  void AddNoise(qxObject* presentation, int side) {
    // `side` is the width and height in pixels. BMP rows are padded to a multiple of four bytes: 5
    // pixels take 15 bytes, stored as 16, while 1800 pixels take exactly 5400 and make 9,720,000
    // bytes of pixel data.
    const int rowBytes = (side * 3 + 3) & ~3;
    std::string bmp = "BM";
    // Appends the lowest n bytes of the value, lowest first, as BMP headers require whatever the
    // host's byte order: little(24, 2) gives the bytes 24 and 0.
    auto little = [&](uint32_t value, int n) {
      for (int i = 0; i < n; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The file header after "BM": the whole size, the reserved field, and the offset of the
    // pixels, 54, which is the 14 bytes of this header plus the 40 of the next.
    little(14 + 40 + rowBytes * side, 4), little(0, 4), little(14 + 40, 4);
    // The information header: its own size, width, height, one plane, 24 bits a pixel, no
    // compression.
    little(40, 4), little(side, 4), little(side, 4), little(1, 2), little(24, 2), little(0, 4);
    // The size of the pixel data, the resolution in pixels per metre (about 96 an inch), and no
    // palette entries.
    little(rowBytes * side, 4), little(3780, 4), little(3780, 4), little(0, 4), little(0, 4);
    // The seed is fixed and the standard defines this generator's sequence, so the picture has the
    // same bytes on every run.
    std::mt19937 random(7);
    for (int i = 0; i < rowBytes * side; ++i) bmp += static_cast<char>(random() & 0xFF);
    std::ofstream(PathOf("noise.bmp"), std::ios::binary) << bmp;
    const std::string name = WinPath(PathOf("noise.bmp"));
    const char* source = name.c_str();
    qxLoadRequest load{};
    load.sourceKind = qx_source::kPath;
    load.source = &source;
    load.operation = qx_operation::kPicture;
    load.target = presentation;
    ASSERT_EQ(qxLoadPresentation(&load), qxOK);
    const qxPlacement last{qxPlaceLast, nullptr, 0, 0, nullptr};
    // The picture first becomes part of the presentation. Only then does a new item on the first
    // slide link to it.
    ASSERT_EQ(qxInsertObject(presentation, load.result, &last), qxOK);
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
    qxObject* item = nullptr;
    ASSERT_EQ(qxAddNewObject(slide, nullptr, static_cast<DWORD>(qxClassItem) | qxKindPicture, &item), qxOK);
    ASSERT_EQ(qxSetLinkedObject(item, load.result, nullptr), qxOK);
  }
  // A job with the settings shared by the tests. They are set after LoadSettings, so that loading
  // cannot replace them, and callers change more on the returned job before Finish. The password
  // store lies in the test's folder, apart from any the user has. EXPECT is used because ASSERT
  // cannot stand in a function that returns a value.
  std::unique_ptr<qndCDistributionJob> Job(qxObject* presentation) {
    auto job = std::make_unique<qndCDistributionJob>(presentation, nullptr);
    job->UsePasswordStore(qndFtpPasswordStore((folder / "passwords").string()));
    EXPECT_TRUE(job->LoadSettings());
    job->GetOptions()->fileName = "DECK";
    job->GetOptions()->outputPath = WinPath(PathOf("out")).c_str();
    fs::create_directories(folder / "out");
    return job;
  }

  // Must stay declared before the two references, which bind to its vectors: members are
  // initialised in declaration order. It is built with the fixture, before SetUp, so it also
  // catches boxes raised while the application starts.
  qndtest_web::AnsweredBoxes answered_;
  std::vector<std::string>& boxes_ = answered_.texts;
  std::vector<int>& answers_ = answered_.answers;
};

// Checks the published file by loading it back through the engine and counting its slides, so a
// file that exists but cannot be read fails too.
TEST_F(DistributionPublish, APresentationWithoutPlayerIsTheFolderTheNameAndQsdAndOpensAgain) {
  qxObject* presentation = OpenDeck(3);
  ASSERT_NE(presentation, nullptr);
  auto job = Job(presentation);
  job->GetOptions()->player = 0;
  ASSERT_TRUE(job->Finish()) << job->ErrorText();
  const fs::path written = folder / "out" / "DECK.QSD";
  ASSERT_TRUE(fs::exists(written));
  CString name(WinPath(written.string()).c_str());
  // The request takes the address of a pointer to the name, so both `name` and `path` must live
  // until the load returns.
  LPCSTR path = name;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  load.callerReports = 1;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  ASSERT_NE(load.result, nullptr);
  int slides = 0;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  // Stops on a status other than qxOK as well as on a null slide, so either way of ending the walk
  // is handled.
  for (LONG s = qxGetFirst(load.result, &walk, &slide); s == qxOK && slide != nullptr; s = qxGetNext(&walk, &slide))
    ++slides;
  EXPECT_EQ(slides, 3);
  // This presentation was loaded by the test and has no document, so the test disposes of it
  // itself.
  qxDisposeObject(load.result);
  EXPECT_TRUE(boxes_.empty()) << testing::PrintToString(boxes_);
}

// Saves stamp the time in seconds: pinned, two saves a second apart still
// compare byte for byte.
class PinnedSaveClock {
 public:
  // The value itself is not checked. What counts is that two saves made while this object lives
  // get the same one.
  PinnedSaveClock() { engSetSaveClock([]() -> DWORD { return 946'684'800; }); }
  ~PinnedSaveClock() { engSetSaveClock(nullptr); }
  PinnedSaveClock(const PinnedSaveClock&) = delete;
  PinnedSaveClock& operator=(const PinnedSaveClock&) = delete;
};

// Publishes a split set, joins it with the stub program and compares the result with a plain save
// of the same presentation. The noise picture makes the data big enough to need three pieces.
TEST_F(DistributionPublish, ASplitSetOfChosenSizeIsJoinedBackByOurStub) {
  // Must be in place before Finish and last until the whole save below, as both write the time
  // into the file.
  const PinnedSaveClock pinned;
  qxObject* presentation = OpenDeck(2);
  ASSERT_NE(presentation, nullptr);
  AddNoise(presentation, 1800);
  auto job = Job(presentation);
  job->GetOptions()->player = 0;
  job->GetOptions()->split = 1;
  // Counted in decimal millions of bytes: 1.44 gives pieces of 1,440,000 bytes. Two full pieces
  // and a third mean that the set holds more than 2,880,000 bytes.
  job->GetOptions()->splitSize = 1.44;
  job->GetOptions()->setupName = "SETUP";
  ASSERT_TRUE(job->Finish()) << job->ErrorText();
  const fs::path first = folder / "out" / "setup.exe";
  ASSERT_TRUE(fs::exists(first));
  EXPECT_EQ(fs::file_size(first), 1'440'000u);
  EXPECT_EQ(fs::file_size(folder / "out" / "setup.002"), 1'440'000u);
  ASSERT_TRUE(fs::exists(folder / "out" / "setup.003"));
  EXPECT_FALSE(fs::exists(folder / "out" / "setup.004"));

  // The same presentation written whole, as the split path writes it.
  CString whole(WinPath(PathOf("whole.qsd")).c_str());
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &whole;
  save.operation = 2100;
  save.object = save.container = presentation;
  qxPresentationSettings settings{};
  settings.reserved1[0] = 1;
  qxGetPresentationSettings(presentation, &settings);
  // These come after the call that reads the presentation's own settings, so that it cannot
  // overwrite them. They have to match what the split path uses: a difference in compression or
  // embedding, for example, would change the bytes and fail the comparison at the end.
  settings.backup = 0;
  settings.compress = 1;
  settings.promptProperties = 0;
  settings.savePreviews = 0;
  settings.embedResources = 1;
  ASSERT_EQ(qxSavePresentation(&save, &settings), qxOK);

  fs::create_directories(folder / "joined");
  // The stub is given the first piece and the target folder and nothing else, so it has to find
  // setup.002 and setup.003 by itself. The paths stand in single quotes for the shell.
  const std::string command = std::string("'") + (fs::path(QUENDAR_BIN) / "unchunk.b32").string() + "' '" +
                              first.string() + "' '" + (folder / "joined").string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string joined = Bytes((folder / "joined" / "DECK.QSD").string());
  ASSERT_GT(joined.size(), 3'000'000u);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files, several megabytes, on a
  // mismatch.
  EXPECT_TRUE(joined == Bytes(PathOf("whole.qsd"))) << "byte for byte";
}

// Drive B: is a folder of the test that passes for a removable disk of limited size. The noise
// picture is too big for one such disk, so the job has to ask for a second, and that prompt is
// cancelled.
TEST_F(DistributionPublish, CancelAtTheSecondFloppyAbortsAndLeavesNoTemporaryFile) {
  qxObject* presentation = OpenDeck(2);
  ASSERT_NE(presentation, nullptr);
  AddNoise(presentation, 1300);
  fs::create_directories(folder / "floppy");
  platform::SetDriveRoot('B', (folder / "floppy").string());
  platform::SetDriveTypeOverride('B', DRIVE_REMOVABLE);
  // Free space is the disk's size less what already lies in the folder: 1,457,664 when empty,
  // shrinking as a piece is written. The function refers to this test's fixture, so it is taken
  // out again right after Finish.
  qndul::SetChunkFreeSpaceSource([&](const std::string&) {
    uint64_t used = 0;
    for (const auto& entry : fs::directory_iterator(folder / "floppy")) used += entry.file_size();
    return 1'457'664 - used;
  });
  // The temporary directory is listed before and after publishing. Both lists are sorted because a
  // directory iterator promises no order.
  const auto before = fs::directory_iterator(fs::temp_directory_path());
  std::vector<fs::path> temporaries;
  for (const auto& entry : before) temporaries.push_back(entry.path());
  auto job = Job(presentation);
  job->GetOptions()->player = 0;
  job->GetOptions()->useFloppy = 1;
  job->GetOptions()->floppyDrive = 'B';
  // Consumed in order by the recorder: OK for the first disk, Cancel for the next. They must be
  // set before Finish, since a prompt with no answer left counts as cancelled.
  answers_ = {IDOK, IDCANCEL};
  EXPECT_FALSE(job->Finish());
  qndul::SetChunkFreeSpaceSource(nullptr);
  EXPECT_EQ(job->m_nErrorCode, qnd_dist_error::kAborted);
  ASSERT_EQ(boxes_.size(), 3u) << testing::PrintToString(boxes_);
  EXPECT_EQ(boxes_[0], "Please Insert The First Disk In the Sequence.");
  EXPECT_EQ(boxes_[1], "Please Insert The Next Disk In the Sequence.");
  EXPECT_EQ(boxes_[2], "The Publishing Operation was Aborted by the user.");
  std::vector<fs::path> after;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) after.push_back(entry.path());
  std::sort(temporaries.begin(), temporaries.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, temporaries) << "the temporary save is gone";
  platform::SetDriveTypeOverride('B', 0);
}

// The stand-in player program beside the engine, owned by one test at a time.
class PlayerStandIn {
 public:
  PlayerStandIn() {
    char module[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(platform::ModuleForAddress(reinterpret_cast<const void*>(&qxExportHTML)), module, MAX_PATH);
    const std::string windows(module, n);
    path_ = HostPath(windows.substr(0, windows.find_last_of("\\/") + 1) + "PLAYER.EXE");
    // The player's path is the same for every process that uses this engine, so the file is
    // guarded by a lock beside it. flock waits until the current holder lets go, and must succeed
    // before the player is written.
    lock_ = open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ >= 0) flock(lock_, LOCK_EX);
    std::string data = "S0-stub";
    // The length is given because the data contains zero bytes. Without it the string would end at
    // the first one.
    data += std::string("\x07\0\0\0\x08\0\0\0", 8);
    data += std::string(78, 'p');
    std::ofstream(path_, std::ios::binary) << data;
  }
  ~PlayerStandIn() {
    // Removed while the lock is still held. Closing the descriptor releases the lock, and from
    // then on another process may write a player of its own, which a later remove would delete.
    fs::remove(path_);
    if (lock_ >= 0) close(lock_);
  }

 private:
  std::string path_;
  int lock_ = -1;
};

// A script named xdg-email, put first on PATH, takes the place of the mail program. It notes the
// attachment's path and copies the file, because the job deletes the original before the test can
// look at it.
TEST_F(DistributionPublish, MailWithAPlayerSendsATemporaryExeThenDeletesIt) {
  const fs::path bin = folder / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-email") << "#!/bin/sh\necho \"$2\" > '" << (folder / "mail.txt").string() << "'\ncp \"$2\" '"
                                   << (folder / "sent.exe").string() << "'\n";
  // Without the execute permission the search along PATH would pass over the script.
  fs::permissions(bin / "xdg-email", fs::perms::owner_all);
  // Copied into a string, since the pointer from getenv may no longer be valid once setenv has
  // changed the variable.
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  PlayerStandIn player;
  qxObject* presentation = OpenDeck(2);
  ASSERT_NE(presentation, nullptr);
  auto job = Job(presentation);
  job->GetOptions()->player = 1;
  job->GetOptions()->destination = qnd_dist::kMail;
  const bool done = job->Finish();
  // Restored before the assertion on `done`, which would otherwise leave the test with the script
  // still on PATH.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(done) << job->ErrorText();
  const std::string sent = Bytes((folder / "mail.txt").string());
  ASSERT_FALSE(sent.empty());
  // echo ended the path with a newline, so the text is cut there.
  const fs::path attachment = sent.substr(0, sent.find('\n'));
  std::string extension = attachment.extension().string();
  // The extension is compared in upper case, so either spelling passes. The cast is needed because
  // toupper is undefined for negative char values.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(extension, ".EXE") << attachment;
  EXPECT_EQ(Bytes((folder / "sent.exe").string()).rfind("S0-stub", 0), 0u) << "the player program wraps it";
  EXPECT_FALSE(fs::exists(attachment)) << "deleted after sending";
  // Publishing through a temporary file must not cost the open document its own path.
  EXPECT_FALSE(Doc()->GetPathName().IsEmpty());
}

// Adds HTML publishing, with both dynamic and static pages, to a chosen destination. For FTP a
// test also calls Account, whose password argument decides whether the login succeeds.
class HtmlOverFtp : public DistributionPublish {
 protected:
  std::unique_ptr<qndCDistributionJob> HtmlJob(qxObject* presentation, LONG destination) {
    auto job = Job(presentation);
    job->GetOptions()->format = qnd_dist::kHtml;
    job->GetOptions()->dynamicHtml = 1;
    job->GetOptions()->staticHtml = 1;
    job->GetOptions()->destination = destination;
    return job;
  }
  void Account(qndCDistributionJob& job, const qndtest::FtpServer& server, LPCSTR password) {
    job.GetFtpSettings()->server = server.address().c_str();
    job.GetFtpSettings()->userName = "good";
    job.GetFtpSettings()->password = password;
    job.GetFtpSettings()->directory = "/site";
  }
};

// Exports the same presentation twice, first into the local folder and then through the server,
// and compares the two trees by path and bytes.
TEST_F(HtmlOverFtp, TheServerTreeEqualsALocalExportAndNothingStagedIsLeft) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  qxObject* presentation = OpenDeck(3);
  ASSERT_NE(presentation, nullptr);
  {
    auto local = HtmlJob(presentation, qnd_dist::kLocalDisk);
    ASSERT_TRUE(local->Finish()) << local->ErrorText() << " " << local->m_nEngineError << testing::PrintToString(boxes_);
  }
  auto job = HtmlJob(presentation, qnd_dist::kFtp);
  Account(*job, server, "secret");
  ASSERT_TRUE(job->Finish()) << job->ErrorText();
  const auto local = FilesUnder(folder / "out");
  // Guards the comparison below, which two empty trees would also pass.
  ASSERT_GT(local.size(), 3u);
  EXPECT_EQ(FilesUnder(server.root() / "site"), local);
  // Counts uploads by the name after "STOR ", five characters in. A file sent twice would leave
  // the tree unchanged and shows only here, as a count of 2.
  std::map<std::string, int> stores;
  for (const std::string& command : server.commands())
    if (command.rfind("STOR ", 0) == 0) ++stores[command.substr(5)];
  for (const auto& [name, count] : stores) EXPECT_EQ(count, 1) << name << " stored once";
  EXPECT_TRUE(StagingFolders().empty());
  // One box for both runs together: the local export raised none.
  ASSERT_EQ(boxes_.size(), 1u) << testing::PrintToString(boxes_);
  EXPECT_EQ(boxes_[0].rfind("FTP upload successfull.", 0), 0u) << boxes_[0];
}

// Tries the wrong password twice, through the check alone and through a full run, because the two
// report it differently: one box from ValidateFtp, three from Finish.
TEST_F(HtmlOverFtp, AWrongPasswordSendsNothingAndSaysWhy) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  qxObject* presentation = OpenDeck(2);
  ASSERT_NE(presentation, nullptr);
  auto job = HtmlJob(presentation, qnd_dist::kFtp);
  Account(*job, server, "wrong");
  EXPECT_FALSE(job->ValidateFtp());
  EXPECT_EQ(job->LastFtpResult(), QND_FTP_BAD_PASSWORD);
  ASSERT_EQ(boxes_.size(), 1u) << testing::PrintToString(boxes_);
  EXPECT_EQ(boxes_[0], "Password is incorrect");
  // Emptied so that the positions checked below count from the start of Finish.
  boxes_.clear();
  EXPECT_FALSE(job->Finish());
  EXPECT_EQ(job->m_nErrorCode, qnd_dist_error::kFtp);
  // The library's own word on the failed login, then the code's and the run's.
  ASSERT_EQ(boxes_.size(), 3u) << testing::PrintToString(boxes_);
  EXPECT_EQ(boxes_[1], "Password is incorrect");
  EXPECT_EQ(boxes_[2], "An Error occurred sending your files via FTP.");
  EXPECT_TRUE(fs::is_empty(server.root() / "site"));
  EXPECT_TRUE(StagingFolders().empty());
}

// Calls the upload step directly on a staging folder and list made by hand, without an export
// before it.
TEST_F(HtmlOverFtp, ARefusedUploadIsReportedAndItsStagedFilesRemoved) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  qxObject* presentation = OpenDeck(1);
  ASSERT_NE(presentation, nullptr);
  auto job = HtmlJob(presentation, qnd_dist::kFtp);
  Account(*job, server, "secret");
  CString staging;
  ASSERT_TRUE(qndCPublishJob::MakeTempFolder(staging));
  const fs::path host = HostPath(std::string(staging));
  // The staging folder must be open to its owner alone. The mask leaves out bits that are not
  // read, write or execute permissions.
  EXPECT_EQ(fs::status(host).permissions() & fs::perms::all, fs::perms::owner_all);
  // Each unnamed stream is destroyed at the end of its statement, which closes the file, so both
  // files are complete before the upload reads them.
  std::ofstream(host / "refused.bin") << "no";
  std::ofstream(host / "list.ftp") << WinPath((host / "refused.bin").string()) << "\r\n";
  ASSERT_TRUE(fs::exists(host / "list.ftp")) << host;
  EXPECT_FALSE(job->PutFilesToFtp(WinPath((host / "list.ftp").string()).c_str(), FALSE));
  EXPECT_EQ(job->LastFtpResult(), QND_FTP_FAILED) << testing::PrintToString(server.commands());
  EXPECT_FALSE(boxes_.empty());
  EXPECT_FALSE(fs::exists(host / "refused.bin"));
  EXPECT_FALSE(fs::exists(host / "list.ftp"));
  // The failed upload removed the listed file and the list, but the folder itself is left to this
  // call.
  qndCPublishJob::RemoveTempFolder(staging);
  EXPECT_FALSE(fs::exists(host));
}

// A list names files as the upload reads them: the part before the first
// ";" is the file, the rest a sub-folder of the list's folder. Only what is
// inside that folder is deleted.
TEST(DeleteListedFiles, OnlyInsideTheListsFolderAndSplitAtTheFirstSemicolon) {
  CString staging;
  ASSERT_TRUE(qndCPublishJob::MakeTempFolder(staging));
  const fs::path host = HostPath(std::string(staging));
  const fs::path outside = fs::path(std::getenv("QND_TEST_TMP")) / "outside.txt";
  std::ofstream(outside) << "keep";
  fs::create_directory(host / "images");
  std::ofstream(host / "images" / "a.gif") << "a";
  std::ofstream(host / "page.htm") << "p";
  std::ofstream(host / "odd;name.htm") << "o";
  std::ofstream(host / "ro.htm") << "r";
  fs::permissions(host / "ro.htm", fs::perms::owner_read);
  // Marked read-only both in the host's permissions and in the Windows attributes.
  SetFileAttributesA(platform::WindowsPath((host / "ro.htm").string()).c_str(), FILE_ATTRIBUTE_READONLY);
  auto win = [](const fs::path& p) { return platform::WindowsPath(p.string()); };
  const std::string list = win(host / "list.ftp");
  // The entries in turn: a file with its sub-folder, a line ending in LF alone, a path outside, a
  // path that leaves through "..", a sub-folder that leaves through "..", and a read-only file.
  // Binary mode keeps the line endings as written.
  std::ofstream(host / "list.ftp", std::ios::binary)
      << win(host / "images" / "a.gif") << ";images\r\n"
      << win(host / "page.htm") << "\n"
      << win(outside) << "\r\n"
      << win(host / ".." / "outside.txt") << "\r\n"
      << win(host / "page.htm") << ";..\r\n"
      << win(host / "ro.htm") << "\r\n";
  // The call succeeds even though it passes over the outside paths and the read-only file, so TRUE
  // does not mean that each listed file is gone.
  ASSERT_TRUE(qndCPublishJob::DeleteListedFiles(list.c_str(), FALSE));
  EXPECT_FALSE(fs::exists(host / "images")) << "the file and then its folder";
  EXPECT_FALSE(fs::exists(host / "page.htm"));
  EXPECT_TRUE(fs::exists(outside)) << "outside the list's folder";
  EXPECT_TRUE(fs::exists(host / "odd;name.htm"));
  EXPECT_TRUE(fs::exists(host / "ro.htm")) << "read-only, not forced";
  EXPECT_FALSE(fs::exists(host / "list.ftp"));
  // The first call deleted the list along with the files, so the second needs a new one.
  std::ofstream(host / "list.ftp", std::ios::binary) << win(host / "ro.htm") << "\r\n";
  ASSERT_TRUE(qndCPublishJob::DeleteListedFiles(list.c_str(), TRUE));
  EXPECT_FALSE(fs::exists(host / "ro.htm")) << "forced";
  EXPECT_FALSE(qndCPublishJob::DeleteListedFiles(list.c_str(), FALSE)) << "the list is gone";
  qndCPublishJob::RemoveTempFolder(staging);
  fs::remove(outside);
}

}  // namespace

namespace {

TEST(SamplePage, TheDefaultPageMatchesItsGoldenAndTextsStayText) {
  qndDistributionOptions o;
  o.fileName = "DECK";
  o.webTitle = "My Talk";
  o.webHeading = "Welcome";
  o.webDescription = "A short talk.";
  const std::string page = qndSamplePage(o, 640, 480);
  EXPECT_EQ(page, qndtest_app::Bytes(GOLDEN_DIR "/sample_page.htm"));
  EXPECT_NE(page.find("<BODY BGCOLOR=\"#ffffff\" TEXT=\"#000000\">\r\n"), std::string::npos);
  // The same options again, now with markup in the values: "<b>&" has to come out as
  // "&lt;b&gt;&amp;", so that a browser shows it as text.
  o.webTitle = "<b>&";
  o.webDescription = "</P><script>x()</script>";
  o.fileName = "A\"B";
  const std::string escaped = qndSamplePage(o, 800, 600);
  EXPECT_NE(escaped.find("<TITLE>&lt;b&gt;&amp;</TITLE>"), std::string::npos);
  EXPECT_EQ(escaped.find("<script>"), std::string::npos);
  // The name stands inside a quoted attribute, which a bare quotation mark would end early.
  EXPECT_NE(escaped.find("VALUE=\"A&quot;B.QSN\""), std::string::npos);
  EXPECT_NE(escaped.find("WIDTH=\"800\" HEIGHT=\"600\""), std::string::npos);
}

TEST(SamplePage, ManifestUrlLinesGainTheWebFolderOnlyForHttp) {
  // Mixes LF and CR LF line ends on purpose, and has a "URLX: " line that looks like a URL line
  // but must stay as it is.
  const std::string manifest = "QSN 1\nURL: DECK001.QSG\r\nURLX: keep\nURL: DECK002.QSG\n";
  struct Case {
    const char* url;
    const char* first;
  };
  // The cases: a folder without a final slash gains one, a folder with one does not get a second,
  // the scheme is recognised in upper case, and an ftp or empty address leaves the line alone.
  for (const Case& c : {Case{"http://host/dir", "URL: http://host/dir/DECK001.QSG"},
                        Case{"HTTPS://host/dir/", "URL: HTTPS://host/dir/DECK001.QSG"},
                        Case{"ftp://host/dir", "URL: DECK001.QSG"}, Case{"", "URL: DECK001.QSG"}}) {
    const std::string out = qndRewriteManifestText(manifest, c.url);
    EXPECT_EQ(out.substr(out.find("URL: "), std::strlen(c.first)), c.first) << c.url;
    EXPECT_NE(out.find("URLX: keep\r\n"), std::string::npos);
    // The input has four line feeds but one carriage return. Four of each in the result mean that
    // bare LFs gained a CR and the existing CR LF was not doubled.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\r'), 4) << "CR LF throughout";
  }
}

}  // namespace

namespace {

// The uploaded pages served over HTTP as Chromium shows them: page 1 looks
// like the local export's page 1, and its link to page 2 leads there.
TEST_F(HtmlOverFtp, TheUploadedPagesShowInChromiumAsTheLocalOnes) {
  QND_REQUIRE_PROGRAMS("chromium", "compare");
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  // The bundled sample: slides with something to see.
  fs::copy_file(QND_SAMPLE, PathOf("Sample.qsd"));
  auto* doc = static_cast<bxCQndDoc*>(app->OpenDocumentFile(PathOf("Sample.qsd").c_str()));
  ASSERT_NE(doc, nullptr);
  qxObject* presentation = doc->GetPresentation();
  ASSERT_TRUE(HtmlJob(presentation, qnd_dist::kLocalDisk)->Finish());
  auto job = HtmlJob(presentation, qnd_dist::kFtp);
  Account(*job, server, "secret");
  ASSERT_TRUE(job->Finish()) << job->ErrorText();
  const fs::path site = server.root() / "site";
  ASSERT_TRUE(fs::exists(site / "Slide_1St.html"));
  const std::string page1 = Bytes((site / "Slide_1St.html").string());
  EXPECT_NE(page1.find("Slide_2St.html"), std::string::npos) << "a link to page 2";
  // Serves a folder over HTTP and takes a picture of its first page, with a browser profile for
  // each name so that the two runs share no cache. The request list is copied out before the
  // server goes away.
  auto shoot = [&](const fs::path& root, const std::string& name) {
    qndtest::HttpServer http(root, "");
    const fs::path shot = folder / (name + ".png");
    qndtest::Chromium(folder / ("profile-" + name), "--window-size=800,600 --screenshot='" + shot.string() + "' '" +
                                                        http.url() + "Slide_1St.html'");
    std::vector<std::string> requests = http.requests();
    return std::make_pair(shot.string(), requests);
  };
  const auto [uploaded, requests] = shoot(site, "uploaded");
  const auto [local, ignored] = shoot(folder / "out", "local");
  ASSERT_TRUE(fs::exists(uploaded) && fs::exists(local));
  // The page shows its slide: more than a blank page's colours.
  EXPECT_GT(std::atoi(qndtest::CommandOutput("convert '" + uploaded + "' -format %k info:").c_str()), 2);
  // compare writes its count to the error stream, hence the redirection. AE counts the pixels that
  // differ, the fuzz lets near-equal colours pass, and "null:" discards the difference picture.
  const std::string difference =
      qndtest::CommandOutput("compare -metric AE -fuzz 2% '" + uploaded + "' '" + local + "' null: 2>&1");
  // Fewer than 200 of the picture's 480,000 pixels may differ.
  EXPECT_LT(std::atof(difference.c_str()), 200.0) << difference;
  for (const std::string& request : requests) {
    // Browsers ask for this icon of their own accord, so its absence says nothing about the
    // export.
    if (request.ends_with(" /favicon.ico")) continue;
    // The record starts with the HTTP status, which atoi reads up to the space. 400 and above are
    // errors, such as 404 for a picture or script that was not uploaded.
    EXPECT_LT(std::atoi(request.c_str()), 400) << request;
  }
  qndtest::HttpServer http(site, "");
  const std::string dom = qndtest::Chromium(folder / "profile-next", "--dump-dom '" + http.url() + "Slide_2St.html'");
  EXPECT_NE(dom.find("<title>"), std::string::npos) << dom.substr(0, 200);
  for (const std::string& request : http.requests()) {
    if (request.ends_with(" /favicon.ico")) continue;
    EXPECT_LT(std::atoi(request.c_str()), 400) << request;
  }
}

// Presses Cancel in the window of a caption, from a timer of its own, once
// `ready` says the window is far enough.
class Canceller : public CWnd {
 public:
  // Finish blocks the test while it runs, so Cancel has to come from a timer on the same thread,
  // delivered whenever the job handles messages. The caption is kept as a bare pointer and must
  // outlive this object, as a string literal does.
  Canceller(const char* caption, UINT every, std::function<bool(HWND)> ready)
      : caption_(caption), ready_(std::move(ready)) {
    // Never shown: the window exists to receive the timer.
    CreateEx(0, qndtest::FrameworkWindowClass("QndCanceller"), "", WS_POPUP, 0, 0, 10, 10, 0, 0);
    SetTimer(kTimer, every, nullptr);
  }
  ~Canceller() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == kTimer) {
      const HWND window = ::FindWindowA(nullptr, caption_);
      // The order matters: `ready_` is asked only about a window that exists and is visible, so a
      // caller can count sightings in it.
      if (window != 0 && ::IsWindowVisible(window) && ready_(window)) {
        // Stopped before posting, so that Cancel is pressed just once.
        KillTimer(kTimer);
        ::PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
      }
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  static constexpr UINT_PTR kTimer = 0x51A9;
  const char* caption_;
  std::function<bool(HWND)> ready_;
};

TEST_F(HtmlOverFtp, CancelDuringTheUploadLeavesNothingStaged) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  // Many slides, so that the upload is still running when Cancel arrives at the window's third
  // sighting, with the timer firing every 50 milliseconds.
  qxObject* presentation = OpenDeck(100);
  ASSERT_NE(presentation, nullptr);
  auto job = HtmlJob(presentation, qnd_dist::kFtp);
  Account(*job, server, "secret");
  // The upload window has been seen three times: it has sent a little.
  int shown = 0;
  // Holds a reference to `shown`, which is declared first and so outlives it. The comparison is
  // true on the third call alone.
  Canceller canceller("Copy files via FTP", 50, [&](HWND) { return ++shown == 3; });
  EXPECT_FALSE(job->Finish());
  EXPECT_GE(shown, 3) << "the upload window showed";
  EXPECT_EQ(job->m_nErrorCode, qnd_dist_error::kFtp);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.front(), "Are you sure you want to cancel the FTP upload?");
  EXPECT_EQ(boxes_.back(), "An Error occurred sending your files via FTP.");
  EXPECT_TRUE(StagingFolders().empty());
  size_t stored = 0;
  for (const std::string& command : server.commands()) stored += command.rfind("STOR ", 0) == 0 ? 1 : 0;
  EXPECT_LT(stored, 300u) << "stopped before the last file";
  // What was sent is said before the run's error: as many as the server stored, of all listed.
  ASSERT_GE(boxes_.size(), 2u);
  unsigned sent = 0, listed = 0;
  // This report stands just before the final error, hence the second box from the end. A result of
  // 2 means that both numbers were read.
  ASSERT_EQ(std::sscanf(boxes_[boxes_.size() - 2].c_str(), "%u of %u files were sent to the server before the upload stopped; they stay there.", &sent, &listed), 2)
      << testing::PrintToString(boxes_);
  EXPECT_EQ(sent, stored);
  EXPECT_EQ(static_cast<int>(sent), job->LastFtpFilesSent());
  // Strictly more, so at least one listed file was not sent.
  EXPECT_GT(listed, sent);
}

// Here Cancel comes while the pages are still being made, so the run ends as aborted and not as an
// FTP error, and the upload's messages do not appear.
TEST_F(HtmlOverFtp, CancelInTheProgressWindowStopsBeforeTheFirstFileIsSent) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  qxObject* presentation = OpenDeck(30);
  ASSERT_NE(presentation, nullptr);
  auto job = HtmlJob(presentation, qnd_dist::kFtp);
  Account(*job, server, "secret");
  // Cancel once the window shows the stage the engine is in.
  std::string stage;
  // The text is read every 10 milliseconds and kept in `stage`, so the test can later tell a
  // window that never showed a stage from one that did. An empty text means wait for the next
  // tick.
  Canceller canceller("Distribution Wizard", 10, [&](HWND window) {
    char text[256] = {};
    ::GetDlgItemTextA(window, IDC_DIST_PROGRESS_TEXT, text, sizeof text);
    stage = text;
    return !stage.empty();
  });
  EXPECT_FALSE(job->Finish());
  EXPECT_FALSE(stage.empty()) << "the window showed the engine's stage";
  EXPECT_EQ(job->m_nErrorCode, qnd_dist_error::kAborted);
  EXPECT_EQ(boxes_, std::vector<std::string>{"The Publishing Operation was Aborted by the user."});
  // Other commands, such as a login, are allowed. Only a store would mean that a file was sent.
  for (const std::string& command : server.commands()) EXPECT_NE(command.rfind("STOR ", 0), 0u) << command;
  EXPECT_TRUE(StagingFolders().empty());
  EXPECT_EQ(::FindWindowA(nullptr, "Distribution Wizard"), HWND{0}) << "the window closed";
}

// The export request names the player's channel by the file name and sets
// the two words beside the FTP flag; the applet pages carry the name.
TEST_F(HtmlOverFtp, TheExportRequestCarriesTheFileNameAndItsTwoSetWords) {
  qxObject* presentation = OpenDeck(2);
  ASSERT_NE(presentation, nullptr);
  auto job = HtmlJob(presentation, qnd_dist::kLocalDisk);
  job->GetOptions()->staticHtml = 0;
  auto request = std::make_unique<expExportSettings>();
  // Set beforehand so that the check below proves FillExportRequest clears them, and not merely
  // that they were zero already.
  request->navigationTop = request->navigationBottom = request->navigationPictures = 1;
  EXPECT_EQ(job->FillExportRequest(request.get()), 1);
  EXPECT_STREQ(request->channelName, "DECK");
  EXPECT_EQ(request->reserved1, 1);
  EXPECT_EQ(request->reserved2, 1);
  EXPECT_EQ(request->writeFileList, 0);
  EXPECT_EQ(request->navigationTop + request->navigationBottom + request->navigationPictures, 0) << "cleared";
  // Filling a request by hand does not publish anything, so the job is also run to see the name in
  // the pages it writes.
  ASSERT_TRUE(job->Finish()) << job->ErrorText();
  std::string pages;
  // Joins the contents of all the exported files, since the test does not depend on which page
  // holds the call.
  for (const auto& [name, bytes] : FilesUnder(folder / "out")) pages += bytes;
  EXPECT_NE(pages.find(",'DECK');"), std::string::npos) << "createSlide names the channel";
  EXPECT_EQ(pages.find("ChannelName"), std::string::npos);
}

// A player package into a folder and over FTP: the manifest, its picture and
// segments, the sample page; "URL: " lines point into the web folder.
TEST_F(HtmlOverFtp, APlayerPackageWithItsSamplePageLocallyAndOverFtp) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  qxObject* presentation = OpenDeck(2);
  ASSERT_NE(presentation, nullptr);
  auto local = Job(presentation);
  local->GetOptions()->format = qnd_dist::kPellicor;
  local->GetOptions()->webUrl = "http://host/dir";
  local->GetOptions()->webTitle = "<b>&";
  ASSERT_TRUE(local->Finish()) << local->ErrorText();
  const auto files = FilesUnder(folder / "out");
  // Checked before the lookups with at(), which throws when a name is missing.
  ASSERT_TRUE(files.count("DECK.QSN") && files.count("DECK.jpg") && files.count("DECK.htm"))
      << testing::PrintToString(files.size());
  const std::string& manifest = files.at("DECK.QSN");
  ASSERT_NE(manifest.find("URL: "), std::string::npos);
  for (size_t at = manifest.find("URL: "); at != std::string::npos; at = manifest.find("URL: ", at + 1))
    EXPECT_EQ(manifest.compare(at, 21, "URL: http://host/dir/"), 0) << manifest.substr(at, 40);
  EXPECT_NE(files.at("DECK.htm").find("<TITLE>&lt;b&gt;&amp;</TITLE>"), std::string::npos);
  EXPECT_TRUE(boxes_.empty()) << testing::PrintToString(boxes_);

  auto job = Job(presentation);
  job->GetOptions()->format = qnd_dist::kPellicor;
  job->GetOptions()->destination = qnd_dist::kFtp;
  // The same address and title as in the local run, since both end up in the files compared below.
  job->GetOptions()->webUrl = "http://host/dir";
  job->GetOptions()->webTitle = "<b>&";
  Account(*job, server, "secret");
  ASSERT_TRUE(job->Finish()) << job->ErrorText();
  auto sent = FilesUnder(server.root() / "site");
  auto expected = files;
  // Taken out of a copy of the local files: the list of files to upload lies in the local folder
  // but is not itself sent.
  expected.erase("DECK.ftp");
  EXPECT_EQ(sent, expected) << "the package's own list stays behind";
  EXPECT_TRUE(StagingFolders().empty());
}

}  // namespace
