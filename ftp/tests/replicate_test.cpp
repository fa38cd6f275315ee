/*
 * Runs qndReplicateDirectoryToFTP, fetched by name from the loaded QNDFT50.DLL, against a test FTP
 * server whose root is a folder on disk. The fixture builds one local source tree, Replicate sends
 * it through a filled request, and Tree turns the server's folder into a set that is compared with
 * Published. The swap tests pin down the numbered sibling names used beside the target and what
 * stays on the server when a swap cannot finish. A second, smaller fixture calls ftpRemoveTree
 * directly over its own connection.
 */
#include <gtest/gtest.h>

#include "library/ftp_module.h"
#include "replicate/ftp_replicate.h"

#include "internal/host_path.h"

#include <platform/modules.h>

#include <qndft50/qndftp.h>
#include <qndtest/ftp_server.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Every file and folder below `root`, relative, folders ending in "/", with
// each file's bytes.
std::set<std::string> Tree(const fs::path& root) {
  std::set<std::string> entries;
  // The iterator does not descend into linked folders by default, so a link to a folder would show
  // up as one entry ending in "/".
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string relative = fs::relative(it->path(), root).string();
    if (it->is_directory()) {
      entries.insert(relative + "/");
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      // Contents are part of the entry, so comparing two sets checks names and bytes at once. The
      // set sorts itself, so the order in which the disk lists files does not matter.
      entries.insert(relative + "=" + bytes.str());
    }
  }
  return entries;
}

// Gives each test a fresh source tree under a temporary folder and the entry point from the
// library. The tree mixes nested folders, an empty file and a binary file with a dot file and a
// dot folder, which must not reach the server.
class ReplicateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("QND_INET_TIMEOUT_CAP_MS", "3000", 1);
    module_ = LoadLibraryA("QNDFT50.DLL");
    // A failed assertion here ends SetUp and skips the test body, but TearDown still runs, which
    // is why it checks module_ before freeing it.
    ASSERT_NE(module_, 0u);
    replicate_ = platform::ProcAs<int (*)(qndFtpRequest*)>(GetProcAddress(module_, "qndReplicateDirectoryToFTP"));
    ASSERT_NE(replicate_, nullptr);
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/qnd-replicate-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    local_ = pattern;
    source_ = local_ / "src";
    fs::create_directories(source_ / "sub" / "deeper");
    std::ofstream(source_ / "index.htm") << "<html>";
    std::ofstream(source_ / "sub" / "b.bin", std::ios::binary) << std::string(5000, '\x7f');
    std::ofstream(source_ / "sub" / "deeper" / "c.txt") << "c";
    std::ofstream(source_ / "sub" / "empty.txt") << "";
    std::ofstream(source_ / ".secret") << "not published";
    fs::create_directory(source_ / ".git");
    std::ofstream(source_ / ".git" / "config") << "x";
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
    fs::remove_all(local_);
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
  }
  // Fills a request and returns the library's result code. The request only borrows its strings,
  // so the address, the local path and the directory buffer are locals that live until the call is
  // over.
  int Replicate(const qndtest::FtpServer& server, const char* target, bool swap) {
    std::string address = server.address();
    std::string local = platform::WindowsPath(source_.string());
    // The target is copied into a writable buffer of the full directory size; a longer target
    // would be cut off by snprintf.
    char directory[QND_FTP_DIRECTORY_SIZE];
    std::snprintf(directory, sizeof directory, "%s", target);
    qndFtpRequest request{};
    request.version = 1;
    request.size = QND_FTP_REPLICATE_REQUEST_SIZE;
    request.directory = directory;
    request.server = address.c_str();
    request.userName = "good";
    request.password = "secret";
    request.swap = swap;
    request.localDirectory = local.c_str();
    return replicate_(&request);
  }
  // What the server must hold after a good run: six entries, with .secret and .git left out.
  std::set<std::string> Published() {
    return {"index.htm=<html>", "sub/", "sub/b.bin=" + std::string(5000, '\x7f'), "sub/deeper/", "sub/deeper/c.txt=c",
            "sub/empty.txt="};
  }
  // Tells whether an upload was even tried, by looking for a command that begins with STOR. The
  // server's disk alone would not show a store that was refused.
  bool AnyStore(const qndtest::FtpServer& server) {
    std::vector<std::string> commands = server.commands();
    return std::any_of(commands.begin(), commands.end(), [](const std::string& c) { return c.rfind("STOR", 0) == 0; });
  }

  HMODULE module_ = 0;
  int (*replicate_)(qndFtpRequest*) = nullptr;
  fs::path local_;
  fs::path source_;
};

TEST_F(ReplicateTest, MirrorsTheTreeWithoutDotFilesAndAgain) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // Only the parent is made here, so the first run has to create "site" itself and the second run
  // meets a folder that already exists.
  fs::create_directory(server.root() / "www");
  EXPECT_EQ(Replicate(server, "/www/site", false), 0);
  EXPECT_EQ(Tree(server.root() / "www" / "site"), Published());
  std::ofstream(source_ / "index.htm") << "<html>2";
  EXPECT_EQ(Replicate(server, "/www/site", false), 0);
  // The set is sorted and "index.htm" comes before everything under "sub", so the first entry is
  // the changed file.
  EXPECT_EQ(*Tree(server.root() / "www" / "site").begin(), "index.htm=<html>2");
  // A target without "/" is made under the root.
  EXPECT_EQ(Replicate(server, "plain", false), 0);
  // Only the number of entries is compared, because index.htm now holds "<html>2" and the full
  // sets would differ.
  EXPECT_EQ(Tree(server.root() / "plain").size(), Published().size());
}

