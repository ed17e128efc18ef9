#pragma once

// The Elements dock: the active screen's elements in stacking order, the front one first, each with
// its kind, text or format and place in panel pixels, its selection in step with the screen's. It
// reaches every element, one hidden under others or past the screen's edge too. Below it: what the
// Layout switch sends past an edge, for the window's warning.

#include <QDockWidget>
#include <QList>
#include <QString>
#include <array>
#include <vector>

#include "model/telement.h"

class QAction;
class QTreeWidget;
class QVBoxLayout;
class TLCD;
class TSplash;

class TElementsDock : public QDockWidget
{
    Q_OBJECT

  public:
    explicit TElementsDock(QWidget* parent);

    // Lists `screen`'s elements (none for null) and selects the rows of its selection. The rows are
    // made again only when what they show changed, so the list keeps its scroll and current row.
    void Show(TLCD* screen);
    // The element of each row, top row first.
    const std::vector<TElement*>& Rows() const { return rows_; }
    QTreeWidget* List() const { return list_; }
    // A button below the list for `action`.
    void AddButton(QAction* action);

  signals:
    // The user selected rows: these elements of the shown screen.
    void SelectionPicked(const QList<TElement*>& elements);
    // A double click on a row: the user asks for its element's properties.
    void PropertiesAsked(TElement* element);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void Retranslate();
    void ForgetScreen();
    void PickFromList();

    QTreeWidget* list_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    TLCD* screen_ = nullptr;
    std::vector<TElement*> rows_;
    std::vector<std::array<QString, 3>> texts_;
    std::vector<bool> pastEdge_;
    bool syncing_ = false;
};

// Which of a screen's elements and of the splash clock's fields reach past their screen's edge.
struct TEdgeSnapshot
{
    QList<const TElement*> Elements;
    std::array<bool, 2> ClockFields{false, false};
};
TEdgeSnapshot EdgeSnapshot(const TLCD& screen, const TSplash& splash);
// The warning for what reaches past an edge now and did not `before` (a Layout switch): the elements
// by name, and the splash clock; empty when nothing new is past an edge.
QString PastEdgeWarning(const TLCD& screen, const TSplash& splash, const TEdgeSnapshot& before);
