// The slide editor's clipboard commands on the real engine and the
// process's clipboard: copied items come back selected, the OLEAsNative
// preference orders the native and OLE pastes, a paste nothing takes says
// so, Duplicate and the selection tool's Ctrl-drag select only their
// copies, Clear while typing takes the selected characters only and Clear
// on a path asks first.
#include "app/cntr_item.h"
#include "app/qndapp.h"
#include "editor/drop_data.h"
#include "resources/quendar_ids.h"
#include "tools_fixture.h"

#include <platform/afx/cmd_ui.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/user/message_box.h>
#include <qndtest/message_boxes.h>
#include <qnden50/text.h>
#include <qndul50/prompts.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace qndtest_editor {
namespace {

// The tests select items or fill the clipboard, run an edit command on the view, pump the messages
// and compare slide1's items and selection with the state before. PutOnClipboard replaces the
// whole contents, so with an empty list it also separates one case from the next. Message box
// texts gather in boxes, where an empty list means that no complaint was recorded. Confirmations
// and dialogs run modally inside the command, so the timer that answers them has to be started
// before the command is called.
constexpr int kPrefOleAsNative = 6;

class ClipboardTest : public ToolsTest {
 protected:
  // The list must not be empty, since front() is read first. Mode 0 starts a new selection with
  // the first item and mode 1 adds the others. A failed ASSERT leaves this helper only, and the
  // calling test goes on.
  void SelectAll(const std::vector<qxObject*>& items) {
    ASSERT_EQ(qxSelect(view->GetPort(), slide1, items.front(), 0), qxOK);
    for (size_t i = 1; i < items.size(); ++i) ASSERT_EQ(qxSelect(view->GetPort(), slide1, items[i], 1), qxOK);
    qndtest::PumpMessages();
  }
  // Puts blocks on the clipboard, each under its format.
  static void PutOnClipboard(const std::vector<std::pair<UINT, std::string>>& blocks) {
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    for (const auto& [format, bytes] : blocks) {
      // One byte more than the text, so the terminating null is copied too and the block has at
      // least one byte.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
      std::memcpy(GlobalLock(block), bytes.c_str(), bytes.size() + 1);
      GlobalUnlock(block);
      // Once this succeeds the clipboard owns the block, so it is not freed here. It has to be
      // unlocked before it is handed over.
      SetClipboardData(format, block);
    }
    CloseClipboard();
  }
  // A 2 by 2 pixel, 24-bit DIB.
  static std::string SmallDib() {
    // A 40-byte header and 16 bytes of pixels: a row of two 3-byte pixels takes 6 bytes, is padded
    // to 8, and there are two rows.
    std::string dib(40 + 16, '\0');
    auto put = [&dib](size_t at, DWORD value, int bytes) {
      // Writes the low byte first, as the header needs: 24 in two bytes becomes 0x18, 0x00.
      for (int i = 0; i < bytes; ++i) dib[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // In order: header size, width, height, planes, bits per pixel and image size. Compression, at
    // offset 16, stays zero, which means plain RGB.
    put(0, 40, 4), put(4, 2, 4), put(8, 2, 4), put(12, 1, 2), put(14, 24, 2), put(20, 16, 4);
    for (size_t i = 40; i < dib.size(); ++i) dib[i] = '\x7F';
    return dib;
  }

  qndtest::RecordedMessageBoxes recorded;
  // Another name for the recorder's own list, so boxes.clear() empties the recorder.
  std::vector<std::string>& boxes = recorded.texts;
};

// The enabled state an update handler gives a command.
struct EnabledProbe : CCmdUI {
  void Enable(BOOL on) override { enabled = on; }
  // Equal to neither TRUE nor FALSE, so a case fails when no handler calls Enable.
  BOOL enabled = -1;
};

TEST_F(ClipboardTest, TheCommandsAreEnabledByTheSelectionItsLocksAndTheClipboard) {
  qxObject* free = AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0));
  qxObject* locked = AddRectangle(slide1, 4 * kInch, kInch, kInch, kInch, RGB(0, 0, 255));
  Lock(locked);
  // The clipboard belongs to the process, so contents left by an earlier test could enable Paste
  // in the first rows.
  PutOnClipboard({});
  // Asks through the view's command routing, so the lookup of the update handler is tested along
  // with its answer.
  auto enabled = [this](UINT id) {
    EnabledProbe probe;
    probe.m_nID = id;
    view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    return probe.enabled;
  };
  struct Case {
    const char* state;
    qxObject* selected;  // null: nothing
    BOOL copied;         // the selection's items on the clipboard first
    UINT command;
    BOOL expected;
  };
  // A locked item may be copied, which leaves it as it is, but not cut or cleared. The last two
  // rows copy first, because Paste depends on the clipboard and not on the selection.
  const Case cases[] = {
      {"nothing selected", nullptr, FALSE, ID_EDIT_COPY, FALSE},
      {"nothing selected", nullptr, FALSE, ID_EDIT_CLEAR, FALSE},
      {"nothing selected", nullptr, FALSE, ID_EDIT_DUPLICATE, FALSE},
      {"nothing selected", nullptr, FALSE, ID_EDIT_PASTE, FALSE},
      {"nothing selected", nullptr, FALSE, ID_EDIT_SELECT_ALL, TRUE},
      {"an item", free, FALSE, ID_EDIT_COPY, TRUE},
      {"an item", free, FALSE, ID_EDIT_CUT, TRUE},
      {"an item", free, FALSE, ID_EDIT_CLEAR, TRUE},
      {"an item", free, FALSE, ID_EDIT_DUPLICATE, TRUE},
      {"a locked item", locked, FALSE, ID_EDIT_COPY, TRUE},
      {"a locked item", locked, FALSE, ID_EDIT_CUT, FALSE},
      {"a locked item", locked, FALSE, ID_EDIT_CLEAR, FALSE},
      {"items copied", free, TRUE, ID_EDIT_PASTE, TRUE},
      {"items copied", free, TRUE, ID_EDIT_PASTE_SPECIAL, TRUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.command));
    if (c.selected != nullptr) Select(c.selected);
    else ASSERT_EQ(qxSelect(view->GetPort(), slide1, nullptr, 3), qxOK);
    qndtest::PumpMessages();
    if (c.copied) view->OnEditCopy();
    EXPECT_EQ(enabled(c.command), c.expected);
    // Drops what this case copied, so it cannot enable Paste in the next.
    PutOnClipboard({});
  }
}

