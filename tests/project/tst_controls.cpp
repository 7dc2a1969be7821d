/*
 * Builds the text of small Godot project files and checks how ProjectInspector turns the input
 * section into rows of controls. The helpers stack up: one group writes single events, entry wraps
 * events in an action, inputSection puts actions under the header, and rows flattens the parsed
 * result into `action | inputs` strings to compare. Key and button names are also tested on their
 * own for engine versions 3 and 4, which number them differently. Calls without a version are
 * expected to follow Godot 3. The table tests parse each text twice, with LF and with CRLF line
 * ends.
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
    // The text holds both `scancode` and `physical_scancode`, so the opening quote is what tells
    // the two fields apart.
    return QStringLiteral("Object(InputEventKey,\"resource_local_to_scene\":false,"
                          "\"device\":0,\"alt\":false,\"pressed\":false,\"scancode\":%1,"
                          "\"physical_scancode\":0,\"unicode\":0,\"echo\":false,\"script\":null)")
        .arg(code);
}
QString physicalKey(qint64 code) {
    // Here the physical field alone carries the code. The Godot 3 table expects such an event to
    // give no label.
    return QStringLiteral("Object(InputEventKey,\"device\":0,\"scancode\":0,"
                          "\"physical_scancode\":%1,\"script\":null)")
        .arg(code);
}
QString button(const QString& index) {
    // The index is text so that a test can write one too large for 64 bits; the overload below
    // serves ordinary numbers.
    return QStringLiteral("Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                          "\"device\":0,\"button_index\":%1,\"pressure\":0.0,\"pressed\":false,"
                          "\"script\":null)")
        .arg(index);
}
QString button(qint64 index) {
    return button(QString::number(index));
}
QString axis(const QString& number, const QString& value) {
    // Both values are text because the tests also pass malformed and overlong ones, such as
    // `1.2.3` or `-.`.
    return QStringLiteral("Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                          "\"device\":0,\"axis\":%1,\"axis_value\":%2,\"script\":null)")
        .arg(number, value);
}
QString mouseButton(qint64 index) {
    // A mouse event has a button_index field as well, which is why the Godot 3 table expects it to
    // count as a gamepad button.
    return QStringLiteral("Object(InputEventMouseButton,\"device\":0,\"button_mask\":0,"
                          "\"button_index\":%1,\"doubleclick\":false,\"script\":null)")
        .arg(index);
}

// Input events as the engine's 4.x project file writes them.
QString key4(qint64 keycode, qint64 physicalKeycode = 0) {
    // Either field may name the key: key4(87) gives W through keycode, key4(0, 68) gives D through
    // physical_keycode. A 0 stands for no key in that field.
    return QStringLiteral("Object(InputEventKey,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"window_id\":0,"
                          "\"alt_pressed\":false,\"shift_pressed\":false,\"ctrl_pressed\":false,"
                          "\"meta_pressed\":false,\"pressed\":false,\"keycode\":%1,"
                          "\"physical_keycode\":%2,\"key_label\":0,\"unicode\":0,"
                          "\"location\":0,\"echo\":false,\"script\":null)")
        .arg(keycode)
        .arg(physicalKeycode);
}
QString button4(qint64 index) {
    return QStringLiteral("Object(InputEventJoypadButton,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"button_index\":%1,"
                          "\"pressure\":0.0,\"pressed\":true,\"script\":null)")
        .arg(index);
}
QString axis4(qint64 number, const QString& value) {
    return QStringLiteral("Object(InputEventJoypadMotion,\"resource_local_to_scene\":false,"
                          "\"resource_name\":\"\",\"device\":-1,\"axis\":%1,"
                          "\"axis_value\":%2,\"script\":null)")
        .arg(number)
        .arg(value);
}

QString entry(const QString& action, const QStringList& events) {
    // The line layout matters: the action's line ends in `={` and the entry closes with a `}`
    // alone in the first column. The tests below expect entries to open and close at just such
    // lines. Each entry ends in a line feed, so inputSection can join entries without a separator.
    return action + QStringLiteral("={\n\"deadzone\": 0.5,\n\"events\": [ ") +
           events.join(QStringLiteral("\n, ")) + QStringLiteral("\n ]\n}\n");
}

QString inputSection(const QStringList& entries) {
    return QStringLiteral("[input]\n\n") + entries.join(QString());
}

// Leaves out the rows' identifiers, which are new on each parse and would make equal results
// differ.
QStringList rows(const QList<zindle::ControlLine>& lines) {
    QStringList result;
    for (const auto& line : lines)
        result.append(line.action + QLatin1String(" | ") + line.inputs);
    return result;
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyNames_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("label"); // empty: not listed
        QTest::newRow("space") << qint64(32) << "Space";
        QTest::newRow("A") << qint64(65) << "A";
        QTest::newRow("W") << qint64(87) << "W";
        QTest::newRow("Z") << qint64(90) << "Z";
        // 64 and 91 lie directly beside the range 65 to 90 of A to Z, so a range check that is off
        // by one fails here.
        QTest::newRow("before A") << qint64(64) << "";
        QTest::newRow("after Z") << qint64(91) << "";
        QTest::newRow("lower-case a") << qint64(97) << "";
        QTest::newRow("digit 0") << qint64(48) << "";
        QTest::newRow("digit 9") << qint64(57) << "";
        // Special keys are bit 24, 0x1000000, plus a small number: Esc is the flag plus 1, the up
        // arrow the flag plus 16.
        QTest::newRow("escape") << qint64(0x1000001) << "Esc";
        QTest::newRow("tab") << qint64(0x1000002) << "Tab";
        QTest::newRow("backtab") << qint64(0x1000003) << "";
        QTest::newRow("enter") << qint64(0x1000005) << "Enter";
        QTest::newRow("left") << qint64(0x100000F) << "Left arrow";
        QTest::newRow("up") << qint64(0x1000010) << "Up arrow";
        QTest::newRow("right") << qint64(0x1000011) << "Right arrow";
        QTest::newRow("down") << qint64(0x1000012) << "Down arrow";
        QTest::newRow("shift") << qint64(0x1000025) << "";
        // 2^32 + 65. Cut to 32 bits it would be 65 and pass for A, so the code must be compared in
        // full width.
        QTest::newRow("letter code with high bits") << (qint64(1) << 32 | 65) << "";
        QTest::newRow("negative") << qint64(-65) << "";
        QTest::newRow("zero") << qint64(0) << "";
    }
    void keyNames() {
        QFETCH(qint64, code);
        QFETCH(QString, label);
        // An empty label in the table becomes std::nullopt here: a key that is not listed must
        // give no value, not an empty string.
        QCOMPARE(ProjectInspector::keyName(code),
                 label.isEmpty() ? std::nullopt : std::optional(label));
    }

    void buttonNames_data() {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << qint64(0) << "A";
        QTest::newRow("1") << qint64(1) << "B";
        QTest::newRow("2") << qint64(2) << "X";
        QTest::newRow("3") << qint64(3) << "Y";
        QTest::newRow("4") << qint64(4) << "left shoulder";
        QTest::newRow("5") << qint64(5) << "right shoulder";
        // Unlike a key, a button without a name of its own still gets a label: the word `button`
        // and its index. This holds for negative indexes and for the largest 64-bit value, which
        // must be printed in full.
        QTest::newRow("6") << qint64(6) << "button 6";
        QTest::newRow("7") << qint64(7) << "button 7";
        QTest::newRow("11") << qint64(11) << "button 11";
        QTest::newRow("12") << qint64(12) << "D-pad up";
        QTest::newRow("13") << qint64(13) << "D-pad down";
        QTest::newRow("14") << qint64(14) << "D-pad left";
        QTest::newRow("15") << qint64(15) << "D-pad right";
        QTest::newRow("16") << qint64(16) << "button 16";
        QTest::newRow("negative") << qint64(-3) << "button -3";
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
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("label"); // empty: not listed
        QTest::newRow("space") << qint64(32) << "Space";
        QTest::newRow("A") << qint64(65) << "A";
        QTest::newRow("Z") << qint64(90) << "Z";
        QTest::newRow("digit 1") << qint64(49) << "";
        // 4194304 is 2^22, so this is the flag plus 1. The small numbers are those of Godot 3: Esc
        // is 1 and the up arrow is 16 under either flag.
        QTest::newRow("escape") << qint64(4194305) << "Esc";
        QTest::newRow("tab") << qint64(4194306) << "Tab";
        QTest::newRow("backtab") << qint64(4194307) << "";
        QTest::newRow("enter") << qint64(4194309) << "Enter";
        // The flag plus 6. It stays unlisted although the main Enter key, the flag plus 5, has a
        // label.
        QTest::newRow("keypad enter") << qint64(4194310) << "";
        QTest::newRow("left") << qint64(4194319) << "Left arrow";
        QTest::newRow("up") << qint64(4194320) << "Up arrow";
        QTest::newRow("right") << qint64(4194321) << "Right arrow";
        QTest::newRow("down") << qint64(4194322) << "Down arrow";
        QTest::newRow("shift") << qint64(4194325) << "";
        // With the flag removed nothing but 0 is left, and that names no key.
        QTest::newRow("the flag alone") << qint64(4194304) << "";
        // Has bit 24 but not bit 22. Looking at the low bits alone would find 16 and wrongly
        // answer `Up arrow`.
        QTest::newRow("Godot 3's up arrow") << qint64(0x1000010) << "";
        QTest::newRow("zero") << qint64(0) << "";
        QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "";
    }
    void godot4KeyNames() {
        QFETCH(qint64, code);
        QFETCH(QString, label);
        QCOMPARE(ProjectInspector::keyName(code, 4),
                 label.isEmpty() ? std::nullopt : std::optional(label));
    }

    void godot3DoesNotReadGodot4KeyCodes() {
        // 4194320 is Godot 4's up arrow, 2^22 + 16. Bit 24 is not set, so version 3 must not name
        // it.
        QCOMPARE(ProjectInspector::keyName(4194320, 3), std::nullopt);
        QCOMPARE(ProjectInspector::keyName(std::numeric_limits<qint64>::min(), 3), std::nullopt);
    }

    // Godot 4 numbers the joypad buttons by the SDL layout.
    void godot4ButtonNames_data() {
        QTest::addColumn<qint64>("index");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << qint64(0) << "A";
        QTest::newRow("1") << qint64(1) << "B";
        QTest::newRow("2") << qint64(2) << "X";
        QTest::newRow("3") << qint64(3) << "Y";
        // `back`, `start` and `right stick press` are names of test rows only; the label shown
        // stays the bare number.
        QTest::newRow("back") << qint64(4) << "button 4";
        QTest::newRow("start") << qint64(6) << "button 6";
        QTest::newRow("right stick press") << qint64(8) << "button 8";
        // The shoulders sit at 9 and 10 here, at 4 and 5 in Godot 3, and the D-pad at 11 to 14
        // instead of 12 to 15. Index 12 therefore means down here and up there, which is why the
        // version has to reach the lookup.
        QTest::newRow("9") << qint64(9) << "left shoulder";
        QTest::newRow("10") << qint64(10) << "right shoulder";
        QTest::newRow("11") << qint64(11) << "D-pad up";
        QTest::newRow("12") << qint64(12) << "D-pad down";
        QTest::newRow("13") << qint64(13) << "D-pad left";
        QTest::newRow("14") << qint64(14) << "D-pad right";
        QTest::newRow("15") << qint64(15) << "button 15";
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

        // ui_up lists its events as axis, button, key, key, button and comes out as keys, then
        // buttons, then the axis, with the file's order kept inside each group. In ui_down both
        // fields hold the same code and give one label. In ui_left both are 0, so the button alone
        // remains. Steer left comes before Steer right although the file has them the other way
        // round.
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
        // key() writes `scancode`, which version 4 does not read, so ui_up has no input left and
        // gets no row. ui_down shows that the rest of the text is still read.
        QTest::newRow("Godot 3's field and codes are not read")
            << inputSection({entry(QStringLiteral("ui_up"), {key(0x1000010)}),
                             entry(QStringLiteral("ui_down"), {key4(4194322)})})
            << QStringList{"Brake / reverse | Down arrow"};
        // 87 would be W if it stood in one of the two key fields.
        QTest::newRow("the key label field is no key")
            << inputSection({entry(QStringLiteral("ui_up"),
                                   {QStringLiteral("Object(InputEventKey,\"keycode\":0,"
                                                   "\"physical_keycode\":0,\"key_label\":87)")})})
            << QStringList();
        // The first event has 87 in keycode, the second in physical_keycode. Both read as W and
        // merge, so duplicates are judged by key and not by field; button 11 is listed twice.
        QTest::newRow("two events with the same key give one label, buttons are kept")
            << inputSection({entry(QStringLiteral("ui_up"),
                                   {key4(87), key4(0, 87), button4(11), button4(11)})})
            << QStringList{"Accelerate | W, gamepad D-pad up, gamepad D-pad up"};
        // An axis without a stick name is shown by its number, with no direction.
        QTest::newRow("an axis outside the sticks")
            << inputSection({entry(QStringLiteral("ui_select"), {axis4(5, QStringLiteral("1.0"))})})
            << QStringList{"Select | gamepad axis 5"};
    }
    void godot4Parse() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(ProjectInspector::parseControls(text, 4)), expected);
        // replace changes the string in place, so it works on a copy. A carriage return left at a
        // line's end would keep headers and closing lines from matching.
        QCOMPARE(rows(ProjectInspector::parseControls(
                     QString(text).replace(u'\n', QStringLiteral("\r\n")), 4)),
                 expected);
    }

    void theSameFileReadsByEachEnginesLayout() {
        // Button 9 is Godot 4's left shoulder but an unnamed button to Godot 3, and the
        // Godot 3 D-pad up (12) is Godot 4's D-pad down.
        const QString text = inputSection({entry(
            QStringLiteral("ui_up"), {key(0x1000010), key4(4194320), button(9), button(12)})});
        // Each version takes its up arrow from a different event: 3 from the scancode one, 4 from
        // the keycode one. The same two buttons then get different names.
        QCOMPARE(rows(ProjectInspector::parseControls(text, 3)),
                 QStringList{"Accelerate | Up arrow, gamepad button 9, gamepad D-pad up"});
        QCOMPARE(rows(ProjectInspector::parseControls(text, 4)),
                 QStringList{"Accelerate | Up arrow, gamepad left shoulder, gamepad D-pad down"});
    }

    void capturesListsTheGroupsOfEveryMatch() {
        // The final 3 has no character after it for the second group, so it gives no match.
        QCOMPARE(
            ProjectInspector::captures(QStringLiteral(R"((\d)(\w))"), QStringLiteral("1a 2b 3")),
            (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("a")},
                                {QStringLiteral("2"), QStringLiteral("b")}}));
        // Matches do not overlap.
        QCOMPARE(ProjectInspector::captures(QStringLiteral("(aa)"), QStringLiteral("aaaaa")),
                 (QList<QStringList>{{QStringLiteral("aa")}, {QStringLiteral("aa")}}));
        // A pattern without groups gives one empty list for each match, so the outer size still
        // counts the matches.
        QCOMPARE(ProjectInspector::captures(QStringLiteral("x"), QStringLiteral("xx")),
                 (QList<QStringList>{{}, {}}));
        // A pattern that does not compile gives an empty result and no error, even though the text
        // holds the very same characters.
        QVERIFY(ProjectInspector::captures(QStringLiteral("(unclosed"), QStringLiteral("(unclosed"))
                    .isEmpty());
        QVERIFY(ProjectInspector::captures(QStringLiteral("(a)"), QString()).isEmpty());
    }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty text") << QString() << QStringList();
        // The entry itself is well formed; it is passed over because it stands under another
        // header.
        QTest::newRow("no input section")
            << QStringLiteral("[application]\n") + entry(QStringLiteral("ui_up"), {key(65)})
            << QStringList();
        // The file lists the actions in a mixed order, while the rows follow a fixed one. This row
        // also pins down the label of each of the six actions, such as `Change camera` for
        // ui_focus_next.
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
        // Action names are compared exactly, letter case included, so `UI_UP` is not ui_up.
        // `accelerate` resembles a label in the result but is not an action the table knows.
        QTest::newRow("actions outside the table")
            << inputSection({entry(QStringLiteral("accelerate"), {key(87)}),
                             entry(QStringLiteral("ui_cancel"), {key(0x1000001)}),
                             entry(QStringLiteral("UI_UP"), {key(87)})})
            << QStringList();
        // 49 is the digit 1 and 0x1000025 is shift, neither of which has a label. An action left
        // without inputs gives no row at all, not a row with an empty right side.
        QTest::newRow("only keys outside the key table")
            << inputSection({entry(QStringLiteral("ui_up"), {key(49), key(0x1000025)})})
            << QStringList();
        // The second up arrow is dropped, while the repeated button and the repeated axis both
        // stay. W comes last in the file yet moves ahead of the buttons, because keys form the
        // first group.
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
        // button_index 1 of a mouse event is read as gamepad button 1, B: the field decides, not
        // the type of the event.
        QTest::newRow("any button index counts as a gamepad button")
            << inputSection({entry(QStringLiteral("ui_select"), {mouseButton(1)})})
            << QStringList{"Select | gamepad B"};
        // `physical_scancode` ends in the wanted field's name, so a search without the opening
        // quote would find a key here.
        QTest::newRow("physical key field does not match")
            << inputSection({entry(QStringLiteral("ui_up"), {physicalKey(0x1000010)})})
            << QStringList();
        // Axis 0 is left and right, axis 1 up and down, and the sign picks the side: -0.5 is left,
        // but -0.0, -0 and 0 all count as right, since none is below zero. Malformed numbers still
        // give a direction: `1.2.3` and `-.` count as not negative, `-.5` and `-5.` as negative. A
        // minus with 400 nines exceeds the range of a double and must still read as negative. An
        // axis number too large to convert is shown as -1.
        QTest::newRow("axis values")
            << inputSection(
                   {entry(QStringLiteral("ui_up"), {axis("1", "-1.0")}),
                    entry(QStringLiteral("ui_down"), {axis("1", "1.0")}),
                    entry(QStringLiteral("ui_left"),
                          {axis("0", "-0.5"), axis("0", "-0.0"), axis("0", "-0"), axis("0", "0")}),
                    entry(QStringLiteral("ui_right"),
                          {axis("1", "1.2.3"), axis("1", "-."), axis("1", "-.5"), axis("1", "-5."),
                           axis("1", "-" + QString(400, u'9'))}),
                    entry(QStringLiteral("ui_focus_next"), {axis("3", "-1.0"), axis("7", "1.0"),
                                                            axis("99999999999999999999", "1.0")})})
            << QStringList{"Accelerate | left stick up", "Brake / reverse | left stick down",
                           "Steer left | left stick left, left stick right, left stick right, "
                           "left stick right",
                           "Steer right | left stick down, left stick down, left stick up, "
                           "left stick up, left stick up",
                           "Change camera | gamepad axis 3, gamepad axis 7, gamepad axis -1"};
        // Neither value begins like a number, so both events are dropped instead of getting a
        // default direction.
        QTest::newRow("axis value that is not a number")
            << inputSection(
                   {entry(QStringLiteral("ui_up"), {axis("1", "nan"), axis("0", "\"x\"")})})
            << QStringList();
        // The replacement puts a number beyond 64 bits into the scancode field. It gives no label,
        // and neither does the overlong button index, while Z and button 7 from the same entry
        // stay. An overlong axis number, in contrast, is shown as -1 above.
        QTest::newRow("button 7 and overflowing numbers")
            << inputSection({entry(
                   QStringLiteral("ui_select"),
                   {button(7), button("99999999999999999999"),
                    key(qint64(0)).replace("\"scancode\":0", "\"scancode\":99999999999999999999"),
                    key(90)})})
            << QStringList{"Select | Z, gamepad button 7"};
        // The first section gives ui_up its W. `[rendering]` ends that section, so the S under it
        // (83) is ignored even though its entry is named ui_down. The second `[input]` adds the up
        // arrow and button 0 behind the W already collected and gives ui_down its only key.
        QTest::newRow("second input section re-opens it and adds to an action")
            << inputSection({entry(QStringLiteral("ui_up"), {key(87)})}) +
                   QStringLiteral("[rendering]\nquality=1\n") +
                   entry(QStringLiteral("ui_down"), {key(83)}) +
                   inputSection({entry(QStringLiteral("ui_up"), {key(0x1000010), button(0)}),
                                 entry(QStringLiteral("ui_down"), {key(0x1000012)})})
            << QStringList{"Accelerate | W, Up arrow, gamepad A", "Brake / reverse | Down arrow"};
        // W stands in both entries and is listed once, so duplicates are removed over all entries
        // of an action, not within each one.
        QTest::newRow("action repeated in one section")
            << inputSection({entry(QStringLiteral("ui_up"), {key(87)}),
                             entry(QStringLiteral("ui_up"), {key(87), key(0x1000010)})})
            << QStringList{"Accelerate | W, Up arrow"};
        // A header ends the open entry along with the section: W was read before `[physics]` and
        // stays, S comes after it and is dropped, although the closing brace follows later.
        QTest::newRow("entry cut off by a header keeps its events")
            << QStringLiteral("[input]\nui_up={\n\"events\": [ ") + key(87) +
                   QStringLiteral("\n[physics]\n") + key(83) + QStringLiteral("\n}\n")
            << QStringList{"Accelerate | W"};
        // There is neither a closing line nor a final line feed. The end of the text must keep
        // what the open entry has collected so far.
        QTest::newRow("entry left open at the end")
            << QStringLiteral("[input]\nui_left={\n\"events\": [ ") + key(65)
            << QStringList{"Steer left | A"};
        // The header has to be the whole line. The carriage return of a CRLF file is tolerated,
        // the two spaces here are not.
        QTest::newRow("header with trailing spaces is not the input section")
            << QStringLiteral("[input]  \n") + entry(QStringLiteral("ui_up"), {key(87)})
            << QStringList();
        QTest::newRow("header in other letter case is not the input section")
            << QStringLiteral("[Input]\n") + entry(QStringLiteral("ui_up"), {key(87)})
            << QStringList();
        // A `}` with no entry open has no effect, and the W after it belongs to nothing. `ui_up=`
        // followed directly by an event is no opening line, as the brace is missing, so its S is
        // lost too. Reading then goes on normally with ui_down.
        QTest::newRow("events outside an entry are ignored")
            << QStringLiteral("[input]\n}\n") + key(87) + QStringLiteral("\nui_up=") + key(83) +
                   QStringLiteral("\n") + entry(QStringLiteral("ui_down"), {key(68)})
            << QStringList{"Brake / reverse | D"};
        // The section is still open at this point, but no entry is, so S is not added to ui_up.
        QTest::newRow("events after the closing line belong to no entry")
            << inputSection({entry(QStringLiteral("ui_up"), {key(87)})}) + key(83) +
                   QStringLiteral("\n")
            << QStringList{"Accelerate | W"};
        // ` }` begins with a space and therefore leaves ui_up open, so the S on the next line
        // still belongs to it. The `}` in the first column closes the entry, and D goes to
        // ui_down.
        QTest::newRow("indented closing line does not close the entry")
            << QStringLiteral("[input]\nui_up={\n ") + key(87) + QStringLiteral("\n }\n") +
                   key(83) + QStringLiteral("\n}\nui_down={\n") + key(68) + QStringLiteral("\n}\n")
            << QStringList{"Accelerate | W, S", "Brake / reverse | D"};
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // No version is passed, so this also checks that the default is the Godot 3 layout.
        QCOMPARE(rows(ProjectInspector::parseControls(text)), expected);
        // Files saved with CRLF line ends read the same.
        QCOMPARE(rows(ProjectInspector::parseControls(
                     QString(text).replace(u'\n', QStringLiteral("\r\n")))),
                 expected);
    }

    void everyRowHasAFreshIdentifier() {
        const QString text = inputSection({entry(QStringLiteral("ui_up"), {key(87)}),
                                           entry(QStringLiteral("ui_down"), {key(83)}),
                                           entry(QStringLiteral("ui_left"), {key(65)})});
        // The same text is parsed twice, so identifiers derived from the content would repeat and
        // be caught.
        const auto first = ProjectInspector::parseControls(text);
        const auto second = ProjectInspector::parseControls(text);
        QCOMPARE(first.size(), 3);
        // A set keeps equal identifiers once. Two parses of three rows make six, so a size of 6
        // shows that none repeats within a parse or between the two.
        QSet<QUuid> ids;
        for (const auto& row : first + second) {
            QVERIFY(!row.id.isNull());
            ids.insert(row.id);
        }
        QCOMPARE(ids.size(), 6);
    }
};

ZINDLE_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
