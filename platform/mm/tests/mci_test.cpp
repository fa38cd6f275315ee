/*
 * Exercises the MCI core through its command strings and its command messages, with a fake device
 * at the far end. The fixture registers FakeDevice as the type fakevideo for the extension fak,
 * and what the core passes on to it lands in the shared g_log, emptied before each test. Tests
 * then compare replies, error codes, posted messages and the logged commands. After each test the
 * devices are closed before their type is unregistered, so no alias carries over to the next.
 */
#include <gtest/gtest.h>

#include <platform/mm.h>
#include <platform/user.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A device that records what reaches it and answers "status ... mode".
struct Log {
  // Opens with their element and words, and the bare verbs of all other commands.
  std::vector<std::string> lines;
  std::vector<std::string> commands;  // each verb with its words
};
Log g_log;

// Three inputs are special: the element missing.fak fails to open, the verb explode fails, and the
// status item long gives a reply longer than a small buffer.
class FakeDevice : public platform::mm::Device {
 public:
  MCIERROR open(const std::string& element, const std::vector<std::string>& words) override {
    // Comes before the logging, so a failed open leaves no line.
    if (element == "missing.fak") return MCIERR_FILE_NOT_FOUND;
    std::string line = "open " + element;
    for (const std::string& w : words) line += " " + w;
    g_log.lines.push_back(line);
    return 0;
  }
  MCIERROR command(const std::string& verb, const std::vector<std::string>& words, std::string& reply) override {
    // Logged before the result is decided, so failing commands are recorded too.
    g_log.lines.push_back(verb);
    std::string command = verb;
    for (const std::string& w : words) command += " " + w;
    g_log.commands.push_back(command);
    // The comparison is exact, so the core has to hand over verb and item in lower case however
    // they were typed.
    if (verb == "status" && !words.empty() && words[0] == "mode") reply = "stopped";
    if (verb == "status" && !words.empty() && words[0] == "length") reply = "2000";
    if (verb == "status" && !words.empty() && words[0] == "long") reply = std::string(40, 'x');
    return verb == "explode" ? MCIERR_UNRECOGNIZED_COMMAND : 0;
  }
};

class MciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.lines.clear();
    g_log.commands.clear();
    platform::mm::RegisterDeviceType("fakevideo", [] { return std::unique_ptr<platform::mm::Device>(new FakeDevice); },
                                     {"fak"});
  }
  void TearDown() override {
    mciSendStringA("close all", nullptr, 0, 0);
    platform::mm::UnregisterDeviceType("fakevideo");
  }
  std::string Send(const std::string& command, MCIERROR* error = nullptr, HWND window = 0) {
    // Starts as junk to show that the core writes the buffer even when there is no reply: a close
    // must leave it empty.
    char reply[64] = "junk";
    const MCIERROR e = mciSendStringA(command.c_str(), reply, sizeof reply, window);
    if (error != nullptr) *error = e;
    return reply;
  }
};

}  // namespace

// Three ways to find the type: by the extension of the element, by the word type, and by a type
// and an exclamation mark before the element. The reply to an open is the number of the device,
// counted from 1.
TEST_F(MciTest, OpensByTypeOrExtensionAndAnswersByAlias) {
  MCIERROR error = 0;
  EXPECT_EQ(Send("open \"C:\\clips\\a b.fak\" alias first shareable", &error), "1");
  EXPECT_EQ(error, 0u);
  // The extension dat is not registered, so only the type word can pick the device, and its letter
  // case does not matter.
  EXPECT_EQ(Send("open c.dat type FakeVideo alias second", &error), "2");
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(Send("open fakevideo!d.xyz"), "3");
  // The alias and its name are used up by the core, the quotes are gone, and words it does not use
  // itself, such as shareable, reach the device.
  EXPECT_EQ(g_log.lines[0], "open C:\\clips\\a b.fak shareable");
  EXPECT_EQ(Send("STATUS First mode wait"), "stopped");
  EXPECT_EQ(mciGetDeviceIDA("second"), 2u);
  // Opened without an alias, a device answers to its element, without the type in front.
  EXPECT_EQ(mciGetDeviceIDA("d.xyz"), 3u);
  EXPECT_EQ(mciGetDeviceIDA("nobody"), 0u);
  EXPECT_EQ(Send("sysinfo all quantity open"), "3");
  EXPECT_EQ(Send("sysinfo all name 2 open"), "second");
  EXPECT_EQ(Send("sysinfo fakevideo quantity open"), "3");
  EXPECT_EQ(Send("close second", &error), "");
  EXPECT_EQ(error, 0u);
  // The numbers of sysinfo are places in the list of open devices, so closing the second moves the
  // third up.
  EXPECT_EQ(Send("sysinfo all name 2 open"), "d.xyz");
  EXPECT_EQ(mciGetDeviceIDA("second"), 0u);
  // A type answers its product unopened; an unknown name does not.
  EXPECT_EQ(Send("info fakevideo product"), "fakevideo");
  Send("info nobody product", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_NAME));
}

