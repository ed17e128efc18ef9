/*
 * Turns each designer edit into one undo step, so an edit reaches the document only when the step
 * is pushed. The change is first worked out without touching the project: on a copy of the splash
 * screen, the animation or an element, or on the live elements under a TProject::TEdit, whose old
 * geometry is then put back. Then a command carrying the difference goes onto the project's undo
 * stack, and unchanged results push nothing. Moves from a pointer drag or held arrow keys carry a
 * gesture number, so the steps of one press can be offered to the stack together.
 */
#include "document/edits.h"

#include "document/elementcopy.h"
#include "document/undo_screens.h"
#include "document/undo_settings.h"
#include "document/undo_splash.h"
#include "model/editing.h"
#include "model/elementcommands.h"
#include "model/placement.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

namespace {

TStepName Text(const char* text)
{
    return {text};
}

// A step name with a singular and a plural text, chosen by `n`; the plural holds %1 for the count.
TStepName CountText(const char* one, const char* many, int n)
{
    return {one, many, n};
}

// The elements a drag of `element` changes: the group when there is one, else the element.
QList<TElement*> Dragged(TElement& element)
{
    const TLCD& screen = *element.Screen;
    // The group is returned as it stands, even when it does not hold `element`; ReleaseElementStep
    // adds the element for that case.
    return screen.Group.isEmpty() ? QList<TElement*>{&element} : screen.Group;
}

bool Resizing(const TElement& element)
{
    // A press resizes only an element of a resizable kind grabbed at its right or bottom hit zone;
    // any other zone moves it, or its group.
    return IsResizable(element.Kind) && (element.HitZone == hzRight || element.HitZone == hzBottom);
}

// What one pointer move of a press on `element` changes: the element it resizes, or what it moves.
QList<TElement*> DragChanges(TElement& element)
{
    return Resizing(element) ? QList<TElement*>{&element} : Dragged(element);
}

// The step of a press on `element` that changed `count` elements.
TStepName DragText(const TElement& element, int count)
{
    return Resizing(element) ? Text(QT_TRANSLATE_NOOP("TProject", "Resize element"))
                             : CountText(QT_TRANSLATE_NOOP("TProject", "Move 1 element"),
                                         QT_TRANSLATE_NOOP("TProject", "Move %1 elements"), count);
}

// Elements not on `screen` are skipped. Sorting by stacking index makes two lists taken from the
// same elements comparable entry by entry, whatever order the caller gave them in.
std::vector<TGeometry> Geometries(const TLCD& screen, const QList<TElement*>& elements)
{
    std::vector<TGeometry> out;
    for (const TElement* e : elements)
        if (const int index = screen.IndexOf(e); index >= 0)
            out.push_back(TGeometry::Of(*e, index));
    std::sort(out.begin(), out.end(),
              [](const TGeometry& a, const TGeometry& b) { return a.Index < b.Index; });
    return out;
}

// The geometry `elements` of `screen` take by `rule` (a model rule that moves or resizes them in
// place), worked out on the live elements and put back at once: only the step changes them.
std::vector<TGeometry> Proposed(TProject& project, TLCD& screen, const QList<TElement*>& elements,
                                const std::function<void()>& rule)
{
    // The rule and the restore run while a TProject::TEdit is held. The old geometry is put back
    // by stacking index, so the result only holds for a rule that neither adds, removes nor
    // reorders elements.
    const std::vector<TGeometry> now = Geometries(screen, elements);
    const TProject::TEdit edit(project);
    rule();
    std::vector<TGeometry> proposed = Geometries(screen, elements);
    for (const TGeometry& g : now)
        g.ApplyTo(*screen.Item(g.Index));
    return proposed;
}

// Pushes the step that gives `elements` the geometry `after`.
void PushGeometry(TProject& project, TLCD& screen, const QList<TElement*>& elements,
                  std::vector<TGeometry> after, int gesture, const TStepName& text)
{
    // Before is read from the live elements. With no change and no gesture (gesture <= 0), nothing
    // is pushed.
    std::vector<TGeometry> before = Geometries(screen, elements);
    const bool same = after == before;
    if (same && gesture <= 0)
        return;
    auto* command = new TGeometryCommand(project, project.IndexOfScreen(&screen), std::move(before),
                                         std::move(after), screen.Zoom, gesture, text);
    // An unchanged geometry under a gesture is still pushed, marked obsolete. Qt does not redo an
    // obsolete command and drops it when no earlier step merges with it.
    command->setObsolete(same);
    project.Push(command);
}

void MoveInStack(TProject& project, TElement& element, bool toFront, const TStepName& text)
{
    TLCD& screen = *element.Screen;
    const int from = screen.IndexOf(&element);
    // Front is the last index and back is index 0. With 4 elements and the element at index 3, "to
    // front" gives from == to, and no step is pushed.
    const int to = toFront ? screen.Count() - 1 : 0;
    if (from != to)
        project.Push(new TStackOrderCommand(project, project.IndexOfScreen(&screen), from, to, text));
}

// Pushes the step that gives the elements of `screen` their new fields, each where it differs.
bool PushElementData(TProject& project, TLCD& screen, const QList<TElementEdit>& edits, const TStepName& text)
{
    // The first edit for an element wins. Later edits of the same index, elements not on the
    // screen and data of the same design as the element's are all left out. Returns false, with no
    // step, when nothing is left.
    QList<TPlacedElement> values;
    for (const TElementEdit& edit : edits)
        if (const int index = screen.IndexOf(edit.Element);
            index >= 0 && !SameDesign(edit.Element->Data(), edit.Data) &&
            std::none_of(values.cbegin(), values.cend(),
                         [&](const TPlacedElement& v) { return v.Index == index; }))
            values.append({index, edit.Data});
    if (values.isEmpty())
        return false;
    project.Push(new TElementChangeCommand(project, project.IndexOfScreen(&screen), std::move(values),
                                           screen.Zoom, text));
    return true;
}

void PushLook(TProject& project, TLCD& screen, TScreenLook look, const TStepName& text)
{
    // Pushes nothing when the look equals the screen's current look.
    if (!(look == TScreenLook::Of(screen)))
        project.Push(new TScreenLookCommand(project, project.IndexOfScreen(&screen), std::move(look), text));
}

// A copy of the clock or the animation to work a change out on: the project's own stays as it is
// until the step changes it.
TSplash SplashCopy(const TProject& project)
{
    TSplash copy = project.Splash();
    // The copy must not report its changes through the project's modification callback, so that
    // callback is cleared on it.
    copy.OnModified = nullptr;
    return copy;
}

TAnimation AnimationCopy(const TProject& project)
{
    TAnimation copy = project.Animation();
    copy.OnModified = nullptr;
    return copy;
}

void PushClock(TProject& project, TSplash::TClockState clock, const TStepName& text)
{
    // Pushes nothing when the clock state would stay the same.
    if (!(clock == project.Splash().ClockState()))
        project.Push(new TClockCommand(project, std::move(clock), text));
}

// The clock as `change` leaves a copy of the splash screen, pushed as one step named `text`.
void ChangeClock(TProject& project, const TStepName& text, const std::function<void(TSplash&)>& change)
{
    // Only the resulting clock state leaves the copy; the project's splash screen changes when the
    // command runs.
    TSplash copy = SplashCopy(project);
    change(copy);
    PushClock(project, copy.ClockState(), text);
}

void PushAnimation(TProject& project, TAnimation::TState animation, const TStepName& text)
{
    if (!(animation == project.Animation().State()))
        project.Push(new TAnimationCommand(project, std::move(animation), text));
}

} // namespace

