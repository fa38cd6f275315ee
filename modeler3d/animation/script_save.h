// Saving the project: the companion model file at the scene's first frame,
// then the animation script, which replaces the project file only once it is
// complete.
#pragma once

#include "images/file_path.h"

extern "C" {

// 1 saved; 0 when the model file or the script cannot be written, an object's
// list cannot be read or the user pressed Escape (the project file stays).
int WriteAnimationScript(const FilePath* project);
// Keeps the scene's present object, camera and light records around the
// model save, which shows the first frame.
void RememberSceneState();
void RestoreSceneState();
int BuildOptionEnabled();

}  // extern "C"
