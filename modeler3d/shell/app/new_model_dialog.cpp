#include "shell/app/new_model_dialog.h"

#include <cstdint>

#include "images/scene_context.h"
#include "shell/app/modeler_app.h"
#include "shell/app/new_model_ids.h"
#include "shell/app/template_gallery.h"
#include "shell/app/text_wizard_runner.h"

namespace {

constexpr int kFirstWay = IDC_NEW_BLANK;
constexpr int kLastWay = IDC_NEW_TEXT_WIZARD;

}  // namespace

NewModelDialog::NewModelDialog(CWnd* parent) : PlacedDialog(IDD_NEW_MODEL, parent, "New Model") {}

BOOL NewModelDialog::OnInitDialog() {
  PlacedDialog::OnInitDialog();
  if (CWnd* label = GetDlgItem(IDC_NEW_TIP_LABEL)) {
    LOGFONT font{};
    if (const HFONT own = label->GetFont(); own && ::GetObjectA(own, sizeof font, &font)) {
      font.lfWeight = FW_BOLD;
      if (boldLabel_.CreateFontIndirect(&font)) label->SetFont(static_cast<HFONT>(boldLabel_.GetSafeHandle()));
    }
  }
  std::int32_t way = 0;
  ModelerApp* app = TheModelerApp();
  if (!app || !app->GetBinarySetting(IDD_NEW_MODEL, &way, sizeof way) || way < kFirstWay || way > kLastWay)
    way = IDC_NEW_TEXT_WIZARD;
  CheckRadioButton(kFirstWay, kLastWay, way);
  GotoDlgCtrl(GetDlgItem(way));
  return FALSE;
}

int NewModelDialog::ChosenWay() {
  for (const int way : {IDC_NEW_TEXT_WIZARD, IDC_NEW_TEMPLATE_GALLERY, IDC_NEW_OPEN_EXISTING})
    if (IsDlgButtonChecked(way)) return way;
  return IDC_NEW_BLANK;
}

void NewModelDialog::OnOK() {
  // The dialog goes at once; the chosen way runs before its caller goes on.
  EndDialog(IDOK);
  ShowWindow(SW_HIDE);
  const std::int32_t way = ChosenWay();
  ModelerApp* app = TheModelerApp();
  if (app) app->SetBinarySetting(IDD_NEW_MODEL, &way, sizeof way);
  switch (way) {
    case IDC_NEW_TEXT_WIZARD:
      if (RunTextWizard(AfxGetMainWnd())) opened_ = 1;
      break;
    case IDC_NEW_TEMPLATE_GALLERY: {
      TemplateGalleryHostDialog gallery;
      if (gallery.DoModal() == IDOK && gallery.Applied()) opened_ = 1;
      break;
    }
    case IDC_NEW_OPEN_EXISTING:
      OpenExisting();
      break;
    default:
      break;
  }
}

void NewModelDialog::OpenExisting() {
  // The readers clear the flag once they read; it stays set when no file was
  // chosen or the user stopped the load.
  AbortState = 1;
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
  ModelerApp* app = TheModelerApp();
  opened_ = AbortState == 0 && app && app->LastOpenSucceeded() ? 1 : 0;
  AbortState = 0;
}
