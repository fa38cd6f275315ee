// The Text tool's strings: the name of its objects, its prompt, the sizes
// of the text ribbon and the message of an empty face list.
#pragma once

#define IDS_TEXT_OBJECT_NAME 207
#define IDS_TEXT_PROMPT 61211
#define IDS_TEXT_SIZES 61246
#define IDS_NO_TRUETYPE_FONTS 32894
