// Publishing: the Distribution Wizard run on a presentation, and the
// presentation's publishing settings as the browser preview's web export
// request takes them (the wizard's job, made without a window, its settings
// loaded, fills the request).
#include <qnden50/webexport.h>

#include "web/distribution_job.h"
#include "web/web_services.h"

BOOL bxCWebServices::FillPublishingRequest(qxObject* presentation, expExportSettings* request) {
  if (presentation == nullptr || request == nullptr) return FALSE;
  qndCDistributionJob job(presentation, nullptr);
  if (!job.LoadSettings()) return FALSE;
  job.FillExportRequest(request);
  return TRUE;
}

void bxCWebServices::RunDistributionWizard(qxObject* presentation) {
  if (presentation == nullptr) return;
  qndCDistributionJob job(presentation, nullptr);
  job.Run();
}
