/*
 * Fills the Elements dock's three-column list from a screen and keeps its selection in step with
 * the screen's in both directions. Show builds three parallel vectors, front element first: the
 * element pointers, the row texts and the past-edge flags. It rewrites the tree only when these
 * differ from the stored ones. The ElementDestroying and destroyed connections it makes keep those
 * vectors from naming dead objects between calls. Row picks leave through PickFromList as
 * SelectionPicked, while Show's own changes run under a signal blocker so they do not come back.
 * EdgeSnapshot and PastEdgeWarning compare what reaches past an edge before and after a layout
 * switch.
 */
#include "ui/elementsdock.h"

#include "base/codepage.h"
#include "model/align.h"
#include "model/editing.h"
#include "model/elementkind.h"
#include "model/placement.h"
#include "model/tlcd.h"
#include "output/splash.h"
#include "ui/screenview.h"
#include "widgets/messages.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The first column's text. Numbered kinds show OrderNo plus one, so an element with OrderNo 0
// reads "DRO 1"; a kind outside the switch shows its raw number, so its row still names something.
QString KindText(const TElement& e)
{
    const QString number = QString::number(e.OrderNo + 1);
    switch (e.Kind) {
    case ekDRO:
        return TElementsDock::tr("DRO %1").arg(number);
    case ekLED:
        return TElementsDock::tr("LED %1").arg(number);
    case ekBar:
        return TElementsDock::tr("Bar %1").arg(number);
    case ekShift:
        return TElementsDock::tr("Shift mark");
    case ekStatus:
        return TElementsDock::tr("Status line");
    case ekClock:
        return TElementsDock::tr("Clock");
    case ekText:
        return TElementsDock::tr("Text");
    case ekImage:
        return TElementsDock::tr("Image");
    case ekShape:
        return TElementsDock::tr("Shape");
    default:
        return TElementsDock::tr("Kind %1").arg(e.Kind);
    }
}

// A text as typed, also where the code page could not hold all of it: a DRO's format, a free text,
// an image's file name.
QString ContentText(const TElement& e)
{
    // Text the code page lost comes first, so the row shows what was typed rather than only what
    // the code page kept.
    if (!e.LostText().isEmpty())
        return e.LostText();
    switch (e.Kind) {
    case ekDRO:
        return FromCodePage(e.Format);
    case ekText:
    case ekImage:
        return FromCodePage(e.Text);
    // Other kinds have neither text nor format, so their middle column stays empty.
    default:
        return {};
    }
}

QString PlaceText(const TElement& e)
{
    // PanelBox gives the box in panel pixels; X 10, Y 20, W 100, H 30 reads "10, 20  100 × 30",
    // the form the Place heading's tool tip spells out.
    const TPanelBox b = PanelBox(e);
    return QStringLiteral("%1, %2  %3 \u00D7 %4").arg(b.X).arg(b.Y).arg(b.W).arg(b.H);
}

bool FieldPastEdge(const TSplash& splash, ClockField field)
{
    // A hidden clock is never past the edge. A shown field counts when its rectangle is not wholly
    // inside the screen's rectangle at the origin, so a field touching the border is still inside
    // and one pixel over is not.
    return splash.ClockShown() && !QRect(QPoint(0, 0), splash.ScreenSize()).contains(splash.FieldRect(field));
}

} // namespace

TElementsDock::TElementsDock(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("ElementsDock"));
    auto* body = new QWidget(this);
    layout_ = new QVBoxLayout(body);
    layout_->setContentsMargins(2, 2, 2, 2);
    list_ = new QTreeWidget(body);
    list_->setObjectName(QStringLiteral("ElementsList"));
    // Kind, text or format, place; the headings come from Retranslate.
    list_->setColumnCount(3);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    // Extended selection lets Shift and Ctrl pick several rows, matching a multiple selection on
    // the screen.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout_->addWidget(list_);
    setWidget(body);
    // Selection changes made by code also reach PickFromList unless the list's signals are
    // blocked, which is why ForgetScreen and Show block them.
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TElementsDock::PickFromList);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Items and rows_ are kept one to one, so the item's index is its element's index; the
        // check skips anything outside rows_.
        const int row = list_->indexOfTopLevelItem(item);
        if (row >= 0 && size_t(row) < rows_.size())
            emit PropertiesAsked(rows_[size_t(row)]);
    });
    // Sets the title and headings before the dock is first shown.
    Retranslate();
}

