// The templates of the model view's messages: code that cannot show dialogs
// puts one in a question record (PointerArray2::code) and the active model
// view shows it (ZTModelView::ReportMessage) and answers what it asks. Below
// them, the status messages an image is sent (ImageBase::HandleMessage).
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

// The status messages the renderer, the movie writer, the filters and the
// text tool send the image they draw into (PointerArray::code, its entries
// a0 and a1 the arguments); the model and render views show them, any other
// code empties the status text.
enum ViewStatusMessage : int {
  // An empty status text.
  kViewStatusClear = 0,
  // "Rendering frame a0 of a1." with the elapsed time.
  kViewStatusRenderingFrame = 1,
  // "Optimizing frame a0 of a1." with the elapsed time.
  kViewStatusOptimizingFrame = 2,
  // "Compressing header a0 of a1..." (a movie's lead-in copies).
  kViewStatusCompressingHeader = 3,
  // "Compressing trailer a0 of a1..." (a movie's tail copies).
  kViewStatusCompressingTrailer = 4,
  // The status reset, then "Optimizing image..." (before a palette is built).
  kViewStatusOptimizingImage = 5,
  // "Stretching background to fit...".
  kViewStatusStretchingBackground = 6,
  // "Beveling selection..." while the main window is enabled and a0 is set.
  kViewStatusBeveling = 7,
  // The Text tool becomes the current tool.
  kViewStatusSelectTextTool = 9,
  // The Selection tool becomes the current tool.
  kViewStatusSelectSelectionTool = 10,
  // The selected objects are reported changed to the active render device.
  kViewStatusUpdateSelection = 11,
  // The active model view is busy (wait cursor) until kViewStatusEndBusy.
  kViewStatusBeginBusy = 12,
  kViewStatusEndBusy = 13,
  // The int a1 points to becomes 1 when the Text tool's font list holds the face a0 names, else 0.
  kViewStatusFaceListed = 14,
  // The next object made takes the imported object's name.
  kViewStatusImportedObjectName = 15,
  // The pointer a0 points to receives the active model view.
  kViewStatusActiveModelView = 16,
  // The status texts of a render's two steps (both empty strings).
  kViewStatusStep1 = 17,
  kViewStatusStep2 = 18,
};
