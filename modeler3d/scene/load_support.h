// What the group and scene readers share after a load: counting objects along
// the depth-first walk, repairing models whose link references point past the
// link indexes, and recounting the uses of every link.
#pragma once

#include <cstdint>

// The object at which n, lowered once per counted object (in use, not the
// light camera, and with skipCameras not a camera), reaches 0; -1 when the
// walk from start ends first. n keeps what is left.
std::int16_t FindCountedObject(std::int16_t start, std::int32_t* n, int skipCameras);
// Repairs the link references of the meshes of the object's tree and its
// following siblings; the number of repairs.
int CheckModelLinks(std::int16_t handle);
// With 255 or more link indexes: every link's use count becomes the number
// of link indexes of the models from 1 on that name it.
void RecountLinkUses();
// Cuts the link, link-index and normal pools back to the counts given; each
// link taken away first gives back its use of its picture.
void TruncateLinkPools(std::uint32_t links, std::uint32_t linkIndexes, std::uint32_t normals);
// When another in-use object among handles 1 .. count - 1 bears exactly the
// name, the object is renamed with the name's base and the lowest number no
// object uses. 1, or 0 when the object record cannot be read.
int MakeLoadedNameUnique(const char* name, std::int16_t handle, std::uint32_t count);