TElement* DropElement(TProject& project, TLCD& screen, int kind, QPoint point)
{
    // The power-fail screen is recognised by identity; every other screen places by the work
    // rules.
    const TScreenRole role = &screen == &project.PowerFail() ? TScreenRole::PowerFail : TScreenRole::Work;
    // The placement rules make the element on the screen; it is taken away again at once, and the
    // step puts it back.
    QList<TPlacedElement> placed;
    {
        const TProject::TEdit edit(project);
        // Drop may change the selection and the group, so both are saved first and restored once
        // the dropped element is removed again.
        TElement* const selected = screen.SelectedElement;
        const QList<TElement*> group = screen.Group;
        TElement* e = Drop(screen, role, kind, point);
        // Returns null with no step when the rules refuse the drop.
        if (!e)
            return nullptr;
        // The index and data are taken before the element is deleted; the step reinserts it there.
        placed.append({screen.IndexOf(e), e->Data()});
        screen.DeleteElement(e);
        screen.SelectElement(selected);
        screen.Group = group;
    }
    const int index = placed.first().Index;
    project.Push(new TElementsPresenceCommand(
        project, project.IndexOfScreen(&screen), std::move(placed), screen.Zoom, true,
        Text(QT_TRANSLATE_NOOP("TProject", "Drop element")), role == TScreenRole::Work));
    // Returns the element the step put at the recorded index, or null if the screen now holds
    // fewer elements than that.
    return index < screen.Count() ? screen.Item(index) : nullptr;
}

