/*
 * Pins down text measurement: font metrics, string extents, character widths, spacing, alignment
 * state and the effect of the ANSI code page. The built-in Quendar Fixed face has cells of known
 * size, so its results are checked as exact numbers. Outline faces are checked by relations
 * between values and by small tolerances instead. Settings on a device context persist between
 * calls, so tests that change spacing reset it before they measure the next effect.
 */
#include "text_canvas.h"

#include <platform/core.h>

#include <gtest/gtest.h>

namespace {

TEST(TextMetrics, FixedFaceMetricsAreExact) {
  TextCanvas canvas(16, 16);
  // Cells come in multiples of 16, whichever sign the height has. A request for 30 gives 32, and
  // even 7 gives 16. For a cell of 32 the ascent is 24, the descent 8 and the width 16.
  struct Case {
    int height;
    LONG cell;
  } cases[] = {{0, 16}, {-16, 16}, {16, 16}, {-32, 32}, {30, 32}, {-7, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    canvas.UseFont("Quendar Fixed", c.height);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, c.cell);
    EXPECT_EQ(tm.tmAscent, c.cell * 3 / 4);
    EXPECT_EQ(tm.tmDescent, c.cell / 4);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmAveCharWidth, c.cell / 2);
    EXPECT_EQ(tm.tmMaxCharWidth, c.cell / 2);
    EXPECT_EQ(tm.tmBreakChar, ' ');
    // TMPF_FIXED_PITCH is set for variable pitch despite its name, so a clear bit means fixed
    // pitch.
    EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_FIXED_PITCH | TMPF_TRUETYPE), 0);
  }
}

TEST(TextMetrics, ExtentsOfTheFixedFace) {
  TextCanvas canvas(16, 16);
  canvas.UseFont("Quendar Fixed", -16);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Hello", 5, &size));
  EXPECT_EQ(size.cx, 40);
  EXPECT_EQ(size.cy, 16);
  ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "", 0, &size));
  EXPECT_EQ(size.cx, 0);
  // An empty string has no width but keeps the height of the line.
  EXPECT_EQ(size.cy, 16);
  EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), nullptr, 3, &size));
  EXPECT_FALSE(GetTextExtentPoint32A(0, "a", 1, &size));

  int widths[3] = {};
  // Both ends of the range count, so three widths are written. A reversed range fails.
  ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 'a', 'c', widths));
  EXPECT_EQ(widths[0], 8);
  EXPECT_EQ(widths[2], 8);
  EXPECT_FALSE(GetCharWidth32A(canvas.dc(), 'c', 'a', widths));
  ABC abc{};
  ASSERT_TRUE(GetCharABCWidthsA(canvas.dc(), 'H', 'H', &abc));
  // The space before, the ink and the space after add up to the cell: 1 + 5 + 2 = 8.
  EXPECT_EQ(abc.abcA, 1);
  EXPECT_EQ(abc.abcB, 5u);
  EXPECT_EQ(abc.abcC, 2);

  int fit = -1;
  int partial[6] = {};
  ASSERT_TRUE(GetTextExtentExPointA(canvas.dc(), "abcdef", 6, 20, &fit, partial, &size));
  // Two characters take 16 of the 20 pixels and a third would need 24. The partial widths and the
  // size still cover all six characters.
  EXPECT_EQ(fit, 2);
  EXPECT_EQ(partial[0], 8);
  EXPECT_EQ(partial[5], 48);
  EXPECT_EQ(size.cx, 48);
}

TEST(TextMetrics, CharacterExtraAndJustificationWiden) {
  TextCanvas canvas(16, 16);
  canvas.UseFont("Quendar Fixed", -16);
  EXPECT_EQ(SetTextCharacterExtra(canvas.dc(), 2), 0);
  EXPECT_EQ(GetTextCharacterExtra(canvas.dc()), 2);
  SIZE size{};
  GetTextExtentPoint32A(canvas.dc(), "abc", 3, &size);
  // The extra follows the last character too: 3 * 8 + 3 * 2 = 30.
  EXPECT_EQ(size.cx, 30);
  // Cleared so that the justification below is measured alone.
  SetTextCharacterExtra(canvas.dc(), 0);

  // 7 extra pixels over 2 breaks: 4 to the first, 3 to the second.
  ASSERT_TRUE(SetTextJustification(canvas.dc(), 7, 2));
  int partial[5] = {};
  int fit = 0;
  GetTextExtentExPointA(canvas.dc(), "a b c", 5, 1000, &fit, partial, &size);
  EXPECT_EQ(size.cx, 47);
  // After "a" and the first space: 8 + 8 + 4 = 20. Then "b" reaches 28, and the second space 28 +
  // 8 + 3 = 39.
  EXPECT_EQ(partial[1], 20);
  EXPECT_EQ(partial[3], 39);
  SetTextJustification(canvas.dc(), 0, 0);
  GetTextExtentPoint32A(canvas.dc(), "a b c", 5, &size);
  EXPECT_EQ(size.cx, 40);
  // Failure needs a value of its own because 0 is a valid previous setting.
  EXPECT_EQ(SetTextCharacterExtra(0, 1), static_cast<int>(0x80000000u));
}

