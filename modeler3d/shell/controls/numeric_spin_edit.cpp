#include "shell/controls/numeric_spin_edit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Unit sums and products beyond 32 bits stick at the ends of the range.
int Saturated(long double x) {
  constexpr long double lo = std::numeric_limits<int>::min();
  constexpr long double hi = std::numeric_limits<int>::max();
  if (!(x >= lo)) return x != x ? 0 : std::numeric_limits<int>::min();
  if (x > hi) return std::numeric_limits<int>::max();
  return static_cast<int>(x);
}

int Truncated(int scale, float x) { return Saturated(static_cast<long double>(scale) * x); }

}  // namespace

NumericSpinEdit::NumericSpinEdit(int spinId, int editId) : spin_id_(spinId), edit_id_(editId) {}

int NumericSpinEdit::Clamp(long long candidate) const {
  if (candidate > maximum_) return maximum_;
  return static_cast<int>(std::max<long long>(candidate, minimum_));
}

int NumericSpinEdit::Rounded(float x) const {
  long double scaled = static_cast<long double>(scale_) * x;
  scaled += std::bit_cast<uint32_t>(x) <= 0x80000000u ? 0.5L : -0.5L;
  return Clamp(Saturated(scaled));
}

void NumericSpinEdit::Attach(CWnd* dialog) {
  if (attached_ || !dialog) return;
  CWnd* spin = dialog->GetDlgItem(spin_id_);
  CWnd* edit = dialog->GetDlgItem(edit_id_);
  if (!spin || !edit) return;
  if (!spin_.Attach(spin->GetSafeHwnd())) return;
  if (!edit_.Attach(edit->GetSafeHwnd())) {
    spin_.Detach();
    return;
  }
  attached_ = true;
  const long long lower = static_cast<long long>(scale_) * minimum_;
  const long long upper = static_cast<long long>(scale_) * maximum_;
  const auto range = static_cast<LPARAM>((static_cast<uint32_t>(lower & 0xFFFF) << 16) | static_cast<uint32_t>(upper & 0xFFFF));
  spin_.SendMessage(UDM_SETRANGE, 0, range);
  ShowValue();
}

void NumericSpinEdit::Detach() {
  if (!attached_) return;
  edit_.Detach();
  spin_.Detach();
  attached_ = false;
}

void NumericSpinEdit::SetScale(int scale) {
  const int old = scale_;
  scale_ = scale;
  if (old != 0) {
    minimum_ = Saturated(static_cast<long double>(minimum_ / old) * scale);
    maximum_ = Saturated(static_cast<long double>(maximum_ / old) * scale);
  }
  ShowValue();
}

void NumericSpinEdit::SetRange(float minimum, float maximum) {
  minimum_ = Truncated(scale_, minimum);
  maximum_ = Truncated(scale_, maximum);
}

void NumericSpinEdit::SetMinimum(float minimum) { minimum_ = Truncated(scale_, minimum); }
void NumericSpinEdit::SetMaximum(float maximum) { maximum_ = Truncated(scale_, maximum); }

void NumericSpinEdit::SetValue(float value) {
  if (!attached_) return;
  value_ = Rounded(value);
  ShowValue();
}

void NumericSpinEdit::SetUnits(int units) { value_ = Clamp(units); }

void NumericSpinEdit::Step(int count) {
  if (!attached_) return;
  value_ = Clamp(static_cast<long long>(value_) + count);
  ShowValue();
}

void NumericSpinEdit::ReadText() {
  if (!attached_) return;
  CString text;
  edit_.GetWindowText(text);
  value_ = Rounded(static_cast<float>(std::atof(static_cast<LPCSTR>(text))));
  ShowValue();
}

double NumericSpinEdit::GetValue() const { return scale_ ? static_cast<double>(value_) / scale_ : 0.0; }

void NumericSpinEdit::ShowValue() {
  if (!attached_) return;
  char text[64];
  switch (scale_) {
    case 1: std::snprintf(text, sizeof text, "%d", value_); break;
    case 10: std::snprintf(text, sizeof text, "%.1f", value_ * 0.1); break;
    case 100: std::snprintf(text, sizeof text, "%.2f", value_ * 0.01); break;
    case 1000: std::snprintf(text, sizeof text, "%.3f", value_ * 0.001); break;
    default: return;
  }
  edit_.SetWindowText(text);
}

void NumericSpinEdit::SetAcceleration(UINT seconds, UINT increment) {
  if (!attached_) return;
  UDACCEL accel{seconds, increment};
  spin_.SetAccel(1, &accel);
}

void NumericSpinEdit::EnableSpin(BOOL enable) {
  if (attached_) spin_.EnableWindow(enable);
}

void NumericSpinEdit::ClearText() {
  if (edit_.GetSafeHwnd()) edit_.SetWindowText("");
}
