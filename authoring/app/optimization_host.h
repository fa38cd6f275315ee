// The operations the optimization wizard calls on the document's side:
// analyse and apply its optimisation record on the target, which is the
// presentation or, with the wizard's selected-slides switch, the active
// view's page selection.
#pragma once

#include <qnden50/editing.h>

class qndOptimizationHost {
 public:
  virtual ~qndOptimizationHost() = default;
  // Clears the undo history (the change cannot be undone), applies the
  // record to the target and gives the slide editor its tool back.
  virtual LONG Apply(qxOptimizeRecord* record, BOOL selectedSlides) = 0;
  virtual LONG Analyse(qxOptimizeRecord* record, BOOL selectedSlides) = 0;
  virtual qxObject* Target(BOOL selectedSlides) = 0;
};
