// A new, empty scene: fresh stores, the default view and camera, no
// background picture, and the scene name that output files are named after.
#pragma once

// "Untitled" at start, "UNTITLED" after every new scene.
extern char SceneName[16];
// How many new scenes were set up; the first one does not redraw.
extern int NewSceneCount;

// Resets the stores, the view and the camera (lens 0.2886) for a new scene; 1.
int NewScene();
