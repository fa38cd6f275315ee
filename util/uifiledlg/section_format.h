// The settings section of the extended file dialogs: "File Dialog (%s)"
// from the library's strings, shared by every dialog.
#pragma once

#include <platform/afx/string.h>

namespace bx_filedlg {

CString& SectionFormat();
// Loads the format once, with the library's resources selected.
void LoadSectionFormat();

}  // namespace bx_filedlg
