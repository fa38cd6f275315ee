// What the sorter toolbar shows for the selected pages, apart from its
// windows.
#pragma once

// The next-slide list offers choices only for one selected slide; else it
// holds "[Not Applicable]" alone and is disabled.
bool NextSlideListApplies(int selectedPages, bool showMasters);

// The catalogue index whose entry the transition list chooses, or -1 for
// no choice: the read failed or the field is not valid; a Slide-family
// transition (4) with a mixed direction; 12 counts as 0 when the pages
// share no master.
int SorterTransitionChoice(bool read, bool valid, int index, bool directionMixed, bool commonMaster);
