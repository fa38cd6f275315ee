// Internet components on player pages: an applet, a Java or ActiveX object,
// a plug-in file, a script or raw HTML written inside the item's division
// (outside the page's document.write collection), the files the component
// needs copied into the output directory, and script code moved to the
// page's end. Animation files leave a comment in the component's place.
#pragma once

#include "webexport/component_html.h"
#include "webexport/item_exporters.h"

#include <string>
#include <string_view>

// `name` appended to `base` with one separator, unless it has a drive or
// network root of its own, which then replaces the base.
std::string expJoinPath(std::string_view base, std::string_view name);

// Writes the component item of `base` into its channel's current page: 0, or the
// failure's code (2001 for a missing parameter or an uncopyable file, the
// channel's codes for reading and copying) with the channel's error.
LONG expWriteComponentItem(expItemExporter& base, const expComponent* component);
// The comment an animation file holds in the component's place.
LONG expWriteComponentAnimation(expWebChannel& channel);
