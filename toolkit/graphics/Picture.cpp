// SPDX-License-Identifier: MIT
// The picture container and the registry of picture classes by file kind.
#include "toolkit/graphics/Imaging.h"
#include "toolkit/core/Resources.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace {

// A deque keeps the entries FindFileFormat hands out in place as more register.
std::deque<TFileFormat>& Formats()
{
    // Created on first use, so registration works from any initialisation order.
    static std::deque<TFileFormat> formats;
    return formats;
}

// ".JPG" becomes "jpg"; only one leading dot is removed.
std::string NormalExtension(const std::string& extension)
{
    std::string text = extension;
    if (!text.empty() && text[0] == '.')
        text.erase(0, 1);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The file kind that data starting like this has, or nullptr.
const char* KindBySignature(std::string_view data)
{
    struct TSignature {
        std::string_view Start;
        const char* Kind;
    };
    // Signatures are tried in order. Data shorter than a start never matches, because substr then
    // returns fewer bytes. The explicit lengths keep the embedded zero bytes.
    static constexpr TSignature Signatures[] = {
        {std::string_view("\xFF\xD8\xFF", 3), "jpg"}, {std::string_view("\x89PNG\r\n\x1A\n", 8), "png"},
        {std::string_view("GIF8", 4), "gif"},         {std::string_view("BM", 2), "bmp"},
        {std::string_view("\0\0\1\0", 4), "ico"},
    };
    for (const TSignature& signature : Signatures)
        if (data.substr(0, signature.Start.size()) == signature.Start)
            return signature.Kind;
    return nullptr;
}

// The data's signature selects a registered factory, and that graphic parses the data. Exceptions
// from LoadFromBytes pass through and no graphic is returned.
std::unique_ptr<TGraphic> Decode(std::string_view data)
{
    const char* kind = KindBySignature(data);
    if (!kind)
        throw EInvalidGraphic("Unknown picture format");
    const TFileFormat* format = FindFileFormat(kind);
    if (!format || !format->Create)
        throw EInvalidGraphic(std::string("No picture class is registered for .") + kind + " files");
    std::unique_ptr<TGraphic> graphic = format->Create();
    graphic->LoadFromBytes(data);
    return graphic;
}

// A new graphic of the same class holding the same picture.
std::unique_ptr<TGraphic> CopyOf(const TGraphic& graphic)
{
    std::unique_ptr<TGraphic> copy;
    // A TBitmap is copied without a registered format; any other class needs an entry whose
    // ClassName matches, and the first such entry is used.
    if (graphic.ClassNameIs("TBitmap")) {
        copy = std::make_unique<TBitmap>();
    } else {
        for (const TFileFormat& format : Formats())
            if (format.ClassName == graphic.ClassName() && format.Create) {
                copy = format.Create();
                break;
            }
    }
    if (!copy)
        throw EInvalidGraphic(std::string("Cannot copy a picture of class ") + graphic.ClassName());
    copy->Assign(&graphic);
    return copy;
}

}   // namespace

void RegisterFileFormat(const std::string& extension, const std::string& description, const std::string& className,
                        TGraphicFactory factory)
{
    // An entry with the same normalised extension is replaced in place, so registering twice never
    // adds a second entry. Pointers already handed out then see the new contents.
    TFileFormat entry{NormalExtension(extension), description, className, std::move(factory)};
    for (TFileFormat& format : Formats())
        if (format.Extension == entry.Extension) {
            format = std::move(entry);
            return;
        }
    Formats().push_back(std::move(entry));
}

const TFileFormat* FindFileFormat(const std::string& extension)
{
    // The lookup is linear and case-insensitive. The pointer refers into the deque and stays valid
    // as more formats register.
    std::string wanted = NormalExtension(extension);
    for (const TFileFormat& format : Formats())
        if (format.Extension == wanted)
            return &format;
    return nullptr;
}

TPicture::TPicture() = default;

TPicture::~TPicture() = default;

void TPicture::Assign(const TPersistent* source)
{
    if (source == this)
        return;
    if (!source) {
        SetGraphic(nullptr);
        return;
    }
    // The name is copied after SetGraphic because SetGraphic clears it.
    if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
        SetGraphic(picture->Graphic());
        FResourceName = picture->FResourceName;
        return;
    }
    if (const auto* graphic = dynamic_cast<const TGraphic*>(source)) {
        // The graphic is only read by the copy SetGraphic makes.
        SetGraphic(const_cast<TGraphic*>(graphic));
        return;
    }
    TPersistent::Assign(source);
}

void TPicture::SetGraphic(TGraphic* graphic)
{
    // Setting the picture's own graphic again does nothing: the resource name is kept and no
    // change is sent.
    if (graphic && graphic == FGraphic.get())
        return;
    // The copy is made before FGraphic is replaced, so if copying fails the old graphic stays.
    std::unique_ptr<TGraphic> copy = graphic ? CopyOf(*graphic) : nullptr;
    FGraphic = std::move(copy);
    FResourceName.clear();
    if (FGraphic)
        FGraphic->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
    GraphicChanged(this);
}

// No graphic, or one that is not a bitmap, is replaced by an empty bitmap. The returned pointer
// belongs to the picture and lives until the graphic is replaced.
TBitmap* TPicture::Bitmap()
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get()))
        return bitmap;
    auto bitmap = std::make_unique<TBitmap>();
    TBitmap* result = bitmap.get();
    FGraphic = std::move(bitmap);
    FResourceName.clear();
    FGraphic->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
    GraphicChanged(this);
    return result;
}

void TPicture::LoadFromBytes(std::string_view data)
{
    // Decoding comes first, so if it fails the previous graphic and resource name stay.
    std::unique_ptr<TGraphic> graphic = Decode(data);
    FGraphic = std::move(graphic);
    FResourceName.clear();
    FGraphic->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
    GraphicChanged(this);
}

void TPicture::SetResourceName(const std::string& name)
{
    // Nothing is done for the same name with a graphic loaded, or for an empty name with no
    // graphic. The same name with no graphic is loaded again.
    if (name == FResourceName && (FGraphic || name.empty()))
        return;
    if (name.empty()) {
        SetGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> graphic = Decode(FindResource(name));
    FGraphic = std::move(graphic);
    FResourceName = name;
    FGraphic->OnChange = TNotifyEvent::Of<&TPicture::GraphicChanged>(this);
    GraphicChanged(this);
}

void TPicture::GraphicChanged(TObject* sender)
{
    // Listeners always receive the picture, not the graphic that changed.
    if (OnChange)
        OnChange(this);
}
