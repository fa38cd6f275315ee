#include "controls/size_presets.h"

#include <platform/user.h>

#include <array>

namespace {

constexpr LONG kInch = 0x10000;

std::array<bxSizePreset, 14> g_presets = {{
    {0, 49316, qxUnitInches, 6 * kInch, 9 * kInch},
    {1, 49315, qxUnitInches, 480597, 11 * kInch},
    {2, 49304, qxUnitInches, 17 * kInch / 2, 11 * kInch},
    {3, 49305, qxUnitInches, 17 * kInch / 2, 14 * kInch},
    {4, 49306, qxUnitInches, 541833, 766307},
    {5, 49307, qxUnitInches, 469589, 663100},
    {6, 49308, qxUnitInches, 11 * kInch, 17 * kInch},
    {7, 49317, qxUnitScreen, 0, 0},
    {8, 49312, qxUnitScreen, 0, 0},
    {9, 49309, qxUnitScreen, 640, 480},
    {10, 49310, qxUnitScreen, 800, 600},
    {11, 49311, qxUnitScreen, 1024, 768},
    {12, 49313, qxUnitScreen, 634, 328},
    {13, 49314, qxUnitScreen, 634, 372},
}};

}  // namespace

std::span<const bxSizePreset> SizePresets() { return g_presets; }

const bxSizePreset* FindSizePreset(LONG code) {
  for (const bxSizePreset& preset : g_presets)
    if (preset.code == code) return &preset;
  return nullptr;
}

BOOL SizePresetName(LONG code, CString& name) {
  const bxSizePreset* preset = FindSizePreset(code);
  if (preset == nullptr) return FALSE;
  name.LoadString(preset->nameId);
  return TRUE;
}

void FillScreenPreset() {
  g_presets[kPresetScreen].width = GetSystemMetrics(SM_CXSCREEN);
  g_presets[kPresetScreen].height = GetSystemMetrics(SM_CYSCREEN);
}

qxMeasure PresetMeasure(const bxSizePreset& preset, LONG value) {
  if (preset.unit == qxUnitInches) return {qxUnitInches, value};
  const DWORD packed = (static_cast<DWORD>(kScreenBase) << 16) | (static_cast<DWORD>(value) & 0xFFFF);
  return {qxUnitScreen, static_cast<LONG>(packed)};
}
