// An import plug-in for the host's tests, built once per library type
// (PLUGIN_TYPE). The file it is asked to import says what it does: a
// token "T=code" for its type T makes ordinal 4 return the code, and
// "T=code,s" also builds a master and a slide with placeholder items. Every
// ordinal call is appended to the file named like the import file plus ".log".
#include <platform/modules.h>
#include <qnden50/import.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

qxImportServices* g_services = nullptr;
std::string g_log;

void Log(const char* what) {
  if (FILE* f = std::fopen(g_log.c_str(), "a")) {
    std::fprintf(f, "%d:%s\n", PLUGIN_TYPE, what);
    std::fclose(f);
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) LONG SetServices(qxImportServices* services) {
  g_services = services;
  return 1;
}

extern "C" __attribute__((visibility("default"))) LONG ImportFile(LONG, LPCSTR fileName, LONG, LONG_PTR* result, qxObject** presentation, LONG*) {
  g_log = std::string(fileName) + ".log";
  Log("4");
  *result = 0x5150;
  const LONG file = g_services->impOpenFile(fileName, 0);
  if (file == -1) return 2000;
  char text[256] = {};
  g_services->impRead(file, text, sizeof text - 1);
  g_services->impClose(file);
  char key[8];
  std::snprintf(key, sizeof key, "%d=", PLUGIN_TYPE);
  const char* mine = std::strstr(text, key);
  if (mine == nullptr) return 2012;
  const LONG code = std::atol(mine + std::strlen(key));
  const char* end = std::strchr(mine, ' ');
  const char* slide = std::strstr(mine, ",s");
  if (slide != nullptr && (end == nullptr || slide < end) && presentation != nullptr && *presentation != nullptr) {
    qxObject* master = g_services->impNewMaster("Imported master", nullptr, nullptr);
    const LONG box[4] = {0, 0, 65536, 32768};
    g_services->impAddItem(box, 1, 3, nullptr, nullptr, 0);
    char name[32];
    std::snprintf(name, sizeof name, "Slide %d", PLUGIN_TYPE);
    g_services->impNewSlide(name, master, nullptr, nullptr);
    g_services->impAddItem(box, 1, 3, nullptr, nullptr, 0);
    g_services->impAddItem(box, 1, 7, nullptr, nullptr, 0);
  }
  return code;
}

extern "C" __attribute__((visibility("default"))) void FreeResult(LONG_PTR result) {
  Log(result == 0x5150 ? "5" : "5?");
}

QND_ORDINAL_TABLE(
    QND_ORDINAL(3, SetServices),
    QND_ORDINAL(4, ImportFile),
    QND_ORDINAL(5, FreeResult));
