// The committing combo box in a host pumped as a dialog: what its field
// accepts, when it reports, and how it falls back to the last accepted
// text; and the picture list box's sizes and labels.
#include "shell/controls/bitmap_list_box.h"
#include "shell/controls/combo_boxes.h"

#include "controls_fixture.h"

#include <algorithm>

namespace {

using namespace controlstest;

constexpr int kCombo = 900;

class RecordingCombo : public EditableComboBox {
 public:
  std::vector<std::string> accepted;
  void OnTextAccepted() override { accepted.emplace_back(static_cast<LPCSTR>(last_text())); }
};

class ComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Child(host_, "COMBOBOX", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, RECT{10, 10, 110, 150}, kCombo);
    other_ = Child(host_, "EDIT", WS_TABSTOP, RECT{150, 10, 250, 30}, 901);
    ASSERT_TRUE(combo_.SubclassControls(kCombo, &host_));
    for (const char* entry : {"50%", "100%", "200%"}) combo_.AddString(entry);
    combo_.SetText("100");
    edit_ = combo_.edit().GetSafeHwnd();
    SetFocus(edit_);
    DialogPump(host_);
    platform::user::ClearMessageBoxRecord();
  }
  void Keys(std::initializer_list<UINT> keys) {
    for (UINT key : keys) Press(key);
    DialogPump(host_);
  }
  void Typed(const std::string& text) {
    for (char c : text) platform::display::InjectChar(c);
    DialogPump(host_);
  }
  // The notifications the combo box keeps that reached the host anyway.
  std::vector<int> HostHeard() const {
    std::vector<int> codes;
    for (const Command& c : host_.commands)
      if (c.id == kCombo && (c.code == CBN_SELCHANGE || c.code == CBN_KILLFOCUS || c.code == CBN_DROPDOWN ||
                             c.code == CBN_CLOSEUP))
        codes.push_back(c.code);
    return codes;
  }

  Host host_;
  RecordingCombo combo_;
  HWND edit_ = 0, other_ = 0;
};

TEST_F(ComboTest, AnEmptiedFieldLeftWithTabShowsAndReportsTheLastText) {
  SetWindowTextA(edit_, "");
  Keys({VK_TAB});
  EXPECT_EQ(Text(edit_), "100");
  EXPECT_EQ(combo_.accepted, std::vector<std::string>{"100"});
}

TEST_F(ComboTest, EnterAcceptsWhatWasTypedAndTheDialogNeverSeesIt) {
  SetWindowTextA(edit_, "");
  Typed("150");
  Keys({VK_RETURN});
  EXPECT_EQ(combo_.last_text(), CString("150"));
  ASSERT_FALSE(combo_.accepted.empty());
  EXPECT_EQ(combo_.accepted.front(), "150");
  for (const Command& c : host_.commands) EXPECT_NE(c.id, IDOK);
  EXPECT_EQ(Text(edit_), "150");
}

TEST_F(ComboTest, TheFieldTakesDigitsAndAFewEditingCharacters) {
  SetWindowTextA(edit_, "");
  Typed("1a-%%");
  Keys({VK_BACK});
  Typed("2'");
  EXPECT_EQ(Text(edit_), "1%2'");
  EXPECT_EQ(platform::user::RecordedBeeps(), (std::vector<UINT>{0, 0}));
}

TEST_F(ComboTest, DroppingDownWithoutAMatchSelectsNothingThenRestoresTheText) {
  combo_.SetText("75");
  SetWindowTextA(edit_, "33");
  combo_.ShowDropDown(TRUE);
  EXPECT_EQ(combo_.GetCurSel(), CB_ERR);
  DialogPump(host_);
  EXPECT_EQ(Text(edit_), "75");
  combo_.ShowDropDown(FALSE);
  DialogPump(host_);

  combo_.SetText("10");
  combo_.ShowDropDown(TRUE);
  EXPECT_EQ(combo_.GetCurSel(), 1) << "the first entry beginning with it";
  combo_.ShowDropDown(FALSE);
  DialogPump(host_);
  EXPECT_EQ(Text(edit_), "10") << "closing puts the accepted text back";
  EXPECT_TRUE(HostHeard().empty()) << "the four notifications stay with the combo box";
}

TEST_F(ComboTest, AListChoiceIsAcceptedAndReported) {
  combo_.SetCurSel(2);
  SendMessageA(host_, WM_COMMAND, MAKELONG(kCombo, CBN_SELCHANGE), static_cast<LPARAM>(combo_.GetSafeHwnd()));
  EXPECT_EQ(combo_.accepted, std::vector<std::string>{"200%"});
  EXPECT_EQ(Text(edit_), "200%");
  combo_.SetCurSel(-1);
  SetWindowTextA(edit_, "9");
  SendMessageA(host_, WM_COMMAND, MAKELONG(kCombo, CBN_SELCHANGE), static_cast<LPARAM>(combo_.GetSafeHwnd()));
  DialogPump(host_);
  EXPECT_EQ(Text(edit_), "200%") << "no selection: the text comes back";
  EXPECT_EQ(combo_.accepted.size(), 1u);
  EXPECT_TRUE(HostHeard().empty());
}

TEST_F(ComboTest, SettingAnEmptyTextKeepsTheLastOne) {
  combo_.SetText("");
  EXPECT_EQ(Text(edit_), "100");
  EXPECT_EQ(combo_.last_text(), CString("100"));
  EXPECT_TRUE(combo_.accepted.empty()) << "setting does not report";
  EXPECT_TRUE(combo_.SelectLastText());
}

