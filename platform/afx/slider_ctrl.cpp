// The run-time class of the trackbar wrapper.
#include <platform/afx/slider_ctrl.h>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
