/*
 * Turns PNG and JPEG bytes into RGBA bitmaps, and bitmaps back into PNG bytes. Decode picks the
 * decoder from the leading signature bytes, not from a file name, and DecodeFile reads a whole
 * file into memory before handing over to it. Both decoders check the size given in the header
 * before they allocate pixels. Libpng's simplified API reports errors by return value, while
 * libjpeg has to be left by longjmp, which is why its calls sit in a function of their own.
 */
#include "host/image/image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <jpeglib.h>
#include <png.h>

namespace host::image {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The parameters are long long so that the libraries' unsigned sizes and a Bitmap's int sizes
// compare without wrapping. Both limits are inclusive: 1 and 8192 pass, 0 and 8193 fail.
bool SizeAllowed(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
}

std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    SetError(error, std::string("bad PNG: ") + image.message);
    return std::nullopt;
  }
  if (!SizeAllowed(image.width, image.height)) {
    // Reading has begun, so libpng holds state for this image that must be freed when the pixels
    // are not read.
    png_image_free(&image);
    SetError(error, "PNG too large");
    return std::nullopt;
  }
  // Makes libpng convert grey, palette and 16-bit images, so the buffer has 4 bytes a pixel
  // whatever the file holds.
  image.format = PNG_FORMAT_RGBA;
  Bitmap out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
    SetError(error, std::string("bad PNG: ") + image.message);
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

// mgr must stay the first member: libjpeg keeps a pointer to it, which JpegErrorExit casts back to
// the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that this handler does not return. The message is formatted first, then control
// jumps to the setjmp in DecodeJpegInto.
void JpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, err->message);
  std::longjmp(err->jump, 1);
}

void JpegSilence(j_common_ptr, int) {}

// Only plain C objects live in this frame: the error path leaves it by longjmp.
bool DecodeJpegInto(const std::uint8_t* data, std::size_t size, Bitmap* out, JpegError* err) {
  jpeg_decompress_struct info;
  info.err = jpeg_std_error(&err->mgr);
  err->mgr.error_exit = JpegErrorExit;
  err->mgr.emit_message = JpegSilence;
  // Gives 0 when first called; an error raised by a libjpeg call below arrives here again with 1,
  // the message already filled in.
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!SizeAllowed(info.image_width, info.image_height)) {
    std::snprintf(err->message, sizeof err->message, "JPEG too large");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // A libjpeg-turbo colour space with 4 bytes a pixel. It must be set after jpeg_read_header,
  // which sets the defaults, and before jpeg_start_decompress.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        out->rgba.data() + static_cast<std::size_t>(info.output_scanline) * out->width * 4;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
  Bitmap out;
  JpegError err{};
  if (!DecodeJpegInto(bytes.data(), bytes.size(), &out, &err)) {
    SetError(error, std::string("bad JPEG: ") + err.message);
    return std::nullopt;
  }
  return out;
}

}  // namespace

Format DetectFormat(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
    return Format::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
    return Format::Jpeg;
  return Format::Unknown;
}

std::optional<Size> PngSize(std::span<const std::uint8_t> bytes) {
  if (DetectFormat(bytes) != Format::Png) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  Size size{static_cast<int>(image.width), static_cast<int>(image.height)};
  // The sizes are checked unnarrowed, so a width too big for int is refused rather than returned.
  bool allowed = SizeAllowed(image.width, image.height);
  png_image_free(&image);
  if (!allowed) return std::nullopt;
  return size;
}

std::optional<Bitmap> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
  switch (DetectFormat(bytes)) {
    case Format::Png:
      return DecodePng(bytes, error);
    case Format::Jpeg:
      return DecodeJpeg(bytes, error);
    case Format::Unknown:
      break;
  }
  SetError(error, "not a PNG or JPEG image");
  return std::nullopt;
}

std::optional<Bitmap> DecodeFile(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + file.string());
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

std::optional<std::vector<std::uint8_t>> EncodePng(const Bitmap& bitmap) {
  // libpng trusts the sizes it is given, so a short buffer would be read past its end: 2 x 3
  // pixels need exactly 24 bytes.
  if (!SizeAllowed(bitmap.width, bitmap.height) ||
      bitmap.rgba.size() != static_cast<std::size_t>(bitmap.width) * bitmap.height * 4)
    return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(bitmap.width);
  image.height = static_cast<png_uint_32>(bitmap.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only works out the size needed; the second call writes the data and
  // sets size to the bytes used.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, bitmap.rgba.data(), 0, nullptr))
    return std::nullopt;
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.rgba.data(), 0, nullptr))
    return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace host::image
