// The optimizer wizard over the document's host, and the palette wizard,
// whose owner supplies no colour count: its welcome page is all it shows.
#include "app/optimization_host.h"
#include "web/optimization_wizard.h"
#include "web/palette_wizard.h"
#include "web/web_services.h"

namespace {

// The optimizer's owner: the host analyses the chosen scope and, on
// Finish, clears the undo history and applies the record.
class bxCDocOptimizationWizard final : public bxCOptimizationWizard {
 public:
  explicit bxCDocOptimizationWizard(qndOptimizationHost* host) : m_pHost(host) {}
  void Analyze() override { m_pHost->Analyse(&Record(GetScope()), GetScope() == 1); }
  void OnPageFinished() override { m_pHost->Apply(&Record(GetScope()), GetScope() == 1); }

 private:
  qndOptimizationHost* m_pHost;
};

}  // namespace

void bxCWebServices::RunOptimizationWizard(qndOptimizationHost* host) {
  if (host == nullptr) return;
  bxCDocOptimizationWizard wizard(host);
  wizard.DoModal();
}

void bxCWebServices::RunPaletteWizard() {
  bxCPaletteWizard wizard;
  wizard.DoModal();
}
