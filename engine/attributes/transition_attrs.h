// The engine's animation styles as the transition set applies them (a
// transition code of 512 + style), behind one replaceable interface.
#pragma once

#include "model/records.h"

class AnimationStyles {
 public:
  virtual ~AnimationStyles() = default;
  // Applies style 1 to 18 to the item; FALSE when it cannot or the style
  // leaves it alone.
  virtual BOOL optApplyAnimationStyle(qxItem* item, LONG style);
};

AnimationStyles& animationStyles();
// Installs other styles; null puts back the engine's own.
void InstallAnimationStyles(AnimationStyles* styles);
