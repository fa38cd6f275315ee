#include "shell/toolbars.h"

IMPLEMENT_DYNAMIC(qndCStandInBar, bxCToolBar)
