#include "Play.h"
#include "TestMain.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

// The relative luminance of a colour and the contrast between two, as accessibility guidelines
// count them.
double Luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

double Contrast(QRgb a, QRgb b) {
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The picture control as the screen shows it, in device pixels.
QImage Shown(TForm1& form) {
    QImage shown = form.Image1.grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    return shown;
}

qreal DeviceScale(TForm1& form) {
    return form.Scale() * form.Image1.devicePixelRatioF();
}

// The cursor's cell with its grid lines, in device pixels.
QRect CursorCellShown(TForm1& form) {
    const int left = form.Cursor.Side() == gsPlayer ? PlayerGridLeft : ComputerGridLeft;
    const TCellRect cell = CellRect(left, PlayerGridTop, form.Cursor.Column(), form.Cursor.Row());
    return ScaledRect(QRect(QPoint(cell.X1, cell.Y1), QPoint(cell.X2, cell.Y2)), DeviceScale(form));
}

struct TSide {
    const char* Name;
    QPoint Start;
    QPoint Step;
};

// What the mark does wrong, or nothing: it must change the cursor's cell only, as a frame of a white
// band around a black one, equally wide and equally far in on every side, its colours pure, and each
// colour beside it standing out from one of its bands by at least 3:1.
QString MarkFaults(const QImage& without, const QImage& with, const QRect& cell, int band) {
    QImage outsideTheCell = with.copy();
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            outsideTheCell.setPixel(x, y, without.pixel(x, y));
    if (outsideTheCell != without)
        return QStringLiteral("changed pixels outside the cell");
    const QPoint centre = cell.center();
    const TSide sides[] = {{"left", {cell.left(), centre.y()}, {1, 0}},
                           {"right", {cell.right(), centre.y()}, {-1, 0}},
                           {"top", {centre.x(), cell.top()}, {0, 1}},
                           {"bottom", {centre.x(), cell.bottom()}, {0, -1}}};
    int firstInset = -1;
    for (const TSide& side : sides) {
        QPoint at = side.Start;
        int inset = 0;
        while (with.pixel(at) == without.pixel(at) && at != centre) {
            at += side.Step;
            ++inset;
        }
        firstInset = firstInset < 0 ? inset : firstInset;
        if (inset != firstInset)
            return QStringLiteral("%1 side %2 pixels in, not %3").arg(side.Name).arg(inset).arg(firstInset);
        const QRgb outside = without.pixel(at - side.Step);
        for (QRgb colour : {qRgb(255, 255, 255), qRgb(0, 0, 0)})
            for (int i = 0; i < band; ++i, at += side.Step)
                if (with.pixel(at) != colour)
                    return QStringLiteral("%1 side: %2 at (%3, %4), not %5")
                        .arg(side.Name, QString::number(with.pixel(at), 16))
                        .arg(at.x())
                        .arg(at.y())
                        .arg(QString::number(colour, 16));
        for (QRgb beside : {outside, without.pixel(at)})
            if (std::max(Contrast(beside, qRgb(255, 255, 255)), Contrast(beside, qRgb(0, 0, 0))) < 3)
                return QStringLiteral("%1 side: too little contrast with %2")
                    .arg(side.Name, QString::number(beside, 16));
        if (with.pixel(at) != without.pixel(at))
            return QStringLiteral("%1 side: wider than two bands").arg(side.Name);
    }
    return QString();
}

} // namespace

// The mark the board shows on the cursor's cell while the board has the keyboard focus. CTest runs
// this also at the device scales where the picture is drawn finer.
class TFocusMarkTest : public QObject {
    Q_OBJECT

private slots:
    void MarkShowsOnlyWithTheFocus_data();
    void MarkShowsOnlyWithTheFocus();
};

void TFocusMarkTest::MarkShowsOnlyWithTheFocus_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("cursor");
    QTest::newRow("empty sea") << QStringList{} << "C5";
    QTest::newRow("a ship of two") << QStringList{"A8", "B8"} << "B8";
    QTest::newRow("a ship of three") << TenInside << "A5";
    QTest::newRow("a white ring") << TenInside + QStringList{"FIGHT", ">C5"} << "C5";
    QTest::newRow("a red cross") << TenInside + QStringList{"FIGHT", ">A8"} << "A8";
}

// The mark goes over the picture without drawing into it, and the cell looks exactly as before once
// the focus leaves.
void TFocusMarkTest::MarkShowsOnlyWithTheFocus() {
    QFETCH(QStringList, presses);
    QFETCH(QString, cursor);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    QVERIFY(ShowActive(form));
    NewGameWithTestFleet(form);
    for (const QString& press : presses)
        if (press == QLatin1String("FIGHT"))
            Click(form.BitBtn2);
        else
            Press(form, press);
    const QPoint cell = CellNamed(cursor);
    form.Image1.setFocus(Qt::TabFocusReason);
    for (int step = 0; step < cell.x(); ++step)
        QTest::keyClick(&form.Image1, Qt::Key_Right);
    for (int step = 0; step < cell.y(); ++step)
        QTest::keyClick(&form.Image1, Qt::Key_Down);
    form.BitBtn1.setFocus(Qt::TabFocusReason);
    const QImage picture = form.Image1.Picture();
    const QImage without = Shown(form);

    QTest::keyClick(&form.BitBtn1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &form.Image1);
    const QImage with = Shown(form);
    const int band = std::max(1, int(std::lround(2 * DeviceScale(form))));
    const QString faults = MarkFaults(without, with, CursorCellShown(form), band);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QVERIFY(form.Image1.Picture() == picture);

    QTest::keyClick(&form.Image1, Qt::Key_Tab);
    QVERIFY(Shown(form) == without);
}

TIDEWAR_TEST_MAIN(TFocusMarkTest)
#include "tst_focusmark.moc"
