// The template chooser's locations and lists, apart from its window: the
// default locations of "TemplateLocations" (read up to the first gap), the
// folder a tab shows, the template files of a folder (files only, however
// many) and their friendly names.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads a value of a section of the machine store; empty when missing.
using bxProfileLookup = std::function<std::string(const std::string& section, const std::string& value)>;

// "DefLoc 0", "DefLoc 1", ... until the first missing or empty value.
std::vector<std::string> ReadDefaultLocations(const bxProfileLookup& lookup);
// The folder a default location names: its "Directories" value, ending
// with a backslash; empty when it has none.
std::string DefaultLocationFolder(const bxProfileLookup& lookup, const std::string& location);
// The General tab's folder: a location path of three characters or fewer
// (a drive root) keeps its final backslash, a longer one loses it.
std::string GeneralTabFolder(const std::string& locationPath);
// The category tab's folder under the location: the location and its
// "Directories" value; empty when the value is.
std::string CategoryTabFolder(const bxProfileLookup& lookup, const std::string& locationPath, const char* directoriesValue);

// The template files of a host folder (`folder` a host path) whose
// extension is one of `extensions` (case-insensitive, without the dot),
// sorted by name; folders are never listed.
std::vector<std::string> ListTemplateFiles(const std::string& folder, const std::vector<std::string>& extensions);

// The name a file is listed under: its value in the name map's section, or
// the name with its first letter upper case and the rest lower case; in
// both the extension is dropped.
std::string TemplateFriendlyName(const bxProfileLookup& lookup, const std::string& section, const std::string& fileName);
