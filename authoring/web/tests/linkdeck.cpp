// Writes a presentation of one slide, "Links", with an item for each
// address given whose click opens it: the Slide Links tests' fixture, made
// for the ports their servers listen on.
//   linkdeck <file> <address>...
#include <platform/afx/string.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The engine names files in Windows form: drive C: is the host's root.
std::string WindowsPath(const std::filesystem::path& host) {
  std::string path = "C:" + std::filesystem::absolute(host).lexically_normal().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool AddLinks(qxObject* presentation, int count, char** addresses) {
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  if (qxGetFirst(presentation, &walk, &slide) != qxOK || slide == nullptr) return false;
  qxNameAttrs name{};
  name.nameState = 1;
  name.name = "Links";
  if (qxSetObjectName(slide, &name) != qxOK) return false;
  for (int i = 0; i < count; ++i) {
    qxObject* item = nullptr;
    if (qxAddNewObject(slide, nullptr, qxItemType(qxKindRectangle), &item) != qxOK) return false;
    qxActionProps action{};
    action.actionState = 1;
    action.action = 9;
    action.webAddressState = 1;
    action.webAddress = addresses[i];
    if (qxSetInteraction(item, &action) != qxOK) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: linkdeck <file> <address>...\n");
    return 2;
  }
  qxObject* presentation = nullptr;
  if (qxCreateObject(qxTypePresentation, &presentation, nullptr) != qxOK) return 1;
  bool done = AddLinks(presentation, argc - 2, argv + 2);
  if (done) {
    qxPresentationSettings settings{};
    qxGetPresentationSettings(presentation, &settings);
    settings.backup = 0;
    CString file(WindowsPath(argv[1]).c_str());
    qxSaveRequest save{};
    save.targetKind = qx_target::kPath;
    save.name = &file;
    save.operation = qx_operation::kPresentation;
    save.object = presentation;
    save.selector = qx_selector::kTarget;
    done = qxSavePresentation(&save, &settings) == qxOK;
  }
  qxDisposeObject(presentation);
  if (!done) std::fprintf(stderr, "linkdeck: %s could not be written\n", argv[1]);
  return done ? 0 : 1;
}
