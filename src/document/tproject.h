#pragma once

// The open project: its work screens, the power-fail screen, the splash screen and its animation,
// and the file it came from. The designer's window and the headless tool each hold one. Changes of
// the design are steps on its undo stack (document/edits.h makes them, document/undocommands.h
// records them); each step tells what it changed through the typed signals below, which the
// window's views, its enabling rules and the recovery copy follow, and whether the design differs
// from its file reaches the one ModifiedChanged signal.

#include "model/tlcd.h"
#include "model/tlcdlist.h"
#include "output/animation.h"
#include "output/generate.h"
#include "output/splash.h"
#include "output/splashheader.h"
#include "project/lcdfile.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <functional>

// Undo steps kept unless the settings say otherwise.
inline constexpr int DefaultUndoLimit = 500;

class TProject : public QObject
{
    Q_OBJECT

  public:
    explicit TProject(QObject* parent = nullptr);
    ~TProject() override;

    TLCDList& Screens() { return list_; }
    const TLCDList& Screens() const { return list_; }
    TLCD& PowerFail() { return powerFail_; }
    const TLCD& PowerFail() const { return powerFail_; }
    TSplash& Splash() { return splash_; }
    const TSplash& Splash() const { return splash_; }
    TAnimation& Animation() { return animation_; }
    const TAnimation& Animation() const { return animation_; }

