// The link table: its record in the presentation file, the link checks
// against HTTP servers on 127.0.0.1, the shared session with a stand-in
// dial-up, and the pages' object-set names.
#include <gtest/gtest.h>

#include <platform/clock.h>
#include <platform/registry.h>
#include <qnden50/links.h>
#include <qnden50/properties.h>
#include <qndul50/memory.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "inet/tests/loopback_http_server.h"
#include "links/dialup_guard.h"
#include "links/link_table.h"
#include "model/model.h"
#include "tests/fakes.h"
#include "tests/file_fixture.h"

// Passed to posix_spawn, so that a child process sees the variables a test has just set with
// setenv.
extern char** environ;

namespace {

using qnd::testing::LoopbackHttpServer;
using Delivery = LoopbackHttpServer::Delivery;

// A plain cast without a check: the object must really be a presentation.
qxPresentation* AsPresentation(qxObject* object) { return reinterpret_cast<qxPresentation*>(object); }

// Deletes the key before writing, so each call replaces all earlier settings and two empty lists
// leave an empty key. The result of the deletion is ignored because the key may not exist yet.
void WriteSettings(std::initializer_list<std::pair<const char*, DWORD>> numbers,
                   std::initializer_list<std::pair<const char*, const char*>> texts) {
  HKEY key = 0;
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quendar\\Internet Settings");
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quendar\\Internet Settings", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const auto& [name, value] : numbers)
    RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  // The length includes the terminating zero, as REG_SZ values require.
  for (const auto& [name, value] : texts)
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1));
  RegCloseKey(key);
}

class LinkTableRecord : public FileTest {};

TEST_F(LinkTableRecord, SaveLoadSaveIsByteIdentical) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
  qxLinkTable* table = expLinkTableOf(AsPresentation(presentation));
  // 20 + 280 = 300 characters, more than the single length byte after an STL1 tag can express, so
  // this address needs the long form.
  const std::string longAddress = "http://example.test/" + std::string(280, 'a');
  table->set("http://b.example.test/", 1);
  table->set(longAddress, 0);
  table->set("http://a.example.test/", 1);

  MemStream first;
  session(first.handle(), spFileSession::Kind::Save);
  ASSERT_EQ(expLinkTableWrite(table), 0);
  Bytes written = first.bytes();
  std::string text(written.begin(), written.end());
  EXPECT_EQ(text.substr(0, 4), "DXLX");
  EXPECT_NE(text.find("NSL0"), std::string::npos);  // the long form
  EXPECT_EQ(text.substr(text.size() - 4), "END ");

  qxObject* loaded = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &loaded, nullptr), qxOK);
  MemStream in(written);
  session(in.handle());
  DWORD tag = 0;
  // The caller consumes the tag. expLinkTableRead starts at the four bytes after it, which is why
  // the hand-made records below have no DXLX in front.
  ASSERT_EQ(spReadTag(in.handle(), &tag), 0);
  ASSERT_EQ(tag, TagOf("DXLX"));
  ASSERT_EQ(expLinkTableRead(AsPresentation(loaded)), 0);
  ASSERT_NE(AsPresentation(loaded)->linkTable, nullptr);
  EXPECT_EQ(AsPresentation(loaded)->linkTable->entries(), table->entries());
  // With 0 as the third argument the call only looks up the stored status: an entry set to 0
  // answers qxNo and one set to 1 answers qxOK.
  EXPECT_EQ(qxCheckPageLinks(loaded, longAddress.c_str(), 0, nullptr, 0), qxNo);
  EXPECT_EQ(qxCheckPageLinks(loaded, "http://a.example.test/", 0, nullptr, 0), qxOK);

  MemStream second;
  session(second.handle(), spFileSession::Kind::Save);
  ASSERT_EQ(expLinkTableWrite(AsPresentation(loaded)->linkTable.get()), 0);
  // Equal bytes show that the order of the entries and the choice between short and long form also
  // survive the loading.
  EXPECT_EQ(second.bytes(), written);
  qxDisposeObject(loaded);
  qxDisposeObject(presentation);
}

