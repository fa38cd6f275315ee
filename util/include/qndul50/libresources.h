// The utility library's own resources: its string ids, and a scope that
// makes the framework load from the library while it lasts.
#pragma once

#include <platform/afx/module_state.h>
#include <qndul50/ctlclass.h>
#include <qndul50/ulstrings.h>

class bxCLibraryResources {
 public:
  bxCLibraryResources() : m_previous(AfxGetResourceHandle()) { AfxSetResourceHandle(bxLibraryInstance()); }
  ~bxCLibraryResources() { AfxSetResourceHandle(m_previous); }
  bxCLibraryResources(const bxCLibraryResources&) = delete;
  bxCLibraryResources& operator=(const bxCLibraryResources&) = delete;

 private:
  HINSTANCE m_previous;
};
