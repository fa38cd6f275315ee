// Files a component names outside its gallery folder: a description file
// is outside input, so its "Files" entries and a script's "CODE" file that
// lie elsewhere (an absolute path, or one climbing with "..") are listed to
// the user before the component goes on a slide; refused ones are dropped.
#pragma once

#include <platform/afx.h>

#include <functional>
#include <vector>

class bxCInternetComponent;

BOOL IsInsideFolder(LPCSTR path, LPCSTR folder);
// The files of the committed block that lie outside the folder.
std::vector<CString> OutsideFiles(const bxCInternetComponent& component, LPCSTR folder);
// Asks about the outside files (TRUE keeps them all) and drops them from
// the working and committed blocks when refused; FALSE when some were.
BOOL ConfirmOutsideFiles(bxCInternetComponent& component, LPCSTR folder,
                         const std::function<BOOL(const std::vector<CString>&)>& ask);
// A script's "CODE" and a plug-in's "SRC" given relative name files of the
// gallery folder: they become whole paths there, so the export finds them
// wherever the presentation lies. "Files" entries stay relative: the export
// takes them from its player files folder and refuses any other.
void ResolveGalleryFiles(bxCInternetComponent& component, LPCSTR folder);
// The question as a message box (No is the default).
BOOL AskAboutOutsideFiles(const std::vector<CString>& files);
