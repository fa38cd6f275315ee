// The message box of a real display (the sdl backend): a modal dialog over
// its owner; MessageBoxA shows it when nobody scripts the answers.
#pragma once

#include <platform/user/message_box.h>

namespace platform::user {

// The id of the button pressed (IDYES...), 0 when the box could not be made.
PLATFORM_API int ShowMessageBoxDialog(const MessageBoxRequest& request);

}  // namespace platform::user
