// The colour button: its notifications, the flyout's placement, a cancelled
// flyout, a cell and a tool chosen in it with their sounds, the mixer and
// the eyedropper tools, the spectrum dialog's colours and its default choice.
#include "color_test_support.h"

#include <platform/mm.h>
#include <qndul50/colorbutton.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using colortest::Host;
using colortest::Pump;

// A flyout that fills its cells and runs a test step once it shows.
class ProbeFlyout : public bxCColorFlyout {
 public:
  ProbeFlyout(CWnd* parent, std::function<void(ProbeFlyout&)> step) : bxCColorFlyout(parent), step_(std::move(step)) {}
  RECT placed{};
  void FillColors() override {
    for (int i = 0; i < 16; ++i) m_well.SetCellColor(i, RGB(16 * i, 255 - 16 * i, 128));
  }
  BOOL OnInitDialog() override {
    const BOOL result = bxCColorFlyout::OnInitDialog();
    GetWindowRect(&placed);
    PostMessage(WM_APP);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      step_(*this);
      return 0;
    }
    return bxCColorFlyout::WindowProc(message, wParam, lParam);
  }
  // The centre of a well cell or a tool button, in screen coordinates.
  POINT CellCentre(int cell) const {
    RECT well{};
    ::GetWindowRect(m_well.m_hWnd, &well);
    RECT client{};
    ::GetClientRect(m_well.m_hWnd, &client);
    const int w = client.right / 4, h = client.bottom / 4;
    // The well's hit test looks 3 pixels left of and 6 below the point.
    return {well.left + (cell % 4) * w + w / 2 + 3, well.top + (cell / 4) * h + h / 2 - 6};
  }
  POINT ToolCentre(int index) const {
    RECT button{};
    m_tools.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
    ::MapWindowPoints(m_tools.m_hWnd, 0, reinterpret_cast<POINT*>(&button), 2);
    return {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  }

 private:
  std::function<void(ProbeFlyout&)> step_;
};

class ProbeButton : public bxCColorButton {
 public:
  std::function<void(ProbeFlyout&)> step = [](ProbeFlyout& f) { f.EndPopup(0, nullptr); };
  RECT flyoutAt{};
  std::vector<UINT> tools;

  bxCColorFlyout* CreateFlyout() override { return new ProbeFlyout(GetParent(), step); }
  void DestroyFlyout(bxCColorFlyout* flyout) override {
    flyoutAt = static_cast<ProbeFlyout*>(flyout)->placed;
    bxCColorButton::DestroyFlyout(flyout);
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam == 0 && LOWORD(wParam) >= BX_CB_EYEDROPPER && LOWORD(wParam) <= BX_CB_SPECTRUM) {
      tools.push_back(LOWORD(wParam));
      return TRUE;
    }
    return bxCColorButton::OnCommand(wParam, lParam);
  }
};

void Click(POINT at) {
  using platform::display::Button;
  using platform::display::InjectMouse;
  InjectMouse(at.x, at.y);
  InjectMouse(at.x, at.y, Button::Left, true);
  InjectMouse(at.x, at.y, Button::Left, false);
}

std::vector<std::string> Sounds() {
  std::vector<std::string> names;
  for (const auto& call : platform::mm::RecordedPlaySounds()) names.push_back(call.sound);
  return names;
}

class ColorButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::mm::ClearPlaySoundRecord();
    ASSERT_TRUE(button_.Create("", WS_CHILD | WS_VISIBLE, RECT{20, 30, 80, 54}, &host_, 77));
  }
  void TearDown() override {
    button_.DestroyWindow();
    Pump();
  }
  Host host_{200, 150};
  ProbeButton button_;
};

TEST_F(ColorButtonTest, SettingTheShownColourNotifiesNothing) {
  EXPECT_EQ(button_.GetFlags(), static_cast<DWORD>(BX_CBS_DROPDOWN));
  button_.SetColor(0, TRUE);
  EXPECT_TRUE(host_.codes.empty());
  button_.SetColor(RGB(1, 2, 3), FALSE);
  EXPECT_TRUE(host_.codes.empty());
  bxColor color = 0;
  EXPECT_TRUE(button_.GetColor(&color));
  EXPECT_EQ(color, RGB(1, 2, 3));

  button_.SetFlags(BX_CBS_NOCOLOR | BX_CBS_DROPDOWN);
  EXPECT_FALSE(button_.GetColor(&color));
  EXPECT_EQ(color, 0u);
  button_.SetColor(RGB(1, 2, 3), TRUE);
  EXPECT_EQ(host_.codes, (std::vector<int>{BX_CBN_COLORCHANGING, BX_CBN_COLORCHANGED}));
  EXPECT_EQ(button_.GetFlags(), static_cast<DWORD>(BX_CBS_DROPDOWN));
}

