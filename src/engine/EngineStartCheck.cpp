/*
 * Tests the reasons a program may fail to start one after another and returns the first that
 * applies as a translated sentence. The file's mode comes first, then a script's interpreter, then
 * the ELF header compared with the launcher's own, then the loader the program names, and last the
 * libraries that loader cannot find. Each step relies on the ones before it: the loader is run
 * only once the headers agree and it is known to exist. What cannot be found out, such as the
 * launcher's own kind or a listing that hangs, counts as no problem, so the start itself decides.
 */
#include "engine/EngineStartCheck.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstring>

namespace zindle::EngineStartCheck {

namespace {

// The system packages that bring the libraries the official Godot builds load, by their Debian
// and Ubuntu names; the package of the launcher depends on or recommends the same.
const QHash<QString, QString>& debianPackages() {
    // The keys are spelt as the loader prints them, version included, because the lookup is by
    // exact name. A library that is not here yields an empty string, which
    // missingLibrariesSentence takes as no known package.
    static const QHash<QString, QString> packages{
        {QStringLiteral("libX11.so.6"), QStringLiteral("libx11-6")},
        {QStringLiteral("libXcursor.so.1"), QStringLiteral("libxcursor1")},
        {QStringLiteral("libXinerama.so.1"), QStringLiteral("libxinerama1")},
        {QStringLiteral("libXi.so.6"), QStringLiteral("libxi6")},
        {QStringLiteral("libXrandr.so.2"), QStringLiteral("libxrandr2")},
        {QStringLiteral("libXext.so.6"), QStringLiteral("libxext6")},
        {QStringLiteral("libXrender.so.1"), QStringLiteral("libxrender1")},
        {QStringLiteral("libGL.so.1"), QStringLiteral("libgl1")},
        {QStringLiteral("libEGL.so.1"), QStringLiteral("libegl1")},
        {QStringLiteral("libvulkan.so.1"), QStringLiteral("libvulkan1")},
        {QStringLiteral("libasound.so.2"), QStringLiteral("libasound2")},
        {QStringLiteral("libpulse.so.0"), QStringLiteral("libpulse0")},
        {QStringLiteral("libfontconfig.so.1"), QStringLiteral("libfontconfig1")},
        {QStringLiteral("libdbus-1.so.3"), QStringLiteral("libdbus-1-3")},
        {QStringLiteral("libudev.so.1"), QStringLiteral("libudev1")},
        {QStringLiteral("libxkbcommon.so.0"), QStringLiteral("libxkbcommon0")},
        {QStringLiteral("libwayland-client.so.0"), QStringLiteral("libwayland-client0")},
        {QStringLiteral("libdecor-0.so.0"), QStringLiteral("libdecor-0-0")},
    };
    return packages;
}

// Translated at each call rather than kept, so the text follows the translators installed at that
// moment.
QString reinstall() {
    //: "Settings" and "Reinstall" are the names of the window's buttons.
    return QCoreApplication::translate(
        "Engine", "Reinstall the game and the engine (Settings, \"Reinstall\"), then try again.");
}

// What is wrong, then what to do: two sentences.
QString thenReinstall(const QString& what) {
    // `what` must bring its own full stop, since only a space is put between the two sentences.
    return what + QLatin1Char(' ') + reinstall();
}

// `why` continues the sentence after the colon, so the reasons start in lower case. Both values go
// into one arg() call, which fills the places in a single pass: with two calls, a path containing
// "%2" would have the reason inserted into it.
QString cannotStart(const QString& program, const QString& why) {
    return QCoreApplication::translate("Engine", "The Godot engine at %1 cannot start: %2")
        .arg(program, why);
}

// What an ELF header says about the processor a program is for.
struct ElfKind {
    quint8 wordSize = 0;  // EI_CLASS: 1 for 32-bit, 2 for 64-bit
    quint8 byteOrder = 0; // EI_DATA: 1 little-endian, 2 big-endian
    quint16 machine = 0;  // e_machine

