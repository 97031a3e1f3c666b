/*
 * Forwards each opponent event to the game first, because the spoken text for a shot is read from
 * the state that the game has just updated. Only the opponent's shots and changes of turn are also
 * announced.
 */
#include "ui/ShotNews.h"

#include "game/Game.h"
#include "ui/BoardAccessible.h"
#include "ui/Captions.h"
#include "ui/OpponentChoice.h"
#include "ui/Spoken.h"

void TShotNews::ShotAnswered(TCellPoint cell, bool hit) {
    game.ShotAnswered(cell, hit);
}

void TShotNews::OpponentFired(TCellPoint cell) {
    game.OpponentFired(cell);
    // The text is built only while an accessibility client is active, so ordinary play skips that
    // work.
    if (QAccessible::isActive())
        AnnounceOnBoard(
            board, OpponentShotNews(game.State(), cell.X, cell.Y, OpponentWords(opponents.AgainstFriend())));
}

void TShotNews::OpponentHeldFire() {
    game.OpponentHeldFire();
}

void TShotNews::OpponentLeft() {
    game.OpponentLeft();
}

void TShotNews::TurnChanged(TTurnState state) {
    game.TurnChanged(state);
    if (QAccessible::isActive())
        AnnounceOnBoard(board, TurnText(state));
}

void TShotNews::OpponentRevealed(const TShips& fleet, bool answersTrue) {
    game.OpponentRevealed(fleet, answersTrue);
}
