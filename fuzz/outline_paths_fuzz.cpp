// Builds operand stacks from arbitrary bytes and runs them through the
// outline path store as the import does: each painted path read in collect
// mode, the join, then the objects built, or the drawing read again in
// direct mode when the join gives up.
#include <cstdint>
#include <cstring>
#include <vector>

#include "animation/outline_join.h"
#include "animation/outline_paths.h"
#include "animation/outline_services.h"
#include "geometry/model_reset.h"
#include "geometry/scratch_model.h"

namespace {

class FuzzStack final : public OutlineImportServices {
 public:
  struct Entry {
    bool isOperator;
    float value;
  };
  int ReadPathOperator(std::int32_t index, int* op, std::int32_t* next) override {
    if (index < 0 || index >= static_cast<std::int32_t>(entries.size()) || !entries[index].isOperator) return 0;
    *op = static_cast<int>(entries[index].value);
    *next = index + 1;
    return 1;
  }
  int ReadPathPoint(std::int32_t index, float* x, float* y, std::int32_t* next) override {
    if (index < 0 || index + 1 >= static_cast<std::int32_t>(entries.size()) || entries[index].isOperator ||
        entries[index + 1].isOperator) {
      return 0;
    }
    *x = entries[index].value;
    *y = entries[index + 1].value;
    *next = index + 2;
    return 1;
  }
  int PushImportedObject(std::int16_t) override { return ++pushed > 1024 ? 1280 : 0; }
  void ScreenToWorld(double x, double y, double depth, Vector3* out) override {
    *out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(depth)};
  }
  void ApplyInverseCameraRotation(Vector3*) override {}
  void ApplyInverseCameraTransform(Vector3*) override {}
  double OutlineDepth() override { return 0.0; }
  void DefaultObjectColor(std::uint8_t rgb[3]) override { rgb[0] = rgb[1] = rgb[2] = 0; }
  void NewObjectColor(std::uint16_t rgb[3]) override { rgb[0] = rgb[1] = rgb[2] = 0x8000; }
  void ReselectCurrentObject(std::int16_t) override {}

  std::vector<Entry> entries;
  int pushed = 0;
};

constexpr char kOperators[] = {'m', 'l', 'L', 'c', 'C', 'v', 'V', 'y', 'Y', '@', 'm', 'l', 'q'};

// Paths are separated by a 0xFF byte; each entry is one operator byte or a
// number of two bytes on a small grid, so that points often coincide.
std::vector<std::vector<FuzzStack::Entry>> Drawing(const std::uint8_t* data, std::size_t size) {
  std::vector<std::vector<FuzzStack::Entry>> paths(1);
  for (std::size_t i = 0; i < size && paths.size() < 64; ++i) {
    const std::uint8_t b = data[i];
    if (b == 0xFF) {
      paths.emplace_back();
    } else if (b < 0x80) {
      paths.back().push_back({true, static_cast<float>(kOperators[b % sizeof kOperators])});
    } else if (i + 1 < size) {
      const int v = ((b & 0x7F) << 8 | data[++i]) % 64;
      paths.back().push_back({false, static_cast<float>(v) * 0.5f});
    }
  }
  return paths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzStack stack;
  static bool ready = false;
  if (!ready) {
    InstallOutlineImportServices(&stack);
    ready = true;
  }
  ResetModelStore();
  ResetPathStore();
  OutlineStore = PathStore{};
  stack.pushed = 0;
  const auto paths = Drawing(data, size);
  for (int pass = 0; pass < 2; ++pass) {
    OutlineStore.takeColor = true;
    for (std::size_t k = 0; k < paths.size(); ++k) {
      stack.entries = paths[k];
      std::uint8_t color[4] = {static_cast<std::uint8_t>(k % 3), 0, 0, 0};
      std::int16_t handle = -1;
      ReadPaintedPath(&handle, color);
    }
    if (OutlineStore.directMode) break;
    JoinStorePaths();
    if (!OutlineStore.directMode) {
      BuildStoreObjects();
      break;
    }
    ResetPathStore();
  }
  EndScratchModel();
  ResetPathStore();
  return 0;
}
