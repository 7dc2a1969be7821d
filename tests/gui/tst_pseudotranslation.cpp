/*
 * Checks that the launcher's windows show only translated texts and show them whole. A
 * pseudo-translation wraps each translated text in a pair of marks, so letters left outside the
 * marks betray a text that was not translated. inspect() gathers the visible widgets of one
 * window, reads their texts, strips what is marked or allowed, and measures each widget against
 * its text, its parent, the window and its siblings. The test class first proves inspect() on
 * small windows built with known faults, then runs it over the scenes that Scenes::showAll()
 * presents, once per language. The pseudo translator is shared by the tests, so it is loaded once
 * and taken out again after each row.
 */
#include "app/StyledLabel.h"
#include "app/SwitchSegment.h"
#include "app/screenshots/Scenes.h"
#include "platform/Translations.h"

#include "TestEnvironment.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFocusFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace zindle;

namespace {

// What the pseudo-translation puts around every translated text.
const QString opening = QStringLiteral("\u27e6");
// untranslatedWords() spells the same two characters out again in its pattern, so a change of
// marks has to be made in both places and in the catalogue.
const QString closing = QStringLiteral("\u27e7");

// Builds by hand what a translated text looks like, for the rows of inspectionFindsFaults().
QString marked(const QString& text) {
    return opening + text + closing;
}

// Turns a text with shortcut markers into what is seen on screen: "&Play" becomes "Play", and
// "Save && quit" becomes "Save & quit", because the character after the first ampersand is kept
// whatever it is.
QString withoutMnemonic(QString text) {
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

// The words of `text` that were not translated: what is left once the translated parts (nested
// ones too, and whatever was filled into them), the texts that are not the launcher's
// (`outside`), addresses, paths and numbers are taken away. A translated text cut short has lost
// its closing mark, and so counts as not translated.
QString untranslatedWords(QString text, const QStringList& outside) {
    // Matches a marked part with no other mark inside it. The negated class also matches line
    // breaks, so a translated text over several lines goes as one piece.
    static const QRegularExpression innermost(QStringLiteral("\u27e6[^\u27e6\u27e7]*\u27e7"));
    // Works from the inside out, as one pass can only remove the innermost parts: with [ ] for the
    // marks, "[a [b] c]" becomes "[a   c]", then a single space. A match has at least its two
    // marks and is replaced by one character, so an unchanged length means that nothing matched
    // and the loop ends.
    for (qsizetype before = -1; before != text.size();) {
        before = text.size();
        text.replace(innermost, QStringLiteral(" "));
    }
    // Whatever spaces a widget keeps of them (a quoted line is trimmed).
    text = text.simplified();
    // The allowed texts get the same treatment of spaces as the text above, or one with a line
    // break or a double space in it would never be found.
    QStringList longestFirst;
    for (const QString& words : outside)
        longestFirst << words.simplified();
    // Longer texts go first because a short one may be part of a long one: taking "Grix" out of
    // "Grix Racing" first would leave "Racing" behind, and the longer entry would no longer match.
    std::sort(longestFirst.begin(), longestFirst.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& words : longestFirst)
        text.replace(words, QStringLiteral(" "));
    // In order: addresses with a scheme, paths that start with a slash (after dots or a tilde, if
    // any), addresses without a scheme such as "github.com/pelorin/grix", and numbers such as
    // "12", "1.5" or "1920x1080".
    static const QRegularExpression notWords(
        QStringLiteral("\\w+://\\S*|(^|\\s)[~.]*/\\S*|[\\w.-]+\\.\\w+/\\S*|"
                       "\\b\\d+([.,]\\d+)*(x\\d+)?\\b"));
    text.replace(notWords, QStringLiteral(" "));
    // Only letters, of whatever script, make a leftover count. From " /tmp/log.txt, 12 · 40 %"
    // just the dot and the percent sign remain, so the result is empty.
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    return text.contains(letter) ? text.simplified() : QString();
}

// Names a widget in a problem message by its class and, if it has one, its object name.
QString describe(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char(' ') + w->objectName();
    return name;
}

// Qt's own words (the standard buttons of a message box) come from Qt's catalogues.
bool isQtsOwn(const QAbstractButton* button) {
    // The nearest button box above the button decides. A button that was added to the box with a
    // text of its own has no standard role there, so it answers NoButton and its text is still
    // checked.
    for (const QWidget* w = button->parentWidget(); w; w = w->parentWidget())
        if (const auto* box = qobject_cast<const QDialogButtonBox*>(w))
            return box->standardButton(const_cast<QAbstractButton*>(button)) !=
                   QDialogButtonBox::NoButton;
    return false;
}

// The text a widget shows, as a person reads it; empty for one that shows none.
QString shownText(const QWidget* w) {
    // The full text is read here even when the label displays a shortened one. Otherwise the lost
    // closing mark would be reported as a missing translation; textFitProblem() reports the cut
    // itself.
    if (const auto* styled = qobject_cast<const StyledLabel*>(w);
        styled && !styled->fittedText().isEmpty())
        return styled->fittedText();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // Follows the label's own choice of format, so that tags and entities of a rich text are
        // not taken for words. Only plain text goes through withoutMnemonic().
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        return rich ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                    : withoutMnemonic(label->text());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return isQtsOwn(button) ? QString() : withoutMnemonic(button->text());
    // An empty editor shows its placeholder, so that is the text to check then.
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(w))
        return edit->document()->isEmpty() ? edit->placeholderText() : edit->toPlainText();
    if (const auto* edit = qobject_cast<const QTextEdit*>(w))
        return edit->document()->isEmpty() ? edit->placeholderText() : edit->toPlainText();
    // Takes every item and not just the current one, since the others appear as soon as the list
    // is opened.
    if (const auto* choice = qobject_cast<const QComboBox*>(w)) {
        QStringList items;
        for (int i = 0; i < choice->count(); ++i)
            items << choice->itemText(i);
        return items.join(QLatin1Char('\n'));
    }
    // Containers and other widgets end up here, and an empty text passes the word check.
    return {};
}

// Walks the submenus too. An entry that opens a submenu is covered by that menu's title, which the
// recursive call adds first, and separators are left out.
void collectMenuTexts(const QMenu* menu, QStringList& texts) {
    texts << withoutMnemonic(menu->title());
    for (const QAction* action : menu->actions()) {
        if (action->menu())
            collectMenuTexts(action->menu(), texts);
        else if (!action->isSeparator())
            texts << withoutMnemonic(action->text());
    }
}

// Takes the parent of the widget in question, not the widget itself. Comparing with viewport()
// leaves out the other children of a scroll area, such as its scroll bars. A parent without a
// parent of its own gives false.
bool insideScrollingViewport(const QWidget* parent) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    return area && area->viewport() == parent;
}

