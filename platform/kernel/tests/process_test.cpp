/*
 * Checks how command lines are split and quoted, how child processes are started, awaited and
 * ended, and what ShellExecuteA agrees to open. Many tests start a small script that writes its
 * arguments to a record file in a scratch folder, so the test can compare what really arrived.
 * Where a process handle is returned, RunToEnd waits on it and closes it; a separate thread handle
 * is closed by the test. WinExec and ShellExecuteA give no handle to wait on, so those tests poll
 * for the record.
 */
#include <gtest/gtest.h>

#include "internal/host_path.h"
#include "kernel/tests/scratch_dir.h"

#include <platform/process.h>
#include <platform/sync.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Args expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheArgumentVector) {
  EXPECT_EQ(platform::SplitCommandLine(GetParam().line), GetParam().expected) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLineTest,
    ::testing::Values(SplitCase{"prog a b", {"prog", "a", "b"}}, SplitCase{"  prog\t a  ", {"prog", "a"}},
                      SplitCase{R"("C:\Program Files\x.exe" arg)", {R"(C:\Program Files\x.exe)", "arg"}},
                      SplitCase{R"(C:\dir\prog.exe C:\dir\)", {R"(C:\dir\prog.exe)", R"(C:\dir\)"}},
                      SplitCase{R"(p "a b" c)", {"p", "a b", "c"}}, SplitCase{R"(p a\"b)", {"p", R"(a"b)"}},
                      SplitCase{R"(p a\\"b c")", {"p", R"(a\b c)"}}, SplitCase{R"(p a\\\"b)", {"p", R"(a\"b)"}},
                      SplitCase{R"(p a\\b)", {"p", R"(a\\b)"}}, SplitCase{R"(p "a""b")", {"p", R"(a"b)"}},
                      SplitCase{R"(p "")", {"p", ""}}, SplitCase{R"(p "unterminated arg)", {"p", "unterminated arg"}},
                      SplitCase{"", {}}, SplitCase{R"(p a;rm -rf $HOME|x)", {"p", "a;rm", "-rf", "$HOME|x"}}));

TEST(QuoteArgument, RoundTripsThroughTheSplitter) {
  // The hard cases end in a backslash and need quotes because of a space: left single, that
  // backslash would escape the closing quote and the argument would run on.
  for (std::string argument : {"plain", "", "with space", R"(quote"inside)", R"(trail\)", R"(trail space\ )",
                               R"(\\server\share\)", R"(a\\"b)", "http://h/a b?q=\"x\"&y='z'", "tab\there"}) {
    Args args = platform::SplitCommandLine("prog " + platform::QuoteArgument(argument));
    ASSERT_EQ(args.size(), 2u) << argument;
    EXPECT_EQ(args[1], argument);
  }
}

// A script that writes each of its arguments on a line of `record`.
std::string WriteRecorder(const platform::testing::ScratchDir& scratch, const std::string& record) {
  std::string script = scratch.host("recorder.sh");
  // Quoting "$@" keeps each argument whole, and an empty one still gives a line. The redirection
  // creates the record even when there are no arguments, so its existence shows that the script
  // ran.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record << "'\n";
  // A file made by ofstream has no execute permission, and the script is started directly.
  chmod(script.c_str(), 0755);
  return script;
}

