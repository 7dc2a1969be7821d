#include "app/FirstFrame.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <memory>

using namespace zindle;
using namespace std::chrono_literals;

namespace {

// Counts the paint events a widget has received so far.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class FirstFrameTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runsOnceAfterTheFirstFrame() {
        QWidget window;
        window.resize(200, 100);
        PaintCounter counter(&window);
        int runs = 0;
        int paintsBefore = -1;
        FirstFrame::whenDrawn(&window, [&] {
            ++runs;
            paintsBefore = counter.paints;
        });
        window.show();
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        // After the frame, not in it or before it.
        QVERIFY(paintsBefore >= 1);
        // Nothing is left watching the window.
        QTRY_VERIFY(window.children().isEmpty());

        // Later frames, and the time limit passing, run nothing more.
        window.update();
        window.resize(220, 120);
        QTest::qWait(1200);
        QCOMPARE(runs, 1);
        QVERIFY(counter.paints > paintsBefore);
    }

    void runsAtTheLatestWhenNothingIsDrawn() {
        QWidget window; // never shown
        int runs = 0;
        FirstFrame::whenDrawn(
            &window, [&] { ++runs; }, 50ms);
        QTest::qWait(20);
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QTest::qWait(100);
        QCOMPARE(runs, 1);
    }

    void aWindowClosedFirstRunsNothing() {
        int runs = 0;
        {
            auto window = std::make_unique<QWidget>();
            FirstFrame::whenDrawn(
                window.get(), [&] { ++runs; }, 50ms);
        }
        QTest::qWait(150);
        QCOMPARE(runs, 0);
    }
};

ZINDLE_TEST_GUI_MAIN(FirstFrameTest)
#include "tst_firstframe.moc"
