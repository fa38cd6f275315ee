// Decoding the save option word.
#include "spsave/save_options.h"

spSaveOptions spDecodeSaveOptions(DWORD word, LONG contentKind) {
  using namespace save_option;
  spSaveOptions options;
  if ((word & (kPlayerFormat | kPreviousVersion)) == 0) {
    if ((word & kPlayerExport) != 0) {
      options.pictureCode = picture_code::kJpegClass2;
    } else if ((word & kCompress) != 0) {
      options.pictureCode = picture_code::kJpegClass3;
    }
  }
  // Kind 7 with only kCompress set keeps picture code 0x1007, picked above, though compress() then
  // reads false.
  if (contentKind == save_content::kPictograph) word |= kPlayerFormat;
  if ((word & kPlayerFormat) != 0) {
    word |= kTextAsBitmaps | kTextureBitmaps | kPreviousVersion;
    word &= ~(kCompress | kEmbedFonts);
  } else if ((word & kPlayerProgram) != 0) {
    word |= kCompress | kEmbedResources | kPlayerExport;
  }
  options.word = word;
  return options;
}

LONG spPictureCodeClass(LONG code) {
  // Taking 0x2007: the low byte is 7 and the masked bits are 0x2000, so the class is 2. A code
  // such as 0x3007 matches no case and gives 0.
  if ((code & 0xFF) != 7) return 0;
  switch (code & 0x7000) {
    case 0x1000: return 3;
    case 0x2000: return 2;
    default: return 0;
  }
}
