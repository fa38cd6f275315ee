// Values written by one process are read by the next: the test binary runs
// itself again as the writer, sharing this run's settings folder.
#include "registry_test_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace registry_test;

constexpr const char* kWriterFolder = "QND_REGISTRY_WRITER_FOLDER";
constexpr const char* kRestartKey = "Software\\QndTests\\Restart";

// Runs only inside the child started below.
TEST(RegistryRestart, Writer) {
  const char* folder = std::getenv(kWriterFolder);
  if (!folder) GTEST_SKIP() << "runs only as the child of ValuesSurviveARestart";
  setenv("QND_CONFIG_DIR", folder, 1);
  HKEY key = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRestartKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  DWORD number = 0xC0FFEE;
  ASSERT_EQ(SetString(key, "Text", "written by the child"), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueA(key, "Sub", REG_SZ, "default of sub", 0), ERROR_SUCCESS);
  // The process ends without closing the key or flushing anything.
}

TEST(RegistryRestart, ValuesSurviveARestart) {
  // This process has the tree in memory before the child changes the file.
  KeyHolder parentKey;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kRestartKey, parentKey.out()), ERROR_SUCCESS);
  ASSERT_EQ(SetString(parentKey.get(), "Before", "written by the parent"), ERROR_SUCCESS);

  std::string folder = ConfigDir().string();
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string(kWriterFolder) + "=" + folder);
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=RegistryRestart.Writer";
  char* argv[] = {self.data(), filter.data(), nullptr};

  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer failed";

  KeyHolder key;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kRestartKey, 0, KEY_READ, key.out()), ERROR_SUCCESS);
  EXPECT_EQ(GetString(key.get(), "Text"), "written by the child");
  DWORD number = 0, size = sizeof number, type = 0;
  ASSERT_EQ(RegQueryValueExA(key.get(), "Number", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(number, 0xC0FFEEu);
  char text[32];
  LONG textSize = sizeof text;
  ASSERT_EQ(RegQueryValueA(key.get(), "Sub", text, &textSize), ERROR_SUCCESS);
  EXPECT_STREQ(text, "default of sub");

  // A change made now keeps what the child wrote.
  ASSERT_EQ(SetString(parentKey.get(), "After", "written by the parent"), ERROR_SUCCESS);
  std::ifstream in(UserFile(), std::ios::binary);
  std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* value : {"\"Before\"", "\"Text\"", "\"Number\"", "\"After\""})
    EXPECT_NE(onDisk.find(value), std::string::npos) << value << " in\n" << onDisk;
}

}  // namespace
