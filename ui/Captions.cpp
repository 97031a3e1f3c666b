/*
 * Builds the texts of the scoreboard and the result window and measures each one in the font it
 * will be shown in. The two functions hold the wording, while the constructors run whole ranges of
 * values through it and store the results under the value itself, so that a later lookup only
 * indexes an array. The measured sizes hold only for the fonts passed in.
 */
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
    // Both arrays have one entry more than the grid has cells, so that 0 and a grid fired at
    // completely each have a text. With 8 by 8 cells n runs from 0 to 64, and scores[3] reads
    // "Score:3/10".
    for (std::size_t n = 0; n < scores.size(); ++n) {
        scores[n] = MeasureCaption(QStringLiteral("Score:%1/%2").arg(n).arg(FleetCells), statusFont);
        totalHits[n] = MeasureCaption(QStringLiteral("Total Hit:%1").arg(n), statusFont);
    }
    // The tick is used as the index unchanged, so entry 0 is made as well.
    for (std::size_t n = 0; n < ticks.size(); ++n)
        ticks[n] = MeasureCaption(QString::number(n), countdownFont);
}

QString TurnText(TTurnState state) {
    // There is no default case: a new state needs its own text here, since a value without one
    // reaches Q_UNREACHABLE, which is undefined behaviour.
    switch (state) {
    case tsYourTurn:
        return QStringLiteral("Your turn");
    case tsOpponentsTurn:
        return QStringLiteral("Your friend's turn");
    case tsWaitingForOpponent:
        return QStringLiteral("Waiting for your friend");
    case tsFleetIncomplete:
        return QStringLiteral("Place all four ships on ten different cells, then FIGHT");
    case tsOpponentNewGame:
        return QStringLiteral("Your friend started a new game: press FLEET");
    case tsFairGame:
        return QStringLiteral("Both fleets checked: a fair game");
    case tsAnswersFalse:
        return QStringLiteral("Your friend's answers did not match their fleet");
    case tsOpponentLeft:
        return QStringLiteral("Your friend left");
    case tsConnectionLost:
        return QStringLiteral("Connection lost");
    case tsProtocolError:
        return QStringLiteral("Connection closed: your friend's game sent something wrong");
    }
    Q_UNREACHABLE();
}

TTurnCaptions::TTurnCaptions(const QFont& countdownFont) {
    // Each number below TurnStates is cast to a state, so the states must be numbered from 0
    // without gaps.
    for (int state = 0; state < TurnStates; ++state)
        texts[std::size_t(state)] = MeasureCaption(TurnText(TTurnState(state)), countdownFont);
}

TResultCaptions::TResultCaptions(const QFont& font)
    : YouWin(MeasureCaption(QStringLiteral("YOU WIN !!"), font))
    , GameOver(MeasureCaption(QStringLiteral("GAME OVER"), font))
    , AnswersFalse(MeasureCaption(QStringLiteral("NOT FAIR !!"), font)) {}
