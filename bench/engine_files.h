// A presentation file loaded and saved through the engine's own requests
// (entry points 30 and 31), without the authoring program's document.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>

namespace engine_files {

// Loads a presentation file through entry point 30; null when it fails.
inline qxObject* LoadPresentation(const char* path) {
  LPCSTR source = path;
  qxLoadRequest load{};
  load.sourceKind = qx_source::kPath;
  load.source = &source;
  load.operation = qx_operation::kPresentationOrTemplate;
  load.selector = qx_selector::kNoTarget;
  return qxLoadPresentation(&load) == qxOK ? load.result : nullptr;
}

// Saves it through entry point 31 as its own save: a compound file.
inline bool SavePresentation(qxObject* presentation, const char* path) {
  CString name(path);
  qxSaveRequest save{};
  save.targetKind = qx_target::kPath;
  save.name = &name;
  save.operation = qx_operation::kPresentationSave;
  save.object = presentation;
  save.container = presentation;
  return qxSavePresentation(&save, nullptr) == qxOK;
}

}  // namespace engine_files
