#include "shell/services/filter_links.h"

#include "geometry/selection_commit.h"
#include "shell/context/active_view.h"

ImageBase* ProgramFilterLinks::GetActiveViewSurface() { return CurrentView().Surface(); }

HWND ProgramFilterLinks::ActiveModelView() { return CurrentView().Window(); }

void ProgramFilterLinks::CommitSelection(int a, int b, int c) { ::CommitSelection(a, b, c); }
