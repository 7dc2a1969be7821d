#include "platform/FileOperations.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace FileOperations = zindle::FileOperations;

namespace {

// Lays out `items` below `root`: "name/" is a folder, "name->target" a symbolic link to `target`
// (relative to `root`), any other name a small file.
void create(const QString& root, const QStringList& items) {
    for (const QString& item : items) {
        const qsizetype arrow = item.indexOf(QStringLiteral("->"));
        const QString name = arrow < 0 ? item : item.left(arrow);
        const QString path = root + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(path));
            continue;
        }
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (arrow >= 0) {
            QVERIFY2(QFile::link(root + QLatin1Char('/') + item.mid(arrow + 2), path),
                     qPrintable(path));
            continue;
        }
        QFile file(path);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
        file.write("x");
    }
}

} // namespace

class FileOperationsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void somethingAt_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expected");

        QTest::newRow("a file") << QStringList{"f"} << "f" << true;
        QTest::newRow("a folder") << QStringList{"d/"} << "d" << true;
        QTest::newRow("a link to a folder") << QStringList{"d/", "l->d"} << "l" << true;
        QTest::newRow("a dangling link") << QStringList{"l->gone"} << "l" << true;
        QTest::newRow("nothing") << QStringList{"f"} << "g" << false;
        QTest::newRow("below a file") << QStringList{"f"} << "f/g" << false;
    }

    void somethingAt() {
        QFETCH(QStringList, items);
        QFETCH(QString, path);
        QFETCH(bool, expected);
        const QTemporaryDir root;
        create(root.path(), items);
        QCOMPARE(FileOperations::somethingAt(root.filePath(path)), expected);
    }

    // Removing `path` leaves nothing there, and `kept` (outside it) untouched.
    void removePath_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("kept");

        QTest::newRow("a file") << QStringList{"f", "g"} << "f" << QStringList{"g"};
        QTest::newRow("a folder tree")
            << QStringList{"d/a", "d/.hidden", "d/e/f/g", "d/empty/", "other"} << "d"
            << QStringList{"other"};
        QTest::newRow("a link to a folder, not the folder")
            << QStringList{"outside/keep", "l->outside"} << "l" << QStringList{"outside/keep"};
        QTest::newRow("a dangling link") << QStringList{"l->gone"} << "l" << QStringList{};
        QTest::newRow("a folder holding links to outside")
            << QStringList{"outside/keep", "d/in", "d/folder->outside", "d/file->outside/keep"}
            << "d" << QStringList{"outside/keep"};
        QTest::newRow("nothing there") << QStringList{"f"} << "missing" << QStringList{"f"};
    }

    void removePath() {
        QFETCH(QStringList, items);
        QFETCH(QString, path);
        QFETCH(QStringList, kept);
        const QTemporaryDir root;
        create(root.path(), items);

        QVERIFY(FileOperations::removePath(root.filePath(path)));
        QVERIFY(!FileOperations::somethingAt(root.filePath(path)));
        for (const QString& item : kept)
            QVERIFY2(QFile::exists(root.filePath(item)), qPrintable(item));
    }
};

ZINDLE_TEST_MAIN(FileOperationsTest)
#include "tst_fileoperations.moc"