TEST_F(ClipboardTest, ThreeCopiedItemsComeBackSelectedWhenPasted) {
  const std::vector<qxObject*> originals = {AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0)),
                                            AddRectangle(slide1, 3 * kInch, kInch, kInch, kInch, RGB(0, 255, 0)),
                                            AddRectangle(slide1, 5 * kInch, kInch, kInch, kInch, RGB(0, 0, 255))};
  SelectAll(originals);
  view->OnEditCopy();
  EXPECT_TRUE(bxCSlideEditView::IsItemFormatAvailable());
  view->OnEditPaste();
  qndtest::PumpMessages();
  EXPECT_TRUE(boxes.empty());
  const std::vector<qxObject*> items = TopItems(slide1);
  ASSERT_EQ(items.size(), 6u);
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 3u);
  std::vector<std::array<LONG, 4>> pasted, copied;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(std::count(originals.begin(), originals.end(), selected[i]), 0) << "a pasted copy, not an original";
    pasted.push_back(Frame(selected[i]));
    copied.push_back(Frame(originals[i]));
  }
  // Sorted because the selection need not list the copies in the order of the originals. Equal
  // frames mean that Paste puts copies exactly over them, whereas Duplicate shifts its copies.
  std::sort(pasted.begin(), pasted.end());
  std::sort(copied.begin(), copied.end());
  EXPECT_EQ(pasted, copied);
}

