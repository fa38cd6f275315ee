// The option dialogs as the document asks for them: the Document
// Properties sheet before a save and for the Properties command.
#pragma once

#include "app/neighbours.h"

class bxCOptionServices : public qndOptionServices {
 public:
  INT_PTR RunDocumentProperties(CWnd* parent, const CFileStatus& status, bxCPropertySection* section,
                                BOOL isTemplate) override;
};