    // All three fields have to agree: a 32-bit x86 engine (1, 1, 3) differs from an x86-64
    // launcher (2, 1, 62) in word size and machine.
    bool operator==(const ElfKind&) const = default;
};

// Builds the number from its most significant byte down, so for little-endian input it walks the
// bytes backwards: 3E 00 is read as 00, then 3E, giving 62, and big-endian 00 3E gives the same.
// The caller must make sure that `at + size` lies within `bytes`; `size` is at most 8.
quint64 readNumber(const QByteArray& bytes, qsizetype at, int size, quint8 byteOrder) {
    quint64 value = 0;
    for (int i = 0; i < size; ++i) {
        const int index = byteOrder == 1 ? size - 1 - i : i;
        // Without the cast, a byte above 7F would be negative where char is signed and would set
        // all the higher bits: B7, the low byte of machine 183, would spoil the value.
        value = (value << 8) | static_cast<quint8>(bytes.at(at + index));
    }
    return value;
}

std::optional<ElfKind> elfKind(const QByteArray& header) {
    // Twenty bytes reach just past the machine field at 18 and 19. The literal is split because
    // the E would otherwise be read as another digit of the hexadecimal escape.
    if (header.size() < 20 || !header.startsWith("\x7f"
                                                 "ELF"))
        return std::nullopt;
    ElfKind kind;
    kind.wordSize = static_cast<quint8>(header.at(4));
    kind.byteOrder = static_cast<quint8>(header.at(5));
    // Checked before any number is read, as readNumber takes every byte order but 1 for
    // big-endian.
    if ((kind.wordSize != 1 && kind.wordSize != 2) || (kind.byteOrder != 1 && kind.byteOrder != 2))
        return std::nullopt;
    // The machine field has the same offset in 32-bit and 64-bit headers, so the word size does
    // not matter yet.
    kind.machine = static_cast<quint16>(readNumber(header, 18, 2, kind.byteOrder));
    return kind;
}

QString processorName(const ElfKind& kind) {
    switch (kind.machine) {
    case 3:
        return QCoreApplication::translate("Engine", "32-bit x86 processors");
    case 62:
        return QCoreApplication::translate("Engine", "x86-64 processors");
    case 40:
        return QCoreApplication::translate("Engine", "32-bit ARM processors");
    case 183:
        return QCoreApplication::translate("Engine", "64-bit ARM processors");
    case 243:
        return QCoreApplication::translate("Engine", "RISC-V processors");
    case 21:
        return QCoreApplication::translate("Engine", "64-bit PowerPC processors");
    default:
        return QCoreApplication::translate("Engine", "another kind of processor (ELF machine %1)")
            .arg(kind.machine);
    }
}

// The loader a dynamically linked ELF program names (PT_INTERP), or nothing for a static one.
std::optional<QString> interpreterOf(QFile& file, const ElfKind& kind) {
    // The file must be at its beginning here. From this point the two word sizes differ in header
    // length and in the place and width of the fields, so each read picks its offsets by `wide`.
    const bool wide = kind.wordSize == 2;
    const QByteArray header = file.read(wide ? 64 : 52);
    if (header.size() < (wide ? 64 : 52))
        return std::nullopt;
    // The place, entry size and entry count of the program header table. A 64-bit program with 13
    // entries of 56 bytes has a table of 728 bytes.
    const quint64 tableAt = readNumber(header, wide ? 32 : 28, wide ? 8 : 4, kind.byteOrder);
    const quint64 entrySize = readNumber(header, wide ? 54 : 42, 2, kind.byteOrder);
    const quint64 entries = readNumber(header, wide ? 56 : 44, 2, kind.byteOrder);
    // An entry of at least this size holds every field read below; the furthest ends at byte 40 in
    // the 64-bit form and at byte 20 in the 32-bit one.
    if (entrySize < (wide ? 56U : 32U) || !file.seek(static_cast<qint64>(tableAt)))
        return std::nullopt;
    const QByteArray table = file.read(static_cast<qint64>(entrySize * entries));
    for (quint64 i = 0; i < entries; ++i) {
        const qsizetype at = static_cast<qsizetype>(i * entrySize);
        // A file that ends early gives a shorter table than its header promises, so the search
        // stops before an incomplete entry.
        if (at + static_cast<qsizetype>(entrySize) > table.size())
            break;
        constexpr quint64 interpreterType = 3; // PT_INTERP
        if (readNumber(table, at, 4, kind.byteOrder) != interpreterType)
            continue;
        // The offset and the size in the file of the text that holds the loader's path.
        const quint64 offset = readNumber(table, at + (wide ? 8 : 4), wide ? 8 : 4, kind.byteOrder);
        const quint64 size = readNumber(table, at + (wide ? 32 : 16), wide ? 8 : 4, kind.byteOrder);
        // The bound keeps a damaged size field from causing a huge read.
        if (size == 0 || size > 4096 || !file.seek(static_cast<qint64>(offset)))
            return std::nullopt;
        QByteArray path = file.read(static_cast<qint64>(size));
        // The stored size counts the closing zero byte: "/lib64/ld-linux-x86-64.so.2" has 27
        // characters and takes 28 bytes. Left in, that byte would become part of the path and no
        // file would match it.
        const qsizetype end = path.indexOf('\0');
        if (end >= 0)
            path.truncate(end);
        return QFile::decodeName(path);
    }
    return std::nullopt;
}

// The running launcher's own kind: the engine must be of the same.
std::optional<ElfKind> ownKind() {
    QFile self(QCoreApplication::applicationFilePath());
    if (!self.open(QIODevice::ReadOnly))
        return std::nullopt;
    return elfKind(self.read(64));
}

// The libraries the loader lists as "libfoo.so.1 => not found", asked the way ldd asks it: the
// loader traces what it would load, every missing library included, and stops there.
QCoro::Task<QStringList> librariesNotFound(QString loader, QString program) {
    // The arguments are taken by value because the coroutine is suspended while the loader runs,
    // and references could outlive what they refer to.
    QProcess listing;
    // Starts from the launcher's own environment, since the one set on the process replaces it
    // whole; a LD_LIBRARY_PATH in force therefore counts in the listing too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    listing.setProcessEnvironment(environment);
    listing.setStandardInputFile(QProcess::nullDevice());
    // readAll() below reads standard output only, so the loader's error messages have to be merged
    // into it to be seen.
    listing.setProcessChannelMode(QProcess::MergedChannels);
    listing.start(loader, {program});
    // A listing takes milliseconds; one that hangs leaves the start itself to tell.
    const bool ended = co_await qCoro(listing).waitForFinished(std::chrono::seconds(10));
    if (!ended) {
        // The process is ended and waited for before `listing` goes out of scope, as a QProcess
        // should not be destroyed while its program runs.
        listing.kill();
        listing.waitForFinished();
        co_return QStringList();
    }
    // Takes "libXi.so.6" from "libXi.so.6 => not found"; a line that gives a path after the arrow
    // does not match.
    static const QRegularExpression notFound(QStringLiteral("^\\s*(\\S+)\\s+=>\\s+not found"));
    const QStringList lines = QString::fromLocal8Bit(listing.readAll()).split(u'\n');
    QStringList names;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = notFound.match(line);
        // A library may be reported more than once, so repeats are dropped and the order of first
        // appearance is kept.
        if (match.hasMatch() && !names.contains(match.captured(1)))
            names.append(match.captured(1));
    }
    // A loader that stops at the first missing library says so in its own words.
    co_return names.isEmpty() ? missingLibrariesIn(lines) : names;
}

} // namespace

