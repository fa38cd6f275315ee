// The Text tool (palette command 117): a click in the model view starts a
// text and every typed character becomes a 3D character model in the text
// ribbon's face, size and style, with a blinking caret where the next one
// goes. The face, size, bold and italic are kept as profile setting 44. The
// text wizard types whole strings through TypeString.
#pragma once

#include <cstdint>
#include <memory>

#include "solids/text_fonts.h"
#include "tools/tool.h"

class CComboBox;

// Profile setting 44 as it is stored: 92 bytes.
struct TextToolSettings {
  char faceName[80] = {};
  std::int32_t size = 140;
  std::int32_t italic = 0;
  std::int32_t bold = 1;
};
static_assert(sizeof(TextToolSettings) == 92);

inline constexpr int kTextToolSettingId = 44;
inline constexpr int kTextToolCommand = 117;

// The faces tried, in order, when no face is stored: "Arial" (Liberation
// Sans here), the condensed display face, "Helvetica".
inline constexpr const char* kDefaultTextFaces[3] = {"Arial", "DejaVu Sans Condensed", "Helvetica"};

// The font the settings give a text, its size scaled by the view's zoom.
FontDescription TextToolFont(const TextToolSettings& settings, double zoom);
// New objects from now on are named as the tool names its texts ("Text").
void NameNewObjectsAsTexts();

class TextTool : public Tool {
 public:
  TextTool();
  ~TextTool() override;

  // Retypes the text typed so far with the current font.
  void ApplyFields() override;
  void Activate(ZTModelView* view) override;
  void Deactivate() override;
  // Choosing the tool again changes nothing.
  void Cancel() override {}
  void Restart() override {}
  int OnLButtonUp(CPoint* point) override;
  void OnRButtonUp(CPoint* point) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  HCURSOR GetCursor() override;
  UINT GetPromptId() override;
  void GetStatusText(CString& text) override;
  int GetContextMenuIndex(CPoint* point) override;

  // The text ribbon's boxes: the faces listed (the stored or a default one
  // selected), the sizes with their first and last as the box's range. The
  // boxes are remembered (the size box unless dontRemember).
  void FillFaceBox(CComboBox* box);
  void FillSizeBox(CComboBox* box, int dontRemember, int* minimum, int* maximum);
  // A new font from the ribbon (flag 1: the typed text is not carried over).
  void UpdateFont(int dontCarryOver);
  void ToggleBold();
  void ToggleItalic();
  // Types the whole text as if keyed; with update the render device shows it.
  void TypeString(const char* text, int update);
  // Around a zoom change: the pen and the line start kept in the scene and
  // brought back onto the view at the new zoom.
  void RememberInsertionPoint();
  void RescaleForZoom();
  void RecreateCaret();
  void HideCaret();
  void ShowCaret();
  // The view and the ribbon's boxes are going: the tool keeps no pointer
  // to them and no caret.
  void ForgetWindows();

  const TextToolSettings& Settings() const { return settings_; }
  TextFont* Font() const { return font_.get(); }
  bool TypingEnded() const { return typingEnded_ != 0; }
  // The caret's client position and height, for the tests and the view.
  CPoint CaretPoint() const;
  int CaretHeight() const;

  // The colour a new text's characters take (red, green, blue, fourth).
  std::uint8_t textColour[4] = {220, 140, 40, 0};
  // The default character cell, pixels and scene units.
  int cellWidth = 0;
  int cellHeight = 0;
  float cellWorldWidth = 0;
  float cellWorldHeight = 0;

 private:
  void StoreSettings();
  int SurfaceHeight() const;
  void PlaceCaret();
  void SelectTypedText();
  // One key typed into the font; a text's first character takes textColour,
  // which the font hands on to the ones after it.
  void TypeKey(HDC dc, int key, int quiet);
  // The window rectangle of the last character's glyph, empty when it has
  // none (a space, a line break, nothing typed).
  RECT LastCharacterRect() const;
  // With the view's DC and the font selected.
  template <typename F>
  void WithFontDc(F&& body);

  TextToolSettings settings_;
  std::unique_ptr<TextFont> font_;
  CComboBox* faceBox_ = nullptr;
  CComboBox* sizeBox_ = nullptr;
  int typingEnded_ = 1;
  int selectionShown_ = 0;
  int caretMade_ = 0;
  // Kept across a zoom change.
  double keptZoom_ = 1.0;
  Vector3 keptPen_{0, 0, 0};
  Vector3 keptLineStart_{0, 0, 0};
};

// The program's Text tool.
TextTool& TheTextTool();
