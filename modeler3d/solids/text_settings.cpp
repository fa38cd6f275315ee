/*
 * Keeps the default and current text settings and prepares the default bevel from its preset,
 * replacing unusable sizes first.
 */
#include "solids/text_settings.h"

#include <cmath>

TextSettings DefaultTextSettings;
TextSettings CurrentTextSettings;

namespace {
BevelProfileSource* InstalledProfileSource = nullptr;
}  // namespace

void InstallBevelProfileSource(BevelProfileSource* source) { InstalledProfileSource = source; }

void ApplyDefaultTextSettings() { CurrentTextSettings = DefaultTextSettings; }

int PrepareExtrusionDefaults() {
  TextSettings& d = DefaultTextSettings;
  const bool usable = std::isfinite(d.depth) && d.depth > 0.0f && std::isfinite(d.bevelSize) && d.bevelSize >= 0.0f;
  if (!usable) d.depth = TextSettings{}.depth, d.bevelSize = 0.0f;
  if (InstalledProfileSource != nullptr) InstalledProfileSource->GetProfile(d.bevelStyle, &d.bevel);
  // Set after GetProfile, which fills the same record, so these values override the preset's.
  // Depth 10 gives 5 when two-sided.
  d.bevel.depth = d.twoSided != 0 ? d.depth * 0.5f : d.depth;
  d.bevel.bevelSize = d.bevelSize;
  d.bevel.bothSides = d.twoSided != 0 ? 1 : 0;
  d.bevel.partMode = d.separateParts != 0 ? 3 : 1;
  return usable ? 0 : -1;
}
