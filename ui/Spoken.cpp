/*
 * Turns game states and label captions into sentences for a screen reader. News of a press comes
 * from comparing the game before and after it, so nothing has to be recorded during play.
 * Scoreboard names are derived from the captions on screen, which Value rewrites as speech. The
 * functions keep no state of their own beyond constant texts and patterns, and an empty result
 * means there is nothing to say.
 */
#include "ui/Spoken.h"

#include "board/Geometry.h"
#include "ui/Unit1.h"

#include <QRegularExpression>

namespace {

const QString Placeholder = QStringLiteral("================");

QString Cell(int column, int row) {
    return QLatin1String(NameOfCell(column, row).data());
}

QString OutOfTen(int score) {
    return QStringLiteral("%1 of %2").arg(score).arg(FleetCells);
}

// "Location[E,4]" as "E4"; "Score:3/10" as "3 of 10"; "Total Hit:12" as "12"; "Hit!!!" as "hit".
QString Value(const QString& shown) {
    // Checked first, so a label that has no value yet never reaches the patterns. The comparison
    // is exact: the text must stay equal to StatusPlaceholder in Unit1.cpp, or the raw placeholder
    // would be spoken.
    if (shown == Placeholder || shown.isEmpty())
        return QStringLiteral("none yet");
    static const QRegularExpression location(QStringLiteral("^Location\\[([A-H]),([1-8])\\]$"));
    static const QRegularExpression score(QStringLiteral("^Score:(\\d+)/(\\d+)$"));
    static const QRegularExpression fired(QStringLiteral("^Total Hit:(\\d+)$"));
    if (const QRegularExpressionMatch match = location.match(shown); match.hasMatch())
        return match.captured(1) + match.captured(2);
    if (const QRegularExpressionMatch match = score.match(shown); match.hasMatch())
        return match.captured(1) + QStringLiteral(" of ") + match.captured(2);
    if (const QRegularExpressionMatch match = fired.match(shown); match.hasMatch())
        return match.captured(1);
    if (shown == QLatin1String("Hit!!!"))
        return QStringLiteral("hit");
    if (shown == QLatin1String("Splash!!!"))
        return QStringLiteral("splash");
    // A caption that fits no form is spoken as shown, for example a location outside A to H and 1
    // to 8.
    return shown;
}

// A shot's cell and result together, "E4, hit", as far as either is shown.
QString Shot(const TLabel& cell, const TLabel& result) {
    const QString where = Value(cell.Caption());
    const QString what = Value(result.Caption());
    // With both labels unset this gives a single "none yet" instead of saying it twice.
    return what == QLatin1String("none yet") ? where : where + QStringLiteral(", ") + what;
}

QString PlacingNews(const TGameState& before, const TGameState& after, int column, int row) {
    const int ship = before.ShipNo;
    // An unchanged click count means the press placed nothing. The ship number is checked before
    // it is used as an index into ShipLengths.
    if (after.ClickCount == before.ClickCount || !InGrid(column, row) || ship > ShipCount)
        return QString();
    // Ship and cell come from the state before the press, since the state after it may already
    // point at the next ship. With CellPos 1 and a ship of 3 cells this says "cell 2 of 3"; the
    // minimum keeps the count from passing the length.
    QString news = QStringLiteral("%1, ship %2, cell %3 of %4")
                       .arg(Cell(column, row))
                       .arg(ship)
                       .arg(std::min(before.CellPos + 1, ShipLengths[ship]))
                       .arg(ShipLengths[ship]);
    if (after.ShipNo > ship)
        news += QStringLiteral(", ship %1 stored").arg(ship);
    if (after.ShipNo > ShipCount)
        news += QStringLiteral(", fleet complete, press FIGHT");
    return news;
}

QString FiringNews(const TGameState& before, const TGameState& after, int column, int row) {
    // A shot leaves a mark in its cell, so an unchanged mark means the cell had been fired at
    // already. This has to be ruled out first, as such a press leaves the score unchanged too and
    // would pass for a splash.
    if (after.PlayerShots[column][row] == before.PlayerShots[column][row])
        return QStringLiteral("%1, fired at before").arg(Cell(column, row));
    if (after.PlayerScore == before.PlayerScore)
        return QStringLiteral("%1, Splash!!!").arg(Cell(column, row));
    return QStringLiteral("%1, Hit!!!, your score: %2").arg(Cell(column, row), OutOfTen(after.PlayerScore));
}

// The countdown's ticks, or what a game against a friend says of the turns, as it stands.
QString Label1Name(const QString& shown) {
    // This is the caption the label is created with, before anything has been written to it.
    if (shown == QLatin1String("Label1"))
        return QStringLiteral("countdown to the computer's shot: not started");
    bool isTick = false;
    shown.toInt(&isTick);
    // A caption that parses as a whole number is a tick; any other text, such as whose turn it is,
    // is passed on unchanged.
    return isTick
               ? QStringLiteral("countdown to the computer's shot: %1 of %2").arg(shown).arg(CountdownTicks)
               : shown;
}

} // namespace

