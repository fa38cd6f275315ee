/*
 * Calls the library's exports through function pointers looked up by name and compares their
 * codes, texts and message boxes with fixed expectations. The fixture loads the library for each
 * test, and Request builds a record over buffers that the fixture owns. Where a server is needed,
 * a local test server plays its part. The upload export is only checked for being present.
 */
#include <gtest/gtest.h>

#include "library/ftp_module.h"

#include <platform/modules.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <qndft50/qndftp.h>
#include <qndtest/ftp_server.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using platform::user::MessageBoxRequest;

// The library as the authoring program binds it: loaded by name, its
// functions looked up by name.
class FtpLibrary {
 public:
  FtpLibrary() : module_(LoadLibraryA("QNDFT50.DLL")) {}
  // Pointers from Function are valid only while this object lives, since releasing the library may
  // unload its code.
  ~FtpLibrary() {
    if (module_) FreeLibrary(module_);
  }
  template <class F>
  F* Function(const char* name) const {
    return platform::ProcAs<F*>(GetProcAddress(module_, name));
  }
  HMODULE module() const { return module_; }

 private:
  HMODULE module_;
};

// The library is a member, so it is loaded before SetUp runs and released after TearDown, when the
// message box handler has already been put back.
class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QND_INET_TIMEOUT_CAP_MS", "1500", 1);
    setenv("QND_INET_HOSTS", "nowhere.example.test=", 1);
    previous_ = platform::user::SetMessageBoxHandler([this](const MessageBoxRequest& box) {
      boxes_.push_back(box.text);
      return (box.type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    // A failed ASSERT in SetUp skips the test body, so no test calls through a null pointer.
    ASSERT_NE(library_.module(), 0u);
    validate_ = library_.Function<int(qndFtpRequest*)>("qndValidateFTP");
    browse_ = library_.Function<int(qndFtpRequest*)>("qndBrowseFTPDirectory");
    replicate_ = library_.Function<int(qndFtpRequest*)>("qndReplicateDirectoryToFTP");
    message_ = library_.Function<void(int, char*, int)>("qndGetFTPErrorMsg");
    ASSERT_TRUE(validate_ && browse_ && replicate_ && message_ &&
                library_.Function<int(qndFtpRequest*)>("qndPutFilesToFTPDirectory"));
  }
  void TearDown() override {
    platform::user::SetMessageBoxHandler(previous_);
    unsetenv("QND_INET_HOSTS");
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
  }
  // The record points into server_ and directory_, which outlive this call. A second Request
  // overwrites both, so only the newest record should be used.
  qndFtpRequest Request(const std::string& server, const char* user, const char* password, const char* directory) {
    server_ = server;
    // At most 255 characters are copied, and the zero-filled last byte remains as the terminator.
    std::strncpy(directory_, directory, sizeof directory_ - 1);
    qndFtpRequest request{};
    request.version = 1;
    request.size = QND_FTP_REQUEST_SIZE;
    request.directory = directory_;
    request.server = server_.c_str();
    request.userName = user;
    request.password = password;
    return request;
  }

  FtpLibrary library_;
  int (*validate_)(qndFtpRequest*) = nullptr;
  int (*browse_)(qndFtpRequest*) = nullptr;
  int (*replicate_)(qndFtpRequest*) = nullptr;
  void (*message_)(int, char*, int) = nullptr;
  platform::user::MessageBoxHandler previous_;
  std::vector<std::string> boxes_;
  std::string server_;
  char directory_[QND_FTP_DIRECTORY_SIZE] = {};
};

TEST_F(ExportsTest, ValidateAnswersTheResultCodes) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  qndtest::SilentListener silent;
  std::filesystem::create_directory(server.root() / "site");
  struct Case {
    std::string server;
    const char* user;
    const char* password;
    const char* directory;
    int result;
  };
  // Two rows expect 5, a closed port and a silent listener, because qndFtpResultFor gives a failed
  // connection and a time-out the same code. The missing directory gives 7 only because its login
  // succeeds first.
  const Case cases[] = {
      {server.address(), "good", "secret", "/site", 0},
      {server.address(), "good", "wrong", "/site", 4},
      {server.address(), "refused", "secret", "/site", 3},
      {"127.0.0.1:" + std::to_string(qndtest::ClosedPort()), "good", "secret", "/site", 5},
      {silent.address(), "good", "secret", "/site", 5},
      {"nowhere.example.test", "good", "secret", "/site", 2},
      {server.address(), "good", "secret", "/missing", 7},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, as all rows share the same check.
    SCOPED_TRACE(c.server + " " + c.user + " " + c.directory);
    qndFtpRequest request = Request(c.server, c.user, c.password, c.directory);
    EXPECT_EQ(validate_(&request), c.result);
  }
  // Validation reports through its code alone and shows no box.
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ExportsTest, BrowseFailuresAnswerWithoutOrWithTheBox) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  qndtest::SilentListener silent;
  qndFtpRequest request = Request(server.address(), "good", "wrong", "/start");
  // A wrong password keeps its own code, shows no box and leaves the caller's directory untouched.
  EXPECT_EQ(browse_(&request), 4);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_STREQ(directory_, "/start");
  request = Request(silent.address(), "good", "secret", "/start");
  // The same kind of server gives 5 in validation; the browse export has no case for a time-out
  // and answers 6, after the browser has shown its own box.
  EXPECT_EQ(browse_(&request), 6);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Could not connect to the FTP server.");
}

TEST_F(ExportsTest, ErrorMessagesAreCutToTheBuffer) {
  struct Case {
    int code;
    int size;
    const char* text;
  };
  // Codes 0 and 2 share a text, and 6 has none of its own, so it gets the general one. The last
  // two rows cut the password text: size 1 leaves room for the terminator only, size 5 for four
  // characters.
  const Case cases[] = {
      {0, 64, "Could not find FTP server"},
      {2, 64, "Could not find FTP server"},
      {3, 64, "User name does not exist on FTP server"},
      {4, 64, "The password is incorrect"},
      {5, 128, "Could not connect to the FTP server. Please check the server name, user name, and password"},
      {7, 64, "The specified directory was not found"},
      {6, 64, "Unknown error connecting to FTP server"},
      {4, 1, ""},
      {4, 5, "The "},
  };
  for (const Case& c : cases) {
    char buffer[200];
    // The filler makes a write past the given size visible: the byte at index size must still be
    // 'x'. The buffer's 200 bytes exceed the largest size, 128, so that index exists.
    std::memset(buffer, 'x', sizeof buffer);
    message_(c.code, buffer, c.size);
    EXPECT_STREQ(buffer, c.text) << c.code << " " << c.size;
    EXPECT_EQ(buffer[c.size], 'x');
  }
}

// The checks come in order: null, then the size field, then the local folder.
TEST_F(ExportsTest, ReplicationChecksTheRecordFirst) {
  qndFtpRequest request = Request("nowhere.example.test", "good", "secret", "/site");
  EXPECT_EQ(replicate_(nullptr), 1);
  EXPECT_EQ(replicate_(&request), 1);  // the short record
  request.size = QND_FTP_REPLICATE_REQUEST_SIZE;
  request.localDirectory = "C:\\no\\such\\folder";
  // Code 7 shows that the local folder is tested before any connection, since a failed connection
  // would answer 6.
  EXPECT_EQ(replicate_(&request), 7);
}

}  // namespace
