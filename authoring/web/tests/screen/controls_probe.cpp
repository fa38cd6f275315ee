// One dialog of the program's controls on the real display for the screen
// test: prints the scheme colour the flyout's cell 5 must give, READY once
// shown, where that cell lies when the flyout opens, and, on OK, what each
// control holds. With --snapshot PATH it saves the dialog's picture
// with fixed values instead. Exit
// 77 when the sdl backend is not the one in use.
#include "controls/effect_pages.h"
#include "controls/formatted_edit.h"
#include "controls/unit_edit.h"
#include "objdlg/color_button.h"
#include "web/preview_ctrl.h"

#include <platform/afx/dialog.h>
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" BOOL bxRegisterControlClasses();

namespace {

// A flyout that tells where cell 5 of its well is on the screen.
class ProbeFlyout : public bxCQndColorFlyout {
 public:
  using bxCQndColorFlyout::bxCQndColorFlyout;
  BOOL OnInitDialog() override {
    const BOOL result = bxCQndColorFlyout::OnInitDialog();
    RECT client{};
    m_well.GetClientRect(&client);
    // The middle of the points the well's own hit test gives to cell 5.
    RECT cell{client.right, client.bottom, -1, -1};
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (m_well.HitTest(x, y) == 5) {
          cell.left = std::min<LONG>(cell.left, x);
          cell.top = std::min<LONG>(cell.top, y);
          cell.right = std::max<LONG>(cell.right, x);
          cell.bottom = std::max<LONG>(cell.bottom, y);
        }
    if (cell.right >= 0) {
      POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
      m_well.ClientToScreen(&at);
      std::printf("FLYOUT %ld %ld\n", static_cast<long>(at.x), static_cast<long>(at.y));
      std::fflush(stdout);
    }
    return result;
  }
};

class ProbeButton : public bxCQndColorButton {
 public:
  bxCColorFlyout* CreateFlyout() override { return new ProbeFlyout(GetParent(), GetActivePresentation()); }
};

qxObject* g_presentation = nullptr;
qxObject* probePresentation() { return g_presentation; }

constexpr UINT kSnapshotStep = WM_APP + 1;

class ProbeDialog : public CDialog {
 public:
  // With a snapshot path the dialog shows fixed values, saves its picture
  // there and closes.
  explicit ProbeDialog(const char* snapshot) : CDialog(900u), snapshot_(snapshot) {}
  bool saved = false;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    button_.SubclassDlgItem(102, this);
    button_.SetDrawCallback(&DrawColorButtonSwatch);
    button_.SetColor(RGB(255, 0, 0), FALSE);
    RECT place{};
    GetDlgItem(103)->GetWindowRect(&place);
    ScreenToClient(&place);
    page_ = std::make_unique<bxCEffectListPage>(this);
    page_->SetId(8);
    if (page_->Create()) {
      page_->MoveWindow(&place, TRUE);
      page_->ShowWindow(SW_SHOW);
    }
    if (snapshot_) {
      ShowFixedValues();
      PostMessage(kSnapshotStep);
      return FALSE;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    return TRUE;
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kSnapshotStep) {
      // The first step comes before the modal loop has shown the dialog.
      if (!IsWindowVisible()) {
        ShowWindow(SW_SHOW);
        PostMessage(kSnapshotStep);
        return 0;
      }
      RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      saved = platform::display::SaveWindowPng(m_hWnd, snapshot_);
      EndDialog(IDCANCEL);
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // Leaving the length shows it in inches, whatever unit was typed.
    if (LOWORD(wParam) == 100 && HIWORD(wParam) == EN_KILLFOCUS) {
      if (auto* edit = dynamic_cast<bxCUnitEdit*>(GetDlgItem(100))) {
        edit->Validate(TRUE);
        edit->SetUnits(1);
      }
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    CString length, amount;
    GetDlgItemText(100, length);
    GetDlgItemText(101, amount);
    bxColor color = 0;
    button_.GetColor(&color);
    std::printf("length=[%s] amount=[%s] color=%08x effect=%u\n", static_cast<LPCSTR>(length),
                static_cast<LPCSTR>(amount), static_cast<unsigned>(color),
                static_cast<unsigned>(GetEffectListChoice(page_.get())));
    std::fflush(stdout);
    CDialog::OnOK();
  }

 private:
  void ShowFixedValues() {
    if (auto* length = dynamic_cast<bxCUnitEdit*>(GetDlgItem(100))) length->SetText({qxUnitInches, 98304});
    if (auto* amount = dynamic_cast<bxCFormattedEdit*>(GetDlgItem(101))) amount->SetValue(50);
    page_->SendDlgItemMessage(1141, CB_SETCURSEL, 2);
    if (auto* preview = dynamic_cast<bxCPreviewCtrl*>(GetDlgItem(104))) preview->Restart(nullptr);
    // No caret: the picture must not depend on timing.
    GetDlgItem(IDOK)->SetFocus();
  }

  const char* snapshot_;
  ProbeButton button_;
  std::unique_ptr<bxCEffectListPage> page_;
};

}  // namespace

int main(int argc, char** argv) {
  const char* snapshot = argc > 2 && std::strcmp(argv[1], "--snapshot") == 0 ? argv[2] : nullptr;
  if (!snapshot && std::strcmp(platform::display::Current().name(), "sdl") != 0) {
    std::printf("backend=%s\n", platform::display::Current().name());
    return 77;
  }
  InitCommonControls();
  bxRegisterControlClasses();
  RegisterUnitEditClass();
  RegisterFormattedEditClass();
  RegisterPreviewCtrlClass();
  // The flyout offers this presentation's scheme, printed first for the test.
  if (qxCreateObject(qxTypePresentation, &g_presentation, nullptr) != qxOK) return 3;
  SetActivePresentationProc(&probePresentation);
  qxSchemeAttrs scheme{};
  scheme.colorsState = qxStateValid;
  if (qxGetColorScheme(g_presentation, &scheme) == qxOK && scheme.colors) {
    std::printf("SCHEME5 %08x\n", static_cast<unsigned>((scheme.colors[5] & 0x00FFFFFFu) | (6u << 24)));
    std::free(scheme.colors);
  }
  int result = 1;
  {
    ProbeDialog dialog(snapshot);
    const INT_PTR answer = dialog.DoModal();
    result = snapshot ? (dialog.saved ? 0 : 1) : (answer == IDOK ? 0 : 1);
  }
  qxDisposeObject(g_presentation);
  return result;
}
