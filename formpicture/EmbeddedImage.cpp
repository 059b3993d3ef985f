/*
 * Finds the image file inside a stored property and reads its type and, where the header is
 * simple, its size. Both entry points go through RecogniseSized, which tries the bytes as a file
 * and then as a size followed by a file. The result's bytes are a view into the caller's data,
 * which must outlive it. Unrecognised picture data still yields its class name, while unrecognised
 * bitmap data yields nothing.
 */
#include "EmbeddedImage.h"

#include <cstdint>

namespace formpicture {
namespace {

std::uint32_t Little32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t Big32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// A file of a format a browser shows, with its size where its header gives it.
bool Recognise(std::string_view file, TEmbeddedImage& image)
{
    // The length checks cover the furthest byte read below; here that is the height, bytes 22 to
    // 25.
    if (file.size() >= 26 && file.starts_with("BM")) {
        image.mime = "image/bmp";
        const std::uint32_t header = Little32(file, 14);
        if (header == 12) {
            image.width = static_cast<unsigned char>(file[18]) | static_cast<unsigned char>(file[19]) << 8;
            image.height = static_cast<unsigned char>(file[20]) | static_cast<unsigned char>(file[21]) << 8;
        } else {
            image.width = static_cast<std::int32_t>(Little32(file, 18));
            const auto height = static_cast<std::int32_t>(Little32(file, 22));
            // A negative height marks rows stored from the top down; -200 means 200 rows.
            image.height = height < 0 ? -height : height;
        }
    } else if (file.size() >= 24 && file.starts_with("\x89PNG\r\n\x1A\n")) {
        image.mime = "image/png";
        image.width = static_cast<int>(Big32(file, 16));
        image.height = static_cast<int>(Big32(file, 20));
    } else if (file.size() >= 4 && file.starts_with("\xFF\xD8\xFF")) {
        // The size sits in a later segment that is not read, so it stays 0.
        image.mime = "image/jpeg";
    } else if (file.size() >= 10 && (file.starts_with("GIF87a") || file.starts_with("GIF89a"))) {
        image.mime = "image/gif";
        image.width = static_cast<unsigned char>(file[6]) | static_cast<unsigned char>(file[7]) << 8;
        image.height = static_cast<unsigned char>(file[8]) | static_cast<unsigned char>(file[9]) << 8;
    } else {
        return false;
    }
    // Also catches 32-bit values that turned negative in the cast. The image stays recognised,
    // with its size unknown.
    if (image.width < 0 || image.height < 0 || image.width > 100000 || image.height > 100000)
        image.width = image.height = 0;
    image.bytes = file;
    return true;
}

// The class's data is the file itself, or a 32-bit size and then the file.
bool RecogniseSized(std::string_view data, TEmbeddedImage& image)
{
    if (Recognise(data, image))
        return true;
    if (data.size() < 4)
        return false;
    const std::uint32_t size = Little32(data, 0);
    std::string_view file = data.substr(4);
    // Cuts off what follows the file; a size larger than the data is ignored and the rest is tried
    // whole.
    if (size <= file.size())
        file = file.substr(0, size);
    return Recognise(file, image);
}

}  // namespace

std::optional<TEmbeddedImage> ImageOfPictureData(std::string_view data)
{
    if (data.empty())
        return std::nullopt;
    const std::size_t length = static_cast<unsigned char>(data[0]);
    // For "TBitmap" the length byte is 7 and the class's data starts at offset 8. A zero length,
    // or a name running past the end, means no picture.
    if (length == 0 || length + 1 > data.size())
        return std::nullopt;
    TEmbeddedImage image;
    image.kind = std::string(data.substr(1, length));
    if (!RecogniseSized(data.substr(length + 1), image)) {
        image.mime.clear();
        image.bytes = {};
    }
    return image;
}

std::optional<TEmbeddedImage> ImageOfBitmapData(std::string_view data)
{
    TEmbeddedImage image;
    image.kind = "TBitmap";
    if (!RecogniseSized(data, image))
        return std::nullopt;
    return image;
}

}  // namespace formpicture
