// Preparing a movie for playing: its source file checked (a copy made of
// one that may soon go away), its player opened and its palette found.
#pragma once

#include "model/records.h"

extern "C" {
// 1 when the movie can play, else 0.
LONG objPrepareMovieSource(qxMovie* movie);
}
// Hands painting the movies' preparation and frames (render/show_hooks.h).
void objInstallMovieHooks();
