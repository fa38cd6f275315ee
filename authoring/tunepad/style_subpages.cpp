#include "tunepad/style_subpages.h"

std::unique_ptr<bxCTunepadStylePage> CreateStyleSubPage(bxStyleSubPageKind, WORD kind, int index,
                                                        bxCTunepadHost* view, UINT templateId,
                                                        bxCTunepadStyleSelector* selector) {
  return std::make_unique<bxCTunepadStandInPage>(kind, index, view, templateId, selector);
}
