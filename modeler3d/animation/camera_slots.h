// The eight camera slots: making the two named special cameras, and binding
// the slots again after a file added or removed objects in bulk.
#pragma once

#include <cstdint>

inline constexpr int kSpecialLightCamera = 1;  // "LightCam"
inline constexpr int kSpecialDCCamera = 2;     // "DCCamera"

extern "C" {

// A new camera in the first free slot, named by its type (other types stay
// unnamed); its handle, or -1 when every slot is taken or no record can be made.
std::int16_t CreateSpecialCamera(int type);
// Slots keep the first camera that claims them and free the rest; in-use
// cameras without a slot take their own slot or the first free one.
void RelinkCameraTable();

}  // extern "C"
