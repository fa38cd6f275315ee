// The page and screen sizes a page setup offers (Slide Setup lists them,
// Slide Properties names the presentation's): paper sizes in 16.16
// inches (unit 1), screen and web page sizes as pixel numerators over base
// 1000 (unit 3), and Custom.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

#include <span>

struct bxSizePreset {
  LONG code;
  UINT nameId;
  LONG unit;
  LONG width;
  LONG height;
};

constexpr LONG kPresetUsLetter = 2;
constexpr LONG kPresetCustom = 7;
constexpr LONG kPresetScreen = 8;
constexpr LONG kPresetVga = 9;
constexpr LONG kScreenBase = 1000;

// The fourteen rows in the order the lists show them.
std::span<const bxSizePreset> SizePresets();
// The row of a code (0-13), or null.
const bxSizePreset* FindSizePreset(LONG code);
// Row 8 takes the screen's size in pixels.
void FillScreenPreset();
// The name of a code's row; FALSE for a code outside the table.
BOOL SizePresetName(LONG code, CString& name);
// A row's width or height as the measure the engine keeps.
qxMeasure PresetMeasure(const bxSizePreset& preset, LONG value);
