// Inserting into the presentation: the decision by file kind and operation
// against recorded engine loads, the media path with real picture
// resources, text files into text items, presentations opened or merged,
// and the inserts that open files, memory blocks and the clipboard.
#include <platform/afx/exception.h>
#include <platform/clipboard.h>
#include <platform/memory.h>
#include <qnden50/editing.h>
#include <qnden50/properties.h>
#include <qnden50/undo.h>

#include <cstring>

#include "view_fixture.h"

namespace {

using qndtest_view::TestView;
using qndtest_view::ViewTest;
using qndtest_view::WriteBitmap;
using qndtest_view::WriteText;

constexpr LONG kNoLoad = -1;
// What the recorded load must be aimed at. kNewText cannot be compared by pointer, because the
// item is created inside the call; its type and the slide's item count are checked instead.
enum class Target { kNone, kPresentation, kPage, kNewText };

// One input combination with its expected outcome. The first five fields and sourceKind go in, the
// others are compared. sourceKind comes last with a default so that only a row testing another
// source has to name it: kind 44 from source 3 answers 14 where source 1 loads.
struct Row {
  DWORD kind;
  LONG operation;
  bool page;
  bool place;
  bool point;
  LONG result;
  LONG loadedOperation;  // kNoLoad: the engine is not asked
  LONG selector;
  Target target;
  LONG sourceKind = 1;
};

// File kind × operation × current page × place flag (× point) → the engine's
// load, its selector and target, or the result without a load. 23 is the
// media path's answer (the resources subsystem finds no media).
const Row kRows[] = {
    {10, 1, true, false, false, 0, 1102, 1, Target::kPage},
    {10, 0, true, false, false, 0, 1102, 1, Target::kPage},
    {10, 1102, true, false, false, 0, 1102, 1, Target::kPage},
    {10, 1, false, false, false, 23, kNoLoad, 0, Target::kNone},
    {10, 1104, true, false, false, 23, kNoLoad, 0, Target::kNone},
    {27, 0, true, false, false, 0, 1104, 0, Target::kPresentation},
    {27, 1104, false, false, false, 0, 1104, 0, Target::kPresentation},
    {27, 1101, true, false, false, 10, kNoLoad, 0, Target::kNone},
    {28, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {29, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {30, 1, true, false, false, 0, 1101, 0, Target::kPresentation},
    {30, 1112, true, false, false, 10, kNoLoad, 0, Target::kNone},
    {31, 1, false, false, false, 0, 1112, 0, Target::kPresentation},
    {32, 1, true, false, false, 0, 1102, 1, Target::kPage},
    {32, 1, false, false, false, 13, kNoLoad, 0, Target::kNone},
    {32, 1101, true, false, false, 10, kNoLoad, 0, Target::kNone},
    {33, 1, true, false, false, 0, 1108, 0, Target::kPresentation},
    {34, 0, true, false, false, 0, 1109, 0, Target::kPresentation},
    {35, 1107, true, false, false, 0, 1107, 0, Target::kPresentation},
    {35, 1108, true, false, false, 10, kNoLoad, 0, Target::kNone},
    {36, 1, true, false, false, 0, 1110, 0, Target::kPresentation},
    {38, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {47, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {48, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {50, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {51, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {56, 1, true, true, false, 22, kNoLoad, 0, Target::kNone},
    {44, 1, true, true, false, 0, 1, 0, Target::kPresentation},
    {45, 1100, true, true, false, 0, 1100, 0, Target::kPresentation},
    {46, 1102, true, true, false, 10, kNoLoad, 0, Target::kNone},
    {44, 1, true, true, false, 14, kNoLoad, 0, Target::kNone, 3},
    {49, 1110, true, true, false, 0, 1110, 0, Target::kPresentation},
    {49, 1, true, true, false, 0, 1106, 2, Target::kNewText},
    {49, 1106, true, true, true, 0, 1106, 2, Target::kNewText},
    {49, 1, true, false, false, 22, kNoLoad, 0, Target::kNone},
    {49, 1106, false, true, false, 13, kNoLoad, 0, Target::kNone},
    {49, 0, true, true, false, 10, kNoLoad, 0, Target::kNone},
    {49, 1102, true, true, false, 10, kNoLoad, 0, Target::kNone},
    {1, 1, true, true, false, 23, kNoLoad, 0, Target::kNone},
    {0, 1, false, false, false, 23, kNoLoad, 0, Target::kNone},
};

// Most tests take one of two ways in. Insert() hands InsertObject a request with a chosen kind and
// needs no file, while InsertFile works from a real file written by the test. Setting
// view->loadAnswer makes the view record a load and give that answer; leaving it unset lets the
// engine do the work.
class InsertTest : public ViewTest {
 protected:
  // InsertObject with a request as InsertFile makes it for `name`.
  LONG Insert(DWORD kind, LONG operation, BOOL place, const POINT* point, LONG sourceKind = 1) {
    bxFileProperties properties{};
    properties.size = BXFP_SIZE;
    properties.version = BXFP_VERSION;
    properties.kind = kind;
    qxLoadRequest request{};
    request.sourceKind = sourceKind;
    // The source is the address of the name pointer, not the text itself. It points at a fixture
    // member, so a request copied into view->loads stays readable after this function returns.
    request.source = &name;
    request.operation = operation;
    request.target = Presentation();
    // A marker that only has to differ from null. There is no sink behind it, so a request made
    // here must not reach a load that would really report progress.
    request.progress = reinterpret_cast<qxProgressSink*>(&progressMark);
    return view->InsertObject(&request, &properties, place, point);
  }
  LPCSTR name = "C:\\drop\\file.qsd";
  int progressMark = 0;
};

TEST_F(InsertTest, TheFileKindAndOperationDecideTheLoad) {
  // A selection that is no text item, so text files make a new one.
  qxObject* rectangle = nullptr;
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindRectangle), &rectangle), qxOK);
  for (const Row& row : kRows) {
    SCOPED_TRACE("kind " + std::to_string(row.kind) + " operation " + std::to_string(row.operation));
    // A page row selects a rectangle on the slide, which makes the slide the current page. The
    // other rows select at presentation level, which leaves no current page. The assertion below
    // confirms this before the insert runs.
    if (row.page) {
      SelectPage(view, Slide(1));
      ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), rectangle, 0), qxOK);
    } else ASSERT_EQ(qxSelect(view->GetPort(), Presentation(), nullptr, 3), qxOK);
    ASSERT_EQ(view->GetCurrentPage(), row.page ? Slide(1) : nullptr);
    // Counted anew for each row, because rows that make a text item leave it on the slide.
    const LONG itemsBefore = CountItems(Slide(1));
    // One view and one application serve all rows, so whatever the previous row recorded is
    // cleared before the next insert.
    view->loads.clear();
    view->loadTargetTypes.clear();
    view->loadAnswer = qxOK;
    app->log.clear();
    // With this answer the media path ends in 23, which makes that result a sign of the route
    // taken. The log must then hold exactly one entry, and none for any other result.
    app->pickers->answer = qxNoMedia;
    const POINT point{5, 5};
    // For example, kind 49 with operation 1, a page and the place flag expects result 0 and a load
    // with operation 1106 and selector 2 into a new text item. Without the place flag the same row
    // expects 22 and no load.
    EXPECT_EQ(Insert(row.kind, row.operation, row.place, row.point ? &point : nullptr, row.sourceKind), row.result);
    EXPECT_EQ(app->log.size(), row.result == 23 ? 1u : 0u) << "the media path asks the resources subsystem";
    if (row.loadedOperation == kNoLoad) {
      EXPECT_TRUE(view->loads.empty());
      // A refused insert must also leave the slide as it was, with no text item made in advance
      // and left behind.
      EXPECT_EQ(CountItems(Slide(1)), itemsBefore);
      continue;
    }
    ASSERT_EQ(view->loads.size(), 1u);
    const qxLoadRequest& load = view->loads.front();
    EXPECT_EQ(load.operation, row.loadedOperation);
    EXPECT_EQ(load.selector, row.selector);
    switch (row.target) {
      case Target::kPresentation: EXPECT_EQ(load.target, Presentation()); break;
      case Target::kPage: EXPECT_EQ(load.target, Slide(1)); break;
      case Target::kNewText:
        // The type was noted while the load ran, so this check does not depend on the target still
        // existing.
        EXPECT_EQ(view->loadTargetTypes.front(), qxItemType(qxKindText));
        EXPECT_EQ(CountItems(Slide(1)), itemsBefore + 1);
        break;
      case Target::kNone: break;
    }
    // A presentation merged without a point reports no progress of its own.
    EXPECT_EQ(load.progress == nullptr, row.kind >= 44 && row.kind <= 46);
  }
}

TEST_F(InsertTest, APresentationDroppedWithAPointOpensAsTheDocument) {
  const POINT point{10, 10};
  view->loadAnswer = qxOK;
  // The point makes the difference: the table's row for kind 44 without one loads into this
  // presentation, whereas here the application is asked to open the file and the engine is left
  // alone.
  EXPECT_EQ(Insert(44, 1, TRUE, &point), 0);
  EXPECT_EQ(app->log, std::vector<std::string>{"OpenDocumentFile C:\\drop\\file.qsd"});
  EXPECT_TRUE(view->loads.empty());
  app->opens = false;
  // When the application cannot open the document, the insert answers 11 instead of falling back
  // to a merge.
  EXPECT_EQ(Insert(45, 0, TRUE, &point), 11);
}

TEST_F(InsertTest, APresentationInsertedWithoutAPointMergesIntoThisOne) {
  // A presentation of three slides written by the engine.
  const std::string path = PathOf("merge.qsd");
  {
    qxObject* other = nullptr;
    ASSERT_EQ(qxCreateObject(qxTypePresentation, &other, nullptr), qxOK);
    // The loop adds two slides to the one a new presentation already has, which makes the three
    // that take the count from 5 to 8 below.
    for (int i = 1; i < 3; ++i) {
      qxObject* slide = nullptr;
      ASSERT_EQ(qxAddNewObject(other, nullptr, qxTypeSlide, &slide), qxOK);
    }
    CString file(path.c_str());
    qxSaveRequest save{};
    save.targetKind = qx_target::kPath;
    // The request keeps a pointer to the CString, so that string has to live until the save has
    // returned.
    save.name = &file;
    save.operation = qx_operation::kPresentationSave;
    save.container = other;
    ASSERT_EQ(qxSavePresentation(&save, nullptr), qxOK);
    qxDisposeObject(other);
  }
  EXPECT_EQ(view->CountPages(FALSE), 5);
  // loadAnswer is not set here, so the engine really reads the file and the page count can grow.
  EXPECT_EQ(view->InsertFile(path.c_str(), FALSE, nullptr, 1), 0);
  EXPECT_EQ(view->CountPages(FALSE), 8);
  EXPECT_TRUE(app->log.empty()) << "nothing was opened";
  ASSERT_EQ(view->loads.size(), 1u);
  EXPECT_EQ(view->loads.front().operation, 1);
  EXPECT_EQ(view->loads.front().selector, 0);
}

TEST_F(InsertTest, ATextFileGoesIntoTheOneSelectedTextItem) {
  const std::string path = PathOf("words.txt");
  WriteText(path, "Hello from a file\r\n");
  qxObject* text = nullptr;
  ASSERT_EQ(view->CreateNewObject(Slide(1), qxItemType(qxKindText), 0, nullptr, &text, nullptr, 0, 0, -1), qxOK);
  SelectPage(view, Slide(1));
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), text, 0), qxOK);
  // Throws away the codes caused by creating and selecting the item, so the codes read after the
  // insert are the insert's own.
  TakeCodes();
  const LONG items = CountItems(Slide(1));
  const POINT point{3, 4};
  EXPECT_EQ(view->InsertFile(path.c_str(), TRUE, &point, 1), 0);
  // The selected item took the text, so no item was added even though a point was given.
  EXPECT_EQ(CountItems(Slide(1)), items);
  ASSERT_EQ(view->loads.size(), 1u);
  EXPECT_EQ(view->loads.front().target, text);
  EXPECT_EQ(view->loads.front().operation, 1106);
  // Code 6 was queued and the queue sent.
  const std::vector<LONG> codes = TakeCodes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), 6), codes.end());
  // Seeing code 6 sent is not enough; it must also be gone from the queue, or it would go out a
  // second time.
  EXPECT_EQ(app->m_notifier.FindQueued(6), -1);
}

