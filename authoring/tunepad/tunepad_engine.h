// The engine entry points through which the Tunepad's style pages read and
// write the selection: the engine's own unless a scope replaces them (the
// tests put a recording pass-through in their place).
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

struct bxTunepadEngineCalls {
  LONG (*getStyle)(qxObject* object, qxStyleAttrs* attrs);             // #86
  LONG (*setStyle)(qxObject* object, qxStyleAttrs* attrs);             // #87
  LONG (*recordUndo)(qxObject* presentation, qxObject* objects, LONG kind, void* extra);  // #362
  LONG (*createObject)(DWORD type, qxObject** out, qxObject* source);  // #2
  LONG (*insertObject)(qxObject* container, qxObject* object, const qxPlacement* placement);  // #7
};

const bxTunepadEngineCalls& TunepadEngine();

class bxScopedTunepadEngine {
 public:
  explicit bxScopedTunepadEngine(const bxTunepadEngineCalls& calls);
  ~bxScopedTunepadEngine();
  bxScopedTunepadEngine(const bxScopedTunepadEngine&) = delete;
  bxScopedTunepadEngine& operator=(const bxScopedTunepadEngine&) = delete;

 private:
  const bxTunepadEngineCalls* m_pPrevious;
};