TEST(CommitCombo, ReleasingEnterOrTabEndsInALossOfFocus) {
  struct Case {
    UINT key;
    int kill_focus;
  } const cases[] = {{VK_RETURN, 1}, {VK_TAB, 1}, {VK_SPACE, 0}, {'A', 0}};
  for (const Case& c : cases) {
    Host host;
    Child(host, "COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, RECT{10, 10, 110, 150}, kCombo);
    CommitComboBox combo;
    ASSERT_TRUE(combo.SubclassDlgItem(kCombo, &host));
    EXPECT_EQ(combo.SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS);
    combo.SetFocus();
    Pump();
    host.commands.clear();
    combo.SendMessage(WM_KEYUP, c.key, 0);
    int heard = 0;
    for (const Command& command : host.commands) heard += command.code == CBN_KILLFOCUS;
    EXPECT_EQ(heard, 0) << "posted";
    Pump();
    for (const Command& command : host.commands) heard += command.code == CBN_KILLFOCUS;
    EXPECT_EQ(heard, c.kill_focus) << c.key;
  }
}

std::unique_ptr<CBitmap> Picture(int width, int height, COLORREF color) {
  auto bitmap = std::make_unique<CBitmap>();
  bitmap->Attach(SolidBitmap(width, height, color));
  return bitmap;
}

int FontHeight() {
  LOGFONTA font{};
  GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof font, &font);
  return font.lfHeight;
}

class ListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(list_.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 290}, &host_, 910)); }
  // One item drawn alone on a canvas of its size.
  void DrawAlone(int index, Canvas& canvas) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.hDC = canvas.dc();
    item.rcItem = RECT{0, 0, canvas.width(), canvas.height()};
    item.itemData = list_.GetItemData(index);
    list_.DrawItem(&item);
  }
  Host host_;
  BitmapListBox list_;
};

TEST_F(ListTest, TheFirstPictureSizesEveryItem) {
  EXPECT_EQ(list_.AddItem("first", Picture(32, 32, RGB(200, 0, 0))), 0);
  EXPECT_EQ(list_.AddItem("second", Picture(16, 48, RGB(0, 200, 0))), 1);
  EXPECT_EQ(list_.item_width(), 32);
  EXPECT_EQ(list_.item_height(), 32 + FontHeight());
  EXPECT_EQ(list_.GetItemHeight(0), (32 + FontHeight()) & 0xFFFF);
  MEASUREITEMSTRUCT measure{};
  list_.MeasureItem(&measure);
  EXPECT_EQ(measure.itemWidth, 32u);
  EXPECT_EQ(static_cast<int>(measure.itemHeight), 32 + FontHeight());
  list_.RemoveAll();
  EXPECT_EQ(list_.GetCount(), 0);
  list_.RemoveAll();
  EXPECT_EQ(list_.GetCount(), 0);
}

constexpr int kSize = 60;

TEST_F(ListTest, LabelsShowTheirFirstLineCutToFitWithDots) {
  list_.show_labels = false;
  for (const char* label : {"One\nTwo", "One", "WWWWWWWWWWWWWWWW", "", "WWWW..."}) list_.AddItem(label, Picture(kSize, kSize, RGB(0, 0, 200)));
  auto draw = [this](int index) {
    auto canvas = std::make_unique<Canvas>(kSize, kSize);
    DrawAlone(index, *canvas);
    return canvas;
  };
  const auto twoLines = draw(0), oneLine = draw(1), wide = draw(2), empty = draw(3), cut = draw(4);
  Expected none(kSize, kSize, RGB(0, 0, 200));
  EXPECT_EQ(Differences(*empty, none, RECT{0, 0, kSize, kSize}), "") << "an empty label draws nothing";
  Expected same(kSize, kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) same.Set(x, y, oneLine->At(x, y));
  EXPECT_EQ(Differences(*twoLines, same, RECT{0, 0, kSize, kSize}), "") << "only the first line";
  EXPECT_NE(Differences(*oneLine, none, RECT{0, 0, kSize, kSize}), "");

  // The wide label: the longest start that fits with "..." after it.
  HDC dc = wide->dc();
  HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
  std::string fitting = "...";
  for (size_t keep = 13; keep > 0; --keep) {
    const std::string candidate = std::string(keep, 'W') + "...";
    SIZE s{};
    GetTextExtentPoint32A(dc, candidate.c_str(), static_cast<int>(candidate.size()), &s);
    if (s.cx <= kSize) {
      fitting = candidate;
      break;
    }
  }
  SelectObject(dc, old);
  list_.RemoveAll();
  list_.AddItem(fitting.c_str(), Picture(kSize, kSize, RGB(0, 0, 200)));
  const auto expected = draw(0);
  Expected want(kSize, kSize, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) want.Set(x, y, expected->At(x, y));
  EXPECT_EQ(Differences(*wide, want, RECT{0, 0, kSize, kSize}), "") << "cut to " << fitting;
  EXPECT_NE(Differences(*cut, none, RECT{0, 0, kSize, kSize}), "");
}

TEST_F(ListTest, ASelectedItemGetsABlackFrameOnWhite) {
  list_.AddItem("", Picture(20, 30, RGB(0, 0, 200)));
  Canvas canvas(40, 50);
  DRAWITEMSTRUCT item{};
  item.itemID = 0;
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = ODS_SELECTED;
  item.hDC = canvas.dc();
  item.rcItem = RECT{0, 0, 40, 50};
  item.itemData = list_.GetItemData(0);
  list_.DrawItem(&item);
  Expected e(40, 50, RGB(255, 255, 255));
  // The picture, as far as the item's height reaches; white below it.
  e.Fill(RECT{0, 0, 20, std::min(30, 30 + FontHeight())}, RGB(0, 0, 200));
  e.Frame(RECT{0, 0, 40, 50}, RGB(0, 0, 0));
  EXPECT_EQ(Differences(canvas, e, RECT{0, 0, 40, 50}), "");
}

}  // namespace
