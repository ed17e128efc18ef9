#pragma once

// The designer's side of the screens' languages: File > Export texts for translation…, File >
// Generate languages (which languages Generate makes a set for besides the project's own) and View >
// Screen language… (the screens shown in a language, the project untouched). It adds its own actions
// to the window's menus and keeps its own setting, so the window only creates it and asks it for the
// languages' plans when it generates.

#include "output/generate.h"
#include "ui/settingsfile.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QSpinBox;
class TProject;

class TTextLanguages : public QObject
{
    Q_OBJECT

  public:
    // Puts its actions into the window's File menu (before `beforeInFile`) and View menu.
    TTextLanguages(QMainWindow* window, TProject& project, const TSettingsFile& settings, QAction* beforeInFile);

    QAction* acExportTexts = nullptr;
    QAction* acScreenLanguage = nullptr;
    QMenu* mnGenerateLanguages = nullptr;

    // Where the template goes, given a preset path; empty: cancelled. By default a file dialog.
    std::function<QString(const QString& preset)> TemplateName;
    // Shows a refusal (a file that cannot be written or read). By default a warning box.
    std::function<void(const QString& text)> ShowError;

    // The languages Generate makes a set for: each language whose translation file lies beside the
    // project, unless the setting [Settings] Languages names which (separated by blanks or commas;
    // empty: none).
    QStringList GenerateLanguages() const;
    // Ticks or unticks a language for Generate and keeps the choice in the settings file.
    void SetGenerateLanguage(const QString& language, bool on);

    // One plan per language of GenerateLanguages(), each into `<project name>-<language>` beside the
    // project, taken from the design with that language's texts in place and the texts put back
    // after. TError for the first translation file missing or damaged, or a folder refused; what the
    // panel cannot show is added to `warnings`.
    std::vector<TGeneratePlan> PlanLanguages(const TGenerateJob& job, QStringList& warnings);

    // Writes the template of the project's texts; false when cancelled or refused.
    bool ExportTexts();
    // Opens (or raises) the screen-language window.
    void ShowScreenLanguage();
    // The window, while it exists: for tests.
    QDialog* ScreenLanguageWindow() const { return view_; }
    // Draws the screens again in the language chosen in the window.
    void RefreshView();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Retranslate();
    void FillLanguagesMenu();

    QMainWindow* window_;
    TProject& project_;
    TSettingsFile settings_;
    QDialog* view_ = nullptr;
    QComboBox* cbLanguage_ = nullptr;
    QSpinBox* seScreen_ = nullptr;
    QLabel* lbScreen_ = nullptr;
    QPlainTextEdit* warnings_ = nullptr;
    bool refreshQueued_ = false;
};
