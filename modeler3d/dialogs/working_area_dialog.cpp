/*
 * Keeps two number fields, their spins and a list of standard sizes in step while a render size is
 * chosen. The spin positions are the shared state: typing, spinning and choosing a preset end up
 * there, and both the list selection and OK read the size back from them. Field changes run
 * through OnFieldDone and list choices through OnPresetChosen. A spin step reaches OnFieldDone
 * later, by a posted message.
 */
#include "dialogs/working_area_dialog.h"

#include <platform/user.h>
#include <platform/user/common_controls.h>

#include "dialogs/view_dialog_ids.h"
#include "dialogs/working_area_presets.h"
#include "output/output_host.h"
#include "output/output_ids.h"
#include "views/model_view.h"

namespace {

constexpr LPCSTR kAreaPositionName = "Working Area";

}  // namespace

WorkingAreaDialog::WorkingAreaDialog(OutputHost& host, CWnd* parent, std::function<void(int, int)> apply)
    : ImageOutputDialog(host, IDD_WORKING_AREA, parent, kAreaPositionName), apply_(std::move(apply)) {
  // Loaded in table order, because OnInitDialog walks the same presets and takes the names by a
  // running index.
  for (const WorkingAreaPreset& preset : WorkingAreaPresets()) presetNames_.emplace_back().LoadString(preset.stringId);
}

BOOL WorkingAreaDialog::OnInitDialog() {
  ImageOutputDialog::OnInitDialog();
  const float minimum = static_cast<float>(WorkingAreaMinimum(DisplayMode));
  int area[2] = {0, 0};
  host_.WorkingArea(area);
  const int spins[2] = {IDC_OUTPUT_X_SPIN, IDC_OUTPUT_Y_SPIN};
  for (int i = 0; i < 2; ++i) {
    SetSpinMinimum(spins[i], minimum);
    SetSpinMaximum(spins[i], kWorkingAreaMaximum);
    SetSpinPosition(spins[i], static_cast<float>(area[i]));
  }
  CWnd* list = GetDlgItem(IDC_AREA_PRESETS);
  if (list) {
    std::size_t i = 0;
    for (const WorkingAreaPreset& preset : WorkingAreaPresets()) {
      // SelectMatchingPreset selects by table position, so the list has to keep the order in which
      // the entries are added.
      const LRESULT at = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(presetNames_[i++])));
      // 640 by 480 is stored as 0x028001E0, which OnPresetChosen splits again.
      list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), PresetItemCode(preset.width, preset.height));
    }
    CString custom;
    custom.LoadString(kCustomPresetString);
    const LRESULT at = list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(custom)));
    list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), 0);
  }
  for (int i = 0; i < 2; ++i) SetSpinPosition(spins[i], static_cast<float>(area[i]));
  SelectMatchingPreset();
  if (CWnd* width = GetDlgItem(IDC_OUTPUT_X)) {
    width->SendMessage(EM_SETSEL, 0, -1);
    width->SetFocus();
  }
  // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the default
  // control.
  return FALSE;
}

void WorkingAreaDialog::SelectMatchingPreset() {
  const int width = static_cast<int>(GetSpinPosition(IDC_OUTPUT_X_SPIN));
  const int height = static_cast<int>(GetSpinPosition(IDC_OUTPUT_Y_SPIN));
  // With no equal preset the position is the preset count, which is the entry added last,
  // "Custom".
  SendDlgItemMessage(IDC_AREA_PRESETS, CB_SETCURSEL, static_cast<WPARAM>(MatchingPresetPosition(width, height)));
}

void WorkingAreaDialog::OnFieldDone(int editId, int spinId) {
  BOOL read = FALSE;
  // Letters read as 0, which the range turns into the minimum.
  const int value = static_cast<int>(GetDlgItemInt(editId, &read, TRUE));
  // The spin is set before the list is matched, since the match reads the spins and not the text.
  SetSpinPosition(spinId, static_cast<float>(read ? value : 0));
  SelectMatchingPreset();
}

void WorkingAreaDialog::OnPresetChosen() {
  const LRESULT at = SendDlgItemMessage(IDC_AREA_PRESETS, CB_GETCURSEL);
  // CB_GETCURSEL gives -1 when nothing is selected, and then the fields stay as they are.
  if (at < 0) return;
  const auto code = static_cast<DWORD>(SendDlgItemMessage(IDC_AREA_PRESETS, CB_GETITEMDATA, static_cast<WPARAM>(at)));
  // The low word is the height and the high word the width, so 0x028001E0 gives 480 and 640.
  SetSpinPosition(IDC_OUTPUT_Y_SPIN, static_cast<float>(LOWORD(code)));
  SetSpinPosition(IDC_OUTPUT_X_SPIN, static_cast<float>(HIWORD(code)));
}

BOOL WorkingAreaDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (code == EN_KILLFOCUS && (id == IDC_OUTPUT_X || id == IDC_OUTPUT_Y)) {
    OnFieldDone(id, id == IDC_OUTPUT_X ? IDC_OUTPUT_X_SPIN : IDC_OUTPUT_Y_SPIN);
    return TRUE;
  }
  if (id == IDC_AREA_PRESETS && code == CBN_SELCHANGE) {
    OnPresetChosen();
    return TRUE;
  }
  return ImageOutputDialog::OnCommand(wParam, lParam);
}

BOOL WorkingAreaDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == UDN_DELTAPOS &&
      (header->idFrom == IDC_OUTPUT_X_SPIN || header->idFrom == IDC_OUTPUT_Y_SPIN)) {
    // Matched again once the spin has moved.
    CWnd* width = GetDlgItem(IDC_OUTPUT_X);
    // UDN_DELTAPOS arrives before the position changes, so the match is posted to run after the
    // step. Both spins post as the width field, which is enough because SelectMatchingPreset reads
    // both positions.
    PostMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(IDC_OUTPUT_X, EN_KILLFOCUS)), static_cast<LPARAM>(width ? width->GetSafeHwnd() : 0));
    *result = 0;
    return TRUE;
  }
  return ImageOutputDialog::OnNotify(wParam, lParam, result);
}

void WorkingAreaDialog::OnOK() {
  // Taking the focus from a field still being edited sends its EN_KILLFOCUS, so the typed text
  // reaches the spin before the size is read below.
  SetFocus();
  const int width = static_cast<int>(GetSpinPosition(IDC_OUTPUT_X_SPIN));
  const int height = static_cast<int>(GetSpinPosition(IDC_OUTPUT_Y_SPIN));
  ImageOutputDialog::OnOK();
  // An empty std::function would throw when called, hence the test.
  if (apply_) apply_(width, height);
}
