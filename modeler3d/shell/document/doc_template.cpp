#include "shell/document/doc_template.h"

#include <string>

#include "images/file_path.h"
#include "shell/app/modeler_app.h"
#include "shell/app/work_folders.h"
#include "shell/context/modeler_context.h"

void ZTSingleDocTemplate::SetDefaultTitle(CDocument* doc) {
  CString title;
  if (!GetDocString(title, CDocTemplate::docName) || title.IsEmpty()) title.LoadString(AFX_IDS_UNTITLED);
  ModelerApp* app = TheModelerApp();
  if (ModelerContext* context = app ? app->Context() : nullptr) {
    FilePath path;
    context->Path(kProjectsFolder).MakeFilePath(&path, title, "3dt");
    for (int number = 1; path.Exists(); ++number) {
      const std::string numbered = std::string(static_cast<LPCSTR>(title)) + std::to_string(number);
      context->Path(kProjectsFolder).MakeFilePath(&path, numbered.c_str(), "3dt");
      if (!path.Exists()) {
        title = numbered.c_str();
        break;
      }
    }
  }
  doc->SetTitle(title);
}
