// The hub client against a fake hub library that records the calls and
// answers from a script: registration, the negotiation of an offer, the
// pieces, the drag watch on the virtual clock and the catalogue's launch.
#include "shell/hub_blocks.h"
#include "shell/hub_client.h"
#include "shell/hub_library.h"
#include "shell/hub_storage_dlg.h"

#include <objects/tests/engine_fixture.h>
#include <platform/clock.h>
#include <platform/memory.h>
#include <platform/modules.h>
#include <platform/user.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The controls of the fake library, one pointer for each export. SetUp fills them through Bind,
// and the tests use them to script answers and to read back the calls made by the client.
struct FakeHub {
  void (*reset)();
  const char* (*log)();
  void (*clearLog)();
  void (*refuseRegister)(BOOL);
  void (*setOffer)(const WORD*, LONG);
  void (*addPiece)(const BYTE*, DWORD, DWORD, WORD);
  void (*addLaunchMessage)(UINT, WPARAM, LPARAM, DWORD);
  void (*setHookWindow)(HWND);
  void (*addNextFormat)(WORD, WORD);
};

// F is deduced from the slot, so the pointer type declared in FakeHub decides the cast and has to
// agree with the export. ASSERT_NE needs a function returning void, hence the result goes out
// through a reference.
template <class F>
void Bind(HMODULE module, const char* name, F*& slot) {
  slot = platform::ProcAs<F*>(GetProcAddress(module, name));
  ASSERT_NE(slot, nullptr) << name;
}

// A client whose Object Storage answer is scripted: 0 Linked, 1 Embedded, -1 Cancel.
class ScriptedClient : public bxCHubClient {
 public:
  int storage = 0;
  // Counts the questions, so that a test can tell an answer of 0 from a question that was never
  // put.
  int asked = 0;
  // The Save dialog's answer for a linked copy; empty: Cancel.
  std::string target;

 protected:
  int ChooseStorage() override {
    ++asked;
    return storage;
  }
  BOOL AskTargetFile(WORD, CString* path) override {
    if (target.empty()) return FALSE;
    *path = target.c_str();
    return TRUE;
  }
};

// Both lists end with a 0, which is not an entry. Format 606 is in the accepted list, 602 and 703
// are not, and the tests below rely on that.
const WORD kClasses[] = {16, 32, 0};
const WORD kFormats[] = {201, 401, 601, 606, 1101, 499, 0};

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Gives each test a fresh client, a visible window and a fake hub that has been reset. The client
// calls the library through its own binding while the test steers the same library through `fake`.
class HubClientTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(bxBindHubLibrary(FAKE_HUB_LIBRARY));
    // The library is already loaded by the bind above, so this yields the same module and a
    // further reference to it. The exports bound next therefore act on the state that the client's
    // calls reach.
    module = LoadLibraryA(FAKE_HUB_LIBRARY);
    ASSERT_NE(module, HMODULE{0});
    Bind(module, "fakehubReset", fake.reset);
    Bind(module, "fakehubLog", fake.log);
    Bind(module, "fakehubClearLog", fake.clearLog);
    Bind(module, "fakehubRefuseRegister", fake.refuseRegister);
    Bind(module, "fakehubSetOffer", fake.setOffer);
    Bind(module, "fakehubAddPiece", fake.addPiece);
    Bind(module, "fakehubAddLaunchMessage", fake.addLaunchMessage);
    Bind(module, "fakehubSetHookWindow", fake.setHookWindow);
    Bind(module, "fakehubAddNextFormat", fake.addNextFormat);
    fake.reset();
    WNDCLASSA wc{};
    // A window class outlives the test that registered it, so it is registered only when it is not
    // found.
    if (!GetClassInfoA(0, "HubClientTestWindow", &wc)) {
      wc.lpfnWndProc = &PlainProc;
      wc.lpszClassName = "HubClientTestWindow";
      RegisterClassA(&wc);
    }
    // A popup without a border or caption: its client area starts at its own corner, so a screen
    // point is the client point plus 100 in both directions. The drop and drag tests count on
    // this.
    window = CreateWindowExA(0, "HubClientTestWindow", "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, 0, 0, 0, nullptr);
    ASSERT_NE(window, HWND{0});
  }
  void TearDown() override {
    // The client goes first, while its window and the library still exist.
    client.reset();
    if (window != 0) DestroyWindow(window);
    // Takes out the virtual clock that the drag tests install, so it does not reach into the next
    // test.
    platform::SetClockSource(nullptr);
    if (module != 0) FreeLibrary(module);
    EngineFixture::TearDown();
  }

  std::string Log() const { return fake.log(); }
  // The words form one list of formats per object, each closed by 0, then an empty list, then one
  // mode per object and a last 0. So {201, 0, 401, 0, 0, 0x4000, 0x4000, 0} offers two objects
  // with one format each.
  void Offer(std::vector<WORD> words) { fake.setOffer(words.data(), static_cast<LONG>(words.size())); }
  // `nextSize` and `nextMode` announce the piece that follows this one; the default zeros mark the
  // last piece.
  void Piece(const std::vector<BYTE>& bytes, DWORD nextSize = 0, WORD nextMode = 0) {
    fake.addPiece(bytes.data(), static_cast<DWORD>(bytes.size()), nextSize, nextMode);
  }
  // Clears the log after registering, so that later checks see only the calls made by the step
  // under test. The expectation does not end the function, which has to return the client in
  // either case.
  ScriptedClient& Registered() {
    EXPECT_TRUE(client->Register(window, TRUE, kClasses, kFormats));
    fake.clearLog();
    return *client;
  }
  // The last line the fake recorded that starts with `call`.
  std::string Last(const std::string& call) const {
    // The added space keeps `call` from matching a longer name that begins with it. An empty
    // result means that no such call was recorded, which several tests check for.
    const std::string log = Log();
    size_t at = log.rfind(call + " ");
    if (at == std::string::npos) return "";
    return log.substr(at, log.find('\n', at) - at);
  }

  HMODULE module = 0;
  FakeHub fake{};
  HWND window = 0;
  std::unique_ptr<ScriptedClient> client = std::make_unique<ScriptedClient>();
};

