/*
 * Undo steps for the elements of one screen: adding or removing them, moving or resizing them,
 * replacing their fields, and changing their stacking order. Each command finds its screen by
 * index through Screen() and its elements by stacking position, so a screen or element no longer
 * there is skipped rather than touched. Commands that carry fields or geometry also keep the zoom
 * these were taken at, and derive window geometry again when the screen's zoom differs. Each Apply
 * and Swap ends by marking the screen modified and invalidating it, and HeldBytes reports what a
 * step keeps in memory.
 */
#include "document/undo_elements.h"

namespace {

// Null for a null screen or for an index outside 0..Count()-1, so callers test a single pointer.
TElement* ElementAt(TLCD* screen, int index)
{
    return screen && index >= 0 && index < screen->Count() ? screen->Item(index) : nullptr;
}

// An element restored from its fields at its place in the stacking order; its window geometry is
// derived again when the screen's zoom changed since the fields were taken.
void InsertElement(TLCD& screen, int index, const TElementData& data, int zoom)
{
    // The new element is taken to be the last of the stack (Count()-1) and is moved down to
    // `index` afterwards.
    TElement* e = screen.AddElement(data.Kind, 0, 0);
    e->SetData(data);
    e->ShowOrder = screen.ShowOrder;
    if (zoom != screen.Zoom)
        e->ApplyZoom();
    // With Count() 5 after adding, index 2 moves it from 4 to 2; an index of 4, or a negative one,
    // leaves it on top.
    if (index >= 0 && index < screen.Count() - 1)
        screen.MoveElement(screen.Count() - 1, index);
}

} // namespace

// --- elements added or removed --------------------------------------------------------------------

TElementsPresenceCommand::TElementsPresenceCommand(TProject& project, int screen,
                                                   QList<TPlacedElement> elements, int zoom, bool add,
                                                   const TStepName& text, bool select)
    : TProjectCommand(project, screen, text), elements_(std::move(elements)), zoom_(zoom), add_(add),
      select_(select)
{}

void TElementsPresenceCommand::Apply(bool present)
{
    TLCD* screen = Screen();
    if (!screen)
        return;
    if (present) {
        // Inserted in list order; removal below runs in the reverse order, so each Index is read
        // against the same stack both ways.
        for (const TPlacedElement& p : elements_)
            InsertElement(*screen, p.Index, p.Data, zoom_);
        // What comes is selected, as a drop selects what it places.
        if (select_) {
            // The old selection and group are cleared first; a single element becomes the selected
            // one, while several are flagged and gathered in Group instead.
            screen->SelectElement(nullptr);
            screen->Group.clear();
            if (elements_.size() == 1) {
                screen->SelectElement(ElementAt(screen, elements_.first().Index));
            } else {
                for (const TPlacedElement& p : elements_)
                    if (TElement* e = ElementAt(screen, p.Index)) {
                        e->Selected = true;
                        screen->Group.append(e);
                    }
            }
        }
    } else {
        // Deleted last to first, undoing the insertions above in reverse; an index that names no
        // element is passed over.
        for (auto it = elements_.crbegin(); it != elements_.crend(); ++it)
            if (TElement* e = ElementAt(screen, it->Index))
                screen->DeleteElement(e);
    }
    screen->MarkModified();
    screen->Invalidate();
}

qsizetype TElementsPresenceCommand::HeldBytes(QSet<qint64>& seen) const
{
    // The command itself, the list's reserved capacity, and each element's data as DataBytes
    // counts it with the shared `seen` set.
    qsizetype n = sizeof(*this) + elements_.capacity() * qsizetype(sizeof(TPlacedElement));
    for (const TPlacedElement& p : elements_)
        n += DataBytes(p.Data, seen);
    return n;
}

// --- geometry --------------------------------------------------------------------------------------

TGeometry TGeometry::Of(const TElement& e, int index)
{
    return {index, e.Left, e.Top, e.Width, e.Height, e.PanelX, e.PanelY, e.PanelW, e.PanelH};
}

void TGeometry::ApplyTo(TElement& e) const
{
    e.Left = Left;
    e.Top = Top;
    e.Width = Width;
    e.Height = Height;
    e.PanelX = PanelX;
    e.PanelY = PanelY;
    e.PanelW = PanelW;
    e.PanelH = PanelH;
}