TEST_F(LinkTableRecord, EmptyAndDamagedRecords) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
  {
    MemStream in(Bytes{0, 0, 0, 0});
    session(in.handle());
    EXPECT_EQ(expLinkTableRead(AsPresentation(presentation)), 0);
    // An empty record is not an error, and no table is created for it.
    EXPECT_EQ(AsPresentation(presentation)->linkTable, nullptr);
  }
  // Unknown entries are skipped; an entry running past the record fails.
  {
    MemStream in(Concat({{0, 0, 0, 17}, Text("LOXX"), {0, 0, 0, 1}, Text("STL1"), {1}, Text("xEND ")}));
    session(in.handle());
    EXPECT_EQ(expLinkTableRead(AsPresentation(presentation)), 0);
    EXPECT_EQ(qxCheckPageLinks(presentation, "x", 0, nullptr, 0), qxOK);
  }
  {
    // The string comes before its LOXX tag here, the reverse of the record above, and the read
    // reports an error.
    MemStream in(Concat({{0, 0, 0, 2}, Text("STL1"), {1}, Text("yLOXX"), {0, 0, 0, 0}, Text("END ")}));
    session(in.handle());
    EXPECT_NE(expLinkTableRead(AsPresentation(presentation)), 0);
  }
  {
    // The length byte promises 200 characters but only five follow.
    MemStream in(Concat({{0, 0, 0, 9}, Text("STL1"), {200}, Text("short")}));
    session(in.handle());
    EXPECT_NE(expLinkTableRead(AsPresentation(presentation)), 0);
  }
  qxDisposeObject(presentation);
}

class SetNamesTest : public EngineTest {};

// Names lie in slots of 31 bytes, 30 characters and the terminating zero, so 31 characters are
// refused. The return value is the slot, and a name already present returns its existing slot.
// Slot 0 holds [Default], so 0 also means that nothing was added.
TEST_F(SetNamesTest, NamesAreFoundWithoutCaseAndLimited) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
  auto* slide = reinterpret_cast<qxObject*>(AsPresentation(presentation)->firstSlide);
  ASSERT_NE(slide, nullptr);
  LPSTR names = qxGetSetNames(slide);
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(names, "[Default]");
  EXPECT_EQ(qxGetSetNames(presentation), nullptr);
  EXPECT_EQ(qxAddSetName(slide, "Intro"), 1);
  EXPECT_EQ(qxAddSetName(slide, "INTRO"), 1);
  EXPECT_EQ(qxAddSetName(slide, "[default]"), 0);
  EXPECT_EQ(qxAddSetName(slide, std::string(31, 'n').c_str()), 0);
  EXPECT_EQ(qxAddSetName(slide, std::string(30, 'n').c_str()), 2);
  // The pointer fetched before the additions is still used, so names are added in place. The third
  // name starts at 2 * 31.
  EXPECT_STREQ(names + 2 * 31, std::string(30, 'n').c_str());
  // Slots 3 to 63 fill the list to its limit of 64 names, and the next one is refused.
  for (int i = 3; i < 64; ++i) EXPECT_EQ(qxAddSetName(slide, ("set" + std::to_string(i)).c_str()), i);
  EXPECT_EQ(qxAddSetName(slide, "one too many"), 0);
  EXPECT_EQ(qxAddSetName(presentation, "Intro"), 0);
  qxDisposeObject(presentation);
}

// A stand-in for the system's dial-up: a connection is up once dialled,
// until hung up.
struct FakeDialup : expDialup {
  // Static, because the factory makes the objects and the tests never hold one. The values outlast
  // each object, so a test must reset them before it starts.
  static inline int dials = 0;
  static inline int hangUps = 0;
  static inline bool up = false;
  LONG ActiveConnection(std::string& entryName) override {
    entryName = "Work";
    return up ? 0 : 668;
  }
  // Connects only for the profile "Work", so a successful dial also shows that the profile was
  // read from the settings.
  LONG Dial(const expInternetSettings& settings) override {
    ++dials;
    up = settings.profile == "Work";
    return up ? 0 : 623;
  }
  void HangUp() override {
    ++hangUps;
    up = false;
  }
};

class LinkCheckTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Caps the network timeout at one second, so the route that never answers does not hold up the
    // run.
    setenv("QND_INET_TIMEOUT_CAP_MS", "1000", 1);
    // The process id keeps simultaneous runs apart. A child process that runs this fixture sets a
    // name of its own here, replacing the inherited one.
    setenv("QND_DIALUP_NAMESPACE", ("-test-" + std::to_string(getpid())).c_str(), 1);
    WriteSettings({}, {});
    // The cookie is offered so that the test can show that no later request sends it back.
    server_.route("/good", {200, "", Delivery::Whole, "Set-Cookie: visit=1\r\n"});
    server_.route("/moved", {301, "", Delivery::Whole, "Location: /good\r\n"});
    server_.route("/garbage", {200, "", Delivery::Garbage, {}});
    server_.route("/stall", {200, "", Delivery::Stall, {}});
    ASSERT_EQ(qxCreateObject(0x0200, &presentation_, nullptr), qxOK);
  }
  void TearDown() override {
    qxDisposeObject(presentation_);
    // The guard is shut down while the test's dial-up factory and clock are still in place, so any
    // open line is closed through them.
    expShutdownDialupGuard();
    expSetDialupFactory(nullptr);
    platform::SetClockSource(nullptr);
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
    unsetenv("QND_DIALUP_NAMESPACE");
    EngineTest::TearDown();
  }
  // An item on the first slide whose click opens the address.
  void Link(const std::string& address) {
    qxObject* item = nullptr;
    auto* slide = reinterpret_cast<qxObject*>(AsPresentation(presentation_)->firstSlide);
    ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &item), qxOK);
    qxActionProps a{};
    a.actionState = 1;
    a.action = 9;
    a.webAddressState = 1;
    a.webAddress = address.c_str();
    ASSERT_EQ(qxSetInteraction(item, &a), qxOK);
  }
  // The fixture travels through the data argument. The returned answer_ decides whether the check
  // goes on: 1 continues and 0 cancels.
  static LONG CALLBACK Record(LONG_PTR data, LPCSTR address, LONG index, LONG total) {
    auto* self = reinterpret_cast<LinkCheckTest*>(data);
    self->calls_.push_back(std::string(address) + " " + std::to_string(index) + "/" + std::to_string(total));
    return self->answer_;
  }
  // The third argument 1 makes a real check over the network. A null address checks every link of
  // the presentation, otherwise just the one given.
  LONG Check(LPCSTR address = nullptr) {
    return qxCheckPageLinks(presentation_, address, 1, &LinkCheckTest::Record, reinterpret_cast<LONG_PTR>(this));
  }
  LONG Status(const std::string& address) { return qxCheckPageLinks(presentation_, address.c_str(), 0, nullptr, 0); }

  LoopbackHttpServer server_;
  qxObject* presentation_ = nullptr;
  std::vector<std::string> calls_;
  LONG answer_ = 1;
};

TEST_F(LinkCheckTest, EachAddressGetsItsStatus) {
  const std::string good = server_.url("/good"), missing = server_.url("/missing"), moved = server_.url("/moved"),
                    garbage = server_.url("/garbage"), stall = server_.url("/stall"),
                    refused = "http://127.0.0.1:1/", unchecked = server_.url("/never");
  for (const std::string& address : {good, missing, moved, garbage, stall, refused}) Link(address);
  EXPECT_EQ(Check(), qxOK);
  EXPECT_EQ(Status(good), 0);
  // 24 is the answer for an address that was checked and failed, whatever the reason, and 23 the
  // one for an address without a stored status. A redirect counts as good when its target answers.
  EXPECT_EQ(Status(missing), 24);
  EXPECT_EQ(Status(moved), 0);
  EXPECT_EQ(Status(garbage), 24);
  EXPECT_EQ(Status(stall), 24);
  EXPECT_EQ(Status(refused), 24);
  EXPECT_EQ(Status(unchecked), 23);
  // One call before each of the six addresses, numbered from 0, and a last one with an empty
  // address and the index equal to the total.
  ASSERT_EQ(calls_.size(), 7u);
  EXPECT_EQ(calls_[0], good + " 0/6");
  EXPECT_EQ(calls_.back(), " 6/6");

  for (const std::string& request : server_.requests()) {
    // Only headers are asked for, also when the redirect is followed.
    EXPECT_EQ(request.rfind("HEAD ", 0), 0u) << request;
    EXPECT_NE(request.find("User-Agent: Mozilla/2.0 (compatible; MSIE 3.01; Windows 95)\r\n"), std::string::npos);
    EXPECT_EQ(request.find("Cookie:"), std::string::npos);
  }
  EXPECT_EQ(qxCheckPageLinks(nullptr, good.c_str(), 0, nullptr, 0), qxBadArgument);
  EXPECT_EQ(qxCheckPageLinks(presentation_, nullptr, 0, nullptr, 0), qxBadArgument);
  EXPECT_EQ(qxLinkCheckReserved(0, 0, 0), qxNotApplicable);
}

