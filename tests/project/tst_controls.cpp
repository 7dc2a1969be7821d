/*
 * Checks how the input map of a Godot project file, in the 3.x and the 4.x layout, is turned into
 * readable rows of action title and input labels. The free helpers assemble project text from
 * single events, through entries, up to an input section; the parser turns that text into lines,
 * and these are flattened to strings for comparison. The lookups for key, button and mouse names
 * and for action titles are tested on their own as well, so a failing parse can be told from a
 * failing label. Qt Test feeds the rows of a slot ending in _data to the slot of the same name
 * without that ending. The tests keep no state between them, so they can run in any order.
 */
#include "project/ProjectInspector.h"

#include "TestEnvironment.h"

#include <QSet>
#include <QTest>
#include <limits>

namespace ProjectInspector = zindle::ProjectInspector;

namespace {

// Input events as the engine's 3.x project file writes them.
QString key(qint64 code) {
    // The physical field stays 0, so a label can come only from the scancode: key(65) writes
    // "scancode":65 and is expected to read as A.
    return QStringLiteral("Object(InputEventKey,\"resource_local_to_scene\":false,"
                          "\"device\":0,\"alt\":false,\"pressed\":false,\"scancode\":%1,"
                          "\"physical_scancode\":0,\"unicode\":0,\"echo\":false,\"script\":null)")
        .arg(code);
}
// The reverse of key(): the scancode is 0 and the code sits in the physical field, so the parser
// has to fall back to the key's position to find a label.
QString physicalKey(qint64 code) {
    return QStringLiteral("Object(InputEventKey,\"device\":0,\"scancode\":0,"
                          "\"physical_scancode\":%1,\"script\":null)")
        .arg(code);
}
// The index is text rather than a number so that a test can write digits that no qint64 holds,
// such as 99999999999999999999.
QString button(const QString& index) {
    return QStringLiteral("Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                          "\"device\":0,\"button_index\":%1,\"pressure\":0.0,\"pressed\":false,"
                          "\"script\":null)")
        .arg(index);
}
// Calls with an integer, such as button(12), land here because an integer conversion ranks above a
// conversion to QString; a string literal goes to the overload above.
QString button(qint64 index) {
    return button(QString::number(index));
}
// Both values are text so that malformed numbers such as "1.2.3", "-." or "nan" can be put in the
// event unchanged. The two-argument arg() fills both places in one pass, so the first value is not
// searched for a place marker.
QString axis(const QString& number, const QString& value) {
    return QStringLiteral("Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                          "\"device\":0,\"axis\":%1,\"axis_value\":%2,\"script\":null)")
        .arg(number, value);
}
// The field is named "button_index" just as in a joypad event, so only the class name at the start
// of the object tells a mouse button from a gamepad button.
QString mouseButton(qint64 index) {
    return QStringLiteral("Object(InputEventMouseButton,\"device\":0,\"button_mask\":0,"
                          "\"button_index\":%1,\"doubleclick\":false,\"script\":null)")
        .arg(index);
}

// Input events as the engine's 4.x project file writes them.
QString key4(qint64 keycode, qint64 physicalKeycode = 0) {
    // With one argument the key is given by its code, and with a first argument of 0 by its
    // position: key4(0, 87) leaves keycode at 0 and writes physical_keycode 87. The chained arg()
    // calls each fill the lowest marker left, so the code must come before the position.
    return QStringLiteral("Object(InputEventKey,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,"
                          "\"alt_pressed\":false,\"shift_pressed\":false,\"ctrl_pressed\":false,"
                          "\"meta_pressed\":false,\"pressed\":false,\"keycode\":%1,"
                          "\"physical_keycode\":%2,\"key_label\":0,\"unicode\":0,"
                          "\"location\":0,\"echo\":false,\"script\":null)")
        .arg(keycode)
        .arg(physicalKeycode);
}
// The field names match those of the 3.x button event, so the text alone does not say which layout
// the index follows; that depends on the engine version handed to the parser.
QString button4(qint64 index) {
    return QStringLiteral("Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"button_index\":%1,"
                          "\"pressure\":0.0,\"pressed\":true,\"script\":null)")
        .arg(index);
}
// Axis events have the same number and value fields in both versions as well, so here too the
// parser's version argument decides what the number means.
QString axis4(qint64 number, const QString& value) {
    return QStringLiteral("Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"axis\":%1,"
                          "\"axis_value\":%2,\"script\":null)")
        .arg(number)
        .arg(value);
}

// Wraps the events as one action of the project file. The opening line ends in "={" and the
// closing brace stands at the very start of its line; the parse rows below show that both matter
// for where an entry begins and ends. For events a and b the list reads "[ a", then ", b" on the
// next line, then " ]".
QString entry(const QString& action, const QStringList& events) {
    return action + QStringLiteral("={\n\"deadzone\": 0.5,\n\"events\": [ ") +
           events.join(QStringLiteral("\n, ")) + QStringLiteral("\n ]\n}\n");
}

// Entries are joined without a separator because entry() already ends in a line break. The result
// can be appended to other text, which gives a second [input] header in one file.
QString inputSection(const QStringList& entries) {
    return QStringLiteral("[input]\n\n") + entries.join(QString());
}

// Flattens the lines to "action | inputs" so that one string list comparison covers titles, labels
// and row order, and a failure shows readable text. The identifier is left out because it differs
// from parse to parse and could not be compared with a fixed value.
QStringList rows(const QList<zindle::ControlLine>& lines) {
    QStringList result;
    for (const auto& line : lines)
        result.append(line.action + QLatin1String(" | ") + line.inputs);
    return result;
}

} // namespace

