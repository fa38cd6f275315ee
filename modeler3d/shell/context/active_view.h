// The one seam through which the program's services reach the active model
// view: its drawing surface and window, its updates, its questions, status
// line and tool requests, and the files it asks the user for. The views
// install theirs; without one, every call answers as for no active view:
// no surface, no window, nothing drawn or shown, questions answered OK and
// files not found.
#pragma once

#include <platform/types.h>

#include <cstdint>

#include "images/file_path.h"

class ImageBase;

class ActiveView {
 public:
  virtual ~ActiveView() = default;
  virtual ImageBase* Surface() { return nullptr; }
  virtual HWND Window() { return 0; }
  virtual void InvalidateObject(std::int16_t) {}
  // 0 holds the view's updates while a change is recorded, 1 resumes them.
  virtual void SetUpdates(int) {}
  // The user's choice for a map picture that was not found; 1 when the path changed.
  virtual int AskForMapPicture(FilePath*, int) { return 0; }
  // A file not at its recorded path; 1 when found, the path then naming it.
  virtual int LocateMissingFile(FilePath&) { return 0; }
  // The status line and the yes/no questions of long operations; 1 is Cancel.
  virtual void PostStatus(int, const char*) {}
  virtual int Ask(int, const char*) { return 0; }
  // Tool switches and refreshes asked by the text tool; messages it reports.
  virtual void Request(int) {}
  virtual void Report(int) {}
};

// The installed view, or the one that answers "no active view".
ActiveView& CurrentView();
// Null restores "no active view"; the caller keeps the view alive while installed.
void SetActiveView(ActiveView* view);
