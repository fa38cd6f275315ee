/*
 * Tests the upload in layers: reading one list line, the progress and summary texts, painting the
 * bar, and then whole uploads through qndPutFilesToFTPDirectory. The whole uploads go to a test
 * FTP server, and are judged by the files on its disk, the commands it recorded, the returned code
 * and the message boxes shown. The fixture answers those boxes itself, so no test waits for a
 * user.
 */
#include <gtest/gtest.h>

#include "upload/ftp_copy_dlg.h"
#include "upload/ftp_progress_bar.h"
#include "upload/upload_list.h"

#include "internal/host_path.h"

#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <qndft50/qndftp.h>
#include <qndtest/ftp_server.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::user::MessageBoxRequest;

// A file that cannot be opened reads as an empty string, just like an empty file. Tests of empty
// files therefore also check that the file exists.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream data;
  data << in.rdbuf();
  return data.str();
}

std::string Windows(const fs::path& path) { return platform::WindowsPath(path.string()); }

// The first ";" in a line parts the file from its sub-folder, and the rest is taken whole:
// "f.txt;a;b" gives the folder "a;b". An empty name, ".", ".." and names with a slash or backslash
// are refused, so a line cannot lead out of the target directory.
TEST(UploadList, SubFoldersAreOnePlainName) {
  char pattern[] = "/tmp/qnd-list-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fs::path folder = pattern;
  std::ofstream(folder / "f.txt") << "abc";
  std::string file = Windows(folder / "f.txt");
  struct Case {
    std::string line;
    bool found;
    const char* subdirectory;
  };
  // The last two cases have no sub-folder at all: they are refused because the path is missing or
  // is a folder.
  const Case cases[] = {
      {file, true, ""},        {file + ";sub", true, "sub"}, {file + ";a;b", true, "a;b"},
      {file + ";", false, ""}, {file + ";.", false, ""},     {file + ";..", false, ""},
      {file + ";../up", false, ""}, {file + ";a\\b", false, ""}, {Windows(folder / "none.txt"), false, ""},
      {Windows(folder), false, ""},
  };
  for (const Case& c : cases) {
    qndFtpUploadItem item;
    EXPECT_EQ(qndUploadItemFromLine(CString(c.line.c_str()), item), c.found) << c.line;
    // The item's fields are checked only for accepted lines; the test expects nothing of them
    // after a refusal.
    if (c.found) {
      EXPECT_STREQ(item.subdirectory, c.subdirectory);
      EXPECT_STREQ(item.serverName, "f.txt");
      EXPECT_EQ(item.size, 3u);
    }
  }
  fs::remove_all(folder);
}

TEST(UploadProgress, EstimateAppearsPastTenThousandBytes) {
  // 10000 is neither above 10000 nor above an eighth of the total, 125000, so no estimate follows.
  // The sizes are cut to whole K: 10000 / 1024 gives 9.
  EXPECT_EQ(std::string(qndFtpProgressText(10000, 1000000, 5)), "Sent 9K bytes of 976K");
  // 5 seconds * 989999 bytes left / 10001 bytes sent is 494.95, cut to 494.
  EXPECT_EQ(std::string(qndFtpProgressText(10001, 1000000, 5)), "Sent 9K bytes of 976K; [494 seconds remaining]");
  // Past an eighth of the total the estimate shows too.
  EXPECT_EQ(std::string(qndFtpProgressText(200, 1000, 2)), "Sent 0K bytes of 0K; [8 seconds remaining]");
}

TEST(UploadProgress, SummaryCountsAt2880BytesASecond) {
  // The division drops the remainder, so 2879 bytes count as 0 seconds and 5760 bytes as 2.
  EXPECT_EQ(std::string(qndFtpSummaryText(3, 2879)),
            "FTP upload successfull.  3 files transfered.\nEstimated download time at 28.8K bps: 0 seconds.");
  EXPECT_NE(std::string(qndFtpSummaryText(1, 5760)).find(": 2 seconds."), std::string::npos);
}