bool DeleteElements(TProject& project, TLCD& screen, const QList<TElement*>& elements)
{
    return DeleteElements(project, screen, elements, QT_TRANSLATE_NOOP("TProject", "Delete 1 element"),
                          QT_TRANSLATE_NOOP("TProject", "Delete %1 elements"));
}

bool DeleteElements(TProject& project, TLCD& screen, const QList<TElement*>& elements, const char* one,
                    const char* many)
{
    // Elements not on `screen` are skipped. Sorting and then removing equal indices deletes an
    // element listed twice only once, so {a, a, b} counts 2 and reads "Delete 2 elements". Returns
    // false with no step when nothing is left.
    QList<TPlacedElement> gone;
    for (const TElement* e : elements)
        if (const int index = screen.IndexOf(e); index >= 0)
            gone.append({index, e->Data()});
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.Index < b.Index; });
    gone.erase(std::unique(gone.begin(), gone.end(),
                           [](const auto& a, const auto& b) { return a.Index == b.Index; }),
               gone.end());
    if (gone.isEmpty())
        return false;
    const int n = int(gone.size());
    project.Push(new TElementsPresenceCommand(project, project.IndexOfScreen(&screen), std::move(gone),
                                              screen.Zoom, false, CountText(one, many, n)));
    return true;
}

int NextGesture()
{
    // The counter is shared by the whole process and starts at 1. After the largest int it wraps
    // back to 1, so it never yields 0 or a negative number, which PushGeometry takes as no
    // gesture.
    static int last = 0;
    last = last == std::numeric_limits<int>::max() ? 1 : last + 1;
    return last;
}

void DragElementStep(TProject& project, TElement& element, QPoint point, int gesture)
{
    // Pointer moves count only while the press is dragging; otherwise no step.
    if (!element.Dragging)
        return;
    TLCD& screen = *element.Screen;
    const QList<TElement*> changed = DragChanges(element);
    // DragElement works the move out on the live elements, Proposed undoes it, and the pushed step
    // applies it.
    std::vector<TGeometry> after = Proposed(project, screen, changed, [&] { DragElement(element, point); });
    PushGeometry(project, screen, changed, std::move(after), gesture, DragText(element, int(changed.size())));
}

TPressState PressState(TElement& element)
{
    TPressState state;
    // Snapshot at press time of what the drag changes and their geometry; CancelDragStep returns
    // them to it.
    state.Elements = DragChanges(element);
    state.Geometry = Geometries(*element.Screen, state.Elements);
    return state;
}

void CancelDragStep(TProject* project, TElement& element, const TPressState& atPress, int gesture)
{
    TLCD& screen = *element.Screen;
    // Dragging is cleared before anything else, so the press ends even when nothing moved.
    element.Dragging = false;
    if (Geometries(screen, atPress.Elements) == atPress.Geometry)
        return;
    // With no project, the press geometry is applied straight to the screen, skipping indices no
    // longer on it. The screen is marked modified and redrawn, and no undo step is pushed.
    if (!project) {
        for (const TGeometry& g : atPress.Geometry)
            if (g.Index >= 0 && g.Index < screen.Count())
                g.ApplyTo(*screen.Item(g.Index));
        screen.MarkModified();
        screen.Invalidate();
        return;
    }
    // With a project, the return to the press geometry is pushed under the same gesture as the
    // drag's moves.
    PushGeometry(*project, screen, atPress.Elements, atPress.Geometry, gesture,
                 DragText(element, int(atPress.Elements.size())));
}