TEST_F(LinkCheckTest, NoLinksAndCancelling) {
  EXPECT_EQ(Check(), qxOK);
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(server_.requests().empty());
  Link(server_.url("/good"));
  Link(server_.url("/missing"));
  answer_ = 0;
  EXPECT_EQ(Check(), qxNo);
  // Refusing at the first address skips the second, but the closing call still comes. No status is
  // kept from a cancelled check.
  EXPECT_EQ(calls_, (std::vector<std::string>{server_.url("/good") + " 0/2", " 2/2"}));
  EXPECT_TRUE(AsPresentation(presentation_)->linkTable->entries().empty());
}

TEST_F(LinkCheckTest, ProxyAndItsBypassList) {
  LoopbackHttpServer proxy;
  const std::string address = server_.url("/good");
  // A client sends a proxy the whole address in the request line, so the route is the full URL and
  // not just its path.
  proxy.route(address, {200, "", Delivery::Whole, {}});
  // The setting takes host and port without the scheme.
  const std::string proxyServer = proxy.url("").substr(std::strlen("http://"));
  Link(address);
  WriteSettings({{"Proxy", 1}}, {{"ProxyServer", proxyServer.c_str()}});
  EXPECT_EQ(Check(), qxOK);
  EXPECT_EQ(Status(address), 0);
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests()[0].rfind("HEAD " + address, 0), 0u);
  EXPECT_TRUE(server_.requests().empty());

  // The shared session was opened with the earlier settings. It has to be closed for the next
  // check to open one that uses the bypass list.
  expShutdownDialupGuard();
  WriteSettings({{"Proxy", 1}}, {{"ProxyServer", proxyServer.c_str()}, {"ProxyOverrides", "127.0.0.1"}});
  EXPECT_EQ(Check(), qxOK);
  // The proxy still has its one request from before, and the server now has its first, so the
  // second check went direct.
  EXPECT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(LinkCheckTest, DialUpWithoutTheSystemLibraryConnectsNothing) {
  const std::string address = server_.url("/good");
  Link(address);
  EXPECT_EQ(Check(), qxOK);
  // The first check has filled the table. A full check that cannot open a session returns an error
  // and leaves the table empty, for both connection types.
  for (DWORD type : {1u, 2u}) {
    expShutdownDialupGuard();
    WriteSettings({{"ConnectType", type}}, {{"Profile", "Work"}});
    EXPECT_EQ(Check(), qxOutOfMemory) << type;
    EXPECT_TRUE(AsPresentation(presentation_)->linkTable->entries().empty());
  }
  // A single address keeps the other statuses when no session opens.
  AsPresentation(presentation_)->linkTable->set(address, 1);
  EXPECT_EQ(Check(address.c_str()), qxOutOfMemory);
  EXPECT_EQ(Status(address), 0);
}

TEST_F(LinkCheckTest, DialledConnectionHangsUpAfterThirtyIdleSeconds) {
  // The clock moves only when the test advances it, so the idle time is exact and does not depend
  // on how long the checks take.
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  // Other tests may have left values in these statics.
  FakeDialup::dials = FakeDialup::hangUps = 0;
  FakeDialup::up = false;
  expSetDialupFactory([]() -> std::unique_ptr<expDialup> { return std::make_unique<FakeDialup>(); });
  WriteSettings({{"ConnectType", 2}}, {{"Profile", "Work"}});
  Link(server_.url("/good"));
  EXPECT_EQ(Check(), qxOK);
  EXPECT_EQ(Check(), qxOK);
  EXPECT_EQ(FakeDialup::dials, 1);  // the second check reuses the connection
  // One millisecond short of thirty seconds the line must stay up, and at exactly 30000 ms it is
  // hung up. The time counts from the last check, since the clock has stood still until now.
  clock->advance(29999);
  expHangUpIfIdle(false);
  EXPECT_EQ(FakeDialup::hangUps, 0);
  clock->advance(1);
  expHangUpIfIdle(false);
  EXPECT_EQ(FakeDialup::hangUps, 1);
  EXPECT_FALSE(FakeDialup::up);
}

