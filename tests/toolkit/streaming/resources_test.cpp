// SPDX-License-Identifier: MIT
// Resources registered at run time and compiled in with add_resources.
#include "tests/toolkit/streaming/streaming_fixture.h"

#include "toolkit/streaming/Streaming.h"

#include <gtest/gtest.h>

using namespace streamtest;

namespace {

TEST(StreamingResources, RegisteredBytesAreFoundByName)
{
    static const unsigned char bytes[] = {'a', 0, 'b'};
    // The array is static, so the bytes stay alive as long as the registry may point at them.
    RegisterResource("streaming_three.bin", bytes, sizeof bytes);
    EXPECT_TRUE(HasResource("streaming_three.bin"));
    // The view has length 3 and keeps the zero byte in the middle. data() is the array's own
    // address, so the view points into the registered bytes.
    EXPECT_EQ(FindResource("streaming_three.bin"), std::string_view("a\0b", 3));
    EXPECT_EQ(FindResource("streaming_three.bin").data(), reinterpret_cast<const char*>(bytes));
}

TEST(StreamingResources, MissingResourceRaises)
{
    EXPECT_FALSE(HasResource("streaming_missing"));
    try {
        FindResource("streaming_missing");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        // A resource that cannot be found raises EReadError, and the message carries no
        // resource(line) prefix.
        EXPECT_EQ(e.Message(), "Resource 'streaming_missing' not found");
    }
}

// sample.txt is compiled into this program by add_resources in CMakeLists.txt.
TEST(StreamingResources, CompiledInDescriptionIsRead)
{
    ASSERT_TRUE(HasResource("streaming_sample"));
    std::string_view text = FindResource("streaming_sample");
    // 31 is the length of the header "object SampleForm: TTestForm\n" plus the two spaces of
    // indent that follow it.
    EXPECT_EQ(text.substr(0, 31), "object SampleForm: TTestForm\n  ");
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.data()[text.size()], '\0');   // the generated file ends every resource with a 0 byte

    RegisterTestClasses();
    TTestForm* form = new TTestForm(nullptr);
    // The resource name is passed instead of text, and the same name is what messages show, as the
    // next test checks.
    ReadDescriptionResource(form, "streaming_sample", nullptr);
    EXPECT_EQ(form->Name(), "SampleForm");
    EXPECT_EQ(form->Caption(), "Read from a compiled-in resource");
    ASSERT_NE(Widget(form, "Button1"), nullptr);
    EXPECT_EQ(Widget(form, "Button1")->Left(), 12);
    form->Free();
}

TEST(StreamingResources, ErrorsInAResourceNameIt)
{
    static const char text[] = "object F: TTestForm\n  Wrong = 1\nend\n";
    // sizeof text counts the literal's terminating zero, so subtracting 1 registers only the
    // description itself.
    RegisterResource("BrokenForm", reinterpret_cast<const unsigned char*>(text), sizeof text - 1);
    RegisterTestClasses();
    TTestForm* form = new TTestForm(nullptr);
    try {
        ReadDescriptionResource(form, "BrokenForm", nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "BrokenForm(2): unknown property 'Wrong' of TTestForm");
    }
    form->Free();
}

}   // namespace
