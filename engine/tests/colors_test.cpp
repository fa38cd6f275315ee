#include <gtest/gtest.h>
#include <platform/gdi.h>
#include <qndul50/memory.h>

#include "metafile/metafile.h"
#include "model/engine_state.h"
#include "model/model.h"
#include "startup/colors.h"
#include "tests/fakes.h"

namespace {

COLORREF Plain(const qxColor& c) { return clrToColorRef(&c, 0); }

// A metafile picture of one red square whose red is recoloured to scheme
// slot 3, as the recolour table of an imported or edited picture stores it.
qxPicture* RecolouredSquare() {
  const RECT frame{0, 0, 1000, 1000};
  HDC recorder = CreateEnhMetaFileA(0, nullptr, &frame, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(recorder, red);
  Rectangle(recorder, 0, 0, 40, 40);
  SelectObject(recorder, old);
  DeleteObject(red);
  auto* picture = reinterpret_cast<qxPicture*>(objNewResource(type_code::kPicture));
  picture->metafile = CloseEnhMetaFile(recorder);
  auto* entries = static_cast<qxColorEntry*>(bxNewPtrN(sizeof(qxColorEntry)));
  entries[0].firstColor = qxColor{255, 0, 0, 0};
  entries[0].replacement = engDefaultScheme().colors[2];
  entries[0].replacement.link = 3;
  picture->colorEntries = entries;
  picture->colorCount = 1;
  return picture;
}

// The colour the picture shows in the middle of its square.
COLORREF Shown(const qxPicture* picture) {
  HDC screen = GetDC(0);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
  ReleaseDC(0, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT target{0, 0, 40, 40};
  emfPlayPicture(dc, &target, picture);
  const COLORREF centre = GetPixel(dc, 20, 20);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return centre;
}

}  // namespace

TEST(Colors, SchemeSlotsWithShades) {
  const struct {
    BYTE link;
    COLORREF expected;
    LONG changed;
  } cases[] = {
      {3 | 2 << 5, 0x4D4D4D, 1},  // grey 999999 at 50 %
      {3, 0x999999, 1},
      {5 | 1 << 5, RGB(0x4D, 0x73, 0x99), 1},  // 6699CC at 75 %
      {1 | 3 << 5, 0x000000, 0},               // black stays black
      {0, RGB(1, 2, 3), 0},                    // a plain colour
      {25, RGB(1, 2, 3), 0},                   // no such slot
  };
  for (const auto& c : cases) {
    qxColor color{1, 2, 3, c.link};
    if ((c.link & 0x1F) == 1) color = {0, 0, 0, c.link};
    EXPECT_EQ(clrResolveWithScheme(&color, &engDefaultScheme()), c.changed) << int(c.link);
    EXPECT_EQ(Plain(color), c.expected) << int(c.link);
    EXPECT_EQ(color.link, c.link);
  }
}

TEST(Colors, CopyScaleAndColorRefs) {
  const qxColor source{200, 100, 50, 4 | 2 << 5};
  qxColor target{};
  clrCopyColor(&target, &source, 100);
  EXPECT_EQ(target.link, source.link);
  clrCopyColor(&target, &source, 75);
  EXPECT_EQ(Plain(target), RGB(150, 75, 38));
  EXPECT_EQ(target.link, 4 | 1 << 5);
  clrCopyColor(&target, &source, 60);
  EXPECT_EQ(target.link, 4);
  clrCopyColor(&target, nullptr, 50);
  EXPECT_EQ(Plain(target), 0u);
  EXPECT_EQ(clrScale(RGB(200, 255, 3), 150), RGB(255, 255, 5));
  EXPECT_EQ(clrToColorRef(&source, 2), 0x02000000u | RGB(200, 100, 50));
  EXPECT_EQ(clrToColorRef(&source, 3), 0u);
  clrSetRGB(&target, RGB(9, 8, 7));
  EXPECT_EQ(target.link, 0);
  EXPECT_EQ(target.red, 9);
}

TEST(Colors, SchemeEntries) {
  qxColor out{};
  ASSERT_NE(clrGetSchemeEntry(2, &out, &engDefaultScheme()), nullptr);
  EXPECT_EQ(Plain(out), 0x999999u);
  EXPECT_EQ(out.link, 3);
  EXPECT_EQ(clrGetSchemeEntry(24, &out, &engDefaultScheme()), nullptr);
  EXPECT_EQ(clrGetSchemeEntry(0, &out, nullptr), nullptr);
}

class SchemeTest : public EngineTest {};

TEST_F(SchemeTest, SlidesTakeTheirMastersScheme) {
  qxObject* p = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &p, nullptr), qxOK);
  auto* presentation = reinterpret_cast<qxPresentation*>(p);
  qxPage* slide = presentation->firstSlide;
  EXPECT_EQ(clrGetScheme(slide), presentation->scheme);
  qxObject* master = nullptr;
  ASSERT_EQ(qxAddNewObject(p, nullptr, 0x0301, &master), qxOK);
  auto* m = reinterpret_cast<qxPage*>(master);
  m->scheme = objNewAuxRecord();
  *m->scheme = engDefaultScheme();
  m->scheme->colors[2] = {0x10, 0x20, 0x30, 0};
  slide->master = m;
  EXPECT_EQ(clrGetScheme(slide), m->scheme);

  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, 0x0101, &item), qxOK);
  qxItemStyle* style = reinterpret_cast<qxItem*>(item)->style;
  style->colors[0] = {0, 0, 0, 3};
  EXPECT_EQ(clrResolveSlideColors(slide, nullptr), 1);
  EXPECT_EQ(Plain(style->colors[0]), RGB(0x10, 0x20, 0x30));
  // The slide has no scheme of its own: the default scheme resolves it.
  EXPECT_EQ(clrResolveItemColors(reinterpret_cast<qxItem*>(item), kOwnPageScheme), 1);
  EXPECT_EQ(Plain(style->colors[0]), 0x999999u);
  EXPECT_EQ(qxDisposeObject(p), qxOK);
}

