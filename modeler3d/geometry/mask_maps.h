// Picture-map links of copied objects: a subtree's meshes are given link
// records (and, where the link's picture mode asks for it, pictures) of
// their own, so that editing a copy never changes the original.
#pragma once

#include <cstdint>
#include <functional>

#include "geometry/link_records.h"

// Calls the function for root and every descendant, each object before its
// children and children before the next sibling; nothing for -1. 1.
int WalkObjectTree(std::int16_t root, const std::function<void(std::int16_t)>& visit);

// Makes the links of every mesh below root (root included) its own; links
// owned by root stay shared when keepRootLinks is set. 1, or 0 when the
// scratch store is busy.
int TranslateMaskMaps(std::int16_t root, int keepRootLinks);

// change 1: one use more, answers the link. Otherwise one use less (not
// below 0): at 1 the shared flag goes, at 0 the record is freed and its
// picture released; answers the new count or the release's result.
int ReleaseLinkUse(std::int32_t link, int change);

// Gives the record a private copy of its picture, registered with the scene
// context; without a copy the record shares its picture as one more user. 1.
int DuplicateLinkPicture(LinkRecord* record);
