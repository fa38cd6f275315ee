// Checking the presentation's addresses with the progress window on its own
// thread: the engine's real check against an HTTP server and a listener that
// never answers on 127.0.0.1, Cancel, a check of more addresses than 16 bits
// count, a progress window that cannot be made, and the window's look.
#include "web/link_check.h"
#include "web/web_ids.h"

#include <platform/afx/wnd.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>
#include <qnden50/links.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>
#include <qndtest/framework_windows.h>
#include <qndtest/ftp_server.h>
#include <qndtest/http_server.h>
#include <qndtest/outside_tools.h>

#include <gtest/gtest.h>

#include "presentation_links.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What the checker saw of the progress window at each call.
struct Seen {
  // The first two lines hold what the checker passed to the callback; the rest is what the window
  // showed at that moment.
  std::string url;
  LONG index, total;
  // Both stay -1 when there was no window to read.
  int rangeHigh, position;
  std::string shownUrl;
};

// The checker the run calls; the tests set what it does.
std::function<LONG(qxObject*, LPCSTR, LONG, qxLinkCheckCallback, LONG_PTR)> g_checker;
// The run takes a plain function pointer, which a lambda with captures can't become, so this
// function passes the call on to g_checker. A test has to set g_checker before the run, as calling
// an empty std::function throws.
LONG Checker(qxObject* presentation, LPCSTR address, LONG mode, qxLinkCheckCallback callback, LONG_PTR data) {
  return g_checker(presentation, address, mode, callback, data);
}

// The callback data is the dialog object itself. Its handle is read with load() because the window
// belongs to another thread; use this only while the check runs.
HWND ShownWindow(LONG_PTR data) { return reinterpret_cast<bxCLinkCheckDlg*>(data)->m_hShown.load(); }

// The window's progress range, position and address text.
Seen Look(HWND window, LPCSTR url, LONG index, LONG total) {
  Seen seen{url, index, total, -1, -1, {}};
  if (window == 0) return seen;
  const HWND progress = GetDlgItem(window, IDC_LC_PROGRESS);
  PBRANGE range{};
  // SendMessage to a window of another thread returns only after that thread has handled it, so
  // the values read are the window's current ones. PBRANGE holds full ints, which the test with
  // 70000 addresses needs.
  SendMessageA(progress, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  seen.rangeHigh = range.iHigh;
  seen.position = static_cast<int>(SendMessageA(progress, PBM_GETPOS, 0, 0));
  char text[256] = {};
  GetDlgItemTextA(window, IDC_LC_URL, text, sizeof text);
  seen.shownUrl = text;
  return seen;
}

// Gives each test a host window as the parent of the progress window and a new presentation to
// check.
class LinkCheckTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(view_.CreateEx(0, qndtest::FrameworkWindowClass("QndLinkCheckHost"), "Slide Links", WS_OVERLAPPEDWINDOW,
                               0, 0, 300, 200, 0, 0));
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation_, nullptr), qxOK);
  }
  void TearDown() override {
    // The lambdas refer to locals of the finished test, so none may stay behind.
    g_checker = nullptr;
    qxDisposeObject(presentation_);
    view_.DestroyWindow();
    // The cap is a setting of the whole process; removing it here clears it even when a test ended
    // early on an ASSERT.
    unsetenv("QND_INET_TIMEOUT_CAP_MS");
  }
  // An item on the first slide whose click opens the address.
  void Link(const std::string& address) {
    // A failed ASSERT in here ends only this helper, and the calling test goes on with its failure
    // recorded.
    qxIterator walk{};
    walk.kind = qxWalkSlides;
    qxObject* slide = nullptr;
    ASSERT_EQ(qxGetFirst(presentation_, &walk, &slide), qxOK);
    qndtest_web::AddWebLink(slide, address);
  }
  // Asks about one address, without progress; the run in the first test passes a null address
  // instead.
  LONG Status(const std::string& address) { return qxCheckPageLinks(presentation_, address.c_str(), 0, nullptr, 0); }
  // Waits up to `limit` for the window to go.
  static bool Gone(HWND window, std::chrono::milliseconds limit) {
    // The window is on a thread of its own, so sleeping here doesn't hold up its messages. The
    // final IsWindow decides, so a window that goes just at the limit still counts as gone.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (IsWindow(window) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !IsWindow(window);
  }

  CWnd view_;
  qxObject* presentation_ = nullptr;
};

