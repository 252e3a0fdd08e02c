// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/drawing.h"
#include "app/startup.h"
#include "core/units.h"
#include "tests/gui/windowtest.h"

#include <QApplication>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

// The window's shadows, tinted icons and round ripples are drawn on the
// processor so that Qt Quick's software renderer shows them. Each is held here
// against what Qt's graphical effects draw with OpenGL: the same scene, once
// with the effects in a child process on the OpenGL renderer, once with ours.
namespace {

// One scene, two ways: %1 draws a glow, %2 a tinted icon, %3 a round ripple.
const char *const kScene = R"(
import QtQuick 2.6
%4
Rectangle {
    id: app
    width: 560; height: 300
    color: "#4a5a70"
    property int dp2: 2
    property int dp24: 24
    property int dp27: 27
    property int dp40: 40
    // The shadows of View's table at every elevation, on a bar and a round thumb.
    Repeater {
        model: [[0.12, 1, 1], [0.24, 1, 1], [0.16, 3, 3], [0.19, 10, 10], [0.23, 6, 3],
                [0.25, 14, 14], [0.22, 10, 5], [0.30, 19, 19], [0.22, 15, 6]]
        Item {
            x: 20 + index * 58; y: 30
            width: 36; height: 70
            %1 { anchors.fill: parent; glowRadius: modelData[2]; spread: 0; cornerRadius: glowRadius; color: Qt.rgba(0, 0, 0, modelData[0]) }
            %1 { x: 8; y: 120; width: 20; height: 20; glowRadius: modelData[2]; spread: 0; cornerRadius: 10 + glowRadius; color: Qt.rgba(0, 0, 0, modelData[0]) }
        }
    }
    // Icons as the menu tints them, and in an opaque and a faint colour.
    Repeater {
        model: ["#8a000000", "#ff4081", "#40ffffff"]
        Item {
            x: 40 + index * 70; y: 220; width: 48; height: 48
            %2
        }
    }
    // A round button's ripple once it has grown past the button.
    Item {
        id: button
        x: 300; y: 220; width: 40; height: 40
        %3
    }
}
)";

// Fills %4 of the scene. The reference and own variants differ only in the four strings put into
// kScene, so positions, sizes and colours stay identical and any pixel difference comes from the
// drawing itself.
const char *const kReferenceImports = "import QtGraphicalEffects 1.0";
// The plain image is hidden and serves only as the overlay's source. Both variants ask for the
// icon at 48 by 48, so the SVG is rasterised at the same size before it is tinted.
const char *const kReferenceIcon = R"(
            Image { id: plain; anchors.fill: parent; source: "qrc:/qml/img/more_vert.svg"; sourceSize: Qt.size(48, 48); smooth: true; visible: false }
            ColorOverlay { anchors.fill: plain; source: plain; color: modelData })";
// The grown ripple as a still picture: a circle of radius 150 centred on (28, 12). The button's
// farthest corner, (0, 40), is about 40 away, so the circle covers the whole button and the mask
// alone gives the round outline.
const char *const kReferenceRipple = R"(
        Item {
            anchors.fill: parent
            layer.enabled: true
            layer.effect: OpacityMask { maskSource: Rectangle { width: 40; height: 40; radius: 20 } }
            Rectangle { x: 28 - 150; y: 12 - 150; width: 300; height: 300; radius: 150; color: "white"; opacity: 0.25 }
        })";

const char *const kOwnImports = "import Quillometry 1.0\nimport \"qrc:/qml/components\"";
// substring(1) drops the leading "#", because the provider's id is the icon name, a slash and the
// bare hex colour: "#8a000000" gives "more_vert/8a000000".
const char *const kOwnIcon = R"(
            Image { anchors.fill: parent; source: "image://tinted/more_vert/" + modelData.substring(1); sourceSize: Qt.size(48, 48); smooth: true })";
// The press lands on (28, 12), the centre of the reference circle. It starts an animation as soon
// as the scene is loaded, so render() has to wait before grabbing.
const char *const kOwnRipple = R"(
        PaperRipple { id: ripple; round: true; Component.onCompleted: press(28, 12) })";

// The four strings go through one arg() call, which replaces the markers in a single pass, so a
// percent sign inside an inserted snippet would not be taken for a marker.
QString scene(bool reference)
{
    return QString::fromLatin1(kScene)
        .arg(QLatin1String(reference ? "RectangularGlow" : "RectangularShadow"),
             QLatin1String(reference ? kReferenceIcon : kOwnIcon), QLatin1String(reference ? kReferenceRipple : kOwnRipple),
             QLatin1String(reference ? kReferenceImports : kOwnImports));
}

