// The object-set names of a page as the writer reads them: 64 names of 31
// bytes, entry 0 the default set.
#pragma once

#include "model/records.h"

constexpr LONG kSetNameCount = 64;
constexpr LONG kSetNameBytes = 31;

// The page's table, or null when the page has none (none is made).
const char* qxPageSetNames(const qxPage* page);
