// Help file paths and context-help topic numbers of the datasheet's
// dialogs.
#pragma once

#include <qndul50/settings.h>

#include <cstdint>
#include <string>

// The help file from the "DataSheet Help" value: a full path (a leading
// backslash or a drive colon) as it is, else appended to the install path.
std::string dshHelpPathFrom(const std::string& helpValue, const std::string& installPath);
// The help file named by the machine settings; empty when none is set.
std::string dshReadHelpPath(bxCSettings& machine);
// The topic of a control: the help number in the high 16 bits and the
// control's identifier in the low ones.
uint32_t dshHelpTopic(uint32_t helpNumber, uint32_t controlId);