TEST_F(HubClientTest, WithoutTheHubLibraryNothingRegistersAndNothingArrives) {
  // A failed bind also ends the binding made in SetUp: the calls below fail and the fake, though
  // still loaded, records none of them.
  EXPECT_FALSE(bxBindHubLibrary("C:\\no\\such\\qndhb50.so"));
  EXPECT_FALSE(client->Register(window, TRUE, kClasses, kFormats));
  // 601 is in the list just passed, but a client that failed to register accepts nothing.
  EXPECT_FALSE(client->AcceptsFormat(601, 0));
  bxHubDelivery delivery;
  EXPECT_FALSE(client->LaunchCatalogue(window, kClasses, kFormats, kHubLaunchChoose, FALSE, &delivery));
  EXPECT_FALSE(client->StartDrag(window, POINT{10, 10}, slide));
  EXPECT_EQ(bxCHubClient::FromWindow(window), nullptr) << "a failed launch leaves the client map";
  EXPECT_EQ(Log(), "");
}

TEST_F(HubClientTest, RegistrationKeepsTheListsAndARefusalLeavesTheClientOut) {
  // The refusal has to leave no entry in the client map, and the same client can register later
  // once the hub agrees.
  fake.refuseRegister(TRUE);
  EXPECT_FALSE(client->Register(window, TRUE, kClasses, kFormats));
  EXPECT_EQ(bxCHubClient::FromWindow(window), nullptr);
  fake.refuseRegister(FALSE);
  ASSERT_TRUE(client->Register(window, TRUE, kClasses, kFormats));
  EXPECT_EQ(Last("bxhRegister"), "bxhRegister " + std::to_string(window) + " 1");
  EXPECT_EQ(bxCHubClient::FromWindow(window), client.get());
  EXPECT_TRUE(client->AcceptsFormat(606, 0));
  EXPECT_FALSE(client->AcceptsFormat(602, 0));
  client->Unregister();
  // 77 is the id under which the fake knows this client; the later records carry it too.
  EXPECT_EQ(Last("bxhUnregister"), "bxhUnregister 77");
  EXPECT_FALSE(client->AcceptsFormat(606, 0));
  EXPECT_EQ(bxCHubClient::FromWindow(window), nullptr);
}

// The negotiation of a drop on the window (not for a single object).
struct RequestCase {
  const char* what;
  // Laid out as described at Offer: format lists, an empty list, modes, 0.
  std::vector<WORD> offer;
  int storage;
  const char* request;  // the fake's record of bxhRequestData
  // Counts only the objects that got a format: "formats=-1,201" gives 1.
  LONG count;
  int asked;
};

