/*
 * Keeps a pointer that is never null, since installing null selects noView.
 */
#include "shell/context/active_view.h"

namespace {

ActiveView noView;
ActiveView* installed = &noView;

}  // namespace

ActiveView& CurrentView() { return *installed; }

void SetActiveView(ActiveView* view) { installed = view != nullptr ? view : &noView; }
