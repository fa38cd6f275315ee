// Grouping shared with the image maps.
#pragma once

#include "model/records.h"

// Groups the list's items: a kind 10 group with the grouping switch, else kind 17.
LONG objGroupItems(qxObject* list, qxObject** group, BOOL grouping);
// A kind 17 group whose style's display word has the image-map bit.
bool objIsImageMap(const qxItem* item);