void TElementsDock::AddButton(QAction* action)
{
    // Each button goes below the list and any earlier buttons, text only and stretched across the
    // dock.
    auto* button = new QToolButton(widget());
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout_->addWidget(button);
}

void TElementsDock::ForgetScreen()
{
    // Drops the old screen's connections to this dock, so its signals no longer edit these rows.
    if (screen_)
        disconnect(screen_, nullptr, this, nullptr);
    screen_ = nullptr;
    rows_.clear();
    texts_.clear();
    pastEdge_.clear();
    // Blocked so that emptying the list does not send an empty SelectionPicked.
    const QSignalBlocker block(list_);
    list_->clear();
}

void TElementsDock::Show(TLCD* screen)
{
    // Connections are made only when the screen changes, so repeated Show calls for one screen
    // never connect twice.
    if (screen != screen_) {
        ForgetScreen();
        screen_ = screen;
        if (screen_) {
            // A row must never name an element that is gone, even before the next Show.
            connect(screen_, &TLCD::ElementDestroying, this, [this](TElement* e) {
                // The item and its entry in all three vectors go together, keeping them parallel;
                // an element without a row changes nothing.
                for (size_t row = 0; row < rows_.size(); ++row)
                    if (rows_[row] == e) {
                        const QSignalBlocker block(list_);
                        delete list_->takeTopLevelItem(int(row));
                        rows_.erase(rows_.begin() + qsizetype(row));
                        texts_.erase(texts_.begin() + qsizetype(row));
                        pastEdge_.erase(pastEdge_.begin() + qsizetype(row));
                        return;
                    }
            });
            connect(screen_, &QObject::destroyed, this, [this] {
                // Cleared first so that ForgetScreen skips disconnecting from the object being
                // destroyed.
                screen_ = nullptr;
                ForgetScreen();
            });
        }
    }
    if (!screen_)
        return;

    std::vector<TElement*> rows;
    std::vector<std::array<QString, 3>> texts;
    std::vector<bool> pastEdge;
    const auto& elements = screen_->Elements();
    // Walked from the back of the screen's list, so its last element, the front one, becomes the
    // top row.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const TElement& e = **it;
        rows.push_back(it->get());
        texts.push_back({KindText(e), ContentText(e), PlaceText(e)});
        pastEdge.push_back(PastEdge(e));
    }
    // The blocker lasts to the end of Show and covers the selection changes below too, so nothing
    // Show does comes back as SelectionPicked.
    const QSignalBlocker block(list_);
    if (rows != rows_ || texts != texts_ || pastEdge != pastEdge_) {
        // Items are made afresh only when the count changes; otherwise the existing ones are
        // rewritten in place.
        if (list_->topLevelItemCount() != int(rows.size())) {
            list_->clear();
            for (size_t i = 0; i < rows.size(); ++i)
                list_->addTopLevelItem(new QTreeWidgetItem);
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(int(i));
            for (int c = 0; c < 3; ++c) {
                item->setText(c, texts[i][size_t(c)]);
                // Past the edge in the colour the screen outlines it with.
                item->setForeground(c, pastEdge[i] ? QBrush(TScreenView::PastEdgeColor) : QBrush());
            }
            item->setToolTip(0, pastEdge[i] ? msg::PastEdge({msg::ElementName(*rows[i])}) : QString());
        }
        // Stored only once the items show them, so the next comparison is against what the list
        // displays.
        rows_ = std::move(rows);
        texts_ = std::move(texts);
        pastEdge_ = std::move(pastEdge);
    }

    const QList<TElement*> selected = Selection(*screen_);
    QTreeWidgetItem* current = nullptr;
    for (size_t i = 0; i < rows_.size(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(int(i));
        const bool on = selected.contains(rows_[i]);
        // Only rows whose state differs are touched.
        if (item->isSelected() != on)
            item->setSelected(on);
        // The current row follows the screen's SelectedElement, and only while that element is
        // selected.
        if (on && rows_[i] == screen_->SelectedElement)
            current = item;
    }
    if (current && list_->currentItem() != current) {
        // NoUpdate moves the current row without altering the selection just set.
        list_->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
        list_->scrollToItem(current);
    }
}

