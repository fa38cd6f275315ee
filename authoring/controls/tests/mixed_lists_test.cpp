// The remaining mixed-state helpers: fill texts, text-format checks, the
// checkered swatch, and the library's list window, section combo and
// command updates driven by state.
#include "controls/mixed_lists.h"
#include "controls/mixed_state.h"
#include "controls_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using controlstest::Host;

TEST(FillDescription, KindStateAndObjectName) {
  qxObject* presentation = nullptr;
  ASSERT_EQ(qxCreateObject(qxTypePresentation, &presentation, nullptr), qxOK);
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  ASSERT_EQ(qxGetFirst(presentation, &walk, &slide), qxOK);
  qxObject* item = nullptr;
  ASSERT_EQ(qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item), qxOK);
  qxNameAttrs name{};
  name.nameState = qxStateValid;
  name.name = "Logo";
  ASSERT_EQ(qxSetObjectName(item, &name), qxOK);

  struct Case {
    WORD kindState;
    LONG kind;
    BOOL master;
    qxObject* object;
    const char* text;
  } const cases[] = {
      {2, 2, FALSE, nullptr, "[Mixed]"},      {0, 2, FALSE, nullptr, "[None]"},
      {1, 0, TRUE, nullptr, "[Master's]"},    {1, 0, FALSE, nullptr, "[None]"},
      {1, 1, FALSE, nullptr, "Background"},   {1, 4, FALSE, nullptr, "Gradient"},
      {1, 5, FALSE, nullptr, "Texture"},      {1, 6, FALSE, item, "Picture (Logo)"},
      {1, 9, FALSE, nullptr, ""},
  };
  for (const Case& c : cases) {
    qxStyleAttrs attrs{};
    attrs.fillKindState = c.kindState;
    attrs.fillKind = c.kind;
    attrs.fillDataState = 1;
    attrs.fillData = c.object;
    CString text;
    EXPECT_EQ(GetFillDescription(&attrs, c.master, text), static_cast<int>(std::string(c.text).size()));
    EXPECT_STREQ(text, c.text);
  }
  EXPECT_EQ(qxDisposeObject(presentation), qxOK);
}

TEST(TextFormatChecks, ValuesAreComparedAndStatesAreNot) {
  qxTextFormat a{}, b{};
  for (qxTextFormat* f : {&a, &b}) {
    f->size = 24;
    f->firstIndent = {qxUnitInches, 65536};
    f->bulletText = "*";
  }
  b.states[0] = qxStateMixed;
  EXPECT_TRUE(TextFormatsEqual(&a, &b));
  b.firstIndent = {qxUnitTwips, 1440};
  EXPECT_TRUE(TextFormatsEqual(&a, &b));
  b.bulletText = "-";
  EXPECT_FALSE(TextFormatsEqual(&a, &b));
  b.bulletText = "*";
  b.size = 36;
  EXPECT_FALSE(TextFormatsEqual(&a, &b));

  for (WORD& state : a.states) state = qxStateValid;
  EXPECT_TRUE(IsTextFormatUniform(&a));
  a.states[23] = qxStateMixed;
  EXPECT_FALSE(IsTextFormatUniform(&a));
}

TEST(ColorSwatch, EveryOtherPixelTakesTheColour) {
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  ReleaseDC(0, screen);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  for (const DWORD color : {DWORD{RGB(0, 0, 255)}, DWORD{0}}) {
    const RECT all{0, 0, 8, 8};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(DrawColorSwatch(dc, &all, color));
    const COLORREF a = GetPixel(dc, 0, 0), b = GetPixel(dc, 1, 0), c = GetPixel(dc, 1, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_TRUE((a == color && b == RGB(255, 255, 255)) || (b == color && a == RGB(255, 255, 255))) << a << " " << b;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

TEST(MixedLists, ListWindowSectionComboAndCommandUpdates) {
  Host host;
  bxCListWnd list;
  ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 200, 120}, &host, 10));
  for (LONG value : {5, 7, 9}) list.InsertItem(-1, "x", value);
  WORD state = 0;
  LONG value = 0;
  EXPECT_FALSE(GetListWndValue(&list, &state, &value));
  SetListWndState(&list, 1, 7);
  EXPECT_EQ(list.GetFirstSel(), 1);
  ASSERT_TRUE(GetListWndValue(&list, &state, &value));
  EXPECT_EQ(state, 1);
  EXPECT_EQ(value, 7);
  SetListWndState(&list, 3, 7);
  EXPECT_EQ(list.GetFirstSel(), -1);
  EXPECT_FALSE(list.IsWindowEnabled());

  struct Probe : CCmdUI {
    BOOL enabled = -1;
    int check = -1;
    void Enable(BOOL on) override { enabled = on; }
    void SetCheck(int c) override { check = c; }
  };
  Probe probe;
  SetCmdUIState(&probe, 0, 1);
  EXPECT_EQ(probe.enabled, -1);
  SetCmdUIState(&probe, 2, 1);
  EXPECT_EQ(probe.enabled, TRUE);
  EXPECT_EQ(probe.check, 2);
  SetCmdUIState(&probe, 3, 1);
  EXPECT_EQ(probe.enabled, FALSE);
  EXPECT_EQ(probe.check, 0);
  EXPECT_FALSE(ConfirmAbortOnKey(VK_ESCAPE, -1, MB_YESNO));
}

TEST(MixedLists, ASectionComboShowsTheEntryOfTheValueAndKeepsOneThatHoldsItAlready) {
  Host host;
  bxCSectionComboBox combo;
  ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{10, 10, 200, 200}, &host, 11, 0));
  combo.SetSectionCount(2);
  const struct {
    int section;
    const char* text;
    DWORD value;
  } entries[] = {{0, "first", 5}, {0, "second", 7}, {1, "third", 9}, {1, "fourth", 9}};
  for (const auto& e : entries) combo.SetItemValue(combo.AddString(e.section, e.text), e.value);
  auto Shown = [&] {
    short item = -1, section = -1;
    combo.GetCurSel(&item, &section);
    return combo.GetCurSel() == BX_SECTION_NONE ? std::string("none") : std::to_string(section) + ":" + std::to_string(item);
  };
  struct Step {
    WORD state;
    DWORD value;
    const char* shown;
    bool enabled;
  } const steps[] = {
      {1, 9, "1:0", true},  // the first entry of the value, in the second section
      {1, 7, "0:1", true},   {1, 4, "0:1", true},  // a value with no entry leaves the one shown
      {2, 7, "none", true},  // mixed
      {3, 5, "none", false},  // not applicable
      {1, 5, "0:0", true},   {0, 9, "0:0", true},  // nothing to show: no change
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.state) + "/" + std::to_string(step.value));
    SetSectionComboState(&combo, step.state, step.value);
    EXPECT_EQ(Shown(), step.shown);
    EXPECT_EQ(combo.IsWindowEnabled() != FALSE, step.enabled);
  }
  // The second entry of a value stays when it is the one shown.
  combo.SetCurSel(1, 1);
  SetSectionComboState(&combo, 1, 9);
  EXPECT_EQ(Shown(), "1:1");
}

}  // namespace
