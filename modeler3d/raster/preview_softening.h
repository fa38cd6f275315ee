// The 3 x 3 softening of the displayed preview after a high-quality frame:
// rows of 16-bit pairs smoothed [1 2 1] across and down, per byte.
#pragma once

#include <cstdint>
#include <vector>

// Smooths the rows in place; the first and last rows repeat their edge rows
// and the edge pixels of each row repeat themselves.
void SmoothPreviewRows(std::vector<std::vector<std::uint16_t>>& rows);
// Polls progress before each row of the render region and updates the
// display's lines; the display's row hooks hold no pixels here. Answers 0.
int SoftenPreview();
