// bxCOptimizationWizard: the presentation optimizer. The welcome page
// chooses the whole presentation (scope 0) or the current slide (scope 1);
// leaving it with Next analyses that scope once and adds one option page
// for each optimisation found, unticked, and the summary of the ticked
// ones. Finish writes the ticks into the record and hands it to the owner.
#pragma once

#include <qnden50/editing.h>
#include <qndul50/wizard.h>

#include "web/wizard_ids.h"

class bxCOptimizationWizard : public bxCWizardEx {
  DECLARE_DYNAMIC(bxCOptimizationWizard)
 public:
  explicit bxCOptimizationWizard(CWnd* parent = nullptr);

  // The option fields 1 to 17 of a record.
  static constexpr int kFirstOption = 1;
  static constexpr int kLastOption = 17;
  static LONG& Field(qxOptimizeRecord& record, int field) { return record.switches[field - 1]; }

  // The pages after the welcome page for the scope; they stand while the
  // scope stays.
  void BuildPages(int scope);
  int GetScope() const { return s_nScope; }
  qxOptimizeRecord& Record(int scope) { return m_records[scope != 0 ? 1 : 0]; }
  // The scope the next wizard starts with, back to the presentation.
  static void ForgetScope() { s_nScope = 0; }

  // Fills the current scope's record; the owner's.
  virtual void Analyze();

 private:
  qxOptimizeRecord m_records[2]{};
  static int s_nScope;
};

class bxCOptWizOptionPage : public bxCWizardPageEx {
 public:
  bxCOptWizOptionPage(LONG* field, UINT titleId, UINT descriptionId);
  int m_nCheck = 0;
  LONG* m_pField;
  UINT m_nTitleId;
  UINT m_nDescriptionId;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
