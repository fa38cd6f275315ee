// The chart engine's pair array is the engine's public one.
#pragma once

#include <qnden50/pair_array.h>
