#pragma once

// The undo steps of elements on one screen: elements that came or went, moves and resizes, changed
// fields, the stacking order.

#include "document/undocommands.h"

#include <vector>

// An element's fields together with its place in its screen's stacking order.
struct TPlacedElement
{
    int Index = 0;
    TElementData Data;
};

// Elements that came (drop, paste) or go (delete), kept whole: what comes is selected, unless the
// step says otherwise (a drop on the power-fail screen selects nothing).
class TElementsPresenceCommand : public TProjectCommand
{
  public:
    // `elements` in ascending Index order, their window geometry taken at `zoom`; `add`: redo puts
    // them in, else redo takes them out.
    TElementsPresenceCommand(TProject& project, int screen, QList<TPlacedElement> elements, int zoom,
                             bool add, const TStepName& text, bool select = true);
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Apply(!add_); }
    void Redo() override { Apply(add_); }

  private:
    void Apply(bool present);
    QList<TPlacedElement> elements_;
    int zoom_;
    bool add_;
    bool select_;
};

// Both geometries of an element, window and panel pixels.
struct TGeometry
{
    int Index = 0;
    qint32 Left = 0, Top = 0, Width = 0, Height = 0;
    qint32 PanelX = 0, PanelY = 0, PanelW = 0, PanelH = 0;

    static TGeometry Of(const TElement& e, int index);
    void ApplyTo(TElement& e) const;
    bool operator==(const TGeometry&) const = default;
};

// Moves and resizes: the geometry of the elements that change, before and after. The steps of one
// gesture (one press, or one run of arrow keys) merge into one.
class TGeometryCommand : public TProjectCommand
{
  public:
    // The id of every geometry command that may merge with another.
    static constexpr int MergeId = 0x4d4f5645;

    TGeometryCommand(TProject& project, int screen, std::vector<TGeometry> before,
                     std::vector<TGeometry> after, int zoom, int gesture, const TStepName& text);
    int id() const override { return gesture_ > 0 ? MergeId : -1; }
    bool mergeWith(const QUndoCommand* other) override;
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Apply(before_); }
    void Redo() override { Apply(after_); }

  private:
    void Apply(const std::vector<TGeometry>& geometry);
    std::vector<TGeometry> before_, after_;
    int zoom_;
    int gesture_;
};

// Changed fields of elements (a property window's OK, copied properties, a picked colour): each
// element's other value, swapped with the element's own by redo and by undo.
class TElementChangeCommand : public TProjectCommand
{
  public:
    // `values`: the fields redo gives the elements at those places, their window geometry taken at
    // `zoom`.
    TElementChangeCommand(TProject& project, int screen, QList<TPlacedElement> values, int zoom,
                          const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>& pictures) const override;

  protected:
    void Undo() override { Swap(); }
    void Redo() override { Swap(); }

  private:
    void Swap();
    QList<TPlacedElement> values_;
    int zoom_;
};

// To front, to back: an element moved in the stacking order.
class TStackOrderCommand : public TProjectCommand
{
  public:
    TStackOrderCommand(TProject& project, int screen, int from, int to, const TStepName& text);
    qsizetype HeldBytes(QSet<qint64>&) const override { return sizeof(*this); }

  protected:
    void Undo() override;
    void Redo() override;

  private:
    int from_, to_;
};