TEST_F(ReplicateTest, SwapReplacesTheTargetAndLeavesNoBackup) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // The old target holds a nested dot file as well as a stale page. A removal that missed hidden
  // files could not delete the "old" folder.
  fs::create_directories(server.root() / "site" / "old");
  std::ofstream(server.root() / "site" / "old" / ".htaccess") << "deny";
  std::ofstream(server.root() / "site" / "stale.htm") << "stale";
  EXPECT_EQ(Replicate(server, "/site", true), 0);
  EXPECT_EQ(Tree(server.root() / "site"), Published());
  // "site2" is the name the new copy is built under and "site3" the first name tried for the
  // backup, so neither may remain after a good swap.
  EXPECT_FALSE(fs::exists(server.root() / "site2"));
  EXPECT_FALSE(fs::exists(server.root() / "site3"));
  // A target that does not exist yet is simply the renamed copy.
  EXPECT_EQ(Replicate(server, "/fresh", true), 0);
  EXPECT_EQ(Tree(server.root() / "fresh"), Published());
}

TEST_F(ReplicateTest, SwapRefusesAnExistingTemporaryName) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // The folder that happens to bear the temporary name belongs to someone else. The run must
  // answer 6 before it stores anything and leave that folder's content as it was.
  fs::create_directories(server.root() / "site2");
  std::ofstream(server.root() / "site2" / "sibling.htm") << "someone else's";
  EXPECT_EQ(Replicate(server, "/site", true), 6);
  EXPECT_FALSE(AnyStore(server));
  EXPECT_FALSE(fs::exists(server.root() / "site"));
  EXPECT_EQ(Tree(server.root() / "site2"), std::set<std::string>{"sibling.htm=someone else's"});
}

TEST_F(ReplicateTest, SwapWithoutAFreeBackupNameFails) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directories(server.root() / "site");
  // Takes all the names from "site3" to "site29", which leaves no name to move the old target to.
  for (int n = 3; n <= 29; ++n) fs::create_directories(server.root() / ("site" + std::to_string(n)));
  EXPECT_EQ(Replicate(server, "/site", true), 6);
  // The upload itself was finished before the backup name was looked for, so the full copy stays
  // in "site2" while the old, empty "site" remains in place.
  EXPECT_EQ(Tree(server.root() / "site2"), Published());
  EXPECT_TRUE(fs::is_empty(server.root() / "site"));
}

TEST_F(ReplicateTest, LinksToFoldersAreNotFollowed) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // The link points back at the tree that contains it, so following it would nest without end. The
  // expected set has no "sub/loop" either, so the link is not published as an empty folder.
  fs::create_directory_symlink(source_, source_ / "sub" / "loop");
  EXPECT_EQ(Replicate(server, "/site", false), 0);
  EXPECT_EQ(Tree(server.root() / "site"), Published());
}

TEST_F(ReplicateTest, LocalPathsThatAreNoFolderAnswerSeven) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  // Replicate reads source_, so the test points it elsewhere. TearDown removes local_, which still
  // covers the whole tree.
  fs::path saved = source_;
  source_ = local_ / "none";
  EXPECT_EQ(Replicate(server, "/site", false), 7);
  // A regular file is refused with the same code as a path that does not exist.
  source_ = saved / "index.htm";
  EXPECT_EQ(Replicate(server, "/site", false), 7);
  EXPECT_FALSE(AnyStore(server));
}

// Needs no module handle or source tree, since its test calls the session and removal functions
// directly.
class RemoveTreeTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("QND_INET_TIMEOUT_CAP_MS", "3000", 1); }
  void TearDown() override { unsetenv("QND_INET_TIMEOUT_CAP_MS"); }
};

TEST_F(RemoveTreeTest, RemovesDotFilesAndReportsARefusal) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directories(server.root() / "gone" / "inner");
  std::ofstream(server.root() / "gone" / ".htaccess") << "deny";
  std::ofstream(server.root() / "gone" / "inner" / "a.txt") << "a";
  fs::create_directories(server.root() / "kept");
  std::ofstream(server.root() / "kept" / "undeletable.txt") << "x";

  std::unique_ptr<CInternetSession> session = qndFtpOpenSession();
  // Declared after the session so that it is destroyed first; the connection was opened from that
  // session.
  std::unique_ptr<CFtpConnection> connection = qndFtpConnect(*session, server.address().c_str(), "good", "secret");
  EXPECT_EQ(ftpRemoveTree(*connection, "gone"), 0);
  EXPECT_FALSE(fs::exists(server.root() / "gone"));
  // The server refuses to delete this file, which gives 6, while a folder that is not there gives
  // 7.
  EXPECT_EQ(ftpRemoveTree(*connection, "kept"), 6);
  EXPECT_EQ(ftpRemoveTree(*connection, "missing"), 7);
  // Asked after a success, a refusal and a missing folder: whatever the outcome, the connection
  // must be back in the directory it started from.
  CString current;
  ASSERT_TRUE(connection->GetCurrentDirectory(current));
  EXPECT_STREQ(current, "/");
}

}  // namespace
