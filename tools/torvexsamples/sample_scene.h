// The pieces of the samples' scenes that the samples and the gallery strips
// share: text typed in DejaVu Sans and the light the program's stills use.
#pragma once

#include <cstdint>
#include <string>

#include "solids/text_fonts.h"

// Types the text in the font at the pen and answers its group (or its one
// object), -1 when the font or the typing fails.
std::int16_t TypeInFont(const std::string& text, int x, int y, const FontDescription& font,
                        const std::uint8_t color[3]);
// The same in DejaVu Sans.
std::int16_t TypeText(const std::string& text, int x, int y, int points, const std::uint8_t color[3]);
// A light from above and in front of the word, and its faces glossy and
// shaded per pixel, as the program's stills show text.
bool LightTheWord();
// Bevels the object alone with the first bevel preset's profile (or the
// one given); it stays selected when that succeeds.
bool Bevel(std::int16_t object, float depth, int preset = 0);
// The word selected and given the spin family's whole turn about the
// vertical axis (c11 = 1, c12 = 2), the scene in animation mode first so
// that the motion takes the default scene length.
bool SpinTheWord(std::int16_t word);
