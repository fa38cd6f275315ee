// The looks of the frame control, the owner-drawn button edges and a
// thumbnail cell, drawn on the software GDI and compared pixel for pixel
// with pictures worked out from their defining coordinates.
#include "controls_fixture.h"
#include "shell/controls/frame_controls.h"
#include "shell/controls/owner_draw_buttons.h"
#include "shell/controls/thumbnail_button.h"

namespace {

using namespace controlstest;


TEST(FrameLook, EachStyleDrawsItsLines) {
  constexpr int W = 20, H = 12;
  // R = client less one at the right and bottom: (0, 0, 19, 11).
  auto single = [](bool raised) {
    Expected e(W, H, kBack);
    const COLORREF first = raised ? kWhite : kDark, second = raised ? kDark : kWhite;
    e.Line(19, 0, 0, 0, first);
    e.Line(0, 0, 0, 11, first);
    e.Line(1, 11, 19, 11, second);
    e.Line(19, 11, 19, -1, second);
    return e;
  };
  auto twin = [](bool bump) {
    Expected e(W, H, kBack);
    e.Frame(RECT{1, 1, 19, 11}, bump ? kDark : kWhite);
    e.Frame(RECT{0, 0, 18, 10}, bump ? kWhite : kDark);
    return e;
  };
  struct Case {
    const char* name;
    DWORD style;
    Expected expected;
  } const cases[] = {{"raised", 0, single(true)},          {"sunken", kFrameSunken, single(false)},
                     {"bump", kFrameBump | kFrameEtched, twin(true)}, {"bump alone", kFrameBump, twin(true)},
                     {"etched", kFrameEtched, twin(false)},  {"etched over sunken", kFrameEtched | kFrameSunken, twin(false)}};
  for (const Case& c : cases) {
    Canvas canvas(W, H, kBack);
    CFrameCtl::DrawFrame(canvas.dc(), RECT{0, 0, W, H}, c.style);
    EXPECT_EQ(Differences(canvas, c.expected, RECT{0, 0, W, H}), "") << c.name;
  }
}

// A colour button on a canvas, drawn through the owner-draw notification.
void Draw(OwnerDrawButton& button, Canvas& canvas, UINT action, UINT state) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.itemAction = action;
  item.itemState = state;
  item.hDC = canvas.dc();
  item.rcItem = RECT{0, 0, canvas.width(), canvas.height()};
  button.DrawItem(&item);
}

constexpr int kW = 24, kH = 22;

Expected RaisedLook(COLORREF face) {
  Expected e(kW, kH, kBack);
  e.Fill(RECT{3, 3, kW - 3, kH - 3}, face);
  e.Line(0, 0, kW, 0, kWhite);
  e.Line(0, 0, 0, kH, kWhite);
  e.Line(0, kH - 1, kW, kH - 1, kBlack);
  e.Line(kW - 1, 0, kW - 1, kH, kBlack);
  e.Line(1, kH - 2, kW - 1, kH - 2, kDark);
  e.Line(kW - 2, 1, kW - 2, kH - 1, kDark);
  return e;
}

Expected PressedLook(COLORREF face) {
  Expected e(kW, kH, kBack);
  e.Fill(RECT{3, 3, kW - 3, kH - 3}, face);
  e.Line(0, kH - 1, kW, kH - 1, kWhite);
  e.Line(kW - 1, 0, kW - 1, kH, kWhite);
  e.Line(0, 0, kW, 0, kDark);
  e.Line(0, 0, 0, kH, kDark);
  e.Line(0, 1, kW, 1, kDark);
  e.Line(1, 0, 1, kH, kDark);
  return e;
}

