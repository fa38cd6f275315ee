// Merging a loaded presentation into an open one, and templates whose
// masters replace the presentation's masters of the same name.
#pragma once

#include "model/records.h"

struct qxLoadContext;

// Results of the merge dialog: which masters survive.
namespace merge_choice {
constexpr LONG kCombine = 7500;
constexpr LONG kCurrentOnly = 7501;
constexpr LONG kImportedOnly = 7502;
}  // namespace merge_choice

extern "C" {

// 1 after merging, 0 when either is missing or the user cancelled.
LONG spMergePresentations(qxPresentation* target, qxPresentation* loaded);
void spMoveContents(qxPresentation* from, qxPresentation* into);
// The masters of `source` replace those of `presentation` with the same
// name; `replace` puts them in the old ones' places and offers the rest.
LONG spApplyMasters(qxPresentation* presentation, qxPresentation* source, BOOL replace);
void spMoveSchemes(qxPresentation* from, qxPresentation* into);
void spRefreshFromMasters(qxPresentation* presentation);
// The template loader (file kind 29).
LONG spLoadTemplate(qxLoadContext* c);
// Runs the merge dialog: 7500 to 7502, or 0 for Cancel.
LONG spAskMergeMasters(HWND owner);

}  // extern "C"
