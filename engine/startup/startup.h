// Starting and stopping the engine: the process-wide state record, its
// window classes, cursors and shared drawing objects.
#pragma once

#include <platform/types.h>

constexpr char kScreenSlideClass[] = "spScreenSlideWnd";
constexpr char kOlePlayClass[] = "spOLEPlayWnd";

// 1 when started; 0 when the rendering objects or the sound record could not
// be made (the caller then calls engShutdown).
LONG engStartup();
void engShutdown();
// Shows "Insufficient Memory" at most once in ten seconds.
void engWarnLowMemory();
