/*
 * Sends component property writes through one shared function pointer, which starts as the
 * engine's own function and which a scope object swaps when built and restores when destroyed.
 */
#include "web/components/component_engine.h"

#include <qnden50/properties.h>

namespace {

bxComponentPropsWriter& current() {
  static bxComponentPropsWriter writer = &qxSetObjectProperties;
  return writer;
}

}  // namespace

LONG WriteComponentProps(qxObject* item, void* record) { return current()(item, record); }

bxScopedComponentPropsWriter::bxScopedComponentPropsWriter(bxComponentPropsWriter writer) : m_previous(current()) {
  current() = writer;
}

bxScopedComponentPropsWriter::~bxScopedComponentPropsWriter() { current() = m_previous; }
