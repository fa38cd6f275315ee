// The length edit: shows a length in the user's unit and keeps it as an
// inch measure. Dialog templates name it as class "bxCUnitEdit" with the
// text "units,minimum,maximum,step" (minimum and maximum in 16.16 inches).
#pragma once

#include "controls/spin_edit.h"

#include <qndul50/ctlclass.h>
#include <qnden50/objects.h>

class bxCUnitEdit : public bxTRegisteredControl<bxCUnitEdit, bxCSpinEdit> {
 public:
  static const bxControlClassInfo kClassInfo;

  bxCUnitEdit();

  void SetRange(const qxMeasure& minimum, const qxMeasure& maximum);
  void GetRange(qxMeasure& minimum, qxMeasure& maximum) const;
  void SetStep(double step) { m_step = step; }
  double GetStep() const { return m_step; }
  // Shows the value again in the new units (0 keeps the current ones).
  void SetUnits(LONG units);
  LONG GetUnits() const { return m_units; }
  // The text's length as an inch measure; the minimum when it does not parse.
  qxMeasure GetValue();
  // Parses `text` (the control's own when null); a typed unit suffix
  // becomes the edit's units.
  BOOL ParseText(qxMeasure& out, LPCSTR text = nullptr);
  // Shows the measure in the edit's units; a unit without a text form
  // leaves the text as it is.
  void SetText(const qxMeasure& measure);

  BOOL Validate(BOOL fix) override;
  void Configure(LPCSTR text) override;
  void Step(SHORT kind) override;
  BOOL IsValidText(LPCSTR text) override;

 private:
  bool InRange(const qxMeasure& value) const;
  qxMeasure Clamped(const qxMeasure& value) const;

  LONG m_units;
  qxMeasure m_min{qxUnitInches, 0};
  qxMeasure m_max{qxUnitInches, 0};
  double m_step = static_cast<double>(0.1f);
};

// Registers "bxCUnitEdit" once; the class name.
LPCSTR RegisterUnitEditClass();
