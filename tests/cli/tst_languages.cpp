/*
 * Tests the choice of language at three depths: the bare choice from a folder of catalogue files,
 * the texts of a window built inside the test process, and the output of a launcher run as a child
 * process. Nearly every test is a table, where a `_data` function supplies rows and the function
 * of the same name runs once for each. The in-process tests share application-wide state, the
 * installed translators and the default locale, so a test sets these before it creates any text
 * and `cleanup` sets them again afterwards. The child process gets its language through its
 * environment instead.
 */
#include "app/MainWindow.h"
#include "app/StyledLabel.h"
#include "model/AppModel.h"
#include "model/ModelPose.h"
#include "platform/ByteCountFormatter.h"
#include "platform/PlatformProfile.h"
#include "platform/Translations.h"

#include "TestEnvironment.h"
#include "ZindleProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zindle;
using zindle::test::Zindle;

namespace {

// The launcher's catalogues and the tests' own (tests/cli/languages): Esperanto, which the
// launcher does not ship, with a stand-in for Qt's own catalogue of it.
const QString catalogues = Translations::builtInFolder;

// The lookup happens at the time of the call, in whatever translators are then installed, and
// gives back `text` itself when none has it. A count of 0 or more picks the plural form and
// replaces `%n`; the default of -1 means that no count is involved.
QString translated(const char* context, const char* text, int n = -1) {
    return QCoreApplication::translate(context, text, nullptr, n);
}

// What a widget of the window shows, by its object name.
QString shownText(const QWidget& window, const QString& name) {
    // The search covers all descendants, not just direct children. If nothing has the name, the
    // null pointer passes harmlessly through both casts below, since `qobject_cast` of null is
    // null.
    const QWidget* widget = window.findChild<QWidget*>(name);
    if (const auto* label = qobject_cast<const StyledLabel*>(widget))
        return label->fittedText();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    // Also reached when the widget exists but is neither of the two types. Returning a text
    // instead of failing here lets the caller's comparison report which name was at fault.
    return QStringLiteral("(no widget %1)").arg(name);
}

using Texts = QList<std::pair<QString, QString>>; // object name (or line), what it shows

} // namespace

// Lets a `Texts` value travel through a test table's columns, which hold their data as meta types.
// The macro has to stand at global scope, and the alias spares it the comma inside the pair type,
// which the preprocessor would take for a second argument.
Q_DECLARE_METATYPE(Texts)

class LanguagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each row, also after a failed one, so no row leaves its language or
    // number format to the next.
    void cleanup() {
        Translations::installForUser();
        QLocale::setDefault(QLocale::system());
    }

    // `englishPlurals` says whether the folder also holds an English catalogue, which decides
    // between the results "en" and an empty string when nothing else fits.
    void theFirstLanguageWithACatalogueIsChosen_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("englishPlurals");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, QStringList languages, bool plurals,
                            const char* expected) {
            QTest::newRow(name) << languages << plurals << QString::fromLatin1(expected);
        };
        row("German", {"de-DE", "de"}, true, "de");
        row("a region's own catalogue first", {"pt-BR", "pt"}, true, "pt_BR");
        // The folder has no file for de_AT, so the region is dropped and "de" is found.
        row("a region without one has its language's", {"de-AT"}, true, "de");
        // Encoding and modifier have to go before the name can match: fr_CA.UTF-8@euro becomes
        // fr_CA, which has no file, and then fr.
        row("as the C library names it", {"fr_CA.UTF-8@euro"}, true, "fr");
        row("the first language spoken wins", {"it", "fr", "de"}, true, "fr");
        // The search must stop at English rather than go on to a language that the user ranks
        // lower, although German has a catalogue here.
        row("English wanted before German", {"en-US", "de"}, true, "en");
        row("the C locale is English", {"C", "de"}, true, "en");
        row("no language spoken falls back to English", {"it", "nl"}, true, "en");
        row("no language at all", {}, true, "en");
        // With no English file to name, the fallback result is empty instead of "en".
        row("English without plural forms", {"it"}, false, "");
    }
    void theFirstLanguageWithACatalogueIsChosen() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, englishPlurals);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QStringList languages{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("pt_BR")};
        if (englishPlurals)
            languages << QStringLiteral("en");
        // Opening for writing creates each file and leaves it empty. The choice therefore has to
        // come from the file names alone; nothing in these files could be loaded as a translation.
        // The temporary folder takes them with it when it goes out of scope.
        for (const QString& language : languages) {
            QFile file(folder.filePath(QStringLiteral("zindle_%1.qm").arg(language)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Translations::chooseLanguage(uiLanguages, folder.path()), expected);
    }

    // The chosen catalogue and Qt's own for its language translate, plural forms too; the next
    // choice replaces them.
    void theChosenCataloguesTranslateUntilReplaced() {
        QCOMPARE(Translations::install({QStringLiteral("it"), QStringLiteral("eo")}, catalogues,
                                       catalogues),
                 QStringLiteral("eo"));
        QCOMPARE(translated("MainWindow", "Play"), QStringLiteral("Ludi"));
        QCOMPARE(translated("LanguageTest", "%n files", 1), QStringLiteral("1 dosiero"));
        QCOMPARE(translated("LanguageTest", "%n files", 3), QStringLiteral("3 dosieroj"));
        // This context belongs to Qt, not to the launcher, so the text can only come from the
        // second catalogue.
        QCOMPARE(translated("QPlatformTheme", "Cancel"), QStringLiteral("Nuligi"));

        QCOMPARE(Translations::install({QStringLiteral("it")}, catalogues, catalogues),
                 QStringLiteral("en"));
        QCOMPARE(translated("MainWindow", "Play"), QStringLiteral("Play"));
        // Shows that falling back to English still installs a catalogue: the source text alone
        // would give "1 files", and only an English plural form turns it into "1 file".
        QCOMPARE(translated("Verify", "%Ln files", 1), QStringLiteral("1 file"));
        // Qt's catalogue has to go together with the launcher's, or the Esperanto word would still
        // appear here.
        QCOMPARE(translated("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    // The window in each language: a row names the user's languages, the locale of the
    // numbers, and what widgets of the window show (by object name). A text the catalogue does
    // not have stays English. The window waits to download, 1.5 MB, and then downloads at
    // 1.5 MB/s; both are formatted as the model formats them.
    void theWindowSpeaksTheLanguage_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<Texts>("waiting");
        QTest::addColumn<Texts>("downloading");
        QTest::newRow("English")
            << QStringList{QStringLiteral("en-US")} << QStringLiteral("en_US")
            << Texts{{"playButton", "Play"},
                     {"downloadSizeLine",
                      "Downloads the game and the Godot engine once, 1.5 MB. Nothing to type."},
                     {"showLogButton", "Show log"}}
            << Texts{{"cancelButton", "Cancel"}, {"progressCaption", "1.5 MB/s"}};
        // Words and numbers come from separate settings: Esperanto text appears with a German
        // decimal comma. "Show log" is the text that this catalogue lacks.
        QTest::newRow("the test catalogue, German numbers")
            << QStringList{QStringLiteral("eo")} << QStringLiteral("de_DE")
            << Texts{{"playButton", "Ludi"},
                     {"downloadSizeLine", "Elŝutas la ludon kaj la motoron Godot unufoje, "
                                          "1,5 MB."},
                     {"showLogButton", "Show log"}}
            << Texts{{"cancelButton", "Cancel"}, {"progressCaption", "1,5 MB/s"}};
        QTest::newRow("German") << QStringList{QStringLiteral("de-DE")} << QStringLiteral("de_DE")
                                << Texts{{"playButton", "Spielen"},
                                         {"downloadSizeLine",
                                          "Lädt das Spiel und die Godot-Engine einmalig herunter, "
                                          "1,5 MB. Keine Eingabe nötig."},
                                         {"showLogButton", "Protokoll anzeigen"}}
                                << Texts{{"cancelButton", "Abbrechen"},
                                         {"progressCaption", "1,5 MB/s"}};
        QTest::newRow("French") << QStringList{QStringLiteral("fr-FR"), QStringLiteral("fr")}
                                << QStringLiteral("fr_FR")
                                << Texts{{"stateLine", "Non t\u00e9l\u00e9charg\u00e9"},
                                         {"playButton", "Jouer"},
                                         {"downloadSizeLine",
                                          "T\u00e9l\u00e9charge une seule fois le jeu et le moteur "
                                          "Godot, soit 1,5 Mo. Rien \u00e0 saisir."},
                                         {"showLogButton", "Voir le journal"},
                                         {"settingsButton", "Param\u00e8tres"}}
                                << Texts{{"cancelButton", "Annuler"},
                                         {"progressCaption", "1,5 Mo/s"}};
        QTest::newRow("Spanish")
            << QStringList{QStringLiteral("es-ES"), QStringLiteral("es")} << QStringLiteral("es_ES")
            << Texts{{"stateLine", "No descargado"},
                     {"playButton", "Jugar"},
                     {"downloadSizeLine",
                      "Descarga el juego y el motor Godot una sola vez, 1,5 MB. "
                      "No hay que escribir nada."},
                     {"showLogButton", "Mostrar registro"},
                     {"settingsButton", "Configuraci\u00f3n"}}
            << Texts{{"cancelButton", "Cancelar"}, {"progressCaption", "1,5 MB/s"}};
        // The empty second list means that nothing is compared after the switch to downloading;
        // one English button is enough to show the fallback.
        QTest::newRow("no catalogue for the language: English")
            << QStringList{QStringLiteral("it-IT")} << QStringLiteral("C")
            << Texts{{"playButton", "Play"}} << Texts{};
    }
    void theWindowSpeaksTheLanguage() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, numbers);
        QFETCH(Texts, waiting);
        QFETCH(Texts, downloading);
        // Language and locale come first because the size text below is formatted with the default
        // locale of that moment, and the window looks up its texts in the translators installed by
        // then.
        Translations::install(uiLanguages, catalogues, catalogues);
        QLocale::setDefault(QLocale(numbers));
        AppModel::Options options;
        // The test sets the size text by hand below, so the model's own estimate is turned off.
        options.estimateDownloadSize = false;
        AppModel model(options);
        ModelFields& fields = ModelPose::fields(model);
        fields.setState(AppState::notDownloaded());
        // Units are decimal: 1,500,000 bytes are 1.5 MB, where units of 1,048,576 bytes would give
        // about 1.4.
        fields.setDownloadSizeText(ByteCountFormatter::format(1'500'000));
        // A fixed system keeps the expected texts independent of the machine that runs the test.
        MainWindow window(model, PlatformProfile::forSystem(PlatformProfile::System::Linux));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const auto& [name, text] : waiting)
            QCOMPARE(shownText(window, name), text);
        // No event loop runs between these setters and the comparisons below, so the window has to
        // bring its texts up to date directly as the fields change. A queued update would leave
        // the old ones in place.
        fields.setState(AppState::downloading(QStringLiteral("the game")));
        fields.setProgress(0.25);
        fields.setProgressText(ByteCountFormatter::speed(1'500'000));
        for (const auto& [name, text] : downloading)
            QCOMPARE(shownText(window, name), text);
    }

    // The terminal in each language, chosen as the program chooses it from the environment: a
    // row gives the environment over the tests' own (C.UTF-8, no LANGUAGE), the command line,
    // and a pattern that a line of what the command prints must match. The launcher run is a
    // copy with the tests' catalogue built in.
    void theTerminalSpeaksTheLanguage_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        // An option without a command makes the launcher complain in the terminal and end. With no
        // arguments at all it would open its window.
        const QStringList noCommand{QStringLiteral("--yes")};
        // The anchors demand the whole line, so a partly translated message does not pass. Literal
        // parentheses are escaped, as these strings are regular expressions.
        const QString english =
            QStringLiteral("^zindle: no command given \\(see zindle --help\\)$");
        const QString esperanto =
            QStringLiteral("^zindle: neniu komando donita \\(vidu \u0109e zindle --help\\)$");
        QTest::newRow("English") << QStringList{} << noCommand << english;
        QTest::newRow("LANGUAGE") << QStringList{"LANGUAGE=eo"} << noCommand << esperanto;
        // LANGUAGE is a list separated by colons, in order of preference: "it" has no catalogue,
        // so "eo" is taken.
        QTest::newRow("LANGUAGE, the first language spoken")
            << QStringList{"LANGUAGE=it:eo"} << noCommand << esperanto;
        // English counts as spoken, so en_GB ends the search before "eo" is reached.
        QTest::newRow("LANGUAGE, English first")
            << QStringList{"LANGUAGE=en_GB:eo"} << noCommand << english;
        QTest::newRow("LANGUAGE, none spoken")
            << QStringList{"LANGUAGE=it"} << noCommand << english;
        // The C library has no such locale; its name still says UTF-8.
        QTest::newRow("LC_ALL") << QStringList{"LC_ALL=eo.UTF-8"} << noCommand << esperanto;
        // LC_ALL outranks the other two variables, so it is emptied, which counts as unset.
        // LC_MESSAGES then has to win over LANG, which names a locale that would give English.
        QTest::newRow("LC_MESSAGES over LANG")
            << QStringList{"LC_ALL=", "LC_MESSAGES=eo.UTF-8", "LANG=C.UTF-8"} << noCommand
            << esperanto;
        QTest::newRow("LANG") << QStringList{"LC_ALL=", "LANG=eo.UTF-8"} << noCommand << esperanto;
        // LC_ALL=C sets only the character set here, while LANGUAGE still picks the language,
        // unlike in GNU gettext, which ignores LANGUAGE in the C locale. Output has to be ASCII,
        // so the accented letter loses its accent and is not replaced by a question mark.
        QTest::newRow("LANGUAGE in the C locale, in ASCII")
            << QStringList{"LANGUAGE=eo", "LC_ALL=C"} << noCommand
            << QStringLiteral("^zindle: neniu komando donita \\(vidu ce zindle --help\\)$");
        QTest::newRow("German") << QStringList{"LANGUAGE=de"} << noCommand
                                << QStringLiteral("^zindle: kein Befehl angegeben "
                                                  "\\(siehe zindle --help\\)$");
        QTest::newRow("German from LANG")
            << QStringList{"LC_ALL=", "LANG=de_DE.UTF-8"} << QStringList{QStringLiteral("--help")}
            << QStringLiteral("^  remove     alles löschen, was zindle installiert hat "
                              "\\(Spielstände bleiben erhalten\\)$");
        // Umlauts shrink to their base letter, "löschen" to "loschen", not to the German spelling
        // with an added e.
        QTest::newRow("German in the C locale, in ASCII")
            << QStringList{"LANGUAGE=de", "LC_ALL=C"} << QStringList{QStringLiteral("--help")}
            << QStringLiteral("^  remove     alles loschen, was zindle installiert hat "
                              "\\(Spielstande bleiben erhalten\\)$");
        QTest::newRow("French")
            << QStringList{"LANGUAGE=fr"} << noCommand
            << QStringLiteral("^zindle: aucune commande indiqu\u00e9e \\(voir zindle --help\\)$");
        QTest::newRow("French from LANG")
            << QStringList{"LC_ALL=", "LANG=fr_FR.UTF-8"} << QStringList{QStringLiteral("--help")}
            << QStringLiteral("^Sans commande, zindle ouvre sa fen\u00eatre\\.$");
        // The `.*` skips the middle of a long help line; its two ends are enough to prove the
        // language and the dropped accents.
        QTest::newRow("French in the C locale, in ASCII")
            << QStringList{"LANGUAGE=fr", "LC_ALL=C"} << QStringList{QStringLiteral("--help")}
            << QStringLiteral("^  verify     verifier chaque fichier installe ; avec --repair, "
                              "restaurer uniquement les fichiers endommages .*\\(les sauvegardes "
                              "sont conservees\\)$");
        QTest::newRow("Spanish")
            << QStringList{"LANGUAGE=es"} << noCommand
            << QStringLiteral(
                   "^zindle: no se indic\u00f3 ning\u00fan comando \\(consulte zindle --help\\)$");
        QTest::newRow("Spanish in the C locale, in ASCII")
            << QStringList{"LANGUAGE=es", "LC_ALL=C"} << QStringList{QStringLiteral("--help")}
            << QStringLiteral("^  verify .*restaura solo los danados desde una nueva descarga "
                              "\\(las partidas guardadas se conservan\\)$");
        QTest::newRow("the C locale is English, in ASCII")
            << QStringList{"LC_ALL=C"} << QStringList{QStringLiteral("--help")}
            << QStringLiteral("^  verify .*restore only the damaged ones from a new download "
                              "\\(save files are kept\\)$");
    }
    void theTerminalSpeaksTheLanguage() {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        // The last argument is the path of the launcher copy to run, supplied by the build as a
        // macro. The Esperanto rows depend on it.
        Zindle zindle(arguments, environment, Zindle::Terminal{},
                      QStringLiteral(ZINDLE_WITH_TEST_CATALOGUE));
        // Waits for the process to end, so that its output is complete before it is searched. The
        // exit code is left unchecked, as the rows mix a usage error with plain help.
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        const QRegularExpression pattern(line);
        // Both streams are searched together, since a row does not say whether its line is an
        // error or ordinary output. One matching line is enough.
        QVERIFY2(!(zindle.out() + zindle.err()).filter(pattern).isEmpty(),
                 qPrintable(zindle.report()));
    }
};

// The GUI variant of the test main, because one test builds and shows a real window in this
// process.
ZINDLE_TEST_GUI_MAIN(LanguagesTest)
#include "tst_languages.moc"
