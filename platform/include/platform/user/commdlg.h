// Common dialogs: the open and save dialogs (OPENFILENAME), their hook and
// notification messages, the extended error of every common dialog, and
// the control ids of the file dialogs' templates.
//
// Old-style dialogs (no OFN_EXPLORER) call the hook with the dialog's own
// messages. Explorer-style dialogs make the hook (and the custom template)
// a child dialog of the file dialog; it gets WM_NOTIFY with CDN_ codes and
// asks the file dialog (its parent) with CDM_ messages.
#pragma once

#include <platform/user/messages.h>

// The hook of every common dialog: non-zero when it handled the message
// (for WM_INITDIALOG: non-zero lets the dialog set the focus).
typedef UINT_PTR(CALLBACK* LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);
typedef LPCCHOOKPROC LPOFNHOOKPROC;

struct OPENFILENAMEA {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;
  DWORD nMaxFile;
  LPSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCSTR lpTemplateName;
};
typedef OPENFILENAMEA* LPOPENFILENAMEA;
typedef OPENFILENAMEA OPENFILENAME;
typedef LPOPENFILENAMEA LPOPENFILENAME;
#define OPENFILENAME_SIZE_VERSION_400A sizeof(OPENFILENAMEA)
#define OPENFILENAME_SIZE_VERSION_400 OPENFILENAME_SIZE_VERSION_400A

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_ENABLETEMPLATEHANDLE 0x00000080
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLEINCLUDENOTIFY 0x00400000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// Answers of a hook to "commdlg_ShareViolation" and CDN_SHAREVIOLATION.
#define OFN_SHAREFALLTHROUGH 2
#define OFN_SHARENOWARN 1
#define OFN_SHAREWARN 0

// Notifications of an explorer-style dialog to its hook (WM_NOTIFY with an
// OFNOTIFYA). For CDN_FILEOK and CDN_SHAREVIOLATION the hook's answer is
// read from DWLP_MSGRESULT: non-zero refuses the name.
#define CDN_FIRST (0U - 601U)
#define CDN_LAST (0U - 699U)
#define CDN_INITDONE (CDN_FIRST - 0x0000)
#define CDN_SELCHANGE (CDN_FIRST - 0x0001)
#define CDN_FOLDERCHANGE (CDN_FIRST - 0x0002)
#define CDN_SHAREVIOLATION (CDN_FIRST - 0x0003)
#define CDN_HELP (CDN_FIRST - 0x0004)
#define CDN_FILEOK (CDN_FIRST - 0x0005)
#define CDN_TYPECHANGE (CDN_FIRST - 0x0006)
#define CDN_INCLUDEITEM (CDN_FIRST - 0x0007)

struct OFNOTIFYA {
  NMHDR hdr;
  LPOPENFILENAMEA lpOFN;
  LPSTR pszFile;  // the file of a share violation, else null
};
typedef OFNOTIFYA* LPOFNOTIFYA;
typedef OFNOTIFYA OFNOTIFY;
typedef LPOFNOTIFYA LPOFNOTIFY;

// Requests of an explorer-style hook to the file dialog (its parent). The
// text requests copy at most wParam characters into lParam and answer the
// size the whole text needs (with its zero), or -1 when there is none.
#define CDM_FIRST (WM_USER + 100)
#define CDM_LAST (WM_USER + 200)
#define CDM_GETSPEC (CDM_FIRST + 0x0000)
#define CDM_GETFILEPATH (CDM_FIRST + 0x0001)
#define CDM_GETFOLDERPATH (CDM_FIRST + 0x0002)
#define CDM_GETFOLDERIDLIST (CDM_FIRST + 0x0003)
#define CDM_SETCONTROLTEXT (CDM_FIRST + 0x0004)
#define CDM_HIDECONTROL (CDM_FIRST + 0x0005)
#define CDM_SETDEFEXT (CDM_FIRST + 0x0006)

#define CommDlg_OpenSave_GetSpec(dlg, buf, max) \
  static_cast<int>(SendMessageA(dlg, CDM_GETSPEC, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)))
#define CommDlg_OpenSave_GetFilePath(dlg, buf, max) \
  static_cast<int>(SendMessageA(dlg, CDM_GETFILEPATH, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)))
#define CommDlg_OpenSave_GetFolderPath(dlg, buf, max) \
  static_cast<int>(SendMessageA(dlg, CDM_GETFOLDERPATH, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)))
#define CommDlg_OpenSave_GetFolderIDList(dlg, buf, max) \
  static_cast<int>(SendMessageA(dlg, CDM_GETFOLDERIDLIST, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)))
