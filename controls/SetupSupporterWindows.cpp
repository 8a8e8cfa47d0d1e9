// SPDX-License-Identifier: MIT
// Building the supporter's header label and windows, in code, on the
// application's main window; the card search of the installed-cards window.
#include "controls/BoardImage.h"
#include "controls/SetupSupporter.h"
#include "driver/LLBrevant.h"
#include "toolkit/forms/Menus.h"

#include <algorithm>
#include <cmath>

namespace {

// Every caller gets the bold style; only the face and point size differ.
void SetFont(TControl* control, const char* name, int points)
{
    control->Font()->SetName(name);
    control->Font()->SetSize(points);
    control->Font()->SetStyle(TFontStyles{fsBold});
}

// Moves the visible children together so that their bounding box starts at
// the client origin, and makes the client area the size of that box.
void FitToControls(TCustomForm* form)
{
    bool any = false;
    RECT box{};
    for (int i = 0; i < form->ControlCount(); ++i) {
        TControl* c = form->Controls(i);
        if (!c->Visible())
            continue;
        // The first visible control sets the box. This keeps the empty starting RECT at the origin
        // from being merged in and pulling the box to (0,0).
        box = any ? UnionRect(box, c->BoundsRect()) : c->BoundsRect();
        any = true;
    }
    // With no visible children, neither the children nor the client size change.
    if (!any)
        return;
    for (int i = 0; i < form->ControlCount(); ++i) {
        TControl* c = form->Controls(i);
        if (c->Visible())
            c->SetBounds(c->Left() - box.left, c->Top() - box.top, c->Width(), c->Height());
    }
    // Example from the tech window: a memo at (8,8) of 305x89 and a button at (165,105) of 73x25
    // give the box 8..313 by 8..130. The children move up and left by 8, and the client becomes
    // 305x122.
    form->SetClientWidth(box.right - box.left);
    form->SetClientHeight(box.bottom - box.top);
}

// Client sizes grow with screens beyond 800 x 450 and never shrink.
double ScreenFactor()
{
    // Examples: 1920x1080 gives min(2.4, 2.4) = 2.4. 1280x1024 gives min(2.28, 1.6) = 1.6. 800x600
    // gives min(1.33, 1.0) = 1.
    double f = std::min(Screen->Height() / 450.0, Screen->Width() / 800.0);
    return f < 1 ? 1 : f;
}

// nearbyint follows the current rounding mode. In the default round-to-nearest mode, 2.5 gives 2
// and 3.5 gives 4.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// A new control named `name`, owned by and placed on `form`.
template <class T>
T* AddControl(TCustomForm* form, const char* name)
{
    // The form is both owner and parent, so the control is shown on the form and freed with it.
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    return control;
}

TMemo* AddReadOnlyMemo(TCustomForm* form, const char* name)
{
    auto* memo = AddControl<TMemo>(form, name);
    // The memo's bottom is 97, which leaves an 8-pixel gap above the close button's top of 105.
    memo->SetBounds(8, 8, 305, 89);
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    return memo;
}

TButton* AddCloseButton(TCustomForm* form, int left, TSetupSupporter* supporter)
{
    auto* button = AddControl<TButton>(form, "CloseButton");
    button->SetCaption("Close");
    button->SetBounds(left, 105, 73, 25);
    button->SetCancel(true);
    button->SetTabOrder(0);
    // CloseButtonClick hides the button's parent, which here is this form.
    button->OnClick = TNotifyEvent::Of<&TSetupSupporter::CloseButtonClick>(supporter);
    return button;
}

}   // namespace

