// The track window over a source in memory, on the headless display with
// injected mouse and keys: the rebuild and groups, a drag committed and
// one cancelled, locked tracks, markers dropped off the ruler and the tips.
#include "timeline/track_wnd.h"

#include <platform/afx/module_state.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndul50/drawobjects.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qndapp.h"
#include "qndtest/framework_windows.h"
#include "qndtest/outside_tools.h"
#include "memory_source.h"
#include "timeline/resources/timeline_ids.h"
#include "timeline/timeline_rules.h"

namespace qndtest_timeline {
namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

// Records the track window's notifications.
class Parent : public CWnd {
 public:
  std::vector<int> codes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The low word is the control id given to Create in SetUp, the high word the notification
    // code. The message still goes on to the base class.
    if (message == WM_COMMAND && LOWORD(wParam) == 550) codes.push_back(HIWORD(wParam));
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Without the application's preferences: snapping to ruler units is off.
class TrackWnd : public bxCTimelineTrackWnd {
 protected:
  // With the preference off, a drag without modifier keys lands on the time under the mouse, so
  // the tests can expect exact values.
  BOOL SnapPreference() const override { return FALSE; }
};

class TrackWndTest : public testing::Test {
 protected:
  // The four times of an item are entry start, entry end, exit start and exit end, in
  // milliseconds. Several tests rely on values that only one item has, such as the member's 4000,
  // so a new item here can change their snap counts.
  void SetUp() override {
    source_.duration = 10000;
    // Icons of the strip: a picture, a group, a rectangle and a text item.
    MemoryItem picture{{1000, 2000, 6000, 8000}, {}, {}, "Picture"};
    picture.info.icon = 8;
    picture_ = source_.Add(picture);
    MemoryItem group{{0, 1000, 9000, 10000}, {}, {}, "Group"};
    group.info.icon = 9;
    group_ = source_.Add(group);
    MemoryItem member{{2000, 3000, 4000, 5000}, {}, {}, "Member"};
    member.info.icon = 0;
    // The second argument makes the group its parent, which puts the member at level 1 and hides
    // it while the group is collapsed.
    member_ = source_.Add(member, group_);
    MemoryItem locked{{500, 500, 9500, 9500}, {}, {}, "Locked"};
    locked.info.locked = TRUE;
    locked.info.icon = 7;
    locked_ = source_.Add(locked);
    source_.markers = {5000};
    ASSERT_TRUE(parent_.CreateEx(0, ParentClass(), "timeline", WS_POPUP | WS_VISIBLE, 0, 0, 566, 220,
                                 0, 0));
    // Source, slide and icons are set before the window is created; the tests then find the tracks
    // ready without calling Rebuild.
    track_.SetSource(&source_);
    track_.SetObject(MemorySource::Slide());
    ASSERT_TRUE(icons_.LoadBitmap(MAKEINTRESOURCE(IDB_TIMELINE_ICONS)));
    track_.SetIconStrip(&icons_, 16, 14);
    // 566 pixels wide: the ruler is 500, 20 ms a pixel at Fit.
    ASSERT_TRUE(track_.Create(&parent_, CRect(0, 0, 566, 220), 550, WS_VISIBLE));
    // The tests turn times into pixels at this scale, so a different ruler width stops them here
    // instead of failing later with puzzling numbers.
    ASSERT_EQ(track_.GetGeometry().pixelLength, 500);
    qndtest::PumpMessages();
  }
  void TearDown() override {
    // The track window is a child of the parent and goes first, while the source and the icon
    // strip it points to still exist.
    track_.DestroyWindow();
    parent_.DestroyWindow();
  }

