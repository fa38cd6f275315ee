// Applying a master to a slide: the slide's items that follow placeholders of
// the old master follow the matching placeholders of the new one.
#pragma once

#include "model/records.h"

// Makes `master` (or none) the slide's master.
void objApplyMaster(qxPage* slide, qxPage* master);
