// Hub drops on a view, on a virtual clock: a query lives 60 seconds, the
// data requested at a point lands there as files or memory blocks.
#include <platform/clock.h>
#include <platform/memory.h>
#include <platform/shell.h>

#include "view_fixture.h"

namespace {

using qndtest_view::FakeHubClient;
using qndtest_view::ViewTest;

// The tests reach the view through its window messages, in the order a real drop takes: a query
// stamps m_dwDropQueryTime, a request asks the client for data and keeps the drop point, and the
// ready message empties hub.pieces into inserts listed in view->calls. Time moves only by
// clock->advance(), so the end of a query can be tested to the millisecond.
class HubDropTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The clock source is set outside the fixture object, so TearDown must put it back to null or
    // later tests would run on this clock.
    platform::SetClockSource(clock);
    hub.formats = {101, 401};
    // The view holds a bare pointer to a fixture member; the member outlives TearDown, so it stays
    // valid while messages are sent.
    view->hub = &hub;
    view->recordInserts = true;
  }
  void TearDown() override {
    platform::SetClockSource(nullptr);
    ViewTest::TearDown();
  }
  LRESULT Query(UINT format) { return view->SendMessage(QND_WM_HUB_QUERY_TARGET, format, 0); }
  void Request(int x, int y) {
    // The WORD casts keep the low 16 bits, so -5 travels as 0xFFFB and the receiver has to
    // sign-extend each half.
    view->SendMessage(QND_WM_HUB_REQUEST_DATA, 0, MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  static HGLOBAL Block() { return ::GlobalAlloc(GMEM_MOVEABLE, 16); }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(5000);
  FakeHubClient hub;
};

TEST_F(HubDropTest, AQueryForAFormatTheClientTakesStartsAtTheCurrentTime) {
  EXPECT_EQ(Query(102), FALSE);
  EXPECT_FALSE(view->IsDropQueryActive());
  EXPECT_EQ(Query(401), TRUE);
  EXPECT_EQ(view->m_dwDropQueryTime, 5000u);
  EXPECT_TRUE(view->IsDropQueryActive());
  view->SendMessage(QND_WM_HUB_END_QUERY, 0, 0);
  EXPECT_FALSE(view->IsDropQueryActive());
}

TEST_F(HubDropTest, AQueryOlderThan60000MillisecondsCountsAsAbsent) {
  ASSERT_EQ(Query(101), TRUE);
  // The query began at 5000, so the clock now reads 65000 and the age is exactly the limit; the
  // single millisecond added further down takes it over.
  clock->advance(60000);
  EXPECT_TRUE(view->IsDropQueryActive()) << "60000 ms are still within the query's life";
  Request(-5, 7);
  ASSERT_EQ(hub.requests.size(), 1u);
  EXPECT_EQ(hub.requests[0].x, -5) << "the point's halves are signed";
  EXPECT_EQ(hub.requests[0].y, 7);
  // The client may move the point it is given: the request carried -5, and the view keeps the -4
  // that came back.
  EXPECT_EQ(view->GetDropPoint().x, -4) << "the client's point is kept";
  clock->advance(1);
  Request(30, 40);
  EXPECT_EQ(hub.requests.size(), 1u) << "the query has lapsed: nothing is requested";
  EXPECT_EQ(view->m_dwDropQueryTime, 0u);
}

TEST_F(HubDropTest, DeliveredDataGoesInAsFilesOrBlocksAtTheDropPoint) {
  ASSERT_EQ(Query(101), TRUE);
  Request(20, 30);
  bxHubDelivery file;
  file.kind = kHubModeFile;
  file.text = "C:\\media\\clip.bmp";
  file.first = Block();
  bxHubDelivery memory;
  memory.first = Block();
  memory.second = Block();
  bxHubDelivery empty;
  // Three pieces cover the three outcomes: the file piece goes in by name although it also carries
  // a block, the memory piece goes in as a block, and the piece with neither makes no call.
  hub.pieces = {file, memory, empty};
  view->SendMessage(QND_WM_HUB_DATA_READY, 1, 2);
  EXPECT_EQ(view->calls, (std::vector<std::string>{"InsertFile C:\\media\\clip.bmp place (21,31) 1",
                                                   "InsertMemoryFile place (21,31) 1"}));
  EXPECT_TRUE(hub.pieces.empty());
  EXPECT_FALSE(view->IsDropQueryActive()) << "the data ends the query";
}

TEST_F(HubDropTest, AMemoryPieceNamedByItsObjectGoesInAsData) {
  ASSERT_EQ(Query(101), TRUE);
  Request(20, 30);
  bxHubDelivery named;
  named.kind = kHubModeMemory;
  named.text = "Sunset";
  named.first = Block();
  hub.pieces = {named};
  view->SendMessage(QND_WM_HUB_DATA_READY, 0x4000, 8);
  EXPECT_EQ(view->calls, std::vector<std::string>{"InsertMemoryFile place (21,31) 1"})
      << "the object's name is no file name";
}

// The drop block is the receiver's to finish, taken or not.
TEST_F(HubDropTest, AFileDropWhileAQueryIsPendingIsFinishedUntaken) {
  ASSERT_EQ(Query(101), TRUE);
  const HGLOBAL drop = platform::MakeDropFiles({"C:\\media\\a.bmp"}, POINT{3, 4});
  ASSERT_NE(drop, HGLOBAL{0});
  view->SendMessage(WM_DROPFILES, static_cast<WPARAM>(drop), 0);
  // GlobalSize answers 0 for a handle that has been freed, which shows that the refused drop's
  // block was released too.
  EXPECT_EQ(::GlobalSize(drop), 0u) << "finished";
  EXPECT_TRUE(view->IsDropQueryActive());
}

TEST_F(HubDropTest, WithoutAHubClientNothingIsTakenOrAsked) {
  view->hub = nullptr;
  EXPECT_EQ(Query(101), FALSE);
  hub.pieces = {bxHubDelivery{}};
  view->SendMessage(QND_WM_HUB_DATA_READY, 0, 0);
  // The piece is still in the client, so the ready message fetched nothing.
  EXPECT_EQ(hub.pieces.size(), 1u);
  EXPECT_TRUE(view->calls.empty());
}

TEST_F(HubDropTest, DragNoticesPassTheirFlag) {
  class DragView : public qndtest_view::TestView {
   public:
    void OnHubDragNotify(qxObject* object, BOOL flag) override {
      calls.push_back(std::to_string(reinterpret_cast<UINT_PTR>(object)) + (flag ? " on" : " off"));
    }
  };
  DragView drag;
  ASSERT_TRUE(drag.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, &frame, 77));
  // The object is only a number here and is never dereferenced. The flag comes from 0x8000, not
  // from any nonzero value: 0x8000 gives on, 1 gives off.
  drag.SendMessage(QND_WM_HUB_DRAG_NOTIFY, 12, 0x8000);
  drag.SendMessage(QND_WM_HUB_DRAG_NOTIFY, 12, 1);
  EXPECT_EQ(drag.calls, (std::vector<std::string>{"12 on", "12 off"}));
  drag.DestroyWindow();
}

}  // namespace
