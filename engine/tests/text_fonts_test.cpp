// The font table, lookups, metrics measured once, run fonts and the cache
// of four font handles.
#include "tests/text_fixture.h"

#include <cstring>

namespace {

using TextFontsTest = TextTest;

// Font numbers count from 1 and 0 means not found, whereas txGetFontName takes an index from 0,
// hence arial - 1 and the refusal of an index equal to the table's size. A null name gives Arial.
TEST_F(TextFontsTest, TableHoldsTheSystemsTrueTypeFamilies) {
  const LONG arial = txFindFont(context, "Arial");
  ASSERT_GT(arial, 0);
  EXPECT_EQ(txFindFont(context, "ARIAL"), arial);
  EXPECT_EQ(txFindFont(context, nullptr), arial);
  EXPECT_EQ(txFindFont(context, "No Such Face"), 0);
  // The pointer value 1 is not an address but a request of its own; it finds nothing until a
  // lookup has appended "Bullets", as the next test shows.
  EXPECT_EQ(txFindFont(context, reinterpret_cast<LPCSTR>(1)), 0);
  char name[8] = {};
  LONG type = 0;
  ASSERT_TRUE(txGetFontName(context, name, &type, sizeof name, arial - 1));
  EXPECT_STREQ(name, "Arial");
  EXPECT_EQ(type, TRUETYPE_FONTTYPE);
  EXPECT_FALSE(txGetFontName(context, name, &type, sizeof name, static_cast<LONG>(context->fonts.size())));
}

TEST_F(TextFontsTest, LookupAppendsAnUnknownFace) {
  const size_t before = context->fonts.size();
  // Neither a null nor an empty name may add an entry, or the number before + 1 expected below
  // would not hold.
  EXPECT_EQ(txLookupFont(context, nullptr, nullptr, 0), 0);
  EXPECT_EQ(txLookupFont(context, "", nullptr, 0), txFindFont(context, "Arial"));
  const LONG added = txLookupFont(context, "Bullets", nullptr, 0);
  EXPECT_EQ(added, static_cast<LONG>(before + 1));
  EXPECT_EQ(context->fonts.back().type, TRUETYPE_FONTTYPE);
  EXPECT_EQ(txFindFont(context, reinterpret_cast<LPCSTR>(1)), added);
  EXPECT_EQ(txLookupFont(context, "bullets", nullptr, 0), added);
}

TEST_F(TextFontsTest, MetricsAreMeasuredOncePerFontAndStyle) {
  tx::CharFormat regular = text->insertion;
  tx::MetricEntry* m = txGetFontMetrics(text, &regular);
  ASSERT_NE(m, nullptr);
  EXPECT_GT(m->widths['W'], m->widths['i']);
  EXPECT_GT(m->metrics.tmAscent, 80);
  const size_t count = context->metrics.size();
  EXPECT_EQ(txGetFontMetrics(text, &regular), m);
  tx::CharFormat bold = regular;
  bold.attrs = 1 | 4;
  tx::MetricEntry* b = txGetFontMetrics(text, &bold);
  ASSERT_NE(b, nullptr);
  // Attributes 1 | 4 are stored as style 1, so bit 4 makes no metrics entry of its own.
  EXPECT_EQ(b->style, 1);
  EXPECT_EQ(context->metrics.size(), count + 1);
  tx::CharFormat none = regular;
  none.font = 0;
  ASSERT_NE(txGetFontMetrics(text, &none), nullptr);
  // Font 0 is replaced in the caller's record by the default font.
  EXPECT_EQ(none.font, txFindFont(context, nullptr));
}

TEST_F(TextFontsTest, RunFontHeightFollowsSizeScaleAndResolution) {
  struct Row {
    LONG size, dpi, scale, height;
  };
  // Sizes are sixteenths of a point: 192 is 12 points, which makes 12 pixels at 72 dpi, 12 * 96 /
  // 72 = 16 at 96 dpi and 24 at double scale. Size 16 is one point yet gives 6, so a lower bound
  // applies.
  const Row rows[] = {{16, 72, tx::kInch, 6}, {192, 72, tx::kInch, 12}, {192, 96, tx::kInch, 16},
                      {192, 72, 2 * tx::kInch, 24}};
  HDC dc = CreateCompatibleDC(0);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.size);
    context->dpiY = r.dpi;
    text->scaleY = r.scale;
    tx::CharFormat f = text->insertion;
    f.size = r.size;
    HFONT previous = 0;
    ASSERT_NE(txSelectRunFont(text, dc, &f, &previous), nullptr);
    LOGFONTA lf{};
    ASSERT_GT(GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof lf, &lf), 0);
    EXPECT_EQ(lf.lfHeight, -r.height);
    SelectObject(dc, previous);
  }
  DeleteDC(dc);
}

TEST_F(TextFontsTest, FifthDistinctFontTakesTheFirstSlot) {
  // A null description empties the cache; all four slots must be free for the fifth font to land
  // on the first.
  txCachedFont(0, nullptr);
  HFONT fonts[5] = {};
  for (int i = 0; i < 5; ++i) {
    LOGFONTA lf{};
    lf.lfHeight = -(10 + i);
    std::strcpy(lf.lfFaceName, "Arial");
    fonts[i] = txCachedFont(0, &lf);
    ASSERT_NE(fonts[i], 0);
    if (i == 3) {
      LOGFONTA again = lf;
      EXPECT_EQ(txCachedFont(0, &again), fonts[3]);
    }
  }
  // The font pushed out by the fifth is deleted, so GetObjectType gives 0; a caller must not hold
  // on to a cached handle.
  EXPECT_EQ(GetObjectType(fonts[0]), 0u);
  EXPECT_EQ(GetObjectType(fonts[1]), static_cast<DWORD>(OBJ_FONT));
  txCachedFont(0, nullptr);
  EXPECT_EQ(GetObjectType(fonts[1]), 0u);
}

TEST_F(TextFontsTest, CountingUsesCoversStylesRunsAndInsertionFormat) {
  const LONG mono = txFindFont(context, "Courier New");
  ASSERT_GT(mono, 0);
  Type("ab");
  Select(1, 1);
  ASSERT_TRUE(txSetFont(text, mono));
  txCountFontUses(context);
  EXPECT_GE(context->fonts[static_cast<size_t>(mono - 1)].uses, 1);
  // One letter's run would not reach ten uses: the styles are counted too.
  EXPECT_GE(context->fonts[static_cast<size_t>(txFindFont(context, "Arial") - 1)].uses, 10);
  EXPECT_EQ(context->fonts[static_cast<size_t>(txFindFont(context, "DejaVu Serif") - 1)].uses, 0);
  EXPECT_TRUE(txReplaceFont(text, mono, txFindFont(context, "Arial")));
  EXPECT_EQ(tx::RunValue(text->runs[tx::kFontRun], 1), txFindFont(context, "Arial"));
}

}  // namespace