// Whether the text of a button is wider or taller than the style gives it room for.
std::optional<QSize> buttonNeeds(const QAbstractButton* button) {
    // Rebuilds by hand the option the style is asked with, since the size has to come from the
    // text and not from the button's current size.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QFontMetrics metrics(button->font());
    // With TextShowMnemonic the ampersand of a shortcut takes up no width, just as when the button
    // is painted.
    QSize label = metrics.size(Qt::TextShowMnemonic, button->text());
    // An icon stands beside the text with a gap of 4 pixels: a text of 80x16 with an icon of 16x16
    // needs 100x16.
    if (!button->icon().isNull())
        label = {label.width() + button->iconSize().width() + 4,
                 std::max(label.height(), button->iconSize().height())};
    // Each kind of button has its own extra room in the style, such as the indicator of a check
    // box. A SwitchSegment is kept out of the radio button case and measured as a push button.
    QStyle::ContentsType type = QStyle::CT_PushButton;
    if (qobject_cast<const QCheckBox*>(button))
        type = QStyle::CT_CheckBox;
    else if (qobject_cast<const QRadioButton*>(button) &&
             !qobject_cast<const SwitchSegment*>(button))
        type = QStyle::CT_RadioButton;
    else if (const auto* push = qobject_cast<const QPushButton*>(button);
             push && (push->autoDefault() || push->isDefault()))
        option.features |= QStyleOptionButton::AutoDefaultButton;
    // Any other kind of button has no known contents type here, so it gets no answer and
    // textFitProblem() lets it pass.
    if (!qobject_cast<const QPushButton*>(button) && type == QStyle::CT_PushButton &&
        !qobject_cast<const SwitchSegment*>(button))
        return std::nullopt;
    return button->style()->sizeFromContents(type, &option, label, button);
}

