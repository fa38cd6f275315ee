/*
 * Stops a render and reposts the command, so the loop can unwind before the command is handled.
 */
#include "galleries/gallery_rendering.h"

#include <platform/user.h>

#include "images/scene_context.h"

bool PreviewRendering() { return g_sceneContext && g_sceneContext->rendererFlag != 0; }

void AbortAndRepost(CWnd& window, UINT command) {
  AbortState = 1;
  window.PostMessage(WM_COMMAND, command, 0);
}