    // The project file; empty for a project never saved.
    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }
    // The form Save writes: the one the project was opened in, or set for a new file.
    TProjectForm Form() const { return form_; }
    void SetForm(TProjectForm form) { form_ = form; }

    // Whether the design differs from its file: any work screen, the list, the power-fail screen, the
    // splash settings or the animation changed since the last open, save or SetModified(false).
    // Undoing or redoing back to the saved state makes it unmodified again; a change made outside the
    // undo stack (see TEdit) means the saved state can no longer be reached that way.
    bool Modified() const { return modified_; }
    // True: the design counts as changed and the saved state as unreachable by undo; false: the
    // design as it stands is the saved state.
    void SetModified(bool on);
    // A change that belongs to no single screen (a page added, the splash settings) counts as the
    // list's, as the project file's readers have always seen it.
    void MarkModified() { list_.SetModified(true); }

    // The splash settings as the project header holds them, with the project's dithering.
    SplashSettings GatherSplash() const
    {
        SplashSettings s = GatherSplashSettings(splash_, animation_);
        s.Dither = dither_;
        return s;
    }

    // How the project's pictures go to RGB565. SetDither changes it outside the undo stack (open,
    // new, a command's undo and redo); the designer's settings change it through ChangeDither.
    TDither Dither() const { return dither_; }
    void SetDither(TDither mode);

    // Empties the project as the New command does: every work screen but the first is removed (a
    // project without any gets one), the first is emptied on a white background, and the project has
    // no file name. ScreensReset tells the views.
    void New();
    // A window shows one work screen at least: a project without any gets an empty one, which is no
    // change of the design (ScreensReset tells the views).
    void KeepOneScreen();

    struct TOpenResult : TLoadResult
    {
        // Why the animation the project names could not be loaded; empty when it was, or none is named.
        QString AnimationError;
    };

    // Reads `fileName` (refused whole with TError, the project untouched, when it is damaged), then
    // replaces the work screens (ScreensReset tells the views), gives the splash screen the first work screen's size,
    // applies the splash settings as an open does and, with the clock shown, picks the clock
    // background colour under the hours field. The file becomes the project's, and the project counts
    // as modified exactly when a picture had to be asked for. A GIF that cannot be decoded leaves the
    // animation as it was and is reported in AnimationError; the rest of the project is loaded.
    TOpenResult Open(const QString& fileName);

    // Opens a recovery copy (the bytes of a project file) as the project `projectFile` it was made of
    // (empty for one never saved), as Open does that file: the project takes its name and `form`, and
    // counts as modified, so that Save writes the project file. TError when the copy is damaged.
    TOpenResult OpenRecovered(const QByteArray& lcd, const QString& projectFile, TProjectForm form);

    // Saves atomically to `fileName` in Form(); on success it becomes the project's file and the project is
    // unmodified. TError on failure, nothing changed.
    void Save(const QString& fileName);

    // --- undo ------------------------------------------------------------------------------------
    // Every change of the design that can be undone is a command on this stack; the commands find
    // their screens by ScreenAt, so the stack is emptied whenever the screens change in another way
    // (open, new).
    QUndoStack& UndoStack() { return undo_; }
    // Pushes a step of the document's operations: the stack runs its redo(), which makes the change.
    void Push(QUndoCommand* command);
    // True while Push runs: the redo being run is the change the user just made, not a replay.
    bool Pushing() const { return pushing_; }
    // Sets how many steps are kept (0: no limit); empties the stack when it holds any.
    void SetUndoLimit(int limit);

    // Names the state of the design as far as the stack tells it: the step it stands after and the
    // count of changes made outside the stack (or merged into a step). Equal revisions: the same
    // design; an undo back to a state gives its revision again.
    struct TRevision
    {
        const void* Step = nullptr;
        qint64 Outside = 0;
        bool operator==(const TRevision&) const = default;
    };
    TRevision Revision() const;
    // A change the revision cannot see by the stack's step: a change outside the stack or a step
    // merged into the one before.
    void NoteOutsideChange();

    // While one lives, changes of the design are being made for a command about to be pushed (or by
    // a command's undo or redo) and keep the saved state reachable. Nested scopes are fine.
    class TEdit
    {
      public:
        explicit TEdit(TProject& project) : project_(project) { ++project_.editDepth_; }
        ~TEdit() { --project_.editDepth_; }
        TEdit(const TEdit&) = delete;
        TEdit& operator=(const TEdit&) = delete;

      private:
        TProject& project_;
    };

    // The screen of a command: a work screen by page index, the power-fail screen for PowerFailIndex;
    // null for an index that names none.
    static constexpr int PowerFailIndex = -1;
    TLCD* ScreenAt(int index);
    // The index ScreenAt takes for `screen`; -2 for a screen of no part of this project.
    int IndexOfScreen(const TLCD* screen) const;

    // A new empty work screen at page `index` with the list's display settings (zoom, grid, order
    // numbers, layout), for a command that adds one: making it is no change of the design by itself.
    TLCD* MakeScreen(int index);
    // The work screen taken away and destroyed (the list tells ScreenDestroying first), or moved from
    // page `from` to page `to`, for a command.
    void DropScreen(TLCD* screen);
    void MoveScreen(int from, int to);

    // The Generate job for this project, with the output folder named after the project file unless
    // `outputFolder` is given.
    TGenerateJob GenerateJob(const QString& resFolder, const QString& outputFolder = {});

  signals:
    void ModifiedChanged(bool modified);
    // A step was undone or redone: whoever shows the design beyond its screens' views (the budget,
    // the layout switch, the clock controls) shows it again.
    void StepReplayed();
    // The project's dithering changed (by the settings, undo, redo, open or new).
    void DitherChanged(TDither mode);

    // What changed, sent by the commands as a step is made, undone or redone, so that each view
    // follows what it shows instead of looking for changes. Screens are named as ScreenAt takes them.
    void ScreenInserted(int index);
    void ScreenRemoved(int index);
    void ScreenMoved(int from, int to);
    // Elements of the screen came, went, moved or changed their fields.
    void ElementsChanged(int screen);
    // The screen's layout, background colour or picture changed.
    void ScreenChanged(int screen);
    // The splash clock or the animation changed.
    void SplashChanged();
    // Every work screen was replaced or emptied at once (open, new): views make their pages again.
    void ScreensReset();
    // Any change of the design, a command's or one made outside the stack: what keeps a copy of the
    // design (the recovery copy) listens here.
    void DesignChanged();

  private:
    void Recount();
    void Opened(TOpenResult& result, const QString& fileName);
    void NoteChange();
    void StackCleanChanged(bool clean);

    TLCDList list_;
    TLCD powerFail_;
    TSplash splash_;
    TAnimation animation_;
    QString fileName_;
    TProjectForm form_ = TProjectForm::Binary;
    TDither dither_ = TDither::None;
    bool modified_ = false;
    QUndoStack undo_;
    int editDepth_ = 0;
    bool pushing_ = false;
    qint64 outside_ = 0;
};