TEST_F(InsertTest, ATextFileWithAnyOtherSelectionMakesANewItemThatGoesWhenTheLoadFails) {
  const std::string path = PathOf("words.txt");
  WriteText(path, "Some words\r\n");
  qxObject* rectangle = nullptr;
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindRectangle), &rectangle), qxOK);
  SelectPage(view, Slide(1));
  ASSERT_EQ(qxSelect(view->GetPort(), Slide(1), rectangle, 0), qxOK);
  const LONG items = CountItems(Slide(1));
  const POINT point{3, 4};
  // The forced failure comes after the new item has been made, which is the case where the view
  // has to clean up after itself.
  view->loadAnswer = qxFileError;
  EXPECT_EQ(view->InsertFile(path.c_str(), TRUE, &point, 1), qxFileError);
  EXPECT_EQ(CountItems(Slide(1)), items) << "the new text item is deleted again";
  ASSERT_EQ(view->loadTargetTypes.size(), 1u);
  // Only the recorded type can be looked at here. The load's target pointer refers to an item that
  // has since been deleted and must not be followed.
  EXPECT_EQ(view->loadTargetTypes.front(), qxItemType(qxKindText));

  // The real load keeps it, two inches square at the page's corner.
  view->loadAnswer.reset();
  // Drops the failed attempt's record, so that front() below is the load whose target still
  // exists.
  view->loads.clear();
  EXPECT_EQ(view->InsertFile(path.c_str(), TRUE, &point, 1), 0);
  EXPECT_EQ(CountItems(Slide(1)), items + 1);
  ASSERT_EQ(view->loads.size(), 1u);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(view->loads.front().target, &geometry), qxOK);
  EXPECT_EQ(geometry.frame[0].value, 0);
  EXPECT_EQ(geometry.frame[1].value, 0);
  EXPECT_EQ(geometry.frame[2].value, 0x200000);
}

