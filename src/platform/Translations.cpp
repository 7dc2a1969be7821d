#include "platform/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace zindle::Translations {

namespace {

QString catalogue(const QString& folder, const QString& prefix, const QString& language) {
    return QDir(folder).filePath(prefix + language + QStringLiteral(".qm"));
}

QString launcherCatalogue(const QString& folder, const QString& language) {
    return catalogue(folder, QStringLiteral("zindle_"), language);
}

// The translators this file puts in place are children of the application by this name, so
// that a later call finds them.
const QString translatorName = QStringLiteral("zindle-translator");

void removeInstalled() {
    const QList<QTranslator*> translators =
        QCoreApplication::instance()->findChildren<QTranslator*>(translatorName,
                                                                 Qt::FindDirectChildrenOnly);
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        const std::unique_ptr<QTranslator> ended(translator);
    }
}

void installCatalogue(const QString& path) {
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    translator->setObjectName(translatorName);
    if (translator->load(path))
        QCoreApplication::installTranslator(translator.release());
}

} // namespace

QString chooseLanguage(const QStringList& uiLanguages, const QString& folder) {
    // English has a catalogue of its own for the plural forms of its texts alone ("%n files").
    const QString english = QFile::exists(launcherCatalogue(folder, QStringLiteral("en")))
                                ? QStringLiteral("en")
                                : QString();
    for (const QString& wanted : uiLanguages) {
        // "de-AT", "de_AT.UTF-8" and "de_AT@euro" all name Austrian German.
        QString name = wanted.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (name.isEmpty())
            continue;
        // The C locale speaks English.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return english;
        for (QString candidate = name; !candidate.isEmpty();
             candidate = candidate.section(QLatin1Char('_'), 0, -2)) {
            if (QFile::exists(launcherCatalogue(folder, candidate)))
                return candidate;
        }
        if (name.section(QLatin1Char('_'), 0, 0)
                .compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return english;
    }
    return english;
}

QString install(const QStringList& uiLanguages, const QString& folder, const QString& qtFolder) {
    removeInstalled();
    const QString language = chooseLanguage(uiLanguages, folder);
    if (language.isEmpty())
        return language;
    installCatalogue(launcherCatalogue(folder, language));
    // Qt's texts are English already; its catalogues are named for the language alone where no
    // regional one exists.
    if (!qtFolder.isEmpty() && language != QLatin1String("en")) {
        for (const QString& qtLanguage : {language, language.section(QLatin1Char('_'), 0, 0)}) {
            const QString path = catalogue(qtFolder, QStringLiteral("qtbase_"), qtLanguage);
            if (QFile::exists(path)) {
                installCatalogue(path);
                break;
            }
        }
    }
    return language;
}

QString installForUser() {
    return install(QLocale::system().uiLanguages(), builtInFolder,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace zindle::Translations
