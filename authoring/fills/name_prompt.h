// The utility library's prompter asking for the name a library entry is
// saved under.
#pragma once

#include <platform/afx/string.h>
#include <platform/afx/wnd.h>

// Starts from `name`; false when cancelled, else the typed name.
bool PromptForName(UINT promptId, UINT captionId, CWnd* parent, CString& name);
