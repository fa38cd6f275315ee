// The trackbar's range set together with its ticks or its position.
#include <qndul50/dlgutils.h>

#include <algorithm>
#include <climits>

void bxCSliderCtrl::SetRangeAndTicks(int minimum, int maximum, int intervals) {
  SetRange(minimum, maximum, FALSE);
  // No interval at all would divide by zero: only the ends get ticks.
  const long long step = intervals > 0 ? (static_cast<long long>(maximum) - minimum) / intervals : 0;
  SetTicFreq(static_cast<int>(std::clamp<long long>(step, 0, INT_MAX)));
}

void bxCSliderCtrl::SetRangeAndPos(int minimum, int maximum, int position) {
  SetRange(minimum, maximum, FALSE);
  SetPos(position);
}