// What is wrong with how `w` shows its text, if anything.
QString textFitProblem(const QWidget* w) {
    // Differing texts mean that the label shows a shortened form. When both are equal, the label
    // still goes through the size check below.
    if (const auto* styled = qobject_cast<const StyledLabel*>(w);
        styled && !styled->fittedText().isEmpty() && styled->text() != styled->fittedText())
        return QStringLiteral("is cut to \"%1\"").arg(styled->text());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        // The label's own measure of its text with its own font, which it paints with.
        const int width = label->QLabel::minimumSizeHint().width();
        // The qualified calls go past any override in a subclass. For a wrapped label the least
        // width is that of its longest word, for an unwrapped one that of its whole line; the
        // height is the one needed at the label's present width. A negative height means no
        // demand, hence the max with 0.
        const int height = label->QLabel::heightForWidth(label->width());
        if (label->width() < width || label->height() < std::max(height, 0))
            return QStringLiteral("is %1x%2 for a text of %3x%4")
                .arg(label->width())
                .arg(label->height())
                .arg(width)
                .arg(height);
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w);
        button && !button->text().isEmpty()) {
        // Equal sizes fit; only a button smaller than its needs in one direction is reported.
        const std::optional<QSize> needs = buttonNeeds(button);
        if (needs && (button->width() < needs->width() || button->height() < needs->height()))
            return QStringLiteral("is %1x%2 for a text that needs %3x%4")
                .arg(button->width())
                .arg(button->height())
                .arg(needs->width())
                .arg(needs->height());
        return {};
    }
    if (const auto* choice = qobject_cast<const QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(choice);
        option.editable = choice->isEditable();
        // The style says how much is left for the text beside the arrow and the frame. Every item
        // has to fit in it, as any may become the current one, and the first that does not is
        // reported.
        const QRect field = choice->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, choice);
        const QFontMetrics metrics(choice->font());
        for (int i = 0; i < choice->count(); ++i)
            if (metrics.horizontalAdvance(choice->itemText(i)) > field.width())
                return QStringLiteral("shows \"%1\" in %2 pixels")
                    .arg(choice->itemText(i))
                    .arg(field.width());
    }
    return {};
}

// The widgets that take part: shown, and not the focus ring drawn over another.
QList<QWidget*> shownWidgets(QWidget* window) {
    QList<QWidget*> shown;
    // findChildren() goes through all levels, so dialogs owned by the window and the widgets
    // inside them have to be left out: they are windows of their own with their own coordinates.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->window() != window ||
            qobject_cast<QFocusFrame*>(w))
            continue;
        // Parts of a focus frame are left out as well, at whatever depth, since the frame lies
        // over another widget on purpose and would be reported as an overlap.
        bool inFocusFrame = false;
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inFocusFrame = inFocusFrame || qobject_cast<const QFocusFrame*>(p);
        if (!inFocusFrame)
            shown << w;
    }
    return shown;
}

// The result of one inspect() call: two lists of readable problems, both empty when nothing is
// wrong. They stay apart because the tests expect or ignore them separately.
struct Inspection {
    QStringList untranslated;
    QStringList misplaced;
};

