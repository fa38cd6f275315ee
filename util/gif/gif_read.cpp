// The two reading passes over a GIF: the image count, and decoding with
// compositing and disposal up to the wanted image.
#include "gif/gif_read.h"

#include "gif/gif_error.h"
#include "gif/lzw.h"
#include "gif/stream_io.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace qnd::gif {

namespace {

// Walks a GIF block by block, either stepping over image data to count it or drawing onto a canvas
// until the wanted image is reached. Decoder holds the state that passes between blocks: a control
// extension waits in control_ for the next image, and fresh_ says that the canvas must be refilled
// before anything is drawn. Each image is decoded to indices first and then composited through its
// colour table. Both passes start at the signature and can fail by a returned code or a thrown
// Failure, so callers must handle both.
constexpr BYTE kExtension = 0x21;
constexpr BYTE kImage = 0x2C;
constexpr BYTE kTrailer = 0x3B;

struct Screen {
  WORD width = 0;
  WORD height = 0;
  BYTE background = 0;
  std::vector<uint32_t> colors;  // the global table, lifted
};

// No file colour reads as pure black, which marks transparency later:
// channels 1 to 7 become 8, and black becomes blue 8.
uint32_t Lifted(BYTE r, BYTE g, BYTE b) {
  // Pure black becomes 0x080000, and (3, 0, 200) becomes 0xC80008. The top byte stays clear, which
  // leaves it free for the transparency mark.
  const auto lift = [](BYTE c) { return static_cast<uint32_t>(c >= 1 && c <= 7 ? 8 : c); };
  uint32_t color = lift(r) | (lift(g) << 8) | (lift(b) << 16);
  return color ? color : 8u << 16;
}

std::vector<uint32_t> ReadTable(StreamReader& in, BYTE packed) {
  // The low three bits give the table size: 0 means 2 colours and 7 means 256, whose 768 bytes
  // fill raw exactly.
  const size_t count = size_t{2} << (packed & 7);
  std::array<BYTE, 768> raw;
  in.Read(std::span<BYTE>(raw.data(), count * 3));
  std::vector<uint32_t> colors(count);
  for (size_t i = 0; i < count; ++i) colors[i] = Lifted(raw[i * 3], raw[i * 3 + 1], raw[i * 3 + 2]);
  return colors;
}

Screen ReadScreen(StreamReader& in) {
  std::array<BYTE, 6> signature;
  in.Read(signature);
  if (std::memcmp(signature.data(), "GIF87a", 6) != 0 && std::memcmp(signature.data(), "GIF89a", 6) != 0)
    throw Failure{kNotGif};
  Screen screen;
  screen.width = in.Word();
  screen.height = in.Word();
  const BYTE packed = in.Byte();
  screen.background = in.Byte();
  // The aspect byte is read and dropped to keep the stream in step; the global table, if bit 7
  // announces one, follows directly.
  in.Byte();
  if (packed & 0x80) screen.colors = ReadTable(in, packed);
  return screen;
}

struct Descriptor {
  WORD x, y, width, height;
  BYTE packed;
};

Descriptor ReadDescriptor(StreamReader& in) {
  Descriptor d;
  d.x = in.Word();
  d.y = in.Word();
  d.width = in.Word();
  d.height = in.Word();
  d.packed = in.Byte();
  return d;
}

bool KnownLabel(BYTE label) { return label == 0x01 || label == 0xF9 || label == 0xFE || label == 0xFF; }

// What a graphic control extension says about the image after it. A transparent value of -1 means
// no transparent index, so real indices from 0 up stay distinct from it.
struct Control {
  WORD delay = 0;
  int transparent = -1;
  int disposal = 0;
};

// Decoding state of the second pass.
class Decoder {
 public:
  Decoder(LONG stream, int wanted) : in_(stream), wanted_(wanted) {}