// Both sets of words are static, so callers may hold on to the returned reference.
const TOpponentWords& OpponentWords(bool againstFriend) {
    static const TOpponentWords computer{QStringLiteral("computer"), QStringLiteral("the computer")};
    static const TOpponentWords networkFriend{QStringLiteral("your friend"), QStringLiteral("your friend")};
    return againstFriend ? networkFriend : computer;
}

// Labels are recognised by address, so only the form's own members get a name; any other label
// yields its caption. The opponent is looked up on each call, so the name follows a change of
// opponent.
QString ScoreboardName(const TForm1& form, const TLabel& label) {
    const QString& opponent = OpponentWords(form.Opponents.AgainstFriend()).Name;
    if (&label == &form.Label1)
        return Label1Name(label.Caption());
    if (&label == &form.Label2)
        return QStringLiteral("your score: ") + Value(label.Caption());
    if (&label == &form.Label9)
        return opponent + QStringLiteral("'s score: ") + Value(label.Caption());
    if (&label == &form.Label6)
        return QStringLiteral("your shots fired: ") + Value(label.Caption());
    if (&label == &form.Label10)
        return opponent + QStringLiteral("'s shots fired: ") + Value(label.Caption());
    // Either label of the pair gives the same full sentence, in keeping with the name they share
    // in TForm1.
    if (&label == &form.Label7 || &label == &form.Label8)
        return QStringLiteral("your last shot: ") + Shot(form.Label7, form.Label8);
    if (&label == &form.Label4 || &label == &form.Label5)
        return opponent + QStringLiteral("'s last shot: ") + Shot(form.Label4, form.Label5);
    return label.Caption();
}

QString PressNews(const TGameState& before, const TGameState& after, TGridSide side, int column, int row,
                  const TOpponentWords& opponent) {
    // The mode before the press decides, because the press itself can move the game on to another
    // mode.
    if (before.GameMode == gmPlacing && side == gsPlayer)
        return PlacingNews(before, after, column, row);
    if (before.GameMode == gmPlayerTurn && side == gsComputer)
        return FiringNews(before, after, column, row);
    if (before.GameMode == gmWaiting && side == gsComputer)
        return QStringLiteral("wait for %1's shot").arg(opponent.Subject);
    return QString();
}

QString StartNews(TGridSide side, const TOpponentWords& opponent) {
    return side == gsPlayer ? QStringLiteral("new game: place your fleet on your grid, ship 1 of %1 cells")
                                  .arg(ShipLengths[1])
                            : QStringLiteral("battle: fire at %1's grid").arg(opponent.Subject);
}

// Call this after the game has scored the shot: both the mark and the score are read from its
// state. A hit adds the score, as in "computer fires at D3: hit, computer's score: 3 of 10"; a
// splash leaves it out.
QString OpponentShotNews(const TGameState& game, int column, int row, const TOpponentWords& opponent) {
    const bool hit = game.ComputerShots[column][row] == ShotHit;
    QString news =
        QStringLiteral("%1 fires at %2: %3").arg(opponent.Name, Cell(column, row), hit ? "hit" : "splash");
    if (hit)
        news += QStringLiteral(", %1's score: ").arg(opponent.Name) + OutOfTen(game.ComputerScore);
    return news;
}