TEST_F(LinkCheckTest, TheEngineChecksWhileTheWindowOnItsOwnThreadShowsProgress) {
  const fs::path root = fs::path(std::getenv("QND_TEST_TMP")) / "link_check_pages";
  fs::create_directories(root);
  // The temporary stream closes at the end of the statement, so the page is on disk before the
  // server is asked for it.
  std::ofstream(root / "good.html") << "<html><body>here</body></html>";
  qndtest::HttpServer server(root, "");
  QND_REQUIRE_HTTP_SERVER(server);
  qndtest::SilentListener silent;
  // Set before the check, so that the listener that never answers costs about 300 milliseconds and
  // not the engine's usual timeout.
  setenv("QND_INET_TIMEOUT_CAP_MS", "300", 1);
  const std::string good = server.url() + "good.html", missing = server.url() + "missing.html",
                    stall = "http://" + silent.address() + "/stall";
  for (const std::string& address : {good, missing, stall}) Link(address);

  std::vector<Seen> seen;
  HWND window = 0;
  DWORD windowThread = 0;
  g_checker = [&](qxObject* presentation, LPCSTR address, LONG mode, qxLinkCheckCallback callback, LONG_PTR data) {
    EXPECT_NE(callback, nullptr) << "the window came up: progress goes to it";
    window = ShownWindow(data);
    windowThread = GetWindowThreadProcessId(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window));
    // The engine's callback is a plain function pointer too, so what the inner lambda needs
    // travels through its data value. The struct can live on the stack because the check calls
    // back before it returns.
    struct Relay {
      qxLinkCheckCallback callback;
      LONG_PTR data;
      std::vector<Seen>* seen;
      HWND window;
    } relay{callback, data, &seen, window};
    // The real check, each call looked at once the window has taken it.
    return qxCheckPageLinks(
        presentation, address, mode,
        [](LONG_PTR value, LPCSTR url, LONG index, LONG total) -> LONG {
          auto* r = reinterpret_cast<Relay*>(value);
          // The window's own callback goes first, so that Look sees its effect. Its answer is
          // handed back unchanged, since 0 would stop the check.
          const LONG answer = r->callback(r->data, url, index, total);
          r->seen->push_back(Look(r->window, url, index, total));
          return answer;
        },
        reinterpret_cast<LONG_PTR>(&relay));
  };
  EXPECT_EQ(bxRunLinkCheck(&view_, presentation_, nullptr, &Checker), qxOK);
  const auto returned = std::chrono::steady_clock::now();
  EXPECT_NE(windowThread, GetCurrentThreadId()) << "the window belongs to a thread of its own";
  // Three addresses give four calls: one for each address with its index, then a last one that
  // fills the bar and clears the address.
  ASSERT_EQ(seen.size(), 4u);
  for (LONG i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[static_cast<size_t>(i)].rangeHigh, 3);
    // The position counts finished addresses: it is 0 while the first is checked and 2 during the
    // third.
    EXPECT_EQ(seen[static_cast<size_t>(i)].position, i);
    EXPECT_EQ(seen[static_cast<size_t>(i)].shownUrl, seen[static_cast<size_t>(i)].url);
  }
  EXPECT_EQ(seen[3].position, 3);
  EXPECT_EQ(seen[3].shownUrl, "");
  EXPECT_EQ(Status(good), 0);
  // A missing page and a server that stays silent give the same status.
  EXPECT_EQ(Status(missing), 24);
  EXPECT_EQ(Status(stall), 24);
  // The window's timer has closed it once the check was done.
  EXPECT_TRUE(Gone(window, std::chrono::milliseconds(500)));
  // Measured from the return of the run, so the second also covers the three Status calls above,
  // one of them on the silent listener.
  EXPECT_LT(std::chrono::steady_clock::now() - returned, std::chrono::seconds(1));
}

