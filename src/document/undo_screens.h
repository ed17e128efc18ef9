#pragma once

// The undo steps of whole screens: a screen's look, work screens added, deleted or moved.

#include "document/undocommands.h"

#include <vector>

// What a screen looks like without its elements.
struct TScreenLook
{
    bool Landscape = false;
    TColor BackgroundColor = 0;
    QImage Background;
    QString BackgroundFile;

    static TScreenLook Of(const TLCD& screen);
    void ApplyTo(TLCD& screen) const;
    bool operator==(const TScreenLook&) const = default;
};

// Portrait/landscape, the background colour or picture of one screen: the screen's other look,
// swapped with its own by redo and by undo.
class TScreenLookCommand : public TProjectCommand
{
  public:
    TScreenLookCommand(TProject& project, int screen, TScreenLook look, const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }
    void Announce(bool) override { emit project_.ScreenChanged(screen_); }

  private:
    void Swap();
    TScreenLook look_;
};

// A work screen added or deleted, kept whole (its look and its elements) while it is not there.
class TScreenPresenceCommand : public TProjectCommand
{
  public:
    // `add`: redo puts an empty screen in at page `screen`; else redo takes the screen at that page
    // away.
    TScreenPresenceCommand(TProject& project, int screen, bool add, const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Apply(!add_); }
    void Redo() override { Apply(add_); }
    void Announce(bool undone) override;

  private:
    void Apply(bool present);
    // The screen as it was when taken away; empty for one never there.
    TScreenLook look_;
    std::vector<TElementData> elements_;
    int zoom_ = 1;
    bool add_;
    bool kept_ = false;
};

// A work screen moved to another page.
class TScreenOrderCommand : public TProjectCommand
{
  public:
    TScreenOrderCommand(TProject& project, int from, int to, const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>&) const override { return sizeof(*this); }

  protected:
    void Undo() override;
    void Redo() override;
    void Announce(bool undone) override;

  private:
    int to_;
};
