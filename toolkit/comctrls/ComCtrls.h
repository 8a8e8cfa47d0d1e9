// SPDX-License-Identifier: MIT
// Status bars and the rich-text box.
#pragma once

#include "toolkit/forms/Controls.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <memory>
#include <string>
#include <vector>

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };

class TStatusBar;

class TStatusPanel : public TPersistent {
public:
    const char* ClassName() const override { return "TStatusPanel"; }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& value);
    int Width() const { return FWidth; }
    void SetWidth(int value);
    TStatusPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TStatusPanelBevel value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);

private:
    friend class TStatusPanels;
    TStatusBar* FBar = nullptr;
    std::string FText;
    int FWidth = 50;
    TStatusPanelBevel FBevel = pbLowered;
    TAlignment FAlignment = taLeftJustify;
};

class TStatusPanels : public TPersistent {
public:
    explicit TStatusPanels(TStatusBar* bar) : FBar(bar) {}
    const char* ClassName() const override { return "TStatusPanels"; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TStatusPanel* Items(int index) const;
    TStatusPanel* Add();
    void Clear();

private:
    TStatusBar* FBar;
    std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

class TStatusBar : public TWinControl {
public:
    explicit TStatusBar(TComponent* owner);   // aligned to the bottom, 19 high
    static constexpr const char* StaticClassName = "TStatusBar";
    const char* ClassName() const override { return StaticClassName; }

    TStatusPanels* Panels() const { return FPanels.get(); }
    bool SimplePanel() const { return FSimplePanel; }
    void SetSimplePanel(bool value);
    const std::string& SimpleText() const { return FSimpleText; }
    void SetSimpleText(const std::string& value);
    // The grip at the right end resizes the form when dragged.
    bool SizeGrip() const { return FSizeGrip; }
    void SetSizeGrip(bool value);

    static void DescribeProperties(TPropertyTable& table);

protected:
    void PaintControl() override;
    int HitTestArea(int x, int y) const override;

private:
    friend class TStatusPanel;
    std::unique_ptr<TStatusPanels> FPanels;
    bool FSimplePanel = false;
    std::string FSimpleText;
    bool FSizeGrip = true;
};

// A run of text in one character format, as the rich-text reader produced it.
struct TRichRun {
    std::string Text;   // code page 1252
    std::string FontName;
    int PointSize = 12;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clWindowText;
};

// A paragraph: runs ending with a paragraph break.
struct TRichParagraph {
    std::vector<TRichRun> Runs;
    TAlignment Alignment = taLeftJustify;
};

// Reads a rich-text (RTF) document: groups, the font table, the colour
// table, \par, \pard, \plain, \b, \i, \ul, \fs, \cf, \f, \emdash, \endash,
// \tab, \line, the ANSI code page and \'hh escapes; unknown control words and
// destinations are skipped. A malformed document gives what could be read.
std::vector<TRichParagraph> ParseRtf(const std::string& rtf);

class TRichEdit : public TWinControl {
public:
    explicit TRichEdit(TComponent* owner);   // 185 x 89, white
    static constexpr const char* StaticClassName = "TRichEdit";
    const char* ClassName() const override { return StaticClassName; }

    void LoadRtf(const std::string& rtf);
    const std::vector<TRichParagraph>& Paragraphs() const { return FParagraphs; }
    // The document's text, paragraphs separated by CR LF.
    std::string PlainText() const;
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    int TopLine() const { return FTopLine; }
    void SetTopLine(int value);
    int VisualLineCount() const;

    bool FocusOnClick() const override { return true; }
    unsigned DialogCode() const override { return dlgWantArrows; }
    void KeyDown(WORD& key, TShiftState shift) override;
    static void DescribeProperties(TPropertyTable& table);

protected:
    ~TRichEdit() override;
    void PaintControl() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseWheel(TShiftState shift, int steps) override;
    void Resize() override;
    void FontChanged() override;

private:
    // The laid-out lines and the scroll bar (RichEdit.cpp).
    struct TView;
    TView& View() const;
    void LayoutChanged();
    RECT TextArea() const;
    int MaxTopLine() const;
    int PageLines() const;
    void UpdateScroller();
    void Scrolled(TObject* sender, int position);
    std::unique_ptr<TView> FView;

    std::vector<TRichParagraph> FParagraphs;
    bool FReadOnly = false;
    TScrollStyle FScrollBars = ssNone;
    bool FWordWrap = true;
    int FTopLine = 0;
};
