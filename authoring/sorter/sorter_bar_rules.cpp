/*
 * Works from its arguments alone; a failed or invalid read is settled before the index is looked
 * at.
 */
#include "sorter_bar_rules.h"

bool NextSlideListApplies(int selectedPages, bool showMasters) { return selectedPages == 1 && !showMasters; }

int SorterTransitionChoice(bool read, bool valid, int index, bool directionMixed, bool commonMaster) {
  if (!read || !valid) return -1;
  if (index == 4 && directionMixed) return -1;
  if (index == 12 && !commonMaster) return 0;
  return index;
}
