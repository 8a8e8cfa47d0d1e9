// SPDX-License-Identifier: MIT
// Pictures: a container that holds one graphic of any registered format, and
// the JPEG picture class (baseline and progressive, decoded with libjpeg).
#pragma once

#include "toolkit/graphics/Graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    static constexpr const char* StaticClassName = "TPicture";
    const char* ClassName() const override { return StaticClassName; }
    void Assign(const TPersistent* source) override;   // a TPicture or a TGraphic

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(TGraphic* graphic);   // copies the graphic
    TBitmap* Bitmap();                    // replaces a non-bitmap graphic with an empty bitmap
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // Picks the format from the data's signature; raises EInvalidGraphic for
    // unknown or corrupt data and keeps the previous graphic then.
    void LoadFromBytes(std::string_view data);
    // The Data property of descriptions: the name of a binary resource.
    const std::string& ResourceName() const { return FResourceName; }
    void SetResourceName(const std::string& name);

    TNotifyEvent OnChange;
    static void DescribeProperties(TPropertyTable& table);

private:
    void GraphicChanged(TObject* sender);
    std::unique_ptr<TGraphic> FGraphic;
    std::string FResourceName;
};

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
// Registers a picture class for a file extension ("jpg") with its description ("JPEG Image File").
void RegisterFileFormat(const std::string& extension, const std::string& description, const std::string& className,
                        TGraphicFactory factory);
struct TFileFormat {
    std::string Extension;
    std::string Description;
    std::string ClassName;
    TGraphicFactory Create;
};
const TFileFormat* FindFileFormat(const std::string& extension);
// The registration of TJPEGImage for "jpeg" and "jpg"; idempotent.
void RegisterJpegFormat();

class TJPEGImage : public TGraphic {
public:
    TJPEGImage();
    ~TJPEGImage() override;
    const char* ClassName() const override { return "TJPEGImage"; }
    void Assign(const TPersistent* source) override;

    int Width() const override;
    int Height() const override;
    // Raises EInvalidGraphic ("JPEG error #..: message") for corrupt or truncated data.
    void LoadFromBytes(std::string_view data) override;
    void Draw(TCanvas* canvas, const RECT& r) override;
    const TBitmap* Decoded() const { return FBitmap.get(); }

private:
    std::string FData;
    std::unique_ptr<TBitmap> FBitmap;
};
