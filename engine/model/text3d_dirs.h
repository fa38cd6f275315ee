// The working directories of 3D text records: made on first need, removed
// with everything in them when the record is freed.
#pragma once

#include <string>

#include "model/records.h"

// The record's working directory, made when it has none; 11 when it cannot be made.
LONG obj3DTextWorkDir(const qx3DText* record, std::string* dir);
// Removes the record's working directory, if it has one.
void obj3DTextDropWorkDir(const qx3DText* record);
