// The templates of the model view's messages: code that cannot show dialogs
// puts one in a question record (PointerArray2::code) and the active model
// view shows it (ZTModelView::ReportMessage) and answers what it asks.
#pragma once

enum ModelViewMessage : int {
  // Beep and "not enough available RAM"; answers 1.
  kViewMessageNotEnoughMemory = 1,
  // A missing (argument 1 is 1) or unreadable picture (argument 0) looked for again; 1 when found.
  kViewMessageFindPicture = 2,
  // The Open dialog for a ".BEG" file into the buffer of argument 0; 0 when one was chosen.
  kViewMessageChooseBegFile = 3,
  // Procedural mapping will be removed from the model's objects.
  kViewMessageProceduralRemoved = 4,
  // Auto-environment mapping will be removed from the model's objects.
  kViewMessageEnvironmentRemoved = 5,
  // Minor errors in the loaded model were fixed.
  kViewMessageModelFixed = 6,
  // The movie was cancelled: nothing is shown and the answer is 0 (delete its frames).
  kViewMessageMovieCancelled = 7,
  // The movie frames failed to render (disk or memory); answers 1.
  kViewMessageMovieFramesFailed = 8,
  // Beep and "OpenGL failed to initialize"; answers 1.
  kViewMessageOpenGLFailed = 9,
  // The model may be too complex for OpenGL: 1 when the user goes on.
  kViewMessageModelTooComplex = 10,
  // The object named by argument 0 self-intersects and was not bevelled: 1 to stop.
  kViewMessageSelfIntersecting = 11,
  // The object named by argument 0 could not be bevelled: 1 to stop.
  kViewMessageNotBevelled = 12,
  // A bevel notice that shows nothing; answers 1.
  kViewMessageBevelQuiet = 13,
  // The font of argument 0 is missing: the Missing Font dialog may replace it.
  kViewMessageMissingFont = 14,
  // No filter reads the file's format.
  kViewMessageFilterNotFound = 15,
  // The filters' folder of argument 0 was not found.
  kViewMessageFilterFolderMissing = 16,
  // The file's version is not one the filter reads.
  kViewMessageFilterVersion = 17,
  // The filter ran out of memory for the bitmap.
  kViewMessageFilterNoMemory = 18,
  // The filter failed while exporting.
  kViewMessageFilterExportFailed = 19,
  // A font could not be created.
  kViewMessageCreateFontFailed = 20,
  // A font object could not be made (memory).
  kViewMessageFontObjectFailed = 21,
  // The first of the two texts about the name of argument 0.
  kViewMessageNamedFirst = 22,
  // The second of the two texts about the name of argument 0.
  kViewMessageNamedSecond = 23,
};
