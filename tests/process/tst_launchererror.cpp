/*
 * Checks that errors keep their type, text and cancellation mark on the way from a pool thread to
 * the code awaiting the work, and that isCancellation tells a cancel from other failures. In the
 * first group the error is thrown inside QtConcurrent::run and travels through the future and the
 * awaiting coroutine to the test's own catch. The second group rethrows stored exceptions on the
 * spot, so no other thread takes part.
 */
#include "base/LauncherError.h"
#include "base/PlatformError.h"
#include "process/ProcessFailure.h"

#include "AwaitTask.h"
#include "TestEnvironment.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QTest>
#include <QtConcurrent>
#include <exception>
#include <functional>
#include <stdexcept>

using namespace zindle;

namespace {

// Awaits work that throws on the thread pool, as the pipeline awaits hashing and tree walks.
QCoro::Task<int> awaitThrowingWork(std::function<void()> fail) {
    // The lambda keeps its own copy of fail, as it runs on a pool thread. The 1 is not reached
    // when fail throws; it only makes this a future with a result.
    QFuture<int> work = QtConcurrent::run([fail] {
        fail();
        return 1;
    });
    co_return co_await work;
}

QCoro::Task<void> awaitThrowingVoidWork(std::function<void()> fail) {
    QFuture<void> work = QtConcurrent::run(fail);
    // There is no result to fetch from this future, so an error would go unnoticed if the await
    // itself did not pass it on.
    co_await work;
}

} // namespace

// QTest keeps the values of a data column through Qt's meta types, so a column of exception
// pointers needs this declaration.
Q_DECLARE_METATYPE(std::exception_ptr)

class LauncherErrorTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Our errors thrown on a worker thread reach the awaiting coroutine as themselves, with
    // their description and whether they are a cancellation.
    void workOnThePoolCarriesOurErrors_data() {
        QTest::addColumn<bool>("voidWork");
        QTest::newRow("work with a result") << false;
        QTest::newRow("work without a result") << true;
    }

    void workOnThePoolCarriesOurErrors() {
        QFETCH(bool, voidWork);
        auto await = [voidWork](std::function<void()> fail) {
            if (voidWork)
                test::awaitTask(awaitThrowingVoidWork(std::move(fail)));
            else
                test::awaitTask(awaitThrowingWork(std::move(fail)));
        };

        try {
            await([] { throw PlatformError::cancelled(QStringLiteral("Operation canceled")); });
            QFAIL("no error arrived");
        } catch (const PlatformError& error) {
            QCOMPARE(error.description(), QStringLiteral("Operation canceled"));
            QVERIFY(error.isCancellation());
        }

        try {
            await([] { throw ProcessFailure(QStringLiteral("The checksum did not match.")); });
            QFAIL("no error arrived");
        } catch (const ProcessFailure& failure) {
            QCOMPARE(failure.message(), QStringLiteral("The checksum did not match."));
            QCOMPARE(describe(failure), QStringLiteral("The checksum did not match."));
        }

        // Anything else still arrives as a failure rather than ending the program.
        try {
            // Handlers are tried in order, so the one for our errors stands before the wider
            // std::exception. Neither the exact type nor the text is compared, only that something
            // derived from std::exception arrives.
            await([] { throw std::runtime_error("other"); });
            QFAIL("no error arrived");
        } catch (const LauncherError&) {
            QFAIL("a foreign exception became one of ours");
        } catch (const std::exception&) {
        }
    }

    // Only our own cancel's error counts as a cancellation, whatever its type is seen as.
    void onlyOurCancelIsACancellation_data() {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<bool>("cancellation");
        QTest::newRow("cancelled") << std::make_exception_ptr(PlatformError::cancelled(
                                          QStringLiteral("Operation canceled")))
                                   << true;
        // An error built from a text alone is no cancellation; the row above gets its mark from
        // PlatformError::cancelled.
        QTest::newRow("platform failure")
            << std::make_exception_ptr(PlatformError(QStringLiteral("Connection refused")))
            << false;
        QTest::newRow("worded failure") << std::make_exception_ptr(ProcessFailure(
                                               QStringLiteral("The checksum did not match.")))
                                        << false;
        QTest::newRow("foreign") << std::make_exception_ptr(std::runtime_error("other")) << false;
    }

    void onlyOurCancelIsACancellation() {
        QFETCH(std::exception_ptr, error);
        QFETCH(bool, cancellation);
        try {
            // Rethrowing keeps the original type, while the handler sees only the base class, so
            // isCancellation has to find out the rest. The pointer must not be null, and each row
            // sets one.
            std::rethrow_exception(error);
        } catch (const std::exception& caught) {
            QCOMPARE(isCancellation(caught), cancellation);
        }
    }

    void whatIsTheDescriptionInUtf8() {
        // The text needs characters outside ASCII, or a wrong encoding would go unnoticed: "ü" is
        // the two bytes C3 BC in UTF-8 but one byte in Latin-1.
        const PlatformError error(QStringLiteral("Keine Verbindung – Zeitüberschreitung"));
        QCOMPARE(QString::fromUtf8(error.what()), error.description());
    }
};

ZINDLE_TEST_MAIN(LauncherErrorTest)
#include "tst_launchererror.moc"
