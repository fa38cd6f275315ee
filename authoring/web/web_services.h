// bxCWebServices: the program's web components and publishing, installed by
// `main` in the application's neighbours; what it does not answer keeps the
// stand-ins of the application.
#pragma once

#include <memory>

#include "app/neighbours.h"

class bxCOutlinePrintSource;
class bxCPreviewSettings;

class bxCWebServices : public qndWebServices {
 public:
  bxCWebServices();
  ~bxCWebServices() override;

  // Preview browsers (web_services_browsers.cpp): the list in the machine
  // store's section "Preview Browser", its menu entries and its choices.
  BOOL LoadPreviewBrowsers() override;
  void AddBrowserEntries(CMenu* menu, UINT beforeId) override;
  void SavePreviewBrowsers() override;
  qndPreviewSettings* GetPreviewSettings() override;
  // Publishing settings (web_services_publishing.cpp).
  BOOL FillPublishingRequest(qxObject* presentation, expExportSettings* request) override;
  void RunDistributionWizard(qxObject* presentation) override;
  // Printing (web_services_print.cpp): jobs of the four kinds on the current
  // printer, the active document's presentation and the active view's port.
  std::unique_ptr<qndPrintJob> CreatePrintJob(LONG kind) override;
  void RunPrintJob(qndPrintJob* job, CWnd* window) override;
  // The outline view that outline jobs print; none until one is given.
  void SetOutlinePrintSource(bxCOutlinePrintSource* outline) { m_pOutlinePrintSource = outline; }
  // The Purge Unused Resources dialog (web_services_purge.cpp).
  INT_PTR RunPurgeResourcesDialog(CWnd* parent, qxObject* presentation, DWORD leftOut, DWORD* chosen) override;
  // Internet components (web_services_components.cpp): the gallery over the
  // program's folder (`bxGetComponentGallery`) with the Component bar, the
  // records the component dialogs edit, the bar's entries placed on a slide.
  BOOL CreateComponentsCatalogue(LPCSTR folder) override;
  void DeleteComponentsCatalogue() override;
  std::unique_ptr<qndComponentRecord> MakeComponentRecord(qxObject* component) override;
  INT_PTR RunComponentDialog(int dialog, CWnd* parent, qndComponentRecord& record) override;
  BOOL CreateToolbarComponent(int index, const void* values, CView* view) override;
  // The Image Map dialog (web_services_image_map.cpp) and the optimizer
  // and palette wizards (web_services_wizards.cpp).
  INT_PTR RunImageMapDialog(CWnd* parent, qxObject* picture, std::vector<qndImageMapHotSpot>& spots) override;
  void RunOptimizationWizard(qndOptimizationHost* host) override;
  void RunPaletteWizard() override;

 private:
  std::unique_ptr<bxCPreviewSettings> m_pPreview;
  bxCOutlinePrintSource* m_pOutlinePrintSource = nullptr;
};
