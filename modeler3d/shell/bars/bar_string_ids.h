// The strings of the standard toolbar's zoom box and the text ribbon's size
// box (in the program's string table, shell/app/torvex.rc).
#pragma once

// "1000% 500% 250% 100% 50% 25% 10%": the zoom box's percentages.
#define IDS_ZOOM_PERCENTAGES 29
// "Fit To Window": the zoom box's last entry.
#define IDS_FIT_TO_WINDOW 2019
// The font sizes the Text tool offers, smallest first.
#define IDS_FONT_SIZES 61246
