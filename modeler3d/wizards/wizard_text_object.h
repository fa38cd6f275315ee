// The wizard's text built in the scene with the Text tool: typed line by
// line from the middle of the viewport (each line below the one before),
// the lines grouped, the block placed at the top, middle or bottom of the
// camera's visible area and each line aligned in the frame.
#pragma once

#include <cstdint>
#include <string>

#include "wizards/text_wizard_settings.h"

// The text object (a line or the group of the lines) selected alone and
// current; -1 when typing made no object, e.g. for blanks only.
std::int16_t BuildWizardText(const std::string& text, const TextWizardSettings& settings);

// The AlignSelection modes of the placements and alignments.
int VerticalAlignMode(BlockPlacement placement);
int HorizontalAlignMode(LineAlignment alignment);