// In the first row 602 is not accepted, so the first object gets 606 and the second 601. The
// answer Embedded gives both the mode 16384, and Linked would give 32768. One question covers all
// objects of an offer that need it. Formats 201 and 401 get 32768 without a question although the
// offer says 0x4000, and 1101 keeps 16384 even when the answer is Linked.
TEST_F(HubClientTest, AnOfferIsAnsweredFormatByFormatWithTheModeOfItsKind) {
  const RequestCase cases[] = {
      {"the first accepted format of each list in the sender's order", {602, 606, 601, 0, 601, 0, 0, 0x4000, 0x4000, 0},
       1, "formats=606,601 modes=16384,16384", 2, 1},
      {"a format not accepted ends the list at that object", {601, 0, 703, 0, 606, 0, 0, 0x4000, 0x4000, 0x4000, 0},
       1, "formats=601 modes=16384", 1, 1},
      {"formats that all travel as files are linked without asking", {201, 0, 401, 0, 0, 0x4000, 0x4000, 0}, 1,
       "formats=201,401 modes=32768,32768", 2, 0},
      {"Linked in the Object Storage question", {601, 0, 0, 0x4000, 0}, 0, "formats=601 modes=32768", 1, 1},
      {"a cancelled question skips what it was asked for", {601, 0, 201, 0, 0, 0x4000, 0x4000, 0}, -1,
       "formats=-1,201 modes=16384,32768", 1, 1},
      {"text is always embedded", {1101, 0, 601, 0, 0, 0x8000, 0x8000, 0}, 0, "formats=1101,601 modes=16384,32768", 2,
       1},
      {"499 is taken as it is", {499, 0, 0, 0x4000, 0}, 1, "formats=499 modes=16384", 1, 1},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new client for each row starts with `asked` at 0 and no earlier request; registering it
    // also clears the previous row's record.
    client = std::make_unique<ScriptedClient>();
    Registered().storage = c.storage;
    Offer(c.offer);
    client->RequestAt(POINT{150, 160});
    EXPECT_EQ(Last("bxhRequestData"), std::string("bxhRequestData 77 ") + c.request);
    EXPECT_EQ(client->GetRequestedCount(), c.count);
    EXPECT_EQ(client->asked, c.asked);
    // The drop point is kept in client coordinates: 150 - 100 = 50 and 160 - 100 = 60.
    EXPECT_EQ(client->GetDropPoint().x, 50);
    EXPECT_EQ(client->GetDropPoint().y, 60);
  }
}

