// The main window's Elements dock: its rows, the selection in step both ways, Bring onto screen, and
// the Layout switch's warning of what it sends past an edge.

#include "model/align.h"
#include "model/editing.h"
#include "model/elementkind.h"
#include "model/placement.h"
#include "output/splash.h"
#include "test_ui_window.h"
#include "ui/elementsdock.h"
#include "ui/screenview.h"
#include "widgets/messages.h"
#include "widgets/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

class ElementsDock : public WindowTest
{
  protected:
    TMForm& MakeWithDock()
    {
        TMForm& f = Make();
        f.ElementsDock()->toggleViewAction()->trigger();
        EXPECT_FALSE(f.ElementsDock()->isHidden());
        return f;
    }
    QTreeWidget* List() const { return form->ElementsDock()->List(); }
    // The elements of the selected rows, top row first.
    QList<TElement*> SelectedRows() const
    {
        form->UpdateActions();
        QList<TElement*> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            if (List()->topLevelItem(i)->isSelected())
                rows.append(form->ElementsDock()->Rows()[size_t(i)]);
        return rows;
    }
    void PickRow(int row)
    {
        form->UpdateActions();
        List()->setCurrentItem(List()->topLevelItem(row)); // as a click on the row selects it alone
    }
    static void Click(QWidget* view, QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), view->mapToGlobal(QPointF(at)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &release);
    }
    static QString Place(const TElement& e)
    {
        const TPanelBox b = PanelBox(e);
        return QStringLiteral("%1, %2  %3 \u00D7 %4").arg(b.X).arg(b.Y).arg(b.W).arg(b.H);
    }
    TRadioGroup* Layout() const { return Find<TRadioGroup>("rgSize"); }
};

TEST_F(ElementsDock, ListsTheScreenFrontFirstAndKeepsTheSelectionInStepBothWays)
{
    TMForm& f = MakeWithDock();
    f.show();
    ASSERT_TRUE(Drop(View(0), ekLED, {20, 20}));
    ASSERT_TRUE(Drop(View(0), ekDRO, {120, 60}));
    ASSERT_TRUE(Drop(View(0), ekShape, {10, 10})); // on top of the LED, which it hides
    TLCD& s = *f.ActiveScreen();
    TElement* led = s.Item(0);
    TElement* dro = s.Item(1);
    TElement* shape = s.Item(2);

    f.UpdateActions();
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(f.ElementsDock()->Rows(), (std::vector<TElement*>{shape, dro, led}));
    const struct
    {
        int row;
        QString kind, text;
        const TElement* element;
    } rows[] = {{0, QStringLiteral("Shape"), QString(), shape},
                {1, QStringLiteral("DRO %1").arg(dro->OrderNo + 1), QString::fromLatin1(dro->Format), dro},
                {2, QStringLiteral("LED %1").arg(led->OrderNo + 1), QString(), led}};
    for (const auto& r : rows) {
        const QTreeWidgetItem* item = List()->topLevelItem(r.row);
        EXPECT_EQ(item->text(0), r.kind) << r.row;
        EXPECT_EQ(item->text(1), r.text) << r.row;
        EXPECT_EQ(item->text(2), Place(*r.element)) << r.row;
    }
    // The last drop is selected on the screen and in the list.
    EXPECT_EQ(SelectedRows(), (QList<TElement*>{shape}));

    // Screen to list: a click on the DRO, then Select All.
    Click(View(0), QPoint(dro->Left + 2, dro->Top + 2));
    EXPECT_EQ(Selection(s), (QList<TElement*>{dro}));
    EXPECT_EQ(SelectedRows(), (QList<TElement*>{dro}));
    ASSERT_TRUE(Run(f, f.acSelectAll));
    EXPECT_EQ(SelectedRows(), (QList<TElement*>{shape, dro, led}));

    // List to screen: the LED, which no click on the screen can reach under the shape.
    PickRow(2);
    EXPECT_EQ(Selection(s), (QList<TElement*>{led}));
    EXPECT_EQ(s.SelectedElement, led);
    EXPECT_EQ(SelectedRows(), (QList<TElement*>{led}));
    // Rows follow a move and a delete.
    ASSERT_TRUE(Run(f, f.acDelElement));
    f.UpdateActions();
    EXPECT_EQ(f.ElementsDock()->Rows(), (std::vector<TElement*>{shape, dro}));
    ASSERT_TRUE(Run(f, f.acUndo));
    f.UpdateActions();
    ASSERT_EQ(List()->topLevelItemCount(), 3);
    EXPECT_EQ(List()->topLevelItem(2)->text(2), Place(*s.Item(0)));
}

