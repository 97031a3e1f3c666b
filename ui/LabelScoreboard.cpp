/*
 * Turns each scoreboard call into a prepared caption set on one of the main window's labels. Half
 * picks the shooter's set of labels, and Captions supplies the text, building the whole collection
 * on its first use. The countdown label is shared: ticks and turn states replace each other there.
 */
#include "ui/LabelScoreboard.h"

#include "ui/Unit2.h"

TLabelScoreboard::TLabelScoreboard(TLabel& countdown, TScoreLabels player, TScoreLabels opponent)
    : countdown(countdown)
    , player(player)
    , opponent(opponent) {
    // Prepares both result labels for the two colours ShowShotResult switches between; a further
    // colour there belongs in this list too.
    for (TLabel* resultLabel : {&player.ShotResult, &opponent.ShotResult})
        for (TColor colour : {clRed, clWhite})
            resultLabel->PrepareFontColour(colour);
}

const TScoreboardCaptions& TLabelScoreboard::Captions() {
    // The fonts are read once, here. The player's Score font stands for the status labels of both
    // sides, so they must all share it for the measured sizes to fit.
    if (!captions)
        captions.emplace(player.Score.font(), countdown.font());
    return *captions;
}

void TLabelScoreboard::ShowShotCell(TGridSide shooter, int column, int row) {
    Half(shooter).ShotCell.SetCaption(Captions().Location(column, row));
}

void TLabelScoreboard::ShowShotResult(TGridSide shooter, bool hit) {
    TLabel& label = Half(shooter).ShotResult;
    label.SetFontColour(hit ? clRed : clWhite);
    label.SetCaption(hit ? Captions().Hit : Captions().Splash);
}

void TLabelScoreboard::ShowScore(TGridSide shooter, std::int32_t score) {
    Half(shooter).Score.SetCaption(Captions().Score(score));
}

void TLabelScoreboard::ShowShotsFired(TGridSide shooter, std::int32_t fired) {
    Half(shooter).ShotsFired.SetCaption(Captions().TotalHit(fired));
}

void TLabelScoreboard::BlankOpponentShot() {
    // Only the last shot's cell and result are emptied; the opponent's score and shot count stay.
    opponent.ShotCell.SetCaption(Captions().Blank);
    opponent.ShotResult.SetCaption(Captions().Blank);
}

void TLabelScoreboard::ShowCountdown(std::int32_t tick) {
    countdown.SetCaption(Captions().Tick(tick));
}

void TLabelScoreboard::AnnounceResult(TResult result) {
    if (form2)
        form2->Announce(result);
}

void TLabelScoreboard::ShowTurnState(TTurnState state) {
    if (!turnCaptions)
        turnCaptions.emplace(countdown.font());
    countdown.SetCaption(turnCaptions->Of(state));
}
