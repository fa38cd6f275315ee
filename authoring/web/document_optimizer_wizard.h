// The optimizer wizard the program runs: its owner operations are the
// document's host's, analysing the chosen scope and, on Finish, clearing
// the undo history and applying the record.
#pragma once

#include "app/optimization_host.h"
#include "web/optimization_wizard.h"

class bxCDocOptimizationWizard : public bxCOptimizationWizard {
 public:
  explicit bxCDocOptimizationWizard(qndOptimizationHost* host) : m_pHost(host) {}
  void Analyze() override { m_pHost->Analyse(&Record(GetScope()), GetScope() == 1); }
  void OnPageFinished() override { m_pHost->Apply(&Record(GetScope()), GetScope() == 1); }

 private:
  qndOptimizationHost* m_pHost;
};
