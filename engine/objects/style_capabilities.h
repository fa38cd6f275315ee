// Which parts of the item style apply to an item kind: 0x01 fill, 0x02
// line, 0x04 shadow (its kind, mode, colours and offsets), 0x10 the display
// switches; 0x08 belongs to lines alone and is only answered to capability
// queries. The table lies with grouping and capabilities (grouping.cpp).
#pragma once

#include "model/records.h"

constexpr BYTE kStyleCapFill = 0x01;
constexpr BYTE kStyleCapLine = 0x02;
constexpr BYTE kStyleCapShadow = 0x04;
constexpr BYTE kStyleCapDisplay = 0x10;

// Groups (kinds 10 and 17) answer the AND over their members; an empty group none.
BYTE objStyleCapabilities(const qxItem* item);
