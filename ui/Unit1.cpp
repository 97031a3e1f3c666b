/*
 * Builds the main window and joins its controls to the game. Presses on the board and the buttons
 * go to Game, while timer ticks go to Computer. Both the computer and a friend report their shots
 * through ShotNews, which passes them to Game, so the game is driven the same way by either. The
 * accessible descriptions are stored texts that have to be rewritten whenever the opponent
 * changes.
 */
#include "ui/Unit1.h"

#include "ui/Resources.h"
#include "ui/Spoken.h"
#include "ui/Unit2.h"

namespace {

// Value in Spoken.cpp compares captions with the same text to say "none yet", so the two constants
// must change together.
const QString StatusPlaceholder = QStringLiteral("================");

QFont WindowFont() {
    // Sizes are set in pixels, not points, so that the text keeps its proportion to the fixed
    // pixel layout whatever the screen's resolution.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

QFont StatusFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

TColor ButtonFace() {
    return QPalette().color(QPalette::Button).rgb();
}

} // namespace

// Members are initialised in the order Unit1.h declares them, not in the order of this list.
// Opponents comes after Computer there, so ShotNews is handed a reference to an object not yet
// built and may only store it in its constructor. Both label groups given to Scoreboard run in the
// same order: cell, result, shots fired, score.
TForm1::TForm1()
    : TForm({.Caption = QStringLiteral("Tidewar Game (by Quennel)"),
             .BorderStyle = bsDialog,
             .ClientSize = {1020, 767},
             .Position = {240, 70},
             .IsMainForm = true})
    , Image1(this, {0, 0}, BuiltInPicture(QStringLiteral("Background")))
    , Label1(this, {496, 536}, QStringLiteral("Label1"), WindowFont(), clBlack, ButtonFace())
    , Label2(this, {256, 632}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label4(this, {560, 560}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label5(this, {560, 584}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label6(this, {256, 608}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label7(this, {256, 560}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label8(this, {256, 584}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label9(this, {560, 632}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , Label10(this, {560, 608}, StatusPlaceholder, StatusFont(), clYellow, clBlack)
    , BitBtn1(this, {259, 708, 165, 46}, BuiltInPicture(QStringLiteral("FleetButton")), {1, 1},
              QStringLiteral("FLEET"))
    , BitBtn2(this, {444, 709, 165, 46}, BuiltInPicture(QStringLiteral("FightButton")), {0, 0},
              QStringLiteral("FIGHT"))
    , BitBtn3(this, {630, 709, 165, 46}, BuiltInPicture(QStringLiteral("RestartButton")), {0, 0},
              QStringLiteral("RESTART"))
    , BitBtn4(this, {814, 709, 165, 46}, BuiltInPicture(QStringLiteral("ExitButton")), {0, 1},
              QStringLiteral("EXIT"))
    , Timer1(this, 10)
    , Painter(Image1.Canvas, Painted)
    , Scoreboard(Label1, {Label7, Label8, Label6, Label2}, {Label4, Label5, Label10, Label9})
    , Clock(Timer1)
    , Game(Painter, Scoreboard, Opponents)
    , ShotNews(Game, Image1, Opponents)
    , Computer(Game.State(), ShotNews, Clock, Scoreboard) {
    setFont(WindowFont());
    // Where a desktop gives the window more room than the picture, the steel at the picture's edge
    // goes on around it.
    SetMarginColour(Image1.Picture().pixel(0, 0));
    BitBtn1.setAccessibleDescription(QStringLiteral("Start a new game and place your fleet"));
    BitBtn3.setAccessibleDescription(QStringLiteral("Start over with a new game and place your fleet"));
    BitBtn4.setAccessibleDescription(QStringLiteral("Close the game"));
    DescribeOpponent();
    // Without this the descriptions would go on naming the previous opponent.
    Opponents.OnChosen = [this] {
        DescribeOpponent();
    };
    // ScoreboardName gives the cell and the result of a shot as one sentence, so each pair shares
    // a name.
    Label7.ShareNameWith(Label8);
    Label4.ShareNameWith(Label5);
    Image1.OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
        Image1MouseDown(button, shift, x, y);
    };
    connect(&BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(&BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // RESTART runs the same handler as FLEET; the two differ only in their description.
    connect(&BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(&BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
    // Ticks reach the computer opponent whoever is being played, which is why PlayFriend stops the
    // clock.
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    // Each call puts its second control right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(&BitBtn1, &BitBtn2);
    setTabOrder(&BitBtn2, &BitBtn3);
    setTabOrder(&BitBtn3, &BitBtn4);
    setTabOrder(&BitBtn4, &Image1);
    // FLEET has the focus at the start, so a game can be begun from the keyboard at once.
    BitBtn1.setFocus();
}

// A label's description says whose and what it is, the opponent's in the words of the opponent
// this game is played against.
void TForm1::DescribeOpponent() {
    const bool againstFriend = Opponents.AgainstFriend();
    const QString& subject = OpponentWords(againstFriend).Subject;
    const QString owner = subject + QStringLiteral("'s");
    // Only the first letter is raised, for texts that begin with the owner: "the computer's"
    // becomes "The computer's", while "your friend's" becomes "Your friend's".
    const QString ownerInCapitals = owner.left(1).toUpper() + owner.mid(1);
    BitBtn2.setAccessibleDescription(QStringLiteral("Start firing at %1 grid").arg(owner));
    Label1.setAccessibleDescription(againstFriend ? QStringLiteral("Whose turn it is")
                                                  : QStringLiteral("Countdown to the computer's shot"));
    Label7.setAccessibleDescription(QStringLiteral("Your last shot"));
    Label8.setAccessibleDescription(QStringLiteral("Your last shot's result"));
    Label6.setAccessibleDescription(QStringLiteral("Cells you have fired at"));
    Label2.setAccessibleDescription(QStringLiteral("Your score"));
    Label4.setAccessibleDescription(QStringLiteral("%1 last shot").arg(ownerInCapitals));
    Label5.setAccessibleDescription(QStringLiteral("%1 last shot's result").arg(ownerInCapitals));
    Label10.setAccessibleDescription(QStringLiteral("Cells %1 has fired at").arg(subject));
    Label9.setAccessibleDescription(QStringLiteral("%1 score").arg(ownerInCapitals));
}

void TForm1::ConnectResultWindow(TForm2& resultWindow) {
    Scoreboard.ConnectResultWindow(resultWindow);
    resultWindow.Follow(*this);
}

void TForm1::PlayFriend(TPeerLink& link, bool isHost) {
    // A countdown still running would go on calling the computer opponent during the game against
    // the friend.
    Clock.Stop();
    // The friend must exist before Opponents is given a reference to it. Calling this again
    // destroys the previous friend object and builds a new one in its place.
    Friend.emplace(Game.State(), ShotNews, link, isHost);
    Opponents.PlayFriend(*Friend);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Friend is empty in a game against the computer, and then there is no one to tell. Leaving
    // comes before the base class handles the close.
    if (Friend)
        Friend->Leave();
    TForm::closeEvent(event);
}