// Checks the texts of `window` (its widgets, its title, its menus) against the
// pseudo-translation, and, when `geometry`, that every text fits its widget, every widget its
// parent and the window, and that no two shown widgets side by side overlap.
Inspection inspect(QWidget* window, const QStringList& outside, bool geometry) {
    Inspection found;
    // The three values go into one arg() call, so a "%1" inside a checked text is not taken for a
    // place to fill in. The quoted text is limited to 160 characters.
    const auto checkWords = [&](const QString& where, const QString& text) {
        const QString words = untranslatedWords(text, outside);
        if (!words.isEmpty())
            found.untranslated << QStringLiteral("%1: \"%2\" in \"%3\"")
                                      .arg(where, words, text.simplified().left(160));
    };
    checkWords(QStringLiteral("the title"), window->windowTitle());
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        QStringList texts;
        // Only the direct children are started from, because collectMenuTexts() descends into the
        // submenus itself.
        for (const QMenu* menu : main->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            collectMenuTexts(menu, texts);
        for (const QString& text : texts)
            checkWords(QStringLiteral("the menu"), text);
        if (geometry) {
            for (QAction* action : main->menuBar()->actions())
                if (!main->menuBar()->rect().contains(main->menuBar()->actionGeometry(action)))
                    found.misplaced << QStringLiteral("the menu %1 is outside the menu bar")
                                           .arg(action->text());
        }
    }

    const QList<QWidget*> shown = shownWidgets(window);
    for (QWidget* w : shown) {
        checkWords(describe(w), shownText(w));
        if (!geometry)
            continue;
        if (const QString problem = textFitProblem(w); !problem.isEmpty())
            found.misplaced
                << QStringLiteral("%1 \"%2\" %3").arg(describe(w), shownText(w), problem);

        // The geometry is in the parent's coordinates, where the parent's own area starts at (0,
        // 0). In a parent 300 wide the last column is 299, so a widget at x 250 with a width of 60
        // ends at 309 and is reported. The parent is never null, as shownWidgets() returns only
        // descendants of the window.
        QWidget* parent = w->parentWidget();
        const QRect in = w->geometry();
        const QRect room = parent->rect();
        // Content scrolls up and down in a viewport; it never reaches past its sides.
        const bool scrolls = insideScrollingViewport(parent);
        const bool fits =
            scrolls ? in.left() >= room.left() && in.right() <= room.right() : room.contains(in);
        if (!fits)
            found.misplaced << QStringLiteral("%1 at (%2, %3, %4x%5) is outside %6 (%7x%8)")
                                   .arg(describe(w))
                                   .arg(in.x())
                                   .arg(in.y())
                                   .arg(in.width())
                                   .arg(in.height())
                                   .arg(describe(parent))
                                   .arg(room.width())
                                   .arg(room.height());
        // One scrolling viewport anywhere above the widget is enough to let it lie above or below
        // the window; its left and right edges are still checked.
        bool scrolled = false;
        for (const QWidget* p = parent; p != window; p = p->parentWidget())
            scrolled = scrolled || insideScrollingViewport(p);
        const QRect onWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        const bool inWindow = scrolled ? onWindow.left() >= 0 && onWindow.right() < window->width()
                                       : window->rect().contains(onWindow);
        if (!inWindow)
            found.misplaced << QStringLiteral("%1 reaches outside the window").arg(describe(w));

        // Only siblings share a coordinate system, so only they are compared. The order of the
        // pointers makes each pair come up once and skips the widget itself. Widgets that merely
        // touch do not intersect: with a width of 100 at x 0, a neighbour at x 100 is fine and one
        // at x 99 overlaps.
        for (QWidget* other : shown) {
            if (other <= w || other->parentWidget() != parent)
                continue;
            if (in.intersects(other->geometry()))
                found.misplaced
                    << QStringLiteral("%1 and %2 overlap").arg(describe(w), describe(other));
        }
    }
    return found;
}

// The leading line break puts the first problem on a line of its own below the failure message.
QString listed(const QStringList& problems) {
    return QLatin1Char('\n') + problems.join(QLatin1Char('\n'));
}

} // namespace

// Holds the pseudo translator for the whole run. It is loaded in initTestCase() but installed only
// by the row of everyStateAndDialog() that needs it.
class PseudoTranslationTest : public QObject {
    Q_OBJECT

    QTranslator pseudo;

private Q_SLOTS:
    void initTestCase() {
        // A failure here stops the run before any test. Without the marks of this catalogue,
        // nothing could be told apart as translated.
        QVERIFY2(pseudo.load(QStringLiteral(ZINDLE_PSEUDO_CATALOGUE)), ZINDLE_PSEUDO_CATALOGUE);
        QVERIFY(!pseudo.isEmpty());
    }

