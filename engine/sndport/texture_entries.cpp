#include "sndport/texture_entries.h"

#include <qndul50/fixed.h>

#include <array>
#include <cstdlib>

namespace {

constexpr LONG kTableSide = 129;
constexpr LONG kMaxLimit = 1024;

struct TextureState {
  texProgressBeginProc begin = nullptr;
  texProgressStepProc step = nullptr;
  texProgressEndProc end = nullptr;
  LONG sizeLimit = kMaxLimit;
};

TextureState& state() {
  static TextureState s;
  return s;
}

const std::array<BYTE, kTableSide * kTableSide>& Lengths() {
  static const auto table = [] {
    std::array<BYTE, kTableSide * kTableSide> t{};
    for (LONG a = 0; a < kTableSide; ++a) {
      for (LONG b = 0; b < kTableSide; ++b) t[a * kTableSide + b] = static_cast<BYTE>(bxHypotenuse_3D(a, b, 0));
    }
    return t;
  }();
  return table;
}

}  // namespace

void texSetProgress(texProgressBeginProc begin, texProgressStepProc step, texProgressEndProc end) {
  state().begin = begin;
  state().step = step;
  state().end = end;
}

texProgressProcs texProgress() { return {state().begin, state().step, state().end}; }

void texSetSizeLimit(LONG size) {
  const SHORT s = static_cast<SHORT>(size);
  state().sizeLimit = s > kMaxLimit ? kMaxLimit : s;
}

LONG texSizeLimit() { return state().sizeLimit; }

LONG texHypot(LONG a, LONG b) {
  a = std::labs(a);
  b = std::labs(b);
  if (a < kTableSide && b < kTableSide) return Lengths()[a * kTableSide + b];
  const LONG f = (std::max(a, b) + 128) / 128;
  return Lengths()[(a / f) * kTableSide + b / f] * f;
}
