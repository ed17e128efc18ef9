#pragma once

// The operations of the project document: every change of the design the user makes, each pushed as
// one undo step (document/undo_*.h) whose redo() makes it. The window calls these and never changes
// a screen or an element of the project itself; so do the headless tests.

#include "document/tproject.h"
#include "document/undo_elements.h"
#include "model/align.h"

#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QString>

// Drops an element of `kind` at `point` by the placement rules (the power-fail screen's for the
// power-fail screen); null and no step when the rules refuse it.
TElement* DropElement(TProject& project, TLCD& screen, int kind, QPoint point);

// Deletes elements of `screen` as one step; elements of another screen are ignored. False (no
// step) when none is left.
bool DeleteElements(TProject& project, TLCD& screen, const QList<TElement*>& elements);
// The same as a step named `one` for one element and `many` (with %1) for more: Cut.
bool DeleteElements(TProject& project, TLCD& screen, const QList<TElement*>& elements, const char* one,
                    const char* many);

// A new gesture's number, for the moves of one press (or one run of arrow keys): the steps of a
// gesture merge into one.
int NextGesture();

// One pointer move of a press on `element` (editing.h's DragElement: a resize, the element's move
// or the group's), recorded under `gesture`.
void DragElementStep(TProject& project, TElement& element, QPoint point, int gesture);
// The press ended (editing.h's ReleaseElement), recorded under the same gesture.
void ReleaseElementStep(TProject& project, TElement& element, int gesture);

// What a press on `element` may move or resize, as it stood when the press began (after
// editing.h's PressElement): a cancelled press puts it back.
struct TPressState
{
    QList<TElement*> Elements;
    std::vector<TGeometry> Geometry;
};
TPressState PressState(TElement& element);
// Escape during a press on `element`: what the press moved or resized goes back where `atPress`
// found it and the press ends. The gesture's steps and this one merge into a step that changes
// nothing, which the stack drops: no undo step is left. Without a project the screen alone changes.
void CancelDragStep(TProject* project, TElement& element, const TPressState& atPress, int gesture);

// Aligns, distributes or sizes elements of `screen` (align.h's AlignedBoxes) as one step named after
// the command; false (no step) when the command cannot act on them or changes nothing.
bool AlignElements(TProject& project, TLCD& screen, const QList<TElement*>& elements, TAlign command);

// Moves elements of `screen` by (dx, dy) panel pixels, each kept on the screen, recorded under
// `gesture`; false when none moved.
bool MoveElementsBy(TProject& project, TLCD& screen, const QList<TElement*>& elements, int dx, int dy,
                    int gesture);

// Moves each of the elements of `screen` that reaches past an edge back onto it, the least distance
// that does (an element larger than the screen to its left or top edge), as one step; false (no step)
// when none had to move.
bool BringOntoScreen(TProject& project, TLCD& screen, const QList<TElement*>& elements);

// The arrow keys of one project: presses that follow each other are one gesture, so one undo step.
// Any other change of the undo stack (another step, undo, redo) and a save end the run.
class TArrowMoves
{
  public:
    explicit TArrowMoves(TProject& project);
    ~TArrowMoves();
    TArrowMoves(const TArrowMoves&) = delete;
    TArrowMoves& operator=(const TArrowMoves&) = delete;

    // One press: the selection of `screen` moves by (dx, dy) panel pixels; false when nothing is
    // selected.
    bool Press(TLCD& screen, int dx, int dy);
    // The next press starts a new step.
    void End() { gesture_ = 0; }

  private:
    TProject& project_;
    int gesture_ = 0;
    bool pressing_ = false;
    QMetaObject::Connection index_, clean_;
};

// An element's new fields, as a property window or a model rule gave them.
struct TElementEdit
{
    TElement* Element = nullptr;
    TElementData Data;
};
// Gives elements of `screen` new fields as one step named `text` (a property window's OK); elements
// of another screen and fields equal to the element's own are left out; false (no step) when nothing
// is left.
bool ChangeElements(TProject& project, TLCD& screen, const QList<TElementEdit>& edits, const TStepName& text);
// Copy properties: `target` takes `source`'s fields as CopyProperties (model/elementcommands.h) gives
// them, as one step; false when the kinds differ (no step).
bool CopyElementProperties(TProject& project, TElement& target, const TElement& source);
// A colour picked from the screen for `target` (ApplyPickedColor) as one step.
void PickElementColor(TProject& project, TElement& target, TColor color, bool background);

// To front, to back.
bool BringToFront(TProject& project, TElement& element);
bool SendToBack(TProject& project, TElement& element);

// A screen's layout, background colour and picture, each as one step; no step when it is already so.
bool SetLayout(TProject& project, TLCD& screen, bool landscape);
bool SetBackgroundColor(TProject& project, TLCD& screen, TColor color);
// The picture of `file` as the screen's background (TLCD::SetBackground's rules: TError for a file
// that cannot be decoded, and no step); `text` names the step.
void LoadBackground(TProject& project, TLCD& screen, const QString& file, const TStepName& text);
bool ClearBackground(TProject& project, TLCD& screen);

// Adds an empty work screen after the last (TProject::MakeScreen makes it) as one step and returns it.
TLCD* AddScreen(TProject& project);
// Deletes the work screen at page `index` (never the last one left) as one step.
bool DeleteScreen(TProject& project, int index);

// Moves the work screen at page `from` to page `to` as one step; false (no step) for a page that
// is not there or no move.
bool MoveScreen(TProject& project, int from, int to);

// The splash clock's settings, each as one step; no step when it is already so.
void SetClockShown(TProject& project, bool on);
void SetClockTransparent(TProject& project, bool on);
void SetDigitWidth(TProject& project, int width);
void SetDigitHeight(TProject& project, int height);
void SetClockDigitColor(TProject& project, TColor color);
// A clock field's drag ended: the field was moved live from where it stood in `since` (the clock at
// the press); the drag becomes one step from there.
void EndClockFieldDrag(TProject& project, const TSplash::TClockState& since, ClockField field);

// The animation: a GIF loaded (TError for one that cannot be decoded, and no step), cleared, a frame
// deleted (false, no step, for a row that is not there), each as one step.
void LoadAnimation(TProject& project, const QString& file);
void ClearAnimation(TProject& project);
bool DeleteFrame(TProject& project, int row);
// The animation's drag ended: it was moved live from where `since` (its state at the press) had it.
void EndAnimationDrag(TProject& project, const TAnimation::TState& since);

// Sets the project's dithering as one step; no step when it is already so.
void ChangeDither(TProject& project, TDither mode);
