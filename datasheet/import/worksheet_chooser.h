// The choice of one worksheet of a workbook being imported.
#pragma once

#include <string>
#include <vector>

// The chosen index, or a negative value for none.
int dshChooseWorksheet(const std::vector<std::string>& names);