TEST_F(InsertTest, MediaOutsideThreeTo2000PixelsArriveTwoByTwoInches) {
  SelectPage(view, Slide(1));
  struct Case {
    int width;
    int height;
    bool kept;
  };
  // Both limits are inclusive, and one side out of range is enough: 3 x 3 and 1999 x 2000 keep
  // their size, while 2 x 40 is replaced although its height would do.
  for (const Case& c : {Case{100, 60, true}, Case{3, 3, true}, Case{2, 40, false}, Case{2100, 10, false},
                        Case{1999, 2000, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::string path = PathOf("picture.bmp");
    WriteBitmap(path, c.width, c.height);
    ASSERT_EQ(view->InsertFile(path.c_str(), TRUE, nullptr, 1), 0);
    qxObject* item = nullptr;
    bxCIterator walk;
    // Inserting selects the new item and nothing else, which is how these tests get hold of it
    // without being handed a pointer.
    ASSERT_EQ(FindFirstMember(view->GetItemSelection(), &walk, &item), qxOK) << "the new item is selected";
    ASSERT_EQ(TypeCodeOf(item), qxItemType(qxKindPicture));
    qxGeometryAttrs geometry{};
    geometry.all = 1;
    ASSERT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
    EXPECT_EQ(geometry.frame[0].value, 0);
    EXPECT_EQ(geometry.frame[1].value, 0);
    if (c.kept) {
      // The picture's own size, within a pixel's rounding at the screen's resolution.
      HDC screen = ::GetDC(0);
      const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
      ::ReleaseDC(0, screen);
      // Geometry is in 1/65536 inch, so value * dpi / 65536 turns it back into pixels. At 96 dpi a
      // width of 100 pixels is about 68267 units, which gives 100 again.
      EXPECT_NEAR(static_cast<double>(geometry.frame[2].value) * dpi / 65536.0, c.width, 1.0);
      EXPECT_NEAR(static_cast<double>(geometry.frame[3].value) * dpi / 65536.0, c.height, 1.0);
    } else {
      // 0x20000 is 2 * 65536, two inches. Both sides get it, so the picture's proportions are not
      // kept: 2100 x 10 becomes a square.
      EXPECT_EQ(geometry.frame[2].value, 0x20000);
      EXPECT_EQ(geometry.frame[3].value, 0x20000);
    }
  }
  EXPECT_TRUE(view->loads.empty()) << "media take no engine load of the view's";
}

TEST_F(InsertTest, MediaWithoutAPlaceGoAQuarterInchIn) {
  SelectPage(view, Slide(1));
  const std::string path = PathOf("picture.bmp");
  WriteBitmap(path, 100, 60);
  ASSERT_EQ(view->InsertFile(path.c_str(), FALSE, nullptr, 1), 0);
  qxObject* item = nullptr;
  bxCIterator walk;
  ASSERT_EQ(FindFirstMember(view->GetItemSelection(), &walk, &item), qxOK);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  // 0x4000 / 65536 is 0.25 inch. With the place flag set and no point, the same file lands at 0
  // instead.
  EXPECT_EQ(geometry.frame[0].value, 0x4000);
  EXPECT_EQ(geometry.frame[1].value, 0x4000);
  LONG kind = 0, undone = 0;
  ASSERT_EQ(qxGetUndoState(Presentation(), &kind, &undone), qxOK);
  EXPECT_EQ(kind, 5) << "the insert can be undone";
}

TEST_F(InsertTest, MediaAtAPointLandWhereThePointIsOnThePage) {
  SelectPage(view, Slide(1));
  HDC screen = ::GetDC(0);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(0, screen);
  // The page is given a corner away from the view's origin, so forgetting to subtract it would
  // show. At 96 dpi the 10 extra pixels would put the item at about 1.1 inches, well outside the
  // tolerance.
  view->pageRect = RECT{10, 20, 10 + 10 * dpi, 20 + 8 * dpi};
  const std::string path = PathOf("picture.bmp");
  WriteBitmap(path, 50, 50);
  // One inch right of the page's corner and half an inch below it. At 96 dpi that is the view
  // point (106, 68), or (96, 48) within the page.
  const POINT point{10 + dpi, 20 + dpi / 2};
  ASSERT_EQ(view->InsertFile(path.c_str(), TRUE, &point, 1), 0);
  qxObject* item = nullptr;
  bxCIterator walk;
  ASSERT_EQ(FindFirstMember(view->GetItemSelection(), &walk, &item), qxOK);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  EXPECT_NEAR(geometry.frame[0].value / 65536.0, 1.0, 0.02);
  EXPECT_NEAR(geometry.frame[1].value / 65536.0, 0.5, 0.02);
}

TEST_F(InsertTest, ASoundTakesItsResourcesPropertiesAndTheSlideDurationCheck) {
  SelectPage(view, Slide(1));
  const std::string path = PathOf("tone.wav");
  qndtest_view::WriteWave(path, 1500);
  ASSERT_EQ(view->InsertFile(path.c_str(), TRUE, nullptr, 1), 0);
  qxObject* item = nullptr;
  bxCIterator walk;
  ASSERT_EQ(FindFirstMember(view->GetItemSelection(), &walk, &item), qxOK);
  ASSERT_EQ(TypeCodeOf(item), qxItemType(qxKindSound));
  // The log fixes the order as well as the calls: the resource is made first, and the slide's
  // duration is dealt with afterwards.
  EXPECT_EQ(app->log, (std::vector<std::string>{"MakeMediaResource 65535", "ExtendSlideDuration 320"}));
  qxMediaProps media{};
  media.all = 1;
  ASSERT_EQ(qxGetMediaProperties(item, &media), qxOK);
  // The length written into the wave file has to arrive unchanged on the item.
  EXPECT_EQ(media.duration, 1500);
}

TEST_F(InsertTest, AMediumDroppedOnAMastersItemOfItsKindFillsIt) {
  // A picture placeholder of the slide's master, 2 x 2 in at (1, 1) in.
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  // A second view works on the masters, so the placeholder can be made with an ordinary insert and
  // then given its box and kind.
  TestView* masters = MakeView(&frame, 0xFE06);
  ASSERT_NE(masters, nullptr);
  masters->pageKind = qndPageMasters;
  SelectPage(masters, master);
  const std::string path = PathOf("picture.bmp");
  WriteBitmap(path, 40, 40);
  ASSERT_EQ(masters->InsertFile(path.c_str(), FALSE, nullptr, 1), 0);
  qxObject* holder = nullptr;
  bxCIterator walk;
  ASSERT_EQ(FindFirstMember(masters->GetItemSelection(), &walk, &holder), qxOK);
  qxGeometryAttrs place{};
  // The state of each value is marked valid along with the value itself, because frame and bounds
  // are both being set here.
  for (int i = 0; i < 4; ++i) place.frameStates[i] = place.boundsStates[i] = qxStateValid;
  // In 1/65536 inch: left and top at 1 inch, width and height 2 inches, so the box reaches from 1
  // to 3 inches both ways.
  const LONG box[4] = {0x10000, 0x10000, 0x20000, 0x20000};
  for (int i = 0; i < 4; ++i) place.frame[i] = place.bounds[i] = {qxUnitInches, box[i]};
  ASSERT_EQ(qxSetObjectGeometry(holder, &place), qxOK);
  ASSERT_EQ(qxSetPlaceholderKind(holder, 1), qxOK);
  // The slide must be linked to this master, since the drop on the slide has to find an item that
  // belongs to the master.
  ASSERT_EQ(qxSetLinkedObject(Slide(1), master, view->GetPort()), qxOK);
  SelectPage(view, Slide(1));

  // The page drawn at 100 %: a view pixel is a screen pixel.
  HDC screen = ::GetDC(0);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
  ::ReleaseDC(0, screen);
  view->pageRect = RECT{0, 0, 10 * dpi, 15 * dpi / 2};
  // An 80 x 40 picture is not square, so a 2 x 2 inch result can only come from the placeholder's
  // box and not from the picture's own size.
  WriteBitmap(path, 80, 40);
  // Two inches in and two inches down is the middle of the placeholder's box.
  const POINT point{2 * dpi, 2 * dpi};
  ASSERT_EQ(view->InsertFile(path.c_str(), TRUE, &point, 1), 0);
  qxObject* item = nullptr;
  ASSERT_EQ(FindFirstMember(view->GetItemSelection(), &walk, &item), qxOK);
  // The placeholder stays on the master; what fills its place is a separate item selected in the
  // slide's view.
  ASSERT_NE(item, holder);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(geometry.frame[i].value / 65536.0, box[i] / 65536.0, 0.02) << i;
}

TEST_F(InsertTest, TheMediaPathPassesOnTheResourcesAnswer) {
  SelectPage(view, Slide(1));
  app->pickers->answer = qxOK;  // success without a resource
  // An answer of success with no resource object must not pass for an insert, so it becomes 10.
  // The error set next is handed on as it is.
  EXPECT_EQ(Insert(1, 1, TRUE, nullptr), 10);
  app->pickers->answer = qxFileError;
  EXPECT_EQ(Insert(1, 1, TRUE, nullptr), qxFileError);
  EXPECT_EQ(app->log, (std::vector<std::string>{"MakeMediaResource 65535", "MakeMediaResource 65535"}));
  // Without a page no item can be made.
  ASSERT_EQ(qxSelect(view->GetPort(), Presentation(), nullptr, 3), qxOK);
  app->pickers->answer.reset();
  const std::string path = PathOf("picture.bmp");
  WriteBitmap(path, 50, 50);
  // The picture itself is good and the resource answer is no longer forced, so the 1 comes from
  // having no current page to put the item on.
  EXPECT_EQ(view->InsertFile(path.c_str(), TRUE, nullptr, 1), 1);
}

TEST_F(InsertTest, AFrameworkExceptionInsideAnInsertAnswers1) {
  class ThrowingPickers : public qndPickerServices {
    LONG MakeMediaResource(qxLoadRequest*, DWORD, qxObject**) override { AfxThrowMemoryException(); }
  };
  app->m_neighbours.pickers = std::make_unique<ThrowingPickers>();
  // The exception starts deep inside the media path and has to stop at InsertObject: the caller
  // gets a plain result code.
  EXPECT_EQ(Insert(1, 1, TRUE, nullptr), 1);
}

TEST_F(InsertTest, SlidesMastersAndPrintMastersFollowTheCurrentPageOfTheirFixedView) {
  bxCTabView tabs;
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  ASSERT_TRUE(tabs.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 400, 300}, &frame, 0xE900, &context));
  ASSERT_TRUE(tabs.SetViewIds(0, 300));
  auto* slides = dynamic_cast<TestView*>(tabs.AddView(RUNTIME_CLASS(TestView), &context));
  ASSERT_NE(slides, nullptr);
  ASSERT_EQ(slides->EnsurePort(0xFE02), qxOK);
  // This view's current page, not that of the view doing the insert, decides where the slides go:
  // behind the first one.
  SelectPage(slides, Slide(0));
  // Slide(n) looks a slide up by its present position, so the pointers are saved before the insert
  // changes the order.
  const std::vector<qxObject*> before{Slide(0), Slide(1), Slide(2), Slide(3), Slide(4)};
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
  // The stand-alone list plays the load's result. Its members are slides already in the
  // presentation, so the test can watch them move.
  ASSERT_EQ(qxInsertObject(list, before[3], nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, before[4], nullptr), qxOK);
  view->loadAnswer = qxOK;
  view->loadResult = list;
  EXPECT_EQ(Insert(30, 1, FALSE, nullptr), 0);
  // Slides 3 and 4 move in directly after slide 0 and keep their own order, which turns 0 1 2 3 4
  // into 0 3 4 1 2.
  EXPECT_EQ((std::vector<qxObject*>{Slide(0), Slide(1), Slide(2), Slide(3), Slide(4)}),
            (std::vector<qxObject*>{before[0], before[3], before[4], before[1], before[2]}));
  EXPECT_EQ(view->CountPages(TRUE), 2) << "the result is selected";
  EXPECT_EQ(qxIsSelected(view->GetPort(), Presentation(), before[3]), qxOK);
  EXPECT_EQ(qxIsSelected(view->GetPort(), Presentation(), before[4]), qxOK);
  // Dropped at a point, the first page of the result is selected alone.
  view->loads.clear();
  const POINT point{4, 4};
  // loadResult still names the same list, so the first insert must have left it alive; the test
  // disposes of it at the end.
  EXPECT_EQ(Insert(30, 1, TRUE, &point), 0);
  EXPECT_EQ(view->CountPages(TRUE), 1);
  EXPECT_EQ(view->GetCurrentPage(), before[3]);
  qxDisposeObject(list);
  // Port and selection lists are given up while the view still exists, because destroying the tab
  // window comes next.
  slides->ReleasePort();
  slides->ReleaseSelectionLists();
  tabs.DestroyWindow();
}