TEST_F(SchemeTest, RecolouredPicturesAndGradientsFollowTheScheme) {
  qxObject* p = nullptr;
  ASSERT_EQ(qxCreateObject(0x0200, &p, nullptr), qxOK);
  auto* presentation = reinterpret_cast<qxPresentation*>(p);
  qxPage* slide = presentation->firstSlide;
  qxObject* object = nullptr;
  ASSERT_EQ(qxAddNewObject(reinterpret_cast<qxObject*>(slide), nullptr, 0x0101, &object), qxOK);
  qxItemStyle* style = reinterpret_cast<qxItem*>(object)->style;
  // The item's own picture, a listed picture that only the presentation's
  // scheme reaches, and a two-stop gradient whose base and first stop follow slots.
  qxPicture* own = RecolouredSquare();
  style->picture = &own->head;
  qxPicture* listed = RecolouredSquare();
  objAddResource(presentation, &listed->head);
  style->dataPair = objNewDataPair();
  ASSERT_NE(style->dataPair, nullptr);
  style->dataPair->color = qxColor{1, 1, 1, 5};
  style->dataPair->kind = 2;
  style->dataPair->values = static_cast<LONG*>(bxNewPtrN(2 * sizeof(LONG)));
  style->dataPair->values[0] = 0x03010101;          // slot 3
  style->dataPair->values[1] = 0xFF000000 | 0x0A0B0C;  // no colour
  const COLORREF before = Plain(engDefaultScheme().colors[2]);
  EXPECT_EQ(Shown(own), before);

  qxColorScheme slideScheme = engDefaultScheme();
  slideScheme.colors[2] = {0x12, 0x34, 0x56, 0};
  slideScheme.colors[4] = {0x21, 0x43, 0x65, 0};
  qxSchemeAttrs set{0, qxStateValid, 0, reinterpret_cast<qxObject*>(&slideScheme), nullptr};
  ASSERT_EQ(qxSetColorScheme(reinterpret_cast<qxObject*>(slide), &set), qxOK);
  EXPECT_EQ(Shown(own), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(Shown(listed), before);
  EXPECT_EQ(Plain(style->dataPair->color), RGB(0x21, 0x43, 0x65));
  EXPECT_EQ(static_cast<DWORD>(style->dataPair->values[0]), 0x03563412u);
  EXPECT_EQ(static_cast<DWORD>(style->dataPair->values[1]), 0xFF0A0B0Cu);

  qxColorScheme presentationScheme = engDefaultScheme();
  presentationScheme.colors[2] = {0xAA, 0x80, 0x10, 0};
  set.scheme = reinterpret_cast<qxObject*>(&presentationScheme);
  ASSERT_EQ(qxSetColorScheme(p, &set), qxOK);
  EXPECT_EQ(Shown(listed), RGB(0xAA, 0x80, 0x10));
  EXPECT_EQ(static_cast<qxColorEntry*>(listed->colorEntries)[0].replacement.link, 3);
  EXPECT_EQ(qxDisposeObject(p), qxOK);
}
