#pragma once

// A property window opened on several elements: the controls whose value differs between them show
// "mixed", and one the user leaves alone gives back the value the window was filled with, so that
// OK changes only what was changed.

#include <QCoreApplication>
#include <QList>
#include <QMetaObject>
#include <QVariant>
#include <vector>

class QWidget;

class TMixedFields
{
    Q_DECLARE_TR_FUNCTIONS(TMixedFields)

  public:
    // The value controls of `window` (spin boxes, text boxes, drop-down lists, colour boxes, check
    // boxes).
    explicit TMixedFields(QWidget& window);
    ~TMixedFields();
    TMixedFields(const TMixedFields&) = delete;
    TMixedFields& operator=(const TMixedFields&) = delete;

    // Takes the values the controls show now: once after filling the window from each element, the
    // element it is to be left filled from last.
    void Take();
    // Shows "mixed" in every control whose values differed between the takes.
    void ShowMixed();
    // The controls shown mixed and not changed since.
    QList<QWidget*> Untouched() const;
    // Gives every untouched mixed control the value of the last take again (before the window is
    // written back), and every control its usual look.
    void PutBack();

  private:
    struct TControl
    {
        QWidget* Widget = nullptr;
        std::vector<QVariant> Values;
        bool Mixed = false;
        bool Touched = false;
        QMetaObject::Connection Watch;
    };
    static QVariant ValueOf(const QWidget* widget);
    static void SetValue(QWidget* widget, const QVariant& value);
    void Restore(TControl& control);
    std::vector<TControl> controls_;
};
