// Showing engine errors to the user: the error dialog or an engine message
// box, and the object-error scopes through which a load or save can skip an
// object that fails and go on with the rest.
#pragma once

#include <platform/types.h>

// Object kinds of the scopes (their names are strings 2500 + kind).
namespace error_object {
constexpr LONG kSlide = 0;
constexpr LONG kItem = 1;
constexpr LONG kMaster = 2;
constexpr LONG kGradient = 3;
constexpr LONG kPicture = 4;
constexpr LONG kActor = 5;
constexpr LONG kSound = 6;
constexpr LONG kMCIScript = 7;
constexpr LONG kPictograph = 8;
constexpr LONG kMovie = 9;
}  // namespace error_object

extern "C" {

// Shows one message: dialog 2000 when a module is recorded, else an engine
// message box. The dialog's or box's result; 0 for 0 and 2304.
LONG spReportError(LONG id, BOOL saving);

// Opens a scope for an object (0: the outermost scope of a load or save).
void spPushErrorObject(LONG kind, void* object);
void spPopErrorObject();
// The reader's question for the current object: 1 it was skipped, go on; 0 stop.
LONG spLoadObjectError(LONG id);
// The writer's question: 1 the object was dropped and the save goes on; 0 stop.
LONG spSaveObjectError(LONG id);

}  // extern "C"

// While one lives, spReportError shows nothing: a caller that reports a
// failure in its own words keeps the user from seeing it twice.
class spQuietReports {
 public:
  explicit spQuietReports(bool quiet);
  ~spQuietReports();
  spQuietReports(const spQuietReports&) = delete;
  spQuietReports& operator=(const spQuietReports&) = delete;

 private:
  bool quiet_;
};
