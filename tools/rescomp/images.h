// Pictures from files in the form modules hold them.
#pragma once

#include "script.h"

namespace rescomp {

std::vector<uint8_t> ReadFile(const std::filesystem::path& file);

// A .bmp file without its 14-byte file header.
std::vector<uint8_t> BitmapResource(const std::vector<uint8_t>& file, const std::filesystem::path& name);

// An .ico or .cur file as a group directory (RT_GROUP_ICON 14 or
// RT_GROUP_CURSOR 12) under the script's name, and one image resource
// (RT_ICON 3 or RT_CURSOR 1) per picture, numbered from `nextId` on.
void AddIconGroup(std::vector<Resource>& out, const DataResource& group, const std::vector<uint8_t>& file,
                  uint16_t& nextId);

}  // namespace rescomp
