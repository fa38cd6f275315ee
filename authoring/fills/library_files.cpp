/*
 * Fills the engine's load and save requests for a file given by path, and turns their status into
 * a null pointer or FALSE.
 */
#include "fills/library_files.h"

#include <qnden50/files.h>

qxObject* LoadLibraryFile(const CString& path, LONG operation, qxObject* owner) {
  LPCSTR text = path;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  // The request takes the address of the pointer, so `text` must live until the load returns.
  load.source = &text;
  load.operation = operation;
  load.target = owner;
  load.callerReports = 1;
  load.quiet = 1;
  if (qxLoadPresentation(&load) != qxOK) return nullptr;
  return load.result;
}

BOOL SaveLibraryFile(CString& path, LONG operation, qxObject* object, qxObject* owner) {
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &path;
  save.operation = operation;
  save.object = object;
  save.container = owner;
  return qxSavePresentation(&save, nullptr) == qxOK;
}
