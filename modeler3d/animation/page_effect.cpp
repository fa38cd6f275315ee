#include "animation/page_effect.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "animation/recording.h"
#include "animation/script_text.h"

namespace {

void Slot(char* slot, const char* label, double value) {
  char number[32];
  FormatScriptNumber(number, sizeof number, value, 6);
  const std::string text = std::string(label) + " " + number;
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(kEffectTextSlot - 1));
  std::memcpy(slot, text.data(), length);
  slot[length] = '\0';
}

// The number of a slot from its first digit or minus sign, never past the
// slot's 60 bytes; 0 when it holds none.
double SlotNumber(const char* slot) {
  char text[kEffectTextSlot + 1] = {};
  std::memcpy(text, slot, kEffectTextSlot);
  const char* at = text;
  while (*at != '\0' && !(*at >= '0' && *at <= '9') && *at != '-') ++at;
  return *at == '\0' ? 0.0 : std::strtod(at, nullptr);
}

std::int32_t SlotWhole(const char* slot) {
  char text[kEffectTextSlot + 1] = {};
  std::memcpy(text, slot, kEffectTextSlot);
  const char* at = text;
  while (*at != '\0' && !(*at >= '0' && *at <= '9') && *at != '-') ++at;
  if (*at == '\0') return 0;
  long n = std::strtol(at, nullptr, 10);
  return n > 2147483647L ? 2147483647 : n < -2147483647L - 1 ? -2147483647 - 1 : static_cast<std::int32_t>(n);
}

}  // namespace

extern "C" {

void PageEffectTexts(const PageEffectParameters* p, char (*texts)[kEffectTextSlot]) {
  Slot(texts[0], "begrad", p->beginRadius);
  Slot(texts[1], "endrad", p->endRadius);
  Slot(texts[2], "begangle", p->beginAngle * kPageRadiansToDegrees);
  Slot(texts[3], "endangle", p->endAngle * kPageRadiansToDegrees);
  std::snprintf(texts[4], kEffectTextSlot, "A_side %d", static_cast<int>(p->aSide));
  std::snprintf(texts[5], kEffectTextSlot, "page effect %d", static_cast<int>(p->effectNumber));
  texts[6][0] = '\0';
}

void PageEffectReadTexts(char (*texts)[kEffectTextSlot], PageEffectParameters* p) {
  p->beginRadius = static_cast<float>(SlotNumber(texts[0]));
  p->endRadius = static_cast<float>(SlotNumber(texts[1]));
  p->beginAngle = static_cast<float>(static_cast<float>(SlotNumber(texts[2])) * kPageDegreesToRadians);
  p->endAngle = static_cast<float>(static_cast<float>(SlotNumber(texts[3])) * kPageDegreesToRadians);
  p->aSide = SlotWhole(texts[4]);
  p->effectNumber = SlotWhole(texts[5]);
}

int PageEffectParse(std::int16_t handle, char (*texts)[kEffectTextSlot]) {
  PageEffectParameters p{};
  PageEffectReadTexts(texts, &p);
  AnimRecordEffect(kPageEffectCode, handle, &p, sizeof p, 1);
  return 0;
}

}  // extern "C"

int PageEffectHandler::Dispatch(EffectCommandRecord* record) {
  if (record == nullptr) return 1;
  switch (record->kind) {
    case kEffectReadTexts: {
      auto* args = static_cast<PageEffectTextArgs*>(record->arguments);
      return args != nullptr && args->texts != nullptr ? PageEffectParse(args->object, args->texts) : 0;
    }
    case kEffectBuildPage: {
      auto* args = static_cast<PageEffectBuildArgs*>(record->arguments);
      if (args == nullptr || args->parameters == nullptr) return 0;
      PageEffectParameters copy = *args->parameters;
      for (std::int32_t steps = 18; steps >= 2; steps = static_cast<std::int32_t>(steps * 0.75))
        if (turn(args->object, &copy, args->amount, steps) == 1) return 1;
      return 0;
    }
    case 2:
    case 3:
      return 0;
    default:
      return 1;
  }
}
