#pragma once

#include "game/Scoreboard.h"
#include "ui/Captions.h"
#include "vcl/Label.h"

#include <optional>

class TForm2;

// One side's half of the status panels.
struct TScoreLabels {
    TLabel& ShotCell;
    TLabel& ShotResult;
    TLabel& ShotsFired;
    TLabel& Score;
};

// The scoreboard as the main window's labels show it, in the prepared texts, and the result
// window's announcement.
class TLabelScoreboard : public TScoreboard {
public:
    TLabelScoreboard(TLabel& countdown, TScoreLabels player, TScoreLabels opponent);

    // The result window is made after the main window. Until it is connected a side's tenth hit
    // announces nothing.
    void ConnectResultWindow(TForm2& resultWindow) { form2 = &resultWindow; }

    void ShowShotCell(TGridSide shooter, int column, int row) override;
    void ShowShotResult(TGridSide shooter, bool hit) override;
    void ShowScore(TGridSide shooter, std::int32_t score) override;
    void ShowShotsFired(TGridSide shooter, std::int32_t fired) override;
    void BlankOpponentShot() override;
    void ShowCountdown(std::int32_t tick) override;
    void AnnounceResult(TResult result) override;
    void ShowTurnState(TTurnState state) override;

private:
    const TScoreLabels& Half(TGridSide shooter) const { return shooter == gsPlayer ? player : opponent; }
    // Made when play first needs them, not at start-up.
    const TScoreboardCaptions& Captions();

    TLabel& countdown;
    const TScoreLabels player;
    const TScoreLabels opponent;
    TForm2* form2 = nullptr;
    std::optional<TScoreboardCaptions> captions;
    std::optional<TTurnCaptions> turnCaptions;
};
