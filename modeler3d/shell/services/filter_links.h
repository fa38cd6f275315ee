// The program's filter links: the built-in ones, with the active view's
// surface, window and height, the main window and the geometry core's
// selection commit.
#pragma once

#include "filters/filter_links.h"

class ProgramFilterLinks final : public FilterLinks {
 public:
  ImageBase* GetActiveViewSurface() override;
  HWND ActiveModelView() override;
  HWND MainWindow() override;
  // The active view's client height, 0 without one.
  int ViewClientHeight() override;
  void CommitSelection(int a, int b, int c) override;
};
