// The sub-pages of the selectors, by what they stand for: the colour page,
// and the pages of later work as empty stand-ins on their templates.
#pragma once

#include "tunepad/style_selectors.h"

#include <memory>

// A new sub-page of the kind for slot `index` of `selector`.
std::unique_ptr<bxCTunepadStylePage> CreateStyleSubPage(bxStyleSubPageKind what, WORD kind, int index,
                                                        bxCTunepadHost* view, UINT templateId,
                                                        bxCTunepadStyleSelector* selector);

// An empty page on its template, standing in for a page still to come.
class bxCTunepadStandInPage : public bxCTunepadStylePage {
 public:
  using bxCTunepadStylePage::bxCTunepadStylePage;
};
