// Texts of the MCI errors.
#include <platform/mm.h>

#include <algorithm>
#include <cstring>

namespace {

// Maps a code to a string literal, so the result needs no freeing and stays valid for the whole
// run. Codes without a case give nullptr, which mciGetErrorStringA turns into FALSE. Zero is a
// known code with a text of its own, so it counts as found.
const char* TextOf(MCIERROR error) {
  switch (error) {
    case 0: return "The specified command was carried out.";
    case MCIERR_INVALID_DEVICE_ID: return "Invalid MCI device ID. Use the ID returned when opening the MCI device.";
    case MCIERR_UNRECOGNIZED_KEYWORD: return "The driver cannot recognize the specified command parameter.";
    case MCIERR_UNRECOGNIZED_COMMAND: return "The driver cannot recognize the specified command.";
    case MCIERR_HARDWARE: return "There is a problem with your media device.";
    case MCIERR_INVALID_DEVICE_NAME: return "The specified device is not open or is not recognized by MCI.";
    case MCIERR_OUT_OF_MEMORY: return "Not enough memory available for this task.";
    case MCIERR_DEVICE_OPEN: return "The device name is already being used as an alias by this application.";
    case MCIERR_CANNOT_LOAD_DRIVER: return "The specified device driver cannot be loaded.";
    case MCIERR_MISSING_COMMAND_STRING: return "No command was specified.";
    case MCIERR_PARAM_OVERFLOW: return "The output string was too large to fit in the return buffer.";
    case MCIERR_MISSING_STRING_ARGUMENT: return "The specified command requires a character-string parameter.";
    case MCIERR_BAD_INTEGER: return "The specified integer is invalid for this command.";
    case MCIERR_MISSING_PARAMETER: return "The specified command requires a parameter.";
    case MCIERR_UNSUPPORTED_FUNCTION: return "The MCI device you are using does not support the specified command.";
    case MCIERR_FILE_NOT_FOUND: return "Cannot find the specified file.";
    case MCIERR_OUTOFRANGE: return "The specified parameter is out of range for the specified command.";
    case MCIERR_DEVICE_TYPE_REQUIRED: return "The specified device cannot be opened without a device type.";
    case MCIERR_DUPLICATE_ALIAS: return "The specified alias is already being used in this application.";
    case MCIERR_MISSING_DEVICE_NAME: return "The specified command requires a device name.";
    case MCIERR_NO_WINDOW: return "There is no display window.";
    default: return nullptr;
  }
}

}  // namespace

// Copies as much of the text as fits, then a zero byte. A text cut short still returns TRUE: with
// length 10, "No command was specified." has 25 characters, n is min(25, 9) = 9, and the caller
// gets "No comman".
extern "C" BOOL mciGetErrorStringA(MCIERROR error, LPSTR text, UINT length) {
  const char* message = TextOf(error);
  // This has to come before the first write and before length - 1, which would wrap to a huge
  // unsigned value for a zero length.
  if (text == nullptr || length == 0) return FALSE;
  if (message == nullptr) {
    // An unknown code still leaves the caller an empty string instead of stale bytes.
    text[0] = '\0';
    return FALSE;
  }
  const size_t n = std::min<size_t>(std::strlen(message), length - 1);
  std::memcpy(text, message, n);
  text[n] = '\0';
  return TRUE;
}