  int Run(Picture& picture) {
    screen_ = ReadScreen(in_);
    width_ = screen_.width;
    height_ = screen_.height;
    // The canvas itself is not allocated until the first image is composited, so an oversized
    // screen is refused at no cost.
    if (uint64_t{width_} * height_ > kMaxCanvasPixels) return kBadData;
    // A background index beyond the table falls back to entry 0. Without a global table,
    // background_ keeps its initial near-black blue.
    if (!screen_.colors.empty())
      background_ = screen_.colors[screen_.background < screen_.colors.size() ? screen_.background : 0];
    int index = 0;
    for (;;) {
      if (in_.AtEnd()) return kFrameRange;
      const BYTE block = in_.Byte();
      if (block == kExtension) {
        Extension();
      } else if (block == kImage) {
        if (index == wanted_) return Wanted(picture);
        Earlier();
        ++index;
      } else if (block == kTrailer) {
        return kFrameRange;
      } else if (block != 0) {
        // Zero bytes between blocks are passed over. Any other unknown byte ends the file, which
        // is an error in the data if no image came before it, as in CountImages.
        return index > 0 ? kFrameRange : kBadData;
      }
    }
  }

 private:
  void Extension() {
    const BYTE label = in_.Byte();
    if (!KnownLabel(label)) throw Failure{kBadData};
    if (label == 0xF9) {
      // This block must have exactly four data bytes and a zero terminator. The terminator is
      // consumed here, so the branch returns without skipping sub-blocks.
      if (in_.Byte() != 4) throw Failure{kBadData};
      const BYTE packed = in_.Byte();
      control_.delay = in_.Word();
      const BYTE transparent = in_.Byte();
      if (in_.Byte() != 0) throw Failure{kBadData};
      // A packed byte of 0x09 has bit 0 set, so the index counts, and gives disposal method 2 from
      // bits 2 to 4.
      control_.transparent = (packed & 1) ? transparent : -1;
      control_.disposal = (packed >> 2) & 7;
      return;
    }
    if (label == 0xFF) {
      const BYTE size = in_.Byte();
      std::array<BYTE, 255> data;
      in_.Read(std::span<BYTE>(data.data(), size));
      // The name must be compared now, because the next sub-block is read into the same array.
      const bool netscape = size == 11 && std::memcmp(data.data(), "NETSCAPE2.0", 11) == 0;
      const BYTE length = in_.Byte();
      // A zero length was the terminator; skipping sub-blocks after it would run into the next
      // block.
      if (length == 0) return;
      in_.Read(std::span<BYTE>(data.data(), length));
      // The count is stored low byte first: 5, 0 means 5 and 0, 1 means 256.
      if (netscape && length == 3 && data[0] == 1) loopCount_ = data[1] | (data[2] << 8);
    }
    in_.SkipSubBlocks();
  }

  // An image before the wanted one: drawn, or cleared and skipped by its
  // disposal method.
  void Earlier() {
    const Descriptor d = ReadDescriptor(in_);
    // Settings apply to one image, so taking them also resets them; otherwise a later image
    // without its own extension would inherit this delay and transparency.
    const Control control = std::exchange(control_, Control{});
    // Methods 2 and 3 leave nothing of the image behind, so decoding it would be wasted. Method 2
    // also makes the next drawn image start on a refilled canvas, while method 3 leaves the canvas
    // state as it was.
    if (control.disposal == 2 || control.disposal == 3) {
      SkipImage(d);
      if (control.disposal == 2) fresh_ = true;
      return;
    }
    Draw(d, control);
  }

  int Wanted(Picture& picture) {
    const Descriptor d = ReadDescriptor(in_);
    const Control control = std::exchange(control_, Control{});
    if (d.width == 0 || d.height == 0) return kBadData;
    picture.delay = control.delay;
    picture.x = d.x;
    picture.y = d.y;
    picture.loopCount = loopCount_;
    if (fresh_) {
      // A whole image on a fresh canvas is its own picture: its indices
      // serve as they are.
      Image image = DecodeImage(d);
      // Data that ends early cannot use the index form, as the missing pixels have no index. Such
      // an image is composited, and its rectangle then shows the fill where data is missing.
      if (image.whole) {
        picture.width = d.width;
        picture.height = d.height;
        picture.colors = Lookup(image.colors);
        picture.transparentIndex = control.transparent;
        // Declaring a transparent index is not enough: some pixel must use it for the picture to
        // count as transparent.
        picture.transparent = control.transparent >= 0 &&
                              std::find(image.indices.begin(), image.indices.end(), control.transparent) != image.indices.end();
        picture.indices = std::move(image.indices);
        return kOk;
      }
      Composite(d, control, image);
      return Cut(picture, d, true);
    }
    Draw(d, control);
    return Cut(picture, d, false);
  }

