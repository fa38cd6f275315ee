// The engine's animation styles as the transition set applies them (a
// transition code of 512 + style), behind one replaceable interface.
#pragma once

#include "model/records.h"

class AnimationStyles {
 public:
  virtual ~AnimationStyles() = default;
  // Applies style 1 to 18 to the item; FALSE when it cannot.
  virtual BOOL optApplyAnimationStyle(qxItem* item, LONG style);
};

AnimationStyles& animationStyles();
// Installs the styles; null puts back the stand-in, which applies none.
void InstallAnimationStyles(AnimationStyles* styles);
