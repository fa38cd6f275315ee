/*
 * Next and Back both go through Leave, which asks Apply to stop the preview and copy the choice.
 * If the preview is busy, Leave keeps the page and posts the retry message. Retry then repeats
 * Apply, waiting on a timer between tries, and changes the page itself with ShowStep once Apply
 * succeeds. previewRunning_ records whether a return to the page has to restart the preview.
 */
#include "wizards/gallery_pages.h"

#include "galleries/gallery_ids.h"
#include "images/scene_context.h"
#include "wizards/text_wizard.h"
#include "wizards/wizard_ids.h"

namespace {

// Between two tries while the preview renders: the queue is left free for
// the preview, its timers and the user's Cancel.
constexpr UINT_PTR kRetryForwardTimer = 0x5706;
constexpr UINT_PTR kRetryBackTimer = 0x5707;
constexpr UINT kRetryDelay = 20;

}  // namespace

// This runs before the derived page's own gallery_ member is constructed, so the reference may be
// kept here but not used.
WizardGalleryPage::WizardGalleryPage(UINT templateId, int step, GalleryDialog& gallery, UINT childTemplate,
                                     UINT retryMessage, int nextStep, int previousStep)
    : ZTGenericPropertyPage(templateId, step),
      gallery_(gallery),
      childTemplate_(childTemplate),
      retryMessage_(retryMessage),
      nextStep_(nextStep),
      previousStep_(previousStep) {}

BOOL WizardGalleryPage::OnInitDialog() {
  ZTGenericPropertyPage::OnInitDialog();
  RECT line{0, 0, 0, 0};
  if (CWnd* instruction = GetDlgItem(IDC_GALLERY_LINE)) {
    instruction->GetWindowRect(&line);
    ScreenToClient(&line);
  }
  gallery_.CreateIn(POINT{line.left, line.bottom + 23}, this, childTemplate_);
  // With the flag set, the first activation does not restart the preview; only a page whose Apply
  // has stopped it does.
  previewRunning_ = 1;
  return TRUE;
}

BOOL WizardGalleryPage::OnSetActive() {
  RestartPreview();
  Wizard()->SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  Wizard()->ShowFinish();
  return ZTGenericPropertyPage::OnSetActive();
}

void WizardGalleryPage::RestartPreview() {
  if (previewRunning_) return;
  gallery_.OnPreviewTimer();
  previewRunning_ = 1;
}

int WizardGalleryPage::Apply() {
  // Nothing is stopped or copied while the preview is busy, so a failed try can be repeated
  // unchanged.
  if (gallery_.IsPreviewBusy()) {
    AbortState = 1;
    return 0;
  }
  gallery_.StopPreview();
  previewRunning_ = 0;
  TakeChoice();
  return 1;
}

LRESULT WizardGalleryPage::Leave(bool forward) {
  // Cancel stays usable while the page waits for its preview.
  Wizard()->EnableLeaving(false);
  if (Apply()) {
    if (!forward) LeavingBack();
    return 0;
  }
  if (AbortState) PostMessage(retryMessage_, 0, forward ? 1 : 0);
  // -1 holds the sheet on this page; the posted retry moves on later, with lParam 1 for forward
  // and 0 for back.
  return -1;
}

LRESULT WizardGalleryPage::OnWizardNext() { return Leave(true); }

LRESULT WizardGalleryPage::OnWizardBack() { return Leave(false); }

void WizardGalleryPage::Retry(bool forward) {
  if (!Apply()) {
    // Still rendering: again shortly, until the preview is free.
    SetTimer(forward ? kRetryForwardTimer : kRetryBackTimer, kRetryDelay, nullptr);
    return;
  }
  AbortState = 0;
  if (!forward) LeavingBack();
  Wizard()->ShowStep(forward ? nextStep_ : previousStep_);
}

// The retry message differs from page to page and is kept in a member, so it is handled here and
// not in the message map. A timer repeats until killed, hence KillTimer first: one tick gives one
// retry, and Retry sets the timer again if the preview is still busy.
LRESULT WizardGalleryPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == retryMessage_) {
    Retry(lParam != 0);
    return 0;
  }
  if (message == WM_TIMER && (wParam == kRetryForwardTimer || wParam == kRetryBackTimer)) {
    KillTimer(wParam);
    PostMessage(retryMessage_, 0, wParam == kRetryForwardTimer ? 1 : 0);
    return 0;
  }
  return ZTGenericPropertyPage::WindowProc(message, wParam, lParam);
}

// Bevel

BEGIN_MESSAGE_MAP(ZTTextWizard_P2, WizardGalleryPage)
  ON_MESSAGE(WM_WIZARD_RESTART_PREVIEW, OnRestartPreview)
END_MESSAGE_MAP()

ZTTextWizard_P2::ZTTextWizard_P2()
    : WizardGalleryPage(IDD_WIZARD_BEVEL, 2, gallery_, IDD_BEVEL_GALLERY, WM_WIZARD_RETRY_BEVEL, 3, 1) {}

BOOL ZTTextWizard_P2::OnSetActive() {
  Wizard()->SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
  Wizard()->ShowFinish();
  PostMessage(WM_WIZARD_RESTART_PREVIEW);
  // This calls the base of WizardGalleryPage directly, because that class's own OnSetActive would
  // restart the preview at once instead of through the posted message.
  return ZTGenericPropertyPage::OnSetActive();
}

LRESULT ZTTextWizard_P2::OnRestartPreview(WPARAM, LPARAM) {
  RestartPreview();
  return 0;
}

void ZTTextWizard_P2::TakeChoice() {
  Wizard()->BevelChosen() = 1;
  gallery_.GetBevel(Wizard()->Bevel());
}

// Back leads to the Enter Text page, which builds the text anew when left forward; the present
// object has to go first.
void ZTTextWizard_P2::LeavingBack() { Wizard()->RemoveTextObject(); }

// Material

ZTTextWizard_P3::ZTTextWizard_P3()
    : WizardGalleryPage(IDD_WIZARD_MATERIAL, 3, gallery_, IDD_MATERIAL_GALLERY, WM_WIZARD_RETRY_MATERIAL, 4, 2),
      gallery_(IDD_WIZARD_MATERIAL) {}

void ZTTextWizard_P3::TakeChoice() {
  // The bit is added with OR so that a motion choice already in the mask survives.
  Wizard()->ChosenMask() |= kChoseMaterial;
  gallery_.SelectMaterial();
  gallery_.GetSelectedMaterial(Wizard()->Material());
}

// Motion

ZTTextWizard_P4::ZTTextWizard_P4()
    : WizardGalleryPage(IDD_WIZARD_MOTION, 4, gallery_, IDD_MOTION_GALLERY, WM_WIZARD_RETRY_MOTION, 8, 3) {}

void ZTTextWizard_P4::TakeChoice() {
  // The motion preview is ended before the choice is read from the gallery.
  gallery_.EndPreview();
  Wizard()->ChosenMask() |= kChoseMotion;
  gallery_.GetMotion(Wizard()->MotionKind(), Wizard()->Motion());
}
