#include "TestEnvironment.h"

#include <QDir>

namespace zindle::test {

namespace {
void setVariable(const char* name, const QString& value) {
    qputenv(name, QFile::encodeName(value));
}
} // namespace

TestEnvironment::TestEnvironment() {
    if (!m_dir.isValid())
        qFatal("cannot create the isolated test folder");
    reset();
    setVariable("HOME", home());
    setVariable("XDG_DATA_HOME", dataHome());
    setVariable("XDG_CONFIG_HOME", configHome());
    setVariable("XDG_CACHE_HOME", m_dir.filePath(QStringLiteral("cache")));
    setVariable("XDG_STATE_HOME", m_dir.filePath(QStringLiteral("state")));
    setVariable("TMPDIR", tempDir());
    qunsetenv("ZINDLE_GAME_BASE_URL");
    qunsetenv("ZINDLE_ENGINE_BASE_URL");
    // One language for the tests and every program they start, whatever the machine's locale;
    // the C locale is tested on purpose where it matters.
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    // The desktop's choice of theme, style and scaling would change what the widgets measure.
    for (const char* name :
         {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(name);
    // A scaled run of the window tests asks for its scale by a name of its own.
    if (const QByteArray scale = qgetenv("ZINDLE_TEST_SCALE_FACTOR"); !scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
}

TestEnvironment::~TestEnvironment() = default;

QString TestEnvironment::home() const {
    return m_dir.filePath(QStringLiteral("home"));
}
QString TestEnvironment::dataHome() const {
    return m_dir.filePath(QStringLiteral("data"));
}
QString TestEnvironment::configHome() const {
    return m_dir.filePath(QStringLiteral("config"));
}
QString TestEnvironment::tempDir() const {
    return m_dir.filePath(QStringLiteral("tmp"));
}

void TestEnvironment::reset() {
    for (const QString& path :
         {home(), dataHome(), configHome(), tempDir(), m_dir.filePath(QStringLiteral("cache")),
          m_dir.filePath(QStringLiteral("state"))}) {
        QDir(path).removeRecursively();
        QDir().mkpath(path);
    }
}

QString testProgram(const QString& name) {
    return QStringLiteral(ZINDLE_TEST_PROGRAMS_DIR) + QLatin1Char('/') + name;
}

} // namespace zindle::test
