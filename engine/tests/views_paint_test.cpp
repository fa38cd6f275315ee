// Painting a view's page with its selection marks and hit testing it, on a
// 200 x 150 page shown at its own size.
#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <platform/gdi/png.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <qndtest/outside_tools.h>

#include "model/engine_state.h"
#include "model/model.h"
#include "objects/object_list.h"
#include "render/draw_state.h"
#include "render/item_painter.h"
#include "render/paint.h"
#include "render/outline.h"
#include "render/pen_state.h"
#include "render/shape_item.h"
#include "views/view_ports.h"

namespace views_paint {

// The page rectangle in the requests has this same size, so a page coordinate is also the pixel to
// probe on the canvas.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 24-bit DIB section in a memory DC, white.
class Canvas {
 public:
  Canvas(int width, int height) {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, with row 0 at the top like the page. The
    // format is 24 bits a pixel, uncompressed.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first
    // and the DC is deleted last.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The destructor releases the handles, so a copy would release them a second time.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  // The mask drops the top byte so that the result compares equal to an RGB value. Off the bitmap
  // GetPixel gives CLR_INVALID, which the mask turns into white, so probe points must lie inside
  // the canvas.
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y) & 0xFFFFFF; }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

// Runs the command through the shell and returns its output with the error stream merged in. The
// result is empty when the pipe cannot be opened, and the exit status is dropped, so callers judge
// by the text alone.
std::string Shell(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

// Paints a view from inside a page print, as a host repainting then would.
class PaintingWhilePrinting : public engine::ItemPainter {
 public:
  qxObject* port = nullptr;
  qxObject* page = nullptr;
  qxPaintRequest* request = nullptr;
  // Stays at -1 when the print never calls the painter, which tells that case from a nested paint
  // that ran.
  LONG result = -1;
  void gfxPaintItemMapped(qxItem*, const RECT&, const RECT&, BOOL) override { result = qxPaintView(port, page, request); }
};

// Pages, items and the port are made here with the engine's internal calls, while painting and hit
// testing go through the public ones. The slide and its items belong to the presentation and go
// with it in TearDown.
class ViewsPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presentation = objNewPresentation();
    ASSERT_NE(presentation, nullptr);
    presentation->pageSetup.unscaled = {0, 0, kWidth, kHeight};
    presentation->pageSetup.cached = {-32000, 0, 0, 0};
    slide = objNewSlide();
    objLinkPage(presentation, slide, kInsertLast, nullptr);
    ASSERT_EQ(vwCreateViewPort(0xFE00, reinterpret_cast<qxObject*>(presentation), &port), qxOK);
    previousDC = gfxState().dc;
  }
  void TearDown() override {
    // The port goes before the presentation it was made for. The canvases of the test body are
    // destroyed by now, so the drawing state gets its earlier DC back instead of keeping one that
    // no longer exists.
    vwDisposeViewPort(port);
    gfxSetCurrentDC(previousDC);
    gfxSetPenState(0, 0, nullptr, 0);
    objFreePresentation(presentation);
    // The preferences are engine-wide and outlast the fixture; the tests that switch this on rely
    // on its being switched off here.
    engState().preferences.selectInRect = 0;
  }
  // Frame and bounds get the same rectangle and both style colours the same colour, so the probes
  // need not care which of them a painter uses. The flags decide whether the item is filled,
  // framed or neither.
  qxItem* AddItem(BYTE kind, const RECT& r, WORD flags, COLORREF colour = kBlue) {
    qxItem* item = objNewItem(slide);
    item->type = type_code::kItemClass | kind;
    item->frame.unscaled = item->bounds.unscaled = r;
    item->frame.cached = item->bounds.cached = {-32000, 0, 0, 0};
    item->style->flags = flags;
    item->style->colors[0] = item->style->colors[1] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    objInsertItem(slide, item);
    return item;
  }
  // Adds to the slide's own list on the port without going through qxSelect. An ASSERT in this
  // helper leaves the helper, not the test that called it.
  void Select(qxItem* item) {
    ASSERT_TRUE(vwApplySelection(vwGetSelectionList(port, reinterpret_cast<qxObject*>(slide), 0),
                                 reinterpret_cast<qxObject*>(item), kSelectAdd, 0x0101));
  }
  // The record keeps a pointer to the caller's dcObject, which must therefore live as long as the
  // request is used and can be pointed at another canvas between two paints.
  qxPaintRequest DrawRequest(qxDCObject* dcObject) {
    qxPaintRequest request{};
    request.dcObject = dcObject;
    request.pageRect = {0, 0, kWidth, kHeight};
    request.backgroundColor = 0x00FFFFFF;
    request.marks = 1;
    return request;
  }
  // The result starts as null, so a miss reads as null. For a point the result is the item itself;
  // for a marquee it is a list that the caller must destroy. The request is taken by reference so
  // that a test can carry one record through several hits.
  qxObject* Hit(const RECT& area, qxHitRequest& request) {
    qxObject* out = nullptr;
    EXPECT_EQ(qxHitTest(port, &area, &request, &out), qxOK);
    return out;
  }
  qxHitRequest HitRequest() {
    qxHitRequest request{};
    request.pageRect = {0, 0, kWidth, kHeight};
    request.page = reinterpret_cast<qxObject*>(slide);
    return request;
  }
  // A point travels in a RECT: left and top hold the position, and kHitPoint in the right member
  // tells it from a marquee.
  static RECT Point(LONG x, LONG y) { return {x, y, kHitPoint, 0}; }

