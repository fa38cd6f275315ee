// The object sets of a page as lists show them: the engine's table of 64
// names of 31 bytes, entry 0 the default set, ended by the first empty name.
#pragma once

#include <platform/afx/wnd.h>
#include <qnden50/objects.h>

#include <string>
#include <vector>

constexpr int kLayerSetCount = 64;
constexpr int kLayerSetNameBytes = 31;

// The names of the page's sets up to the first empty one; null without a table.
LPCSTR LayerSetName(LPCSTR table, int index);

// The page's set names up to the first empty one; none without a table.
std::vector<std::string> PageSetNames(qxObject* page);

// Whether the page's set names are `names`, compared in the page's table.
bool PageSetNamesAre(qxObject* page, const std::vector<std::string>& names);

// Fills a drop-down list with the page's set names, the set index as item
// data; the number of entries, 0 without a window, a page or a table.
int FillSetList(CWnd* list, qxObject* page);