TEST_F(InsertTest, PastedItemsKeepTheirBoundsAsFrameAndAreSelected) {
  SelectPage(view, Slide(1));
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(Slide(1), nullptr, qxItemType(qxKindPicture), &item), qxOK);
  qxGeometryAttrs place{};
  for (int i = 0; i < 4; ++i) place.frameStates[i] = place.boundsStates[i] = qxStateValid;
  // Frame and bounds differ on purpose. The frame is 1 x 1 inch at (1, 1), and the bounds are 2 x
  // 1.5 inches at (0.5, 0.5), so the check can tell which of them was kept.
  const LONG frame[4] = {0x10000, 0x10000, 0x10000, 0x10000};
  const LONG bounds[4] = {0x8000, 0x8000, 0x20000, 0x18000};
  for (int i = 0; i < 4; ++i) {
    place.frame[i] = {qxUnitInches, frame[i]};
    place.bounds[i] = {qxUnitInches, bounds[i]};
  }
  ASSERT_EQ(qxSetObjectGeometry(item, &place), qxOK);
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
  ASSERT_EQ(qxInsertObject(list, item, nullptr), qxOK);
  view->loadAnswer = qxOK;
  view->loadResult = list;
  EXPECT_EQ(Insert(10, 1, FALSE, nullptr), 0);
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  ASSERT_EQ(qxGetObjectGeometry(item, &geometry), qxOK);
  for (int i = 0; i < 4; ++i) {
    // The old frame is lost: its left edge goes from 0x10000 to 0x8000, the value of the bounds,
    // while the bounds themselves do not change.
    EXPECT_EQ(geometry.frame[i].value, bounds[i]) << i;
    EXPECT_EQ(geometry.bounds[i].value, bounds[i]) << i;
  }
  EXPECT_EQ(CountMembers(view->GetItemSelection()), 1);
  EXPECT_EQ(qxIsSelected(view->GetPort(), Slide(1), item), qxOK);
  qxDisposeObject(list);
}

