/*
 * Checks how a text item is painted and measured: through the text engine's device, as a picture
 * that stands for the text, as a piece of another item's text, and while the text is open in its
 * editor. Each test gives the fixture's one item a text or a picture, paints it on an EngineCanvas
 * and then looks either at pixels or at the options a RecordingDevice has kept. A recorder draws
 * nothing, so the tests that count the ink of glyphs do without one. The text colour mode is
 * shared state outside the items, and the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include <platform/gdi.h>
#include <platform/user.h>

#include <qnden50/properties.h>
#include <qnden50/text.h>

#include <qndul50/dib.h>

#include <cstring>
#include <vector>

#include "library/media_binding.h"
#include "loader/flburst.h"
#include "model/alloc.h"
#include "model/item_text.h"
#include "model/model.h"
#include "render/draw_state.h"
#include "render/paint.h"
#include "render/pen_state.h"
#include "render/text_item_paint.h"
#include "tests/engine_canvas.h"
#include "tests/fakes.h"
#include "text/txdevice.h"
#include "text/txobject.h"
#include "transdib/texture_picture.h"

namespace text_item_paint {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Records what the painter hands the text engine's device, with the
// instance's scale and layout size as they stand when it is drawn.
class RecordingDevice : public TextDevice {
 public:
  // The options are kept as a copy, and the scale and layout are read during the draw, because the
  // painter may change them once Draw returns.
  struct Drawn {
    qxObject* instance;
    txDrawOptions options;
    LONG scaleX;
    std::pair<LONG, LONG> layout;
  };
  // Construction puts the recorder in as the engine's device and destruction takes it out, so a
  // test's drawing is recorded for just as long as its recorder is in scope.
  RecordingDevice() { txInstallDevice(this); }
  ~RecordingDevice() override { txInstallDevice(nullptr); }
  void Draw(qxObject* instance, txDrawOptions* options) override {
    const tx::qxTextInstance* t = tx::AsInstance(instance);
    ASSERT_NE(t, nullptr);
    drawn.push_back({instance, *options, t->scaleX, {t->layoutWidth, t->layoutHeight}});
  }
  std::vector<Drawn> drawn;
};

// An 8 x 8 one-colour picture: the left half is palette entry 1, the right entry 0.
class OneColourPicture {
 public:
  OneColourPicture(COLORREF entry0, COLORREF entry1) {
    picture_.head.type = type_code::kPicture;
    bxPackedDib dib = bxCreateDib(1, 8, 8);
    auto* palette = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
    // An RGBQUAD holds its bytes as blue, green, red, the reverse of a COLORREF.
    palette[0] = {GetBValue(entry0), GetGValue(entry0), GetRValue(entry0), 0};
    palette[1] = {GetBValue(entry1), GetGValue(entry1), GetRValue(entry1), 0};
    // At one bit a pixel, 8 pixels fit in one byte with the leftmost in the top bit: 0xF0 is 1111
    // 0000, so four pixels use entry 1 and then four use entry 0.
    for (LONG y = 0; y < 8; ++y) *bxDibXY(dib, 0, y) = 0xF0;
    // The picture stores the memory's handle and not the locked pointer, so the handle is looked
    // up while the pointer is still at hand, and only then is the block unlocked.
    picture_.dib = GlobalHandle(dib);
    GlobalUnlock(picture_.dib);
    picture_.state.flags = media_flag::kLoaded;
    picture_.frame.left = -32000;
  }
  ~OneColourPicture() { GlobalFree(picture_.dib); }
  // The destructor frees the bitmap, so a copy would free it a second time.
  OneColourPicture(const OneColourPicture&) = delete;
  OneColourPicture& operator=(const OneColourPicture&) = delete;
  qxMediaResource* get() { return &picture_.head; }

 private:
  qxPicture picture_{};
};


class TextItemPaintTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    presentation_ = objNewPresentation();
    page_ = objNewSlide();
    objLinkPage(presentation_, page_, kInsertLast, nullptr);
    item_ = objNewItem(page_);
    item_->type = type_code::kItemClass | item_kind::kText;
    // A box of 200 x 100 pixels at (10, 10); the pixel positions and frames expected in the tests
    // are worked out from it.
    item_->frame.unscaled = item_->bounds.unscaled = {10, 10, 210, 110};
    // No style bits, so a test sees just the fill, shadow or scroll bar it switches on itself.
    item_->style->flags = 0;
    objInsertItem(page_, item_);
  }
  void TearDown() override {
    // The pen state and the colour mode belong to the renderer and not to the presentation, so
    // freeing the presentation would leave them set for the next test.
    gfxSetPenState(0, 0, nullptr, 0);
    gfxSetTextColourMode(0);
    objFreePresentation(presentation_);
    EngineTest::TearDown();
  }
  void GiveText(qxObject* instance) { item_->text = objNewTextRecord(instance); }
  // Gives the item a text of five characters in the colour, at a scale and
  // layout size the painter must replace.
  qxObject* GiveFiveCharacters(COLORREF colour = RGB(0, 0, 0)) {
    qxObject* instance = txObject(txNewInstance(presentation_->textContext));
    EXPECT_EQ(txReplaceSelection(instance, "abcde"), 5);
    // Values that no test expects, so a draw that shows the right ones proves that the painter set
    // them.
    txSetScale(instance, 0x12345, 0x12345);
    txSetLayoutSize(instance, 1, 2);
    Colour(instance, colour);
    GiveText(instance);
    return instance;
  }
  static void Colour(qxObject* instance, COLORREF colour) {
    // A run colour applies to the selection, so without this the text would not change as a whole.
    // txAddColor puts the colour in the instance's table and returns what the run refers to.
    txSelectAll(instance);
    ASSERT_TRUE(txSetRunColor(instance, txAddColor(instance, colour, 0)));
  }
  qxPresentation* presentation_ = nullptr;
  qxPage* page_ = nullptr;
  qxItem* item_ = nullptr;
};

TEST_F(TextItemPaintTest, EmptyTextShowsThePicturePainterExceptOnButtons) {
  EngineCanvas text(300, 150);
  EXPECT_EQ(objPaintItemText(item_->frame.unscaled, item_), 0);
  EXPECT_GT(text.NotWhite(), 0);  // the picture painter's placeholder
  item_->type = type_code::kItemClass | item_kind::kButton;
  // A second canvas starts without the placeholder's pixels, so any mark on it would come from the
  // button.
  EngineCanvas button(300, 150);
  EXPECT_EQ(objPaintItemText(item_->frame.unscaled, item_), 0);
  EXPECT_EQ(button.NotWhite(), 0);
}

TEST_F(TextItemPaintTest, TheInstanceIsScaledAndSizedBeforeItIsDrawn) {
  RecordingDevice recorder;
  GiveFiveCharacters();
  // 16.16 fixed point, 3 wide and 1 high. The layout size is expected to come from this reference
  // frame and not from the 200 x 100 pixel box.
  item_->frame.reference = {0, 0, 3 << 16, 1 << 16};
  EngineCanvas canvas(300, 150);
  objPaintItemText(item_->frame.unscaled, item_);
  ASSERT_EQ(recorder.drawn.size(), 1u);
  // The cached scale pair comes from the presentation's record the first time.
  EXPECT_EQ(recorder.drawn[0].scaleX, presentation_->scale.scaleX);
  EXPECT_EQ(item_->text->scaleX, presentation_->scale.scaleX);
  EXPECT_EQ(recorder.drawn[0].layout, std::make_pair(LONG{3 << 16}, LONG{1 << 16}));
  const txDrawOptions& o = recorder.drawn[0].options;
  EXPECT_EQ(o.dc, canvas.dc());
  const RECT frame{10, 10, 210, 110};
  EXPECT_TRUE(EqualRect(&o.box, &frame));
  // Flag 0x80 goes with a clip rectangle, as the next two tests show; a plain item is drawn
  // without one.
  EXPECT_EQ(o.flags & 0x80, 0u);
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
}

TEST_F(TextItemPaintTest, ABuildPieceDrawsItsRangeOfTheSourcesTextInPlace) {
  RecordingDevice recorder;
  qxObject* instance = GiveFiveCharacters();
  item_->frame.reference = {0, 0, 3 << 16, 1 << 16};
  // The piece shows positions 6 to 10, which lie 40 pixels right and 20 down in the source.
  qxItem* piece = objNewItem(page_);
  piece->type = type_code::kItemClass | item_kind::kText;
  piece->style->flags = 0;
  piece->text = objNewTextRecord(nullptr);
  piece->text->source = item_;
  piece->text->piece = 1;
  piece->text->first = 6;
  piece->text->last = 10;
  piece->frame.unscaled = {50, 30, 90, 50};
  EngineCanvas canvas(300, 150);
  // Painted 5 pixels further right than it rests, as a transition moves it.
  const RECT moved{55, 30, 95, 50};
  objPaintItemText(moved, piece);
  ASSERT_EQ(recorder.drawn.size(), 1u);
  const txDrawOptions& o = recorder.drawn[0].options;
  EXPECT_EQ(recorder.drawn[0].instance, instance);
  // The box is the source's frame moved as far as the piece has moved: 55 - 50 = 5 to the right
  // and 30 - 30 = 0 down, so 10 to 210 becomes 15 to 215. The text keeps its place in the source
  // and the clip shows the piece's part of it.
  const RECT box{15, 10, 215, 110};
  EXPECT_TRUE(EqualRect(&o.box, &box));
  EXPECT_TRUE(EqualRect(&o.clip, &moved));
  EXPECT_NE(o.flags & 0x80, 0u);
  EXPECT_NE(o.flags & 0x80000, 0u);
  EXPECT_EQ(o.selectionStart, 6);
  EXPECT_EQ(o.selectionEnd, 10);
  // The source's record keeps the scale pair, laid out in the source's frame.
  EXPECT_EQ(item_->text->scaleX, presentation_->scale.scaleX);
  // The piece's own record stays at 0, since it has no instance whose scale it could describe.
  EXPECT_EQ(piece->text->scaleX, 0);
  EXPECT_EQ(recorder.drawn[0].layout, std::make_pair(LONG{3 << 16}, LONG{1 << 16}));
  // The piece was never inserted in the page, so it is freed by hand.
  objFreeItem(piece);
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
}

TEST_F(TextItemPaintTest, AScrollingFieldOutsideAShowGetsAnInactiveScrollBar) {
  RecordingDevice recorder;
  GiveFiveCharacters();
  item_->style->flags = 0x0010 | 0x0002;
  EngineCanvas canvas(300, 150);
  objPaintItemText(item_->frame.unscaled, item_);
  ASSERT_EQ(recorder.drawn.size(), 1u);
  const txDrawOptions& o = recorder.drawn[0].options;
  const LONG bar = GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_NE(o.flags & 0x80, 0u);
  // With a bar 16 pixels wide, the bar covers columns 194 to 209, the clip ends at 193 and the
  // text area's frame lies in column 192, which is 210 - bar - 2.
  EXPECT_EQ(o.clip.right, 210 - bar - 1);
  EXPECT_GT(canvas.NotWhite({210 - bar, 10, 210, 110}), 0);  // the bar
  EXPECT_EQ(canvas.At(10, 50), RGB(0, 0, 0));                // the field's frame
  EXPECT_EQ(canvas.At(210 - bar - 2, 50), RGB(0, 0, 0));     // the text area's frame
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
}

TEST_F(TextItemPaintTest, AShadowStyleAsksForTheShadowPass) {
  RecordingDevice recorder;
  GiveFiveCharacters();
  item_->style->flags = 0x0004;
  // Group 3 gives the shadow's horizontal offset, group 4 the vertical one and colour 4 its
  // colour; different offsets show that the two are not swapped.
  item_->style->groups[3].value = 3;
  item_->style->groups[4].value = 2;
  item_->style->colors[4] = {0, 128, 0, 0};
  EngineCanvas canvas(300, 150);
  objPaintItemText(item_->frame.unscaled, item_);
  ASSERT_EQ(recorder.drawn.size(), 1u);
  const txDrawOptions& o = recorder.drawn[0].options;
  EXPECT_NE(o.flags & 0x100000, 0u);
  EXPECT_EQ(o.shadowX, 3);
  EXPECT_EQ(o.shadowY, 2);
  EXPECT_EQ(o.shadowColor, RGB(0, 128, 0));
  // Colour mode 1 draws everything black.
  gfxSetTextColourMode(1);
  objPaintItemText(item_->frame.unscaled, item_);
  // Flag 0x100 comes with one colour for the whole text. The shadow keeps its pass but turns black
  // too.
  EXPECT_NE(recorder.drawn[1].options.flags & 0x100, 0u);
  EXPECT_EQ(recorder.drawn[1].options.textColor, RGB(0, 0, 0));
  EXPECT_EQ(recorder.drawn[1].options.shadowColor, RGB(0, 0, 0));
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
}

TEST_F(TextItemPaintTest, ARealTextIsDrawnInsideItsItem) {
  qxObject* instance = txObject(txNewInstance(presentation_->textContext));
  ASSERT_NE(instance, nullptr);
  ASSERT_GT(txReplaceSelection(instance, "Hello there"), 0);
  GiveText(instance);
  EngineCanvas canvas(300, 150);
  gfxPaintItem(item_);
  EXPECT_GT(canvas.NotWhite({10, 10, 210, 110}), 20);
  // Starts 10 pixels right of the item's edge at 210; glyphs that ran out of the frame would mark
  // it.
  EXPECT_EQ(canvas.NotWhite({220, 0, 300, 150}), 0);
  RECT measured{};
  EXPECT_TRUE(objMeasureItemText(item_, nullptr, &measured, 2));
  EXPECT_GE(measured.left, 10 - 1);
  // Narrower than the 200-pixel frame, so the result is the extent of the text and not the item's
  // box. The left edge may lie one pixel outside.
  EXPECT_LT(measured.right - measured.left, 200);
}

TEST_F(TextItemPaintTest, TextOpenInItsEditorIsLeftToTheEditor) {
  qxObject* instance = txObject(txNewInstance(presentation_->textContext));
  ASSERT_NE(instance, nullptr);
  ASSERT_GT(txReplaceSelection(instance, "Hello there"), 0);
  GiveText(instance);
  RECT before{};
  // Measured before the editor opens, to have the stored size to compare with while the text is
  // zoomed.
  ASSERT_TRUE(objMeasureItemText(item_, nullptr, &before, 2));
  HWND view = CreateWindowExA(0, "STATIC", "view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, nullptr);
  ASSERT_NE(view, 0u);
  // Opened at 150 %: the editor lays the text out at the view's zoom.
  qxTextEditRec edit{};
  edit.states[qxTeParentWindow] = edit.states[qxTeViewRect] = edit.states[qxTeOption] = edit.states[qxTeZoom] = 1;
  edit.parentWindow = static_cast<DWORD>(view);
  // The view rectangle is 300 x 150, the item's 200 x 100 at one and a half times.
  edit.viewRect[0] = edit.viewRect[1] = 10;
  edit.viewRect[2] = 310;
  edit.viewRect[3] = 160;
  // The zoom is in tenths of a percent: 1500 is 150 %, which the instance holds as 0x18000, or 1.5
  // in 16.16.
  edit.zoom = 1500;
  ASSERT_EQ(qxBeginTextEdit(reinterpret_cast<qxObject*>(item_), &edit), qxOK);
  const auto scale = [&] {
    LONG x = 0, y = 0;
    txGetScale(instance, &x, &y);
    return std::make_pair(x, y);
  };
  const auto zoomed = std::make_pair(LONG{0x18000}, LONG{0x18000});
  {
    // The item's own painting neither draws the text a second time nor takes the zoom back.
    EngineCanvas canvas(300, 150);
    gfxPaintItem(item_);
    EXPECT_EQ(canvas.NotWhite({10, 10, 210, 110}), 0);
    EXPECT_EQ(scale(), zoomed);
  }
  // Measured meanwhile, the text gives its stored size and the editor keeps its zoom.
  RECT during{};
  EXPECT_TRUE(objMeasureItemText(item_, nullptr, &during, 2));
  // Measuring has to use the stored scale for its layout and then put the editor's back: the
  // rectangle equals the earlier one and the scale is still 1.5.
  EXPECT_TRUE(EqualRect(&during, &before));
  EXPECT_EQ(scale(), zoomed);
  qxEndTextEditRec end{};
  ASSERT_EQ(qxEndTextEdit(reinterpret_cast<qxObject*>(item_), &end), qxOK);
  EXPECT_EQ(item_->style->flags & 0x0004, 0) << "a text without shadows gained the shadow style";
  // Once editing has ended, the item paints its text again, at the scale pair kept in its record.
  EngineCanvas after(300, 150);
  gfxPaintItem(item_);
  EXPECT_GT(after.NotWhite({10, 10, 210, 110}), 20);
  EXPECT_EQ(scale().first, item_->text->scaleX);
  DestroyWindow(view);
}

// A texture picture whose tile is already made: 8 x 8 pixels of one colour.
qxPicture* TexturePicture(COLORREF colour) {
  // The bitmap is there from the start, so painting has no need to generate it. The caller
  // detaches the picture from the item's style and frees it with objFreeResource.
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  bxPackedDib dib = bxCreateDib(24, 8, 8);
  for (LONG y = 0; y < 8; ++y) {
    for (LONG x = 0; x < 8; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
    }
  }
  picture->dib = GlobalHandle(dib);
  GlobalUnlock(picture->dib);
  picture->state.flags = media_flag::kLoaded;
  auto* extra = static_cast<qxPictureExtra*>(objAlloc(type_code::kPictureExtra));
  extra->kind = kTextureFill;
  picture->texture = reinterpret_cast<qxObject*>(extra);
  return picture;
}

// Counts exact matches only, with the right and bottom edges left out as in any RECT; pixels
// blended at the edge of a glyph are not counted.
int Count(const EngineCanvas& canvas, const RECT& area, COLORREF colour) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += canvas.At(x, y) == colour;
  }
  return n;
}

TEST_F(TextItemPaintTest, ATextureFillFillsTheGlyphsThroughTheTexturesBrush) {
  qxObject* instance = txObject(txNewInstance(presentation_->textContext));
  ASSERT_NE(instance, nullptr);
  ASSERT_GT(txReplaceSelection(instance, "Hello there"), 0);
  GiveText(instance);
  qxPicture* texture = TexturePicture(RGB(0, 0, 255));
  const RECT area{10, 10, 210, 110};
  struct Case {
    const char* name;
    BYTE kind;
    WORD styleFlags;
    LONG colourMode;
    bool textured;
  };
  const Case cases[] = {
      {"texture fill", item_kind::kText, 0x0001, 0, true},
      {"no fill", item_kind::kText, 0x0000, 0, false},
      {"black mode", item_kind::kText, 0x0001, 1, false},
      {"a button's face", item_kind::kButton, 0x0001, 0, false},
  };
  for (const Case& c : cases) {
    item_->type = type_code::kItemClass | c.kind;
    item_->style->flags = c.styleFlags;
    // The texture is attached in all four cases, so the style bit, the colour mode and the kind of
    // item alone decide whether it is used.
    item_->style->picture = &texture->head;
    gfxSetTextColourMode(c.colourMode);
    EngineCanvas canvas(300, 150);
    objPaintItemText(area, item_);
    const int blue = Count(canvas, area, RGB(0, 0, 255));
    const int black = Count(canvas, area, RGB(0, 0, 0));
    if (c.textured) {
      EXPECT_GT(blue, 20) << c.name;
      // No black at all, since one black pixel would mean that glyphs were also drawn in the
      // text's own colour.
      EXPECT_EQ(black, 0) << c.name;
    } else {
      EXPECT_EQ(blue, 0) << c.name;
      EXPECT_GT(black, 20) << c.name;
    }
  }
  gfxSetTextColourMode(0);
  item_->type = type_code::kItemClass | item_kind::kText;
  // The style lets go of the picture before it is freed, so that teardown does not meet a pointer
  // to freed memory.
  item_->style->picture = nullptr;
  objFreeResource(&texture->head);
}

// A texture description set as the item's fill becomes a picture of the
// presentation, generated by the texture module when the glyphs are filled.
TEST_F(TextItemPaintTest, ATextureDescriptionFillIsGeneratedIntoTheGlyphs) {
  engRegisterBinder(TRUE);
  engine::InstallMediaModules(nullptr);
  // Forgotten here and again at the end, so that neither this test nor a later one works with a
  // texture module remembered from elsewhere.
  flbForgetTextureModule();
  qxObject* instance = txObject(txNewInstance(presentation_->textContext));
  ASSERT_NE(instance, nullptr);
  ASSERT_GT(txReplaceSelection(instance, "Hello there"), 0);
  GiveText(instance);
  qxPictureExtra description{};
  description.type = type_code::kPictureExtra;
  description.kind = kTextureDescription;
  description.id = 3;  // "Flat" of the shipped list: one colour throughout
  constexpr COLORREF kFlat = RGB(40, 80, 170);
  qxStyleAttrs set{};
  set.fillKindState = set.fillDataState = 1;
  set.fillKind = 5;
  qxPictureExtra* data = &description;
  // The field takes the address of the description, so the pointer's own bytes are copied and not
  // the record it points to.
  std::memcpy(&set.fillData, &data, sizeof data);
  ASSERT_EQ(qxSetObjectStyle(reinterpret_cast<qxObject*>(item_), &set), qxOK);
  auto* picture = reinterpret_cast<qxPicture*>(item_->style->picture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->head.presentation, presentation_);
  // The texture's picture takes the size of the item's frame, 200 x 100.
  EXPECT_EQ(picture->frame.right, 200);
  EXPECT_EQ(picture->frame.bottom, 100);
  // Setting the style only stores the description. The bitmap is generated at the first paint,
  // after which the handle is no longer null.
  EXPECT_EQ(picture->dib, HGLOBAL{});
  const RECT area{10, 10, 210, 110};
  EngineCanvas canvas(300, 150);
  EXPECT_EQ(objPaintItemText(area, item_), 0);
  EXPECT_NE(picture->dib, HGLOBAL{});
  EXPECT_GT(Count(canvas, area, kFlat), 20);
  EXPECT_EQ(Count(canvas, area, RGB(0, 0, 0)), 0);
  // The style's own texture written back keeps its picture.
  qxStyleAttrs read{};
  read.fillKindState = read.fillDataState = 1;
  ASSERT_EQ(qxGetObjectStyle(reinterpret_cast<qxObject*>(item_), &read), qxOK);
  EXPECT_EQ(+read.fillKind, 5);
  ASSERT_EQ(qxSetObjectStyle(reinterpret_cast<qxObject*>(item_), &read), qxOK);
  // Writing back what was read must find the same picture and not make a second one.
  EXPECT_EQ(item_->style->picture, &picture->head);
  // The description that a get returns belongs to the caller, who has to free it.
  objFreePictureExtra(static_cast<qxPictureExtra*>(+read.fillData));
  // A texture fill without its description is refused.
  qxStyleAttrs empty{};
  empty.fillKindState = empty.fillDataState = 1;
  empty.fillKind = 5;
  EXPECT_EQ(qxSetObjectStyle(reinterpret_cast<qxObject*>(item_), &empty), qxBadArgument);
  item_->style->picture = nullptr;
  objFreeResource(&picture->head);
  flbForgetTextureModule();
}

// Hyperlinked text follows the presentation's link options: its colour and
// its underline; the one-colour modes keep their colour.
TEST_F(TextItemPaintTest, LinkedTextFollowsThePresentationsLinkOptions) {
  qxObject* instance = txObject(txNewInstance(presentation_->textContext));
  ASSERT_NE(instance, nullptr);
  ASSERT_GT(txReplaceSelection(instance, "Hello there"), 0);
  txSelectAll(instance);
  ASSERT_TRUE(txSetLink(instance, 1));
  GiveText(instance);
  constexpr COLORREF kRed = RGB(255, 0, 0);
  presentation_->webColor = {255, 0, 0, 0};
  const RECT area{10, 10, 210, 110};
  struct Case {
    const char* name;
    LONG underlined, colourOn, colourMode;
    COLORREF ink;
  };
  // The plain row has to come before the underlined ones, because its ink is the measure they are
  // compared with.
  const Case cases[] = {
      {"plain", 0, 0, 0, RGB(0, 0, 0)},
      {"link colour", 0, 1, 0, kRed},
      {"underlined in the link colour", 1, 1, 0, kRed},
      {"underlined", 1, 0, 0, RGB(0, 0, 0)},
      {"black mode", 0, 1, 1, RGB(0, 0, 0)},
  };
  int plain = 0;
  for (const Case& c : cases) {
    presentation_->webOnes[0] = c.underlined;
    presentation_->webOnes[1] = c.colourOn;
    gfxSetTextColourMode(c.colourMode);
    EngineCanvas canvas(300, 150);
    objPaintItemText(area, item_);
    const int ink = Count(canvas, area, c.ink);
    EXPECT_GT(ink, 20) << c.name;
    // The colour not in use must be missing altogether: black in the rows drawn in red, red in the
    // others.
    EXPECT_EQ(Count(canvas, area, c.ink == kRed ? RGB(0, 0, 0) : kRed), 0) << c.name;
    // Kept from the first row only; once it is nonzero, later rows leave it alone.
    if (c.underlined == 0 && c.colourMode == 0 && plain == 0) plain = ink;
    if (c.underlined != 0) {
      EXPECT_GT(ink, plain + 20) << c.name;  // the underline bar adds its run's width
    }
  }
}

TEST_F(TextItemPaintTest, MeasuringWithoutFlagsLaysOutInAWideSquare) {
  RecordingDevice recorder;
  qxObject* instance = GiveFiveCharacters();
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  RECT r{0, 0, 5, 5};
  objMeasureItemText(item_, nullptr, &r, 0);
  // Without flags the width and height of the layout are the same, whatever the shape of the item.
  EXPECT_EQ(t->layoutWidth, t->layoutHeight);
  // A layout 100 times as wide as it is high. With flag 2 the item's own shape must replace it:
  // 200 x 100 is a ratio of 2, below the limit of 3.
  txSetLayoutSize(instance, 100 << 16, 1 << 16);
  objMeasureItemText(item_, nullptr, &r, 2);
  EXPECT_LT(t->layoutWidth, t->layoutHeight * 3);
  RECT none{1, 1, 2, 2};
  // A record without an instance cannot be measured: the call returns false and empties the
  // rectangle, which is filled beforehand to show it.
  item_->text->instance = nullptr;
  EXPECT_FALSE(objMeasureItemText(item_, nullptr, &none, 0));
  EXPECT_TRUE(IsRectEmpty(&none));
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
  // The instance was taken out of its record above, so freeing the record does not reach it and
  // the test destroys it.
  txDestroy(instance);
}

TEST_F(TextItemPaintTest, AShortScrollBarSplitsItsHeightBetweenTheArrows) {
  const LONG arrow = GetSystemMetrics(SM_CYHSCROLL);
  EngineCanvas canvas(40, 200);
  const COLORREF body = GetSysColor(COLOR_SCROLLBAR) & 0xFFFFFF;
  // Four arrows high: one arrow at each end leaves two heights of body between them, with its
  // middle at 2 * arrow.
  gfxDrawScrollBar(canvas.dc(), {0, 0, 16, 4 * arrow}, FALSE);
  EXPECT_EQ(canvas.At(8, 2 * arrow), body);
  EngineCanvas shorter(40, 200);
  // Only one arrow high, so each arrow gets half, for instance 8 of 16 pixels, and no body is left
  // between them. The check in the loop allows for a system whose body and button colours are the
  // same.
  gfxDrawScrollBar(shorter.dc(), {0, 0, 16, arrow}, FALSE);
  for (int y = 0; y < arrow; ++y) {
    const COLORREF c = shorter.At(1, y);
    EXPECT_TRUE(c != body || body == GetSysColor(COLOR_BTNFACE)) << y;
  }
  // Two pixels below the bar nothing may be drawn, which full-height arrows would do.
  EXPECT_EQ(shorter.At(8, arrow + 2), kWhite);
}

// The palette entry nearest the text's colour is the ink; the other entry is
// transparent; colour modes 1 and 2 draw the ink black or white.
TEST_F(TextItemPaintTest, AOneColourTextPictureShowsOnlyTheInkOfTheTextColour) {
  constexpr COLORREF kBlue = RGB(0, 0, 250);
  constexpr COLORREF kPale = RGB(250, 250, 250);
  constexpr COLORREF kBlack = RGB(0, 0, 0);
  struct Case {
    COLORREF text;
    LONG mode;
    COLORREF left;   // the picture's entry-1 half
    COLORREF right;  // its entry-0 half
  };
  // Entry 0 is (250, 250, 250) and entry 1 is (0, 0, 200). Blue 250 is 50 away from entry 1, so
  // the left half is ink, drawn in the text's 250 and not the palette's 200. The grey of 240 is 10
  // a channel from entry 0, so the right half is ink and the left lets the white canvas through.
  const Case cases[] = {
      {kBlue, 0, kBlue, kWhite},
      {RGB(240, 240, 240), 0, kWhite, RGB(240, 240, 240)},
      {kBlue, 1, kBlack, kWhite},
  };
  RecordingDevice recorder;
  qxObject* instance = GiveFiveCharacters();
  OneColourPicture picture(kPale, RGB(0, 0, 200));
  item_->text->picture = picture.get();
  for (const Case& c : cases) {
    Colour(instance, c.text);
    gfxSetTextColourMode(c.mode);
    EngineCanvas canvas(300, 150);
    // The 8 x 8 picture is stretched to 80 x 80, so its halves meet at x = 50: 30 lies in the left
    // half, 70 in the right and 95 outside.
    EXPECT_EQ(objPaintItemText({10, 10, 90, 90}, item_), 0);
    EXPECT_EQ(canvas.At(30, 50), c.left) << c.text << " mode " << c.mode;
    EXPECT_EQ(canvas.At(70, 50), c.right) << c.text << " mode " << c.mode;
    EXPECT_EQ(canvas.At(95, 50), kWhite);
    // The picture replaces the text, so the device must not be asked to draw.
    EXPECT_TRUE(recorder.drawn.empty());
  }
  // The picture belongs to this test, so the record gives it up before it is freed.
  item_->text->picture = nullptr;
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
}

// A full-colour text picture is drawn as it is; colour mode 2 draws its area white.
TEST_F(TextItemPaintTest, AColourTextPictureIsDrawnStretchedOrInTheModesColour) {
  RecordingDevice recorder;
  GiveFiveCharacters();
  qxPicture picture{};
  picture.head.type = type_code::kPicture;
  // 4 x 4 pixels stretched to 80 x 80; the points at 12 and 88 lie near opposite corners and show
  // that the whole area is covered.
  bxPackedDib dib = bxCreateDib(24, 4, 4);
  for (LONG y = 0; y < 4; ++y) {
    for (LONG x = 0; x < 4; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = 0;
      p[1] = 128;
      p[2] = 0;
    }
  }
  picture.dib = GlobalHandle(dib);
  GlobalUnlock(picture.dib);
  picture.state.flags = media_flag::kLoaded;
  picture.frame.left = -32000;
  item_->text->picture = &picture.head;
  {
    EngineCanvas canvas(300, 150);
    EXPECT_EQ(objPaintItemText({10, 10, 90, 90}, item_), 0);
    EXPECT_EQ(canvas.At(12, 12), RGB(0, 128, 0));
    EXPECT_EQ(canvas.At(88, 88), RGB(0, 128, 0));
    EXPECT_EQ(canvas.At(95, 50), kWhite);
  }
  {
    gfxSetTextColourMode(1);
    EngineCanvas canvas(300, 150);
    objPaintItemText({10, 10, 90, 90}, item_);
    // In a colour mode the picture's own green is gone and its area takes the mode's colour, black
    // for mode 1.
    EXPECT_EQ(canvas.At(50, 50), RGB(0, 0, 0));
  }
  // The picture lives on the stack and its bitmap is freed here, so the record must not point to
  // it any more when it is freed in turn.
  item_->text->picture = nullptr;
  GlobalFree(picture.dib);
  objFreeTextRecord(item_->text);
  item_->text = nullptr;
}

}  // namespace text_item_paint
