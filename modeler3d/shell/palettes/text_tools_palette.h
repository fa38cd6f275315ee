// The launcher tools' palettes: two push-like choices, the first pressed.
// The text launcher's offers Text Entry and the Text Wizard; the selection
// launcher's the Selection tool and Select by Name.
#pragma once

#include <platform/afx/controls.h>

#include "shell/palettes/palette_ids.h"
#include "shell/palettes/tool_options_palette.h"

class TextToolsPalette : public ToolOptionsPalette {
 public:
  explicit TextToolsPalette(PaletteTool& tool) : TextToolsPalette(tool, Choices{IDS_TEXT_ENTRY, ID_TOOL_TEXT, IDS_TEXT_WIZARD, ID_TOOL_TEXT_WIZARD}) {}

  // Beside the tool palette's button of `buttonId`.
  BOOL Open(CWnd* parent, UINT captionId, UINT buttonId);
  // The first choice pressed, the second released.
  void ResetButtons();

  CButton& first() { return first_; }
  CButton& second() { return second_; }

 protected:
  // The two buttons' texts (string ids) and command ids.
  struct Choices {
    UINT firstText, firstId, secondText, secondId;
  };
  TextToolsPalette(PaletteTool& tool, Choices choices) : ToolOptionsPalette(tool), choices_(choices) {}

  afx_msg int OnCreate(LPCREATESTRUCT cs);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The second button was clicked.
  virtual void OnSecondChoice();
  DECLARE_MESSAGE_MAP()

 private:
  Choices choices_;
  CButton first_;
  CButton second_;
};

class SelectionToolsPalette : public TextToolsPalette {
 public:
  explicit SelectionToolsPalette(PaletteTool& tool) : TextToolsPalette(tool, Choices{ID_TOOL_SELECTION, ID_TOOL_SELECTION, ID_SELECT_BY_NAME_BUTTON, ID_SELECT_BY_NAME_BUTTON}) {}

 protected:
  // Select by Name: the document's command, then the buttons reset.
  void OnSecondChoice() override;
};
