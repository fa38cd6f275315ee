// Section 3 of the group container: models with their polygons, edges,
// vertices, normals and link indexes, each run behind a tag byte and a length.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "images/byte_stream.h"
#include "scene/group_file.h"

// The file's number for a link of the store; -1 when the file leaves it out.
using LinkNumbering = std::function<std::int32_t(std::uint16_t link)>;

// One model: its index, header and the five element runs. 0, -1 when a link
// cannot be numbered, -4 on a write failure.
int WriteModelWithElements(ByteStream& stream, std::int16_t model, const LinkNumbering& number);
// The section for the models in order.
int WriteModelSection(ByteStream& stream, std::span<const std::int16_t> models, const LinkNumbering& number);

// Appends the section's models to the store after its models; their link
// indexes name links from linksBefore on. The counts are checked against the
// section before anything is stored. 1 with the number of models read; 0 with
// the store as it was.
int ReadModelSection(ByteStream& stream, const GroupFileHeader& header, int position, std::uint32_t linksBefore,
                     std::int32_t* modelsRead);
