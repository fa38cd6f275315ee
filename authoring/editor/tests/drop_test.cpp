// Drops on the slide editor inside the process, on the real engine: the
// in-process record of another process is refused; a dragged resource
// becomes an item of its kind at the drop point, at least its natural size
// or 2 by 2 inches; keypad plus links the new item to the one under it and
// keypad minus leaves it unlinked; shell files alone are refused; a right
// drag of a medium offers only Copy Here and Cancel; a "Netscape Image
// Format" block shorter than its stamp is refused untouched.
#include "editor/drop_data.h"
#include "tools_fixture.h"

#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/process.h>
#include <platform/user/menus.h>
#include <qnden50/editing.h>
#include <qndtest/outside_tools.h>

#include <cstring>
#include <string>
#include <tuple>

namespace qndtest_editor {
namespace {

class DropTest : public ToolsTest {
 protected:
  // A resource of the type in the presentation.
  qxObject* AddResource(DWORD type) {
    qxObject* resource = nullptr;
    EXPECT_EQ(qxCreateObject(type, &resource, nullptr), qxOK);
    EXPECT_EQ(qxInsertObject(Presentation(), resource, nullptr), qxOK);
    return resource;
  }
  // A data source with the in-process record of the object.
  static void OfferRecord(COleDataSource* source, qxObject* object, DWORD processId = ::GetCurrentProcessId()) {
    source->CacheGlobalData(bxGetEditorFormats().appInfo, bxMakeAppInfoRecord(processId, object));
  }
  static void Offer(COleDataSource* source, UINT format, const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    source->CacheGlobalData(format, block);
  }
  // Enter, one move and the drop at the point, as a drag with the keys
  // ends; the effect the drag over answered.
  DROPEFFECT Over(COleDataSource* source, POINT at, DWORD keys = MK_LBUTTON) {
    data.Attach(source);
    view->OnDragEnter(&data, keys, CPoint(at));
    return view->OnDragOver(&data, keys, CPoint(at));
  }
  BOOL DropAt(COleDataSource* source, POINT at, DWORD keys = MK_LBUTTON) {
    const DROPEFFECT effect = Over(source, at, keys);
    return view->OnDrop(&data, effect, CPoint(at));
  }
  std::vector<qxObject*> Items() {
    std::vector<qxObject*> items;
    bxCIterator walk;
    qxObject* item = nullptr;
    for (LONG s = FindFirstObject(slide1, qxWalkTopItems, &walk, &item); s == qxOK && item != nullptr;
         s = qxGetNext(&walk, &item))
      items.push_back(item);
    return items;
  }
  COleDataObject data;
};

TEST_F(DropTest, ARecordOfAnotherProcessIsRefused) {
  AddPicture(slide2, 0, 0, kInch, kInch);
  COleDataSource source;
  OfferRecord(&source, m_pPictureResource, ::GetCurrentProcessId() + 1);
  const POINT at = ClientAt(2 * kInch, 2 * kInch);
  EXPECT_EQ(Over(&source, at), DROPEFFECT_NONE);
  EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_MOVE, CPoint(at)));
  EXPECT_TRUE(Items().empty());
}

// Our process id over an address that is none of the presentation's live
// resources: a freed resource, a resource of another presentation, bytes
// that never were an object. None is followed.
TEST_F(DropTest, AForgedOrStaleRecordDoesNothing) {
  qxObject* freed = AddResource(qxTypePicture);
  ASSERT_EQ(qxDeleteObject(Presentation(), freed), qxOK);
  qxObject* loose = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeSound, &loose, nullptr), qxOK);
  static char bytes[64] = {};
  qxObject* const addresses[] = {freed, loose, reinterpret_cast<qxObject*>(bytes)};
  const POINT at = ClientAt(2 * kInch, 2 * kInch);
  for (qxObject* address : addresses) {
    COleDataSource source;
    OfferRecord(&source, address);
    Over(&source, at);
    EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_COPY, CPoint(at)));
    EXPECT_TRUE(Items().empty());
  }
  qxDeleteObject(nullptr, loose);
  qxObject* live = AddResource(qxTypePicture);
  bxAppInfoRecord record{::GetCurrentProcessId(), live, 0};
  EXPECT_EQ(bxResourceOfAppInfoRecord(record, Presentation()), live);
  record.processId += 1;
  EXPECT_EQ(bxResourceOfAppInfoRecord(record, Presentation()), nullptr);
}