TEST_F(InsertTest, MastersThatCameInAreShownInTheActiveTab) {
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(Presentation(), nullptr, qxTypeMaster, &master), qxOK);
  bxCTabView tabs;
  CCreateContext context{};
  context.m_pCurrentDoc = doc.get();
  ASSERT_TRUE(tabs.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 400, 300}, &frame, 0xE900, &context));
  ASSERT_TRUE(tabs.SetViewIds(0, 300));
  auto* shown = dynamic_cast<TestView*>(tabs.AddView(RUNTIME_CLASS(TestView), &context));
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(tabs.ActivateView(shown));
  ASSERT_EQ(shown->EnsurePort(0xFE02), qxOK);
  bxFileProperties properties{};
  properties.kind = 44;
  qxLoadRequest request{};
  request.sourceKind = 1;
  request.source = &name;
  request.operation = 1;
  request.target = Presentation();
  // Both views run the same insert, and only one of them is a tab, so the difference in selection
  // afterwards comes from that alone.
  for (TestView* v : {view, shown}) {
    v->loadAnswer = qxOK;
    v->loadResultKind = 3100;
    // Each view gets its own copy, so nothing the first insert may change in the request reaches
    // the second.
    qxLoadRequest copy = request;
    EXPECT_EQ(v->InsertObject(&copy, &properties, FALSE, nullptr), 0);
  }
  EXPECT_EQ(qxIsSelected(view->GetPort(), Presentation(), master), 24) << "not a tab";
  EXPECT_EQ(qxIsSelected(shown->GetPort(), Presentation(), master), qxOK);
  shown->ReleasePort();
  shown->ReleaseSelectionLists();
  tabs.DestroyWindow();
}

