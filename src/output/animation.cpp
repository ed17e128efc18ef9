#include "output/animation.h"

#include "output/dragrules.h"
#include "output/splash.h"

void TAnimation::markModified()
{
    if (OnModified)
        OnModified();
}

void TAnimation::LoadAnimation(const QString& file, const QString& name)
{
    TAnimationFrames read = ReadAnimationFrames(file); // throws before anything here changes
    frames_ = std::move(read.Frames);
    frameSize_ = read.Size;
    fileName_ = name.isEmpty() ? file : name;
    preview_.Restart();
    markModified();
}

void TAnimation::SetState(const TState& state)
{
    frames_ = state.Frames;
    frameSize_ = state.FrameSize;
    fileName_ = state.FileName;
    position_ = state.Position;
    preview_.SetPlace(state.Counter, state.Shown);
}

void TAnimation::Clear()
{
    frames_.clear();
    frameSize_ = QSize();
    fileName_.clear();
    preview_.Restart();
    position_ = QPoint(0, 0);
    markModified();
}

bool TAnimation::DeleteFrame(int index)
{
    if (index < 0 || index >= FrameCount())
        return false;
    frames_.erase(frames_.begin() + index);
    preview_.FrameRemoved(index, FrameCount());
    return true;
}

const QImage& TAnimation::PreviewPicture() const
{
    return frames_.empty() ? preview_.Placeholder() : frames_[size_t(preview_.Shown())].Picture;
}

void TAnimation::Drag(QPoint pressPoint, QPoint mousePoint, QSize screen)
{
    position_ = DragPosition(position_, pressPoint, mousePoint, PreviewSize(), screen);
}

void TAnimation::EndDrag()
{
    markModified();
}