TEST_F(HubClientTest, TheObjectStorageQuestionOpensOnLinkedAndAnswersWithTheChoice) {
  struct Case {
    int button;
    INT_PTR result;
    int storage;
  };
  // The last row checks Embedded and then cancels: the result stays at 0, since the choice is
  // taken over by OK and not by the click.
  for (const Case& c : {Case{QND_IDC_STORAGE_LINKED, IDOK, 0}, Case{QND_IDC_STORAGE_EMBEDDED, IDOK, 1},
                        Case{QND_IDC_STORAGE_EMBEDDED, IDCANCEL, 0}}) {
    qndtest::ScriptedDialog<bxCStorageDlg> dialog;
    bool linkedFirst = false;
    std::string caption;
    dialog.body = [&](qndtest::ScriptedDialog<bxCStorageDlg>& shown) {
      // Read before the script changes the buttons, so this is the choice the dialog opened with.
      linkedFirst = shown.IsDlgButtonChecked(QND_IDC_STORAGE_LINKED) == BST_CHECKED;
      char text[64] = {};
      shown.GetWindowText(text, sizeof text);
      caption = text;
      shown.CheckRadioButton(QND_IDC_STORAGE_LINKED, QND_IDC_STORAGE_EMBEDDED, c.button);
      if (c.result == IDOK)
        shown.OnOK();
      else
        shown.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_TRUE(linkedFirst);
    EXPECT_EQ(caption, "Object Storage");
    EXPECT_EQ(dialog.m_nStorage, c.storage);
  }
}

TEST_F(HubClientTest, AnOfferThatDoesNotHoldTogetherIsNoOffer) {
  const std::vector<std::vector<WORD>> broken = {
      {601, 606},      // no end to the list
      {601, 0, 606},   // no empty list after the lists
      {0, 0x4000, 0},  // nothing offered
      {},
  };
  // One client serves all the rows. Registering again clears the log, so an empty record means
  // that this row's offer led to no request.
  for (const auto& words : broken) {
    Registered();
    Offer(words);
    EXPECT_EQ(client->RequestData(77, window, TRUE, 0, FALSE), 0);
    EXPECT_EQ(Last("bxhRequestData"), "") << "nothing is asked of a broken block";
  }
}

TEST_F(HubClientTest, ASingleDropGivesOnlyTheFirstObjectAFormat) {
  Registered();
  // The catalogue launched for a choice offers three pictures for one drop.
  HWND hookWindow = CreateWindowExA(0, "HubClientTestWindow", "", WS_CHILD, 0, 0, 1, 1, window, 0, 0, nullptr);
  // The launch tests script their messages before the launch, because the client handles them
  // inside LaunchCatalogue, before it returns.
  fake.setHookWindow(hookWindow);
  Offer({601, 0, 606, 0, 601, 0, 0, 0x4000, 0x4000, 0x4000, 0});
  // Names the window the objects are meant for; GetTargetWindow gives it back below.
  fake.addLaunchMessage(kHubMsgTarget, window, 0, 0);
  // The 9 identifies this offer: the request that answers it carries 9 and not the client's own
  // 77.
  fake.addLaunchMessage(kHubMsgOffered, 0, 0, 9);
  client->storage = 1;
  bxHubDelivery delivery;
  // The request went out, but no piece was announced before the launch returned, so there is
  // nothing to hand over yet.
  EXPECT_FALSE(client->LaunchCatalogue(window, kClasses, kFormats, kHubLaunchChoose, FALSE, &delivery));
  // All three pictures are acceptable, yet the second and third get -1, as a single drop has room
  // for one object. The modes are still filled in for all three.
  EXPECT_EQ(Last("bxhRequestData"), "bxhRequestData 9 formats=601,-1,-1 modes=16384,16384,16384");
  // The class list turns into the -V switch without its closing 0. The next test passes no list,
  // and the switch is left out.
  EXPECT_EQ(Last("bxhExecuteApp"), "bxhExecuteApp 1 5 \"-nosplash -V:16,32\" 1 " + std::to_string(window) + " 0 1");
  EXPECT_EQ(client->GetTargetWindow(), window);
}

TEST_F(HubClientTest, AChoiceLaunchWithNothingAcceptablePostsArrivalAtOnce) {
  Registered();
  // A window apart from the launching one, so the message found below must have been posted to the
  // window named as target.
  HWND target = CreateWindowExA(0, "HubClientTestWindow", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
  HWND hookWindow = CreateWindowExA(0, "HubClientTestWindow", "", WS_CHILD, 0, 0, 1, 1, window, 0, 0, nullptr);
  fake.setHookWindow(hookWindow);
  // 703 is not in the accepted list, so no piece will ever follow this offer.
  Offer({703, 0, 0, 0x4000, 0});
  fake.addLaunchMessage(kHubMsgTarget, target, 0, 0);
  fake.addLaunchMessage(kHubMsgOffered, 0, 0, 9);
  bxHubDelivery delivery;
  EXPECT_FALSE(client->LaunchCatalogue(window, nullptr, kFormats, kHubLaunchChoose, TRUE, &delivery));
  EXPECT_EQ(Last("bxhExecuteApp"), "bxhExecuteApp 1 5 \"-nosplash\" 1 " + std::to_string(window) + " 0 1");
  MSG msg;
  // The arrival is posted even though nothing comes, so that whoever waits for it at the target is
  // not left waiting.
  EXPECT_TRUE(PeekMessageA(&msg, target, kHubMsgArrived, kHubMsgArrived, PM_REMOVE));
  DestroyWindow(target);
}

TEST_F(HubClientTest, ALaunchHandsOutThePieceThatArrivedBeforeItReturned) {
  Registered();
  HWND hookWindow = CreateWindowExA(0, "HubClientTestWindow", "", WS_CHILD, 0, 0, 1, 1, window, 0, 0, nullptr);
  fake.setHookWindow(hookWindow);
  Offer({201, 0, 0, 0x8000, 0});
  const std::string path = "C:\\media\\clip.avi";
  Piece(std::vector<BYTE>(path.begin(), path.end() + 1));
  fake.addLaunchMessage(kHubMsgTarget, window, 0, 0);
  fake.addLaunchMessage(kHubMsgOffered, 0, 0, 9);
  // The size counts the closing null: the 17 characters of the path travel as 18 bytes.
  fake.addLaunchMessage(kHubMsgReady, 0x8000, static_cast<LPARAM>(path.size() + 1), 9);
  bxHubDelivery delivery;
  ASSERT_TRUE(client->LaunchCatalogue(window, kClasses, kFormats, kHubLaunchChoose, FALSE, &delivery));
  // A linked piece brings no memory block; its path comes in `text`.
  EXPECT_EQ(delivery.first, HGLOBAL{0});
  EXPECT_STREQ(delivery.text, path.c_str());
  MSG msg;
  // The arrival message is posted as well, although the launch itself already handed out the
  // piece.
  EXPECT_TRUE(PeekMessageA(&msg, window, kHubMsgArrived, kHubMsgArrived, PM_REMOVE));
}

std::vector<BYTE> Bytes(const std::string& text) { return std::vector<BYTE>(text.begin(), text.end()); }

// Takes the length from the block and not from a terminator, so zero bytes inside the data
// survive. The block stays with the caller, who frees it.
std::string Contents(HGLOBAL block) {
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  std::string text(bytes, GlobalSize(block));
  GlobalUnlock(block);
  return text;
}

TEST_F(HubClientTest, MemoryPiecesUnpackTheirNameAndADamagedHeaderBringsNothing) {
  const std::vector<BYTE> named = bxHubMakeNamed("Sunset", std::vector<BYTE>{'D', 'A', 'T', 'A'});
  std::vector<BYTE> pastBlock = named;
  // Byte 4 is the low byte of the offset at which the data begins; it now points one byte behind
  // the end of the block.
  pastBlock[4] = static_cast<BYTE>(named.size() + 1);
  // The header is four letters and a two-byte offset, so the name starts at 6 and ends at 12. The
  // offset 8 falls in the middle of "Sunset". The length 15 is given explicitly because the offset
  // holds a zero byte that would end a plain literal.
  std::vector<BYTE> insideName = Bytes(std::string("bxNM\x08\x00SunsetXYZ", 15));
  struct Case {
    const char* what;
    std::vector<BYTE> piece;
    bool arrives;
    std::string text;
    std::string data;
  };
  // The data of a named block arrives with its length in front, four bytes with the low one first:
  // 4 for "DATA". A block without the header is passed on unchanged and has no name.
  const Case cases[] = {
      {"a named block", named, true, "Sunset", std::string("\x04\x00\x00\x00", 4) + "DATA"},
      {"a block without the header", Bytes("plain bytes"), true, "", "plain bytes"},
      {"an offset past the block", pastBlock, false, "", ""},
      {"an offset inside the name", insideName, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client = std::make_unique<ScriptedClient>();
    Registered().storage = 1;
    Offer({601, 0, 0, 0x4000, 0});
    client->RequestAt(POINT{-1, -1});
    Piece(c.piece);
    bxHubDelivery delivery;
    EXPECT_EQ(client->TakeData(0x4000, static_cast<LPARAM>(c.piece.size()), &delivery), c.arrives ? TRUE : FALSE);
    EXPECT_STREQ(delivery.text, c.text.c_str());
    if (c.arrives) {
      ASSERT_NE(delivery.first, HGLOBAL{0});
      EXPECT_EQ(Contents(delivery.first), c.data);
      // The block now belongs to the receiver, who has to free it.
      GlobalFree(delivery.first);
    } else {
      EXPECT_EQ(delivery.first, HGLOBAL{0});
    }
    // The offer had a single object, so it is used up after one piece, whether that piece was good
    // or damaged.
    EXPECT_FALSE(client->TakeData(0x4000, 0, &delivery)) << "the offer is over";
  }
}

TEST_F(HubClientTest, PiecesComeOneByOneAndAnOversizedOneIsNotTaken) {
  Registered().storage = 1;
  Offer({601, 0, 499, 0, 0, 0x4000, 0x4000, 0});
  client->RequestAt(POINT{-1, -1});
  // Announces the next piece: "second" is 6 bytes long.
  Piece(Bytes("picture"), 6, 0x4000);
  Piece(Bytes("second"));
  std::vector<bxHubDelivery> taken;
  // The loop passes 7, the size of the first piece, on every call; the second piece must still
  // come out as exactly its own 6 bytes. It ends when both requested pieces are taken.
  bxHubDelivery delivery;
  while (client->TakeData(0x4000, 7, &delivery)) taken.push_back(delivery);
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(Contents(taken[0].first), "picture");
  EXPECT_EQ(Contents(taken[1].second), "second") << "a 499 piece is the second handle";
  GlobalFree(taken[0].first);
  GlobalFree(taken[1].second);

  Offer({601, 0, 0, 0x4000, 0});
  client->RequestAt(POINT{-1, -1});
  fake.clearLog();
  // The size is checked before the hub is asked, so the log shows no bxhGetData at all.
  EXPECT_FALSE(client->TakeData(0x4000, static_cast<LPARAM>(kHubPieceMax) + 1, &delivery));
  EXPECT_EQ(Last("bxhGetData"), "") << "no buffer is made for a piece beyond the bound";
}

// The drag watch: the pointer is placed in screen coordinates and the timer
// ticks on the virtual clock.
class HubDragTest : public HubClientTest {
 protected:
  void SetUp() override {
    HubClientTest::SetUp();
    // Installed before the drag starts, so that the start time and the later ticks come from the
    // same clock.
    clock = std::make_shared<platform::VirtualClock>(5000);
    platform::SetClockSource(clock);
    // Whole-number arithmetic: a scroll bar 17 pixels high gives a margin of 25. Taken from the
    // system metric, as the tests place the pointer relative to it.
    margin = GetSystemMetrics(SM_CYHSCROLL) * 3 / 2;
    Registered();
    item = addItem(qxKindRectangle);
    // The screen position of the client point (200, 150) that StartDrag is given next; the two
    // have to agree.
    SetCursorPos(100 + 200, 100 + 150);
    ASSERT_TRUE(client->StartDrag(window, POINT{200, 150}, listOf({item})));
    fake.clearLog();
  }
  // Moves the pointer to the client point after `ms` and lets the timer tick.
  void TickAt(LONG x, LONG y, DWORD ms) {
    // The clock moves before the tick, so the tick sees both the new position and the time it
    // took. Calling the handler directly spares the test a real timer.
    clock->advance(ms);
    SetCursorPos(100 + x, 100 + y);
    client->OnDragTimer();
  }
  std::shared_ptr<platform::VirtualClock> clock;
  LONG margin = 0;
  qxObject* item = nullptr;
};

TEST_F(HubDragTest, NearTheEdgeOnlyAFastPointerStartsTheHubDragFartherOutAlways) {
  struct Case {
    const char* what;
    LONG x;
    // The times come from the distance: 201 * 1000 / 19 = 10578 ms is about 19 pixels a second and
    // too slow, 201 * 1000 / 21 = 9571 ms is about 21 and fast enough. The last row covers 204 + 2
    // * margin pixels in 100 seconds, which is far slower, but starts because of the distance
    // alone.
    DWORD ms;
    bool starts;
  };
  // From x 200 to just past the right edge (400): 201 or more pixels.
  const Case cases[] = {
      {"19 pixels a second near the edge", 401, 201 * 1000 / 19, false},
      {"21 pixels a second near the edge", 401, 201 * 1000 / 21, true},
      {"inside the window at any speed", 300, 10, false},
      {"beyond twice the margin, slowly", 400 + 2 * margin + 4, 100000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Ends the watch left by SetUp or the row before and puts the pointer back, as speed is
    // measured from the starting point.
    client->EndDrag(window, FALSE);
    SetCursorPos(100 + 200, 100 + 150);
    ASSERT_TRUE(client->StartDrag(window, POINT{200, 150}, listOf({item})));
    fake.clearLog();
    TickAt(c.x, 150, c.ms);
    EXPECT_EQ(client->IsDragging(), c.starts ? TRUE : FALSE);
    EXPECT_EQ(!Last("bxhStartDrag").empty(), c.starts);
  }
  // The last row did start a drag, so its record is still in the log.
  EXPECT_EQ(Last("bxhStartDrag"), "bxhStartDrag 77 " + std::to_string(window) + " classes=128 formats=901 modes=16384");
}

TEST_F(HubDragTest, ComingBackCancelsTheHubDragAndADropEndsItIntoTheHub) {
  TickAt(400 + 2 * margin + 20, 150, 100);
  ASSERT_TRUE(client->IsDragging());
  // Client x 450 is still outside the window, so the running drag goes on and the move is passed
  // to the hub in screen coordinates, 550 and 260.
  TickAt(450, 160, 100);
  EXPECT_EQ(Last("bxhMouseMove"), "bxhMouseMove 77 550 260");
  TickAt(200, 150, 100);
  EXPECT_FALSE(client->IsDragging());
  EXPECT_EQ(Last("bxhMouseMove"), "bxhMouseMove 77 300 250");
  // Cancelling ends the drag with 65535, while a drop further down ends it with the client's id
  // 77.
  EXPECT_EQ(Last("bxhEndDrag"), "bxhEndDrag 65535");

  // Coming back ended only the hub's drag and not the watch: leaving the window again starts
  // another one without a new StartDrag.
  TickAt(400 + 2 * margin + 20, 150, 100);
  ASSERT_TRUE(client->IsDragging());
  fake.clearLog();
  EXPECT_TRUE(client->EndDrag(window, TRUE));
  EXPECT_EQ(Last("bxhEndDrag"), "bxhEndDrag 77");
  EXPECT_FALSE(client->IsDragging());
  EXPECT_FALSE(client->EndDrag(window, TRUE)) << "the watch is over";
}

TEST_F(HubDragTest, ASelectionOfPagesAndItemsIsDescribedObjectByObject) {
  client->EndDrag(window, FALSE);
  qxObject* other = addItem(qxKindEllipse);
  ASSERT_TRUE(client->StartDrag(window, POINT{200, 150}, listOf({slide, other})));
  TickAt(400 + 2 * margin + 20, 150, 100);
  // Each object has its own format list, set apart by a semicolon: 801 for the slide of class 64,
  // 901 for the ellipse of class 128.
  EXPECT_EQ(Last("bxhStartDrag"),
            "bxhStartDrag 77 " + std::to_string(window) + " classes=64,128 formats=801;901 modes=16384,16384");
  client->EndDrag(window, FALSE);
  EXPECT_FALSE(client->StartDrag(window, POINT{200, 150}, presentation)) << "nothing in it can be offered";
}

TEST_F(HubDragTest, TheDraggedObjectsGoOutInTheFormatsTheReceiverAsksFor) {
  client->EndDrag(window, FALSE);
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = "Box";
  ASSERT_EQ(qxSetObjectName(item, &name), qxOK);
  ASSERT_TRUE(client->StartDrag(window, POINT{200, 150}, listOf({item, slide})));
  fake.clearLog();
  // The format for the first object is the argument of SendSelection; the one for the next object
  // comes from the hub's answer to the first send, scripted here.
  fake.addNextFormat(801, 0x4000);
  EXPECT_TRUE(client->SendSelection(901, FALSE));
  const std::string log = Log();
  EXPECT_NE(log.find("bxhSendData 77 901 16384 named=Box\n"), std::string::npos) << log;
  // The test gives the slide no name, so only the beginning of its record is compared.
  EXPECT_NE(log.find("bxhSendData 77 801 16384 named="), std::string::npos) << log;

  fake.clearLog();
  EXPECT_FALSE(client->SendSelection(0xFFFF, FALSE));
  EXPECT_EQ(Log(), "bxhSendData 77 65535 16384 none\n") << "a skipped object goes as an empty piece";

  // By file, the user names the linked copy; a cancelled Save dialog sends nothing.
  fake.clearLog();
  // `target` is still empty, so the Save question answers with Cancel.
  EXPECT_FALSE(client->SendSelection(901, TRUE));
  EXPECT_EQ(Log(), "bxhSendData 77 65535 32768 none\n");
  // QND_TEST_TMP has to be set, since a string cannot be built from a null pointer.
  const std::string target = std::string(std::getenv("QND_TEST_TMP")) + "/hub_linked_copy.qso";
  // The client is given the path with a drive letter, while the host's file system knows the same
  // file without it.
  client->target = "C:" + target;
  fake.clearLog();
  EXPECT_TRUE(client->SendSelection(901, TRUE));
  EXPECT_EQ(Log(), "bxhSendData 77 901 32768 path=C:" + target + "\n");
  EXPECT_TRUE(std::filesystem::exists(target));
  // Removed so that the next run's check for the file cannot be met by an old copy.
  std::filesystem::remove(target);
}

}  // namespace