void TSetupSupporter::BuildWindows()
{
    // In the designer no windows are built and the timer is never started.
    if (IsDesigning())
        return;
    // Without a main form, FHelpPending stays false, so no timer runs and the help window never
    // appears.
    TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
    if (!mainForm)
        return;
    BuildHeaderLabel(mainForm);
    BuildHelpForm(mainForm);
    BuildTechForm(mainForm);
    // Without a card-string handler there is no search, so the header always shows the program
    // title.
    bool found = true;
    if (OnGetCardString) {
        AddDisplayPCIEntry(mainForm);
        BuildPCIForm(mainForm);
        // The search runs after BuildPCIForm because it writes into FPCIForm->PCIMemo.
        found = SearchCards();
    }
    if (found) {
        FHeaderLabel->SetCaption(CardName() + SeriesSuffix() + " Settings Program");
    } else {
        // FPCIForm is set here, because found is false only after the card-string branch built it.
        FPCIForm->PCIMemo->SetText("No Card Found");
        // Example: card name "P4" with bSeries gives "No P4 Series Card Found". When a card is
        // found, the header reads "P4 Series Settings Program".
        FHeaderLabel->SetCaption("No " + CardName() + (FbSeries ? " Series Card" : "") + " Found");
    }
    // The help window is not shown now. The first timer tick, about 100 ms later, shows it and
    // stops the timer unless calibration is running.
    FHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel(TCustomForm* mainForm)
{
    FHeaderLabel = AddControl<TLabel>(mainForm, "HeaderLabel");
    FHeaderLabel->SetAlign(alTop);
    FHeaderLabel->SetAlignment(taCenter);
    SetFont(FHeaderLabel, "Tahoma", 18);
    // Black text, in the 0x00BBGGRR layout.
    FHeaderLabel->Font()->SetColor(0x00000000);
}

void TSetupSupporter::BuildHelpForm(TCustomForm* mainForm)
{
    auto* form = new THelpForm(mainForm);
    FHelpForm = form;
    form->SetName("HelpForm");
    form->SetCaption("Instructions for Settings utility");
    form->SetFormStyle(fsStayOnTop);
    form->SetPosition(poMainFormCenter);
    form->SetBorderStyle(bsSizeable);

    form->HelpLabel = AddControl<TLabel>(form, "HelpLabel");
    form->HelpLabel->SetAlign(alTop);
    form->HelpLabel->SetAlignment(taCenter);
    form->HelpLabel->SetCaption("How to use this program");
    SetFont(form->HelpLabel, "Verdana", 12);

    form->HelpRich = AddControl<TRichEdit>(form, "HelpRich");
    // The top of 24 keeps the rich edit below the label, which is aligned to the top.
    form->HelpRich->SetBounds(0, 24, 305, 73);
    form->HelpRich->SetReadOnly(true);
    form->HelpRich->SetScrollBars(ssVertical);
    form->HelpRich->SetColor(0x00DDDDDD);
    form->HelpRich->LoadRtf(HelpDocument());

    form->StartButton = AddControl<TButton>(form, "StartButton");
    form->StartButton->SetCaption("Start");
    form->StartButton->SetBounds(0, 105, 173, 25);
    form->StartButton->SetDefault(true);
    form->StartButton->SetCancel(true);
    form->StartButton->SetTabOrder(0);
    form->StartButton->OnClick = TNotifyEvent::Of<&THelpForm::StartButtonClick>(form);

    // The client width is set to 305 first, so the top-aligned label spans exactly the rich edit's
    // width before fitting. The fitted box is then at least 305 by 130.
    form->SetClientWidth(form->HelpRich->Width());
    FitToControls(form);
    // Adds an 8-pixel margin under the Start button, whose bottom is at 130.
    form->SetClientHeight(form->ClientHeight() + 8);

    form->HelpRich->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    // Example: (305 - 173) / 2 = 66.
    form->StartButton->SetLeft((form->ClientWidth() - form->StartButton->Width()) / 2);
    form->StartButton->SetAnchors(TAnchors{akBottom});

    // Scaling comes after the anchors are set, so the rich edit grows with the window. Example:
    // 305x138 at f = 1.6 becomes 488x221, from 220.8 rounded.
    double f = ScreenFactor();
    form->SetClientWidth(RoundHalfEven(form->ClientWidth() * f));
    form->SetClientHeight(RoundHalfEven(form->ClientHeight() * f));
}

void TSetupSupporter::BuildTechForm(TCustomForm* mainForm)
{
    auto* form = new TTechForm(mainForm);
    FTechForm = form;
    form->SetName("TechForm");
    form->SetCaption("Technical Support");
    form->SetFormStyle(fsStayOnTop);

    form->TechMemo = AddReadOnlyMemo(form, "TechMemo");
    form->TechMemo->SetText(SupportText());
    form->CloseButton = AddCloseButton(form, 165, this);

    // Unlike the help window, this window is not scaled by ScreenFactor. It is also never shown
    // here, only built.
    FitToControls(form);
    form->TechMemo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    form->CloseButton->SetLeft((form->ClientWidth() - form->CloseButton->Width()) / 2);
    form->CloseButton->SetAnchors(TAnchors{akBottom});
}

void TSetupSupporter::AddDisplayPCIEntry(TCustomForm* mainForm)
{
    TMainMenu* menu = mainForm->Menu();
    // Without a main menu, or a top-level item captioned exactly "&File", no entry is added.
    if (!menu)
        return;
    TMenuItem* fileMenu = nullptr;
    for (int i = 0; i < menu->Items()->Count() && !fileMenu; ++i)
        if (menu->Items()->Items(i)->Caption() == "&File")
            fileMenu = menu->Items()->Items(i);
    if (!fileMenu)
        return;
    // Owned by the File item and inserted at index 0, so the entry heads that menu.
    auto* entry = new TMenuItem(fileMenu);
    entry->SetName("DisplayPCI");
    entry->SetCaption("Display " + CardName() + " Cards Installed");
    entry->OnClick = TNotifyEvent::Of<&TSetupSupporter::DisplayPCIClick>(this);
    fileMenu->Insert(0, entry);
}

void TSetupSupporter::BuildPCIForm(TCustomForm* mainForm)
{
    auto* form = new TPCIForm(mainForm);
    FPCIForm = form;
    form->SetName("PCIForm");
    form->SetCaption(CardName() + " Cards installed");
    form->SetFormStyle(fsStayOnTop);

    form->PCIMemo = AddReadOnlyMemo(form, "PCIMemo");
    SetFont(form->PCIMemo, "Tahoma", 10);
    // Centred for the 320-pixel outer width of a new window, and not again.
    form->CloseButton = AddCloseButton(form, (320 - 73) / 2, this);

    FitToControls(form);
    form->PCIMemo->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    form->CloseButton->SetAnchors(TAnchors{akBottom});
    // This window is shown as soon as it is built, before the card search fills it.
    form->Show();
}

// Asks the product for the text of every card the driver library counts; the
// last card's text is the one listed. False when there is nothing to list.
bool TSetupSupporter::SearchCards()
{
    // The driver is bound before GetNumCards is checked. If that function pointer stays empty, the
    // count is 0 and the search reports nothing to list.
    LLBrevant::BindDriver();
    int32_t count = LLBrevant::GetNumCards ? LLBrevant::GetNumCards() : 0;
    // On this early return the memo is not cleared; BuildWindows then writes "No Card Found" into
    // it.
    if (count <= 0)
        return false;
    TMemo* memo = FPCIForm->PCIMemo;
    memo->Lines()->Clear();
    std::string text;
    // Example: a count of 3 calls the handler for indexes 0, 1 and 2. Each result replaces the
    // previous one.
    for (int32_t index = 0; index < count; ++index)
        text = OnGetCardString(this, index);
    if (text.empty())
        return false;
    memo->Lines()->Add(text);
    return true;
}

void THelpForm::StartButtonClick(TObject* Sender)
{
    Hide();
    TCustomForm* mainForm = Application ? Application->MainForm() : nullptr;
    if (!mainForm)
        return;
    for (int i = 0; i < mainForm->ControlCount(); ++i) {
        TControl* control = mainForm->Controls(i);
        // Only direct children of the main window are checked, and only the first board image
        // receives WM_SHOWFIRST.
        if (control->InheritsFrom<TBoardImage>()) {
            control->Perform(WM_SHOWFIRST, 0, 0);
            return;
        }
    }
}
