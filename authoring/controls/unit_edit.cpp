#include "controls/unit_edit.h"

#include "controls/edit_model.h"
#include "controls/units.h"

#include <cmath>
#include <string>

const bxControlClassInfo bxCUnitEdit::kClassInfo{"bxCUnitEdit", 0, FALSE, "EDIT"};

LPCSTR RegisterUnitEditClass() { return bxCUnitEdit::RegisterClass(); }

bxCUnitEdit::bxCUnitEdit() {
  const LONG preferred = GetUnitsPreference();
  m_units = preferred == 0 ? bxUnitInches : preferred;
}

void bxCUnitEdit::SetRange(const qxMeasure& minimum, const qxMeasure& maximum) {
  m_min = minimum;
  m_max = maximum;
}

void bxCUnitEdit::GetRange(qxMeasure& minimum, qxMeasure& maximum) const {
  minimum = m_min;
  maximum = m_max;
}

void bxCUnitEdit::SetUnits(LONG units) {
  if (units == m_units) return;
  const qxMeasure value = GetValue();
  if (units != 0) m_units = units;
  SetText(value);
}

qxMeasure bxCUnitEdit::GetValue() {
  qxMeasure value{};
  return ParseText(value) ? value : m_min;
}

BOOL bxCUnitEdit::ParseText(qxMeasure& out, LPCSTR text) {
  CString own;
  if (!text) {
    GetWindowText(own);
    text = own;
  }
  return ParseUnitText(text, m_units, out);
}

void bxCUnitEdit::SetText(const qxMeasure& measure) {
  CString text;
  if (FormatMeasurement(m_units, &measure, text, 2)) SetWindowText(text);
}

bool bxCUnitEdit::InRange(const qxMeasure& value) const {
  return qxCompareMeasure(&value, &m_min) >= 0 && qxCompareMeasure(&value, &m_max) <= 0;
}

qxMeasure bxCUnitEdit::Clamped(const qxMeasure& value) const {
  if (qxCompareMeasure(&value, &m_min) < 0) return m_min;
  if (qxCompareMeasure(&value, &m_max) > 0) return m_max;
  return value;
}

BOOL bxCUnitEdit::Validate(BOOL fix) {
  qxMeasure value{qxUnitInches, 0};
  const bool valid = ParseText(value) && InRange(value);
  if (valid || !fix) return valid;
  SetText(Clamped(value));
  return FALSE;
}

void bxCUnitEdit::Configure(LPCSTR text) {
  if (!text || !*text) return;
  std::string rest(text);
  double units = 0, minimum = 0, maximum = 0, step = m_step;
  ReadLeadingNumber(rest, true, units);
  ReadLeadingNumber(rest, true, minimum);
  ReadLeadingNumber(rest, true, maximum);
  ReadLeadingNumber(rest, true, step);
  if (units != 0) m_units = SaturatedLong(units);
  m_min = {qxUnitInches, SaturatedLong(minimum)};
  m_max = {qxUnitInches, SaturatedLong(maximum)};
  m_step = step;
  if ((m_units == bxUnitPixels || m_units == bxUnitMillimetres) && m_step > 0 && m_step < 1) m_step = 1;
  SetWindowText("");
}

void bxCUnitEdit::Step(SHORT kind) {
  qxMeasure value = GetValue();
  if (kind == bxStepToMaximum) {
    value = m_max;
  } else if (kind == bxStepToMinimum) {
    value = m_min;
  } else {
    qxMeasure inches{qxUnitInches, 0};
    qxConvertMeasure(&value, qxUnitInches, 0, &inches);
    const double shown = inches.value / 65536.0 * GetUnitScale(m_units) + StepMultiple(kind) * m_step;
    value = Clamped(UnitsToInches(shown, m_units));
  }
  SetText(value);
  NotifyStep(kind);
}

BOOL bxCUnitEdit::IsValidText(LPCSTR text) {
  if (!text || !*text) return FALSE;
  qxMeasure value{qxUnitInches, 0};
  if (!ParseText(value, text)) return FALSE;
  if (InRange(value)) return TRUE;
  Validate(TRUE);
  return FALSE;
}
