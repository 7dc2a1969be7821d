/*
 * Opens shared libraries through SystemLibrary and binds functions from them, with OpenSSL's
 * crypto library as the one that exists; failures must arrive as PlatformError.
 */
#include "platform/SystemLibrary.h"
#include "process/PlatformError.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QTest>
#include <openssl/evp.h>
#include <openssl/opensslv.h>

using namespace zindle;

class SystemLibraryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void missingLibraryIsAPlatformError() {
        // The unary plus turns each lambda into a plain function pointer; two lambdas have
        // different types and could not share one list.
        for (const auto& open :
             {+[] { SystemLibrary(QStringLiteral("zindle-no-such-library"), 1); },
              +[] { SystemLibrary(QDir::tempPath() + QStringLiteral("/libzindle-none.so")); }}) {
            try {
                open();
                QFAIL("a library that does not exist was opened");
            } catch (const PlatformError& error) {
                QVERIFY(!error.description().isEmpty());
                QVERIFY(!error.isCancellation());
            }
        }
    }

    void functionsAreFoundByNameAndMissingOnesAreErrors() {
        // The major version comes from the headers used for the build, so the library opened fits
        // them.
        SystemLibrary library(QStringLiteral("crypto"), OPENSSL_VERSION_MAJOR);
        const EVP_MD* (*sha512)() = nullptr;
        library.bind(sha512, "EVP_sha512");
        QVERIFY(sha512);
        QVERIFY(sha512() != nullptr);
        void (*missing)() = nullptr;
        QVERIFY_THROWS_EXCEPTION(PlatformError, library.bind(missing, "zindle_no_such_function"));
        // A failed bind must leave the pointer null.
        QVERIFY(!missing);
    }
};

ZINDLE_TEST_MAIN(SystemLibraryTest)
#include "tst_systemlibrary.moc"