TGeometryCommand::TGeometryCommand(TProject& project, int screen, std::vector<TGeometry> before,
                                   std::vector<TGeometry> after, int zoom, int gesture, const TStepName& text)
    : TProjectCommand(project, screen, text), before_(std::move(before)), after_(std::move(after)),
      zoom_(zoom), gesture_(gesture)
{}

// Merges only a step of the same gesture, screen and zoom that moves the same elements at the same
// positions in the same order; this step keeps its own `before_` and takes the later `after_`.
bool TGeometryCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = dynamic_cast<const TGeometryCommand*>(other);
    if (!next || next->gesture_ != gesture_ || next->screen_ != screen_ || next->zoom_ != zoom_ ||
        next->after_.size() != after_.size())
        return false;
    for (size_t i = 0; i < after_.size(); ++i)
        if (next->after_[i].Index != after_[i].Index)
            return false;
    after_ = next->after_;
    // The step now stands for another design than the one it stood for.
    project_.NoteOutsideChange();
    // A gesture that ends where it began leaves nothing to undo.
    if (after_ == before_)
        setObsolete(true);
    return true;
}

void TGeometryCommand::Apply(const std::vector<TGeometry>& geometry)
{
    TLCD* screen = Screen();
    if (!screen)
        return;
    for (const TGeometry& g : geometry) {
        TElement* e = ElementAt(screen, g.Index);
        if (!e)
            continue;
        g.ApplyTo(*e);
        // The geometry was taken at zoom_; on a screen now shown at another zoom it is derived
        // again.
        if (zoom_ != screen->Zoom)
            e->ApplyZoom();
    }
    screen->MarkModified();
    screen->Invalidate();
}

qsizetype TGeometryCommand::HeldBytes(QSet<qint64>&) const
{
    return sizeof(*this) + qsizetype((before_.capacity() + after_.capacity()) * sizeof(TGeometry));
}

// --- element fields --------------------------------------------------------------------------------

TElementChangeCommand::TElementChangeCommand(TProject& project, int screen, QList<TPlacedElement> values,
                                             int zoom, const TStepName& text)
    : TProjectCommand(project, screen, text), values_(std::move(values)), zoom_(zoom)
{}

// Exchanges the held data with the elements' current data, so one call serves both undo and redo.
void TElementChangeCommand::Swap()
{
    TLCD* screen = Screen();
    if (!screen)
        return;
    const int zoom = screen->Zoom;
    for (TPlacedElement& v : values_) {
        TElement* e = ElementAt(screen, v.Index);
        if (!e)
            continue;
        TElementData now = e->Data();
        e->SetData(v.Data);
        // With zoom_ 2 and the screen at 3, the data set is re-derived for zoom 3, and the data
        // taken away was at zoom 3, hence zoom_ is updated below.
        if (zoom_ != zoom)
            e->ApplyZoom();
        v.Data = std::move(now);
    }
    // What the command holds now was taken at the screen's zoom.
    zoom_ = zoom;
    screen->MarkModified();
    screen->Invalidate();
}

qsizetype TElementChangeCommand::HeldBytes(QSet<qint64>& seen) const
{
    qsizetype n = sizeof(*this) + values_.capacity() * qsizetype(sizeof(TPlacedElement));
    for (const TPlacedElement& v : values_)
        n += DataBytes(v.Data, seen);
    return n;
}

// --- stacking order --------------------------------------------------------------------------------

TStackOrderCommand::TStackOrderCommand(TProject& project, int screen, int from, int to, const TStepName& text)
    : TProjectCommand(project, screen, text), from_(from), to_(to)
{}

void TStackOrderCommand::Undo()
{
    // Both positions must name elements or nothing moves; undo carries the element from to_ back
    // to from_.
    if (TLCD* screen = Screen(); ElementAt(screen, to_) && ElementAt(screen, from_))
        screen->MoveElement(to_, from_);
}

void TStackOrderCommand::Redo()
{
    if (TLCD* screen = Screen(); ElementAt(screen, to_) && ElementAt(screen, from_))
        screen->MoveElement(from_, to_);
}
