/*
 * Activation and leaving both complete their work through posted messages: OnSetActive sets up the
 * page and posts the build, while Back and the road map post a target code that OnLeave carries
 * out. The wizard's result flag goes up on activation and down when leaving begins. AbortState,
 * set at that same moment, keeps OnBuildResult from starting the preview, and OnLeave clears it
 * again.
 */
#include "wizards/finish_page.h"

#include <memory>

#include "galleries/preview_wnd.h"
#include "images/scene_context.h"
#include "wizards/text_wizard.h"
#include "wizards/wizard_ids.h"

namespace {

struct Target {
  int code;
  int step;
};
// Two codes lead to step 4: StepOfTarget turns both 0 and 8 into 4, while TargetOfStep(4) passes
// over 0 and gives 8.
constexpr Target kTargets[] = {{0, 4}, {16, 1}, {64, 2}, {1, 3}, {8, 4}, {256, 0}};

}  // namespace

BEGIN_MESSAGE_MAP(ZTTextWizard_Finish, ZTGenericPropertyPage)
  ON_MESSAGE(WM_WIZARD_BUILD_RESULT, OnBuildResult)
  ON_MESSAGE(WM_WIZARD_LEAVE_FINISH, OnLeave)
END_MESSAGE_MAP()

ZTTextWizard_Finish::ZTTextWizard_Finish() : ZTGenericPropertyPage(IDD_WIZARD_FINISH, 8) {}

int ZTTextWizard_Finish::TargetOfStep(int step) {
  for (const Target& t : kTargets)
    if (t.step == step && t.code != 0) return t.code;
  return 0;
}

int ZTTextWizard_Finish::StepOfTarget(int target) {
  for (const Target& t : kTargets)
    if (t.code == target) return t.step;
  return 4;
}

BOOL ZTTextWizard_Finish::OnSetActive() {
  ZTTextWizard* wizard = Wizard();
  wizard->SetButtons(wizard->HasText() ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_NEXT);
  wizard->ShowFinish();
  wizard->DisableNext();
  wizard->ResultBuilt() = 1;
  if (!preview_) {
    auto made = std::make_unique<ZTWizardPreviewWnd>();
    // The created window deletes itself when it is destroyed.
    if (made->CreateOverControl(this, IDC_FINISH_PREVIEW)) preview_ = made.release();
  }
  if (preview_) {
    preview_->ShowWindow(SW_SHOW);
    preview_->BeginBusy();
  }
  PostMessage(WM_WIZARD_BUILD_RESULT);
  wizard->EnableFinish(false);
  wizard->EnableCancel();
  return TRUE;
}

LRESULT ZTTextWizard_Finish::OnBuildResult(WPARAM, LPARAM) {
  Wizard()->BuildResult(1);
  // A nonzero AbortState means leaving is under way, so no scene is prepared; EndBusy below still
  // runs to match BeginBusy.
  if (preview_ && !AbortState) {
    preview_->PrepareScene();
    Wizard()->UseRenderDevice(preview_->GetDevice());
    preview_->StartTimer();
  }
  Wizard()->EnableFinish(true);
  // Next is off here: Enter accepts the creation rather than going back.
  Wizard()->MakeFinishDefault();
  if (preview_) preview_->EndBusy();
  return 0;
}

void ZTTextWizard_Finish::StopPreview() {
  if (!preview_) return;
  preview_->ReleaseScene();
  Wizard()->UseRenderDevice(nullptr);
}

void ZTTextWizard_Finish::BeginLeaving(int target) {
  AbortState = 1;
  Wizard()->ResultBuilt() = 0;
  PostMessage(WM_WIZARD_LEAVE_FINISH, 0, target);
}

LRESULT ZTTextWizard_Finish::OnWizardBack() {
  if (!Wizard()->HasText()) return -1;
  Wizard()->EnableButtons(false);
  leavingButton_ = 0;
  BeginLeaving(0);
  // -1 keeps the sheet from changing the page itself; OnLeave does that with ShowStep.
  return -1;
}

void ZTTextWizard_Finish::OnRoadMap(UINT id) {
  const int step = StepOfRoadButton(id);
  if (step == 8) return;
  // Without text only steps 0 and 1 can be reached.
  if (step != 0 && step != 1 && !Wizard()->HasText()) return;
  // The button stays disabled until OnLeave finds it again through leavingButton_; Back stores 0
  // there, so nothing is re-enabled for it.
  if (ChoiceButton* button = RoadButton(step)) button->EnableWindow(FALSE);
  leavingButton_ = id;
  BeginLeaving(TargetOfStep(step));
}

LRESULT ZTTextWizard_Finish::OnLeave(WPARAM, LPARAM target) {
  ZTTextWizard* wizard = Wizard();
  AbortState = 0;
  StopPreview();
  wizard->RemoveTextObject();
  // Target 16 is the Enter Text page, which builds the text itself when left forward; for the
  // other targets the plain text is put back before the page shows.
  if (wizard->HasText() && target != 16) wizard->EnterTextPage().BuildTextObject();
  wizard->ShowStep(StepOfTarget(static_cast<int>(target)));
  if (leavingButton_)
    if (CWnd* button = GetDlgItem(static_cast<int>(leavingButton_))) button->EnableWindow(TRUE);
  leavingButton_ = 0;
  return 0;
}

BOOL ZTTextWizard_Finish::OnQueryCancel() {
  StopPreview();
  return ZTGenericPropertyPage::OnQueryCancel();
}

BOOL ZTTextWizard_Finish::OnWizardFinish() {
  StopPreview();
  return ZTGenericPropertyPage::OnWizardFinish();
}
