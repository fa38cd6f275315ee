#include "controls/formatted_edit.h"

#include "controls/edit_model.h"

#include <cstdlib>
#include <string>

const bxControlClassInfo bxCFormattedEdit::kClassInfo{"bxCFormattedEdit", 0, FALSE, "EDIT"};

LPCSTR RegisterFormattedEditClass() { return bxCFormattedEdit::RegisterClass(); }

void bxCFormattedEdit::SetRange(double minimum, double maximum) {
  if (minimum > maximum) return;
  m_min = minimum;
  m_max = maximum;
}

void bxCFormattedEdit::GetRange(double& minimum, double& maximum) const {
  minimum = m_min;
  maximum = m_max;
}

double bxCFormattedEdit::GetValue() {
  double value = 0;
  return ParseText(value) ? value : m_min;
}

BOOL bxCFormattedEdit::ParseText(double& out, LPCSTR text) {
  CString own;
  if (!text) {
    GetWindowText(own);
    text = own;
  }
  return ParseFormattedText(text, out);
}

void bxCFormattedEdit::SetValue(double x) { SetTextQuiet(FormatNumber(m_format, x)); }

void bxCFormattedEdit::SetTextQuiet(LPCSTR text) {
  m_bReformat = FALSE;
  SetWindowText(text);
  m_bReformat = TRUE;
}

BOOL bxCFormattedEdit::SetFormat(LPCSTR format, BOOL redisplay) {
  if (!format || !IsNumericFormat(format)) return FALSE;
  const double value = GetValue();
  m_format = format;
  if (redisplay) SetValue(value);
  return TRUE;
}

BOOL bxCFormattedEdit::Validate(BOOL fix) {
  double value = 0;
  const bool valid = ParseText(value) && value >= m_min && value <= m_max;
  if (!valid && fix) SetValue(Clamped(value));
  return valid;
}

void bxCFormattedEdit::Configure(LPCSTR text) {
  if (!text || !*text) return;
  std::string rest(text);
  double minimum = m_min, maximum = m_max, step = m_step;
  ReadLeadingNumber(rest, true, minimum);
  ReadLeadingNumber(rest, true, maximum);
  ReadLeadingNumber(rest, false, step);
  m_min = minimum;
  m_max = maximum;
  m_step = step;
  // A template format that cannot take one number keeps the default.
  if (!rest.empty() && IsNumericFormat(std::string_view(rest).substr(1))) {
    m_format = rest.substr(1).c_str();
    if (const char letter = FormatConversionLetter(rest.substr(1))) m_letter = letter;
  }
  SetTextQuiet("");
}

void bxCFormattedEdit::Step(SHORT kind) {
  double value = GetValue();
  if (kind == bxStepToMaximum)
    value = m_max;
  else if (kind == bxStepToMinimum)
    value = m_min;
  else
    value += StepMultiple(kind) * m_step;
  SetValue(Clamped(value));
  NotifyStep(kind);
}

BOOL bxCFormattedEdit::IsValidText(LPCSTR text) {
  if (!text || !*text) return FALSE;
  double value = 0;
  if (!ParseFormattedText(text, value)) return FALSE;
  if (value >= m_min && value <= m_max) return TRUE;
  Validate(TRUE);
  return FALSE;
}

LRESULT bxCFormattedEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && m_bReformat && lParam && *reinterpret_cast<LPCSTR>(lParam)) {
    const CString shown = FormatNumber(m_format, Clamped(std::strtod(reinterpret_cast<LPCSTR>(lParam), nullptr)));
    return bxCSpinEdit::WindowProc(message, wParam, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(shown)));
  }
  return bxCSpinEdit::WindowProc(message, wParam, lParam);
}