TEST_F(ColorButtonTest, CancelledFlyoutOnlyOpensAndClosesAtItsAnchor) {
  RECT window{};
  button_.GetWindowRect(&window);
  struct Case {
    DWORD flags;
    POINT anchor;
  };
  for (const Case& c : {Case{BX_CBS_DROPDOWN, {window.left, window.bottom}}, Case{0, {window.right, window.top - 1}}}) {
    host_.codes.clear();
    button_.SetFlags(c.flags);
    button_.SendMessage(BX_CBM_OPENFLYOUT);
    Pump();
    EXPECT_EQ(host_.codes, (std::vector<int>{BX_CBN_FLYOUTOPENING, BX_CBN_FLYOUTCLOSED}));
    EXPECT_EQ(button_.flyoutAt.left, c.anchor.x);
    EXPECT_EQ(button_.flyoutAt.top, c.anchor.y);
  }
  bxColor color = 1;
  EXPECT_TRUE(button_.GetColor(&color));
  EXPECT_EQ(color, 0u);
}

TEST_F(ColorButtonTest, ChosenCellBecomesTheColourWithItsSound) {
  button_.step = [](ProbeFlyout& f) { Click(f.CellCentre(5)); };
  button_.SendMessage(BX_CBM_OPENFLYOUT);
  Pump();
  EXPECT_EQ(host_.codes, (std::vector<int>{BX_CBN_FLYOUTOPENING, BX_CBN_FLYOUTCLOSED, BX_CBN_COLORCHANGING,
                                           BX_CBN_COLORCHANGED}));
  bxColor color = 0;
  ASSERT_TRUE(button_.GetColor(&color));
  EXPECT_EQ(color, RGB(80, 175, 128));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
  for (const auto& call : platform::mm::RecordedPlaySounds())
    EXPECT_EQ(call.flags, static_cast<DWORD>(SND_ALIAS | SND_ASYNC | SND_NODEFAULT));
}

TEST_F(ColorButtonTest, ChosenToolReachesTheButtonAsACommand) {
  button_.step = [](ProbeFlyout& f) { Click(f.ToolCentre(2)); };
  button_.SendMessage(BX_CBM_OPENFLYOUT);
  Pump();
  EXPECT_EQ(button_.tools, (std::vector<UINT>{BX_CB_SPECTRUM}));
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"MenuPopup", "MenuCommand"}));
  EXPECT_EQ(host_.codes, (std::vector<int>{BX_CBN_FLYOUTOPENING, BX_CBN_FLYOUTCLOSED}));
}

TEST_F(ColorButtonTest, ClickOrSpaceOpensTheFlyout) {
  RECT window{};
  button_.GetWindowRect(&window);
  button_.SetFocus();
  Click({window.left + 5, window.top + 5});
  Pump();
  // The push button's own BN_CLICKED comes first.
  EXPECT_EQ(host_.codes, (std::vector<int>{BN_CLICKED, BX_CBN_FLYOUTOPENING, BX_CBN_FLYOUTCLOSED}));
  host_.codes.clear();
  button_.SetFocus();
  platform::display::InjectKey(VK_SPACE, true);
  platform::display::InjectKey(VK_SPACE, false);
  Pump();
  EXPECT_EQ(host_.codes, (std::vector<int>{BN_CLICKED, BX_CBN_FLYOUTOPENING, BX_CBN_FLYOUTCLOSED}));
}

// Runs `step` on the first top-level window titled `caption` once it shows.
void OnWindowShown(const char* caption, std::function<void(HWND)> step) {
  static std::function<void(HWND)> pending;
  static const char* wanted = nullptr;
  pending = std::move(step);
  wanted = caption;
  SetTimer(0, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
    const HWND window = FindWindowA(nullptr, wanted);
    if (!window || !IsWindowVisible(window)) return;
    KillTimer(0, id);
    pending(window);
  });
}

