#include "app/StyledLabel.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QTest>
#include <functional>

using namespace zindle;

namespace {

const QString shortText = QStringLiteral("Ready");
const QString longText = QStringLiteral(
    "The README lists no controls; these come from the game's input settings. On-screen "
    "buttons can be clicked with the mouse.");

} // namespace

class StyledLabelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A wrapped label answers every height as QLabel itself does, also after each change that
    // moves its lines, asked at the same widths before and after the change.
    void heightsFollowEveryChange_data() {
        // A change takes a QLabel reference, so one function can be applied to the styled label
        // and to the reference alike.
        QTest::addColumn<std::function<void(QLabel&)>>("change");
        QTest::newRow("text") << std::function<void(QLabel&)>(
            [](QLabel& l) { l.setText(shortText); });
        QTest::newRow("longer text") << std::function<void(QLabel&)>(
            [](QLabel& l) { l.setText(longText + QLatin1Char(' ') + longText); });
        // A styled label's font comes from its text style; the reference takes the same font.
        QTest::newRow("text style") << std::function<void(QLabel&)>([](QLabel& l) {
            if (auto* styled = qobject_cast<StyledLabel*>(&l))
                styled->setTextStyle(TextStyle::AppTitle);
            else
                l.setFont(TextStyles::font(TextStyle::AppTitle));
        });
        QTest::newRow("indent") << std::function<void(QLabel&)>([](QLabel& l) {
            // QLabel applies the indent at the edge the text is aligned to, so left alignment is
            // set with it. The 40 pixels then come off the line width.
            l.setIndent(40);
            l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        });
        QTest::newRow("margin") << std::function<void(QLabel&)>([](QLabel& l) { l.setMargin(9); });
        QTest::newRow("contents margins")
            << std::function<void(QLabel&)>([](QLabel& l) { l.setContentsMargins(30, 5, 30, 5); });
        QTest::newRow("no wrapping")
            << std::function<void(QLabel&)>([](QLabel& l) { l.setWordWrap(false); });
        QTest::newRow("minimum width")
            << std::function<void(QLabel&)>([](QLabel& l) { l.setMinimumWidth(400); });
        QTest::newRow("frame") << std::function<void(QLabel&)>([](QLabel& l) {
            // The line width takes effect through the frame style: a plain box of 6 pixels narrows
            // the text by 12 in total.
            l.setFrameStyle(QFrame::Box | QFrame::Plain);
            l.setLineWidth(6);
        });
    }

    void heightsFollowEveryChange() {
        QFETCH(std::function<void(QLabel&)>, change);
        StyledLabel styled(TextStyle::Callout, TextTone::Secondary);
        styled.setWrapped(StyledLabel::Lines::Leading);
        styled.setText(longText);
        QLabel reference;
        // QLabel would otherwise guess from the text whether it is rich text.
        reference.setTextFormat(Qt::PlainText);
        reference.setFont(styled.font());
        reference.setWordWrap(true);
        reference.setAlignment(styled.alignment());
        reference.setText(longText);

        // From no width at all to one far beyond the text, with 150 and 151 as direct neighbours.
        const QList<int> widths = {0, 60, 150, 151, 300, 520, 2000};
        auto compareAll = [&] {
            for (int width : widths) {
                // Asked twice: the second answer comes from what was kept.
                for (int round = 0; round < 2; ++round) {
                    QCOMPARE(styled.heightForWidth(width), reference.heightForWidth(width));
                }
            }
        };
        // Also fills the kept heights, without which the comparison after the change could not
        // find a stale one.
        compareAll();
        // Makes sure the text really wraps at 150. If it stayed on one line throughout, the
        // comparisons would prove little.
        QVERIFY(styled.heightForWidth(150) > styled.heightForWidth(520));
        change(styled);
        change(reference);
        compareAll();
    }

    // A label that keeps room for some lines shows that many whole, in every text style (the
    // lines of some fonts overlap, so that they take more than as many line spacings): a longer
    // text is cut to them with an ellipsis, the whole text its tool tip.
    void reservedLinesShowWhole_data() {
        QTest::addColumn<TextStyle>("style");
        QTest::addColumn<int>("lines");
        for (const auto& [name, style] :
             {std::pair{"headline", TextStyle::Headline}, std::pair{"caption", TextStyle::Caption},
              std::pair{"footnote", TextStyle::Footnote}, std::pair{"title", TextStyle::AppTitle}})
            for (int lines : {1, 2, 3})
                QTest::addRow("%s, %d", name, lines) << style << lines;
    }

    void reservedLinesShowWhole() {
        QFETCH(TextStyle, style);
        QFETCH(int, lines);
        StyledLabel label(style, TextTone::Primary);
        label.setWrapped(StyledLabel::Lines::Centred);
        label.resize(300, 0);
        label.reserveLines(lines);
        const QString text = QStringList(4, longText).join(QLatin1Char(' '));
        label.setFittedText(text);
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        QCOMPARE(label.toolTip(), text);
        const int needed = label.QLabel::heightForWidth(label.width());
        QVERIFY2(label.height() >= needed,
                 qPrintable(QStringLiteral("%1 for %2").arg(label.height()).arg(needed)));
    }
};

ZINDLE_TEST_GUI_MAIN(StyledLabelTest)
#include "tst_styledlabel.moc"
