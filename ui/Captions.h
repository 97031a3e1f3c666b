#pragma once

#include "game/GameState.h"
#include "vcl/Label.h"

#include <array>

// Every text the scoreboard shows during play, with its size in its label's font, made once when
// first needed, so that play neither formats nor measures text.
class TScoreboardCaptions {
public:
    TScoreboardCaptions(const QFont& statusFont, const QFont& countdownFont);

    // "Location[A,8]" for the top-left cell.
    const TCaption& Location(int column, int row) const { return locations[column][row]; }
    // "Score:%D/10"; a score never exceeds the cells fired at.
    const TCaption& Score(int score) const { return scores[score]; }
    // "Total Hit:%D", counting every cell fired at.
    const TCaption& TotalHit(int fired) const { return totalHits[fired]; }
    // The countdown's ticks, 1 to 15.
    const TCaption& Tick(int tick) const { return ticks[tick]; }
    const TCaption Hit;
    const TCaption Splash;
    const TCaption Blank;

private:
    static constexpr int Cells = GridCells * GridCells;
    std::array<std::array<TCaption, GridCells>, GridCells> locations;
    std::array<TCaption, Cells + 1> scores;
    std::array<TCaption, Cells + 1> totalHits;
    std::array<TCaption, CountdownTicks + 1> ticks;
};

// The result window's two texts, in its font, which it has only once it has been shown.
struct TResultCaptions {
    explicit TResultCaptions(const QFont& font);
    const TCaption YouWin;
    const TCaption GameOver;
};
