// The run-time class of the up-down control wrapper.
#include <platform/afx/spin_button_ctrl.h>

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