  qxPresentation* presentation = nullptr;
  qxPage* slide = nullptr;
  qxObject* port = nullptr;
  HDC previousDC = 0;
};

TEST_F(ViewsPaintTest, ArgumentsAreChecked) {
  qxPaintRequest request{};
  EXPECT_EQ(qxPaintView(nullptr, reinterpret_cast<qxObject*>(slide), &request), qxBadArgument);
  EXPECT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(presentation), &request), qxWrongType);
  qxItem* loose = objNewItem(nullptr);
  // The item has to be without a page for the check to reach qxNoContainer; an item on a slide
  // would be a valid thing to paint from.
  loose->page = nullptr;
  EXPECT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(loose), &request), qxNoContainer);
  objFreeItem(loose);
  qxHitRequest hit{};
  qxObject* out = nullptr;
  const RECT point = Point(1, 1);
  // The hit record is still zeroed here, so its page is null; the next call gives it a page of the
  // wrong type instead.
  EXPECT_EQ(qxHitTest(port, &point, &hit, &out), qxBadArgument);
  hit.page = reinterpret_cast<qxObject*>(presentation);
  EXPECT_EQ(qxHitTest(port, &point, &hit, &out), qxWrongType);
}

TEST_F(ViewsPaintTest, PaintsTheBackgroundColourAndTheItems) {
  AddItem(1, {20, 20, 60, 60}, kStyleFills);
  Canvas canvas(kWidth, kHeight);
  qxDCObject dcObject{nullptr, canvas.dc()};
  qxPaintRequest request = DrawRequest(&dcObject);
  request.backgroundColor = 0x0000FF00;  // green
  ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  // (5, 5) lies outside the item's 20 to 60 square and shows the background, while (40, 40) is its
  // centre.
  EXPECT_EQ(canvas.At(5, 5), RGB(0, 255, 0));
  EXPECT_EQ(canvas.At(40, 40), kBlue);
  // The call writes into the caller's request: prepared was 0 before it. The zoom comes from
  // fitting a page 200 wide into a rectangle 200 wide, and marks comes back as it was given.
  EXPECT_EQ(request.prepared, 1);
  EXPECT_EQ(request.zoomX, 0x10000);
  EXPECT_EQ(request.marks, 1);
  // The items keep their stored rectangles.
  EXPECT_EQ(slide->firstItem->frame.unscaled.right, 60);
}

