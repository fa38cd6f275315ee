// The engine's own strings.
#pragma once

#include <platform/types.h>

#include <string>

// A string of the engine's string table; empty when it has none.
std::string engLoadString(UINT id);