    // Back to the language of the tests' environment.
    void cleanup() {
        // Runs after each data row, also a failed one. Removing a translator that was not
        // installed does nothing, so the rows of the real languages need no special case.
        QApplication::removeTranslator(&pseudo);
        Translations::installForUser();
    }

    // The check itself, on small windows with one fault each.
    void inspectionFindsFaults_data() {
        // A labelWidth of 0 leaves the label its natural width, and the offset shifts it after the
        // layout is done. The last two columns say which of the two problem lists must have
        // entries.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("labelWidth");
        QTest::addColumn<bool>("wrapped");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("untranslated");
        QTest::addColumn<bool>("misplaced");

        const QString sentence = marked(QStringLiteral("Downloadsdown thethe gamega"));
        const QPoint none(0, 0);
        QTest::newRow("translated, fits") << sentence << 0 << false << none << false << false;
        QTest::newRow("translated, wraps") << sentence << 0 << true << none << false << false;
        QTest::newRow("the game's own words")
            << QStringLiteral("Grix: race a small car") << 0 << false << none << false << false;
        QTest::newRow("a path and numbers") << marked(QStringLiteral("Savedsav to")) +
                                                   QStringLiteral(" /tmp/log.txt, 12 \u00b7 40 %")
                                            << 0 << false << none << false << false;
        QTest::newRow("translated, over lines, with the game's output filled in")
            << marked(QStringLiteral("Lastla linesli:\nERROR: no shader\nat line 2")) << 0 << false
            << none << false << false;
        QTest::newRow("an address")
            << marked(QStringLiteral("Seese")) + QStringLiteral(" github.com/pelorin/grix") << 0
            << false << none << false << false;
        QTest::newRow("not translated")
            << QStringLiteral("Downloads the game") << 0 << false << none << true << false;
        QTest::newRow("half translated")
            << marked(QStringLiteral("Downloadsdown")) + QStringLiteral(" the game") << 0 << false
            << none << true << false;
        // Without its last character the text has no closing mark, so the pattern finds no pair
        // and all its words remain.
        QTest::newRow("translated, cut short") << marked(QStringLiteral("Downloadsdown")).chopped(1)
                                               << 0 << false << none << true << false;
        QTest::newRow("too narrow") << sentence << 40 << false << none << false << true;
        QTest::newRow("too narrow for its longest word")
            << sentence << 40 << true << none << false << true;
        QTest::newRow("outside its parent")
            << sentence << 0 << false << QPoint(500, 0) << false << true;
    }

    void inspectionFindsFaults() {
        QFETCH(QString, text);
        QFETCH(int, labelWidth);
        QFETCH(bool, wrapped);
        QFETCH(QPoint, offset);
        QFETCH(bool, untranslated);
        QFETCH(bool, misplaced);

        QWidget window;
        window.setWindowTitle(marked(QStringLiteral("Titleti")));
        auto* layout = new QVBoxLayout(&window);
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(text, &window);
        label->setWordWrap(wrapped);
        if (labelWidth > 0)
            label->setFixedWidth(labelWidth);
        row->addWidget(label);
        // The stretch takes up the rest of the row, so the label is not widened to the window.
        row->addStretch();
        layout->addLayout(row);
        // A button without faults stands in every row, so a false alarm about buttons or their
        // shortcut markers would fail the rows that expect none.
        auto* button = new QPushButton(marked(QStringLiteral("&Playpl")), &window);
        layout->addWidget(button);
        window.resize(window.sizeHint().expandedTo(QSize(300, 0)));
        window.show();
        // Only visible widgets are inspected, and the layout has to have placed them first. The
        // label is moved after this, as the layout would otherwise put it back.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!offset.isNull())
            label->move(label->pos() + offset);

        const Inspection found =
            inspect(&window, {QStringLiteral("Grix"), QStringLiteral("race a small car")}, true);
        // Passes when problems were found exactly where the row expects them: an empty list with
        // false, or a filled one with true. The message lists what was found.
        QVERIFY2(found.untranslated.isEmpty() != untranslated,
                 qPrintable(listed(found.untranslated)));
        QVERIFY2(found.misplaced.isEmpty() != misplaced, qPrintable(listed(found.misplaced)));
    }