  // The picture: the image's own rectangle of the canvas or all of it.
  int Cut(Picture& picture, const Descriptor& d, bool ownRectangle) {
    // Runs after Composite, which has already grown the canvas to include the image's rectangle,
    // so the copied rows lie inside it. The full-canvas form uses the grown size, which may exceed
    // the logical screen.
    const LONG left = ownRectangle ? d.x : 0;
    const LONG top = ownRectangle ? d.y : 0;
    picture.width = ownRectangle ? d.width : static_cast<LONG>(width_);
    picture.height = ownRectangle ? d.height : static_cast<LONG>(height_);
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (LONG y = 0; y < picture.height; ++y)
      std::copy_n(canvas_.begin() + (static_cast<size_t>(top + y) * width_ + left), picture.width,
                  picture.pixels.begin() + static_cast<size_t>(y) * picture.width);
    picture.transparent = std::any_of(picture.pixels.begin(), picture.pixels.end(),
                                      [](uint32_t p) { return (p & kTransparentMark) != 0; });
    return kOk;
  }

  void SkipImage(const Descriptor& d) {
    // The local table has to be stepped over by its computed size, since it is not stored in
    // sub-blocks. The code size byte and the data follow it.
    if (d.packed & 0x80) in_.Skip((size_t{2} << (d.packed & 7)) * 3);
    in_.Byte();
    in_.SkipSubBlocks();
  }

  // An image's indices in display order (interlaced rows put in place),
  // with how many pixels of each row the data reached.
  struct Image {
    std::vector<uint32_t> colors;
    std::vector<BYTE> indices;
    // Indexed by display row, also for interlaced images.
    std::vector<WORD> reached;
    bool whole = true;
  };

  Image DecodeImage(const Descriptor& d) {
    // The canvas must be able to hold the image before anything is allocated.
    if (uint64_t{std::max<uint32_t>(width_, uint32_t{d.x} + d.width)} *
            std::max<uint32_t>(height_, uint32_t{d.y} + d.height) >
        kMaxCanvasPixels)
      throw Failure{kBadData};
    Image image;
    // A local table replaces the global one entirely. With neither, colors is empty and
    // LookupArray supplies a colour for every index.
    image.colors = (d.packed & 0x80) ? ReadTable(in_, d.packed) : screen_.colors;
    const int code_size = in_.Byte();
    if (code_size < 2 || code_size > 8) throw Failure{kBadData};
    std::vector<BYTE> data;
    in_.AppendSubBlocks(data);
    std::vector<BYTE> decoded(size_t{d.width} * d.height);
    size_t written = 0;
    if (const int code = LzwDecode(data, code_size, decoded, written); code != kOk) throw Failure{code};
    // Short data is accepted rather than refused; the rest of the buffer stays zero and is kept
    // off the canvas through reached.
    image.whole = written == decoded.size();
    image.reached.resize(d.height);
    const auto reached = [&](size_t r) {
      // With a width of 10 and 25 pixels written, rows 0 and 1 reach 10, row 2 reaches 5 and later
      // rows 0. The comparison comes first so that the unsigned subtraction cannot wrap.
      return static_cast<WORD>(written > r * d.width ? std::min<size_t>(d.width, written - r * d.width) : 0);
    };
    if (!(d.packed & 0x40)) {
      for (unsigned y = 0; y < d.height; ++y) image.reached[y] = reached(y);
      image.indices = std::move(decoded);
      return image;
    }
    // Interlaced rows arrive in four passes.
    image.indices.assign(decoded.size(), 0);
    // r counts rows as stored, y as displayed. For a height of 10 the stored order is 0, 8, 4, 2,
    // 6, 1, 3, 5, 7, 9, so reached must be computed from r but filed under y.
    size_t r = 0;
    for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
      for (unsigned y = start; y < d.height; y += step, ++r) {
        image.reached[y] = reached(r);
        std::copy_n(decoded.begin() + r * d.width, image.reached[y], image.indices.begin() + size_t{y} * d.width);
      }
    return image;
  }

  static std::array<uint32_t, 256> LookupArray(const std::vector<uint32_t>& colors) {
    std::array<uint32_t, 256> lookup;
    // Filling all 256 entries lets any index byte be looked up without a range check; indices
    // beyond the table draw as blue 8.
    for (size_t i = 0; i < lookup.size(); ++i) lookup[i] = i < colors.size() ? colors[i] : 8u << 16;
    return lookup;
  }

