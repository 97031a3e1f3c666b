#include "ui/Captions.h"

#include "board/Geometry.h"

QString LocationText(int column, int row) {
    const TCellName name = NameOfCell(column, row);
    return QStringLiteral("Location[%1,%2]").arg(QChar(name[0])).arg(QChar(name[1]));
}

TScoreboardCaptions::TScoreboardCaptions(const QFont& statusFont, const QFont& countdownFont)
    : Hit(MeasureCaption(QStringLiteral("Hit!!!"), statusFont))
    , Splash(MeasureCaption(QStringLiteral("Splash!!!"), statusFont))
    , Blank(MeasureCaption(QString(), statusFont)) {
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            locations[column][row] = MeasureCaption(LocationText(column, row), statusFont);
    for (std::size_t n = 0; n < scores.size(); ++n) {
        scores[n] = MeasureCaption(QStringLiteral("Score:%1/%2").arg(n).arg(FleetCells), statusFont);
        totalHits[n] = MeasureCaption(QStringLiteral("Total Hit:%1").arg(n), statusFont);
    }
    for (std::size_t n = 0; n < ticks.size(); ++n)
        ticks[n] = MeasureCaption(QString::number(n), countdownFont);
}

TResultCaptions::TResultCaptions(const QFont& font)
    : YouWin(MeasureCaption(QStringLiteral("YOU WIN !!"), font))
    , GameOver(MeasureCaption(QStringLiteral("GAME OVER"), font)) {}