// A file that does not exist yet gives an empty list, which lets callers poll with it.
Args ReadLines(const std::string& file) {
  Args lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Takes over the process handle and closes it, so the caller must not use it afterwards. The code
// starts at 0xDEAD so that a failed query cannot pass for exit code 0.
DWORD RunToEnd(HANDLE process) {
  EXPECT_EQ(WaitForSingleObject(process, 10'000), WAIT_OBJECT_0);
  DWORD code = 0xDEAD;
  EXPECT_TRUE(GetExitCodeProcess(process, &code));
  CloseHandle(process);
  return code;
}

TEST(CreateProcess, PassesTheArgumentsWithoutAShell) {
  platform::testing::ScratchDir scratch;
  std::string record = scratch.host("args.txt");
  std::string script = platform::WindowsPath(WriteRecorder(scratch, record));
  std::string line = platform::QuoteArgument(script) + R"( "a b" x;touch\ pwned $(id) "q\"uote")";
  PROCESS_INFORMATION info{};
  // The command line is passed as writable memory, hence data() and not c_str().
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  CloseHandle(info.hThread);
  EXPECT_EQ(RunToEnd(info.hProcess), 0u);
  EXPECT_EQ(ReadLines(record), (Args{"a b", R"(x;touch\)", "pwned", "$(id)", R"(q"uote)"}));
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "pwned"));
}

TEST(WinExec, StartsFromTheSplitArgumentsWithoutAShell) {
  platform::testing::ScratchDir scratch;
  std::string record = scratch.host("args.txt");
  std::string script = platform::WindowsPath(WriteRecorder(scratch, record));
  std::string line = platform::QuoteArgument(script) + R"( "a b" x;touch\ pwned $(id))";
  // Results above 31 mean success; lower values are error codes, as the last checks of this test
  // show.
  EXPECT_GT(WinExec(line.c_str(), SW_SHOWNORMAL), 31u);
  // Waits up to about five seconds for all four lines, since the script may still be writing when
  // the file first appears.
  for (int i = 0; i < 500 && ReadLines(record).size() < 4; ++i) Sleep(10);
  EXPECT_EQ(ReadLines(record), (Args{"a b", R"(x;touch\)", "pwned", "$(id)"}));
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "pwned"));
  // A bare name that the search does not find and a path whose folder is missing give different
  // codes.
  EXPECT_EQ(WinExec("qnd-no-such-program-anywhere arg", SW_SHOWNORMAL), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(WinExec(R"(C:\no\such\folder\prog.exe)", SW_SHOWNORMAL), static_cast<UINT>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(WinExec("", SW_SHOWNORMAL), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
}

// The host's arguments are UTF-8; the suite's are ANSI with the names 1252
// lacks escaped, and a child gets the host's bytes back.
TEST(ProgramArguments, CrossTheEdgeOnceEachWay) {
  const char* const argv[] = {"/usr/bin/quendar", "Neue Folien f\xc3\xbcr Gr\xc3\xbc\xc3\x9f\x65.qsd",
                              "\xe6\x97\xa5.qsd", "caf\xe9", "-x"};
  const Args ansi = platform::ProgramArguments(5, argv);
  // A byte with no place in the ANSI text becomes 0x81 and two hex digits, so the three bytes E6
  // 97 A5 turn into nine. The lone E9 is not valid UTF-8 and is escaped too. Literals are split
  // after some escapes because \x would otherwise take in the hex digits that follow.
  EXPECT_EQ(ansi, (Args{"Neue Folien f\xfcr Gr\xfc\xdf" "e.qsd", "\x81" "E6\x81" "97\x81" "A5.qsd",
                        "caf\x81" "E9", "-x"}));
  // The program's own name is left out, so a count of 1 leaves nothing.
  EXPECT_TRUE(platform::ProgramArguments(1, argv).empty());

  platform::testing::ScratchDir scratch;
  const std::string record = scratch.host("args.txt");
  Args child = {platform::WindowsPath(WriteRecorder(scratch, record))};
  child.insert(child.end(), ansi.begin(), ansi.end());
  EXPECT_EQ(RunToEnd(platform::StartProcess(child)), 0u);
  // The child must receive the original host bytes, the invalid one included, which proves that
  // the conversion loses nothing.
  EXPECT_EQ(ReadLines(record), (Args{argv + 1, argv + 5}));
}

TEST(CreateProcess, ReportsTheExitCode) {
  char line[] = "sh -c \"exit 7\"";
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_EQ(WaitForSingleObject(info.hThread, 10'000), WAIT_OBJECT_0) << "the thread handle ends with the process";
  CloseHandle(info.hThread);
  EXPECT_EQ(RunToEnd(info.hProcess), 7u);
}

TEST(CreateProcess, RunsInTheGivenFolderWithTheGivenEnvironment) {
  platform::testing::ScratchDir scratch;
  char line[] = "sh -c \"pwd > out.txt; echo $ONLY >> out.txt\"";
  // Each entry ends in a null and the block in one more, which the literal's own terminator
  // supplies. PATH is part of the block because the child gets these variables in place of the
  // parent's.
  char environment[] = "ONLY=this\0PATH=/usr/bin:/bin\0";
  std::string folder = platform::WindowsPath(scratch.host());
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, environment, folder.c_str(), nullptr, &info));
  CloseHandle(info.hThread);
  EXPECT_EQ(RunToEnd(info.hProcess), 0u);
  // The relative out.txt lands in the given folder, and canonical resolves links in the scratch
  // path so that it compares equal to what pwd prints.
  EXPECT_EQ(ReadLines(scratch.host("out.txt")), (Args{std::filesystem::canonical(scratch.path()).string(), "this"}));
}

TEST(CreateProcess, StillActiveUntilTerminated) {
  char line[] = "sleep 30";
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  // A timeout of 0 asks for the state without waiting.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), WAIT_TIMEOUT);
  // The code given here becomes the exit code that RunToEnd reads below.
  EXPECT_TRUE(TerminateProcess(info.hProcess, 9));
  CloseHandle(info.hThread);
  EXPECT_EQ(RunToEnd(info.hProcess), 9u);
}

TEST(CreateProcess, MissingProgramFails) {
  char bare[] = "qnd-no-such-program-anywhere arg";
  EXPECT_FALSE(CreateProcessA(nullptr, bare, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  char path[] = R"(C:\no\such\folder\prog.exe)";
  EXPECT_FALSE(CreateProcessA(nullptr, path, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// Puts the recorder script in place of the program that opens addresses and documents, so a test
// sees exactly what would have been opened. The variable is removed afterwards because it would
// affect the whole process.
class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = scratch_.host("opened.txt");
    setenv("QND_OPENER", WriteRecorder(scratch_, record_).c_str(), 1);
  }
  void TearDown() override { unsetenv("QND_OPENER"); }

  // The opener runs detached; wait for its record.
  Args Opened() {
    // The record appears as soon as the script's redirection opens it, before its lines are
    // written; the short sleep after the loop leaves time for those.
    for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i) Sleep(10);
    Sleep(20);
    return ReadLines(record_);
  }

  platform::testing::ScratchDir scratch_;
  std::string record_;
};

TEST_F(ShellExecuteTest, AnAddressReachesTheOpenerWhole) {
  // Spaces, quotes, a semicolon and a pipe must all stay inside one argument.
  const char* address = "http://example.test/a b?x=\"1\"&y='2';$(id)|z";
  EXPECT_GT(ShellExecuteA(0, "open", address, nullptr, nullptr, SW_SHOWNORMAL), 32u);
  EXPECT_EQ(Opened(), Args{address});
}

TEST_F(ShellExecuteTest, ADocumentIsOpenedByItsHostPath) {
  std::string document = scratch_.host("notes.txt");
  std::ofstream(document) << "x";
  // A null verb opens the document as "open" does. The path goes in as Windows form and reaches
  // the opener as the host path.
  EXPECT_GT(ShellExecuteA(0, nullptr, platform::WindowsPath(document).c_str(), nullptr, nullptr, SW_SHOWNORMAL), 32u);
  EXPECT_EQ(Opened(), Args{document});
}

// One row of the table: the text of a shortcut file and the address that should reach the opener.
struct Shortcut {
  const char* content;
  const char* opened;  // null: refused, and nothing started
};

TEST_F(ShellExecuteTest, AShortcutOpensOnlyTheWebAddressItNames) {
  // Section, key and scheme match without regard to case, and blanks around the equals sign are
  // dropped. BASEURL in another section is passed over. Other schemes, a local path, an address
  // without a host, and a URL outside the right section are refused.
  for (const Shortcut& c : {
           Shortcut{"[InternetShortcut]\r\nURL=http://www.example.test/free\r\n", "http://www.example.test/free"},
           Shortcut{"[DEFAULT]\nBASEURL=http://base.test/\n[internetshortcut]\nurl = HTTPS://a.test/x y?q=$(id)\n",
                    "HTTPS://a.test/x y?q=$(id)"},
           Shortcut{"[InternetShortcut]\nURL=file:///etc/passwd\n", nullptr},
           Shortcut{"[InternetShortcut]\nURL=C:\\Windows\\evil.exe\n", nullptr},
           Shortcut{"[InternetShortcut]\nURL=javascript:alert(1)\n", nullptr},
           Shortcut{"[InternetShortcut]\nURL=http://\n", nullptr},
           Shortcut{"[Other]\nURL=http://elsewhere.test/\n", nullptr},
           Shortcut{"URL=http://no-section.test/\n", nullptr},
           Shortcut{"", nullptr},
       }) {
    // A record left by the previous row would look like a start in this one.
    std::filesystem::remove(record_);
    const std::string shortcut = scratch_.host("Free.URL");
    // Binary mode keeps the line ends as given; the carriage return must not show up in the opened
    // address.
    std::ofstream(shortcut, std::ios::binary | std::ios::trunc) << c.content;
    const auto result = ShellExecuteA(0, "open", platform::WindowsPath(shortcut).c_str(), nullptr, nullptr, SW_SHOW);
    if (c.opened) {
      EXPECT_GT(result, 32u) << c.content;
      EXPECT_EQ(Opened(), Args{c.opened}) << c.content;
    } else {
      EXPECT_EQ(result, static_cast<HINSTANCE>(SE_ERR_ACCESSDENIED)) << c.content;
      // Gives an opener started by mistake time to leave its record before the check for absence.
      Sleep(50);
      EXPECT_FALSE(std::filesystem::exists(record_)) << c.content;
    }
  }
}

TEST_F(ShellExecuteTest, AnExecutableShortcutIsNeverRun) {
  const std::string shortcut = scratch_.host("Run.url");
  // The file is both a runnable script and a shortcut. Running it would create the record, and its
  // ftp address is not one that gets opened, so the record must stay absent either way.
  std::ofstream(shortcut) << "#!/bin/sh\ntouch " << record_ << "\n[InternetShortcut]\nURL=ftp://x.test/\n";
  std::filesystem::permissions(shortcut, std::filesystem::perms::owner_all);
  EXPECT_EQ(ShellExecuteA(0, "open", platform::WindowsPath(shortcut).c_str(), nullptr, nullptr, SW_SHOW),
            static_cast<HINSTANCE>(SE_ERR_ACCESSDENIED));
  Sleep(50);
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(ShellExecuteTest, ABareNameIsFoundInTheGivenDirectory) {
  // The file lies in the scratch folder and the call gets the bare name, so it can be found just
  // through the directory argument; with a missing folder the same name fails.
  std::ofstream(scratch_.host("Free.url")) << "[InternetShortcut]\nURL=https://objects.test/free\n";
  const std::string folder = platform::WindowsPath(scratch_.path().string());
  EXPECT_GT(static_cast<UINT>(ShellExecuteA(0, "open", "Free.url", nullptr, folder.c_str(), SW_SHOWNORMAL)), 32u);
  EXPECT_EQ(Opened(), Args{"https://objects.test/free"});
  EXPECT_EQ(ShellExecuteA(0, "open", "Free.url", nullptr, R"(C:\no\such\folder)", SW_SHOWNORMAL),
            static_cast<HINSTANCE>(SE_ERR_FNF));
}

TEST_F(ShellExecuteTest, MissingFilesAndOtherVerbsFail) {
  EXPECT_EQ(ShellExecuteA(0, "open", R"(C:\no\such\file.txt)", nullptr, nullptr, SW_SHOWNORMAL), static_cast<HINSTANCE>(SE_ERR_FNF));
  // The address is one that "open" would accept, so the verb alone causes this failure.
  EXPECT_EQ(ShellExecuteA(0, "print", "http://example.test/", nullptr, nullptr, SW_SHOWNORMAL), static_cast<HINSTANCE>(SE_ERR_NOASSOC));
}

}  // namespace
