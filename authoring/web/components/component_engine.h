// The engine entry point through which an internet component writes its
// item (#111): the engine's own unless a scope puts another in its place
// (the tests make it fail).
#pragma once

#include <qnden50/objects.h>

using bxComponentPropsWriter = LONG (*)(qxObject* item, void* record);

LONG WriteComponentProps(qxObject* item, void* record);

class bxScopedComponentPropsWriter {
 public:
  explicit bxScopedComponentPropsWriter(bxComponentPropsWriter writer);
  ~bxScopedComponentPropsWriter();
  bxScopedComponentPropsWriter(const bxScopedComponentPropsWriter&) = delete;
  bxScopedComponentPropsWriter& operator=(const bxScopedComponentPropsWriter&) = delete;

 private:
  bxComponentPropsWriter m_previous;
};
