// The base of every dialog that names a picture file with its type and
// pixel format: the name edit, the folder browser, the type and format
// lists, the per-type option dialogs and the shared option record. It never
// renders; it answers what is chosen and whether the name may be used.
#pragma once

#include <platform/afx.h>

#include <array>
#include <string>

#include "images/directory_path.h"
#include "images/file_path.h"
#include "output/image_output_options.h"
#include "shell/placement/placed_dialog.h"

class OutputHost;

class ImageOutputDialog : public PlacedDialog {
 public:
  static constexpr int kTypeSlots = 10;

  ImageOutputDialog(OutputHost& host, UINT templateId, CWnd* parent, LPCSTR positionName);

  BOOL OnInitDialog() override;
  // Stores the option record and closes with OK.
  void OnOK() override;

  virtual int GetCompressionFlag();
  virtual void FillFormatList();
  virtual int GetFileType();
  virtual bool AddFileType(int type);
  virtual void AppendFilter(int stringId);
  virtual int FindTypePosition(int type);
  virtual float GetAspectRatio();
  virtual void ShowFileName();
  virtual int RememberFolder();
  virtual bool ValidateOutputName();
  virtual void OnSelectFolder();
  virtual void OnNameKillFocus();
  virtual void OnTypeChanged();
  virtual void OnOptions();

  void SetSpinMinimum(int spinId, float value);
  void SetSpinMaximum(int spinId, float value);
  void SetSpinPosition(int spinId, float value);
  float GetSpinPosition(int spinId);
  void FocusNameEdit();
  void ApplyOutputOptions(int type, PictureCodec* writer) const;

  const ImageOutputOptions& Options() const { return options_; }
  ImageOutputOptions& Options() { return options_; }
  const FilePath& OutputPath() const { return outputPath_; }
  FilePath& OutputPath() { return outputPath_; }
  const std::string& FilterText() const { return filter_; }
  int SelectedTypePosition() const { return selectedPosition_; }
  void SetOpenMode(int mode) { openMode_ = mode; }
  void SetRememberedFolder(DirectoryPath* folder) { folder_ = folder; }
  void SetDefaultType(int type) { defaultType_ = type; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The edit's whole text; texts longer than the record holds are not cut.
  std::string NameText() const;
  // Takes a typed or chosen path into the output path when every field fits
  // its field; false (and nothing changed) otherwise.
  bool TakePath(const std::string& text, bool keepDirectory);
  int SelectedFormatCode() const;
  int SelectedFormatIndex() const;
  void SelectFormatIndex(int index);
  void SetTypeListSelection(int position);
  int TypeListSelection() const;

  OutputHost& host_;
  std::array<CString, 7> typeNames_;
  ImageOutputOptions options_;
  int defaultType_ = 1;
  DirectoryPath* folder_ = nullptr;
  FilePath outputPath_{};
  std::string filter_;
  int openMode_ = 0;
  std::array<int, kTypeSlots> typeList_;
  int selectedPosition_ = 0;
};
