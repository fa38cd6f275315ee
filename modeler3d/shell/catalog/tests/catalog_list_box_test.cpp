// The catalog's thumbnail list in a host that stands in for the bar: which
// files it lists and under which labels, the folders it finds, and what a
// drop or a double-click puts into the scene.
#include <gtest/gtest.h>

#include <platform/user.h>

#include <algorithm>
#include <filesystem>
#include <qndtest/framework_windows.h>

#include "catalog_fixture.h"
#include "geometry/object_store.h"
#include "images/host_files.h"
#include "shell/catalog/catalog_folders.h"
#include "shell/catalog/catalog_list_box.h"

namespace catalogtest {
namespace {

// The bar: a top-level window at (0, 0), 400 x 300, with the list inside.
class ListHost : public CWnd {
 public:
  // A popup without border or caption has its client area at the window's corner, so the host's
  // client and screen coordinates agree.
  ListHost() {
    CreateEx(0, qndtest::FrameworkWindowClass("CatalogListHost"), "bar", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0);
  }
  ~ListHost() override { DestroyWindow(); }
};

class CatalogListTest : public CatalogFixture {
 protected:
  void SetUp() override {
    CatalogFixture::SetUp();
    // LBS_SORT puts the labels in alphabetical order, which the expected lists below rely on.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_SORT,
                            RECT{10, 10, 390, 290}, &host, 132));
  }
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int i = 0; i < list.GetCount(); ++i) {
      CString text;
      list.GetText(i, text);
      labels.emplace_back(static_cast<LPCSTR>(text));
    }
    return labels;
  }
  // SendMessage returns only after the list has handled the message, so a test can check the
  // outcome on the next line. x and y are client pixels of the list and may lie outside it, as in
  // a drag that leaves the window.
  void Send(UINT message, int x, int y) { list.SendMessage(message, MK_LBUTTON, MAKELONG(x, y)); }

  // The order counts: the list is built on the target and becomes a child of the host, so being
  // declared last it is destroyed before both.
  RecordingTarget target;
  ListHost host;
  ObjectCatalogListBox list{target};
};

TEST_F(CatalogListTest, ObjectEntriesAreListedByLabelAndEverythingElseIsLeftOut) {
  const Folder folder = MakeFolder("Furniture");
  const std::vector<std::uint8_t> object = GroupBytes(1);
  std::vector<std::uint8_t> lying = CatalogFileBytes(Thumbnail(4), object);
  lying[258] = 0xFF;  // bfSize far past the file's end
  // Offset 261 is the top byte of bfSize, which makes the size at least 0x7F000000, about two
  // billion bytes.
  lying[261] = 0x7F;
  ASSERT_TRUE(WriteHostFile(folder.Host("Table.cco"), CatalogFileBytes(Thumbnail(1), object)));
  ASSERT_TRUE(WriteHostFile(folder.Host("Chair.Wood.cco"), CatalogFileBytes(Thumbnail(2), object)));
  ASSERT_TRUE(WriteHostFile(folder.Host("Lamp.cco"), CatalogFileBytes(Thumbnail(3), object, 1, false)));
  ASSERT_TRUE(WriteHostFile(folder.Host("Texture.cco"), CatalogFileBytes(Thumbnail(3), object, 2)));
  ASSERT_TRUE(WriteHostFile(folder.Host("Short.cco"), std::vector<std::uint8_t>(200, 0)));
  ASSERT_TRUE(WriteHostFile(folder.Host("Lying.cco"), lying));
  // Valid contents do not help here: the extension alone keeps the file out.
  ASSERT_TRUE(WriteHostFile(folder.Host("Notes.txt"), CatalogFileBytes(Thumbnail(1), object)));

  ASSERT_TRUE(list.LoadFolder(folder.windows.c_str()));
  // Only the last extension is cut from a label, so Chair.Wood.cco keeps its inner dot. Lamp is
  // listed without a signature because its bitmap stands at 256; Texture is kind 2 and Short is
  // under 256 bytes.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Chair.Wood", "Lamp", "Table"}));
  EXPECT_EQ(list.item_width(), 64);

  // A folder of nothing it accepts lists nothing, and the old entries go.
  const Folder empty = MakeFolder("Textures");
  ASSERT_TRUE(WriteHostFile(empty.Host("Texture.cco"), CatalogFileBytes(Thumbnail(3), object, 2)));
  EXPECT_FALSE(list.LoadFolder(empty.windows.c_str()));
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(CatalogListTest, ADoubleClickInsertsTheObjectBytesAtNoPointAndRecordsTheUndo) {
  const Folder folder = MakeFolder("Shapes");
  // GroupBytes empties the scene when it is done, so the objects counted at the end come from the
  // double-click.
  const std::vector<std::uint8_t> object = GroupBytes(2);
  ASSERT_FALSE(object.empty());
  ASSERT_TRUE(WriteHostFile(folder.Host("Chair.Wood.cco"), CatalogFileBytes(Thumbnail(1), object)));
  ASSERT_TRUE(list.LoadFolder(folder.windows.c_str()));
  list.SetCurSel(0);

  Send(WM_LBUTTONDBLCLK, 5, 5);
  ASSERT_EQ(target.insertions.size(), 1u);
  EXPECT_EQ(target.insertions[0].bytes, object);
  EXPECT_FALSE(target.insertions[0].atPoint);
  EXPECT_EQ(target.insertions[0].read, 1);
  EXPECT_EQ(UndoRecords(45), 1);
  EXPECT_EQ(target.focused, 1);
  int inUse = 0;
  for (std::uint32_t h = 1; h < ObjectTable.count; ++h) inUse += ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h)));
  EXPECT_GE(inUse, 2);
}

