#include "document/undo_splash.h"

TClockCommand::TClockCommand(TProject& project, TSplash::TClockState clock, const TStepName& text)
    : TProjectCommand(project, NoScreen, text), clock_(std::move(clock))
{}

void TClockCommand::Swap()
{
    TSplash::TClockState now = project_.Splash().ClockState();
    project_.Splash().SetClockState(clock_);
    clock_ = std::move(now);
    project_.MarkModified();
}

qsizetype TClockCommand::HeldBytes(QSet<qint64>& seen) const
{
    qsizetype n = sizeof(*this);
    for (const QImage& p : clock_.Pictures)
        n += ImageBytes(p, seen);
    return n;
}

TAnimationCommand::TAnimationCommand(TProject& project, TAnimation::TState animation, const TStepName& text)
    : TProjectCommand(project, NoScreen, text), animation_(std::move(animation))
{}

void TAnimationCommand::Swap()
{
    TAnimation::TState now = project_.Animation().State();
    project_.Animation().SetState(animation_);
    animation_ = std::move(now);
    project_.MarkModified();
}

qsizetype TAnimationCommand::HeldBytes(QSet<qint64>& seen) const
{
    qsizetype n = sizeof(*this) + TextBytes(animation_.FileName) +
                  qsizetype(animation_.Frames.capacity() * sizeof(TAnimationFrame));
    for (const TAnimationFrame& f : animation_.Frames)
        n += TextBytes(f.Caption) + ImageBytes(f.Picture, seen);
    return n;
}
