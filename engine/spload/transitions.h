// Playback's converters of transitions written by earlier versions, called
// through one interface so that the reader does not depend on playback.
#pragma once

#include <platform/types.h>

#include "model/records.h"

// A transition's parameter block, kept in its record's pattern buffer.
struct qxTransitionParams {
  LONG effect;
  LONG parameters[2];  // "LOP1", "LOP2"
  LONG values[2];      // "LOA1", "LOA2"
  LONG da;             // "SHDA"
  LONG rotation;       // the rotation switch
  LONG extended[3];    // the extended form's effect code, parameter and flags
};

// The block of the record, made on first use; null without memory.
qxTransitionParams* spTransitionParams(qxFillRecord* record);

// An effect description being read from a rotation effect record.
struct spEffectDescription {
  LONG effect = 0;
  LONG cr = 0;
  LONG axisMask = 0;
  LONG angles[3] = {};
  LONG flags = 0;
};

class spTransitionConverters {
 public:
  virtual ~spTransitionConverters() = default;
  // Fills the page's transition from an earlier version's effect code and direction.
  virtual void shwConvertPageTransition(LONG effect, LONG direction, qxPage* page);
  // Fills an item transition's parameter block from an earlier version's fields.
  virtual void shwConvertItemTransition(const CHAR* name, LONG number, qxFillRecord* block, LONG direction,
                                        LONG kind, LONG speed);
  // The Rotate effect between the record's fields and its two packed values:
  // mode 8 gives the default effect, bit 0 packs, bit 2 translates directions.
  virtual void shwNormalizeEffect(spEffectDescription* effect, LONG mode, LONG values[2]);
  virtual void shwConvertTransitionTiming(qxFillRecord* block, LONG direction, LONG speed, LONG effect, LONG flag);
};

spTransitionConverters& spConverters();
// Installs converters; null puts back the default, which keeps an earlier
// version's page and item transition codes as read.
void spInstallConverters(spTransitionConverters* converters);

inline void shwConvertPageTransition(LONG effect, LONG direction, qxPage* page) {
  spConverters().shwConvertPageTransition(effect, direction, page);
}
