/*
 * Draws objects, prints pages and previews shapes into in-memory bitmaps, then checks the pixels
 * or the calls that were logged. Canvas owns the bitmap and reads it back as plain RGB bytes,
 * while PrintRendering, PrintPainting and PrintDevice take the place of the print settings, the
 * item painter and the text device and record what reaches them. DrawingTest installs the first
 * two before it creates a presentation and removes them only after that presentation is disposed.
 * A test that needs a text device, or no recording painter, arranges that itself.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <qnden50/drawing.h>
#include <qnden50/properties.h>
#include <qndtest/outside_tools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "model/model.h"
#include "objects/object_list.h"
#include "render/item_painter.h"
#include "render/paint.h"
#include "render/print_settings.h"
#include "render/shapes.h"
#include "tests/fakes.h"
#include "tests/solid_picture.h"
#include "text/txdevice.h"

namespace drawing_test {

qxObject* AsObject(void* record) { return static_cast<qxObject*>(record); }

// A 24-bit top-down bitmap selected into a memory DC, white to start.
class Canvas {
 public:
  Canvas(LONG width, LONG height) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(0);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row 0 in memory is the top row and Rgb can
    // walk the rows in order.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    bits_ = static_cast<BYTE*>(bits);
    // The DC's original bitmap is kept because it has to be selected back before the new one can
    // be deleted.
    old_ = SelectObject(dc_, bitmap_);
    PatBlt(dc_, 0, 0, width, height, WHITENESS);
  }
  ~Canvas() {
    // The order matters: a bitmap that is still selected into a DC cannot be deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  // qxDrawObject of the object over the whole canvas.
  LONG Draw(qxObject* object, LONG actorFrame = 0) const {
    qxContext context{type_code::kContext, 0, dc_};
    // The request starts zeroed, so left and top stay 0 and the rectangle covers the canvas
    // exactly.
    qxDrawRequest request{};
    request.context = &context;
    request.right = width_;
    request.bottom = height_;
    request.actorFrame = actorFrame;
    return qxDrawObject(object, &request);
  }
  // Red, green, blue of each pixel, rows top to bottom.
  std::vector<BYTE> Rgb() const {
    std::vector<BYTE> out;
    // Rows of a DIB are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes
    // 12. The output of Rgb has no padding, so offsets into it use the width alone.
    const LONG stride = (width_ * 3 + 3) & ~3;
    for (LONG y = 0; y < height_; ++y) {
      for (LONG x = 0; x < width_; ++x) {
        const BYTE* p = bits_ + y * stride + x * 3;
        // A 24-bit DIB stores blue first, hence the reversed order.
        out.insert(out.end(), {p[2], p[1], p[0]});
      }
    }
    return out;
  }

 private:
  LONG width_;
  LONG height_;
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
  BYTE* bits_ = nullptr;
};

class PrintRendering : public engine::PrintSettings {
 public:
  std::vector<std::array<LONG, 6>> settings;
  // Six different starting values, so that a test can tell whether printing put back exactly what
  // it found.
  std::array<LONG, 6> current{1, 2, 3, 4, 5, 6};
  std::vector<std::pair<BOOL, COLORREF>> outputs;
  void gfxGetPrintSettings(LONG out[6]) override { std::copy(current.begin(), current.end(), out); }
  // Logs the new values as well as adopting them, so both the temporary settings of a print and
  // their restoration appear in the list.
  void gfxSetPrintSettings(const LONG in[6]) override {
    std::copy(in, in + 6, current.begin());
    settings.push_back(current);
  }
  void gfxSetPrinterOutput(BOOL on, COLORREF colour) override { outputs.emplace_back(on, colour); }
};

// Records each item painted and the slide it shows while it is painted.
class PrintPainting : public engine::ItemPainter {
 public:
  std::vector<const qxItem*> painted;
  std::vector<std::pair<const qxItem*, qxObject*>> shown;
  qxObject* nested = nullptr;
  const qxPrintRequest* request = nullptr;
  // No call that ran leaves -1 here by intent; it marks that no nested print has been tried yet.
  LONG nestedStatus = -1;
  void gfxPaintItemMapped(qxItem* item, const RECT&, const RECT&, BOOL) override {
    painted.push_back(item);
    // The slide has to be read during painting, because the link between a placeholder and its
    // slide is gone once the print returns.
    shown.emplace_back(item, reinterpret_cast<qxObject*>(gfxPrintedSlide(item)));
    // Starts a second print while the outer one is still running. With several placeholders this
    // happens once per item, and the status of the last attempt is kept.
    if (nested != nullptr) nestedStatus = qxPrintPage(nested, request);
  }
};

class PrintDevice : public TextDevice {
 public:
  // Construction installs the device and destruction uninstalls it, so a local variable covers
  // exactly one test. The destructor installs null and does not bring back a device that was there
  // before.
  PrintDevice() { txInstallDevice(this); }
  ~PrintDevice() override { txInstallDevice(nullptr); }
  std::vector<std::pair<qxObject*, HDC>> devices;
  void SetPrintDevice(qxObject* context, HDC dc, const DEVMODEA*) override { devices.emplace_back(context, dc); }
};

class DrawingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The recorders are in place before the presentation exists, so whatever its creation asks of
    // them already reaches these objects.
    engine::InstallPrintSettings(&rendering);
    engine::InstallItemPainter(&painting);
    ASSERT_EQ(qxCreateObject(type_code::kPresentation, &presentation, nullptr), qxOK);
    // The first slide comes with the new presentation and goes with it; tests must not dispose it.
    slide = reinterpret_cast<qxPresentation*>(presentation)->firstSlide;
  }
  void TearDown() override {
    // The lists go first, while the slides they name still exist. The recorders are uninstalled
    // after the presentation is disposed, and before the fixture that holds them is destroyed.
    for (qxObjectList* list : lists) objListDestroy(list);
    EXPECT_EQ(qxDisposeObject(presentation), qxOK);
    engine::InstallItemPainter(nullptr);
    engine::InstallPrintSettings(nullptr);
    EngineTest::TearDown();
  }
  // A failure is reported but does not stop the test, and the result may then be null, so a caller
  // that dereferences it checks it first.
  qxObject* AddObject(qxObject* container, DWORD type) {
    qxObject* object = nullptr;
    EXPECT_EQ(qxAddNewObject(container, nullptr, type, &object), qxOK);
    return object;
  }
  qxObject* Sound() {
    qxObject* sound = nullptr;
    EXPECT_EQ(qxCreateObject(type_code::kSound, &sound, nullptr), qxOK);
    // The sound is placed in the presentation, and tests that call this do not dispose it
    // themselves.
    EXPECT_EQ(qxInsertObject(presentation, sound, nullptr), qxOK);
    return sound;
  }
  qxObject* presentation = nullptr;
  qxPage* slide = nullptr;
  std::vector<qxObjectList*> lists;
  PrintRendering rendering;
  PrintPainting painting;
};

TEST_F(DrawingTest, SoundDrawsItsBitmapTwiceItsSize) {
  QND_REQUIRE_PROGRAMS("convert");
  Canvas canvas(48, 48);
  qxContext context{type_code::kContext, 0, canvas.dc()};
  qxDrawRequest request{};
  request.context = &context;
  qxObject* sound = Sound();
  // An empty rectangle draws nothing.
  request.right = 48;
  // Only right is set so far, so the height is still 0. The call succeeds and the canvas stays
  // white.
  EXPECT_EQ(qxDrawObject(sound, &request), qxOK);
  EXPECT_EQ(canvas.Rgb(), std::vector<BYTE>(48 * 48 * 3, 0xFF));
  request.bottom = 48;
  ASSERT_EQ(qxDrawObject(sound, &request), qxOK);

  const std::string raw = ::testing::TempDir() + "sound_item_200.rgb";
  // The reference picture is made by an outside program. The point filter repeats pixels without
  // blending, and raw rgb output has no header and three bytes per pixel from the top row down,
  // which is the layout Rgb returns. A size of 48 after doubling means a source of 24 by 24.
  const std::string command = std::string("convert ") + QND_ENGINE_RESOURCES + "/sound_item.bmp -filter point -resize 200% -depth 8 rgb:" + raw;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(raw, std::ios::binary);
  const std::vector<BYTE> theirs{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(raw.c_str());
  EXPECT_EQ(canvas.Rgb(), theirs);
}

TEST_F(DrawingTest, ANewButtonDrawsItsFaceAndBandIntoAMemoryDC) {
  // PrintPainting only logs items and puts no pixels on the canvas, so it is removed here to let
  // the button be painted. TearDown may uninstall it again without effect.
  engine::InstallItemPainter(nullptr);
  auto* button = reinterpret_cast<qxItem*>(AddObject(AsObject(slide), type_code::kItemClass | item_kind::kButton));
  ASSERT_NE(button, nullptr);
  // Frame and bounds both match the canvas, so one unit is one pixel and the checked positions
  // fall where expected.
  button->frame.unscaled = button->bounds.unscaled = {0, 0, 48, 48};
  Canvas canvas(48, 48);
  ASSERT_EQ(canvas.Draw(AsObject(button)), qxOK);
  const std::vector<BYTE> rgb = canvas.Rgb();
  auto pixel = [&](LONG x, LONG y) {
    // Three bytes per pixel in unpadded rows: pixel (24, 24) starts at (24 * 48 + 24) * 3 = 3528.
    const size_t at = static_cast<size_t>((y * 48 + x) * 3);
    return std::vector<BYTE>(rgb.begin() + static_cast<std::ptrdiff_t>(at), rgb.begin() + static_cast<std::ptrdiff_t>(at) + 3);
  };
  const qxColor face = button->style->colors[0];
  EXPECT_EQ(pixel(24, 24), (std::vector<BYTE>{face.red, face.green, face.blue}));
  // The raised band lights the top edge.
  const std::vector<BYTE> top = pixel(24, 1);
  // The edge must differ from the face, or no band was drawn, and from white, or nothing was drawn
  // there at all.
  EXPECT_NE(top, pixel(24, 24));
  EXPECT_NE(top, (std::vector<BYTE>{0xFF, 0xFF, 0xFF}));
}

// An actor resource draws the cel the request counts from 0, fitted into the
// rectangle; past its last cel it shows its first.
TEST_F(DrawingTest, AnActorDrawsTheAskedCel) {
  auto* actor = reinterpret_cast<qxActor*>(objNewResource(type_code::kActor));
  ASSERT_NE(actor, nullptr);
  ASSERT_EQ(qxInsertObject(presentation, AsObject(actor), nullptr), qxOK);
  // The rectangle measures 8 by 4 like the cels, and the canvas of 48 by 24 has the same 2:1
  // shape. A fitted cel therefore fills the canvas completely, at six times its size.
  actor->rect = {-4, -2, 4, 2};
  const COLORREF colours[] = {RGB(192, 48, 32), RGB(32, 96, 192)};
  for (COLORREF colour : colours) {
    qxMediaInstance* cel = objNewMediaInstance();
    bxPackedDib dib = SolidDib(8, 4, colour);
    // The cel stores a global handle, while SolidDib returns a pointer, so the handle is looked up
    // from the pointer and the lock is then released.
    cel->dib = GlobalHandle(dib);
    GlobalUnlock(cel->dib);
    cel->rect = {0, 0, 8, 4};
    cel->kind = 1;
    cel->actor = &actor->head;
    objAddMediaInstance(&actor->head, cel);
  }
  struct Case {
    LONG frame;
    COLORREF shown;
  };
  // Two cels exist, so frames 0 and 1 pick them in order and frame 2 lies past the end.
  for (const Case& c : {Case{0, colours[0]}, Case{1, colours[1]}, Case{2, colours[0]}}) {
    Canvas canvas(48, 24);
    ASSERT_EQ(canvas.Draw(AsObject(actor), c.frame), qxOK) << c.frame;
    const std::vector<BYTE> rgb = canvas.Rgb();
    // The first pixel, the centre pixel (24, 12) at byte 1800 and the last pixel: together they
    // show that the colour reaches opposite corners.
    for (size_t at : {size_t{0}, static_cast<size_t>((12 * 48 + 24) * 3), rgb.size() - 3}) {
      EXPECT_EQ(rgb[at], GetRValue(c.shown)) << c.frame << " at " << at;
      EXPECT_EQ(rgb[at + 1], GetGValue(c.shown)) << c.frame << " at " << at;
      EXPECT_EQ(rgb[at + 2], GetBValue(c.shown)) << c.frame << " at " << at;
    }
  }
}

// A movie resource that is not playing draws its first frame stretched over
// the rectangle, again at each drawing; one whose file is gone shows only its name.
TEST_F(DrawingTest, AMovieDrawsItsCurrentFrame) {
  QND_REQUIRE_PROGRAMS("ffmpeg");
  const std::string dir = std::getenv("QND_TEST_TMP") != nullptr ? std::getenv("QND_TEST_TMP") : "/tmp";
  const std::string path = dir + "/red-then-blue.avi";
  // At 5 frames a second, 0.4 s gives two red frames and 0.6 s gives three blue ones, so red
  // pixels identify the start of the clip.
  const std::string command =
      "ffmpeg -v error -y -filter_complex 'color=c=0xC03020:size=80x40:rate=5:duration=0.4[a];"
      "color=c=0x2060C0:size=80x40:rate=5:duration=0.6[b];[a][b]concat=n=2:v=1:a=0' -c:v mjpeg -q:v 2 '" +
      path + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto* movie = reinterpret_cast<qxMovie*>(objNewResource(type_code::kMovie));
  ASSERT_NE(movie, nullptr);
  ASSERT_EQ(qxInsertObject(presentation, AsObject(movie), nullptr), qxOK);
  std::snprintf(movie->name, sizeof movie->name, "%s", "Spin");
  struct Case {
    std::string file;
    bool frameShown;
  };
  // The same movie object serves all three cases. Drawing the good path twice shows that a drawing
  // does not advance the clip, and switching to a missing file shows that no earlier frame is
  // reused.
  for (const Case& c : {Case{path, true}, Case{path, true}, Case{dir + "/no-such-movie.avi", false}}) {
    std::snprintf(movie->path, sizeof movie->path, "%s", c.file.c_str());
    Canvas canvas(60, 30);
    ASSERT_EQ(canvas.Draw(AsObject(movie)), qxOK) << c.file;
    const std::vector<BYTE> rgb = canvas.Rgb();
    size_t red = 0, inked = 0;
    for (size_t at = 0; at < rgb.size(); at += 3) {
      // The clip is compressed with loss, so each channel may differ from the requested colour by
      // up to 23.
      if (std::abs(rgb[at] - 0xC0) < 24 && std::abs(rgb[at + 1] - 0x30) < 24 && std::abs(rgb[at + 2] - 0x20) < 24) ++red;
      if (rgb[at] != 0xFF || rgb[at + 1] != 0xFF || rgb[at + 2] != 0xFF) ++inked;
    }
    if (c.frameShown) {
      EXPECT_EQ(red, rgb.size() / 3) << "the first frame does not cover the rectangle";
    } else {
      EXPECT_EQ(red, 0u);
      EXPECT_GT(inked, 0u) << "the movie's name is not shown";
    }
  }
}

TEST_F(DrawingTest, RequestsAndAvailability) {
  qxDrawRequest request{};
  // A zeroed request has no context to draw into and is refused. With the check-only flag the same
  // request succeeds, since nothing is drawn.
  EXPECT_EQ(qxDrawObject(Sound(), &request), qxBadArgument);
  request.flags = kDrawCheckOnly;
  EXPECT_EQ(qxDrawObject(Sound(), &request), qxOK);
  // A bare header on the stack is enough, because the object is rejected by its type. The
  // check-only flag is still set for this and the calls below.
  qxObject chart{type_code::kChart};
  EXPECT_EQ(qxDrawObject(&chart, &request), qxWrongType);
  qxObject* picture = nullptr;
  ASSERT_EQ(qxCreateObject(type_code::kPicture, &picture, nullptr), qxOK);
  reinterpret_cast<qxPicture*>(picture)->state.flags = 1;
  // The answer for a picture depends on its state flags: 1 reports missing media and 2 reports
  // that it can be drawn.
  EXPECT_EQ(qxDrawObject(picture, &request), qxNoMedia);
  reinterpret_cast<qxPicture*>(picture)->state.flags = 2;
  EXPECT_EQ(qxDrawObject(picture, &request), qxOK);
  EXPECT_EQ(qxDisposeObject(picture), qxOK);
  EXPECT_EQ(qxDrawObject(nullptr, &request), qxBadArgument);
}

TEST_F(DrawingTest, PrintMasterHandsTheSlidesToItsPlaceholders) {
  qxObject* master = AddObject(presentation, type_code::kPrintMaster);
  qxObject* placeholders[3];
  // Three placeholders face only two slides, so the last one must be painted without a slide.
  for (qxObject*& p : placeholders) p = AddObject(master, 0x0100 | item_kind::kPrintedSlide);
  qxObject* second = AddObject(presentation, type_code::kSlide);
  qxObjectList* list = objListNew();
  // Registered before anything can fail, so TearDown destroys the list even if an assertion ends
  // the test early.
  lists.push_back(list);
  list->memberType = type_code::kSlide;
  objListAddTail(list, AsObject(slide));
  objListAddTail(list, second);
  Canvas canvas(64, 48);
  qxPrinterDC printer{nullptr, canvas.dc()};
  qxPrintRequest request{};
  request.printer = &printer;
  request.clip = {0, 0, 64, 48};
  request.printValue = 7;
  request.switches[0] = 1;
  request.slides = AsObject(list);
  ASSERT_EQ(qxPrintPage(master, &request), qxOK);
  using Hand = std::pair<const qxItem*, qxObject*>;
  auto item = [&](int i) { return reinterpret_cast<const qxItem*>(placeholders[i]); };
  // Slides are handed out in list order, and a placeholder beyond the end of the list gets null.
  EXPECT_EQ(painting.shown, (std::vector<Hand>{{item(0), AsObject(slide)}, {item(1), second}, {item(2), nullptr}}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gfxPrintedSlide(item(i)), nullptr) << "handed back after the print: " << i;
  EXPECT_EQ(painting.painted.size(), 3u);
  // One call sets up the print, with the request's print value 7 in front, and the second restores
  // the values 1 to 6 that were current before.
  ASSERT_EQ(rendering.settings.size(), 2u);
  EXPECT_EQ(rendering.settings[0], (std::array<LONG, 6>{7, 0, 0, 0, 0, 1}));
  EXPECT_EQ(rendering.current, (std::array<LONG, 6>{1, 2, 3, 4, 5, 6}));

  // A print started from inside a print does nothing and says so.
  painting.nested = master;
  painting.request = &request;
  ASSERT_EQ(qxPrintPage(master, &request), qxOK);
  EXPECT_EQ(painting.nestedStatus, qxNothingDone);
  // Only the page can be printed this way; a placeholder on it is refused by its type.
  EXPECT_EQ(qxPrintPage(AsObject(placeholders[0]), &request), qxWrongType);
  request.printer = nullptr;
  EXPECT_EQ(qxPrintPage(master, &request), qxBadArgument);
}

TEST_F(DrawingTest, PrintModeTellsTheTextEngineAndTheRenderer) {
  PrintDevice text;
  auto* p = reinterpret_cast<qxPresentation*>(presentation);
  qxTextObject context{type_code::kTextContext, 0, nullptr, nullptr, 0, 0};
  // The presentation's own text context is set aside and put back before TearDown, so that
  // disposing the presentation never meets the record on this stack.
  qxObject* own = std::exchange(p->textContext, AsObject(&context));
  Canvas canvas(8, 8);
  DEVMODEA mode{};
  qxPrinterInfo printer{canvas.dc(), &mode};
  EXPECT_EQ(qxSetPrintMode(presentation, &printer, 1), qxOK);
  // The same call with these two fields filled in must change the colour passed to the renderer
  // from 0xFFFFFF to 0.
  mode.dmFields = 0x08000000;
  mode.dmMediaType = 2;
  EXPECT_EQ(qxSetPrintMode(presentation, &printer, 1), qxOK);
  EXPECT_EQ(qxSetPrintMode(presentation, &printer, 0), qxOK);
  p->textContext = own;
  using Device = std::pair<qxObject*, HDC>;
  // Switching the mode off passes a null DC to the text device, although the printer info still
  // carries one.
  EXPECT_EQ(text.devices, (std::vector<Device>{{AsObject(&context), canvas.dc()}, {AsObject(&context), canvas.dc()},
                                               {AsObject(&context), 0}}));
  using Output = std::pair<BOOL, COLORREF>;
  EXPECT_EQ(rendering.outputs, (std::vector<Output>{{TRUE, 0xFFFFFF}, {TRUE, 0}, {FALSE, 0}}));
  EXPECT_EQ(qxSetPrintMode(AsObject(slide), &printer, 1), qxWrongType);
  EXPECT_EQ(qxSetPrintMode(presentation, nullptr, 1), qxBadArgument);
}

TEST_F(DrawingTest, StarPreviewWithoutAPointCountHasFivePoints) {
  auto draw = [](LONG points) {
    auto canvas = std::make_unique<Canvas>(40, 40);
    qxPrinterDC dc{nullptr, canvas->dc()};
    const qxShapePreviewTarget target{&dc, {2, 2, 38, 38}, nullptr};
    qxShapePreviewStyle style{};
    style.fill.kind = 1;
    style.line.kind = 1;
    style.pointCount = points;
    EXPECT_EQ(qxDrawShapePreview(13, &target, &style), qxOK);
    return canvas->Rgb();
  };
  // The point count is shared state outside the preview, so a preview that changes it for its own
  // drawing has to restore it.
  const LONG before = gfxShapes().starPoints;
  const std::vector<BYTE> five = draw(5);
  // Without this check, two blank canvases would pass the comparison below.
  EXPECT_NE(five, std::vector<BYTE>(40 * 40 * 3, 0xFF));
  EXPECT_EQ(draw(0), five);
  // A different count must change the picture; otherwise the match between 0 and 5 would prove
  // nothing.
  EXPECT_NE(draw(7), five);
  EXPECT_EQ(gfxShapes().starPoints, before);
  EXPECT_EQ(qxDrawShapePreview(13, nullptr, nullptr), qxBadArgument);
}

// Fill kind 3 fills the rectangle from the gradient object's stops; an
// object of another type draws nothing.
TEST_F(DrawingTest, AGradientObjectFillsTheRectangleWithItsStops) {
  qxObject* gradient = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeDataPair, &gradient, nullptr), qxOK);
  qxGradientProps props{};
  props.multiColorState = props.stopsState = props.kindState = props.variantState = 1;
  props.multiColor = 1;
  props.kind = 1;  // horizontal, from left to right
  props.variant = 0;
  // Both stops have a zero middle byte, so green stays low whether the outer bytes are read as red
  // and blue or the other way round.
  props.stopColors.Add(0x0000FF);
  props.stopColors.Add(0xFF0000);
  props.stopPositions.Add(0);
  props.stopPositions.Add(0x8000);
  ASSERT_EQ(qxSetObjectProperties(gradient, &props), qxOK);
  auto draw = [](qxObject* object) {
    auto canvas = std::make_unique<Canvas>(64, 8);
    qxPrinterDC dc{nullptr, canvas->dc()};
    const qxShapePreviewTarget target{&dc, {0, 0, 64, 8}, nullptr};
    qxShapePreviewStyle style{};
    style.fill.kind = 3;
    style.fill.object = object;
    style.noShadow = 1;
    EXPECT_EQ(qxDrawShapePreview(1, &target, &style), qxOK);
    return canvas->Rgb();
  };
  const std::vector<BYTE> drawn = draw(gradient);
  // Reads a pixel of row 4, in the middle of the eight rows; x = 31 starts at (4 * 64 + 31) * 3 =
  // 861.
  auto at = [&](int x) { return std::vector<BYTE>(drawn.begin() + (4 * 64 + x) * 3, drawn.begin() + (4 * 64 + x) * 3 + 3); };
  // The rectangle is filled with the stops' colours (whichever channel
  // order the canvas reads), none of it left white.
  for (int x : {1, 31, 62}) {
    // An even mix in the middle leaves both outer channels near 127, so 120 is passed there as
    // well as at the ends. White would pass this line but fail the next, with its green of 255.
    EXPECT_GT(std::max(at(x)[0], at(x)[2]), 120) << x;
    EXPECT_LT(at(x)[1], 60) << x;
  }
  qxObject* list = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypeObjectList, &list, nullptr), qxOK);
  // The wrong object type is not an error: the preview still returns qxOK and the canvas remains
  // white.
  EXPECT_EQ(draw(list), std::vector<BYTE>(64 * 8 * 3, 0xFF));
  EXPECT_EQ(qxDisposeObject(list), qxOK);
  EXPECT_EQ(qxDisposeObject(gradient), qxOK);
}

}  // namespace drawing_test
