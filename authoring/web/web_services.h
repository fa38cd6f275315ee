// The program's web services: what the application and its document ask of
// web components and publishing, over the stand-ins of qndWebServices.
#pragma once

#include <memory>

#include "app/neighbours.h"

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

 private:
  std::unique_ptr<bxCPreviewSettings> m_pPreview;
};
