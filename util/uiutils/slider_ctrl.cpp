// The trackbar's range set together with its ticks or its position.
#include <qndul50/dlgutils.h>

void bxCSliderCtrl::SetRangeAndTicks(int minimum, int maximum, int intervals) {
  SetRange(minimum, maximum, FALSE);
  // No interval at all would divide by zero: only the ends get ticks.
  SetTicFreq(intervals > 0 ? static_cast<int>((static_cast<long long>(maximum) - minimum) / intervals) : 0);
}

void bxCSliderCtrl::SetRangeAndPos(int minimum, int maximum, int position) {
  SetRange(minimum, maximum, FALSE);
  SetPos(position);
}