TEST_F(ClipboardTest, OleAsNativeChoosesBetweenTheTextAndAnOleItem) {
  struct Case {
    DWORD oleAsNative;
    DWORD madeType;
  };
  for (const Case& c : {Case{1, qxItemType(qxKindText)}, Case{0, qxItemType(qxKindOle)}}) {
    SCOPED_TRACE(c.oleAsNative);
    app->SetPreference(kPrefOleAsNative, c.oleAsNative);
    const bxEditorFormats& f = bxGetEditorFormats();
    // Both runs offer the same three formats, so the preference alone decides which is taken.
    PutOnClipboard({{f.rtf, "{\\rtf1\\ansi Pasted words\\par}"}, {f.dataObject, ""}, {CF_DIB, SmallDib()}});
    // The first run's item stays on the slide, so the second run counts from one and not from
    // zero.
    const size_t before = TopItems(slide1).size();
    view->OnEditPaste();
    qndtest::PumpMessages();
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
    const std::vector<qxObject*> items = TopItems(slide1);
    ASSERT_EQ(items.size(), before + 1);
    EXPECT_EQ(TypeCodeOf(items.back()), c.madeType);
    if (c.madeType == qxItemType(qxKindOle)) {
      bxCQndCntrItem* container = bxFindContainerItem(doc.get(), items.back());
      ASSERT_NE(container, nullptr) << "the OLE item has its container item";
      // The item is made from a picture, so its container is a static one, with no server behind
      // it to edit it.
      EXPECT_EQ(container->GetType(), OT_STATIC);
      EXPECT_EQ(Selected(), std::vector<qxObject*>{items.back()});
    }
  }
}

TEST_F(ClipboardTest, APasteThatNeitherAttemptTakesSaysSoAndLeavesNoItem) {
  // Both orders are tried, so the message must come once whichever paste is attempted first.
  for (DWORD oleAsNative : {1u, 0u}) {
    SCOPED_TRACE(oleAsNative);
    app->SetPreference(kPrefOleAsNative, oleAsNative);
    // An object offered with nothing this program can read of it.
    PutOnClipboard({{bxGetEditorFormats().dataObject, "opaque"}});
    view->OnEditPaste();
    qndtest::PumpMessages();
    EXPECT_EQ(boxes, std::vector<std::string>{"Failed to paste object from clipboard."});
    // Without this the second run would find two texts where one is expected.
    boxes.clear();
    EXPECT_TRUE(TopItems(slide1).empty());
    // A failed OLE attempt must not leave a container item in the document either.
    EXPECT_TRUE(doc->GetClientItems().empty());
  }
}

TEST_F(ClipboardTest, DuplicatePlacesCopiesAQuarterInchAwayAndSelectsOnlyThem) {
  const std::vector<qxObject*> originals = {AddRectangle(slide1, kInch, kInch, kInch, kInch, RGB(255, 0, 0)),
                                            AddRectangle(slide1, 4 * kInch, 2 * kInch, kInch, kInch, RGB(0, 0, 255))};
  SelectAll(originals);
  const std::array<LONG, 4> first = Frame(originals[0]), second = Frame(originals[1]);
  // Sent as a window message, so the command's routing to its handler is tested too.
  view->SendMessage(WM_COMMAND, ID_EDIT_DUPLICATE, 0);
  qndtest::PumpMessages();
  ASSERT_EQ(TopItems(slide1).size(), 4u);
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 2u);
  const LONG quarter = kInch / 4;
  std::vector<std::array<LONG, 4>> frames = {Frame(selected[0]), Frame(selected[1])};
  // Arrays sort by their first value, the left edge, so the copy of the item at one inch comes
  // before the copy of the one at four. The expected list follows that order.
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames, (std::vector<std::array<LONG, 4>>{{first[0] + quarter, first[1] + quarter, first[2], first[3]},
                                                      {second[0] + quarter, second[1] + quarter, second[2], second[3]}}));
  EXPECT_EQ(Frame(originals[0]), first) << "the originals stay";
}