TEST_F(DropTest, EachMediaResourceBecomesAnItemOfItsKind) {
  struct Case {
    DWORD resource;
    DWORD item;  // 0: refused
  };
  const Case cases[] = {
      {qxTypeMovie, qxItemType(qxKindMovie)}, {qxTypeActor, qxItemType(qxKindActor)},
      {qxTypePicture, qxItemType(qxKindPicture)}, {qxTypeSound, qxItemType(qxKindSound)},
      {qxTypeMCIScript, qxItemType(qxKindMCI)}, {qxTypeMaster, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    qxObject* resource = c.resource == qxTypeMaster ? master : AddResource(c.resource);
    COleDataSource source;
    OfferRecord(&source, resource);
    const size_t before = Items().size();
    EXPECT_EQ(DropAt(&source, ClientAt(3 * kInch, 2 * kInch)), c.item != 0);
    const std::vector<qxObject*> items = Items();
    ASSERT_EQ(items.size(), before + (c.item != 0 ? 1 : 0));
    if (c.item == 0) continue;
    EXPECT_EQ(TypeCodeOf(items.back()), c.item);
    EXPECT_EQ(Selected(), std::vector<qxObject*>{items.back()});
    qxObject* linked = nullptr;
    EXPECT_EQ(qxGetLinkedObject(items.back(), c.resource, &linked), qxOK);
    EXPECT_EQ(linked, resource);
  }
  // An MCI script is never highlighted while dragging.
  EXPECT_EQ(bxDropItemType(qxTypeMCIScript, FALSE), 0u);
}

// A sound and a movie loaded from files and dragged from the Resources
// pane arrive at full volume: an item volume of 0 is silence.
TEST_F(DropTest, ALoadedSoundOrMovieDroppedPlaysAtFullVolume) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  for (const auto& [file, source, flag] :
       {std::tuple{"tone.wav", "sine=frequency=440:duration=0.2", 4096},
        std::tuple{"clip.avi", "color=c=0x2060C0:size=80x40:rate=5:duration=1", 512}}) {
    SCOPED_TRACE(file);
    qxObject* resource =
        LoadMadeMedium(file, std::string("ffmpeg -v error -y -f lavfi -i ") + source + " ", static_cast<WORD>(flag));
    ASSERT_NE(resource, nullptr);
    COleDataSource offered;
    OfferRecord(&offered, resource);
    ASSERT_TRUE(DropAt(&offered, ClientAt(3 * kInch, 2 * kInch)));
    EXPECT_EQ(VolumeOf(Items().back()), 100);
  }
}

TEST_F(DropTest, APictureWithoutANaturalSizeArrivesTwoInchesSquareAtTheDropPoint) {
  qxObject* picture = AddResource(qxTypePicture);
  COleDataSource source;
  OfferRecord(&source, picture);
  ASSERT_TRUE(DropAt(&source, ClientAt(3 * kInch, 2 * kInch)));
  const std::vector<qxObject*> items = Items();
  ASSERT_EQ(items.size(), 1u);
  const auto frame = Frame(items.front());
  EXPECT_NEAR(frame[0], 3 * kInch, kInch / 50);
  EXPECT_NEAR(frame[1], 2 * kInch, kInch / 50);
  EXPECT_EQ(frame[2], 2 * kInch);
  EXPECT_EQ(frame[3], 2 * kInch);
}

TEST_F(DropTest, KeypadPlusLinksTheDroppedItemToTheOneUnderItAndMinusDoesNot) {
  qxObject* under = AddPicture(slide1, 2 * kInch, 2 * kInch, 3 * kInch, 3 * kInch);
  qxObject* picture = m_pPictureResource;
  for (UINT key : {UINT{VK_ADD}, UINT{VK_SUBTRACT}}) {
    SCOPED_TRACE(key);
    COleDataSource source;
    OfferRecord(&source, picture);
    KeyDown(key);
    const BOOL dropped = DropAt(&source, ClientAt(3 * kInch, 3 * kInch));
    KeyUp(key);
    ASSERT_TRUE(dropped);
    qxObject* made = Items().back();
    ASSERT_NE(made, under);
    qxObject* linked = nullptr;
    EXPECT_EQ(qxGetLinkedObject(made, qxClassItem, &linked), qxOK);
    EXPECT_EQ(linked, key == VK_ADD ? under : nullptr);
    qxObject* resource = nullptr;
    EXPECT_EQ(qxGetLinkedObject(made, qxTypePicture, &resource), qxOK);
    EXPECT_EQ(resource, picture) << "the medium stays linked";
  }
}

