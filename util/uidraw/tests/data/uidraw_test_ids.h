#pragma once

#define IDB_GREYS 101

#define IDS_FONT_BOLD 200
#define IDS_FONT_SHORT 201
#define IDS_FONT_ZERO 202
#define IDS_FONT_PIXELS 203
#define IDS_FONT_BYTES 204
