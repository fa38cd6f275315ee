#include "shell/services/bevel_view.h"

#include "shell/context/active_view.h"

void ProgramBevelView::PostStatus(int code, const char* name) { CurrentView().PostStatus(code, name); }

int ProgramBevelView::AskUser(int code, const char* name) { return CurrentView().Ask(code, name); }
