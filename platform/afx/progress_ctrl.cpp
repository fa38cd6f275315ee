// The run-time class of the progress bar wrapper.
#include <platform/afx/progress_ctrl.h>

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