QCoro::Task<std::optional<QString>> problem(QString program) {
    const QFileInfo info(program);
    // A missing file and a folder end here as well. A folder usually has the execute bit set, so
    // that bit alone would not do.
    if (!info.isFile() || !info.isExecutable())
        co_return cannotStart(program, thenReinstall(QCoreApplication::translate(
                                           "Engine", "it is not marked as a program.")));
    QFile file(program);
    // A file can be executable without being readable. The system's error text has no full stop of
    // its own, so one is added.
    if (!file.open(QIODevice::ReadOnly))
        co_return cannotStart(program, thenReinstall(file.errorString() + QLatin1Char('.')));
    // Enough for an ordinary "#!" line as well as for the bytes elfKind needs.
    const QByteArray start = file.read(256);

    // Of "#!/usr/bin/env bash" only "/usr/bin/env" is checked; what env then looks for is not. A
    // script has no ELF header, so it leaves before the tests below.
    if (start.startsWith("#!")) {
        const QByteArray line = start.mid(2).split('\n').first().trimmed();
        const QString interpreter = QFile::decodeName(line.split(' ').first());
        const QFileInfo runner(interpreter);
        if (interpreter.isEmpty() || !runner.isFile() || !runner.isExecutable())
            co_return cannotStart(
                program, QCoreApplication::translate(
                             "Engine", "the program that runs it, %1, is missing. Install it, "
                                       "then try again.")
                             .arg(interpreter));
        co_return std::nullopt;
    }
    const std::optional<ElfKind> kind = elfKind(start);
    const std::optional<ElfKind> own = ownKind();
    // The launcher itself is no ELF program on a system whose programs are of another format.
    if (!own)
        co_return std::nullopt;
    // This may only follow the test of `own`: on a system with another program format, every
    // engine would be refused here.
    if (!kind)
        co_return cannotStart(program,
                              thenReinstall(QCoreApplication::translate(
                                  "Engine", "it is not a program this computer can run.")));
    if (*kind != *own)
        co_return cannotStart(
            program, QCoreApplication::translate("Engine", "it is built for %1, and this computer "
                                                           "has %2, which cannot run it.")
                         .arg(processorName(*kind), processorName(*own)));

    // The first bytes have already been read, and interpreterOf reads the header from the current
    // position.
    file.seek(0);
    const std::optional<QString> loader = interpreterOf(file, *kind);
    if (!loader)
        co_return std::nullopt;
    // Without this test the start would fail with "no such file", which reads as if the engine
    // itself were missing.
    if (const QFileInfo loaderFile(*loader); !loaderFile.isFile() || !loaderFile.isExecutable())
        co_return cannotStart(program, QCoreApplication::translate(
                                           "Engine", "the system's program loader %1, which it "
                                                     "needs, is missing.")
                                           .arg(*loader));
    const QStringList missing = co_await librariesNotFound(*loader, program);
    if (missing.isEmpty())
        co_return std::nullopt;
    co_return QCoreApplication::translate("Engine", "The Godot engine cannot start: %1")
        .arg(missingLibrariesSentence(missing));
}