// Paints into a bitmap in memory and reads single pixels back, so no window is needed.
TEST(UploadProgress, BarIsBlueAndTextUnderItWhite) {
  HDC dc = CreateCompatibleDC(0);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = 200;
  // A negative height makes the rows run from the top down.
  info.bmiHeader.biHeight = -20;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, 0, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT client{0, 0, 200, 20};
  qndPaintProgressBar(dc, client, 50, 100, true);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));        // the frame
  EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));    // inside the bar
  EXPECT_EQ(GetPixel(dc, 190, 10), RGB(255, 255, 255));  // beyond it
  // The text "50%" is centred across the bar's end: some of it white on
  // blue inside the bar, some blue on white outside.
  int whiteInBar = 0, blueOutside = 0;
  // The bar is half full and ends near x = 100. The scanned columns, 60 to 97 and 102 to 139, keep
  // clear of that edge, so white on the left and blue on the right can only come from the text.
  for (int y = 2; y < 18; ++y) {
    for (int x = 60; x < 98; ++x) whiteInBar += GetPixel(dc, x, y) == RGB(255, 255, 255);
    for (int x = 102; x < 140; ++x) blueOutside += GetPixel(dc, x, y) == RGB(0, 0, 255);
  }
  EXPECT_GT(whiteInBar, 0);
  EXPECT_GT(blueOutside, 0);
  // A bar under two pixels wide is not drawn.
  qndPaintProgressBar(dc, client, 1, 100, false);
  EXPECT_EQ(GetPixel(dc, 2, 10), RGB(255, 255, 255));
  // A bitmap should not be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

// Loads the library, makes a temporary folder for the local files and takes over the message
// boxes. Tests write files with Local, run Upload and then look at boxes_, sent_ and the server.
class UploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QND_INET_TIMEOUT_CAP_MS", "3000", 1);
    // Records each box's text and answers at once. The low four bits of the type name the button
    // set: a Yes/No box gets Yes, everything else gets OK.
    previous_ = platform::user::SetMessageBoxHandler([this](const MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return (box.type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    module_ = LoadLibraryA("QNDFT50.DLL");
    ASSERT_NE(module_, 0u);
    put_ = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(module_, "qndPutFilesToFTPDirectory"));
    ASSERT_NE(put_, nullptr);
    char pattern[] = "/tmp/qnd-upload-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    local_ = pattern;
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture, so it has to be replaced before the fixture is
    // destroyed.
    platform::user::SetMessageBoxHandler(previous_);
    if (module_) FreeLibrary(module_);
    fs::remove_all(local_);
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
  }
  // Writes a local file and returns its Windows path, ready to be used as a list line.
  std::string Local(const std::string& name, const std::string& bytes) {
    std::ofstream(local_ / name, std::ios::binary) << bytes;
    return Windows(local_ / name);
  }
  // Writes the list to disk, sends it and returns the result code. The number of files sent comes
  // back in the request itself and is kept in sent_.
  int Upload(const qndtest::FtpServer& server, const std::string& list, const char* directory, bool newerOnly = false) {
    std::ofstream(local_ / "upload.lst", std::ios::binary) << list;
    std::string listPath = Windows(local_ / "upload.lst");
    std::string address = server.address();
    char target[QND_FTP_DIRECTORY_SIZE];
    std::snprintf(target, sizeof target, "%s", directory);
    qndFtpRequest request{};
    request.version = 1;
    request.size = QND_FTP_REQUEST_SIZE;
    request.reservedFlag = 1;
    request.newerOnly = newerOnly;
    request.directory = target;
    request.listFile = listPath.c_str();
    request.server = address.c_str();
    request.userName = "good";
    request.password = "secret";
    const int result = put_(&request);
    sent_ = request.filesSent;
    return result;
  }
  // Counts the STOR commands that end in the given name. The length is compared first because the
  // subtraction is unsigned and would wrap for a command shorter than the name.
  size_t Stores(const qndtest::FtpServer& server, const std::string& name) {
    std::vector<std::string> commands = server.commands();
    return static_cast<size_t>(std::count_if(commands.begin(), commands.end(), [&](const std::string& c) {
      return c.rfind("STOR ", 0) == 0 && c.size() >= name.size() && c.compare(c.size() - name.size(), name.size(), name) == 0;
    }));
  }

  HMODULE module_ = 0;
  int (*put_)(qndFtpRequest*) = nullptr;
  platform::user::MessageBoxHandler previous_;
  std::vector<std::string> boxes_;
  fs::path local_;
  int sent_ = -1;  // what the last upload said it sent
};

