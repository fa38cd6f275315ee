// The end of a change of the selection: the selected objects go to the
// active render device when asked, the selection outline is built again and
// the cached selection bounds are dropped.
#pragma once

// With toDevice nonzero the selected objects are first handed to the render
// device; the other two arguments are not used.
void CommitSelection(int, int toDevice, int);