TEST_F(ClipboardTest, ACtrlDragWithTheSelectionToolLeavesTheOriginalAndSelectsAMovedCopy) {
  qxObject* rect = AddRectangle(slide1, 2 * kInch, 2 * kInch, kInch, kInch, RGB(255, 0, 0));
  const auto before = Frame(rect);
  Select(rect);
  // The drag goes from the rectangle's centre, at 2.5 by 2.5 inches, to 4.5 by 3.5: two inches
  // right and one down.
  const POINT from = ClientAt(2 * kInch + kInch / 2, 2 * kInch + kInch / 2);
  const POINT to = ClientAt(4 * kInch + kInch / 2, 3 * kInch + kInch / 2);
  // Ctrl stays down until after the mouse button is released, so the whole drag counts as a copy.
  KeyDown(VK_CONTROL);
  Drag(from, to);
  KeyUp(VK_CONTROL);
  EXPECT_EQ(Frame(rect), before);
  ASSERT_EQ(TopItems(slide1).size(), 2u);
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  ASSERT_NE(selected.front(), rect);
  const auto moved = Frame(selected.front());
  // Mouse points are whole pixels, so the distance on the slide can be slightly off; a fiftieth of
  // an inch is allowed.
  EXPECT_NEAR(moved[0], before[0] + 2 * kInch, kInch / 50);
  EXPECT_NEAR(moved[1], before[1] + kInch, kInch / 50);
}

TEST_F(ClipboardTest, ClearWhileTypingDeletesTheSelectedCharactersOnly) {
  qxObject* text = AddItem(slide1, qxItemType(qxKindText), 2 * kInch, 2 * kInch, 3 * kInch, kInch);
  qxObject* body = nullptr;
  // The characters belong to a text object inside the item and are set as that object's name.
  ASSERT_EQ(qxGetTextObject(text, &body), qxOK);
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = "Hello world";
  ASSERT_EQ(qxSetObjectName(body, &name), qxOK);
  // The point, 3 by 2.5 inches, lies inside the box, so the double click opens this item for
  // typing.
  DoubleClick(ClientAt(3 * kInch, 2 * kInch + kInch / 2));
  ASSERT_EQ(host->GetEditedObject(), text);
  // Characters 7 to 11, counted from one, are "world"; deleting them leaves the six characters of
  // "Hello " with its space.
  qxTextSelection range{1, 0, 7, 11};
  ASSERT_EQ(qxSetTextSelection(text, &range), qxOK);
  view->OnEditClear();
  // Typing is ended first, so the paragraph read below is what the item keeps.
  host->SetState(bxStateFinish, nullptr, kStateKindPlain);
  EXPECT_EQ(TopItems(slide1), std::vector<qxObject*>{text}) << "the item stays";
  qxOutlineParagraph paragraph{};
  ASSERT_EQ(qxGetOutlineParagraph(text, &paragraph), qxOK);
  EXPECT_EQ(std::string(paragraph.text), "Hello ");
}

// The modal window that comes up (a confirmation, a dialog), answered by a
// click on one of its buttons from a timer while it runs; its caption and
// message are kept.
struct ModalAnswer {
  // Static because a timer callback gets no pointer to an object. Set the answer before starting
  // the timer.
  static inline int answer = IDNO;
  static inline std::string caption, message;
  // The timer belongs to no window, so the system picks its id and passes it in here, where it is
  // needed to stop the timer. The click is posted and not sent, so this callback returns before
  // the button acts on it.
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = ::GetActiveWindow();
    // Nothing is up yet: the timer keeps running and the next tick looks again. Once a window is
    // found the timer is stopped, so each SetTimer gives one click.
    if (box == 0) return;
    char text[256] = {};
    ::GetWindowTextA(box, text, sizeof text);
    // Copied at once, because the same buffer is used for the message next.
    caption = text;
    ::GetDlgItemTextA(box, BX_IDC_CONFIRM_MESSAGE, text, sizeof text);
    message = text;
    ::KillTimer(0, id);
    ::PostMessageA(::GetDlgItem(box, answer), BM_CLICK, 0, 0);
  }
};

