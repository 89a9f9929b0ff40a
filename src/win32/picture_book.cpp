// Decoding the carried pictures with the Windows Imaging Component and keeping them per size.
#include "win32/picture_book.h"

#include "win32/on_demand_calls.h"
#include "win32/wide_text.h"

#include <wincodec.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace tidora::win32 {

namespace {

// Releases a COM interface at the end of a scope.
template <typename Interface> class Held {
  public:
    Held() = default;
    ~Held()
    {
        if (pointer_)
            pointer_->Release();
    }
    // Not copyable, so each interface is released exactly once.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    // For COM out-parameters. Call it only on an empty Held, since the address it gives is
    // overwritten without releasing what it held.
    Interface** out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

  private:
    Interface* pointer_ = nullptr;
};

// The ratios the pictures are carried at, drawn from their SVG at build time.
constexpr std::array carriedRatios{1, 2};

// For example, a picture file named "big-tile" at ratio 2 becomes "PICTURE_BIG_TILE_2": dashes
// become underscores, and letters are upper-cased.
std::wstring resourceName(Picture picture, int ratio)
{
    std::string name = "PICTURE_" + std::string(pictureFileName(picture)) + "_" + std::to_string(ratio);
    for (char& c : name)
        c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return wideOf(name);
}

// A resource's bytes, or an empty span.
std::span<const std::byte> resource(const std::wstring& name)
{
    // The module handle for nullptr is the running executable. Its resource memory lasts as long
    // as the module, so the span needs neither a copy nor a free.
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, name.c_str(), MAKEINTRESOURCEW(10)); // RT_RCDATA
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    return data ? std::span(static_cast<const std::byte*>(data), SizeofResource(module, found))
                : std::span<const std::byte>{};
}

// A picture the start screen draws comes ready to draw (width, height, then its pixels), so the
// first frame needs no decoder; the others are PNG.
Pixels carried(Picture picture, int ratio)
{
    const std::span<const std::byte> ready = resource(resourceName(picture, ratio) + L"_RAW");
    // The raw layout holds width and height as two 32-bit words, then width×height 32-bit pixels.
    // The size must match exactly: a 2×3 picture takes 8 + 6×4 = 32 bytes. Any other size falls
    // through to the PNG.
    if (ready.size() >= 8) {
        std::uint32_t size[2];
        std::memcpy(size, ready.data(), sizeof(size));
        Pixels pixels{static_cast<int>(size[0]), static_cast<int>(size[1]), {}};
        pixels.argb.resize(static_cast<std::size_t>(size[0]) * size[1]);
        if (ready.size() == sizeof(size) + pixels.argb.size() * sizeof(std::uint32_t)) {
            std::memcpy(pixels.argb.data(), ready.data() + sizeof(size),
                        pixels.argb.size() * sizeof(std::uint32_t));
            return pixels;
        }
    }
    const std::span<const std::byte> png = resource(resourceName(picture, ratio));
    // With neither resource present, the picture is empty.
    return png.empty() ? Pixels{} : decodedPicture(png.data(), png.size());
}

} // namespace

// Decodes the first frame into 32-bit premultiplied BGRA. On little-endian Windows that is the
// byte order of one 0xAARRGGBB word per pixel in argb. Any failing step returns empty Pixels, and
// the Held wrappers release whatever was created.
Pixels decodedPicture(const void* data, std::size_t size)
{
    Held<IWICImagingFactory> factory;
    if (!comReady() ||
        FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out()))))
        return {};
    Held<IWICStream> stream;
    Held<IWICBitmapDecoder> decoder;
    Held<IWICBitmapFrameDecode> frame;
    Held<IWICFormatConverter> converter;
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)),
                                            static_cast<DWORD>(size))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone,
                                     nullptr, 0, WICBitmapPaletteTypeCustom)))
        return {};
    UINT width = 0;
    UINT height = 0;
    converter->GetSize(&width, &height);
    Pixels pixels{static_cast<int>(width), static_cast<int>(height), {}};
    pixels.argb.resize(static_cast<std::size_t>(width) * height);
    // The stride is width×4, so rows are packed with no padding. The last size is the whole buffer
    // in bytes.
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.argb.size() * 4),
                                     reinterpret_cast<BYTE*>(pixels.argb.data()))))
        return {};
    return pixels;
}

// The book owns every bitmap it hands out, and they are deleted here. Entries stored as null are
// skipped.
PictureBook::~PictureBook()
{
    for (auto& [key, bitmap] : bitmaps_) {
        if (bitmap)
            DeleteObject(bitmap);
    }
}

// Picks the first carried ratio whose picture covers the requested size. For example, a 40×40
// request when ratio 1 is 32×32 uses ratio 2. If no ratio is large enough, the largest one is
// resampled up.
Pixels PictureBook::pixels(Picture picture, int width, int height)
{
    Pixels source;
    for (const int ratio : carriedRatios) {
        source = carried(picture, ratio);
        if (source.width >= width && source.height >= height)
            break;
    }
    return resampled(source, width, height);
}

HBITMAP PictureBook::bitmap(Picture picture, int width, int height)
{
    // Bitmaps are kept per picture and exact pixel size, so each size is built only once.
    const auto key = std::tuple{picture, width, height};
    if (const auto found = bitmaps_.find(key); found != bitmaps_.end())
        return found->second;
    HBITMAP made = nullptr;
    const Pixels fitted = pixels(picture, width, height);
    if (!fitted.argb.empty()) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes a top-down DIB, so the first row of pixels is the top of the
        // picture.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (made)
            std::memcpy(bits, fitted.argb.data(), fitted.argb.size() * sizeof(std::uint32_t));
    }
    // A failure is stored as null too, so later calls for the same size return null without
    // decoding again.
    bitmaps_.emplace(key, made);
    return made;
}

} // namespace tidora::win32
