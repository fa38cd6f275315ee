// Texts that attribute sets store in the engine's own utility blocks.
#pragma once

#include <platform/types.h>

// Replaces the slot's text by a copy; an empty or null text frees it.
// FALSE without memory (the slot is then empty).
BOOL objReplaceText(void*& slot, const CHAR* text);
