// Section 11 of group and model files: the link records the saved models name,
// renumbered for the file, their object references as positions in the saved
// object walk.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "images/byte_stream.h"
#include "images/image_registry.h"
#include "scene/group_file.h"
#include "scene/map_records.h"

// Which store links a file holds, in file order, and each store link's file
// number (-1 when not saved).
struct LinkNumbers {
  std::vector<std::int16_t> saved;
  std::vector<std::int32_t> fileNumber;

  std::int32_t operator()(std::uint16_t link) const {
    return link < fileNumber.size() ? fileNumber[link] : -1;
  }
};

// The distinct links the models use, in order of first use (group files).
LinkNumbers NumberLinksByFirstUse(std::span<const std::int16_t> models);
// Every link with its in-use bit set, densely in store order (model files).
LinkNumbers NumberLinksInUse();

// The pictures the saved links show, each once, in order of first use; -1
// past 251 pictures or for a picture read from no file, else 0.
inline constexpr std::size_t kMaxMapPictures = 251;
int CollectMapPictures(const LinkNumbers& links, std::vector<ImageHandle::Entry*>* pictures);

// The map record that stands for a picture in a file; *value gets 0, as no
// picture here keeps a palette mode of its own.
void FillMapRecordFromPicture(ImageSource* picture, MapRecord* record, std::int32_t* value);

// Section 10: the count and a map record per picture, numbered by position.
int WriteMapSection(ByteStream& stream, const std::vector<ImageHandle::Entry*>& pictures);

// Writes the count and the records, each naming its picture's position in
// pictures; -4 when a write failed, else 0.
int WriteLinkSection(ByteStream& stream, const LinkNumbers& links, const std::vector<ImageHandle::Entry*>& pictures,
                     const std::vector<std::int16_t>& walk);

// Section 10: loads the picture of each map record, remembered at its position
// in pictures; with keepScenePictures the background and environment bits are
// cleared first. False on a read failure or a missing picture that must fail.
bool ReadMapSection(ByteStream& stream, const GroupFileHeader& header, int position, bool keepScenePictures,
                    std::vector<ImageHandle>* pictures);

// Appends the section's links after the store's, each taking the picture
// loaded for its map (one more use of it); a link naming no object, or a map
// without a picture, is marked as missing its picture, counted in *missing.
// False on a read or store failure.
bool ReadLinkSection(ByteStream& stream, const GroupFileHeader& header, int position,
                     const std::vector<ImageHandle>& pictures, std::uint32_t* missing);

// Turns the walk positions in the object references of links from `first` on
// into the loaded objects' handles; -1 when one names no loaded object.
int RemapLinkObjectReferences(std::uint32_t first, const std::vector<std::int16_t>& handles);
