// bxC3DTextLink: the authoring side of the hand-off of 3D text to the 3D
// program. It reads where the program and the shared INI file are (the
// program's own settings key, subkey "3DTORVEX"), writes the project and
// picture to edit into the INI file, and reads back what the 3D program
// saved once it has ended.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>
#include <qnden50/properties.h>

#include <string>
#include <vector>

// The string ids of the hand-off.
#define QND_IDS_3D_SECTION 64019
#define QND_IDS_3D_PROJECT 64020
#define QND_IDS_3D_OUTPUT 64021
#define QND_IDS_3D_KEY 64023
#define QND_IDS_3D_FILE_PATH 64024
#define QND_IDS_3D_INI_FILE 64025
#define QND_IDS_3D_NO_PROJECT 64027
#define QND_IDS_3D_NO_IMAGE 64028

// The remembered file times of the hand-off, whole seconds of local time;
// both start at 1 January 1971 00:00:00.
LONGLONG bxGet3DProjectTime();
LONGLONG bxGet3DOutputTime();
void bxReset3DTimes();

class bxC3DTextLink {
 public:
  // Reads the INI path.
  bxC3DTextLink();

  // TRUE when "FilePath" can be read and names an existing file.
  static BOOL IsInstalled();
  // The program and its one argument, the INI file; FALSE when either value cannot be read.
  BOOL BuildCommandLine(std::vector<std::string>* argv);
  BOOL WriteEntries(const CString& output, const CString& project);
  BOOL ClearEntries();
  static BOOL FileChanged(const CString& path, LONGLONG remembered, BOOL* changed);
  BOOL ReadResult();
  BOOL AskContinue(const CString& output);
  // Deletes the files the 3D program named in the INI file on this run:
  // only regular files written since the entries were written.
  void DeleteFiles();
  void FillRecord(qx3DTextProps* record) const;

  const CString& GetProjectPath() const { return m_project; }
  const CString& GetOutputPath() const { return m_output; }
  const CString& GetModelPath() const { return m_model; }
  const CString& GetIniPath() const { return m_ini; }

 private:
  CString m_project;
  CString m_output;
  CString m_model;
  CString m_modelInProject;
  CString m_ini;
  // What the last read found in the INI file, and when this run began.
  CString m_readProject;
  CString m_readOutput;
  LONGLONG m_runStart = 0;
};
