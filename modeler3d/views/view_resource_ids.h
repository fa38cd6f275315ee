// The views' resources in the program's resource script (shell/app/torvex.rc).
#pragma once

// The large icon of the render output window, drawn by
// tools/outputicon/make_output_icon.py.
#define IDI_RENDER_OUTPUT 4118
