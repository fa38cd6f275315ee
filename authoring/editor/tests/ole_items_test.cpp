// OLE object items in the slide editor on the real engine: a pasted picture
// becomes a static container item of the document that the host callbacks
// clone, close and release; a lone OLE item copies its own picture beside
// the engine's records; a double click runs no verb on a static picture and
// says "Could not edit object" for an item whose object nothing here can run.
#include "app/cntr_item.h"
#include "app/qndapp.h"
#include "editor/drop_data.h"
#include "objects/measures.h"
#include "tools_fixture.h"

#include <platform/afx/ole_dialog_ids.h>
#include <platform/afx/command_ids.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <platform/user/message_box.h>
#include <qndtest/message_boxes.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>

#include <cstring>
#include <string>

namespace qndtest_editor {
namespace {

constexpr LONG kFailed = static_cast<LONG>(0x80004005);
constexpr LONG kOutOfMemory = static_cast<LONG>(0x8007000E);

class OleItemsTest : public ToolsTest {
 protected:
  // A static OLE item of a 2 by 2 pixel DIB pasted as another program's object.
  qxObject* PastePicture() {
    std::string dib(40 + 16, '\x7F');
    const DWORD header[] = {40, 2, 2};
    std::memcpy(dib.data(), header, sizeof header);
    const WORD planesAndBits[] = {1, 24};
    std::memcpy(dib.data() + 12, planesAndBits, sizeof planesAndBits);
    std::memset(dib.data() + 16, 0, 24);
    const DWORD imageSize = 16;
    std::memcpy(dib.data() + 20, &imageSize, sizeof imageSize);
    COleDataSource source;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(block), dib.data(), dib.size());
    GlobalUnlock(block);
    source.CacheGlobalData(CF_DIB, block);
    source.CacheGlobalData(bxGetEditorFormats().dataObject, GlobalAlloc(GMEM_MOVEABLE, 1));
    COleDataObject data;
    data.Attach(&source);
    COleClientItem* container = view->PasteOleObject(FALSE, &data, nullptr);
    EXPECT_NE(container, nullptr);
    return container != nullptr ? static_cast<bxCQndCntrItem*>(container)->GetEngineItem() : nullptr;
  }

  qndtest::RecordedMessageBoxes recorded;
  std::vector<std::string>& boxes = recorded.texts;
};

TEST_F(OleItemsTest, APastedPictureIsAStaticItemTheCallbacksCloneAndRelease) {
  qxObject* item = PastePicture();
  ASSERT_NE(item, nullptr);
  bxCQndCntrItem* container = bxFindContainerItem(doc.get(), item);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetType(), OT_STATIC);
  EXPECT_EQ(container->GetPictureFormat(), static_cast<CLIPFORMAT>(CF_DIB));
  EXPECT_EQ(Selected(), std::vector<qxObject*>{item});
  // The item draws and keeps the object's picture as a picture resource of its own size.
  qxObject* picture = nullptr;
  ASSERT_EQ(qxGetLinkedObject(item, qxTypePicture, &picture), qxOK);
  ASSERT_NE(picture, nullptr);
  qxGeometryAttrs natural{};
  natural.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(picture, &natural), qxOK);
  // 2 pixels at 96 per inch.
  EXPECT_EQ(MeasureToFixedInches(natural.natural[0]), 2 * kInch / 96);
  EXPECT_EQ(MeasureToFixedInches(natural.natural[1]), 2 * kInch / 96);

  // Clone: a new engine item gets a copy of the picture in the same document.
  qxObject* copy = AddItem(slide1, qxItemType(qxKindOle), 0, 0, kInch, kInch);
  void* cloned = nullptr;
  ASSERT_EQ(bxCloneContainerItem(container, copy, &cloned), 0);
  ASSERT_EQ(bxFindContainerItem(doc.get(), copy), cloned);
  EXPECT_EQ(static_cast<bxCQndCntrItem*>(cloned)->GetPictureFormat(), static_cast<CLIPFORMAT>(CF_DIB));
  EXPECT_EQ(doc->GetClientItems().size(), 2u);

  // Close keeps it; a verb on a picture needs no server; release removes it.
  EXPECT_EQ(bxCloseContainerItem(cloned), 0);
  EXPECT_EQ(bxFindContainerItem(doc.get(), copy), cloned);
  EXPECT_EQ(bxReleaseContainerItem(cloned), 0);
  EXPECT_EQ(bxFindContainerItem(doc.get(), copy), nullptr);
  EXPECT_EQ(doc->GetClientItems().size(), 1u);

  // A host value that is no container item is never used.
  int stranger = 0;
  void* out = &stranger;
  EXPECT_EQ(bxCloneContainerItem(&stranger, copy, &out), kOutOfMemory);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(bxReleaseContainerItem(&stranger), 0);
  EXPECT_EQ(bxRunContainerVerb(&stranger, 0, 0, nullptr), kFailed);
  EXPECT_EQ(bxFinishContainerItem(container, &stranger, 0), kFailed) << "no server saves another program's object";
  EXPECT_EQ(doc->GetClientItems().size(), 1u);
}

