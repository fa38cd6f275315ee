/*
 * Picks the kind of animated source from the name's extension and leaves building it to the
 * installed factory.
 */
#include "images/rotoscope_source.h"

#include <cctype>
#include <cstring>

namespace {
RotoscopeSourceFactory g_factory = nullptr;
}  // namespace

RotoscopeSourceFactory SetRotoscopeSourceFactory(RotoscopeSourceFactory factory) {
  const RotoscopeSourceFactory old = g_factory;
  g_factory = factory;
  return old;
}

bool HasExtension(const char* name, const char* ext) {
  if (!name) return false;
  const char* dot = std::strrchr(name, '.');
  // A separator after the last dot means the dot belongs to a directory, as in "clips.avi/frame",
  // so the name has no extension.
  if (!dot || std::strpbrk(dot, "\\/")) return false;
  const char* e = dot + 1;
  if (std::strlen(e) != std::strlen(ext)) return false;
  // The equal lengths let ext advance without a check of its own. The casts matter because toupper
  // is undefined for negative values other than EOF.
  for (; *e; ++e, ++ext)
    if (std::toupper(static_cast<unsigned char>(*e)) != std::toupper(static_cast<unsigned char>(*ext))) return false;
  return true;
}

std::unique_ptr<RotoscopeSource> CreateRotoscopeSource(const char* name) {
  if (!g_factory) return nullptr;
  if (HasExtension(name, "AVI")) return g_factory(name, rotoscope_kind::kAviFile);
  if (HasExtension(name, "TGA")) return g_factory(name, rotoscope_kind::kNumberedPictures);
  return nullptr;
}
