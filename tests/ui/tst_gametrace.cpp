#include "Play.h"
#include "TestMain.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

// One whole game played through the main window, recorded after every step: the picture's
// checksum, what the board tells a screen reader, the canvas's pen and brush, every label's text and colour,
// the countdown timer and the result window. The record beside this test was taken from a build that played
// as designed; a change that moves one pixel, one colour or one text anywhere in the game shows here as the
// first step that differs. TIDEWAR_RECORD_TRACE=1 writes the record afresh instead of comparing.
class TGameTraceTest : public QObject {
    Q_OBJECT

private slots:
    void EveryStepAsRecorded();
};

namespace {

QString PictureChecksum(const QImage& picture) {
    QCryptographicHash hash(QCryptographicHash::Md5);
    const qsizetype lineBytes = qsizetype(picture.width()) * picture.depth() / 8;
    for (int y = 0; y < picture.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)), lineBytes));
    return QString::fromLatin1(hash.result().toHex());
}

// What the board tells a screen reader, cell by cell: a ship's length and the marks over it.
QString PaintedCells(const TPaintedBoard& painted) {
    QString cells;
    for (TGridSide side : {gsPlayer, gsComputer})
        for (int row = 0; row < GridCells; ++row)
            for (int column = 0; column < GridCells; ++column) {
                const TPaintedCell& cell = painted.Cell(side, column, row);
                cells += QString::number(cell.ShipLength * 4 + cell.Marks, 16);
            }
    return cells;
}

QString ColourName(TColor colour) {
    return QColor(colour).name();
}

QString LabelText(const TLabel& label) {
    return label.Caption() + ' ' + ColourName(label.FontColour());
}

class TGameTrace {
public:
    explicit TGameTrace(TGameWindows& windows)
        : windows(windows) {}

    void Record(const QString& step) {
        const TForm1& form = windows.Form1;
        const TCanvas& canvas = form.Image1.Canvas;
        QStringList fields{step, PictureChecksum(form.Image1.Picture()), PaintedCells(form.Painted)};
        fields << QStringLiteral("pen %1 %2").arg(ColourName(canvas.Pen.Color)).arg(canvas.Pen.Width);
        fields << QStringLiteral("brush %1 %2")
                      .arg(ColourName(canvas.Brush.Color()))
                      .arg(canvas.Brush.Style == bsSolid ? "solid" : "clear");
        for (const TLabel* label : {&form.Label1, &form.Label2, &form.Label4, &form.Label5, &form.Label6,
                                    &form.Label7, &form.Label8, &form.Label9, &form.Label10})
            fields << LabelText(*label);
        fields << (form.Timer1.Enabled() ? QStringLiteral("timer on") : QStringLiteral("timer off"));
        fields << (windows.Form2.isVisible() ? windows.Form2.Label1.Caption() : QStringLiteral("no result"));
        lines << fields.join(QStringLiteral(" | "));
    }

    const QStringList& Lines() const { return lines; }

private:
    TGameWindows& windows;
    QStringList lines;
};

QString TraceFile() {
    return QStringLiteral(TIDEWAR_TRACE_FILE);
}

QStringList RecordedTrace() {
    QFile file(TraceFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void WriteTrace(const QStringList& lines) {
    QFile file(TraceFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
    file.write((lines.join('\n') + '\n').toUtf8());
}

// The countdown tick by tick, each tick recorded.
void TickRecorded(TForm1& form, TGameTrace& trace, int from, int to) {
    for (int tick = from; tick <= to; ++tick) {
        Tick(form, 1);
        trace.Record(QStringLiteral("tick %1").arg(tick));
    }
}

void PressRecorded(TForm1& form, TGameTrace& trace, const QString& token) {
    Press(form, token);
    trace.Record(QStringLiteral("press ") + token);
}

void ClickRecorded(TGameTrace& trace, QPushButton& button) {
    Click(button);
    trace.Record(QStringLiteral("click ") + button.accessibleName());
}

// A shot and the whole countdown, the computer answering at `target`; only the turn's ends are
// recorded.
void TurnRecorded(TForm1& form, TGameTrace& trace, const QString& shot, const QString& target) {
    PressRecorded(form, trace, shot);
    ScriptDraws(form, TargetDraws(target));
    Tick(form, CountdownTicks);
    trace.Record(QStringLiteral("answer ") + target);
}

} // namespace

// FLEET, the player's fleet with a right-button press and one press past the budget, FIGHT, a miss
// and a hit answered tick by tick, RESTART in the middle of a countdown with the new fleet entered
// while it runs out, FIGHT in the middle of play, presses that fire nothing, and the computer's
// fleet sunk to YOU WIN !!, with a shot after the end.
void TGameTraceTest::EveryStepAsRecorded() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    TGameTrace trace(windows);
    trace.Record(QStringLiteral("start"));

    ScriptDraws(form, FleetDraws(TestFleet));
    ClickRecorded(trace, form.BitBtn1);
    for (const QString& cell : TenInside)
        PressRecorded(form, trace, cell == QLatin1String("D8") ? QStringLiteral("D8*") : cell);
    PressRecorded(form, trace, QStringLiteral("C3"));
    ClickRecorded(trace, form.BitBtn2);

    PressRecorded(form, trace, QStringLiteral(">C5"));
    ScriptDraws(form, TargetDraws(QStringLiteral("A8")));
    TickRecorded(form, trace, 1, CountdownTicks);
    PressRecorded(form, trace, QStringLiteral(">A8"));
    TickRecorded(form, trace, 1, 6);

    ScriptDraws(form, FleetDraws(TestFleet));
    ClickRecorded(trace, form.BitBtn3);
    for (int i = 0; i < 8; ++i) {
        PressRecorded(form, trace, TenInside[i]);
        TickRecorded(form, trace, 7 + i, 7 + i);
    }
    PressRecorded(form, trace, TenInside[8]);
    PressRecorded(form, trace, TenInside[9]);
    ScriptDraws(form, TargetDraws(QStringLiteral("D8")));
    TickRecorded(form, trace, CountdownTicks, CountdownTicks);

    TurnRecorded(form, trace, QStringLiteral(">B8"), QStringLiteral("E8"));
    ClickRecorded(trace, form.BitBtn2);
    PressRecorded(form, trace, QStringLiteral("off"));
    PressRecorded(form, trace, QStringLiteral("C3"));
    TurnRecorded(form, trace, QStringLiteral(">B8"), QStringLiteral("C6"));
    PressRecorded(form, trace, QStringLiteral(">B8"));
    for (const QString& cell : TestFleetCells)
        if (cell != QLatin1String("B8"))
            TurnRecorded(form, trace, '>' + cell, cell);
    TurnRecorded(form, trace, QStringLiteral(">D4"), QStringLiteral("C5"));

    if (qEnvironmentVariableIntValue("TIDEWAR_RECORD_TRACE") == 1) {
        WriteTrace(trace.Lines());
        QSKIP("recorded afresh");
    }
    const QStringList recorded = RecordedTrace();
    QVERIFY2(!recorded.isEmpty(), qPrintable(TraceFile() + QStringLiteral(" holds no record")));
    for (qsizetype step = 0; step < std::min(recorded.size(), trace.Lines().size()); ++step)
        QCOMPARE(trace.Lines()[step], recorded[step]);
    QCOMPARE(trace.Lines().size(), recorded.size());
}

TIDEWAR_TEST_MAIN(TGameTraceTest)
#include "tst_gametrace.moc"
