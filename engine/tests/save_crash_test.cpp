// A child process saving over a file is killed before each of its writes,
// syncs, links and renames in turn (strace injects SIGKILL there); every
// time the target holds the old or the new content whole, and once the new
// content is in place the backup holds the old.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "save_fixture.h"

namespace {

bool OnPath(const char* tool) {
  std::string command = std::string("command -v ") + tool + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Runs the child under strace with SIGKILL at the Nth call of the system
// call; true when it was killed, false when it ran to its end.
bool RunKilled(const std::string& syscall, int n, const std::string& target, char content, bool backup) {
  pid_t child = fork();
  if (child == 0) {
    std::string inject = syscall + ":signal=SIGKILL:when=" + std::to_string(n);
    std::string byte(1, content);
    // Leak checking cannot run under a tracer.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    execlp("strace", "strace", "-f", "-qq", "-o", "/dev/null", "-e", ("trace=" + syscall).c_str(), "-e",
           ("inject=" + inject).c_str(), SAVE_CRASH_CHILD, target.c_str(), byte.c_str(), backup ? "1" : "0",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // strace dies of the signal that killed the child.
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGKILL) << syscall << " " << n;
    return true;
  }
  EXPECT_EQ(WEXITSTATUS(status), 0) << syscall << " " << n;
  return false;
}

class SaveCrash : public SaveFolderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveCrash, TheTargetHoldsTheOldOrTheNewContentAtEveryStep) {
  if (!OnPath("strace")) {
    const char* ci = std::getenv("CI");
    ASSERT_FALSE(ci && std::string(ci) == "true") << "strace is needed";
    GTEST_SKIP() << "strace is not installed";
  }
  const bool backup = GetParam();
  const std::string oldContent(20000, 'o'), newContent(20000, 'n');
  int kills = 0;
  for (const char* syscall : {"write", "fsync", "link", "rename", "renameat2"}) {
    for (int n = 1;; ++n) {
      write("Talk.QSD", oldContent);
      std::filesystem::remove(host("Talk.bak"));
      bool killed = RunKilled(syscall, n, path("Talk.QSD"), 'n', backup);
      const std::string now = read("Talk.QSD");
      EXPECT_TRUE(now == oldContent || now == newContent) << syscall << " " << n << ": " << now.size() << " bytes";
      if (backup && now == newContent) EXPECT_EQ(read("Talk.bak"), oldContent) << syscall << " " << n;
      if (!killed) {
        EXPECT_EQ(now, newContent) << syscall;
        break;
      }
      ++kills;
      ASSERT_LT(n, 200) << syscall;
    }
  }
  EXPECT_GE(kills, backup ? 8 : 6) << "every kind of step was interrupted";
}

INSTANTIATE_TEST_SUITE_P(Backup, SaveCrash, ::testing::Bool());

}  // namespace
