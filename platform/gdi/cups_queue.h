// The CUPS side of printers: destinations known to the local CUPS server
// and the hand-off of a finished PostScript file to a queue. Without a
// server every question answers "none" and a hand-off fails.
#pragma once

#include <string>

namespace platform::gdi {

// CUPS's default destination; empty without one.
std::string CupsDefaultDestination();
// Whether CUPS has a destination of that name.
bool CupsKnowsDestination(const std::string& name);
// Queues the file on the destination; false when CUPS refuses it.
bool CupsPrintFile(const std::string& queue, const std::string& host_file, const std::string& title);

}  // namespace platform::gdi