  static LPCSTR ParentClass() {
    WNDCLASSA wc{};
    // Each test creates a new parent, but a class name can be registered only once in a process,
    // so later calls find the class and skip the registration.
    if (!GetClassInfoA(0, "TimelineTestParent", &wc)) {
      wc.lpfnWndProc = &DefWindowProcA;
      wc.lpszClassName = "TimelineTestParent";
      RegisterClassA(&wc);
    }
    return "TimelineTestParent";
  }
  // Gives the index among all tracks, hidden ones included, which is not the row on screen: the
  // locked item comes after the hidden member but is shown in row 2. An object without a track
  // gives -1.
  int TrackOf(qxObject* object) const {
    const auto& tracks = track_.GetTracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (tracks[i].object == object) return static_cast<int>(i);
    }
    return -1;
  }
  // A point of a track's row at time t, in the upper or lower half.
  POINT At(qxObject* object, LONG t, bool upper) const {
    // The half decides which handle is hit: the upper one has entry start and exit start, the
    // lower one entry end and exit end. Between the handles either half is the bar's body.
    const RECT bar = track_.GetPartRect(kPartBar, TrackOf(object));
    return POINT{track_.GetGeometry().TimeToX(t), upper ? bar.top + 5 : bar.bottom - 5};
  }
  // Takes client coordinates; the injection wants screen coordinates. With neither press nor
  // release it is a plain move. The pump delivers the input before the caller looks at the result.
  void Mouse(POINT p, bool press, bool release) {
    POINT s = p;
    track_.ClientToScreen(&s);
    InjectMouse(s.x, s.y, press || release ? Button::Left : Button::None, press);
    qndtest::PumpMessages();
  }
  // Leaves the button down so that a test can look at the state during the drag; the caller ends
  // it with a release or Esc. The stop halfway makes two moves, hence two change notifications.
  void Drag(POINT from, POINT to) {
    Mouse(from, true, false);
    Mouse(POINT{from.x + (to.x - from.x) / 2, to.y}, false, false);
    Mouse(to, false, false);
  }
  // Reads the source, not the window's working copy, and so shows only what was really written.
  std::array<LONG, 4> Times(qxObject* object) {
    const MemoryItem& item = source_.store[object];
    return {item.times[0], item.times[1], item.times[2], item.times[3]};
  }
  // At Fit, 1000 ms give 1000 * 500 / 10000 = 50 pixels.
  LONG PixelsPer(LONG ms) const {
    return MulDiv(ms, track_.GetGeometry().pixelLength, track_.GetGeometry().duration);
  }

