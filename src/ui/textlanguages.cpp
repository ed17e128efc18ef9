/*
 * Adds translation features to the main window: exporting a gettext template of the screens'
 * texts, choosing which translation languages Generate produces, and a modeless window that
 * previews a screen with a translation. The choice is one list under Settings/Languages in the
 * settings file; when that key is absent, every translation found beside the project counts as
 * chosen. The language menu is rebuilt each time it opens, and each toggle rewrites the list. The
 * preview window is built on first use and redrawn after design changes and replayed steps; a
 * LanguageChange on the window retranslates all texts.
 */
#include "ui/textlanguages.h"

#include "base/atomicfile.h"
#include "base/terror.h"
#include "document/screentexts.h"
#include "document/tproject.h"
#include "model/render.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// The language list is stored as words separated by blanks or commas.
const QString Section = QStringLiteral("Settings");
const QString Key = QStringLiteral("Languages");
// Stands for a setting not in the file: no language name looks like it.
const QString NotSet = QStringLiteral("*");

// "de, fr  it" gives ["de", "fr", "it"]; an empty value gives an empty list.
QStringList Named(const QString& value)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    return value.split(separators, Qt::SkipEmptyParts);
}

} // namespace

TTextLanguages::TTextLanguages(QMainWindow* window, TProject& project, const TSettingsFile& settings,
                               QAction* beforeInFile)
    : QObject(window), window_(window), project_(project), settings_(settings)
{
    acExportTexts = new QAction(window);
    acExportTexts->setObjectName(QStringLiteral("acExportTexts"));
    acScreenLanguage = new QAction(window);
    acScreenLanguage->setObjectName(QStringLiteral("acScreenLanguage"));
    mnGenerateLanguages = new QMenu(window);
    mnGenerateLanguages->setObjectName(QStringLiteral("mnGenerateLanguages"));
    // The menus are found by object name. Without them the actions exist but appear nowhere, and
    // beforeInFile fixes their place in the File menu.
    if (QMenu* file = window->findChild<QMenu*>(QStringLiteral("mnFile"))) {
        file->insertAction(beforeInFile, acExportTexts);
        file->insertSeparator(beforeInFile);
        file->insertMenu(beforeInFile, mnGenerateLanguages);
    }
    if (QMenu* view = window->findChild<QMenu*>(QStringLiteral("mnView"))) {
        view->addSeparator();
        view->addAction(acScreenLanguage);
    }
    connect(acExportTexts, &QAction::triggered, this, [this] { ExportTexts(); });
    connect(acScreenLanguage, &QAction::triggered, this, [this] { ShowScreenLanguage(); });
    connect(mnGenerateLanguages, &QMenu::aboutToShow, this, &TTextLanguages::FillLanguagesMenu);
    // The window shown follows every change of the design, drawn once the change is complete.
    connect(&project_.Screens(), &TLCDList::Marked, this, [this] {
        // Many Marked signals in one event-loop turn lead to one redraw after control returns to
        // the loop. A window not built or hidden is not redrawn.
        if (!view_ || !view_->isVisible() || refreshQueued_)
            return;
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            RefreshView();
        });
    });
    connect(&project_, &TProject::StepReplayed, this, [this] {
        if (view_ && view_->isVisible())
            RefreshView();
    });

    // ExportTexts reaches its dialogs only through these two function members, so they can be
    // swapped for other callables.
    TemplateName = [this](const QString& preset) {
        return QFileDialog::getSaveFileName(window_, tr("Export texts for translation"), preset,
                                            tr("Translation template (*.pot)"));
    };
    ShowError = [this](const QString& text) { QMessageBox::warning(window_, tr("Warning"), text); };
    window->installEventFilter(this);
    Retranslate();
}

bool TTextLanguages::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::LanguageChange)
        Retranslate();
    // The event is passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void TTextLanguages::Retranslate()
{
    acExportTexts->setText(tr("Export texts for translation..."));
    acExportTexts->setStatusTip(tr("Write a gettext template (.pot) of every text the screens show"));
    acScreenLanguage->setText(tr("Screen language..."));
    acScreenLanguage->setStatusTip(tr("Show the screens with the texts of a translation file"));
    mnGenerateLanguages->setTitle(tr("Generate languages"));
    // The window's widgets exist only after the first ShowScreenLanguage. Its labels are found
    // through the form layout because they have no members.
    if (view_) {
        view_->setWindowTitle(tr("Screen language"));
        auto* form = view_->findChild<QFormLayout*>();
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(cbLanguage_)))
            label->setText(tr("Language:"));
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(seScreen_)))
            label->setText(tr("Screen:"));
        // Item 0 is the entry with empty data that shows the untranslated project.
        if (cbLanguage_->count() > 0)
            cbLanguage_->setItemText(0, tr("The project's own texts"));
    }
}