void ReleaseElementStep(TProject& project, TElement& element, int gesture)
{
    TLCD& screen = *element.Screen;
    // The group alone may not hold the pressed element, which ReleaseElement also changes, so it
    // is added.
    QList<TElement*> moved = Dragged(element);
    if (!moved.contains(&element))
        moved.append(&element);
    std::vector<TGeometry> after = Proposed(project, screen, moved, [&] { ReleaseElement(element); });
    // ReleaseElement ends the press itself, which is no part of the design.
    element.Dragging = false;
    // Only the panel positions follow here: the step merges into the gesture's moves, or is its own
    // when they were of other elements.
    if (after != Geometries(screen, moved))
        PushGeometry(project, screen, moved, std::move(after), gesture, DragText(element, int(moved.size())));
}

namespace {

TStepName AlignText(TAlign command)
{
    // SameHeight breaks out to the final return, which also names any value the switch does not
    // list.
    switch (command) {
    case TAlign::Left:
        return Text(QT_TRANSLATE_NOOP("TProject", "Align left"));
    case TAlign::Right:
        return Text(QT_TRANSLATE_NOOP("TProject", "Align right"));
    case TAlign::Top:
        return Text(QT_TRANSLATE_NOOP("TProject", "Align top"));
    case TAlign::Bottom:
        return Text(QT_TRANSLATE_NOOP("TProject", "Align bottom"));
    case TAlign::HCentre:
        return Text(QT_TRANSLATE_NOOP("TProject", "Align horizontal centres"));
    case TAlign::VCentre:
        return Text(QT_TRANSLATE_NOOP("TProject", "Align vertical centres"));
    case TAlign::DistributeH:
        return Text(QT_TRANSLATE_NOOP("TProject", "Distribute horizontally"));
    case TAlign::DistributeV:
        return Text(QT_TRANSLATE_NOOP("TProject", "Distribute vertically"));
    case TAlign::SameWidth:
        return Text(QT_TRANSLATE_NOOP("TProject", "Make same width"));
    case TAlign::SameHeight:
        break;
    }
    return Text(QT_TRANSLATE_NOOP("TProject", "Make same height"));
}

// The geometry `elements` take in `boxes`. Only the elements whose box changes are touched, so that
// an element the command leaves alone keeps its window geometry exactly.
std::vector<TGeometry> Boxed(TProject& project, TLCD& screen, const QList<TElement*>& elements,
                             const std::vector<TPanelBox>& boxes)
{
    // `boxes` runs parallel to `elements`: box i is for element i, so both need the same length
    // and order.
    return Proposed(project, screen, elements, [&] {
        for (int i = 0; i < int(elements.size()); ++i)
            if (!(PanelBox(*elements[i]) == boxes[size_t(i)]))
                ApplyBox(*elements[i], boxes[size_t(i)]);
    });
}

} // namespace

bool AlignElements(TProject& project, TLCD& screen, const QList<TElement*>& elements, TAlign command)
{
    // The selection is put in stacking order before CanAlign and AlignedBoxes, so the boxes match
    // the order Boxed expects. Returns false, with no step, when the command is refused or moves
    // nothing.
    const QList<TElement*> selected = InStackingOrder(screen, elements);
    if (!CanAlign(command, selected))
        return false;
    std::vector<TGeometry> after = Boxed(project, screen, selected, AlignedBoxes(command, selected));
    if (after == Geometries(screen, selected))
        return false;
    // Gesture 0 makes each alignment a step of its own.
    PushGeometry(project, screen, selected, std::move(after), 0, AlignText(command));
    return true;
}