  // Members are destroyed in reverse order, so the source and the icons, which the track window
  // uses through pointers, must stay declared before it.
  MemorySource source_;
  bxCSysColorBitmap icons_;
  qxObject* picture_ = nullptr;
  qxObject* group_ = nullptr;
  qxObject* member_ = nullptr;
  qxObject* locked_ = nullptr;
  Parent parent_;
  TrackWnd track_;
};

TEST_F(TrackWndTest, ARebuildHidesMembersAndAFullRefreshKeepsTheGroupsTheUserOpened) {
  const auto& tracks = track_.GetTracks();
  ASSERT_EQ(tracks.size(), 4u);
  const int group = TrackOf(group_), member = TrackOf(member_);
  EXPECT_EQ(tracks[static_cast<size_t>(member)].level, 1);
  EXPECT_TRUE(tracks[static_cast<size_t>(member)].flags & kTrackHidden);
  EXPECT_TRUE(tracks[static_cast<size_t>(group)].flags & kTrackCollapsed);
  // No other item has a time of 4000, so the count tells whether the member takes part in
  // snapping.
  EXPECT_EQ(track_.GetSnapPoints().CountOf(4000), 0) << "a hidden member gives no snap points";
  EXPECT_EQ(track_.RowOfTrack(TrackOf(locked_)), 2) << "the hidden member has no row";

  POINT icon = {(track_.GetPartRect(kPartIcon, group).left + track_.GetPartRect(kPartIcon, group).right) / 2,
                track_.GetPartRect(kPartIcon, group).top + 5};
  track_.ClientToScreen(&icon);
  // Both clicks are injected before the messages are pumped, so that they arrive close enough
  // together to count as a double click.
  InjectMouse(icon.x, icon.y, Button::Left, true);
  InjectMouse(icon.x, icon.y, Button::Left, false);
  InjectMouse(icon.x, icon.y, Button::Left, true);
  InjectMouse(icon.x, icon.y, Button::Left, false);
  qndtest::PumpMessages();
  EXPECT_FALSE(track_.GetTracks()[static_cast<size_t>(member)].flags & kTrackHidden) << "the double click opens it";
  EXPECT_EQ(track_.GetSnapPoints().CountOf(4000), 1);

  // FALSE stores which groups are open and TRUE brings them back. Rebuild alone does not consult
  // the stored state, which is why the group closes in between.
  track_.SaveViewState(FALSE);
  track_.Rebuild();
  EXPECT_TRUE(track_.GetTracks()[static_cast<size_t>(member)].flags & kTrackHidden) << "a plain rebuild closes it";
  track_.SaveViewState(TRUE);
  EXPECT_FALSE(track_.GetTracks()[static_cast<size_t>(member)].flags & kTrackHidden) << "restored as the user left it";
  EXPECT_EQ(track_.GetSnapPoints().CountOf(4000), 1);
}

TEST_F(TrackWndTest, OpeningAGroupShowsAnInnerCollapsedGroupButNotItsMembers) {
  // The times 5300 and 6700 occur in no other item, so each snap count below belongs to one track.
  qxObject* inner = source_.Add({{0, 0, 5300, 5300}, {}, {}, "Inner"}, group_);
  qxObject* deep = source_.Add({{0, 0, 6700, 6700}, {}, {}, "Deep"}, inner);
  track_.Rebuild();
  const int outer = TrackOf(group_);
  const RECT icon = track_.GetPartRect(kPartIcon, outer);
  POINT at{icon.left + 5, icon.top + 5};
  track_.ClientToScreen(&at);
  // Press, release, press, release: a double click on the outer group's icon.
  for (bool down : {true, false, true, false}) InjectMouse(at.x, at.y, Button::Left, down);
  qndtest::PumpMessages();
  const auto& tracks = track_.GetTracks();
  EXPECT_FALSE(tracks[static_cast<size_t>(TrackOf(member_))].flags & kTrackHidden);
  EXPECT_FALSE(tracks[static_cast<size_t>(TrackOf(inner))].flags & kTrackHidden) << "the inner group's row shows";
  EXPECT_TRUE(tracks[static_cast<size_t>(TrackOf(inner))].flags & kTrackCollapsed);
  EXPECT_TRUE(tracks[static_cast<size_t>(TrackOf(deep))].flags & kTrackHidden) << "its members stay hidden";
  EXPECT_EQ(track_.GetSnapPoints().CountOf(6700), 0) << "hidden members give no snap points";
  // Exit start and exit end are both 5300 and are counted separately, so equal times are not
  // merged.
  EXPECT_EQ(track_.GetSnapPoints().CountOf(5300), 2) << "the inner group's exit start and end";
}

TEST_F(TrackWndTest, SnapsTieToTheEarlierPointAndCtrlToTheNearest) {
  // Snap points: 0, 500, 1000, 2000, 5000 (marker), 6000, 8000, 9000, 9500, 10000.
  EXPECT_EQ(track_.Snap(1500, TRUE, FALSE), 1000) << "a tie";
  // 1501 is 501 from 1000 and 499 from 2000. One millisecond less is the tie, which goes to the
  // earlier point. The member's 3000 and 4000 are not in the list because it is hidden.
  EXPECT_EQ(track_.Snap(1501, TRUE, FALSE), 2000);
  EXPECT_EQ(track_.Snap(1234, FALSE, FALSE), 1234) << "no preference, no Alt";
  // Checks only that the result is a multiple of 100 ms, not which neighbour is chosen.
  EXPECT_EQ(track_.Snap(1234, FALSE, TRUE) % 100, 0) << "Alt snaps to ruler units";
}

TEST_F(TrackWndTest, ACommittedDragRecordsUndoOnceThenWritesEverySelectedTrack) {
  g_qndPreTranslate = TRUE;
  // Shift-less click on the picture's body selects it; Ctrl-click the group's icon adds it.
  const LONG second = PixelsPer(1000);
  // The press falls on the body, so all four times move together by 50 pixels, which is 1000 ms.
  Drag(At(picture_, 4000, true), POINT{At(picture_, 4000, true).x + second, At(picture_, 4000, true).y});
  EXPECT_FALSE(g_qndPreTranslate) << "accelerators are off during the drag";
  EXPECT_EQ(track_.GetTrackingMode(), kDragBar);
  const LONG* changed = nullptr;
  // The mask of changed values can be read only while the parent handles the notification; by now
  // the message has returned.
  EXPECT_EQ(track_.GetChangedValues(&changed), 0) << "the mask is cleared after code 3";
  // Released where the last move ended, so the commit writes the times already shown.
  Mouse(POINT{At(picture_, 4000, true).x + second, At(picture_, 4000, true).y}, false, true);
  EXPECT_TRUE(g_qndPreTranslate);
  EXPECT_EQ(Times(picture_), (std::array<LONG, 4>{2000, 3000, 7000, 9000}));
  // The whole list is compared: undo must be recorded before the times are written, and both
  // happen once although the mouse moved twice. The picture is the only selected track here.
  EXPECT_EQ(source_.calls, (std::vector<std::string>{"RecordTimingUndo", "SetTimes Picture"}));
  EXPECT_EQ(parent_.codes.back(), kTrackTimesWritten);
  EXPECT_EQ(std::count(parent_.codes.begin(), parent_.codes.end(), kTrackValuesChanging), 2);
  EXPECT_EQ(source_.toggled, (std::vector<qxObject*>{picture_})) << "the click selected it in the view";
}

TEST_F(TrackWndTest, EscCancelsADragWithCode4AndGivesTheAcceleratorsBack) {
  g_qndPreTranslate = TRUE;
  // The lower half at 8000 is the exit's end. Dragged back 150 pixels it reaches 5000, before the
  // exit's start at 6000, so the neighbouring handle does not stop it.
  const POINT start = At(picture_, 8000, false);
  Drag(start, POINT{start.x - PixelsPer(3000), start.y});
  // During the drag only the working times change; the source keeps its values until the release.
  EXPECT_EQ(track_.GetTracks()[static_cast<size_t>(TrackOf(picture_))].working[3], 5000);
  InjectKey(VK_ESCAPE, true);
  InjectKey(VK_ESCAPE, false);
  qndtest::PumpMessages();
  EXPECT_TRUE(g_qndPreTranslate);
  EXPECT_EQ(track_.GetTrackingMode(), 0);
  EXPECT_EQ(parent_.codes.back(), kTrackDragCancelled);
  // The working times return to those of the source, and since nothing was written no undo step
  // may remain.
  EXPECT_EQ(track_.GetTracks()[static_cast<size_t>(TrackOf(picture_))].working[3], 8000);
  EXPECT_EQ(Times(picture_), (std::array<LONG, 4>{1000, 2000, 6000, 8000}));
  EXPECT_EQ(source_.undoRecords, 0);
}

TEST_F(TrackWndTest, NoDragStartsOnALockedTrack) {
  g_qndPreTranslate = TRUE;
  const POINT start = At(locked_, 5000, true);
  // The press alone must start nothing: no tracking mode, and the accelerators stay on. The move
  // of 40 pixels, 800 ms, that follows then finds no drag to continue.
  Mouse(start, true, false);
  EXPECT_EQ(track_.GetTrackingMode(), 0);
  EXPECT_TRUE(g_qndPreTranslate);
  Mouse(POINT{start.x + 40, start.y}, false, false);
  Mouse(POINT{start.x + 40, start.y}, false, true);
  EXPECT_EQ(Times(locked_), (std::array<LONG, 4>{500, 500, 9500, 9500}));
  EXPECT_EQ(source_.undoRecords, 0);
}

TEST_F(TrackWndTest, AMarkerDroppedLeftOfTheRulerIsDeleted) {
  const RECT marker = track_.GetPartRect(kPartMarker, 0);
  // The marker at 5000 stands at 45 + 250 = 295 and its rectangle runs from 292 to 299, so the
  // middle is exactly 295.
  const POINT on{(marker.left + marker.right) / 2, marker.top + 3};
  Mouse(on, true, false);
  Mouse(POINT{on.x - 10, on.y}, false, false);
  // The ruler begins at 45, so x = 2 is clearly left of it. Dropping there is what deletes the
  // marker; the move before it stays on the ruler.
  Mouse(POINT{2, on.y}, false, false);
  Mouse(POINT{2, on.y}, false, true);
  // A time of -1 for marker 0 tells the source to remove it. No timing undo is recorded through
  // this path.
  EXPECT_EQ(source_.calls, (std::vector<std::string>{"EditMarker 0 -1"}));
  EXPECT_TRUE(track_.GetMarkers().empty()) << "the window rebuilt from the source";
}

TEST_F(TrackWndTest, TipsReadTheHandlesTimesInSecondsAndPercent) {
  const int picture = TrackOf(picture_);
  // Changes the source behind the window's back; RefreshTimes then has to fetch the new value
  // without a rebuild.
  source_.store[picture_].times[1] = 2500;
  track_.RefreshTimes(picture_);
  // A tip id combines the kind of tip with an index. Handle 0 + 1 is the entry's end: 2500 ms
  // reads 2.5s, or 25.0% of the 10 s slide in mode 1. For the marker the index counts markers, not
  // tracks.
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipHandle0 + 1, picture)), "2.5s");
  track_.SetDisplayMode(1);
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipHandle0 + 1, picture)), "25.0%");
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipIcon, picture)), "Picture");
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipMarker, 0)), "50.0%");
}

