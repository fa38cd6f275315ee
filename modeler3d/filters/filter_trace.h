// The diagnostic trace of the intermediate object records some filters
// pass through the driver's escape: each record is named by its object
// code and handed to a sink that writes nothing at trace level 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Traces one record (code, length, data) of `available` bytes; answers 0.
int32_t TraceFilterObjectRecord(const uint8_t* record, size_t available);

// The trace name of a code, padded to 20 characters; empty for the codes
// passed over without a trace (1551 to 1556).
std::string FilterObjectTraceName(uint16_t code);
