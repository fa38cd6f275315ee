// The modelling tools as the main frame sees them: the table from command
// id to tool object and the tool palette's button index of a tool. The tool
// interface, the current tool and the modifier snapshot are the tool
// framework's (tools/tool.h).
#pragma once

#include <platform/afx.h>

#include "tools/tool.h"

// The number of tool command ids.
inline constexpr int kToolCommandCount = 23;
// The tool command ids, in table order.
extern const UINT kToolCommandIds[kToolCommandCount];

// The tool object of a command id; null for ids outside the table and for
// tools that are not installed.
Tool* GetToolForCommand(UINT id);
// Makes `tool` the object of a tool command id (null removes it); false,
// and nothing changed, for an id outside the table.
bool InstallTool(UINT id, Tool* tool);

// The tool palette's button beside which a tool's option palette opens;
// 30 for tools without one.
int GetToolButtonIndex(UINT id);

// The string `stringId` as the base name of the next object created.
void SetNewObjectNameFromString(UINT stringId);