TEST_F(ClipboardTest, PasteSpecialTakesTheChosenFormatNativelyOrAsAnOleItem) {
  const bxEditorFormats& f = bxGetEditorFormats();
  struct Case {
    DWORD oleAsNative;
    UINT format;  // beside "DataObject": the dialog's first entry, which OK takes
    std::string bytes;
    DWORD madeType;
  };
  // The first row takes the text natively; the second turns the picture into an OLE item.
  // Preference and format change together, so neither is tested alone.
  const Case cases[] = {
      {1, f.rtf, "{\\rtf1\\ansi Special words\\par}", qxItemType(qxKindText)},
      {0, CF_DIB, SmallDib(), qxItemType(qxKindOle)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oleAsNative);
    app->SetPreference(kPrefOleAsNative, c.oleAsNative);
    PutOnClipboard({{c.format, c.bytes}, {f.dataObject, ""}});
    const size_t before = TopItems(slide1).size();
    // The dialog runs inside OnEditPasteSpecial, which returns only when it closes, so the answer
    // and the timer must be ready first.
    ModalAnswer::answer = IDOK;
    ::SetTimer(0, 0, 20, &ModalAnswer::Tick);
    view->OnEditPasteSpecial();
    qndtest::PumpMessages();
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
    const std::vector<qxObject*> items = TopItems(slide1);
    ASSERT_EQ(items.size(), before + 1);
    EXPECT_EQ(TypeCodeOf(items.back()), c.madeType);
  }
}

TEST_F(ClipboardTest, ClearOnAPathAsksBeforeEmptyingIt) {
  qxObject* rect = AddRectangle(slide1, 2 * kInch, 2 * kInch, kInch, kInch, RGB(255, 0, 0));
  POINT points[] = {{10, 10}, {200, 40}, {300, 200}};
  qxPointsAttrs path{};
  path.pointsState = qxStateValid;
  path.referenceRight = path.referenceBottom = 1000;
  path.points = points;
  path.count = 3;
  ASSERT_EQ(qxSetObjectPoints(rect, &path), qxOK);
  // Path mode is what makes Clear act on the points of the selected item; outside it Clear takes
  // the item itself.
  view->OnToolCommand(BX_ID_TOOL_FIRST + bxToolPath);
  ASSERT_TRUE(host->GetSelectTool()->IsPathMode());
  ASSERT_EQ(qxSelect(view->GetPort(), slide1, rect, 0), qxOK);
  qndtest::PumpMessages();
  auto pointCount = [rect] {
    qxPointsAttrs read{};
    read.all = 1;
    EXPECT_EQ(qxGetObjectPoints(rect, &read), qxOK);
    // The getter allocates the points and the caller frees them. The count is a plain value and
    // stays readable, and freeing a null pointer does nothing when no points are left.
    std::free(read.points);
    return read.count;
  };
  // No comes first and must leave all 3 points; after Yes there would be no path left to ask
  // about.
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    ModalAnswer::answer = answer;
    // Emptied so that a second run in which no window comes up cannot pass on the first run's
    // message.
    ModalAnswer::message.clear();
    ::SetTimer(0, 0, 20, &ModalAnswer::Tick);
    view->OnEditClear();
    qndtest::PumpMessages();
    EXPECT_EQ(ModalAnswer::message, "Are you sure you want to delete this path?");
    EXPECT_EQ(ModalAnswer::caption, "Quendar");
    EXPECT_EQ(pointCount(), answer == IDYES ? 0 : 3);
  }
  EXPECT_EQ(TopItems(slide1), std::vector<qxObject*>{rect}) << "the item itself stays";
  // The confirmed Clear also drops the selection, though the item is still on the slide.
  EXPECT_TRUE(Selected().empty());
}

}  // namespace
}  // namespace qndtest_editor
