// Page effect commands: the entry points through which the scene code hands
// a page effect to the animation engine's effect dispatcher, one command
// record at a time.
#pragma once

#include <cstdint>

// An object's page effect parameters (its effect attribute 1001), 24 bytes.
struct PageEffectParameters {
  float beginRadius;
  float endRadius;
  float beginAngle;  // radians
  float endAngle;    // radians
  std::int32_t aSide;
  std::int32_t effectNumber;
};
static_assert(sizeof(PageEffectParameters) == 24);

inline constexpr int kEffectTextSlot = 60;
inline constexpr int kEffectTextCount = 6;

// The program-wide command record: kind, an unused word, the arguments.
struct EffectCommandRecord {
  std::int32_t kind;
  std::int32_t reserved;
  void* arguments;
};

inline constexpr int kEffectBuildPage = 1;
inline constexpr int kEffectWriteTexts = 4;
inline constexpr int kEffectReadTexts = 6;

// Arguments of kind 1: the object, its parameters and the amount.
struct PageEffectBuildArgs {
  std::int16_t object;
  const PageEffectParameters* parameters;
  double amount;
};
// Arguments of kind 6: the object and its six 60-character parameter texts.
struct PageEffectTextArgs {
  std::int16_t object;
  char (*texts)[kEffectTextSlot];
};

// The animation engine's effect service.
class EffectDispatcher {
 public:
  virtual ~EffectDispatcher() = default;
  virtual int Dispatch(EffectCommandRecord* record) = 0;
};

// Installs the dispatcher (null: one that builds nothing and answers 0);
// the caller keeps it alive while installed.
void InstallEffectDispatcher(EffectDispatcher* dispatcher);
EffectDispatcher& InstalledEffectDispatcher();

// The label (1001 or the effect's name) is not used. 1 when the effect was
// built on the object, 0 when it failed at every step count.
int ApplyPageEffect(const void* label, std::int16_t object, const PageEffectParameters* parameters, double amount);
// Stores the effect parameters read from the six texts as the object's
// effect attribute.
void SetPageEffectFromTexts(const void* label, std::int16_t object, char (*texts)[kEffectTextSlot]);
