#include "frame/file_progress.h"

void bxShowFileProgress(bxCStatusBar& bar, LPCSTR text, LPCSTR name, LONG index) {
  CString shown = text;
  if (const int at = shown.Find("%s"); at >= 0) shown = shown.Left(at) + name + shown.Mid(at + 2);
  bar.SetPaneTextTemplate(0, shown);
  bar.SetProgressPos(index);
}