TEST(ColorButtonToolsTest, MixerOkTakesItsColourAndNotifies) {
  colortest::Host host(200, 150);
  bxCColorButton button(RGB(1, 2, 3));
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{20, 30, 80, 54}, &host, 77));
  OnWindowShown("Color", [](HWND dialog) {
    SendMessageA(dialog, RegisterWindowMessageA(SETRGBSTRINGA), 0, RGB(40, 50, 60));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  button.SendMessage(WM_COMMAND, BX_CB_MIXER);
  bxColor color = 0;
  ASSERT_TRUE(button.GetColor(&color));
  EXPECT_EQ(color, RGB(40, 50, 60));
  EXPECT_EQ(host.codes, (std::vector<int>{BX_CBN_COLORCHANGING, BX_CBN_COLORCHANGED}));
}

TEST(ColorButtonToolsTest, EyedropperOpensAtTheTopRightAndItsPickBecomesTheColour) {
  colortest::Host host(200, 150);
  bxCColorButton button(RGB(1, 2, 3));
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{20, 30, 80, 54}, &host, 77));
  button.SendMessage(WM_COMMAND, BX_CB_EYEDROPPER);
  const HWND dropper = FindWindowA(nullptr, "Eyedropper");
  ASSERT_TRUE(dropper);
  RECT placed{};
  GetWindowRect(dropper, &placed);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  EXPECT_EQ(placed.left, width - width / 4);
  EXPECT_EQ(placed.top, 0);
  EXPECT_EQ(placed.right, width);
  EXPECT_EQ(placed.bottom, height / 8);
  colortest::Pump();

  // A cancelled pick changes nothing; a pick notifies.
  button.SendMessage(bxCColorButton::EyedropMessage(), 0, 0);
  EXPECT_TRUE(host.codes.empty());
  button.SendMessage(bxCColorButton::EyedropMessage(), 1, RGB(10, 20, 30));
  bxColor color = 0;
  ASSERT_TRUE(button.GetColor(&color));
  EXPECT_EQ(color, RGB(10, 20, 30));
  EXPECT_EQ(host.codes, (std::vector<int>{BX_CBN_COLORCHANGING, BX_CBN_COLORCHANGED}));
  ::DestroyWindow(dropper);
  colortest::Pump();
}

// The spectrum dialog closed with OK as soon as it shows.
class QuickSpectrum : public bxCSpectrumDialog {
 public:
  using bxCSpectrumDialog::bxCSpectrumDialog;
  std::vector<bxColor> cells;
  DWORD wellStyle = 0;
  BOOL OnInitDialog() override {
    const BOOL result = bxCSpectrumDialog::OnInitDialog();
    for (int i = 0; i < 128; ++i) {
      bxColor color = BX_COLOR_EMPTY;
      m_well.GetCellColor(i, &color);
      cells.push_back(color);
    }
    wellStyle = m_well.GetStyle();
    PostMessage(WM_COMMAND, IDOK);
    return result;
  }
};

TEST(SpectrumDialogTest, GreysFirstPureHuesLastAndBlackWithoutAClick) {
  QuickSpectrum spectrum(FALSE, nullptr);
  INT_PTR result = 0;
  {
    bxCLibraryResources library;
    result = spectrum.DoModal();
  }
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(*spectrum.GetChosenColor(), 0u);
  ASSERT_EQ(spectrum.cells.size(), 128u);
  const int greys[8] = {0, 64, 96, 128, 160, 192, 224, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(spectrum.cells[i], RGB(greys[i], greys[i], greys[i])) << i;
  EXPECT_EQ(spectrum.cells[15], RGB(0, 128, 255));
  EXPECT_EQ(spectrum.cells[71], RGB(255, 159, 0));
  EXPECT_EQ(spectrum.cells[127], RGB(0, 0, 255));
  EXPECT_TRUE(spectrum.wellStyle & BX_CWS_NODRAG);

  QuickSpectrum dragging(TRUE, nullptr);
  {
    bxCLibraryResources library;
    dragging.DoModal();
  }
  EXPECT_FALSE(dragging.wellStyle & BX_CWS_NODRAG);
}

}  // namespace
