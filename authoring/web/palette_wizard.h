// bxCPaletteWizard: prepares a presentation for 256-colour displays. The
// welcome page chooses the whole presentation (scope 0) or the current
// slide (scope 1); leaving it with Next counts that scope's distinct
// colours once and, when there are any, adds the quality page (the whole
// presentation from 190 colours on) and the summary of the treatment.
#pragma once

#include <qndul50/wizard.h>

#include "web/wizard_ids.h"

class bxCPaletteWizard : public bxCWizardEx {
  DECLARE_DYNAMIC(bxCPaletteWizard)
 public:
  explicit bxCPaletteWizard(CWnd* parent = nullptr);

  // From this many colours on the presentation's treatment is the user's choice.
  static constexpr LONG kManyColours = 190;

  void BuildPages(int scope);
  int GetScope() const { return s_nScope; }
  LONG& Count(int scope) { return m_counts[scope != 0 ? 1 : 0]; }
  // The quality choice: 0 no flash between slides, 1 the best colours per slide.
  static int& Quality() { return s_nQuality; }
  // The scope and quality the next wizard starts with, back to 0.
  static void ForgetChoices() { s_nScope = s_nQuality = 0; }

  // Counts the current scope's distinct colours; the owner's.
  virtual void Analyze();

 private:
  LONG m_counts[2]{};
  static int s_nScope;
  static int s_nQuality;
};
