#pragma once

// What every undo step of the project document shares. A step is pushed by one of the document's
// operations (document/edits.h) before anything changed: its redo() makes the change, its undo()
// takes it back. Each holds only what it changes (an element's fields, a few geometries, a screen's
// look, the clock settings) and finds its screens and elements by position: the work screen's page
// index (or the power-fail screen) and the place in that screen's stacking order. Positions stay
// right because every change of the screens or their elements is a step on the same stack, in order.
//
// The steps themselves live in files by family: undo_elements.h (elements on a screen),
// undo_screens.h (screens and their look), undo_splash.h (the clock and the animation) and
// undo_settings.h (the project's settings).

#include "document/tproject.h"
#include "model/telement.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <QUndoCommand>

// Whether two elements' designs are the same: every field a project file or the screen shows,
// not the selection or a press in progress.
bool SameDesign(const TElementData& a, const TElementData& b);

// What a step is called: its name in English, and for a step on several things the name with their
// number (%1). Shown in the active language, and again whenever that changes (RetranslateSteps).
struct TStepName
{
    TStepName(const char* one) : One(one) {}
    TStepName(const char* one, const char* many, int count) : One(one), Many(many), Count(count) {}
    QString Text() const;

    const char* One;
    const char* Many = nullptr;
    int Count = 1;
};

class TProjectCommand : public QUndoCommand
{
  public:
    TProjectCommand(TProject& project, int screen, const TStepName& text);
    void undo() final;
    void redo() final;

    // Memory the command holds: itself and what it points to. A picture is counted only when its
    // key is not yet in `pictures` (pictures are shared, with the design and between commands).
    virtual qsizetype HeldBytes(QSet<qint64>& pictures) const = 0;

    // Names the step again in the active language.
    void Retranslate() { setText(name_.Text()); }

    int ScreenIndex() const { return screen_; }

  protected:
    virtual void Undo() = 0;
    virtual void Redo() = 0;
    // Tells the project's views what the step changed, once it was made (`undone` false) or taken
    // back. By default: elements of the command's screen.
    virtual void Announce(bool undone);
    // The command's screen; null when the screens are no longer as the command knew them.
    TLCD* Screen() const { return project_.ScreenAt(screen_); }

    TProject& project_;
    const int screen_;

  private:
    TStepName name_;
};

// The splash and settings commands belong to no screen.
inline constexpr int NoScreen = -3;

// Every step on the stack named again in the active language.
void RetranslateSteps(QUndoStack& stack);

// The memory all commands on the project's stack hold.
qsizetype UndoStackBytes(const QUndoStack& stack);

// What the commands' HeldBytes count: a text's buffer, a picture not yet in `seen` (then added),
// the texts and pictures of an element's fields.
qsizetype TextBytes(const QString& s);
qsizetype TextBytes(const QByteArray& s);
qsizetype ImageBytes(const QImage& image, QSet<qint64>& seen);
qsizetype DataBytes(const TElementData& e, QSet<qint64>& seen);
