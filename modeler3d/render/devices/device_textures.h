// The device textures of the OpenGL devices: beside the scene's shared image
// registry, one 32-bit picture per picture the devices may show, with
// power-of-two sides and red, green, blue, alpha bytes, made again when the
// picture changes. They exist only while some device shows textures.
#pragma once

#include <cstdint>
#include <string>

#include "images/image_buffer.h"
#include "images/image_registry.h"

class DeviceTexture : public ImageBuffer {
 public:
  ImageHandle::Entry* imageId = nullptr;
  std::string name;
  int mode = 0;
  std::uint32_t marked = 0;
};

// Upload modes 0 and 1 keep the size, 2 and 4 round each side down to a
// power of two, 3 up past it; rounded sides stop at 1024.
int TextureSide(int side, int mode);

void AddTextureUser();
// The new count; the last user's removal deletes every device texture.
int RemoveTextureUser();
int TextureUserCount();
ImageRegistry& DeviceTextureRegistry();

bool IsPictureUsed(const ImageHandle& picture);
DeviceTexture* FindDeviceTexture(const ImageHandle& picture);
bool IsTextureOf(DeviceTexture* texture, const ImageHandle& picture);
int LoadPictureIntoRenderDevice();
bool RefreshTexture(DeviceTexture* texture);
// 0, 9 for a picture with a zero side, the allocation's error, 3 for an
// unknown mode, or what the production answered.
int UploadTexture(DeviceTexture* texture, ImageSource* source, const ImageHandle& picture, int mode);