TEST_F(TrackWndTest, TracksPastTwoHundredKeepTheirOwnTips) {
  for (int i = 0; i < 250; ++i) {
    // The last item, 249, starts at 4980 and ends 20 ms later, at 5000, which is the 5.0s expected
    // below.
    const LONG t = 20 * i;
    source_.Add({{t, t, t + 10, t + 20}, {}, {}, "Item " + std::to_string(i)});
  }
  track_.Rebuild();
  const int last = static_cast<int>(track_.GetTracks().size()) - 1;
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipIcon, last)), "Item 249");
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipHandle0 + 3, last)), "5.0s");
  // The four tracks of SetUp come first, so the last index is 253 and index 53 is item 49. Ids
  // that repeated after 200 tracks would give both the same tip.
  EXPECT_STREQ(track_.TipText(TimelineTipId(kTipIcon, last - 200)), "Item 49");
}

// The colours of column x over the rows y0..y1 of the window.
std::vector<COLORREF> Column(CWnd& window, int x, int y0, int y1) {
  // Reads what is on the display now, so the window must be painted before the call. The row y1
  // itself is not included.
  CClientDC dc(&window);
  std::vector<COLORREF> colours;
  for (int y = y0; y < y1; ++y) colours.push_back(dc.GetPixel(x, y));
  return colours;
}

