/*
 * Turns the input map in a project's text into rows of an action's label and the inputs bound to
 * it. parseControls() leads the way: inputEntries() cuts the [input] section into one text per
 * action, inputEvents() splits such a text into its events, and inputLabels() words each event
 * through the key, button and axis names below. The engine's major version travels along the whole
 * path, because the two generations write other field names and number keys, buttons and triggers
 * differently; 3 and below takes one set, everything above the other. Nothing is remembered
 * between calls but constant tables.
 */
#include "project/ProjectInspector.h"

#include "project/ProjectText.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>
#include <array>
#include <cmath>

namespace zindle::ProjectInspector {

namespace {

// The driving actions come first, in this order and under these labels; every other action of
// the input map follows in file order under a name made from its identifier.
struct ActionLabel {
    // The identifier exactly as the input map writes it; parseControls() looks it up as the key of
    // the collected entries.
    QString action;
    const char* label; // translated when shown
};
// Built at program start, before a translator can be installed, so it holds the source texts and
// leaves the translation to the moment a row is made. The order of the items is the order of the
// rows.
const std::array<ActionLabel, 6> actionLabels{{
    {QStringLiteral("ui_up"), QT_TRANSLATE_NOOP("Controls", "Accelerate")},
    {QStringLiteral("ui_down"), QT_TRANSLATE_NOOP("Controls", "Brake / reverse")},
    {QStringLiteral("ui_left"), QT_TRANSLATE_NOOP("Controls", "Steer left")},
    {QStringLiteral("ui_right"), QT_TRANSLATE_NOOP("Controls", "Steer right")},
    {QStringLiteral("ui_focus_next"), QT_TRANSLATE_NOOP("Controls", "Change camera")},
    {QStringLiteral("ui_select"), QT_TRANSLATE_NOOP("Controls", "Select")},
}};

// A name from one of the tables below, in the user's language.
QString translated(const char* name) {
    // The context has to be the one given to QT_TRANSLATE_NOOP in the tables; under another one
    // the lookup would find nothing and return the source text.
    return QCoreApplication::translate("Controls", name);
}

// The input map's entries: each action's text (its lines, each followed by a line feed) and
// the actions in the order they first appear. An entry cut off by a section header or the end
// of the text keeps what it collected; an action listed twice collects both entries.
struct InputEntries {
    // Each action once. It holds the same names as the keys of `text`, whose hash keeps no order
    // of its own.
    QStringList order;
    QHash<QString, QString> text;
};

// An action's identifier as written before "={"; Godot quotes the ones that are not plain
// identifiers.
QString actionIdentifier(const QString& line) {
    // For "jump={" this is "jump"; spaces around the name are dropped.
    const QString written = line.left(line.indexOf(QLatin1Char('='))).trimmed();
    // The length is checked so that a single quote character is not taken for both the opening and
    // the closing one.
    if (written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"'))
        return ProjectText::godotString(written);
    return written;
}

// Goes through the text line by line with two pieces of state: whether the current section is the
// input map, and which action's entry is open. Lines outside the section, and lines between
// entries that open none, are passed over.
InputEntries inputEntries(const QString& projectText) {
    InputEntries entries;
    bool inInputSection = false;
    std::optional<QString> action;
    for (const QString& line : ProjectText::lines(projectText, ProjectText::EmptyLines::Keep)) {
        // Tested before anything else, so a header ends an open entry even when its closing brace
        // never came.
        if (line.startsWith(QLatin1Char('['))) {
            inInputSection = line == QLatin1StringView("[input]");
            // Without the reset, a second [input] section would add its first lines to the entry
            // left open in the earlier one.
            action.reset();
            continue;
        }
        if (!inInputSection)
            continue;
        // Between entries only a line ending in "={" is of interest; the lines inside an entry go
        // straight to the collecting below.
        if (!action) {
            // An entry needs a name to be shown under.
            if (!line.endsWith(QLatin1StringView("={")) || actionIdentifier(line).isEmpty())
                continue;
            action = actionIdentifier(line);
            // Has to come before the first write to `text` below, which creates the key:
            // afterwards the action would look known and never get its place in the order.
            if (!entries.text.contains(*action))
                entries.order.append(*action);
        }
        // The opening line and the closing brace are collected too; they do no harm, as
        // inputEvents() looks only for objects inside the text.
        entries.text[*action] += line + QLatin1Char('\n');
        if (line == QLatin1StringView("}"))
            action.reset();
    }
    return entries;
}

// One serialised input event: "Object(InputEventKey,"device":0,"keycode":87,...)". Only the
// fields with plain values (numbers, true, false) are kept; the strings and objects some events
// hold are not needed for a label.
struct InputEvent {
    // The class name after "Object(", such as InputEventKey; inputLabels() chooses by it and
    // ignores types it does not know.
    QString type;
    // Values as written, not yet converted: "keycode" maps to the text "87".
    QHash<QString, QString> fields;

    // A field the event lacks reads as an empty string, so isSet() is false for it. That lets
    // withModifiers() ask for every modifier without checking first.
    QString field(const char* name) const { return fields.value(QLatin1String(name)); }
    bool isSet(const char* name) const { return field(name) == QLatin1StringView("true"); }
    std::optional<qint64> number(const char* name) const {
        return ProjectText::wholeNumber(field(name));
    }
};

// Splits an entry at each "Object(" without matching brackets: an event's body runs from behind
// its own type name to the next object's start, or to the end of the entry. An object nested in an
// event therefore ends that event's body and is returned as an item of its own, under its own
// type.
QList<InputEvent> inputEvents(const QString& entry) {
    const QRegularExpression objectStart(QStringLiteral(R"(Object\((\w+),)"));
    // A value that starts with a quote does not match, which keeps strings out. The pattern itself
    // contains a bracket followed by a quote, which would end a plain raw string, hence the "re"
    // delimiter.
    const QRegularExpression field(QStringLiteral(R"re("(\w+)":([\w.+-]+))re"));
    QList<InputEvent> events;
    auto starts = objectStart.globalMatch(entry);
    // The object whose end is not known yet. The loop runs one match behind: an object is finished
    // only when the next one starts.
    std::optional<QRegularExpressionMatch> current;
    // Must be called only while `current` is set. `end` is never before the end of the current
    // match, since global matches do not overlap, so the length given to sliced() is not negative.
    const auto finish = [&](qsizetype end) {
        InputEvent event{current->captured(1), {}};
        const QString body = entry.sliced(current->capturedEnd(), end - current->capturedEnd());
        auto fields = field.globalMatch(body);
        while (fields.hasNext()) {
            const QRegularExpressionMatch match = fields.next();
            // The first value of a field counts, as a later one would be a nested object's.
            if (!event.fields.contains(match.captured(1)))
                event.fields.insert(match.captured(1), match.captured(2));
        }
        events.append(event);
    };
    while (starts.hasNext()) {
        const QRegularExpressionMatch next = starts.next();
        if (current)
            finish(next.capturedStart());
        current = next;
    }
    // No further object marks the end of the last one. An entry without any object leaves
    // `current` empty and gives an empty list.
    if (current)
        finish(entry.size());
    return events;
}

// Held modifiers as Godot 3 ("shift", "control", "command" for Ctrl on Linux) and Godot 4
// ("shift_pressed", "ctrl_pressed", "command_or_control_autoremap") write them.
QString withModifiers(const InputEvent& event, const QString& name, int engineMajor) {
    // One modifier with the field names that may report it. Where a generation has only one name,
    // it stands in both places, so the test below needs no special case.
    struct Modifier {
        const char* godot3;
        const char* godot3Alias;
        const char* godot4;
        const char* godot4Alias;
        const char* label; // as the key's own name, translated
    };
    // The order here is the order in the label: a W with all four held reads
    // "Ctrl+Shift+Alt+Meta+W".
    const std::array<Modifier, 4> modifiers{{
        {"control", "command", "ctrl_pressed", "command_or_control_autoremap",
         QT_TRANSLATE_NOOP("Controls", "Ctrl")},
        {"shift", "shift", "shift_pressed", "shift_pressed",
         QT_TRANSLATE_NOOP("Controls", "Shift")},
        {"alt", "alt", "alt_pressed", "alt_pressed", QT_TRANSLATE_NOOP("Controls", "Alt")},
        {"meta", "meta", "meta_pressed", "meta_pressed", QT_TRANSLATE_NOOP("Controls", "Meta")},
    }};
    QString prefix;
    for (const Modifier& modifier : modifiers) {
        const bool held = engineMajor <= 3
                              ? event.isSet(modifier.godot3) || event.isSet(modifier.godot3Alias)
                              : event.isSet(modifier.godot4) || event.isSet(modifier.godot4Alias);
        // The modifier key itself, bound alone, is saved with its own flag set.
        const QString label = translated(modifier.label);
        // Both sides are translated texts from the same context, so the comparison holds in every
        // language as long as the key table and this one use the same source word. The Shift key
        // with its own flag set stays "Shift" and does not become "Shift+Shift".
        if (held && name != label)
            prefix += label + QLatin1Char('+');
    }
    return prefix + name;
}

// An axis value read as a whole; a value too large for a double keeps its sign as an
// infinity, anything else unreadable is 0.
double axisValue(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The condition is the whole of `ok || std::isinf(value)`. A text such as "1.2.3" passes the
    // pattern in inputLabels() but is no number, and becomes 0 here.
    return ok || std::isinf(value) ? value : 0.0;
}

// Names the stick and direction of axes 0 to 3, which both generations number alike, then the two
// triggers, and any other axis by its number.
QString axisLabel(qint64 axis, double value, int engineMajor) {
    // Zero counts as positive, so an axis value of 0 on axis 0 reads "left stick right".
    const bool negative = value < 0;
    switch (axis) {
    case 0:
        return negative ? QCoreApplication::translate("Controls", "left stick left")
                        : QCoreApplication::translate("Controls", "left stick right");
    case 1:
        return negative ? QCoreApplication::translate("Controls", "left stick up")
                        : QCoreApplication::translate("Controls", "left stick down");
    case 2:
        return negative ? QCoreApplication::translate("Controls", "right stick left")
                        : QCoreApplication::translate("Controls", "right stick right");
    case 3:
        return negative ? QCoreApplication::translate("Controls", "right stick up")
                        : QCoreApplication::translate("Controls", "right stick down");
    default:
        break;
    }
    // Godot 3 numbers the analogue triggers 6 and 7, Godot 4 (by the SDL layout) 4 and 5.
    const qint64 leftTrigger = engineMajor <= 3 ? 6 : 4;
    // Axis 4 is the left trigger for Godot 4 but only "gamepad axis 4" for Godot 3. The sign plays
    // no part from here on.
    if (axis == leftTrigger)
        return QCoreApplication::translate("Controls", "gamepad left trigger");
    if (axis == leftTrigger + 1)
        return QCoreApplication::translate("Controls", "gamepad right trigger");
    return QCoreApplication::translate("Controls", "gamepad axis %1").arg(axis);
}

// Compares the finished label, modifiers included: "A" and "Ctrl+A" are two labels, while a second
// "A" is dropped.
void appendOnce(QStringList& labels, const QString& label) {
    if (!labels.contains(label))
        labels.append(label);
}

// The labels of an action's events: keys, then mouse buttons, then gamepad buttons, then
// gamepad axes, each group in file order. Keys and mouse buttons bound twice (for two devices,
// or by code and by position) are named once.
QStringList inputLabels(const QString& entry, int engineMajor) {
    QStringList keys;
    QStringList mouse;
    QStringList buttons;
    QStringList axes;
    // Both patterns must match before an axis is named. A missing field is an empty text and fails
    // them; without the check its value would become 0 and the label would claim a direction the
    // file never gave.
    const QRegularExpression axisNumber(QStringLiteral(R"(^\d+$)"));
    const QRegularExpression axisText(QStringLiteral(R"(^-?[\d.]+$)"));
    // A key can be saved by its character code, by its position on the keyboard, or both. Both
    // fields are read for every key event, and appendOnce() merges them when they lead to the same
    // name.
    const std::array<const char*, 2> keyFields =
        engineMajor <= 3 ? std::array<const char*, 2>{"scancode", "physical_scancode"}
                         : std::array<const char*, 2>{"keycode", "physical_keycode"};
    for (const InputEvent& event : inputEvents(entry)) {
        if (event.type == QLatin1StringView("InputEventKey")) {
            for (const char* field : keyFields) {
                const auto code = event.number(field);
                // A zero says that the event does not use this field, as in a key bound only by
                // position.
                if (!code || *code == 0)
                    continue;
                // A code without a name adds nothing, so an action bound only to such keys ends up
                // without a label and without a row.
                if (const auto name = keyName(*code, engineMajor))
                    appendOnce(keys, withModifiers(event, *name, engineMajor));
            }
        } else if (event.type == QLatin1StringView("InputEventMouseButton")) {
            // Any readable index gives a label here, as mouseButtonName() has a text for unknown
            // buttons as well.
            if (const auto index = event.number("button_index"))
                appendOnce(mouse, withModifiers(event, mouseButtonName(*index), engineMajor));
        } else if (event.type == QLatin1StringView("InputEventJoypadButton")) {
            if (const auto index = event.number("button_index"))
                buttons.append(QCoreApplication::translate("Controls", "gamepad %1")
                                   .arg(buttonName(*index, engineMajor)));
        } else if (event.type == QLatin1StringView("InputEventJoypadMotion")) {
            const QString axis = event.field("axis");
            const QString value = event.field("axis_value");
            if (!axisNumber.match(axis).hasMatch() || !axisText.match(value).hasMatch())
                continue;
            // Should the digits give no whole number, -1 takes their place; it is no stick and no
            // trigger, so the label becomes "gamepad axis -1".
            axes.append(axisLabel(ProjectText::wholeNumber(axis).value_or(-1), axisValue(value),
                                  engineMajor));
        }
    }
    return keys + mouse + buttons + axes;
}

// The face buttons are numbered alike by both generations.
std::optional<QString> faceButtonName(qint64 index) {
    // The last step for both button tables. The letters are the same in every language and are not
    // translated; for any other index the empty result lets buttonName() fall back to the number.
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

// Covers 4 to 22 itself and leaves the rest to faceButtonName(). The indexes must not be mixed
// with the Godot 4 table: 9 is the right stick press here and the left shoulder there.
std::optional<QString> godot3ButtonName(qint64 index) {
    switch (index) {
    case 4:
        return QCoreApplication::translate("Controls", "left shoulder");
    case 5:
        return QCoreApplication::translate("Controls", "right shoulder");
    case 6:
        return QCoreApplication::translate("Controls", "left trigger");
    case 7:
        return QCoreApplication::translate("Controls", "right trigger");
    case 8:
        return QCoreApplication::translate("Controls", "left stick press");
    case 9:
        return QCoreApplication::translate("Controls", "right stick press");
    case 10:
        return QCoreApplication::translate("Controls", "Back");
    case 11:
        return QCoreApplication::translate("Controls", "Start");
    case 12:
        return QCoreApplication::translate("Controls", "D-pad up");
    case 13:
        return QCoreApplication::translate("Controls", "D-pad down");
    case 14:
        return QCoreApplication::translate("Controls", "D-pad left");
    case 15:
        return QCoreApplication::translate("Controls", "D-pad right");
    case 16:
        return QCoreApplication::translate("Controls", "Guide");
    case 17:
        return QCoreApplication::translate("Controls", "misc button");
    case 18:
    case 19:
    case 20:
    case 21:
        // Paddles count from 1: index 18 is paddle 1 and index 21 is paddle 4.
        return QCoreApplication::translate("Controls", "paddle %1").arg(index - 17);
    case 22:
        return QCoreApplication::translate("Controls", "touchpad");
    default:
        return faceButtonName(index);
    }
}

// Godot 4 numbers the buttons by the SDL layout: back, guide, start and the two stick presses
// (4 to 8) before the shoulders.
std::optional<QString> godot4ButtonName(qint64 index) {
    switch (index) {
    case 4:
        return QCoreApplication::translate("Controls", "Back");
    case 5:
        return QCoreApplication::translate("Controls", "Guide");
    case 6:
        return QCoreApplication::translate("Controls", "Start");
    case 7:
        return QCoreApplication::translate("Controls", "left stick press");
    case 8:
        return QCoreApplication::translate("Controls", "right stick press");
    case 9:
        return QCoreApplication::translate("Controls", "left shoulder");
    case 10:
        return QCoreApplication::translate("Controls", "right shoulder");
    case 11:
        return QCoreApplication::translate("Controls", "D-pad up");
    case 12:
        return QCoreApplication::translate("Controls", "D-pad down");
    case 13:
        return QCoreApplication::translate("Controls", "D-pad left");
    case 14:
        return QCoreApplication::translate("Controls", "D-pad right");
    case 15:
        return QCoreApplication::translate("Controls", "misc button");
    case 16:
    case 17:
    case 18:
    case 19:
        // The paddles start two places earlier than in Godot 3: 16 is paddle 1 and 19 is paddle 4.
        return QCoreApplication::translate("Controls", "paddle %1").arg(index - 15);
    case 20:
        return QCoreApplication::translate("Controls", "touchpad");
    default:
        return faceButtonName(index);
    }
}

// The keys that carry the special-key flag, by their index below the flag. Both generations
// agree up to the F-keys and on the keypad; Godot 4 has 35 F-keys and moved the media keys.
std::optional<QString> sharedSpecialKeyName(qint64 index) {
    // Built at the first call and kept. It stores source texts and translates at each lookup, so a
    // later change of language still takes effect.
    static const QHash<qint64, const char*> names{
        {0x01, QT_TRANSLATE_NOOP("Controls", "Esc")},
        {0x02, QT_TRANSLATE_NOOP("Controls", "Tab")},
        {0x03, QT_TRANSLATE_NOOP("Controls", "Backtab")},
        {0x04, QT_TRANSLATE_NOOP("Controls", "Backspace")},
        {0x05, QT_TRANSLATE_NOOP("Controls", "Enter")},
        {0x06, QT_TRANSLATE_NOOP("Controls", "Keypad Enter")},
        {0x07, QT_TRANSLATE_NOOP("Controls", "Insert")},
        {0x08, QT_TRANSLATE_NOOP("Controls", "Delete")},
        {0x09, QT_TRANSLATE_NOOP("Controls", "Pause")},
        {0x0A, QT_TRANSLATE_NOOP("Controls", "Print Screen")},
        {0x0B, QT_TRANSLATE_NOOP("Controls", "SysRq")},
        {0x0C, QT_TRANSLATE_NOOP("Controls", "Clear")},
        {0x0D, QT_TRANSLATE_NOOP("Controls", "Home")},
        {0x0E, QT_TRANSLATE_NOOP("Controls", "End")},
        {0x0F, QT_TRANSLATE_NOOP("Controls", "Left arrow")},
        {0x10, QT_TRANSLATE_NOOP("Controls", "Up arrow")},
        {0x11, QT_TRANSLATE_NOOP("Controls", "Right arrow")},
        {0x12, QT_TRANSLATE_NOOP("Controls", "Down arrow")},
        {0x13, QT_TRANSLATE_NOOP("Controls", "Page Up")},
        {0x14, QT_TRANSLATE_NOOP("Controls", "Page Down")},
        {0x15, QT_TRANSLATE_NOOP("Controls", "Shift")},
        {0x16, QT_TRANSLATE_NOOP("Controls", "Ctrl")},
        {0x17, QT_TRANSLATE_NOOP("Controls", "Meta")},
        {0x18, QT_TRANSLATE_NOOP("Controls", "Alt")},
        {0x19, QT_TRANSLATE_NOOP("Controls", "Caps Lock")},
        {0x1A, QT_TRANSLATE_NOOP("Controls", "Num Lock")},
        {0x1B, QT_TRANSLATE_NOOP("Controls", "Scroll Lock")},
        {0x81, QT_TRANSLATE_NOOP("Controls", "Keypad *")},
        {0x82, QT_TRANSLATE_NOOP("Controls", "Keypad /")},
        {0x83, QT_TRANSLATE_NOOP("Controls", "Keypad -")},
        {0x84, QT_TRANSLATE_NOOP("Controls", "Keypad .")},
        {0x85, QT_TRANSLATE_NOOP("Controls", "Keypad +")},
    };
    // The keypad digits follow one another: 0x86 is "Keypad 0" and 0x8F is "Keypad 9".
    if (index >= 0x86 && index <= 0x8F)
        return QCoreApplication::translate("Controls", "Keypad %1").arg(index - 0x86);
    const auto found = names.constFind(index);
    // Nothing is tried after this table; an index missing here has no name, and the key is left
    // out of the controls.
    return found == names.cend() ? std::nullopt : std::optional(translated(*found));
}

// The launch keys are numbered by one hexadecimal digit: 0 gives "Launch 0", 10 gives "Launch A"
// and 15 gives "Launch F".
QString launchKeyName(qint64 number) {
    return QCoreApplication::translate("Controls", "Launch %1")
        .arg(QString::number(number, 16).toUpper());
}

// Takes the index with the flag already removed. The F-keys and launch keys are computed as
// ranges, the rest comes from the table, and what is in neither goes to the shared names. No index
// here is also in the shared table, so neither can hide the other.
std::optional<QString> godot3SpecialKeyName(qint64 index) {
    static const QHash<qint64, const char*> names{
        {0x2C, QT_TRANSLATE_NOOP("Controls", "Left Super")},
        {0x2D, QT_TRANSLATE_NOOP("Controls", "Right Super")},
        {0x2E, QT_TRANSLATE_NOOP("Controls", "Menu")},
        {0x2F, QT_TRANSLATE_NOOP("Controls", "Left Hyper")},
        {0x30, QT_TRANSLATE_NOOP("Controls", "Right Hyper")},
        {0x31, QT_TRANSLATE_NOOP("Controls", "Help")},
        {0x32, QT_TRANSLATE_NOOP("Controls", "Left Direction")},
        {0x33, QT_TRANSLATE_NOOP("Controls", "Right Direction")},
        {0x40, QT_TRANSLATE_NOOP("Controls", "Back")},
        {0x41, QT_TRANSLATE_NOOP("Controls", "Forward")},
        {0x42, QT_TRANSLATE_NOOP("Controls", "Stop")},
        {0x43, QT_TRANSLATE_NOOP("Controls", "Refresh")},
        {0x44, QT_TRANSLATE_NOOP("Controls", "Volume Down")},
        {0x45, QT_TRANSLATE_NOOP("Controls", "Mute")},
        {0x46, QT_TRANSLATE_NOOP("Controls", "Volume Up")},
        {0x47, QT_TRANSLATE_NOOP("Controls", "Bass Boost")},
        {0x48, QT_TRANSLATE_NOOP("Controls", "Bass Up")},
        {0x49, QT_TRANSLATE_NOOP("Controls", "Bass Down")},
        {0x4A, QT_TRANSLATE_NOOP("Controls", "Treble Up")},
        {0x4B, QT_TRANSLATE_NOOP("Controls", "Treble Down")},
        {0x4C, QT_TRANSLATE_NOOP("Controls", "Media Play")},
        {0x4D, QT_TRANSLATE_NOOP("Controls", "Media Stop")},
        {0x4E, QT_TRANSLATE_NOOP("Controls", "Previous Track")},
        {0x4F, QT_TRANSLATE_NOOP("Controls", "Next Track")},
        {0x50, QT_TRANSLATE_NOOP("Controls", "Media Record")},
        {0x51, QT_TRANSLATE_NOOP("Controls", "Home Page")},
        {0x52, QT_TRANSLATE_NOOP("Controls", "Favorites")},
        {0x53, QT_TRANSLATE_NOOP("Controls", "Search")},
        {0x54, QT_TRANSLATE_NOOP("Controls", "Standby")},
        {0x55, QT_TRANSLATE_NOOP("Controls", "Open URL")},
        {0x56, QT_TRANSLATE_NOOP("Controls", "Launch Mail")},
        {0x57, QT_TRANSLATE_NOOP("Controls", "Launch Media")},
    };
    // 0x1C is F1 and 0x2B is F16; the next index, 0x2C, already belongs to the table.
    if (index >= 0x1C && index <= 0x2B)
        return QCoreApplication::translate("Controls", "F%1").arg(index - 0x1C + 1);
    // Sixteen keys, from "Launch 0" at 0x58 to "Launch F" at 0x67.
    if (index >= 0x58 && index <= 0x67)
        return launchKeyName(index - 0x58);
    const auto found = names.constFind(index);
    return found == names.cend() ? sharedSpecialKeyName(index) : std::optional(translated(*found));
}

// Works as its Godot 3 counterpart does, with other indexes: 0x42 is Menu here and Stop there. An
// index of one generation looked up in the other's table would give a wrong name rather than none.
std::optional<QString> godot4SpecialKeyName(qint64 index) {
    static const QHash<qint64, const char*> names{
        {0x42, QT_TRANSLATE_NOOP("Controls", "Menu")},
        {0x43, QT_TRANSLATE_NOOP("Controls", "Hyper")},
        {0x45, QT_TRANSLATE_NOOP("Controls", "Help")},
        {0x48, QT_TRANSLATE_NOOP("Controls", "Back")},
        {0x49, QT_TRANSLATE_NOOP("Controls", "Forward")},
        {0x4A, QT_TRANSLATE_NOOP("Controls", "Stop")},
        {0x4B, QT_TRANSLATE_NOOP("Controls", "Refresh")},
        {0x4C, QT_TRANSLATE_NOOP("Controls", "Volume Down")},
        {0x4D, QT_TRANSLATE_NOOP("Controls", "Mute")},
        {0x4E, QT_TRANSLATE_NOOP("Controls", "Volume Up")},
        {0x54, QT_TRANSLATE_NOOP("Controls", "Media Play")},
        {0x55, QT_TRANSLATE_NOOP("Controls", "Media Stop")},
        {0x56, QT_TRANSLATE_NOOP("Controls", "Previous Track")},
        {0x57, QT_TRANSLATE_NOOP("Controls", "Next Track")},
        {0x58, QT_TRANSLATE_NOOP("Controls", "Media Record")},
        {0x59, QT_TRANSLATE_NOOP("Controls", "Home Page")},
        {0x5A, QT_TRANSLATE_NOOP("Controls", "Favorites")},
        {0x5B, QT_TRANSLATE_NOOP("Controls", "Search")},
        {0x5C, QT_TRANSLATE_NOOP("Controls", "Standby")},
        {0x5D, QT_TRANSLATE_NOOP("Controls", "Open URL")},
        {0x5E, QT_TRANSLATE_NOOP("Controls", "Launch Mail")},
        {0x5F, QT_TRANSLATE_NOOP("Controls", "Launch Media")},
        {0x70, QT_TRANSLATE_NOOP("Controls", "Globe")},
        {0x71, QT_TRANSLATE_NOOP("Controls", "Keyboard")},
        {0x72, QT_TRANSLATE_NOOP("Controls", "Eisu")},
        {0x73, QT_TRANSLATE_NOOP("Controls", "Kana")},
    };
    // 0x1C is F1 and 0x3E is F35. The longer range takes indexes that Godot 3 uses otherwise: 0x2C
    // is F17 here and Left Super there.
    if (index >= 0x1C && index <= 0x3E)
        return QCoreApplication::translate("Controls", "F%1").arg(index - 0x1C + 1);
    if (index >= 0x60 && index <= 0x6F)
        return launchKeyName(index - 0x60);
    const auto found = names.constFind(index);
    return found == names.cend() ? sharedSpecialKeyName(index) : std::optional(translated(*found));
}

// Printable keys are named by their character, except those that read badly in a list joined
// with commas or are easily missed.
std::optional<QString> printableKeyName(qint64 code) {
    // Comes before the checks below, which would refuse three of these: the space and the no-break
    // space count as spaces, and the soft hyphen is not printable.
    switch (code) {
    case 0x20:
        return QCoreApplication::translate("Controls", "Space");
    case 0x27:
        return QCoreApplication::translate("Controls", "Apostrophe");
    case 0x2C:
        return QCoreApplication::translate("Controls", "Comma");
    case 0x2D:
        return QCoreApplication::translate("Controls", "Minus");
    case 0x2E:
        return QCoreApplication::translate("Controls", "Period");
    case 0x2F:
        return QCoreApplication::translate("Controls", "Slash");
    case 0x3B:
        return QCoreApplication::translate("Controls", "Semicolon");
    case 0x5C:
        return QCoreApplication::translate("Controls", "Backslash");
    case 0x60:
        return QCoreApplication::translate("Controls", "Backtick");
    case 0xA0:
        return QCoreApplication::translate("Controls", "No-break space");
    case 0xAD:
        return QCoreApplication::translate("Controls", "Soft hyphen");
    default:
        break;
    }
    // Godot names no key by a lower-case letter: its letter keys are the upper-case codes.
    if (code < 0x20 || (code >= 0x61 && code <= 0x7A) || (code >= 0x7F && code < 0xA0) ||
        code > 0x10FFFF)
        return std::nullopt;
    // The range check above has to come first: a 64-bit code beyond Unicode could be cut down by
    // this cast to some unrelated character.
    const auto character = char32_t(code);
    if (QChar::isSurrogate(character) || !QChar::isPrint(character) || QChar::isSpace(character))
        return std::nullopt;
    // Letters outside ASCII may still arrive in lower case, so 0xE4 is shown as "Ä". The
    // conversion from UCS-4 also handles characters that need two UTF-16 units.
    const char32_t upper = QChar::toUpper(character);
    return QString::fromUcs4(&upper, 1);
}

} // namespace

// Makes the rows in two passes over the same entries: first the actions of the label table in the
// table's order, then all others in file order. A file that lists "jump" before "ui_up" still
// shows "Accelerate" first and "Jump" after it.
QList<ControlLine> parseControls(const QString& projectText, int engineMajor) {
    const InputEntries entries = inputEntries(projectText);
    QList<ControlLine> rows;
    const auto addRow = [&](const QString& action, const QString& label) {
        const QStringList labels = inputLabels(entries.text.value(action), engineMajor);
        // An action with no nameable input gets no row, whether its entry was empty or held only
        // events that are not understood.
        if (!labels.isEmpty())
            rows.append({QUuid::createUuid(), label, labels.join(QStringLiteral(", "))});
    };
    QStringList named;
    for (const ActionLabel& action : actionLabels) {
        // Noted even when the project lacks the action; the list serves only to keep the second
        // pass from repeating a row of the first.
        named.append(action.action);
        if (entries.text.contains(action.action))
            addRow(action.action, translated(action.label));
    }
    for (const QString& action : entries.order) {
        if (!named.contains(action))
            addRow(action, actionTitle(action));
    }
    return rows;
}

// Makes a readable title by splitting the identifier into words, putting them in lower case and
// giving the first one a capital: "moveLeft" becomes "Move left", "HUDToggle" becomes "HUD toggle"
// and "ui_accept" becomes "UI accept".
QString actionTitle(const QString& identifier) {
    // Words are separated by underscores, hyphens, dots, spaces and the step from a lower-case
    // letter or digit to a capital ("moveLeft"), or from a run of capitals to a capitalised word
    // ("HUDToggle"); a word in capitals ("HUD") keeps them.
    QStringList words;
    QString word;
    const auto endWord = [&] {
        // Separators at the start, at the end or in a row leave no word behind, so the title gets
        // no double spaces.
        if (!word.isEmpty())
            words.append(word);
        word.clear();
    };
    for (qsizetype i = 0; i < identifier.size(); ++i) {
        const QChar c = identifier.at(i);
        if (c == u'_' || c == u'-' || c == u'.' || c.isSpace()) {
            endWord();
            continue;
        }
        // Looks one character ahead to tell a capital inside a run from one that starts a word: in
        // "HUDToggle" the T is followed by a lower-case letter and begins a new word, while the U
        // and the D stay with the H.
        const bool nextIsLower = i + 1 < identifier.size() && identifier.at(i + 1).isLower();
        if (c.isUpper() && !word.isEmpty() &&
            (word.back().isLower() || word.back().isDigit() ||
             (word.back().isUpper() && nextIsLower)))
            endWord();
        word += c;
    }
    // The last word has no separator behind it and would be lost without this call.
    endWord();
    for (QString& each : words) {
        // The last comparison asks for at least one letter with a case, so "42" is no acronym. A
        // single capital is none either: "moveX" becomes "Move x".
        const bool acronym = each.size() > 1 && each.toUpper() == each && each.toLower() != each;
        if (!acronym)
            each = each.toLower();
    }
    // "ui_accept" is one of the engine's interface actions.
    if (!words.isEmpty() && words.first() == QLatin1StringView("ui"))
        words.first() = QStringLiteral("UI");
    QString title = words.join(QLatin1Char(' '));
    // An empty title has no first character to write to.
    if (!title.isEmpty())
        title[0] = title.at(0).toUpper();
    // An identifier made only of separators, such as "__", has no words; it is shown as it stands,
    // so that the row is not left without a label.
    return title.isEmpty() ? identifier : title;
}

// Returns one list per match of the pattern, holding the texts of its capture groups in order.
QList<QStringList> captures(const QString& pattern, const QString& text) {
    const QRegularExpression expression(pattern);
    // A pattern that does not compile gives the same empty list as one that matches nothing; the
    // caller cannot tell the two apart.
    if (!expression.isValid())
        return {};
    QList<QStringList> result;
    auto matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QStringList groups;
        // Starts at 1 because group 0 is the whole match. A group that took no part gives an empty
        // text and keeps its place: "(a)|(b)" on "b" gives an empty text and then "b".
        for (int group = 1; group <= expression.captureCount(); ++group)
            groups.append(match.captured(group));
        result.append(groups);
    }
    return result;
}

std::optional<QString> keyName(qint64 code, int engineMajor) {
    // Special keys carry one flag bit and a small index: bit 24 in Godot 3, bit 22 in Godot 4
    // (so the up arrow is 16777232 or 4194320). Codes below the flag are characters.
    const qint64 special = engineMajor <= 3 ? 0x1000000 : 0x400000;
    // The upper limit leaves room for just the one flag bit above the index. The up arrow of Godot
    // 3, 16777232, is beyond Godot 4's limit of 8388608 and gets no name there, instead of a wrong
    // one.
    if (code <= 0 || code >= 2 * special)
        return std::nullopt;
    if (code < special)
        return printableKeyName(code);
    // Within the limits checked above, subtracting the flag leaves the plain index: 16777232 -
    // 16777216 and 4194320 - 4194304 both give 16, the up arrow of the shared table.
    return engineMajor <= 3 ? godot3SpecialKeyName(code - special)
                            : godot4SpecialKeyName(code - special);
}

// Always gives a text, unlike keyName(): an index neither table knows, such as 30, becomes "button
// 30". inputLabels() puts "gamepad" in front of it.
QString buttonName(qint64 index, int engineMajor) {
    const std::optional<QString> name =
        engineMajor <= 3 ? godot3ButtonName(index) : godot4ButtonName(index);
    return name.value_or(QCoreApplication::translate("Controls", "button %1").arg(index));
}

QString mouseButtonName(qint64 index) {
    // Both generations number the mouse buttons alike.
    switch (index) {
    case 1:
        return QCoreApplication::translate("Controls", "left mouse button");
    case 2:
        return QCoreApplication::translate("Controls", "right mouse button");
    case 3:
        return QCoreApplication::translate("Controls", "middle mouse button");
    case 4:
        return QCoreApplication::translate("Controls", "mouse wheel up");
    case 5:
        return QCoreApplication::translate("Controls", "mouse wheel down");
    case 6:
        return QCoreApplication::translate("Controls", "mouse wheel left");
    case 7:
        return QCoreApplication::translate("Controls", "mouse wheel right");
    case 8:
        return QCoreApplication::translate("Controls", "mouse back button");
    case 9:
        return QCoreApplication::translate("Controls", "mouse forward button");
    // Keeps an unknown button visible by its number, so 10 reads "mouse button 10".
    default:
        return QCoreApplication::translate("Controls", "mouse button %1").arg(index);
    }
}

} // namespace zindle::ProjectInspector
