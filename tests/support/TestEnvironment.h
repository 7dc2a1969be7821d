#pragma once

#include "platform/Translations.h"

#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace zindle::test {

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_STATE_HOME and TMPDIR into
// one fresh temporary folder for the life of the object, so that no test touches the real user's
// files; also sets a UTF-8 locale and drops the desktop's Qt theme and scaling settings (a
// scaled run of the window tests gives its scale as ZINDLE_TEST_SCALE_FACTOR).
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    QString root() const { return m_dir.path(); }
    QString home() const;
    QString dataHome() const;
    QString configHome() const;
    QString tempDir() const;

    // Deletes everything below the isolated folders and recreates them empty.
    void reset();

private:
    QTemporaryDir m_dir;
};

// A program built with the tests (tests/support/programs/<name>.cpp).
QString testProgram(const QString& name);

} // namespace zindle::test

// The test's main(): isolates the environment before the application object exists, so
// nothing (settings, standard folders) has read the real folders yet, and then puts the
// launcher's catalogue for that environment's language (English, with its plural forms) in
// place, as the program does.
#define ZINDLE_TEST_MAIN_WITH(AppClass, TestClass)                                                 \
    int main(int argc, char** argv) {                                                              \
        zindle::test::TestEnvironment zindleTestEnvironment;                                       \
        AppClass app(argc, argv);                                                                  \
        app.setOrganizationName(QStringLiteral("zindle-tests"));                                   \
        app.setApplicationName(QStringLiteral("zindle-tests"));                                    \
        zindle::Translations::installForUser();                                                    \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define ZINDLE_TEST_MAIN(TestClass) ZINDLE_TEST_MAIN_WITH(QCoreApplication, TestClass)
#define ZINDLE_TEST_GUI_MAIN(TestClass) ZINDLE_TEST_MAIN_WITH(QApplication, TestClass)
