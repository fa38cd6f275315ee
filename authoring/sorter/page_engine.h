// What the thumbnail renderer asks of the engine about one page: whether
// it can be drawn now and the drawing itself (#60), and its size (#84).
// The sorter runs on the engine; tests put a recording engine in its place.
#pragma once

#include <platform/types.h>

struct qxObject;
struct qxDrawRequest;
struct qxGeometryAttrs;

class bxSorterPageEngine {
 public:
  virtual ~bxSorterPageEngine() = default;
  virtual LONG DrawObject(qxObject* page, const qxDrawRequest* request) = 0;
  virtual LONG GetObjectGeometry(qxObject* page, qxGeometryAttrs* geometry) = 0;
};

// The engine itself.
bxSorterPageEngine& bxEnginePages();
