// The scene rendered by the software renderer at an output size, for the
// program's answer to OutputHost::RenderScene.
#pragma once

struct ScenePass;

// 0 when done, 12 when the user stopped it, else the renderer's result.
// Afterwards the viewport is the model view's picture size again.
int RenderScenePass(const ScenePass& pass, int viewWidth, int viewHeight);
