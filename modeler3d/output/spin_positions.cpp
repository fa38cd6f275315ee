/*
 * Drives up-down controls with 32-bit range and position messages. The functions look the control
 * up by id and return early when the dialog or the control is missing, so callers need no check.
 * Setting one end of the range first reads both, so the other end is kept.
 */
#include "output/spin_positions.h"

#include <platform/user.h>

#include <algorithm>

namespace {

CWnd* Spin(CWnd* dialog, int spinId) { return dialog ? dialog->GetDlgItem(spinId) : nullptr; }

void Range(CWnd* spin, int& low, int& high) {
  low = 0, high = 0;
  spin->SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
}

}  // namespace

void SetSpinMinimum(CWnd* dialog, int spinId, float value) {
  CWnd* spin = Spin(dialog, spinId);
  if (!spin) return;
  int low, high;
  Range(spin, low, high);
  spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<int>(value)), high);
}

void SetSpinMaximum(CWnd* dialog, int spinId, float value) {
  CWnd* spin = Spin(dialog, spinId);
  if (!spin) return;
  int low, high;
  Range(spin, low, high);
  spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<int>(value));
}

void SetSpinPosition(CWnd* dialog, int spinId, float value) {
  CWnd* spin = Spin(dialog, spinId);
  if (!spin) return;
  int low, high;
  Range(spin, low, high);
  // Half is added away from zero before the cast cuts the fraction: 2.5 gives 3, -2.5 gives -3.
  // The ends are ordered because std::clamp needs low <= high.
  const int position = std::clamp(static_cast<int>(value + (value < 0 ? -0.5f : 0.5f)), std::min(low, high),
                                  std::max(low, high));
  spin->SendMessage(UDM_SETPOS32, 0, position);
}

void HoldSpinAt(CWnd* dialog, int spinId, int editId, int value) {
  CWnd* spin = Spin(dialog, spinId);
  if (!spin) return;
  // With both ends equal, the control has one position left.
  spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(value), value);
  spin->SendMessage(UDM_SETPOS32, 0, value);
  spin->EnableWindow(FALSE);
  if (CWnd* edit = dialog->GetDlgItem(editId)) edit->EnableWindow(FALSE);
}

float GetSpinPosition(CWnd* dialog, int spinId) {
  CWnd* spin = Spin(dialog, spinId);
  if (!spin) return -1.0f;
  return static_cast<float>(static_cast<int>(spin->SendMessage(UDM_GETPOS32, 0, 0)));
}
