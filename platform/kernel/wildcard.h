// File name patterns of '*' and '?' as the platform matches them.
#pragma once

#include <platform/types.h>

#include <string_view>

namespace platform {

// Whether an ANSI name matches a pattern, without regard to case. '*' matches
// any run of characters, but a '*' followed by '.' stops short of the name's
// last dot; '?' matches one character, or none at a dot or at the end; a '.'
// followed only by wildcards also matches the end of a name without a dot,
// so "*.*" matches every name and "*." the names without an extension.
PLATFORM_API bool MatchesWildcard(std::string_view pattern, std::string_view name);

bool HasWildcard(std::string_view text);

}  // namespace platform
