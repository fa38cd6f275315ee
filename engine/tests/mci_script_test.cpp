#include <gtest/gtest.h>

#include <platform/user.h>
#include <qndul50/memory.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "show/mci_script.h"
#include "sndport/playback_service.h"
#include "tests/fakes.h"

namespace {

// Answers every command but "fail ..." with 0.
class MciPlayback : public engine::PlaybackService {
 public:
  std::vector<std::string> sent;
  LONG mciSendString(const CHAR* command, CHAR* returnString, UINT size, HWND) override {
    sent.emplace_back(command);
    if (std::string(command).rfind("fail", 0) == 0) return 277;
    std::snprintf(returnString, size, "ok %zu", sent.size());
    return 0;
  }
  BOOL mciGetErrorString(LONG error, CHAR* text, UINT size) override {
    std::snprintf(text, size, "error %d", static_cast<int>(error));
    return TRUE;
  }
};

int g_commandsSeen = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kMciCommandSent) ++g_commandsSeen;
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Line(const std::string& command, LONG result, const std::string& returned) {
  return "\r\nMCI Command:\t\t" + command + "\r\nMCI Return Val:\t\t" + std::to_string(result) +
         "\r\nMCI Return String:\t\t" + returned + "\r\n";
}

}  // namespace

class MciScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InstallPlayback(&playback);
    for (const char* text : {"open cd", "; a comment", "", "fail now", "play cd"}) nodes.push_back({nullptr, const_cast<CHAR*>(text)});
    for (size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i].next = &nodes[i + 1];
    request.commands = &nodes[0];
  }
  void TearDown() override { engine::InstallPlayback(nullptr); }
  MciPlayback playback;
  std::vector<qxStringNode> nodes;
  qxMciRequest request{};
};

TEST_F(MciScriptTest, CommentsAndEmptyLinesAreNotSent) {
  EXPECT_EQ(mciRunScript(&request, FALSE), 0);
  EXPECT_EQ(playback.sent, (std::vector<std::string>{"open cd", "fail now", "play cd"}));
  request.commands = &nodes[3];
  nodes[3].next = nullptr;
  EXPECT_EQ(mciRunScript(&request, FALSE), 277);
  EXPECT_STREQ(request.returnString, "error 277");
}

TEST_F(MciScriptTest, EachCommandIsAnnouncedOnce) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = CountingProc;
  wc.lpszClassName = "MciScriptTestWnd";
  RegisterClassA(&wc);
  request.window = CreateWindowExA(0, "MciScriptTestWnd", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(request.window, 0u);
  g_commandsSeen = 0;
  mciRunScript(&request, TRUE);
  EXPECT_EQ(g_commandsSeen, 5);
  mciRunScript(&request, FALSE);
  EXPECT_EQ(g_commandsSeen, 5);
  DestroyWindow(request.window);
  UnregisterClassA("MciScriptTestWnd", 0);
}

TEST_F(MciScriptTest, TheLogGetsOneBlockPerCommand) {
  const std::string path = ::testing::TempDir() + "mci_script.log";
  { std::ofstream(path, std::ios::binary) << "HEAD"; }
  request.log = 1;
  std::snprintf(request.logPath, sizeof request.logPath, "%s", path.c_str());
  mciRunScript(&request, FALSE);
  const std::string expected = "HEAD" + Line("open cd", 0, "ok 1") + Line("; a comment", 0, "ok 1") + Line("", 0, "ok 1") +
                               Line("fail now", 277, "error 277") + Line("play cd", 0, "ok 3");
  EXPECT_EQ(ReadAll(path), expected);
  std::remove(path.c_str());
  // A log that does not exist is not made.
  mciRunScript(&request, FALSE);
  EXPECT_FALSE(std::ifstream(path).good());
}
