#include "platform/Translations.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zindle;

namespace {

// The test's own catalogues (tests/cli/languages): Esperanto, which the launcher does not ship,
// and a stand-in for Qt's own catalogue of it.
const QString testCatalogues = QStringLiteral(":/test-i18n");

QString translated(const char* context, const char* text, int n = -1) {
    return QCoreApplication::translate(context, text, nullptr, n);
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        row("a region without one has its language's", {"de-AT"}, true, "de");
        row("as the C library names it", {"fr_CA.UTF-8@euro"}, true, "fr");
        row("the first language spoken wins", {"it", "fr", "de"}, true, "fr");
        row("English wanted before German", {"en-US", "de"}, true, "en");
        row("the C locale is English", {"C", "de"}, true, "en");
        row("no language spoken falls back to English", {"it", "nl"}, true, "en");
        row("no language at all", {}, true, "en");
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
        for (const QString& language : languages) {
            QFile file(folder.filePath(QStringLiteral("zindle_%1.qm").arg(language)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Translations::chooseLanguage(uiLanguages, folder.path()), expected);
    }

    // The chosen catalogue and Qt's own for its language translate, plural forms too; the next
    // choice replaces them.
    void theChosenCataloguesTranslateUntilReplaced() {
        QCOMPARE(Translations::install({QStringLiteral("it"), QStringLiteral("eo")}, testCatalogues,
                                       testCatalogues),
                 QStringLiteral("eo"));
        QCOMPARE(translated("LanguageTest", "Play"), QStringLiteral("Ludi"));
        QCOMPARE(translated("LanguageTest", "%n files", 1), QStringLiteral("1 dosiero"));
        QCOMPARE(translated("LanguageTest", "%n files", 3), QStringLiteral("3 dosieroj"));
        QCOMPARE(translated("QPlatformTheme", "Cancel"), QStringLiteral("Nuligi"));

        QCOMPARE(Translations::install({QStringLiteral("it")}, testCatalogues, testCatalogues),
                 QString());
        QCOMPARE(translated("LanguageTest", "Play"), QStringLiteral("Play"));
        QCOMPARE(translated("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

ZINDLE_TEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