void TElementsDock::PickFromList()
{
    if (!screen_)
        return;
    QList<TElement*> picked;
    // In stacking order, bottom first, as the screen lists a selection.
    for (size_t i = rows_.size(); i-- > 0;)
        if (list_->topLevelItem(int(i))->isSelected())
            picked.append(rows_[i]);
    // Deselecting every row sends an empty list.
    emit SelectionPicked(picked);
}

void TElementsDock::Retranslate()
{
    setWindowTitle(tr("Elements"));
    list_->setHeaderLabels({tr("Kind"), tr("Text or format"), tr("Place")});
    // Wide enough for the three columns of a typical row without scrolling sideways.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(
        tr("Status line") + tr("Text or format") + QStringLiteral("000, 000  000 \u00D7 000") + QStringLiteral("MMMMMM")));
    // Explains the form PlaceText writes.
    list_->headerItem()->setToolTip(2, tr("Left, top  width \u00D7 height, in panel pixels"));
    // The kind names are in the active language too.
    texts_.clear();
    // With texts_ cleared, Show's comparison fails, so every row is rewritten in the new language.
    if (screen_)
        Show(screen_);
}

void TElementsDock::changeEvent(QEvent* event)
{
    // Qt sends LanguageChange when translators change; the dock's texts follow before the base
    // class handles the event.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDockWidget::changeEvent(event);
}

TEdgeSnapshot EdgeSnapshot(const TLCD& screen, const TSplash& splash)
{
    TEdgeSnapshot s;
    // By pointer and in the screen's order, for PastEdgeWarning to match later.
    for (const auto& e : screen.Elements())
        if (PastEdge(*e))
            s.Elements.append(e.get());
    // Index 0 is hours and 1 is minutes, the order PastEdgeWarning reads them in.
    s.ClockFields = {FieldPastEdge(splash, ClockField::Hours), FieldPastEdge(splash, ClockField::Minutes)};
    return s;
}

QString PastEdgeWarning(const TLCD& screen, const TSplash& splash, const TEdgeSnapshot& before)
{
    const TEdgeSnapshot now = EdgeSnapshot(screen, splash);
    QStringList names;
    // Matched by pointer, so elements already past the edge before are left out: if A was past
    // before and A and B are now, only B is named.
    for (const TElement* e : now.Elements)
        if (!before.Elements.contains(e))
            names << msg::ElementName(*e);
    QStringList parts;
    if (!names.isEmpty())
        parts << TElementsDock::tr("The layout switch sends these elements past the screen's edge: %1. "
                                   "Select them in the Elements dock and use Bring onto screen.")
                     .arg(names.join(QStringLiteral(", ")));
    // One sentence covers the clock, given when either field newly crosses the edge.
    if ((now.ClockFields[0] && !before.ClockFields[0]) || (now.ClockFields[1] && !before.ClockFields[1]))
        parts << TElementsDock::tr("The layout switch sends the splash clock past the splash screen's edge: "
                                   "drag its fields back onto the picture.");
    // A blank line parts the two messages; with neither, the result is empty.
    return parts.join(QStringLiteral("\n\n"));
}