// Qt Test finds the tests through the meta-object, so a test has to be a private slot; a plain
// private method would compile but not run. A slot and its _data partner are matched by name and
// must be renamed together, and the column names and types must agree with the QFETCH lines.
class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These are the codes of Godot 3: printable keys by their character code, special keys with
    // bit 24 (0x1000000) set and an index in the low bits. Rows beside a gap or the end of a range
    // guard against tables that are shifted by one.
    void keyNames_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("label"); // empty: not listed
        QTest::newRow("space") << qint64(32) << "Space";
        QTest::newRow("A") << qint64(65) << "A";
        QTest::newRow("W") << qint64(87) << "W";
        QTest::newRow("Z") << qint64(90) << "Z";
        QTest::newRow("at sign") << qint64(64) << "@";
        QTest::newRow("bracket") << qint64(91) << "[";
        // Letter keys are coded by their capitals, 65 to 90. The code 97 must therefore give no
        // label instead of being folded to A.
        QTest::newRow("lower-case a names no key") << qint64(97) << "";
        QTest::newRow("lower-case z names no key") << qint64(122) << "";
        QTest::newRow("digit 0") << qint64(48) << "0";
        QTest::newRow("digit 9") << qint64(57) << "9";
        QTest::newRow("exclamation mark") << qint64(33) << "!";
        // Some marks are spelled out, such as the apostrophe, comma, minus and period, while
        // others such as "!", "@" and "=" stand for themselves. A bare comma would be hard to tell
        // from the separators in a row like "W, Space".
        QTest::newRow("apostrophe") << qint64(39) << "Apostrophe";
        QTest::newRow("comma") << qint64(44) << "Comma";
        QTest::newRow("minus") << qint64(45) << "Minus";
        QTest::newRow("period") << qint64(46) << "Period";
        QTest::newRow("slash") << qint64(47) << "Slash";
        QTest::newRow("semicolon") << qint64(59) << "Semicolon";
        QTest::newRow("equals") << qint64(61) << "=";
        QTest::newRow("backslash") << qint64(92) << "Backslash";
        QTest::newRow("backtick") << qint64(96) << "Backtick";
        QTest::newRow("tilde") << qint64(126) << "~";
        // Character codes for control characters are not keys. Tab, for example, has the special
        // code 0x1000002, and the plain character 9 below gets no label.
        QTest::newRow("delete character") << qint64(127) << "";
        QTest::newRow("control character") << qint64(9) << "";
        // The character itself would show as a blank, so it is labelled in words, as the ordinary
        // space is.
        QTest::newRow("no-break space") << qint64(0xA0) << "No-break space";
        QTest::newRow("section sign") << qint64(0xA7) << "\u00a7";
        QTest::newRow("A with diaeresis") << qint64(0xC4) << "\u00c4";
        // The label stays one character. Upper-casing it as a whole string would give "SS" under
        // Unicode's full case mapping, and this row would fail.
        QTest::newRow("sharp s") << qint64(0xDF) << "\u00df";
        // The capital lies outside Latin-1: U+00FF becomes U+0178, so the label cannot be built in
        // a single byte or by subtracting 32. The Cyrillic row after it checks the same step
        // further up, from U+0436 to U+0416.
        QTest::newRow("y with diaeresis, in capitals") << qint64(0xFF) << "\u0178";
        QTest::newRow("a Cyrillic layout's letter") << qint64(0x436) << "\u0416";
        // A lone surrogate is half of a UTF-16 pair and no character, and 0x110000 in the next row
        // is one past the last Unicode code point. Neither may reach the conversion to a string
        // label.
        QTest::newRow("surrogate") << qint64(0xD800) << "";
        QTest::newRow("beyond Unicode") << qint64(0x110000) << "";
        // From here on bit 24 is set. The index is what remains: 0x1000001 is index 1, Esc, which
        // a project file writes in decimal as 16777217.
        QTest::newRow("escape") << qint64(0x1000001) << "Esc";
        QTest::newRow("tab") << qint64(0x1000002) << "Tab";
        QTest::newRow("backtab") << qint64(0x1000003) << "Backtab";
        QTest::newRow("backspace") << qint64(0x1000004) << "Backspace";
        QTest::newRow("enter") << qint64(0x1000005) << "Enter";
        QTest::newRow("keypad enter") << qint64(0x1000006) << "Keypad Enter";
        QTest::newRow("delete") << qint64(0x1000008) << "Delete";
        QTest::newRow("home") << qint64(0x100000D) << "Home";
        QTest::newRow("left") << qint64(0x100000F) << "Left arrow";
        QTest::newRow("up") << qint64(0x1000010) << "Up arrow";
        QTest::newRow("right") << qint64(0x1000011) << "Right arrow";
        QTest::newRow("down") << qint64(0x1000012) << "Down arrow";
        QTest::newRow("page down") << qint64(0x1000014) << "Page Down";
        QTest::newRow("shift") << qint64(0x1000015) << "Shift";
        QTest::newRow("control") << qint64(0x1000016) << "Ctrl";
        QTest::newRow("alt") << qint64(0x1000018) << "Alt";
        QTest::newRow("scroll lock") << qint64(0x100001B) << "Scroll Lock";
        QTest::newRow("F1") << qint64(0x100001C) << "F1";
        // The function keys are consecutive, so the number is the distance from F1 plus one:
        // 0x1000025 - 0x100001C is 9, which gives F10.
        QTest::newRow("F10") << qint64(0x1000025) << "F10";
        // The run of function keys ends here in Godot 3: 0x100002B - 0x100001C is 15, so F16. The
        // next code, 0x100002C, already belongs to Left Super and must not come out as F17.
        QTest::newRow("F16, the last") << qint64(0x100002B) << "F16";
        QTest::newRow("left super after F16") << qint64(0x100002C) << "Left Super";
        QTest::newRow("right direction") << qint64(0x1000033) << "Right Direction";
        // The index right after Right Direction is a hole in the codes. It has to give no label,
        // not the name of a neighbour.
        QTest::newRow("unused index") << qint64(0x1000034) << "";
        QTest::newRow("back") << qint64(0x1000040) << "Back";
        QTest::newRow("volume up") << qint64(0x1000046) << "Volume Up";
        QTest::newRow("next track") << qint64(0x100004F) << "Next Track";
        // Launch keys count in hexadecimal: Launch 0 is 0x1000058 and Launch F is fifteen further
        // on, at 0x1000067.
        QTest::newRow("launch 0") << qint64(0x1000058) << "Launch 0";
        QTest::newRow("launch F") << qint64(0x1000067) << "Launch F";
        QTest::newRow("keypad multiply") << qint64(0x1000081) << "Keypad *";
        QTest::newRow("keypad add") << qint64(0x1000085) << "Keypad +";
        // Keypad digits run from 0x1000086 to 0x100008F, one code for each digit, and the code
        // after that is no key.
        QTest::newRow("keypad 0") << qint64(0x1000086) << "Keypad 0";
        QTest::newRow("keypad 9") << qint64(0x100008F) << "Keypad 9";
        QTest::newRow("after keypad 9") << qint64(0x1000090) << "";
        // This is 0x1FFFFFF, with bit 24 and all bits below it set. It carries the special-key
        // flag but has no entry, so it must yield nothing.
        QTest::newRow("unknown key") << qint64(33554431) << "";
        // The value is 4294967361. Cut down to 32 bits it would be 65 and come out as A, so the
        // row fails if the lookup narrows the code before checking its range.
        QTest::newRow("letter code with high bits") << (qint64(1) << 32 | 65) << "";
        // The absolute value is the code of A, so a lookup that drops the sign would be caught
        // here.
        QTest::newRow("negative") << qint64(-65) << "";
        QTest::newRow("zero") << qint64(0) << "";
    }
    void keyNames() {
        QFETCH(qint64, code);
        QFETCH(QString, label);
        // An empty label in the table stands for std::nullopt, since a missing name and an empty
        // string are different results. An unlisted key has to return no value at all; returning
        // an empty string would fail.
        QCOMPARE(ProjectInspector::keyName(code),
                 label.isEmpty() ? std::nullopt : std::optional(label));
    }

    // Godot 3's numbering. Unlike keyName(), this lookup yields text for every index tried: a
    // number without a name becomes "button" followed by the number.
    void buttonNames_data() {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << qint64(0) << "A";
        QTest::newRow("1") << qint64(1) << "B";
        QTest::newRow("2") << qint64(2) << "X";
        QTest::newRow("3") << qint64(3) << "Y";
        QTest::newRow("4") << qint64(4) << "left shoulder";
        QTest::newRow("5") << qint64(5) << "right shoulder";
        QTest::newRow("6") << qint64(6) << "left trigger";
        QTest::newRow("7") << qint64(7) << "right trigger";
        QTest::newRow("8") << qint64(8) << "left stick press";
        QTest::newRow("9") << qint64(9) << "right stick press";
        QTest::newRow("10") << qint64(10) << "Back";
        QTest::newRow("11") << qint64(11) << "Start";
        QTest::newRow("12") << qint64(12) << "D-pad up";
        QTest::newRow("13") << qint64(13) << "D-pad down";
        QTest::newRow("14") << qint64(14) << "D-pad left";
        QTest::newRow("15") << qint64(15) << "D-pad right";
        QTest::newRow("16") << qint64(16) << "Guide";
        QTest::newRow("17") << qint64(17) << "misc button";
        // The paddles are numbered from 1 while their indexes start at 18, so index 21 is paddle 4
        // (21 - 17).
        QTest::newRow("18") << qint64(18) << "paddle 1";
        QTest::newRow("21") << qint64(21) << "paddle 4";
        QTest::newRow("22") << qint64(22) << "touchpad";
        QTest::newRow("23") << qint64(23) << "button 23";
        QTest::newRow("negative") << qint64(-3) << "button -3";
        // The full 64-bit number has to appear in the label. Narrowed to a 32-bit int, this value
        // would turn into -1.
        QTest::newRow("largest") << std::numeric_limits<qint64>::max()
                                 << "button 9223372036854775807";
    }
    void buttonNames() {
        QFETCH(qint64, index);
        QFETCH(QString, label);
        QCOMPARE(ProjectInspector::buttonName(index), label);
    }

    // Godot 4: the same labels, special keys flagged by bit 22 instead of bit 24.
    void godot4KeyNames_data() {
        // The flag is 4194304, that is 1 << 22. Up to F16 the index after the flag names the same
        // key in both versions where these tables overlap: the up arrow is 4194304 + 16 here and
        // 0x1000000 + 16 in Godot 3.
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("label"); // empty: not listed
        QTest::newRow("space") << qint64(32) << "Space";
        QTest::newRow("A") << qint64(65) << "A";
        QTest::newRow("Z") << qint64(90) << "Z";
        QTest::newRow("digit 1") << qint64(49) << "1";
        QTest::newRow("yen") << qint64(165) << "\u00a5";
        QTest::newRow("escape") << qint64(4194305) << "Esc";
        QTest::newRow("tab") << qint64(4194306) << "Tab";
        QTest::newRow("backtab") << qint64(4194307) << "Backtab";
        QTest::newRow("backspace") << qint64(4194308) << "Backspace";
        QTest::newRow("enter") << qint64(4194309) << "Enter";
        QTest::newRow("keypad enter") << qint64(4194310) << "Keypad Enter";
        QTest::newRow("insert") << qint64(4194311) << "Insert";
        QTest::newRow("page up") << qint64(4194323) << "Page Up";
        QTest::newRow("ctrl") << qint64(4194326) << "Ctrl";
        QTest::newRow("meta") << qint64(4194327) << "Meta";
        QTest::newRow("caps lock") << qint64(4194329) << "Caps Lock";
        QTest::newRow("F1") << qint64(4194332) << "F1";
        // Index 44 (4194348 - 4194304) is 0x2C, the place where the two layouts part. The same
        // index is Left Super in Godot 3, so one shared table would give the wrong name for one of
        // them.
        QTest::newRow("F17, where Godot 3 has Left Super") << qint64(4194348) << "F17";
        // F1 has index 28 and this key has index 62, so the distance of 34 makes it F35. The code
        // after it is not a key.
        QTest::newRow("F35, the last") << qint64(4194366) << "F35";
        QTest::newRow("after F35") << qint64(4194367) << "";
        QTest::newRow("menu") << qint64(4194370) << "Menu";
        QTest::newRow("help") << qint64(4194373) << "Help";
        QTest::newRow("volume up") << qint64(4194382) << "Volume Up";
        QTest::newRow("media play") << qint64(4194388) << "Media Play";
        // The launch keys sit at other indexes than in Godot 3: Launch F is index 111 here and
        // 0x67, or 103, there.
        QTest::newRow("launch F") << qint64(4194415) << "Launch F";
        QTest::newRow("globe") << qint64(4194416) << "Globe";
        QTest::newRow("kana") << qint64(4194419) << "Kana";
        // The keypad keys keep their Godot 3 index although the keys between F16 and the keypad
        // have moved: 4194433 - 4194304 is 129, or 0x81.
        QTest::newRow("keypad multiply") << qint64(4194433) << "Keypad *";
        QTest::newRow("keypad subtract") << qint64(4194435) << "Keypad -";
        QTest::newRow("keypad 5") << qint64(4194443) << "Keypad 5";
        // This is 0x7FFFFF, the flag with all the bits below it set, and like its Godot 3
        // counterpart it has no name.
        QTest::newRow("unknown key") << qint64(8388607) << "";
        QTest::newRow("left") << qint64(4194319) << "Left arrow";
        QTest::newRow("up") << qint64(4194320) << "Up arrow";
        QTest::newRow("right") << qint64(4194321) << "Right arrow";
        QTest::newRow("down") << qint64(4194322) << "Down arrow";
        QTest::newRow("shift") << qint64(4194325) << "Shift";
        // With the flag removed the index is 0, which is no key. The lookup must not fall through
        // to the first table entry.
        QTest::newRow("the flag alone") << qint64(4194304) << "";
        // Bit 24 is not the flag here. Keeping only the low bits would leave index 16 and wrongly
        // give "Up arrow".
        QTest::newRow("Godot 3's up arrow") << qint64(0x1000010) << "";
        QTest::newRow("zero") << qint64(0) << "";
        // The smallest qint64 has no positive counterpart, so a lookup that negated it would
        // overflow. It has to be turned away by its sign.
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "";
    }
    // The second argument of keyName() selects the layout. The table above uses the same
    // empty-means-unlisted convention as the Godot 3 table.
    void godot4KeyNames() {
        QFETCH(qint64, code);
        QFETCH(QString, label);
        QCOMPARE(ProjectInspector::keyName(code, 4),
                 label.isEmpty() ? std::nullopt : std::optional(label));
    }

    void godot3DoesNotReadGodot4KeyCodes() {
        // In Godot 3 terms 4194320 is 0x400010: bit 24 is not set, so it is no special key, and it
        // lies above 0x10FFFF, so it is no character either.
        QCOMPARE(ProjectInspector::keyName(4194320, 3), std::nullopt);
        QCOMPARE(ProjectInspector::keyName(std::numeric_limits<qint64>::min(), 3), std::nullopt);
    }

    // Godot 4 numbers the joypad buttons by the SDL layout.
    void godot4ButtonNames_data() {
        // The numbers 0 to 3 agree with Godot 3, and the rest are arranged differently: the left
        // shoulder is 9 here and 4 there. The triggers are missing because Godot 4 reports them as
        // axes 4 and 5, which a parse row further down covers.
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << qint64(0) << "A";
        QTest::newRow("1") << qint64(1) << "B";
        QTest::newRow("2") << qint64(2) << "X";
        QTest::newRow("3") << qint64(3) << "Y";
        QTest::newRow("back") << qint64(4) << "Back";
        QTest::newRow("guide") << qint64(5) << "Guide";
        QTest::newRow("start") << qint64(6) << "Start";
        QTest::newRow("left stick press") << qint64(7) << "left stick press";
        QTest::newRow("right stick press") << qint64(8) << "right stick press";
        QTest::newRow("9") << qint64(9) << "left shoulder";
        QTest::newRow("10") << qint64(10) << "right shoulder";
        QTest::newRow("11") << qint64(11) << "D-pad up";
        QTest::newRow("12") << qint64(12) << "D-pad down";
        QTest::newRow("13") << qint64(13) << "D-pad left";
        QTest::newRow("14") << qint64(14) << "D-pad right";
        QTest::newRow("15") << qint64(15) << "misc button";
        QTest::newRow("16") << qint64(16) << "paddle 1";
        QTest::newRow("19") << qint64(19) << "paddle 4";
        QTest::newRow("20") << qint64(20) << "touchpad";
        // One past the last named button, so the numbered fallback begins here. In Godot 3 the
        // same index is paddle 4.
        QTest::newRow("21") << qint64(21) << "button 21";
        QTest::newRow("negative") << qint64(-1) << "button -1";
    }
    void godot4ButtonNames() {
        QFETCH(qint64, index);
        QFETCH(QString, label);
        QCOMPARE(ProjectInspector::buttonName(index, 4), label);
    }

    void godot4Parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        // Rows come out in the fixed order of the ui_ actions although ui_right is first in the
        // text. Within ui_up the events are regrouped as keys, buttons, then axes. The event
        // key4(0, 0) names no key, so the left row holds just its button, and key4(4194322,
        // 4194322) has one code in both fields but gives one label.
        QTest::newRow("keys through either field, special keys, buttons and an axis")
            << inputSection(
                   {entry(QStringLiteral("ui_right"), {key4(4194321), key4(0, 68)}),
                    entry(QStringLiteral("ui_up"), {axis4(1, QStringLiteral("-1.0")), button4(11),
                                                    key4(4194320), key4(0, 87), button4(0)}),
                    entry(QStringLiteral("ui_down"), {key4(4194322, 4194322)}),
                    entry(QStringLiteral("ui_left"), {key4(0, 0), button4(9)}),
                    entry(QStringLiteral("ui_focus_next"), {key4(4194306)}),
                    entry(QStringLiteral("ui_select"), {key4(32), button4(3)})})
            << QStringList{"Accelerate | Up arrow, W, gamepad D-pad up, gamepad A, left stick up",
                           "Brake / reverse | Down arrow",
                           "Steer left | gamepad left shoulder",
                           "Steer right | Right arrow, D",
                           "Change camera | Tab",
                           "Select | Space, gamepad Y"};
        // key() writes "scancode", which is not a Godot 4 field, so ui_up ends up without any
        // label and its row is left out altogether.
        QTest::newRow("Godot 3's field and codes are not read")
            << inputSection({entry(QStringLiteral("ui_up"), {key(0x1000010)}),
                             entry(QStringLiteral("ui_down"), {key4(4194322)})})
            << QStringList{"Brake / reverse | Down arrow"};
        // The code 87 would read as W if the key_label field were used. With both key fields at 0
        // the action has no label and thus no row.
        QTest::newRow("the key label field is no key")
            << inputSection({entry(QStringLiteral("ui_up"),
                                   {QStringLiteral("Object(InputEventKey,\"keycode\":0,"
                                                   "\"physical_keycode\":0,\"key_label\":87)")})})
            << QStringList();
        // Duplicates are found by label and not by field: code 87 and position 87 both read as W
        // and are merged. The two equal button events stay, so the D-pad label appears twice.
        QTest::newRow("two events with the same key give one label, buttons are kept")
            << inputSection({entry(QStringLiteral("ui_up"),
                                   {key4(87), key4(0, 87), button4(11), button4(11)})})
            << QStringList{"Accelerate | W, gamepad D-pad up, gamepad D-pad up"};
        // Axes 2 and 3 are the right stick, where a negative value means left or up and a positive
        // one right or down. Axes 4 and 5 are the triggers, and axis 6 has no name and falls back
        // to its number. The labels keep the order of the events.
        QTest::newRow("the right stick and the triggers by the SDL layout")
            << inputSection(
                   {entry(QStringLiteral("ui_select"),
                          {axis4(2, QStringLiteral("-1.0")), axis4(3, QStringLiteral("1.0")),
                           axis4(4, QStringLiteral("1.0")), axis4(5, QStringLiteral("1.0")),
                           axis4(6, QStringLiteral("1.0"))})})
            << QStringList{"Select | right stick left, right stick down, gamepad left trigger, "
                           "gamepad right trigger, gamepad axis 6"};
    }
    void godot4Parse() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(ProjectInspector::parseControls(text, 4)), expected);
        // The same text is parsed again with every line break turned into CRLF, so that a carriage
        // return after "[input]", "={" or "}" must not hide a header or the bounds of an entry.
        // The replacement works on a copy because QString::replace() changes its string in place.
        QCOMPARE(rows(ProjectInspector::parseControls(
                     QString(text).replace(u'\n', QStringLiteral("\r\n")), 4)),
                 expected);
    }

    void theSameFileReadsByEachEnginesLayout() {
        // Button 9 is Godot 4's left shoulder but Godot 3's right stick press, and the Godot 3
        // D-pad up (12) is Godot 4's D-pad down.
        const QString text = inputSection({entry(
            QStringLiteral("ui_up"), {key(0x1000010), key4(4194320), button(9), button(12)})});
        // The text holds one key event in each version's form. Here the up arrow comes from the
        // first, whose code has bit 24 set.
        QCOMPARE(rows(ProjectInspector::parseControls(text, 3)),
                 QStringList{"Accelerate | Up arrow, gamepad right stick press, gamepad D-pad up"});
        // Now the up arrow comes from the second key event, whose code has bit 22 set, and the one
        // before it gives nothing. The key label is the same in both readings; the two button
        // labels are not.
        QCOMPARE(rows(ProjectInspector::parseControls(text, 4)),
                 QStringList{"Accelerate | Up arrow, gamepad left shoulder, gamepad D-pad down"});
    }

    void capturesListsTheGroupsOfEveryMatch() {
        // The raw string holds the pattern (\d)(\w). The final "3" has no character after it and
        // gives no match, so there are two results. Each lists the groups alone, without the whole
        // match in front.
        QCOMPARE(
            ProjectInspector::captures(QStringLiteral(R"((\d)(\w))"), QStringLiteral("1a 2b 3")),
            (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("a")},
                                {QStringLiteral("2"), QStringLiteral("b")}}));
        // Matches do not overlap.
        QCOMPARE(ProjectInspector::captures(QStringLiteral("(aa)"), QStringLiteral("aaaaa")),
                 (QList<QStringList>{{QStringLiteral("aa")}, {QStringLiteral("aa")}}));
        // A pattern without groups still gives one item for each match, and that item is an empty
        // list. The result therefore has two items for "xx" and is not itself empty.
        QCOMPARE(ProjectInspector::captures(QStringLiteral("x"), QStringLiteral("xx")),
                 (QList<QStringList>{{}, {}}));
        // The pattern is not valid, and the text equals it, so matching it as literal text would
        // give a result. An empty list is expected instead.
        QVERIFY(ProjectInspector::captures(QStringLiteral("(unclosed"), QStringLiteral("(unclosed"))
                    .isEmpty());
        QVERIFY(ProjectInspector::captures(QStringLiteral("(a)"), QString()).isEmpty());
    }

    // Rows for the parser's default layout, which reads Godot 3 codes. They fix three things:
    // which lines open and close a section or an entry, in what order rows and labels come out,
    // and which malformed values are dropped.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty text") << QString() << QStringList();
        // The entry itself is well formed. It is skipped just because it stands under another
        // header.
        QTest::newRow("no input section")
            << QStringLiteral("[application]\n") + entry(QStringLiteral("ui_up"), {key(65)})
            << QStringList();
        // The order of the output comes from the parser: up, down, left, right, focus next,
        // select. These six also get fixed titles, such as "Accelerate" for ui_up, in place of a
        // title made from the identifier.
        QTest::newRow("rows in table order whatever the file order")
            << inputSection({entry(QStringLiteral("ui_select"), {key(32)}),
                             entry(QStringLiteral("ui_right"), {key(0x1000011)}),
                             entry(QStringLiteral("ui_focus_next"), {key(67)}),
                             entry(QStringLiteral("ui_left"), {key(0x100000F)}),
                             entry(QStringLiteral("ui_down"), {key(0x1000012)}),
                             entry(QStringLiteral("ui_up"), {key(0x1000010)})})
            << QStringList{"Accelerate | Up arrow",   "Brake / reverse | Down arrow",
                           "Steer left | Left arrow", "Steer right | Right arrow",
                           "Change camera | C",       "Select | Space"};
        // Actions without a fixed title come after those that have one and get theirs from the
        // identifier. Names are compared with their case, so UI_UP is not ui_up: it becomes "UI
        // UP" at the end and not "Accelerate" at the top.
        QTest::newRow("other actions follow in file order under readable names")
            << inputSection({entry(QStringLiteral("zoom"), {key(90)}),
                             entry(QStringLiteral("ui_left"), {key(0x100000F)}),
                             entry(QStringLiteral("accelerate"), {key(87)}),
                             entry(QStringLiteral("ui_cancel"), {key(0x1000001)}),
                             entry(QStringLiteral("UI_UP"), {key(87)})})
            << QStringList{"Steer left | Left arrow", "Zoom | Z", "Accelerate | W",
                           "UI cancel | Esc", "UI UP | W"};
        // The lists are empty in two spellings, with two blanks and with one. Neither a fixed
        // action nor another one yields a row unless it has at least one label.
        QTest::newRow("actions without events are left out")
            << QStringLiteral("[input]\nui_up={\n\"deadzone\": 0.5,\n\"events\": [  ]\n}\n"
                              "jump={\n\"deadzone\": 0.5,\n\"events\": [ ]\n}\n") +
                   entry(QStringLiteral("fire"), {key(70)})
            << QStringList{"Fire | F"};
        // Both a missing name and a quoted empty one are refused. Their keys W and S must also not
        // slip into the entry that follows, which shows A alone.
        QTest::newRow("an entry without a name is none")
            << inputSection({entry(QString(), {key(87)}), entry(QStringLiteral("\"\""), {key(83)}),
                             entry(QStringLiteral("ui_up"), {key(65)})})
            << QStringList{"Accelerate | A"};
        QTest::newRow("digits and F-keys")
            << inputSection({entry(QStringLiteral("ui_up"), {key(49), key(0x1000025)})})
            << QStringList{"Accelerate | 1, F10"};
        // The event carries a button_index and a scancode that would both give labels. The class
        // name decides which fields count, so this class contributes nothing.
        QTest::newRow("an event of another kind gives no label")
            << inputSection({entry(QStringLiteral("ui_up"),
                                   {QStringLiteral("Object(InputEventAction,\"action\":\"x\","
                                                   "\"pressed\":false,\"button_index\":1,"
                                                   "\"scancode\":87,\"script\":null)")})})
            << QStringList();
        // The second up arrow is dropped, while the button and the axis events each give a label
        // every time they occur. W comes last in the text but moves up beside the other key.
        QTest::newRow("keys are de-duplicated, buttons and axes are not")
            << inputSection({entry(QStringLiteral("ui_up"),
                                   {key(0x1000010), button(12), key(0x1000010), button(12),
                                    axis("1", "-1.0"), axis("1", "-1.0"), key(87)})})
            << QStringList{"Accelerate | Up arrow, W, gamepad D-pad up, gamepad D-pad up, "
                           "left stick up, left stick up"};
        QTest::newRow("keys, then buttons, then axes")
            << inputSection(
                   {entry(QStringLiteral("ui_up"), {axis("1", "-1.0"), button(0), key(0x1000010)})})
            << QStringList{"Accelerate | Up arrow, gamepad A, left stick up"};
        // Both events have button_index 1, so reading the field without looking at the class would
        // give the same label twice.
        QTest::newRow("a mouse button is a mouse button")
            << inputSection({entry(QStringLiteral("ui_select"), {mouseButton(1), button(1)})})
            << QStringList{"Select | left mouse button, gamepad B"};
        QTest::newRow("a physical key")
            << inputSection({entry(QStringLiteral("ui_up"), {physicalKey(0x1000010)})})
            << QStringList{"Accelerate | Up arrow"};
        // The sign of the value picks the direction. Minus zero in any spelling counts as not
        // negative, so "-0.0" on axis 0 is right, not left. On axis 1, "1.2.3" and "-." read as
        // down, while "-.5", "-5." and a minus with 400 nines, far beyond the range of a double,
        // still read as up. Axis 7 is the right trigger, axis 8 falls back to its number, and an
        // axis number too large to convert shows as -1.
        QTest::newRow("axis values")
            << inputSection({entry(QStringLiteral("ui_up"), {axis("1", "-1.0")}),
                             entry(QStringLiteral("ui_down"), {axis("1", "1.0")}),
                             entry(QStringLiteral("ui_left"), {axis("0", "-0.5"), axis("0", "-0.0"),
                                                               axis("0", "-0"), axis("0", "0")}),
                             entry(QStringLiteral("ui_right"),
                                   {axis("1", "1.2.3"), axis("1", "-."), axis("1", "-.5"),
                                    axis("1", "-5."), axis("1", "-" + QString(400, u'9'))}),
                             entry(QStringLiteral("ui_focus_next"),
                                   {axis("3", "-1.0"), axis("7", "1.0"), axis("8", "1.0"),
                                    axis("99999999999999999999", "1.0")})})
            << QStringList{"Accelerate | left stick up", "Brake / reverse | left stick down",
                           "Steer left | left stick left, left stick right, left stick right, "
                           "left stick right",
                           "Steer right | left stick down, left stick down, left stick up, "
                           "left stick up, left stick up",
                           "Change camera | right stick up, gamepad right trigger, gamepad axis 8, "
                           "gamepad axis -1"};
        // A value that does not begin like a number leaves the event without a label, in contrast
        // to "-." in the row before, which is accepted. With no labels left, the row goes too.
        QTest::newRow("axis value that is not a number")
            << inputSection(
                   {entry(QStringLiteral("ui_up"), {axis("1", "nan"), axis("0", "\"x\"")})})
            << QStringList();
        // Button and key numbers that overflow are dropped, unlike an overflowing axis number,
        // which gives "gamepad axis -1". The replaced text begins with a quotation mark, so it
        // matches "scancode" but not "physical_scancode", where an underscore comes before the
        // word.
        QTest::newRow("button 7 and overflowing numbers")
            << inputSection({entry(
                   QStringLiteral("ui_select"),
                   {button(7), button("99999999999999999999"),
                    key(qint64(0)).replace("\"scancode\":0", "\"scancode\":99999999999999999999"),
                    key(90)})})
            << QStringList{"Select | Z, gamepad right trigger"};
        // The [rendering] header ends the section, so S for ui_down is not read. The second
        // [input] header starts reading again, and its events are added to those already found for
        // ui_up: W, then the up arrow, then the button.
        QTest::newRow("second input section re-opens it and adds to an action")
            << inputSection({entry(QStringLiteral("ui_up"), {key(87)})}) +
                   QStringLiteral("[rendering]\nquality=1\n") +
                   entry(QStringLiteral("ui_down"), {key(83)}) +
                   inputSection({entry(QStringLiteral("ui_up"), {key(0x1000010), button(0)}),
                                 entry(QStringLiteral("ui_down"), {key(0x1000012)})})
            << QStringList{"Accelerate | W, Up arrow, gamepad A", "Brake / reverse | Down arrow"};
        // De-duplication spans both entries of the action. W occurs in each of them but appears
        // once, in the place where it was first seen.
        QTest::newRow("action repeated in one section")
            << inputSection({entry(QStringLiteral("ui_up"), {key(87)}),
                             entry(QStringLiteral("ui_up"), {key(87), key(0x1000010)})})
            << QStringList{"Accelerate | W, Up arrow"};
        // A header ends an entry that has no closing line. The event read before it counts, and
        // the one after it belongs to another section.
        QTest::newRow("entry cut off by a header keeps its events")
            << QStringLiteral("[input]\nui_up={\n\"events\": [ ") + key(87) +
                   QStringLiteral("\n[physics]\n") + key(83) + QStringLiteral("\n}\n")
            << QStringList{"Accelerate | W"};
        // The end of the text closes an entry in the same way, so the labels gathered so far must
        // still be written out after the last line.
        QTest::newRow("entry left open at the end")
            << QStringLiteral("[input]\nui_left={\n\"events\": [ ") + key(65)
            << QStringList{"Steer left | A"};
        // The header line has to be exactly "[input]". Trailing blanks spoil the match, though the
        // carriage return added in the CRLF pass does not.
        QTest::newRow("header with trailing spaces is not the input section")
            << QStringLiteral("[input]  \n") + entry(QStringLiteral("ui_up"), {key(87)})
            << QStringList();
        QTest::newRow("header in other letter case is not the input section")
            << QStringLiteral("[Input]\n") + entry(QStringLiteral("ui_up"), {key(87)})
            << QStringList();
        // A stray closing brace is harmless. The bare event stands in no entry, and "ui_up="
        // followed directly by an object opens none because the brace is missing. The proper entry
        // after them is read as usual.
        QTest::newRow("events outside an entry are ignored")
            << QStringLiteral("[input]\n}\n") + key(87) + QStringLiteral("\nui_up=") + key(83) +
                   QStringLiteral("\n") + entry(QStringLiteral("ui_down"), {key(68)})
            << QStringList{"Brake / reverse | D"};
        // The brace at the start of a line ends ui_up, so S has no action to belong to although
        // the section is still open.
        QTest::newRow("events after the closing line belong to no entry")
            << inputSection({entry(QStringLiteral("ui_up"), {key(87)})}) + key(83) +
                   QStringLiteral("\n")
            << QStringList{"Accelerate | W"};
        // Only a brace in the first column closes an entry. The indented one is passed over, so S
        // is still collected for ui_up, and the next brace at the start of a line ends it.
        QTest::newRow("indented closing line does not close the entry")
            << QStringLiteral("[input]\nui_up={\n ") + key(87) + QStringLiteral("\n }\n") +
                   key(83) + QStringLiteral("\n}\nui_down={\n") + key(68) + QStringLiteral("\n}\n")
            << QStringList{"Accelerate | W, S", "Brake / reverse | D"};
    }
    // No engine version is passed, so this also pins the default of parseControls() to the Godot 3
    // layout: the up arrow code 0x1000010 would give no label in the other one.
    void parse() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(ProjectInspector::parseControls(text)), expected);
        // Files saved with CRLF line ends read the same.
        QCOMPARE(rows(ProjectInspector::parseControls(
                     QString(text).replace(u'\n', QStringLiteral("\r\n")))),
                 expected);
    }

    // Input sections as the editors write them, with the bindings real games use.
    void realProjects_data() {
        // The texts here are written out in full instead of being built by the helpers, so the
        // parser meets the many extra fields, the neighbouring sections and the list spacing of
        // real files. Helpers that had the same wrong idea of the format as the parser would not
        // show it.
        QTest::addColumn<QString>("text");
        // The version is passed separately and has to match the text: both samples contain button
        // 2 and an axis 0, and little in a single event tells the layouts apart. The
        // config_version line in the text is not what the test relies on.
        QTest::addColumn<int>("engineMajor");
        // In the racer sample 16777232 is 0x1000010, the up arrow, and 16777244 is 0x100001C, F1.
        // The actions ui_up and accelerate both come out as "Accelerate", yet they stay two rows,
        // because events are merged by identifier and not by title. Save replay has both "control"
        // and "command" set and still shows a single "Ctrl+".
        QTest::addColumn<QStringList>("expected");

        // Godot 3.5: keys by code and by position, a Ctrl binding, the mouse and its wheel, a
        // gamepad's buttons and sticks; "position" values hold commas and parentheses.
        QTest::newRow("Godot 3.5 racer")
            << QStringLiteral(
                   "config_version=4\n\n[application]\n\nconfig/name=\"Kart\"\n\n[input]\n\n"
                   "ui_up={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,"
                   "\"command\":false,\"pressed\":false,\"scancode\":16777232,"
                   "\"physical_scancode\":0,\"unicode\":0,\"echo\":false,\"script\":null)\n"
                   ", "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,"
                   "\"command\":false,\"pressed\":false,\"scancode\":0,\"physical_scancode\":87,"
                   "\"unicode\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"button_index\":7,\"pressure\":0.0,"
                   "\"pressed\":false,\"script\":null)\n ]\n}\n"
                   "accelerate={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"axis\":7,\"axis_value\":1.0,"
                   "\"script\":null)\n ]\n}\n"
                   "steer_left={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,"
                   "\"command\":false,\"pressed\":false,\"scancode\":65,\"physical_scancode\":0,"
                   "\"unicode\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"axis\":0,\"axis_value\":-1.0,"
                   "\"script\":null)\n ]\n}\n"
                   "handbrake={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,"
                   "\"command\":false,\"pressed\":false,\"scancode\":32,\"physical_scancode\":0,"
                   "\"unicode\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"button_index\":2,\"pressure\":0.0,"
                   "\"pressed\":false,\"script\":null)\n ]\n}\n"
                   "look_behind={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventMouseButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"alt\":false,\"shift\":false,"
                   "\"control\":false,\"meta\":false,\"command\":false,\"button_mask\":0,"
                   "\"position\":Vector2( 0, 0 ),\"global_position\":Vector2( 0, 0 ),"
                   "\"factor\":1.0,\"button_index\":2,\"pressed\":false,\"doubleclick\":false,"
                   "\"script\":null)\n ]\n}\n"
                   "zoom_in={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventMouseButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"alt\":false,\"shift\":false,"
                   "\"control\":false,\"meta\":false,\"command\":false,\"button_mask\":0,"
                   "\"position\":Vector2( 0, 0 ),\"global_position\":Vector2( 0, 0 ),"
                   "\"factor\":1.0,\"button_index\":4,\"pressed\":false,\"doubleclick\":false,"
                   "\"script\":null)\n ]\n}\n"
                   "save_replay={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":true,\"meta\":false,"
                   "\"command\":true,\"pressed\":false,\"scancode\":83,\"physical_scancode\":0,"
                   "\"unicode\":0,\"echo\":false,\"script\":null)\n ]\n}\n"
                   "pause={\n\"deadzone\": 0.5,\n\"events\": [ "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,"
                   "\"command\":false,\"pressed\":false,\"scancode\":16777217,"
                   "\"physical_scancode\":0,\"unicode\":0,\"echo\":false,\"script\":null)\n"
                   ", "
                   "Object(InputEventKey,\"resource_local_to_scene\":false,\"resource_name\":\"\","
                   "\"device\":0,\"alt\":false,\"shift\":false,\"control\":false,\"meta\":false,"
                   "\"command\":false,\"pressed\":false,\"scancode\":16777244,"
                   "\"physical_scancode\":0,\"unicode\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":0,\"button_index\":11,\"pressure\":0.0,"
                   "\"pressed\":false,\"script\":null)\n ]\n}\n\n"
                   "[rendering]\n\nenvironment/default_environment=\"res://default_env.tres\"\n")
            << 3
            << QStringList{"Accelerate | Up arrow, W, gamepad right trigger",
                           "Accelerate | gamepad right trigger",
                           "Steer left | A, left stick left",
                           "Handbrake | Space, gamepad X",
                           "Look behind | right mouse button",
                           "Zoom in | mouse wheel up",
                           "Save replay | Ctrl+S",
                           "Pause | Esc, F1, gamepad Start"};

        // Godot 4: physical keys by default, keypad and punctuation keys, modifiers, the mouse
        // and a gamepad by the SDL layout; quoted action names.
        QTest::newRow("Godot 4.3 platformer")
            << QStringLiteral(
                   "config_version=5\n\n[application]\n\nconfig/name=\"Jumper\"\n"
                   "config/features=PackedStringArray(\"4.3\", \"Forward Plus\")\n\n[input]\n\n"
                   "move_left={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventKey,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":false,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"pressed\":false,"
                   "\"keycode\":0,\"physical_keycode\":65,\"key_label\":0,\"unicode\":97,"
                   "\"location\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventKey,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,\"alt_pressed\":false,"
                   "\"shift_pressed\":false,\"ctrl_pressed\":false,\"meta_pressed\":false,"
                   "\"pressed\":false,\"keycode\":4194319,\"physical_keycode\":0,"
                   "\"key_label\":0,\"unicode\":0,\"location\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"axis\":0,\"axis_value\":-1.0,"
                   "\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"button_index\":13,\"pressure\":0.0,"
                   "\"pressed\":true,\"script\":null)\n]\n}\n"
                   "jump={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventKey,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":false,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"pressed\":false,"
                   "\"keycode\":0,\"physical_keycode\":32,\"key_label\":0,\"unicode\":32,"
                   "\"location\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"button_index\":0,\"pressure\":0.0,"
                   "\"pressed\":true,\"script\":null)\n]\n}\n"
                   "\"dash left\"={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventKey,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":true,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"pressed\":false,"
                   "\"keycode\":4194319,\"physical_keycode\":0,\"key_label\":0,\"unicode\":0,"
                   "\"location\":0,\"echo\":false,\"script\":null)\n]\n}\n"
                   "attack={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventMouseButton,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":false,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"button_mask\":1,"
                   "\"position\":Vector2(180, 24),\"global_position\":Vector2(184, 65),"
                   "\"factor\":1.0,\"button_index\":1,\"canceled\":false,\"pressed\":true,"
                   "\"double_click\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"button_index\":2,\"pressure\":0.0,"
                   "\"pressed\":true,\"script\":null)\n"
                   ", Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"axis\":5,\"axis_value\":1.0,"
                   "\"script\":null)\n]\n}\n"
                   "weapon_next={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventMouseButton,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":false,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"button_mask\":16,"
                   "\"position\":Vector2(0, 0),\"global_position\":Vector2(0, 0),\"factor\":1.0,"
                   "\"button_index\":5,\"canceled\":false,\"pressed\":true,"
                   "\"double_click\":false,\"script\":null)\n"
                   ", Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"button_index\":10,\"pressure\":0.0,"
                   "\"pressed\":true,\"script\":null)\n]\n}\n"
                   "quick_save={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventKey,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":false,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"pressed\":false,"
                   "\"keycode\":4194336,\"physical_keycode\":0,\"key_label\":0,\"unicode\":0,"
                   "\"location\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventKey,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,\"alt_pressed\":false,"
                   "\"shift_pressed\":false,\"ctrl_pressed\":false,\"meta_pressed\":false,"
                   "\"command_or_control_autoremap\":true,\"pressed\":false,\"keycode\":83,"
                   "\"physical_keycode\":0,\"key_label\":0,\"unicode\":0,\"location\":0,"
                   "\"echo\":false,\"script\":null)\n]\n}\n"
                   "zoom={\n\"deadzone\": 0.5,\n\"events\": [Object(InputEventKey,"
                   "\"resource_local_to_scene\":false,\"resource_name\":\"\",\"device\":-1,"
                   "\"window_id\":0,\"alt_pressed\":false,\"shift_pressed\":false,"
                   "\"ctrl_pressed\":false,\"meta_pressed\":false,\"pressed\":false,"
                   "\"keycode\":0,\"physical_keycode\":4194437,\"key_label\":0,\"unicode\":43,"
                   "\"location\":0,\"echo\":false,\"script\":null)\n"
                   ", Object(InputEventKey,\"resource_local_to_scene\":false,"
                   "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,\"alt_pressed\":false,"
                   "\"shift_pressed\":false,\"ctrl_pressed\":false,\"meta_pressed\":false,"
                   "\"pressed\":false,\"keycode\":61,\"physical_keycode\":0,\"key_label\":0,"
                   "\"unicode\":61,\"location\":0,\"echo\":false,\"script\":null)\n]\n}\n"
                   "toggle_fullscreen={\n\"deadzone\": 0.5,\n\"events\": []\n}\n\n"
                   "[rendering]\n\nrenderer/rendering_method=\"mobile\"\n")
            << 4
            << QStringList{"Move left | A, Left arrow, gamepad D-pad left, left stick left",
                           "Jump | Space, gamepad A",
                           "Dash left | Shift+Left arrow",
                           "Attack | left mouse button, gamepad X, gamepad right trigger",
                           "Weapon next | mouse wheel down, gamepad right shoulder",
                           "Quick save | F5, Ctrl+S",
                           "Zoom | Keypad +, ="};
    }
    void realProjects() {
        QFETCH(QString, text);
        QFETCH(int, engineMajor);
        QFETCH(QStringList, expected);
        // In the platformer sample 4194336 has index 32, four after F1, so it is F5. The field
        // command_or_control_autoremap gives "Ctrl+" although that event has no ctrl_pressed
        // field. The unicode value 97 beside position 65 is not used. The quotation marks around
        // "dash left" are not part of its title, and toggle_fullscreen, with an empty list, has no
        // row.
        QCOMPARE(rows(ProjectInspector::parseControls(text, engineMajor)), expected);
    }

    // The wheel directions are numbered like buttons, 4 to 7, between the three main buttons and
    // the two extra ones. Without those names a zoom action would read as "mouse button 4".
    void mouseButtonNames_data() {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("left") << qint64(1) << "left mouse button";
        QTest::newRow("right") << qint64(2) << "right mouse button";
        QTest::newRow("middle") << qint64(3) << "middle mouse button";
        QTest::newRow("wheel up") << qint64(4) << "mouse wheel up";
        QTest::newRow("wheel down") << qint64(5) << "mouse wheel down";
        QTest::newRow("wheel left") << qint64(6) << "mouse wheel left";
        QTest::newRow("wheel right") << qint64(7) << "mouse wheel right";
        QTest::newRow("first extra button") << qint64(8) << "mouse back button";
        QTest::newRow("second extra button") << qint64(9) << "mouse forward button";
        // The names start at 1, so 0 must take the numbered fallback and not the first name. Index
        // 10, one past the last name, checks the other end.
        QTest::newRow("none") << qint64(0) << "mouse button 0";
        QTest::newRow("beyond") << qint64(10) << "mouse button 10";
    }
    void mouseButtonNames() {
        QFETCH(qint64, index);
        QFETCH(QString, label);
        // There is no version argument, unlike buttonName(): one numbering serves both layouts.
        QCOMPARE(ProjectInspector::mouseButtonName(index), label);
    }

    // A title is made by splitting the identifier into words, joining them with single blanks, and
    // starting the first with a capital. Later words are put in lower case unless they are written
    // in capitals throughout.
    void actionTitles_data() {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        QTest::newRow("snake case") << "move_left"
                                    << "Move left";
        // A capital after a small letter starts a new word, so no separator is needed; the word is
        // then put in lower case because it is not the first.
        QTest::newRow("camel case") << "moveLeft"
                                    << "Move left";
        QTest::newRow("pascal case") << "MoveLeft"
                                     << "Move left";
        // A word that is in capitals throughout is taken as an acronym and keeps them, where
        // "Left" in "MoveLeft" is lowered.
        QTest::newRow("capitals stay") << "toggle_HUD"
                                       << "Toggle HUD";
        // The last capital of a run belongs to the word that follows. The split falls between
        // "HUD" and "Toggle", not after "HUDT".
        QTest::newRow("acronym before a word") << "HUDToggle"
                                               << "HUD toggle";
        // A digit after a letter does not start a new word, so "p2" stays whole; the capital is
        // put on its first letter.
        QTest::newRow("digits") << "p2_fire"
                                << "P2 fire";
        // A capital after a digit does start one, giving "player2" and "Jump".
        QTest::newRow("a digit before a capital") << "player2Jump"
                                                  << "Player2 jump";
        // Two separators in a row must not produce an empty word, which would show up as a double
        // blank in the title.
        QTest::newRow("hyphens, dots and doubled separators") << "camera--zoom.in"
                                                              << "Camera zoom in";
        // The word "ui" is set in capitals although the identifier has it in small letters. This
        // is the path for ui_ actions that have no fixed title, such as ui_cancel in the parse
        // rows.
        QTest::newRow("engine interface action") << "ui_page_down"
                                                 << "UI page down";
        QTest::newRow("spaces") << " dash  left "
                                << "Dash left";
        QTest::newRow("one letter") << "x"
                                    << "X";
        // Splitting leaves no words at all here, so the identifier itself is returned and the row
        // does not end up with an empty title.
        QTest::newRow("only separators stay as written") << "__"
                                                         << "__";
        // The first letter is raised by Unicode rules, U+043F to U+041F, so a conversion limited
        // to ASCII would leave this title unchanged and fail.
        QTest::newRow("not Latin") << "\u043f\u0440\u044b\u0436\u043e\u043a"
                                   << "\u041f\u0440\u044b\u0436\u043e\u043a";
    }
    void actionTitles() {
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        QCOMPARE(ProjectInspector::actionTitle(identifier), title);
    }

    void everyRowHasAFreshIdentifier() {
        // Parsing one text twice tells fresh identifiers from ones derived from the content:
        // derived ones would repeat in the second result.
        const QString text = inputSection({entry(QStringLiteral("ui_up"), {key(87)}),
                                           entry(QStringLiteral("ui_down"), {key(83)}),
                                           entry(QStringLiteral("ui_left"), {key(65)})});
        const auto first = ProjectInspector::parseControls(text);
        const auto second = ProjectInspector::parseControls(text);
        // Fixes the number of rows first. Without it, a parse that returned too few rows would
        // show up below merely as a wrong count of identifiers.
        QCOMPARE(first.size(), 3);
        QSet<QUuid> ids;
        for (const auto& row : first + second) {
            QVERIFY(!row.id.isNull());
            ids.insert(row.id);
        }
        // A set keeps one copy of equal values, so six entries from two times three rows mean that
        // no identifier is shared, either within one parse or between the two.
        QCOMPARE(ids.size(), 6);
    }
};

// The generated moc file is included after the class because a Q_OBJECT class declared in a source
// file has no header from which its meta-object code could be built separately. Without the
// include the program would fail to link.
ZINDLE_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
