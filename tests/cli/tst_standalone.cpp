#include "engine/EngineManager.h"

#include "SetupFixture.h"
#include "TestEnvironment.h"
#include "ZindleProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zindle;
using zindle::test::SetupFixture;
using zindle::test::Zindle;

class StandaloneTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program needs nothing of its own beside it: copied alone into an empty folder that
    // is not the build tree, it downloads, sets up and plays.
    void theProgramAloneInAnotherFolderSetsUpAndPlays() {
        SetupFixture::clearInstallation();
        SetupFixture fixture;
        fixture.serveGame();
        fixture.serveEngine(EngineManager::godot3());

        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString program = elsewhere.filePath(QStringLiteral("zindle"));
        QVERIFY(QFile::copy(QStringLiteral(ZINDLE_BINARY_DIR "/zindle"), program));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zindle")});

        // A game that ends by itself sooner than ten seconds counts as a failure.
        Zindle zindle({QStringLiteral("play")}, {QStringLiteral("FAKE_GODOT_PLAY_MS=10500")},
                      Zindle::Terminal{}, program);
        QVERIFY2(zindle.finish(), qPrintable(zindle.report()));
        QCOMPARE(zindle.exitCode(), 0);
        QVERIFY2(zindle.out().contains(QStringLiteral("Downloading: the game")) &&
                     zindle.out().contains(QStringLiteral("Playing")),
                 qPrintable(zindle.report()));
        QVERIFY2(zindle.err().isEmpty(), qPrintable(zindle.report()));
        QCOMPARE(fixture.server().requestCount(SetupFixture::gamePath(), "GET"), 1);
        QCOMPARE(fixture.server().requestCount(SetupFixture::archivePath(EngineManager::godot3()),
                                               "GET"),
                 1);
        QVERIFY(EngineManager::executable(EngineManager::godot3()).has_value());
    }
};

ZINDLE_TEST_MAIN(StandaloneTest)
#include "tst_standalone.moc"
