#pragma once

// The undo steps of the project's settings.

#include "document/undocommands.h"

// The project's dithering of pictures, set in the designer's settings.
class TDitherCommand : public TProjectCommand
{
  public:
    TDitherCommand(TProject& project, TDither before, TDither after);
    qsizetype HeldBytes(QSet<qint64>&) const override { return sizeof(*this); }

  protected:
    void Undo() override { Apply(before_); }
    void Redo() override { Apply(after_); }

  private:
    void Apply(TDither mode);
    TDither before_, after_;
};