TEST_F(ViewsPaintTest, PaintingWhilePrintingFillsTheWindowColour) {
  // This is the one item on the page, so the print's call for it is what runs the nested paint.
  AddItem(item_kind::kText, {10, 10, 50, 30}, 0);
  Canvas canvas(kWidth, kHeight);
  qxDCObject dcObject{nullptr, canvas.dc()};
  qxPaintRequest request = DrawRequest(&dcObject);
  PaintingWhilePrinting painting;
  painting.port = port;
  painting.page = reinterpret_cast<qxObject*>(slide);
  painting.request = &request;
  engine::InstallItemPainter(&painting);
  Canvas printer(kWidth, kHeight);
  qxPrinterDC printerDC{nullptr, printer.dc()};
  qxPrintRequest print{};
  print.printer = &printerDC;
  // Checked with EXPECT because an ASSERT would return at once and leave the engine holding a
  // pointer to the local painter. The painter is taken out before the results are looked at.
  EXPECT_EQ(qxPrintPage(reinterpret_cast<qxObject*>(slide), &print), qxOK);
  engine::InstallItemPainter(nullptr);
  EXPECT_EQ(painting.result, qxOK);
  // The centre of the page lies clear of the text item, which ends at (50, 30). The request asked
  // for white, but during a print the system's window colour is what fills the page.
  EXPECT_EQ(canvas.At(100, 75), GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
}

TEST_F(ViewsPaintTest, SelectionMarksMatchTheirPicture) {
  // The rectangle's top edge runs from x = 30 to 90, so its middle handle is centred on x = 60,
  // over the blue fill. The handle at the corner (30, 30) also covers (27, 27), which is still
  // white paper.
  qxItem* rect = AddItem(1, {30, 30, 90, 80}, kStyleFills);
  qxItem* text = AddItem(item_kind::kText, {110, 40, 180, 100}, 0);
  Select(rect);
  Canvas canvas(kWidth, kHeight);
  qxDCObject dcObject{nullptr, canvas.dc()};
  qxPaintRequest request = DrawRequest(&dcObject);
  ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  // The handles invert: white squares on white paper turn black, on blue yellow.
  EXPECT_EQ(canvas.At(60, 30), RGB(255, 255, 0));
  EXPECT_EQ(canvas.At(30 - 3, 30 - 3), RGB(0, 0, 0));
  // A single selected text item gets a grey frame too.
  vwApplySelection(vwGetSelectionList(port, reinterpret_cast<qxObject*>(slide), 0), reinterpret_cast<qxObject*>(text),
                   kSelectOnly, 0x0108);
  Canvas marked(kWidth, kHeight);
  // The request points at dcObject, so changing the DC in it sends the next paint to the new
  // canvas.
  dcObject.dc = marked.dc();
  ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  QND_REQUIRE_PROGRAMS("compare");
  const std::string golden = std::string(std::getenv("QND_TEST_DATA")) + "/pixels/selection_marks.png";
  // The picture is rewritten when the variable is exactly "1". The comparison still runs
  // afterwards, then against the picture just saved.
  if (const char* update = std::getenv("QND_UPDATE_GOLDENS"); update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(QndSaveDCPng(marked.dc(), golden.c_str()));
  }
  ASSERT_TRUE(std::filesystem::exists(golden));
  const std::string ours = (std::filesystem::temp_directory_path() / "views_selection_marks.png").string();
  ASSERT_TRUE(QndSaveDCPng(marked.dc(), ours.c_str()));
  // ImageMagick's compare prints the number of differing pixels on its error stream, which Shell
  // merges into the text; null: discards the difference image. If the text does not start with a
  // number the read fails, and the whole output becomes the failure message.
  std::istringstream count(Shell("compare -metric AE '" + ours + "' '" + golden + "' null:"));
  long differing = -1;
  ASSERT_TRUE(count >> differing) << count.str();
  EXPECT_EQ(differing, 0);
  std::filesystem::remove(ours);
}

// A shape whose shadow reads as none gets it with its offset, as the Tunepad's
// Shadow page gives it; the shadow then shows beside the shape.
TEST_F(ViewsPaintTest, AShadowSwitchedOnWithItsOffsetPaintsBesideEllipsesAndRectangles) {
  constexpr COLORREF kGrey = RGB(128, 128, 128);
  for (BYTE kind : {item_kind::kRectangle, BYTE{qxKindEllipse}}) {
    // The kind is a BYTE, which would print as a character, so it is widened to int for the
    // message.
    SCOPED_TRACE(static_cast<int>(kind));
    qxItem* shape = AddItem(kind, {40, 30, 120, 90}, kStyleFills);
    auto* object = reinterpret_cast<qxObject*>(shape);
    qxStyleAttrs read{};
    // A state member marked valid asks for that attribute; those left at zero are not asked for.
    // The state stays valid on return, and kind 0 means no shadow.
    read.shadowKindState = qxStateValid;
    ASSERT_EQ(qxGetObjectStyle(object, &read), qxOK);
    EXPECT_EQ(read.shadowKindState, qxStateValid);
    EXPECT_EQ(LONG{read.shadowKind}, 0);
    qxStyleAttrs set{};
    // The same state members choose what a set call changes. The shadow's mode is among them, and
    // its value is the zero left by the initializer.
    set.shadowKindState = set.shadowModeState = set.shadowColor1State = qxStateValid;
    set.shadowOffsetXState = set.shadowOffsetYState = qxStateValid;
    set.shadowKind = 1;
    set.shadowColor1 = 0x00808080;
    set.shadowOffsetX = set.shadowOffsetY = qxMeasure{2, 300};  // twips
    ASSERT_EQ(qxSetObjectStyle(object, &set), qxOK);
    // 300 twips are 15 points, but how many page units that makes is read back from the style, not
    // assumed. At least 10 are needed for the probes: with 10, the one below the shape is at y =
    // 90 + 10 - 3 = 97, seven below the blue edge.
    const LONG dx = shape->style->groups[3].value, dy = shape->style->groups[4].value;
    ASSERT_GE(dx, 10);
    ASSERT_GE(dy, 10);
    Canvas canvas(kWidth, kHeight);
    qxDCObject dcObject{nullptr, canvas.dc()};
    qxPaintRequest request = DrawRequest(&dcObject);
    ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
    EXPECT_EQ(canvas.At(80, 60), kBlue);
    // Below the shape, just inside the bottom of its moved copy, and to its right.
    EXPECT_EQ(canvas.At(80 + dx, 90 + dy - 3), kGrey);
    EXPECT_EQ(canvas.At(120 + dx - 3, 60 + dy), kGrey);
    // Three pixels past the shadow's right edge the paper is white again, so the shadow has moved
    // with the offset and not just grown around the shape.
    EXPECT_EQ(canvas.At(120 + dx + 3, 60 + dy), RGB(255, 255, 255));
    // The next kind must start from an empty slide, or the pixels of this shape would answer for
    // it.
    objUnlinkItem(shape, TRUE);
    objFreeItem(shape);
  }
}

// A clip outline (a picture's matte) bounds what the item paints: a polygon
// as it stands, a Bezier chain as its flattened curve; without it the whole
// item paints. The geometry record reads it back.
TEST_F(ViewsPaintTest, AClipOutlineBoundsThePaintingAsAPolygonOrAFlattenedCurve) {
  // The item is 100 x 75, the size of both outlines' bounds, so outline points map one to one: (0,
  // 0) is page point (40, 30).
  qxItem* item = AddItem(1, {40, 30, 140, 105}, kStyleFills);
  auto* object = reinterpret_cast<qxObject*>(item);
  auto paint = [&](Canvas& canvas) {
    qxDCObject dcObject{nullptr, canvas.dc()};
    qxPaintRequest request = DrawRequest(&dcObject);
    ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  };
  // The item gets its own copy and the previous one is freed, so the outlines in the test stay
  // with their unique_ptrs. The byte in the file record tells a Bezier chain from a polygon.
  auto setClip = [&](const qxShapeOutline* clip, bool bezier) {
    gfxFreeOutline(static_cast<qxShapeOutline*>(item->outline3));
    item->outline3 = clip != nullptr ? gfxCopyOutline(clip) : nullptr;
    item->file.bytes[1] = bezier ? 1 : 0;
  };
  auto readClip = [&] {
    qxGeometryAttrs read{};
    read.pathState = qxStateValid;
    EXPECT_EQ(qxGetObjectGeometry(object, &read), qxOK);
    return read;
  };
  EXPECT_EQ(readClip().pathState, qxStateValid);
  EXPECT_EQ(readClip().path, nullptr);

  // A triangle over the top-left half of the item.
  std::unique_ptr<qxShapeOutline, void (*)(qxShapeOutline*)> triangle(gfxNewOutline(3), gfxFreeOutline);
  triangle->points[0] = {0, 0};
  triangle->points[1] = {100, 0};
  triangle->points[2] = {0, 75};
  triangle->count = 3;
  gfxShapeBounds(triangle.get(), FALSE);
  setClip(triangle.get(), false);
  const qxGeometryAttrs read = readClip();
  EXPECT_EQ(read.pathState, qxStateValid);
  // The geometry record hands out the item's own outline, not a copy. It must not be freed by the
  // reader, and the next setClip ends its life.
  ASSERT_EQ(read.path, item->outline3);
  {
    Canvas canvas(kWidth, kHeight);
    paint(canvas);
    // In outline coordinates this is (20, 10), and 20/100 + 10/75 is about 0.33, inside the
    // slanted edge. The next probe is (90, 65), where the sum is about 1.77, well outside it.
    EXPECT_EQ(canvas.At(60, 40), kBlue);
    EXPECT_EQ(canvas.At(130, 95), RGB(255, 255, 255)) << "outside the triangle";
  }

  // One curve from (0, 0) to (100, 0) bulging down to 75: as four points
  // it would be the whole square, flattened it leaves the lower corners.
  std::unique_ptr<qxShapeOutline, void (*)(qxShapeOutline*)> dome(gfxNewOutline(4), gfxFreeOutline);
  dome->points[0] = {0, 0};
  dome->points[1] = {0, 100};
  dome->points[2] = {100, 100};
  dome->points[3] = {100, 0};
  dome->count = 4;
  // The bounds are set by hand to the extent of the curve, not of its control points: halfway
  // along, y = 300 x 0.5 x 0.5 = 75, although the control points go down to 100.
  dome->bounds = {0, 0, 100, 75};
  setClip(dome.get(), true);
  EXPECT_EQ(readClip().pathState, qxStateValid | qxPathBezier);
  {
    Canvas canvas(kWidth, kHeight);
    paint(canvas);
    EXPECT_EQ(canvas.At(90, 70), kBlue) << "inside the curve";
    // This is (5, 70) in the outline. Where the curve passes x = 5 it is only about 35 deep, so
    // the point lies outside the curve but inside the square of its control points.
    EXPECT_EQ(canvas.At(45, 100), RGB(255, 255, 255)) << "beside the curve, inside its control points";
  }

  setClip(nullptr, false);
  Canvas canvas(kWidth, kHeight);
  paint(canvas);
  EXPECT_EQ(canvas.At(130, 95), kBlue);
  EXPECT_EQ(canvas.At(45, 100), kBlue);
}

TEST_F(ViewsPaintTest, APolygonsPointsGetBlueMarks) {
  qxItem* polygon = AddItem(5, {20, 20, 120, 70}, kStyleFrames);
  qxShapeOutline* outline = gfxNewOutline(3);
  outline->points[0] = {0, 0};
  outline->points[1] = {100, 0};
  outline->points[2] = {50, 50};
  outline->count = 3;
  gfxShapeBounds(outline, FALSE);
  // The outline is handed to the item, and the test does not free it.
  polygon->outlines[0] = outline;
  Select(polygon);
  Canvas canvas(kWidth, kHeight);
  qxDCObject dcObject{nullptr, canvas.dc()};
  qxPaintRequest request = DrawRequest(&dcObject);
  ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  // The outline is as large as the item, 100 x 50, so its points are just shifted by (20, 20):
  // (100, 0) is marked at (120, 20) and (50, 50) at (70, 70).
  EXPECT_EQ(canvas.At(120, 20), kBlue);
  EXPECT_EQ(canvas.At(70, 70), kBlue);
  EXPECT_EQ(canvas.At(20, 20), kBlue);
}

TEST_F(ViewsPaintTest, CallbackModeHandsOverTheAreasItWouldPaint) {
  // The callback is a plain function pointer, so its lambda can capture nothing and reaches the
  // vector because it is static. It has to be emptied first, as a static keeps its content when
  // the test is repeated.
  static std::vector<RECT> areas;
  areas.clear();
  AddItem(1, {20, 20, 60, 60}, kStyleFills);
  qxPaintRequest request{};
  request.mode = 1;
  // The page is shown away from the origin, so the areas prove to be in the coordinates of the
  // page rectangle: the item's left edge is at 100 + 20 = 120 and the area must reach at least to
  // 114. No DC is given in this mode.
  request.pageRect = {100, 50, 100 + kWidth, 50 + kHeight};
  request.invalidate = [](void*, const RECT* rect, LONG) { areas.push_back(*rect); };
  ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LE(areas[0].left, 100 + 20 - 6);
  EXPECT_GE(areas[0].right, 100 + 60 + 6);
  EXPECT_LE(areas[0].top, 50 + 20 - 6);
}

TEST_F(ViewsPaintTest, CallbackModeGrowsTheAreaAroundThePointMarksToo) {
  static std::vector<RECT> areas;
  areas.clear();
  qxItem* polygon = AddItem(5, {20, 20, 120, 70}, kStyleFrames);
  qxShapeOutline* outline = gfxNewOutline(3);
  outline->points[0] = {0, 0};
  outline->points[1] = {100, 0};
  outline->points[2] = {50, 50};
  outline->count = 3;
  gfxShapeBounds(outline, FALSE);
  polygon->outlines[0] = outline;
  // The polygon is not selected and marks is 0, yet its point marks count towards the area.
  qxPaintRequest request{};
  request.mode = 1;
  request.pageRect = {100, 50, 100 + kWidth, 50 + kHeight};
  request.invalidate = [](void*, const RECT* rect, LONG) { areas.push_back(*rect); };
  ASSERT_EQ(qxPaintView(port, reinterpret_cast<qxObject*>(slide), &request), qxOK);
  ASSERT_EQ(areas.size(), 1u);
  // The mark of the point at (20, 20) reaches 3 pixels out; the area grows 6 more.
  EXPECT_LE(areas[0].left, 100 + 20 - 3 - 6);
  EXPECT_LE(areas[0].top, 50 + 20 - 3 - 6);
  EXPECT_GE(areas[0].right, 100 + 120 + 4 + 6);
  // Together with the check above, this leaves the left edge between 108 and 111.
  EXPECT_GT(areas[0].left, 100 + 20 - 3 - 6 - 4) << "no wider than the pen's extent";
}

TEST_F(ViewsPaintTest, AnUnfilledRectangleIsHitOnItsFrameOnly) {
  qxItem* frame = AddItem(1, {40, 40, 120, 100}, kStyleFrames);
  qxHitRequest request = HitRequest();
  // The centre of the frame is a miss until selectInRect is on, while a point on the left edge
  // hits in either case. The preference does not reach outside the rectangle, as the last probe
  // shows.
  EXPECT_EQ(Hit(Point(80, 70), request), nullptr);
  EXPECT_EQ(Hit(Point(40, 70), request), reinterpret_cast<qxObject*>(frame));
  engState().preferences.selectInRect = 1;
  EXPECT_EQ(Hit(Point(80, 70), request), reinterpret_cast<qxObject*>(frame));
  EXPECT_EQ(Hit(Point(10, 10), request), nullptr);
}

TEST_F(ViewsPaintTest, TheLastHitIsTriedFirstWhileItIsStillThere) {
  qxItem* back = AddItem(1, {20, 20, 100, 100}, kStyleFills);
  qxItem* front = AddItem(1, {60, 60, 140, 140}, kStyleFills);
  // The same request serves all three hits. (30, 30) lies in the back item alone; (80, 80) lies in
  // both.
  qxHitRequest request = HitRequest();
  EXPECT_EQ(Hit(Point(30, 30), request), reinterpret_cast<qxObject*>(back));
  // Where both lie, the last hit wins over the front one.
  EXPECT_EQ(Hit(Point(80, 80), request), reinterpret_cast<qxObject*>(back));
  objUnlinkItem(back, TRUE);
  objFreeItem(back);
  // The item hit last has been freed, so it may neither be returned nor read, and the search has
  // to come to the front one.
  EXPECT_EQ(Hit(Point(80, 80), request), reinterpret_cast<qxObject*>(front));
}

TEST_F(ViewsPaintTest, AThinLineIsHitFromFourPixelsAway) {
  // The line's rectangle has no height, so selectInRect adds no inside to hit. At y = 60 it is hit
  // from 56 and 64, four pixels off, and missed from 66, six pixels off.
  qxItem* line = AddItem(3, {20, 60, 180, 60}, kStyleFrames);
  engState().preferences.selectInRect = 1;
  qxHitRequest request = HitRequest();
  EXPECT_EQ(Hit(Point(100, 64), request), reinterpret_cast<qxObject*>(line));
  EXPECT_EQ(Hit(Point(100, 56), request), reinterpret_cast<qxObject*>(line));
  EXPECT_EQ(Hit(Point(100, 66), request), nullptr);
}

TEST_F(ViewsPaintTest, AMarqueeTakesItemsInsideItOrTouchingIt) {
  qxItem* inside = AddItem(1, {20, 20, 40, 40}, kStyleFills);
  qxItem* touched = AddItem(1, {50, 20, 90, 40}, kStyleFills);
  qxHitRequest request = HitRequest();
  // The marquee ends at x = 70: the first item lies wholly inside, and the second, from 50 to 90,
  // is cut by its right edge.
  const RECT marquee{10, 10, 70, 50};
  qxObject* found = Hit(marquee, request);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(objListMembers(found), (std::vector<qxObject*>{reinterpret_cast<qxObject*>(inside)}));
  // The list was made for this call and is the caller's to destroy; the items in it stay on the
  // page.
  objListDestroy(reinterpret_cast<qxObjectList*>(found));
  request.touching = 1;
  found = Hit(marquee, request);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(objListMembers(found),
            (std::vector<qxObject*>{reinterpret_cast<qxObject*>(inside), reinterpret_cast<qxObject*>(touched)}));
  objListDestroy(reinterpret_cast<qxObjectList*>(found));
  const RECT empty{150, 100, 190, 140};
  // A marquee that finds nothing gives null, not an empty list, even with touching still switched
  // on.
  EXPECT_EQ(Hit(empty, request), nullptr);
}

}  // namespace views_paint
