// Ids of the small document program the desktop test drives.
#pragma once

#define IDR_PAPER 100
#define ID_PAPER_PLACES 0x7300
