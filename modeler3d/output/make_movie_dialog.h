// "Make Movie": turns the scene's animation into a movie file or a
// numbered picture sequence of a chosen type, format, size, length, rate,
// range and direction, remembers what it showed (settings 4027, the codec
// states under 6031 and 6033) and, on OK, runs the movie pass. The hand-off
// variant offers the types the presentation program asked for and hands
// the kept movie's path back.
#pragma once

#include <platform/afx.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "images/directory_path.h"
#include "images/file_path.h"
#include "output/make_movie_pass.h"
#include "output/output_host.h"
#include "render/devices/movie_output_settings.h"
#include "shell/controls/numeric_spin_edit.h"
#include "shell/placement/placed_dialog.h"

class SettingsStore;

// What Make Movie asks of the program beyond the picture dialogs' host.
class MovieOutputHost : public OutputHost {
 public:
  // The movie types the hand-off file's "Movies" names, in its order.
  virtual std::vector<int> OfferedMovies() = 0;
  // The free bytes of the drive that holds the path; false when unknown.
  virtual bool FreeDiskBytes(const std::string& path, std::uint64_t* freeBytes) = 0;
  // The movie pass (RenderMoviePass in the program).
  virtual int RenderMovie(MovieJob& job) = 0;
};

// The remembered settings (276 bytes, little-endian).
struct MakeMovieSettings {
  static constexpr int kSize = 276;

  std::int32_t type = 0;
  std::int32_t width = 0;
  std::int32_t areaWidth = 0;
  std::int32_t areaHeight = 0;
  // 0 for an 8-bit depth, else 1.
  std::int32_t format = 1;
  std::int32_t colours = 256;
  // Seconds, or frames for a sequence type.
  float length = 1.0f;
  std::int32_t rate = 30;
  float leadIn = 0.0f;
  float pause = 0.0f;
  std::int32_t mode = 2;
  // 0 Fly In, 1 Fly Out.
  std::int32_t direction = 0;
  MovieOptions options;
  CompressorSettings compressor8{};
  CompressorSettings compressor24{};

  // The defaults for a working area (X its width).
  static MakeMovieSettings Defaults(const int area[2]);
  std::array<std::uint8_t, kSize> Bytes() const;
  // False (and nothing changed) unless exactly kSize bytes.
  bool Read(std::span<const std::uint8_t> bytes);
};

// The type the next Make Movie opens on instead of the remembered one, once
// (-1 none): a template chosen in the gallery passes its kind on.
extern int MovieTypePreset;

inline constexpr int kMovieSettingsId = 4027;
inline constexpr int kCompressorState8Id = 6031;
inline constexpr int kCompressorState24Id = 6033;

// The remembered settings under the current working area: a record stored
// under another area size keeps everything but X, which becomes the area's
// width. With compressors given, its two choices (and, when stored, their
// states at the sizes the choices name) are copied into it; without a
// stored record, the defaults, and the codec service's default compressors
// when compressors are given. True when a record was stored.
bool LoadMovieSettings(const SettingsStore* store, const int area[2], MakeMovieSettings* settings,
                       MovieOutputSettings* compressors);
// Stores the record with the current area size and the compressor set's
// choices, and the two states at the sizes their choices name.
void SaveMovieSettings(SettingsStore* store, const int area[2], MakeMovieSettings& settings,
                       const MovieOutputSettings& compressors);

// "avi", "gif", "flc", "tga", "bmp", "gif" by type; "avi" for any other.
const char* MovieTypeExtension(int type);
// The type of a keyword ("avi", "gif", "flc", "tga", "bmp", "sgif"),
// without regard to case; -1 for any other text.
int ParseMovieType(const char* keyword);
bool IsSequenceType(int type);

class MakeMovieDialog : public PlacedDialog {
 public:
  MakeMovieDialog(MovieOutputHost& host, CWnd* parent);
  ~MakeMovieDialog() override;

  // Before the dialog runs: the frames are that part of the scene's frame,
  // at the part's size.
  void SetOutputArea(const OutputArea& area) { area_ = area; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  virtual void FillMovieTypes();
  virtual void AddMovieType(int type);
  virtual void SelectTypePosition(int position);
  // 1 when rendering may go on.
  virtual int ValidateName();

  // The movie type shown at the Type list's selection; -1 none.
  int SelectedType() const;
  int GetColorDepth(int type) const;
  // The job the OK builds from the fields (seconds).
  MovieJob BuildJob();
  void RunOptionsDialog();
  std::string DefaultMovieName();

  const FilePath& MoviePath() const { return moviePath_; }
  const MovieOptions& Options() const { return options_; }
  MovieOptions& Options() { return options_; }
  const MovieOutputSettings& Compressors() const { return compressors_; }
  MovieOutputSettings& Compressors() { return compressors_; }
  bool FramesUnits() const { return frames_; }
  int LastResult() const { return lastResult_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // Runs the OK's steps after the name check; false when the dialog stays.
  bool MakeMovie();
  void OnTypeChanged();
  void OnFormatChanged();
  void OnNameProcessing();
  void OnSelectFolder();
  void ApplyLengthRule();
  void UpdateRange();
  void OnRangeEdited(int editId);
  void CoupleSizes(int changedEdit);
  int TypeForText(const CString& text) const;
  int SelectedFormatCode() const;
  int TypePosition(int type) const;

  MovieOutputHost& host_;
  OutputArea area_;
  std::array<CString, kMovieTypeCount> typeNames_;
  std::vector<int> typeMap_;
  bool skipNameCheck_ = false;
  NumericSpinEdit length_;
  NumericSpinEdit pause_;
  NumericSpinEdit from_;
  NumericSpinEdit to_;
  FilePath moviePath_{};
  // The program's movies folder; the dialog's own when there is none.
  DirectoryPath ownFolder_{};
  DirectoryPath* moviesFolder_ = &ownFolder_;
  bool frames_ = false;
  MovieOutputSettings compressors_;
  MovieOptions options_;
  float aspect_ = 0.75f;
  int lastResult_ = 0;
};

class HandOffMakeMovieDialog : public MakeMovieDialog {
 public:
  explicit HandOffMakeMovieDialog(MovieOutputHost& host);

  void FillMovieTypes() override;
  void SelectTypePosition(int position) override;
  void OnOK() override;
};
