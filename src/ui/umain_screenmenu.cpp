// The context menus of a screen's empty part: what can be done to the screen itself there.

#include "dialogs/uproperties.h"
#include "document/edits.h"
#include "ui/screenview.h"
#include "ui/scrtab.h"
#include "ui/umain.h"

#include <QAction>
#include <QMenu>

void TMForm::CreateScreenMenu()
{
    ppScreen_ = new QMenu(this);
    ppScreen_->setObjectName(QStringLiteral("ppScreen"));
    acBackgroundColor_ = new QAction(this);
    acBackgroundColor_->setObjectName(QStringLiteral("acBackgroundColor"));
    connect(acBackgroundColor_, &QAction::triggered, this, [this] {
        TLCD* s = ActiveScreen();
        if (!s || !propDialogs_)
            return;
        if (const std::optional<TColor> color = propDialogs_->PickBackgroundColor(*s))
            SetBackgroundColor(project_, *s, *color);
    });
    ppScreen_->addActions({acPaste, acSelectAll});
    ppScreen_->addSeparator();
    ppScreen_->addActions({acBackgroundColor_, acLoadBkg, acUnLoadBkg});
    // The commands' enabling rules are those of the moment the menu opens.
    connect(ppScreen_, &QMenu::aboutToShow, this, &TMForm::UpdateActions);
    // The pages made before the menu.
    for (int i = 0; i < PageCount(); ++i)
        Page(i)->View->SetScreenMenu(ppScreen_);

    // The power-fail screen's: its picture is its background. Paste and Select All act on it, as a
    // press gives its view the keyboard.
    ppPowerFail_ = new QMenu(this);
    ppPowerFail_->setObjectName(QStringLiteral("ppPowerFail"));
    ppPowerFail_->addActions({acPaste, acSelectAll});
    ppPowerFail_->addSeparator();
    ppPowerFail_->addAction(acLoadPWR);
    connect(ppPowerFail_, &QMenu::aboutToShow, this, &TMForm::UpdateActions);
    if (TScreenView* view = PowerFailView())
        view->SetScreenMenu(ppPowerFail_);
}

void TMForm::RetranslateScreenMenu()
{
    if (acBackgroundColor_)
        acBackgroundColor_->setText(tr("Background colour..."));
}
