// The option dialogs as the program asks for them: the Options sheet, and
// the Document Properties sheet before a save and for the Properties
// command.
#pragma once

#include "app/neighbours.h"

class bxCOptionServices : public qndOptionServices {
 public:
  INT_PTR RunOptionsSheet(CWnd* parent, bxCQndDoc* doc, qxOptionsAttrs* options, int onlyPage,
                          qndOptionSheetResult* result) override;
  INT_PTR RunDocumentProperties(CWnd* parent, const CFileStatus& status, bxCPropertySection* section,
                                BOOL isTemplate) override;
};
