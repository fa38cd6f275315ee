// Section 13 of the group container: object records in depth-first order
// (each object, then its subtree, then its next sibling), whose link fields
// only mark whether a child or a sibling follows. The writer walks a group's
// subtree or the whole scene; the reader links what it reads after the
// scene's last top-level object.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "images/byte_stream.h"
#include "scene/group_file.h"

inline constexpr int kMaxObjectNesting = 499;
// Marks objects of a load until it has succeeded.
inline constexpr std::uint32_t kObjectLoading = 1u << 15;

// The object reached after n steps of a depth-first walk from start; -1 when
// the walk ends first or nests deeper than 499 levels.
std::int16_t NthObjectDepthFirst(std::int16_t start, int n);

// The objects a section holds, in walk order: a group's root and its
// subtree, or every top-level object with its subtree; the second system
// camera is left out. Empty when the tree nests deeper than 499 levels.
std::vector<std::int16_t> GroupObjectWalk(std::int16_t root);
std::vector<std::int16_t> SceneObjectWalk(std::int16_t first);

// Writes section 13 for the walk. In a group the root keeps its place in the
// world and a mesh's data index becomes its model's position in modelMap
// (indexed by model). 0, -4 on a write failure, -5 for a walk too deep.
int WriteGroupObjectSection(ByteStream& stream, std::int16_t root, std::span<const std::int16_t> modelMap);
int WriteSceneObjectSection(ByteStream& stream, std::int16_t first);

// Reads section 13 at the directory position; meshes name the models from
// modelsBefore on. The new handles in file order go to handles. 1, or 0 with
// every object of the read taken out again.
int ReadObjectSection(ByteStream& stream, const GroupFileHeader& header, int position, std::int16_t modelsBefore,
                      std::vector<std::int16_t>* handles);
// Takes the objects of a failed load out again: free, unlinked, the scene's
// top-level chain ending at lastTop and the object count back to countBefore.
void DiscardLoadedObjects(const std::vector<std::int16_t>& handles, std::int16_t lastTop, std::uint32_t countBefore);
