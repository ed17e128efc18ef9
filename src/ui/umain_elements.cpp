// The main window's Elements dock and Edit > Bring onto screen: every element of the active screen
// within reach, also those under others or past the screen's edge.

#include "document/edits.h"
#include "model/editing.h"
#include "model/placement.h"
#include "ui/elementsdock.h"
#include "ui/umain.h"

#include <QAction>
#include <QMenu>

// Builds the Elements dock, hidden at start, and puts its show/hide toggle and Bring onto screen
// at the end of the Edit menu after a separator; the dock also carries Bring onto screen as a
// button.
void TMForm::CreateElementsDock()
{
    elementsDock_ = new TElementsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, elementsDock_);
    elementsDock_->hide();
    QAction* toggle = elementsDock_->toggleViewAction();
    toggle->setObjectName(QStringLiteral("acElements"));

    acBringOnScreen = new QAction(this);
    acBringOnScreen->setObjectName(QStringLiteral("acBringOnScreen"));
    // Stays off until UpdateElementsDock finds a selected element reaching past the edge.
    acBringOnScreen->setEnabled(false);
    connect(acBringOnScreen, &QAction::triggered, this, [this] {
        TLCD* s = ActiveScreen();
        // The status line changes only when BringOntoScreen reports that something moved.
        if (s && BringOntoScreen(project_, *s, Selection(*s)))
            StatusLine(s->SelectedElement);
    });
    elementsDock_->AddButton(acBringOnScreen);
    mnEdit_->addSeparator();
    mnEdit_->addActions({toggle, acBringOnScreen});

    connect(elementsDock_, &TElementsDock::SelectionPicked, this, [this](const QList<TElement*>& picked) {
        TLCD* s = ActiveScreen();
        if (!s)
            return;
        SetSelection(*s, picked);
        // The new selection is repainted and the actions rescheduled, so that enabling follows the
        // pick.
        s->Invalidate();
        StatusLine(s->SelectedElement);
        ScheduleActions();
    });
    connect(elementsDock_, &TElementsDock::PropertiesAsked, this, [this](TElement*) { ShowProperties(); });
    // While hidden the dock was given no screen, so showing it is what fills it.
    connect(elementsDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            UpdateElementsDock();
    });
}

void TMForm::RetranslateElementsDock()
{
    acBringOnScreen->setText(tr("Bring onto screen"));
    acBringOnScreen->setToolTip(tr("Move the selected elements that reach past the screen's edge back onto it"));
}

void TMForm::UpdateElementsDock()
{
    TLCD* s = ActiveScreen();
    // A hidden list costs nothing; it fills when shown.
    elementsDock_->Show(elementsDock_->isHidden() ? nullptr : s);
    // Any one selected element past the edge is enough; no screen or an empty selection leaves it
    // false.
    bool past = false;
    if (s)
        for (const TElement* e : Selection(*s))
            past = past || PastEdge(*e);
    acBringOnScreen->setEnabled(past);
}

void TMForm::WarnPastEdge(const TLCD& screen, const TEdgeSnapshot& before)
{
    const TEdgeSnapshot now = EdgeSnapshot(screen, project_.Splash());
    const QString warning = PastEdgeWarning(screen, project_.Splash(), before);
    if (warning.isEmpty())
        return;
    // The dock opens only for an element newly past the edge, one not in the snapshot taken before
    // the edit; the notice shows whenever there is a warning.
    for (const TElement* e : now.Elements)
        if (!before.Elements.contains(e)) {
            elementsDock_->show();
            break;
        }
    hooks_.Notice(warning);
}
