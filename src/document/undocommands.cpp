/*
 * Gives every project undo step its shared machinery: comparing element designs, counting held
 * memory, naming steps and running them. A step's undo and redo both go through TProjectCommand,
 * which makes the change inside a TProject::TEdit scope, then calls Announce and signals a replay.
 * Memory counts share one set of picture cache keys across the whole stack, so a picture held by
 * several steps counts once.
 */
#include "document/undocommands.h"

#include <QCoreApplication>
#include <tuple>

namespace {

auto DesignFields(const TElementData& e)
{
    // Ties references to these fields so two elements compare field by field through the tuple's
    // ==; a field not in this list is ignored by SameDesign.
    return std::tie(e.Kind, e.Left, e.Top, e.Width, e.Height, e.PanelX, e.PanelY, e.PanelW, e.PanelH,
                    e.OrderNo, e.Reserved, e.Text, e.Format, e.Value, e.MaxVal, e.YellowPct, e.RedPct,
                    e.ScaleW, e.ScaleH, e.TextColor, e.BackColor, e.PenColor, e.ShapeType, e.FontName,
                    e.FontSize, e.FontBold, e.FontItalic, e.OnColor, e.OffColor, e.LedMode, e.BlinkInterval,
                    e.ShowAsAxis, e.AxisColor, e.AxisNum, e.Picture, e.GreenPic, e.YellowPic, e.RedPic,
                    e.BkgPic, e.GreenPicFile, e.YellowPicFile, e.RedPicFile, e.BkgPicFile, e.Hint,
                    e.TypedText);
}

} // namespace

bool SameDesign(const TElementData& a, const TElementData& b)
{
    return DesignFields(a) == DesignFields(b);
}

qsizetype TextBytes(const QString& s)
{
    // Counts the allocated capacity, not the length, at the size of a QChar each.
    return s.capacity() * qsizetype(sizeof(QChar));
}

qsizetype TextBytes(const QByteArray& s)
{
    return s.capacity();
}

qsizetype ImageBytes(const QImage& image, QSet<qint64>& seen)
{
    // A null image counts nothing, and a key already in seen counts nothing, so a picture shared
    // by several fields or commands adds its size once.
    if (image.isNull() || seen.contains(image.cacheKey()))
        return 0;
    seen.insert(image.cacheKey());
    return image.sizeInBytes();
}

qsizetype DataBytes(const TElementData& e, QSet<qint64>& seen)
{
    qsizetype n = TextBytes(e.Text) + TextBytes(e.Format) + TextBytes(e.FontName) +
                  TextBytes(e.GreenPicFile) + TextBytes(e.YellowPicFile) + TextBytes(e.RedPicFile) +
                  TextBytes(e.BkgPicFile) + TextBytes(e.Hint) + TextBytes(e.TypedText);
    for (const QImage* image : {&e.Picture, &e.GreenPic, &e.YellowPic, &e.RedPic, &e.BkgPic})
        n += ImageBytes(*image, seen);
    return n;
}

QString TStepName::Text() const
{
    // The plural form applies only when Many is set and Count is not 1; e.g. Count 3 fills %1 with
    // 3, Count 1 uses One.
    if (Many && Count != 1)
        return QCoreApplication::translate("TProject", Many).arg(Count);
    return QCoreApplication::translate("TProject", One);
}

void RetranslateSteps(QUndoStack& stack)
{
    // Commands not derived from TProjectCommand are passed over.
    for (int i = 0; i < stack.count(); ++i)
        if (auto* c = dynamic_cast<TProjectCommand*>(const_cast<QUndoCommand*>(stack.command(i))))
            c->Retranslate();
}

qsizetype UndoStackBytes(const QUndoStack& stack)
{
    qsizetype n = 0;
    // One seen set for the whole stack keeps each shared picture counted once.
    QSet<qint64> seen;
    for (int i = 0; i < stack.count(); ++i)
        if (const auto* c = dynamic_cast<const TProjectCommand*>(stack.command(i)))
            n += c->HeldBytes(seen);
    return n;
}

TProjectCommand::TProjectCommand(TProject& project, int screen, const TStepName& text)
    : QUndoCommand(text.Text()), project_(project), screen_(screen), name_(text)
{}

void TProjectCommand::undo()
{
    {
        // The TEdit object lives only around Undo, so it is gone before Announce and StepReplayed
        // run.
        const TProject::TEdit edit(project_);
        Undo();
    }
    Announce(true);
    emit project_.StepReplayed();
}

void TProjectCommand::redo()
{
    {
        const TProject::TEdit edit(project_);
        Redo();
    }
    Announce(false);
    // A step being pushed is the change the user just made: only a redo replays one.
    if (!project_.Pushing())
        emit project_.StepReplayed();
}

void TProjectCommand::Announce(bool)
{
    // The default announcement covers the elements of the command's screen, whatever the step
    // changed.
    emit project_.ElementsChanged(screen_);
}
