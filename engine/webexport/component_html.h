// Internet components on static pages: applets, Java and ActiveX objects,
// plug-ins, scripts and HTML, with the files they need copied next to the page.
#pragma once

#include "webexport/export_files.h"
#include "webexport/html_tags.h"

#include "model/records.h"

#include <optional>
#include <string>
#include <vector>

struct expComponentParam {
  std::string name;  // a leading '*' matches too; "#PARAM:" names an HTML parameter
  std::string value;
  DWORD flags = 0;   // bit 0: the value is a reference
};

struct expComponent {
  int kind = 0;  // 0 applet, 1 Java object, 2 ActiveX, 3 plug-in, 4 JavaScript, 5 VBScript, 6 HTML
  std::string sourceDirectory;
  std::string codeBase;  // a sub-folder of the output directory
  std::string altText;
  std::string classId;
  std::vector<expComponentParam> params;
  std::vector<std::string> requiredFiles;  // relative to the player files directory
};

// The component record of an internet component item: its kind, source
// directory, code base, alternative text and class identifier, and every
// parameter's name, value and flags; none without a record.
std::optional<expComponent> expComponentOf(const qxItem* item);

// True when `param` belongs to the component's parameter set ("#PARAM:"
// first, any case): `name` gets the rest, one leading '*' removed.
bool GetParamSet(const expComponentParam& param, std::string* name);

// The value of parameter `name` (any case, a stored leading '*' matching), or null.
const std::string* GetParameter(const expComponent& component, std::string_view name);

// Writes the component into a cell of `width` x `height` and copies its
// files; script and HTML text goes in as the author wrote it.
LONG expWriteComponent(expHtmlWriter& out, expOutputFiles& files, const expExportSettings& settings,
                       const expComponent& component, int width, int height);
