// The run-time library's random generator as the effects draw from it: one
// process-wide sequence, seeded 1 at start like the platform's rand.
#pragma once

#include <qndul50/crt_rand.h>

namespace qnd::effects {

dib::CrtRand& RuntimeRand();

}  // namespace qnd::effects
