#include "project/ProjectInspector.h"

#include "project/ProjectText.h"

#include <QHash>
#include <QRegularExpression>
#include <QUuid>
#include <array>
#include <cmath>

namespace zindle::ProjectInspector {

namespace {

// The engine actions shown in the controls table, in the table's order, under these labels.
struct ActionLabel {
    QString action;
    QString label;
};
const std::array<ActionLabel, 6> actionLabels{{
    {QStringLiteral("ui_up"), QStringLiteral("Accelerate")},
    {QStringLiteral("ui_down"), QStringLiteral("Brake / reverse")},
    {QStringLiteral("ui_left"), QStringLiteral("Steer left")},
    {QStringLiteral("ui_right"), QStringLiteral("Steer right")},
    {QStringLiteral("ui_focus_next"), QStringLiteral("Change camera")},
    {QStringLiteral("ui_select"), QStringLiteral("Select")},
}};

// Godot 3 writes a key's code as "scancode"; Godot 4 as "keycode" and "physical_keycode", either
// of which may be 0 when the binding uses the other.
const QString godot3KeyPattern = QStringLiteral(R"("scancode":(\d+))");
const QString godot4KeyPattern = QStringLiteral(R"("(?:physical_)?keycode":(\d+))");
const QString buttonPattern = QStringLiteral(R"("button_index":(\d+))");
const QString axisPattern = QStringLiteral(R"("axis":(\d+),"axis_value":(-?[\d.]+))");

// The text of every input-map entry by action name, each line followed by a line feed. An
// entry cut off by a section header or the end of the text keeps what it collected; an action
// listed twice collects both entries.
QHash<QString, QString> inputEntries(const QString& projectText) {
    QHash<QString, QString> entries;
    bool inInputSection = false;
    std::optional<QString> action;
    for (const QString& line : ProjectText::lines(projectText, ProjectText::EmptyLines::Keep)) {
        if (line.startsWith(QLatin1Char('['))) {
            inInputSection = line == QLatin1StringView("[input]");
            action.reset();
            continue;
        }
        if (!inInputSection)
            continue;
        if (!action) {
            if (!line.endsWith(QLatin1StringView("={")))
                continue;
            action = line.left(line.indexOf(QLatin1Char('=')));
        }
        entries[*action] += line + QLatin1Char('\n');
        if (line == QLatin1StringView("}"))
            action.reset();
    }
    return entries;
}

// An axis value read as a whole; a value too large for a double keeps its sign as an
// infinity, anything else unreadable is 0.
double axisValue(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok || std::isinf(value) ? value : 0.0;
}

QString axisLabel(qint64 axis, double value) {
    if (axis == 0)
        return value < 0 ? QStringLiteral("left stick left") : QStringLiteral("left stick right");
    if (axis == 1)
        return value < 0 ? QStringLiteral("left stick up") : QStringLiteral("left stick down");
    return QStringLiteral("gamepad axis %1").arg(axis);
}

QStringList inputLabels(const QString& entry, int engineMajor) {
    QStringList labels;
    const QString& keyPattern = engineMajor <= 3 ? godot3KeyPattern : godot4KeyPattern;
    for (const QStringList& match : captures(keyPattern, entry)) {
        const auto code = ProjectText::wholeNumber(match.value(0));
        if (!code || *code == 0)
            continue;
        const auto name = keyName(*code, engineMajor);
        if (name && !labels.contains(*name))
            labels.append(*name);
    }
    for (const QStringList& match : captures(buttonPattern, entry)) {
        if (const auto index = ProjectText::wholeNumber(match.value(0)))
            labels.append(QStringLiteral("gamepad ") + buttonName(*index, engineMajor));
    }
    for (const QStringList& match : captures(axisPattern, entry)) {
        if (match.size() != 2)
            continue;
        const qint64 axis = ProjectText::wholeNumber(match.at(0)).value_or(-1);
        labels.append(axisLabel(axis, axisValue(match.at(1))));
    }
    return labels;
}

// The face buttons are numbered alike by both generations.
std::optional<QString> faceButtonName(qint64 index) {
    switch (index) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("X");
    case 3:
        return QStringLiteral("Y");
    default:
        return std::nullopt;
    }
}

std::optional<QString> godot3ButtonName(qint64 index) {
    switch (index) {
    case 4:
        return QStringLiteral("left shoulder");
    case 5:
        return QStringLiteral("right shoulder");
    case 12:
        return QStringLiteral("D-pad up");
    case 13:
        return QStringLiteral("D-pad down");
    case 14:
        return QStringLiteral("D-pad left");
    case 15:
        return QStringLiteral("D-pad right");
    default:
        return faceButtonName(index);
    }
}

// Godot 4 numbers back, guide, start and the two stick presses (4 to 8) before the shoulders.
std::optional<QString> godot4ButtonName(qint64 index) {
    switch (index) {
    case 9:
        return QStringLiteral("left shoulder");
    case 10:
        return QStringLiteral("right shoulder");
    case 11:
        return QStringLiteral("D-pad up");
    case 12:
        return QStringLiteral("D-pad down");
    case 13:
        return QStringLiteral("D-pad left");
    case 14:
        return QStringLiteral("D-pad right");
    default:
        return faceButtonName(index);
    }
}

} // namespace

QList<ControlLine> parseControls(const QString& projectText, int engineMajor) {
    const QHash<QString, QString> entries = inputEntries(projectText);
    QList<ControlLine> rows;
    for (const ActionLabel& action : actionLabels) {
        const auto entry = entries.constFind(action.action);
        if (entry == entries.cend())
            continue;
        const QStringList labels = inputLabels(*entry, engineMajor);
        if (!labels.isEmpty())
            rows.append({QUuid::createUuid(), action.label, labels.join(QStringLiteral(", "))});
    }
    return rows;
}

QList<QStringList> captures(const QString& pattern, const QString& text) {
    const QRegularExpression expression(pattern);
    if (!expression.isValid())
        return {};
    QList<QStringList> result;
    auto matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QStringList groups;
        for (int group = 1; group <= expression.captureCount(); ++group)
            groups.append(match.captured(group));
        result.append(groups);
    }
    return result;
}

std::optional<QString> keyName(qint64 code, int engineMajor) {
    if (code >= 'A' && code <= 'Z')
        return QString(QChar(char16_t(code)));
    if (code == 32)
        return QStringLiteral("Space");
    // Special keys carry one flag bit and the same small index in both generations: bit 24 in
    // Godot 3, bit 22 in Godot 4 (so the up arrow is 16777232 or 4194320).
    const qint64 special = engineMajor <= 3 ? 0x1000000 : 0x400000;
    if (code <= special)
        return std::nullopt;
    switch (code - special) {
    case 0x01:
        return QStringLiteral("Esc");
    case 0x02:
        return QStringLiteral("Tab");
    case 0x05:
        return QStringLiteral("Enter");
    case 0x0F:
        return QStringLiteral("Left arrow");
    case 0x10:
        return QStringLiteral("Up arrow");
    case 0x11:
        return QStringLiteral("Right arrow");
    case 0x12:
        return QStringLiteral("Down arrow");
    default:
        return std::nullopt;
    }
}

QString buttonName(qint64 index, int engineMajor) {
    const std::optional<QString> name =
        engineMajor <= 3 ? godot3ButtonName(index) : godot4ButtonName(index);
    return name.value_or(QStringLiteral("button %1").arg(index));
}

} // namespace zindle::ProjectInspector
