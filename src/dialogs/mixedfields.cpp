/*
 * Collects a window's value controls, records the value each one shows once per element the window
 * is filled from, and gives the controls whose records disagree a "mixed" look: placeholder text,
 * a special value text or a partial check. Each TControl keeps its list of taken values, whether
 * it is shown mixed, whether the user has changed it since, and the signal connection that sets
 * that flag. The calls go in this order: construction, Take after each fill, ShowMixed, Untouched
 * if needed, then PutBack before the window is written back. The destructor still restores any
 * control left marked mixed.
 */
#include "dialogs/mixedfields.h"

#include "widgets/colorbox.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

TMixedFields::TMixedFields(QWidget& window)
{
    // findChildren searches recursively, so controls inside nested group boxes or frames are found
    // as well.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // The text boxes inside a spin box or a drop-down list are theirs.
        const bool inner =
            qobject_cast<QLineEdit*>(w) && (qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                                            qobject_cast<QComboBox*>(w->parentWidget()));
        // Only these four widget classes and their subclasses are recorded; a QDoubleSpinBox, for
        // one, is never recorded and so never shows mixed.
        if (!inner && (qobject_cast<QSpinBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                       qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))) {
            TControl control;
            control.Widget = w;
            controls_.push_back(std::move(control));
        }
    }
}

// Restore disconnects each watch and clears the mixed look only where Mixed is still set; after
// PutBack every Mixed is false, so this only disconnects.
TMixedFields::~TMixedFields()
{
    for (TControl& c : controls_)
        Restore(c);
}

// The TColorBox test must come first so a colour box compares by colour and not by what a base
// class shows. An editable combo compares by text, any other combo by index, and a check box by
// its Qt::CheckState as an int.
QVariant TMixedFields::ValueOf(const QWidget* w)
{
    if (const auto* box = qobject_cast<const TColorBox*>(w))
        return QVariant::fromValue(box->Color());
    if (const auto* spin = qobject_cast<const QSpinBox*>(w))
        return spin->value();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable() ? QVariant(combo->currentText()) : QVariant(combo->currentIndex());
    if (const auto* check = qobject_cast<const QCheckBox*>(w))
        return int(check->checkState());
    return {};
}

void TMixedFields::SetValue(QWidget* w, const QVariant& value)
{
    // Blocking signals keeps the watch connected in ShowMixed from marking the control touched
    // when PutBack writes a value back, and keeps the window's own handlers from firing.
    const QSignalBlocker quiet(w);
    if (auto* box = qobject_cast<TColorBox*>(w))
        box->SetColor(value.value<TColor>());
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(value.toInt());
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value.toString());
    else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
        combo->setEditText(value.toString());
    else if (combo)
        combo->setCurrentIndex(value.toInt());
    else if (auto* check = qobject_cast<QCheckBox*>(w))
        check->setCheckState(Qt::CheckState(value.toInt()));
}

void TMixedFields::Take()
{
    // Each call appends one value per control, so after n calls every Values list holds n entries,
    // the last from the latest fill.
    for (TControl& c : controls_)
        c.Values.push_back(ValueOf(c.Widget));
}

void TMixedFields::ShowMixed()
{
    const QString mixed = tr("mixed");
    for (TControl& c : controls_) {
        // A control is mixed when any taken value differs from the last one. Example: 5, 5, 7
        // gives 5 ≠ 7, so mixed. With no takes the lambda never runs and nothing is mixed.
        c.Mixed = std::any_of(c.Values.begin(), c.Values.end(),
                              [&](const QVariant& v) { return v != c.Values.back(); });
        if (!c.Mixed)
            continue;
        QWidget* w = c.Widget;
        auto touched = [&c] { c.Touched = true; };
        // Blocked so that setting the mixed look here does not fire the watch connected just below
        // or the window's handlers.
        const QSignalBlocker quiet(w);
        if (auto* box = qobject_cast<TColorBox*>(w)) {
            box->setCurrentIndex(-1);
            box->setPlaceholderText(mixed);
            c.Watch = QObject::connect(box, &TColorBox::ColorChanged, box, touched);
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            // The box shows the text at its lowest value; the user's first change shows a number.
            spin->setSpecialValueText(mixed);
            // Because the mixed text stands in for the minimum, the first change the user makes
            // moves away from it, and the handler then clears the text so the minimum later shows
            // as a number.
            spin->setValue(spin->minimum());
            c.Watch = QObject::connect(spin, &QSpinBox::valueChanged, spin, [spin, touched] {
                touched();
                spin->setSpecialValueText(QString());
            });
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // The box shows empty with a placeholder. Only textEdited, which typing raises and
            // setText does not, marks it touched.
            edit->clear();
            edit->setPlaceholderText(mixed);
            c.Watch = QObject::connect(edit, &QLineEdit::textEdited, edit, touched);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // Index -1 leaves no item chosen, so the placeholder is what shows.
            combo->setCurrentIndex(-1);
            combo->setPlaceholderText(mixed);
            if (combo->isEditable()) {
                // An editable combo also shows its edit text, which is emptied here; any later
                // change to that text counts as a touch.
                combo->setEditText(QString());
                c.Watch = QObject::connect(combo, &QComboBox::editTextChanged, combo, touched);
            } else {
                c.Watch = QObject::connect(combo, &QComboBox::currentIndexChanged, combo, touched);
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            // The partial state stands for mixed. clicked fires only on a user click, and that
            // first click marks the box touched and removes the third state.
            check->setTristate(true);
            check->setCheckState(Qt::PartiallyChecked);
            c.Watch = QObject::connect(check, &QCheckBox::clicked, check, [check, touched] {
                touched();
                check->setTristate(false);
            });
        }
    }
}

QList<QWidget*> TMixedFields::Untouched() const
{
    QList<QWidget*> out;
    // Lists the controls in the order the constructor found them.
    for (const TControl& c : controls_)
        if (c.Mixed && !c.Touched)
            out.append(c.Widget);
    return out;
}

void TMixedFields::PutBack()
{
    for (TControl& c : controls_) {
        // An untouched mixed control gets back the last take, the value the window was left filled
        // from, so writing back does not store a blank or a placeholder.
        if (c.Mixed && !c.Touched)
            SetValue(c.Widget, c.Values.back());
        Restore(c);
    }
}

void TMixedFields::Restore(TControl& c)
{
    // Disconnecting a connection that was never made returns false and does nothing, so controls
    // that are not mixed pass through here too.
    QObject::disconnect(c.Watch);
    if (!c.Mixed)
        return;
    // Cleared first, so a later Restore, such as the destructor's after PutBack, stops at the
    // check above.
    c.Mixed = false;
    const QSignalBlocker quiet(c.Widget);
    // Only the look is undone here; the value shown stays as ShowMixed or the user left it.
    if (auto* spin = qobject_cast<QSpinBox*>(c.Widget)) {
        spin->setSpecialValueText(QString());
    } else if (auto* edit = qobject_cast<QLineEdit*>(c.Widget)) {
        edit->setPlaceholderText(QString());
    } else if (auto* combo = qobject_cast<QComboBox*>(c.Widget)) {
        combo->setPlaceholderText(QString());
    } else if (auto* check = qobject_cast<QCheckBox*>(c.Widget)) {
        check->setTristate(false);
    }
}