  static std::vector<uint32_t> Lookup(const std::vector<uint32_t>& colors) {
    const std::array<uint32_t, 256> lookup = LookupArray(colors);
    return std::vector<uint32_t>(lookup.begin(), lookup.end());
  }

  // Makes room for the image, fills a fresh canvas, decodes and composites.
  void Draw(const Descriptor& d, const Control& control) {
    Image image = DecodeImage(d);
    Composite(d, control, image);
  }

  void Composite(const Descriptor& d, const Control& control, const Image& image) {
    // The fill carries the mark only when this image has a transparent index. Drawn colours have a
    // clear top byte, so writing one over a marked pixel makes it opaque.
    const uint32_t fill = background_ | (control.transparent >= 0 ? kTransparentMark : 0);
    // Growing comes before any target pointer is formed, because it replaces the canvas storage
    // and changes width_, the row stride. On a canvas that is kept, the added area gets the opaque
    // background.
    Grow(std::max<uint32_t>(width_, uint32_t{d.x} + d.width), std::max<uint32_t>(height_, uint32_t{d.y} + d.height),
         fresh_ ? fill : background_);
    if (fresh_) std::fill(canvas_.begin(), canvas_.end(), fill);
    fresh_ = false;
    const std::array<uint32_t, 256> lookup = LookupArray(image.colors);
    const int transparent = control.transparent;
    for (unsigned y = 0; y < d.height; ++y) {
      // Pixels the data did not reach leave the canvas as it is.
      const size_t count = image.reached[y];
      const BYTE* source = image.indices.data() + size_t{y} * d.width;
      uint32_t* target = canvas_.data() + (size_t{d.y} + y) * width_ + d.x;
      if (transparent < 0) {
        for (size_t x = 0; x < count; ++x) target[x] = lookup[source[x]];
      } else {
        for (size_t x = 0; x < count; ++x)
          if (source[x] != transparent) target[x] = lookup[source[x]];
      }
    }
  }

  void Grow(uint32_t width, uint32_t height, uint32_t fill) {
    if (uint64_t{width} * height > kMaxCanvasPixels) throw Failure{kBadData};
    // An empty canvas must be allocated even when the size already matches, since width_ and
    // height_ are set from the screen before any storage exists.
    if (!canvas_.empty() && width == width_ && height == height_) return;
    std::vector<uint32_t> grown(size_t{width} * height, fill);
    // Old rows are copied one at a time because a new width moves the start of each row. The
    // caller passes sizes no smaller than the current ones, so nothing is cut off.
    if (!canvas_.empty())
      for (uint32_t y = 0; y < height_; ++y)
        std::copy_n(canvas_.begin() + size_t{y} * width_, width_, grown.begin() + size_t{y} * width);
    canvas_ = std::move(grown);
    width_ = width;
    height_ = height;
  }

  StreamReader in_;
  int wanted_;
  Screen screen_;
  uint32_t background_ = 8u << 16;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  std::vector<uint32_t> canvas_;
  // True until the first drawing and again after an image with disposal method 2.
  bool fresh_ = true;
  Control control_;
  LONG loopCount_ = -1;
};

}  // namespace

int CountImages(LONG stream, int& count) {
  StreamReader in(stream);
  count = 0;
  ReadScreen(in);
  for (;;) {
    if (in.AtEnd()) {
      // A file cut off between blocks still counts if it has an image, even without a trailer.
      if (count > 0) return kOk;
      throw Failure{kBadData};
    }
    const BYTE block = in.Byte();
    if (block == kExtension) {
      if (!KnownLabel(in.Byte())) return kBadData;
      // An extension's body is a chain of sub-blocks whatever its label, so counting can step over
      // it without the checks the decoder makes.
      in.SkipSubBlocks();
    } else if (block == kImage) {
      const Descriptor d = ReadDescriptor(in);
      if (d.packed & 0x80) in.Skip((size_t{2} << (d.packed & 7)) * 3);
      in.Byte();
      in.SkipSubBlocks();
      ++count;
    } else if (block == kTrailer) {
      return kOk;
    } else if (block != 0) {
      return count > 0 ? kOk : kBadData;
    }
  }
}

int ReadImage(LONG stream, int wanted, Picture& picture) {
  Decoder decoder(stream, wanted);
  return decoder.Run(picture);
}

}  // namespace qnd::gif