TEST_F(DropTest, APictureDraggedOverAPictureHighlightsItAndIsFittedOntoIt) {
  qxObject* target = AddPicture(slide1, 4 * kInch, 2 * kInch, 3 * kInch, 2 * kInch);
  COleDataSource source;
  OfferRecord(&source, m_pPictureResource);
  const POINT over = ClientAt(5 * kInch, 3 * kInch);
  EXPECT_EQ(Over(&source, over), DROPEFFECT_MOVE);
  ASSERT_TRUE(view->OnDrop(&data, DROPEFFECT_MOVE, CPoint(over)));
  const std::vector<qxObject*> items = Items();
  ASSERT_EQ(items.size(), 2u);
  qxObject* made = items.back() == target ? items.front() : items.back();
  const auto onto = Frame(target);
  const auto fitted = Frame(made);
  EXPECT_NEAR(fitted[0] + fitted[2] / 2, onto[0] + onto[2] / 2, 2) << "centred on the highlighted picture";
  EXPECT_NEAR(fitted[1] + fitted[3] / 2, onto[1] + onto[3] / 2, 2);
  qxObject* linked = nullptr;
  EXPECT_EQ(qxGetLinkedObject(made, qxClassItem, &linked), qxOK);
  EXPECT_EQ(linked, target);
}

TEST_F(DropTest, FilesFromTheShellAloneAreRefused) {
  COleDataSource source;
  Offer(&source, CF_HDROP, std::string(32, '\0'));
  const POINT at = ClientAt(2 * kInch, 2 * kInch);
  EXPECT_EQ(Over(&source, at), DROPEFFECT_NONE);
  EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_COPY, CPoint(at)));
  EXPECT_TRUE(Items().empty());
}

TEST_F(DropTest, ARightDragOfAMediumOffersOnlyCopyHereAndCancel) {
  qxObject* picture = AddResource(qxTypePicture);
  struct Case {
    int position;  // of the item chosen in the drop menu
    DROPEFFECT effect;
  };
  // The third position is no item: nothing chosen keeps the keys' effect.
  for (const Case& c : {Case{0, DROPEFFECT_COPY}, Case{1, DROPEFFECT_NONE}, Case{2, DROPEFFECT_MOVE}}) {
    SCOPED_TRACE(c.position);
    COleDataSource source;
    OfferRecord(&source, picture);
    data.Attach(&source);
    const POINT at = ClientAt(2 * kInch, 2 * kInch);
    view->OnDragEnter(&data, MK_RBUTTON, CPoint(at));
    platform::user::SetMenuTrackScript({c.position});
    EXPECT_EQ(view->OnDragOver(&data, 0, CPoint(at)), c.effect);
    view->OnDragLeave();
  }
}

TEST_F(DropTest, TheNetscapeImageStampNeedsFortyFourBytes) {
  struct Case {
    size_t size;
    BOOL stamped;
  };
  for (const Case& c : {Case{1, FALSE}, Case{43, FALSE}, Case{44, TRUE}, Case{60, TRUE}}) {
    SCOPED_TRACE(c.size);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, c.size);
    const std::string before(c.size, 'x');
    std::memcpy(GlobalLock(block), before.data(), c.size);
    GlobalUnlock(block);
    EXPECT_EQ(bxStampNetscapeImage(block), c.stamped);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    const std::string after(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    if (c.stamped) {
      EXPECT_EQ(after.substr(0, 9), std::string("Netscape\0", 9));
      EXPECT_EQ(after.substr(9, 33), std::string(33, ' '));
      EXPECT_EQ(after[42], 'x');
      EXPECT_EQ(after[43], '\0');
      EXPECT_EQ(after.substr(44), before.substr(44));
    } else {
      EXPECT_EQ(after, before) << "left untouched";
    }
    GlobalFree(block);
  }
  // A short block dropped is refused and inserts nothing.
  COleDataSource source;
  Offer(&source, bxGetEditorFormats().netscape, std::string(20, 'n'));
  EXPECT_FALSE(DropAt(&source, ClientAt(2 * kInch, 2 * kInch)));
  EXPECT_TRUE(Items().empty());
}

}  // namespace
}  // namespace qndtest_editor
