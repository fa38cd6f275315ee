// The engine calls through which the program's style and geometry records
// create, copy and dispose the objects they hold; tests put counting fakes
// in their place for a scope.
#pragma once

#include <qnden50/objects.h>
#include <qnden50/properties.h>

struct bxStyleEngineCalls {
  LONG (*create)(DWORD type, qxObject** out, qxObject* source);
  LONG (*dispose)(qxObject* object);
  LONG (*copy)(qxObject* object, qxObject** out);
  LONG (*getStyle)(qxObject* object, qxStyleAttrs* attrs);
};

// The calls now in use: the engine's own unless a scope replaced them.
const bxStyleEngineCalls& StyleEngine();

class bxScopedStyleEngine {
 public:
  explicit bxScopedStyleEngine(const bxStyleEngineCalls& calls);
  ~bxScopedStyleEngine();
  bxScopedStyleEngine(const bxScopedStyleEngine&) = delete;
  bxScopedStyleEngine& operator=(const bxScopedStyleEngine&) = delete;

 private:
  const bxStyleEngineCalls* m_pPrevious;
};