TEST(ButtonLook, RaisedAndPressedEdgesAroundTheFace) {
  ToggleButton button;
  button.SetColor(RGB(200, 0, 0));
  Canvas raised(kW, kH, kBack), pressed(kW, kH, kBack);
  Draw(button, raised, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(Differences(raised, RaisedLook(RGB(200, 0, 0)), RECT{0, 0, kW, kH}), "");
  Draw(button, pressed, ODA_SELECT, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(Differences(pressed, PressedLook(RGB(200, 0, 0)), RECT{0, 0, kW, kH}), "");
  button.SetMixed(true);
  Canvas mixed(kW, kH, kBack);
  Draw(button, mixed, ODA_SELECT, ODS_FOCUS);
  EXPECT_EQ(Differences(mixed, RaisedLook(kGrey), RECT{0, 0, kW, kH}), "") << "mixed shows grey";
}

class CountingButton : public OwnerDrawButton {
 public:
  std::vector<char> drawn;  // 'P' pressed, 'R' raised, with the state seen by the face
  std::vector<int> face_states;
  void DrawPressed(HDC, const RECT&) override { drawn.push_back('P'), face_states.push_back(drawn_state_); }
  void DrawRaised(HDC, const RECT&) override { drawn.push_back('R'), face_states.push_back(drawn_state_); }
  void DrawFace(HDC, const RECT&) override {}
};

TEST(ButtonLook, OwnerDrawNotificationsPickTheLook) {
  struct Case {
    const char* name;
    int before;
    UINT action, state;
    int after;
    char drawn;  // 0: nothing
  } const cases[] = {
      {"went down", 1, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, 0, 'P'},
      {"already down", 0, ODA_SELECT, ODS_SELECTED | ODS_FOCUS, 0, 0},
      {"came up", 0, ODA_SELECT, ODS_FOCUS, 1, 'R'},
      {"already up", 1, ODA_SELECT, ODS_FOCUS, 1, 0},
      {"selection without focus", 1, ODA_SELECT, ODS_SELECTED, 1, 0},
      {"focus only", 1, ODA_FOCUS, ODS_FOCUS, 1, 0},
      {"entire while disabled", 1, ODA_DRAWENTIRE, ODS_DISABLED, 2, 'R'},
      {"entire while pressed", 0, ODA_DRAWENTIRE, ODS_SELECTED, 0, 'P'},
      {"entire while raised", 1, ODA_DRAWENTIRE, 0, 1, 'R'},
      {"entire after disabled", 2, ODA_DRAWENTIRE, 0, 1, 'R'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CountingButton button;
    Canvas canvas(kW, kH);
    // Reach the state before through the notifications themselves.
    if (c.before == 0) Draw(button, canvas, ODA_SELECT, ODS_SELECTED | ODS_FOCUS);
    if (c.before == 2) Draw(button, canvas, ODA_DRAWENTIRE, ODS_DISABLED);
    ASSERT_EQ(button.drawn_state(), c.before);
    button.drawn.clear();
    Draw(button, canvas, c.action, c.state);
    EXPECT_EQ(button.drawn_state(), c.after);
    EXPECT_EQ(button.drawn, c.drawn ? std::vector<char>{c.drawn} : std::vector<char>{});
  }
}

// Face bitmaps drawn here: a 16 x 15 square of one colour per id.
template <class Base>
class TestFaces : public Base {
 public:
  using Base::Base;
  std::vector<UINT> loaded;

 protected:
  HBITMAP LoadFace(UINT id) override {
    loaded.push_back(id);
    return SolidBitmap(16, 15, RGB(id & 0xFF, 0x40, 0x80));
  }
};

Expected FaceLook(Expected e, COLORREF face, int at, const COLORREF* bar) {
  e.Fill(RECT{3, 3, kW - 3, kH - 3}, kGrey);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 16; ++x) e.Set(at + x, at + y, bar && y >= 12 ? *bar : face);
  return e;
}

TEST(ButtonLook, BitmapFacesWithTheirBars) {
  const COLORREF colour = RGB(0, 150, 0);
  TestFaces<ColorBarButton> bar(7, 0);
  bar.SetColor(colour);
  Canvas raised(kW, kH, kBack), pressed(kW, kH, kBack), disabled(kW, kH, kBack);
  Draw(bar, raised, ODA_DRAWENTIRE, 0);
  Expected up = RaisedLook(kGrey);
  up = FaceLook(up, RGB(7, 0x40, 0x80), 3, &colour);
  // The edges are drawn after the face.
  for (const Expected& edge : {RaisedLook(kGrey)})
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (x < 3 || y < 3 || x >= kW - 3 || y >= kH - 3) up.Set(x, y, edge.At(x, y));
  EXPECT_EQ(Differences(raised, up, RECT{0, 0, kW, kH}), "");
  Draw(bar, pressed, ODA_SELECT, ODS_SELECTED | ODS_FOCUS);
  EXPECT_EQ(pressed.At(4, 4), RGB(7, 0x40, 0x80)) << "the picture moves one pixel";
  EXPECT_EQ(pressed.At(3, 3), kGrey);
  EXPECT_EQ(pressed.At(10, 4 + 12), colour);
  Draw(bar, disabled, ODA_DRAWENTIRE, ODS_DISABLED);
  EXPECT_EQ(disabled.At(3, 3), kDark) << "no disabled bitmap: a sunken square";
  EXPECT_EQ(disabled.At(kW - 4, kH - 4), kWhite);
  EXPECT_EQ(disabled.At(8, 8), kGrey);
}

TEST(ButtonLook, ALatchedBitmapToggleLooksSunkenWhileRaised) {
  TestFaces<BitmapToggleButton> toggle(9, 3);
  toggle.SetDown();
  Canvas canvas(kW, kH, kBack);
  Draw(toggle, canvas, ODA_DRAWENTIRE, 0);
  EXPECT_EQ(toggle.drawn_state(), 1);
  const Expected sunk = PressedLook(kGrey);
  for (auto [x, y] : {std::pair{0, 0}, {1, 1}, {kW - 1, 5}, {5, kH - 1}, {1, 10}}) EXPECT_EQ(canvas.At(x, y), sunk.At(x, y));
  EXPECT_EQ(canvas.At(4, 4), RGB(9, 0x40, 0x80));
  EXPECT_EQ(canvas.At(kW - 2, 5), kBack) << "no raised shadow";
}

TEST(ButtonLook, AChoiceButtonLooksTheSameInEveryState) {
  ChoiceButton choice;
  choice.SetColor(RGB(10, 20, 200));
  Expected flat(kW, kH, RGB(10, 20, 200));
  for (auto [action, state] : {std::pair{UINT{ODA_DRAWENTIRE}, UINT{0}}, {UINT{ODA_SELECT}, UINT{ODS_SELECTED | ODS_FOCUS}},
                               {UINT{ODA_DRAWENTIRE}, UINT{ODS_DISABLED}}}) {
    Canvas canvas(kW, kH, kBack);
    Draw(choice, canvas, action, state);
    EXPECT_EQ(Differences(canvas, flat, RECT{0, 0, kW, kH}), "") << action << " " << state;
  }
}

// A strip whose every pixel tells where it lies.
COLORREF StripPixel(int x, int y) { return RGB(x * 3 % 256, y * 2 % 256, 90); }

struct Strip {
  CBitmap bitmap;
  Strip(int width, int height) {
    HDC screen = GetDC(0);
    bitmap.Attach(CreateCompatibleBitmap(screen, width, height));
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap.GetSafeHandle());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) SetPixel(dc, x, y, StripPixel(x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(0, screen);
  }
};

TEST(ThumbnailLook, RaisedAndPressedCellsOfTheStrip) {
  constexpr int W = 40, H = 30;
  Host host;
  Strip strip(2 * W, 4 * H);
  ThumbnailButton cell;
  ASSERT_TRUE(cell.Create(RECT{10, 10, 10 + W, 10 + H}, &host, 1500, true));
  cell.SetImage(&strip.bitmap, 2 * W, 4 * H, 5);
  const POINT origin = cell.CellOrigin(5);
  EXPECT_EQ(origin.x, W) << "column 1";
  EXPECT_EQ(origin.y, H) << "row 1";
  for (bool pressed : {false, true}) {
    Expected e(W, H, kBack);
    const int shift = pressed ? 2 : 0;
    for (int y = 3; y < H; ++y)
      for (int x = 3; x < W; ++x) e.Set(x, y, StripPixel(origin.x + x - shift, origin.y + y - shift));
    e.Frame(RECT{0, 0, W, H}, kBlack);
    for (int i = 1; i <= 2; ++i) {
      if (!pressed) {
        e.Line(i, H - i - 1, W - i, H - i - 1, kDark);
        e.Line(W - i - 1, i, W - i - 1, H - i - 1, kDark);
        e.Line(i, i, W - i - 1, i, kWhite);
        e.Line(i, i, i, H - i - 1, kWhite);
      } else {
        e.Line(i, i, W - 1, i, kDark);
        e.Line(i, i, i, H - 1, kDark);
        e.Line(i, H - i - 1, W - i, H - i - 1, kWhite);
        e.Line(W - i - 1, i, W - i - 1, H - i - 1, kWhite);
      }
    }
    Canvas canvas(W + 1, H + 1, kBack);
    cell.DrawCell(canvas.dc(), pressed);
    EXPECT_EQ(Differences(canvas, e, RECT{0, 0, W, H}), "") << (pressed ? "pressed" : "raised");
  }
}

TEST(ThumbnailLook, TheCaptionIsCentredAndFollowsThePress) {
  constexpr int W = 93, H = 70;
  const COLORREF yellow = RGB(255, 255, 0);
  Host host;
  Strip strip(W, H);
  ThumbnailButton cell;
  ASSERT_TRUE(cell.Create(RECT{0, 0, W, H}, &host, 1500, true));
  cell.SetImage(&strip.bitmap, W, H, 0);
  EXPECT_FALSE(cell.SetCaption("", yellow));
  ASSERT_TRUE(cell.SetCaption("Gold", yellow));
  ThumbnailButton plain;
  ASSERT_TRUE(plain.Create(RECT{0, 0, W, H}, &host, 1501, false));
  plain.SetImage(&strip.bitmap, W, H, 0);
  Canvas raised(W + 1, H + 1, kBack), pressed(W + 1, H + 1, kBack);
  Canvas bare_raised(W + 1, H + 1, kBack), bare_pressed(W + 1, H + 1, kBack);
  cell.DrawCell(raised.dc(), false);
  cell.DrawCell(pressed.dc(), true);
  plain.DrawCell(bare_raised.dc(), false);
  plain.DrawCell(bare_pressed.dc(), true);
  HDC dc = raised.dc();
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, "Gold", 4, &size);
  SelectObject(dc, old);
  const RECT box{(W - size.cx) / 2, H - size.cy - 3, (W - size.cx) / 2 + size.cx, H - 3};
  int inked = 0;
  for (int y = 0; y < H - 1; ++y) {
    for (int x = 0; x < W - 1; ++x) {
      const bool ink = raised.At(x, y) != bare_raised.At(x, y);
      inked += ink;
      if (ink) {
        EXPECT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom) << x << "," << y;
      }
      EXPECT_EQ(ink, pressed.At(x + 1, y + 1) != bare_pressed.At(x + 1, y + 1)) << "moved by one: " << x << "," << y;
    }
  }
  EXPECT_GT(inked, 10);
}

}  // namespace