QStringList TTextLanguages::GenerateLanguages() const
{
    // A project never saved has no folder to find translations in.
    if (project_.FileName().isEmpty())
        return {};
    const QStringList found = TranslationLanguages(project_.FileName());
    const QString value = settings_.ReadString(Section, Key, NotSet);
    // NotSet tells an absent key from an empty one. "Languages=" reads as "", which names no
    // language, so nothing is generated.
    if (value == NotSet)
        return found;
    const QStringList named = Named(value);
    QStringList out;
    // The result keeps the order found and drops named languages with no file. Example: found [de,
    // fr] and value "fr es" give [fr].
    for (const QString& language : found)
        if (named.contains(language))
            out << language;
    return out;
}

void TTextLanguages::SetGenerateLanguage(const QString& language, bool on)
{
    const QString value = settings_.ReadString(Section, Key, NotSet);
    // At the first toggle the list is seeded with every language found, so the others stay chosen.
    QStringList named = value == NotSet ? TranslationLanguages(project_.FileName()) : Named(value);
    // removeAll first keeps the language in the list at most once.
    named.removeAll(language);
    if (on)
        named << language;
    settings_.WriteString(Section, Key, named.join(QLatin1Char(' ')));
}

void TTextLanguages::FillLanguagesMenu()
{
    mnGenerateLanguages->clear();
    const QStringList found =
        project_.FileName().isEmpty() ? QStringList() : TranslationLanguages(project_.FileName());
    if (found.isEmpty()) {
        // A disabled placeholder keeps the submenu from opening empty.
        mnGenerateLanguages->addAction(tr("No translation files beside the project"))->setEnabled(false);
        return;
    }
    const QStringList chosen = GenerateLanguages();
    for (const QString& language : found) {
        QAction* a = mnGenerateLanguages->addAction(language);
        a->setCheckable(true);
        a->setChecked(chosen.contains(language));
        a->setStatusTip(QDir::toNativeSeparators(TranslationFile(project_.FileName(), language)));
        // Connected after setChecked, so filling the menu writes nothing.
        connect(a, &QAction::toggled, this, [this, language](bool on) { SetGenerateLanguage(language, on); });
    }
}

std::vector<TGeneratePlan> TTextLanguages::PlanLanguages(const TGenerateJob& job, QStringList& warnings)
{
    std::vector<TGeneratePlan> plans;
    for (const QString& language : GenerateLanguages()) {
        // The TScreenLanguage stays in scope while PlanGenerate runs for that language's job. Its
        // warnings are added to the caller's list.
        const TPoCatalog catalog = ReadTranslation(job.ProjectFile, language);
        const TScreenLanguage applied(*job.Screens, *job.PowerFail, catalog, language);
        warnings += applied.Warnings();
        TGenerateJob one = job;
        one.OutputFolder = LanguageOutputFolder(job.ProjectFile, language);
        one.Force = false;
        plans.push_back(PlanGenerate(one));
    }
    return plans;
}

bool TTextLanguages::ExportTexts()
{
    const QString file = project_.FileName();
    // The suggested file lies beside the project and is named after it, or is texts.pot in the
    // home folder for a project never saved.
    const QString preset = file.isEmpty() ? QDir::home().filePath(QStringLiteral("texts.pot"))
                                          : QFileInfo(file).dir().filePath(ProjectName(file) + QStringLiteral(".pot"));
    const QString target = TemplateName(preset);
    if (target.isEmpty())
        return false;
    try {
        // For a project never saved the name comes from the chosen file: ".../menu.pot" gives
        // "menu".
        const QString name = file.isEmpty() ? QFileInfo(target).completeBaseName() : ProjectName(file);
        WriteFileAtomic(target, TextTemplate(project_.Screens(), project_.PowerFail(), name));
    } catch (const TError& e) {
        ShowError(e.Message());
        return false;
    }
    return true;
}

