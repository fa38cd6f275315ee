#include "effects/runtime_rand.h"

namespace qnd::effects {

dib::CrtRand& RuntimeRand() {
  static dib::CrtRand generator;
  return generator;
}

}  // namespace qnd::effects