TEST_F(TrackWndTest, TheTimeLinesOfADragCrossEveryRowAndLeaveWithTheRelease) {
  // The picture's bar moved a second: its rows are painted again, the
  // locked item's row is not, and the dotted line crosses both.
  const POINT start = At(picture_, 4000, true);
  // The picture's entry starts at 1000 and is moved by 1000, so its line will stand at 2000 ms, x
  // = 145.
  const int x = track_.GetGeometry().TimeToX(2000);
  const RECT still = track_.GetPartRect(kPartBar, TrackOf(locked_));
  const RECT moved = track_.GetPartRect(kPartBar, TrackOf(picture_));
  qndtest::PumpMessages();
  const std::vector<COLORREF> stillBefore = Column(track_, x, still.top, still.bottom);
  Drag(start, POINT{start.x + PixelsPer(1000), start.y});
  track_.UpdateWindow();
  qndtest::PumpMessages();
  // Makes sure that the line really is in the column being read before its pixels are judged.
  ASSERT_EQ(track_.GetTracks()[static_cast<size_t>(TrackOf(picture_))].working[0], 2000);
  const std::vector<COLORREF> stillDuring = Column(track_, x, still.top, still.bottom);
  EXPECT_NE(stillDuring, stillBefore) << "the line crosses the row that was not painted again";
  // Every other pixel of the line is inverted, in both kinds of row.
  for (const RECT& row : {still, moved}) {
    const std::vector<COLORREF> line = Column(track_, x, row.top, row.bottom);
    const std::vector<COLORREF> beside = Column(track_, x + 1, row.top, row.bottom);
    int inverted = 0;
    // The column beside it shows what the line's column would hold without the line. Inverting a
    // colour flips its 24 bits; the mask drops the unused top byte of the COLORREF.
    for (size_t k = 0; k < line.size(); ++k) inverted += line[k] == (~beside[k] & 0xFFFFFF) ? 1 : 0;
    // In a bar 20 pixels high about ten are inverted; two fewer are accepted, as the dots may
    // start on either pixel and cross an edge.
    EXPECT_GE(inverted, static_cast<int>(line.size()) / 2 - 2) << row.top;
  }
  Mouse(POINT{start.x + PixelsPer(1000), start.y}, false, true);
  track_.UpdateWindow();
  qndtest::PumpMessages();
  EXPECT_EQ(Column(track_, x, still.top, still.bottom), stillBefore) << "the release takes the line away";
}