void TTextLanguages::ShowScreenLanguage()
{
    // At its first opening the window shows the first language there is.
    const bool first = !view_;
    if (first) {
        view_ = new QDialog(window_);
        view_->setObjectName(QStringLiteral("ScreenLanguage"));
        view_->setModal(false);
        auto* column = new QVBoxLayout(view_);
        auto* form = new QFormLayout;
        cbLanguage_ = new QComboBox(view_);
        cbLanguage_->setObjectName(QStringLiteral("cbLanguage"));
        seScreen_ = new QSpinBox(view_);
        seScreen_->setObjectName(QStringLiteral("seScreen"));
        form->addRow(new QLabel(view_), cbLanguage_);
        form->addRow(new QLabel(view_), seScreen_);
        column->addLayout(form);
        auto* scroll = new QScrollArea(view_);
        lbScreen_ = new QLabel(scroll);
        lbScreen_->setObjectName(QStringLiteral("lbScreen"));
        scroll->setWidget(lbScreen_);
        scroll->setWidgetResizable(true);
        column->addWidget(scroll, 1);
        warnings_ = new QPlainTextEdit(view_);
        warnings_->setObjectName(QStringLiteral("mmWarnings"));
        warnings_->setReadOnly(true);
        warnings_->setMaximumHeight(120);
        column->addWidget(warnings_);
        view_->resize(560, 640);
        // Empty data means no translation to RefreshView.
        cbLanguage_->addItem(QString(), QString());
        connect(cbLanguage_, &QComboBox::currentIndexChanged, this, &TTextLanguages::RefreshView);
        connect(seScreen_, &QSpinBox::valueChanged, this, &TTextLanguages::RefreshView);
        Retranslate();
    }
    // The languages found now, the one shown kept when it still is.
    const QString shown = cbLanguage_->currentData().toString();
    {
        // The blocker keeps each removal and addition from triggering a redraw; one redraw follows
        // at the end.
        const QSignalBlocker block(cbLanguage_);
        while (cbLanguage_->count() > 1)
            cbLanguage_->removeItem(1);
        if (!project_.FileName().isEmpty())
            for (const QString& language : TranslationLanguages(project_.FileName()))
                cbLanguage_->addItem(language, language);
        const int at = first ? -1 : cbLanguage_->findData(shown);
        // At the first opening, and when the shown language has gone, the first language is
        // chosen, or item 0 when there is none. Otherwise the shown one stays.
        cbLanguage_->setCurrentIndex(at < 0 ? (cbLanguage_->count() > 1 ? 1 : 0) : at);
    }
    RefreshView();
    view_->show();
    view_->raise();
    view_->activateWindow();
}

void TTextLanguages::RefreshView()
{
    if (!view_)
        return;
    TLCDList& screens = project_.Screens();
    {
        // The range stays at least 1 even with no screens. The blocker keeps a value clamped by
        // setRange from calling back into this method.
        const QSignalBlocker block(seScreen_);
        seScreen_->setRange(1, qMax(1, screens.Count()));
    }
    // With no screens the image and notes shown before stay as they were.
    if (screens.Count() == 0)
        return;
    TLCD& screen = *screens.Items(seScreen_->value() - 1);
    const QString language = cbLanguage_->currentData().toString();
    QStringList notes;
    QImage image;
    try {
        // applied is declared outside the if, so it is still alive when RenderScreen runs.
        std::unique_ptr<TScreenLanguage> applied;
        if (!language.isEmpty()) {
            const TPoCatalog catalog = ReadTranslation(project_.FileName(), language);
            applied = std::make_unique<TScreenLanguage>(screens, project_.PowerFail(), catalog, language);
            notes = applied->Warnings();
            notes.prepend(tr("%1: %2 of %3 texts translated")
                              .arg(language)
                              .arg(applied->TranslatedCount())
                              .arg(applied->TextCount()));
        }
        TRenderOptions options;
        options.Grid = false;
        options.SelectionFrames = false;
        options.OrderLabels = false;
        image = RenderScreen(screen, options);
    } catch (const TError& e) {
        // On an error the image stays null, so the screen label is cleared and the message shows
        // among the notes.
        notes << e.Message();
    }
    lbScreen_->setPixmap(QPixmap::fromImage(image));
    warnings_->setPlainText(notes.join(QLatin1Char('\n')));
}
