/*
 * Runs the option boxes for AVI, animated GIF and broadcast movies. The public members hold the
 * values: DoDataExchange moves them to and from the controls, and a caller reads them after the
 * dialog was accepted. The compressor choice takes another path, straight into the caller's
 * settings through a reference, so that object must outlive the AVI dialog.
 */
#include "output/movie_option_dialogs.h"

#include <platform/afx.h>
#include <platform/user.h>

#include "render/devices/compressor_choice.h"

namespace {

constexpr int kFewestPlays = 1;
constexpr int kMostPlays = 32767;

}  // namespace

AviOptionsDialog::AviOptionsDialog(MovieOutputSettings& compressors, CWnd* parent)
    : FormatOptionsDialog(IDD_AVI_OPTIONS, parent, "AVI Extension Dialog"), compressors_(compressors) {
  Govern(IDC_SUPERBLACK, IDC_BLEND_EDGES);
}

// The tick comes before the base OnOK so that the exchange picks it up: with both boxes clear, the
// members end as superblack 0 and blend 1.
void AviOptionsDialog::OnOK() {
  // Without superblack the edges are always blended.
  if (IsDlgButtonChecked(IDC_SUPERBLACK) != BST_CHECKED) CheckDlgButton(IDC_BLEND_EDGES, BST_CHECKED);
  FormatOptionsDialog::OnOK();
}

BOOL AviOptionsDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_MOVIE_OPTIONS && HIWORD(wParam) == BN_CLICKED) {
    OnCompression();
    return TRUE;
  }
  return FormatOptionsDialog::OnCommand(wParam, lParam);
}

void AviOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_SUPERBLACK, superblack);
  DDX_Check(dx, IDC_NTSC, ntsc);
  DDX_Check(dx, IDC_BLEND_EDGES, blend);
}

void AviOptionsDialog::OnCompression() {
  ChooseCompressor(GetSafeHwnd(), &compressors_, &compressors_.state8, &compressors_.state24);
}

AnimatedGifOptionsDialog::AnimatedGifOptionsDialog(UINT templateId, CWnd* parent)
    : FormatOptionsDialog(templateId, parent, "Animated GIF Extension Dialog") {}

BOOL AnimatedGifOptionsDialog::OnInitDialog() {
  const BOOL result = FormatOptionsDialog::OnInitDialog();
  if (CWnd* spin = GetDlgItem(IDC_PLAY_COUNT_SPIN)) spin->SendMessage(UDM_SETRANGE32, kFewestPlays, kMostPlays);
  return result;
}

void AnimatedGifOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_TRANSPARENT, transparent);
  DDX_Check(dx, IDC_BLEND_EDGES, blend);
  // The sequence template lacks this field, and an exchange with a missing control would fail.
  if (GetDlgItem(IDC_PLAY_COUNT)) {
    DDX_Text(dx, IDC_PLAY_COUNT, plays);
    // The check must directly follow the exchange of its own field, because a failed check returns
    // the user to the control exchanged last; 0 or 32768 plays are refused.
    DDV_MinMaxInt(dx, plays, kFewestPlays, kMostPlays);
  }
}

BroadcastOptionsDialog::BroadcastOptionsDialog(CWnd* parent)
    : FormatOptionsDialog(IDD_BROADCAST_OPTIONS, parent, "Broadcast Extension Dialog") {
  Govern(IDC_FIELD_RENDERING, IDC_REVERSE_FIELDS);
}

void BroadcastOptionsDialog::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, IDC_FIELD_RENDERING, fieldRendering);
  DDX_Check(dx, IDC_REVERSE_FIELDS, reverseFields);
  DDX_Check(dx, IDC_NTSC, ntsc);
  DDX_Check(dx, IDC_BLEND_EDGES, blend);
}
