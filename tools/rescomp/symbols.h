// Names a script may use without defining them: window, dialog and control
// styles, dialog button ids, virtual keys and menu item types and states,
// with the platform's values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rescomp {

std::optional<uint32_t> StandardSymbol(std::string_view name);

}  // namespace rescomp