TEST_F(UploadTest, SendsTheListedFilesByteForByte) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  // More than 64K of data in which every byte value occurs, as 13 shares no factor with 256. Line
  // ends and zero bytes are among them, so a transfer in text mode would show.
  std::string a(70000, '\0');
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<char>(i * 13);
  // Six lines with mixed line ends: four that can be sent, one missing file, and one whose
  // sub-folder "../up" is refused.
  std::string list = Local("a.bin", a) + "\r\n" + Local("b.txt", "bee") + ";sub\r\n" +
                     Windows(local_ / "missing.txt") + "\r\n" + Local("zero.bin", "") + "\n" +
                     Local("c.txt", "sea") + ";sub;x\r\n" + Local("x", "escape") + ";../up\r\n";
  EXPECT_NE(Upload(server, list, "/site"), 0);  // a listed file was missing

  EXPECT_EQ(Bytes(server.root() / "site" / "a.bin"), a);
  EXPECT_EQ(Bytes(server.root() / "site" / "sub" / "b.txt"), "bee");
  EXPECT_TRUE(fs::exists(server.root() / "site" / "zero.bin"));
  EXPECT_EQ(fs::file_size(server.root() / "site" / "zero.bin"), 0u);
  EXPECT_EQ(Bytes(server.root() / "site" / "sub;x" / "c.txt"), "sea");
  EXPECT_FALSE(fs::exists(server.root() / "up"));
  // The refused line must not reach the server under any folder, so the commands are checked as
  // well as the disk.
  EXPECT_EQ(Stores(server, "/x"), 0u);
  // First comes the question about missing files, answered with Yes by the handler, then the
  // summary.
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0], "Could not find some of the files requested to be uploaded. Continue the FTP upload anyway?");
  // The four files hold 70000 + 3 + 0 + 3 bytes, and 70006 / 2880 is 24 in whole seconds.
  EXPECT_EQ(boxes_[1], "FTP upload successfull.  4 files transfered.\nEstimated download time at 28.8K bps: 24 seconds.");
  EXPECT_EQ(sent_, 4);
}

// One login for the whole list; files of a sub-folder go there by their path,
// the sub-folder made once, the directory never changed between files.
TEST_F(UploadTest, OneSessionSendsEveryFileWithoutChangingDirectory) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  std::string list;
  for (int i = 0; i < 20; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    // The even numbers go to "images" and the odd ones to the target itself, so the folder changes
    // with every file.
    list += Local(name, name) + (i % 2 == 0 ? ";images" : "") + "\r\n";
  }
  EXPECT_EQ(Upload(server, list, "/site"), 0);
  for (int i = 0; i < 20; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    EXPECT_EQ(Bytes(server.root() / "site" / (i % 2 == 0 ? "images" : "") / name), name);
  }
  std::map<std::string, int> verbs;
  // The verb is the text up to the first space, or the whole command if it has none.
  for (const std::string& command : server.commands()) ++verbs[command.substr(0, command.find(' '))];
  EXPECT_EQ(verbs["USER"], 1);
  EXPECT_EQ(verbs["PASS"], 1);
  // Ten files go into "images", yet the folder is made once.
  EXPECT_EQ(verbs["MKD"], 1);
  EXPECT_EQ(verbs["CWD"], 1) << "only into the target directory";
  EXPECT_EQ(verbs["STOR"], 20);
  // A plain upload does not need to know what the server already holds, so it lists nothing. Verbs
  // that never came read as 0 from the map.
  EXPECT_EQ(verbs["LIST"] + verbs["NLST"] + verbs["MLSD"], 0);
}