bool MoveElementsBy(TProject& project, TLCD& screen, const QList<TElement*>& elements, int dx, int dy,
                    int gesture)
{
    // Elements not on the screen drop out; an empty result moves nothing and pushes nothing.
    const QList<TElement*> moving = InStackingOrder(screen, elements);
    if (moving.isEmpty())
        return false;
    std::vector<TPanelBox> boxes;
    for (const TElement* e : moving)
        boxes.push_back(MovedBox(PanelBox(*e), dx, dy, PanelSize(screen)));
    std::vector<TGeometry> after = Boxed(project, screen, moving, boxes);
    const bool moved = after != Geometries(screen, moving);
    // A press held at the edge still belongs to its run: it merges and changes nothing.
    PushGeometry(project, screen, moving, std::move(after), gesture,
                 CountText(QT_TRANSLATE_NOOP("TProject", "Move 1 element"),
                           QT_TRANSLATE_NOOP("TProject", "Move %1 elements"), int(moving.size())));
    // Reports whether anything moved, although the step was offered either way.
    return moved;
}
// Any change of the stack's index or clean state ends the current run of arrow presses, except one
// made during this object's own Press. The lambdas capture `this`, so the destructor disconnects
// them.
TArrowMoves::TArrowMoves(TProject& project) : project_(project)
{
    QUndoStack* stack = &project.UndoStack();
    index_ = QObject::connect(stack, &QUndoStack::indexChanged, stack, [this] {
        if (!pressing_)
            End();
    });
    clean_ = QObject::connect(stack, &QUndoStack::cleanChanged, stack, [this] {
        if (!pressing_)
            End();
    });
}

TArrowMoves::~TArrowMoves()
{
    QObject::disconnect(index_);
    QObject::disconnect(clean_);
}

bool TArrowMoves::Press(TLCD& screen, int dx, int dy)
{
    // An empty selection returns false and starts no run.
    const QList<TElement*> selection = Selection(screen);
    if (selection.isEmpty())
        return false;
    // A run gets its gesture number on its first press, and later presses reuse it while it stays
    // positive.
    if (gesture_ <= 0)
        gesture_ = NextGesture();
    pressing_ = true;
    try {
        MoveElementsBy(project_, screen, selection, dx, dy, gesture_);
    } catch (...) {
        // `pressing_` is cleared before rethrowing, so later stack changes still end the run.
        pressing_ = false;
        throw;
    }
    pressing_ = false;
    // True whenever there was a selection, even when the press was held at the edge and moved
    // nothing.
    return true;
}

bool ChangeElements(TProject& project, TLCD& screen, const QList<TElementEdit>& edits, const TStepName& text)
{
    // False, with no step, when no edit differs from its element.
    return PushElementData(project, screen, edits, text);
}

bool CopyElementProperties(TProject& project, TElement& target, const TElement& source)
{
    // The properties are copied onto a copy of `target` at the project's zoom, and the target
    // changes only through the pushed step.
    const TElementCopy copy(target);
    if (!CopyProperties(*copy, source, project.Screens().Zoom))
        return false;
    // True once CopyProperties accepts, even when the result matches the target's design and so no
    // step is pushed.
    PushElementData(project, *target.Screen, {{&target, copy.Data()}},
                    Text(QT_TRANSLATE_NOOP("TProject", "Copy properties")));
    return true;
}

void PickElementColor(TProject& project, TElement& target, TColor color, bool background)
{
    const TElementCopy copy(target);
    ApplyPickedColor(*copy, color, background);
    // Pushes nothing when the picked colour leaves the element's design as it was.
    PushElementData(project, *target.Screen, {{&target, copy.Data()}},
                    Text(QT_TRANSLATE_NOOP("TProject", "Pick colour")));
}

bool BringToFront(TProject& project, TElement& element)
{
    // False only when the element is not on its screen. An element already at the front still
    // returns true, with no step.
    if (element.Screen->IndexOf(&element) < 0)
        return false;
    MoveInStack(project, element, true, Text(QT_TRANSLATE_NOOP("TProject", "Bring to front")));
    return true;
}

