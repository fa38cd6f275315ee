// Which import filter reads a file: the filter kit's file-type detector
// "imstype.dll" in the filters folder looks at the file and answers with an
// entry of the program's table of candidate filters.
#pragma once

#include <cstdint>
#include <string>

#include "filters/filter_records.h"

// The candidate table, in the detector's order.
const filter_abi::FileTypeCandidate* FileTypeCandidates();

// 1 when the detector was asked, with the chosen filter's file name in the
// result (empty when no installed filter reads the file, or when the
// detector answered outside the table); 0 when the detector could not be
// loaded, which the user is told with its path.
int DetectImportFilter(const char* filterFolder, const char* fileName, std::string* result);

// The picture model's mode for a detected filter: the PostScript mode,
// which joins polygons, only for exactly "imPS_2.flt".
int32_t ImportModeForFilter(const std::string& filterName);

// Reads 2D artwork through the filter the detector names and converts it
// into scene objects: 0 on success and when no filter reads the file,
// otherwise the filter's result.
int32_t RunVectorImport(const char* path);
