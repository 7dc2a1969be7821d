/*
 * Drives the log window as a person would, through its buttons and keys, and compares its text
 * with the entries held by a LogStore. Each test gets a new main window and an empty log from
 * init, then opens the dialog on them, before or after appending. Changes reach the text with a
 * delay, because the log queues its steps and the view gathers several into one redraw; checks
 * made after an append to an open dialog therefore retry until the text catches up.
 * LogRules::joined gives the expected text for the longer logs.
 */
#include "app/LogView.h"
#include "app/TextStyles.h"
#include "process/LogStore.h"
#include "view/LogRules.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <memory>

using namespace zindle;

class LogViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<LogStore> log;
    // Becomes null by itself when the dialog is deleted, which is how the closing test notices
    // that it has gone.
    QPointer<LogView> dialog;

    // The main window is the dialog's parent and deletes it in cleanup if a test leaves it open.
    void open() {
        dialog = new LogView(*log, mainWindow.get());
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // Appends and lets the log run its queued steps.
    void append(const QStringList& entries) {
        for (const QString& e : entries)
            log->append(e);
        QCoreApplication::processEvents();
    }

    QPlainTextEdit* text() const { return dialog->textView(); }
    QPushButton* button(const char* name) const {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The older text is placed first so that an unchanged clipboard cannot pass for a successful
    // copy, above all when the log is empty.
    QString copied() {
        QGuiApplication::clipboard()->setText(QStringLiteral("something older"));
        QTest::mouseClick(button("copyLogButton"), Qt::LeftButton);
        return QGuiApplication::clipboard()->text();
    }

    // The numbers run from "from" up to, but not including, from + count.
    static QStringList numbered(int from, int count) {
        QStringList entries;
        for (int i = from; i < from + count; ++i)
            entries << QStringLiteral("line %1").arg(i);
        return entries;
    }

private Q_SLOTS:
    // The tests keep closing their windows, and by default Qt quits the application when the last
    // one closes.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(560, 640);
        mainWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
        log = std::make_unique<LogStore>();
    }

    // The window goes first because it takes the dialog with it, and the dialog still follows the
    // log.
    void cleanup() {
        mainWindow.reset();
        log.reset();
    }

    void opensWindowModalAtItsSize() {
        open();
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->size(), QSize(640, 420));
        QVERIFY(text()->isReadOnly());
        QVERIFY(text()->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(text()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        // The desktop's fixed-width font at the caption's size; which file fontconfig picks
        // for it, and whether it flags that file as fixed-pitch, is the machine's business.
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QCOMPARE(text()->font().family(), fixed.family());
        QCOMPARE(text()->font().styleHint(), fixed.styleHint());
        QCOMPARE(text()->font().pointSizeF(), TextStyles::font(TextStyle::Caption).pointSizeF());
    }

    void emptyLogShowsThePlaceholderAndCopiesNothing() {
        open();
        QCOMPARE(text()->toPlainText(), QString());
        QCOMPARE(text()->placeholderText(), QStringLiteral("The log is empty."));
        const QString clip = copied();
        // Copying an empty log still puts text on the clipboard, an empty one, rather than leaving
        // it without any.
        QVERIFY(QGuiApplication::clipboard()->mimeData()->hasText());
        QCOMPARE(clip, QString());
    }

    void showsAndCopiesTheJoinedEntries_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("joined");
        QTest::newRow("two entries") << QStringList({"first", "second"}) << "first\nsecond";
        // An entry may span several lines, so the number of entries and the number of text lines
        // can differ.
        QTest::newRow("an entry with a line break inside")
            << QStringList({"one\ntwo", "three"}) << "one\ntwo\nthree";
        QTest::newRow("an empty entry") << QStringList({"a", "", "b"}) << "a\n\nb";
    }

    void showsAndCopiesTheJoinedEntries() {
        QFETCH(QStringList, entries);
        QFETCH(QString, joined);
        append(entries);
        open();
        QCOMPARE(text()->toPlainText(), joined);
        QCOMPARE(text()->placeholderText(), QString());
        QCOMPARE(copied(), joined);
    }

    void showsAndCopiesAllOfAFullLog() {
        append(numbered(0, int(LogStore::maxLines)));
        open();
        // Each of these entries is a single line, so here the number of blocks equals the number
        // of entries.
        QCOMPARE(text()->document()->blockCount(), int(LogStore::maxLines));
        const QString all = LogRules::joined(log->lines());
        QCOMPARE(text()->toPlainText(), all);
        QCOMPARE(copied(), all);
        QVERIFY(all.startsWith(QStringLiteral("line 0\n")));
        // The first line is 0, so this also pins the limit at 3000 entries.
        QVERIFY(all.endsWith(QStringLiteral("\nline 2999")));
    }

    void opensScrolledToTheTop() {
        append(numbered(0, 500));
        open();
        QCOMPARE(text()->verticalScrollBar()->value(), 0);
        // Entries that arrive while the reader is at the top must not scroll the view away.
        append(numbered(500, 100));
        QTRY_COMPARE(text()->document()->blockCount(), 600);
        QCOMPARE(text()->verticalScrollBar()->value(), 0);
    }

    void followsTheLogIncrementally() {
        append(numbered(0, 2990));
        open();
        // Past the limit: the oldest entries go while new ones arrive, in one step.
        append(numbered(2990, 20));
        QTRY_COMPARE(text()->toPlainText(), LogRules::joined(log->lines()));
        QCOMPARE(log->lines().first(), QStringLiteral("line 10"));

        // Three awkward entries at once: one that fills two text lines, an empty one, and one
        // whose last character takes two UTF-16 units. Each would expose an incremental update
        // that miscounts lines or characters.
        append({QStringLiteral("with\ninner break"), QString(),
                QStringLiteral("\u00e9t\u00e9 \U0001F3CE")});
        QTRY_COMPARE(text()->toPlainText(), LogRules::joined(log->lines()));
        QCOMPARE(copied(), LogRules::joined(log->lines()));

        log->clear();
        QCoreApplication::processEvents();
        QTRY_COMPARE(text()->placeholderText(), QStringLiteral("The log is empty."));
        QCOMPARE(text()->toPlainText(), QString());
        QCOMPARE(copied(), QString());

        // Filling the log again after a clear shows that the view starts over at the first line
        // and takes its placeholder away.
        append(numbered(0, 3));
        QTRY_COMPARE(text()->toPlainText(), QStringLiteral("line 0\nline 1\nline 2"));
        QCOMPARE(text()->placeholderText(), QString());
    }

    void manySmallChangesShareOneRedraw() {
        open();
        int changes = 0;
        // Connected only after the dialog is open, so setting up the view is not counted.
        connect(text()->document(), &QTextDocument::contentsChanged, this, [&] { ++changes; });
        // Each call to append also processes events, which gives the view 200 separate chances to
        // redraw.
        for (int i = 0; i < 200; ++i)
            append({QStringLiteral("line %1").arg(i)});
        QTRY_COMPARE(text()->document()->blockCount(), 200);
        QCOMPARE(text()->toPlainText(), LogRules::joined(log->lines()));
        // One sync per interval, not one per line.
        QVERIFY2(changes < 100, qPrintable(QString::number(changes)));
    }

    void aFloodFromAnotherThreadEndsInTheSameText() {
        append(numbered(0, 100));
        open();
        std::unique_ptr<QThread> writer(QThread::create([this] {
            for (int i = 0; i < 100'000; ++i)
                log->append(QStringLiteral("flood %1").arg(i));
        }));
        writer->start();
        // The retrying wait keeps this thread's event loop running, so the log and the view go on
        // working while the writer floods them.
        QTRY_VERIFY_WITH_TIMEOUT(writer->isFinished(), 30'000);
        // The writer being finished does not mean its queued entries have arrived, so the last one
        // is awaited before the texts are compared. What then remains is flood 97000 to 99999.
        QTRY_COMPARE_WITH_TIMEOUT(log->lines().last(), QStringLiteral("flood 99999"), 10'000);
        QTRY_COMPARE(text()->toPlainText(), LogRules::joined(log->lines()));
        QCOMPARE(text()->document()->blockCount(), int(LogStore::maxLines));
    }

    void saveAsksWhereAndWritesTheWholeLog() {
        open();
        append({QStringLiteral("first"), QStringLiteral("with\nbreak"), QStringLiteral("last")});
        QTemporaryDir where;
        // The dialog offers a name of its own; the person picks the folder and saves.
        const QString path = where.filePath(QStringLiteral("zindle-log.txt"));
        // The click on Save does not return until the file dialog closes, so the answer has to
        // come from a timer started beforehand.
        QTimer answer;
        bool answered = false;
        connect(&answer, &QTimer::timeout, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The timer keeps firing: before the file dialog is up there is nothing to answer, and
            // afterwards it must not be answered twice.
            if (!files || answered)
                return;
            answered = true;
            QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
            // Only the folder changes; the file name offered by the dialog is kept, and the path
            // above relies on it.
            files->setDirectory(where.path());
            // QFileDialog::accept is protected, so it is invoked by name as a slot.
            QMetaObject::invokeMethod(files, "accept");
        });
        answer.start(20);
        QCOMPARE(button("saveLogButton")->text(), QStringLiteral("Save\u2026"));
        QTest::mouseClick(button("saveLogButton"), Qt::LeftButton);
        QVERIFY(answered);
        QFile saved(path);
        QVERIFY2(saved.open(QIODevice::ReadOnly),
                 qPrintable(QDir(where.path()).entryList(QDir::Files).join(u' ')));
        // The file ends with a line break, unlike the text that is shown and copied.
        QCOMPARE(QString::fromUtf8(saved.readAll()), QStringLiteral("first\nwith\nbreak\nlast\n"));
        QVERIFY(dialog->isVisible());

        // A place that cannot take the file: says so, and nothing is claimed saved.
        QTimer dismiss;
        // The message box blocks saveTo in the same way, so a repeating timer closes it once it
        // appears.
        connect(&dismiss, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->accept();
        });
        dismiss.start(20);
        QVERIFY(!dialog->saveTo(where.filePath(QStringLiteral("missing/folder/saved.log"))));
    }

    void openLogFolderAsksForTheFolder() {
        open();
        QSignalSpy requested(dialog.data(), &LogView::openLogFolderRequested);
        QCOMPARE(button("openLogFolderButton")->text(), QStringLiteral("Open log folder"));
        QTest::mouseClick(button("openLogFolderButton"), Qt::LeftButton);
        // The view only sends the request, once per click, and stays open.
        QCOMPARE(requested.size(), 1);
        QVERIFY(dialog->isVisible());
    }

    void doneReturnAndEscapeClose_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Done") << 0;
        QTest::newRow("Return") << 1;
        QTest::newRow("Escape") << 2;
    }

    void doneReturnAndEscapeClose() {
        QFETCH(int, how);
        open();
        // Return reaches Done because it is the default button.
        QVERIFY(button("doneButton")->isDefault());
        if (how == 0)
            QTest::mouseClick(button("doneButton"), Qt::LeftButton);
        else
            QTest::keyClick(dialog, how == 1 ? Qt::Key_Return : Qt::Key_Escape);
        // Closing must also delete the dialog, not just hide it; only then does the pointer become
        // null.
        QTRY_VERIFY(!dialog);
    }
};

ZINDLE_TEST_GUI_MAIN(LogViewTest)
#include "tst_logview.moc"