TEST_F(CatalogListTest, ADropOverTheModelViewInsertsAtTheViewsPointAndOverTheBarNothing) {
  const Folder folder = MakeFolder("Drops");
  const std::vector<std::uint8_t> object = GroupBytes(1);
  ASSERT_TRUE(WriteHostFile(folder.Host("Ball.cco"), CatalogFileBytes(Thumbnail(1), object)));
  ASSERT_TRUE(list.LoadFolder(folder.windows.c_str()));
  // The model view (300, 0)-(800, 600) overlaps the bar's right part.
  struct Case {
    const char* what;
    POINT release;  // list client pixels; the list's client starts at (10, 10) on screen
    bool dropCursor;
    bool inserts;
    POINT at;
  } cases[] = {
      {"over the view, outside the bar", {490, 90}, true, true, {200, 100}},
      {"over the bar where it overlaps the view", {340, 90}, true, false, {}},
      {"outside both", {490, 700}, false, false, {}},
  };
  // Adding (10, 10) gives screen points. (490, 90) becomes (500, 100), which is (200, 100) from
  // the view's corner at (300, 0). (340, 90) becomes (350, 100), inside both the view and the 400
  // x 300 bar, and the bar wins even though the drop cursor shows. (490, 700) becomes (500, 710),
  // below both.
  for (const Case& c : cases) {
    target.insertions.clear();
    Send(WM_LBUTTONDOWN, 5, 5);
    EXPECT_TRUE(list.IsDragging());
    // The move has to come before the release, since the cursor checked next follows the dragged
    // position.
    Send(WM_MOUSEMOVE, c.release.x, c.release.y);
    EXPECT_EQ(::GetCursor(), c.dropCursor ? target.dropCursor : ::LoadCursorA(0, IDC_NO)) << c.what;
    Send(WM_LBUTTONUP, c.release.x, c.release.y);
    EXPECT_FALSE(list.IsDragging());
    ASSERT_EQ(target.insertions.size(), c.inserts ? 1u : 0u) << c.what;
    if (c.inserts) {
      EXPECT_TRUE(target.insertions[0].atPoint);
      EXPECT_EQ(target.insertions[0].point.x, c.at.x);
      EXPECT_EQ(target.insertions[0].point.y, c.at.y);
      EXPECT_EQ(target.insertions[0].bytes, object);
    }
  }
  // Unlike the insertions, the undo records are not cleared between cases, so this is the sum over
  // all three drags.
  EXPECT_EQ(UndoRecords(45), 1);
}

TEST_F(CatalogListTest, AnEntryWithoutAnObjectShowsTheDialogAndALyingOneReadsNothing) {
  const Folder folder = MakeFolder("Odd");
  ASSERT_TRUE(WriteHostFile(folder.Host("Empty.cco"), CatalogFileBytes(Thumbnail(1), {})));
  ASSERT_TRUE(list.LoadFolder(folder.windows.c_str()));
  list.SetCurSel(0);
  // True means that a selected entry was handled, not that anything was inserted; only the missing
  // selection at the end gives false.
  EXPECT_TRUE(list.InsertSelected(nullptr));
  EXPECT_EQ(target.emptyDialogs, 1);
  EXPECT_TRUE(target.insertions.empty());

  // The file changes after it was listed: its thumbnail now claims more
  // bytes than the file holds.
  std::vector<std::uint8_t> lying = CatalogFileBytes(Thumbnail(1), GroupBytes(1));
  // The top byte makes bfSize at least 0x10000000, or 268,435,456 bytes. The list is not loaded
  // again, so InsertSelected has to check the file as it is now.
  lying[261] = 0x10;
  ASSERT_TRUE(WriteHostFile(folder.Host("Empty.cco"), lying));
  EXPECT_TRUE(list.InsertSelected(nullptr));
  // Still the one dialog from before: a thumbnail that claims too much does not count as an empty
  // object.
  EXPECT_EQ(target.emptyDialogs, 1);
  EXPECT_TRUE(target.insertions.empty());
  EXPECT_EQ(UndoRecords(45), 0);

  list.SetCurSel(-1);
  EXPECT_FALSE(list.InsertSelected(nullptr));
}