    // Every state of the window and every dialog, with the pseudo-translation's longer texts:
    // each text is the launcher's translated one (or the game's own) and, at the size the
    // window opens with, shows whole inside its widget, which is inside its parent. In each
    // language the launcher speaks, every text shows whole in the same way.
    void everyStateAndDialog_data() {
        QTest::addColumn<QString>("language");
        // The empty language stands for the pseudo-translation; everyStateAndDialog() tells its
        // two modes apart by that.
        QTest::newRow("pseudo-translation") << QString();
        const QStringList catalogues =
            QDir(Translations::builtInFolder)
                .entryList({QStringLiteral("zindle_*.qm")}, QDir::Files, QDir::Name);
        for (const QString& catalogue : catalogues) {
            // Cuts the 7 characters of "zindle_" and the 3 of ".qm", so "zindle_de.qm" gives "de".
            const QString language = catalogue.sliced(7).chopped(3);
            // English is the texts' own language; it holds only their plural forms.
            if (language != QLatin1String("en"))
                QTest::newRow(qPrintable(language)) << language;
        }
    }

    void everyStateAndDialog() {
        QFETCH(QString, language);
        // Hides the function marked() within this test. The pseudo translator is installed last
        // and therefore asked first; for a real language, install() has to return the very one
        // that was asked for, or the row fails.
        const bool marked = language.isEmpty();
        if (marked)
            QApplication::installTranslator(&pseudo);
        else
            QCOMPARE(Translations::install({language}), language);

        const QStringList outside = Scenes::outsideTexts() << QStringLiteral("3D Zindle");
        QStringList untranslated;
        QStringList misplaced;
        // A scene whose window or dialog is not on screen would show nothing to check.
        QStringList notShown;
        int shots = 0;
        // The smallest window is only read for untranslated texts.
        Scenes::showAll(
            {.smallSize = marked, .fitToContent = false}, [&](const Scenes::Shot& shot) {
                ++shots;
                // Returns before inspect(), which uses the widget without a null check. The name
                // is kept, so the test fails at the end with all such scenes listed at once.
                if (!shot.widget || !shot.widget->isVisible()) {
                    notShown << shot.name;
                    return true;
                }
                // Geometry is checked only for shots at the default size; the others have just
                // their words read.
                const Inspection found = inspect(shot.widget, outside, shot.defaultSize);
                // Only the pseudo-translation marks what it translated.
                if (marked)
                    for (const QString& problem : found.untranslated)
                        untranslated << shot.name + QStringLiteral(": ") + problem;
                for (const QString& problem : found.misplaced)
                    misplaced << shot.name + QStringLiteral(": ") + problem;
                return true;
            });
        // With few or no shots the lists below would be empty and the test would pass without
        // having looked at anything.
        QVERIFY(shots > 15);
        QVERIFY2(notShown.isEmpty(), qPrintable(QStringLiteral("not on screen: ") +
                                                notShown.join(QStringLiteral(", "))));
        // Each entry starts with the name of its shot, so only repeats under the same name are
        // merged.
        untranslated.removeDuplicates();
        misplaced.removeDuplicates();
        // Everything is printed before the checks, because the first failing one leaves the
        // function and the misplaced list would otherwise go unseen.
        for (const QString& problem : untranslated + misplaced)
            qWarning().noquote() << problem;
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts not translated").arg(untranslated.size())));
        QVERIFY2(
            misplaced.isEmpty(),
            qPrintable(QStringLiteral("%1 texts or widgets out of place").arg(misplaced.size())));
    }
};

// The class is declared in a source file, so the .moc file below has to be included after it for
// its Q_OBJECT code to be built.
ZINDLE_TEST_GUI_MAIN(PseudoTranslationTest)
#include "tst_pseudotranslation.moc"