#define CommDlg_OpenSave_SetControlText(dlg, id, text) \
  static_cast<void>(SendMessageA(dlg, CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(text)))
#define CommDlg_OpenSave_HideControl(dlg, id) \
  static_cast<void>(SendMessageA(dlg, CDM_HIDECONTROL, static_cast<WPARAM>(id), 0))
#define CommDlg_OpenSave_SetDefExt(dlg, ext) \
  static_cast<void>(SendMessageA(dlg, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(ext)))

// Registered messages of the common dialogs to their hooks.
#define LBSELCHSTRINGA "commdlg_LBSelChangedNotify"
#define SHAREVISTRINGA "commdlg_ShareViolation"
#define FILEOKSTRINGA "commdlg_FileNameOK"
#define COLOROKSTRINGA "commdlg_ColorOK"
#define SETRGBSTRINGA "commdlg_SetRGBColor"
#define HELPMSGSTRINGA "commdlg_help"
#define FINDMSGSTRINGA "commdlg_FindReplace"
#define LBSELCHSTRING LBSELCHSTRINGA
#define SHAREVISTRING SHAREVISTRINGA
#define FILEOKSTRING FILEOKSTRINGA
#define COLOROKSTRING COLOROKSTRINGA
#define SETRGBSTRING SETRGBSTRINGA
#define HELPMSGSTRING HELPMSGSTRINGA
#define FINDMSGSTRING FINDMSGSTRINGA

// "commdlg_LBSelChangedNotify": wParam the list's id, LOWORD(lParam) the
// item, HIWORD(lParam) one of these.
#define CD_LBSELNOITEMS (-1)
#define CD_LBSELCHANGE 0
#define CD_LBSELSUB 1
#define CD_LBSELADD 2

// Extended errors (CommDlgExtendedError): the general codes and those of
// the file dialogs; the other dialogs' families start at 0x1000 steps.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define CDERR_NOTEMPLATE 0x0003
#define CDERR_NOHINSTANCE 0x0004
#define CDERR_LOADSTRFAILURE 0x0005
#define CDERR_FINDRESFAILURE 0x0006
#define CDERR_LOADRESFAILURE 0x0007
#define CDERR_LOCKRESFAILURE 0x0008
#define CDERR_MEMALLOCFAILURE 0x0009
#define CDERR_MEMLOCKFAILURE 0x000A
#define CDERR_NOHOOK 0x000B
#define CDERR_REGISTERMSGFAIL 0x000C
#define FNERR_FILENAMECODES 0x3000
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Control ids of the file dialogs' templates; a custom template reuses
// them for the controls it replaces or places.
#define pshHelp 0x040e   // 1038, the Help button
#define chx1 0x0410      // 1040, "Open as read-only"
#define stc1 0x0440      // 1088, the folder's text (old style)
#define stc2 0x0441      // 1089, "List files of type:"
#define stc3 0x0442      // 1090, "File name:"
#define stc4 0x0443      // 1091, "Drives:" / "Look in:"
#define stc32 0x045f     // 1119, where a child template places the standard controls
#define lst1 0x0460      // 1120, the file list (old style "ListBox")
#define lst2 0x0461      // 1121, the folder list (old style)
#define cmb1 0x0470      // 1136, the file types
#define cmb2 0x0471      // 1137, the drives / look-in list
#define edt1 0x0480      // 1152, the file name
// The open and save dialogs' own templates (our resources).
#define FILEOPENORD 1536
#define MULTIFILEOPENORD 1537
#define NEWFILEOPENORD 1547

extern "C" {

// Runs the open (save) dialog modally. TRUE when the user chose a name: it
// is in lpstrFile (full path), with nFileOffset, nFileExtension (at the
// terminating zero when there is no extension), lpstrFileTitle and
// nFilterIndex. FALSE when cancelled (CommDlgExtendedError 0) or on an
// error (CommDlgExtendedError tells which; FNERR_BUFFERTOOSMALL leaves the
// size the name needs in the first two bytes of lpstrFile).
PLATFORM_API BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn);
PLATFORM_API BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn);

// The error of the last common dialog call on this thread; 0 after a
// success or a cancel.
PLATFORM_API DWORD CommDlgExtendedError();

// The title (name and extension) of `file` into `title`: 0 on success, the
// size needed (with the zero) when `size` is too small, -1 for an invalid
// name.
PLATFORM_API short GetFileTitleA(LPCSTR file, LPSTR title, WORD size);

}  // extern "C"

#define GetOpenFileName GetOpenFileNameA
#define GetSaveFileName GetSaveFileNameA
#define GetFileTitle GetFileTitleA