// Shows the scene and grabs it once nothing moves any more.
QImage render(bool reference)
{
    qm::registerQmlTypes();
    // Declared before the view so that it is destroyed after it: the context property below holds
    // only a pointer.
    Units units;
    QQuickView view;
    qm::addImageProviders(*view.engine());
    // Set before setSource(), since bindings are evaluated while the scene is being created.
    view.rootContext()->setContextProperty(QStringLiteral("_units"), &units);
    view.setColor(Qt::black);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.qml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(scene(reference).toUtf8()) < 0)
        return {};
    // Closing flushes the buffered text to disk; the engine reads the file by its path on the next
    // line.
    file.close();
    view.setSource(QUrl::fromLocalFile(path));
    // A missing import or a QML error ends here with a null image. In the child that becomes exit
    // code 1, in the parent a size that does not match the reference.
    if (view.status() != QQuickView::Ready)
        return {};
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    QTest::qWait(900); // the ripple's growth takes 550 ms
    return view.grabWindow();
}

// The largest difference of any colour channel between two pixels.
int difference(QRgb a, QRgb b)
{
    // Takes the worst channel rather than a sum: (10, 20, 30) against (12, 20, 25) gives 5. Alpha
    // is left out, which loses nothing for the RGB32 images compared here.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class TestDrawing : public QObject
{
    Q_OBJECT

private slots:
    void theRendererIsQtQuicksOwn()
    {
        // Start-up chose it; the environment's QT_QUICK_BACKEND would still win.
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
            QCOMPARE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
    }

    void theWindowLooksAsWithTheGraphicalEffects()
    {
        QTemporaryDir dir;
        const QString referencePath = dir.filePath(QStringLiteral("reference.png"));
        // The scene graph backend is fixed for a process once its first window exists, so the
        // OpenGL picture needs a process of its own.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("opengl"));
        child.setProcessEnvironment(environment);
        // The child's warnings appear in this test's output, where they can explain a non-zero
        // exit code.
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--reference"), referencePath});
        QVERIFY(child.waitForFinished(60000));
        // 77 is what main() returns in the child when DISPLAY is empty; any other non-zero code
        // fails the test instead of skipping it.
        if (child.exitCode() == 77)
            QSKIP("no OpenGL on this display to draw the reference with");
        QCOMPARE(child.exitCode(), 0);
        const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
        const QImage ours = render(false).convertToFormat(QImage::Format_RGB32);
        // Both pictures are saved before the first comparison, so a failing run leaves them behind
        // to look at.
        const QString artifacts = windowtest::artifactsDir(QStringLiteral(QM_DEFAULT_ARTIFACTS));
        reference.save(artifacts + QStringLiteral("/drawing-reference.png"));
        ours.save(artifacts + QStringLiteral("/drawing-ours.png"));
        // Must hold before the loop, which runs over our picture's bounds but reads the reference
        // at the same coordinates.
        QCOMPARE(ours.size(), reference.size());

        // Shadows and icons follow the effects' formulas: a level or two of
        // rounding. The ripple's edge is antialiased by another rasteriser.
        int worst = 0;
        // Counts pixels in the ripple's area that are off by more than 2. The button's circle has
        // radius 20, so its rim is about 2 x 3.14 x 20 = 126 pixels long, just under the 130
        // allowed below.
        int edgePixels = 0;
        QPoint where;
        for (int y = 0; y < ours.height(); ++y)
            for (int x = 0; x < ours.width(); ++x) {
                const int d = difference(ours.pixel(x, y), reference.pixel(x, y));
                // The 40 by 40 button at (300, 220) with a margin of 2 pixels on every side, so x
                // runs from 298 to 341 and y from 218 to 261.
                const bool rippleEdge = QRect(298, 218, 44, 44).contains(x, y);
                if (rippleEdge) {
                    edgePixels += d > 2;
                    QVERIFY2(d <= 48, qPrintable(QStringLiteral("ripple pixel %1,%2 differs by %3").arg(x).arg(y).arg(d)));
                } else if (d > worst) {
                    // Only a strictly larger difference replaces the old one, so the message names
                    // the first pixel, row by row, that reached the maximum.
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("pixel %1,%2 differs by %3").arg(where.x()).arg(where.y()).arg(worst)));
        // Only the circle's rim: about its circumference.
        QVERIFY2(edgePixels <= 130, qPrintable(QStringLiteral("%1 ripple pixels differ").arg(edgePixels)));
    }

    void onlyIconsOfTheFolderAtSaneSizesAreDrawn_data()
    {
        // The id is an icon name and a hex colour joined by a slash; "drawn" says whether a
        // non-null image is expected for it.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("an icon") << "more_vert/8a000000" << QSize(48, 48) << true;
        // Six digits, so no alpha part, and a height of 0: a size with a missing side must still
        // give an image.
        QTest::newRow("opaque colour") << "search/ff4081" << QSize(48, 0) << true;
        QTest::newRow("outside the folder") << "../fonts/roboto/x/ffffff" << QSize(48, 48) << false;
        QTest::newRow("an absolute path") << "/etc/passwd/ffffff" << QSize(48, 48) << false;
        QTest::newRow("no colour") << "more_vert" << QSize(48, 48) << false;
        QTest::newRow("not a colour") << "more_vert/zz0000" << QSize(48, 48) << false;
        QTest::newRow("no such icon") << "nothing_here/ffffff" << QSize(48, 48) << false;
        // 2^30 by 2^30 is 2^60 pixels, which no image can hold; the request has to come back null.
        QTest::newRow("huge") << "more_vert/ffffff" << QSize(1 << 30, 1 << 30) << false;
        // Unlike a huge size, a negative one must not cost the icon: an image is still expected.
        QTest::newRow("negative") << "more_vert/ffffff" << QSize(-48, -48) << true;
    }

    void onlyIconsOfTheFolderAtSaneSizesAreDrawn()
    {
        QFETCH(QString, id);
        QFETCH(QSize, size);
        QFETCH(bool, drawn);
        // The provider is called directly, without an engine or a window, and only whether the
        // image is null is checked, not its size or colour.
        qm::TintedIconProvider provider;
        QSize natural;
        const QImage image = provider.requestImage(id, &natural, size);
        QCOMPARE(!image.isNull(), drawn);
    }

    void glowOfAnySizeIsSafe_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("radius");
        QTest::newRow("empty") << QSizeF(0, 0) << 0.0;
        QTest::newRow("negative") << QSizeF(-5, -5) << -3.0;
        // Every ordered comparison with NaN is false, so a plain "not positive" test does not
        // catch this row.
        QTest::newRow("not a number") << QSizeF(qQNaN(), 10) << qQNaN();
        QTest::newRow("endless") << QSizeF(qInf(), 10) << 4.0;
        QTest::newRow("huge") << QSizeF(1e9, 1e9) << 4.0;
        // 16000 x 16000 is 256 million pixels, against the 33,177,600 of 7680 x 4320 that the test
        // accepts. The size is an ordinary finite one, so only a limit on the area stops it.
        QTest::newRow("past an 8K screen") << QSizeF(16000, 16000) << 4.0;
    }

    void glowOfAnySizeIsSafe()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, radius);
        // The radius is passed twice, so a negative or NaN value from the table reaches both
        // arguments.
        const qm::GlowPixels glow = qm::rectangularGlow(size, radius, 0, radius, Qt::black, 2);
        // A null image is an accepted answer. The width is widened to 64 bits before multiplying,
        // since a product such as 50000 x 50000 would overflow an int.
        QVERIFY(glow.image.isNull() || qint64(glow.image.width()) * glow.image.height() <= 7680 * 4320);
    }
};

int main(int argc, char *argv[])
{
    // The child, started with QT_QUICK_BACKEND=opengl: draws the scene with the
    // graphical effects on OpenGL.
    if (argc == 3 && std::strcmp(argv[1], "--reference") == 0) {
        // Checked before the QApplication is made, because creating one without a display can end
        // the process before it could report 77.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return 77;
        QApplication app(argc, argv);
        qm::configureApplication();
        // Comes after configureApplication(), so that this choice replaces the one made there, and
        // before render() creates the first window.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::OpenGL);
        const QImage image = render(true);
        // A picture that could not be drawn or saved gives 1, which the parent reports as a
        // failure.
        return !image.isNull() && image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    return windowtest::run<TestDrawing>(argc, argv);
}

#include "tst_drawing.moc"
