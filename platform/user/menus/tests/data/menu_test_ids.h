// Ids of the menu test resources, shared with the test code.
#pragma once

#define IDR_APP 100
#define IDR_APPEX 101
#define ID_NEW 200
#define ID_OPEN 201
#define ID_EXIT 202
#define ID_GRID 210
#define ID_RULER 211
#define ID_ABOUT 220
