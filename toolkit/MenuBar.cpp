// The menu bar: drawing and interaction. (Drop-down menus come next.)
#include "Forms.h"
#include "Menus.h"

// Lays out the visible items left to right from a 6-pixel inset; each is as wide as its shown
// caption plus 12. Hidden items take no space.
void TMainMenu::PaintBar(TCanvas* canvas, const RECT& bar)
{
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clMenu);
    canvas->FillRect(bar);
    canvas->SetFont(FForm ? FForm->Font() : nullptr);
    canvas->Font()->SetColor(clMenuText);
    canvas->Brush()->SetStyle(bsClear);
    int x = bar.left + 6;
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        if (!item->Visible())
            continue;
        RECT r = Rect(x, bar.top, x + canvas->TextWidth(DisplayCaption(item->Caption())) + 12, bar.bottom);
        canvas->DrawText(item->Caption(), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        x = r.right;
    }
}

// These return false and do nothing: the bar takes no mouse or key input and never reports an open
// menu.
bool TMainMenu::BarMouseDown(POINT) { return false; }
bool TMainMenu::BarMouseMove(POINT) { return false; }
bool TMainMenu::HandleKeyDown(WORD, TShiftState) { return false; }
bool TMainMenu::HandleChar(char) { return false; }
bool TMainMenu::IsOpen() const { return false; }
void TMainMenu::CloseMenus() {}
