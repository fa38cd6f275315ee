// The rescomp command: generated source, the dependency file with data
// files and headers, and the message and status of a bad script.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Outcome {
  int status;
  std::string output;
};

// Runs the built tool through the shell and gathers what it prints. The arguments reach the shell
// unquoted, so a path with a space in it would be split in two. Standard error is merged into the
// pipe, which lets a test compare error messages through the output field.
Outcome rescomp(const std::string& arguments) {
  Outcome run{0, {}};
  FILE* pipe = popen((std::string(RESCOMP_PATH) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, {}};
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  // pclose returns a wait status rather than the exit code, so the code has to be unpacked. A
  // process ended by a signal counts as -1, the same as a pipe that did not open.
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RescompCommand, WritesSourceAndDependencies) {
  const std::filesystem::path folder = std::getenv("QND_TEST_TMP");
  std::ofstream(folder / "ids.h") << "#define IDR_BLOB 7\n";
  std::ofstream(folder / "blob.bin") << "xyz";
  std::ofstream(folder / "good.rc") << "#include \"ids.h\"\nRCDATA IDR_BLOB \"blob.bin\"\n";
  Outcome run = rescomp((folder / "good.rc").string() + " " + (folder / "out.cpp").string() + " " +
                    (folder / "out.d").string());
  EXPECT_EQ(run.status, 0) << run.output;
  std::string source = slurp(folder / "out.cpp");
  // Type 10 is RCDATA, 7 is IDR_BLOB from the header and 3 is the length of "xyz"; each nullptr
  // stands where a text key would go.
  EXPECT_NE(source.find("{nullptr, 10, nullptr, 7, kData0, 3}"), std::string::npos) << source;
  std::string deps = slurp(folder / "out.d");
  EXPECT_NE(deps.find((folder / "blob.bin").string()), std::string::npos) << deps;
  EXPECT_NE(deps.find((folder / "ids.h").string()), std::string::npos) << deps;
}

TEST(RescompCommand, BadScriptFailsWithFileAndLine) {
  const std::filesystem::path folder = std::getenv("QND_TEST_TMP");
  std::ofstream(folder / "bad.rc") << "# nothing wrong here\nMENU 1 {\n  MENUITEM \"a\" 5\n}\n";
  Outcome run = rescomp((folder / "bad.rc").string() + " " + (folder / "bad.cpp").string());
  EXPECT_EQ(run.status, 1);
  // The comparison is exact, so a second message or any progress output would fail it too.
  EXPECT_EQ(run.output, (folder / "bad.rc").string() + ": line 3: ',' expected in MENUITEM\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "bad.cpp"));
  // A call without arguments exits with 2, which keeps wrong usage apart from the 1 of a bad
  // script.
  EXPECT_EQ(rescomp("").status, 2);
}

}  // namespace
