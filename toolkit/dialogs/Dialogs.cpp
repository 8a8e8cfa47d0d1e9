// SPDX-License-Identifier: MIT
// Message boxes: a modal dialog built for each call, laid out around its
// text, and freed when answered. The box always stays on top, so that it is
// never hidden behind the application's own stay-on-top windows.
#include "toolkit/dialogs/Dialogs.h"
#include "toolkit/forms/Forms.h"
#include "toolkit/dialogs/MessageIcon.h"
#include "toolkit/stdctrls/StdCtrls.h"

#include <algorithm>
#include <vector>

namespace {

// All layout sizes are in client pixels.
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int IconGap = 12;      // between the icon and the text
constexpr int ButtonsGap = 14;   // between the text and the row of buttons
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonSpacing = 6;
constexpr int MaxTextWidth = 440;
constexpr int CaptionReserve = 48;   // the title bar's close box and some air

struct TButtonChoice {
    const char* Name;
    const char* Caption;
    int Result;
};

// Only the MB_TYPEMASK bits choose the row. MB_OK and any unknown type get a single OK button.
std::vector<TButtonChoice> ButtonsOf(UINT type)
{
    const TButtonChoice ok{"OKButton", "OK", IDOK}, cancel{"CancelButton", "Cancel", IDCANCEL};
    const TButtonChoice abort{"AbortButton", "&Abort", IDABORT}, retry{"RetryButton", "&Retry", IDRETRY};
    const TButtonChoice ignore{"IgnoreButton", "&Ignore", IDIGNORE};
    const TButtonChoice yes{"YesButton", "&Yes", IDYES}, no{"NoButton", "&No", IDNO};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
    }
}

// What Escape and the close box answer: Cancel, else No, else OK when it is
// the only button. 0: the box must be answered with one of its buttons.
int EscapeResultOf(const std::vector<TButtonChoice>& buttons)
{
    // Worked examples: Yes/No/Cancel answers IDCANCEL, Yes/No answers IDNO, and Abort/Retry/Ignore
    // answers 0.
    for (int wanted : {IDCANCEL, IDNO})
        for (const TButtonChoice& b : buttons)
            if (b.Result == wanted)
                return wanted;
    return buttons.size() == 1 ? buttons.front().Result : 0;
}

size_t DefaultIndexOf(UINT type, size_t count)
{
    // The MB_DEFBUTTONn bits, shifted down by 8, give a zero-based index. For example,
    // MB_DEFBUTTON2 gives 1. An index past the last button falls back to the first, so
    // MB_DEFBUTTON3 on Yes/No selects Yes.
    size_t index = (type & MB_DEFMASK) >> 8;
    return index < count ? index : 0;
}

class TMessageForm : public TForm {
public:
    explicit TMessageForm(int escapeResult) : TForm(nullptr), FEscapeResult(escapeResult) {}
    const char* ClassName() const override { return "TMessageForm"; }

protected:
    // When there is no escape answer, the close is refused, so only a button can end the box.
    // Otherwise the modal result is set before the inherited close, so ShowModal returns that
    // answer.
    void DoClose(TCloseAction& action) override
    {
        if (FEscapeResult == 0) {
            action = caNone;
            return;
        }
        SetModalResult(FEscapeResult);
        TForm::DoClose(action);
    }

private:
    int FEscapeResult;
};

// Frees the dialog however its modal loop ends, unless the toolkit went first.
struct TDialogOwner {
    TCustomForm* Form;
    ~TDialogOwner()
    {
        // The form is freed only while Screen still lists it, so a form the toolkit already freed
        // is not freed twice.
        if (Screen && Screen->HasForm(Form))
            Form->Free();
    }
};

// DT_CALCRECT only measures the wrapped text within maxWidth and draws nothing. The height is kept
// at one line or more, so an empty message still reserves a row.
TSize MeasureText(const TFont* font, const std::string& text, int maxWidth)
{
    TCanvas measure;
    measure.SetFont(font);
    RECT r = Rect(0, 0, maxWidth, 0);
    measure.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    int lineHeight = measure.TextHeight("Ag");
    // A little slack: a wider box never wraps into more lines.
    return TSize{static_cast<int>(r.right) + 2, std::max(static_cast<int>(r.bottom), lineHeight)};
}

}   // namespace

