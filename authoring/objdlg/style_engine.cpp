#include "objdlg/style_engine.h"

namespace {

constexpr bxStyleEngineCalls kEngine{&qxCreateObject, &qxDisposeObject, &qxCopyObject, &qxGetObjectStyle};

const bxStyleEngineCalls*& current() {
  static const bxStyleEngineCalls* calls = &kEngine;
  return calls;
}

}  // namespace

const bxStyleEngineCalls& StyleEngine() { return *current(); }

bxScopedStyleEngine::bxScopedStyleEngine(const bxStyleEngineCalls& calls) : m_pPrevious(current()) {
  current() = &calls;
}

bxScopedStyleEngine::~bxScopedStyleEngine() { current() = m_pPrevious; }
