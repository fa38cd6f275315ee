// The number edit: shows a number through a printf format and keeps any
// text put into it formatted and in range. Dialog templates name it as
// class "bxCFormattedEdit" with the text "minimum,maximum,step[,format]".
#pragma once

#include "controls/spin_edit.h"

#include <qndul50/ctlclass.h>

class bxCFormattedEdit : public bxTRegisteredControl<bxCFormattedEdit, bxCSpinEdit> {
 public:
  static const bxControlClassInfo kClassInfo;

  bxCFormattedEdit() = default;

  // Ignored when minimum > maximum.
  void SetRange(double minimum, double maximum);
  void GetRange(double& minimum, double& maximum) const;
  void SetStep(double step) { m_step = step; }
  // The text's number; the minimum when it does not parse.
  double GetValue();
  BOOL ParseText(double& out, LPCSTR text = nullptr);
  // Shows x in the format without reformatting it again.
  void SetValue(double x);
  void SetTextQuiet(LPCSTR text);
  // A format of one numeric conversion; any other is refused (FALSE).
  BOOL SetFormat(LPCSTR format, BOOL redisplay);
  LPCSTR GetFormat() const { return m_format; }
  char GetConversionLetter() const { return m_letter; }

  BOOL Validate(BOOL fix) override;
  void Configure(LPCSTR text) override;
  void Step(SHORT kind) override;
  BOOL IsValidText(LPCSTR text) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  double Clamped(double x) const { return x < m_min ? m_min : x > m_max ? m_max : x; }

  double m_min = 1.0;
  double m_max = 100.0;
  double m_step = 1.0;
  CString m_format{"%.1f"};
  char m_letter = 'f';
  BOOL m_bReformat = TRUE;
};

// Registers "bxCFormattedEdit" once; the class name.
LPCSTR RegisterFormattedEditClass();
