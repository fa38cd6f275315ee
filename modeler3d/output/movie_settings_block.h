// The Make Movie settings a project file carries: the block the project
// writer writes after "IntTime" and what a read block changes in the
// remembered settings.
#pragma once

#include "animation/script_text.h"

class SettingsStore;

// The remembered settings (the defaults when none are stored) as the
// block's record: the type's keyword, "24 bits" or "8 bits", colours, X,
// the working area stored with them, length, pause, rate and "In" or "Out".
MovieSettingsRecord WriteMovieSettingsBlock(const SettingsStore* store, const int area[2]);

// Takes a read block into the remembered settings, which are stored again
// with the current working area. An unknown type keyword leaves no type
// chosen (-1). False, and nothing changed, when the block's scene length
// is zero.
bool ApplyMovieSettingsBlock(const MovieSettingsRecord& block, SettingsStore* store, const int area[2]);
