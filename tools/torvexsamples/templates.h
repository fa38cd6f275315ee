// The template gallery's projects: twelve designs, each a short bevelled
// word named "$Preview" (the object a new project starts by replacing)
// that turns once, as a video template ("Video01.3dt" ...) and a smaller
// web one ("Web01.3dt" ...) in TEMPLATES\, and the strip of the gallery's
// cell pictures rendered from the web templates.
#pragma once

#include <filesystem>
#include <string>

class ModelerContext;

// `templates` is the templates folder in the Windows form.
bool WriteTemplates(ModelerContext& context, const std::string& templates);
// templates.bmp in the folder: the twelve cells in the gallery's order.
bool WriteTemplateStrip(ModelerContext& context, const std::filesystem::path& folder);