TEST_F(ElementsDock, LayoutSwitchWarnsOfElementsPastTheEdgeAndBringOntoScreenIsOneStep)
{
    TMForm& f = Make();
    ASSERT_TRUE(Drop(View(0), ekLED, {100, 290}));
    ASSERT_TRUE(Drop(View(0), ekLED, {10, 10}));
    TLCD& s = *f.ActiveScreen();
    TElement* low = s.Item(0);
    TElement* high = s.Item(1);
    ASSERT_TRUE(f.ElementsDock()->isHidden());

    Layout()->SetItemIndex(1); // landscape: 240 high
    ASSERT_TRUE(s.Landscape);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(msg::ElementName(*low))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("past the screen's edge"))) << warnings[0].toStdString();
    EXPECT_FALSE(warnings[0].contains(QStringLiteral("splash clock")));
    // The dock opens, listing the element in the edge's colour.
    EXPECT_FALSE(f.ElementsDock()->isHidden());
    f.UpdateActions();
    ASSERT_EQ(f.ElementsDock()->Rows(), (std::vector<TElement*>{high, low}));
    EXPECT_EQ(List()->topLevelItem(1)->foreground(0).color(), TScreenView::PastEdgeColor);
    EXPECT_NE(List()->topLevelItem(0)->foreground(0).color(), TScreenView::PastEdgeColor);

    // Only a selection past the edge can be brought back.
    PickRow(0);
    f.UpdateActions();
    EXPECT_FALSE(f.acBringOnScreen->isEnabled());
    ASSERT_TRUE(Run(f, f.acSelectAll));
    f.UpdateActions();
    ASSERT_TRUE(f.acBringOnScreen->isEnabled());
    const TPanelBox highBefore = PanelBox(*high);
    const int steps = f.Project().UndoStack().count();
    ASSERT_TRUE(Run(f, f.acBringOnScreen));
    EXPECT_EQ(PanelBox(*low).Y, 240 - PanelBox(*low).H);
    EXPECT_EQ(PanelBox(*low).X, 100);
    EXPECT_EQ(PanelBox(*high), highBefore);
    EXPECT_FALSE(PastEdge(*low));
    EXPECT_EQ(f.Project().UndoStack().count(), steps + 1);
    EXPECT_EQ(f.acUndo->text(), QStringLiteral("Undo Bring 1 element onto the screen"));
    f.UpdateActions();
    EXPECT_FALSE(f.acBringOnScreen->isEnabled());
    ASSERT_TRUE(Run(f, f.acUndo));
    EXPECT_EQ(PanelBox(*low).Y, 290);

    // Back to portrait sends nothing new past an edge: no warning.
    Layout()->SetItemIndex(0);
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(ElementsDock, LayoutSwitchWarnsWhenTheSplashClockLeavesTheSplashScreen)
{
    TMForm& f = Make();
    QTest::mouseClick(Find<QCheckBox>("chTime"), Qt::LeftButton);
    ASSERT_TRUE(f.Splash().ClockShown());
    f.Project().Splash().PlaceField(ClockField::Minutes, QPoint(10, 270));

    Layout()->SetItemIndex(1);
    ASSERT_EQ(f.Project().Splash().ScreenSize(), QSize(320, 240));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("splash clock"))) << warnings[0].toStdString();
    EXPECT_FALSE(warnings[0].contains(QStringLiteral("Elements dock")));
    // No element went past an edge, so the dock stays as it was.
    EXPECT_TRUE(f.ElementsDock()->isHidden());
}

} // namespace
