// The run-time class of the toolbar wrapper.
#include <platform/afx/toolbar_ctrl.h>

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
