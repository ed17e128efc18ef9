#pragma once

// The undo steps of the splash screen: the clock (switch, transparency, digit size and colours,
// the fields' places) and the animation (the GIF loaded, cleared, a frame deleted, its place).

#include "document/undocommands.h"

// The clock's settings as a step keeps them.
struct TClockValue
{
    using TValue = TSplash::TClockState;
    static TValue Of(const TProject& project) { return project.Splash().ClockState(); }
    static void Set(TProject& project, const TValue& value) { project.Splash().SetClockState(value); }
    static qsizetype Bytes(const TValue& value, QSet<qint64>& pictures);
};

// The animation's state as a step keeps it.
struct TAnimationValue
{
    using TValue = TAnimation::TState;
    static TValue Of(const TProject& project) { return project.Animation().State(); }
    static void Set(TProject& project, const TValue& value) { project.Animation().SetState(value); }
    static qsizetype Bytes(const TValue& value, QSet<qint64>& pictures);
};

// The splash screen's other value (`TKind` names which), swapped with the project's own by redo and
// by undo.
template <class TKind> class TSplashValueCommand : public TProjectCommand
{
  public:
    TSplashValueCommand(TProject& project, typename TKind::TValue value, const TStepName& text)
        : TProjectCommand(project, NoScreen, text), value_(std::move(value))
    {}
    qsizetype HeldBytes(QSet<qint64>& pictures) const override
    {
        return qsizetype(sizeof(*this)) + TKind::Bytes(value_, pictures);
    }

  protected:
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }
    void Announce(bool) override { emit project_.SplashChanged(); }

  private:
    void Swap()
    {
        typename TKind::TValue now = TKind::Of(project_);
        TKind::Set(project_, value_);
        value_ = std::move(now);
        project_.MarkModified();
    }
    typename TKind::TValue value_;
};

using TClockCommand = TSplashValueCommand<TClockValue>;
using TAnimationCommand = TSplashValueCommand<TAnimationValue>;
