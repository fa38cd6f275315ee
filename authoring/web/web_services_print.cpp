/*
 * Makes print jobs by kind and runs them. CreatePrintJob collects the active document's
 * presentation and view port, has MakeJobOfKind pick the class, and fills in printer, title and
 * stored settings. The caller owns the job and later hands it to RunPrintJob, which passes over
 * jobs of another class.
 */
#include "app/active_view.h"
#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "print/current_printer.h"
#include "print/outline_print_job.h"
#include "print/slide_print_jobs.h"
#include "web_services.h"

namespace {

std::unique_ptr<bxCPrintJob> MakeJobOfKind(LONG kind, qxObject* presentation, qxObject* viewPort,
                                           bxCOutlinePrintSource* outline) {
  switch (kind) {
    case 0: return std::make_unique<bxCSlidePrintJob>(kind, presentation, viewPort);
    case 1: return std::make_unique<bxCOutlinePrintJob>(presentation, viewPort, outline);
    // Both handout kinds share a class, which tells them apart by the kind passed in.
    case 2:
    case 3: return std::make_unique<bxCHandoutPrintJob>(kind, presentation, viewPort);
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<qndPrintJob> bxCWebServices::CreatePrintJob(LONG kind) {
  bxCQndApp* app = qndGetApp();
  bxCQndDoc* doc = app != nullptr ? app->GetActiveQndDoc() : nullptr;
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  std::unique_ptr<bxCPrintJob> job = MakeJobOfKind(kind, presentation, GetActiveViewPort(), m_pOutlinePrintSource);
  // An unknown kind returns before the default printer is read.
  if (!job || !ReadDefaultPrinter(FALSE)) return nullptr;
  job->SetText(qndPrintPrinter, GetCurrentPrinterName());
  // The spooler and the Printing dialog name the document by its title.
  if (doc != nullptr) job->SetText(bxPrintDocName, doc->GetTitle());
  job->SetSetting(qndPrintWhat, kind);
  job->LoadPrintPreferences();
  job->LoadPageSetup();
  return job;
}

void bxCWebServices::RunPrintJob(qndPrintJob* job, CWnd* window) {
  if (auto* printing = dynamic_cast<bxCPrintJob*>(job)) printing->Print(window);
}
