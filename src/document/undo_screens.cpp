/*
 * Carries out the whole-screen steps declared in undo_screens.h. A look step holds one look and
 * swaps it with the screen's own on both undo and redo, so each call leaves the other look behind
 * for the next. The presence step fills its store with the screen's look, zoom and the data of its
 * elements only when taking the screen away, and a later put-back rebuilds the screen from that
 * store and then empties it. The order step moves one screen between two pages, and only when both
 * pages still find a screen.
 */
#include "document/undo_screens.h"

// --- a screen's look -------------------------------------------------------------------------------

TScreenLook TScreenLook::Of(const TLCD& screen)
{
    return {screen.Landscape, screen.BackgroundColor, screen.Background, screen.BackgroundFile};
}

// Writes all four fields of the look onto the screen, then marks the screen modified and
// invalidates it.
void TScreenLook::ApplyTo(TLCD& screen) const
{
    if (screen.Landscape != Landscape)
        screen.SetLandscape(Landscape);
    screen.BackgroundColor = BackgroundColor;
    screen.Background = Background;
    screen.BackgroundFile = BackgroundFile;
    screen.MarkModified();
    screen.Invalidate();
}

TScreenLookCommand::TScreenLookCommand(TProject& project, int screen, TScreenLook look, const TStepName& text)
    : TProjectCommand(project, screen, text), look_(std::move(look))
{}

void TScreenLookCommand::Swap()
{
    TLCD* screen = Screen();
    // When the page index no longer finds a screen, the step does nothing and keeps its look
    // unchanged.
    if (!screen)
        return;
    // The current look is read before the held one is applied, so the replaced look becomes the
    // one the next undo or redo puts back; e.g. a redo from portrait to landscape leaves portrait
    // held.
    TScreenLook now = TScreenLook::Of(*screen);
    look_.ApplyTo(*screen);
    look_ = std::move(now);
}

qsizetype TScreenLookCommand::HeldBytes(QSet<qint64>& seen) const
{
    // The background picture counts only if its cache key is not yet in seen.
    return sizeof(*this) + TextBytes(look_.BackgroundFile) + ImageBytes(look_.Background, seen);
}

// --- screens added or deleted ----------------------------------------------------------------------

TScreenPresenceCommand::TScreenPresenceCommand(TProject& project, int screen, bool add, const TStepName& text)
    : TProjectCommand(project, screen, text), add_(add)
{}

void TScreenPresenceCommand::Apply(bool present)
{
    if (present) {
        // An added screen never taken away has kept_ false, so MakeScreen's screen stays as made.
        TLCD* screen = project_.MakeScreen(screen_);
        if (kept_) {
            look_.ApplyTo(*screen);
            for (const TElementData& data : elements_) {
                // Each kept element is added by kind at 0,0, then given all its kept fields and
                // the screen's ShowOrder.
                TElement* e = screen->AddElement(data.Kind, 0, 0);
                e->SetData(data);
                e->ShowOrder = screen->ShowOrder;
                // The elements were kept at the zoom the screen had when taken away; when the
                // remade screen's zoom differs, ApplyZoom is called on each.
                if (zoom_ != screen->Zoom)
                    e->ApplyZoom();
            }
            screen->SelectElement(nullptr);
            // Nothing of it needs keeping while it is there.
            elements_ = {};
            look_ = {};
            kept_ = false;
        }
        project_.MarkModified();
    } else if (TLCD* screen = Screen()) {
        look_ = TScreenLook::Of(*screen);
        zoom_ = screen->Zoom;
        elements_.clear();
        elements_.reserve(size_t(screen->Count()));
        for (const auto& e : screen->Elements())
            elements_.push_back(e->Data());
        kept_ = true;
        project_.DropScreen(screen);
        project_.MarkModified();
    }
}

void TScreenPresenceCommand::Announce(bool undone)
{
    // True for a redo of an add or an undo of a delete, the two cases that put the screen in; e.g.
    // add_ false with undone true announces ScreenInserted.
    if (add_ != undone)
        emit project_.ScreenInserted(screen_);
    else
        emit project_.ScreenRemoved(screen_);
}

qsizetype TScreenPresenceCommand::HeldBytes(QSet<qint64>& seen) const
{
    // The element list counts by capacity, not size, then each element's texts and pictures are
    // added.
    qsizetype n = sizeof(*this) + qsizetype(elements_.capacity() * sizeof(TElementData)) +
                  TextBytes(look_.BackgroundFile) + ImageBytes(look_.Background, seen);
    for (const TElementData& e : elements_)
        n += DataBytes(e, seen);
    return n;
}

// --- page order ------------------------------------------------------------------------------------

TScreenOrderCommand::TScreenOrderCommand(TProject& project, int from, int to, const TStepName& text)
    : TProjectCommand(project, from, text), to_(to)
{}

void TScreenOrderCommand::Undo()
{
    // Undo moves the screen from page to_ back to screen_; either page missing skips the move.
    if (project_.ScreenAt(to_) && Screen()) {
        project_.MoveScreen(to_, screen_);
        project_.MarkModified();
    }
}

void TScreenOrderCommand::Redo()
{
    if (project_.ScreenAt(to_) && Screen()) {
        project_.MoveScreen(screen_, to_);
        project_.MarkModified();
    }
}

void TScreenOrderCommand::Announce(bool undone)
{
    // The signal names the move just made: from to_ back to screen_ when undone.
    if (undone)
        emit project_.ScreenMoved(to_, screen_);
    else
        emit project_.ScreenMoved(screen_, to_);
}
