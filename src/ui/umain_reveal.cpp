// Undo and redo show what they changed: the screen of the step becomes the one shown and the elements
// it changed become the selection, so that no step changes a screen out of sight.

#include "document/undocommands.h"
#include "model/editing.h"
#include "ui/designarea.h"
#include "ui/screenview.h"
#include "ui/scrtab.h"
#include "ui/umain.h"

#include <QHash>
#include <cstdlib>

void TMForm::CreateStepReveal()
{
    for (auto touched : {&TProject::ElementsChanged, &TProject::ScreenChanged, &TProject::ScreenInserted})
        connect(&project_, touched, this, [this](int index) { NoteStepScreen(index); });
    connect(&project_, &TProject::ScreenMoved, this, [this](int, int to) { NoteStepScreen(to); });
    connect(&project_, &TProject::ScreenRemoved, this, [this](int) {
        ForgetGoneScreens();
        NoteStepScreen(TProject::PowerFailIndex -
                       1); // no screen to show: the page that takes its place stays
    });
    connect(&project_, &TProject::SplashChanged, this,
            [this] { NoteStepScreen(TProject::PowerFailIndex - 1); });
    // A step just pushed was made where the user was looking: nothing to show.
    connect(&project_.UndoStack(), &QUndoStack::indexChanged, this, [this] {
        stepScreen_ = nullptr;
        stepChanged_.clear();
    });
}

QList<TElement*> TMForm::TakeElements(const TLCD& screen, TElementsShot& shot)
{
    TElementsShot now;
    now.Elements.reserve(screen.Count());
    now.Data.reserve(size_t(screen.Count()));
    for (const auto& e : screen.Elements()) {
        now.Elements.append(e.get());
        now.Data.push_back(e->Data());
    }
    QList<TElement*> changed;
    QHash<const TElement*, int> before;
    for (int i = 0; i < shot.Elements.size(); ++i)
        before.insert(shot.Elements[i], i);
    // Elements that came or whose design changed.
    for (int i = 0; i < now.Elements.size(); ++i) {
        const auto at = before.constFind(now.Elements[i]);
        if (at == before.constEnd() || !SameDesign(shot.Data[size_t(*at)], now.Data[size_t(i)]))
            changed.append(now.Elements[i]);
    }
    // Nothing else changed: an element moved in the stacking order, the one that moved furthest.
    if (changed.isEmpty() && before.size() == now.Elements.size()) {
        int furthest = 0;
        for (int i = 0; i < now.Elements.size(); ++i) {
            const auto at = before.constFind(now.Elements[i]);
            if (at == before.constEnd())
                continue;
            const int distance = std::abs(*at - i);
            if (distance > furthest) {
                furthest = distance;
                changed = {now.Elements[i]};
            }
        }
    }
    shot = std::move(now);
    return changed;
}

void TMForm::NoteStepScreen(int index)
{
    TLCD* screen = index >= TProject::PowerFailIndex ? project_.ScreenAt(index) : nullptr;
    stepScreen_ = screen;
    stepChanged_.clear();
    if (screen)
        stepChanged_ = TakeElements(*screen, shots_[screen]);
}

void TMForm::ForgetGoneScreens()
{
    for (auto it = shots_.begin(); it != shots_.end();) {
        if (project_.IndexOfScreen(it->first) < TProject::PowerFailIndex)
            it = shots_.erase(it);
        else
            ++it;
    }
}

void TMForm::RevealStep()
{
    TLCD* screen = stepScreen_;
    const QList<TElement*> changed = stepChanged_;
    stepScreen_ = nullptr;
    stepChanged_.clear();
    if (!screen)
        return;
    const int index = project_.IndexOfScreen(screen);
    if (index >= 0)
        ShowPage(index);
    else if (index != TProject::PowerFailIndex)
        return;
    if (!changed.isEmpty()) {
        SetSelection(*screen, changed);
        screen->Invalidate();
    }
    if (TScreenView* view = index >= 0 ? Page(index)->View : PowerFailView())
        designArea_->EnsureVisible(view, changed);
}