TEST_F(MciTest, Errors) {
  struct Case {
    const char* command;
    MCIERROR error;
  };
  // None of these opens a device, so the sysinfo cases meet an empty list and name 9 is out of
  // range.
  const Case cases[] = {
      {"", MCIERR_MISSING_COMMAND_STRING},
      {"play", MCIERR_MISSING_DEVICE_NAME},
      {"play nobody", MCIERR_INVALID_DEVICE_NAME},
      {"open thing.unknown", MCIERR_INVALID_DEVICE_NAME},
      {"open x type nosuchtype", MCIERR_INVALID_DEVICE_NAME},
      {"open missing.fak", MCIERR_FILE_NOT_FOUND},
      {"open \"unclosed.fak", MCIERR_MISSING_STRING_ARGUMENT},
      {"open x.fak alias", MCIERR_MISSING_STRING_ARGUMENT},
      {"sysinfo all name 9 open", MCIERR_OUTOFRANGE},
      {"sysinfo all name x open", MCIERR_BAD_INTEGER},
      {"sysinfo all", MCIERR_MISSING_PARAMETER},
  };
  for (const Case& c : cases) {
    MCIERROR error = 0;
    Send(c.command, &error);
    EXPECT_EQ(error, c.error) << c.command;
    // Each of these errors must also have a text, and one longer than ten characters.
    char text[128];
    EXPECT_TRUE(mciGetErrorStringA(error, text, sizeof text)) << c.command;
    EXPECT_GT(std::strlen(text), 10u);
  }
  MCIERROR error = 0;
  Send("open a.fak alias clip", &error);
  ASSERT_EQ(error, 0u);
  // The alias is taken although the element differs, and the first device keeps it: explode below
  // still reaches one.
  Send("open b.fak alias clip", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_DUPLICATE_ALIAS));
  Send("explode clip", &error);
  EXPECT_EQ(error, static_cast<MCIERROR>(MCIERR_UNRECOGNIZED_COMMAND));
  char small[8];
  // The reply has 40 characters. Seven and the terminator fit into the 8 bytes, and the error
  // tells that the rest was cut.
  EXPECT_EQ(mciSendStringA("status clip long", small, sizeof small, 0), static_cast<MCIERROR>(MCIERR_PARAM_OVERFLOW));
  EXPECT_STREQ(small, "xxxxxxx");
  char text[8] = "x";
  // An unknown code fails and also empties the buffer, which held an x.
  EXPECT_FALSE(mciGetErrorStringA(12345, text, sizeof text));
  EXPECT_STREQ(text, "");
}

TEST_F(MciTest, NotifiesAndRemembersTheWindow) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MciTestWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "MciTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(window, 0u);
  MCIERROR error = 0;
  // The window passed with the open is remembered for the device, and the open itself posts a
  // notification because of the word notify.
  Send("open a.fak alias clip notify", &error, window);
  ASSERT_EQ(error, 0u);
  EXPECT_EQ(platform::mm::DeviceWindow(mciGetDeviceIDA("clip")), window);
  // Without a window in the call, the device has none.
  Send("open b.fak alias other", &error);
  EXPECT_EQ(platform::mm::DeviceWindow(mciGetDeviceIDA("other")), 0u);
  // A failed command notifies as well, with the failure code.
  Send("explode clip notify", &error, window);
  MSG msg;
  // Messages come in the order they were posted: first the one of the open, then the one of
  // explode. The open of other had no notify and posts nothing.
  ASSERT_TRUE(PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  EXPECT_EQ(msg.lParam, static_cast<LPARAM>(mciGetDeviceIDA("clip")));
  ASSERT_TRUE(PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(MCI_NOTIFY_FAILURE));
  DestroyWindow(window);
}

