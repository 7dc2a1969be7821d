#pragma once

#include <QString>
#include <QStringList>

namespace zindle::Translations {

// Where the launcher's catalogues (zindle_<language>.qm) are built into the program (with the
// core library, whose texts they translate).
inline const QString builtInFolder = QStringLiteral(":/i18n");

// The first of the user's languages, most wanted first (as QLocale::uiLanguages() lists them:
// "de-AT", "fr"), that the launcher speaks: one with a catalogue in `folder`, a regional one
// ("de_AT") before its language's ("de"), or English, the language of the texts in the source.
// Returns the catalogue's name ("de", "pt_BR"); for English, also what a list without any
// language the launcher speaks gets, "en" (the catalogue of its plural forms), or an empty
// string where there is no such catalogue.
QString chooseLanguage(const QStringList& uiLanguages, const QString& folder = builtInFolder);

// Puts the launcher's catalogue for the first of `uiLanguages` that it speaks in place on the
// running application, and beside it Qt's own catalogue for that language (the standard
// buttons, the file dialogs) from `qtFolder` when one is installed there; replaces what an
// earlier call put in place. Returns the language chosen, as chooseLanguage does.
QString install(const QStringList& uiLanguages, const QString& folder = builtInFolder,
                const QString& qtFolder = QString());

// The same for the user's own languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and Qt's
// installed catalogues. Called once the application object exists, before any text is made.
QString installForUser();

} // namespace zindle::Translations
