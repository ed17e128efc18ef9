#pragma once

// The undo steps of the splash screen: the clock (switch, transparency, digit size and colours,
// the fields' places) and the animation (the GIF loaded, cleared, a frame deleted, its place).

#include "document/undocommands.h"

// The clock's other settings, swapped with the splash screen's own by redo and by undo.
class TClockCommand : public TProjectCommand
{
  public:
    TClockCommand(TProject& project, TSplash::TClockState clock, const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }
    void Announce(bool) override { emit project_.SplashChanged(); }

  private:
    void Swap();
    TSplash::TClockState clock_;
};

// The animation's other state, swapped with the project's own by redo and by undo.
class TAnimationCommand : public TProjectCommand
{
  public:
    TAnimationCommand(TProject& project, TAnimation::TState animation, const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }
    void Announce(bool) override { emit project_.SplashChanged(); }

  private:
    void Swap();
    TAnimation::TState animation_;
};