// A stand-in dial-up whose line is a file, so that processes share it.
struct SharedFakeDialup : expDialup {
  // The variable must be set before any call, because a null result cannot be turned into a path.
  static std::filesystem::path Line() { return std::getenv("QND_FAKE_DIALUP_DIR"); }
  // Each call is logged as one line, so the number of newlines is the number of calls. A file that
  // does not exist yet counts as 0.
  static int Count(const char* name) {
    std::ifstream in(Line() / name);
    return static_cast<int>(std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
  }
  LONG ActiveConnection(std::string& entryName) override {
    entryName = "Work";
    return std::filesystem::exists(Line() / "up") ? 0 : 668;
  }
  LONG Dial(const expInternetSettings&) override {
    // Opened for appending, so the calls of both processes add up in one file.
    std::ofstream(Line() / "dials", std::ios::app) << getpid() << "\n";
    std::ofstream(Line() / "up") << "up";
    return 0;
  }
  void HangUp() override {
    std::ofstream(Line() / "hangups", std::ios::app) << getpid() << "\n";
    std::filesystem::remove(Line() / "up");
  }
};

// The second process of DialUpIsSharedBetweenProcesses; skipped on its own.
TEST_F(LinkCheckTest, SecondProcessChecksOverTheSharedLine) {
  const char* address = std::getenv("QND_LINK_CHILD_URL");
  if (!address) GTEST_SKIP() << "run by DialUpIsSharedBetweenProcesses";
  expSetDialupFactory([]() -> std::unique_ptr<expDialup> { return std::make_unique<SharedFakeDialup>(); });
  // The fixture's set-up in this process has just cleared the settings, so the dial-up ones must
  // be written again.
  WriteSettings({{"ConnectType", 2}}, {{"Profile", "Work"}});
  Link(address);
  EXPECT_EQ(Check(), qxOK);
  EXPECT_EQ(Status(address), 0);
}

TEST_F(LinkCheckTest, DialUpIsSharedBetweenProcesses) {
  // Keeps a child process from starting children of its own.
  if (std::getenv("QND_LINK_CHILD_URL")) GTEST_SKIP();
  char pattern[] = "/tmp/qnd-dialup-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  setenv("QND_FAKE_DIALUP_DIR", pattern, 1);
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  expSetDialupFactory([]() -> std::unique_ptr<expDialup> { return std::make_unique<SharedFakeDialup>(); });
  WriteSettings({{"ConnectType", 2}}, {{"Profile", "Work"}});
  const std::string address = server_.url("/good");
  Link(address);
  // The parent dials first and then keeps the line open. Its clock does not move while the child
  // runs, so the line cannot become idle meanwhile.
  EXPECT_EQ(Check(), qxOK);
  EXPECT_EQ(SharedFakeDialup::Count("dials"), 1);

  setenv("QND_LINK_CHILD_URL", address.c_str(), 1);
  // The child is this same test program, limited by the filter to the one test that plays the
  // second process.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=LinkCheckTest.SecondProcessChecksOverTheSharedLine";
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ), 0);
  // Removed right after the start: the child has its own copy, and in this process the variable
  // would make later tests take it for a child.
  unsetenv("QND_LINK_CHILD_URL");
  int status = 0;
  waitpid(child, &status, 0);
  // A test program returns 0 only if no test failed, so this carries the child's assertions over
  // to the parent.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(SharedFakeDialup::Count("dials"), 1);  // the second process did not dial
  // The child found the line up and used it. Since it had not dialled, it left the line alone when
  // it finished, and the hang-up is still the parent's to do.
  EXPECT_EQ(SharedFakeDialup::Count("hangups"), 0);

  clock->advance(29999);
  expHangUpIfIdle(false);
  EXPECT_EQ(SharedFakeDialup::Count("hangups"), 0);
  clock->advance(1);
  expHangUpIfIdle(false);
  EXPECT_EQ(SharedFakeDialup::Count("hangups"), 1);
  unsetenv("QND_FAKE_DIALUP_DIR");
  std::filesystem::remove_all(pattern);
}

