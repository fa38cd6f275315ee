/*
 * Checks the OLE helpers that need no stored records: error mapping, centering, show verbs and
 * play windows. SiteHost takes the place of the files service, so verbs, closes and destroyed
 * sites that the engine passes to its host end up in lists and counters the tests can read.
 * OleItemTest installs it before making a presentation and removes it after disposing of that
 * presentation.
 */
#include <gtest/gtest.h>

#include <platform/user.h>

#include <vector>

#include "model/model.h"
#include "ole/ole.h"
#include "tests/fakes.h"

namespace {

// Records what the engine asks of the host's OLE sites.
class SiteHost : public engine::FilesService {
 public:
  std::vector<LONG> verbs;
  std::vector<void*> destroyed;
  LONG closes = 0;
  // Handed back as the result of every verb; the tests here leave it at 0.
  LONG answer = 0;
  LONG hostOleDoVerb(void*, HWND, LONG verb, const RECT*) override {
    verbs.push_back(verb);
    return answer;
  }
  void hostOleClose(void*) override { ++closes; }
  void hostOleDestroy(void* site) override { destroyed.push_back(site); }
};

}  // namespace

TEST(Ole, ErrorsMapToMessages) {
  const struct {
    // Unsigned, because codes such as 0x8007000E do not fit a LONG in a braced initializer. The
    // cast in the loop turns them into the negative values the function takes. Both 0 and 1 have
    // the top bit clear and give no message.
    DWORD result;
    LONG message;
  } cases[] = {{0, 0},           {1, 0},           {0x8007000E, 2100}, {0x80070002, 2009}, {0x80030019, 2000},
               {0x8003001D, 2001}, {0x80030026, 2002}, {0x80030056, 2005}, {0x80030052, 2006}, {0x8003007B, 2008},
               {0x80030005, 2010}, {0x8004FFFF, 2200}, {0x8003000B, 2202}, {0x800300AA, 2203}, {0x80030999, 2201},
               {0x80004006, 2100}};
  for (const auto& c : cases) EXPECT_EQ(oleErrorToMessage(static_cast<LONG>(c.result)), c.message) << std::hex << c.result;
}

TEST(Ole, CenteredRectangles) {
  const RECT frame{10, 10, 110, 60};
  RECT out{};
  const RECT small{0, 0, 20, 10};
  // The small source comes out at the frame's full width of 100, not at its own 20.
  gfxCenterRect(&small, &frame, &out);
  EXPECT_EQ(out.left, 10);
  EXPECT_EQ(out.right, 110);
  // A source wider than the frame keeps its width and sticks out on both sides: (100 - 201) / 2 is
  // -50.5, rounded down to -51, and 10 - 51 = -41. Rounding toward zero would give -40.
  const RECT wide{0, 0, 201, 10};
  gfxCenterRect(&wide, &frame, &out);
  EXPECT_EQ(out.left, -41) << "halves round down";
  EXPECT_EQ(out.right - out.left, 201);
}

class OleItemTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::InstallFiles(&host);
    ASSERT_EQ(qxCreateObject(0x0200, &presentation, nullptr), qxOK);
    slide = reinterpret_cast<qxObject*>(reinterpret_cast<qxPresentation*>(presentation)->firstSlide);
  }
  void TearDown() override {
    // The host stays installed until the presentation is gone, since deleting items can still call
    // hostOleDestroy.
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    engine::InstallFiles(nullptr);
    EngineTest::TearDown();
  }
  SiteHost host;
  qxObject* presentation = nullptr;
  qxObject* slide = nullptr;
};

TEST_F(OleItemTest, NewOleItemsRunTheirVerbOncePerShow) {
  qxObject* object = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x013D, &object), qxOK);
  auto* item = reinterpret_cast<qxItem*>(object);
  auto* record = reinterpret_cast<qxOleRecord*>(item->oleRecord);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(oleItemIsLive(item));
  EXPECT_EQ(record->verb, -1);
  EXPECT_EQ(record->aspect, 1);
  // A new item has verb -1, which must not reach the host.
  oleRunShowVerb(0, item);
  EXPECT_TRUE(host.verbs.empty()) << "no show verb";
  record->verb = 0;
  oleRunShowVerb(0, item);
  // The second run finds the verb already run, so the host is asked once.
  oleRunShowVerb(0, item);
  EXPECT_EQ(host.verbs, std::vector<LONG>{0});
  EXPECT_TRUE(item->showFlags & kItemVerbRan);
  oleCloseItem(item);
  EXPECT_EQ(record->verbRunning, 0);
  EXPECT_EQ(host.closes, 1);
  // SiteHost only stores the pointer and never follows it, so any address can serve as the site.
  record->site = &host;
  EXPECT_EQ(qxDeleteObject(nullptr, object), qxOK);
  EXPECT_EQ(host.destroyed, std::vector<void*>{&host});
}

TEST_F(OleItemTest, AVerbOnAnotherKindOfItemFails) {
  qxObject* rectangle = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, 0x0101, &rectangle), qxOK);
  EXPECT_EQ(oleDoVerb(0, nullptr, reinterpret_cast<qxItem*>(rectangle), 0), kOleNotAnOleItem);
  EXPECT_TRUE(host.verbs.empty());
}

TEST_F(OleItemTest, PlayWindowsByKey) {
  WNDCLASSA play{};
  play.lpfnWndProc = olePlayWndProc;
  play.lpszClassName = "spOLEPlayWnd";
  RegisterClassA(&play);
  // The address of this variable is the key, not its value.
  int key = 0;
  EXPECT_EQ(olePlayWindows(2, nullptr, &key, 0, nullptr, nullptr), 0);
  RECT rect{10, 20, 110, 70};
  HWND window = 0;
  ASSERT_EQ(olePlayWindows(1, nullptr, &key, 0, &window, &rect), 1);
  EXPECT_NE(window, 0u);
  // The rectangle goes in as 10 to 110 and comes back moved to the origin, 0 to 100.
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.right, 100);
  EXPECT_EQ(olePlayWindows(2, nullptr, &key, 0, nullptr, nullptr), 1);
  EXPECT_EQ(olePlayWindows(2, nullptr, &key, 0, nullptr, nullptr), 0);
  ASSERT_EQ(olePlayWindows(1, nullptr, &key, 0, &window, &rect), 1);
  // Operation 3 removes the window without being given its key, so the lookup by key below finds
  // nothing.
  EXPECT_EQ(olePlayWindows(3, nullptr, nullptr, 0, nullptr, nullptr), 1);
  EXPECT_EQ(olePlayWindows(2, nullptr, &key, 0, nullptr, nullptr), 0);
  // Windows refuses to unregister a class that still has windows, so this comes last.
  UnregisterClassA("spOLEPlayWnd", 0);
}