QStringList missingLibrariesIn(const QStringList& lines) {
    // The name may hold neither a space nor a colon, so in "error while loading shared libraries:
    // libXi.so.6: cannot open shared object file" the match begins after the first colon and gives
    // "libXi.so.6".
    static const QRegularExpression cannotOpen(
        QStringLiteral("([^\\s:]+\\.so(?:\\.[0-9]+)*): cannot open shared object file"));
    QStringList libraries;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = cannotOpen.match(line);
        if (match.hasMatch() && !libraries.contains(match.captured(1)))
            libraries.append(match.captured(1));
    }
    return libraries;
}

QString missingLibrariesSentence(const QStringList& libraries) {
    QStringList packages;
    // Libraries without a known package stay in the sentence but add nothing to the package list:
    // libX11.so.6 with libfoo.so.1 names both libraries and only libx11-6.
    for (const QString& library : libraries) {
        const QString package = debianPackages().value(library);
        if (!package.isEmpty() && !packages.contains(package))
            packages.append(package);
    }
    // Package names are commands' arguments, joined as apt-get takes them.
    const QString names = packages.join(u' ');
    // The list should not be empty: it would take the plural form with no names in it. problem()
    // returns before that.
    if (libraries.size() == 1) {
        if (packages.isEmpty())
            return QCoreApplication::translate("Engine",
                                               "the system library %1 is missing. Install the "
                                               "package that provides it, then try again.")
                .arg(libraries.first());
        return QCoreApplication::translate(
                   "Engine", "the system library %1 is missing. Install the package that provides "
                             "it (on Debian and Ubuntu: %2), then try again.")
            .arg(libraries.first(), names);
    }
    //: A list of the libraries' names.
    const QString list = libraries.join(QCoreApplication::translate("Engine", ", "));
    if (packages.isEmpty())
        return QCoreApplication::translate("Engine",
                                           "the system libraries %1 are missing. Install the "
                                           "packages that provide them, then try again.")
            .arg(list);
    return QCoreApplication::translate(
               "Engine", "the system libraries %1 are missing. Install the packages that provide "
                         "them (on Debian and Ubuntu: %2), then try again.")
        .arg(list, names);
}

} // namespace zindle::EngineStartCheck