TEST_F(UploadTest, EmptyFilesAloneAreSentAndAllSentIsZero) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // With a total of 0 bytes the progress has to count files instead, and the upload must still
  // send both and succeed.
  std::string list = Local("e1", "") + "\n" + Local("e2", "") + "\n";
  EXPECT_EQ(Upload(server, list, "/"), 0);
  EXPECT_TRUE(fs::exists(server.root() / "e1"));
  EXPECT_TRUE(fs::exists(server.root() / "e2"));
}

TEST_F(UploadTest, RefusedStoreAndMissingDirectoryFail) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // A refused file makes the result 6 but does not stop the list: the file after it still arrives.
  EXPECT_EQ(Upload(server, Local("refused.bin", "no") + "\n" + Local("ok.bin", "yes") + "\n", "/"), 6);
  EXPECT_TRUE(fs::exists(server.root() / "ok.bin"));
  EXPECT_EQ(sent_, 1) << "the refused file is not counted";
  // Drops the first upload's summary so that the next check sees only what the second upload
  // shows.
  boxes_.clear();
  // A missing target directory answers 7 without a box and without sending.
  EXPECT_EQ(Upload(server, Local("ok.bin", "yes") + "\n", "/missing"), 7);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(sent_, 0);
}

TEST_F(UploadTest, ConnectionFailuresShowTheBoxAndAnswerTheirCode) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  std::string list = Local("a.txt", "a") + "\n";
  std::ofstream(local_ / "upload.lst") << list;
  // The request is filled by hand here because Upload uses the right password and the server's own
  // address.
  struct Case {
    std::string address;
    const char* password;
    int result;
  };
  // A refused login answers 4 and a port where nothing listens answers 5; the user sees the same
  // text for both.
  const Case cases[] = {
      {server.address(), "wrong", 4},
      {"127.0.0.1:" + std::to_string(qndtest::ClosedPort()), "secret", 5},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    std::string listPath = Windows(local_ / "upload.lst");
    char target[QND_FTP_DIRECTORY_SIZE] = "/";
    qndFtpRequest request{};
    request.version = 1;
    request.size = QND_FTP_REQUEST_SIZE;
    request.directory = target;
    request.listFile = listPath.c_str();
    request.server = c.address.c_str();
    request.userName = "good";
    request.password = c.password;
    EXPECT_EQ(put_(&request), c.result) << c.address;
    EXPECT_EQ(boxes_, std::vector<std::string>{"Could not connect to the FTP server."});
  }
  EXPECT_FALSE(fs::exists(server.root() / "a.txt"));
}

TEST_F(UploadTest, NewerOnlyReplacesOnlyOlderServerCopies) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  std::string list = Local("old.txt", "new bytes") + "\n" + Local("same.txt", "new bytes") + "\n" +
                     Local("newer.txt", "new bytes") + "\n" + Local("absent.txt", "new bytes") + "\n";
  auto local = fs::last_write_time(local_ / "old.txt");
  // Gives the three local files one common time, so that only the server copies' times differ.
  // "absent.txt" gets no server copy and must be sent.
  for (const char* name : {"old.txt", "same.txt", "newer.txt"}) {
    std::ofstream(server.root() / name) << "server";
    fs::last_write_time(local_ / name, local);
  }
  fs::last_write_time(server.root() / "old.txt", local - std::chrono::hours(1));
  fs::last_write_time(server.root() / "same.txt", local);
  fs::last_write_time(server.root() / "newer.txt", local + std::chrono::hours(1));
  // Files that are skipped as current are no failure, so the result is 0.
  EXPECT_EQ(Upload(server, list, "/", true), 0);
  EXPECT_EQ(Bytes(server.root() / "old.txt"), "new bytes");
  // Equal times count as current: only a local file that is strictly newer is sent.
  EXPECT_EQ(Bytes(server.root() / "same.txt"), "server");
  EXPECT_EQ(Bytes(server.root() / "newer.txt"), "server");
  EXPECT_EQ(Bytes(server.root() / "absent.txt"), "new bytes");
  EXPECT_EQ(Stores(server, "/same.txt"), 0u);
  EXPECT_EQ(Stores(server, "/newer.txt"), 0u);
}

}  // namespace
