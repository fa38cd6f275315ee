#include "shell/document/document_galleries.h"

bool RecordingGalleries::RunBevelGallery(BevelStyle&) {
  opened.emplace_back("Bevel Dialog");
  return false;
}

bool RecordingGalleries::RunMaterialGallery(ObjectTextSettings&) {
  opened.emplace_back("Material Lite Dialog");
  return false;
}

bool RecordingGalleries::RunMotionGallery(int&, MotionChoice&) {
  opened.emplace_back("Motion Lite Dialog");
  return false;
}

std::int32_t RecordingGalleries::MotionIndexHeader(std::FILE* library) {
  opened.emplace_back("Motion Index Header");
  return ::MotionIndexHeader(library);
}

namespace {

RecordingGalleries& StandIns() {
  static RecordingGalleries standIns;
  return standIns;
}

DocumentGalleries*& Installed() {
  static DocumentGalleries* installed = nullptr;
  return installed;
}

}  // namespace

void InstallDocumentGalleries(DocumentGalleries* galleries) { Installed() = galleries; }

DocumentGalleries& InstalledDocumentGalleries() {
  DocumentGalleries* installed = Installed();
  return installed ? *installed : StandIns();
}
