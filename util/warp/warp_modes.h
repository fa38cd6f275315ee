// What each warp mode asks for: the result size, the source and target
// quadrilaterals, and where the reference point ends up.
#pragma once

#include "warp/quad.h"

#include <qndul50/warp.h>

#include <optional>

namespace qnd::warp {

enum class Mapping { kQuad, kPerspective, kCustom };

struct Plan {
  SIZE size{};
  Mapping mapping = Mapping::kQuad;
  Quad source{};
  Quad target{};  // moved so that its bounds start at (0, 0)
  bool maskStartsTransparent = false;
  std::optional<POINT> reference;  // the reference point's new place, when the mode carries it
};

// None for an unknown mode or parameters that give no result.
std::optional<Plan> PlanFor(const bxWarpParams& params, SIZE picture);

}  // namespace qnd::warp