// Every pixel of the window's client area.
std::vector<uint32_t> Pixels(CWnd& window) {
  // Copies the client area into a bitmap of its own, because GetBitmapBits reads bitmaps and not a
  // window's surface.
  CRect client;
  window.GetClientRect(&client);
  CClientDC dc(&window);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap picture;
  picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
  CBitmap* old = memory.SelectObject(&picture);
  memory.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
  // The bitmap is taken out of the memory DC before its bits are read.
  memory.SelectObject(old);
  // One 32-bit value a pixel, 566 * 220 of them here, which relies on a display of 32 bits a
  // pixel.
  std::vector<uint32_t> pixels(static_cast<size_t>(client.Width()) * static_cast<size_t>(client.Height()));
  picture.GetBitmapBits(static_cast<DWORD>(4 * pixels.size()), pixels.data());
  return pixels;
}

TEST_F(TrackWndTest, EachMoveOfADragLeavesTheWindowAsAWholePaintWould) {
  // A move paints again only what the times place in the changed rows and
  // moves the dotted lines: what it leaves is what painting everything
  // gives, near and far moves alike, for the whole bar and for one handle.
  struct Case {
    const char* name;
    LONG pressAt;
    bool upper;
    std::vector<int> moves;  // pixels from the press, one after the other
  };
  const Case cases[] = {
      {"the whole bar", 4000, true, {1, 2, 7, 30, -12, -40, 3}},
      {"the entry's end", 2000, false, {1, 5, 25, -3}},
  };
  for (const Case& c : cases) {
    // Both cases start from the stored times, as the first one is cancelled. The offsets count
    // from the press and not from the move before: after 30, the move to -12 jumps 42 pixels back.
    const POINT press = At(picture_, c.pressAt, c.upper);
    Mouse(press, true, false);
    for (int dx : c.moves) {
      Mouse(POINT{press.x + dx, press.y}, false, false);
      track_.UpdateWindow();
      qndtest::PumpMessages();
      const std::vector<uint32_t> moved = Pixels(track_);
      // FALSE leaves the background unerased, so the full paint has to cover each pixel itself to
      // match.
      track_.InvalidateRect(nullptr, FALSE);
      track_.UpdateWindow();
      qndtest::PumpMessages();
      const std::vector<uint32_t> whole = Pixels(track_);
      // The index kept in the lambda walks through the first picture while count_if walks through
      // the second.
      const auto differing = std::count_if(whole.begin(), whole.end(), [&, i = size_t{0}](uint32_t v) mutable {
        return v != moved[i++];
      });
      EXPECT_EQ(differing, 0) << c.name << ", move " << dx;
    }
    // Sent straight to the window, so the drag is cancelled before the call returns. The release
    // after it only gives the button back; with no drag running it writes nothing.
    track_.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Mouse(press, false, true);
  }
}

// The mask and colour bits of a cursor: what it looks like.
std::vector<BYTE> CursorLook(HCURSOR cursor) {
  // Compares cursors by their pixels, so it does not matter through which handle the window loaded
  // one. The hot spot is not part of the result. A null cursor gives an empty vector.
  ICONINFO info{};
  if (!cursor || !::GetIconInfo(cursor, &info)) return {};
  std::vector<BYTE> look;
  for (HBITMAP part : {info.hbmMask, info.hbmColor}) {
    BITMAP b{};
    // A monochrome cursor has no colour bitmap; its mask then holds the whole picture.
    if (!part || !::GetObjectA(part, sizeof b, &b)) continue;
    std::vector<BYTE> bits(static_cast<size_t>(b.bmWidthBytes) * static_cast<size_t>(b.bmHeight));
    ::GetBitmapBits(part, static_cast<LONG>(bits.size()), bits.data());
    look.insert(look.end(), bits.begin(), bits.end());
    ::DeleteObject(part);
  }
  return look;
}

std::vector<BYTE> OwnCursorLook(UINT id) {
  // The application's cursors come from the resource module; the system's own, such as IDC_SIZEWE,
  // are loaded with a null module instead.
  return CursorLook(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id)));
}

