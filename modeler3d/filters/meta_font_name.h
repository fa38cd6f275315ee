// CGI font names: a face name with family, weight, expansion and posture
// keywords mixed in ("SWISS:Helvetica BOLD ITALIC").
#pragma once

#include "filters/meta_elements.h"

// Fills the record from the name: the keywords found are cut out of it in
// table order, and what is left, trimmed of spaces and brackets, is the face.
void ParseMetaFontName(const char* name, MetaFontRecord* record);
