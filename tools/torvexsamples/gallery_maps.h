// The picture maps the materials gallery names, drawn for the project:
// three marbles, two woods and two environment pictures for reflections,
// written as 24-bit TGA files into the install folder's MAPS\.
#pragma once

#include <filesystem>

bool WriteGalleryMaps(const std::filesystem::path& install);