TEST_F(OleItemsTest, APastedPictureIsSavedAndLoadedAsThePictureItShows) {
  qxObject* item = PastePicture();
  ASSERT_NE(item, nullptr);
  std::string file = "C:" + (folder / "Pasted.qsd").string();
  for (char& c : file)
    if (c == '/') c = '\\';
  CString name(file.c_str());
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentation;
  save.object = Presentation();
  save.selector = qx_selector::kTarget;
  ASSERT_EQ(qxSavePresentation(&save, nullptr), qxOK);
  LPCSTR path = file.c_str();
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &path;
  load.operation = qx_operation::kAny;
  load.selector = qx_selector::kNoTarget;
  ASSERT_EQ(qxLoadPresentation(&load), qxOK);
  qxIterator slides{};
  slides.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(load.result, &slides, &slide), qxOK);
  // A static picture has no object of its own to store: it comes back as
  // the picture it showed.
  std::vector<qxObject*> loaded;
  bxCIterator walk;
  qxObject* next = nullptr;
  for (LONG s = FindFirstObject(slide, qxWalkTopItems, &walk, &next); s == qxOK && next != nullptr;
       s = qxGetNext(&walk, &next))
    loaded.push_back(next);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(TypeCodeOf(loaded.front()), qxItemType(qxKindPicture));
  EXPECT_EQ(Frame(loaded.front()), Frame(item));
  qxObject* picture = nullptr;
  EXPECT_EQ(qxGetLinkedObject(loaded.front(), qxTypePicture, &picture), qxOK);
  EXPECT_NE(picture, nullptr) << "the picture it drew came back with it";
  qxDisposeObject(load.result);
}

TEST_F(OleItemsTest, CreateMakesAContainerItemInTheGivenOrActiveDocument) {
  qxObject* item = AddItem(slide1, qxItemType(qxKindOle), 0, 0, kInch, kInch);
  void* made = nullptr;
  ASSERT_EQ(bxCreateContainerItem(doc.get(), item, &made), 0);
  EXPECT_EQ(bxFindContainerItem(doc.get(), item), made);
  EXPECT_EQ(bxReleaseContainerItem(made), 0);
  EXPECT_TRUE(doc->GetClientItems().empty());
}

TEST_F(OleItemsTest, ALoneOleItemCopiesItsPictureBesideTheEngineRecords) {
  qxObject* item = PastePicture();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(OpenClipboard(0));
  EmptyClipboard();
  CloseClipboard();
  view->OnEditCopy();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB)) << "the container item's own picture";
  EXPECT_TRUE(bxCSlideEditView::IsItemFormatAvailable()) << "and the engine's records, added to it";
}

// Answers the Insert Object dialog from a timer: the file named, then OK.
struct InsertAnswer {
  static inline std::string file;
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = ::GetActiveWindow();
    if (dialog == 0) return;
    ::KillTimer(0, id);
    ::SetDlgItemTextA(dialog, IDC_IO_FILEDISPLAY, file.c_str());
    ::PostMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  }
};

TEST_F(OleItemsTest, InsertObjectMakesAnItemOfAPictureFileAtThePicturesSize) {
  AddPicture(slide2, 0, 0, kInch, kInch);  // writes square.bmp, 48 pixels each way
  std::string name = "C:" + (folder / "square.bmp").string();
  for (char& c : name)
    if (c == '/') c = '\\';
  InsertAnswer::file = name;
  ::SetTimer(0, 0, 20, &InsertAnswer::Tick);
  view->SendMessage(WM_COMMAND, ID_OLE_INSERT_NEW, 0);
  qndtest::PumpMessages();
  EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes.front());
  const std::vector<qxObject*> selected = Selected();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(TypeCodeOf(selected.front()), qxItemType(qxKindOle));
  bxCQndCntrItem* container = bxFindContainerItem(doc.get(), selected.front());
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetType(), OT_STATIC);
  // 48 pixels at 96 per inch, from the place of new OLE items.
  EXPECT_EQ(Frame(selected.front()), (std::array<LONG, 4>{kInch / 2, kInch / 2, kInch / 2, kInch / 2}));
}

TEST_F(OleItemsTest, ADoubleClickRunsNoVerbOnAPictureAndSaysSoForAnObjectNothingCanRun) {
  qxObject* picture = PastePicture();
  ASSERT_NE(picture, nullptr);
  // An OLE item as a file brings it, with no container item of the document.
  qxObject* foreign = AddItem(slide1, qxItemType(qxKindOle), 5 * kInch, 3 * kInch, kInch, kInch);
  struct Case {
    qxObject* item;
    size_t boxes;
  };
  for (const Case& c : {Case{picture, 0}, Case{foreign, 1}}) {
    SCOPED_TRACE(c.boxes);
    boxes.clear();
    const auto frame = Frame(c.item);
    DoubleClick(ClientAt(frame[0] + frame[2] / 2, frame[1] + frame[3] / 2));
    EXPECT_EQ(boxes.size(), c.boxes);
    if (c.boxes != 0) {
      EXPECT_EQ(boxes.front(), "Could not edit object.  Make sure the object is entered in the system registry.");
    }
    EXPECT_EQ(host->GetState(), bxStateIdle);
    EXPECT_EQ(view->GetCurrentTool(), bxToolSelect);
  }
}

}  // namespace
}  // namespace qndtest_editor