bool SendToBack(TProject& project, TElement& element)
{
    if (element.Screen->IndexOf(&element) < 0)
        return false;
    MoveInStack(project, element, false, Text(QT_TRANSLATE_NOOP("TProject", "Send to back")));
    return true;
}

bool SetLayout(TProject& project, TLCD& screen, bool landscape)
{
    // False when the screen already has that layout; every other field of the look is kept.
    if (screen.Landscape == landscape)
        return false;
    TScreenLook look = TScreenLook::Of(screen);
    look.Landscape = landscape;
    PushLook(project, screen, std::move(look),
             landscape ? Text(QT_TRANSLATE_NOOP("TProject", "Landscape"))
                       : Text(QT_TRANSLATE_NOOP("TProject", "Portrait")));
    return true;
}

bool SetBackgroundColor(TProject& project, TLCD& screen, TColor color)
{
    // False when the colour is already the screen's.
    if (screen.BackgroundColor == color)
        return false;
    TScreenLook look = TScreenLook::Of(screen);
    look.BackgroundColor = color;
    PushLook(project, screen, std::move(look), Text(QT_TRANSLATE_NOOP("TProject", "Background colour")));
    return true;
}

void LoadBackground(TProject& project, TLCD& screen, const QString& file, const TStepName& text)
{
    // Read on a screen of its own: a picture that cannot be decoded changes nothing.
    TLCD reader;
    reader.SetBackground(file);
    // Only the picture and its file name are taken from the reader; every other field keeps the
    // screen's value.
    TScreenLook look = TScreenLook::Of(screen);
    look.Background = reader.Background;
    look.BackgroundFile = reader.BackgroundFile;
    PushLook(project, screen, std::move(look), text);
}

bool ClearBackground(TProject& project, TLCD& screen)
{
    TScreenLook look = TScreenLook::Of(screen);
    look.Background = QImage();
    look.BackgroundFile.clear();
    // False, with no step, when the screen had neither a picture nor a file name.
    if (look == TScreenLook::Of(screen))
        return false;
    PushLook(project, screen, std::move(look), Text(QT_TRANSLATE_NOOP("TProject", "Clear background")));
    return true;
}

TLCD* AddScreen(TProject& project)
{
    // The new screen is appended at the current count and returned once the step has added it.
    const int index = project.Screens().Count();
    project.Push(
        new TScreenPresenceCommand(project, index, true, Text(QT_TRANSLATE_NOOP("TProject", "Add screen"))));
    return project.ScreenAt(index);
}

bool DeleteScreen(TProject& project, int index)
{
    // The last remaining screen cannot be deleted: with one screen, index 0 returns false.
    if (index < 0 || index >= project.Screens().Count() || project.Screens().Count() <= 1)
        return false;
    project.Push(new TScreenPresenceCommand(project, index, false,
                                            Text(QT_TRANSLATE_NOOP("TProject", "Delete screen"))));
    return true;
}

bool MoveScreen(TProject& project, int from, int to)
{
    const int count = project.Screens().Count();
    // Both indices must be in range and different; otherwise false with no step.
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    project.Push(
        new TScreenOrderCommand(project, from, to, Text(QT_TRANSLATE_NOOP("TProject", "Move screen"))));
    return true;
}

void SetClockShown(TProject& project, bool on)
{
    ChangeClock(project, Text(QT_TRANSLATE_NOOP("TProject", "Clock")),
                [&](TSplash& clock) { clock.SetClockShown(on); });
}

void SetClockTransparent(TProject& project, bool on)
{
    ChangeClock(project, Text(QT_TRANSLATE_NOOP("TProject", "Clock transparency")),
                [&](TSplash& clock) { clock.SetClockTransparent(on); });
}

void SetDigitWidth(TProject& project, int width)
{
    // Width and height share the step name "Digit size".
    ChangeClock(project, Text(QT_TRANSLATE_NOOP("TProject", "Digit size")),
                [&](TSplash& clock) { clock.SetDigitWidth(width); });
}

