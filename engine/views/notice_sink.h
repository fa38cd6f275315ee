// Where the object model's change notices go. Their receivers are the host's
// windows behind the view ports, so tests install a sink that records the
// notices in place of those windows; by default they go to the ports.
#pragma once

#include "model/records.h"

namespace engine {

class NoticeSink {
 public:
  virtual ~NoticeSink() = default;
  // kind: 0 changed, 1 added, 2 removed, 3 order changed.
  virtual void vwChangeNotice(qxObject* viewPort, qxObject* container, qxObject* object, LONG kind);
  // An attribute change of the object (window message 1226 with the flag bits).
  virtual void vwUpdateNotice(qxObject* viewPort, qxObject* object, LONG flags);
};

NoticeSink& notices();
// Installs a sink; null restores the view ports.
void InstallNotices(NoticeSink* sink);

}  // namespace engine
