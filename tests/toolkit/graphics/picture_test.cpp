// SPDX-License-Identifier: MIT
// The picture container: choosing the format, change notices, resources, and
// the properties that window descriptions set on pictures and fonts.
#include "tests/toolkit/graphics/jpeg_fixture.h"
#include "toolkit/graphics/Imaging.h"
#include "toolkit/core/Properties.h"
#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

using namespace graphics_test;

namespace {

// Receives the picture's OnChange event; Count is the number of change notices fired.
struct TChangeCounter : TObject {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

class GraphicsPicture : public testing::Test {
protected:
    // Registers the JPEG format so LoadFromBytes can recognise JPEG data, and routes every
    // OnChange of Picture into Changes.
    void SetUp() override
    {
        RegisterJpegFormat();
        Picture.OnChange = TNotifyEvent::Of<&TChangeCounter::Changed>(&Changes);
    }

    TPicture Picture;
    TChangeCounter Changes;
};

}   // namespace

TEST_F(GraphicsPicture, LoadFromBytesPicksTheFormatBySignature)
{
    // One load is one change notice, and the graphic class is chosen from the data's leading bytes
    // alone.
    Picture.LoadFromBytes(BlocksJpeg(true));
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_STREQ(Picture.Graphic()->ClassName(), "TJPEGImage");
    EXPECT_EQ(Picture.Width(), 24);
    EXPECT_EQ(Picture.Height(), 16);
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(GraphicsPicture, UnreadableDataRaisesAndKeepsThePreviousGraphic)
{
    Picture.LoadFromBytes(BlocksJpeg(false));
    TGraphic* before = Picture.Graphic();
    const std::string truncated = BlocksJpeg(false).substr(0, 100);
    // Plain text, a bitmap-like "BM" start, a truncated JPEG and empty data must each throw and
    // leave the same graphic object in place with no extra notice.
    for (const std::string& data :
         {std::string("plain text"), std::string("BM not a bitmap"), truncated, std::string()}) {
        EXPECT_THROW(Picture.LoadFromBytes(data), EInvalidGraphic);
        EXPECT_EQ(Picture.Graphic(), before);
    }
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(GraphicsPicture, TheGraphicsOwnChangesReachThePicture)
{
    Picture.LoadFromBytes(BlocksJpeg(false));
    // A change made on the graphic directly reaches the picture as a second notice.
    Picture.Graphic()->SetTransparent(true);
    EXPECT_EQ(Changes.Count, 2);
    Picture.Bitmap()->SetSize(5, 5);   // replaces the JPEG picture, then resizes the bitmap
    EXPECT_EQ(Changes.Count, 4);
    // Afterwards the picture's graphic is the very bitmap that Bitmap() returned, already at 5 x
    // 5.
    EXPECT_STREQ(Picture.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(Picture.Bitmap(), Picture.Graphic());
    EXPECT_EQ(Picture.Width(), 5);
}

TEST_F(GraphicsPicture, SetGraphicAndAssignCopy)
{
    TJPEGImage image;
    image.LoadFromBytes(BlocksJpeg(false));
    // SetGraphic copies: the picture holds a TJPEGImage of its own, not the local image.
    Picture.SetGraphic(&image);
    EXPECT_EQ(Changes.Count, 1);
    ASSERT_NE(Picture.Graphic(), nullptr);
    EXPECT_NE(Picture.Graphic(), &image);
    EXPECT_STREQ(Picture.Graphic()->ClassName(), "TJPEGImage");
    EXPECT_EQ(Picture.Width(), 24);

    TPicture other;
    // Assign also makes a separate graphic, and this other picture's notices do not reach Changes.
    other.Assign(&Picture);
    EXPECT_NE(other.Graphic(), Picture.Graphic());
    EXPECT_EQ(other.Height(), 16);

    // Assigning null clears the graphic and sends the second notice; assigning a font, which is no
    // graphic, throws EConvertError.
    Picture.Assign(nullptr);
    EXPECT_EQ(Picture.Graphic(), nullptr);
    EXPECT_EQ(Picture.Width(), 0);
    EXPECT_EQ(Changes.Count, 2);
    TFont font;
    EXPECT_THROW(Picture.Assign(&font), EConvertError);
}

TEST_F(GraphicsPicture, ResourceNameLoadsTheResourceAndIsRemembered)
{
    // static keeps the encoded bytes alive for the whole run, whether or not RegisterResource
    // copies them.
    static const std::string photo = BlocksJpeg(true);
    RegisterResource("graphics_test_photo.jpg", reinterpret_cast<const unsigned char*>(photo.data()), photo.size());
    // Setting a resource name loads the registered bytes and remembers the name.
    Picture.SetResourceName("graphics_test_photo.jpg");
    EXPECT_EQ(Picture.ResourceName(), "graphics_test_photo.jpg");
    EXPECT_EQ(Picture.Width(), 24);
    EXPECT_EQ(Changes.Count, 1);
    Picture.SetResourceName("graphics_test_photo.jpg");
    EXPECT_EQ(Changes.Count, 1) << "the same resource again is no change";

    // A name with no registered resource throws EReadError and keeps both the old name and the old
    // picture.
    EXPECT_THROW(Picture.SetResourceName("graphics_test_missing.jpg"), EReadError);
    EXPECT_EQ(Picture.ResourceName(), "graphics_test_photo.jpg");
    EXPECT_EQ(Picture.Width(), 24);
}

TEST(GraphicsProperties, PictureDataIsAResourceName)
{
    static const std::string photo = BlocksJpeg(false);
    RegisterJpegFormat();
    RegisterResource("graphics_test_data.jpg", reinterpret_cast<const unsigned char*>(photo.data()), photo.size());
    TPropertyTable table;
    TPicture::DescribeProperties(table);
    // A picture's Data property is published as a resource name rather than as raw bytes.
    const TPropInfo* data = table.Find("Data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Kind, TPropKind::Resource);

    TPicture picture;
    // Setting it loads the resource, and reading it back returns the name, not the image data.
    data->Set(picture, TPropValue(std::string("graphics_test_data.jpg")));
    EXPECT_EQ(picture.Width(), 24);
    EXPECT_EQ(std::get<std::string>(data->Get(picture)), "graphics_test_data.jpg");
}

TEST(GraphicsProperties, FontPublishesItsValuesWithTheirDefaults)
{
    TPropertyTable table;
    TFont::DescribeProperties(table);
    const TFont defaults;
    struct TExpected {
        const char* Name;
        TPropKind Kind;
        TPropValue Default;
    };
    // The expected properties in the table's order, each with the default that a freshly
    // constructed font must report.
    const TExpected expected[] = {
        {"Charset", TPropKind::Integer, TPropValue(int64_t{1})},
        {"Color", TPropKind::Color, TPropValue(int64_t{clWindowText})},
        {"Height", TPropKind::Integer, TPropValue(int64_t{-11})},
        {"Name", TPropKind::String, TPropValue(std::string("MS Sans Serif"))},
        {"Style", TPropKind::Set, TPropValue(int64_t{0})},
    };
    // The exact count makes any extra or missing published property fail.
    ASSERT_EQ(table.Props().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TPropInfo& prop = table.Props()[i];
        SCOPED_TRACE(prop.Name);
        EXPECT_EQ(prop.Name, expected[i].Name);
        EXPECT_EQ(prop.Kind, expected[i].Kind);
        ASSERT_TRUE(prop.Default.has_value());
        EXPECT_TRUE(*prop.Default == expected[i].Default);
        EXPECT_TRUE(prop.Get(defaults) == expected[i].Default) << "the default is the constructor's value";
    }
    // The Style set names its members in this order.
    EXPECT_EQ(table.Find("Style")->Names,
              (std::vector<std::string>{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));

    TFont font;
    // Style is set as a bit mask with bit n for enumerator n; here bold and underline.
    table.Find("Style")->Set(font, TPropValue(int64_t{(1 << fsBold) | (1 << fsUnderline)}));
    table.Find("Name")->Set(font, TPropValue(std::string("Tahoma")));
    table.Find("Color")->Set(font, TPropValue(int64_t{clRed}));
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(font.Name(), "Tahoma");
    EXPECT_EQ(font.Color(), clRed);
}