TEST(TextMetrics, OutlineFontHeights) {
  TextCanvas canvas(16, 16);
  for (const char* face : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"}) {
    SCOPED_TRACE(face);
    canvas.UseFont(face, -20);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    // A negative height asks for the em, which is the cell height less the internal leading. A
    // positive one, as used below, asks for the whole cell.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GT(tm.tmAveCharWidth, 4);
    canvas.UseFont(face, 30);
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_NEAR(tm.tmHeight, 30, 1);
  }
  // Courier New is fixed pitch, Arial is not.
  canvas.UseFont("Courier New", -20);
  SIZE i_size{}, m_size{};
  GetTextExtentPoint32A(canvas.dc(), "iiii", 4, &i_size);
  GetTextExtentPoint32A(canvas.dc(), "mmmm", 4, &m_size);
  EXPECT_EQ(i_size.cx, m_size.cx);
  canvas.UseFont("Arial", -20);
  GetTextExtentPoint32A(canvas.dc(), "iiii", 4, &i_size);
  GetTextExtentPoint32A(canvas.dc(), "mmmm", 4, &m_size);
  EXPECT_LT(i_size.cx, m_size.cx);
}

TEST(TextMetrics, TextAlignRoundTrips) {
  TextCanvas canvas(16, 16);
  // The setter returns the previous alignment, which is 0 on a fresh device context.
  EXPECT_EQ(SetTextAlign(canvas.dc(), TA_RIGHT | TA_BASELINE), 0u);
  EXPECT_EQ(GetTextAlign(canvas.dc()), static_cast<UINT>(TA_RIGHT | TA_BASELINE));
  const int saved = SaveDC(canvas.dc());
  SetTextAlign(canvas.dc(), TA_CENTER);
  // Alignment belongs to the state SaveDC keeps, so the centring is undone.
  RestoreDC(canvas.dc(), saved);
  EXPECT_EQ(GetTextAlign(canvas.dc()), static_cast<UINT>(TA_RIGHT | TA_BASELINE));
  EXPECT_EQ(SetTextAlign(0, TA_LEFT), GDI_ERROR);
}

}  // namespace

namespace {

TEST(TextMetrics, InformationContextMeasuresLikeTheDisplay) {
  HDC ic = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(ic, 0);
  EXPECT_GT(GetDeviceCaps(ic, LOGPIXELSY), 0);
  HFONT font = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(ic, font);
  TEXTMETRICA tm{};
  ASSERT_TRUE(GetTextMetricsA(ic, &tm));
  EXPECT_GE(tm.tmHeight, 20);
  // The font must leave the context before it is deleted.
  SelectObject(ic, old);
  DeleteObject(font);
  EXPECT_TRUE(DeleteDC(ic));
  EXPECT_EQ(CreateICA("NoSuchPrinter", "NoSuchPrinter", nullptr, nullptr), 0);
}

}  // namespace

// The widths of the upper half of a code page are those of the characters
// the page gives its bytes, and follow a change of the ANSI code page.
TEST(TextMetrics, WidthsOfUpperCodesFollowTheCodePage) {
  TextCanvas canvas(16, 16);
  canvas.UseFont("Liberation Sans", -32);
  // The code page is shared beyond this canvas, so it is noted here and put back at the end.
  const UINT saved = GetACP();
  int differing = 0;
  int western[128] = {};
  // The order matters: page 1252 fills the western widths that page 932 is then compared with.
  for (const UINT page : {1252u, 932u}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(SetACP(page));
    int widths[128] = {};
    ASSERT_TRUE(GetCharWidth32A(canvas.dc(), 0x80, 0xFF, widths));
    for (int i = 0; i < 128; ++i) {
      const char byte = static_cast<char>(0x80 + i);
      SIZE size{};
      ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), &byte, 1, &size));
      // Two separate calls must agree on the same byte, for example i = 32 for byte 0xA0.
      EXPECT_EQ(widths[i], size.cx) << i;
      if (page == 1252u) western[i] = widths[i];
      else differing += western[i] != widths[i];
    }
  }
  SetACP(saved);
  // Without this, widths that ignored the code page would pass the checks above.
  EXPECT_GT(differing, 10);
}
