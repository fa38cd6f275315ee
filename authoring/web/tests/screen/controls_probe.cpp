// One dialog of the program's controls on the real display for the screen
// test: prints READY once shown and, on OK, what each control holds. Exit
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

#include <cstdio>
#include <cstring>
#include <memory>

extern "C" BOOL bxRegisterControlClasses();

namespace {

class ProbeDialog : public CDialog {
 public:
  ProbeDialog() : CDialog(900u) {}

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
    std::printf("READY\n");
    std::fflush(stdout);
    return TRUE;
  }

 protected:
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
    std::printf("length=[%s] amount=[%s] color=%06x effect=%u\n", static_cast<LPCSTR>(length),
                static_cast<LPCSTR>(amount), static_cast<unsigned>(color & 0xFFFFFF),
                static_cast<unsigned>(GetEffectListChoice(page_.get())));
    std::fflush(stdout);
    CDialog::OnOK();
  }

 private:
  bxCQndColorButton button_;
  std::unique_ptr<bxCEffectListPage> page_;
};

}  // namespace

int main() {
  if (std::strcmp(platform::display::Current().name(), "sdl") != 0) {
    std::printf("backend=%s\n", platform::display::Current().name());
    return 77;
  }
  InitCommonControls();
  bxRegisterControlClasses();
  RegisterUnitEditClass();
  RegisterFormattedEditClass();
  RegisterPreviewCtrlClass();
  ProbeDialog dialog;
  return dialog.DoModal() == IDOK ? 0 : 1;
}