TEST_F(TrackWndTest, HandlesMarkersAndPicksShowTheirOwnCursors) {
  struct Case {
    const char* where;
    POINT at;
    std::vector<BYTE> look;
  };
  const RECT marker = track_.GetPartRect(kPartMarker, 0);
  const Case cases[] = {
      {"entry start", At(picture_, 1000, true), OwnCursorLook(IDC_CURSOR_OUTER_HANDLE)},
      {"exit end", At(picture_, 8000, false), OwnCursorLook(IDC_CURSOR_OUTER_HANDLE)},
      {"entry end", At(picture_, 2000, false), OwnCursorLook(IDC_CURSOR_INNER_HANDLE)},
      {"exit start", At(picture_, 6000, true), OwnCursorLook(IDC_CURSOR_INNER_HANDLE)},
      {"body", At(picture_, 4000, true), CursorLook(::LoadCursorA(0, IDC_SIZEWE))},
      {"marker", POINT{(marker.left + marker.right) / 2, marker.top + 3}, OwnCursorLook(IDC_CURSOR_MARKER)},
  };
  for (const Case& c : cases) {
    // An id that cannot be loaded gives an empty look, which could equal another empty one and
    // pass unnoticed.
    ASSERT_FALSE(c.look.empty()) << c.where;
    Mouse(c.at, false, false);
    // Sends by hand the message that makes a window choose its cursor, after a move without a
    // button has placed the mouse over the part.
    track_.SendMessage(WM_SETCURSOR, static_cast<WPARAM>(track_.m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(CursorLook(::GetCursor()), c.look) << c.where;
  }
  // A locked track keeps the default cursor.
  const HCURSOR before = ::LoadCursorA(0, IDC_ARROW);
  // The same spot on an unlocked track, the entry's start, would show the outer handle's cursor.
  Mouse(At(locked_, 500, true), false, false);
  track_.SendMessage(WM_SETCURSOR, static_cast<WPARAM>(track_.m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_NE(CursorLook(::GetCursor()), OwnCursorLook(IDC_CURSOR_OUTER_HANDLE));
  // The picks of Insert Time and Remove Time, and the previous cursor after.
  for (const auto& [mode, id] : {std::pair{kPickInsertTime, IDC_CURSOR_INSERT_TIME}, {kPickRemoveTime, IDC_CURSOR_REMOVE_TIME}}) {
    ::SetCursor(before);
    // The pick shows its cursor at once, without a mouse move. Ending it must bring back the very
    // cursor set above, so handles are compared there and not looks.
    track_.StartPick(mode, -1, TRUE);
    EXPECT_EQ(CursorLook(::GetCursor()), OwnCursorLook(id)) << mode;
    track_.EndTracking();
    EXPECT_EQ(::GetCursor(), before) << mode;
  }
}

TEST_F(TrackWndTest, LockedTracksGroupsMarkersAndTheSelectionAsPainted) {
  QND_REQUIRE_PROGRAMS("compare");
  // The steps are set after the window has built its tracks, so RefreshInfo has to carry them over
  // before the painting.
  source_.store[picture_].info.entrySteps = 3;
  track_.RefreshInfo(MemorySource::Slide());
  // The picture selected by a click on its icon; the group opened.
  const int group = TrackOf(group_);
  POINT g{track_.GetPartRect(kPartIcon, group).left + 5, track_.GetPartRect(kPartIcon, group).top + 5};
  track_.ClientToScreen(&g);
  for (bool down : {true, false, true, false}) InjectMouse(g.x, g.y, Button::Left, down);
  qndtest::PumpMessages();
  // Asked for only after the group is open, since opening it adds a row and may move the others.
  const RECT icon = track_.GetPartRect(kPartIcon, TrackOf(picture_));
  Mouse(POINT{icon.left + 5, icon.top + 5}, true, false);
  Mouse(POINT{icon.left + 5, icon.top + 5}, false, true);
  // Paints the whole window at once, so the picture holds no leftovers of the partial paints
  // before it.
  track_.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  qndtest::PumpMessages();
  // QND_TEST_TMP must be set in the environment, as a path cannot be made from a null pointer.
  const std::filesystem::path folder = std::filesystem::path(std::getenv("QND_TEST_TMP")) / "timeline";
  std::filesystem::create_directories(folder);
  const std::string shot = (folder / "track_window.png").string();
  ASSERT_TRUE(platform::display::SaveWindowPng(track_.m_hWnd, shot));
  // The difference comes back as text, and "0" allows no deviation. A change to the painting, the
  // window's size or the items of SetUp therefore needs a new reference picture.
  EXPECT_EQ(qndtest::GoldenDifference(shot, std::string(GOLDEN_DIR) + "/track_window.png"), "0");
}

}  // namespace
}  // namespace qndtest_timeline
