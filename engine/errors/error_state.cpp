#include "errors/error_state.h"

#include <array>

namespace {

constexpr std::array<const char*, 20> kModuleNames = {
    "spfileio", "spload",   "spsave",   "spmacfl",  "flburst", "m_file",   "spfile",
    "fileactr", "fileutil", "sndport",  "chtfnx04", "transdib", "pictimp", "engutil",
    "spcgm",    "metafile", "impmain",  "expmain",  "qxcontnt", "ole"};

// One per loaded engine; the engine runs on the host's main thread only.
EngErrorState g_error{};

}  // namespace

extern "C" LONG engSetError(LONG id, DWORD where) {
  if (where == 0) {
    g_error = {};
    return id;
  }
  if (g_error.pending != 0 || id == 0) return id;
  const DWORD module = where >> 16;
  g_error.pending = id;
  g_error.line = where & 0xFFFF;
  g_error.module = (module >= 1 && module <= kModuleNames.size()) ? kModuleNames[module - 1] : nullptr;
  return id;
}

extern "C" LONG spStatusFromMessage(LONG id) {
  switch (id) {
    case 0: return 0;
    case 2000: case 2001: case 2002: case 2005: case 2006: case 2007: case 2010: case 2011: case 2202: return 11;
    case 2004: return 9;
    case 2009: return 12;
    case 2012: return 10;
    case 2100: case 2101: return 19;
    case 2200: return 3;
    case 2203: return 22;
    case 2304: return 25;
    default: return 1;
  }
}

extern "C" EngErrorState engGetErrorState() { return g_error; }

extern "C" void engForgetErrorId() { g_error.pending = 0; }
