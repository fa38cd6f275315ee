// The statements that compile to binary layouts as they are read.
#pragma once

#include "parser.h"

namespace rescomp {

// DIALOG and DIALOGEX: a template for the dialog manager.
Resource ParseDialog(Parser& parser, Key name, bool extended);
// MENU and MENUEX: a menu template.
Resource ParseMenu(Parser& parser, Key name, bool extended);
// ACCELERATORS: a table of 8-byte entries, the last flagged 0x80.
Resource ParseAccelerators(Parser& parser, Key name);

}  // namespace rescomp
