// SPDX-License-Identifier: MIT
#include "tools/gallery/GalleryForm.h"

#include "toolkit/streaming/Streaming.h"

// The form is reached through this pointer, which main hands to Application->CreateForm.
TGalleryForm* GalleryForm = nullptr;

namespace {

// The registry is checked first, so constructing the form more than once registers the class only
// once.
void RegisterGalleryClasses()
{
    if (!FindClassEntry(TGalleryForm::StaticClassName))
        RegisterClass<TGalleryForm, TForm>(CreatedInCodeOnly);
}

const TFormBindings& GalleryBindings()
{
    // Built once and shared by every instance. Each name ties a name in the form description to a
    // control pointer or handler, so the names here must match the description.
    static const TFormBindings bindings = [] {
        TFormBindings b;
        b.Field("NotesMemo", &TGalleryForm::NotesMemo)
            .Field("RichText", &TGalleryForm::RichText)
            .Field("StatusBar", &TGalleryForm::StatusBar)
            .Field("WordWrapItem", &TGalleryForm::WordWrapItem)
            .Field("NameEdit", &TGalleryForm::NameEdit)
            .Handler<&TGalleryForm::FormCreate>("FormCreate")
            .Handler<&TGalleryForm::ExitItemClick>("ExitItemClick")
            .Handler<&TGalleryForm::WordWrapItemClick>("WordWrapItemClick")
            .Handler<&TGalleryForm::AboutItemClick>("AboutItemClick")
            .Handler<&TGalleryForm::MessageButtonClick>("MessageButtonClick")
            .Handler<&TGalleryForm::OKButtonClick>("OKButtonClick")
            .Handler<&TGalleryForm::CancelButtonClick>("CancelButtonClick");
        return b;
    }();
    return bindings;
}

}   // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner)
{
    // The class is registered before the description is loaded.
    RegisterGalleryClasses();
    InitFromDescription("GalleryForm", &GalleryBindings());
}

void TGalleryForm::FormCreate(TObject*)
{
    RichText->LoadRtf(std::string(FindResource("GalleryNotes")));
    for (int i = 1; i <= 30; ++i)
        NotesMemo->Lines()->Add("Line " + std::to_string(i) + " of the memo, long enough to need the scroll bar");
    // After the 30 lines are added, the caret and scroll position are put back at the first line.
    NotesMemo->SetSelStart(0);
    NotesMemo->SetTopLine(0);
}

void TGalleryForm::ExitItemClick(TObject*) { Close(); }

void TGalleryForm::WordWrapItemClick(TObject*)
{
    // Toggles the menu tick, then reads it back so the memo's word wrap always matches the tick.
    WordWrapItem->SetChecked(!WordWrapItem->Checked());
    NotesMemo->SetWordWrap(WordWrapItem->Checked());
}

void TGalleryForm::AboutItemClick(TObject*)
{
    Application->MessageBox("A window with one of every standard control.", "About the gallery",
                            MB_OK | MB_ICONASTERISK);
}

void TGalleryForm::MessageButtonClick(TObject*)
{
    int answer = Application->MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
        "Total A/D failure", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_TOPMOST);
    // MB_DEFBUTTON2 makes Cancel the default button. Any answer other than IDRETRY, including a
    // dismissed box, is reported as Cancel.
    StatusBar->SetSimpleText(answer == IDRETRY ? "Retry chosen" : "Cancel chosen");
}

void TGalleryForm::OKButtonClick(TObject*) { StatusBar->SetSimpleText("Hello, " + NameEdit->Text()); }

void TGalleryForm::CancelButtonClick(TObject*)
{
    // The window closes only on Yes. No leaves it open.
    if (Application->MessageBox("Close the gallery?", "Gallery", MB_YESNO | MB_ICONQUESTION) == IDYES)
        Close();
}
