// What the filter bridge needs of the views, the main window and the scene
// context: the active model view's drawing surface, the message pump with
// its Escape abort, the owner window and the filters folder. The program
// installs its implementation; tests install recording ones.
#pragma once

#include <string>

#include <platform/types.h>

class ImageBase;

class FilterLinks {
 public:
  virtual ~FilterLinks() = default;
  // The drawing surface of the active model view, NULL without one.
  virtual ImageBase* GetActiveViewSurface();
  // Dispatches waiting messages; 1 when the user pressed Escape.
  virtual int PumpPendingMessages();
  // The application's main window and its instance, 0 without one.
  virtual HWND MainWindow() { return 0; }
  virtual HINSTANCE MainInstance() { return 0; }
  // The install folder, where the filters lie; it ends in a backslash.
  virtual std::string FiltersFolder();
};

// Installs the links (null restores the built-in ones).
void InstallFilterLinks(FilterLinks* links);
FilterLinks& Links();

ImageBase* GetActiveViewSurface();
int PumpPendingMessages();