// The child of ProcessThatCheckedALinkExits: a program that dials, checks a
// link and ends by returning from main, leaving the shared session and its
// connection to the exit.
TEST(LinkCheckExit, ChildChecksALinkAndLeaves) {
  // This test uses no fixture on purpose of its subject: nothing shuts the guard down, so the
  // connection is still open when main returns.
  if (!std::getenv("QND_LINK_EXIT_CHILD")) GTEST_SKIP() << "run by ProcessThatCheckedALinkExits";
  setenv("QND_INET_TIMEOUT_CAP_MS", "1000", 1);
  expSetDialupFactory([]() -> std::unique_ptr<expDialup> { return std::make_unique<SharedFakeDialup>(); });
  WriteSettings({{"ConnectType", 2}}, {{"Profile", "Work"}});
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
  AsPresentation(presentation)->linkTable = std::make_unique<qxLinkTable>();
  // Entered directly with status 0, since there is no item that links to it. The port refuses
  // connections, so the check ends in qxNo, and a null callback is accepted.
  AsPresentation(presentation)->linkTable->set("http://127.0.0.1:1/", 0);
  EXPECT_EQ(qxCheckPageLinks(presentation, "http://127.0.0.1:1/", 1, nullptr, 0), qxNo);
  qxDisposeObject(presentation);
  // The settings folder is the parent's: the dial-up settings do not stay behind.
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quendar\\Internet Settings");
}

// The exit closes the session and hangs up the line the process dialled,
// within seconds.
TEST(LinkCheckExit, ProcessThatCheckedALinkExits) {
  if (std::getenv("QND_LINK_EXIT_CHILD")) GTEST_SKIP();
  char line[] = "/tmp/qnd-dialup-exit-XXXXXX";
  ASSERT_NE(mkdtemp(line), nullptr);
  setenv("QND_FAKE_DIALUP_DIR", line, 1);
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=LinkCheckExit.ChildChecksALinkAndLeaves";
  char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
  setenv("QND_LINK_EXIT_CHILD", "1", 1);
  // The child has no fixture to choose a name for it, so the parent passes one on through the
  // environment.
  setenv("QND_DIALUP_NAMESPACE", ("-exit-" + std::to_string(getpid())).c_str(), 1);
  pid_t child = 0;
  // The result is kept and tested only after the variables are removed, because a failed assertion
  // returns at once and would leave them set for later tests.
  const int spawned = posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ);
  unsetenv("QND_LINK_EXIT_CHILD");
  unsetenv("QND_DIALUP_NAMESPACE");
  unsetenv("QND_FAKE_DIALUP_DIR");
  ASSERT_EQ(spawned, 0);
  int status = 0;
  pid_t done = 0;
  // Polls up to 1000 times with 10 ms between, about ten seconds. waitpid gives 0 while the child
  // is still running, so a child that hangs cannot block the whole test run.
  for (int waited = 0; waited < 1000 && (done = waitpid(child, &status, WNOHANG)) == 0; ++waited) usleep(10000);
  if (done == 0) {
    kill(child, SIGKILL);
    // Collects the killed child, so that no zombie process remains.
    waitpid(child, &status, 0);
    std::filesystem::remove_all(line);
    FAIL() << "the process did not exit within 10 seconds of its link check";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Count reads the folder from the environment of this process, where the variable was removed
  // after the start.
  setenv("QND_FAKE_DIALUP_DIR", line, 1);
  EXPECT_EQ(SharedFakeDialup::Count("dials"), 1);
  // The child never asks for a hang-up itself, so this one line was written while it was exiting.
  EXPECT_EQ(SharedFakeDialup::Count("hangups"), 1);
  unsetenv("QND_FAKE_DIALUP_DIR");
  std::filesystem::remove_all(line);
}

}  // namespace
