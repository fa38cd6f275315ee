// bxApplyDibEffect: the target becomes a copy of the source, then the effect
// is applied to the copy.
#include "effects/apply_effect.h"

#include <qndul50/dibclass.h>
#include <qndul50/effects.h>

extern "C" BOOL bxApplyDibEffect(const bxCDib* source, bxCDib* target, const RECT* area, LONG type, LONG kind,
                                 LONG_PTR a, LONG b, LONG c) {
  if (!source || !target) return FALSE;
  // With one object for both, the effect reads an untouched copy.
  const bxCDib kept = source == target ? *source : bxCDib();
  const bxCDib& from = source == target ? kept : *source;
  *target = from;
  if (!from.GetHandle() || !target->GetHandle()) return FALSE;
  const bool ok = qnd::effects::ApplyToCopy(from.GetDib(), target->GetDib(), area, type, {kind, a, b, c});
  return ok ? TRUE : FALSE;
}
