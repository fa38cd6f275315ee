// The optimizer wizard over the document's host, and the palette wizard,
// whose owner supplies no colour count: its welcome page is all it shows.
#include "web/document_optimizer_wizard.h"
#include "web/palette_wizard.h"
#include "web/web_services.h"

void bxCWebServices::RunOptimizationWizard(qndOptimizationHost* host) {
  if (host == nullptr) return;
  bxCDocOptimizationWizard wizard(host);
  wizard.DoModal();
}

void bxCWebServices::RunPaletteWizard() {
  bxCPaletteWizard wizard;
  wizard.DoModal();
}
