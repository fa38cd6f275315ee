// The multimedia devices of a show.
#pragma once

struct shwShowRecord;

// Closes the MCI devices opened for the show's window or a window inside it
// (its items' players); devices the host opened stay open.
void shwCloseShowDevices(shwShowRecord* show);
