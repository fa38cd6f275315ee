#include "shell/services/filter_links.h"

#include <platform/afx.h>

#include "geometry/selection_commit.h"
#include "shell/context/active_view.h"

ImageBase* ProgramFilterLinks::GetActiveViewSurface() { return CurrentView().Surface(); }

HWND ProgramFilterLinks::ActiveModelView() { return CurrentView().Window(); }

HWND ProgramFilterLinks::MainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : 0;
}

int ProgramFilterLinks::ViewClientHeight() {
  RECT client{};
  HWND view = CurrentView().Window();
  return view && GetClientRect(view, &client) ? client.bottom - client.top : 0;
}

void ProgramFilterLinks::CommitSelection(int a, int b, int c) { ::CommitSelection(a, b, c); }