TEST_F(InsertTest, InsertFileNeedsANameAndAFileThatOpens) {
  // Null and empty names are treated alike and answer 2, which callers can tell from the 9 for a
  // file that cannot be opened.
  EXPECT_EQ(view->InsertFile(nullptr, FALSE, nullptr, 1), 2);
  EXPECT_EQ(view->InsertFile("", FALSE, nullptr, 1), 2);
  EXPECT_EQ(view->InsertFile(PathOf("missing.qsd").c_str(), FALSE, nullptr, 1), 9);
  EXPECT_TRUE(view->loads.empty());
}

TEST_F(InsertTest, MemoryBlocksAndClipboardDataAreTheirKindsFromTheirBytes) {
  SelectPage(view, Slide(1));
  const char text[] = "Clipboard words\r\n";
  // The terminating zero is left out, so the kind has to be found from the block's bytes and size
  // and not by reading up to a terminator.
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text - 1);
  std::memcpy(::GlobalLock(block), text, sizeof text - 1);
  ::GlobalUnlock(block);
  // The forced failure is meant for the clipboard insert further down; the memory insert is turned
  // away with 22 before any load.
  view->loadAnswer = qxFileError;
  // Text from memory, with no place flag, is not insertable here.
  EXPECT_EQ(view->InsertMemoryFile(block, FALSE, nullptr, FALSE), 22);
  ::GlobalFree(block);

  EXPECT_EQ(view->InsertClipboardData(TRUE, CF_TEXT), 9) << "an empty clipboard";
  // This block does include the terminating zero, since CF_TEXT data must end with one.
  HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  std::memcpy(::GlobalLock(data), text, sizeof text);
  ::GlobalUnlock(data);
  // Once SetClipboardData succeeds the system owns the block, so unlike the first one it is not
  // freed here.
  ASSERT_TRUE(::OpenClipboard(0));
  ::EmptyClipboard();
  ::SetClipboardData(CF_TEXT, data);
  ::CloseClipboard();
  const LONG items = CountItems(Slide(1));
  EXPECT_EQ(view->InsertClipboardData(TRUE, CF_TEXT), qxFileError);
  // The records were not cleared after the memory insert, so a count of one also proves that it
  // never asked for a load.
  ASSERT_EQ(view->loads.size(), 1u);
  EXPECT_EQ(view->loads.front().sourceKind, 4);
  // A clipboard load has no data pointer of its own: the source field carries the format number
  // itself and must not be dereferenced.
  EXPECT_EQ(view->loads.front().source, reinterpret_cast<void*>(static_cast<UINT_PTR>(CF_TEXT)));
  EXPECT_EQ(view->loads.front().operation, 1106);
  // The load failed, so the text item made for it has been removed again.
  EXPECT_EQ(CountItems(Slide(1)), items);
}

}  // namespace