int ShowMessageDialog(const std::string& text, const std::string& caption, UINT type)
{
    // With no application running, no box is shown and the call answers IDCANCEL.
    if (!Application)
        return IDCANCEL;
    std::vector<TButtonChoice> choices = ButtonsOf(type);
    int escapeResult = EscapeResultOf(choices);
    auto* form = new TMessageForm(escapeResult);
    TDialogOwner owner{form};
    form->SetName("MessageDialog");
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetFormStyle(fsStayOnTop);
    form->SetCaption(caption);

    TMessageIconKind iconKind = MessageIconOf(type);
    // Worked example: on a 640-pixel-wide screen the text width is capped at min(440, 400), which
    // is 400.
    int maxWidth = std::min(MaxTextWidth, Screen->Width() * 5 / 8);
    TSize textSize = MeasureText(form->Font(), text, maxWidth);
    int iconWidth = iconKind != mikNone ? IconSize + IconGap : 0;
    int contentHeight = std::max(iconKind != mikNone ? IconSize : 0, static_cast<int>(textSize.cy));
    int rowWidth = static_cast<int>(choices.size()) * ButtonWidth +
                   (static_cast<int>(choices.size()) - 1) * ButtonSpacing;
    TCanvas measure;
    measure.SetFont(form->Font());
    // The client width is the widest of three: the icon and text, the button row with margins, or
    // the caption with room for the close box. For Yes/No/Cancel the row is 3·75+2·6 = 237, which
    // becomes 261 with margins.
    int clientWidth = std::max({Margin + iconWidth + static_cast<int>(textSize.cx) + Margin, rowWidth + 2 * Margin,
                                measure.TextWidth(caption) + CaptionReserve});
    // Worked example: with a 32-pixel icon taller than the text, the buttons start at 12+32+14 =
    // 58, and the client height is 58+23+12 = 93.
    int buttonsTop = Margin + contentHeight + ButtonsGap;
    form->SetClientWidth(clientWidth);
    form->SetClientHeight(buttonsTop + ButtonHeight + Margin);

    if (iconKind != mikNone) {
        auto* icon = new TMessageIcon(form);
        icon->SetName("MessageIcon");
        icon->SetKind(iconKind);
        icon->SetBounds(Margin, Margin, IconSize, IconSize);
        icon->SetParent(form);
    }
    auto* label = new TLabel(form);
    label->SetName("MessageText");
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetShowAccelChar(false);
    label->SetCaption(text);
    // The text is centred vertically against the icon, offset by half the difference in heights.
    label->SetBounds(Margin + iconWidth, Margin + (contentHeight - textSize.cy) / 2, textSize.cx, textSize.cy);
    label->SetParent(form);

    size_t defaultIndex = DefaultIndexOf(type, choices.size());
    // The button row is centred in the client width.
    int left = (clientWidth - rowWidth) / 2;
    for (size_t i = 0; i < choices.size(); ++i) {
        auto* button = new TButton(form);
        button->SetName(choices[i].Name);
        button->SetCaption(choices[i].Caption);
        button->SetModalResult(choices[i].Result);
        button->SetBounds(left, buttonsTop, ButtonWidth, ButtonHeight);
        button->SetParent(form);
        if (i == defaultIndex) {
            button->SetDefault(true);
            // The default button also takes the focus, so Enter answers with it.
            form->SetActiveControl(button);
        }
        // Marking the escape-answer button as Cancel lets Escape press it.
        if (choices[i].Result == escapeResult)
            button->SetCancel(true);
        left += ButtonWidth + ButtonSpacing;
    }

    TModalResult result = form->ShowModal();
    // When the loop ends with mrNone, the box answers the escape result, or IDCANCEL when there is
    // none.
    if (result != mrNone)
        return result;
    return escapeResult != 0 ? escapeResult : IDCANCEL;
}

void InstallMessageDialog()
{
    // From this call on, message boxes go to this dialog, and the owner window handle is ignored.
    SetMessageBoxHandler([](HWND, const std::string& text, const std::string& caption, UINT type) {
        return ShowMessageDialog(text, caption, type);
    });
}
