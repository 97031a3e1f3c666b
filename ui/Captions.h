#pragma once

#include "game/GameState.h"
#include "game/Scoreboard.h"
#include "vcl/Label.h"

#include <array>

// Every text the scoreboard shows during play, with its size in its label's font, made once when
// first needed, so that play neither formats nor measures text.
class TScoreboardCaptions {
public:
    TScoreboardCaptions(const QFont& statusFont, const QFont& countdownFont);

    // "Location[A,8]" for the top-left cell.
    const TCaption& Location(int column, int row) const {
        return Prepared(Prepared(locations, column, "Location"), row, "Location");
    }
    // "Score:%D/10"; a score never exceeds the cells fired at.
    const TCaption& Score(int score) const { return Prepared(scores, score, "Score"); }
    // "Total Hit:%D", counting every cell fired at.
    const TCaption& TotalHit(int fired) const { return Prepared(totalHits, fired, "TotalHit"); }
    // The countdown's ticks, 1 to 15.
    const TCaption& Tick(int tick) const { return Prepared(ticks, tick, "Tick"); }
    const TCaption Hit;
    const TCaption Splash;
    const TCaption Blank;

private:
    // A number without a prepared text is a fault of the caller's; unchecked, a release build would
    // show whatever text lies beyond.
    template <typename T, std::size_t N>
    static const T& Prepared(const std::array<T, N>& texts, int n, [[maybe_unused]] const char* lookup) {
        Q_ASSERT_X(n >= 0 && std::size_t(n) < N, lookup, "no text is prepared for this number");
        return texts[std::size_t(n)];
    }

    static constexpr int Cells = GridCells * GridCells;
    std::array<std::array<TCaption, GridCells>, GridCells> locations;
    std::array<TCaption, Cells + 1> scores;
    std::array<TCaption, Cells + 1> totalHits;
    std::array<TCaption, CountdownTicks + 1> ticks;
};

// "Location[A,8]" for the top-left cell, "Location[H,1]" for the bottom-right one.
QString LocationText(int column, int row);

// What Label1 says of the turns in a game against a friend: "Your turn", "Your friend left", ...
QString TurnText(TTurnState state);

// The same texts in the countdown's font, made when a game against a friend first needs them.
class TTurnCaptions {
public:
    explicit TTurnCaptions(const QFont& countdownFont);
    const TCaption& Of(TTurnState state) const { return texts[std::size_t(state)]; }

private:
    std::array<TCaption, TurnStates> texts;
};

// The result window's texts, in its font.
struct TResultCaptions {
    explicit TResultCaptions(const QFont& font);
    const TCaption& Of(TResult result) const {
        return result == rsYouWin ? YouWin : result == rsGameOver ? GameOver : AnswersFalse;
    }
    const TCaption YouWin;
    const TCaption GameOver;
    const TCaption AnswersFalse;
};