TEST_F(CatalogListTest, AnObjectCutShortIsNamedAndAddsNothing) {
  const Folder folder = MakeFolder("Cut");
  const std::vector<std::uint8_t> group = GroupBytes(2);
  ASSERT_TRUE(WriteHostFile(folder.Host("Broken.cco"),
                            CatalogFileBytes(Thumbnail(1), std::span(group).first(group.size() / 2))));
  ASSERT_TRUE(list.LoadFolder(folder.windows.c_str()));
  list.SetCurSel(0);
  // Counts the records in use, so that the check compares before and after instead of assuming an
  // empty store.
  const auto inUse = [] {
    int count = 0;
    for (std::uint32_t h = 0; h < ObjectTable.count; ++h) count += ObjectInUse(*GetObjectRecord(static_cast<std::int16_t>(h)));
    return count;
  };
  const int before = inUse();
  EXPECT_TRUE(list.InsertSelected(nullptr));
  ASSERT_EQ(target.insertions.size(), 1u);
  // The target was called, and the reader refused with 0; the message then gets the file name with
  // its extension, not the label.
  EXPECT_EQ(target.insertions[0].read, 0);
  EXPECT_EQ(target.notGroupFiles, std::vector<std::string>{"Broken.cco"});
  EXPECT_EQ(inUse(), before) << "nothing of the cut group stays";
}

TEST_F(CatalogListTest, CategoriesAreSubfoldersAndOnlyThoseWithCatalogFilesCount) {
  const Folder root = MakeFolder("Catalogs");
  std::filesystem::create_directories(root.Host("Plain"));
  std::filesystem::create_directories(root.Host(".hidden"));
  ASSERT_TRUE(WriteHostFile(root.Host(".hidden/a.cco"), CatalogFileBytes(Thumbnail(1), std::vector<std::uint8_t>{1})));
  ASSERT_TRUE(WriteHostFile(root.Host("Plain/readme.txt"), {}));
  // Plain is a category without holding a catalog file, while the hidden folder is left out
  // although it has one; hence the next check is false too.
  EXPECT_EQ(CatalogCategories(root.windows), (std::vector<std::string>{"Plain"}));
  EXPECT_FALSE(FolderHasCatalogSubfolder(root.windows));
  std::filesystem::create_directories(root.Host("Shapes"));
  ASSERT_TRUE(WriteHostFile(root.Host("Shapes/Star.cco"), CatalogFileBytes(Thumbnail(1), std::vector<std::uint8_t>{1})));
  EXPECT_TRUE(FolderHasCatalogSubfolder(root.windows));
  EXPECT_TRUE(FolderHasCatalogFiles(root.windows + "Shapes\\"));
  EXPECT_FALSE(FolderHasCatalogFiles(root.windows + "Plain\\"));
}

TEST_F(CatalogListTest, TheSampleCatalogHasTwoCategoriesWhoseObjectsGoIntoTheScene) {
  const std::string catalog = WindowsFolderName(QND_TORVEX_CATALOG);
  std::vector<std::string> categories = CatalogCategories(catalog);
  // Sorted so that the check does not depend on the order in which the folders are found.
  std::sort(categories.begin(), categories.end());
  EXPECT_EQ(categories, (std::vector<std::string>{"Letters", "Shapes"}));
  ASSERT_TRUE(list.LoadFolder((catalog + "Shapes\\").c_str()));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Hexagon", "Star"}));
  ASSERT_TRUE(list.LoadFolder((catalog + "Letters\\").c_str()));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "Q"}));
  // The list still shows Letters, so entries 0 and 1 are A and Q.
  for (int i = 0; i < 2; ++i) {
    list.SetCurSel(i);
    EXPECT_TRUE(list.InsertSelected(nullptr));
  }
  ASSERT_EQ(target.insertions.size(), 2u);
  EXPECT_EQ(target.insertions[0].read, 1);
  EXPECT_EQ(target.insertions[1].read, 1);
}

}  // namespace
}  // namespace catalogtest