TEST_F(MciTest, CommandMessages) {
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "fakevideo";
  open.lpstrElementName = "e.bin";
  open.lpstrAlias = "movie";
  // The flags tell which fields of the structure count; the new device's number comes back in
  // wDeviceID.
  ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT | MCI_OPEN_ALIAS,
                            reinterpret_cast<DWORD_PTR>(&open)),
            0u);
  EXPECT_EQ(open.wDeviceID, mciGetDeviceIDA("movie"));
  DWORD count = 0;
  MCI_SYSINFO_PARMSA info{};
  // For a quantity the return pointer is filled with a DWORD and not with text, so it points at a
  // number here and at a character buffer for the name below.
  info.lpstrReturn = reinterpret_cast<LPSTR>(&count);
  info.dwRetSize = sizeof count;
  EXPECT_EQ(mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_SYSINFO, MCI_SYSINFO_QUANTITY | MCI_SYSINFO_OPEN,
                            reinterpret_cast<DWORD_PTR>(&info)),
            0u);
  EXPECT_EQ(count, 1u);
  char name[16];
  info.lpstrReturn = name;
  info.dwRetSize = sizeof name;
  info.dwNumber = 1;
  EXPECT_EQ(mciSendCommandA(MCI_ALL_DEVICE_ID, MCI_SYSINFO, MCI_SYSINFO_NAME | MCI_SYSINFO_OPEN,
                            reinterpret_cast<DWORD_PTR>(&info)),
            0u);
  EXPECT_STREQ(name, "movie");
  // No device was given the number 99.
  EXPECT_EQ(mciSendCommandA(99, MCI_PLAY, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  EXPECT_EQ(mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0), 0u);
  EXPECT_EQ(mciGetDeviceIDA("movie"), 0u);
  // A closed number is refused like one that never existed.
  EXPECT_EQ(mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
}

// The core turns structures and flags into the same words a command string would give, so a device
// needs only its one command method.
TEST_F(MciTest, CommandStructuresReachTheDeviceAsItsCommands) {
  MCIERROR error = 0;
  Send("open e.bin type fakevideo alias movie", &error);
  ASSERT_EQ(error, 0u);
  const MCIDEVICEID id = mciGetDeviceIDA("movie");
  MCI_PLAY_PARMS play{};
  play.dwFrom = 100;
  play.dwTo = 900;
  MCI_SEEK_PARMS seek{};
  seek.dwTo = 500;
  // Message parameters travel as integers, so the address of each structure is cast.
  const auto at = [](auto& parms) { return reinterpret_cast<DWORD_PTR>(&parms); };
  // MCI_WAIT has no word in the logged command; only the range is passed on.
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_FROM | MCI_TO | MCI_WAIT, at(play)), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, 0, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_PAUSE, MCI_WAIT, 0), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_RESUME, 0, 0), 0u);
  // The structure still holds 500, but with the start or end flag it is not used; only MCI_TO
  // below reads it.
  EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_START, at(seek)), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_SEEK_TO_END, at(seek)), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, MCI_TO, at(seek)), 0u);
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, 0, 0), 0u);
  // Compared as a whole, so an extra or missing command fails too. The open is not among them,
  // because the fake logs it only in lines.
  EXPECT_EQ(g_log.commands, (std::vector<std::string>{"play from 100 to 900", "play", "pause", "resume", "seek to start",
                                                      "seek to end", "seek to 500", "stop"}));
  MCI_STATUS_PARMS status{};
  // The device answers in text, and the core turns it into numbers: stopped becomes MCI_MODE_STOP,
  // and the length 2000 the value 2000.
  status.dwItem = MCI_STATUS_MODE;
  EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, at(status)), 0u);
  EXPECT_EQ(status.dwReturn, static_cast<DWORD_PTR>(MCI_MODE_STOP));
  status.dwItem = MCI_STATUS_LENGTH;
  EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, at(status)), 0u);
  EXPECT_EQ(status.dwReturn, 2000u);
  // No item, an item or message without a command, and a seek with nowhere to go are refused.
  const MCIERROR unsupported = MCIERR_UNSUPPORTED_FUNCTION;
  EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, 0, at(status)), unsupported);
  status.dwItem = 0x77;
  EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, at(status)), unsupported);
  EXPECT_EQ(mciSendCommandA(id, MCI_SEEK, 0, at(seek)), unsupported);
  // MCI_FROM promises a start, but there is no structure to take it from.
  EXPECT_EQ(mciSendCommandA(id, MCI_PLAY, MCI_FROM, 0), unsupported);
  EXPECT_EQ(mciSendCommandA(id, 0x0999, 0, 0), unsupported);
  // A notifying command posts its result to the callback window.
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "MciCommandWindow";
  RegisterClassA(&wc);
  HWND window = CreateWindowExA(0, "MciCommandWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  MCI_GENERIC_PARMS generic{};
  // In a command message the window comes in the structure, where a command string has it as an
  // argument.
  generic.dwCallback = static_cast<DWORD_PTR>(window);
  EXPECT_EQ(mciSendCommandA(id, MCI_STOP, MCI_NOTIFY, at(generic)), 0u);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
  EXPECT_EQ(msg.lParam, static_cast<LPARAM>(id));
  DestroyWindow(window);
}