TEST_F(LinkCheckTest, CancelStopsBeforeTheNextAddressAndLaterCancelsDoNothing) {
  HWND window = 0;
  std::vector<std::string> asked;
  g_checker = [&](qxObject*, LPCSTR, LONG, qxLinkCheckCallback callback, LONG_PTR data) -> LONG {
    window = ShownWindow(data);
    // No network is involved. The first callback lets address 0 through; Cancel is then sent and
    // handled before SendMessage returns, so the callback for index 1 already answers 0 and the
    // loop ends with only "0" in asked.
    for (LONG i = 0; i < 500; ++i) {
      if (callback(data, "http://example.test/", i, 500) == 0) return 24;
      asked.push_back(std::to_string(i));
      // The user presses Cancel while the first address is checked.
      if (i == 0) SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
    }
    // Reached only if Cancel had no effect, and then the expected 24 fails.
    return 0;
  };
  EXPECT_EQ(bxRunLinkCheck(&view_, presentation_, nullptr, &Checker), 24);
  EXPECT_EQ(asked, std::vector<std::string>{"0"});
  // Cancel again after the check: nothing more happens and the window goes.
  SendMessageA(window, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(Gone(window, std::chrono::seconds(3)));
}

TEST_F(LinkCheckTest, TheRangeTakesTheWholeCountOfAddresses) {
  std::vector<Seen> seen;
  g_checker = [&](qxObject*, LPCSTR, LONG, qxLinkCheckCallback callback, LONG_PTR data) -> LONG {
    const HWND window = ShownWindow(data);
    // The values lie beyond 65535, the most 16 bits hold. Cut to 16 bits, position 65536 would
    // read 0, 69999 would read 4463 and the range 70000 would read 4464.
    for (LONG index : {0, 65536, 69999}) {
      callback(data, "http://example.test/many", index, 70000);
      seen.push_back(Look(window, "", index, 70000));
    }
    return 0;
  };
  EXPECT_EQ(bxRunLinkCheck(&view_, presentation_, nullptr, &Checker), 0);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].rangeHigh, 70000);
  EXPECT_EQ(seen[1].position, 65536);
  EXPECT_EQ(seen[2].position, 69999);
}

TEST_F(LinkCheckTest, WithoutAProgressWindowTheCheckRunsWithoutProgress) {
  // A parent that is gone: the window cannot be made, and its thread ends at once.
  CWnd gone;
  ASSERT_TRUE(gone.CreateEx(0, qndtest::FrameworkWindowClass("QndLinkCheckHost"), "", WS_OVERLAPPEDWINDOW, 0, 0, 10,
                            10, 0, 0));
  // The handle is kept before DestroyWindow, which clears it in the object.
  const HWND stale = gone.m_hWnd;
  gone.DestroyWindow();
  // Wraps the dead handle, so the run gets a parent that is not null but whose window no longer
  // exists.
  CWnd* staleView = CWnd::FromHandle(stale);
  int calls = 0;
  g_checker = [&](qxObject*, LPCSTR, LONG, qxLinkCheckCallback callback, LONG_PTR data) -> LONG {
    ++calls;
    // A null callback tells the checker to work without progress.
    EXPECT_EQ(callback, nullptr);
    EXPECT_NE(data, 0) << "the dialog object lives until the check is done";
    return 0;
  };
  EXPECT_EQ(bxRunLinkCheck(staleView, presentation_, "http://example.test/", &Checker), 0);
  // The check itself still runs, and exactly once.
  EXPECT_EQ(calls, 1);
}

TEST_F(LinkCheckTest, TheProgressWindowMatchesItsGolden) {
  // Stays so if the checker isn't reached or the capture fails, and the comparison at the end then
  // fails instead of passing unseen.
  std::string difference = "not captured";
  g_checker = [&](qxObject*, LPCSTR, LONG, qxLinkCheckCallback callback, LONG_PTR data) -> LONG {
    const HWND window = ShownWindow(data);
    callback(data, "http://www.example.test/products/index.html", 0, 4);
    // The second call moves the bar to 1 of 4, so the golden shows a partly filled bar beside the
    // address.
    callback(data, "http://www.example.test/products/index.html", 1, 4);
    // Paints the window and its children before returning, so the capture doesn't depend on when
    // the other thread would have painted.
    RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::string shot = (fs::path(std::getenv("QND_TEST_TMP")) / "link_check.png").string();
    if (platform::display::SaveWindowPng(window, shot))
      difference = qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/link_check.png");
    return 0;
  };
  bxRunLinkCheck(&view_, presentation_, nullptr, &Checker);
  EXPECT_EQ(difference, "0");
}

}  // namespace
