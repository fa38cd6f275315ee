// The program-wide map from a window object to its hub-exchange client.
#pragma once

#include <platform/afx/maps.h>

// Made on first use before the program's main code runs, destroyed once at exit.
CMapPtrToPtr& bxGetHubClientMap();
