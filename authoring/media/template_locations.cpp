/*
 * Turns values of the profile store and the contents of a folder into the paths, file lists and
 * display names of the template chooser. The functions keep no state: those that need settings
 * read them through the lookup they are given, where an empty string stands for a missing value. A
 * location name becomes a folder first, and the tab folders are then built from that path.
 */
#include "media/template_locations.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string TitleWithoutExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  // Only the last dot counts, so "a.b.pot" gives "a.b"; a name whose only dot comes first, such as
  // ".pot", stays whole rather than becoming empty.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string LowerTemplateName(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string FolderWithBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

std::vector<std::string> ReadDefaultLocations(const bxProfileLookup& lookup) {
  std::vector<std::string> locations;
  for (int i = 0;; ++i) {
    std::string value = lookup("TemplateLocations", "DefLoc " + std::to_string(i));
    if (value.empty()) break;
    locations.push_back(std::move(value));
  }
  return locations;
}

std::string DefaultLocationFolder(const bxProfileLookup& lookup, const std::string& location) {
  return FolderWithBackslash(lookup("Directories", location));
}

std::string GeneralTabFolder(const std::string& locationPath) {
  // "C:\" has three characters and stays as it is, since "C:" alone would mean the drive's current
  // folder; "C:\T\" becomes "C:\T".
  if (locationPath.size() <= 3 || locationPath.back() != '\\') return locationPath;
  return locationPath.substr(0, locationPath.size() - 1);
}

std::string CategoryTabFolder(const bxProfileLookup& lookup, const std::string& locationPath, const char* directoriesValue) {
  const std::string sub = lookup("Directories", directoriesValue);
  // Without the test for empty, a category with no value would show the location's own folder.
  return sub.empty() ? std::string() : FolderWithBackslash(locationPath) + sub;
}

std::vector<std::string> ListTemplateFiles(const std::string& folder, const std::vector<std::string>& extensions) {
  std::vector<std::string> files;
  std::error_code error;
  // The error_code overloads keep a missing or unreadable folder from throwing: the list is then
  // empty, or holds what was found before the failure.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    const std::string ext = LowerTemplateName(it->path().extension().string());
    const bool wanted = std::any_of(extensions.begin(), extensions.end(),
                                    [&](const std::string& e) { return ext == "." + LowerTemplateName(e); });
    if (wanted) files.push_back(name);
  }
  // Lower case serves the comparison only; the returned names keep their case on disk.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) { return LowerTemplateName(a) < LowerTemplateName(b); });
  return files;
}

std::string TemplateFriendlyName(const bxProfileLookup& lookup, const std::string& section, const std::string& fileName) {
  std::string name = section.empty() ? std::string() : lookup(section, fileName);
  if (name.empty()) {
    name = LowerTemplateName(fileName);
    // Only the fallback is recased, "INTRO.POT" to "Intro"; a name from the map keeps its own
    // case.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  }
  return TitleWithoutExtension(name);
}
