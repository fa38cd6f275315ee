// The resources of the tool framework and of the tools: the context menu,
// the prompts, status texts and questions, and the cursors.
#pragma once

// The context menu of the model view: popup 0 "Background", 1 "Object".
#define IDR_TOOL_CONTEXT_MENU 4082

#define IDS_LAST_LIGHT_DELETED 57606
#define IDS_TOOL_IDLE_PROMPT 57345
#define IDS_POINTER_COORDINATES 59143
#define IDS_ROTATE_ANGLE_STATUS 59157
#define IDS_RESIZE_WORKING_AREA 59160
#define IDS_ROTATE_PROMPT 61209
#define IDS_ROTATE_DRAG_PROMPT 61210

// The Rotate tool's cursors: over an axis handle, and elsewhere.
#define IDC_ROTATE_HANDLE 7006
#define IDC_ROTATE 1050

// What the undo item is named after.
#define ID_LAST_COMMAND_CLEAR 1043
