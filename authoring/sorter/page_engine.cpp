/*
 * Forwards the renderer's page calls unchanged to the engine's C functions, through one shared
 * object.
 */
#include "sorter/page_engine.h"

#include <qnden50/drawing.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

namespace {

class EnginePages : public bxSorterPageEngine {
 public:
  LONG DrawObject(qxObject* page, const qxDrawRequest* request) override { return qxDrawObject(page, request); }
  LONG GetObjectGeometry(qxObject* page, qxGeometryAttrs* geometry) override {
    return qxGetObjectGeometry(page, geometry);
  }
};

}  // namespace

bxSorterPageEngine& bxEnginePages() {
  // Created on the first call and kept until the program ends, so callers may hold the reference.
  static EnginePages engine;
  return engine;
}