void SetDigitHeight(TProject& project, int height)
{
    ChangeClock(project, Text(QT_TRANSLATE_NOOP("TProject", "Digit size")),
                [&](TSplash& clock) { clock.SetDigitHeight(height); });
}

void SetClockDigitColor(TProject& project, TColor color)
{
    ChangeClock(project, Text(QT_TRANSLATE_NOOP("TProject", "Clock colour")),
                [&](TSplash& clock) { clock.SetClockDigitColor(color); });
}

void EndClockFieldDrag(TProject& project, const TSplash::TClockState& since, ClockField field)
{
    // The copy is taken from the live splash screen while it still holds the drag's preview, and
    // only then is the live one reset to `since`. In the other order the preview would be lost.
    TSplash copy = SplashCopy(project);
    copy.EndFieldDrag(field);
    {
        // The drag's moves were its preview: the step makes the whole move.
        const TProject::TEdit edit(project);
        project.Splash().SetClockState(since);
    }
    // The step goes from `since` to the drag's end state, and nothing is pushed when the field
    // ended where it started.
    PushClock(project, copy.ClockState(), Text(QT_TRANSLATE_NOOP("TProject", "Move clock field")));
}

void LoadAnimation(TProject& project, const QString& file)
{
    TAnimation copy = AnimationCopy(project);
    // Nothing is pushed when loading leaves the animation's state unchanged.
    copy.LoadAnimation(file);
    PushAnimation(project, copy.State(), Text(QT_TRANSLATE_NOOP("TProject", "Load animated GIF")));
}

void ClearAnimation(TProject& project)
{
    TAnimation copy = AnimationCopy(project);
    copy.Clear();
    PushAnimation(project, copy.State(), Text(QT_TRANSLATE_NOOP("TProject", "Clear animated GIF")));
}

bool DeleteFrame(TProject& project, int row)
{
    TAnimation copy = AnimationCopy(project);
    // False, with no step, when the copy refuses to delete `row`.
    if (!copy.DeleteFrame(row))
        return false;
    PushAnimation(project, copy.State(), Text(QT_TRANSLATE_NOOP("TProject", "Delete frame")));
    return true;
}

void EndAnimationDrag(TProject& project, const TAnimation::TState& since)
{
    // Same order as EndClockFieldDrag: copy the previewed state, end the drag on the copy, reset
    // the live animation to `since`, then push the difference.
    TAnimation copy = AnimationCopy(project);
    copy.EndDrag();
    {
        const TProject::TEdit edit(project);
        project.Animation().SetState(since);
    }
    PushAnimation(project, copy.State(), Text(QT_TRANSLATE_NOOP("TProject", "Move animation")));
}

void ChangeDither(TProject& project, TDither mode)
{
    const TDither before = project.Dither();
    // No step when the mode is already set.
    if (before == mode)
        return;
    project.Push(new TDitherCommand(project, before, mode));
}

bool BringOntoScreen(TProject& project, TLCD& screen, const QList<TElement*>& elements)
{
    // Each element moves the least that puts it on the screen, as a drag to the edge would leave it.
    const QList<TElement*> selected = InStackingOrder(screen, elements);
    if (selected.isEmpty())
        return false;
    std::vector<TPanelBox> boxes;
    for (const TElement* e : selected)
        boxes.push_back(MovedBox(PanelBox(*e), 0, 0, PanelSize(screen)));
    std::vector<TGeometry> after = Boxed(project, screen, selected, boxes);
    const std::vector<TGeometry> before = Geometries(screen, selected);
    int moved = 0;
    // Only the elements that really move are counted, so 3 selected with 1 off the screen reads
    // "Bring 1 element onto the screen". before and after pair up because Geometries sorts both by
    // stacking index.
    for (size_t i = 0; i < after.size(); ++i)
        moved += after[i] != before[i] ? 1 : 0;
    if (moved == 0)
        return false;
    PushGeometry(project, screen, selected, std::move(after), 0,
                 CountText(QT_TRANSLATE_NOOP("TProject", "Bring 1 element onto the screen"),
                           QT_TRANSLATE_NOOP("TProject", "Bring %1 elements onto the screen"), moved));
    return true;
}
