// SPDX-License-Identifier: MIT
// Test-only components for the description reader and writer: a form and a
// widget that publish one property of every kind and record each setter call.
#pragma once

#include "toolkit/graphics/Graphics.h"
#include "toolkit/core/Properties.h"

#include <memory>
#include <string>
#include <vector>

namespace streamtest {

enum TTestAlign { taNone, taTop, taBottom, taClient };
enum TTestAnchor { tkLeft, tkTop, tkRight, tkBottom };
using TTestAnchors = TSet<TTestAnchor>;
enum TTestStyle { tsBold, tsItalic, tsUnderline };
using TTestStyles = TSet<TTestStyle>;
using TValueEvent = TEvent<void(TObject* Sender, int Value)>;

class TTestForm;
class TTestWidget;

// A sub-object with its own registered table, as a font is to a control.
class TTestFont : public TPersistent {
public:
    explicit TTestFont(TTestWidget* owner) : FOwner(owner) {}
    static constexpr const char* StaticClassName = "TTestFont";
    const char* ClassName() const override { return StaticClassName; }

    const std::string& Name() const { return FName; }
    void SetName(const std::string& value);
    int Size() const { return FSize; }
    void SetSize(int value);
    TTestStyles Style() const { return FStyle; }
    void SetStyle(TTestStyles value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);

    static void DescribeProperties(TPropertyTable& table);

private:
    TTestWidget* FOwner;
    std::string FName = "Sans";
    int FSize = 8;
    TTestStyles FStyle;
    TColor FColor = clWindowText;
};

class TTestWidget : public TComponent {
public:
    explicit TTestWidget(TComponent* owner);
    static constexpr const char* StaticClassName = "TTestWidget";
    const char* ClassName() const override { return StaticClassName; }

    int Left() const { return FLeft; }
    void SetLeft(int value);   // raises Exception below -10000
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TTestAlign Align() const { return FAlign; }
    void SetAlign(TTestAlign value);
    TTestAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TTestAnchors value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    TTestWidget* Buddy() const { return FBuddy; }
    void SetBuddy(TTestWidget* value);
    TStringList* Lines() const { return FLines.get(); }
    TTestFont* Font() const { return FFont.get(); }
    // The name of a resource; the widget keeps its bytes.
    const std::string& Image() const { return FImage; }
    void SetImage(const std::string& value);
    const std::string& ImageBytes() const { return FImageBytes; }

    TNotifyEvent OnClick;
    TValueEvent OnValue;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* parent) override;
    std::vector<TComponent*> GetChildren(TComponent* root) const override;
    void Loaded() override;

    // What the setters saw: loading flag at the first setter call.
    bool LoadingWhenSet = false;

    void Record(const std::string& what);
    static void DescribeProperties(TPropertyTable& table);

private:
    TTestForm* FForm;
    int FLeft = 0;
    bool FVisible = true;
    std::string FCaption;
    TTestAlign FAlign = taNone;
    TTestAnchors FAnchors{tkLeft, tkTop};
    TColor FColor = clBtnFace;
    TTestWidget* FBuddy = nullptr;
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    std::unique_ptr<TTestFont> FFont;
    std::string FImage;
    std::string FImageBytes;
    TComponent* FParent = nullptr;
    bool FSetterCalled = false;
};

// Re-declares an inherited property, hides one and changes a default.
class TTestLabel : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
    static constexpr const char* StaticClassName = "TTestLabel";
    const char* ClassName() const override { return StaticClassName; }
    static void DescribeProperties(TPropertyTable& table);
};

class TTestForm : public TComponent {
public:
    explicit TTestForm(TComponent* owner) : TComponent(owner) {}
    static constexpr const char* StaticClassName = "TTestForm";
    const char* ClassName() const override { return StaticClassName; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);
    TTestWidget* Focused() const { return FFocused; }
    void SetFocused(TTestWidget* value) { FFocused = value; }
    TComponent* Link() const { return FLink; }
    void SetLink(TComponent* value) { FLink = value; }
    TNotifyEvent OnShow;

    void ButtonClick(TObject* sender) { ++Clicks; }
    void ValueChanged(TObject* sender, int value) { LastValue = value; }
    void FormShow(TObject* sender) {}

    std::vector<TComponent*> GetChildren(TComponent* root) const override;
    void Loaded() override;

    // Setter calls and Loaded calls of the form and its widgets, in order:
    // "Button1.Left", "Button1.Font.Size", "Button1.Loaded".
    std::vector<std::string> Log;
    int Clicks = 0;
    int LastValue = 0;
    TTestWidget* Button1 = nullptr;   // fields the bindings can fill
    TTestLabel* Label1 = nullptr;

    static void DescribeProperties(TPropertyTable& table);
    // Handlers ButtonClick, ValueChanged and FormShow; no fields.
    static TFormBindings Bindings();

private:
    std::string FCaption;
    TTestWidget* FFocused = nullptr;
    TComponent* FLink = nullptr;
};

// Registers TTestFont, TTestForm (a root only), TTestWidget and TTestLabel.
void RegisterTestClasses();

// The components `root` owns, found by name; nullptr when missing.
TTestWidget* Widget(TComponent* root, const std::string& name);

}   // namespace streamtest
