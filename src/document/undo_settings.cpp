/*
 * Sets the project's dithering to the before or after mode, then marks the project modified.
 */
#include "document/undo_settings.h"

TDitherCommand::TDitherCommand(TProject& project, TDither before, TDither after)
    : TProjectCommand(project, NoScreen, QT_TRANSLATE_NOOP("TProject", "Change dithering")), before_(before),
      after_(after)
{}

void TDitherCommand::Apply(TDither mode)
{
    project_.SetDither(mode);
    project_.MarkModified();
}
