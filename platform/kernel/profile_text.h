// The profile text of the private-profile calls, public for programs too.
#pragma once

#include <platform/profile_text.h>
