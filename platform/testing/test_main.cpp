// Each test run gets a settings folder (registry, INI stand-ins) and a
// temporary folder of its own, removed afterwards, so runs never share or
// leave files behind and a checkout that lies in the system's temporary
// folder is not taken for temporary files; every run sees the same pinned
// fonts and the same OpenGL driver. Each run's XML report carries the
// processor seconds it and the programs it started spent.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// CTest runs a binary as shards through GoogleTest's environment variables.
// Once this process has chosen its cases they are dropped, so a test that
// starts the binary again for one named case runs that case.
class ShardSettingsEnd : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override {
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    unsetenv("GTEST_SHARD_STATUS_FILE");
  }
};

double ProcessorSeconds(int who) {
  rusage usage{};
  if (getrusage(who, &usage) != 0) return 0.0;
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Recorded outside every case, the figure lands on the report's top element,
// where scripts/test adds it up per binary.
class ProcessorTime : public testing::Environment {
  void TearDown() override {
    testing::Test::RecordProperty("cpu_seconds",
                                  std::to_string(ProcessorSeconds(RUSAGE_SELF) + ProcessorSeconds(RUSAGE_CHILDREN)));
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new ShardSettingsEnd);
  testing::AddGlobalTestEnvironment(new ProcessorTime);
  setenv("QND_DISPLAY", "headless", 1);
  setenv("QND_AUDIO", "null", 1);
  // Tests answer boxes and drive dialogs themselves; one that wants the
  // unattended answers sets QND_UNATTENDED for its own scope.
  unsetenv("QND_UNATTENDED");
  setenv("FONTCONFIG_FILE", QND_FONTS_CONF, 1);
  // OpenGL pictures come from one Mesa driver drawing on one thread.
  setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  setenv("LP_NUM_THREADS", "1", 1);

  std::string pattern = (std::filesystem::temp_directory_path() / "qnd-test-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  if (!dir) return 2;
  std::string config = std::string(dir) + "/config";
  std::filesystem::create_directories(config);
  setenv("QND_CONFIG_DIR", config.c_str(), 1);
  setenv("QND_TEST_TMP", dir, 1);
  std::string temporary = std::string(dir) + "/tmp";
  std::filesystem::create_directories(temporary);
  setenv("TMPDIR", temporary.c_str(), 1);
  // testing::TempDir() reads this one, so files tests name there are the run's own too.
  setenv("TEST_TMPDIR", temporary.c_str(), 1);

  int result = RUN_ALL_TESTS();

  // QND_KEEP_TEST_TMP keeps a failed run's folder (captures, saved files) for a look.
  if (result != 0 && getenv("QND_KEEP_TEST_TMP")) {
    fprintf(stderr, "test files kept in %s\n", dir);
    return result;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return result;
}
