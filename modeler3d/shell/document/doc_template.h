// The single-document template of the 3D program: new documents are titled
// "Untitled", or "Untitled1", "Untitled2"... while the projects folder holds
// a project of that name.
#pragma once

#include <platform/afx.h>

class ZTSingleDocTemplate : public CSingleDocTemplate {
 public:
  using CSingleDocTemplate::CSingleDocTemplate;
  void SetDefaultTitle(CDocument* doc) override;
};
